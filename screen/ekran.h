#pragma once
// Reading the screen: the cursor position and a copy of a screen rectangle. The whole screen is
// one coordinate space in device pixels (all monitors together), the space X itself uses.
#include <QImage>
#include <QPoint>
#include <QRect>
#include <memory>
#include <optional>

class QWindow;

class EkranDostep {
public:
    virtual ~EkranDostep() = default;

    // The pointer in screen device pixels; nothing when it cannot be read.
    virtual std::optional<QPoint> pozycjaKursora() = 0;

    // Whether the pointer lies on the top-level window `okno` (its frame included) with no other
    // window above it there; false when the pointer cannot be read.
    virtual bool kursorNadOknem(const QWindow* okno) = 0;

    // Copies the w x h rectangle whose top-left corner is `rog` into `cel`, which the caller
    // allocates as Format_RGB32 (bytes B, G, R, 0xFF) of at least w x h. Parts of the rectangle
    // that lie off the screen come out black. False when nothing could be read, with `cel`
    // untouched.
    virtual bool kopiuj(QPoint rog, int w, int h, QImage& cel) = 0;

    // Reads the pointer and the rectangle `wzgledem`, given relative to it, ahead: then
    // pozycjaKursora() and the copies within that rectangle made right after are served without
    // asking again. `zapewne` is where the pointer probably is (from the window's own events), a
    // guess that saves a second trip when it is right and costs nothing when it is wrong. Screens
    // that read cheaply ignore it.
    virtual void wczytajWokolKursora(QRect, std::optional<QPoint> /*zapewne*/ = std::nullopt) {}

    // Whether the pointer this screen reads is the one Qt's window events report (the X server
    // Qt talks to as well), so that those events may stand in for a read.
    virtual bool wskaznikWZdarzeniachOkien() const { return false; }
};

// A point in screen device pixels in Qt's logical coordinates, which keep each screen's top-left
// corner and divide the rest by its pixel ratio.
QPoint punkt_logiczny(QPoint urzadzenia);

// The screen the program reads: the X11 one by default, a scripted fake in tests.
EkranDostep& ekran();
// Replaces the screen (tests); returns the previous one.
std::unique_ptr<EkranDostep> ustaw_ekran(std::unique_ptr<EkranDostep> nowy);
