// The committed glyph strips of the seven command buttons: sizes, cells, the transparent
// background, the greyed cell made for recolouring, and the look of each state.
#include <QImage>
#include <QTest>

namespace {

const QColor Background(150, 220, 126);

struct Srednia {
    double r = 0, g = 0, b = 0;
    double lightness() const { return (r + g + b) / 3; }
    double warmth() const { return (r + g) / 2 - b; }
};

Srednia average(const QImage& cell) {
    Srednia s;
    int n = 0;
    for (int y = 0; y < cell.height(); ++y)
        for (int x = 0; x < cell.width(); ++x) {
            const QColor c = cell.pixelColor(x, y);
            if (c == Background)
                continue;
            s.r += c.red();
            s.g += c.green();
            s.b += c.blue();
            ++n;
        }
    s.r /= n;
    s.g /= n;
    s.b /= n;
    return s;
}

} // namespace

class TstGlyphy : public QObject {
    Q_OBJECT
private slots:
    void strips_data();
    void strips();
};

void TstGlyphy::strips_data() {
    QTest::addColumn<QString>("file");
    QTest::addColumn<QSize>("size");
    QTest::newRow("btnPobieraj") << "pobieraj" << QSize(300, 58);
    QTest::newRow("btnZoom") << "zoom" << QSize(300, 58);
    QTest::newRow("BtnPineska") << "pineska" << QSize(235, 29);
    QTest::newRow("Pomoc") << "pomoc" << QSize(235, 29);
    QTest::newRow("BtnOK") << "ok" << QSize(135, 24);
    QTest::newRow("btnkopiuj") << "kopiuj" << QSize(135, 24);
    QTest::newRow("btnwklej") << "wklej" << QSize(135, 24);
}

void TstGlyphy::strips() {
    QFETCH(QString, file);
    QFETCH(QSize, size);
    const QString path =
        QFINDTESTDATA(QStringLiteral(PELMORA_SOURCE_DIR "/resources/glyphs/%1.png").arg(file));
    QVERIFY2(!path.isEmpty(), qPrintable(file));
    const QImage strip = QImage(path).convertToFormat(QImage::Format_RGB32);
    QCOMPARE(strip.size(), size);
    const int w = size.width() / 5;
    const int h = size.height();
    QImage cells[5];
    for (int n = 0; n < 5; ++n) {
        cells[n] = strip.copy(n * w, 0, w, h);
        // Rounded corners: the background shows there, and the bottom-left one keys transparency.
        for (QPoint corner : {QPoint(0, 0), QPoint(w - 1, 0), QPoint(0, h - 1), QPoint(w - 1, h - 1)})
            QCOMPARE(cells[n].pixelColor(corner), Background);
    }
    QCOMPARE(strip.pixelColor(0, h - 1), Background);
    QVERIFY2(cells[3] == cells[2], "the latched cell is the held-down cell");

    // The greyed cell: white, mid-grey and background only, with both inks present.
    int white = 0, grey = 0;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const QColor c = cells[1].pixelColor(x, y);
            white += c == QColor(255, 255, 255);
            grey += c == QColor(128, 128, 128);
            QVERIFY2(
                c == Qt::white || c == QColor(128, 128, 128) || c == Background,
                qPrintable(QStringLiteral("disabled cell pixel %1,%2 is %3").arg(x).arg(y).arg(c.name())));
        }
    QVERIFY(white > 20 && grey > 20);

    const Srednia up = average(cells[0]), down = average(cells[2]), hot = average(cells[4]);
    QVERIFY2(hot.lightness() > up.lightness() + 5, "the hot cell is lighter than the up cell");
    QVERIFY2(down.warmth() > up.warmth() + 20, "the held-down cell has a warm yellow tint");
    QVERIFY(down.r > up.r + 10 && down.b < up.b);
    // A green frame along the top edge of every coloured cell.
    for (int n : {0, 2, 3, 4}) {
        const QColor edge = cells[n].pixelColor(w / 2, 0);
        QVERIFY2(edge.green() > edge.red() + 20 && edge.green() > edge.blue() + 20 && edge != Background,
                 qPrintable(QStringLiteral("cell %1 edge %2").arg(n).arg(edge.name())));
    }
}

QTEST_MAIN(TstGlyphy)
#include "tst_glyphy.moc"
