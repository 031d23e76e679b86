#include "sampling/efekty.h"
#include "sampling/efekty_wektorowe.h"
#include <algorithm>
#include <array>
#include <cstring>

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

namespace {

// The enabled passes folded into one: the per-channel passes (brightness/contrast, negative)
// become 256-entry tables, composed in the order of the passes.
PrzebiegEfektow plan_efektow(const UstawieniaEfektow& u, bool& cokolwiek) {
    const bool szarosc = u.szarosc && !u.czarnobialy;
    const bool jaskontr = u.jaskontr && (u.kontrast != 100 || u.jasnosc != 0);
    PrzebiegEfektow p;
    if (jaskontr) {
        const auto t = tabela_jaskontr(wspolczynnik_kontrastu(u.kontrast), przesuniecie_jasnosci(u.jasnosc));
        std::copy(t.begin(), t.end(), p.przed.begin());
    } else {
        for (int x = 0; x < 256; ++x)
            p.przed[x] = uchar(x);
    }
    std::array<uchar, 256> po{}; // negative: after everything
    for (int x = 0; x < 256; ++x)
        po[x] = u.negatyw ? uchar(255 - x) : uchar(x);
    for (int x = 0; x < 256; ++x)
        p.tabela[x] = po[p.przed[x]];
    p.bialy = po[255];
    p.czarny = po[0];
    p.rodzaj = u.czarnobialy ? PrzebiegEfektow::Rodzaj::czarnobialy
               : szarosc     ? PrzebiegEfektow::Rodzaj::szarosc
                             : PrzebiegEfektow::Rodzaj::tabela;
    cokolwiek = u.czarnobialy || szarosc || jaskontr || u.negatyw;
    return p;
}

void przebieg_bajtami(QImage& obraz, const PrzebiegEfektow& p) {
    switch (p.rodzaj) {
    case PrzebiegEfektow::Rodzaj::czarnobialy:
        dla_pikseli(obraz, [&](uchar& b, uchar& g, uchar& r) {
            b = g = r = szarosc_piksela(p.przed[r], p.przed[g], p.przed[b]) > 127 ? p.bialy : p.czarny;
        });
        break;
    case PrzebiegEfektow::Rodzaj::szarosc:
        dla_pikseli(obraz,
                    [&](uchar& b, uchar& g, uchar& r) { b = g = r = p.tabela[szarosc_piksela(r, g, b)]; });
        break;
    case PrzebiegEfektow::Rodzaj::tabela:
        dla_pikseli(obraz, [&](uchar& b, uchar& g, uchar& r) {
            b = p.tabela[b];
            g = p.tabela[g];
            r = p.tabela[r];
        });
        break;
    }
}

bool wektorowo(const QImage& z, const QImage& cel, SposobEfektow sposob) {
    return sposob == SposobEfektow::najszybszy && efekty_wektorowe_dostepne() && z.depth() == 32 &&
           z.bytesPerLine() == z.width() * 4 && cel.bytesPerLine() == z.bytesPerLine();
}

} // namespace

void naloz_efekty(const QImage& z, QImage& cel, const UstawieniaEfektow& u, SposobEfektow sposob) {
    if (cel.size() != z.size() || cel.format() != z.format() || cel.bytesPerLine() != z.bytesPerLine())
        cel = QImage(z.size(), z.format());
    bool cokolwiek = false;
    const PrzebiegEfektow p = plan_efektow(u, cokolwiek);
    // Every pass works on each pixel alone, so the chained passes make one walk over the image,
    // which also copies it when the source is another image.
    if (cokolwiek && wektorowo(z, cel, sposob)) {
        const auto* zrodlo = reinterpret_cast<const std::uint32_t*>(z.constBits());
        przebieg_wektorowy(zrodlo, reinterpret_cast<std::uint32_t*>(cel.bits()),
                           std::size_t(z.width()) * std::size_t(z.height()), p);
        return;
    }
    if (&cel != &z && cel.constBits() != z.constBits())
        std::memcpy(cel.bits(), z.constBits(), std::size_t(z.sizeInBytes()));
    if (cokolwiek)
        przebieg_bajtami(cel, p);
}

void naloz_efekty(QImage& obraz, const UstawieniaEfektow& u, SposobEfektow sposob) {
    naloz_efekty(obraz, obraz, u, sposob);
}
