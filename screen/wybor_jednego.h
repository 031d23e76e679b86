#pragma once
// One colour picked from the screen for the command line, and how the picking ended.
#include "colour/kolor.h"
#include <QString>

struct WyborJednego {
    enum Wynik { wybrany, anulowany, blad } wynik = blad;
    TColor kolor = 0;
    QString powod; // for blad: why, in a line
};
