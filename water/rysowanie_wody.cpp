#include "water/rysowanie_wody.h"
#include <algorithm>
#include <cmath>

namespace {

constexpr long double wzmocnienie_cienia = 30.0L;

inline int kanal_dokladnie(quint8 bajt, long double s) {
    // Limiting before rounding gives the same result (0 and 255 are whole), and rint rounds
    // half to even in the default rounding mode.
    const long double v = std::clamp((long double)bajt + s, 0.0L, 255.0L);
    return int(double(std::rint(v)));
}

// Double arithmetic rounds the same way unless a sum lies next to a half; only then is the
// extended-precision value worth its cost. Returns false for that case.
inline bool kanal_szybko(quint8 bajt, double s, int& wynik) {
    const double v = std::clamp(double(bajt) + s, 0.0, 255.0);
    const double ulamek = v - std::floor(v);
    if (std::fabs(ulamek - 0.5) < 1e-9)
        return false;
    wynik = int(v + 0.5);
    return true;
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
            const double h = Woda(i, j).Poziom;
            const double h_sasiada = i >= 1 && j >= 1 ? Woda(i - 1, j - 1).Poziom : 0.0;
            int kr = 0, kg = 0, kb = 0;
            if (const double s = (h - h_sasiada) * double(wzmocnienie_cienia);
                !(kanal_szybko(r, s, kr) && kanal_szybko(g, s, kg) && kanal_szybko(b, s, kb))) {
                const long double s_dokladne = ((long double)h - h_sasiada) * wzmocnienie_cienia;
                kr = kanal_dokladnie(r, s_dokladne);
                kg = kanal_dokladnie(g, s_dokladne);
                kb = kanal_dokladnie(b, s_dokladne);
            }
            const QRgb kolor = qRgb(kr, kg, kb);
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
