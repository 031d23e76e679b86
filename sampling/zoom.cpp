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
    const int szer = rozmiar.width();
    for (int y = 0; y < z.height(); ++y) {
        const auto* zrodlo = reinterpret_cast<const QRgb*>(z.constScanLine(y));
        auto* pierwszy = reinterpret_cast<QRgb*>(cel.scanLine(y * skala));
        for (int x = 0; x < z.width(); ++x)
            std::fill_n(pierwszy + x * skala, skala, zrodlo[x]);
        for (int i = 1; i < skala; ++i)
            std::memcpy(cel.scanLine(y * skala + i), pierwszy, std::size_t(szer) * sizeof(QRgb));
    }
}
