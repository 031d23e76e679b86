#pragma once
// The RGB bars: each component of the selected colour as a bar of 256ths of the box's width.
#include "colour/kolor.h"
#include <QRect>
#include <array>
#include <vector>

class QPainter;

struct TKoloryPaska {
    TColor gora;   // the lighter top line
    TColor srodek; // the body
    TColor dol;    // the darker bottom line
    TColor reszta; // the dark track right of the bar
};

// Red, green and blue bars, top to bottom.
inline constexpr std::array<TKoloryPaska, 3> KOLORY_PASKOW{{
    {0x5050FF, 0x0000FF, 0x0000CF, 0x000040},
    {0x40FF40, 0x00EF00, 0x00CF00, 0x003000},
    {0xFF6060, 0xFF3030, 0xEF0000, 0x400000},
}};

// v x (W / 256), halves to the even neighbour.
int dlugosc_paska(int v, int W);

// The height of one of the three rows.
constexpr int wysokosc_wiersza_paska(int H) {
    return H / 3;
}

struct TProstokatKoloru {
    QRect prostokat;
    TColor kolor;
};

// The solid rectangles of one bar of length `len` in row `row` of a box `W` wide with rows `h` high.
std::vector<TProstokatKoloru> prostokaty_paska(int len, int row, int W, int h, const TKoloryPaska& kolory);

// Draws one bar: the rectangles above, filled without outline.
void rysuj_pasek(QPainter& canvas, int W, int h, int len, int row, const TKoloryPaska& kolory);
