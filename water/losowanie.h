#pragma once
// The program's uniform random numbers, behind an interface so that tests can replay a sequence.
#include <cstdint>
#include <random>

class TLosowanie {
public:
    virtual ~TLosowanie() = default;
    // Uniform integer in [0, n), n >= 1.
    virtual int calkowita(int n) = 0;
    // Uniform real in [0, 1).
    virtual double rzeczywista() = 0;
};

class TGeneratorLosowy final : public TLosowanie {
public:
    TGeneratorLosowy(); // seeded from the clock
    explicit TGeneratorLosowy(std::uint64_t ziarno) : gen_(ziarno) {}

    int calkowita(int n) override;
    double rzeczywista() override;

private:
    std::mt19937_64 gen_;
};
