// The water swatch in the main window: its switches, the colour dialog and stirring by the mouse.
#include "app/form1.h"
#include "app/program.h"
#include "controls/tpaintbox.h"
#include "controls/tshape.h"
#include "screen/ekran_falszywy.h"
#include "tests/kontrolki_okna.h"
#include "tests/woda_testowa.h"
#include <QApplication>
#include <QCheckBox>
#include <QColorDialog>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPixmap>
#include <QScreen>
#include <QTest>
#include <QTimer>

namespace {

using woda_testowa::Krople;
using woda_testowa::plaska;

// A movement message as the window system delivers it; QTest::mouseMove loses the first one
// and rounds positions under a scale factor.
void ruch(QWidget* w, QPoint local) {
    QMouseEvent e(QEvent::MouseMove, QPointF(local), QPointF(w->mapToGlobal(local)), Qt::NoButton,
                  Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(w, &e);
}

} // namespace

class TstWoda : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void switches_data();
    void switches();
    void pausedPoolKeepsItsRipples();
    void poolIsDrawnInTheColour();
    void anyButtonOpensTheColourDialog_data();
    void anyButtonOpensTheColourDialog();
    void cursorOverThePool_data();
    void cursorOverThePool();
    void firstMoveOntoThePoolMakesNoStroke();

private:
    // Puts the fake cursor on `local` of `w`, in the screen's device pixels.
    void kursorNa(QWidget* w, QPoint local);

    std::unique_ptr<EkranDostep> czytnik; // the window's screen, which outlives it
    std::unique_ptr<TForm1> form;
    std::unique_ptr<KontrolkiOkna> ok;
    EkranFalszywy* ekranTestu = nullptr;
    Krople* krople = nullptr;
};

void TstWoda::init() {
    auto e = std::make_unique<EkranFalszywy>();
    ekranTestu = e.get();
    ekranTestu->kursor_ = QPoint(-500, -500);
    czytnik = std::move(e);
    form = std::make_unique<TForm1>(*czytnik);
    ok = std::make_unique<KontrolkiOkna>(*form);
    auto k = std::make_unique<Krople>();
    krople = k.get();
    form->woda().ustawLosowanie(std::move(k));
    form->move(0, 0);
    form->show();
    QVERIFY(QTest::qWaitForWindowExposed(form.get()));
    // The tests tick by hand.
    ok->TimerWoda->stop();
}

void TstWoda::cleanup() {
    ok.reset();
    form.reset();
    czytnik.reset();
}

void TstWoda::kursorNa(QWidget* w, QPoint local) {
    const QPoint globalny = w->mapToGlobal(local);
    const QScreen* s = w->screen();
    const QPoint poczatek = s->geometry().topLeft();
    ekranTestu->kursor_ = poczatek + (globalny - poczatek) * s->devicePixelRatio();
}

void TstWoda::switches_data() {
    QTest::addColumn<bool>("animacja");
    QTest::addColumn<bool>("deszcz");
    QTest::newRow("animation and rain") << true << true;
    QTest::newRow("animation without rain") << true << false;
    QTest::newRow("still pool, rain kept checked") << false << true;
    QTest::newRow("still pool, no rain") << false << false;
}

void TstWoda::switches() {
    QFETCH(bool, animacja);
    QFETCH(bool, deszcz);
    ok->TimerWoda->start();
    // Each box goes through a change, so that its handler runs on the way to the state of the row.
    ok->chRuch2->setChecked(!deszcz);
    ok->chRuch2->setChecked(deszcz);
    ok->chRuch->setChecked(!animacja);
    ok->chRuch->setChecked(animacja);

    QCOMPARE(form->ustawienia().animacja, animacja);
    QCOMPARE(form->ustawienia().animacja2, deszcz);
    QCOMPARE(ok->TimerWoda->isActive(), animacja);
    QCOMPARE(ok->PnWoda->isVisible(), animacja);
    QCOMPARE(ok->Kolor->isVisible(), !animacja);
    QCOMPARE(ok->chRuch2->isEnabled(), animacja);
    QCOMPARE(ok->chRuch2->isChecked(), deszcz);

    // A tick rains by the check mark, whatever the persisted copy says: the mark turned without its
    // handler, the copy says the opposite.
    ok->TimerWoda->stop();
    {
        const QSignalBlocker bez_obslugi(ok->chRuch2);
        ok->chRuch2->setChecked(!deszcz);
    }
    QCOMPARE(form->ustawienia().animacja2, deszcz);
    krople->padaj = true;
    form->TimerWodaTimer();
    QCOMPARE(krople->losowania, !deszcz ? 4 : 0);
    QCOMPARE(plaska(form->woda().Woda()), deszcz);
}

void TstWoda::pausedPoolKeepsItsRipples() {
    ok->TimerWoda->start();
    form->woda().Woda()(30, 40).Predkosc = -2.0;
    ok->chRuch->setChecked(false);
    QTest::qWait(200);
    QCOMPARE(form->woda().Woda()(30, 40).Predkosc, -2.0);
    QCOMPARE(form->woda().Woda()(30, 40).Poziom, 0.0);
    ok->chRuch->setChecked(true);
    QVERIFY(ok->TimerWoda->isActive());
    QTRY_VERIFY(form->woda().Woda()(30, 40).Poziom < 0.0);
}

void TstWoda::poolIsDrawnInTheColour() {
    form->ustaw_kolor_wybrany(kolor_rgb(10, 120, 230));
    form->Odswiez(false);
    const uchar* piksele = form->woda().ObrazWody().constBits();
    form->TimerWodaTimer();
    form->TimerWodaTimer();
    // Drawn in place each tick: the picture is neither reallocated nor left shared.
    QCOMPARE(form->woda().ObrazWody().constBits(), piksele);
    QVERIFY(form->woda().ObrazWody().isDetached());
    form->woda().Woda()(20, 30).Poziom = 0.25; // 7.5 brighter
    const QImage obraz = ok->PnWoda->grab().toImage();
    const qreal dpr = obraz.devicePixelRatio();
    auto px = [&](int x, int y) { return obraz.pixel(int(x * dpr), int(y * dpr)) | 0xFF000000u; };
    QCOMPARE(px(0, 0), qRgb(0, 0, 0));
    QCOMPARE(px(185, 136), qRgb(0, 0, 0));
    QCOMPARE(px(100, 100), qRgb(10, 120, 230));
    QCOMPARE(px(61, 41), qRgb(18, 128, 238));
}

void TstWoda::anyButtonOpensTheColourDialog_data() {
    QTest::addColumn<Qt::MouseButton>("przycisk");
    QTest::addColumn<bool>("zatwierdz");
    QTest::newRow("left button, confirmed") << Qt::LeftButton << true;
    QTest::newRow("right button, confirmed") << Qt::RightButton << true;
    QTest::newRow("middle button, cancelled") << Qt::MiddleButton << false;
}

void TstWoda::anyButtonOpensTheColourDialog() {
    QFETCH(Qt::MouseButton, przycisk);
    QFETCH(bool, zatwierdz);
    const TColor poprzedni = kolor_rgb(0x33, 0x66, 0x99);
    const TColor nowy = kolor_rgb(0xC0, 0x10, 0x20);
    form->ustaw_kolor_wybrany(poprzedni);

    bool otwarty = false;
    QColor zastany;
    QTimer::singleShot(0, this, [&] {
        otwarty = QApplication::activeModalWidget() == ok->ColorDialog1();
        zastany = ok->ColorDialog1()->currentColor();
        ok->ColorDialog1()->setCurrentColor(do_qcolor(nowy));
        if (zatwierdz)
            ok->ColorDialog1()->accept();
        else
            ok->ColorDialog1()->reject();
    });
    QTest::mousePress(ok->PnWoda, przycisk, {}, QPoint(90, 60));

    QVERIFY(otwarty);
    QCOMPARE(zastany, do_qcolor(poprzedni));
    const TColor wynik = zatwierdz ? nowy : poprzedni;
    QCOMPARE(form->kolor_wybrany(), wynik);
    // The readouts were refreshed either way.
    QCOMPARE(form->wybrany().KolorR(), kolor_r(wynik));
    QCOMPARE(form->wybrany().KolorG(), kolor_g(wynik));
    QCOMPARE(form->wybrany().KolorB(), kolor_b(wynik));
}

void TstWoda::cursorOverThePool_data() {
    QTest::addColumn<QString>("gdzie");
    QTest::addColumn<bool>("nad");
    QTest::newRow("on the pool") << "pool" << true;
    QTest::newRow("on the pool while it is disabled") << "disabled pool" << true;
    QTest::newRow("on a disabled control lying over the pool") << "cover" << false;
    QTest::newRow("on another control") << "check box" << false;
    QTest::newRow("outside the window") << "outside" << false;
    QTest::newRow("cursor cannot be read") << "unreadable" << false;
}

void TstWoda::cursorOverThePool() {
    QFETCH(QString, gdzie);
    QFETCH(bool, nad);
    auto* przykrywka = new QLabel(QStringLiteral("x"), ok->pnlKolor);
    przykrywka->setGeometry(100, 80, 30, 20);
    przykrywka->setEnabled(false);
    przykrywka->show();
    przykrywka->raise();

    if (gdzie == "pool" || gdzie == "disabled pool")
        kursorNa(ok->PnWoda, QPoint(40, 30));
    if (gdzie == "disabled pool")
        ok->PnWoda->setEnabled(false);
    if (gdzie == "cover")
        kursorNa(przykrywka, QPoint(5, 5));
    if (gdzie == "check box")
        kursorNa(ok->chRuch, QPoint(5, 5));
    if (gdzie == "outside")
        kursorNa(form.get(), QPoint(-40, 700));
    if (gdzie == "unreadable")
        ekranTestu->kursor_ = std::nullopt;

    form->TimerWodaTimer();
    QCOMPARE(form->woda().MyszNadWoda(), nad);
    QCOMPARE(form->woda().MyszNadWodaPoprz(), false);
    form->TimerWodaTimer();
    QCOMPARE(form->woda().MyszNadWodaPoprz(), nad);
}

void TstWoda::firstMoveOntoThePoolMakesNoStroke() {
    // The latest check found the cursor elsewhere.
    kursorNa(ok->chRuch, QPoint(5, 5));
    form->TimerWodaTimer();
    QVERIFY(!form->woda().MyszNadWoda());

    kursorNa(ok->PnWoda, QPoint(20, 21));
    ruch(ok->PnWoda, QPoint(20, 21));
    QCOMPARE(form->woda().PozMyszy(), QPoint(20, 21));
    QVERIFY(form->woda().MyszNadWoda());
    QVERIFY(plaska(form->woda().Woda()));

    // The next movement strokes from there: 40 pixels right, -2 along row 10, columns 10 to 30.
    kursorNa(ok->PnWoda, QPoint(60, 21));
    ruch(ok->PnWoda, QPoint(60, 21));
    QCOMPARE(form->woda().PozMyszyPoprz(), QPoint(20, 21));
    for (int j = 0; j < form->woda().SzerWody(); ++j)
        QCOMPARE(form->woda().Woda()(10, j).Predkosc, j >= 10 && j <= 30 ? -2.0 : 0.0);
    QCOMPARE(form->woda().Woda()(11, 20).Predkosc, 0.0);
}

int main(int argc, char** argv) {
    // Device pixels twice the logical ones, so that the cursor's conversion is exercised.
    qputenv("QT_SCALE_FACTOR", "2");
    QApplication app(argc, argv);
    przygotuj_aplikacje();
    TstWoda t;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&t, argc, argv);
}

#include "tst_woda.moc"
