#include "colour/kontrast.h"
#include "colour/przestrzenie_barw.h"
#include <cmath>

double luminancja_wzgledna(TColor kolor) {
    const RgbLiniowe c = rgb_liniowe(kolor);
    return 0.2126 * c.r + 0.7152 * c.g + 0.0722 * c.b;
}

double wspolczynnik_kontrastu(TColor a, TColor b) {
    const double la = luminancja_wzgledna(a), lb = luminancja_wzgledna(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

namespace {

// APCA's screen luminance: a plain 2.4 power, no linear toe.
double luminancja_apca(TColor kolor) {
    auto kanal = [](quint8 v) { return std::pow(v / 255.0, 2.4); };
    return 0.2126729 * kanal(kolor_r(kolor)) + 0.7151522 * kanal(kolor_g(kolor)) +
           0.0721750 * kanal(kolor_b(kolor));
}

} // namespace

double apca_lc(TColor tekst, TColor tlo) {
    constexpr double norm_tlo = 0.56, norm_tekst = 0.57, odwr_tekst = 0.62, odwr_tlo = 0.65;
    constexpr double prog_czerni = 0.022, zacisk_czerni = 1.414;
    constexpr double skala = 1.14, przesuniecie = 0.027, najmniejsza_roznica = 0.0005, obciecie = 0.1;
    auto czern = [&](double y) { return y > prog_czerni ? y : y + std::pow(prog_czerni - y, zacisk_czerni); };
    const double yt = czern(luminancja_apca(tekst)), yb = czern(luminancja_apca(tlo));
    if (std::fabs(yb - yt) < najmniejsza_roznica)
        return 0;
    if (yb > yt) { // dark text on a light background
        const double sapc = (std::pow(yb, norm_tlo) - std::pow(yt, norm_tekst)) * skala;
        return sapc < obciecie ? 0 : (sapc - przesuniecie) * 100;
    }
    const double sapc = (std::pow(yb, odwr_tlo) - std::pow(yt, odwr_tekst)) * skala;
    return sapc > -obciecie ? 0 : (sapc + przesuniecie) * 100;
}

OcenaKontrastu ocen_kontrast(double w) {
    return {w >= 4.5, w >= 3, w >= 7, w >= 4.5, w >= 3};
}

namespace {

// The 8-bit colour of that OKLCH lightness, chroma and hue; where sRGB cannot hold that chroma at
// that lightness, the largest chroma it can (as CSS maps a colour into its gamut).
TColor w_gamucie(double L, double C, double h) {
    if (const auto k = oklch_na_rgb({L, C, h}))
        return *k;
    double dol = 0, gora = C;
    for (int i = 0; i < 24; ++i) {
        const double srodek = (dol + gora) / 2;
        (oklch_na_rgb({L, srodek, h}) ? dol : gora) = srodek;
    }
    return oklch_na_rgb({L, dol, h}).value_or(L < 0.5 ? kolor_rgb(0, 0, 0) : kolor_rgb(255, 255, 255));
}

constexpr double wymagany = 4.5;

// Walking from L towards `cel` (0 or 1), the first lightness whose colour passes, to within 1e-5.
std::optional<std::pair<double, TColor>> pierwszy_zgodny(Oklch c, double cel, TColor tlo) {
    constexpr double krok = 1.0 / 256;
    const double kierunek = cel > c.L ? 1 : -1;
    double poprzedni = c.L;
    for (double L = c.L;; L += kierunek * krok) {
        if ((L - cel) * kierunek > 0)
            L = cel;
        const TColor k = w_gamucie(L, c.C, c.h);
        if (wspolczynnik_kontrastu(k, tlo) >= wymagany) {
            // Narrow the step down to the least change that passes.
            double zly = poprzedni, dobry = L;
            TColor wynik = k;
            for (int i = 0; i < 12; ++i) {
                const double srodek = (zly + dobry) / 2;
                const TColor s = w_gamucie(srodek, c.C, c.h);
                if (wspolczynnik_kontrastu(s, tlo) >= wymagany) {
                    dobry = srodek;
                    wynik = s;
                } else {
                    zly = srodek;
                }
            }
            return std::pair{std::fabs(dobry - c.L), wynik};
        }
        if (L == cel)
            return std::nullopt;
        poprzedni = L;
    }
}

} // namespace

std::optional<TColor> najblizszy_zgodny_aa(TColor kolor, TColor tlo) {
    kolor &= 0xFFFFFF;
    if (wspolczynnik_kontrastu(kolor, tlo) >= wymagany)
        return kolor;
    const Oklch c = rgb_na_oklch(kolor);
    const auto ciemniej = pierwszy_zgodny(c, 0, tlo);
    const auto jasniej = pierwszy_zgodny(c, 1, tlo);
    if (ciemniej && (!jasniej || ciemniej->first <= jasniej->first))
        return ciemniej->second;
    if (jasniej)
        return jasniej->second;
    return std::nullopt;
}
