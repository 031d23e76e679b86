// The magnifier's effect passes: per-pixel results and the order of the passes.
#include "sampling/efekty.h"
#include "sampling/efekty_wektorowe.h"
#include <QTest>

Q_DECLARE_METATYPE(UstawieniaEfektow)

class TstEfekty : public QObject {
    Q_OBJECT
private slots:
    void pixels_data();
    void pixels();
    void contrastFactor_data();
    void contrastFactor();
    void greyFastPathMatchesExtendedSum();
    void vectorPassMatchesBytePass_data();
    void vectorPassMatchesBytePass();
};

namespace {
UstawieniaEfektow efekty(bool neg, bool szar, bool bw, bool jk, int jasnosc = 0, int kontrast = 100) {
    return {neg, szar, bw, jk, jasnosc, kontrast};
}
} // namespace

void TstEfekty::pixels_data() {
    QTest::addColumn<UstawieniaEfektow>("u");
    QTest::addColumn<QColor>("przed");
    QTest::addColumn<QColor>("po");
    const bool T = true, F = false;
    // Single passes.
    QTest::newRow("nothing checked keeps the capture")
        << efekty(F, F, F, F) << QColor(1, 2, 3) << QColor(1, 2, 3);
    QTest::newRow("negative complements each byte")
        << efekty(T, F, F, F) << QColor(0, 128, 255) << QColor(255, 127, 0);
    QTest::newRow("red in greyscale gives 76")
        << efekty(F, T, F, F) << QColor(255, 0, 0) << QColor(76, 76, 76);
    QTest::newRow("green in greyscale gives 150")
        << efekty(F, T, F, F) << QColor(0, 255, 0) << QColor(150, 150, 150);
    QTest::newRow("blue in greyscale gives 28")
        << efekty(F, T, F, F) << QColor(0, 0, 255) << QColor(28, 28, 28);
    QTest::newRow("grey 7 truncates one step darker")
        << efekty(F, T, F, F) << QColor(7, 7, 7) << QColor(6, 6, 6);
    QTest::newRow("black and white: 128 is white")
        << efekty(F, F, T, F) << QColor(128, 128, 128) << QColor(Qt::white);
    QTest::newRow("black and white: 127 is black")
        << efekty(F, F, T, F) << QColor(127, 128, 127) << QColor(Qt::black);
    QTest::newRow("contrast 50 lifts 0 to 63")
        << efekty(F, F, F, T, 0, 50) << QColor(0, 0, 0) << QColor(63, 63, 63);
    QTest::newRow("contrast 50 lowers 255 to 191")
        << efekty(F, F, F, T, 0, 50) << QColor(255, 255, 255) << QColor(191, 191, 191);
    QTest::newRow("contrast 200: 127 to 114, 128 to 140")
        << efekty(F, F, F, T, 0, 200) << QColor(127, 128, 127) << QColor(114, 140, 114);
    QTest::newRow("contrast 0 gives grey 127")
        << efekty(F, F, F, T, 0, 0) << QColor(3, 200, 255) << QColor(127, 127, 127);
    QTest::newRow("contrast 100 with brightness truncates 1 + 5 to 5")
        << efekty(F, F, F, T, 1, 100) << QColor(1, 0, 250) << QColor(5, 5, 255);
    QTest::newRow("contrast 100, brightness 0 is skipped")
        << efekty(F, F, F, T, 0, 100) << QColor(1, 2, 3) << QColor(1, 2, 3);
    QTest::newRow("brightness unchecked keeps its settings idle")
        << efekty(F, F, F, F, 50, 0) << QColor(1, 2, 3) << QColor(1, 2, 3);
    QTest::newRow("contrast 200 at +100% keeps the darkest at 0")
        << efekty(F, F, F, T, 50, 200) << QColor(0, 0, 0) << QColor(0, 0, 0);
    // Passes together, in their order.
    // Greyscale first would give 28 + 100, white.
    QTest::newRow("greyscale skipped under black and white")
        << efekty(F, T, T, T, 20, 100) << QColor(0, 0, 255) << QColor(Qt::black);
    QTest::newRow("black and white at +100% turns white")
        << efekty(F, F, T, T, 50, 50) << QColor(0, 0, 0) << QColor(Qt::white);
    QTest::newRow("black and white at -100% turns black")
        << efekty(F, F, T, T, -50, 50) << QColor(255, 255, 255) << QColor(Qt::black);
    QTest::newRow("black and white takes its threshold after brightness")
        << efekty(F, F, T, T, -10, 100) << QColor(150, 150, 150) << QColor(Qt::black);
    QTest::newRow("greyscale before brightness")
        << efekty(F, T, F, T, 50, 100) << QColor(0, 255, 0) << QColor(255, 255, 255);
    QTest::newRow("negative with black and white: black becomes white")
        << efekty(T, F, T, F) << QColor(0, 0, 0) << QColor(Qt::white);
    QTest::newRow("negative with black and white: white becomes black")
        << efekty(T, F, T, F) << QColor(255, 255, 255) << QColor(Qt::black);
    QTest::newRow("negative after contrast 0 gives 128")
        << efekty(T, F, F, T, 0, 0) << QColor(9, 9, 9) << QColor(128, 128, 128);
    QTest::newRow("everything: grey, contrast, black and white, negative")
        << efekty(T, T, T, T, 10, 120) << QColor(200, 10, 10) << QColor(Qt::white);
}

void TstEfekty::pixels() {
    QFETCH(UstawieniaEfektow, u);
    QFETCH(QColor, przed);
    QFETCH(QColor, po);
    // Both layouts with B, G, R bytes; every pixel of every row is processed and the fourth byte
    // of a 32-bit pixel stays opaque.
    for (const QImage::Format format : {QImage::Format_RGB32, QImage::Format_BGR888}) {
        QImage obraz(5, 3, format);
        obraz.fill(przed);
        // The single passes, one after the other, agree with the passes chained per pixel.
        QImage pojedynczo = obraz.copy();
        if (u.szarosc && !u.czarnobialy)
            efekt_szarosc(pojedynczo);
        if (u.jaskontr && (u.kontrast != 100 || u.jasnosc != 0))
            efekt_jaskontr(pojedynczo, wspolczynnik_kontrastu(u.kontrast), przesuniecie_jasnosci(u.jasnosc));
        if (u.czarnobialy)
            efekt_czarnobialy(pojedynczo);
        if (u.negatyw)
            efekt_negatyw(pojedynczo);
        naloz_efekty(obraz, u);
        QCOMPARE(obraz, pojedynczo);
        for (int y = 0; y < obraz.height(); ++y)
            for (int x = 0; x < obraz.width(); ++x) {
                QCOMPARE(QColor(obraz.pixel(x, y)), po);
                if (format == QImage::Format_RGB32)
                    QCOMPARE(reinterpret_cast<const QRgb*>(obraz.constScanLine(y))[x] >> 24, 0xFFu);
            }
    }
}

void TstEfekty::contrastFactor_data() {
    QTest::addColumn<int>("kontrast");
    QTest::addColumn<double>("k");
    QTest::newRow("0") << 0 << 0.0;
    QTest::newRow("50 halves") << 50 << 0.5;
    QTest::newRow("100 neutral") << 100 << 1.0;
    QTest::newRow("120") << 120 << 2.0;
    QTest::newRow("140") << 140 << 5.0;
    QTest::newRow("200") << 200 << 26.0;
}

void TstEfekty::contrastFactor() {
    QFETCH(int, kontrast);
    QFETCH(double, k);
    QCOMPARE(wspolczynnik_kontrastu(kontrast), k);
}

void TstEfekty::greyFastPathMatchesExtendedSum() {
    // Every colour: the pass must give what the weighted sum in extended precision gives.
    int rozne = 0;
    for (int r = 0; r < 256; ++r)
        for (int g = 0; g < 256; ++g)
            for (int b = 0; b < 256; ++b) {
                const long double v = 0.3L * r + 0.59L * g + 0.11L * b;
                const int oczekiwane = static_cast<int>(v);
                if (szarosc_piksela(quint8(r), quint8(g), quint8(b)) != oczekiwane && ++rozne < 5)
                    qWarning("%d %d %d: %d expected", r, g, b, oczekiwane);
            }
    QCOMPARE(rozne, 0);
}

void TstEfekty::vectorPassMatchesBytePass_data() {
    QTest::addColumn<UstawieniaEfektow>("u");
    const bool T = true, F = false;
    QTest::newRow("nothing") << efekty(F, F, F, F);
    QTest::newRow("negative") << efekty(T, F, F, F);
    QTest::newRow("brightness and contrast") << efekty(F, F, F, T, 10, 150);
    QTest::newRow("contrast 0") << efekty(F, F, F, T, 0, 0);
    QTest::newRow("greyscale") << efekty(F, T, F, F);
    QTest::newRow("greyscale, contrast, negative") << efekty(T, T, F, T, -20, 170);
    QTest::newRow("black and white") << efekty(F, F, T, F);
    QTest::newRow("black and white after contrast, negative") << efekty(T, F, T, T, 10, 150);
    QTest::newRow("black and white at +100%") << efekty(F, F, T, T, 50, 50);
}

void TstEfekty::vectorPassMatchesBytePass() {
    QFETCH(UstawieniaEfektow, u);
    // Every red and green with a blue that sweeps all values, every grey, and the colours whose
    // weighted sum is a whole number (where the extended sum may fall short), in an odd width so
    // that the last pixels do not fill a whole vector; the fourth byte varies and must survive.
    QList<QRgb> kolory;
    for (int r = 0; r < 256; ++r)
        for (int g = 0; g < 256; ++g)
            kolory.append(qRgb(r, g, (r * 7 + g * 13) & 255) ^ (quint32(r ^ g) << 24));
    for (int x = 0; x < 256; ++x)
        kolory.append(qRgb(x, x, x));
    for (int r = 0; r < 256; r += 3)
        for (int g = 0; g < 256; ++g)
            for (int b = 0; b < 256; b += 5)
                if ((30 * r + 59 * g + 11 * b) % 100 == 0)
                    kolory.append(qRgb(r, g, b));
    const int szer = 301;
    QImage zrodlo(szer, int(kolory.size() + szer - 1) / szer, QImage::Format_RGB32);
    zrodlo.fill(Qt::black);
    for (int i = 0; i < kolory.size(); ++i)
        reinterpret_cast<QRgb*>(zrodlo.scanLine(i / szer))[i % szer] = kolory[i];
    const QImage kopia = zrodlo.copy();

    QImage bajtami = zrodlo.copy();
    naloz_efekty(bajtami, u, SposobEfektow::bajtami);
    QImage najszybciej;
    naloz_efekty(zrodlo, najszybciej, u);
    QCOMPARE(zrodlo, kopia);
    QVERIFY(najszybciej.constBits() != zrodlo.constBits());
    QCOMPARE(najszybciej.sizeInBytes(), bajtami.sizeInBytes());
    if (!efekty_wektorowe_dostepne())
        QSKIP("This processor has no vector pass; both ways are the byte pass.");
    int rozne = 0;
    for (int y = 0; y < bajtami.height(); ++y)
        for (int x = 0; x < szer; ++x) {
            const QRgb a = reinterpret_cast<const QRgb*>(bajtami.constScanLine(y))[x];
            const QRgb b = reinterpret_cast<const QRgb*>(najszybciej.constScanLine(y))[x];
            if (a != b && ++rozne < 5)
                qWarning("%08x: %08x by bytes, %08x fastest", zrodlo.pixel(x, y), a, b);
        }
    QCOMPARE(rozne, 0);
}

QTEST_GUILESS_MAIN(TstEfekty)
#include "tst_efekty.moc"
