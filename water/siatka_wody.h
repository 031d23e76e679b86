#pragma once
// The pool's height field: one grid of cells, row 0 at the top, column 0 at the left.
#include <cstddef>
#include <vector>

struct TKomorkaWody {
    double Poziom = 0.0;   // height of the surface; 0 is the rest level
    double Predkosc = 0.0; // vertical velocity of that point
};

class TSiatkaWody {
public:
    TSiatkaWody() = default;
    TSiatkaWody(int szer, int wys) : szer_(szer), wys_(wys), komorki_(std::size_t(szer) * std::size_t(wys)) {}

    int szer() const { return szer_; }
    int wys() const { return wys_; }

    TKomorkaWody& operator()(int wiersz, int kolumna) { return komorki_[indeks(wiersz, kolumna)]; }
    const TKomorkaWody& operator()(int wiersz, int kolumna) const {
        return komorki_[indeks(wiersz, kolumna)];
    }

private:
    std::size_t indeks(int wiersz, int kolumna) const {
        return std::size_t(wiersz) * std::size_t(szer_) + std::size_t(kolumna);
    }

    int szer_ = 0;
    int wys_ = 0;
    std::vector<TKomorkaWody> komorki_;
};
