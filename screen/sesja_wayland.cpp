#include "screen/sesja_wayland.h"
#include <cstdlib>
#include <cstring>

bool sesja_wayland(const char* typ_sesji, const char* wayland_display) {
    // A compositor started from a text console leaves the type "tty"; the socket's name tells.
    if (typ_sesji && std::strcmp(typ_sesji, "x11") == 0)
        return false;
    if (typ_sesji && std::strcmp(typ_sesji, "wayland") == 0)
        return true;
    return wayland_display && *wayland_display;
}

bool okno_przez_xwayland(bool wayland, const char* display, const char* qt_qpa_platform, int argc,
                         const char* const* argv) {
    if (!wayland || !display || !*display || (qt_qpa_platform && *qt_qpa_platform))
        return false;
    // Qt takes the option with one dash or two.
    for (int i = 1; i < argc; ++i)
        if (argv[i] && (std::strcmp(argv[i], "-platform") == 0 || std::strcmp(argv[i], "--platform") == 0))
            return false;
    return true;
}

PlatformaOkna::PlatformaOkna(int argc, const char* const* argv) {
    const bool wayland = sesja_wayland(std::getenv("XDG_SESSION_TYPE"), std::getenv("WAYLAND_DISPLAY"));
    if (okno_przez_xwayland(wayland, std::getenv("DISPLAY"), std::getenv("QT_QPA_PLATFORM"), argc, argv))
        ustawiona_ = setenv("QT_QPA_PLATFORM", "xcb", 1) == 0;
}

PlatformaOkna::~PlatformaOkna() {
    if (ustawiona_)
        unsetenv("QT_QPA_PLATFORM");
}
