// The pool as one object: what a tick and a mouse movement do to it, told only what the window sees.
#include "tests/woda_testowa.h"
#include "water/basen_wody.h"
#include "water/rysowanie_wody.h"
#include <QTest>

namespace {

using woda_testowa::Krople;
using woda_testowa::plaska;

} // namespace

class TstBasenWody : public QObject {
    Q_OBJECT
private slots:
    void init();

    void startsAtRestInCellsOfTwoPixels();
    void tickRainsOnlyByItsSwitch_data();
    void tickRainsOnlyByItsSwitch();
    void checksShiftThroughTicksAndMovements();
    void movementStrokesOnlyFromAPointOnThePool_data();
    void movementStrokesOnlyFromAPointOnThePool();
    void pictureIsDrawnInPlace();

private:
    TBasenWody basen;
    Krople* krople = nullptr;
};

void TstBasenWody::init() {
    basen = TBasenWody();
    auto k = std::make_unique<Krople>();
    krople = k.get();
    basen.ustawLosowanie(std::move(k));
    basen.inicjuj(QSize(186, 137));
}

void TstBasenWody::startsAtRestInCellsOfTwoPixels() {
    QCOMPARE(basen.SzerWody(), 93);
    QCOMPARE(basen.WysWody(), 68);
    QVERIFY(plaska(basen.Woda()));
    QCOMPARE(basen.ObrazWody().size(), QSize(186, 137));
    QCOMPARE(basen.ObrazWody().format(), QImage::Format_RGB32);
    QCOMPARE(basen.PozMyszy(), QPoint(0, 0));
    QCOMPARE(basen.PozMyszyPoprz(), QPoint(0, 0));
    QVERIFY(!basen.MyszNadWoda());
    QVERIFY(!basen.MyszNadWodaPoprz());
}

void TstBasenWody::tickRainsOnlyByItsSwitch_data() {
    QTest::addColumn<bool>("deszcz");
    QTest::newRow("raining: a drop of four draws") << true;
    QTest::newRow("no rain: nothing drawn, the pool stays still") << false;
}

void TstBasenWody::tickRainsOnlyByItsSwitch() {
    QFETCH(bool, deszcz);
    krople->padaj = true;
    basen.takt(false, deszcz);
    QCOMPARE(krople->losowania, deszcz ? 4 : 0);
    QCOMPARE(plaska(basen.Woda()), !deszcz);
    // A disturbance spreads with the ticks, rain or not.
    basen.Woda()(30, 40).Predkosc = -2.0;
    basen.takt(false, false);
    QVERIFY(basen.Woda()(30, 40).Poziom < 0.0);
}

void TstBasenWody::checksShiftThroughTicksAndMovements() {
    basen.takt(true, false);
    QVERIFY(basen.MyszNadWoda());
    QVERIFY(!basen.MyszNadWodaPoprz());
    basen.ruch(QPoint(5, 6), false);
    QVERIFY(!basen.MyszNadWoda());
    QVERIFY(basen.MyszNadWodaPoprz());
    QCOMPARE(basen.PozMyszy(), QPoint(5, 6));
    basen.ruch(QPoint(7, 8), true);
    QCOMPARE(basen.PozMyszyPoprz(), QPoint(5, 6));
    QCOMPARE(basen.PozMyszy(), QPoint(7, 8));
    basen.takt(true, false);
    QVERIFY(basen.MyszNadWoda());
    QVERIFY(basen.MyszNadWodaPoprz());
}

void TstBasenWody::movementStrokesOnlyFromAPointOnThePool_data() {
    QTest::addColumn<bool>("nadPrzedtem");
    QTest::addColumn<bool>("nadTeraz");
    QTest::addColumn<bool>("pociagniecie");
    QTest::newRow("along the pool") << true << true << true;
    QTest::newRow("onto the pool") << false << true << false;
    QTest::newRow("off the pool") << true << false << false;
    QTest::newRow("elsewhere") << false << false << false;
}

void TstBasenWody::movementStrokesOnlyFromAPointOnThePool() {
    QFETCH(bool, nadPrzedtem);
    QFETCH(bool, nadTeraz);
    QFETCH(bool, pociagniecie);
    basen.ruch(QPoint(20, 21), nadPrzedtem);
    QVERIFY(plaska(basen.Woda()));
    // 40 pixels right: -2 along row 10, columns 10 to 30.
    basen.ruch(QPoint(60, 21), nadTeraz);
    for (int j = 0; j < basen.SzerWody(); ++j)
        QCOMPARE(basen.Woda()(10, j).Predkosc, pociagniecie && j >= 10 && j <= 30 ? -2.0 : 0.0);
    QCOMPARE(basen.Woda()(11, 20).Predkosc, 0.0);
}

void TstBasenWody::pictureIsDrawnInPlace() {
    basen.Woda()(20, 30).Poziom = 0.25;
    const uchar* piksele = basen.rysuj(10, 120, 230).constBits();
    const QImage& obraz = basen.rysuj(10, 120, 230);
    QCOMPARE(obraz.constBits(), piksele);
    QImage wzor(186, 137, QImage::Format_RGB32);
    rysuj_wode(basen.Woda(), 10, 120, 230, wzor);
    QCOMPARE(obraz, wzor);
    QCOMPARE(obraz.pixel(61, 41), qRgb(18, 128, 238));
}

QTEST_APPLESS_MAIN(TstBasenWody)
#include "tst_basen_wody.moc"
