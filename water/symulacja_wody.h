#pragma once
// The ripple simulation: rain, strokes of the mouse and one in-place step of the height field.
#include "water/losowanie.h"
#include "water/siatka_wody.h"
#include "water/sposob_wody.h"
#include <QPoint>

namespace woda {
constexpr double dzielnik_sprzezenia = 36.0; // a height difference to a neighbour, divided by this
constexpr double tlumienie_predkosci = 0.96;
constexpr double tlumienie_poziomu = 0.96;
constexpr int szansa_kropli = 3; // one drop in this many ticks
constexpr double sila_deszczu = 2.0;
constexpr double dzielnik_pociagniecia = 20.0; // stroke strength = -(distance in pixels) / this
} // namespace woda

// One tick of the rain: one draw in [0, 3), and on 0 a drop on a random inner cell (column first,
// then row, then its strength). The last inner row and column never receive one.
void padaj_deszcz(TSiatkaWody& Woda, TLosowanie& los);

// One step of the simulation, in place, row by row and left to right: the left and upper
// neighbours already hold this step's heights. Border cells are never touched.
void krok_wody(TSiatkaWody& Woda, SposobWody sposob = SposobWody::najszybszy);

// Adds Sila to the velocity of every cell on the grid line from Od to Do (cell coordinates, x the
// column, y the row), each cell once; the end points are clamped to 1..szer-1 and 1..wys-1.
void wzburz_linie(TSiatkaWody& Woda, QPoint Od, QPoint Do, double Sila);

// A mouse movement over the pool from `poprz` to `biez` (pixels of the box): a line from the one
// cell to the other, pushed down the harder the longer the movement.
void wzburz_ruchem(TSiatkaWody& Woda, QPoint poprz, QPoint biez);
