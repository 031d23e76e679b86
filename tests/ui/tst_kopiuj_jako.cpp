// Copy as: every named format from the command menu and from the readouts' context menu, each
// entry putting its text on the clipboard, the user's templates among them, the nearest CSS name.
#include "app/form1.h"
#include "app/kopiuj_jako.h"
#include "app/menu_polecen.h"
#include "app/program.h"
#include "colour/notacje_css.h"
#include "colour/odczyty.h"
#include "screen/ekran_falszywy.h"
#include "settings/szablony_kopii.h"
#include "tests/kontrolki_okna.h"
#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QDir>
#include <QMenu>
#include <QTemporaryDir>
#include <QTest>

namespace {

QMenu* podmenu(QMenu* menu, const QString& nazwa) {
    for (QAction* a : menu->actions())
        if (a->menu() && a->text() == nazwa)
            return a->menu();
    return nullptr;
}

// The entry copying the format of that name: its text ends with the name, after a tab.
QAction* pozycja(QMenu* menu, const QString& format) {
    for (QAction* a : menu->actions())
        if (a->text().endsWith(QLatin1Char('\t') + format))
            return a;
    return nullptr;
}

// A right click as the window gives it to the control under the pointer: Qt Test's click goes to the
// control itself, past the window that makes a context menu event of it.
QMenu* menu_po_prawym_kliku(QWidget* w) {
    QContextMenuEvent e(QContextMenuEvent::Mouse, w->rect().center(), w->mapToGlobal(w->rect().center()));
    QApplication::sendEvent(w, &e);
    return qobject_cast<QMenu*>(QApplication::activePopupWidget());
}

QString skopiowane(QAction* a) {
    QGuiApplication::clipboard()->setText(QStringLiteral("nic"));
    a->trigger();
    return QGuiApplication::clipboard()->text();
}

} // namespace

class TstKopiujJako : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();
    void commandMenuCopiesEachFormat_data();
    void commandMenuCopiesEachFormat();
    void templatesFilledAfterTheFormats();
    void readoutsContextMenu();

private:
    QTemporaryDir katalog_;
    std::unique_ptr<EkranFalszywy> ekran_;
    std::unique_ptr<TForm1> form;
};

void TstKopiujJako::initTestCase() {
    QVERIFY(katalog_.isValid());
    qputenv("XDG_CONFIG_HOME", katalog_.path().toUtf8());
    QDir(katalog_.path()).mkpath(QStringLiteral("pelmora"));
    przygotuj_aplikacje();
    QApplication::setEffectEnabled(Qt::UI_AnimateMenu, false);
    ekran_ = std::make_unique<EkranFalszywy>();
}

void TstKopiujJako::init() {
    form = std::make_unique<TForm1>(*ekran_);
    auto* pobieraj = kontrolka<TPUXButton>(*form, "btnPobieraj");
    pobieraj->setDown(false);
    pobieraj->Click();
    form->show();
}

void TstKopiujJako::cleanup() {
    form.reset();
}

void TstKopiujJako::commandMenuCopiesEachFormat_data() {
    QTest::addColumn<TColor>("kolor");
    QTest::addColumn<QString>("format");
    QTest::addColumn<int>("odczyt"); // the readout it copies, or -1 for a CSS notation
    const char* odczyty[] = {"html", "delphi", "rgb-hex", "rgb-dec", "cmyk", "hsb"};
    const char* css[] = {"css-hex", "css-rgb", "css-hsl",   "css-hwb",
                         "css-lab", "css-lch", "css-oklab", "css-oklch"};
    for (TColor kolor : {kolor_rgb(255, 128, 0), kolor_rgb(17, 34, 51), TColor(0x808080)}) {
        for (int i = 0; i < 6; ++i)
            QTest::addRow("%s %06x", odczyty[i], kolor) << kolor << QString::fromUtf8(odczyty[i]) << i;
        for (const char* n : css)
            QTest::addRow("%s %06x", n, kolor) << kolor << QString::fromUtf8(n) << -1;
    }
}

void TstKopiujJako::commandMenuCopiesEachFormat() {
    QFETCH(TColor, kolor);
    QFETCH(QString, format);
    QFETCH(int, odczyt);
    form->ustaw_kolor_wybrany(kolor);
    form->Odswiez(false);
    QMenu* menu = zbuduj_menu(polecenia_okna(*form), form.get());
    QMenu* jako = podmenu(menu, QStringLiteral("Kopiuj jako"));
    QVERIFY(jako);
    QAction* a = pozycja(jako, format);
    QVERIFY2(a, qPrintable(format));
    const QString tekst = skopiowane(a);
    // The entry is named by what it copies.
    QCOMPARE(a->text(), tekst + QLatin1Char('\t') + format);
    if (odczyt >= 0) {
        // What the window's readout shows.
        const char* nazwy[] = {"St1", "St2", "St3", "St4", "St5", "St6"};
        QCOMPARE(tekst, kontrolka<TStaticText>(*form, nazwy[odczyt])->text());
    } else {
        // A CSS colour that reads back as the colour, in the notation the name says.
        const QString notacja = format.mid(4);
        QVERIFY2(notacja == QLatin1String("hex") ? tekst.startsWith(QLatin1Char('#'))
                                                 : tekst.startsWith(notacja + QLatin1Char('(')),
                 qPrintable(tekst));
        QCOMPARE(parsuj_css(tekst), std::optional<TColor>(kolor));
    }
    delete menu;
}

void TstKopiujJako::templatesFilledAfterTheFormats() {
    // Saved in the settings file, as a user adds them; read when a menu opens.
    zapisz_szablony({{QStringLiteral("tuple"), QStringLiteral("({r}, {g}, {b})")},
                     {QStringLiteral("html"), QStringLiteral("not the readout")},
                     {QStringLiteral("bez krzyżyka"), QStringLiteral("{HEX}")}});
    form->ustaw_kolor_wybrany(kolor_rgb(255, 128, 0));
    form->Odswiez(false);
    QMenu* menu = zbuduj_menu(polecenia_okna(*form), form.get());
    QMenu* jako = podmenu(menu, QStringLiteral("Kopiuj jako"));
    QVERIFY(jako);
    const QList<QAction*> akcje = jako->actions();
    QAction* tuple = pozycja(jako, QStringLiteral("tuple"));
    QVERIFY(tuple);
    QCOMPARE(skopiowane(tuple), QStringLiteral("(255, 128, 0)"));
    QAction* hex = pozycja(jako, QStringLiteral("bez krzyżyka"));
    QVERIFY(hex);
    QCOMPARE(skopiowane(hex), QStringLiteral("FF8000"));
    // The templates come last, after a separator; one named as a built-in format is left out.
    QCOMPARE(akcje.last(), hex);
    QVERIFY(akcje[akcje.size() - 3]->isSeparator());
    QCOMPARE(skopiowane(pozycja(jako, QStringLiteral("html"))), QStringLiteral("#FF8000"));
    QCOMPARE(akcje.size(), nazwy_formatow().size() + 1 + 2);
    delete menu;
    zapisz_szablony({});
}

void TstKopiujJako::readoutsContextMenu() {
    const TColor pomaranczowy = kolor_rgb(255, 165, 0); // CSS "orange" exactly
    form->ustaw_kolor_wybrany(pomaranczowy);
    form->Odswiez(false);
    auto* st = kontrolka<TStaticText>(*form, "St4");
    QMenu* menu = menu_po_prawym_kliku(st);
    QVERIFY(menu);
    QAction* oklch = pozycja(menu, QStringLiteral("css-oklch"));
    QVERIFY(oklch);
    QCOMPARE(parsuj_css(skopiowane(oklch)), std::optional<TColor>(pomaranczowy));
    // Last, the nearest CSS name, which copies the name.
    QCOMPARE(menu->actions().last()->text(), QStringLiteral("orange\tnajbliższa nazwa CSS"));
    QCOMPARE(skopiowane(menu->actions().last()), QStringLiteral("orange"));
    menu->close();

    // A colour with no name of its own gets the nearest one.
    form->ustaw_kolor_wybrany(kolor_rgb(254, 166, 1));
    form->Odswiez(false);
    menu = menu_po_prawym_kliku(st);
    QVERIFY(menu);
    QCOMPARE(menu->actions().last()->text(), QStringLiteral("orange\tnajbliższa nazwa CSS"));
    menu->close();
}

QTEST_MAIN(TstKopiujJako)
#include "tst_kopiuj_jako.moc"
