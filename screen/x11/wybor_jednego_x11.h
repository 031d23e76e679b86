#pragma once
// One colour picked from the X screen with a click, for the command line: the pointer and the
// keyboard are grabbed (a crosshair shows) until the left button is pressed, or Escape cancels.
#include "screen/wybor_jednego.h"

// `display`: the X display's name, or nullptr for $DISPLAY. `gotowy` is called once the grab is
// in place, before the click is awaited.
WyborJednego wybierz_jeden_x11(const char* display, void (*gotowy)() = nullptr);
