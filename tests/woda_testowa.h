#pragma once
// The water's tests: rain on call and a check of a calm pool.
#include "water/losowanie.h"
#include "water/siatka_wody.h"

namespace woda_testowa {

// Draws a drop on every tick where `padaj` is set (the first draw 0), and never otherwise; counts
// the draws.
class Krople : public TLosowanie {
public:
    bool padaj = false;
    int losowania = 0;
    int calkowita(int) override {
        ++losowania;
        return padaj ? 0 : 1;
    }
    double rzeczywista() override {
        ++losowania;
        return 0.5;
    }
};

inline bool plaska(const TSiatkaWody& w) {
    for (int i = 0; i < w.wys(); ++i)
        for (int j = 0; j < w.szer(); ++j)
            if (w(i, j).Poziom != 0.0 || w(i, j).Predkosc != 0.0)
                return false;
    return true;
}

} // namespace woda_testowa
