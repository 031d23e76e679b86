#pragma once
// Finding the magnifier's enlarged pixels in a picture of the window.
#include <QImage>
#include <QList>
#include <QRect>

namespace e2e {

// Solid rectangles of exactly the colour c: stacks of equal runs of c in consecutive rows.
inline QList<QRect> bloki(const QImage& obraz, QRgb c) {
    QList<QRect> wynik;
    QList<QRect> otwarte; // blocks that the previous row continued
    for (int y = 0; y < obraz.height(); ++y) {
        const auto* linia = reinterpret_cast<const QRgb*>(obraz.constScanLine(y));
        QList<QRect> dalej;
        for (int x = 0; x < obraz.width(); ++x) {
            if (linia[x] != c)
                continue;
            const int x0 = x;
            while (x + 1 < obraz.width() && linia[x + 1] == c)
                ++x;
            QRect blok(x0, y, x - x0 + 1, 1);
            for (const QRect& o : otwarte)
                if (o.left() == blok.left() && o.right() == blok.right())
                    blok.setTop(o.top());
            dalej.append(blok);
        }
        for (const QRect& o : otwarte) {
            bool ciagnie = false;
            for (const QRect& d : dalej)
                ciagnie = ciagnie || (d.top() == o.top() && d.left() == o.left() && d.right() == o.right());
            if (!ciagnie)
                wynik.append(o);
        }
        otwarte = dalej;
    }
    wynik += otwarte;
    return wynik;
}

} // namespace e2e
