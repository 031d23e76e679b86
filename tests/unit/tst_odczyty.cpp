// The six readouts of the selected colour.
#include "colour/odczyty.h"
#include <QTest>

class TstOdczyty : public QObject {
    Q_OBJECT
private slots:
    void readouts_data();
    void readouts();
    void hsbHalves_data();
    void hsbHalves();
    void zeroPadding_data();
    void zeroPadding();
};

void TstOdczyty::readouts_data() {
    QTest::addColumn<int>("r");
    QTest::addColumn<int>("g");
    QTest::addColumn<int>("b");
    QTest::addColumn<QStringList>("expected");
    auto row = [](const char* name, int r, int g, int b, QStringList texts) {
        QTest::newRow(name) << r << g << b << texts;
    };
    const QString deg = QString(QChar(0x00B0));
    row("white", 255, 255, 255,
        {"#FFFFFF", "$00FFFFFF", "R: FF G: FF B: FF", "R: 255 G: 255 B: 255", "C: 000 M: 000 Y: 000 K: 000",
         "H: 000" + deg + " S: 000% B: 100%"});
    row("black reads all four inks full", 0, 0, 0,
        {"#000000", "$00000000", "R: 00 G: 00 B: 00", "R: 000 G: 000 B: 000", "C: 255 M: 255 Y: 255 K: 255",
         "H: 000" + deg + " S: 000% B: 000%"});
    row("red", 255, 0, 0,
        {"#FF0000", "$000000FF", "R: FF G: 00 B: 00", "R: 255 G: 000 B: 000", "C: 000 M: 255 Y: 255 K: 000",
         "H: 000" + deg + " S: 100% B: 100%"});
    row("green", 0, 255, 0,
        {"#00FF00", "$0000FF00", "R: 00 G: FF B: 00", "R: 000 G: 255 B: 000", "C: 255 M: 000 Y: 255 K: 000",
         "H: 120" + deg + " S: 100% B: 100%"});
    row("blue", 0, 0, 255,
        {"#0000FF", "$00FF0000", "R: 00 G: 00 B: FF", "R: 000 G: 000 B: 255", "C: 255 M: 255 Y: 000 K: 000",
         "H: 240" + deg + " S: 100% B: 100%"});
    row("yellow", 255, 255, 0,
        {"#FFFF00", "$0000FFFF", "R: FF G: FF B: 00", "R: 255 G: 255 B: 000", "C: 000 M: 000 Y: 255 K: 000",
         "H: 060" + deg + " S: 100% B: 100%"});
    row("grey 128 reads K 127", 128, 128, 128,
        {"#808080", "$00808080", "R: 80 G: 80 B: 80", "R: 128 G: 128 B: 128", "C: 000 M: 000 Y: 000 K: 127",
         "H: 000" + deg + " S: 000% B: 050%"});
    row("18 52 86", 18, 52, 86,
        {"#123456", "$00563412", "R: 12 G: 34 B: 56", "R: 018 G: 052 B: 086", "C: 202 M: 101 Y: 000 K: 169",
         "H: 210" + deg + " S: 079% B: 034%"});
    row("2 0 1", 2, 0, 1,
        {"#020001", "$00010002", "R: 02 G: 00 B: 01", "R: 002 G: 000 B: 001", "C: 000 M: 255 Y: 128 K: 253",
         "H: 330" + deg + " S: 100% B: 001%"});
    row("4 8 8 half gives C 127", 4, 8, 8,
        {"#040808", "$00080804", "R: 04 G: 08 B: 08", "R: 004 G: 008 B: 008", "C: 127 M: 000 Y: 000 K: 247",
         "H: 180" + deg + " S: 050% B: 003%"});
    row("1 2 2 half gives C 128", 1, 2, 2,
        {"#010202", "$00020201", "R: 01 G: 02 B: 02", "R: 001 G: 002 B: 002", "C: 128 M: 000 Y: 000 K: 253",
         "H: 180" + deg + " S: 050% B: 001%"});
    row("hex letters", 171, 205, 239,
        {"#ABCDEF", "$00EFCDAB", "R: AB G: CD B: EF", "R: 171 G: 205 B: 239", "C: 073 M: 036 Y: 000 K: 016",
         "H: 210" + deg + " S: 028% B: 094%"});
    row("orange", 255, 128, 0,
        {"#FF8000", "$000080FF", "R: FF G: 80 B: 00", "R: 255 G: 128 B: 000", "C: 000 M: 127 Y: 255 K: 000",
         "H: 030" + deg + " S: 100% B: 100%"});
}

void TstOdczyty::readouts() {
    QFETCH(int, r);
    QFETCH(int, g);
    QFETCH(int, b);
    QFETCH(QStringList, expected);
    const auto texts = odczyty_koloru(kolor_rgb(quint8(r), quint8(g), quint8(b)));
    for (int i = 0; i < 6; ++i)
        QCOMPARE(texts[i], expected[i]);
}

void TstOdczyty::hsbHalves_data() {
    QTest::addColumn<int>("r");
    QTest::addColumn<int>("g");
    QTest::addColumn<int>("b");
    QTest::addColumn<int>("h");
    QTest::addColumn<int>("s");
    // S = 100 * (max - min) / max on an exact half goes to the even neighbour.
    QTest::newRow("S 42.5 gives 42") << 200 << 115 << 115 << 0 << 42;
    QTest::newRow("S 45.5 gives 46") << 200 << 109 << 109 << 0 << 46;
    // 60 * (G - R) / delta + 360 + 60 = 360.47 rounds to 360, which reads 0.
    QTest::newRow("hue rounding to 360 reads 0") << 255 << 2 << 0 << 0 << 100;
}

void TstOdczyty::hsbHalves() {
    QFETCH(int, r);
    QFETCH(int, g);
    QFETCH(int, b);
    QFETCH(int, h);
    QFETCH(int, s);
    const THSB w = rgb_na_hsb(quint8(r), quint8(g), quint8(b));
    QCOMPARE(w.H, h);
    QCOMPARE(int(w.S), s);
}

void TstOdczyty::zeroPadding_data() {
    QTest::addColumn<int>("width");
    QTest::addColumn<qint64>("value");
    QTest::addColumn<QString>("expected");
    QTest::newRow("padded to three") << 3 << qint64(7) << "007";
    QTest::newRow("wider than width untouched") << 3 << qint64(1234) << "1234";
    QTest::newRow("width 0 adds nothing") << 0 << qint64(5) << "5";
    QTest::newRow("zeros go before the minus") << 4 << qint64(-5) << "00-5";
}

void TstOdczyty::zeroPadding() {
    QFETCH(int, width);
    QFETCH(qint64, value);
    QFETCH(QString, expected);
    QCOMPARE(dopelnij_zerami(width, value), expected);
}

QTEST_APPLESS_MAIN(TstOdczyty)
#include "tst_odczyty.moc"
