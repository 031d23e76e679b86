// The named copy formats and the user's templates.
#include "colour/formaty_kopii.h"
#include "colour/notacje_css.h"
#include <QTest>

namespace {
const TColor pomaranczowy = kolor_rgb(255, 128, 0);
}

class TstFormatyKopii : public QObject {
    Q_OBJECT
private slots:
    void namedFormats_data();
    void namedFormats();
    void placeholders_data();
    void placeholders();
    void everyPlaceholderIsKnown();
    void templatesByName();
};

void TstFormatyKopii::namedFormats_data() {
    QTest::addColumn<QString>("nazwa");
    QTest::addColumn<QString>("tekst");
    const QString deg = QString(QChar(0x00B0));
    QTest::newRow("html") << "html"
                          << "#FF8000";
    QTest::newRow("delphi") << "delphi"
                            << "$000080FF";
    QTest::newRow("rgb-hex") << "rgb-hex"
                             << "R: FF G: 80 B: 00";
    QTest::newRow("rgb-dec") << "rgb-dec"
                             << "R: 255 G: 128 B: 000";
    QTest::newRow("cmyk") << "cmyk"
                          << "C: 000 M: 127 Y: 255 K: 000";
    QTest::newRow("hsb") << "hsb"
                         << "H: 030" + deg + " S: 100% B: 100%";
    QTest::newRow("css-hex") << "css-hex"
                             << "#ff8000";
    QTest::newRow("css-rgb") << "css-rgb"
                             << "rgb(255 128 0)";
}

void TstFormatyKopii::namedFormats() {
    QFETCH(QString, nazwa);
    QFETCH(QString, tekst);
    QCOMPARE(zapis_w_formacie(pomaranczowy, nazwa, {}), std::optional<QString>(tekst));
    QVERIFY(nazwy_formatow().contains(nazwa));
}

void TstFormatyKopii::placeholders_data() {
    QTest::addColumn<QString>("wzor");
    QTest::addColumn<QString>("wynik");
    QTest::newRow("decimal channels") << "{r} {g} {b}"
                                      << "255 128 0";
    QTest::newRow("hex channels") << "0x{rx}{gx}{bx} 0x{RX}{GX}{BX}"
                                  << "0xff8000 0xFF8000";
    QTest::newRow("hex whole") << "#{hex} {HEX}"
                               << "#ff8000 FF8000";
    QTest::newRow("fractions stay floating literals") << "vec3({rf}, {gf}, {bf})"
                                                      << "vec3(1.0, 0.502, 0.0)";
    QTest::newRow("hsl rounded") << "{h} {s}% {l}%"
                                 << "30 100% 50%";
    QTest::newRow("nearest name") << "{name}"
                                  << "darkorange";
    QTest::newRow("a format's own name") << "color: {css-hex};"
                                         << "color: #ff8000;";
    QTest::newRow("unknown placeholder as typed") << "{x} {R} {red}"
                                                  << "{x} {R} {red}";
    QTest::newRow("doubled braces keep the outer ones") << "{{r}}"
                                                        << "{255}";
    QTest::newRow("unclosed brace") << "{r"
                                    << "{r";
    QTest::newRow("empty braces") << "{}"
                                  << "{}";
    QTest::newRow("brace inside a placeholder") << "{r{g}"
                                                << "{r128";
    QTest::newRow("no placeholder") << "plain"
                                    << "plain";
    QTest::newRow("empty template") << ""
                                    << "";
    QTest::newRow("text around in another script") << "żółw {r}·{g}"
                                                   << "żółw 255·128";
}

void TstFormatyKopii::placeholders() {
    QFETCH(QString, wzor);
    QFETCH(QString, wynik);
    QCOMPARE(wypelnij_szablon(wzor, pomaranczowy), wynik);
}

// Every placeholder help lists is filled, and so is every format's name.
void TstFormatyKopii::everyPlaceholderIsKnown() {
    const QStringList pola = nazwy_pol_szablonu() + nazwy_formatow();
    for (const QString& p : pola) {
        const QString w = wypelnij_szablon(u'{' + p + u'}', kolor_rgb(1, 2, 3));
        QVERIFY2(!w.isEmpty() && !w.contains(u'{'), qPrintable(p));
    }
    QCOMPARE(nazwy_formatow().size(), 14);
}

void TstFormatyKopii::templatesByName() {
    const QList<SzablonKopii> szablony = {{"C#", "Color.FromArgb({r}, {g}, {b})"},
                                          {"html", "shadowed by the readout"},
                                          {"C#", "a second one of the same name"}};
    QCOMPARE(zapis_w_formacie(pomaranczowy, u"C#", szablony),
             std::optional<QString>("Color.FromArgb(255, 128, 0)"));
    QCOMPARE(zapis_w_formacie(pomaranczowy, u"html", szablony), std::optional<QString>("#FF8000"));
    QVERIFY(!zapis_w_formacie(pomaranczowy, u"c#", szablony));
    QVERIFY(!zapis_w_formacie(pomaranczowy, u"css-xyz", szablony));
    // The six readouts take a colour's top byte as nothing.
    QCOMPARE(zapis_w_formacie(0xAB000000 | pomaranczowy, u"css-hex", {}), std::optional<QString>("#ff8000"));
}

QTEST_APPLESS_MAIN(TstFormatyKopii)
#include "tst_formaty_kopii.moc"
