// The glyph button's transitions: each event's new state and whether what the button shows
// changes, so that it is repainted exactly then.
#include "controls/stan_przycisku.h"
#include <QTest>

Q_DECLARE_METATYPE(StanPrzycisku)
Q_DECLARE_METATYPE(UstawieniaPrzycisku)
Q_DECLARE_METATYPE(ZdarzeniePrzycisku)

namespace {
StanPrzycisku stan(TGlyphState s, bool down = false, bool tracking = false, bool mouseOver = false) {
    return {s, tracking, mouseOver, down};
}
using R = RodzajZdarzenia;
} // namespace

class TstStanPrzycisku : public QObject {
    Q_OBJECT
private slots:
    void transition_data();
    void transition();
};

void TstStanPrzycisku::transition_data() {
    QTest::addColumn<StanPrzycisku>("przed");
    QTest::addColumn<UstawieniaPrzycisku>("ustawienia");
    QTest::addColumn<ZdarzeniePrzycisku>("zdarzenie");
    QTest::addColumn<StanPrzycisku>("po");
    QTest::addColumn<bool>("odmaluj");
    const UstawieniaPrzycisku przelacznik{1, true, true, true}; // a flat toggle, as btnPobieraj
    const UstawieniaPrzycisku zwykly{0, false, true, true};     // a flat push button
    const UstawieniaPrzycisku bezWszystkichGora{1, false, true, true};
    const UstawieniaPrzycisku ramka{1, true, false, true};
    const UstawieniaPrzycisku wylaczony{1, true, true, false};

    // The key toggles a button the pointer rests on: the latched look shows at once, hot or not.
    QTest::newRow("Down true from hot")
        << stan(gsHot, false, false, true) << przelacznik << ZdarzeniePrzycisku{R::ustaw_down, false, true}
        << stan(gsLatched, true, false, true) << true;
    QTest::newRow("Down true from up")
        << stan(gsUp) << przelacznik << ZdarzeniePrzycisku{R::ustaw_down, false, true}
        << stan(gsLatched, true) << true;
    QTest::newRow("Down false") << stan(gsLatched, true) << przelacznik
                                << ZdarzeniePrzycisku{R::ustaw_down, false, false} << stan(gsUp) << true;
    QTest::newRow("Down true on a push button")
        << stan(gsUp) << zwykly << ZdarzeniePrzycisku{R::ustaw_down, false, true} << stan(gsUp) << false;
    QTest::newRow("latched without all-up stays")
        << stan(gsLatched, true) << bezWszystkichGora << ZdarzeniePrzycisku{R::ustaw_down, false, false}
        << stan(gsLatched, true) << false;
    QTest::newRow("Down true while disabled: shows disabled still")
        << stan(gsDisabled) << wylaczony << ZdarzeniePrzycisku{R::ustaw_down, false, true}
        << stan(gsLatched, true) << false;

    QTest::newRow("press") << stan(gsHot, false, false, true) << zwykly << ZdarzeniePrzycisku{R::wcisniecie}
                           << stan(gsDown, false, true, true) << true;
    QTest::newRow("press on a latched toggle")
        << stan(gsLatched, true, false, true) << przelacznik << ZdarzeniePrzycisku{R::wcisniecie}
        << stan(gsLatched, true, true, true) << false;
    QTest::newRow("press while disabled")
        << stan(gsDisabled) << wylaczony << ZdarzeniePrzycisku{R::wcisniecie} << stan(gsDisabled) << false;
    QTest::newRow("dragged out") << stan(gsDown, false, true, true) << zwykly
                                 << ZdarzeniePrzycisku{R::ruch_sledzony, false}
                                 << stan(gsUp, false, true, true) << true;
    QTest::newRow("dragged back") << stan(gsUp, false, true, true) << zwykly
                                  << ZdarzeniePrzycisku{R::ruch_sledzony, true}
                                  << stan(gsDown, false, true, true) << true;
    QTest::newRow("moved within") << stan(gsDown, false, true, true) << zwykly
                                  << ZdarzeniePrzycisku{R::ruch_sledzony, true}
                                  << stan(gsDown, false, true, true) << false;

    QTest::newRow("push button released inside")
        << stan(gsDown, false, true, true) << zwykly << ZdarzeniePrzycisku{R::puszczenie, true} << stan(gsUp)
        << true;
    // Released outside before any move told it so: the held-down look must not stay.
    QTest::newRow("push button released outside")
        << stan(gsDown, false, true, true) << zwykly << ZdarzeniePrzycisku{R::puszczenie, false} << stan(gsUp)
        << true;
    QTest::newRow("toggle released inside latches")
        << stan(gsDown, false, true, true) << przelacznik << ZdarzeniePrzycisku{R::puszczenie, true}
        << stan(gsLatched, true, false, true) << true;
    QTest::newRow("latched toggle released inside lets go")
        << stan(gsLatched, true, true, true) << przelacznik << ZdarzeniePrzycisku{R::puszczenie, true}
        << stan(gsUp, false, false, true) << true;
    QTest::newRow("latched toggle released outside stays")
        << stan(gsLatched, true, true) << przelacznik << ZdarzeniePrzycisku{R::puszczenie, false}
        << stan(gsLatched, true) << false;
    QTest::newRow("release without tracking")
        << stan(gsHot, false, false, true) << zwykly << ZdarzeniePrzycisku{R::puszczenie, true}
        << stan(gsHot, false, false, true) << false;

    QTest::newRow("enter") << stan(gsUp) << zwykly << ZdarzeniePrzycisku{R::wejscie, false, true}
                           << stan(gsHot, false, false, true) << true;
    QTest::newRow("enter a latched toggle")
        << stan(gsLatched, true) << przelacznik << ZdarzeniePrzycisku{R::wejscie, false, true}
        << stan(gsLatched, true, false, true) << false;
    QTest::newRow("enter while another window holds the mouse")
        << stan(gsUp) << zwykly << ZdarzeniePrzycisku{R::wejscie, false, false} << stan(gsHot) << false;
    QTest::newRow("enter in framed mode")
        << stan(gsUp) << ramka << ZdarzeniePrzycisku{R::wejscie, false, true} << stan(gsHot) << false;
    QTest::newRow("leave") << stan(gsHot, false, false, true) << zwykly << ZdarzeniePrzycisku{R::wyjscie}
                           << stan(gsUp) << true;
    QTest::newRow("leave a latched toggle")
        << stan(gsLatched, true, false, true) << przelacznik << ZdarzeniePrzycisku{R::wyjscie}
        << stan(gsLatched, true) << false;
    QTest::newRow("recheck: under the pointer")
        << stan(gsUp) << zwykly << ZdarzeniePrzycisku{R::przeglad_najechania, true, true}
        << stan(gsHot, false, false, true) << true;
    QTest::newRow("recheck: elsewhere")
        << stan(gsHot, false, false, true) << zwykly
        << ZdarzeniePrzycisku{R::przeglad_najechania, false, true} << stan(gsUp) << true;
    QTest::newRow("recheck: framed does nothing")
        << stan(gsUp) << ramka << ZdarzeniePrzycisku{R::przeglad_najechania, true, true} << stan(gsUp)
        << false;

    QTest::newRow("released by its group") << stan(gsLatched, true) << przelacznik
                                           << ZdarzeniePrzycisku{R::zwolnienie_grupy} << stan(gsUp) << true;
    QTest::newRow("group, not down") << stan(gsHot, false, false, true) << przelacznik
                                     << ZdarzeniePrzycisku{R::zwolnienie_grupy}
                                     << stan(gsHot, false, false, true) << false;

    // A click from a key or a command: the toggle flips as a mouse click flips it, with no pressed look.
    QTest::newRow("key click latches an up toggle")
        << stan(gsUp) << przelacznik << ZdarzeniePrzycisku{R::klikniecie} << stan(gsLatched, true) << true;
    QTest::newRow("key click releases a latched toggle under the pointer")
        << stan(gsLatched, true, false, true) << przelacznik << ZdarzeniePrzycisku{R::klikniecie}
        << stan(gsUp, false, false, true) << true;
    QTest::newRow("key click keeps a latched toggle without all-up")
        << stan(gsLatched, true) << bezWszystkichGora << ZdarzeniePrzycisku{R::klikniecie}
        << stan(gsLatched, true) << false;
    QTest::newRow("key click on a push button changes nothing")
        << stan(gsHot, false, false, true) << zwykly << ZdarzeniePrzycisku{R::klikniecie}
        << stan(gsHot, false, false, true) << false;
    QTest::newRow("key click while disabled")
        << stan(gsDisabled) << wylaczony << ZdarzeniePrzycisku{R::klikniecie} << stan(gsDisabled) << false;

    QTest::newRow("disabled while tracking")
        << stan(gsDown, false, true, true) << wylaczony << ZdarzeniePrzycisku{R::zmiana_enabled}
        << stan(gsDisabled, false, false, true) << true;
    QTest::newRow("enabled, down") << stan(gsDisabled, true) << przelacznik
                                   << ZdarzeniePrzycisku{R::zmiana_enabled} << stan(gsLatched, true) << true;
    QTest::newRow("enabled, up") << stan(gsDisabled) << przelacznik << ZdarzeniePrzycisku{R::zmiana_enabled}
                                 << stan(gsUp) << true;
}

void TstStanPrzycisku::transition() {
    QFETCH(StanPrzycisku, przed);
    QFETCH(UstawieniaPrzycisku, ustawienia);
    QFETCH(ZdarzeniePrzycisku, zdarzenie);
    QFETCH(StanPrzycisku, po);
    QFETCH(bool, odmaluj);
    const PrzejsciePrzycisku p = przejscie_przycisku(przed, ustawienia, zdarzenie);
    QCOMPARE(int(p.stan.ButtonState), int(po.ButtonState));
    QCOMPARE(p.stan.Down, po.Down);
    QCOMPARE(p.stan.Tracking, po.Tracking);
    QCOMPARE(p.stan.MouseOver, po.MouseOver);
    QCOMPARE(p.odmaluj, odmaluj);
}

QTEST_APPLESS_MAIN(TstStanPrzycisku)
#include "tst_stan_przycisku.moc"
