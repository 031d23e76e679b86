// The water of the swatch: rain, the in-place ripple step, mouse strokes and the shading.
#include "water/rysowanie_wody.h"
#include "water/symulacja_wody.h"
#include "water/woda_wektorowa.h"
#include <QTest>
#include <cmath>
#include <cstring>
#include <deque>
#include <random>
#include <vector>

namespace {

// Replays a scripted sequence of draws and records what was asked for ("i3" an integer in
// [0, 3), "r" a real).
class Odtworzone : public TLosowanie {
public:
    // Integers and reals wait in separate queues, so only the recorded requests show how the two
    // kinds were interleaved. Leftover draws raise no error; running out aborts the test program.
    std::deque<int> calkowite;
    std::deque<double> rzeczywiste;
    QStringList zapytania;

    // The bound is recorded but not applied to the scripted value, so a script can return a number
    // a real generator would not give for this n.
    int calkowita(int n) override {
        zapytania << QStringLiteral("i%1").arg(n);
        if (calkowite.empty())
            qFatal("no integer draw left");
        const int v = calkowite.front();
        calkowite.pop_front();
        return v;
    }
    double rzeczywista() override {
        zapytania << QStringLiteral("r");
        if (rzeczywiste.empty())
            qFatal("no real draw left");
        const double v = rzeczywiste.front();
        rzeczywiste.pop_front();
        return v;
    }
};

// Cells whose velocity or height is not zero, as (column, row).
QList<QPoint> ruszone(const TSiatkaWody& w) {
    QList<QPoint> wynik;
    // Row by row, left to right: tests compare the list directly, so expected cells must be listed
    // in this order. A cell holding negative zero counts as still.
    for (int i = 0; i < w.wys(); ++i)
        for (int j = 0; j < w.szer(); ++j)
            if (w(i, j).Predkosc != 0.0 || w(i, j).Poziom != 0.0)
                wynik << QPoint(j, i);
    return wynik;
}

// A plain model of the ripple step, written apart from the program's: the sum of the four
// differences at once, over the same in-place row-by-row order.
struct Model {
    int szer, wys;
    std::vector<double> h, v;
    // Both vectors start at zero, a flat pool at rest.
    Model(int s, int w) : szer(s), wys(w), h(size_t(s * w)), v(size_t(s * w)) {}
    double& H(int i, int j) { return h[size_t(i * szer + j)]; }
    double& V(int i, int j) { return v[size_t(i * szer + j)]; }
    void krok() {
        // Border cells are read as neighbours but never written, so with zero starting heights
        // they act as a fixed rim.
        for (int i = 1; i < wys - 1; ++i)
            for (int j = 1; j < szer - 1; ++j) {
                // The left and upper heights were already replaced in this tick, while the right
                // and lower ones are from the tick before. Updating from a separate copy would
                // give a different wave.
                const double s = H(i, j + 1) + H(i, j - 1) + H(i + 1, j) + H(i - 1, j) - 4 * H(i, j);
                V(i, j) += s / 36.0;
                // The height takes the new velocity before that is damped, and the velocity is
                // damped afterwards. With height 0, velocity -1 and level neighbours, both end at
                // -0.96; swapping the two lines would give a height of -0.9216.
                H(i, j) = (H(i, j) + V(i, j)) * 0.96;
                V(i, j) *= 0.96;
            }
    }
};

QRgb piksel(const QImage& img, int x, int y) {
    return img.pixel(x, y) | 0xFF000000u;
}

// The first cell whose height or velocity differs in any bit, or an empty string.
QString pierwsza_roznica(const TSiatkaWody& a, const TSiatkaWody& b) {
    // Raw bytes are compared, so even 0.0 against -0.0 is a difference, which == would hide. The
    // 17 digits in the message are enough to tell any two doubles apart.
    for (int i = 0; i < a.wys(); ++i)
        for (int j = 0; j < a.szer(); ++j)
            if (std::memcmp(&a(i, j), &b(i, j), sizeof(TKomorkaWody)) != 0)
                return QStringLiteral("cell (%1, %2): %3 %4 against %5 %6")
                    .arg(i)
                    .arg(j)
                    .arg(a(i, j).Poziom, 0, 'g', 17)
                    .arg(a(i, j).Predkosc, 0, 'g', 17)
                    .arg(b(i, j).Poziom, 0, 'g', 17)
                    .arg(b(i, j).Predkosc, 0, 'g', 17);
    return {};
}

// The first pixel whose bytes differ, or an empty string; the images have the same geometry.
QString pierwszy_rozny_piksel(const QImage& a, const QImage& b) {
    // Whole rows are compared first and single pixels are looked up only in a row that differs,
    // which keeps the many matching images cheap.
    for (int y = 0; y < a.height(); ++y)
        if (std::memcmp(a.constScanLine(y), b.constScanLine(y), std::size_t(a.bytesPerLine())) != 0)
            for (int x = 0; x < a.width(); ++x)
                if (a.pixel(x, y) != b.pixel(x, y))
                    return QStringLiteral("pixel %1, %2: %3 against %4")
                        .arg(x)
                        .arg(y)
                        .arg(a.pixel(x, y), 8, 16)
                        .arg(b.pixel(x, y), 8, 16);
    return {};
}

// Both passes draw the pool into images that start out alike; every byte must match.
QString porownaj_rysunki(const TSiatkaWody& w, quint8 r, quint8 g, quint8 b, QSize rozmiar) {
    QImage wektorowo(rozmiar, QImage::Format_RGB32);
    wektorowo.fill(0x12345678u);
    // The copy has its own pixels, filled with the same pattern, so a pixel written by one pass
    // and skipped by the other shows as a difference.
    QImage skalarnie = wektorowo.copy();
    rysuj_wode(w, r, g, b, wektorowo, SposobWody::najszybszy);
    rysuj_wode(w, r, g, b, skalarnie, SposobWody::skalarnie);
    return pierwszy_rozny_piksel(wektorowo, skalarnie);
}

// A pool after some rain, strokes and steps, the same for the same seed.
TSiatkaWody wzburzona(int szer, int wys, int ticki, std::uint64_t ziarno) {
    TSiatkaWody w(szer, wys);
    TGeneratorLosowy los(ziarno);
    std::mt19937 gen{unsigned(ziarno)};
    // End points reach two cells outside the pool on each side, so the clamping of strokes takes
    // part too.
    std::uniform_int_distribution<int> x(-2, szer + 1), y(-2, wys + 1);
    for (int t = 0; t < ticki; ++t) {
        padaj_deszcz(w, los);
        // Strokes fall on ticks 0, 7, 14 and so on, drawn from a second generator so that they do
        // not disturb the sequence of rain draws.
        if (t % 7 == 0)
            wzburz_linie(w, QPoint(x(gen), y(gen)), QPoint(x(gen), y(gen)), -1.5);
        // The plain step is named explicitly, so the starting pool for the drawing tests does not
        // depend on the vector step.
        krok_wody(w, SposobWody::skalarnie);
    }
    return w;
}

} // namespace

// Each test builds its own pool, so none depends on the order of the others. Scripted draws and
// values worked by hand pin the rules exactly; seeded random pools then hold the vector passes to
// the plain ones, and those tests are skipped where the processor lacks AVX-512.
class TstWoda : public QObject {
    Q_OBJECT
private slots:
    void rainDrawsInOrder();
    void rainFallsOneTickInThree();
    void rainRange_data();
    void rainRange();
    void rainNeverInLastInnerRowOrColumn();

    void firstTickReachesOnlyLaterNeighbours();
    void ticksFollowTheInPlaceRule_data();
    void ticksFollowTheInPlaceRule();
    void bordersNeverMove();
    void vectorStepMatchesPlainStep_data();
    void vectorStepMatchesPlainStep();

    void lineCells_data();
    void lineCells();
    void mouseStroke_data();
    void mouseStroke();

    void flatPool_data();
    void flatPool();
    void slopeShading_data();
    void slopeShading();
    void edgeCellsUseTheirOwnHeight();
    void vectorShadingMatchesExactRule_data();
    void vectorShadingMatchesExactRule();
    void shadingNextToHalvesMatchesExactRule_data();
    void shadingNextToHalvesMatchesExactRule();
};

void TstWoda::rainDrawsInOrder() {
    TSiatkaWody w(10, 8);
    Odtworzone los;
    // A chance draw of 0 lets the drop fall. Draws 4 and 2 become column 1 + 4 = 5 and row 1 + 2 =
    // 3, and the real 0.75 becomes a velocity of -2 x 0.75 = -1.5.
    los.calkowite = {0, 4, 2};
    los.rzeczywiste = {0.75};
    padaj_deszcz(w, los);
    // The chance, then the column over szer-3, then the row over wys-3, then the strength.
    QCOMPARE(los.zapytania, QStringList({"i3", "i7", "i5", "r"}));
    QCOMPARE(ruszone(w), QList<QPoint>{QPoint(5, 3)});
    // The grid is indexed (row, column), the reverse of the QPoint in the line above.
    QCOMPARE(w(3, 5).Predkosc, -1.5);
    QCOMPARE(w(3, 5).Poziom, 0.0);

    // A second drop on the same cell adds to it.
    los.calkowite = {0, 4, 2};
    // Adds -2 x 0.25 = -0.5 to the -1.5 already there. Both queues were emptied by the first drop,
    // so the new script starts clean.
    los.rzeczywiste = {0.25};
    padaj_deszcz(w, los);
    QCOMPARE(w(3, 5).Predkosc, -2.0);
}

void TstWoda::rainFallsOneTickInThree() {
    // With a bound of 3 only a draw of 0 makes rain. No other draws are scripted, so asking for a
    // position after a 1 or 2 would abort at once.
    for (int niezero : {1, 2}) {
        TSiatkaWody w(10, 8);
        Odtworzone los;
        los.calkowite = {niezero};
        padaj_deszcz(w, los);
        QCOMPARE(los.zapytania, QStringList{"i3"});
        QVERIFY(ruszone(w).isEmpty());
    }
}

void TstWoda::rainRange_data() {
    QTest::addColumn<int>("kolumna");
    QTest::addColumn<int>("wiersz");
    QTest::addColumn<QPoint>("komorka");
    QTest::newRow("smallest draws hit cell (1, 1)") << 0 << 0 << QPoint(1, 1);
    // 89 and 64 are the largest values under the bounds 90 and 65. They give column 90 and row 65,
    // one short of the last inner column 91 and row 66.
    QTest::newRow("largest draws stop short of the last inner cell") << 89 << 64 << QPoint(90, 65);
}

void TstWoda::rainRange() {
    QFETCH(int, kolumna);
    QFETCH(int, wiersz);
    QFETCH(QPoint, komorka);
    TSiatkaWody w(93, 68);
    Odtworzone los;
    los.calkowite = {0, kolumna, wiersz};
    los.rzeczywiste = {0.5};
    padaj_deszcz(w, los);
    QCOMPARE(los.zapytania, QStringList({"i3", "i90", "i65", "r"}));
    QCOMPARE(ruszone(w), QList<QPoint>{komorka});
}

void TstWoda::rainNeverInLastInnerRowOrColumn() {
    TSiatkaWody w(93, 68);
    // A fixed seed makes the run repeatable, so the extremes and the count below cannot pass one
    // time and fail another.
    TGeneratorLosowy los(20240611);
    int krople = 0;
    int maxKolumna = 0, maxWiersz = 0, minKolumna = 99, minWiersz = 99;
    for (int t = 0; t < 6000; ++t) {
        padaj_deszcz(w, los);
        const QList<QPoint> k = ruszone(w);
        // Usually a tick without rain. A strength draw of exactly 0 would leave no trace either
        // and would not be counted.
        if (k.isEmpty())
            continue;
        QCOMPARE(k.size(), 1);
        QVERIFY(w(k[0].y(), k[0].x()).Predkosc <= 0.0);
        QVERIFY(w(k[0].y(), k[0].x()).Predkosc > -2.0);
        maxKolumna = std::max(maxKolumna, k[0].x());
        maxWiersz = std::max(maxWiersz, k[0].y());
        minKolumna = std::min(minKolumna, k[0].x());
        minWiersz = std::min(minWiersz, k[0].y());
        // No step runs here, so the drop would stay in its cell; clearing it leaves at most one
        // moving cell for the next tick, as the size check requires.
        w(k[0].y(), k[0].x()).Predkosc = 0.0;
        ++krople;
    }
    QCOMPARE(minKolumna, 1);
    QCOMPARE(minWiersz, 1);
    QCOMPARE(maxKolumna, 90);
    QCOMPARE(maxWiersz, 65);
    // A chance of one in three over 6000 ticks gives about 2000 drops with a standard deviation
    // near 37, so the limits leave more than five deviations on each side.
    QVERIFY2(krople > 1800 && krople < 2200, qPrintable(QString::number(krople)));
}

void TstWoda::firstTickReachesOnlyLaterNeighbours() {
    TSiatkaWody w(5, 5);
    w(2, 2).Predkosc = -1.0;
    krok_wody(w);
    // Worked by hand: the drop's cell, then its right and lower neighbours see its new height, and
    // the cell below-right sees theirs; the left and upper ones ran before it and stay still.
    const double d = -0.96 / 36.0;
    // In numbers d is about -0.0267: the two neighbours end at about -0.0256 each, and the cell
    // below-right gains a 36th of their sum and is damped to about -0.00137.
    const struct {
        int i, j;
        double h, v;
    } oczekiwane[] = {
        {2, 2, -0.96, -0.96},
        {2, 3, d * 0.96, d * 0.96},
        {3, 2, d * 0.96, d * 0.96},
        {3, 3, 2 * d * 0.96 / 36.0 * 0.96, 2 * d * 0.96 / 36.0 * 0.96},
    };
    for (int i = 0; i < 5; ++i)
        for (int j = 0; j < 5; ++j) {
            // Cells absent from the table must be exactly still within the tolerance, which is how
            // a wave that leaks to the left or upward is caught.
            double h = 0, v = 0;
            for (const auto& o : oczekiwane)
                if (o.i == i && o.j == j) {
                    h = o.h;
                    v = o.v;
                }
            const QString gdzie = QStringLiteral("(%1, %2)").arg(i).arg(j);
            QVERIFY2(std::abs(w(i, j).Poziom - h) < 1e-15, qPrintable(gdzie));
            QVERIFY2(std::abs(w(i, j).Predkosc - v) < 1e-15, qPrintable(gdzie));
        }
}

void TstWoda::ticksFollowTheInPlaceRule_data() {
    QTest::addColumn<int>("szer");
    QTest::addColumn<int>("wys");
    QTest::addColumn<QPoint>("kropla");
    QTest::addColumn<double>("u");
    QTest::addColumn<int>("ticki");
    QTest::newRow("drop in the middle of a small pool") << 9 << 7 << QPoint(4, 3) << 0.5 << 40;
    // Row 5 is the last inner row of this pool, beyond the rows rain asks for (the bound is 4).
    // The scripted draws return it all the same, which puts the drop in an inner corner next to
    // two borders.
    QTest::newRow("drop beside the border") << 9 << 7 << QPoint(1, 5) << 0.999 << 40;
    QTest::newRow("drop on the full-size pool") << 93 << 68 << QPoint(90, 65) << 0.25 << 120;
}

void TstWoda::ticksFollowTheInPlaceRule() {
    QFETCH(int, szer);
    QFETCH(int, wys);
    QFETCH(QPoint, kropla);
    QFETCH(double, u);
    QFETCH(int, ticki);

    TSiatkaWody w(szer, wys);
    Odtworzone los;
    // The rain adds 1 to both position draws, so 1 is taken off here to land on the wanted cell.
    los.calkowite = {0, kropla.x() - 1, kropla.y() - 1};
    los.rzeczywiste = {u};
    padaj_deszcz(w, los);

    Model m(szer, wys);
    // The model gets the drop written straight into its velocity, with the same factor of -2 that
    // the rain applies, so both start from the same state.
    m.V(kropla.y(), kropla.x()) = -2.0 * u;

    for (int t = 1; t <= ticki; ++t) {
        krok_wody(w);
        m.krok();
        for (int i = 0; i < wys; ++i)
            for (int j = 0; j < szer; ++j) {
                const QString gdzie = QStringLiteral("tick %1 cell (%2, %3)").arg(t).arg(i).arg(j);
                // The model adds its terms in another order, so the last bits may differ and a
                // small tolerance replaces equality. It is checked on every tick, so a failure
                // names the first one that drifts.
                QVERIFY2(std::abs(w(i, j).Poziom - m.H(i, j)) < 1e-13, qPrintable(gdzie));
                QVERIFY2(std::abs(w(i, j).Predkosc - m.V(i, j)) < 1e-13, qPrintable(gdzie));
            }
    }
}

void TstWoda::bordersNeverMove() {
    TSiatkaWody w(93, 68);
    TGeneratorLosowy los(7);
    for (int t = 0; t < 300; ++t) {
        padaj_deszcz(w, los);
        // Sweeps along the far edges and into the corners feed the border cells' velocity.
        wzburz_linie(w, QPoint(92, 0), QPoint(92, 67), -2.0);
        wzburz_linie(w, QPoint(0, 67), QPoint(92, 67), -2.0);
        wzburz_linie(w, QPoint(-4, -4), QPoint(120, 90), -1.0);
        krok_wody(w);
        for (int j = 0; j < 93; ++j) {
            QCOMPARE(w(0, j).Poziom, 0.0);
            QCOMPARE(w(67, j).Poziom, 0.0);
            // Strokes are clamped to start at row 1 and column 1, so the first row and column gain
            // no velocity at all. In the last row and column only the height is checked, since
            // strokes do reach those cells.
            QCOMPARE(w(0, j).Predkosc, 0.0);
        }
        for (int i = 0; i < 68; ++i) {
            QCOMPARE(w(i, 0).Poziom, 0.0);
            QCOMPARE(w(i, 92).Poziom, 0.0);
            QCOMPARE(w(i, 0).Predkosc, 0.0);
        }
    }
    // The strokes did reach the last column and row; their velocity there is simply never used.
    QVERIFY(w(30, 92).Predkosc < -500.0);
    // 300 ticks of -2 add up to -600 because the step never damps a border cell. An inner cell
    // loses 4 percent each tick and could not build up like this.
    QVERIFY(w(67, 40).Predkosc < -500.0);
    QVERIFY(w(30, 45).Poziom != 0.0);
}

void TstWoda::vectorStepMatchesPlainStep_data() {
    QTest::addColumn<int>("szer");
    QTest::addColumn<int>("wys");
    QTest::addColumn<int>("ticki");
    QTest::newRow("3x3, a single inner cell") << 3 << 3 << 150;
    QTest::newRow("4x4") << 4 << 4 << 150;
    QTest::newRow("one inner column") << 3 << 21 << 150;
    QTest::newRow("one inner row") << 21 << 3 << 150;
    // Two rows of the height are border, so heights of 10, 11 and 18 give 8, 9 and 16 inner rows:
    // a full band, a band with one row left over, and two bands.
    QTest::newRow("eight inner rows, one full band") << 13 << 10 << 150;
    QTest::newRow("nine inner rows, a band and one row") << 11 << 11 << 150;
    QTest::newRow("sixteen inner rows, two full bands") << 7 << 18 << 150;
    QTest::newRow("wavefront ends on a chunk's last step") << 59 << 10 << 100;
    // One column wider than the row above, 58 inner columns against 57, so the pair sits on both
    // sides of a chunk's end.
    QTest::newRow("wavefront one step into a second chunk") << 60 << 10 << 100;
    QTest::newRow("wider than two chunks, odd height") << 150 << 13 << 80;
    // 66 inner rows make eight bands of eight with two rows left over.
    QTest::newRow("the window's pool") << 93 << 68 << 120;
}

void TstWoda::vectorStepMatchesPlainStep() {
    if (!woda_wektorowa_dostepna())
        QSKIP("this processor has no AVX-512");
    QFETCH(int, szer);
    QFETCH(int, wys);
    QFETCH(int, ticki);
    TSiatkaWody wektorowo(szer, wys), skalarnie(szer, wys);
    // Two generators with one seed give both pools identical rain. A single shared one would hand
    // the second pool the next draws instead.
    TGeneratorLosowy losW(99), losS(99);
    std::mt19937 gen(5);
    std::uniform_int_distribution<int> x(-2, szer + 1), y(-2, wys + 1);
    std::uniform_real_distribution<double> sila(-3.0, 1.0);
    for (int t = 1; t <= ticki; ++t) {
        padaj_deszcz(wektorowo, losW);
        padaj_deszcz(skalarnie, losS);
        // Strokes come on ticks 1, 6, 11 and so on, so the pools are disturbed from the first tick
        // even if no rain falls.
        if (t % 5 == 1) {
            // End points and strength are drawn once and kept, because drawing inside each call
            // would give the two pools different strokes.
            const QPoint od(x(gen), y(gen)), do_(x(gen), y(gen));
            const double s = sila(gen);
            wzburz_linie(wektorowo, od, do_, s);
            wzburz_linie(skalarnie, od, do_, s);
        }
        krok_wody(wektorowo, SposobWody::najszybszy);
        krok_wody(skalarnie, SposobWody::skalarnie);
        // The comparison is bit for bit with no tolerance: the vector step has to round every cell
        // as the plain step does. Checking after each tick reports the first difference before it
        // spreads.
        const QString roznica = pierwsza_roznica(wektorowo, skalarnie);
        QVERIFY2(roznica.isEmpty(), qPrintable(QStringLiteral("tick %1, %2").arg(t).arg(roznica)));
    }
    // The pools did ripple, so the comparison saw moving cells.
    int ruchome = 0;
    for (int i = 1; i < wys - 1; ++i)
        for (int j = 1; j < szer - 1; ++j)
            ruchome += wektorowo(i, j).Poziom != 0.0;
    // More than half of the inner cells must have a height. For the 3x3 pool the limit is 1 / 2 =
    // 0 in whole numbers, so its single cell has to move.
    QVERIFY(ruchome > (szer - 2) * (wys - 2) / 2);
}

void TstWoda::lineCells_data() {
    QTest::addColumn<QPoint>("od");
    QTest::addColumn<QPoint>("do_");
    QTest::addColumn<QList<QPoint>>("komorki"); // (column, row), worked by hand
    using L = QList<QPoint>;
    // The grid is 10 x 8: x is clamped into 1..9, y into 1..7.
    QTest::newRow("single point gets one addition") << QPoint(3, 3) << QPoint(3, 3) << L{{3, 3}};
    QTest::newRow("horizontal, right to left")
        << QPoint(6, 2) << QPoint(3, 2) << L{{3, 2}, {4, 2}, {5, 2}, {6, 2}};
    QTest::newRow("vertical, bottom to top")
        << QPoint(4, 5) << QPoint(4, 1) << L{{4, 1}, {4, 2}, {4, 3}, {4, 4}, {4, 5}};
    // The slope is 2 / 4 = 0.5, so the row runs 1, 1.5, 2, 2.5, 3 and is cut to 1, 1, 2, 2, 3.
    // Rounding to nearest would pick other cells.
    QTest::newRow("flat rising") << QPoint(1, 1) << QPoint(5, 3) << L{{1, 1}, {2, 1}, {3, 2}, {4, 2}, {5, 3}};
    // The same cells as in the row above: the line is walked from its left end whichever end comes
    // first, otherwise the truncation could choose differently.
    QTest::newRow("flat drawn from its right end")
        << QPoint(5, 3) << QPoint(1, 1) << L{{1, 1}, {2, 1}, {3, 2}, {4, 2}, {5, 3}};
    // The row runs 5, 4.5, 4, 3.5, 3 and is cut to 5, 4, 4, 3, 3, so a falling line is not the
    // mirror image of a rising one.
    QTest::newRow("flat falling truncates toward zero")
        << QPoint(1, 5) << QPoint(5, 3) << L{{1, 5}, {2, 4}, {3, 4}, {4, 3}, {5, 3}};
    QTest::newRow("steep rising") << QPoint(2, 1) << QPoint(4, 5)
                                  << L{{2, 1}, {2, 2}, {3, 3}, {3, 4}, {4, 5}};
    // A line taller than it is wide is walked by rows from the top, here from (5, 1): the column
    // runs 5, 4.5, 4, 3.5, 3 and is cut.
    QTest::newRow("steep leaning left")
        << QPoint(3, 5) << QPoint(5, 1) << L{{5, 1}, {4, 2}, {4, 3}, {3, 4}, {3, 5}};
    QTest::newRow("diagonal") << QPoint(4, 1) << QPoint(1, 4) << L{{4, 1}, {3, 2}, {2, 3}, {1, 4}};
    // Thirds summed in single precision: 1 + 3 x 1/3 comes to exactly 2, 2 + 3 x 1/3 to just under 3.
    QTest::newRow("single precision reaches the end row")
        << QPoint(1, 1) << QPoint(4, 2) << L{{1, 1}, {2, 1}, {3, 1}, {4, 2}};
    QTest::newRow("single precision stops short of the end row")
        << QPoint(1, 2) << QPoint(4, 3) << L{{1, 2}, {2, 2}, {3, 2}, {4, 2}};
    QTest::newRow("steep single precision stops short of the end column")
        << QPoint(2, 1) << QPoint(3, 4) << L{{2, 1}, {2, 2}, {2, 3}, {2, 4}};
    QTest::newRow("clamped horizontal reaches the last column")
        << QPoint(-5, 0) << QPoint(20, -3)
        << L{{1, 1}, {2, 1}, {3, 1}, {4, 1}, {5, 1}, {6, 1}, {7, 1}, {8, 1}, {9, 1}};
    QTest::newRow("clamped vertical reaches the last row")
        << QPoint(0, 30) << QPoint(0, -1) << L{{1, 1}, {1, 2}, {1, 3}, {1, 4}, {1, 5}, {1, 6}, {1, 7}};
    // The ends become (1, 1) and (9, 7), so the slope changes from 1 to 6 / 8 = 0.75. The row runs
    // 1, 1.75, 2.5, 3.25, 4, 4.75, 5.5, 6.25, 7 before it is cut.
    QTest::newRow("clamped per axis, corner to corner")
        << QPoint(-9, -9) << QPoint(50, 50)
        << L{{1, 1}, {2, 1}, {3, 2}, {4, 3}, {5, 4}, {6, 4}, {7, 5}, {8, 6}, {9, 7}};
}

void TstWoda::lineCells() {
    QFETCH(QPoint, od);
    QFETCH(QPoint, do_);
    QFETCH(QList<QPoint>, komorki);
    TSiatkaWody w(10, 8);
    // The value is exact in binary, so it can be compared with ==; a cell visited twice would hold
    // -1.5.
    const double sila = -0.75;
    wzburz_linie(w, od, do_, sila);
    for (int i = 0; i < w.wys(); ++i)
        for (int j = 0; j < w.szer(); ++j) {
            const QString gdzie = QStringLiteral("column %1 row %2").arg(j).arg(i);
            // Exactly one addition on the line, none elsewhere, and heights untouched.
            QVERIFY2(w(i, j).Predkosc == (komorki.contains(QPoint(j, i)) ? sila : 0.0), qPrintable(gdzie));
            QVERIFY2(w(i, j).Poziom == 0.0, qPrintable(gdzie));
        }
}

void TstWoda::mouseStroke_data() {
    QTest::addColumn<QPoint>("poprz");
    QTest::addColumn<QPoint>("biez");
    QTest::addColumn<QList<QPoint>>("komorki");
    QTest::addColumn<double>("sila");
    using L = QList<QPoint>;
    // A cell covers two pixels each way, so pixels 10 to 50 become columns 5 to 25 and pixel row
    // 11 becomes row 5. The strength is minus the distance over 20: -40 / 20 = -2.
    QTest::newRow("40 pixels to the right push -2 along the row")
        << QPoint(10, 11) << QPoint(50, 11)
        << L{{5, 5},  {6, 5},  {7, 5},  {8, 5},  {9, 5},  {10, 5}, {11, 5},
             {12, 5}, {13, 5}, {14, 5}, {15, 5}, {16, 5}, {17, 5}, {18, 5},
             {19, 5}, {20, 5}, {21, 5}, {22, 5}, {23, 5}, {24, 5}, {25, 5}}
        << -2.0;
    // The distance is taken in pixels, not cells: a movement of 3 by 4 is 5 long and gives -5 / 20
    // = -0.25.
    QTest::newRow("3-4-5 movement") << QPoint(7, 7) << QPoint(10, 11) << L{{3, 3}, {4, 4}, {5, 5}} << -0.25;
    // The list is empty because adding zero leaves the cell's velocity at zero, and the helper
    // lists only cells that are not zero.
    QTest::newRow("resting cursor strokes with strength 0") << QPoint(40, 40) << QPoint(40, 40) << L{} << 0.0;
}

void TstWoda::mouseStroke() {
    QFETCH(QPoint, poprz);
    QFETCH(QPoint, biez);
    QFETCH(QList<QPoint>, komorki);
    QFETCH(double, sila);
    TSiatkaWody w(93, 68);
    wzburz_ruchem(w, poprz, biez);
    QCOMPARE(ruszone(w), komorki);
    for (const QPoint& k : komorki)
        QCOMPARE(w(k.y(), k.x()).Predkosc, sila);
}

void TstWoda::flatPool_data() {
    QTest::addColumn<int>("r");
    QTest::addColumn<int>("g");
    QTest::addColumn<int>("b");
    QTest::newRow("white") << 255 << 255 << 255;
    QTest::newRow("black") << 0 << 0 << 0;
    QTest::newRow("distinct channels") << 12 << 200 << 77;
}

void TstWoda::flatPool() {
    QFETCH(int, r);
    QFETCH(int, g);
    QFETCH(int, b);
    TSiatkaWody w(93, 68);
    // Two pixels per cell make 186 by 136; the one extra pixel row at the bottom is taken by the
    // black frame.
    QImage img(186, 137, QImage::Format_RGB32);
    img.fill(QColor(1, 2, 3)); // nothing may keep this
    rysuj_wode(w, quint8(r), quint8(g), quint8(b), img);
    QCOMPARE(img.size(), QSize(186, 137));
    QCOMPARE(img.format(), QImage::Format_RGB32);
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x) {
            // The frame is one pixel wide and drawn over the edge cells, so each of those still
            // shows its remaining pixels.
            const bool ramka = x == 0 || y == 0 || x == 185 || y == 136;
            const QRgb oczekiwany = ramka ? qRgb(0, 0, 0) : qRgb(r, g, b);
            QVERIFY2(piksel(img, x, y) == oczekiwany,
                     qPrintable(QStringLiteral("pixel %1, %2").arg(x).arg(y)));
        }
}

void TstWoda::slopeShading_data() {
    QTest::addColumn<int>("r");
    QTest::addColumn<int>("g");
    QTest::addColumn<int>("b");
    QTest::addColumn<QRgb>("jasny");  // the raised cell: each channel + 7.5
    QTest::addColumn<QRgb>("ciemny"); // the cell below-right of it: each channel - 7.5
    // 107.5 and 108.5 both round to 108 and 7.5 to 8; on the dark side 92.5 gives 92, 93.5 gives
    // 94, and -7.5 is cut to 0. Rounding halves upward would fail here.
    QTest::newRow("halves go to the even neighbour")
        << 100 << 101 << 0 << qRgb(108, 108, 8) << qRgb(92, 94, 0);
    QTest::newRow("white saturates, only the dark side shows")
        << 255 << 255 << 255 << qRgb(255, 255, 255) << qRgb(248, 248, 248);
    QTest::newRow("black saturates, only the light side shows")
        << 0 << 0 << 0 << qRgb(8, 8, 8) << qRgb(0, 0, 0);
    // 257.5 and 255.5 are held at 255 and -4.5 at 0, while the channels still in range round to
    // even: 10.5 to 10, 242.5 to 242 and 240.5 to 240.
    QTest::newRow("near the limits") << 250 << 3 << 248 << qRgb(255, 10, 255) << qRgb(242, 0, 240);
}

void TstWoda::slopeShading() {
    QFETCH(int, r);
    QFETCH(int, g);
    QFETCH(int, b);
    QFETCH(QRgb, jasny);
    QFETCH(QRgb, ciemny);
    TSiatkaWody w(93, 68);
    w(10, 20).Poziom = 0.25; // a slope of 0.25 times 30 is exactly 7.5
    QImage img(186, 137, QImage::Format_RGB32);
    rysuj_wode(w, quint8(r), quint8(g), quint8(b), img);
    const QRgb plaski = qRgb(r, g, b);
    // Starts at 2 and stops before the last two columns, leaving out the frame and the edge cells
    // that share its pixels.
    for (int y = 2; y < 136; ++y)
        for (int x = 2; x < 184; ++x) {
            const QPoint komorka(x / 2, y / 2);
            // A cell is shaded by its own height less that of its upper-left neighbour. One raised
            // cell therefore changes only itself and the cell below-right; the cells beside and
            // directly below it stay flat.
            const QRgb oczekiwany = komorka == QPoint(20, 10)   ? jasny
                                    : komorka == QPoint(21, 11) ? ciemny
                                                                : plaski;
            QVERIFY2(piksel(img, x, y) == oczekiwany,
                     qPrintable(QStringLiteral("pixel %1, %2").arg(x).arg(y)));
        }
}

void TstWoda::edgeCellsUseTheirOwnHeight() {
    TSiatkaWody w(93, 68);
    // An edge cell has no upper-left neighbour, so its height counts from zero: 0.2 x 30 = 6 and,
    // for the next one, -0.1 x 30 = -3.
    w(0, 5).Poziom = 0.2;  // top row: 6 brighter
    w(4, 0).Poziom = -0.1; // left column: 3 darker
    // Level with its neighbour at (0, 5), this cell must come out in the plain colour although it
    // is raised, which shows that the difference counts and not the height.
    w(1, 6).Poziom = 0.2;  // below-right of the top-row cell: level with it
    QImage img(186, 137, QImage::Format_RGB32);
    rysuj_wode(w, 50, 60, 70, img);
    // Row 0 and column 0 are the frame; the cells' other pixels show them.
    QCOMPARE(piksel(img, 10, 1), qRgb(56, 66, 76));
    QCOMPARE(piksel(img, 11, 1), qRgb(56, 66, 76));
    QCOMPARE(piksel(img, 10, 0), qRgb(0, 0, 0));
    QCOMPARE(piksel(img, 1, 8), qRgb(47, 57, 67));
    QCOMPARE(piksel(img, 1, 9), qRgb(47, 57, 67));
    QCOMPARE(piksel(img, 0, 8), qRgb(0, 0, 0));
    QCOMPARE(piksel(img, 12, 2), qRgb(50, 60, 70));
    QCOMPARE(piksel(img, 13, 3), qRgb(50, 60, 70));
    // Below-right of the left-column cell: the slope down from it.
    QCOMPARE(piksel(img, 2, 10), qRgb(53, 63, 73));
}

void TstWoda::vectorShadingMatchesExactRule_data() {
    QTest::addColumn<int>("szer");
    QTest::addColumn<int>("wys");
    QTest::addColumn<QSize>("obraz");
    QTest::addColumn<QRgb>("kolor");
    QTest::newRow("the window's pool") << 93 << 68 << QSize(186, 137) << qRgb(0x6A, 0xCD, 0x5C);
    QTest::newRow("white and black channels") << 93 << 68 << QSize(186, 137) << qRgb(255, 0, 255);
    QTest::newRow("3x3") << 3 << 3 << QSize(7, 7) << qRgb(1, 128, 254);
    QTest::newRow("4x4 in an image with room to spare") << 4 << 4 << QSize(15, 12) << qRgb(90, 91, 92);
    QTest::newRow("odd width, a partial vector per row") << 21 << 13 << QSize(43, 27) << qRgb(200, 30, 77);
    // The pool would fill 80 by 60 pixels. The odd sizes 53 and 41 end in the middle of a cell, so
    // both passes must cut a cell in half without writing past the row.
    QTest::newRow("image narrower and shorter than the pool")
        << 40 << 30 << QSize(53, 41) << qRgb(12, 34, 56);
    QTest::newRow("image one pixel wide") << 10 << 10 << QSize(1, 21) << qRgb(12, 34, 56);
}

void TstWoda::vectorShadingMatchesExactRule() {
    if (!woda_wektorowa_dostepna())
        QSKIP("this processor has no AVX-512");
    QFETCH(int, szer);
    QFETCH(int, wys);
    QFETCH(QSize, obraz);
    QFETCH(QRgb, kolor);
    // Fixed size, ticks and seed give the same rippling pool each run, so a reported pixel can be
    // found again.
    TSiatkaWody w = wzburzona(szer, wys, 150, 17);
    // Twenty further ticks give twenty different pictures, checked one by one, so the message can
    // name the first that differs.
    for (int t = 0; t < 20; ++t) {
        krok_wody(w);
        const QString roznica =
            porownaj_rysunki(w, quint8(qRed(kolor)), quint8(qGreen(kolor)), quint8(qBlue(kolor)), obraz);
        QVERIFY2(roznica.isEmpty(), qPrintable(QStringLiteral("tick %1, %2").arg(t).arg(roznica)));
    }
    // Slopes too steep for the fast rule, up to ones past the range of a 32-bit whole number.
    w(1, 1).Poziom = 40000.0;
    w(w.wys() - 1, w.szer() - 1).Poziom = -1e7;
    // About 34952.5 x 30 = 1048575, just under 2 to the 20th. In the 3x3 pool this is the same
    // cell as (1, 1), so the later value replaces 40000 there.
    w(w.wys() / 2, w.szer() / 2).Poziom = 34952.5;
    // The top row counts from zero, so the slope is 1e12 x 30 = 3e13, far beyond the 2147483647
    // that fits a signed 32-bit number.
    w(0, w.szer() - 1).Poziom = 1e12;
    const QString roznica =
        porownaj_rysunki(w, quint8(qRed(kolor)), quint8(qGreen(kolor)), quint8(qBlue(kolor)), obraz);
    QVERIFY2(roznica.isEmpty(), qPrintable(roznica));
}

void TstWoda::shadingNextToHalvesMatchesExactRule_data() {
    QTest::addColumn<QRgb>("kolor");
    QTest::newRow("channels at the limits") << qRgb(0, 128, 255);
    QTest::newRow("odd channels") << qRgb(37, 100, 201);
}

void TstWoda::shadingNextToHalvesMatchesExactRule() {
    if (!woda_wektorowa_dostepna())
        QSKIP("this processor has no AVX-512");
    QFETCH(QRgb, kolor);
    const int bajty[3] = {qRed(kolor), qGreen(kolor), qBlue(kolor)};
    // Odd rows aim each cell at a half n + 0.5 of one channel (n from -1 past 256), exactly or a
    // few steps of the last bit off; the even rows above give them their upper-left neighbours.
    const double podstawy[] = {0.0, 1.0 / 3.0, -0.7, 2.5, 1e-3};
    const int szer = 61;
    const int bloki = 5, przesuniecia = 5;
    // Each of the 3 x 5 x 5 = 75 combinations takes two rows, a base row and an aimed row, and the
    // last of the 151 rows stays flat.
    TSiatkaWody w(szer, 2 * 3 * bloki * przesuniecia + 1);
    int wiersz = 1;
    // The row advances by two in the innermost loop, so it stays odd throughout. The offset runs
    // from -2 to 2, since 5 / 2 is 2 in whole numbers.
    for (int kanal = 0; kanal < 3; ++kanal)
        for (int blok = 0; blok < bloki; ++blok)
            for (int o = -przesuniecia / 2; o <= przesuniecia / 2; ++o, wiersz += 2) {
                const double p = podstawy[(wiersz / 2) % 5];
                for (int j = 0; j < szer; ++j)
                    w(wiersz - 1, j).Poziom = p;
                for (int j = 1; j < szer; ++j) {
                    // Each block continues where the last one stopped: 60 cells per row take n
                    // from -1 to 58 in block 0 and from 239 to 298 in block 4, with no gap
                    // between.
                    const int n = blok * (szer - 1) + j - 2;
                    // Solves channel + (h - p) x 30 = n + 0.5 for h. For n = 0 and a channel of
                    // 128 the height is p - 4.25, the slope -127.5 and the shade 0.5.
                    double h = p + (n + 0.5 - bajty[kanal]) / 30.0;
                    // Each pass moves the height to the neighbouring double, up for a positive
                    // offset and down for a negative one, so an offset of 0 keeps the value as
                    // computed.
                    for (int k = 0; k < std::abs(o); ++k)
                        h = std::nextafter(h, o > 0 ? 1e9 : -1e9);
                    w(wiersz, j).Poziom = h;
                }
            }

    QImage skalarnie(2 * szer, 2 * w.wys(), QImage::Format_RGB32);
    rysuj_wode(w, quint8(bajty[0]), quint8(bajty[1]), quint8(bajty[2]), skalarnie, SposobWody::skalarnie);
    // Plain double arithmetic gets some of these wrong, so the vector pass has to notice them.
    int bledne = 0, polowki = 0;
    // Only the aimed rows count, and column 0 is left out because it was never aimed and has no
    // upper-left neighbour.
    for (int i = 1; i < w.wys(); i += 2)
        for (int j = 1; j < szer; ++j) {
            const double s = (w(i, j).Poziom - w(i - 1, j - 1).Poziom) * 30.0;
            // The cell's upper-left pixel. With i and j at least 1 it lies clear of the frame on
            // every side, so its colour is the shade itself.
            const QRgb dokladny = skalarnie.pixel(2 * j, 2 * i);
            const int wyniki[3] = {qRed(dokladny), qGreen(dokladny), qBlue(dokladny)};
            for (int c = 0; c < 3; ++c) {
                const double v = bajty[c] + s;
                // The plain way, rounding halves to even after double arithmetic, is set against
                // the scalar pass, which serves as the reference; a cell that differs in one
                // channel adds one.
                bledne += int(std::rint(std::clamp(v, 0.0, 255.0))) != wyniki[c];
                polowki += v - std::floor(v) == 0.5;
            }
        }
    // These two checks test the data and not the drawing: if the heights ever stopped producing
    // hard cases, the comparison below would pass without proving anything.
    QVERIFY2(bledne > 0, "no cell where double precision rounds differently");
    QVERIFY2(polowki > 0, "no cell on an exact half");

    // Both passes draw afresh at this size, so the image above served only for the counts.
    const QString roznica =
        porownaj_rysunki(w, quint8(bajty[0]), quint8(bajty[1]), quint8(bajty[2]), skalarnie.size());
    QVERIFY2(roznica.isEmpty(), qPrintable(roznica));
}

QTEST_APPLESS_MAIN(TstWoda)
#include "tst_woda.moc"
