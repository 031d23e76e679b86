// The command menu of the Menu key: every command named as the window names it, switches showing
// their state, and each item doing what the click on its control does.
#include "about/tforminfo.h"
#include "app/form1.h"
#include "app/menu_polecen.h"
#include "app/program.h"
#include "colour/odczyty.h"
#include "controls/tedit.h"
#include "controls/tpaintbox.h"
#include "controls/tpuxbutton.h"
#include "controls/tshape.h"
#include "palette/paleta.h"
#include "panels/tchwpntbox.h"
#include "panels/tchwytak.h"
#include "screen/ekran_falszywy.h"
#include "tests/kontrolki_okna.h"
#include <QApplication>
#include <QClipboard>
#include <QColorDialog>
#include <QMenu>
#include <QRadioButton>
#include <QSet>
#include <QTest>
#include <QTimer>

namespace {

// A window as a user finds it, with picking off so that the screen does not change the colour.
struct Okno {
    EkranFalszywy ekran;
    TForm1 form{ekran};
    const KontrolkiOkna ok{form};
    explicit Okno() {
        form.ustaw_form_info(new TFormInfo(&form));
        ok.btnPobieraj->setDown(false);
        ok.btnPobieraj->Click();
        ok.Kolor->show();
        ok.PnWoda->hide();
        form.ustaw_kolor_wybrany(kolor_rgb(0x12, 0x34, 0x56));
        form.Odswiez(false);
        form.zapamietane()[4] = kolor_rgb(0xFF, 0x80, 0x00);
        form.show();
    }
    // Everything a command can change, and the window that a command opened (closed at once).
    QString stan(const QString& otwarte) const {
        QStringList s;
        for (TPUXButton* b : {ok.btnPobieraj, ok.btnZoom, ok.BtnPineska})
            s << QString::number(b->Down());
        for (TChwytak* c : form.panele().Chwytaki())
            s << QString::number(c->PomniejszonaWys());
        s << odczyty_koloru(form.kolor_wybrany())[0] << ok.EdtKolor->text()
          << QGuiApplication::clipboard()->text() << otwarte;
        for (std::size_t i = 0; i < 18; ++i)
            s << odczyty_koloru(form.zapamietane()[i])[0];
        return s.join(QLatin1Char(' '));
    }
};

// Runs krok, closing any modal window it opens; the name of that window's class.
QString zamykajac_okna(const std::function<void()>& krok) {
    QString otwarte;
    QTimer zamykacz;
    QObject::connect(&zamykacz, &QTimer::timeout, [&] {
        if (auto* d = qobject_cast<QDialog*>(QApplication::activeModalWidget())) {
            otwarte = QLatin1String(d->metaObject()->className());
            d->reject();
        }
    });
    zamykacz.start(5);
    krok();
    QTest::qWait(60);
    return otwarte;
}

// An item's text as a reader hears it: no letter mark, no key.
QString bez_znacznikow(QString t) {
    t = t.section(QLatin1Char('\t'), 0, 0);
    return t.remove(QLatin1Char('&'));
}

// The item at sciezka ("Panele/Zoom"), each step an item's text as heard.
QAction* pozycja(QMenu* menu, const QString& sciezka) {
    QAction* znaleziona = nullptr;
    for (const QString& krok : sciezka.split(QLatin1Char('/'))) {
        if (znaleziona && !(menu = znaleziona->menu()))
            return nullptr;
        znaleziona = nullptr;
        for (QAction* a : menu->actions())
            if (bez_znacznikow(a->text()) == krok) {
                znaleziona = a;
                break;
            }
        if (!znaleziona)
            return nullptr;
    }
    return znaleziona;
}

} // namespace

class TstMenuPolecen : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() {
        przygotuj_aplikacje();
        QApplication::setEffectEnabled(Qt::UI_AnimateMenu, false);
    }
    void namesAndStates();
    void lettersAreOwnPerMenu();
    void itemDoesWhatTheClickDoes_data();
    void itemDoesWhatTheClickDoes();
    void menuKeys_data();
    void menuKeys();
};

void TstMenuPolecen::namesAndStates() {
    Okno o;
    o.form.panele().Chwytaki()[1]->setPomniejszonaWys(true); // "Wartości kolorów" folded
    o.ok.BtnPineska->setDown(true);
    QMenu* menu = zbuduj_menu(o.form.polecenia(), &o.form);
    QStringList nazwy;
    for (QAction* a : menu->actions())
        if (!a->isSeparator())
            nazwy << bez_znacznikow(a->text());
    QCOMPARE(nazwy,
             QStringList({"Pobierz kolor z ekranu, wskazując kursorem myszy",
                          "Powiększ fragment ekranu pod kursorem myszy", "Zawsze na wierzchu", "O programie",
                          "Okno wyboru koloru", "Zatwierdź wpisany kolor", "Kopiuj kolor do schowka",
                          "Wklej kolor ze schowka", "Panele", "Kopiuj jako", "Kontrast…", "Eksportuj paletę…",
                          "Importuj paletę…", "Zapamiętane kolory"}));
    // Switches are checkable, ticked while on; panels while unfolded.
    QStringList zaznaczone, przelaczniki;
    const auto zbierz = [&](QMenu* m, auto&& sam) -> void {
        for (QAction* a : m->actions()) {
            if (a->menu())
                sam(a->menu(), sam);
            if (a->isCheckable())
                przelaczniki << bez_znacznikow(a->text());
            if (a->isChecked())
                zaznaczone << bez_znacznikow(a->text());
        }
    };
    zbierz(menu, zbierz);
    QCOMPARE(przelaczniki, QStringList({"Pobierz kolor z ekranu, wskazując kursorem myszy",
                                        "Powiększ fragment ekranu pod kursorem myszy", "Zawsze na wierzchu",
                                        "Nawigacja", "Wybrany kolor", "Wartości kolorów", "Paski RGB",
                                        "Gradienty", "Zoom", "Efekty zoom", "Zapamiętane kolory"}));
    QCOMPARE(zaznaczone, QStringList({"Zawsze na wierzchu", "Nawigacja", "Wybrany kolor", "Paski RGB",
                                      "Gradienty", "Zoom", "Efekty zoom", "Zapamiętane kolory"}));
    // The keys shown beside the items.
    QCOMPARE(pozycja(menu, "Pobierz kolor z ekranu, wskazując kursorem myszy")->text().section('\t', 1),
             QStringLiteral("Shift"));
    QCOMPARE(pozycja(menu, "Powiększ fragment ekranu pod kursorem myszy")->text().section('\t', 1),
             QStringLiteral("Ctrl"));
    QCOMPARE(pozycja(menu, "Kopiuj kolor do schowka")->shortcut(), QKeySequence(QKeySequence::Copy));
    QCOMPARE(pozycja(menu, "Wklej kolor ze schowka")->shortcut(), QKeySequence(QKeySequence::Paste));
    QVERIFY(pozycja(menu, "Kopiuj kolor do schowka")->isShortcutVisibleInContextMenu());

    // Then one submenu per remembered colour, named by its place and colour, in the field's notation.
    QMenu* paleta = pozycja(menu, "Zapamiętane kolory")->menu();
    QVERIFY(paleta);
    QCOMPARE(paleta->actions().size(), 18);
    QCOMPARE(bez_znacznikow(paleta->actions()[4]->text()), QStringLiteral("komórka 5 z 18: #FF8000"));
    QCOMPARE(bez_znacznikow(paleta->actions()[17]->text()), QStringLiteral("komórka 18 z 18: #000000"));
    QVERIFY(pozycja(menu, "Zapamiętane kolory/komórka 5 z 18: #FF8000/Wybierz ten kolor"));
    QVERIFY(pozycja(menu, "Zapamiętane kolory/komórka 5 z 18: #FF8000/Zapamiętaj tu wybrany kolor"));
    QVERIFY(pozycja(menu, "Zapamiętane kolory/komórka 5 z 18: #FF8000/Przypnij ten kolor w oknie kontrastu"));
    delete menu;

    o.ok.rbtnKolDelphi->setChecked(true);
    menu = zbuduj_menu(o.form.polecenia(), &o.form);
    QVERIFY(pozycja(menu, "Zapamiętane kolory/komórka 5 z 18: $000080FF"));
    delete menu;
}

// Every item of every menu has its own letter, so that one key reaches it; the cells past the ninth
// (which have no digit of their own) excepted.
void TstMenuPolecen::lettersAreOwnPerMenu() {
    Okno o;
    QMenu* menu = zbuduj_menu(o.form.polecenia(), &o.form);
    const auto sprawdz = [](QMenu* m, auto&& sam) -> void {
        QSet<QChar> litery;
        for (QAction* a : m->actions()) {
            if (a->isSeparator())
                continue;
            // The copies are named by what they copy, which changes with the colour.
            if (a->menu() && a->text() != QStringLiteral("Kopiuj &jako"))
                sam(a->menu(), sam);
            const QString t = a->text().section(QLatin1Char('\t'), 0, 0);
            const qsizetype i = t.indexOf(QLatin1Char('&'));
            if (i < 0 && t.startsWith(QStringLiteral("komórka 1")) && t.size() > 9 && t[9].isDigit())
                continue;
            QVERIFY2(i >= 0 && i + 1 < t.size(), qPrintable(t));
            const QChar litera = t[i + 1].toLower();
            QVERIFY2(!litery.contains(litera), qPrintable(t));
            litery.insert(litera);
        }
    };
    sprawdz(menu, sprawdz);
    delete menu;
}

void TstMenuPolecen::itemDoesWhatTheClickDoes_data() {
    QTest::addColumn<QString>("sciezka"); // item, or "colour/item" in a cell's submenu
    QTest::addColumn<QString>("kontrolka");
    QTest::addColumn<int>("przycisk");
    QTest::addColumn<int>("komorka");
    auto wiersz = [](const char* nazwa, const char* kontrolka, int przycisk = Qt::LeftButton,
                     int komorka = -1) {
        QTest::newRow(nazwa) << QString::fromUtf8(nazwa) << QString::fromUtf8(kontrolka) << przycisk
                             << komorka;
    };
    wiersz("Pobierz kolor z ekranu, wskazując kursorem myszy", "btnPobieraj");
    wiersz("Powiększ fragment ekranu pod kursorem myszy", "btnZoom");
    wiersz("Zawsze na wierzchu", "BtnPineska");
    wiersz("O programie", "Pomoc");
    wiersz("Okno wyboru koloru", "Kolor");
    wiersz("Zatwierdź wpisany kolor", "BtnOK");
    wiersz("Kopiuj kolor do schowka", "btnkopiuj");
    wiersz("Wklej kolor ze schowka", "btnwklej");
    for (const char* t : {"Nawigacja", "Wybrany kolor", "Wartości kolorów", "Paski RGB", "Gradienty", "Zoom",
                          "Efekty zoom", "Zapamiętane kolory"})
        QTest::newRow(t) << QStringLiteral("Panele/") + QString::fromUtf8(t) << QString::fromUtf8(t)
                         << int(Qt::LeftButton) << -1;
    wiersz("Zapamiętane kolory/komórka 5 z 18: #FF8000/Wybierz ten kolor", "pntZapamietane", Qt::LeftButton,
           4);
    wiersz("Zapamiętane kolory/komórka 18 z 18: #000000/Zapamiętaj tu wybrany kolor", "pntZapamietane",
           Qt::RightButton, 17);
}

void TstMenuPolecen::itemDoesWhatTheClickDoes() {
    QFETCH(QString, sciezka);
    QFETCH(QString, kontrolka);
    QFETCH(int, przycisk);
    QFETCH(int, komorka);
    QGuiApplication::clipboard()->setText(QStringLiteral("#00FF00"));

    Okno mysz;
    QVERIFY(QTest::qWaitForWindowExposed(&mysz.form));
    mysz.ok.EdtKolor->setText(QStringLiteral("#ABCDEF"));
    QWidget* cel = mysz.form.findChild<QWidget*>(kontrolka);
    QPoint punkt = cel ? cel->rect().center() : QPoint();
    if (!cel)
        for (TChwytak* c : mysz.form.panele().Chwytaki())
            if (c->Tytul() == kontrolka)
                cel = c->Pasek, punkt = c->Pasek->rect().center();
    if (komorka >= 0)
        punkt = komorka_palety(komorka / PALETA_KOLUMNY, komorka % PALETA_KOLUMNY, cel->size()).center();
    QVERIFY(cel);
    const QString poKliknieciu =
        mysz.stan(zamykajac_okna([&] { QTest::mouseClick(cel, Qt::MouseButton(przycisk), {}, punkt); }));
    const QString schowekPoKliknieciu = QGuiApplication::clipboard()->text();

    QGuiApplication::clipboard()->setText(QStringLiteral("#00FF00"));
    Okno menu;
    QVERIFY(QTest::qWaitForWindowExposed(&menu.form));
    menu.ok.EdtKolor->setText(QStringLiteral("#ABCDEF"));
    const QString przed = menu.stan({});
    QMenu* m = zbuduj_menu(menu.form.polecenia(), &menu.form);
    QAction* a = pozycja(m, sciezka);
    QVERIFY(a);
    const QString poMenu = menu.stan(zamykajac_okna([&] { a->trigger(); }));
    delete m;
    QCOMPARE(poMenu, poKliknieciu);
    QVERIFY2(poMenu != przed || kontrolka == "Pomoc" || kontrolka == "Kolor", "the command changed nothing");
    if (kontrolka == "Pomoc")
        QVERIFY(poMenu.contains(QStringLiteral("TFormInfo")));
    if (kontrolka == "Kolor")
        QVERIFY(poMenu.contains(QStringLiteral("QColorDialog")));
    QCOMPARE(QGuiApplication::clipboard()->text(), schowekPoKliknieciu);
}

void TstMenuPolecen::menuKeys_data() {
    QTest::addColumn<int>("klawisz");
    QTest::addColumn<int>("modyfikatory");
    QTest::addColumn<QString>("fokus"); // "okno", "pasek" (a title bar), "pole" (the colour field)
    QTest::addColumn<bool>("otwiera");
    QTest::newRow("Menu key, the window") << int(Qt::Key_Menu) << 0 << "okno" << true;
    QTest::newRow("Menu key, a title bar") << int(Qt::Key_Menu) << 0 << "pasek" << true;
    QTest::newRow("Shift+F10, the window") << int(Qt::Key_F10) << int(Qt::ShiftModifier) << "okno" << true;
    QTest::newRow("Shift+F10, a title bar") << int(Qt::Key_F10) << int(Qt::ShiftModifier) << "pasek" << true;
    QTest::newRow("Menu key, the field keeps its own") << int(Qt::Key_Menu) << 0 << "pole" << false;
    QTest::newRow("Shift+F10, the field keeps its own")
        << int(Qt::Key_F10) << int(Qt::ShiftModifier) << "pole" << false;
    QTest::newRow("F10 alone") << int(Qt::Key_F10) << 0 << "okno" << false;
    QTest::newRow("Ctrl+Menu") << int(Qt::Key_Menu) << int(Qt::ControlModifier) << "okno" << false;
}

void TstMenuPolecen::menuKeys() {
    QFETCH(int, klawisz);
    QFETCH(int, modyfikatory);
    QFETCH(QString, fokus);
    QFETCH(bool, otwiera);
    Okno o;
    QVERIFY(QTest::qWaitForWindowExposed(&o.form));
    o.form.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&o.form));
    QWidget* cel = fokus == "pasek"  ? static_cast<QWidget*>(o.form.panele().Chwytaki()[0])
                   : fokus == "pole" ? static_cast<QWidget*>(o.ok.EdtKolor)
                                     : static_cast<QWidget*>(&o.form);
    cel->setFocus(Qt::OtherFocusReason);
    QTest::keyClick(cel, Qt::Key(klawisz), Qt::KeyboardModifiers(modyfikatory));
    QTest::qWait(50);
    const auto polecen = [&o] {
        auto* m = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        return m && m->parentWidget() == &o.form ? m : nullptr;
    };
    QCOMPARE(polecen() != nullptr, otwiera);
    if (otwiera)
        // It starts at the first command, so that a screen reader says where it is.
        QCOMPARE(bez_znacznikow(polecen()->activeAction()->text()), o.ok.btnPobieraj->toolTip());
    while (QWidget* w = QApplication::activePopupWidget())
        w->close();
}

QTEST_MAIN(TstMenuPolecen)
#include "tst_menu_polecen.moc"
