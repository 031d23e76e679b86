#include "app/menu_polecen.h"
#include "app/form1.h"
#include "app/kontrolka.h"
#include "app/narzedzia_okna.h"
#include "colour/odczyty.h"
#include "colour/parsuj_kolor.h"
#include "controls/klik_dostepny.h"
#include "controls/tedit.h"
#include "controls/tpaintbox.h"
#include "controls/tpuxbutton.h"
#include "controls/tshape.h"
#include "palette/paleta.h"
#include "panels/tchwpntbox.h"
#include "panels/tchwytak.h"
#include <QApplication>
#include <QFrame>
#include <QKeyEvent>
#include <QMenu>
#include <QPointer>
#include <QTimer>
#include <utility>

namespace {

void kliknij(QWidget* w, Qt::MouseButton przycisk = Qt::LeftButton) {
    kliknij_po_powrocie(w, w->rect().center(), przycisk);
}

Polecenie polecenie(const QString& nazwa, std::function<void()> wykonaj) {
    Polecenie p;
    p.nazwa = nazwa;
    p.wykonaj = std::move(wykonaj);
    return p;
}

Polecenie przycisk(TPUXButton* b) {
    Polecenie p = polecenie(b->toolTip(), [b] { kliknij(b); });
    p.dostepne = [b] { return b->isEnabled(); };
    if (b->GroupIndex() != 0 && b->AllowAllUp())
        p.zaznaczone = [b] { return b->Down(); };
    return p;
}

// Swallows the release of the Menu key that opened the menu: handed to the open menu (a screen
// reader's bridge delivers it late, once the reader has seen it), it would close it.
class PuszczenieKlawisza : public QObject {
public:
    explicit PuszczenieKlawisza(QObject* rodzic) : QObject(rodzic) { qApp->installEventFilter(this); }

protected:
    bool eventFilter(QObject*, QEvent* e) override {
        if (e->type() == QEvent::KeyRelease && static_cast<QKeyEvent*>(e)->key() == Qt::Key_Menu &&
            !static_cast<QKeyEvent*>(e)->isAutoRepeat()) {
            deleteLater();
            return true;
        }
        return false;
    }
};

} // namespace

std::vector<Polecenie> polecenia_okna(TForm1& okno) {
    std::vector<Polecenie> p;
    for (const char* nazwa : {"btnPobieraj", "btnZoom", "BtnPineska", "Pomoc"})
        p.push_back(przycisk(kontrolka<TPUXButton>(okno, nazwa)));

    // Either the water or the plain swatch shows; a click on either opens the colour dialog.
    auto* kolor = kontrolka<TShape>(okno, "Kolor");
    auto* woda = kontrolka<TPaintBox>(okno, "PnWoda");
    Polecenie probka = polecenie(
        kolor->toolTip(), [kolor, woda] { kliknij(woda->isHidden() ? static_cast<QWidget*>(kolor) : woda); });
    probka.grupa = true;
    p.push_back(probka);
    for (const char* nazwa : {"BtnOK", "btnkopiuj", "btnwklej"})
        p.push_back(przycisk(kontrolka<TPUXButton>(okno, nazwa)));

    // A panel's title, ticked while the panel is unfolded; the click on its bar folds or unfolds it.
    bool pierwszy = true;
    for (QFrame* panel : okno.panele().Panele())
        for (TChwytak* bar : okno.panele().Chwytaki())
            if (bar->Chwyta() == panel) {
                Polecenie z = polecenie(bar->Tytul(), [bar] { kliknij(bar->Pasek); });
                z.zaznaczone = [bar] { return !bar->PomniejszonaWys(); };
                z.grupa = std::exchange(pierwszy, false);
                p.push_back(z);
            }

    for (Polecenie& n : polecenia_narzedzi(okno))
        p.push_back(std::move(n));

    // One submenu per remembered colour, named by it in the colour field's notation.
    auto* paleta = kontrolka<TPaintBox>(okno, "pntZapamietane");
    const int rodzaj = okno.wybrany().RodzajKoloru() == RODZAJ_DELPHI ? 1 : 0;
    for (int i = 0; i < PALETA_WIERSZE * PALETA_KOLUMNY; ++i) {
        const QPoint srodek = komorka_palety(i / PALETA_KOLUMNY, i % PALETA_KOLUMNY, paleta->size()).center();
        Polecenie komorka =
            polecenie(odczyty_koloru(okno.zapamietane()[std::size_t(i)])[std::size_t(rodzaj)], {});
        komorka.podpolecenia = {
            polecenie(QStringLiteral("Wybiera ten kolor"),
                      [paleta, srodek] { kliknij_po_powrocie(paleta, srodek); }),
            polecenie(QStringLiteral("Zapamiętuje tu wybrany kolor"),
                      [paleta, srodek] { kliknij_po_powrocie(paleta, srodek, Qt::RightButton); }),
            polecenie(QStringLiteral("Przypina ten kolor w oknie kontrastu"),
                      [&okno, i] { pokaz_kontrast(okno, okno.zapamietane()[std::size_t(i)]); }),
        };
        komorka.grupa = i == 0;
        p.push_back(komorka);
    }
    return p;
}

QMenu* zbuduj_menu(const std::vector<Polecenie>& polecenia, QWidget* rodzic) {
    auto* menu = new QMenu(rodzic);
    menu->setAttribute(Qt::WA_DeleteOnClose);
    for (const Polecenie& p : polecenia) {
        if (p.grupa)
            menu->addSeparator();
        if (!p.wykonaj) {
            QMenu* pod = zbuduj_menu(p.podpolecenia, menu);
            pod->setAttribute(Qt::WA_DeleteOnClose, false); // goes with its parent menu
            pod->setTitle(p.nazwa);
            menu->addMenu(pod);
            continue;
        }
        QAction* a = menu->addAction(p.nazwa);
        if (p.zaznaczone) {
            a->setCheckable(true);
            a->setChecked(p.zaznaczone());
        }
        if (p.dostepne)
            a->setEnabled(p.dostepne());
        QObject::connect(a, &QAction::triggered, menu, [w = p.wykonaj] { w(); });
    }
    return menu;
}

bool menu_polecen_na_klawisz(TForm1& okno, int klawisz, Qt::KeyboardModifiers stan, QWidget* fokus) {
    // Shift and Ctrl keep their own meaning for every key; the colour field keeps its own menu.
    if (klawisz != Qt::Key_Menu || (stan & (Qt::ShiftModifier | Qt::ControlModifier)) ||
        fokus == kontrolka<TEdit>(okno, "EdtKolor"))
        return false;
    // Opened once the key has done its way: what Qt does after an unhandled Menu key (a context
    // menu event) would otherwise reach the open menu.
    QPointer<QWidget> przy = fokus && fokus->window() == &okno ? fokus : &okno;
    QTimer::singleShot(0, &okno, [&okno, przy] {
        QWidget* w = przy ? przy.data() : &okno;
        QMenu* menu = zbuduj_menu(polecenia_okna(okno), &okno);
        new PuszczenieKlawisza(menu);
        menu->popup(w->mapToGlobal(QPoint(0, w == &okno ? 0 : w->height())));
        // The first command is the current one, so that a screen reader says where the menu starts.
        if (!menu->actions().isEmpty())
            menu->setActiveAction(menu->actions().constFirst());
    });
    return true;
}
