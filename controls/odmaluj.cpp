#include "controls/odmaluj.h"
#include <QPointer>
#include <QWidget>

namespace {
int otwarte = 0;             // JednoOdmalowanie scopes alive
QPointer<QWidget> czekajacy; // painted, with everything marked, when the last scope ends
} // namespace

void odmaluj_teraz(std::initializer_list<QWidget*> widgety) {
    // Mark all but the last dirty, then repaint the last at once: the repaint paints every dirty
    // widget of the window in one pass before it returns. (Repainting a region of the top-level
    // window instead leaves its children unpainted in Qt 6.4.)
    QWidget* ostatni = nullptr;
    for (QWidget* w : widgety) {
        if (!w || !w->isVisible())
            continue;
        if (ostatni)
            ostatni->update();
        ostatni = w;
    }
    if (!ostatni)
        return;
    if (otwarte > 0) {
        ostatni->update();
        czekajacy = ostatni;
        return;
    }
    ostatni->repaint();
}

JednoOdmalowanie::JednoOdmalowanie() {
    ++otwarte;
}

JednoOdmalowanie::~JednoOdmalowanie() {
    if (--otwarte > 0)
        return;
    if (QWidget* w = czekajacy.data()) {
        czekajacy = nullptr;
        w->repaint();
    }
}
