// Sampling and the magnifier as one object, on a scripted screen: what a tick reads and keeps,
// what a failed read leaves, and the one pick a press asks of a desktop that gives one at a time.
#include "sampling/lupa.h"
#include "screen/ekran_falszywy.h"
#include "tests/pulpit_testowy.h"
#include <QPainter>
#include <QSet>
#include <QTest>

namespace {

using pulpit_testowy::kolor_z;
using pulpit_testowy::odwroc;
using pulpit_testowy::pulpit_w;

QImage pulpit() {
    return pulpit_testowy::pulpit(600, 500);
}

} // namespace

class TstLupa : public QObject {
    Q_OBJECT
private slots:
    void init();

    void sizeMakesNewNeutralImages();
    void tick_data();
    void tick();
    void failedReadsKeepState_data();
    void failedReadsKeepState();
    void effectsStartAgainFromTheCopy();
    void onePickAskedPerPress();
    void viewPaintedInBlocks();

private:
    EkranFalszywy ekran{pulpit()};
    TLupa lupa;
};

void TstLupa::init() {
    ekran = EkranFalszywy(pulpit());
    lupa = TLupa();
    lupa.ustawSrodek(QPoint(300, 250));
    lupa.ustawRozmiar(5, QSize(216, 216));
}

// Before the screen is first read the view is a picture no one takes for the screen: greys in a
// pattern, never black and never one flat colour.
static bool neutralny(const QImage& o) {
    QSet<QRgb> kolory;
    for (int y = 0; y < o.height(); ++y)
        for (int x = 0; x < o.width(); ++x) {
            const QRgb px = o.pixel(x, y);
            if (qRed(px) != qGreen(px) || qGreen(px) != qBlue(px) || qRed(px) == 0)
                return false;
            kolory.insert(px);
        }
    return kolory.size() >= 2;
}

void TstLupa::sizeMakesNewNeutralImages() {
    QCOMPARE(lupa.rozmiar_zoom(), 15);
    QCOMPARE(lupa.polowa_zoom(), 7);
    const RozmiarZoom r = lupa.ustawRozmiar(12, QSize(216, 216));
    QCOMPARE(r.rozmiar, 30);
    QCOMPARE(lupa.rozmiar_zoom(), 30);
    QCOMPARE(lupa.polowa_zoom(), 15);
    QCOMPARE(lupa.skala_zoom(), QPointF(7.2, 7.2));
    for (const QImage* o : {&lupa.bmp_zoom(), &lupa.bmp_pierwsza()}) {
        QCOMPARE(o->size(), QSize(30, 30));
        QCOMPARE(o->format(), QImage::Format_RGB32);
        QVERIFY(neutralny(*o));
    }
    QCOMPARE(lupa.srodek_zoom(), QPoint(300, 250));
}

void TstLupa::tick_data() {
    QTest::addColumn<bool>("pobieraj");
    QTest::addColumn<bool>("zoom");
    QTest::newRow("picking and following") << true << true;
    QTest::newRow("picking only") << true << false;
    QTest::newRow("following only") << false << true;
    QTest::newRow("neither") << false << false;
}

void TstLupa::tick() {
    QFETCH(bool, pobieraj);
    QFETCH(bool, zoom);
    ekran.kursor_ = QPoint(40, 60);
    const TLupa::Takt t = lupa.takt(ekran, pobieraj, zoom, false, std::nullopt, {});
    QCOMPARE(t.kolor, pobieraj ? std::optional<TColor>(kolor_z(pulpit_w(40, 60))) : std::nullopt);
    QCOMPARE(t.zoom, zoom);
    QVERIFY(!t.pojedynczo);
    QCOMPARE(lupa.srodek_zoom(), zoom ? QPoint(40, 60) : QPoint(300, 250));
    const int p = lupa.polowa_zoom();
    if (zoom) {
        QCOMPARE(lupa.bmp_pierwsza().pixel(p, p), pulpit_w(40, 60));
        QCOMPARE(lupa.bmp_zoom().pixel(p - 1, p + 1), pulpit_w(39, 61));
    } else {
        QVERIFY(neutralny(lupa.bmp_pierwsza()));
        QVERIFY(neutralny(lupa.bmp_zoom()));
    }
}

void TstLupa::failedReadsKeepState_data() {
    QTest::addColumn<bool>("kursor");
    QTest::newRow("cursor cannot be read") << false;
    QTest::newRow("screen cannot be copied") << true;
}

void TstLupa::failedReadsKeepState() {
    QFETCH(bool, kursor);
    ekran.kursor_ = QPoint(40, 60);
    lupa.takt(ekran, true, true, false, std::nullopt, {});
    const QImage zoom = lupa.bmp_zoom().copy();
    const QImage pierwsza = lupa.bmp_pierwsza().copy();
    if (kursor)
        ekran.odczytUdany_ = false;
    else
        ekran.kursor_ = std::nullopt;
    ekran.pulpit_.fill(Qt::red);

    const TLupa::Takt t = lupa.takt(ekran, true, true, false, std::nullopt, {});

    QCOMPARE(t.kolor, std::nullopt);
    QVERIFY(t.zoom); // the view is painted again all the same
    QCOMPARE(lupa.bmp_zoom(), zoom);
    QCOMPARE(lupa.bmp_pierwsza(), pierwsza);
    if (!kursor)
        QCOMPARE(lupa.srodek_zoom(), QPoint(40, 60));
}

void TstLupa::effectsStartAgainFromTheCopy() {
    lupa.pobierz(ekran, false, {});
    const QImage pierwsza = lupa.bmp_pierwsza().copy();
    const int p = lupa.polowa_zoom();
    QCOMPARE(lupa.bmp_zoom().pixel(p, p), pulpit_w(300, 250));
    UstawieniaEfektow negatyw;
    negatyw.negatyw = true;
    lupa.nalozEfekty(negatyw);
    lupa.nalozEfekty(negatyw);
    QCOMPARE(lupa.bmp_zoom().pixel(p, p), odwroc(pulpit_w(300, 250)));
    lupa.nalozEfekty({});
    QCOMPARE(lupa.bmp_zoom(), pierwsza);
    QCOMPARE(lupa.bmp_pierwsza(), pierwsza);
}

void TstLupa::onePickAskedPerPress() {
    TLupa::Takt t = lupa.takt(ekran, true, false, true, std::nullopt, {});
    QVERIFY(t.pojedynczo);
    QCOMPARE(t.kolor, std::nullopt);
    t = lupa.takt(ekran, true, false, true, std::nullopt, {});
    QVERIFY(!t.pojedynczo);
    lupa.zwolnijPojedyncze();
    QVERIFY(lupa.takt(ekran, true, false, true, std::nullopt, {}).pojedynczo);
    // Not picking, nothing is asked.
    lupa.zwolnijPojedyncze();
    QVERIFY(!lupa.takt(ekran, false, true, true, std::nullopt, {}).pojedynczo);
}

void TstLupa::viewPaintedInBlocks() {
    ekran.kursor_ = QPoint(40, 60);
    lupa.takt(ekran, false, true, false, std::nullopt, {});
    const QSize widok(216, 216);
    QCOMPARE(lupa.skalaCalkowita(widok, 1.0), 0); // 216 / 15 is no whole number
    lupa.ustawRozmiar(10, widok);                 // 27 pixels, 8 times
    lupa.pobierz(ekran, false, {});
    const int skala = lupa.skalaCalkowita(widok, 1.0);
    QCOMPARE(skala, 8);
    QCOMPARE(lupa.skalaCalkowita(widok, 1.5), 12);
    QCOMPARE(lupa.skalaCalkowita(widok, 1.1), 0); // no whole number of device pixels
    QImage przezPainter(widok, QImage::Format_RGB32);
    przezPainter.fill(Qt::green);
    {
        QPainter p(&przezPainter);
        lupa.rysuj(p, widok);
    }
    // Blocks of the capture; the frame's outline, one pixel outside the cursor pixel's block,
    // inverts what it covers.
    const int p = lupa.polowa_zoom();
    QCOMPARE(przezPainter.pixel(1, 1), lupa.bmp_zoom().pixel(0, 0));
    QCOMPARE(przezPainter.pixel(p * skala + 4, p * skala + 4), lupa.bmp_zoom().pixel(p, p));
    QCOMPARE(przezPainter.pixel(p * skala - 1, p * skala - 1), odwroc(lupa.bmp_zoom().pixel(p - 1, p - 1)));
    QCOMPARE(przezPainter.pixel(p * skala - 2, p * skala - 2), lupa.bmp_zoom().pixel(p - 1, p - 1));
}

QTEST_APPLESS_MAIN(TstLupa)
#include "tst_lupa.moc"
