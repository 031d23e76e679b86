// The colour text of the colour field, in both notations.
#include "colour/parsuj_kolor.h"
#include <QTest>

class TstParsujKolor : public QObject {
    Q_OBJECT
private slots:
    void parse_data();
    void parse();
};

void TstParsujKolor::parse_data() {
    QTest::addColumn<int>("rodzaj");
    QTest::addColumn<QString>("tekst");
    QTest::addColumn<bool>("przyjety");
    QTest::addColumn<uint>("kolor");
    const int html = RODZAJ_HTML, delphi = RODZAJ_DELPHI;
    auto ok = [](const char* name, int rodzaj, const QString& tekst, uint kolor) {
        QTest::newRow(name) << rodzaj << tekst << true << kolor;
    };
    auto zle = [](const char* name, int rodzaj, const QString& tekst) {
        QTest::newRow(name) << rodzaj << tekst << false << 0u;
    };
    ok("#ff8000 accepted as orange", html, "#ff8000", 0x0080FF);
    ok("spaces around accepted", html, "  #FF8000 ", 0x0080FF);
    ok("lowercase letters accepted", html, "#abcdef", 0xEFCDAB);
    ok("mixed case accepted", html, "#aBcDeF", 0xEFCDAB);
    ok("tab and line break around accepted", html, "\t#FF8000\r\n", 0x0080FF);
    ok("control characters around accepted", html, QString(QChar(1)) + "#123456" + QChar(31), 0x563412);
    zle("no leading #", html, "FF8000");
    zle("#RGB rejected", html, "#F80");
    zle("six digits short by one", html, "#FF800");
    zle("one digit too many", html, "#FF80000");
    zle("#GG0000 not hexadecimal", html, "#GG0000");
    zle("space after #", html, "# FF8000");
    zle("Delphi text in HTML, seven long", html, "$0000FF");
    zle("Delphi text in HTML, nine long", html, "$000000FF");
    zle("line break inside", html, "#FF\n8000");
    zle("line break inside, still seven long", html, "#FF\n800");
    zle("empty field", html, "");
    zle("only white space", html, " \t\r\n ");
    zle("no-break space is not trimmed", html, QString(QChar(0xA0)) + "#FF8000");
    zle("fullwidth digits", html, QString::fromUtf16(u"#\uFF10\uFF10\uFF10\uFF10\uFF10\uFF10"));
    zle("Arabic-Indic digits", html, QString::fromUtf16(u"#\u0660\u0660\u0660\u0660\u0660\u0660"));
    zle("0x prefix", html, "0xFF8000");
    zle("colour name", html, "orange");
    zle("a pasted megabyte", html, QString(1 << 20, QLatin1Char('#')));
    zle("a megabyte around a colour", html,
        QString(1 << 19, QLatin1Char('x')) + "#FF8000" + QString(1 << 19, QLatin1Char('x')));

    ok("$000080ff accepted", delphi, "$000080ff", 0x0080FF);
    ok("top byte dropped", delphi, "$12345678", 0x345678);
    ok("Delphi with line break after", delphi, "$00563412\n", 0x563412);
    zle("ignored digit still tested", delphi, "$1G345678");
    zle("ignored first digit still tested", delphi, "$G0345678");
    zle("Delphi seven long", delphi, "$0080FF");
    zle("HTML text in Delphi", delphi, "#FF8000");
    zle("Delphi without $", delphi, "000080FF0");
    zle("Delphi empty field", delphi, "");
    zle("Delphi megabyte", delphi, QString(1 << 20, QLatin1Char('$')));
}

void TstParsujKolor::parse() {
    QFETCH(int, rodzaj);
    QFETCH(QString, tekst);
    QFETCH(bool, przyjety);
    QFETCH(uint, kolor);
    const auto wynik = parsuj_tekst_koloru(tekst, rodzaj);
    QCOMPARE(wynik.has_value(), przyjety);
    if (przyjety)
        QCOMPARE(*wynik, TColor(kolor));
}

QTEST_APPLESS_MAIN(TstParsujKolor)
#include "tst_parsuj_kolor.moc"
