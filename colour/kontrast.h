#pragma once
// Contrast of two colours: the WCAG 2 ratio and its levels, and APCA's lightness contrast.
#include "colour/kolor.h"
#include <optional>

// WCAG 2 relative luminance, 0..1.
double luminancja_wzgledna(TColor kolor);
// WCAG 2 contrast ratio, 1..21, in either order.
double wspolczynnik_kontrastu(TColor a, TColor b);
// APCA Lc (APCA-W3 0.0.98G-4g), signed: positive for dark text on a light background.
double apca_lc(TColor tekst, TColor tlo);

struct OcenaKontrastu {
    bool aa_tekst, aa_duzy, aaa_tekst, aaa_duzy, aa_interfejs;
    bool operator==(const OcenaKontrastu&) const = default;
};
// Against 4.5 / 3 / 7 / 4.5 / 3, on the ratio as computed (not as rounded for display).
OcenaKontrastu ocen_kontrast(double wspolczynnik);

// The colour nearest to `kolor` in OKLCH lightness alone (its chroma and hue kept) whose ratio to
// `tlo` is at least 4.5; `kolor` itself when it passes; nothing when no lightness of that chroma
// and hue inside sRGB passes.
std::optional<TColor> najblizszy_zgodny_aa(TColor kolor, TColor tlo);
