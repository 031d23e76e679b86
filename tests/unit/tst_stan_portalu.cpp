// The portal reader's lifecycle: each event's new state, what the reader does and what the user
// is told, the portal's faults among them (a rejected token, a failure, a portal that restarts).
#include "screen/wayland/stan_portalu.h"
#include <QTest>

Q_DECLARE_METATYPE(StanPortalu)
Q_DECLARE_METATYPE(ZdarzeniePortalu)
Q_DECLARE_METATYPE(KomunikatPortalu)
Q_DECLARE_METATYPE(EtapPortalu)

namespace {
using E = EtapPortalu;
using Z = ZdarzeniePortalu;
using K = KomunikatPortalu;

struct Flagi {
    bool potrzebny = false, ponow = false, w_kolejce = false;
    bool jeden = false, x = false, blad = false; // said already
};

StanPortalu stan(E etap, Flagi f = {}) {
    return {etap, f.potrzebny, f.ponow, f.w_kolejce, f.jeden, f.x, f.blad};
}

constexpr Flagi wl{.potrzebny = true};
constexpr Flagi wl_kolejka{.potrzebny = true, .w_kolejce = true};
constexpr Flagi wyl_kolejka{.w_kolejce = true};
constexpr Flagi wl_ponow{.potrzebny = true, .ponow = true};
constexpr Flagi wyl_ponow{.ponow = true};
} // namespace

class TstStanPortalu : public QObject {
    Q_OBJECT
private slots:
    void transition_data();
    void transition();
    void sequence_data();
    void sequence();
};

void TstStanPortalu::transition_data() {
    QTest::addColumn<StanPortalu>("przed");
    QTest::addColumn<ZdarzeniePortalu>("zdarzenie");
    QTest::addColumn<StanPortalu>("po");
    QTest::addColumn<uint>("akcje");
    QTest::addColumn<KomunikatPortalu>("komunikat");

    // Switching on and off, and the wait that keeps the cast a while.
    QTest::newRow("switch-on asks from the event loop")
        << stan(E::czeka) << Z::wlaczenie << stan(E::pyta, wl_kolejka)
        << uint(zatrzymaj_zwloke | zapytaj_pozniej) << K::zaden;
    QTest::newRow("on again before the loop asks posts nothing more")
        << stan(E::pyta, wyl_kolejka) << Z::wlaczenie << stan(E::pyta, wl_kolejka) << uint(zatrzymaj_zwloke)
        << K::zaden;
    QTest::newRow("the loop asks while needed")
        << stan(E::pyta, wl_kolejka) << Z::pora_pytac << stan(E::pyta, wl) << uint(zapytaj) << K::zaden;
    QTest::newRow("switched off before the loop asks")
        << stan(E::pyta, wyl_kolejka) << Z::pora_pytac << stan(E::czeka) << 0u << K::zaden;
    QTest::newRow("off during a cast waits")
        << stan(E::dziala, wl) << Z::wylaczenie << stan(E::dziala) << uint(zacznij_zwloke) << K::zaden;
    QTest::newRow("off while asking waits too")
        << stan(E::pyta, wl) << Z::wylaczenie << stan(E::pyta) << uint(zacznij_zwloke) << K::zaden;
    QTest::newRow("off with nothing cast")
        << stan(E::tylko_x, wl_ponow) << Z::wylaczenie << stan(E::tylko_x, wyl_ponow) << 0u << K::zaden;
    QTest::newRow("the wait ends the cast")
        << stan(E::dziala) << Z::koniec_zwloki << stan(E::czeka) << uint(zamknij) << K::zaden;
    QTest::newRow("the wait leaves an open dialog to its answer")
        << stan(E::pyta) << Z::koniec_zwloki << stan(E::pyta) << uint(zacznij_zwloke) << K::zaden;
    QTest::newRow("the wait is over after on again")
        << stan(E::dziala, wl) << Z::koniec_zwloki << stan(E::dziala, wl) << 0u << K::zaden;
    QTest::newRow("on during the wait keeps the cast")
        << stan(E::dziala) << Z::wlaczenie << stan(E::dziala, wl) << uint(zatrzymaj_zwloke) << K::zaden;

    // The portal's answers.
    QTest::newRow("the cast runs") << stan(E::pyta, {.potrzebny = true, .blad = true}) << Z::cast_dziala
                                   << stan(E::dziala, wl) << 0u << K::zaden;
    QTest::newRow("the cast runs after a switch-off: the wait starts")
        << stan(E::pyta) << Z::cast_dziala << stan(E::dziala) << uint(zacznij_zwloke) << K::zaden;
    QTest::newRow("no pointer: one pick at a time for good")
        << stan(E::pyta, wl) << Z::bez_kursora << stan(E::jeden_na_raz, {.potrzebny = true, .jeden = true})
        << uint(zamknij) << K::jeden_na_raz;
    QTest::newRow("one pick at a time is said once")
        << stan(E::pyta, {.potrzebny = true, .jeden = true}) << Z::bez_kursora
        << stan(E::jeden_na_raz, {.potrzebny = true, .jeden = true}) << uint(zamknij) << K::zaden;
    QTest::newRow("refused: X windows, asked again at the next switch-on")
        << stan(E::pyta, wl) << Z::odmowa << stan(E::tylko_x, {.potrzebny = true, .ponow = true, .x = true})
        << uint(zamknij) << K::tylko_x;
    QTest::newRow("refused again: said once")
        << stan(E::pyta, {.potrzebny = true, .x = true}) << Z::odmowa
        << stan(E::tylko_x, {.potrzebny = true, .ponow = true, .x = true}) << uint(zamknij) << K::zaden;
    QTest::newRow("no portal: X windows for good")
        << stan(E::pyta, wl) << Z::brak_portalu << stan(E::tylko_x, {.potrzebny = true, .x = true})
        << uint(zamknij) << K::tylko_x;
    QTest::newRow("no colour picker either: X windows")
        << stan(E::jeden_na_raz, {.potrzebny = true, .jeden = true}) << Z::brak_portalu
        << stan(E::tylko_x, {.potrzebny = true, .jeden = true, .x = true}) << uint(zamknij) << K::tylko_x;
    // A failed request or a crashed backend says nothing of what the desktop offers.
    QTest::newRow("failed: asked again, not one pick at a time")
        << stan(E::pyta, wl) << Z::blad << stan(E::tylko_x, {.potrzebny = true, .ponow = true, .blad = true})
        << uint(zamknij) << K::blad;
    QTest::newRow("failed again before any cast: not said again")
        << stan(E::pyta, {.potrzebny = true, .blad = true}) << Z::blad
        << stan(E::tylko_x, {.potrzebny = true, .ponow = true, .blad = true}) << uint(zamknij) << K::zaden;
    QTest::newRow("token rejected: dropped and asked again without it")
        << stan(E::pyta, wl) << Z::token_odrzucony << stan(E::pyta, wl_kolejka)
        << uint(zamknij | zapomnij_token | zapytaj_pozniej) << K::zaden;
    QTest::newRow("token rejected after a switch-off: dropped, asked at the next switch-on")
        << stan(E::pyta) << Z::token_odrzucony << stan(E::czeka) << uint(zamknij | zapomnij_token)
        << K::zaden;

    // What a switch-on asks again.
    QTest::newRow("after a refusal or failure, on asks again")
        << stan(E::tylko_x, wyl_ponow) << Z::wlaczenie << stan(E::pyta, wl_kolejka)
        << uint(zatrzymaj_zwloke | zapytaj_pozniej) << K::zaden;
    QTest::newRow("without a portal, on asks nothing")
        << stan(E::tylko_x) << Z::wlaczenie << stan(E::tylko_x, wl) << uint(zatrzymaj_zwloke) << K::zaden;
    QTest::newRow("one pick at a time, on asks nothing")
        << stan(E::jeden_na_raz) << Z::wlaczenie << stan(E::jeden_na_raz, wl) << uint(zatrzymaj_zwloke)
        << K::zaden;

    // The desktop ends the cast.
    QTest::newRow("the desktop stops the cast")
        << stan(E::dziala, wl) << Z::zamknieta << stan(E::czeka, wl) << uint(zamknij) << K::przerwany;
    QTest::newRow("the desktop closes the session while asked")
        << stan(E::pyta, wl) << Z::zamknieta << stan(E::czeka, wl) << uint(zamknij) << K::przerwany;

    // The portal's name changes owner: the old one's requests and sessions are gone.
    QTest::newRow("portal restarted during a cast")
        << stan(E::dziala, wl) << Z::portal_zniknal << stan(E::czeka, wl) << uint(zamknij)
        << K::portal_od_nowa_cast;
    QTest::newRow("portal restarted while its dialog is open")
        << stan(E::pyta, wl) << Z::portal_zniknal << stan(E::tylko_x, wl_ponow) << uint(zamknij)
        << K::portal_od_nowa;
    QTest::newRow("portal restarted while its dialog is open, switched off")
        << stan(E::pyta) << Z::portal_zniknal << stan(E::czeka, wyl_ponow) << uint(zamknij)
        << K::portal_od_nowa;
    QTest::newRow("portal restarted before it was asked: nothing lost")
        << stan(E::pyta, wl_kolejka) << Z::portal_zniknal << stan(E::pyta, wl_kolejka) << 0u << K::zaden;
    QTest::newRow("portal restarted: a one-pick desktop is asked again")
        << stan(E::jeden_na_raz) << Z::portal_zniknal << stan(E::jeden_na_raz, wyl_ponow) << 0u << K::zaden;
    QTest::newRow("portal restarted while idle")
        << stan(E::czeka) << Z::portal_zniknal << stan(E::czeka) << 0u << K::zaden;

    // Answers that come when nothing is asked change nothing; a cast is closed.
    QTest::newRow("late refusal") << stan(E::czeka, wl) << Z::odmowa << stan(E::czeka, wl) << 0u << K::zaden;
    QTest::newRow("late failure") << stan(E::dziala, wl) << Z::blad << stan(E::dziala, wl) << 0u << K::zaden;
    QTest::newRow("late close") << stan(E::tylko_x, wl) << Z::zamknieta << stan(E::tylko_x, wl) << 0u
                                << K::zaden;
    QTest::newRow("late cast") << stan(E::tylko_x, wl_ponow) << Z::cast_dziala << stan(E::tylko_x, wl_ponow)
                               << uint(zamknij) << K::zaden;
    QTest::newRow("answer before the portal is asked")
        << stan(E::pyta, wl_kolejka) << Z::blad << stan(E::pyta, wl_kolejka) << 0u << K::zaden;
}

void TstStanPortalu::transition() {
    QFETCH(StanPortalu, przed);
    QFETCH(ZdarzeniePortalu, zdarzenie);
    QFETCH(StanPortalu, po);
    QFETCH(uint, akcje);
    QFETCH(KomunikatPortalu, komunikat);
    const PrzejsciePortalu p = przejscie_portalu(przed, zdarzenie);
    QCOMPARE(p.stan.etap, po.etap);
    QVERIFY(p.stan == po);
    QCOMPARE(p.akcje, akcje);
    QCOMPARE(p.komunikat, komunikat);
}

// Whole stories, as the reader meets them: where they end and whether the last switch-on asks.
void TstStanPortalu::sequence_data() {
    QTest::addColumn<QList<ZdarzeniePortalu>>("zdarzenia");
    QTest::addColumn<EtapPortalu>("etap");
    QTest::addColumn<bool>("pyta");
    QTest::addColumn<int>("zapomnianych"); // tokens dropped on the way
    QTest::addColumn<QList<KomunikatPortalu>>("komunikaty");
    const QList<Z> pytanie{Z::wlaczenie, Z::pora_pytac};
    QTest::newRow("restarted while the dialog is open, then off and on: asked again")
        << (pytanie + QList<Z>{Z::portal_zniknal, Z::wylaczenie, Z::wlaczenie}) << E::pyta << true << 0
        << QList<K>{K::portal_od_nowa};
    QTest::newRow("malformed token: dropped once, then the dialog's cast")
        << (pytanie + QList<Z>{Z::token_odrzucony, Z::pora_pytac, Z::cast_dziala}) << E::dziala << false << 1
        << QList<K>{};
    QTest::newRow("malformed token, then a failure: a failure, asked again")
        << (pytanie + QList<Z>{Z::token_odrzucony, Z::pora_pytac, Z::blad, Z::wylaczenie, Z::wlaczenie})
        << E::pyta << true << 1 << QList<K>{K::blad};
    QTest::newRow("backend crashed: asked again, said again after a cast")
        << (pytanie + QList<Z>{Z::blad, Z::wylaczenie, Z::wlaczenie, Z::pora_pytac, Z::cast_dziala,
                               Z::zamknieta, Z::wlaczenie, Z::pora_pytac, Z::blad})
        << E::tylko_x << false << 0 << QList<K>{K::blad, K::przerwany, K::blad};
    QTest::newRow("the wait outlasts the dialog, then ends the cast")
        << (pytanie + QList<Z>{Z::wylaczenie, Z::koniec_zwloki, Z::cast_dziala, Z::koniec_zwloki}) << E::czeka
        << false << 0 << QList<K>{};
}

void TstStanPortalu::sequence() {
    QFETCH(QList<ZdarzeniePortalu>, zdarzenia);
    QFETCH(EtapPortalu, etap);
    QFETCH(bool, pyta);
    QFETCH(int, zapomnianych);
    QFETCH(QList<KomunikatPortalu>, komunikaty);
    StanPortalu s;
    PrzejsciePortalu p{s};
    int zapomniane = 0;
    QList<KomunikatPortalu> powiedziane;
    for (const ZdarzeniePortalu z : zdarzenia) {
        p = przejscie_portalu(s, z);
        s = p.stan;
        zapomniane += (p.akcje & zapomnij_token) != 0;
        if (p.komunikat != K::zaden)
            powiedziane << p.komunikat;
    }
    QCOMPARE(s.etap, etap);
    QCOMPARE((p.akcje & zapytaj_pozniej) != 0, pyta);
    QCOMPARE(zapomniane, zapomnianych);
    QCOMPARE(powiedziane, komunikaty);
}

QTEST_APPLESS_MAIN(TstStanPortalu)
#include "tst_stan_portalu.moc"
