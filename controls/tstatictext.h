#pragma once
// A readout: right-aligned text in a raised frame. Laying text out (shaping) is the costly part
// of its paint, and the readouts are repainted up to fourteen times a second with the colour
// under the moving cursor, which keeps coming back to the same few colours: the layouts of the
// texts shown lately are kept, and the ground with its frame. It paints every pixel it covers.
#include <QCache>
#include <QImage>
#include <QLabel>
#include <QStaticText>

class TStaticText : public QLabel {
    Q_OBJECT
public:
    using QLabel::QLabel;

    // A new text, repainted at once (with the tick's other repaints); the same text repaints nothing.
    void setTextNow(const QString& tekst);

protected:
    void paintEvent(QPaintEvent*) override;

private:
    const QStaticText& uklad();
    const QImage& tlo();

    QCache<QString, QStaticText> uklady_{32};
    QFont uklady_czcionka_;
    // The ground and the frame, the same on every paint.
    QImage tlo_;
    qint64 tlo_paleta_ = 0;
    int tlo_ramka_ = 0;
};
