// The RGB bars and the shade and tint strip on the painted window, and the strip's cursor test.
#include "app/form1.h"
#include "app/program.h"
#include "colour/kolor.h"
#include "controls/tpaintbox.h"
#include "screen/ekran_falszywy.h"
#include "tests/kontrolki_okna.h"
#include <QDir>
#include <QTest>

class TstPaski : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();
    void bars_data();
    void bars();
    void strip_data();
    void strip();
    void cursorOverStrip_data();
    void cursorOverStrip();
    void stripHoldsStillUnderCursor();
    void clickOnStripRebuildsIt();

private:
    void pokaz();
    std::unique_ptr<EkranDostep> czytnik; // the window's screen, which outlives it
    std::unique_ptr<TForm1> form;
    std::unique_ptr<KontrolkiOkna> ok;
    EkranFalszywy* ekranTestu = nullptr;
};

namespace {
constexpr TColor pomaranczowy = kolor_rgb(255, 128, 0);

QRgb rgb(TColor c) {
    return do_qcolor(c).rgb();
}

QString opis(QRgb p) {
    return QStringLiteral("(%1, %2, %3)").arg(qRed(p)).arg(qGreen(p)).arg(qBlue(p));
}
} // namespace

void TstPaski::initTestCase() {
    qputenv("XDG_CONFIG_HOME", QDir::tempPath().toUtf8() + "/pelmora-tst-paski");
    przygotuj_aplikacje();
}

void TstPaski::init() {
    auto e = std::make_unique<EkranFalszywy>();
    ekranTestu = e.get();
    ekranTestu->kursor_ = QPoint(5000, 5000); // far from the window
    czytnik = std::move(e);
    form = std::make_unique<TForm1>(*czytnik);
    ok = std::make_unique<KontrolkiOkna>(*form);
}

void TstPaski::cleanup() {
    ok.reset();
    form.reset();
}

void TstPaski::pokaz() {
    form->move(100, 60);
    form->show();
    QVERIFY(QTest::qWaitForWindowExposed(form.get()));
}

void TstPaski::bars_data() {
    QTest::addColumn<uint>("kolor");
    QTest::addColumn<QList<int>>("dlugosci");
    auto row = [](const char* name, TColor k, QList<int> d) { QTest::newRow(name) << uint(k) << d; };
    row("black has only the track", 0, {0, 0, 0});
    row("64 gives 46, half to even", kolor_rgb(64, 64, 64), {46, 46, 46});
    row("128 gives 93", kolor_rgb(128, 128, 128), {93, 93, 93});
    row("192 gives 140, half to even", kolor_rgb(192, 192, 192), {140, 140, 140});
    row("white leaves the last column dark", 0xFFFFFF, {185, 185, 185});
    row("each bar its own channel", kolor_rgb(64, 192, 255), {46, 140, 185});
}

void TstPaski::bars() {
    QFETCH(uint, kolor);
    QFETCH(QList<int>, dlugosci);
    form->ustaw_kolor_wybrany(kolor);
    form->Odswiez(false);
    const QImage obraz = ok->PnRGB->grab().toImage();
    QCOMPARE(obraz.size(), QSize(186, 18));
    // Top line, body, bottom line and the dark track of red, green and blue.
    const TColor linie[3][4] = {{0x5050FF, 0x0000FF, 0x0000CF, 0x000040},
                                {0x40FF40, 0x00EF00, 0x00CF00, 0x003000},
                                {0xFF6060, 0xFF3030, 0xEF0000, 0x400000}};
    for (int wiersz = 0; wiersz < 3; ++wiersz) {
        for (int y = wiersz * 6; y < wiersz * 6 + 6; ++y) {
            const int linia = y == wiersz * 6 ? 0 : y == wiersz * 6 + 5 ? 2 : 1;
            for (int x = 0; x < 186; ++x) {
                const QRgb oczekiwany = rgb(x < dlugosci[wiersz] ? linie[wiersz][linia] : linie[wiersz][3]);
                if (obraz.pixel(x, y) != oczekiwany)
                    QFAIL(qPrintable(QStringLiteral("pixel (%1, %2) is %3, expected %4")
                                         .arg(x)
                                         .arg(y)
                                         .arg(opis(obraz.pixel(x, y)), opis(oczekiwany))));
            }
        }
    }
}

void TstPaski::strip_data() {
    QTest::addColumn<uint>("kolor");
    QTest::addColumn<int>("y");
    QTest::addColumn<uint>("lewy");
    QTest::addColumn<uint>("prawy");
    auto row = [](const char* name, TColor k, int y, TColor l, TColor p) {
        QTest::newRow(name) << uint(k) << y << uint(l) << uint(p);
    };
    row("orange row 0", pomaranczowy, 0, 0, 0xFFFFFF);
    row("orange row 143", pomaranczowy, 143, kolor_rgb(128, 64, 0), kolor_rgb(254, 191, 127));
    row("orange row 285", pomaranczowy, 285, kolor_rgb(254, 128, 0), kolor_rgb(254, 127, 0));
    row("black row 0", 0, 0, 0, 0xFFFFFF);
    row("black row 143", 0, 143, 0, kolor_rgb(127, 127, 127));
    row("black row 285", 0, 285, 0, 0);
    row("white row 0", 0xFFFFFF, 0, 0, 0xFFFFFF);
    row("white row 142", 0xFFFFFF, 142, kolor_rgb(127, 127, 127), 0xFFFFFF);
    row("white row 143", 0xFFFFFF, 143, kolor_rgb(128, 128, 128), kolor_rgb(254, 254, 254));
    row("white row 285", 0xFFFFFF, 285, kolor_rgb(254, 254, 254), kolor_rgb(254, 254, 254));
}

void TstPaski::strip() {
    QFETCH(uint, kolor);
    QFETCH(int, y);
    QFETCH(uint, lewy);
    QFETCH(uint, prawy);
    form->ustaw_kolor_wybrany(kolor);
    form->Odswiez(false);
    const QImage obraz = ok->PnBiel->grab().toImage();
    QCOMPARE(obraz.size(), QSize(34, 286));
    for (int x = 0; x < 34; ++x) {
        const QRgb oczekiwany = rgb(x <= 16 ? lewy : prawy);
        if (obraz.pixel(x, y) != oczekiwany)
            QFAIL(qPrintable(QStringLiteral("pixel (%1, %2) is %3, expected %4")
                                 .arg(x)
                                 .arg(y)
                                 .arg(opis(obraz.pixel(x, y)), opis(oczekiwany))));
    }
}

void TstPaski::cursorOverStrip_data() {
    QTest::addColumn<QPoint>("wzgledem");
    QTest::addColumn<bool>("nad");
    QTest::newRow("top-left pixel") << QPoint(0, 0) << true;
    QTest::newRow("bottom-right pixel") << QPoint(33, 285) << true;
    QTest::newRow("column right of the box counts") << QPoint(34, 100) << true;
    QTest::newRow("row below the box counts") << QPoint(10, 286) << true;
    QTest::newRow("corner past both ends counts") << QPoint(34, 286) << true;
    QTest::newRow("column left of the box") << QPoint(-1, 100) << false;
    QTest::newRow("row above the box") << QPoint(10, -1) << false;
    QTest::newRow("two columns right") << QPoint(35, 100) << false;
    QTest::newRow("two rows below") << QPoint(10, 287) << false;
}

void TstPaski::cursorOverStrip() {
    QFETCH(QPoint, wzgledem);
    QFETCH(bool, nad);
    pokaz();
    const qreal dpr = ok->PnBiel->devicePixelRatioF();
    const QPoint rog = (QPointF(ok->PnBiel->mapToGlobal(QPoint(0, 0))) * dpr).toPoint();
    ekranTestu->kursor_ = rog + wzgledem;
    QCOMPARE(kursor_nad(*czytnik, ok->PnBiel), nad);
}

void TstPaski::stripHoldsStillUnderCursor() {
    pokaz();
    int rysowania = 0;
    const auto rysuj = ok->PnBiel->OnPaint;
    ok->PnBiel->OnPaint = [&](TPaintBox* s, QPainter& p) {
        ++rysowania;
        rysuj(s, p);
    };
    const QPoint rog = ok->PnBiel->mapToGlobal(QPoint(0, 0));

    ekranTestu->kursor_ = rog + QPoint(5, 100);
    form->Odswiez(false);
    QCOMPARE(rysowania, 0);
    form->Odswiez(true);
    QCOMPARE(rysowania, 1);

    ekranTestu->kursor_ = rog + QPoint(40, 100);
    form->Odswiez(false);
    QCOMPARE(rysowania, 2);

    ekranTestu->kursor_.reset(); // an unreadable cursor is not over the strip
    QVERIFY(!kursor_nad(*czytnik, ok->PnBiel));
    form->Odswiez(false);
    QCOMPARE(rysowania, 3);
}

void TstPaski::clickOnStripRebuildsIt() {
    pokaz();
    form->ustaw_kolor_wybrany(pomaranczowy);
    form->Odswiez(false);
    const QPoint punkt(5, 143);
    const QPoint rog = ok->PnBiel->mapToGlobal(QPoint(0, 0));
    // The desktop shows the strip as painted; the click reads the pixel under the cursor.
    QImage pulpit(rog.x() + 100, rog.y() + 400, QImage::Format_RGB32);
    pulpit.fill(Qt::magenta);
    const QImage pasek = ok->PnBiel->grab().toImage().convertToFormat(QImage::Format_RGB32);
    for (int y = 0; y < pasek.height(); ++y)
        for (int x = 0; x < pasek.width(); ++x)
            pulpit.setPixel(rog.x() + x, rog.y() + y, pasek.pixel(x, y));
    ekranTestu->pulpit_ = pulpit;
    ekranTestu->kursor_ = rog + punkt;

    int rysowania = 0;
    TColor rysowanyKolor = 0;
    const auto rysuj = ok->PnBiel->OnPaint;
    ok->PnBiel->OnPaint = [&](TPaintBox* s, QPainter& p) {
        ++rysowania;
        rysowanyKolor =
            kolor_rgb(form->wybrany().KolorR(), form->wybrany().KolorG(), form->wybrany().KolorB());
        rysuj(s, p);
    };

    QTest::mouseClick(ok->PnBiel, Qt::LeftButton, {}, punkt);
    const TColor cien = kolor_rgb(128, 64, 0); // row 143 of orange's shades
    QCOMPARE(form->kolor_wybrany(), cien);
    // Repainted around the new colour although the cursor rests on it.
    QCOMPARE(rysowania, 1);
    QCOMPARE(rysowanyKolor, cien);
    QCOMPARE(ok->PnBiel->grab().toImage().pixel(0, 143), rgb(kolor_rgb(64, 32, 0)));
}

QTEST_MAIN(TstPaski)
#include "tst_paski.moc"
