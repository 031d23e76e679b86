#pragma once
// Showing our own window's picture straight from a canvas of ours, where the window system lets
// us draw into the window in the same order as the toolkit does. Elsewhere there is none, and
// Qt's own painting serves.
#include <QImage>
#include <QRegion>
#include <QSize>
#include <memory>

class QWindow;

class PokazOkna {
public:
    virtual ~PokazOkna() = default;

    // A canvas of `rozmiar` device pixels in `format` (32 bits a pixel) to draw a window's picture
    // into, ready to be written within `obszar`: whatever was shown from there before has reached
    // the screen. Asked for again with the same size and format, it holds what was drawn into it
    // last; otherwise its contents are undefined. Nothing when it cannot be had.
    virtual QImage* plotno(QSize rozmiar, QImage::Format format, const QRegion& obszar) = 0;

    // Shows the rectangles `obszar` of the canvas at the same places on the top-level window
    // `okno`, after everything drawn into it before (by Qt too) and before everything drawn into
    // it after, without waiting for the server. False when it cannot.
    virtual bool pokaz(const QWindow* okno, const QRegion& obszar) = 0;
};

// The showing the platform Qt runs on offers: under X11 a shared-memory canvas drawn on Qt's own
// connection; nothing elsewhere.
PokazOkna* pokaz_okna();
// Replaces it (tests); returns the previous one.
std::unique_ptr<PokazOkna> ustaw_pokaz_okna(std::unique_ptr<PokazOkna> nowy);
