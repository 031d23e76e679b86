#pragma once
// The window's command menu, opened with the Menu key: every command of the window's controls,
// named with the texts the window already shows (the buttons' hints, the panels' titles), each
// doing what the click on its control does. It is the keyboard's way to what takes no focus.
#include <QString>
#include <Qt>
#include <functional>
#include <vector>

class QMenu;
class QWidget;
class TForm1;

struct Polecenie {
    QString nazwa;
    std::function<void()> wykonaj;    // none: a submenu of `podpolecenia`
    std::function<bool()> zaznaczone; // none: not a switch
    std::function<bool()> dostepne;   // none: always available
    std::vector<Polecenie> podpolecenia;
    bool grupa = false; // a separator stands before it
};

std::vector<Polecenie> polecenia_okna(TForm1& okno);

// A menu of the commands as they stand now; it deletes itself once closed.
QMenu* zbuduj_menu(const std::vector<Polecenie>& polecenia, QWidget* rodzic);

// The key preview's hook: the Menu key, with the window or any of its controls but the colour field
// focused (the field keeps its own menu), opens the command menu. True when it did.
bool menu_polecen_na_klawisz(TForm1& okno, int klawisz, Qt::KeyboardModifiers stan, QWidget* fokus);
