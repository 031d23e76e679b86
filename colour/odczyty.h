#pragma once
// The six text readouts of the selected colour.
#include "colour/kolor.h"
#include <QString>
#include <array>

struct THSB {
    int H = 0;    // hue in degrees 0..359
    quint8 S = 0; // saturation in percent
    quint8 B = 0; // brightness in percent
};

struct TCMYK {
    int C = 0, M = 0, Y = 0, K = 0; // each 0..255
};

THSB rgb_na_hsb(quint8 R, quint8 G, quint8 B);
TCMYK rgb_na_cmyk(quint8 R, quint8 G, quint8 B);
QString dopelnij_zerami(int width, qint64 value);

// St1..St6 in order: HTML, Delphi notation, RGB hex, RGB decimal, CMYK, HSB.
std::array<QString, 6> odczyty_koloru(TColor kolor);
