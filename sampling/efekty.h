#pragma once
// The magnifier's effects: passes over the pixel bytes of each scan line, in place. The image
// holds B, G, R bytes per pixel (Format_RGB32, whose fourth byte is left alone, or Format_BGR888).
#include <QImage>

struct UstawieniaEfektow {
    bool negatyw = false;
    bool szarosc = false;
    bool czarnobialy = false;
    bool jaskontr = false;
    int jasnosc = 0;    // track-bar position, -50..50
    int kontrast = 100; // track-bar position, 0..200
};

// Contrast factor k of a contrast position: c / 100 up to 100, ((c - 100) / 20)^2 + 1 above.
double wspolczynnik_kontrastu(int c);
// Brightness offset in channel units of a brightness position.
double przesuniecie_jasnosci(int j);

// 0.3 R + 0.59 G + 0.11 B in extended precision, truncated toward zero.
quint8 szarosc_piksela(quint8 r, quint8 g, quint8 b);

void efekt_negatyw(QImage& obraz);
void efekt_szarosc(QImage& obraz);
void efekt_czarnobialy(QImage& obraz);
void efekt_jaskontr(QImage& obraz, double k, double b);

// The vector pass where the processor has one, else the byte-at-a-time pass; the same results.
enum class SposobEfektow { najszybszy, bajtami };

// The enabled passes in their fixed order: greyscale (not under black and white), brightness
// and contrast (unless neutral), black and white, negative last.
void naloz_efekty(QImage& obraz, const UstawieniaEfektow& u,
                  SposobEfektow sposob = SposobEfektow::najszybszy);
// The same into `cel`, which becomes `z` with the effects; `z` is left as it is.
void naloz_efekty(const QImage& z, QImage& cel, const UstawieniaEfektow& u,
                  SposobEfektow sposob = SposobEfektow::najszybszy);
