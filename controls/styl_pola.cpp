#include "controls/styl_pola.h"
#include <QPainter>
#include <QStyleOption>
#include <QtMath>

void StylPola::drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                             const QWidget* widget) const {
    if (element != PE_PanelLineEdit || !option || !painter || !painter->device()) {
        QProxyStyle::drawPrimitive(element, option, painter, widget);
        return;
    }
    const qreal dpr = painter->device()->devicePixelRatio();
    const auto* ramka = qstyleoption_cast<const QStyleOptionFrame*>(option);
    const QString klucz = QStringLiteral("%1 %2x%3 %4 %5 %6 %7")
                              .arg(uint(option->state))
                              .arg(option->rect.width())
                              .arg(option->rect.height())
                              .arg(option->palette.cacheKey())
                              .arg(dpr)
                              .arg(ramka ? ramka->lineWidth : -1)
                              .arg(int(option->direction));
    QImage* obraz = obrazy_.object(klucz);
    if (!obraz) {
        obraz = new QImage(qCeil(option->rect.width() * dpr), qCeil(option->rect.height() * dpr),
                           QImage::Format_RGB32);
        obraz->setDevicePixelRatio(dpr);
        obraz->fill(option->palette.color(QPalette::Window));
        QPainter p(obraz);
        // At the picture's corner; the options have no virtual destructor, so each kind is copied as itself.
        auto narysuj = [&](auto kopia) {
            kopia.rect.moveTopLeft(QPoint(0, 0));
            QProxyStyle::drawPrimitive(element, &kopia, &p, widget);
        };
        if (ramka)
            narysuj(QStyleOptionFrame(*ramka));
        else
            narysuj(QStyleOption(*option));
        p.end();
        obrazy_.insert(klucz, obraz);
    }
    painter->drawImage(QPointF(option->rect.topLeft()), *obraz);
}
