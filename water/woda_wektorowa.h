#pragma once
// The water's step and shading with AVX-512, for processors that have it: bit for bit the
// results of the plain passes.
#include "water/siatka_wody.h"
#include <QtGlobal>

// Whether this processor runs the vector passes.
bool woda_wektorowa_dostepna();

// The in-place step over the whole grid. Only where available.
void krok_wody_wektorowo(TSiatkaWody& Woda);

// The 2x2 blocks of the cells in rows 0..wys-1 and columns 0..szer-1 (both within the grid and
// the image) into 32-bit pixels, `linia` bytes per scan line. Only where available.
void cieniuj_wode_wektorowo(const TSiatkaWody& Woda, int szer, int wys, quint8 r, quint8 g, quint8 b,
                            uchar* bity, qsizetype linia);
