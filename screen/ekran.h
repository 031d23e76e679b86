#pragma once
// Reading the screen: the cursor position and a copy of a screen rectangle. The whole screen is
// one coordinate space in device pixels (all monitors together), the space X itself uses.
#include <QImage>
#include <QPoint>
#include <QRect>
#include <QString>
#include <functional>
#include <optional>

class QWindow;

// What a screen reader needs of the window, handed to it rather than reached for: where its
// notices for the user go (shown without blocking the window), the permission's restore token
// kept in the settings and where a newer one goes, and the window that the desktop's dialogs
// belong to. Empty functions: notices go to the standard error stream, tokens are dropped.
struct WiezEkranu {
    std::function<void(const QString&)> komunikat;
    QString token;
    std::function<void(const QString&)> nowyToken;
    // The window as the desktop portal names a parent ("x11:1a00003"), or "".
    std::function<QString()> oknoRodzica;
};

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

    // Whether the window needs the screen read continuously (picking or following is on). A
    // reader that costs the desktop nothing while idle ignores it; one that asks the desktop to
    // share the screen shares it only while needed. Each call with true is a switch-on.
    virtual void potrzebny(bool) {}

    // Whether the desktop lets the program take only one pick at a time instead of following
    // the pointer; pobierzPojedynczo() then asks it for one colour (0xRRGGBB, or -1 for none).
    virtual bool jedenNaRaz() const { return false; }
    virtual void pobierzPojedynczo(std::function<void(int)> wynik) { wynik(-1); }

    virtual void ustawWiez(WiezEkranu) {}
};

// The parent window the desktop portal is told of for `okno`: "x11:" and its id in hex where the
// window is an X one (XWayland), "" otherwise.
QString okno_dla_portalu(const QWindow* okno);

// A point in screen device pixels in Qt's logical coordinates, which keep each screen's top-left
// corner and divide the rest by its pixel ratio.
QPoint punkt_logiczny(QPoint urzadzenia);
