#include "water/losowanie.h"
#include <chrono>

TGeneratorLosowy::TGeneratorLosowy()
    : gen_(std::uint64_t(std::chrono::system_clock::now().time_since_epoch().count())) {}

int TGeneratorLosowy::calkowita(int n) {
    return std::uniform_int_distribution<int>(0, n - 1)(gen_);
}

double TGeneratorLosowy::rzeczywista() {
    // The top 53 bits scaled by 2^-53: every double of the form k / 2^53, never 1.0 (the
    // library's generate_canonical may round up to 1.0, LWG 2524).
    return double(gen_() >> 11) * 0x1.0p-53;
}
