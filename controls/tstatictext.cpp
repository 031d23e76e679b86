#include "controls/tstatictext.h"
#include "odmalowanie/odmaluj.h"
#include <QPainter>
#include <QtMath>

void TStaticText::setTextNow(const QString& tekst) {
    if (tekst != text())
        zmien_i_odmaluj_teraz(this, [&] { setText(tekst); });
}

void TStaticText::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.drawImage(QPointF(0, 0), tlo());
    // The same inset from the frame that a framed QLabel keeps.
    const int wciecie = indent() >= 0
                            ? indent()
                            : (frameWidth() > 0 ? fontMetrics().horizontalAdvance(QLatin1Char('x')) / 2 : 0);
    const QRect obszar = contentsRect().adjusted(wciecie, 0, -wciecie, 0);
    const QStaticText& tekst = uklad();
    const QSizeF rozmiar = tekst.size();
    const qreal x = alignment() & Qt::AlignRight ? obszar.right() + 1 - rozmiar.width() : obszar.left();
    const qreal y = obszar.top() + (obszar.height() - rozmiar.height()) / 2;
    p.setFont(uklady_czcionka_);
    p.setPen(palette().color(foregroundRole()));
    p.drawStaticText(QPointF(x, y), tekst);
}

const QStaticText& TStaticText::uklad() {
    if (font() != uklady_czcionka_) {
        uklady_.clear();
        uklady_czcionka_ = font();
    }
    if (const QStaticText* u = uklady_.object(text()))
        return *u;
    auto* u = new QStaticText(text());
    u->setTextFormat(Qt::PlainText);
    u->prepare(QTransform(), uklady_czcionka_);
    uklady_.insert(text(), u);
    return *u;
}

const QImage& TStaticText::tlo() {
    const qreal dpr = devicePixelRatioF();
    const QSize rozmiar(qCeil(width() * dpr), qCeil(height() * dpr));
    const int ramka = frameStyle() ^ lineWidth() << 16 ^ midLineWidth() << 24;
    if (tlo_.size() != rozmiar || tlo_.devicePixelRatio() != dpr || tlo_paleta_ != palette().cacheKey() ||
        tlo_ramka_ != ramka) {
        tlo_ = QImage(rozmiar, QImage::Format_RGB32);
        tlo_.setDevicePixelRatio(dpr);
        QPainter p(&tlo_);
        p.fillRect(rect(), palette().color(backgroundRole()));
        drawFrame(&p);
        tlo_paleta_ = palette().cacheKey();
        tlo_ramka_ = ramka;
    }
    return tlo_;
}
