#pragma once
// The palette of remembered colours: 18 cells in 6 columns and 3 rows over the whole box.
#include "colour/kolor.h"
#include <QRect>
#include <QSize>
#include <array>

class QPainter;

constexpr int PALETA_KOLUMNY = 6;
constexpr int PALETA_WIERSZE = 3;
constexpr int LICZBA_ZAPAMIETANYCH = 19; // the last one is kept but never shown

using TZapamietane = std::array<TColor, LICZBA_ZAPAMIETANYCH>;

// Black, white, red, green, blue, and black for the rest.
TZapamietane domyslne_zapamietane();

// The cell's rectangle; neighbouring cells share their edge line.
QRect komorka_palety(int wiersz, int kolumna, QSize rozmiar);

struct TKomorkaPalety {
    int wiersz = 0;
    int kolumna = 0;
    int indeks() const { return wiersz * PALETA_KOLUMNY + kolumna; }
    friend bool operator==(const TKomorkaPalety&, const TKomorkaPalety&) = default;
};

// The cell a press at `punkt` acts on; a shared edge line goes to the cell the scale gives.
TKomorkaPalety trafiona_komorka(QPoint punkt, QSize rozmiar);

// White ground, every cell filled with its colour; a thick white outline on each cell equal to
// `wybrany`, a dotted white one on the others.
void rysuj_palete(QPainter& canvas, QSize rozmiar, const TZapamietane& kolory, TColor wybrany);
