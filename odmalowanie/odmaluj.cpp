#include "odmalowanie/odmaluj.h"
#include <QCoreApplication>
#include <algorithm>

Odmalowania::Odmalowania(QObject* aplikacja) : QObject(aplikacja) {}

Odmalowania& Odmalowania::aplikacji() {
    QCoreApplication* aplikacja = QCoreApplication::instance();
    if (auto* o = aplikacja->findChild<Odmalowania*>(QString(), Qt::FindDirectChildrenOnly))
        return *o;
    return *new Odmalowania(aplikacja);
}

void Odmalowania::odmaluj_teraz(std::initializer_list<QWidget*> widgety) {
    std::vector<QWidget*> widoczne;
    for (QWidget* w : widgety)
        if (w && w->isVisible())
            widoczne.push_back(w);
    if (otwarte_ > 0) {
        czekajace_.insert(czekajace_.end(), widoczne.begin(), widoczne.end());
        return;
    }
    odmaluj(widoczne);
}

void Odmalowania::zamknij() {
    if (--otwarte_ > 0)
        return;
    std::vector<QWidget*> widgety;
    for (const QPointer<QWidget>& w : czekajace_)
        if (w && w->isVisible() && std::find(widgety.begin(), widgety.end(), w.data()) == widgety.end())
            widgety.push_back(w.data()); // once, however often it was asked for
    czekajace_.clear();
    odmaluj(widgety);
}

void Odmalowania::odmaluj(const std::vector<QWidget*>& widgety) {
    if (widgety.empty())
        return;
    // All but the last marked dirty, then the last repainted at once: the repaint paints every
    // dirty widget of its window in one pass and shows them in one flush before it returns.
    // (Repainting a region of the top-level window instead leaves its children unpainted in Qt 6.4.)
    for (std::size_t i = 0; i + 1 < widgety.size(); ++i)
        widgety[i]->update();
    widgety.back()->repaint();
    ++obrazy_;
}
