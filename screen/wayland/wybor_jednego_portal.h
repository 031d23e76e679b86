#pragma once
// One colour picked on a Wayland desktop through the Screenshot portal's PickColor, which shows
// the desktop's own picker. Needs an application object; waits in an event loop of its own.
#include "screen/wybor_jednego.h"

WyborJednego wybierz_jeden_portal();
