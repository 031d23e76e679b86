#pragma once
// The effect passes over a run of 32-bit pixels (bytes B, G, R, X; X is left alone), sixteen
// pixels at a time with the byte permutes of AVX-512 VBMI. The 256-entry tables of the chained
// passes fit in four registers, so a table costs two permutes per 64 bytes instead of a load per
// byte. Exactly the results of the byte-at-a-time passes.
#include <array>
#include <cstddef>
#include <cstdint>

struct PrzebiegEfektow {
    enum class Rodzaj {
        tabela,     // each channel through `tabela`
        szarosc,    // the grey of the pixel, through `tabela`, into all three channels
        czarnobialy // the grey of the channels through `przed`: above 127 `bialy`, else `czarny`
    };
    Rodzaj rodzaj = Rodzaj::tabela;
    std::array<std::uint8_t, 256> przed{};
    std::array<std::uint8_t, 256> tabela{};
    std::uint8_t bialy = 255;
    std::uint8_t czarny = 0;
};

// Whether this processor runs the vector pass.
bool efekty_wektorowe_dostepne();

// `z` and `d` hold `n` pixels each; they may be the same run. Only where available.
void przebieg_wektorowy(const std::uint32_t* z, std::uint32_t* d, std::size_t n, const PrzebiegEfektow& p);
