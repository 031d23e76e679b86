#pragma once
// Rounding to the nearest integer with an exact half going to the even neighbour.
#include <cmath>
#include <cstdint>

// Exact for a rational num / den with den > 0.
constexpr std::int64_t zaokraglij_ulamek(std::int64_t num, std::int64_t den) {
    std::int64_t q = num / den;
    std::int64_t r = num % den;
    if (r < 0) { // floor division
        q -= 1;
        r += den;
    }
    if (2 * r > den || (2 * r == den && (q & 1) != 0))
        q += 1;
    return q;
}

// Floating point: the default rounding mode of the FPU already sends halves to even.
inline long long zaokraglij(long double v) {
    return std::llrint(v);
}
