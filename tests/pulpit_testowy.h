#pragma once
// The scripted desktop of the sampling tests: every pixel a colour of its own, so a picture shows
// where it was taken.
#include "colour/kolor.h"
#include <QImage>

namespace pulpit_testowy {

inline QRgb pulpit_w(int x, int y) {
    return qRgb(x & 0xFF, y & 0xFF, 8 * ((x >> 8) * 4 + (y >> 8)) + 1);
}

inline QImage pulpit(int szer, int wys) {
    QImage obraz(szer, wys, QImage::Format_RGB32);
    for (int y = 0; y < obraz.height(); ++y)
        for (int x = 0; x < obraz.width(); ++x)
            obraz.setPixel(x, y, pulpit_w(x, y));
    return obraz;
}

inline TColor kolor_z(QRgb p) {
    return kolor_rgb(quint8(qRed(p)), quint8(qGreen(p)), quint8(qBlue(p)));
}

inline QRgb odwroc(QRgb p) {
    return qRgb(255 - qRed(p), 255 - qGreen(p), 255 - qBlue(p));
}

} // namespace pulpit_testowy
