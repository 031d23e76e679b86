// The colour field: typing and confirming, Enter, and copy and paste through the clipboard.
#include "app/form1.h"
#include "app/program.h"
#include "controls/tpuxbutton.h"
#include "controls/tshape.h"
#include "screen/ekran_falszywy.h"
#include "tests/kontrolki_okna.h"
#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QSignalSpy>
#include <QTest>

class TstWpis : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();
    void confirm_data();
    void confirm();
    void parserFollowsRadioButtons();
    void enterKey_data();
    void enterKey();
    void copy_data();
    void copy();
    void copyTakesUnconfirmedText();
    void paste_data();
    void paste();

private:
    std::unique_ptr<EkranDostep> czytnik; // the window's screen, which outlives it
    std::unique_ptr<TForm1> form;
    std::unique_ptr<KontrolkiOkna> ok;
};

namespace {
constexpr TColor poczatkowy = kolor_rgb(0x12, 0x34, 0x56); // #123456, $00563412
constexpr TColor pomaranczowy = kolor_rgb(255, 128, 0);
const QString megabajt = QString(1 << 20, QLatin1Char('#'));
// Longer than a line edit takes by default: the colour would be cut off.
const QString za_spacjami = QString(40000, QLatin1Char(' ')) + QStringLiteral("#ff8000");
} // namespace

void TstWpis::initTestCase() {
    qputenv("XDG_CONFIG_HOME", QDir::tempPath().toUtf8() + "/pelmora-tst-wpis");
    przygotuj_aplikacje();
    czytnik = std::make_unique<EkranFalszywy>();
}

void TstWpis::init() {
    form = std::make_unique<TForm1>(*czytnik);
    ok = std::make_unique<KontrolkiOkna>(*form);
    form->ustaw_kolor_wybrany(poczatkowy);
    form->Odswiez(false);
}

void TstWpis::cleanup() {
    ok.reset();
    form.reset();
}

void TstWpis::confirm_data() {
    QTest::addColumn<bool>("delphi");
    QTest::addColumn<QString>("tekst");
    QTest::addColumn<uint>("kolor");
    QTest::addColumn<QString>("pole");
    auto row = [](const char* name, bool delphi, const QString& tekst, TColor kolor, const char* pole) {
        QTest::newRow(name) << delphi << tekst << uint(kolor) << QString::fromLatin1(pole);
    };
    row("#ff8000 selects orange, shown upper case", false, "#ff8000", pomaranczowy, "#FF8000");
    row("spaces dropped from the field", false, "  #FF8000 ", pomaranczowy, "#FF8000");
    row("Delphi $000080ff", true, "$000080ff", pomaranczowy, "$000080FF");
    row("Delphi top byte dropped from the field", true, "$12345678", kolor_rgb(0x78, 0x56, 0x34),
        "$00345678");
    row("rejected text replaced by the colour", false, "#GG0000", poczatkowy, "#123456");
    row("wrong notation rejected", false, "$000080FF", poczatkowy, "#123456");
    row("HTML in Delphi rejected", true, "#FF8000", poczatkowy, "$00563412");
    row("empty field rejected", false, "", poczatkowy, "#123456");
    row("a megabyte rejected", false, megabajt, poczatkowy, "#123456");
    row("40,000 spaces before the colour: accepted", false, za_spacjami, pomaranczowy, "#FF8000");
}

void TstWpis::confirm() {
    QFETCH(bool, delphi);
    QFETCH(QString, tekst);
    QFETCH(uint, kolor);
    QFETCH(QString, pole);
    (delphi ? ok->rbtnKolDelphi : ok->rbtnKolHTML)->setChecked(true);
    ok->EdtKolor->setText(tekst);
    ok->BtnOK->Click();
    QCOMPARE(form->kolor_wybrany(), TColor(kolor));
    QCOMPARE(ok->EdtKolor->text(), pole);
}

void TstWpis::parserFollowsRadioButtons() {
    // Confirmed from the field: the parse takes the notation from the radio buttons.
    ok->rbtnKolDelphi->setChecked(true);
    form->wybrany().ustawRodzajKoloru(0); // stale: the radio buttons decide
    ok->EdtKolor->setText(QStringLiteral("$000080FF"));
    ok->BtnOK->Click();
    QCOMPARE(form->wybrany().RodzajKoloru(), 1);
    QCOMPARE(form->kolor_wybrany(), pomaranczowy);

    ok->rbtnKolHTML->setChecked(true);
    form->wybrany().ustawRodzajKoloru(1);
    form->ustaw_kolor_wybrany(0xABCDEF);
    ok->EdtKolor->setText(QStringLiteral("$000080FF"));
    ok->BtnOK->Click();
    QCOMPARE(form->wybrany().RodzajKoloru(), 0);
    QCOMPARE(form->kolor_wybrany(), TColor(0xABCDEF)); // untouched on failure
}

void TstWpis::enterKey_data() {
    QTest::addColumn<int>("klawisz");
    QTest::addColumn<bool>("zatwierdza");
    QTest::newRow("Return confirms") << int(Qt::Key_Return) << true;
    QTest::newRow("keypad Enter confirms") << int(Qt::Key_Enter) << true;
    QTest::newRow("End does not confirm") << int(Qt::Key_End) << false;
}

void TstWpis::enterKey() {
    QFETCH(int, klawisz);
    QFETCH(bool, zatwierdza);
    form->show();
    form->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(form.get()));
    ok->EdtKolor->setFocus();
    QTRY_COMPARE(QApplication::focusWidget(), ok->EdtKolor);
    ok->EdtKolor->setText("#ff8000");
    QSignalSpy enterWPolu(ok->EdtKolor, &QLineEdit::returnPressed);
    QTest::keyClick(ok->EdtKolor, Qt::Key(klawisz));
    QCOMPARE(form->kolor_wybrany(), zatwierdza ? pomaranczowy : poczatkowy);
    QCOMPARE(ok->EdtKolor->text(), zatwierdza ? QStringLiteral("#FF8000") : QStringLiteral("#ff8000"));
    // The key still reaches the field after confirming.
    QCOMPARE(enterWPolu.count(), zatwierdza ? 1 : 0);
}

void TstWpis::copy_data() {
    QTest::addColumn<bool>("delphi");
    QTest::addColumn<uint>("kolor");
    QTest::addColumn<QString>("schowek");
    QTest::newRow("HTML orange") << false << uint(pomaranczowy) << "#FF8000";
    QTest::newRow("Delphi orange") << true << uint(pomaranczowy) << "$000080FF";
    QTest::newRow("HTML black") << false << 0u << "#000000";
}

void TstWpis::copy() {
    QFETCH(bool, delphi);
    QFETCH(uint, kolor);
    QFETCH(QString, schowek);
    QGuiApplication::clipboard()->setText("stale");
    (delphi ? ok->rbtnKolDelphi : ok->rbtnKolHTML)->setChecked(true);
    form->ustaw_kolor_wybrany(kolor);
    form->Odswiez(false);
    ok->btnkopiuj->Click();
    QCOMPARE(QGuiApplication::clipboard()->text(), schowek);
    QCOMPARE(ok->EdtKolor->selectedText(), schowek); // stays selected
    QCOMPARE(form->kolor_wybrany(), TColor(kolor));
}

void TstWpis::copyTakesUnconfirmedText() {
    ok->EdtKolor->setText("#abc typed");
    ok->btnkopiuj->Click();
    QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("#abc typed"));
    QCOMPARE(form->kolor_wybrany(), poczatkowy);
}

void TstWpis::paste_data() {
    QTest::addColumn<bool>("delphi");
    QTest::addColumn<QString>("wPolu");
    QTest::addColumn<QString>("schowek"); // null: an empty clipboard
    QTest::addColumn<uint>("kolor");
    QTest::addColumn<QString>("pole");
    auto row = [](const char* name, bool delphi, const QString& wPolu, const QString& schowek, TColor kolor,
                  const char* pole) {
        QTest::newRow(name) << delphi << wPolu << schowek << uint(kolor) << QString::fromLatin1(pole);
    };
    row("#ff8000 with a line break selects orange", false, "#123456", "#ff8000\n", pomaranczowy, "#FF8000");
    row("CRLF and tab around", false, "#123456", "\t#ff8000\r\n", pomaranczowy, "#FF8000");
    row("Delphi paste", true, "$00563412", "$000080ff", pomaranczowy, "$000080FF");
    row("replaces the typed text, not inserted into it", false, "#0000", "#ff8000", pomaranczowy, "#FF8000");
    row("empty clipboard changes nothing", false, "typed", QString(), poczatkowy, "#123456");
    row("invalid text changes nothing", false, "#123456", "orange", poczatkowy, "#123456");
    row("wrong notation changes nothing", true, "$00563412", "#ff8000", poczatkowy, "$00563412");
    row("a megabyte changes nothing", false, "#123456", megabajt, poczatkowy, "#123456");
    row("40,000 spaces before the colour: accepted", false, "#123456", za_spacjami, pomaranczowy, "#FF8000");
}

void TstWpis::paste() {
    QFETCH(bool, delphi);
    QFETCH(QString, wPolu);
    QFETCH(QString, schowek);
    QFETCH(uint, kolor);
    QFETCH(QString, pole);
    (delphi ? ok->rbtnKolDelphi : ok->rbtnKolHTML)->setChecked(true);
    if (schowek.isNull())
        QGuiApplication::clipboard()->clear();
    else
        QGuiApplication::clipboard()->setText(schowek);
    ok->EdtKolor->setText(wPolu);
    ok->EdtKolor->setCursorPosition(2);
    ok->btnwklej->Click();
    QCOMPARE(form->kolor_wybrany(), TColor(kolor));
    QCOMPARE(ok->EdtKolor->text(), pole);
}

QTEST_MAIN(TstWpis)
#include "tst_wpis.moc"
