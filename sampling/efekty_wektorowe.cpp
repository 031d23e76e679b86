#include "sampling/efekty_wektorowe.h"
#include "sampling/efekty.h"
#include <bit>
#include <immintrin.h>

// GCC 12's intrinsics start some results from a deliberately undefined register, which its flow
// analysis reports as uninitialised.
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"
#endif

// Only these functions use the instructions; the dispatcher asks the processor first.
#define WEKTOROWO __attribute__((target("avx512f,avx512bw,avx512vbmi")))

namespace {

using Rodzaj = PrzebiegEfektow::Rodzaj;

// Bit x set where the grey x, x, x comes out as x - 1 (the extended sum falls just short).
struct CiemniejszeSzarosci {
    alignas(64) std::uint32_t bity[16]{};
    CiemniejszeSzarosci() {
        for (int x = 0; x < 256; ++x)
            if (szarosc_piksela(quint8(x), quint8(x), quint8(x)) != x)
                bity[x >> 5] |= 1u << (x & 31);
    }
};

struct Tabela {
    __m512i cwiartki[4];
};

WEKTOROWO Tabela wczytaj_tabele(const std::array<std::uint8_t, 256>& t) {
    Tabela w;
    for (int i = 0; i < 4; ++i)
        w.cwiartki[i] = _mm512_loadu_si512(t.data() + 64 * i);
    return w;
}

// Every byte through the 256-entry table: two 128-entry permutes, chosen by the top bit.
WEKTOROWO inline __m512i przez_tabele(__m512i x, const Tabela& t) {
    const __m512i dolna = _mm512_permutex2var_epi8(t.cwiartki[0], x, t.cwiartki[1]);
    const __m512i gorna = _mm512_permutex2var_epi8(t.cwiartki[2], x, t.cwiartki[3]);
    return _mm512_mask_blend_epi8(_mm512_movepi8_mask(x), dolna, gorna);
}

// The three colour bytes from `nowe`, the fourth from `stare`.
WEKTOROWO inline __m512i z_czwartym(__m512i stare, __m512i nowe) {
    return _mm512_mask_blend_epi8(0x7777777777777777ull, stare, nowe);
}

// The grey of each pixel (0.3 R + 0.59 G + 0.11 B truncated) as a 32-bit lane. Where the sum is
// a whole number the extended sum may fall just short of it: greys are settled by their bit in
// `ciemniejsze`; other colours are left to `pozostale` for the byte-at-a-time rule.
WEKTOROWO inline __m512i szarosci(__m512i x, __m512i ciemniejsze, __mmask16& pozostale) {
    // Weights 11, 59, 30, 0 on the bytes B, G, R, X: 11 B + 59 G and 30 R, then their sum.
    const __m512i s =
        _mm512_madd_epi16(_mm512_maddubs_epi16(x, _mm512_set1_epi32(0x001E3B0B)), _mm512_set1_epi16(1));
    // s / 100 for s up to 25500.
    __m512i q = _mm512_srli_epi32(_mm512_mullo_epi32(s, _mm512_set1_epi32(5243)), 19);
    const __mmask16 cale = _mm512_cmpeq_epi32_mask(_mm512_mullo_epi32(q, _mm512_set1_epi32(100)), s);
    const __m512i b = _mm512_and_si512(x, _mm512_set1_epi32(0xFF));
    const __mmask16 szare = _mm512_cmpeq_epi32_mask(_mm512_and_si512(x, _mm512_set1_epi32(0xFFFFFF)),
                                                    _mm512_mullo_epi32(b, _mm512_set1_epi32(0x010101)));
    const __m512i slowo = _mm512_permutexvar_epi32(_mm512_srli_epi32(q, 5), ciemniejsze);
    const __m512i bit = _mm512_and_si512(_mm512_srlv_epi32(slowo, _mm512_and_si512(q, _mm512_set1_epi32(31))),
                                         _mm512_set1_epi32(1));
    q = _mm512_mask_sub_epi32(q, cale & szare, q, bit);
    pozostale = cale & ~szare;
    return q;
}

// The lanes of `pozostale` worked out one by one from the channels in `x`.
WEKTOROWO __m512i popraw_szarosci(__m512i q, __m512i x, __mmask16 pozostale) {
    alignas(64) std::uint32_t szarosc[16], piksele[16];
    _mm512_store_si512(szarosc, q);
    _mm512_store_si512(piksele, x);
    for (unsigned maska = pozostale; maska; maska &= maska - 1) {
        const int i = std::countr_zero(maska);
        const std::uint32_t p = piksele[i];
        szarosc[i] = szarosc_piksela(quint8(p >> 16), quint8(p >> 8), quint8(p));
    }
    return _mm512_load_si512(szarosc);
}

template <Rodzaj rodzaj>
WEKTOROWO void przebieg(const std::uint32_t* z, std::uint32_t* d, std::size_t n, const PrzebiegEfektow& p) {
    static const CiemniejszeSzarosci ciemniejsze;
    const __m512i bity = _mm512_load_si512(ciemniejsze.bity);
    const Tabela tabela = wczytaj_tabele(rodzaj == Rodzaj::czarnobialy ? p.przed : p.tabela);
    const __m512i bialy = _mm512_set1_epi32(int(p.bialy * 0x010101u));
    const __m512i czarny = _mm512_set1_epi32(int(p.czarny * 0x010101u));
    const __m512i czwarty = _mm512_set1_epi32(int(0xFF000000u));
    for (std::size_t i = 0; i < n; i += 16) {
        const __mmask16 m = n - i >= 16 ? __mmask16(0xFFFF) : __mmask16((1u << (n - i)) - 1);
        const __m512i x = _mm512_maskz_loadu_epi32(m, z + i);
        __m512i y;
        if constexpr (rodzaj == Rodzaj::tabela) {
            y = z_czwartym(x, przez_tabele(x, tabela));
        } else if constexpr (rodzaj == Rodzaj::szarosc) {
            __mmask16 pozostale;
            __m512i g = szarosci(x, bity, pozostale);
            if (pozostale & m)
                g = popraw_szarosci(g, x, pozostale & m);
            const __m512i ggg = _mm512_mullo_epi32(g, _mm512_set1_epi32(0x010101));
            y = z_czwartym(x, przez_tabele(ggg, tabela));
        } else {
            const __m512i kanaly = przez_tabele(x, tabela);
            __mmask16 pozostale;
            __m512i g = szarosci(kanaly, bity, pozostale);
            if (pozostale & m)
                g = popraw_szarosci(g, kanaly, pozostale & m);
            const __mmask16 jasne = _mm512_cmpgt_epi32_mask(g, _mm512_set1_epi32(127));
            y = _mm512_or_si512(_mm512_and_si512(x, czwarty), _mm512_mask_blend_epi32(jasne, czarny, bialy));
        }
        _mm512_mask_storeu_epi32(d + i, m, y);
    }
}

} // namespace

bool efekty_wektorowe_dostepne() {
    static const bool sa = __builtin_cpu_supports("avx512f") && __builtin_cpu_supports("avx512bw") &&
                           __builtin_cpu_supports("avx512vbmi");
    return sa;
}

void przebieg_wektorowy(const std::uint32_t* z, std::uint32_t* d, std::size_t n, const PrzebiegEfektow& p) {
    switch (p.rodzaj) {
    case Rodzaj::tabela:
        przebieg<Rodzaj::tabela>(z, d, n, p);
        break;
    case Rodzaj::szarosc:
        przebieg<Rodzaj::szarosc>(z, d, n, p);
        break;
    case Rodzaj::czarnobialy:
        przebieg<Rodzaj::czarnobialy>(z, d, n, p);
        break;
    }
}
