#pragma once
// The sliders' style: the application's own, except that the pictures of the groove are made
// before the slider is drawn. Fusion makes them at the first paint of each look (window active
// or not, focus, size) and, while making them, draws that one paint's tick marks in another
// colour than every later paint of the same look.
#include <QProxyStyle>

class StylSuwaka : public QProxyStyle {
    Q_OBJECT
public:
    StylSuwaka() = default;

    void drawComplexControl(ComplexControl control, const QStyleOptionComplex* option, QPainter* painter,
                            const QWidget* widget = nullptr) const override;
};
