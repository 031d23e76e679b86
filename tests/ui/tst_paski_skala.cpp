// The strip's cursor test on a screen scaled by two: the cursor comes in device pixels.
#include "app/form1.h"
#include "app/program.h"
#include "controls/tpaintbox.h"
#include "screen/ekran_falszywy.h"
#include "tests/kontrolki_okna.h"
#include <QApplication>
#include <QDir>
#include <QTest>

class TstPaskiSkala : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void cursorOverStrip_data();
    void cursorOverStrip();
    void cleanupTestCase();

private:
    std::unique_ptr<EkranDostep> czytnik; // the window's screen, which outlives it
    std::unique_ptr<TForm1> form;
    std::unique_ptr<KontrolkiOkna> ok;
    EkranFalszywy* ekranTestu = nullptr;
};

void TstPaskiSkala::initTestCase() {
    przygotuj_aplikacje();
    auto e = std::make_unique<EkranFalszywy>();
    ekranTestu = e.get();
    czytnik = std::move(e);
    form = std::make_unique<TForm1>(*czytnik);
    ok = std::make_unique<KontrolkiOkna>(*form);
    form->move(100, 60);
    form->show();
    QVERIFY(QTest::qWaitForWindowExposed(form.get()));
    QCOMPARE(ok->PnBiel->devicePixelRatioF(), 2.0);
}

void TstPaskiSkala::cursorOverStrip_data() {
    QTest::addColumn<QPoint>("wzgledem"); // device pixels from the box's top-left corner
    QTest::addColumn<bool>("nad");
    QTest::newRow("top-left device pixel") << QPoint(0, 0) << true;
    QTest::newRow("bottom-right device pixel") << QPoint(67, 571) << true;
    QTest::newRow("device column right of the box counts") << QPoint(68, 300) << true;
    QTest::newRow("device row below the box counts") << QPoint(20, 572) << true;
    QTest::newRow("two device columns right") << QPoint(69, 300) << false;
    QTest::newRow("two device rows below") << QPoint(20, 573) << false;
    QTest::newRow("device column left of the box") << QPoint(-1, 300) << false;
    QTest::newRow("device row above the box") << QPoint(20, -1) << false;
}

void TstPaskiSkala::cursorOverStrip() {
    QFETCH(QPoint, wzgledem);
    QFETCH(bool, nad);
    // The one screen starts at the origin, so device pixels are twice the logical ones.
    const QPoint rog = ok->PnBiel->mapToGlobal(QPoint(0, 0)) * 2;
    ekranTestu->kursor_ = rog + wzgledem;
    QCOMPARE(kursor_nad(*czytnik, ok->PnBiel), nad);
}

void TstPaskiSkala::cleanupTestCase() {
    ok.reset();
    form.reset();
}

int main(int argc, char** argv) {
    qputenv("QT_SCALE_FACTOR", "2");
    qputenv("XDG_CONFIG_HOME", QDir::tempPath().toUtf8() + "/pelmora-tst-paski-skala");
    QApplication app(argc, argv);
    TstPaskiSkala test;
    QTEST_SET_MAIN_SOURCE_PATH
    const int wynik = QTest::qExec(&test, argc, argv);
    return wynik;
}
#include "tst_paski_skala.moc"
