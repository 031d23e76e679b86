#include "colour/paski.h"
#include "colour/zaokraglanie.h"
#include <QPainter>

int dlugosc_paska(int v, int W) {
    // W / 256 is exact in binary, so the product is exact and the rational rounding agrees.
    return int(zaokraglij_ulamek(qint64(v) * W, 256));
}

std::vector<TProstokatKoloru> prostokaty_paska(int len, int row, int W, int h, const TKoloryPaska& kolory) {
    const int y0 = row * h;
    const int y1 = (row + 1) * h;
    std::vector<TProstokatKoloru> wynik;
    auto dodaj = [&](int x0, int ya, int x1, int yb, TColor kolor) {
        if (x1 > x0 && yb > ya)
            wynik.push_back({QRect(x0, ya, x1 - x0, yb - ya), kolor});
    };
    if (len > 0) {
        dodaj(0, y0, len, y0 + 1, kolory.gora);
        dodaj(0, y0 + 1, len, y1 - 1, kolory.srodek);
        dodaj(0, y1 - 1, len, y1, kolory.dol);
    }
    if (len < W)
        dodaj(len, y0, W, y1, kolory.reszta);
    return wynik;
}

void rysuj_pasek(QPainter& canvas, int W, int h, int len, int row, const TKoloryPaska& kolory) {
    for (const auto& p : prostokaty_paska(len, row, W, h, kolory))
        canvas.fillRect(p.prostokat, do_qcolor(p.kolor));
}
