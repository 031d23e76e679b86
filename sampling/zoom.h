#pragma once
// The magnifier's arithmetic: the captured square for a zoom position, its caption, and the
// frame around the cursor pixel's enlarged cell.
#include <QImage>
#include <QLocale>
#include <QRect>
#include <QString>
#include <array>

struct RozmiarZoom {
    int rozmiar = 1; // side of the captured square in screen pixels
    int polowa = 0;  // column and row of the cursor pixel inside it
    double skalaX = 1.0;
    double skalaY = 1.0; // view pixels per captured pixel
};

// The square for track-bar position `pozycja` shown in a view of w x h: the wanted side snapped
// to a whole divisor of the width, made odd where the magnification is above 8.
RozmiarZoom rozmiar_zoom_dla(int pozycja, int w, int h);

// "8.00 x", with the decimal separator of `locale`.
QString podpis_zoom(double skala, const QLocale& locale = QLocale());

// Corners of the frame: (x1, y1) is its top-left pixel, (x2, y2) lies just past its bottom-right.
struct RamkaZoom {
    int x1 = 0;
    int y1 = 0;
    int x2 = 0;
    int y2 = 0;
    friend bool operator==(const RamkaZoom&, const RamkaZoom&) = default;
};
RamkaZoom ramka_zoom(int polowa, double sx, double sy);

// The frame's one-pixel outline as disjoint strips (some may be empty), so that an XOR pen
// inverts every outline pixel exactly once, corners included.
std::array<QRect, 4> pasy_ramki(const RamkaZoom& r);

// Enlarges the square `z` (Format_RGB32) `skala` times into `cel`, each pixel a skala x skala
// block: what a stretch without smoothing gives for a whole-number scale, without working out the
// source of every pixel. `cel` is reused when it already has the size.
void powieksz_calkowicie(const QImage& z, int skala, QImage& cel);
// The same enlargement written straight into `cel` (32 bits a pixel, opaque) with its top-left
// corner at `rog`, only where it falls within `okno`: a picture of the whole window can take it
// without a copy in between.
void powieksz_calkowicie_w(const QImage& z, int skala, QImage& cel, QPoint rog, const QRect& okno);
