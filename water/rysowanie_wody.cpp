#include "water/rysowanie_wody.h"
#include <algorithm>
#include <cmath>

namespace {

constexpr long double wzmocnienie_cienia = 30.0L;

inline int kanal(quint8 bajt, long double s) {
    // Limiting before rounding gives the same result (0 and 255 are whole), and rint rounds
    // half to even in the default rounding mode; both stay inline (frndint), unlike llrintl.
    const long double v = std::clamp((long double)bajt + s, 0.0L, 255.0L);
    return int(double(std::rint(v)));
}

} // namespace

void rysuj_wode(const TSiatkaWody& Woda, quint8 r, quint8 g, quint8 b, QImage& obraz) {
    Q_ASSERT(obraz.format() == QImage::Format_RGB32);
    const int szer = std::min(Woda.szer(), obraz.width() / 2);
    const int wys = std::min(Woda.wys(), obraz.height() / 2);
    // Writing through bits() of an image nobody else shares does not detach, so nothing is allocated.
    uchar* bity = obraz.bits();
    const qsizetype linia = obraz.bytesPerLine();

    for (int i = 0; i < wys; ++i) {
        auto* gorny = reinterpret_cast<QRgb*>(bity + 2 * i * linia);
        auto* dolny = reinterpret_cast<QRgb*>(bity + (2 * i + 1) * linia);
        for (int j = 0; j < szer; ++j) {
            const long double h = Woda(i, j).Poziom;
            const long double s =
                (i >= 1 && j >= 1 ? h - (long double)Woda(i - 1, j - 1).Poziom : h) * wzmocnienie_cienia;
            const QRgb kolor = qRgb(kanal(r, s), kanal(g, s), kanal(b, s));
            gorny[2 * j] = gorny[2 * j + 1] = kolor;
            dolny[2 * j] = dolny[2 * j + 1] = kolor;
        }
    }

    const QRgb czarny = qRgb(0, 0, 0);
    const int w = obraz.width();
    const int h = obraz.height();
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
