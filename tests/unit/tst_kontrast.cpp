// Contrast: the WCAG 2 ratio and its levels, APCA's Lc, and the nearest colour that passes AA.
#include "colour/kontrast.h"
#include "colour/notacje_css.h"
#include <QRandomGenerator>
#include <QTest>
#include <cmath>

namespace {

// WCAG 2's definition, written out from its text.
double wcag(TColor a, TColor b) {
    auto kanal = [](int v) {
        const double c = v / 255.0;
        return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
    };
    auto lum = [&](TColor k) {
        return 0.2126 * kanal(kolor_r(k)) + 0.7152 * kanal(kolor_g(k)) + 0.0722 * kanal(kolor_b(k));
    };
    const double x = lum(a), y = lum(b);
    return (std::max(x, y) + 0.05) / (std::min(x, y) + 0.05);
}

TColor hex(const char* t) {
    return parsuj_css(QString::fromLatin1(t)).value();
}

} // namespace

class TstKontrast : public QObject {
    Q_OBJECT
private slots:
    void ratioOfKnownPairs_data();
    void ratioOfKnownPairs();
    void ratioAgainstTheFormula();
    void levels_data();
    void levels();
    void apcaReference_data();
    void apcaReference();
    void nearestPassing_data();
    void nearestPassing();
};

void TstKontrast::ratioOfKnownPairs_data() {
    QTest::addColumn<QString>("a");
    QTest::addColumn<QString>("b");
    QTest::addColumn<QString>("dwa_miejsca");
    QTest::newRow("black on white") << "#000"
                                    << "#fff"
                                    << "21.00";
    QTest::newRow("white on black, either order") << "#fff"
                                                  << "#000"
                                                  << "21.00";
    QTest::newRow("same colour") << "#336699"
                                 << "#336699"
                                 << "1.00";
    QTest::newRow("lightest grey passing AA on white") << "#767676"
                                                       << "#fff"
                                                       << "4.54";
    QTest::newRow("one step lighter fails") << "#777777"
                                            << "#fff"
                                            << "4.48";
    QTest::newRow("blue on white") << "#0000ff"
                                   << "#fff"
                                   << "8.59";
    QTest::newRow("red on white") << "#ff0000"
                                  << "#fff"
                                  << "4.00";
    QTest::newRow("green on white") << "#00ff00"
                                    << "#fff"
                                    << "1.37";
    QTest::newRow("mid grey on white") << "#808080"
                                       << "#fff"
                                       << "3.95";
    QTest::newRow("dark channel in the linear toe") << "#0a0a0a"
                                                    << "#000"
                                                    << "1.06";
}

void TstKontrast::ratioOfKnownPairs() {
    QFETCH(QString, a);
    QFETCH(QString, b);
    QFETCH(QString, dwa_miejsca);
    QCOMPARE(QString::number(wspolczynnik_kontrastu(hex(qPrintable(a)), hex(qPrintable(b))), 'f', 2),
             dwa_miejsca);
}

void TstKontrast::ratioAgainstTheFormula() {
    QRandomGenerator los(38);
    for (int i = 0; i < 20000; ++i) {
        const TColor a = los.generate() & 0xFFFFFF, b = los.generate() & 0xFFFFFF;
        const double w = wspolczynnik_kontrastu(a, b);
        QVERIFY2(std::fabs(w - wcag(a, b)) < 1e-12,
                 qPrintable(QString::number(a, 16) + " " + QString::number(b, 16)));
        QVERIFY(w >= 1 && w <= 21);
    }
}

// The levels judge the ratio itself: 4.4999 shown as "4.50" still fails AA.
void TstKontrast::levels_data() {
    QTest::addColumn<double>("w");
    QTest::addColumn<QList<bool>>("oczekiwane"); // AA, AA large, AAA, AAA large, AA interface
    QTest::newRow("21") << 21.0 << QList<bool>{true, true, true, true, true};
    QTest::newRow("exactly 7") << 7.0 << QList<bool>{true, true, true, true, true};
    QTest::newRow("just under 7") << 6.9999 << QList<bool>{true, true, false, true, true};
    QTest::newRow("exactly 4.5") << 4.5 << QList<bool>{true, true, false, true, true};
    QTest::newRow("just under 4.5, shown as 4.50") << 4.4999 << QList<bool>{false, true, false, false, true};
    QTest::newRow("exactly 3") << 3.0 << QList<bool>{false, true, false, false, true};
    QTest::newRow("just under 3") << 2.9999 << QList<bool>{false, false, false, false, false};
    QTest::newRow("1") << 1.0 << QList<bool>{false, false, false, false, false};
}

void TstKontrast::levels() {
    QFETCH(double, w);
    QFETCH(QList<bool>, oczekiwane);
    const OcenaKontrastu o = ocen_kontrast(w);
    QCOMPARE((QList<bool>{o.aa_tekst, o.aa_duzy, o.aaa_tekst, o.aaa_duzy, o.aa_interfejs}), oczekiwane);
}

// The reference values published with APCA-W3 for the 0.0.98G-4g constants.
void TstKontrast::apcaReference_data() {
    QTest::addColumn<QString>("tekst");
    QTest::addColumn<QString>("tlo");
    QTest::addColumn<double>("lc");
    QTest::newRow("#888 on #fff") << "#888"
                                  << "#fff" << 63.056469930209424;
    QTest::newRow("#fff on #888") << "#fff"
                                  << "#888" << -68.54146436644962;
    QTest::newRow("#000 on #aaa") << "#000"
                                  << "#aaa" << 58.146262578561334;
    QTest::newRow("#aaa on #000") << "#aaa"
                                  << "#000" << -56.24113336839742;
    QTest::newRow("#123 on #def") << "#123"
                                  << "#def" << 91.66830811481631;
    QTest::newRow("#def on #123") << "#def"
                                  << "#123" << -93.06770049484275;
    QTest::newRow("#123 on #444") << "#123"
                                  << "#444" << 8.32326136957393;
    QTest::newRow("#444 on #123") << "#444"
                                  << "#123" << -7.526878460278154;
    QTest::newRow("black on white") << "#000"
                                    << "#fff" << 106.04067321268862;
    QTest::newRow("white on black") << "#fff"
                                    << "#000" << -107.88473318309848;
    QTest::newRow("same colour") << "#777"
                                 << "#777" << 0.0;
    QTest::newRow("below the low clip") << "#123"
                                        << "#234" << 0.0;
}

void TstKontrast::apcaReference() {
    QFETCH(QString, tekst);
    QFETCH(QString, tlo);
    QFETCH(double, lc);
    const double w = apca_lc(hex(qPrintable(tekst)), hex(qPrintable(tlo)));
    QVERIFY2(std::fabs(w - lc) < 1e-9, qPrintable(QString::number(w, 'g', 17)));
}

// The answer passes, keeps the hue (and the chroma where sRGB can hold it at the new lightness),
// and is the least change: a lightness a little nearer the original fails.
void TstKontrast::nearestPassing_data() {
    QTest::addColumn<QString>("kolor");
    QTest::addColumn<QString>("tlo");
    QTest::addColumn<bool>("chroma_zachowana");
    auto row = [](const char* n, const char* k, const char* t, bool c) {
        QTest::newRow(n) << QString(k) << QString(t) << c;
    };
    row("light blue on white, darker", "#3399ff", "#fff", true);
    row("purple on black, lighter", "#663399", "#000", true);
    row("light grey on white", "#cccccc", "#fff", true);
    row("navy on black, lighter", "#000080", "#000", true);
    row("grey on the same grey", "#777777", "#777777", true);
    row("sky blue on white", "#87ceeb", "#ffffff", true);
    row("orange on white, chroma cut to fit", "#ff8000", "#fff", false);
    row("yellow on white, chroma cut to fit", "#ffff00", "#fff", false);
    row("already passing stays", "#000", "#fff", true);
}

void TstKontrast::nearestPassing() {
    QFETCH(QString, kolor);
    QFETCH(QString, tlo);
    QFETCH(bool, chroma_zachowana);
    const TColor k = hex(qPrintable(kolor)), t = hex(qPrintable(tlo));
    const auto wynik = najblizszy_zgodny_aa(k, t);
    QVERIFY(wynik);
    QVERIFY(wspolczynnik_kontrastu(*wynik, t) >= 4.5);
    if (wspolczynnik_kontrastu(k, t) >= 4.5) {
        QCOMPARE(*wynik, k);
        return;
    }
    const Oklch a = rgb_na_oklch(k), b = rgb_na_oklch(*wynik);
    if (!std::isnan(a.h) && a.C > 0.05) {
        const double dh = std::fabs(std::remainder(a.h - b.h, 360.0));
        QVERIFY2(dh < 3, qPrintable(zapis_css(*wynik, NotacjaCss::oklch)));
    }
    if (chroma_zachowana)
        QVERIFY2(std::fabs(a.C - b.C) < 0.02, qPrintable(zapis_css(*wynik, NotacjaCss::oklch)));
    else
        QVERIFY(b.C < a.C - 0.02);
    // A lightness a fiftieth of the way back towards the original no longer passes.
    const double blizej = b.L + (a.L - b.L) * 0.02;
    const auto blizszy = oklch_na_rgb({blizej, std::min(a.C, b.C), a.h});
    if (blizszy && *blizszy != *wynik)
        QVERIFY2(wspolczynnik_kontrastu(*blizszy, t) < 4.5, qPrintable(zapis_css(*blizszy, NotacjaCss::hex)));
}

QTEST_APPLESS_MAIN(TstKontrast)
#include "tst_kontrast.moc"
