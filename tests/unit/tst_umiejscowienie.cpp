// A restored window rectangle is kept where it is while it touches a screen, and moved onto the
// nearest screen when it touches none. A window of its real size is kept where every part of it
// shows, and otherwise moved wholly onto one screen.
#include "system/umiejscowienie.h"
#include <QTest>

// The two functions differ on a window that is partly visible: na_ekran leaves it alone, while
// caly_na_ekranie moves it until all of it shows. Some rectangles appear in both tables with
// different results for that reason.
class TstUmiejscowienie : public QObject {
    Q_OBJECT
private slots:
    void naEkran_data();
    void naEkran();
    void calyNaEkranie_data();
    void calyNaEkranie();
};

// The column names are also the variable names in QFETCH and the string given to QTEST, so they
// must change together.
void TstUmiejscowienie::naEkran_data() {
    QTest::addColumn<QList<QRect>>("ekrany");
    QTest::addColumn<QRect>("okno");
    QTest::addColumn<QRect>("wynik");
    const QList<QRect> jeden{{0, 0, 1280, 1024}};
    const QList<QRect> dwa{{0, 0, 1280, 1024}, {1280, 0, 1920, 1080}};
    QTest::newRow("on the screen: stays") << jeden << QRect(100, 50, 450, 449) << QRect(100, 50, 450, 449);
    QTest::newRow("partly off the screen: stays")
        << jeden << QRect(1200, -300, 450, 449) << QRect(1200, -300, 450, 449);
    // The right edge limits x to 1280 - 450 = 830. The y of 100 already fits and is kept, so the
    // window moves just as far as it has to.
    QTest::newRow("on the unplugged right monitor: against the right edge")
        << jeden << QRect(2000, 100, 450, 449) << QRect(830, 100, 450, 449);
    QTest::newRow("above and left of the screen: into its corner")
        << jeden << QRect(-900, -700, 450, 449) << QRect(0, 0, 450, 449);
    // The lowest y that shows the whole window is 1024 - 449 = 575.
    QTest::newRow("below the screen: against the bottom")
        << jeden << QRect(300, 5000, 450, 449) << QRect(300, 575, 450, 449);
    // Pixel (1279, 1023) is the last one of a 1280x1024 screen at the origin, so this is the
    // smallest overlap that still counts as touching.
    QTest::newRow("one pixel of it on the screen: stays")
        << jeden << QRect(1279, 1023, 450, 449) << QRect(1279, 1023, 450, 449);
    // Aligning the right edges would give x 1280 - 2000 = -720. The left and top edges take
    // precedence, which keeps the window's corner on the screen.
    QTest::newRow("larger than the screen: its corner on it")
        << jeden << QRect(3000, 0, 2000, 1500) << QRect(0, 0, 2000, 1500);
    QTest::newRow("on the second monitor: stays")
        << dwa << QRect(2000, 500, 450, 449) << QRect(2000, 500, 450, 449);
    // On the second screen x can be at most 1280 + 1920 - 450 = 2750, and y 500 is within its
    // limit of 1080 - 449 = 631.
    QTest::newRow("right of both: onto the second, the nearer")
        << dwa << QRect(4000, 500, 450, 449) << QRect(2750, 500, 450, 449);
    // The window starts 26 below the first screen, but its right end near 550 is some 730 short of
    // the second, so the first is nearer.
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

void TstUmiejscowienie::calyNaEkranie_data() {
    QTest::addColumn<QList<QRect>>("ekrany");
    QTest::addColumn<QRect>("okno");
    QTest::addColumn<QRect>("wynik");
    const QList<QRect> jeden{{0, 0, 1280, 1024}};
    // The second screen is 56 taller, so the strip under the first one, from y 1024 down, belongs
    // to no screen.
    const QList<QRect> obok{{0, 0, 1280, 1024}, {1280, 0, 1920, 1080}};
    const QList<QRect> zLewej{{-1920, 0, 1920, 1080}, {0, 0, 1280, 1024}};
    const QList<QRect> lustro{{0, 0, 1280, 1024}, {0, 0, 1280, 1024}};
    const QList<QRect> podwojnaSkala{{0, 0, 640, 400}}; // 1280x800 at a scale of 2
    // The typed parameters let the rows give rectangles as plain braces, which the stream operator
    // of a test row could not accept.
    auto row = [](const char* nazwa, const QList<QRect>& ekrany, QRect okno, QRect wynik) {
        QTest::newRow(nazwa) << ekrany << okno << wynik;
    };
    row("on the screen: stays", jeden, {123, 77, 450, 449}, {123, 77, 450, 449});
    row("in the bottom-right corner to the pixel: stays", jeden, {830, 575, 450, 449}, {830, 575, 450, 449});
    row("in the top-left corner: stays", jeden, {0, 0, 450, 449}, {0, 0, 450, 449});
    row("one pixel past the right edge: one back", jeden, {831, 100, 450, 449}, {830, 100, 450, 449});
    row("one pixel past the bottom: one up", jeden, {100, 576, 450, 449}, {100, 575, 450, 449});
    row("only Left 1100 and Top 700 stored: into the corner", jeden, {1100, 700, 450, 449},
        {830, 575, 450, 449});
    row("Left -5000 and Top 8192: into the bottom-left corner", jeden, {-5000, 8192, 450, 449},
        {0, 575, 450, 449});
    // na_ekran keeps this same rectangle; here x is brought back to 830 and y to 0.
    row("partly above the screen: down onto it", jeden, {1200, -300, 450, 449}, {830, 0, 450, 449});
    row("one pixel of it on the screen: all of it", jeden, {1279, 1023, 450, 449}, {830, 575, 450, 449});
    // The height of 449 exceeds 400, so the bottom limit would be -49 and the top edge wins with
    // 0. The width still fits, so x is limited to 640 - 450 = 190.
    row("taller than the screen: its top on the screen's top", podwojnaSkala, {300, 200, 450, 449},
        {190, 0, 450, 449});
    row("taller than the screen, above it: its top on the screen's top", podwojnaSkala, {100, -60, 450, 449},
        {100, 0, 450, 449});
    row("larger than the screen: its top-left corner on the screen's", jeden, {3000, 0, 2000, 1500},
        {0, 0, 2000, 1500});
    row("larger than the screen and up-left of it: its corner on the screen's", jeden,
        {-100, -50, 2000, 1500}, {0, 0, 2000, 1500});
    // No single screen holds the window, but 280 columns show on the left and 170 on the right,
    // down to y 548, so nothing is hidden.
    row("across two screens, all of it shown: stays", obok, {1000, 100, 450, 449}, {1000, 100, 450, 449});
    // The left screen shows 180 x 324 = 58320 pixels and the right one 270 x 380 = 102600. The
    // right one is chosen, and the window goes to its left edge and up to 1080 - 449 = 631.
    row("across two screens, below the shorter: onto the one holding most of it", obok, {1100, 700, 450, 449},
        {1280, 631, 450, 449});
    // Starting 100 further left turns the balance: 280 x 324 = 90720 on the left against 170 x 380
    // = 64600 on the right.
    row("across two screens, most of it on the left: onto the left one", obok, {1000, 700, 450, 449},
        {830, 575, 450, 449});
    row("on the second screen, partly below it: up onto it", obok, {2000, 800, 450, 449},
        {2000, 631, 450, 449});
    row("right of both screens: onto the nearer", obok, {4000, 500, 450, 449}, {2750, 500, 450, 449});
    row("on a screen left of the origin: stays", zLewej, {-1000, 100, 450, 449}, {-1000, 100, 450, 449});
    // The limits are taken from the screen's own origin, so the nearest x is -1920 and not 0.
    row("left of every screen: onto the leftmost", zLewej, {-3000, 100, 450, 449}, {-1920, 100, 450, 449});
    // Both entries are the same rectangle, so whichever is chosen gives the same corner.
    row("mirrored screens: as on one", lustro, {1100, 700, 450, 449}, {830, 575, 450, 449});
    row("no screens known: left alone", {}, {9000, 9000, 10, 10}, {9000, 9000, 10, 10});
}

void TstUmiejscowienie::calyNaEkranie() {
    QFETCH(QList<QRect>, ekrany);
    QFETCH(QRect, okno);
    QTEST(caly_na_ekranie(okno, ekrany), "wynik");
}

// The functions get the screens as plain rectangles, so the test needs no GUI application and no
// display.
QTEST_GUILESS_MAIN(TstUmiejscowienie)
#include "tst_umiejscowienie.moc"
