#include "palette/obraz_palety.h"
#include <QPainter>
#include <algorithm>
#include <cmath>

const QImage& ObrazPalety::obraz(QSize rozmiar, qreal dpr, const TZapamietane& kolory, TColor wybrany) {
    constexpr int komorek = PALETA_KOLUMNY * PALETA_WIERSZE;
    unsigned wybrane = 0;
    for (int i = 0; i < komorek; ++i)
        if (kolory[std::size_t(i)] == wybrany)
            wybrane |= 1u << i;
    const bool tePrzed = std::equal(kolory.begin(), kolory.begin() + komorek, kolory_.begin());
    if (!obraz_.isNull() && rozmiar == rozmiar_ && dpr == dpr_ && tePrzed && wybrane == wybrane_)
        return obraz_;
    obraz_ = QImage(QSize(int(std::ceil(rozmiar.width() * dpr)), int(std::ceil(rozmiar.height() * dpr))),
                    QImage::Format_RGB32);
    obraz_.setDevicePixelRatio(dpr);
    QPainter p(&obraz_);
    rysuj_palete(p, rozmiar, kolory, wybrany);
    rozmiar_ = rozmiar;
    dpr_ = dpr;
    kolory_ = kolory;
    wybrane_ = wybrane;
    return obraz_;
}
