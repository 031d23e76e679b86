#include "colour/gradient.h"
#include "colour/zaokraglanie.h"
#include <algorithm>

namespace {

quint8 na_bajt(long double v) {
    return quint8(std::clamp<long long>(zaokraglij(v), 0, 255));
}

// The rows go through extended precision, as the halves on some rows depend on it.
quint8 cien(quint8 c, int y, int H) {
    const long double t = static_cast<long double>(y) / H;
    return na_bajt(c * t);
}

quint8 rozjasnienie(quint8 c, int y, int H) {
    const long double d = static_cast<long double>(H) / (256 - c);
    return na_bajt(255.0L - y / d);
}

} // namespace

TColor kolor_cienia(TColor kolor, int y, int H) {
    return kolor_rgb(cien(kolor_r(kolor), y, H), cien(kolor_g(kolor), y, H), cien(kolor_b(kolor), y, H));
}

TColor kolor_rozjasnienia(TColor kolor, int y, int H) {
    return kolor_rgb(rozjasnienie(kolor_r(kolor), y, H), rozjasnienie(kolor_g(kolor), y, H),
                     rozjasnienie(kolor_b(kolor), y, H));
}

QImage obraz_gradientu(TColor kolor, int W, int H) {
    QImage obraz(std::max(W, 0), std::max(H, 0), QImage::Format_RGB32);
    const int polowa = W / 2;
    for (int y = 0; y < H; ++y) {
        auto* wiersz = reinterpret_cast<QRgb*>(obraz.scanLine(y));
        const QRgb lewy = do_qcolor(kolor_cienia(kolor, y, H)).rgb();
        const QRgb prawy = do_qcolor(kolor_rozjasnienia(kolor, y, H)).rgb();
        std::fill(wiersz, wiersz + polowa, lewy);
        std::fill(wiersz + polowa, wiersz + W, prawy);
    }
    return obraz;
}
