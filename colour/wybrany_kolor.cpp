#include "colour/wybrany_kolor.h"
#include "colour/gradient.h"
#include "colour/odczyty.h"

const std::array<QString, 6>& TWybranyKolor::Odswiez(TColor kolor) {
    KolorB_ = kolor_b(kolor);
    KolorG_ = kolor_g(kolor);
    KolorR_ = kolor_r(kolor);
    odczyty_ = odczyty_koloru(kolor);
    return odczyty_;
}

const QString* TWybranyKolor::wzorPola() const {
    return RodzajKoloru_ == 0 ? &odczyty_[0] : RodzajKoloru_ == 1 ? &odczyty_[1] : nullptr;
}

const QImage& TWybranyKolor::gradient(int w, int h) {
    const TColor k = kolor();
    const quint64 klucz = quint64(k) | quint64(quint16(w)) << 24 | quint64(quint16(h)) << 40;
    QImage* obraz = PamiecGradientu_.object(klucz);
    if (!obraz) {
        obraz = new QImage(obraz_gradientu(k, w, h));
        PamiecGradientu_.insert(klucz, obraz);
    }
    pokazany_gradient_ = k;
    return *obraz;
}
