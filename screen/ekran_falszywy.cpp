#include "screen/ekran_falszywy.h"
#include <QGuiApplication>
#include <QWindow>

bool EkranFalszywy::kursorNadOknem(const QWindow* okno) {
    return okno && kursor_ && QGuiApplication::topLevelAt(punkt_logiczny(*kursor_)) == okno;
}

bool EkranFalszywy::kopiuj(QPoint rog, int w, int h, QImage& cel) {
    ++liczbaKopii_;
    if (!odczytUdany_ || pulpit_.isNull())
        return false;
    const QImage zrodlo =
        pulpit_.format() == QImage::Format_RGB32 ? pulpit_ : pulpit_.convertToFormat(QImage::Format_RGB32);
    for (int y = 0; y < h; ++y) {
        const int sy = rog.y() + y;
        for (int x = 0; x < w; ++x) {
            const int sx = rog.x() + x;
            const bool naEkranie = sx >= 0 && sx < zrodlo.width() && sy >= 0 && sy < zrodlo.height();
            cel.setPixel(x, y, naEkranie ? zrodlo.pixel(sx, sy) : qRgb(0, 0, 0));
        }
    }
    return true;
}
