#pragma once
// The window's colour tools, each a command of the command menu: the palette to and from files and
// the contrast window.
#include "colour/kolor.h"
#include <optional>
#include <vector>

class ListaPolecen;
class TForm1;
class OknoKontrastu;

// Adds the tools' commands to the window's list.
void dodaj_polecenia_narzedzi(TForm1& okno, ListaPolecen& lista);

// The imported colours take the first cells; the cells after them keep theirs.
void zastap_zapamietane(TForm1& okno, const std::vector<TColor>& kolory);

// Shows the window's contrast window, made on first use with the selected colour pinned; with
// `przypnij`, that colour is pinned.
OknoKontrastu* pokaz_kontrast(TForm1& okno, std::optional<TColor> przypnij = std::nullopt);
