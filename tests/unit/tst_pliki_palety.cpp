// The remembered colours in files: a GIMP palette written and read back, files of other programs
// read, malformed ones refused with their line named, CSS and JSON read back by their own parsers.
#include "palette/pliki_palety.h"
#include <QJsonArray>
#include <QJsonDocument>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QTest>

using Kolory = std::vector<TColor>;
Q_DECLARE_METATYPE(Kolory)

class TstPlikiPalety : public QObject {
    Q_OBJECT
private slots:
    void gplReadBackEqual_data();
    void gplReadBackEqual();
    void gplOfOtherWriters_data();
    void gplOfOtherWriters();
    void malformedRefusedNamingTheLine_data();
    void malformedRefusedNamingTheLine();
    void cssAndJsonReadBack();
};

namespace {

Kolory losowe(quint32 ziarno) {
    QRandomGenerator los(ziarno);
    Kolory k{0x000000, 0xFFFFFF}; // the ends of every channel
    while (k.size() < 18)
        k.push_back(los.generate() & 0xFFFFFF);
    return k;
}

} // namespace

void TstPlikiPalety::gplReadBackEqual_data() {
    QTest::addColumn<Kolory>("kolory");
    QTest::addColumn<QString>("nazwa");
    QTest::newRow("plain name") << losowe(1) << QStringLiteral("Pelmora");
    QTest::newRow("Polish name") << losowe(2) << QStringLiteral("Zapamiętane kolory — żółć");
    // A line break in the name must not start a line of its own.
    QTest::newRow("name with line breaks") << losowe(3) << QStringLiteral("a\n12 x\r\nb");
    QTest::newRow("one colour") << Kolory{0x0080FF} << QString();
}

void TstPlikiPalety::gplReadBackEqual() {
    QFETCH(Kolory, kolory);
    QFETCH(QString, nazwa);
    const QByteArray plik = paleta_gpl(kolory, nazwa);
    QVERIFY(plik.startsWith("GIMP Palette\n"));
    const WynikImportu wynik = wczytaj_gpl(plik);
    QVERIFY2(wynik.kolory, qPrintable(wynik.blad));
    QCOMPARE(*wynik.kolory, kolory);
    QVERIFY(wynik.blad.isEmpty());
}

void TstPlikiPalety::gplOfOtherWriters_data() {
    QTest::addColumn<QByteArray>("plik");
    QTest::addColumn<Kolory>("kolory");
    QTest::newRow("CRLF, BOM, tabs, comments, blank lines")
        << QByteArray(
               "\xEF\xBB\xBFGIMP Palette\r\nName: x\r\n# comment\r\n\r\n\t255\t128 0\tOrange\r\n0 0 255\r\n")
        << Kolory{kolor_rgb(255, 128, 0), kolor_rgb(0, 0, 255)};
    QTest::newRow("columns, names with spaces, no final newline")
        << QByteArray("GIMP Palette\nColumns: 16\n  1   2   3 Dark blue grey\n10 20 30")
        << Kolory{kolor_rgb(1, 2, 3), kolor_rgb(10, 20, 30)};
    // Only the first 18 are taken; what follows them is not read, a bad line included.
    QByteArray dlugi("GIMP Palette\n");
    Kolory pierwsze;
    for (int i = 0; i < 30; ++i) {
        dlugi += QByteArray::number(i) + " 0 " + QByteArray::number(255 - i) + "\n";
        if (i < 18)
            pierwsze.push_back(kolor_rgb(quint8(i), 0, quint8(255 - i)));
    }
    dlugi += "not a colour\n";
    QTest::newRow("more than 18 colours") << dlugi << pierwsze;
}

void TstPlikiPalety::gplOfOtherWriters() {
    QFETCH(QByteArray, plik);
    QFETCH(Kolory, kolory);
    const WynikImportu wynik = wczytaj_gpl(plik);
    QVERIFY2(wynik.kolory, qPrintable(wynik.blad));
    QCOMPARE(*wynik.kolory, kolory);
}

void TstPlikiPalety::malformedRefusedNamingTheLine_data() {
    QTest::addColumn<QByteArray>("plik");
    QTest::addColumn<QString>("wiersz"); // what the message must say
    QTest::newRow("empty file") << QByteArray() << QStringLiteral("pusty");
    QTest::newRow("not a palette") << QByteArray("P3\n1 1\n255\n0 0 0\n") << QStringLiteral("Wiersz 1:");
    QTest::newRow("header only") << QByteArray("GIMP Palette\nName: x\n#\n") << QStringLiteral("żadnego");
    QTest::newRow("two numbers") << QByteArray("GIMP Palette\n1 2 3\n4 5\n") << QStringLiteral("Wiersz 3:");
    QTest::newRow("word for a number")
        << QByteArray("GIMP Palette\n#\n1 2 3\n4 five 6\n") << QStringLiteral("Wiersz 4:");
    QTest::newRow("above 255") << QByteArray("GIMP Palette\n256 0 0\n") << QStringLiteral("Wiersz 2:");
    QTest::newRow("negative") << QByteArray("GIMP Palette\n0 -1 0\n") << QStringLiteral("Wiersz 2:");
    QTest::newRow("hex for a number")
        << QByteArray("GIMP Palette\n0x10 0 0\n") << QStringLiteral("Wiersz 2:");
    QTest::newRow("number glued to a word")
        << QByteArray("GIMP Palette\r\n\r\n12abc 0 0\r\n") << QStringLiteral("Wiersz 3:");
    QTest::newRow("bad columns") << QByteArray("GIMP Palette\nColumns: many\n1 2 3\n")
                                 << QStringLiteral("Wiersz 2:");
    // A bad line among the first 18 colours spoils the whole file, the good lines before it too.
    QTest::newRow("bad line after good ones")
        << QByteArray("GIMP Palette\n1 1 1\n2 2 2\n3 3 3\n4 4\n") << QStringLiteral("Wiersz 5:");
}

void TstPlikiPalety::malformedRefusedNamingTheLine() {
    QFETCH(QByteArray, plik);
    QFETCH(QString, wiersz);
    const WynikImportu wynik = wczytaj_gpl(plik);
    QVERIFY(!wynik.kolory);
    QVERIFY2(wynik.blad.contains(wiersz), qPrintable(wynik.blad));
}

void TstPlikiPalety::cssAndJsonReadBack() {
    const Kolory kolory = losowe(4);

    const QJsonDocument json = QJsonDocument::fromJson(paleta_json(kolory));
    QVERIFY(json.isArray());
    const QJsonArray tablica = json.array();
    QCOMPARE(tablica.size(), qsizetype(kolory.size()));
    for (std::size_t i = 0; i < kolory.size(); ++i)
        QCOMPARE(QColor::fromString(tablica[qsizetype(i)].toString()), do_qcolor(kolory[i]));

    const QString css = QString::fromUtf8(paleta_css(kolory));
    QVERIFY(css.startsWith(QStringLiteral(":root {")));
    QVERIFY(css.trimmed().endsWith(QLatin1Char('}')));
    static const QRegularExpression wlasciwosc(QStringLiteral("--pelmora-(\\d+): (#[0-9a-f]{6});"));
    std::size_t n = 0;
    for (auto it = wlasciwosc.globalMatch(css); it.hasNext(); ++n) {
        const auto m = it.next();
        QCOMPARE(m.captured(1).toInt(), int(n + 1));
        QVERIFY(n < kolory.size());
        QCOMPARE(QColor::fromString(m.captured(2)), do_qcolor(kolory[n]));
    }
    QCOMPARE(n, kolory.size());
}

QTEST_APPLESS_MAIN(TstPlikiPalety)
#include "tst_pliki_palety.moc"
