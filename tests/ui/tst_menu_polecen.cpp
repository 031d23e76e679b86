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

QAction* pozycja(QMenu* menu, const QString& nazwa) {
    for (QAction* a : menu->actions())
        if (a->text() == nazwa)
            return a;
    return nullptr;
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
    void itemDoesWhatTheClickDoes_data();
    void itemDoesWhatTheClickDoes();
    void menuKeyOpensItButNotInTheField();
};

void TstMenuPolecen::namesAndStates() {
    Okno o;
    o.form.panele().Chwytaki()[1]->setPomniejszonaWys(true); // "Wartości kolorów" folded
    o.ok.BtnPineska->setDown(true);
    QMenu* menu = zbuduj_menu(polecenia_okna(o.form), &o.form);
    QStringList nazwy, zaznaczone;
    for (QAction* a : menu->actions()) {
        if (a->isSeparator())
            continue;
        nazwy << a->text();
        if (a->isChecked())
            zaznaczone << a->text();
    }
    const QStringList oczekiwane = {"Pobierz kolor z ekranu, wskazując kursorem myszy",
                                    "Powiększ fragment ekranu pod kursorem myszy",
                                    "Zawsze na wierzchu",
                                    "O programie",
                                    "Kliknij, by wybrać kolor",
                                    "Zatwierdź wpisany kolor (enter)",
                                    "Kopiuj kolor do schowka",
                                    "Wklej kolor ze schowka",
                                    "Nawigacja",
                                    "Wybrany kolor",
                                    "Wartości kolorów",
                                    "Paski RGB",
                                    "Gradienty",
                                    "Zoom",
                                    "Efekty zoom",
                                    "Zapamiętane kolory",
                                    "Kopiuj jako",
                                    "Kontrast…",
                                    "Eksportuj paletę…",
                                    "Importuj paletę…"};
    QCOMPARE(nazwy.mid(0, oczekiwane.size()), oczekiwane);
    // Switches and panels tick what is on: the pin, and every panel but the folded one.
    QCOMPARE(zaznaczone, QStringList({"Zawsze na wierzchu", "Nawigacja", "Wybrany kolor", "Paski RGB",
                                      "Gradienty", "Zoom", "Efekty zoom", "Zapamiętane kolory"}));
    QVERIFY(pozycja(menu, "Pobierz kolor z ekranu, wskazując kursorem myszy")->isCheckable());
    QVERIFY(!pozycja(menu, "O programie")->isCheckable());
    // Then one submenu per remembered colour, named by it, in the field's notation.
    QCOMPARE(nazwy.size(), oczekiwane.size() + 18);
    QCOMPARE(nazwy[oczekiwane.size() + 4], QStringLiteral("#FF8000"));
    QMenu* komorka = menu->actions()[menu->actions().size() - 18]->menu();
    QVERIFY(komorka);
    QCOMPARE(komorka->actions().size(), 3);
    QCOMPARE(komorka->actions()[0]->text(), QStringLiteral("Wybiera ten kolor"));
    QCOMPARE(komorka->actions()[1]->text(), QStringLiteral("Zapamiętuje tu wybrany kolor"));
    QCOMPARE(komorka->actions()[2]->text(), QStringLiteral("Przypina ten kolor w oknie kontrastu"));
    delete menu;

    o.ok.rbtnKolDelphi->setChecked(true);
    menu = zbuduj_menu(polecenia_okna(o.form), &o.form);
    QCOMPARE(menu->actions()[menu->actions().size() - 18 + 4]->text(), QStringLiteral("$000080FF"));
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
    wiersz("Kliknij, by wybrać kolor", "Kolor");
    wiersz("Zatwierdź wpisany kolor (enter)", "BtnOK");
    wiersz("Kopiuj kolor do schowka", "btnkopiuj");
    wiersz("Wklej kolor ze schowka", "btnwklej");
    for (const char* t : {"Nawigacja", "Wybrany kolor", "Wartości kolorów", "Paski RGB", "Gradienty", "Zoom",
                          "Efekty zoom", "Zapamiętane kolory"})
        wiersz(t, t);
    wiersz("#FF8000/Wybiera ten kolor", "pntZapamietane", Qt::LeftButton, 4);
    wiersz("#000000/Zapamiętuje tu wybrany kolor", "pntZapamietane", Qt::RightButton, 17);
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
    QMenu* m = zbuduj_menu(polecenia_okna(menu.form), &menu.form);
    const QStringList czesci = sciezka.split(QLatin1Char('/'));
    QAction* a = pozycja(m, czesci[0]);
    QVERIFY(a);
    if (czesci.size() > 1) {
        // The first cell of that colour is the one asked for.
        for (QAction* b : m->actions())
            if (b->text() == czesci[0] && b->menu() &&
                m->actions().indexOf(b) - (m->actions().size() - 18) == komorka) {
                a = pozycja(b->menu(), czesci[1]);
                break;
            }
        QVERIFY(a);
    }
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

void TstMenuPolecen::menuKeyOpensItButNotInTheField() {
    Okno o;
    QVERIFY(QTest::qWaitForWindowExposed(&o.form));
    o.form.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&o.form));
    o.form.setFocus(Qt::OtherFocusReason); // the window takes the focus back, as its own keys do
    QTest::keyClick(&o.form, Qt::Key_Menu);
    QTRY_VERIFY(QApplication::activePopupWidget());
    auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    QVERIFY(menu);
    QCOMPARE(menu->activeAction()->text(), o.ok.btnPobieraj->toolTip());
    menu->close();
    QTRY_VERIFY(!QApplication::activePopupWidget());

    // Any control but the colour field: a title bar, which keeps every other key.
    o.form.panele().Chwytaki()[0]->setFocus();
    QTest::keyClick(o.form.panele().Chwytaki()[0], Qt::Key_Menu);
    QTRY_VERIFY(qobject_cast<QMenu*>(QApplication::activePopupWidget()));
    QApplication::activePopupWidget()->close();
    QTRY_VERIFY(!QApplication::activePopupWidget());

    // The field keeps its own menu; Shift and Ctrl keep their meaning.
    QVERIFY(!menu_polecen_na_klawisz(o.form, Qt::Key_Menu, {}, o.ok.EdtKolor));
    QVERIFY(!menu_polecen_na_klawisz(o.form, Qt::Key_Menu, Qt::ShiftModifier, &o.form));
    QVERIFY(!menu_polecen_na_klawisz(o.form, Qt::Key_Menu, Qt::ControlModifier, &o.form));
    QVERIFY(!menu_polecen_na_klawisz(o.form, Qt::Key_A, {}, &o.form));
    QTest::qWait(50);
    QVERIFY(!QApplication::activePopupWidget());
}

QTEST_MAIN(TstMenuPolecen)
#include "tst_menu_polecen.moc"
