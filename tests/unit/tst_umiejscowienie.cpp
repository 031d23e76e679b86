// A restored window rectangle is kept where it is while it touches a screen, and moved onto the
// nearest screen when it touches none.
#include "platform/umiejscowienie.h"
#include <QTest>

class TstUmiejscowienie : public QObject {
    Q_OBJECT
private slots:
    void naEkran_data();
    void naEkran();
};

void TstUmiejscowienie::naEkran_data() {
    QTest::addColumn<QList<QRect>>("ekrany");
    QTest::addColumn<QRect>("okno");
    QTest::addColumn<QRect>("wynik");
    const QList<QRect> jeden{{0, 0, 1280, 1024}};
    const QList<QRect> dwa{{0, 0, 1280, 1024}, {1280, 0, 1920, 1080}};
    QTest::newRow("on the screen: stays") << jeden << QRect(100, 50, 450, 449) << QRect(100, 50, 450, 449);
    QTest::newRow("partly off the screen: stays")
        << jeden << QRect(1200, -300, 450, 449) << QRect(1200, -300, 450, 449);
    QTest::newRow("on the unplugged right monitor: against the right edge")
        << jeden << QRect(2000, 100, 450, 449) << QRect(830, 100, 450, 449);
    QTest::newRow("above and left of the screen: into its corner")
        << jeden << QRect(-900, -700, 450, 449) << QRect(0, 0, 450, 449);
    QTest::newRow("below the screen: against the bottom")
        << jeden << QRect(300, 5000, 450, 449) << QRect(300, 575, 450, 449);
    QTest::newRow("one pixel of it on the screen: stays")
        << jeden << QRect(1279, 1023, 450, 449) << QRect(1279, 1023, 450, 449);
    QTest::newRow("larger than the screen: its corner on it")
        << jeden << QRect(3000, 0, 2000, 1500) << QRect(0, 0, 2000, 1500);
    QTest::newRow("on the second monitor: stays")
        << dwa << QRect(2000, 500, 450, 449) << QRect(2000, 500, 450, 449);
    QTest::newRow("right of both: onto the second, the nearer")
        << dwa << QRect(4000, 500, 450, 449) << QRect(2750, 500, 450, 449);
    QTest::newRow("below the shorter monitor: back onto it, not onto the taller one")
        << dwa << QRect(100, 1050, 450, 449) << QRect(100, 575, 450, 449);
    QTest::newRow("no screens known: left alone")
        << QList<QRect>{} << QRect(9000, 9000, 10, 10) << QRect(9000, 9000, 10, 10);
}

void TstUmiejscowienie::naEkran() {
    QFETCH(QList<QRect>, ekrany);
    QFETCH(QRect, okno);
    QTEST(na_ekran(okno, ekrany), "wynik");
}

QTEST_GUILESS_MAIN(TstUmiejscowienie)
#include "tst_umiejscowienie.moc"
