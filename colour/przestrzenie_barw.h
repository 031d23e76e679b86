#pragma once
// sRGB and the Lab family of colour spaces, in doubles. Lab and LCH are CIE Lab under D50
// (Bradford-adapted from sRGB's D65), L 0..100; OKLab's L is 0..1. Hues in degrees, 0..360, NaN
// where there is none (an achromatic colour).
#include "colour/kolor.h"
#include <optional>

struct RgbLiniowe { // sRGB's channels before the transfer curve, 0..1 in gamut
    double r, g, b;
};
struct Srgb { // sRGB's channels as written, 0..1 in gamut
    double r, g, b;
};
struct Hsl { // hue in degrees, saturation and lightness in percent
    double h, s, l;
};
struct Hwb { // hue in degrees, whiteness and blackness in percent
    double h, w, b;
};
struct Oklab {
    double L, a, b;
};
struct Oklch {
    double L, C, h;
};
struct Lab {
    double L, a, b;
};
struct Lch {
    double L, C, h;
};

double liniowa_z_srgb(double v); // the transfer curve undone, extended to negatives by symmetry
double srgb_z_liniowej(double v);
RgbLiniowe rgb_liniowe(TColor kolor);
// Rounded to 8 bits, or nothing when a channel lies outside 0..255 by half a step or more.
std::optional<TColor> z_liniowych(RgbLiniowe c);
// The linear value at which an 8-bit channel `kanal` (0..255) meets its neighbour above, for a
// channel written as kanal + 0.5.
double prog_liniowy(int kanal);

// The 8-bit colour nearest to an sRGB one, its channels first clamped to 0..1 (as CSS clamps them).
TColor z_srgb(Srgb c);
// As CSS converts them; a hue of NaN counts as 0.
Srgb hsl_na_srgb(Hsl c);
Srgb hwb_na_srgb(Hwb c);
// A grey's hue is NaN.
Hsl rgb_na_hsl(TColor kolor);
Hwb rgb_na_hwb(TColor kolor);

Oklab liniowe_na_oklab(RgbLiniowe c);
RgbLiniowe oklab_na_liniowe(Oklab c);
Lab liniowe_na_lab(RgbLiniowe c);
RgbLiniowe lab_na_liniowe(Lab c);
// Polar forms: a chroma below `prog` has no hue (NaN); a NaN hue reads as chroma 0.
Oklch oklab_na_oklch(Oklab c, double prog = 0);
Oklab oklch_na_oklab(Oklch c);
Lch lab_na_lch(Lab c, double prog = 0);
Lab lch_na_lab(Lch c);

Oklab rgb_na_oklab(TColor kolor);
Oklch rgb_na_oklch(TColor kolor);            // a grey's chroma is 0 and its hue NaN
std::optional<TColor> oklch_na_rgb(Oklch c); // nothing when out of the sRGB gamut
