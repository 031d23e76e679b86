// The rows of the shade and tint strip.
#include "colour/gradient.h"
#include <QTest>

class TstGradient : public QObject {
    Q_OBJECT
private slots:
    void rows_data();
    void rows();
    void blackAndWhiteEveryRow();
    void imageHalves();
    void imagesOneAfterAnother();
};

namespace {
constexpr int H = 286;
constexpr TColor pomaranczowy = kolor_rgb(255, 128, 0);
} // namespace

void TstGradient::rows_data() {
    QTest::addColumn<uint>("kolor");
    QTest::addColumn<int>("y");
    QTest::addColumn<uint>("lewy");
    QTest::addColumn<uint>("prawy");
    auto row = [](const char* name, TColor k, int y, TColor l, TColor p) {
        QTest::newRow(name) << uint(k) << y << uint(l) << uint(p);
    };
    row("orange top row", pomaranczowy, 0, kolor_rgb(0, 0, 0), kolor_rgb(255, 255, 255));
    row("orange middle row, halves to even", pomaranczowy, 143, kolor_rgb(128, 64, 0),
        kolor_rgb(254, 191, 127));
    row("orange bottom row", pomaranczowy, 285, kolor_rgb(254, 128, 0), kolor_rgb(254, 127, 0));
    row("white row 142 still 255", 0xFFFFFF, 142, kolor_rgb(127, 127, 127), 0xFFFFFF);
    row("white row 143 is 254", 0xFFFFFF, 143, kolor_rgb(128, 128, 128), kolor_rgb(254, 254, 254));
    row("white bottom row", 0xFFFFFF, 285, kolor_rgb(254, 254, 254), kolor_rgb(254, 254, 254));
    row("black bottom row below zero rounds to 0", 0, 285, 0, 0);
    row("channels kept apart", kolor_rgb(10, 100, 200), 200, kolor_rgb(7, 70, 140), kolor_rgb(83, 146, 216));
}

void TstGradient::rows() {
    QFETCH(uint, kolor);
    QFETCH(int, y);
    QFETCH(uint, lewy);
    QFETCH(uint, prawy);
    QCOMPARE(kolor_cienia(kolor, y, H), TColor(lewy));
    QCOMPARE(kolor_rozjasnienia(kolor, y, H), TColor(prawy));
}

void TstGradient::blackAndWhiteEveryRow() {
    int poprzedni = 256;
    for (int y = 0; y < H; ++y) {
        QCOMPARE(kolor_cienia(0, y, H), TColor(0));
        // Black: the tints run from white down to black without ever going back up.
        const int v = kolor_r(kolor_rozjasnienia(0, y, H));
        QVERIFY2(v <= poprzedni, qPrintable(QString("row %1").arg(y)));
        poprzedni = v;
        QCOMPARE(kolor_rozjasnienia(0xFFFFFF, y, H), y <= 142 ? TColor(0xFFFFFF) : TColor(0xFEFEFE));
    }
    QCOMPARE(poprzedni, 0);
}

void TstGradient::imageHalves() {
    const QImage obraz = obraz_gradientu(pomaranczowy, 34, H);
    QCOMPARE(obraz.size(), QSize(34, H));
    for (int y : {0, 143, 285}) {
        QCOMPARE(obraz.pixel(0, y), do_qcolor(kolor_cienia(pomaranczowy, y, H)).rgb());
        QCOMPARE(obraz.pixel(16, y), do_qcolor(kolor_cienia(pomaranczowy, y, H)).rgb());
        QCOMPARE(obraz.pixel(17, y), do_qcolor(kolor_rozjasnienia(pomaranczowy, y, H)).rgb());
        QCOMPARE(obraz.pixel(33, y), do_qcolor(kolor_rozjasnienia(pomaranczowy, y, H)).rgb());
    }
}

void TstGradient::imagesOneAfterAnother() {
    // Strips of colours sharing channel values, and of another height in between: every row of
    // each is the row worked out on its own.
    const struct {
        TColor kolor;
        int h;
    } kolejne[] = {{pomaranczowy, H}, {0x00A5FF, H}, {0x123456, 97}, {pomaranczowy, 97}, {0x563412, H}};
    for (const auto& k : kolejne) {
        const QImage obraz = obraz_gradientu(k.kolor, 6, k.h);
        QCOMPARE(obraz.size(), QSize(6, k.h));
        for (int y = 0; y < k.h; ++y) {
            QCOMPARE(obraz.pixel(2, y), do_qcolor(kolor_cienia(k.kolor, y, k.h)).rgb());
            QCOMPARE(obraz.pixel(3, y), do_qcolor(kolor_rozjasnienia(k.kolor, y, k.h)).rgb());
        }
    }
}

QTEST_APPLESS_MAIN(TstGradient)
#include "tst_gradient.moc"
