#include "controls/styl_pola.h"
#include <QPainter>
#include <QStyleOption>
#include <QtMath>
#include <algorithm>

void StylPola::drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                             const QWidget* widget) const {
    if (element != PE_PanelLineEdit || !option || !painter || !painter->device()) {
        QProxyStyle::drawPrimitive(element, option, painter, widget);
        return;
    }
    const qreal dpr = painter->device()->devicePixelRatio();
    const auto* ramka = qstyleoption_cast<const QStyleOptionFrame*>(option);
    const Wyglad wyglad{uint(option->state),           option->rect.size(),   option->palette.cacheKey(), dpr,
                        ramka ? ramka->lineWidth : -1, int(option->direction)};
    auto it = std::find_if(obrazy_.begin(), obrazy_.end(),
                           [&](const Zapamietany& z) { return z.wyglad == wyglad; });
    if (it == obrazy_.end()) {
        QImage obraz(qCeil(option->rect.width() * dpr), qCeil(option->rect.height() * dpr),
                     QImage::Format_RGB32);
        obraz.setDevicePixelRatio(dpr);
        obraz.fill(option->palette.color(QPalette::Window));
        QPainter p(&obraz);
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
        if (obrazy_.size() == 8)
            obrazy_.erase(obrazy_.begin());
        obrazy_.push_back({wyglad, std::move(obraz)});
        it = obrazy_.end() - 1;
    }
    painter->drawImage(QPointF(option->rect.topLeft()), it->obraz);
}
