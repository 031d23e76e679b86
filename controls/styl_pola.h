#pragma once
// The colour field's style: the application's own, except that the field's frame and ground,
// drawn again with every new text (up to fourteen times a second while picking), are drawn once
// per look and then copied. The picture includes the panel's colour in the rounded corners, so
// the field paints every pixel it covers and nothing beneath it needs painting.
#include <QCache>
#include <QImage>
#include <QProxyStyle>

class StylPola : public QProxyStyle {
    Q_OBJECT
public:
    StylPola() = default;

    void drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                       const QWidget* widget = nullptr) const override;

private:
    mutable QCache<QString, QImage> obrazy_{8};
};
