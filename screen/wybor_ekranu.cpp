#include "screen/wybor_ekranu.h"
#include "screen/sesja_wayland.h"
#include "screen/wayland/ekran_portal.h"
#include "screen/x11/ekran_x11.h"
#include <cstdlib>

std::unique_ptr<EkranDostep> wybierz_ekran(QString* powod) {
    // Decided from the environment alone, so that an X11 session touches neither D-Bus nor
    // PipeWire.
    if (!sesja_wayland(std::getenv("XDG_SESSION_TYPE"), std::getenv("WAYLAND_DISPLAY")))
        return EkranX11::polacz(powod);
    // XWayland's root shows nothing of the desktop: only X windows themselves can be read.
    auto x = EkranX11::polacz(nullptr);
    if (x)
        x->tylkoOknaX();
    return std::make_unique<EkranPortal>(std::move(x));
}
