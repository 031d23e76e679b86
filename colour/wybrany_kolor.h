#pragma once
// The selected colour's readouts as one object: the byte copies the bars, the strip and the water
// draw from, the notation of the colour field, the six texts, and the strips of the last few
// colours. The colour itself is the swatch's; a refresh copies it here.
#include "colour/kolor.h"
#include <QCache>
#include <QImage>
#include <QString>
#include <array>

class TWybranyKolor {
public:
    // Takes `kolor` as the one shown: its bytes and its six readouts (St1..St6 in order).
    const std::array<QString, 6>& Odswiez(TColor kolor);

    quint8 KolorR() const { return KolorR_; }
    quint8 KolorG() const { return KolorG_; }
    quint8 KolorB() const { return KolorB_; }
    TColor kolor() const { return kolor_rgb(KolorR_, KolorG_, KolorB_); }
    const std::array<QString, 6>& odczyty() const { return odczyty_; }

    // The notation of the colour field: 0 HTML, 1 Delphi.
    int RodzajKoloru() const { return RodzajKoloru_; }
    void ustawRodzajKoloru(int rodzaj) { RodzajKoloru_ = rodzaj; }
    // The readout the colour field copies in its notation; none for a notation it does not know.
    const QString* wzorPola() const;

    // The shade and tint strip of the shown colour at w x h, drawn once for each of the last few
    // colours and sizes.
    const QImage& gradient(int w, int h);
    // The colour whose strip was drawn last.
    TColor pokazany_gradient() const { return pokazany_gradient_; }

private:
    quint8 KolorR_ = 0;
    quint8 KolorG_ = 0;
    quint8 KolorB_ = 0;
    int RodzajKoloru_ = 0;
    std::array<QString, 6> odczyty_;
    QCache<quint64, QImage> PamiecGradientu_{4};
    TColor pokazany_gradient_ = 0;
};
