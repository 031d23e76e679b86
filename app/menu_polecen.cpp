#include "app/menu_polecen.h"
#include "app/polecenia.h"
#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QPointer>
#include <QTimer>

namespace {

// Swallows the release of the key that opened the menu: handed to the open menu (a screen reader's
// bridge delivers it late, once the reader has seen it), it would close it.
class PuszczenieKlawisza : public QObject {
public:
    explicit PuszczenieKlawisza(QObject* rodzic) : QObject(rodzic) { qApp->installEventFilter(this); }

protected:
    bool eventFilter(QObject*, QEvent* e) override {
        if (e->type() != QEvent::KeyRelease)
            return false;
        const auto* k = static_cast<QKeyEvent*>(e);
        if ((k->key() == Qt::Key_Menu || k->key() == Qt::Key_F10) && !k->isAutoRepeat()) {
            deleteLater();
            return true;
        }
        return false;
    }
};

void dodaj_pozycje(QMenu* menu, const ListaPolecen& polecenia) {
    for (const ListaPolecen::Pozycja& p : polecenia.pozycje()) {
        if (p.wypelnij) {
            p.wypelnij(menu->addMenu(p.akcja->text()));
            continue;
        }
        if (!p.pod) {
            menu->addAction(p.akcja);
            continue;
        }
        QMenu* pod = menu->addMenu(p.akcja->text());
        dodaj_pozycje(pod, *p.pod);
    }
}

} // namespace

QMenu* zbuduj_menu(const ListaPolecen& polecenia, QWidget* rodzic) {
    polecenia.odswiez();
    auto* menu = new QMenu(rodzic);
    menu->setAttribute(Qt::WA_DeleteOnClose);
    dodaj_pozycje(menu, polecenia);
    return menu;
}

bool klawisz_menu(int klawisz, Qt::KeyboardModifiers stan) {
    stan &= ~Qt::KeypadModifier;
    return (klawisz == Qt::Key_Menu && stan == Qt::NoModifier) ||
           (klawisz == Qt::Key_F10 && stan == Qt::ShiftModifier);
}

void otworz_menu_polecen(const ListaPolecen& polecenia, QWidget* okno, QWidget* fokus) {
    // Opened once the key has done its way: what Qt does after an unhandled Menu key (a context
    // menu event) would otherwise reach the open menu.
    QPointer<QWidget> przy = fokus && fokus->window() == okno ? fokus : okno;
    QTimer::singleShot(0, okno, [&polecenia, okno, przy] {
        QWidget* w = przy ? przy.data() : okno;
        QMenu* menu = zbuduj_menu(polecenia, okno);
        new PuszczenieKlawisza(menu);
        menu->popup(w->mapToGlobal(QPoint(0, w == okno ? 0 : w->height())));
        // The first command is the current one, so that a screen reader says where the menu starts.
        if (!menu->actions().isEmpty())
            menu->setActiveAction(menu->actions().constFirst());
    });
}
