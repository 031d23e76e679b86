#include "colour/przestrzenie_barw.h"
#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

namespace {

// Each 8-bit channel's linear value, and the linear values halfway between neighbours (with the
// half steps below 0 and above 255 at the ends): quantising then needs no power function.
struct Tablice {
    std::array<double, 256> liniowa;
    std::array<double, 257> progi; // progi[c] lies below channel c, progi[c + 1] above it
    Tablice() {
        for (int c = 0; c < 256; ++c)
            liniowa[c] = liniowa_z_srgb(c / 255.0);
        for (int c = 0; c <= 256; ++c)
            progi[c] = liniowa_z_srgb((c - 0.5) / 255.0);
    }
};

const Tablice& tablice() {
    static const Tablice t;
    return t;
}

// The 8-bit channel of a linear value, or -1 outside the gamut.
int kanal(double v) {
    const auto& p = tablice().progi;
    if (!(v >= p[0]) || v >= p[256])
        return -1;
    return int(std::upper_bound(p.begin() + 1, p.end() - 1, v) - p.begin()) - 1;
}

constexpr double stopnie = 180.0 / std::numbers::pi;

// CSS Color 4's exact rational sRGB matrices, and its Bradford adaptation between D65 and D50.
constexpr double srgb_do_xyz[3][3] = {
    {506752.0 / 1228815, 87881.0 / 245763, 12673.0 / 70218},
    {87098.0 / 409605, 175762.0 / 245763, 12673.0 / 175545},
    {7918.0 / 409605, 87881.0 / 737289, 1001167.0 / 1053270},
};
constexpr double xyz_do_srgb[3][3] = {
    {12831.0 / 3959, -329.0 / 214, -1974.0 / 3959},
    {-851781.0 / 878810, 1648619.0 / 878810, 36519.0 / 878810},
    {705.0 / 12673, -2585.0 / 12673, 705.0 / 667},
};
constexpr double d65_do_d50[3][3] = {
    {1.0479297925449969, 0.022946870601609652, -0.05019226628920524},
    {0.02962780877005599, 0.9904344267538799, -0.017073799063418826},
    {-0.009243040646204504, 0.015055191490298152, 0.7518742814281371},
};
constexpr double d50_do_d65[3][3] = {
    {0.955473421488075, -0.02309845494876471, 0.06325924320057072},
    {-0.0283697093338637, 1.0099953980813041, 0.021041441191917323},
    {0.012314014864481998, -0.020507649298898964, 1.330365926242124},
};
constexpr double biel_d50[3] = {0.3457 / 0.3585, 1.0, (1.0 - 0.3457 - 0.3585) / 0.3585};

// Ottosson's OKLab as CSS Color 4 computes it: from D65 XYZ to cone responses, and from their
// cube roots to OKLab (the first matrix recomputed for the same white as sRGB's).
constexpr double xyz_do_lms[3][3] = {
    {0.8190224379967030, 0.3619062600528904, -0.1288737815209879},
    {0.0329836539323885, 0.9292868615863434, 0.0361446663506424},
    {0.0481771893596242, 0.2642395317527308, 0.6335478284694309},
};
constexpr double lms_do_xyz[3][3] = {
    {1.2268798758459243, -0.5578149944602171, 0.2813910456659647},
    {-0.0405757452148008, 1.1122868032803170, -0.0717110580655164},
    {-0.0763729366746601, -0.4214933324022432, 1.5869240198367816},
};
constexpr double lms_do_oklab[3][3] = {
    {0.2104542683093140, 0.7936177747023054, -0.0040720430116193},
    {1.9779985324311684, -2.4285922420485799, 0.4505937096174110},
    {0.0259040424655478, 0.7827717124575296, -0.8086757549230774},
};
constexpr double oklab_do_lms[3][3] = {
    {1.0, 0.3963377773761749, 0.2158037573099136},
    {1.0, -0.1055613458156586, -0.0638541728258133},
    {1.0, -0.0894841775298119, -1.2914855480194092},
};

struct Wektor {
    double x, y, z;
};

constexpr Wektor razy(const double m[3][3], Wektor v) {
    return {m[0][0] * v.x + m[0][1] * v.y + m[0][2] * v.z, m[1][0] * v.x + m[1][1] * v.y + m[1][2] * v.z,
            m[2][0] * v.x + m[2][1] * v.y + m[2][2] * v.z};
}

constexpr double epsilon_lab = 216.0 / 24389;
constexpr double kappa_lab = 24389.0 / 27;

double f_lab(double t) {
    return t > epsilon_lab ? std::cbrt(t) : (kappa_lab * t + 16) / 116;
}

double f_lab_odwrotna(double f) {
    const double f3 = f * f * f;
    return f3 > epsilon_lab ? f3 : (116 * f - 16) / kappa_lab;
}

double odcien(double b, double a) {
    const double h = std::atan2(b, a) * stopnie;
    return h < 0 ? h + 360 : h;
}

} // namespace

double liniowa_z_srgb(double v) {
    const double m = std::fabs(v);
    const double w = m <= 0.04045 ? m / 12.92 : std::pow((m + 0.055) / 1.055, 2.4);
    return std::copysign(w, v);
}

double srgb_z_liniowej(double v) {
    const double m = std::fabs(v);
    const double w = m <= 0.0031308 ? m * 12.92 : 1.055 * std::pow(m, 1 / 2.4) - 0.055;
    return std::copysign(w, v);
}

RgbLiniowe rgb_liniowe(TColor kolor) {
    const auto& l = tablice().liniowa;
    return {l[kolor_r(kolor)], l[kolor_g(kolor)], l[kolor_b(kolor)]};
}

std::optional<TColor> z_liniowych(RgbLiniowe c) {
    const int r = kanal(c.r), g = kanal(c.g), b = kanal(c.b);
    if (r < 0 || g < 0 || b < 0)
        return std::nullopt;
    return kolor_rgb(quint8(r), quint8(g), quint8(b));
}

double prog_liniowy(int k) {
    return tablice().progi[std::clamp(k, -1, 255) + 1];
}

TColor z_srgb(Srgb c) {
    auto bajt = [](double v) { return quint8(std::floor(std::clamp(v, 0.0, 1.0) * 255 + 0.5)); };
    return kolor_rgb(bajt(c.r), bajt(c.g), bajt(c.b));
}

Srgb hsl_na_srgb(Hsl c) {
    const double h = std::isnan(c.h) ? 0 : c.h - 360 * std::floor(c.h / 360);
    const double s = c.s / 100, l = c.l / 100;
    const double a = s * std::min(l, 1 - l);
    auto f = [&](double n) {
        const double k = std::fmod(n + h / 30, 12);
        return l - a * std::max(-1.0, std::min({k - 3, 9 - k, 1.0}));
    };
    return {f(0), f(8), f(4)};
}

Srgb hwb_na_srgb(Hwb c) {
    const double w = c.w / 100, b = c.b / 100;
    if (w + b >= 1) {
        const double szary = w / (w + b);
        return {szary, szary, szary};
    }
    const Srgb czysty = hsl_na_srgb({c.h, 100, 50});
    const double skala = 1 - w - b;
    return {czysty.r * skala + w, czysty.g * skala + w, czysty.b * skala + w};
}

namespace {
// The hue of an sRGB colour in degrees, from its largest and smallest channels; NaN for a grey.
double odcien_rgb(int r, int g, int b, int max, int min) {
    const double d = max - min;
    if (d == 0)
        return std::nan("");
    double h;
    if (max == r)
        h = (g - b) / d + (g < b ? 6 : 0);
    else if (max == g)
        h = (b - r) / d + 2;
    else
        h = (r - g) / d + 4;
    return h * 60;
}
} // namespace

Hsl rgb_na_hsl(TColor kolor) {
    const int r = kolor_r(kolor), g = kolor_g(kolor), b = kolor_b(kolor);
    const int max = std::max({r, g, b}), min = std::min({r, g, b});
    // Over 510 so that a channel sum is exact: l = (max + min) / 510.
    const double l = (max + min) / 510.0;
    const double s = max == min ? 0 : (max - min) / double(std::min(max + min, 510 - max - min));
    return {odcien_rgb(r, g, b, max, min), s * 100, l * 100};
}

Hwb rgb_na_hwb(TColor kolor) {
    const int r = kolor_r(kolor), g = kolor_g(kolor), b = kolor_b(kolor);
    const int max = std::max({r, g, b}), min = std::min({r, g, b});
    return {odcien_rgb(r, g, b, max, min), min / 2.55, (255 - max) / 2.55};
}

Oklab liniowe_na_oklab(RgbLiniowe c) {
    const Wektor lms = razy(xyz_do_lms, razy(srgb_do_xyz, {c.r, c.g, c.b}));
    const Wektor p = razy(lms_do_oklab, {std::cbrt(lms.x), std::cbrt(lms.y), std::cbrt(lms.z)});
    return {p.x, p.y, p.z};
}

RgbLiniowe oklab_na_liniowe(Oklab c) {
    const Wektor p = razy(oklab_do_lms, {c.L, c.a, c.b});
    const Wektor rgb =
        razy(xyz_do_srgb, razy(lms_do_xyz, {p.x * p.x * p.x, p.y * p.y * p.y, p.z * p.z * p.z}));
    return {rgb.x, rgb.y, rgb.z};
}

Lab liniowe_na_lab(RgbLiniowe c) {
    const Wektor xyz = razy(d65_do_d50, razy(srgb_do_xyz, {c.r, c.g, c.b}));
    const double fx = f_lab(xyz.x / biel_d50[0]);
    const double fy = f_lab(xyz.y / biel_d50[1]);
    const double fz = f_lab(xyz.z / biel_d50[2]);
    return {116 * fy - 16, 500 * (fx - fy), 200 * (fy - fz)};
}

RgbLiniowe lab_na_liniowe(Lab c) {
    const double fy = (c.L + 16) / 116;
    const double fx = c.a / 500 + fy;
    const double fz = fy - c.b / 200;
    const double y = c.L > kappa_lab * epsilon_lab ? fy * fy * fy : c.L / kappa_lab;
    const Wektor xyz = {f_lab_odwrotna(fx) * biel_d50[0], y * biel_d50[1], f_lab_odwrotna(fz) * biel_d50[2]};
    const Wektor rgb = razy(xyz_do_srgb, razy(d50_do_d65, xyz));
    return {rgb.x, rgb.y, rgb.z};
}

namespace {

// Lab and OKLab share their polar form: a hue only where the chroma is above `prog`.
template <class Biegunowe, class Prostokatne> Biegunowe na_biegunowe(Prostokatne c, double prog) {
    const double C = std::hypot(c.a, c.b);
    if (C <= prog)
        return {c.L, 0, std::nan("")};
    return {c.L, C, odcien(c.b, c.a)};
}

template <class Prostokatne, class Biegunowe> Prostokatne z_biegunowych(Biegunowe c) {
    if (std::isnan(c.h))
        return {c.L, 0, 0};
    const double h = c.h / stopnie;
    return {c.L, c.C * std::cos(h), c.C * std::sin(h)};
}

} // namespace

Oklch oklab_na_oklch(Oklab c, double prog) {
    return na_biegunowe<Oklch>(c, prog);
}

Oklab oklch_na_oklab(Oklch c) {
    return z_biegunowych<Oklab>(c);
}

Lch lab_na_lch(Lab c, double prog) {
    return na_biegunowe<Lch>(c, prog);
}

Lab lch_na_lab(Lch c) {
    return z_biegunowych<Lab>(c);
}

Oklab rgb_na_oklab(TColor kolor) {
    return liniowe_na_oklab(rgb_liniowe(kolor));
}

Oklch rgb_na_oklch(TColor kolor) {
    const bool szary = kolor_r(kolor) == kolor_g(kolor) && kolor_g(kolor) == kolor_b(kolor);
    const Oklch c = oklab_na_oklch(rgb_na_oklab(kolor));
    return szary ? Oklch{c.L, 0, std::nan("")} : c;
}

std::optional<TColor> oklch_na_rgb(Oklch c) {
    return z_liniowych(oklab_na_liniowe(oklch_na_oklab(c)));
}
