#pragma once
// Which screen the program reads, chosen once, by the program entry, which owns it.
#include "screen/ekran.h"
#include <QString>
#include <memory>

// On X11 the X server; in a Wayland session the desktop's portal, with X windows through XWayland
// where the portal cannot serve. Nothing, with the reason in `powod`, where nothing can be read.
std::unique_ptr<EkranDostep> wybierz_ekran(QString* powod);

// The screen the program reads, never null: where nothing can be read, a screen whose every read
// fails, and the reason printed once. Made after the application object and gone before it: the
// portal's reader holds a timer, calls on the session bus and PipeWire's loop.
std::unique_ptr<EkranDostep> otworz_ekran();
