// The main window: its controls as the form lays them out, the notation switch, the colour dialog.
#include "app/form1.h"
#include "app/program.h"
#include "controls/tpaintbox.h"
#include "controls/tpuxbutton.h"
#include "controls/tshape.h"
#include "screen/ekran_falszywy.h"
#include "tests/kontrolki_okna.h"
#include <QCheckBox>
#include <QColorDialog>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QSlider>
#include <QTest>
#include <QTimer>

class TstForm1 : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void controls_data();
    void controls();
    void panels_data();
    void panels();
    void readoutsShowWhiteAfterCreation();
    void notationFollowsRadioButtons();
    void colourDialog_data();
    void colourDialog();
    void controlsThatLookAlikeHoveredAskNoHoverRepaints();
};

void TstForm1::initTestCase() {
    qputenv("XDG_CONFIG_HOME", QDir::tempPath().toUtf8() + "/pelmora-tst-form1");
    przygotuj_aplikacje();
}

void TstForm1::controls_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("parent");
    QTest::addColumn<QRect>("geometry");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QString>("hint");
    auto row = [](const char* n, const char* p, QRect g, const char* caption = "", const char* hint = "") {
        QTest::newRow(n) << n << p << g << QString::fromUtf8(caption) << QString::fromUtf8(hint);
    };
    row("btnPobieraj", "pnlGuziki", {1, 1, 62, 59}, "", "Pobierz kolor z ekranu, wskazując kursorem myszy");
    row("btnZoom", "pnlGuziki", {64, 1, 62, 59}, "", "Powiększ fragment ekranu pod kursorem myszy");
    row("BtnPineska", "pnlGuziki", {133, 1, 50, 30}, "", "Zawsze na wierzchu");
    row("Pomoc", "pnlGuziki", {133, 30, 50, 30}, "", "O programie");
    row("Kolor", "pnlKolor", {1, 1, 186, 137}, "", "Kliknij, by wybrać kolor");
    row("PnWoda", "pnlKolor", {1, 1, 186, 137});
    row("chRuch", "pnlKolor", {3, 138, 78, 17}, "&Animacja");
    row("chRuch2", "pnlKolor", {91, 138, 70, 17}, "&Deszcz");
    row("EdtKolor", "pnlKolory", {1, 1, 97, 26}, "#FFFFFF");
    row("BtnOK", "pnlKolory", {100, 2, 29, 26}, "", "Zatwierdź wpisany kolor (enter)");
    row("btnkopiuj", "pnlKolory", {129, 2, 29, 26}, "", "Kopiuj kolor do schowka");
    row("btnwklej", "pnlKolory", {158, 2, 29, 26}, "", "Wklej kolor ze schowka");
    row("rbtnKolHTML", "pnlKolory", {3, 32, 15, 17});
    row("rbtnKolDelphi", "pnlKolory", {92, 32, 15, 17});
    row("St1", "pnlKolory", {21, 30, 69, 21}, "#FFFFFF");
    row("St2", "pnlKolory", {109, 30, 77, 21}, "$00FFFFFF");
    row("St3", "pnlKolory", {1, 53, 185, 21}, "R: FF G: FF B: FF");
    row("St4", "pnlKolory", {1, 76, 185, 21}, "R: 255 G: 255 B: 255");
    row("St5", "pnlKolory", {1, 99, 185, 21}, "C: 000 M: 000 Y: 000 K: 000");
    row("St6", "pnlKolory", {1, 122, 185, 21}, "H: 000\u00B0 S: 000% B: 100%");
    row("PnRGB", "pnlSuwakRGB", {1, 1, 186, 18});
    row("Shape1", "pnlGradienty", {1, 1, 36, 288});
    row("PnBiel", "pnlGradienty", {2, 2, 34, 286});
    row("ShZoom", "pnlZoom", {1, 1, 218, 218});
    row("PnZoom", "pnlZoom", {2, 2, 216, 216});
    row("trZoom", "pnlZoom", {2, 221, 173, 17});
    row("chkInwers", "pnlEfekty", {2, 1, 77, 17}, "&Negatyw");
    row("chkSzarosc", "pnlEfekty", {2, 17, 95, 17}, "&Skala szarości");
    row("chkBW", "pnlEfekty", {2, 33, 92, 17}, "&Czarno-biały");
    row("chkJasKontr", "pnlEfekty", {101, 1, 116, 17}, "&Jasność/kontrast");
    row("trJasnosc", "pnlEfekty", {97, 17, 86, 17});
    row("trKontrast", "pnlEfekty", {97, 36, 86, 17});
    row("pntZapamietane", "pnlZapamietane", {1, 1, 218, 99});
}

void TstForm1::controls() {
    QFETCH(QString, name);
    QFETCH(QString, parent);
    QFETCH(QRect, geometry);
    QFETCH(QString, caption);
    QFETCH(QString, hint);
    EkranFalszywy ekran;
    TForm1 form(ekran);
    auto* w = form.findChild<QWidget*>(name);
    QVERIFY2(w, qPrintable(name));
    QCOMPARE(w->parentWidget()->objectName(), parent);
    QCOMPARE(w->geometry(), geometry);
    QString text;
    if (auto* l = qobject_cast<QLabel*>(w))
        text = l->text();
    else if (auto* e = qobject_cast<QLineEdit*>(w))
        text = e->text();
    else if (auto* b = qobject_cast<QAbstractButton*>(w); b && !qobject_cast<TPUXButton*>(w))
        text = b->text();
    QCOMPARE(text, caption);
    QCOMPARE(w->toolTip(), hint);
}

void TstForm1::panels_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QSize>("size");
    QTest::addColumn<QString>("title");
    QTest::newRow("pnlGuziki") << "pnlGuziki" << QSize(188, 61) << "Nawigacja";
    QTest::newRow("pnlKolor") << "pnlKolor" << QSize(188, 156) << "Wybrany kolor";
    QTest::newRow("pnlKolory") << "pnlKolory" << QSize(188, 144) << "Wartości kolorów";
    QTest::newRow("pnlSuwakRGB") << "pnlSuwakRGB" << QSize(188, 20) << "Paski RGB";
    QTest::newRow("pnlGradienty") << "pnlGradienty" << QSize(38, 290) << "Gradienty";
    QTest::newRow("pnlZoom") << "pnlZoom" << QSize(220, 241) << "Zoom";
    QTest::newRow("pnlEfekty") << "pnlEfekty" << QSize(220, 54) << "Efekty zoom";
    QTest::newRow("pnlZapamietane") << "pnlZapamietane" << QSize(220, 101) << "Zapamiętane kolory";
}

void TstForm1::panels() {
    QFETCH(QString, name);
    QFETCH(QSize, size);
    QFETCH(QString, title);
    EkranFalszywy ekran;
    TForm1 form(ekran);
    auto* p = form.findChild<QFrame*>(name);
    QVERIFY(p);
    QCOMPARE(p->parentWidget(), &form);
    QCOMPARE(p->size(), size);
    QCOMPARE(p->property("Hint").toString(), title);
    QCOMPARE(p->palette().color(QPalette::Window), QColor(150, 220, 126));
}

void TstForm1::readoutsShowWhiteAfterCreation() {
    EkranFalszywy ekran;
    TForm1 form(ekran);
    const KontrolkiOkna ok(form);
    QCOMPARE(form.kolor_wybrany(), TColor(0xFFFFFF));
    QCOMPARE(ok.St1->text(), QStringLiteral("#FFFFFF"));
    QCOMPARE(ok.EdtKolor->text(), QStringLiteral("#FFFFFF"));
    QCOMPARE(form.windowTitle(), QStringLiteral("Pelmora"));
    QCOMPARE(ok.TimerPobierz->interval(), 70);
    QCOMPARE(ok.TimerWoda->interval(), 60);
}

void TstForm1::notationFollowsRadioButtons() {
    EkranFalszywy ekran;
    TForm1 form(ekran);
    const KontrolkiOkna ok(form);
    form.ustaw_kolor_wybrany(kolor_rgb(255, 128, 0));
    form.Odswiez(false);
    QCOMPARE(ok.EdtKolor->text(), QStringLiteral("#FF8000"));

    QTest::mouseClick(ok.rbtnKolDelphi, Qt::LeftButton);
    QVERIFY(ok.rbtnKolDelphi->isChecked());
    QCOMPARE(form.wybrany().RodzajKoloru(), 1);
    QCOMPARE(form.ustawienia().rodzajkoloru, 1);
    QCOMPARE(ok.EdtKolor->text(), QStringLiteral("$000080FF"));

    // Every later change of colour comes in the chosen notation.
    form.ustaw_kolor_wybrany(kolor_rgb(0x12, 0x34, 0x56));
    form.Odswiez(false);
    QCOMPARE(ok.EdtKolor->text(), QStringLiteral("$00563412"));

    QTest::mouseClick(ok.rbtnKolHTML, Qt::LeftButton);
    QCOMPARE(form.wybrany().RodzajKoloru(), 0);
    QCOMPARE(form.ustawienia().rodzajkoloru, 0);
    QCOMPARE(ok.EdtKolor->text(), QStringLiteral("#123456"));
}

void TstForm1::colourDialog_data() {
    QTest::addColumn<bool>("confirm");
    QTest::addColumn<Qt::MouseButton>("button");
    QTest::addColumn<QString>("expected");
    QTest::newRow("confirm takes the dialog's colour") << true << Qt::LeftButton << "#123456";
    QTest::newRow("cancel keeps the colour") << false << Qt::LeftButton << "#FF8000";
    QTest::newRow("right button opens it too") << true << Qt::RightButton << "#123456";
}

void TstForm1::colourDialog() {
    QFETCH(bool, confirm);
    QFETCH(Qt::MouseButton, button);
    QFETCH(QString, expected);
    EkranFalszywy ekran;
    TForm1 form(ekran);
    const KontrolkiOkna ok(form);
    ok.Kolor->show();
    form.ustaw_kolor_wybrany(kolor_rgb(255, 128, 0));
    form.Odswiez(false);
    ok.EdtKolor->setText(QStringLiteral("typed"));

    QColor primed;
    QTimer::singleShot(0, &form, [&] {
        QVERIFY(ok.ColorDialog1()->isVisible());
        primed = ok.ColorDialog1()->currentColor();
        ok.ColorDialog1()->setCurrentColor(QColor(0x12, 0x34, 0x56));
        if (confirm)
            ok.ColorDialog1()->accept();
        else
            ok.ColorDialog1()->reject();
    });
    QTest::mouseClick(ok.Kolor, button, {}, QPoint(10, 10));
    QCOMPARE(primed, QColor(255, 128, 0));
    QCOMPARE(ok.St1->text(), expected);
    // Odswiez ran in both cases: the field shows the colour again.
    QCOMPARE(ok.EdtKolor->text(), expected);
    for (int i = 0; i < QColorDialog::customCount(); ++i)
        QCOMPARE(QColorDialog::customColor(i), QColor(255, 255, 255));
}

void TstForm1::controlsThatLookAlikeHoveredAskNoHoverRepaints() {
    EkranFalszywy ekran;
    TForm1 form(ekran);
    const KontrolkiOkna ok(form);
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    QVERIFY(QTest::qWaitFor([&] { return !ok.chRuch->testAttribute(Qt::WA_Hover); }));
    // Fusion draws these alike under the pointer; the style itself asked for their hover events.
    for (QWidget* w : std::initializer_list<QWidget*>{ok.chRuch, ok.chRuch2, ok.rbtnKolHTML, ok.trZoom,
                                                      ok.trJasnosc, ok.chkInwers})
        QVERIFY2(!w->testAttribute(Qt::WA_Hover), qPrintable(w->objectName()));
}

QTEST_MAIN(TstForm1)
#include "tst_form1.moc"
