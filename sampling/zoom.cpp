#include "sampling/zoom.h"
#include "colour/zaokraglanie.h"
#include <algorithm>
#include <cstring>

RozmiarZoom rozmiar_zoom_dla(int pozycja, int w, int h) {
    // position x 2.5 + 1, halves to even: (5 x position + 2) / 2 exactly.
    long long b = zaokraglij_ulamek(5LL * pozycja + 2, 2);
    for (int i = 1; i <= 30; ++i) {
        const int a = w / i;
        if (a - 2 < b && b < a + 2) {
            b = a;
            break;
        }
    }
    if (b < 1) // a view narrower than two pixels; keeps the divisions below defined
        b = 1;
    // W / b > 8.0 without rounding: the same as W > 8b for a positive b.
    if (w > 8 * b && b % 2 == 0)
        ++b;
    RozmiarZoom r;
    r.rozmiar = int(b);
    r.polowa = int(b / 2);
    r.skalaX = double(w) / double(b);
    r.skalaY = double(h) / double(b);
    return r;
}

QString podpis_zoom(double skala, const QLocale& locale) {
    QString liczba = QString::asprintf("%.2f", skala);
    liczba.replace(QLatin1Char('.'), locale.decimalPoint());
    return liczba + QStringLiteral(" x");
}

RamkaZoom ramka_zoom(int polowa, double sx, double sy) {
    const auto R = [](long double v) { return int(zaokraglij(v)); };
    RamkaZoom r;
    r.x1 = R(polowa * static_cast<long double>(sx)) - 1;
    r.y1 = R(polowa * static_cast<long double>(sy)) - 1;
    r.x2 = R((polowa + 1) * static_cast<long double>(sx)) + 1;
    r.y2 = R((polowa + 1) * static_cast<long double>(sy)) + 1;
    return r;
}

std::array<QRect, 4> pasy_ramki(const RamkaZoom& r) {
    const int w = r.x2 - r.x1;
    const int h = r.y2 - r.y1;
    if (w <= 0 || h <= 0)
        return {};
    std::array<QRect, 4> pasy{};
    pasy[0] = QRect(r.x1, r.y1, w, 1); // top
    if (h > 1)
        pasy[1] = QRect(r.x1, r.y2 - 1, w, 1); // bottom
    if (h > 2) {
        pasy[2] = QRect(r.x1, r.y1 + 1, 1, h - 2); // left, between the two rows
        if (w > 1)
            pasy[3] = QRect(r.x2 - 1, r.y1 + 1, 1, h - 2); // right
    }
    return pasy;
}

void powieksz_calkowicie(const QImage& z, int skala, QImage& cel) {
    const QSize rozmiar(z.width() * skala, z.height() * skala);
    if (cel.size() != rozmiar || cel.format() != QImage::Format_RGB32)
        cel = QImage(rozmiar, QImage::Format_RGB32);
    powieksz_calkowicie_w(z, skala, cel, QPoint(0, 0), cel.rect());
}

void powieksz_calkowicie_w(const QImage& z, int skala, QImage& cel, QPoint rog, const QRect& okno) {
    const QRect cale(rog, QSize(z.width() * skala, z.height() * skala));
    const QRect r = cale & okno & cel.rect();
    if (r.isEmpty() || cel.depth() != 32)
        return;
    uchar* bity = cel.bits();
    const qsizetype wiersz = cel.bytesPerLine();
    const std::size_t bajty = std::size_t(r.width()) * sizeof(QRgb);
    for (int y = r.top(); y <= r.bottom(); ++y) {
        auto* d = reinterpret_cast<QRgb*>(bity + y * wiersz) + r.left();
        const int zy = (y - rog.y()) / skala;
        // Rows of one block are alike: the first in view is filled, the rest copy it.
        if (y != r.top() && zy == (y - 1 - rog.y()) / skala) {
            std::memcpy(d, d - wiersz / qsizetype(sizeof(QRgb)), bajty);
            continue;
        }
        const auto* zrodlo = reinterpret_cast<const QRgb*>(z.constScanLine(zy));
        for (int x = r.left(); x <= r.right();) {
            const int zx = (x - rog.x()) / skala;
            const int koniec = std::min(r.right() + 1, rog.x() + (zx + 1) * skala);
            std::fill_n(d + (x - r.left()), koniec - x, zrodlo[zx]);
            x = koniec;
        }
    }
}
