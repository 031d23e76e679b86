#include "screen/wybor_ekranu.h"
#include "screen/sesja_wayland.h"
#include "screen/wayland/ekran_portal.h"
#include "screen/x11/ekran_x11.h"
#include <cstdio>
#include <cstdlib>

namespace {
// Where X cannot be reached: every read fails, as a failed screen read does.
class EkranNiedostepny : public EkranDostep {
public:
    std::optional<QPoint> pozycjaKursora() override { return std::nullopt; }
    bool kursorNadOknem(const QWindow*) override { return false; }
    bool kopiuj(QPoint, int, int, QImage&) override { return false; }
};
} // namespace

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

std::unique_ptr<EkranDostep> otworz_ekran() {
    QString powod;
    if (auto e = wybierz_ekran(&powod))
        return e;
    std::fprintf(stderr, "pelmora: reading the screen is unavailable: %s\n", qPrintable(powod));
    return std::make_unique<EkranNiedostepny>();
}
