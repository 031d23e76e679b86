#pragma once
// The shade and tint strip: darker shades of the selected colour on the left, lighter tints on
// the right, one colour per row.
#include "colour/kolor.h"
#include <QImage>

// Row y of H of the left half: from black at the top toward the colour.
TColor kolor_cienia(TColor kolor, int y, int H);
// Row y of H of the right half: from white at the top toward the colour.
TColor kolor_rozjasnienia(TColor kolor, int y, int H);

// The whole strip, W x H (Format_RGB32): the left half is x 0 to W / 2 - 1.
QImage obraz_gradientu(TColor kolor, int W, int H);
