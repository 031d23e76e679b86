#pragma once
// The water over the swatch as one object: the grid, the pool's picture, where the mouse was and
// whether it was over the pool, and the generator the rain draws from. The window tells it what it
// sees (the pointer over the box or not, the rain's check mark) and shows the picture it draws.
#include "water/losowanie.h"
#include "water/siatka_wody.h"
#include <QImage>
#include <QPoint>
#include <QSize>
#include <memory>

class TBasenWody {
public:
    TBasenWody() = default;

    // Cells of 2x2 pixels of a box of `rozmiar`, all at rest; the picture is the box's size. Done
    // once, when the window is made.
    void inicjuj(QSize rozmiar);
    // One tick of the timer: the pointer's check, a drop where it rains, one step of the simulation.
    void takt(bool kursorNad, bool deszcz);
    // A mouse movement to `poz` (pixels of the box), with the pointer's check made for it. The
    // movement that brings the pointer onto the pool has no previous point on it to stroke from.
    void ruch(QPoint poz, bool kursorNad);
    // The pool in the colour (r, g, b), drawn into its own picture, which is allocated only once.
    const QImage& rysuj(quint8 r, quint8 g, quint8 b);

    TSiatkaWody& Woda() { return Woda_; }
    const TSiatkaWody& Woda() const { return Woda_; }
    int SzerWody() const { return Woda_.szer(); }
    int WysWody() const { return Woda_.wys(); }
    QImage& ObrazWody() { return ObrazWody_; }
    QPoint PozMyszy() const { return PozMyszy_; }
    QPoint PozMyszyPoprz() const { return PozMyszyPoprz_; }
    bool MyszNadWoda() const { return MyszNadWoda_; }
    bool MyszNadWodaPoprz() const { return MyszNadWodaPoprz_; }
    // The program's one uniform generator, seeded from the clock; tests put a replayed sequence in
    // its place.
    TLosowanie& Losowanie() { return *Losowanie_; }
    void ustawLosowanie(std::unique_ptr<TLosowanie> los) { Losowanie_ = std::move(los); }

private:
    TSiatkaWody Woda_;
    QImage ObrazWody_;
    QPoint PozMyszy_;
    QPoint PozMyszyPoprz_;
    bool MyszNadWoda_ = false;
    bool MyszNadWodaPoprz_ = false;
    std::unique_ptr<TLosowanie> Losowanie_ = std::make_unique<TGeneratorLosowy>();
};
