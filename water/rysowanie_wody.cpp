/*
 * Paints each grid cell as a 2x2 pixel block, through the vector pass or cell by cell, then lays a
 * black frame over the result.
 */
#include "water/rysowanie_wody.h"
#include "water/cien_wody.h"
#include "water/woda_wektorowa.h"
#include <algorithm>

void rysuj_wode(const TSiatkaWody& Woda, quint8 r, quint8 g, quint8 b, QImage& obraz, SposobWody sposob) {
    Q_ASSERT(obraz.format() == QImage::Format_RGB32);
    // Whole blocks only: an image 101 pixels high takes at most 50 rows of cells, so no block
    // crosses its edge.
    const int szer = std::min(Woda.szer(), obraz.width() / 2);
    const int wys = std::min(Woda.wys(), obraz.height() / 2);
    // Writing through bits() of an image nobody else shares does not detach, so nothing is allocated.
    uchar* bity = obraz.bits();
    const qsizetype linia = obraz.bytesPerLine();

    if (szer > 0 && wys > 0 && sposob == SposobWody::najszybszy && woda_wektorowa_dostepna()) {
        cieniuj_wode_wektorowo(Woda, szer, wys, r, g, b, bity, linia);
    } else {
        for (int i = 0; i < wys; ++i) {
            auto* gorny = reinterpret_cast<QRgb*>(bity + 2 * i * linia);
            auto* dolny = reinterpret_cast<QRgb*>(bity + (2 * i + 1) * linia);
            for (int j = 0; j < szer; ++j) {
                const QRgb kolor = woda::kolor_komorki(Woda, i, j, r, g, b);
                gorny[2 * j] = gorny[2 * j + 1] = kolor;
                dolny[2 * j] = dolny[2 * j + 1] = kolor;
            }
        }
    }

    const QRgb czarny = qRgb(0, 0, 0);
    const int w = obraz.width();
    const int h = obraz.height();
    // With h or w at 0 the last-line or last-column offset below would be negative.
    if (w <= 0 || h <= 0)
        return;
    std::fill_n(reinterpret_cast<QRgb*>(bity), w, czarny);
    std::fill_n(reinterpret_cast<QRgb*>(bity + (h - 1) * linia), w, czarny);
    for (int y = 0; y < h; ++y) {
        auto* wiersz = reinterpret_cast<QRgb*>(bity + y * linia);
        wiersz[0] = czarny;
        wiersz[w - 1] = czarny;
    }
}
