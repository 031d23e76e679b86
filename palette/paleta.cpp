#include "palette/paleta.h"
#include "colour/zaokraglanie.h"
#include <QPainter>
#include <algorithm>
#include <cmath>

TZapamietane domyslne_zapamietane() {
    TZapamietane z{};
    z[0] = 0x000000;
    z[1] = 0xFFFFFF;
    z[2] = 0x0000FF;
    z[3] = 0x00FF00;
    z[4] = 0xFF0000;
    return z;
}

QRect komorka_palety(int wiersz, int kolumna, QSize rozmiar) {
    const double cw = (rozmiar.width() - 1) / double(PALETA_KOLUMNY);
    const double rh = (rozmiar.height() - 1) / double(PALETA_WIERSZE);
    const int lewo = int(zaokraglij(kolumna * cw));
    const int gora = int(zaokraglij(wiersz * rh));
    const int prawo = int(zaokraglij((kolumna + 1) * cw)) + 1;
    const int dol = int(zaokraglij((wiersz + 1) * rh)) + 1;
    return QRect(lewo, gora, prawo - lewo, dol - gora);
}

namespace {
// Truncated toward zero and kept within the grid; a degenerate box hits the first cell.
int indeks_na_osi(int p, int rozmiar, int liczba) {
    if (rozmiar <= 1)
        return 0;
    const double v = std::trunc(p / double(rozmiar - 1) * liczba);
    return int(std::clamp(v, 0.0, double(liczba - 1)));
}
} // namespace

TKomorkaPalety trafiona_komorka(QPoint punkt, QSize rozmiar) {
    return {indeks_na_osi(punkt.y(), rozmiar.height(), PALETA_WIERSZE),
            indeks_na_osi(punkt.x(), rozmiar.width(), PALETA_KOLUMNY)};
}

void rysuj_palete(QPainter& canvas, QSize rozmiar, const TZapamietane& kolory, TColor wybrany) {
    canvas.save();
    canvas.setRenderHint(QPainter::Antialiasing, false);
    canvas.fillRect(QRect(QPoint(0, 0), rozmiar), Qt::white);
    canvas.setBrush(Qt::NoBrush);
    QPen gruby(Qt::white, 3, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin);
    QPen kropkowany(Qt::white, 1, Qt::DotLine, Qt::FlatCap, Qt::MiterJoin);
    for (int r = 0; r < PALETA_WIERSZE; ++r) {
        for (int c = 0; c < PALETA_KOLUMNY; ++c) {
            const TColor e = kolory[std::size_t(r * PALETA_KOLUMNY + c)];
            const QRect komorka = komorka_palety(r, c, rozmiar);
            // The fill first, so the gaps between the dots show the cell's own colour.
            canvas.fillRect(komorka, do_qcolor(e));
            canvas.setPen(e == wybrany ? gruby : kropkowany);
            // Qt strokes a rectangle one pixel past its right and bottom edge; the outline
            // belongs on the cell's last pixel column and row.
            canvas.drawRect(komorka.adjusted(0, 0, -1, -1));
        }
    }
    canvas.restore();
}
