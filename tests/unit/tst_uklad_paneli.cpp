// One pass of the column layout: positions, the width each bar is asked for, the client size.
#include "panels/uklad_paneli.h"
#include <QTest>

namespace {

// Panels in layout order and the window's grid of three columns.
enum { Guziki, Kolor, Kolory, SuwakRGB, Gradienty, Zoom, Efekty, Zapamietane };
// These are the expanded sizes, indexed by the enum above, so entries must stay in its order. The
// lambdas in pass_data read this list and rozwiniete without a capture because both stand at
// namespace scope.
const QList<QSize> projekt{{188, 61}, {188, 156}, {188, 144}, {188, 20},
                           {38, 290}, {220, 241}, {220, 54},  {220, 101}};
// Each inner list is one column from top to bottom, holding panel indices, with -1 for an empty
// cell. The fourth column is wholly empty and must leave the expected sizes unchanged.
const QList<QList<int>> siatka{{0, 1, 2, 3, -1, -1, -1, -1},
                               {4, -1, -1, -1, -1, -1, -1, -1},
                               {5, 6, 7, -1, -1, -1, -1, -1},
                               {-1, -1, -1, -1, -1, -1, -1, -1}};
// A column starts at y 16 and each panel begins 17 below the end of the one above: 16 + 61 + 17 =
// 94, then 94 + 156 + 17 = 267. Columns stand 2 apart: 188 + 2 = 190, then 190 + 38 + 2 = 230.
const QList<QPoint> rozwiniete{{0, 16},   {0, 94},   {0, 267},   {0, 428},
                               {190, 16}, {230, 16}, {230, 274}, {230, 345}};

std::vector<std::vector<int>> do_wektora(const QList<QList<int>>& k) {
    std::vector<std::vector<int>> w;
    for (const auto& kol : k)
        w.emplace_back(kol.begin(), kol.end());
    return w;
}

// "R" restore, "P<w>" narrow or widen to w, "-" nothing.
QString opis(const TKrokUkladu& k) {
    // The width is printed for Pomniejsz alone, so the szer of a restoring step is not compared by
    // any row.
    switch (k.zmiana) {
    case TZmianaSzer::Pomniejsz:
        return QStringLiteral("P%1").arg(k.szer);
    case TZmianaSzer::Przywroc:
        return QStringLiteral("R");
    case TZmianaSzer::Brak:
        break;
    }
    return QStringLiteral("-");
}

} // namespace

// Qt Test runs the private slots as tests and finds the rows of pass in pass_data by the name
// suffix, so the two must be renamed together.
class TstUkladPaneli : public QObject {
    Q_OBJECT
private slots:
    void pass_data();
    void pass();
    void visitsColumnsTopToBottom();
    void emptyCellsAndColumnsTakeNoRoom();
};

// Each row starts from the fully expanded case and names just the panels that differ. The values
// must be streamed in the order and with the exact types of the columns added here.
void TstUkladPaneli::pass_data() {
    QTest::addColumn<QList<QSize>>("sizes");
    QTest::addColumn<QList<bool>>("collapsedFlags");
    QTest::addColumn<QList<bool>>("withBar");
    QTest::addColumn<QList<QPoint>>("positions");
    QTest::addColumn<QStringList>("widthCalls");
    QTest::addColumn<QSize>("client");

    const QList<bool> nic(8, false);
    const QList<bool> wszystkie(8, true);
    const QStringList przywroc(8, QStringLiteral("R"));
    // The list is taken by value, so nic and wszystkie stay intact for the later rows.
    auto z = [](QList<bool> l, std::initializer_list<int> which, bool v = true) {
        for (int i : which)
            l[i] = v;
        return l;
    };
    auto rozm = [](std::initializer_list<std::pair<int, QSize>> zmiany) {
        QList<QSize> s = projekt;
        for (const auto& [i, r] : zmiany)
            s[i] = r;
        return s;
    };
    // Unlike the lambdas beside it, this one needs a capture, because przywroc is local to the
    // function.
    auto wywolania = [&](std::initializer_list<std::pair<int, const char*>> zmiany) {
        QStringList w = przywroc;
        for (const auto& [i, t] : zmiany)
            w[i] = QString::fromLatin1(t);
        return w;
    };
    auto pol = [](std::initializer_list<std::pair<int, QPoint>> zmiany) {
        QList<QPoint> p = rozwiniete;
        for (const auto& [i, q] : zmiany)
            p[i] = q;
        return p;
    };

    // Column 0 sets the height: 428 + 20 + 17 - 16 = 449, while column 2 ends at 345 + 101 + 17 -
    // 16 = 447. The width is 230 + 220 = 450.
    QTest::newRow("all expanded: 450 x 449")
        << projekt << nic << wszystkie << rozwiniete << przywroc << QSize(450, 449);
    // A collapsed panel is 1 high, so Kolory moves to 94 + 1 + 17 = 112 and SuwakRGB to 112 + 144
    // + 17 = 273. Column 0 then needs just 294, and the 447 of column 2 wins.
    QTest::newRow("pnlKolor collapsed: column 0 closes up, column 2 sets the height")
        << rozm({{Kolor, {188, 1}}}) << z(nic, {Kolor}) << wszystkie
        << pol({{Kolory, {0, 112}}, {SuwakRGB, {0, 273}}}) << wywolania({{Kolor, "P188"}}) << QSize(450, 447);
    QTest::newRow("collapsed panel takes the widest expanded width, not its own")
        << rozm({{Kolor, {20, 1}}}) << z(nic, {Kolor}) << wszystkie
        << pol({{Kolory, {0, 112}}, {SuwakRGB, {0, 273}}}) << wywolania({{Kolor, "P188"}}) << QSize(450, 447);
    // With no expanded panel left, the column falls back to 20, although the panel itself still
    // measures 38. Column 2 moves to 190 + 20 + 2 = 212 and the client width is 212 + 220 = 432.
    QTest::newRow("pnlGradienty just collapsed: column 1 is 20 wide at once, panel asked for 20")
        << rozm({{Gradienty, {38, 1}}}) << z(nic, {Gradienty}) << wszystkie
        << pol({{Zoom, {212, 16}}, {Efekty, {212, 274}}, {Zapamietane, {212, 345}}})
        << wywolania({{Gradienty, "P20"}}) << QSize(432, 449);
    // The flag is already clear, but the column is measured from the panel's present width of 20.
    // Column 2 therefore stays at 212 in this pass, while the step asks for the restore.
    QTest::newRow("pnlGradienty just expanded: still 20 wide, restored")
        << rozm({{Gradienty, {20, 290}}}) << nic << wszystkie
        << pol({{Zoom, {212, 16}}, {Efekty, {212, 274}}, {Zapamietane, {212, 345}}}) << przywroc
        << QSize(432, 449);
    QTest::newRow("column 2 all collapsed: 20 wide at once, panels asked for 20")
        << rozm({{Zoom, {220, 1}}, {Efekty, {220, 1}}, {Zapamietane, {220, 1}}})
        << z(nic, {Zoom, Efekty, Zapamietane}) << wszystkie
        << pol({{Efekty, {230, 34}}, {Zapamietane, {230, 52}}})
        << wywolania({{Zoom, "P20"}, {Efekty, "P20"}, {Zapamietane, "P20"}}) << QSize(250, 449);
    // The columns start at 0, 22 and 44, which gives a width of 44 + 20 = 64. Column 0 holds four
    // panels and sets the height: 70 + 1 + 17 - 16 = 72.
    QTest::newRow("everything collapsed: three 20-pixel columns, 18 pixels a panel")
        << QList<QSize>{{20, 1}, {20, 1}, {20, 1}, {20, 1}, {20, 1}, {20, 1}, {20, 1}, {20, 1}} << wszystkie
        << wszystkie
        << QList<QPoint>{{0, 16}, {0, 34}, {0, 52}, {0, 70}, {22, 16}, {44, 16}, {44, 34}, {44, 52}}
        << QStringList(8, QStringLiteral("P20")) << QSize(64, 72);
    // Height and flag play different parts: the height of 1 keeps the 300 of Efekty out of the
    // column width, so Zapamietane sets it to 220, while the clear flag makes the step a restore.
    QTest::newRow("height 1 without the flag: not counted, restored to its width")
        << rozm({{Zoom, {220, 1}}, {Efekty, {300, 1}}}) << nic << wszystkie
        << pol({{Efekty, {230, 34}}, {Zapamietane, {230, 52}}}) << przywroc << QSize(450, 449);
    QTest::newRow("panel without a bar is placed, never resized")
        << rozm({{Zoom, {220, 1}}, {Efekty, {220, 1}}, {Zapamietane, {220, 1}}})
        << z(nic, {Zoom, Efekty, Zapamietane}) << z(wszystkie, {Efekty}, false)
        << pol({{Efekty, {230, 34}}, {Zapamietane, {230, 52}}})
        << wywolania({{Zoom, "P20"}, {Efekty, "-"}, {Zapamietane, "P20"}}) << QSize(250, 449);
}

void TstUkladPaneli::pass() {
    QFETCH(QList<QSize>, sizes);
    QFETCH(QList<bool>, collapsedFlags);
    QFETCH(QList<bool>, withBar);
    QFETCH(QList<QPoint>, positions);
    QFETCH(QStringList, widthCalls);
    QFETCH(QSize, client);

    std::vector<TStanPanelu> stan;
    // The three lists are read in parallel, so a row must give a size, a bar and a flag for each
    // panel.
    for (int i = 0; i < sizes.size(); ++i)
        stan.push_back({sizes[i], withBar[i], collapsedFlags[i]});
    const TWynikUkladu w = policz_uklad(do_wektora(siatka), stan);

    QCOMPARE(int(w.kroki.size()), 8);
    QList<QPoint> gdzie(8);
    QStringList jak(8);
    // Steps are filed under their panel index, so this test does not depend on their order;
    // visitsColumnsTopToBottom checks that. A panel that got no step would keep the point (0, 0),
    // which no row expects.
    for (const TKrokUkladu& k : w.kroki) {
        gdzie[k.panel] = k.polozenie;
        jak[k.panel] = opis(k);
    }
    QCOMPARE(gdzie, positions);
    QCOMPARE(jak, widthCalls);
    QCOMPARE(w.klient, client);
}

void TstUkladPaneli::visitsColumnsTopToBottom() {
    std::vector<TStanPanelu> stan;
    for (const QSize& s : projekt)
        stan.push_back({s, true, false});
    const TWynikUkladu w = policz_uklad(do_wektora(siatka), stan);
    QList<int> kolejnosc;
    for (const TKrokUkladu& k : w.kroki)
        kolejnosc << k.panel;
    QCOMPARE(kolejnosc, (QList<int>{0, 1, 2, 3, 4, 5, 6, 7}));
}

void TstUkladPaneli::emptyCellsAndColumnsTakeNoRoom() {
    // An empty first column, a gap above and between panels, an empty column between two full ones.
    const std::vector<std::vector<int>> k{{-1, -1}, {-1, 0, -1, 1}, {-1, -1}, {2}};
    const std::vector<TStanPanelu> stan{
        {{50, 30}, true, false}, {{40, 10}, true, false}, {{60, 5}, true, false}};
    // The second column is as wide as its wider panel, 50, so the last one starts at 50 + 2 = 52
    // and ends at 52 + 60 = 112. The empty columns add neither a width nor the gap of 2.
    const TWynikUkladu w = policz_uklad(k, stan);
    QCOMPARE(int(w.kroki.size()), 3);
    QCOMPARE(w.kroki[0].polozenie, QPoint(0, 16));
    QCOMPARE(w.kroki[1].polozenie, QPoint(0, 16 + 30 + 17));
    QCOMPARE(w.kroki[2].polozenie, QPoint(52, 16));
    QCOMPARE(w.klient, QSize(112, 16 + 30 + 17 + 10 + 17 - 16));
}

QTEST_GUILESS_MAIN(TstUkladPaneli)
#include "tst_uklad_paneli.moc"
