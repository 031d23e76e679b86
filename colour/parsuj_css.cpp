#include "colour/nazwy_css.h"
#include "colour/notacje_css.h"
#include "colour/parsuj_kolor.h"
#include <array>
#include <charconv>
#include <cmath>
#include <numbers>

namespace {

// One component as written: a number, a percentage, an angle (already in degrees) or `none`.
struct Wartosc {
    enum Rodzaj { liczba, procent, kat, brak } rodzaj = brak;
    double v = 0;
};

bool spacja(char16_t z) {
    return z <= 32;
}

QStringView przytnij(QStringView t) {
    while (!t.isEmpty() && spacja(t.front().unicode()))
        t = t.sliced(1);
    while (!t.isEmpty() && spacja(t.back().unicode()))
        t.chop(1);
    return t;
}

// A CSS number (sign, digits, a point, an exponent) with its unit; ASCII only.
std::optional<Wartosc> wartosc(QStringView t) {
    if (t.compare(u"none", Qt::CaseInsensitive) == 0)
        return Wartosc{};
    char bufor[64];
    qsizetype n = 0;
    auto cyfra = [&](qsizetype i) { return i < t.size() && t[i] >= u'0' && t[i] <= u'9'; };
    for (; n < t.size() && n < qsizetype(sizeof bufor); ++n) {
        const char16_t z = t[n].unicode();
        const bool znak = z == u'+' || z == u'-';
        const bool wykladnik =
            (z == u'e' || z == u'E') &&
            (cyfra(n + 1) || (n + 1 < t.size() && (t[n + 1] == u'+' || t[n + 1] == u'-') && cyfra(n + 2)));
        if (!cyfra(n) && z != u'.' && !znak && !wykladnik)
            break;
        bufor[n] = char(z);
    }
    if (n == 0 || n == qsizetype(sizeof bufor))
        return std::nullopt;
    // from_chars takes no plus sign; a second sign after it stays an error.
    const char* poczatek = bufor + (bufor[0] == '+' && n > 1 && bufor[1] != '-' ? 1 : 0);
    Wartosc w{Wartosc::liczba, 0};
    const auto [koniec, blad] = std::from_chars(poczatek, bufor + n, w.v);
    if (blad != std::errc() || koniec != bufor + n || !std::isfinite(w.v))
        return std::nullopt;
    const QStringView jednostka = t.sliced(n);
    if (jednostka.isEmpty())
        return w;
    if (jednostka == u"%") {
        w.rodzaj = Wartosc::procent;
        return w;
    }
    constexpr double pi = std::numbers::pi;
    static constexpr std::pair<const char16_t*, double> katy[] = {
        {u"deg", 1}, {u"grad", 0.9}, {u"rad", 180 / pi}, {u"turn", 360}};
    for (const auto& [nazwa, mnoznik] : katy)
        if (jednostka.compare(QStringView(nazwa), Qt::CaseInsensitive) == 0) {
            w.rodzaj = Wartosc::kat;
            w.v *= mnoznik;
            return w;
        }
    return std::nullopt;
}

enum class Funkcja { rgb, hsl, hwb, lab, lch, oklab, oklch };

// A component read as the function wants it there: a number where a percentage means `sto` at 100%,
// or a hue. Nothing for a unit it does not take.
std::optional<double> liczba(const Wartosc& w, double sto) {
    switch (w.rodzaj) {
    case Wartosc::liczba:
        return w.v;
    case Wartosc::procent:
        return w.v * sto / 100;
    case Wartosc::brak:
        return 0.0;
    case Wartosc::kat:
        break;
    }
    return std::nullopt;
}

std::optional<double> odcien(const Wartosc& w) {
    if (w.rodzaj == Wartosc::procent)
        return std::nullopt;
    return w.rodzaj == Wartosc::brak ? std::nan("") : w.v;
}

std::optional<TColor> z_funkcji(Funkcja f, const std::array<Wartosc, 3>& w) {
    const bool hue_pierwszy = f == Funkcja::hsl || f == Funkcja::hwb;
    const bool hue_ostatni = f == Funkcja::lch || f == Funkcja::oklch;
    for (int i = 0; i < 3; ++i)
        if (w[i].rodzaj == Wartosc::kat && !((i == 0 && hue_pierwszy) || (i == 2 && hue_ostatni)))
            return std::nullopt;
    switch (f) {
    case Funkcja::rgb: {
        const auto r = liczba(w[0], 255), g = liczba(w[1], 255), b = liczba(w[2], 255);
        if (!r || !g || !b)
            return std::nullopt;
        return z_srgb({*r / 255, *g / 255, *b / 255});
    }
    case Funkcja::hsl:
    case Funkcja::hwb: {
        const auto h = odcien(w[0]), x = liczba(w[1], 100), y = liczba(w[2], 100);
        if (!h || !x || !y)
            return std::nullopt;
        const double a = std::clamp(*x, 0.0, 100.0), b = std::clamp(*y, 0.0, 100.0);
        return z_srgb(f == Funkcja::hsl ? hsl_na_srgb({*h, a, b}) : hwb_na_srgb({*h, a, b}));
    }
    case Funkcja::lab:
    case Funkcja::lch: {
        const auto L = liczba(w[0], 100), x = liczba(w[1], f == Funkcja::lab ? 125 : 150);
        const auto y = f == Funkcja::lab ? liczba(w[2], 125) : odcien(w[2]);
        if (!L || !x || !y)
            return std::nullopt;
        const double jasnosc = std::clamp(*L, 0.0, 100.0);
        const Lab lab =
            f == Funkcja::lab ? Lab{jasnosc, *x, *y} : lch_na_lab({jasnosc, std::max(*x, 0.0), *y});
        return z_liniowych(lab_na_liniowe(lab));
    }
    case Funkcja::oklab:
    case Funkcja::oklch: {
        const auto L = liczba(w[0], 1), x = liczba(w[1], 0.4);
        const auto y = f == Funkcja::oklab ? liczba(w[2], 0.4) : odcien(w[2]);
        if (!L || !x || !y)
            return std::nullopt;
        const double jasnosc = std::clamp(*L, 0.0, 1.0);
        const Oklab c =
            f == Funkcja::oklab ? Oklab{jasnosc, *x, *y} : oklch_na_oklab({jasnosc, std::max(*x, 0.0), *y});
        return z_liniowych(oklab_na_liniowe(c));
    }
    }
    return std::nullopt;
}

// An alpha that leaves the colour as it is: 1 or more, or 100% or more.
bool nieprzezroczysta(QStringView t) {
    const auto w = wartosc(t);
    return w &&
           ((w->rodzaj == Wartosc::liczba && w->v >= 1) || (w->rodzaj == Wartosc::procent && w->v >= 100));
}

std::optional<TColor> z_wywolania(QStringView nazwa, QStringView wnetrze) {
    static constexpr std::pair<const char16_t*, Funkcja> funkcje[] = {
        {u"rgb", Funkcja::rgb},  {u"rgba", Funkcja::rgb},    {u"hsl", Funkcja::hsl},
        {u"hsla", Funkcja::hsl}, {u"hwb", Funkcja::hwb},     {u"lab", Funkcja::lab},
        {u"lch", Funkcja::lch},  {u"oklab", Funkcja::oklab}, {u"oklch", Funkcja::oklch}};
    std::optional<Funkcja> f;
    for (const auto& [n, fun] : funkcje)
        if (nazwa.compare(QStringView(n), Qt::CaseInsensitive) == 0)
            f = fun;
    if (!f)
        return std::nullopt;

    // At most four parts are looked at; a fifth only says that there are too many.
    std::array<QStringView, 5> czesci;
    int ile = 0;
    auto dodaj = [&](QStringView c) {
        if (ile < int(czesci.size()))
            czesci[ile] = c;
        ++ile;
    };
    std::array<Wartosc, 3> w;
    auto wartosci = [&](bool bez_none) {
        for (int i = 0; i < 3; ++i) {
            const auto v = wartosc(czesci[i]);
            if (!v || (bez_none && v->rodzaj == Wartosc::brak))
                return false;
            w[i] = *v;
        }
        return true;
    };
    if (wnetrze.contains(u',')) {
        // The legacy form, rgb() and hsl() only: commas between three or four values, no `none`.
        if (*f != Funkcja::rgb && *f != Funkcja::hsl)
            return std::nullopt;
        for (QStringView c : wnetrze.tokenize(u','))
            dodaj(przytnij(c));
        if (ile != 3 && ile != 4)
            return std::nullopt;
        if ((ile == 4 && !nieprzezroczysta(czesci[3])) || !wartosci(true))
            return std::nullopt;
        return z_funkcji(*f, w);
    }
    // The modern form: three values apart, then perhaps "/ alpha".
    const qsizetype ukosnik = wnetrze.indexOf(u'/');
    if (ukosnik >= 0) {
        if (!nieprzezroczysta(przytnij(wnetrze.sliced(ukosnik + 1))))
            return std::nullopt;
        wnetrze = wnetrze.first(ukosnik);
    }
    for (qsizetype i = 0; i < wnetrze.size();) {
        while (i < wnetrze.size() && spacja(wnetrze[i].unicode()))
            ++i;
        qsizetype j = i;
        while (j < wnetrze.size() && !spacja(wnetrze[j].unicode()))
            ++j;
        if (j > i)
            dodaj(wnetrze.sliced(i, j - i));
        i = j;
    }
    if (ile != 3 || !wartosci(false))
        return std::nullopt;
    return z_funkcji(*f, w);
}

std::optional<TColor> z_hex(QStringView t) {
    const qsizetype n = t.size();
    if (n != 3 && n != 4 && n != 6 && n != 8)
        return std::nullopt;
    std::array<int, 8> c{};
    for (qsizetype i = 0; i < n; ++i)
        if ((c[i] = cyfra_szesnastkowa(t[i])) < 0)
            return std::nullopt;
    std::array<int, 4> k{};
    for (int i = 0; i < int(n > 4 ? n / 2 : n); ++i)
        k[i] = n > 4 ? c[2 * i] * 16 + c[2 * i + 1] : c[i] * 17;
    if ((n == 4 || n == 8) && k[3] != 255)
        return std::nullopt;
    return kolor_rgb(quint8(k[0]), quint8(k[1]), quint8(k[2]));
}

} // namespace

std::optional<TColor> parsuj_css(QStringView tekst) {
    const QStringView t = przytnij(tekst);
    if (t.isEmpty())
        return std::nullopt;
    if (t.front() == u'#')
        return z_hex(t.sliced(1));
    if (t.front() == u'$')
        return parsuj_tekst_koloru(t, RODZAJ_DELPHI);
    const qsizetype nawias = t.indexOf(u'(');
    if (nawias < 0)
        return kolor_nazwy_css(t);
    if (t.back() != u')')
        return std::nullopt;
    return z_wywolania(t.first(nawias), t.sliced(nawias + 1, t.size() - nawias - 2));
}
