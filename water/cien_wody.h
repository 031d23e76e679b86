#pragma once
// The colour of one cell of the pool, by the exact rule: the slope toward the upper-left
// neighbour in extended precision, times 30, added to each channel, limited and rounded half to
// even. Both the plain pass and the vector pass (for its doubtful cells) use it.
#include "water/siatka_wody.h"
#include <QRgb>
#include <algorithm>
#include <cmath>

namespace woda {

constexpr long double wzmocnienie_cienia = 30.0L;

inline int kanal_cienia(quint8 bajt, long double s) {
    // Limiting before rounding gives the same result (0 and 255 are whole), and rint rounds
    // half to even in the default rounding mode; both stay inline (frndint), unlike llrintl.
    const long double v = std::clamp((long double)bajt + s, 0.0L, 255.0L);
    return int(double(std::rint(v)));
}

inline QRgb kolor_komorki(const TSiatkaWody& Woda, int i, int j, quint8 r, quint8 g, quint8 b) {
    const long double h = Woda(i, j).Poziom;
    const long double s =
        (i >= 1 && j >= 1 ? h - (long double)Woda(i - 1, j - 1).Poziom : h) * wzmocnienie_cienia;
    return qRgb(kanal_cienia(r, s), kanal_cienia(g, s), kanal_cienia(b, s));
}

} // namespace woda
