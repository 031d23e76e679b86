// The RGB bars and the shade and tint strip.
#include "app/form1.h"
#include "colour/paski.h"
#include "controls/tpaintbox.h"
#include "screen/ekran.h"
#include <QPainter>
#include <QScreen>
#include <cmath>

void TForm1::PnRGBPaint(TPaintBox* Sender, QPainter& canvas) {
    const int W = Sender->width();
    const int h = wysokosc_wiersza_paska(Sender->height());
    const quint8 skladowe[] = {wybrany_.KolorR(), wybrany_.KolorG(), wybrany_.KolorB()};
    for (int row = 0; row < 3; ++row)
        rysuj_pasek(canvas, W, h, dlugosc_paska(skladowe[row], W), row, KOLORY_PASKOW[std::size_t(row)]);
}

void TForm1::PnBielPaint(TPaintBox* Sender, QPainter& canvas) {
    // The strip of a colour seen lately is drawn from the picture kept of it; while the arrows
    // walk over it, as it stood when they began.
    if (!obraz_paska_.isNull()) {
        canvas.drawImage(QRectF(Sender->rect()), obraz_paska_);
        return;
    }
    canvas.drawImage(0, 0, wybrany_.gradient(Sender->width(), Sender->height()));
}

void TForm1::PnBielClick(TPaintBox*) {
    pobierz_piksel();
    // Forced: the cursor is on the strip, yet it must be rebuilt around the clicked shade.
    Odswiez(true);
}

namespace {
// A point of the widget in screen device pixels, the space the cursor is read in. Qt keeps each
// screen's top-left corner where it is and scales only the distances from it.
QPoint na_piksele_ekranu(const QWidget* w, QPoint p) {
    const QPointF g = w->mapToGlobal(QPointF(p));
    const QScreen* s = w->screen();
    const QPointF o = s ? QPointF(s->geometry().topLeft()) : QPointF();
    const QPointF d = o + (g - o) * w->devicePixelRatioF();
    return QPoint(int(std::lround(d.x())), int(std::lround(d.y())));
}
} // namespace

bool kursor_nad(EkranDostep& ekran, const QWidget* box) {
    const auto kursor = ekran.pozycjaKursora();
    if (!kursor)
        return false;
    // Both corners count: the column right of the box and the row below it are "over" it too.
    const QPoint r1 = na_piksele_ekranu(box, QPoint(0, 0));
    const QPoint r2 = na_piksele_ekranu(box, QPoint(box->width(), box->height()));
    return r1.x() <= kursor->x() && kursor->x() <= r2.x() && r1.y() <= kursor->y() && kursor->y() <= r2.y();
}
