#pragma once
// A readout: right-aligned text in a raised frame. The text is laid out once per change and
// then only drawn, since the readouts are repainted up to fourteen times a second.
#include <QLabel>
#include <QStaticText>

class TStaticText : public QLabel {
    Q_OBJECT
public:
    using QLabel::QLabel;

protected:
    void paintEvent(QPaintEvent*) override;

private:
    QStaticText uklad_;
    QString ukladTekst_;
    QFont ukladCzcionka_;
};
