#include "controls/styl_suwaka.h"
#include <QImage>
#include <QPainter>
#include <QStyleOptionSlider>

void StylSuwaka::drawComplexControl(ComplexControl control, const QStyleOptionComplex* option,
                                    QPainter* painter, const QWidget* widget) const {
    if (const auto* suwak = qstyleoption_cast<const QStyleOptionSlider*>(option);
        suwak && control == CC_Slider && (suwak->subControls & SC_SliderTickmarks)) {
        // The groove alone, drawn where nothing shows: the style keeps its pictures, at the
        // painted picture's pixel ratio, for the real drawing.
        QStyleOptionSlider rowek = *suwak;
        rowek.subControls = SC_SliderGroove;
        QImage brudnopis(1, 1, QImage::Format_ARGB32_Premultiplied);
        brudnopis.setDevicePixelRatio(painter->device()->devicePixelRatioF());
        QPainter p(&brudnopis);
        QProxyStyle::drawComplexControl(control, &rowek, &p, widget);
    }
    QProxyStyle::drawComplexControl(control, option, painter, widget);
}
