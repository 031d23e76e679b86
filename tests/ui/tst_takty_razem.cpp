// Ticks of two timers that fall close together run in one go; none is lost or run twice.
#include "odmalowanie/takty_razem.h"
#include <QTest>
#include <QTimer>
#include <vector>

namespace {

// Two timers and a log of the ticks run, each with how often the other timer had fired by then.
struct Para {
    QTimer a, b;
    int wystrzalyA = 0, wystrzalyB = 0;
    std::vector<std::pair<char, int>> log;
    std::unique_ptr<TaktyRazem> razem;

    explicit Para(int interwal, std::chrono::milliseconds zapas) {
        a.setInterval(interwal);
        b.setInterval(interwal);
        // Connected first, so counted before the tick is handled.
        QObject::connect(&a, &QTimer::timeout, [this] { ++wystrzalyA; });
        QObject::connect(&b, &QTimer::timeout, [this] { ++wystrzalyB; });
        razem = std::make_unique<TaktyRazem>(
            &a, [this] { log.emplace_back('a', wystrzalyB); }, &b,
            [this] { log.emplace_back('b', wystrzalyA); }, zapas);
    }
    // b starts `przesuniecie` ms after a.
    void start(int przesuniecie) {
        a.start();
        QTest::qSleep(przesuniecie);
        b.start();
    }
};

} // namespace

class TstTaktyRazem : public QObject {
    Q_OBJECT
private slots:
    void tickDueJustBeforeTheOtherWaitsForIt();
    void ticksFarApartRunOnTheirOwn();
    void waitingTickRunsWhenTheOtherStops();
    void everyTickRunsOnce();
};

void TstTaktyRazem::tickDueJustBeforeTheOtherWaitsForIt() {
    Para p(200, std::chrono::milliseconds(20));
    p.start(3);
    QTRY_VERIFY(p.wystrzalyB >= 1);
    // a's tick ran only once b had fired, right before b's own.
    const std::vector<std::pair<char, int>> oczekiwany{{'a', 1}, {'b', 1}};
    QCOMPARE(p.log, oczekiwany);
    QCOMPARE(p.razem->razem(), 1);
}

void TstTaktyRazem::ticksFarApartRunOnTheirOwn() {
    Para p(200, std::chrono::milliseconds(20));
    p.start(100);
    QTRY_VERIFY(p.wystrzalyB >= 1);
    const std::vector<std::pair<char, int>> oczekiwany{{'a', 0}, {'b', 1}};
    QCOMPARE(p.log, oczekiwany);
    QCOMPARE(p.razem->razem(), 0);
}

void TstTaktyRazem::waitingTickRunsWhenTheOtherStops() {
    Para p(200, std::chrono::milliseconds(20));
    // Connected after the pair's own handling: a's tick is waiting for b when b stops.
    QObject::connect(&p.a, &QTimer::timeout, [&p] { p.b.stop(); });
    p.start(3);
    QTRY_COMPARE(p.log.size(), std::size_t(1));
    // Run on its own, before its timer came round again.
    QCOMPARE(p.wystrzalyA, 1);
    QCOMPARE(p.log.front().first, 'a');
    QCOMPARE(p.wystrzalyB, 0);
    QCOMPARE(p.razem->razem(), 0);
}

void TstTaktyRazem::everyTickRunsOnce() {
    // The program's own rates, for a second: each timer's ticks all run, once each.
    QTimer a, b;
    a.setInterval(70);
    b.setInterval(60);
    int wystrzalyA = 0, wystrzalyB = 0, taktyA = 0, taktyB = 0;
    QObject::connect(&a, &QTimer::timeout, [&] { ++wystrzalyA; });
    QObject::connect(&b, &QTimer::timeout, [&] { ++wystrzalyB; });
    const auto taktA = [&] { ++taktyA; };
    const auto taktB = [&] { ++taktyB; };
    TaktyRazem razem(&a, taktA, &b, taktB, std::chrono::milliseconds(10));
    a.start();
    b.start();
    QTest::qWait(1000);
    a.stop();
    b.stop();
    QTest::qWait(50); // a tick still waiting runs on its own
    QVERIFY(wystrzalyA >= 10);
    QCOMPARE(taktyA, wystrzalyA);
    QCOMPARE(taktyB, wystrzalyB);
}

QTEST_MAIN(TstTaktyRazem)
#include "tst_takty_razem.moc"
