#include "colour/gradient.h"
#include "colour/zaokraglanie.h"
#include <algorithm>
#include <array>
#include <vector>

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

namespace {

// The strip's rows for one channel value, worked out once: a new colour mostly shares its channel
// values with colours drawn before, and the extended-precision rows are the costly part.
class KolumnyGradientu {
public:
    const quint8* cienie(quint8 c, int H) { return kolumna(cien_, c, H, &cien); }
    const quint8* rozjasnienia(quint8 c, int H) { return kolumna(rozjasnienie_, c, H, &rozjasnienie); }

private:
    const quint8* kolumna(std::array<std::vector<quint8>, 256>& k, quint8 c, int H,
                          quint8 (*f)(quint8, int, int)) {
        if (H != H_) {
            for (auto& v : cien_)
                v.clear();
            for (auto& v : rozjasnienie_)
                v.clear();
            H_ = H;
        }
        std::vector<quint8>& v = k[c];
        if (v.empty()) {
            v.resize(std::size_t(H));
            for (int y = 0; y < H; ++y)
                v[std::size_t(y)] = f(c, y, H);
        }
        return v.data();
    }

    int H_ = -1;
    std::array<std::vector<quint8>, 256> cien_, rozjasnienie_;
};

} // namespace

QImage obraz_gradientu(TColor kolor, int W, int H) {
    QImage obraz(std::max(W, 0), std::max(H, 0), QImage::Format_RGB32);
    if (W <= 0 || H <= 0)
        return obraz;
    static KolumnyGradientu kolumny;
    const quint8 r = kolor_r(kolor), g = kolor_g(kolor), b = kolor_b(kolor);
    const quint8 *cr = kolumny.cienie(r, H), *cg = kolumny.cienie(g, H), *cb = kolumny.cienie(b, H);
    const quint8 *jr = kolumny.rozjasnienia(r, H), *jg = kolumny.rozjasnienia(g, H),
                 *jb = kolumny.rozjasnienia(b, H);
    const int polowa = W / 2;
    for (int y = 0; y < H; ++y) {
        auto* wiersz = reinterpret_cast<QRgb*>(obraz.scanLine(y));
        std::fill(wiersz, wiersz + polowa, qRgb(cr[y], cg[y], cb[y]));
        std::fill(wiersz + polowa, wiersz + W, qRgb(jr[y], jg[y], jb[y]));
    }
    return obraz;
}
