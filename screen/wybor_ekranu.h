#pragma once
// Which screen the program reads, chosen once at the first read.
#include "screen/ekran.h"
#include <QString>
#include <memory>

// On X11 the X server; in a Wayland session the desktop's portal, with X windows through XWayland
// where the portal cannot serve. Nothing, with the reason in `powod`, where nothing can be read.
std::unique_ptr<EkranDostep> wybierz_ekran(QString* powod);
