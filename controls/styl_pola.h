#pragma once
// The colour field's style: the application's own, except that the field's frame and ground,
// drawn again with every new text (up to fourteen times a second while picking), are drawn once
// per look and then copied. The picture includes the panel's colour in the rounded corners, so
// the field paints every pixel it covers and nothing beneath it needs painting.
#include <QImage>
#include <QProxyStyle>
#include <vector>

class StylPola : public QProxyStyle {
    Q_OBJECT
public:
    StylPola() = default;

    void drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                       const QWidget* widget = nullptr) const override;

private:
    // What the look depends on. Compared field by field: a text key, built on every paint, cost
    // more than the copy it saves.
    struct Wyglad {
        uint stan = 0;
        QSize rozmiar;
        qint64 paleta = 0;
        qreal dpr = 0;
        int linia = 0;
        int kierunek = 0;
        bool operator==(const Wyglad&) const = default;
    };
    struct Zapamietany {
        Wyglad wyglad;
        QImage obraz;
    };
    mutable std::vector<Zapamietany> obrazy_; // the latest last, at most 8
};
