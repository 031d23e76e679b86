#include "controls/tstatictext.h"
#include <QPainter>

void TStaticText::paintEvent(QPaintEvent*) {
    QPainter p(this);
    drawFrame(&p);
    if (text() != ukladTekst_ || font() != ukladCzcionka_) {
        ukladTekst_ = text();
        ukladCzcionka_ = font();
        uklad_.setText(ukladTekst_);
        uklad_.setTextFormat(Qt::PlainText);
        uklad_.prepare(QTransform(), ukladCzcionka_);
    }
    // The same inset from the frame that a framed QLabel keeps.
    const int wciecie = indent() >= 0
                            ? indent()
                            : (frameWidth() > 0 ? fontMetrics().horizontalAdvance(QLatin1Char('x')) / 2 : 0);
    const QRect obszar = contentsRect().adjusted(wciecie, 0, -wciecie, 0);
    const QSizeF rozmiar = uklad_.size();
    const qreal x = alignment() & Qt::AlignRight ? obszar.right() + 1 - rozmiar.width() : obszar.left();
    const qreal y = obszar.top() + (obszar.height() - rozmiar.height()) / 2;
    p.setFont(ukladCzcionka_);
    p.setPen(palette().color(foregroundRole()));
    p.drawStaticText(QPointF(x, y), uklad_);
}
