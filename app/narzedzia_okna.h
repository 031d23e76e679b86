#pragma once
// The window's colour tools, each a command of the command menu: the palette to and from files.
#include "app/menu_polecen.h"
#include "colour/kolor.h"

class TForm1;

std::vector<Polecenie> polecenia_narzedzi(TForm1& okno);

// The imported colours take the first cells; the cells after them keep theirs.
void zastap_zapamietane(TForm1& okno, const std::vector<TColor>& kolory);
