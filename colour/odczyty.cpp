#include "colour/odczyty.h"
#include "colour/zaokraglanie.h"
#include <algorithm>

namespace {
// The readouts are rebuilt up to fourteen times a second: written byte by byte into one buffer,
// all of them Latin-1 (the degree sign included).
class Pisarz {
public:
    Pisarz& dopisz(const char* s) {
        while (*s)
            *p_++ = *s++;
        return *this;
    }
    Pisarz& hex2(quint8 v) {
        static constexpr char cyfry[] = "0123456789ABCDEF";
        *p_++ = cyfry[v >> 4];
        *p_++ = cyfry[v & 15];
        return *this;
    }
    // What dopelnij_zerami(3, v) gives, for the values the readouts show (0 to 999).
    Pisarz& dec3(int v) {
        *p_++ = char('0' + v / 100);
        *p_++ = char('0' + v / 10 % 10);
        *p_++ = char('0' + v % 10);
        return *this;
    }
    QString wynik() {
        const QString gotowy = QString::fromLatin1(bufor_, p_ - bufor_);
        p_ = bufor_;
        return gotowy;
    }

private:
    char bufor_[64];
    char* p_ = bufor_;
};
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
    Pisarz w;
    std::array<QString, 6> t;
    t[0] = w.dopisz("#").hex2(R).hex2(G).hex2(B).wynik();
    t[1] = w.dopisz("$00").hex2(B).hex2(G).hex2(R).wynik();
    t[2] = w.dopisz("R: ").hex2(R).dopisz(" G: ").hex2(G).dopisz(" B: ").hex2(B).wynik();
    t[3] = w.dopisz("R: ").dec3(R).dopisz(" G: ").dec3(G).dopisz(" B: ").dec3(B).wynik();
    w.dopisz("C: ").dec3(cmyk.C).dopisz(" M: ").dec3(cmyk.M);
    t[4] = w.dopisz(" Y: ").dec3(cmyk.Y).dopisz(" K: ").dec3(cmyk.K).wynik();
    w.dopisz("H: ").dec3(hsb.H).dopisz("\xB0 S: ").dec3(hsb.S);
    t[5] = w.dopisz("% B: ").dec3(hsb.B).dopisz("%").wynik();
    return t;
}
