// The ripple step as a wavefront. Rows go in bands, one row per lane, each row one cell behind
// the row above it: at step t the band's row k works on column t - k. The cell's left neighbour
// is then the same lane's result of the previous step, its upper neighbour the previous result of
// the lane above, and its right and lower neighbours are cells no lane has reached yet; so every
// cell sees exactly what the row-by-row pass shows it, and does the same operations in the same
// order. A band of sixteen rows in two vectors keeps two chains of divisions in flight; the last
// few rows make a band of one vector.
#include "water/symulacja_wody.h"
#include "water/woda_wektorowa.h"
#include <algorithm>
#include <cstddef>
#include <immintrin.h>

// GCC 12's intrinsics start some results from a deliberately undefined register, which its flow
// analysis reports as uninitialised.
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"
#pragma GCC diagnostic ignored "-Wuninitialized"
#endif

#define WEKTOROWO __attribute__((target("avx512f")))

namespace {

constexpr int pasmo = 8;         // lanes of a vector, rows of a vector's share of a band
constexpr int wektory_pasma = 2; // vectors of a full band
constexpr int odcinek = 64;      // steps of the wavefront held in the skewed copy at once, a multiple of 8

// The band skewed: [n][k] is row k of the band at column t0 + n - k. Whole blocks of eight steps
// go in and out, the one after the last step included.
struct alignas(64) Skos {
    double h[odcinek + pasmo][wektory_pasma * pasmo];
    double v[odcinek + pasmo][wektory_pasma * pasmo];
};
constexpr int krok_skosu = wektory_pasma * pasmo; // doubles from one step to the next

// Lanes od..do_ (clipped to the vector).
inline __mmask8 pasy(int od, int do_) {
    od = std::max(od, 0);
    do_ = std::min(do_, pasmo - 1);
    if (do_ < od)
        return 0;
    return __mmask8((2u << do_) - (1u << od));
}

// The doubles of cells 4p..4p+3 of a mask of eight cells of two doubles each.
inline __mmask8 polowa(__mmask8 komorki, int p) {
    unsigned x = (komorki >> (4 * p)) & 0xFu;
    x = (x | (x << 2)) & 0x33u;
    x = (x | (x << 1)) & 0x55u;
    return __mmask8(x | (x << 1));
}

WEKTOROWO inline void transponuj(__m512d r[8]) {
    __m512d t[8], s[8];
    for (int i = 0; i < 8; i += 2) {
        t[i] = _mm512_unpacklo_pd(r[i], r[i + 1]);
        t[i + 1] = _mm512_unpackhi_pd(r[i], r[i + 1]);
    }
    for (int i = 0; i < 8; i += 4) {
        s[i] = _mm512_shuffle_f64x2(t[i], t[i + 2], 0x88);
        s[i + 1] = _mm512_shuffle_f64x2(t[i + 1], t[i + 3], 0x88);
        s[i + 2] = _mm512_shuffle_f64x2(t[i], t[i + 2], 0xDD);
        s[i + 3] = _mm512_shuffle_f64x2(t[i + 1], t[i + 3], 0xDD);
    }
    for (int i = 0; i < 4; ++i) {
        r[i] = _mm512_shuffle_f64x2(s[i], s[i + 4], 0x88);
        r[i + 4] = _mm512_shuffle_f64x2(s[i], s[i + 4], 0xDD);
    }
}

// Rows i0..i0+7 of the grid (the first `wiersze` of them; the others read as zero) at the
// columns of steps c..c+7: for each row, eight cells of height and velocity side by side, which transposed
// are each step's heights and velocities.
struct Pasmo {
    TKomorkaWody* kom;
    int szer, i0;

    double* wiersz(int k, int j) const { return &kom[std::size_t(i0 + k) * std::size_t(szer) + j].Poziom; }

    WEKTOROWO void wczytaj(int c, int wiersze, double* h, double* v) const {
        __m512d a[pasmo], b[pasmo];
        if (wiersze >= pasmo && c >= pasmo - 1 && c + pasmo <= szer) {
            for (int k = 0; k < pasmo; ++k) {
                a[k] = _mm512_loadu_pd(wiersz(k, c - k));
                b[k] = _mm512_loadu_pd(wiersz(k, c - k) + 8);
            }
        } else {
            for (int k = 0; k < pasmo; ++k) {
                const int j = c - k;
                const __mmask8 sa = k < wiersze ? pasy(-j, szer - 1 - j) : 0;
                const __mmask8 ma = polowa(sa, 0), mb = polowa(sa, 1);
                a[k] = ma ? _mm512_maskz_loadu_pd(ma, wiersz(k, j)) : _mm512_setzero_pd();
                b[k] = mb ? _mm512_maskz_loadu_pd(mb, wiersz(k, j) + 8) : _mm512_setzero_pd();
            }
        }
        transponuj(a);
        transponuj(b);
        for (int m = 0; m < 4; ++m) {
            _mm512_store_pd(h + m * krok_skosu, a[2 * m]);
            _mm512_store_pd(v + m * krok_skosu, a[2 * m + 1]);
            _mm512_store_pd(h + (m + 4) * krok_skosu, b[2 * m]);
            _mm512_store_pd(v + (m + 4) * krok_skosu, b[2 * m + 1]);
        }
    }

    // Steps c..c+ile-1 back, of the cells that moved: the first `wiersze` rows (of the eight),
    // inner columns.
    WEKTOROWO void zapisz(int c, int ile, int wiersze, const double* h, const double* v) const {
        __m512d a[pasmo], b[pasmo];
        for (int m = 0; m < 4; ++m) {
            a[2 * m] = _mm512_load_pd(h + m * krok_skosu);
            a[2 * m + 1] = _mm512_load_pd(v + m * krok_skosu);
            b[2 * m] = _mm512_load_pd(h + (m + 4) * krok_skosu);
            b[2 * m + 1] = _mm512_load_pd(v + (m + 4) * krok_skosu);
        }
        transponuj(a);
        transponuj(b);
        if (wiersze >= pasmo && ile == pasmo && c >= pasmo && c + pasmo <= szer - 1) {
            for (int k = 0; k < pasmo; ++k) {
                _mm512_storeu_pd(wiersz(k, c - k), a[k]);
                _mm512_storeu_pd(wiersz(k, c - k) + 8, b[k]);
            }
            return;
        }
        for (int k = 0; k < wiersze; ++k) {
            const int j = c - k;
            const __mmask8 sa = pasy(1 - j, std::min(szer - 2 - j, ile - 1));
            const __mmask8 ma = polowa(sa, 0), mb = polowa(sa, 1);
            if (ma)
                _mm512_mask_storeu_pd(wiersz(k, j), ma, a[k]);
            if (mb)
                _mm512_mask_storeu_pd(wiersz(k, j) + 8, mb, b[k]);
        }
    }
};

// `R` vectors of rows from i0 on: lane k of vector r is row i0 + 8r + k at column t - 8r - k.
template <int R> WEKTOROWO void pas(TSiatkaWody& Woda, int i0, Skos& s) {
    const int szer = Woda.szer();
    const int wys = Woda.wys();
    const int ruchome = std::min(pasmo * R, wys - 1 - i0); // rows of the band that move
    const int obecne = std::min(pasmo * R, wys - i0);      // and the row below them, if in the band
    auto poziom = [&](int w, int k) { return Woda(w, k).Poziom; };

    const __m512d dzielnik = _mm512_set1_pd(woda::dzielnik_sprzezenia);
    const __m512d tl_predkosci = _mm512_set1_pd(woda::tlumienie_predkosci);
    const __m512d tl_poziomu = _mm512_set1_pd(woda::tlumienie_poziomu);
    // The heights after step 0: only the first row's border cell is ever read from them.
    __m512d poprz[R];
    for (int r = 0; r < R; ++r)
        poprz[r] = _mm512_set_pd(0, 0, 0, 0, 0, 0, 0, r == 0 ? poziom(i0, 0) : 0.0);

    const int koniec = szer - 2 + ruchome; // one past the last step with a moving cell
    for (int t0 = 1; t0 < koniec; t0 += odcinek) {
        const int t1 = std::min(t0 + odcinek, koniec);
        for (int r = 0; r < R; ++r) {
            const Pasmo p{&Woda(0, 0), szer, i0 + pasmo * r};
            for (int c = t0; c <= t1; c += pasmo)
                p.wczytaj(c - pasmo * r, std::min(pasmo, obecne - pasmo * r), &s.h[c - t0][pasmo * r],
                          &s.v[c - t0][pasmo * r]);
        }

        for (int t = t0; t < t1; ++t) {
            const int n = t - t0;
            // The first row's upper neighbour is in the band above, done; the last row's lower
            // one in the band below, not started.
            const int kol_ostatniego = t - (pasmo * R - 1);
            const double nad = t <= szer - 2 ? poziom(i0 - 1, t) : 0.0;
            const double pod = ruchome == pasmo * R && kol_ostatniego >= 1 && kol_ostatniego <= szer - 2
                                   ? poziom(i0 + pasmo * R, kol_ostatniego)
                                   : 0.0;
            __m512d nowe[R];
            for (int r = 0; r < R; ++r) {
                const int kol = t - pasmo * r;
                const __mmask8 ruch = pasy(kol - (szer - 2), kol - 1) & pasy(0, ruchome - pasmo * r - 1);
                const __m512d h = _mm512_load_pd(&s.h[n][pasmo * r]);
                const __m512d prawy = _mm512_load_pd(&s.h[n + 1][pasmo * r]);
                const __m512d lewy = poprz[r];
                // The lower neighbours are the next step's cells one lane down, the upper ones the
                // previous step's results one lane up.
                const __m512d pod_pasem =
                    r + 1 < R ? _mm512_load_pd(&s.h[n + 1][pasmo * (r + 1)]) : _mm512_set1_pd(pod);
                const __m512d nad_pasem = r > 0 ? poprz[r - 1] : _mm512_set1_pd(nad);
                const __m512d dolny = _mm512_castsi512_pd(
                    _mm512_alignr_epi64(_mm512_castpd_si512(pod_pasem), _mm512_castpd_si512(prawy), 1));
                const __m512d gorny = _mm512_castsi512_pd(
                    _mm512_alignr_epi64(_mm512_castpd_si512(poprz[r]), _mm512_castpd_si512(nad_pasem), 7));

                __m512d v = _mm512_load_pd(&s.v[n][pasmo * r]);
                v = _mm512_add_pd(v, _mm512_div_pd(_mm512_sub_pd(prawy, h), dzielnik));
                v = _mm512_add_pd(v, _mm512_div_pd(_mm512_sub_pd(lewy, h), dzielnik));
                v = _mm512_add_pd(v, _mm512_div_pd(_mm512_sub_pd(dolny, h), dzielnik));
                v = _mm512_add_pd(v, _mm512_div_pd(_mm512_sub_pd(gorny, h), dzielnik));
                // Lanes off the grid's inner cells keep their height for their neighbours.
                nowe[r] = _mm512_mask_mul_pd(h, ruch, _mm512_add_pd(h, v), tl_poziomu);
                _mm512_store_pd(&s.h[n][pasmo * r], nowe[r]);
                _mm512_store_pd(&s.v[n][pasmo * r], _mm512_mul_pd(v, tl_predkosci));
            }
            for (int r = 0; r < R; ++r)
                poprz[r] = nowe[r];
        }

        for (int r = 0; r < R && ruchome > pasmo * r; ++r) {
            const Pasmo p{&Woda(0, 0), szer, i0 + pasmo * r};
            for (int c = t0; c < t1; c += pasmo)
                p.zapisz(c - pasmo * r, std::min(pasmo, t1 - c), std::min(pasmo, ruchome - pasmo * r),
                         &s.h[c - t0][pasmo * r], &s.v[c - t0][pasmo * r]);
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
    for (int i0 = 1; i0 <= Woda.wys() - 2;) {
        // The last few rows go alone rather than with a vector of idle lanes.
        if (Woda.wys() - 1 - i0 > pasmo) {
            pas<wektory_pasma>(Woda, i0, s);
            i0 += pasmo * wektory_pasma;
        } else {
            pas<1>(Woda, i0, s);
            i0 += pasmo;
        }
    }
}
