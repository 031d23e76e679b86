// The shading eight cells at a time in double precision, rounded the same way as the exact rule
// wherever that provably gives the same byte; the few cells next to a rounding boundary take the
// exact rule.
//
// Why the margin holds. Let S = 30 (h - p) exactly, D its double value (two roundings: the
// difference, then the product) and L the extended one (the same with 64-bit significands). With
// u = 2^-53 and |D| below M = 2^20 (the lane test), |D - S| <= 2 u M (1 + 2u), just over 2^-32,
// plus at most 30 * 2^-1074 where the difference underflows. For L the bound is 2^-11 of that,
// and adding the byte in extended precision costs at most 2^-64 (255 + M) more: byte + L lies
// within 2^-31 of byte + D. Rounding after limiting to 0..255 (whole numbers) is constant strictly
// between two neighbouring halves. If D lies farther than 2^-30 from the nearest half, byte + L
// lies between the same two halves as byte + D (the byte is whole), and the exact rule gives
// byte + round(D), limited to 0..255. Lanes nearer a half, with a bigger slope, infinities or
// NaNs (those comparisons are false) take the exact rule.
#include "water/cien_wody.h"
#include "water/woda_wektorowa.h"
#include <immintrin.h>

#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"
#endif

#define WEKTOROWO __attribute__((target("avx512f")))

namespace {

constexpr double najwiekszy_cien = 1048576.0;       // 2^20, M above
constexpr double odstep_od_polowki = 0.5 - 0x1p-30; // |D - whole| must stay below this

// One channel of eight cells from the whole part of their shading: limited to 0..255.
WEKTOROWO inline __m256i kanal(quint8 bajt, __m256i calosc) {
    const __m256i x = _mm256_add_epi32(calosc, _mm256_set1_epi32(bajt));
    return _mm256_min_epi32(_mm256_max_epi32(x, _mm256_setzero_si256()), _mm256_set1_epi32(255));
}

// Poziom of cells j..j+n-1 (n 1..8) of a row starting at `rzad`; lanes past n are zero.
WEKTOROWO inline __m512d poziomy(const TKomorkaWody* rzad, int j, int n) {
    const double* p = &rzad[j].Poziom;
    const int przod = std::min(n, 4);
    const __m512d a = _mm512_maskz_loadu_pd(__mmask8((1u << (2 * przod)) - 1u), p);
    const __m512d b =
        n > 4 ? _mm512_maskz_loadu_pd(__mmask8((1u << (2 * (n - 4))) - 1u), p + 8) : _mm512_setzero_pd();
    return _mm512_permutex2var_pd(a, _mm512_set_epi64(14, 12, 10, 8, 6, 4, 2, 0), b);
}

} // namespace

WEKTOROWO void cieniuj_wode_wektorowo(const TSiatkaWody& Woda, int szer, int wys, quint8 r, quint8 g,
                                      quint8 b, uchar* bity, qsizetype linia) {
    const __m512d wzmocnienie = _mm512_set1_pd(double(woda::wzmocnienie_cienia));
    const __m512i podwojenie = _mm512_set_epi32(7, 7, 6, 6, 5, 5, 4, 4, 3, 3, 2, 2, 1, 1, 0, 0);
    const __m256i alfa = _mm256_set1_epi32(int(0xFF000000u));

    for (int i = 0; i < wys; ++i) {
        const TKomorkaWody* rzad = &Woda(i, 0);
        const TKomorkaWody* nad = i >= 1 ? &Woda(i - 1, 0) : nullptr;
        auto* gorny = reinterpret_cast<QRgb*>(bity + 2 * i * linia);
        auto* dolny = reinterpret_cast<QRgb*>(bity + (2 * i + 1) * linia);
        for (int j = 0; j < szer; j += 8) {
            const int n = std::min(8, szer - j);
            const __m512d h = poziomy(rzad, j, n);
            // The upper-left neighbour; cells of the top row and left column use their own
            // height, which is the difference to zero.
            __m512d p = _mm512_setzero_pd();
            if (nad && j > 0)
                p = poziomy(nad, j - 1, n);
            else if (nad)
                p = _mm512_castsi512_pd(
                    _mm512_alignr_epi64(_mm512_castpd_si512(poziomy(nad, 0, n)), _mm512_setzero_si512(), 7));
            const __m512d cien = _mm512_mul_pd(_mm512_sub_pd(h, p), wzmocnienie);

            const __m512d calosc = _mm512_roundscale_pd(cien, _MM_FROUND_TO_NEAREST_INT | _MM_FROUND_NO_EXC);
            const __mmask8 pewne =
                _mm512_cmp_pd_mask(_mm512_abs_pd(cien), _mm512_set1_pd(najwiekszy_cien), _CMP_LT_OQ) &
                _mm512_cmp_pd_mask(_mm512_abs_pd(_mm512_sub_pd(cien, calosc)),
                                   _mm512_set1_pd(odstep_od_polowki), _CMP_LT_OQ);
            // Only the lanes of `pewne` matter here; the others are drawn again below.
            const __m256i cale = _mm512_cvttpd_epi32(calosc);
            const __m256i kr = kanal(r, cale), kg = kanal(g, cale), kb = kanal(b, cale);
            const __m256i kolor = _mm256_or_si256(_mm256_or_si256(alfa, _mm256_slli_epi32(kr, 16)),
                                                  _mm256_or_si256(_mm256_slli_epi32(kg, 8), kb));
            const __m512i piksele = _mm512_permutexvar_epi32(podwojenie, _mm512_castsi256_si512(kolor));
            const __mmask16 ile = __mmask16((1u << (2 * n)) - 1u);
            _mm512_mask_storeu_epi32(gorny + 2 * j, ile, piksele);
            _mm512_mask_storeu_epi32(dolny + 2 * j, ile, piksele);

            for (unsigned watpliwe = ~unsigned(pewne) & ((1u << n) - 1u); watpliwe;
                 watpliwe &= watpliwe - 1) {
                const int jj = j + __builtin_ctz(watpliwe);
                const QRgb k = woda::kolor_komorki(Woda, i, jj, r, g, b);
                gorny[2 * jj] = gorny[2 * jj + 1] = k;
                dolny[2 * jj] = dolny[2 * jj + 1] = k;
            }
        }
    }
}
