#pragma once
// Reading the screen: the cursor position and a copy of a screen rectangle. The whole screen is
// one coordinate space in device pixels (all monitors together), the space X itself uses.
#include <QImage>
#include <QPoint>
#include <memory>
#include <optional>

class EkranDostep {
public:
    virtual ~EkranDostep() = default;

    // The pointer in screen device pixels; nothing when it cannot be read.
    virtual std::optional<QPoint> pozycjaKursora() = 0;

    // Copies the w x h rectangle whose top-left corner is `rog` into `cel`, which the caller
    // allocates as Format_RGB32 (bytes B, G, R, 0xFF) of at least w x h. Parts of the rectangle
    // that lie off the screen are left as they were in `cel`. False when nothing could be read.
    virtual bool kopiuj(QPoint rog, int w, int h, QImage& cel) = 0;
};

// The screen the program reads: the X11 one by default, a scripted fake in tests.
EkranDostep& ekran();
// Replaces the screen (tests); returns the previous one.
std::unique_ptr<EkranDostep> ustaw_ekran(std::unique_ptr<EkranDostep> nowy);
