#pragma once
// The pool's picture: the selected colour lit by the slope of the surface.
#include "water/siatka_wody.h"
#include "water/sposob_wody.h"
#include <QImage>

// Draws the grid into `obraz` (Format_RGB32, allocated by the caller, normally 2*szer x 2*wys + 1):
// each cell a 2x2 block of the colour (r, g, b) plus 30 times the slope toward its upper-left
// neighbour, rounded half to even and limited to 0..255; then a black frame along the image's
// four edges. Allocates nothing.
void rysuj_wode(const TSiatkaWody& Woda, quint8 r, quint8 g, quint8 b, QImage& obraz,
                SposobWody sposob = SposobWody::najszybszy);
