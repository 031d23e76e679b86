#pragma once
// Sampling and the magnifier as one object: the captured square around the cursor, its untouched
// copy and the enlarged picture, the zoom's size and centre, and whether a desktop that picks one
// colour at a time has been asked for this press. The screen is handed in by the caller, so that
// the object reads whichever the program reads and tests a scripted one.
#include "colour/kolor.h"
#include "sampling/efekty.h"
#include "sampling/zoom.h"
#include "screen/ekran.h"
#include <QImage>
#include <QPoint>
#include <QPointF>
#include <QSize>
#include <optional>

class QPainter;

class TLupa {
public:
    // What one tick of sampling did, for the window to show.
    struct Takt {
        std::optional<TColor> kolor; // the colour under the cursor, where one was read
        bool pojedynczo = false;     // the desktop must be asked for one pick
        bool zoom = false;           // the magnifier's picture was taken again
    };

    // The capture's centre, in screen device pixels, while nothing has been captured.
    void ustawSrodek(QPoint srodek) { srodek_zoom_ = srodek; }
    // The track bar's position `pozycja` for a view of `widok`: a new square, the images made
    // anew (black). What the caption shows comes back.
    RozmiarZoom ustawRozmiar(int pozycja, QSize widok);

    // One tick of the timer: the screen read ahead once for both, then the pixel under the cursor
    // (or, where the desktop picks one colour at a time, whether to ask for it) and the magnifier's
    // square. `zapewne` is where the window's events place the pointer.
    Takt takt(EkranDostep& ekran, bool pobieraj, bool zoom, bool pobranieJednorazowe,
              std::optional<QPoint> zapewne, const UstawieniaEfektow& efekty);
    // The colour under the cursor; nothing when the cursor or the pixel cannot be read.
    std::optional<TColor> pobierzPiksel(EkranDostep& ekran);
    // Whether this press of the pipette still has to ask the desktop for its one pick; asking
    // marks it asked until the pipette is released (zwolnijPojedyncze).
    bool zapytajPojedynczo();
    void zwolnijPojedyncze() { pobranoPojedynczo_ = false; }
    // Captures the square around the cursor (`zKursora`) or around the last centre, then applies
    // the effects; a failed read leaves both pictures as they were.
    void pobierz(EkranDostep& ekran, bool zKursora, const UstawieniaEfektow& efekty);
    // The effects applied again to the untouched copy.
    void nalozEfekty(const UstawieniaEfektow& efekty);

    // Screen pixels per captured pixel where a view of `widok` shows each as a whole block at
    // pixel ratio `dpr`, else 0.
    int skalaCalkowita(QSize widok, qreal dpr) const;
    // Paints the view of `widok`: the capture enlarged in blocks, nothing smoothed, and the frame
    // around the cursor's pixel.
    void rysuj(QPainter& canvas, QSize widok);
    void rysujRamke(QPainter& canvas) const;

    // Both images are Format_RGB32 of rozmiar_zoom square; srodek_zoom is in screen device pixels.
    const QImage& bmp_zoom() const { return bmp_zoom_; }         // with the effects; the view paints it
    const QImage& bmp_pierwsza() const { return bmp_pierwsza_; } // the untouched copy
    QPoint srodek_zoom() const { return srodek_zoom_; }
    int rozmiar_zoom() const { return rozmiar_zoom_; }
    int polowa_zoom() const { return polowa_zoom_; }
    QPointF skala_zoom() const { return skala_zoom_; } // view pixels per captured pixel

private:
    QImage bmp_zoom_;
    QImage bmp_pierwsza_;
    QImage PowiekszenieZoom_; // the view's picture when its scale is a whole number
    QImage bmp_zrzut_;        // the next capture, swapped into bmp_pierwsza once the read succeeds
    QImage bmp_piksel_;       // the one-pixel read of pobierzPiksel
    bool pobranoPojedynczo_ = false;
    QPoint srodek_zoom_;
    int rozmiar_zoom_ = 1;
    int polowa_zoom_ = 0;
    QPointF skala_zoom_{1.0, 1.0};
};
