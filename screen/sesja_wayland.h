#pragma once
// What kind of desktop session the program starts in, decided from the environment alone, so that
// nothing of D-Bus or PipeWire is touched on X11.

// Whether the desktop session is a Wayland one: XDG_SESSION_TYPE says so, or, where it names
// neither X11 nor Wayland, a compositor is named in WAYLAND_DISPLAY.
bool sesja_wayland(const char* typ_sesji, const char* wayland_display);

// Whether the window should be an X client through XWayland: a Wayland session where XWayland
// is present (`display`) and the user chose no platform, neither in QT_QPA_PLATFORM nor with
// -platform on the command line. There placement and always-on-top work as on X11; a native
// Wayland window is placed and stacked by the compositor alone.
bool okno_przez_xwayland(bool wayland, const char* display, const char* qt_qpa_platform, int argc,
                         const char* const* argv);

// Reads the environment and the command line; where okno_przez_xwayland() holds, asks Qt for its
// xcb platform while it lives (after the application object is made), so
// that programs started from the window get the environment the user had.
class PlatformaOkna {
public:
    PlatformaOkna(int argc, const char* const* argv);
    ~PlatformaOkna();
    PlatformaOkna(const PlatformaOkna&) = delete;
    PlatformaOkna& operator=(const PlatformaOkna&) = delete;

private:
    bool ustawiona_ = false;
};
