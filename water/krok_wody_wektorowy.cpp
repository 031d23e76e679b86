// The ripple step as a wavefront. Rows go in bands of eight, one row per lane, each row one cell
// behind the row above it: at step t lane k works on column t - k. The cell's left neighbour is
// then the same lane's result of the previous step, its upper neighbour the result of the lane
// above, and its right and lower neighbours are cells no lane has reached yet; so every cell
// sees exactly what the row-by-row pass shows it, and does the same operations in the same order.
#include "water/symulacja_wody.h"
#include "water/woda_wektorowa.h"
#include <algorithm>
#include <cstddef>
#include <immintrin.h>

// GCC 12's intrinsics start some results from a deliberately undefined register, which its flow
// analysis reports as uninitialised.
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"
#endif

#define WEKTOROWO __attribute__((target("avx512f")))

namespace {

constexpr int pasmo = 8;    // rows of a band, one per lane
constexpr int odcinek = 64; // steps of the wavefront held in the skewed copy at once

// The band's cells skewed: [n][k] is row k of the band at column t0 + n - k.
struct alignas(64) Skos {
    double h[odcinek + 1][pasmo];
    double v[odcinek + 1][pasmo];
};

// Lanes od..do_ (clipped to the vector).
inline __mmask8 pasy(int od, int do_) {
    od = std::max(od, 0);
    do_ = std::min(do_, pasmo - 1);
    if (do_ < od)
        return 0;
    return __mmask8((2u << do_) - (1u << od));
}

WEKTOROWO void pas(TSiatkaWody& Woda, int i0, Skos& s) {
    const int szer = Woda.szer();
    const int wys = Woda.wys();
    const int ruchome = std::min(pasmo, wys - 1 - i0); // rows of the band that move
    const int obecne = std::min(pasmo, wys - i0);      // and the row below them, if in the band
    TKomorkaWody* const kom = &Woda(0, 0);
    auto komorka = [&](int w, int k) -> TKomorkaWody& { return kom[std::size_t(w) * std::size_t(szer) + k]; };

    const __m512d dzielnik = _mm512_set1_pd(woda::dzielnik_sprzezenia);
    const __m512d tl_predkosci = _mm512_set1_pd(woda::tlumienie_predkosci);
    const __m512d tl_poziomu = _mm512_set1_pd(woda::tlumienie_poziomu);
    // The results of step 0: only lane 0's border cell is ever read from it.
    __m512d poprz = _mm512_set_pd(0, 0, 0, 0, 0, 0, 0, komorka(i0, 0).Poziom);

    const int koniec = szer - 2 + ruchome; // one past the last step with a moving cell
    for (int t0 = 1; t0 < koniec; t0 += odcinek) {
        const int t1 = std::min(t0 + odcinek, koniec);
        // Steps t0..t1: the last one only as the right and lower neighbours, not yet moved.
        for (int k = 0; k < pasmo; ++k)
            for (int t = t0; t <= t1; ++t) {
                const int j = t - k;
                const bool jest = k < obecne && j >= 0 && j < szer;
                s.h[t - t0][k] = jest ? komorka(i0 + k, j).Poziom : 0.0;
                s.v[t - t0][k] = jest ? komorka(i0 + k, j).Predkosc : 0.0;
            }

        for (int t = t0; t < t1; ++t) {
            const int n = t - t0;
            const __mmask8 ruch = pasy(t - (szer - 2), t - 1) & pasy(0, ruchome - 1);
            // Lane 0's upper neighbour is in the band above, done; lane 7's lower one in the band
            // below, not started.
            const double nad = (ruch & 1) ? komorka(i0 - 1, t).Poziom : 0.0;
            const double pod = (ruch & 0x80) ? komorka(i0 + pasmo, t - (pasmo - 1)).Poziom : 0.0;

            const __m512d h = _mm512_load_pd(s.h[n]);
            const __m512d prawy = _mm512_load_pd(s.h[n + 1]);
            const __m512d lewy = poprz;
            const __m512d dolny = _mm512_castsi512_pd(
                _mm512_alignr_epi64(_mm512_castpd_si512(_mm512_set1_pd(pod)), _mm512_castpd_si512(prawy), 1));
            const __m512d gorny = _mm512_castsi512_pd(
                _mm512_alignr_epi64(_mm512_castpd_si512(poprz), _mm512_castpd_si512(_mm512_set1_pd(nad)), 7));

            __m512d v = _mm512_load_pd(s.v[n]);
            v = _mm512_add_pd(v, _mm512_div_pd(_mm512_sub_pd(prawy, h), dzielnik));
            v = _mm512_add_pd(v, _mm512_div_pd(_mm512_sub_pd(lewy, h), dzielnik));
            v = _mm512_add_pd(v, _mm512_div_pd(_mm512_sub_pd(dolny, h), dzielnik));
            v = _mm512_add_pd(v, _mm512_div_pd(_mm512_sub_pd(gorny, h), dzielnik));
            // Lanes off the grid's inner cells keep what they hold.
            poprz = _mm512_mask_mul_pd(h, ruch, _mm512_add_pd(h, v), tl_poziomu);
            _mm512_store_pd(s.h[n], poprz);
            _mm512_mask_store_pd(s.v[n], ruch, _mm512_mul_pd(v, tl_predkosci));
        }

        for (int k = 0; k < ruchome; ++k) {
            const int od = std::max(t0, k + 1);
            const int do_ = std::min(t1 - 1, szer - 2 + k);
            for (int t = od; t <= do_; ++t) {
                TKomorkaWody& c = komorka(i0 + k, t - k);
                c.Poziom = s.h[t - t0][k];
                c.Predkosc = s.v[t - t0][k];
            }
        }
    }
}

} // namespace

bool woda_wektorowa_dostepna() {
    static const bool jest = __builtin_cpu_supports("avx512f");
    return jest;
}

void krok_wody_wektorowo(TSiatkaWody& Woda) {
    if (Woda.szer() < 3 || Woda.wys() < 3)
        return;
    Skos s;
    for (int i0 = 1; i0 <= Woda.wys() - 2; i0 += pasmo)
        pas(Woda, i0, s);
}
