#include "sampling/efekty.h"
#include <array>

namespace {

template <int krok, typename F> void dla_pikseli_co(QImage& obraz, F& f) {
    const int w = obraz.width();
    for (int y = 0; y < obraz.height(); ++y) {
        uchar* p = obraz.scanLine(y);
        for (int x = 0; x < w; ++x, p += krok)
            f(p[0], p[1], p[2]);
    }
}

// Calls f(b, g, r) with references to the three colour bytes of every pixel, row by row.
template <typename F> void dla_pikseli(QImage& obraz, F f) {
    if (obraz.depth() == 32)
        dla_pikseli_co<4>(obraz, f);
    else if (obraz.depth() == 24)
        dla_pikseli_co<3>(obraz, f);
}

// Each byte is worked out on its own, so one table of the 256 results serves every pixel.
std::array<uchar, 256> tabela_jaskontr(double k, double b) {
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
    return tabela;
}

// The three weighted channels exactly as the extended sum rounds them, filled once at start-up.
// Greys (three equal channels) are most of what a screen shows, and every one of them is such a
// whole number, so their results are kept too.
struct IloczynySzarosci {
    std::array<long double, 256> r{}, g{}, b{};
    std::array<quint8, 256> szare{};
    IloczynySzarosci() {
        for (int x = 0; x < 256; ++x) {
            r[x] = 0.3L * x;
            g[x] = 0.59L * x;
            b[x] = 0.11L * x;
        }
        for (int x = 0; x < 256; ++x) {
            const long double v = r[x] + g[x] + b[x];
            szare[x] = quint8(v < x ? x - 1 : x);
        }
    }
};
const IloczynySzarosci iloczyny;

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
    // The exact sum is s / 100. Unless it is a whole number it lies at least 0.01 from one, far
    // beyond the rounding of the extended sum, so truncation agrees with integer division. A whole
    // number q may come out just below itself in extended precision and truncate to q - 1; only
    // then is the extended sum (0.3 R + 0.59 G) + 0.11 B formed and compared with q.
    const int s = 30 * r + 59 * g + 11 * b;
    const int q = s / 100;
    if (s != q * 100)
        return quint8(q);
    if (r == g && g == b)
        return iloczyny.szare[r];
    const long double v = iloczyny.r[r] + iloczyny.g[g] + iloczyny.b[b];
    return quint8(v < q ? q - 1 : q);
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
    const std::array<uchar, 256> tabela = tabela_jaskontr(k, b);
    dla_pikseli(obraz, [&tabela](uchar& bb, uchar& g, uchar& r) {
        bb = tabela[bb];
        g = tabela[g];
        r = tabela[r];
    });
}

void naloz_efekty(QImage& obraz, const UstawieniaEfektow& u) {
    // Every pass works on each pixel alone, so the passes are chained per pixel in one walk over
    // the image: the per-channel passes (brightness/contrast, negative) become 256-entry tables,
    // composed in the order of the passes.
    const bool szarosc = u.szarosc && !u.czarnobialy;
    const bool jaskontr = u.jaskontr && (u.kontrast != 100 || u.jasnosc != 0);
    std::array<uchar, 256> przed{}; // brightness/contrast: before black and white
    std::array<uchar, 256> po{};    // negative: after it
    if (jaskontr)
        przed = tabela_jaskontr(wspolczynnik_kontrastu(u.kontrast), przesuniecie_jasnosci(u.jasnosc));
    else
        for (int x = 0; x < 256; ++x)
            przed[x] = uchar(x);
    for (int x = 0; x < 256; ++x)
        po[x] = u.negatyw ? uchar(255 - x) : uchar(x);
    if (u.czarnobialy) {
        const uchar bialy = po[255], czarny = po[0];
        dla_pikseli(obraz, [&](uchar& b, uchar& g, uchar& r) {
            b = g = r = szarosc_piksela(przed[r], przed[g], przed[b]) > 127 ? bialy : czarny;
        });
    } else if (szarosc) {
        std::array<uchar, 256> calosc{};
        for (int x = 0; x < 256; ++x)
            calosc[x] = po[przed[x]];
        dla_pikseli(obraz,
                    [&](uchar& b, uchar& g, uchar& r) { b = g = r = calosc[szarosc_piksela(r, g, b)]; });
    } else if (jaskontr || u.negatyw) {
        std::array<uchar, 256> calosc{};
        for (int x = 0; x < 256; ++x)
            calosc[x] = po[przed[x]];
        dla_pikseli(obraz, [&](uchar& b, uchar& g, uchar& r) {
            b = calosc[b];
            g = calosc[g];
            r = calosc[r];
        });
    }
}
