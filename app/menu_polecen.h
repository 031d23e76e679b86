#pragma once
// The window's command menu, opened with the Menu key or Shift+F10: the window's commands as they
// stand now, with their letters and keys, switches ticked while on. It is the keyboard's way to
// every command, and a screen reader's list of them.
#include <Qt>

class ListaPolecen;
class QMenu;
class QWidget;

// A menu of the commands; it deletes itself once closed.
QMenu* zbuduj_menu(const ListaPolecen& polecenia, QWidget* rodzic);

// Whether the key (with the modifiers held) asks for a menu: the Menu key, or F10 with Shift alone.
bool klawisz_menu(int klawisz, Qt::KeyboardModifiers stan);

// Opens the command menu of okno at the focused control fokus (or at the window's corner), once the
// key that asked for it has done its way.
void otworz_menu_polecen(const ListaPolecen& polecenia, QWidget* okno, QWidget* fokus);
