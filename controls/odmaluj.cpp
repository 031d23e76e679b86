#include "controls/odmaluj.h"
#include <QWidget>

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
    if (ostatni)
        ostatni->repaint();
}
