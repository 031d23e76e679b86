// The CSS named colours and the nearest of them.
#include "colour/nazwy_css.h"
#include "colour/notacje_css.h"
#include <QColor>
#include <QRandomGenerator>
#include <QSet>
#include <QTest>

class TstNazwyCss : public QObject {
    Q_OBJECT
private slots:
    void table();
    void exactNamesFirst();
    void nearest_data();
    void nearest();
    void nearestIsTheLeastDistance();
};

// 148 names, in order, each the colour Qt's own table of SVG names gives it.
void TstNazwyCss::table() {
    const auto n = nazwy_css();
    QCOMPARE(n.size(), std::size_t(148));
    QSet<QString> widziane;
    int sprawdzone = 0;
    for (std::size_t i = 0; i < n.size(); ++i) {
        QVERIFY(!widziane.contains(n[i].nazwa));
        widziane.insert(n[i].nazwa);
        if (i > 0)
            QVERIFY2(n[i - 1].nazwa < n[i].nazwa, qPrintable(n[i].nazwa));
        if (QColor::isValidColorName(n[i].nazwa)) {
            QCOMPARE(n[i].kolor, z_qcolor(QColor::fromString(n[i].nazwa)));
            ++sprawdzone;
        }
        QCOMPARE(kolor_nazwy_css(n[i].nazwa.toUpper()), std::optional<TColor>(n[i].kolor));
    }
    QVERIFY(sprawdzone >= 147); // Qt may lack only the newest, rebeccapurple
    QVERIFY(!kolor_nazwy_css(u"transparent"));
    QVERIFY(!kolor_nazwy_css(u"red "));
}

// A named colour is its own nearest; of synonyms, the first alphabetically.
void TstNazwyCss::exactNamesFirst() {
    for (const NazwaCss& n : nazwy_css()) {
        const NazwaCss w = najblizsza_nazwa_css(n.kolor);
        QCOMPARE(w.kolor, n.kolor);
        QVERIFY(w.nazwa <= n.nazwa);
    }
    QCOMPARE(najblizsza_nazwa_css(kolor_rgb(0, 255, 255)).nazwa, QString("aqua"));
    QCOMPARE(najblizsza_nazwa_css(kolor_rgb(128, 128, 128)).nazwa, QString("gray"));
}

void TstNazwyCss::nearest_data() {
    QTest::addColumn<QString>("kolor");
    QTest::addColumn<QString>("nazwa");
    QTest::newRow("a step off red") << "#fe0000"
                                    << "red";
    QTest::newRow("a step off black") << "#010101"
                                      << "black";
    QTest::newRow("a step off white") << "#fefefe"
                                      << "white";
    QTest::newRow("just below grey") << "#7f7f7f"
                                     << "gray";
    QTest::newRow("a step off rebeccapurple") << "#663398"
                                              << "rebeccapurple";
}

void TstNazwyCss::nearest() {
    QFETCH(QString, kolor);
    QFETCH(QString, nazwa);
    QCOMPARE(najblizsza_nazwa_css(parsuj_css(kolor).value()).nazwa, nazwa);
}

void TstNazwyCss::nearestIsTheLeastDistance() {
    auto odleglosc = [](TColor a, TColor b) {
        const Oklab x = rgb_na_oklab(a), y = rgb_na_oklab(b);
        return (x.L - y.L) * (x.L - y.L) + (x.a - y.a) * (x.a - y.a) + (x.b - y.b) * (x.b - y.b);
    };
    QRandomGenerator los(148);
    for (int i = 0; i < 2000; ++i) {
        const TColor k = los.generate() & 0xFFFFFF;
        const double d = odleglosc(k, najblizsza_nazwa_css(k).kolor);
        for (const NazwaCss& n : nazwy_css())
            QVERIFY2(d <= odleglosc(k, n.kolor), qPrintable(n.nazwa));
    }
}

QTEST_APPLESS_MAIN(TstNazwyCss)
#include "tst_nazwy_css.moc"
