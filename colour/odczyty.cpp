#include "colour/odczyty.h"
#include "colour/zaokraglanie.h"
#include <algorithm>

namespace {
QString hex2(quint8 v) {
    return QStringLiteral("%1").arg(v, 2, 16, QLatin1Char('0')).toUpper();
}
QString dec3(qint64 v) {
    return dopelnij_zerami(3, v);
}
} // namespace

QString dopelnij_zerami(int width, qint64 value) {
    QString s = QString::number(value);
    if (s.size() < width)
        s.prepend(QString(width - s.size(), QLatin1Char('0')));
    return s;
}

THSB rgb_na_hsb(quint8 R, quint8 G, quint8 B) {
    const int max = std::max({R, G, B});
    const int min = std::min({R, G, B});
    const int delta = max - min;
    THSB w;
    w.B = quint8(zaokraglij_ulamek(100 * max, 255));
    if (delta == 0)
        return w;
    int d = 0, base = 0;
    if (B == min) {
        d = G - R;
        base = R > G ? 360 : 0;
    } else if (G == min) {
        d = R - B;
        base = 240;
    } else {
        d = B - G;
        base = 120;
    }
    w.H = int(zaokraglij_ulamek(60LL * d + qint64(base + 60) * delta, delta) % 360);
    w.S = quint8(zaokraglij_ulamek(100LL * (max - min), max));
    return w;
}

TCMYK rgb_na_cmyk(quint8 R, quint8 G, quint8 B) {
    // Computed in 80-bit extended precision, each complement stored as a double: the half
    // cases (4, 8, 8 versus 1, 2, 2) depend on exactly these steps.
    const double c1 = double(1.0L - static_cast<long double>(R) / 255.0L);
    const double m1 = double(1.0L - static_cast<long double>(G) / 255.0L);
    const double y1 = double(1.0L - static_cast<long double>(B) / 255.0L);
    double k = c1;
    if (m1 < k)
        k = m1;
    if (y1 < k)
        k = y1;
    if (!(k < 1.0))
        k = 0.999999; // black: keeps the divisor below from being zero
    const long double kl = k;
    auto kanal = [&](double v) {
        return int(zaokraglij((static_cast<long double>(v) - kl) / (1.0L - kl) * 255.0L));
    };
    TCMYK w;
    w.C = kanal(c1);
    w.M = kanal(m1);
    w.Y = kanal(y1);
    w.K = int(zaokraglij(kl * 255.0L));
    return w;
}

std::array<QString, 6> odczyty_koloru(TColor kolor) {
    const quint8 R = kolor_r(kolor), G = kolor_g(kolor), B = kolor_b(kolor);
    const TCMYK cmyk = rgb_na_cmyk(R, G, B);
    const THSB hsb = rgb_na_hsb(R, G, B);
    return {
        QLatin1Char('#') + hex2(R) + hex2(G) + hex2(B),
        QLatin1String("$00") + hex2(B) + hex2(G) + hex2(R),
        QLatin1String("R: ") + hex2(R) + QLatin1String(" G: ") + hex2(G) + QLatin1String(" B: ") + hex2(B),
        QLatin1String("R: ") + dec3(R) + QLatin1String(" G: ") + dec3(G) + QLatin1String(" B: ") + dec3(B),
        QLatin1String("C: ") + dec3(cmyk.C) + QLatin1String(" M: ") + dec3(cmyk.M) + QLatin1String(" Y: ") +
            dec3(cmyk.Y) + QLatin1String(" K: ") + dec3(cmyk.K),
        QLatin1String("H: ") + dec3(hsb.H) + QChar(0x00B0) + QLatin1String(" S: ") + dec3(hsb.S) +
            QLatin1String("% B: ") + dec3(hsb.B) + QLatin1Char('%'),
    };
}
