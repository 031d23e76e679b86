// The CSS notations: every 8-bit colour read back as itself, the hues of greys, and the reader on
// what CSS allows and refuses.
#include "colour/notacje_css.h"
#include <QRegularExpression>
#include <QTest>
#include <atomic>
#include <cmath>
#include <thread>
#include <vector>

Q_DECLARE_METATYPE(NotacjaCss)

namespace {

// Under the sanitizers every 61st colour (a prime, so that each channel runs through all its values).
#if defined(__SANITIZE_ADDRESS__)
constexpr quint32 krok = 61;
#else
constexpr quint32 krok = 1;
#endif

QList<double> liczby(const QString& s) {
    QList<double> w;
    static const QRegularExpression liczba(QStringLiteral(R"(-?\d+(\.\d+)?)"));
    for (const auto& m : liczba.globalMatch(s))
        w.append(m.captured().toDouble());
    return w;
}

} // namespace

class TstNotacjeCss : public QObject {
    Q_OBJECT
private slots:
    void everyColourComesBack_data();
    void everyColourComesBack();
    void knownColours_data();
    void knownColours();
    void hues_data();
    void hues();
    void reader_data();
    void reader();
    void oklchGamut();
};

void TstNotacjeCss::everyColourComesBack_data() {
    QTest::addColumn<NotacjaCss>("notacja");
    QTest::addColumn<QString>("funkcja");
    QTest::newRow("hex") << NotacjaCss::hex << "#";
    QTest::newRow("rgb") << NotacjaCss::rgb << "rgb(";
    QTest::newRow("hsl") << NotacjaCss::hsl << "hsl(";
    QTest::newRow("hwb") << NotacjaCss::hwb << "hwb(";
    QTest::newRow("lab") << NotacjaCss::lab << "lab(";
    QTest::newRow("lch") << NotacjaCss::lch << "lch(";
    QTest::newRow("oklab") << NotacjaCss::oklab << "oklab(";
    QTest::newRow("oklch") << NotacjaCss::oklch << "oklch(";
}

// All 16,777,216 colours, split between the cores.
void TstNotacjeCss::everyColourComesBack() {
    QFETCH(NotacjaCss, notacja);
    QFETCH(QString, funkcja);
    const unsigned watki = std::max(1u, std::thread::hardware_concurrency());
    std::atomic<quint64> bledy{0};
    std::vector<QString> pierwszy_blad(watki);
    std::vector<std::thread> pula;
    for (unsigned w = 0; w < watki; ++w)
        pula.emplace_back([&, w] {
            for (quint32 c = w * krok; c < (1u << 24); c += watki * krok) {
                const QString s = zapis_css(c, notacja);
                const auto z_powrotem = parsuj_css(s);
                if (z_powrotem == c && s.startsWith(funkcja))
                    continue;
                ++bledy;
                if (pierwszy_blad[w].isEmpty())
                    pierwszy_blad[w] = QStringLiteral("%1 written %2, read %3")
                                           .arg(c, 6, 16, QLatin1Char('0'))
                                           .arg(s)
                                           .arg(z_powrotem ? QString::number(*z_powrotem, 16) : "nothing");
            }
        });
    for (auto& t : pula)
        t.join();
    for (const QString& b : pierwszy_blad)
        if (!b.isEmpty())
            qWarning().noquote() << b;
    QCOMPARE(bledy.load(), quint64(0));
}

// Colours whose notations CSS's own examples give, to the digits those examples have.
void TstNotacjeCss::knownColours_data() {
    QTest::addColumn<uint>("kolor");
    QTest::addColumn<NotacjaCss>("notacja");
    QTest::addColumn<QString>("funkcja");
    QTest::addColumn<QList<double>>("wartosci");
    QTest::addColumn<double>("tolerancja");
    auto row = [](const char* n, TColor k, NotacjaCss no, const char* f, QList<double> v, double t) {
        QTest::newRow(n) << uint(k) << no << QString(f) << v << t;
    };
    const TColor czerwony = kolor_rgb(255, 0, 0);
    row("red oklch", czerwony, NotacjaCss::oklch, "oklch", {0.628, 0.2577, 29.23}, 0.0006);
    row("red oklab", czerwony, NotacjaCss::oklab, "oklab", {0.628, 0.2249, 0.1258}, 0.0006);
    row("red lab", czerwony, NotacjaCss::lab, "lab", {54.29, 80.82, 69.88}, 0.06);
    row("red lch", czerwony, NotacjaCss::lch, "lch", {54.29, 106.84, 40.85}, 0.06);
    row("red hsl", czerwony, NotacjaCss::hsl, "hsl", {0, 100, 50}, 0);
    row("white lab", kolor_rgb(255, 255, 255), NotacjaCss::lab, "lab", {100, 0, 0}, 0);
    row("black oklab", kolor_rgb(0, 0, 0), NotacjaCss::oklab, "oklab", {0, 0, 0}, 0);
    row("orange hwb", kolor_rgb(255, 128, 0), NotacjaCss::hwb, "hwb", {30.1, 0, 0}, 0.06);
    row("rebeccapurple rgb", kolor_rgb(0x66, 0x33, 0x99), NotacjaCss::rgb, "rgb", {102, 51, 153}, 0);
}

void TstNotacjeCss::knownColours() {
    QFETCH(uint, kolor);
    QFETCH(NotacjaCss, notacja);
    QFETCH(QString, funkcja);
    QFETCH(QList<double>, wartosci);
    QFETCH(double, tolerancja);
    const QString s = zapis_css(kolor, notacja);
    QVERIFY2(s.startsWith(funkcja + "(") && s.endsWith(")"), qPrintable(s));
    const QList<double> n = liczby(s);
    QCOMPARE(n.size(), 3);
    for (int i = 0; i < 3; ++i)
        QVERIFY2(std::fabs(n[i] - wartosci[i]) <= tolerancja, qPrintable(s));
}

// A grey has no hue: written "none". Hues near a full turn stay below 360, hues of colours that
// are nearly grey are still written.
void TstNotacjeCss::hues_data() {
    QTest::addColumn<uint>("kolor");
    QTest::addColumn<QString>("brak"); // "none" expected in every hue, or ""
    auto row = [](const char* n, TColor k, const char* brak) {
        QTest::newRow(n) << uint(k) << QString(brak);
    };
    row("black", kolor_rgb(0, 0, 0), "none");
    row("white", kolor_rgb(255, 255, 255), "none");
    row("mid grey", kolor_rgb(128, 128, 128), "none");
    row("darkest grey", kolor_rgb(1, 1, 1), "none");
    row("one step of red off black", kolor_rgb(1, 0, 0), "");
    row("one step of blue off white", kolor_rgb(255, 255, 254), "");
    row("red just short of a full turn", kolor_rgb(255, 0, 1), "");
    row("pure red", kolor_rgb(255, 0, 0), "");
    row("magenta", kolor_rgb(255, 0, 255), "");
}

void TstNotacjeCss::hues() {
    QFETCH(uint, kolor);
    QFETCH(QString, brak);
    // Where each notation writes its hue: first or last.
    const std::pair<NotacjaCss, int> z_odcieniem[] = {
        {NotacjaCss::hsl, 0}, {NotacjaCss::hwb, 0}, {NotacjaCss::lch, 2}, {NotacjaCss::oklch, 2}};
    for (const auto& [notacja, gdzie] : z_odcieniem) {
        const QString s = zapis_css(kolor, notacja);
        const QStringList czesci = s.sliced(s.indexOf('(') + 1).chopped(1).split(' ');
        QCOMPARE(czesci.size(), 3);
        if (!brak.isEmpty()) {
            QCOMPARE(czesci[gdzie], brak);
            continue;
        }
        bool liczba = false;
        const double h = czesci[gdzie].toDouble(&liczba);
        QVERIFY2(liczba && h >= 0 && h < 360, qPrintable(s));
    }
}

void TstNotacjeCss::reader_data() {
    QTest::addColumn<QString>("tekst");
    QTest::addColumn<int>("kolor"); // -1: refused
    auto ok = [](const char* n, const char* t, TColor k) { QTest::newRow(n) << QString(t) << int(k); };
    auto zle = [](const char* n, const char* t) { QTest::newRow(n) << QString(t) << -1; };
    ok("short hex", "#F80", kolor_rgb(0xff, 0x88, 0));
    ok("opaque short hex", "#f80f", kolor_rgb(0xff, 0x88, 0));
    ok("opaque long hex", "#FF8000FF", kolor_rgb(0xff, 0x80, 0));
    ok("field's Delphi notation", "$000080FF", kolor_rgb(0xff, 0x80, 0));
    ok("legacy commas", "rgb(255, 128, 0)", kolor_rgb(255, 128, 0));
    ok("legacy rgba opaque", "rgba(255,128,0,1)", kolor_rgb(255, 128, 0));
    ok("percentages", "rgb(100% 50% 0%)", kolor_rgb(255, 128, 0));
    ok("alpha 100%", "rgb(255 0 0 / 100%)", kolor_rgb(255, 0, 0));
    ok("alpha without spaces", "rgb(255 0 0/1)", kolor_rgb(255, 0, 0));
    ok("out of range clamped", "rgb(300 -5 0)", kolor_rgb(255, 0, 0));
    ok("upper case function", "RGB(1 2 3)", kolor_rgb(1, 2, 3));
    ok("tabs and spaces", "  rgb(\t1  2\n3 ) ", kolor_rgb(1, 2, 3));
    ok("none in modern rgb", "rgb(none 255 none)", kolor_rgb(0, 255, 0));
    ok("exponent", "rgb(1e2 0 0)", kolor_rgb(100, 0, 0));
    ok("hue in degrees", "hsl(120deg 100% 50%)", kolor_rgb(0, 255, 0));
    ok("hue in turns", "hsl(0.5turn 100% 50%)", kolor_rgb(0, 255, 255));
    ok("hue in grads", "hsl(400grad 100% 50%)", kolor_rgb(255, 0, 0));
    ok("hue in radians", "hsl(3.14159265rad 100% 50%)", kolor_rgb(0, 255, 255));
    ok("negative hue", "hsl(-120 100% 50%)", kolor_rgb(0, 0, 255));
    ok("legacy hsla", "hsla(240, 100%, 50%, 1)", kolor_rgb(0, 0, 255));
    ok("hwb whiteness and blackness past 100%", "hwb(0 100% 100%)", kolor_rgb(128, 128, 128));
    ok("oklch of red as CSS writes it", "oklch(62.8% 0.2577 29.23)", kolor_rgb(255, 0, 0));
    ok("oklab of red", "oklab(0.628 0.2249 0.1258)", kolor_rgb(255, 0, 0));
    ok("lab of red", "lab(54.29% 80.82 69.88)", kolor_rgb(255, 0, 0));
    ok("lch of red", "lch(54.29 106.84 40.85deg)", kolor_rgb(255, 0, 0));
    ok("lab of white, L past 100 clamped", "lab(120 0 0)", kolor_rgb(255, 255, 255));
    ok("named colour", "RebeccaPurple", kolor_rgb(0x66, 0x33, 0x99));
    ok("grey spelled with e", "darkslategrey", kolor_rgb(0x2f, 0x4f, 0x4f));
    zle("two values", "rgb(255 0)");
    zle("four values", "rgb(255 0 0 0)");
    zle("commas and spaces mixed", "rgb(255, 0 0)");
    zle("translucent", "rgba(255 0 0 / 0.5)");
    zle("translucent legacy", "rgba(255, 0, 0, 50%)");
    zle("translucent hex", "#ff000080");
    zle("transparent", "transparent");
    zle("outside sRGB", "oklch(0.7 0.4 150)");
    zle("lab outside sRGB", "lab(50 120 0)");
    zle("legacy commas in hwb", "hwb(0, 0%, 0%)");
    zle("none in legacy form", "rgb(none, 0, 0)");
    zle("angle where a number goes", "lab(50 10deg 0)");
    zle("hue as a percentage", "hsl(30% 100% 50%)");
    zle("unknown unit", "rgb(1px 2 3)");
    zle("five hex digits", "#ff800");
    zle("no closing bracket", "rgb(1 2 3");
    zle("text after the bracket", "rgb(1 2 3)x");
    zle("space before the bracket", "rgb (1 2 3)");
    zle("two signs", "rgb(+-1 0 0)");
    zle("exponent without digits", "rgb(1e 2 3)");
    zle("unknown function", "cmyk(0 0 0 0)");
    zle("unknown word", "orangeish");
    zle("empty", "");
    zle("only spaces", "   ");
}

void TstNotacjeCss::reader() {
    QFETCH(QString, tekst);
    QFETCH(int, kolor);
    const auto k = parsuj_css(tekst);
    if (kolor < 0)
        QVERIFY2(!k, qPrintable(QString::number(k.value_or(0), 16)));
    else
        QCOMPARE(k, std::optional<TColor>(TColor(kolor)));
}

// OKLCH to sRGB and back, and nothing outside the gamut.
void TstNotacjeCss::oklchGamut() {
    for (TColor c :
         {kolor_rgb(255, 0, 0), kolor_rgb(0, 0, 255), kolor_rgb(12, 200, 99), kolor_rgb(255, 255, 255)})
        QCOMPARE(oklch_na_rgb(rgb_na_oklch(c)), std::optional<TColor>(c));
    QVERIFY(std::isnan(rgb_na_oklch(kolor_rgb(77, 77, 77)).h));
    QVERIFY(!oklch_na_rgb({0.7, 0.4, 150}));
    QVERIFY(!oklch_na_rgb({1.2, 0, 0}));
    // A little beyond blue's own chroma is already outside.
    const Oklch niebieski = rgb_na_oklch(kolor_rgb(0, 0, 255));
    QVERIFY(!oklch_na_rgb({niebieski.L, niebieski.C + 0.01, niebieski.h}));
}

QTEST_APPLESS_MAIN(TstNotacjeCss)
#include "tst_notacje_css.moc"
