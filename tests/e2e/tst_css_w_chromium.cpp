// The CSS strings as a browser reads them: headless Chromium paints a sample of colours in each
// notation onto a canvas, and every pixel must be the 8-bit colour the string was written for.
// The sample: every grey, the ramps of the primaries and secondaries, colours on the gamut's edge,
// colours one step off grey, random ones, and for each notation the colours whose strings land
// nearest the edge of their 8-bit step.
#include "colour/notacje_css.h"
#include <QProcess>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <algorithm>
#include <cmath>
#include <set>

Q_DECLARE_METATYPE(NotacjaCss)

namespace {

// The channels (0..255, unrounded) that a string zapis_css wrote stands for, worked out from its
// numbers as a browser would.
std::array<double, 3> kanaly(const QString& s, NotacjaCss n) {
    double v[3] = {};
    int i = 0;
    static const QRegularExpression liczba(QStringLiteral(R"(-?\d+(\.\d+)?|none)"));
    for (const auto& m : liczba.globalMatch(s.sliced(s.indexOf('('))))
        if (i < 3)
            v[i++] = m.captured() == u"none" ? std::nan("") : m.captured().toDouble();
    auto srgb = [](Srgb c) { return std::array<double, 3>{c.r * 255, c.g * 255, c.b * 255}; };
    auto liniowe = [](RgbLiniowe c) {
        return std::array<double, 3>{srgb_z_liniowej(c.r) * 255, srgb_z_liniowej(c.g) * 255,
                                     srgb_z_liniowej(c.b) * 255};
    };
    switch (n) {
    case NotacjaCss::hsl:
        return srgb(hsl_na_srgb({v[0], v[1], v[2]}));
    case NotacjaCss::hwb:
        return srgb(hwb_na_srgb({v[0], v[1], v[2]}));
    case NotacjaCss::lab:
        return liniowe(lab_na_liniowe({v[0], v[1], v[2]}));
    case NotacjaCss::lch:
        return liniowe(lab_na_liniowe(lch_na_lab({v[0], v[1], v[2]})));
    case NotacjaCss::oklab:
        return liniowe(oklab_na_liniowe({v[0], v[1], v[2]}));
    case NotacjaCss::oklch:
        return liniowe(oklab_na_liniowe(oklch_na_oklab({v[0], v[1], v[2]})));
    case NotacjaCss::hex:
    case NotacjaCss::rgb:
        break;
    }
    return {};
}

// How far inside its step the string lands: 0.5 at the step's middle, 0 on its edge.
double zapas(TColor k, NotacjaCss n) {
    if (n == NotacjaCss::hex || n == NotacjaCss::rgb)
        return 0.5;
    const auto c = kanaly(zapis_css(k, n), n);
    return 0.5 - std::max({std::fabs(c[0] - kolor_r(k)), std::fabs(c[1] - kolor_g(k)),
                           std::fabs(c[2] - kolor_b(k))});
}

std::vector<TColor> wspolna_probka() {
    std::set<TColor> p;
    for (int c = 0; c < 256; ++c) {
        const quint8 v = quint8(c);
        for (TColor k : {kolor_rgb(v, v, v), kolor_rgb(v, 0, 0), kolor_rgb(0, v, 0), kolor_rgb(0, 0, v),
                         kolor_rgb(v, v, 0), kolor_rgb(v, 0, v), kolor_rgb(0, v, v), kolor_rgb(255, v, 0),
                         kolor_rgb(0, 255, v), kolor_rgb(v, 0, 255)})
            p.insert(k);
        // One step off grey, each way.
        const quint8 w = quint8(c < 255 ? c + 1 : c - 1);
        p.insert(kolor_rgb(w, v, v));
        p.insert(kolor_rgb(v, v, w));
    }
    QRandomGenerator los(2026);
    for (int i = 0; i < 600; ++i) { // on the gamut's edge: a channel at 0 or 255
        TColor k = los.generate() & 0xFFFFFF;
        const int kanal = int(los.bounded(3)) * 8;
        k = (k & ~(0xFFu << kanal)) | (los.bounded(2) ? 0xFFu << kanal : 0);
        p.insert(k);
    }
    for (int i = 0; i < 600; ++i)
        p.insert(los.generate() & 0xFFFFFF);
    return {p.begin(), p.end()};
}

// The colours of a large random sample whose strings land nearest their step's edge.
std::vector<TColor> najblizej_krawedzi(NotacjaCss n, int ile) {
    QRandomGenerator los(uint(n) + 7);
    std::vector<std::pair<double, TColor>> z;
    for (int i = 0; i < 60000; ++i) {
        const TColor k = los.generate() & 0xFFFFFF;
        z.emplace_back(zapas(k, n), k);
    }
    std::partial_sort(z.begin(), z.begin() + ile, z.end());
    std::vector<TColor> w;
    for (int i = 0; i < ile; ++i)
        w.push_back(z[i].second);
    return w;
}

const std::pair<NotacjaCss, const char*> notacje[] = {
    {NotacjaCss::hex, "hex"},     {NotacjaCss::rgb, "rgb"},    {NotacjaCss::hsl, "hsl"},
    {NotacjaCss::hwb, "hwb"},     {NotacjaCss::lab, "lab"},    {NotacjaCss::lch, "lch"},
    {NotacjaCss::oklab, "oklab"}, {NotacjaCss::oklch, "oklch"}};

} // namespace

class TstCssWChromium : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void paintedAsWritten_data();
    void paintedAsWritten();

private:
    QString chromium_;
    QTemporaryDir katalog_;
    // Per notation: the colours and what Chromium painted for each ("rrggbbaa").
    QHash<int, std::vector<TColor>> kolory_;
    QHash<int, QStringList> piksele_;
};

// One page for all notations, one Chromium start.
void TstCssWChromium::initTestCase() {
    chromium_ = QStandardPaths::findExecutable(QStringLiteral("chromium"));
    if (chromium_.isEmpty())
        QSKIP("Chromium is not installed (scripts/install-deps test installs it)");
    QVERIFY(katalog_.isValid());
    const std::vector<TColor> wspolne = wspolna_probka();
    QStringList teksty;
    for (const auto& [n, nazwa] : notacje) {
        std::vector<TColor> k = wspolne;
        const auto krawedz = najblizej_krawedzi(n, 300);
        k.insert(k.end(), krawedz.begin(), krawedz.end());
        for (TColor c : k)
            teksty << QLatin1Char('"') + zapis_css(c, n) + QLatin1Char('"');
        kolory_[int(n)] = std::move(k);
    }
    // Each string painted on its own pixel over a transparent one: a string Chromium refuses
    // leaves the fill transparent, and so its pixel.
    const QString strona = QStringLiteral(R"(<!doctype html><body><pre id=wynik></pre><script>
const k = [%1];
const szer = 1000, wys = Math.ceil(k.length / szer);
const p = document.createElement('canvas'); p.width = szer; p.height = wys;
const c = p.getContext('2d', {willReadFrequently: true});
k.forEach((s, i) => { c.fillStyle = 'transparent'; c.fillStyle = s; c.fillRect(i % szer, Math.floor(i / szer), 1, 1); });
const d = c.getImageData(0, 0, szer, wys).data;
const h = (v) => v.toString(16).padStart(2, '0');
let w = '';
for (let i = 0; i < k.length; i++) w += h(d[4*i]) + h(d[4*i+1]) + h(d[4*i+2]) + h(d[4*i+3]) + ' ';
document.getElementById('wynik').textContent = w;
</script>)")
                               .arg(teksty.join(QLatin1Char(',')));
    QFile plik(katalog_.filePath(QStringLiteral("kolory.html")));
    QVERIFY(plik.open(QIODevice::WriteOnly));
    plik.write(strona.toUtf8());
    plik.close();

    QProcess p;
    p.start(chromium_, {"--headless", "--no-sandbox", "--disable-gpu", "--disable-quic", "--no-first-run",
                        "--disable-background-networking", "--disable-component-update", "--disable-sync",
                        "--user-data-dir=" + katalog_.filePath("profil"), "--dump-dom",
                        QUrl::fromLocalFile(plik.fileName()).toString()});
    QVERIFY(p.waitForStarted());
    if (!p.waitForFinished(180000)) {
        p.kill();
        p.waitForFinished();
        QFAIL("Chromium did not finish in three minutes");
    }
    const QString dom = QString::fromUtf8(p.readAllStandardOutput());
    static const QRegularExpression wynik(QStringLiteral("<pre id=\"wynik\">([0-9a-f ]*)</pre>"));
    const auto m = wynik.match(dom);
    QVERIFY2(m.hasMatch(), qPrintable(QString::fromUtf8(p.readAllStandardError()).right(2000)));
    const QStringList piksele = m.captured(1).split(QLatin1Char(' '), Qt::SkipEmptyParts);
    QCOMPARE(piksele.size(), teksty.size());
    qsizetype i = 0;
    for (const auto& [n, nazwa] : notacje) {
        const qsizetype ile = qsizetype(kolory_[int(n)].size());
        piksele_[int(n)] = piksele.mid(i, ile);
        i += ile;
    }
}

void TstCssWChromium::paintedAsWritten_data() {
    QTest::addColumn<NotacjaCss>("notacja");
    for (const auto& [n, nazwa] : notacje)
        QTest::newRow(nazwa) << n;
}

void TstCssWChromium::paintedAsWritten() {
    QFETCH(NotacjaCss, notacja);
    const auto& kolory = kolory_[int(notacja)];
    const QStringList& piksele = piksele_[int(notacja)];
    QCOMPARE(piksele.size(), qsizetype(kolory.size()));
    int bledy = 0, odchylenie = 0;
    for (std::size_t i = 0; i < kolory.size(); ++i) {
        const TColor k = kolory[i];
        const QString& p = piksele[i];
        QCOMPARE(p.right(2), QStringLiteral("ff")); // a string Chromium refused paints nothing
        const TColor namalowany =
            kolor_rgb(quint8(p.sliced(0, 2).toUInt(nullptr, 16)), quint8(p.sliced(2, 2).toUInt(nullptr, 16)),
                      quint8(p.sliced(4, 2).toUInt(nullptr, 16)));
        if (namalowany == k)
            continue;
        for (int c = 0; c < 24; c += 8)
            odchylenie = std::max(odchylenie, std::abs(int((namalowany >> c) & 0xFF) - int((k >> c) & 0xFF)));
        if (++bledy <= 5)
            qInfo().noquote() << zapis_css(k, notacja) << "painted" << p << "for"
                              << zapis_css(k, NotacjaCss::hex);
    }
    QVERIFY(kolory.size() > 3000);
    const bool rgb = notacja == NotacjaCss::hex || notacja == NotacjaCss::rgb || notacja == NotacjaCss::hsl ||
                     notacja == NotacjaCss::hwb;
    if (rgb) {
        QCOMPARE(bledy, 0);
        return;
    }
    // Chromium converts the Lab family in single precision through a D50 white a little off
    // CSS's: saturated colours with a channel near 0 come out up to a step off whatever the
    // digits. The strings are exact to CSS (the unit test reads every colour back), so here a
    // step either way is allowed to a few colours of the sample, which is weighted towards the
    // hardest ones.
    qInfo() << bledy << "of" << kolory.size() << "painted a step off";
    QVERIFY(odchylenie <= 1);
    QVERIFY2(bledy * 25 <= int(kolory.size()), qPrintable(QString::number(bledy)));
}

QTEST_GUILESS_MAIN(TstCssWChromium)
#include "tst_css_w_chromium.moc"
