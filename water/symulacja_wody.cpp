#include "water/symulacja_wody.h"
#include "water/woda_wektorowa.h"
#include <algorithm>
#include <cmath>
#include <cstdlib>

void padaj_deszcz(TSiatkaWody& Woda, TLosowanie& los) {
    if (los.calkowita(woda::szansa_kropli) != 0)
        return;
    if (Woda.szer() < 4 || Woda.wys() < 4) // no inner cell that may take a drop
        return;
    const int c = 1 + los.calkowita(Woda.szer() - 3);
    const int r = 1 + los.calkowita(Woda.wys() - 3);
    const double u = los.rzeczywista();
    TKomorkaWody& k = Woda(r, c);
    k.Predkosc = double((long double)k.Predkosc - woda::sila_deszczu * (long double)u);
}

void krok_wody(TSiatkaWody& Woda, SposobWody sposob) {
    if (sposob == SposobWody::najszybszy && woda_wektorowa_dostepna()) {
        krok_wody_wektorowo(Woda);
        return;
    }
    // Plain double arithmetic: every step is stored as a double anyway, and extended-precision
    // intermediates (x87) would cost four times as much for a difference in the last bit.
    const int szer = Woda.szer();
    const int wys = Woda.wys();
    for (int i = 1; i <= wys - 2; ++i) {
        const TKomorkaWody* gora = &Woda(i - 1, 0);
        TKomorkaWody* wiersz = &Woda(i, 0);
        const TKomorkaWody* dol = &Woda(i + 1, 0);
        for (int j = 1; j <= szer - 2; ++j) {
            TKomorkaWody& k = wiersz[j];
            const double h = k.Poziom;
            double v = k.Predkosc;
            v += (wiersz[j + 1].Poziom - h) / woda::dzielnik_sprzezenia;
            v += (wiersz[j - 1].Poziom - h) / woda::dzielnik_sprzezenia;
            v += (dol[j].Poziom - h) / woda::dzielnik_sprzezenia;
            v += (gora[j].Poziom - h) / woda::dzielnik_sprzezenia;
            k.Predkosc = v * woda::tlumienie_predkosci;
            k.Poziom = (h + v) * woda::tlumienie_poziomu;
        }
    }
}

namespace {

// Walks the longer axis from its smaller end, stepping the other coordinate by a single-precision
// running value, truncated toward zero at each cell.
template <typename Dodaj> void linia_skosna(int a0, int b0, int a1, int b1, Dodaj dodaj) {
    if (a1 < a0) {
        std::swap(a0, a1);
        std::swap(b0, b1);
    }
    const int da = a1 - a0;
    const int db = std::abs(b1 - b0);
    float krok = float(db) / float(da);
    if (b1 < b0)
        krok = -krok;
    float b = float(b0);
    for (int a = a0; a <= a1; ++a) {
        dodaj(a, int(b));
        b += krok;
    }
}

} // namespace

void wzburz_linie(TSiatkaWody& Woda, QPoint Od, QPoint Do, double Sila) {
    const int maxX = Woda.szer() - 1;
    const int maxY = Woda.wys() - 1;
    auto przytnij = [](int v, int maks) { return std::min(std::max(v, 1), maks); };
    const int x0 = przytnij(Od.x(), maxX), y0 = przytnij(Od.y(), maxY);
    const int x1 = przytnij(Do.x(), maxX), y1 = przytnij(Do.y(), maxY);
    const int dx = std::abs(x1 - x0);
    const int dy = std::abs(y1 - y0);

    auto dodaj = [&](int wiersz, int kolumna) {
        double& v = Woda(wiersz, kolumna).Predkosc;
        v = v + Sila;
    };
    if (dy == 0) {
        for (int x = std::min(x0, x1); x <= std::max(x0, x1); ++x)
            dodaj(y0, x);
    } else if (dx == 0) {
        for (int y = std::min(y0, y1); y <= std::max(y0, y1); ++y)
            dodaj(y, x0);
    } else if (dy < dx) {
        linia_skosna(x0, y0, x1, y1, [&](int x, int y) { dodaj(y, x); });
    } else {
        linia_skosna(y0, x0, y1, x1, [&](int y, int x) { dodaj(y, x); });
    }
}

void wzburz_ruchem(TSiatkaWody& Woda, QPoint poprz, QPoint biez) {
    const long double dx = biez.x() - poprz.x();
    const long double dy = biez.y() - poprz.y();
    const double sila = double(-std::sqrt(dx * dx + dy * dy) / (long double)woda::dzielnik_pociagniecia);
    // Integer division truncates toward zero, as the cell coordinates ask.
    wzburz_linie(Woda, QPoint(poprz.x() / 2, poprz.y() / 2), QPoint(biez.x() / 2, biez.y() / 2), sila);
}
