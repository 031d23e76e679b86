#include "colour/notacje_css.h"
#include <array>
#include <cmath>

namespace {

// How far inside its 8-bit step a written colour must land, in steps: browsers convert in single
// precision, with approximated powers, so a string that only just rounds right in doubles might not
// there.
constexpr double zapas = 0.05;

// Each channel's interval, as written (0..1) and in linear light, that a written string must hit.
struct Przedzialy {
    std::array<double, 256> od_srgb, do_srgb, od_liniowej, do_liniowej;
    Przedzialy() {
        for (int c = 0; c < 256; ++c) {
            od_srgb[c] = (c - 0.5 + zapas) / 255;
            do_srgb[c] = (c + 0.5 - zapas) / 255;
            od_liniowej[c] = liniowa_z_srgb(od_srgb[c]);
            do_liniowej[c] = liniowa_z_srgb(do_srgb[c]);
        }
    }
};

const Przedzialy& przedzialy() {
    static const Przedzialy p;
    return p;
}

constexpr std::array<double, 10> potegi = {1, 1e1, 1e2, 1e3, 1e4, 1e5, 1e6, 1e7, 1e8, 1e9};
constexpr int najwiecej_cyfr = 9;

class Pisarz {
public:
    Pisarz& tekst(const char* s) {
        while (*s)
            *p_++ = *s++;
        return *this;
    }
    Pisarz& znak(char z) {
        *p_++ = z;
        return *this;
    }
    // n / 10^cyfry as a decimal, without trailing zeros after the point.
    Pisarz& liczba(long long n, int cyfry) {
        if (n < 0) {
            *p_++ = '-';
            n = -n;
        }
        char bufor[24];
        int dl = 0;
        do {
            bufor[dl++] = char('0' + n % 10);
            n /= 10;
        } while (n);
        while (dl <= cyfry)
            bufor[dl++] = '0';
        int koniec = 0; // trailing zeros of the fraction, dropped
        while (koniec < cyfry && bufor[koniec] == '0')
            ++koniec;
        for (int i = dl - 1; i >= cyfry; --i)
            *p_++ = bufor[i];
        if (koniec < cyfry) {
            *p_++ = '.';
            for (int i = cyfry - 1; i >= koniec; --i)
                *p_++ = bufor[i];
        }
        return *this;
    }
    Pisarz& hex(int v) {
        *p_++ = "0123456789abcdef"[v];
        return *this;
    }
    QString wynik() const { return QString::fromLatin1(bufor_, p_ - bufor_); }

private:
    char bufor_[96];
    char* p_ = bufor_;
};

struct Skladowa {
    double wartosc;   // NaN: a hue that is not there, written "none"
    int przesuniecie; // decimals beyond those of the other components
    bool odcien;      // 360 written as 0
    const char* jednostka;
};

// The components rounded to 10^-(k + przesuniecie), as the number a reader gets from each string.
struct Zaokraglone {
    std::array<long long, 3> n;
    std::array<int, 3> cyfry;
    std::array<double, 3> wartosc;
};

Zaokraglone zaokraglij(const std::array<Skladowa, 3>& s, int k) {
    Zaokraglone z;
    for (int i = 0; i < 3; ++i) {
        z.cyfry[i] = std::min(k + s[i].przesuniecie, najwiecej_cyfr);
        if (std::isnan(s[i].wartosc)) {
            z.n[i] = 0;
            z.wartosc[i] = s[i].wartosc;
            continue;
        }
        const double skala = potegi[z.cyfry[i]];
        long long n = std::llround(s[i].wartosc * skala);
        if (n == 0 || (s[i].odcien && n == std::llround(360 * skala)))
            n = 0; // no "-0", and a full turn is none
        z.n[i] = n;
        // Exactly the double a correctly rounding reader makes of the decimal written.
        z.wartosc[i] = double(n) / skala;
    }
    return z;
}

bool w_przedziale(double v, double od, double do_) {
    return v >= od && v <= do_;
}

// The fewest decimals with which `odczyt` of the written components lands inside the colour's
// intervals; `liniowe` says which of them it answers in.
template <typename Odczyt>
QString zapisz(TColor kolor, const char* nazwa, const std::array<Skladowa, 3>& s, bool liniowe,
               Odczyt odczyt) {
    const Przedzialy& p = przedzialy();
    const auto& od = liniowe ? p.od_liniowej : p.od_srgb;
    const auto& do_ = liniowe ? p.do_liniowej : p.do_srgb;
    const int r = kolor_r(kolor), g = kolor_g(kolor), b = kolor_b(kolor);
    Zaokraglone z;
    for (int k = 0; k <= najwiecej_cyfr; ++k) {
        z = zaokraglij(s, k);
        const std::array<double, 3> w = odczyt(z.wartosc);
        if (w_przedziale(w[0], od[r], do_[r]) && w_przedziale(w[1], od[g], do_[g]) &&
            w_przedziale(w[2], od[b], do_[b]))
            break;
    }
    Pisarz pisz;
    pisz.tekst(nazwa).znak('(');
    for (int i = 0; i < 3; ++i) {
        if (i)
            pisz.znak(' ');
        if (std::isnan(z.wartosc[i]))
            pisz.tekst("none");
        else
            pisz.liczba(z.n[i], z.cyfry[i]).tekst(s[i].jednostka);
    }
    return pisz.znak(')').wynik();
}

template <typename T> std::array<double, 3> trzy(T c) {
    const auto [x, y, z] = c;
    return {x, y, z};
}

QString zapis_hex(TColor kolor) {
    const int r = kolor_r(kolor), g = kolor_g(kolor), b = kolor_b(kolor);
    Pisarz pisz;
    pisz.znak('#');
    if (r % 17 == 0 && g % 17 == 0 && b % 17 == 0)
        pisz.hex(r / 17).hex(g / 17).hex(b / 17);
    else
        pisz.hex(r >> 4).hex(r & 15).hex(g >> 4).hex(g & 15).hex(b >> 4).hex(b & 15);
    return pisz.wynik();
}

QString zapis_rgb(TColor kolor) {
    Pisarz pisz;
    pisz.tekst("rgb(").liczba(kolor_r(kolor), 0).znak(' ').liczba(kolor_g(kolor), 0);
    return pisz.znak(' ').liczba(kolor_b(kolor), 0).znak(')').wynik();
}

} // namespace

QString zapis_css(TColor kolor, NotacjaCss notacja) {
    kolor &= 0xFFFFFF;
    switch (notacja) {
    case NotacjaCss::hex:
        return zapis_hex(kolor);
    case NotacjaCss::rgb:
        return zapis_rgb(kolor);
    case NotacjaCss::hsl: {
        const Hsl c = rgb_na_hsl(kolor);
        const auto wstecz = [](std::array<double, 3> v) { return trzy(hsl_na_srgb({v[0], v[1], v[2]})); };
        return zapisz(kolor, "hsl", {{{c.h, 0, true, ""}, {c.s, 0, false, "%"}, {c.l, 0, false, "%"}}}, false,
                      wstecz);
    }
    case NotacjaCss::hwb: {
        const Hwb c = rgb_na_hwb(kolor);
        const auto wstecz = [](std::array<double, 3> v) { return trzy(hwb_na_srgb({v[0], v[1], v[2]})); };
        return zapisz(kolor, "hwb", {{{c.h, 0, true, ""}, {c.w, 0, false, "%"}, {c.b, 0, false, "%"}}}, false,
                      wstecz);
    }
    case NotacjaCss::lab: {
        const Lab c = liniowe_na_lab(rgb_liniowe(kolor));
        const auto wstecz = [](std::array<double, 3> v) { return trzy(lab_na_liniowe({v[0], v[1], v[2]})); };
        return zapisz(kolor, "lab", {{{c.L, 0, false, ""}, {c.a, 0, false, ""}, {c.b, 0, false, ""}}}, true,
                      wstecz);
    }
    case NotacjaCss::lch: {
        Lch c = lab_na_lch(liniowe_na_lab(rgb_liniowe(kolor)));
        if (kolor_r(kolor) == kolor_g(kolor) && kolor_g(kolor) == kolor_b(kolor))
            c = {c.L, 0, std::nan("")};
        const auto wstecz = [](std::array<double, 3> v) {
            return trzy(lab_na_liniowe(lch_na_lab({v[0], v[1], v[2]})));
        };
        return zapisz(kolor, "lch", {{{c.L, 0, false, ""}, {c.C, 0, false, ""}, {c.h, 0, true, ""}}}, true,
                      wstecz);
    }
    case NotacjaCss::oklab: {
        const Oklab c = rgb_na_oklab(kolor);
        const auto wstecz = [](std::array<double, 3> v) {
            return trzy(oklab_na_liniowe({v[0], v[1], v[2]}));
        };
        return zapisz(kolor, "oklab", {{{c.L, 2, false, ""}, {c.a, 2, false, ""}, {c.b, 2, false, ""}}}, true,
                      wstecz);
    }
    case NotacjaCss::oklch: {
        const Oklch c = rgb_na_oklch(kolor);
        const auto wstecz = [](std::array<double, 3> v) {
            return trzy(oklab_na_liniowe(oklch_na_oklab({v[0], v[1], v[2]})));
        };
        return zapisz(kolor, "oklch", {{{c.L, 2, false, ""}, {c.C, 2, false, ""}, {c.h, 0, true, ""}}}, true,
                      wstecz);
    }
    }
    return {};
}
