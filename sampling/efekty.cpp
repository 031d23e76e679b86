#include "sampling/efekty.h"
#include <array>

namespace {

// Calls f(b, g, r) with references to the three colour bytes of every pixel, row by row.
template <typename F> void dla_pikseli(QImage& obraz, F f) {
    const int krok = obraz.depth() / 8;
    if (krok != 3 && krok != 4)
        return;
    const int w = obraz.width();
    for (int y = 0; y < obraz.height(); ++y) {
        uchar* p = obraz.scanLine(y);
        for (int x = 0; x < w; ++x, p += krok)
            f(p[0], p[1], p[2]);
    }
}

quint8 szarosc_rozszerzona(quint8 r, quint8 g, quint8 b) {
    const long double v = 0.3L * r + 0.59L * g + 0.11L * b;
    return quint8(static_cast<int>(v));
}

} // namespace

double wspolczynnik_kontrastu(int c) {
    if (c <= 100)
        return static_cast<double>(static_cast<long double>(c) / 100);
    const long double t = static_cast<long double>(c - 100) / 20;
    return static_cast<double>(t * t + 1);
}

double przesuniecie_jasnosci(int j) {
    return j * 5.0;
}

quint8 szarosc_piksela(quint8 r, quint8 g, quint8 b) {
    // The exact sum is s / 100. Unless it is a whole number it lies at least 0.01 from one,
    // far beyond the rounding of the extended sum, so truncation agrees with integer division.
    // A whole number may come out just below itself in extended precision and truncate one
    // lower; only then is the extended sum worked out.
    const int s = 30 * r + 59 * g + 11 * b;
    if (s % 100 != 0)
        return quint8(s / 100);
    return szarosc_rozszerzona(r, g, b);
}

void efekt_negatyw(QImage& obraz) {
    dla_pikseli(obraz, [](uchar& b, uchar& g, uchar& r) {
        b = uchar(255 - b);
        g = uchar(255 - g);
        r = uchar(255 - r);
    });
}

void efekt_szarosc(QImage& obraz) {
    dla_pikseli(obraz, [](uchar& b, uchar& g, uchar& r) { b = g = r = szarosc_piksela(r, g, b); });
}

void efekt_czarnobialy(QImage& obraz) {
    dla_pikseli(obraz,
                [](uchar& b, uchar& g, uchar& r) { b = g = r = szarosc_piksela(r, g, b) > 127 ? 255 : 0; });
}

void efekt_jaskontr(QImage& obraz, double k, double b) {
    // Each byte is worked out on its own, so one table of the 256 results serves every pixel.
    std::array<uchar, 256> tabela{};
    for (int x = 0; x < 256; ++x) {
        double v = x / 255.0;
        v = v - 0.5;
        v = v * k;
        v = v + 0.5;
        v = v * 255.0;
        v = v + b;
        if (v > 255)
            v = 255;
        else if (v < 0)
            v = 0;
        tabela[x] = uchar(static_cast<int>(v));
    }
    dla_pikseli(obraz, [&tabela](uchar& bb, uchar& g, uchar& r) {
        bb = tabela[bb];
        g = tabela[g];
        r = tabela[r];
    });
}

void naloz_efekty(QImage& obraz, const UstawieniaEfektow& u) {
    if (u.szarosc && !u.czarnobialy)
        efekt_szarosc(obraz);
    if (u.jaskontr && (u.kontrast != 100 || u.jasnosc != 0))
        efekt_jaskontr(obraz, wspolczynnik_kontrastu(u.kontrast), przesuniecie_jasnosci(u.jasnosc));
    if (u.czarnobialy)
        efekt_czarnobialy(obraz);
    if (u.negatyw)
        efekt_negatyw(obraz);
}
