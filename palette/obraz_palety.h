#pragma once
// The palette as a picture, drawn again only when what it shows changes. The box is repainted on
// every sampling tick, but its colours rarely change, and the selected colour only matters for
// the cells that hold it; the dotted outlines are the costly part to draw.
#include "palette/paleta.h"
#include <QImage>

class ObrazPalety {
public:
    // The palette of `rysuj_palete` for a box of `rozmiar` at the pixel ratio `dpr`.
    const QImage& obraz(QSize rozmiar, qreal dpr, const TZapamietane& kolory, TColor wybrany);

private:
    QImage obraz_;
    QSize rozmiar_;
    qreal dpr_ = 0;
    TZapamietane kolory_{};
    unsigned wybrane_ = 0; // bit i: cell i holds the selected colour
};
