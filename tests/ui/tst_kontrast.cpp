// The contrast window: it follows the picked colour live, its levels and ratio for known pairs, the
// one-click fix that makes the nearest passing colour the selected one, a palette cell pinned from
// the command menu, and what a screen reader reads of it.
#include "app/form1.h"
#include "app/menu_polecen.h"
#include "app/narzedzia_okna.h"
#include "app/program.h"
#include "colour/kontrast.h"
#include "colour/odczyty.h"
#include "kontrast/okno_kontrastu.h"
#include "kontrast/wartosc_dostepna.h"
#include "screen/ekran_falszywy.h"
#include "tests/kontrolki_okna.h"
#include <QAccessible>
#include <QMenu>
#include <QPushButton>
#include <QTest>

namespace {

EkranFalszywy* pulpit = nullptr;

// Picks the colour from the fake desktop with one tick, as the pipette does.
void pobierz(TForm1& f, TColor c) {
    pulpit->pulpit_.fill(do_qcolor(c));
    f.TimerPobierzTimer();
}

QString pokazane(const OknoKontrastu* k, const char* nazwa) {
    return kontrolka<WartoscDostepna>(*k, nazwa)->text();
}

} // namespace

class TstKontrast : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();
    void followsThePickedColour_data();
    void followsThePickedColour();
    void oneClickToThePassingColour_data();
    void oneClickToThePassingColour();
    void paletteCellPinnedFromTheMenu();
    void everyValueReadWithItsCaption();
    void ratioShownCutNotRounded_data();
    void ratioShownCutNotRounded();

private:
    std::unique_ptr<EkranFalszywy> ekran_;
    std::unique_ptr<TForm1> form;
};

void TstKontrast::initTestCase() {
    przygotuj_aplikacje();
    QApplication::setEffectEnabled(Qt::UI_AnimateMenu, false);
    auto e = std::make_unique<EkranFalszywy>(QImage(64, 64, QImage::Format_RGB32));
    e->kursor_ = QPoint(10, 10);
    pulpit = e.get();
    ekran_ = std::move(e);
}

void TstKontrast::init() {
    form = std::make_unique<TForm1>(*ekran_);
    form->show();
    // Picking on: the selected colour is the pixel under the cursor, read at each tick.
    auto* pobieraj = kontrolka<TPUXButton>(*form, "btnPobieraj");
    if (!pobieraj->Down()) {
        pobieraj->setDown(true);
        pobieraj->Click();
    }
}

void TstKontrast::cleanup() {
    form.reset();
}

void TstKontrast::followsThePickedColour_data() {
    // Reference pairs: the ratios and levels any WCAG checker gives for them.
    QTest::addColumn<TColor>("tlo");
    QTest::addColumn<TColor>("tekst");
    QTest::addColumn<QString>("wspolczynnik");
    QTest::addColumn<QString>("oceny"); // AA text, AA large, AAA text, AAA large, AA interface
    QTest::newRow("black on white") << TColor(0xFFFFFF) << TColor(0x000000) << "21.00:1"
                                    << "11111";
    QTest::newRow("white on black") << TColor(0x000000) << TColor(0xFFFFFF) << "21.00:1"
                                    << "11111";
    QTest::newRow("#777777 on white") << TColor(0xFFFFFF) << TColor(0x777777) << "4.47:1"
                                      << "01001";
    QTest::newRow("#767676 on white") << TColor(0xFFFFFF) << TColor(0x767676) << "4.54:1"
                                      << "11011";
    QTest::newRow("same colour") << TColor(0x3366CC) << TColor(0x3366CC) << "1.00:1"
                                 << "00000";
    QTest::newRow("#595959 on white") << TColor(0xFFFFFF) << TColor(0x595959) << "7.00:1"
                                      << "11111";
}

void TstKontrast::followsThePickedColour() {
    QFETCH(TColor, tlo);
    QFETCH(TColor, tekst);
    QFETCH(QString, wspolczynnik);
    QFETCH(QString, oceny);
    pobierz(*form, tlo);
    OknoKontrastu* k = pokaz_kontrast(*form); // pins the selected colour
    QCOMPARE(k->przypiety(), tlo);

    // Picked while the window shows: it follows at the tick, the pinned colour stays.
    pobierz(*form, tekst);
    QCOMPARE(k->wybrany(), tekst);
    QCOMPARE(k->przypiety(), tlo);
    QCOMPARE(pokazane(k, "lbWybrany"), odczyty_koloru(tekst)[0]);
    QCOMPARE(pokazane(k, "lbPrzypiety"), odczyty_koloru(tlo)[0]);
    QCOMPARE(pokazane(k, "lbWspolczynnik"), wspolczynnik);
    const char* nazwy[5] = {"lbAaTekst", "lbAaDuzy", "lbAaaTekst", "lbAaaDuzy", "lbAaInterfejs"};
    for (int i = 0; i < 5; ++i)
        QCOMPARE(pokazane(k, nazwy[i]),
                 oceny[i] == QLatin1Char('1') ? QStringLiteral("spełnia") : QStringLiteral("nie spełnia"));
    // APCA: dark text on a light background is positive, the reverse negative, equal colours 0.
    const double lc = pokazane(k, "lbApca").toDouble();
    QCOMPARE(lc > 0, luminancja_wzgledna(tekst) < luminancja_wzgledna(tlo) && tlo != tekst);
    QCOMPARE(lc<0, luminancja_wzgledna(tekst)> luminancja_wzgledna(tlo));
    // The sample text is drawn in the selected colour on the pinned one.
    const QImage podglad = kontrolka<QLabel>(*k, "podglad")->grab().toImage();
    QCOMPARE(podglad.pixelColor(1, 1), do_qcolor(tlo));
}

void TstKontrast::oneClickToThePassingColour_data() {
    QTest::addColumn<TColor>("tlo");
    QTest::addColumn<TColor>("tekst");
    QTest::newRow("grey on white") << TColor(0xFFFFFF) << TColor(0x777777);
    QTest::newRow("orange on white") << TColor(0xFFFFFF) << kolor_rgb(255, 128, 0);
    QTest::newRow("blue on black") << TColor(0x000000) << kolor_rgb(30, 60, 160);
}

void TstKontrast::oneClickToThePassingColour() {
    QFETCH(TColor, tlo);
    QFETCH(TColor, tekst);
    pobierz(*form, tlo);
    OknoKontrastu* k = pokaz_kontrast(*form);
    pobierz(*form, tekst);
    auto* pobieraj = kontrolka<TPUXButton>(*form, "btnPobieraj");
    pobieraj->setDown(false); // picking off, or the next tick takes the screen's colour again
    pobieraj->Click();

    auto* ustaw = kontrolka<QPushButton>(*k, "btnUstawZgodny");
    QVERIFY(ustaw->isEnabled());
    const std::optional<TColor> zgodny = najblizszy_zgodny_aa(tekst, tlo);
    QVERIFY(zgodny);
    QCOMPARE(pokazane(k, "lbZgodny"), odczyty_koloru(*zgodny)[0]);
    QTest::mouseClick(ustaw, Qt::LeftButton);

    // The main window shows it as the selected colour, and the contrast window follows.
    QCOMPARE(form->kolor_wybrany(), *zgodny);
    QCOMPARE(kontrolka<TStaticText>(*form, "St1")->text(), odczyty_koloru(*zgodny)[0]);
    QCOMPARE(k->wybrany(), *zgodny);
    QVERIFY(wspolczynnik_kontrastu(*zgodny, tlo) >= 4.5);
    QCOMPARE(pokazane(k, "lbAaTekst"), QStringLiteral("spełnia"));
    QVERIFY(!ustaw->isEnabled());
}

void TstKontrast::paletteCellPinnedFromTheMenu() {
    const TColor pomaranczowy = kolor_rgb(255, 128, 0);
    form->zapamietane()[4] = pomaranczowy;
    pobierz(*form, 0x000000);
    QMenu* menu = zbuduj_menu(polecenia_okna(*form), form.get());
    QMenu* komorka = nullptr;
    for (QAction* a : menu->actions())
        if (a->menu() && a->text() == odczyty_koloru(pomaranczowy)[0])
            komorka = a->menu();
    QVERIFY(komorka);
    QAction* przypnij = nullptr;
    for (QAction* a : komorka->actions())
        if (a->text() == QStringLiteral("Przypina ten kolor w oknie kontrastu"))
            przypnij = a;
    QVERIFY(przypnij);
    przypnij->trigger();
    delete menu;

    auto* k = form->findChild<OknoKontrastu*>();
    QVERIFY(k && k->isVisible());
    QCOMPARE(k->przypiety(), pomaranczowy);
    QCOMPARE(k->wybrany(), TColor(0x000000));
    QCOMPARE(pokazane(k, "lbPrzypiety"), odczyty_koloru(pomaranczowy)[0]);
    QCOMPARE(kontrolka<QLabel>(*k, "probkaPrzypietego")->grab().toImage().pixelColor(5, 5),
             do_qcolor(pomaranczowy));

    // The window's own button pins the selected colour in its place.
    pobierz(*form, 0x123456);
    QTest::mouseClick(kontrolka<QPushButton>(*k, "btnPrzypnij"), Qt::LeftButton);
    QCOMPARE(k->przypiety(), TColor(0x123456));
}

void TstKontrast::everyValueReadWithItsCaption() {
    pobierz(*form, 0xFFFFFF);
    OknoKontrastu* k = pokaz_kontrast(*form);
    pobierz(*form, 0x777777);
    const QList<WartoscDostepna*> wartosci = k->findChildren<WartoscDostepna*>();
    QCOMPARE(wartosci.size(), 11);
    for (WartoscDostepna* w : wartosci) {
        QAccessibleInterface* i = QAccessible::queryAccessibleInterface(w);
        QVERIFY(i);
        QVERIFY2(!w->podpis().isEmpty() && !w->text().isEmpty(), qPrintable(w->objectName()));
        QCOMPARE(i->text(QAccessible::Name), w->podpis() + QStringLiteral(": ") + w->text());
        QCOMPARE(i->role(), QAccessible::StaticText);
        QVERIFY(i->state().focusable); // Tab reaches every value
    }
    // The result said when asked: the ratio and every level.
    const QString wynik = k->wynik();
    QVERIFY2(wynik.contains(QStringLiteral("4.47:1")) &&
                 wynik.contains(QStringLiteral("AA, tekst zwykły (4.5:1): nie spełnia")) &&
                 wynik.contains(QStringLiteral("AA, tekst duży (3:1): spełnia")),
             qPrintable(wynik));
}

void TstKontrast::ratioShownCutNotRounded_data() {
    QTest::addColumn<double>("wspolczynnik");
    QTest::addColumn<QString>("zapis");
    QTest::newRow("just below AA") << 4.4999 << "4.49:1";
    QTest::newRow("AA exactly") << 4.5 << "4.50:1";
    QTest::newRow("just below 7") << 6.996 << "6.99:1";
    QTest::newRow("lowest") << 1.0 << "1.00:1";
    QTest::newRow("highest") << 21.0 << "21.00:1";
}

void TstKontrast::ratioShownCutNotRounded() {
    QFETCH(double, wspolczynnik);
    QFETCH(QString, zapis);
    QCOMPARE(zapis_wspolczynnika(wspolczynnik), zapis);
}

QTEST_MAIN(TstKontrast)
#include "tst_kontrast.moc"
