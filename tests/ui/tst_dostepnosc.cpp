// What a screen reader finds in the main window: a name for every control, the readouts' text,
// and actions that do what the clicks they stand for do.
#include "about/odnosnik.h"
#include "about/tforminfo.h"
#include "app/dostepnosc_okna.h"
#include "app/form1.h"
#include "app/program.h"
#include "colour/odczyty.h"
#include "controls/tpaintbox.h"
#include "controls/tpuxbutton.h"
#include "controls/tshape.h"
#include "panels/tchwpntbox.h"
#include "panels/tchwytak.h"
#include "screen/ekran_falszywy.h"
#include "tests/kontrolki_okna.h"
#include <QAbstractButton>
#include <QAccessible>
#include <QApplication>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QSlider>
#include <QTest>

namespace {

void wykonaj(QObject* o, const QString& akcja, int czesc = -1) {
    QAccessibleInterface* a = QAccessible::queryAccessibleInterface(o);
    QVERIFY(a);
    if (czesc >= 0)
        a = a->child(czesc);
    QVERIFY(a && a->actionInterface());
    QVERIFY2(a->actionInterface()->actionNames().contains(akcja), qPrintable(akcja));
    a->actionInterface()->doAction(akcja);
}

// Two buttons of one group in one panel, as the window's toggles are; clicks counted.
struct Para {
    QWidget okno;
    TPUXButton* ten = new TPUXButton(&okno);
    TPUXButton* inny = new TPUXButton(&okno);
    int klikniecia = 0;

    Para(int grupa, bool wszystkieWGore, bool innyWDole, bool tenWDole) {
        okno.resize(100, 40);
        for (TPUXButton* b : {ten, inny}) {
            b->setGroupIndex(grupa);
            b->setAllowAllUp(true);
            b->setFlat(true);
        }
        ten->setGeometry(0, 0, 29, 26);
        inny->setGeometry(40, 0, 29, 26);
        inny->setDown(innyWDole);
        ten->setDown(tenWDole);
        ten->setAllowAllUp(wszystkieWGore);
        QObject::connect(ten, &TPUXButton::OnClick, [this] { ++klikniecia; });
        okno.show();
    }
    QString wynik() const {
        return QStringLiteral("this %1, other %2, clicks %3")
            .arg(ten->Down())
            .arg(inny->Down())
            .arg(klikniecia);
    }
};

} // namespace

class TstDostepnosc : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { przygotuj_aplikacje(); }
    void everyControlHasAName();
    void readoutsExposeTheirText();
    void buttonActionIsAClick_data();
    void buttonActionIsAClick();
    void paletteCellsSelectAndStore();
    void titleBarActionFolds();
    void windowIsTheFramePanelsAreGroupings();
    void slidersSayWhatTheirLabelsShow();
    void swatchDescribesTheSelectedColour();
    void aboutAddressesAreLinks();
    void titleBarShowsTheFocusOnlyWhenFocused();
};

void TstDostepnosc::everyControlHasAName() {
    EkranFalszywy ekran;
    TForm1 form(ekran);
    QCoreApplication::processEvents(); // the posted layout requests
    QStringList nameless;
    const auto widgets = form.findChildren<QWidget*>();
    for (QWidget* w : widgets) {
        if (w->isWindow() || w->window() != &form || !w->isVisibleTo(&form))
            continue;
        // Parts of Qt's own composite widgets speak through their owners.
        if (w->objectName().startsWith(QLatin1String("qt_")))
            continue;
        QAccessibleInterface* a = QAccessible::queryAccessibleInterface(w);
        if (!a || a->text(QAccessible::Name).trimmed().isEmpty())
            nameless << QStringLiteral("%1 (%2)").arg(w->objectName(),
                                                      QLatin1String(w->metaObject()->className()));
    }
    QVERIFY2(nameless.isEmpty(), qPrintable(nameless.join(QLatin1String(", "))));
}

void TstDostepnosc::readoutsExposeTheirText() {
    EkranFalszywy ekran;
    TForm1 form(ekran);
    const KontrolkiOkna ok(form);
    form.ustaw_kolor_wybrany(kolor_rgb(255, 128, 0));
    form.Odswiez(false);
    // Each named with its notation, as the eye tells them by their place; again after a change.
    const QStringList notacje = {"HTML", "Delphi", "RGB szesnastkowo", "RGB dziesiętnie", "CMYK", "HSB"};
    for (TColor kolor : {kolor_rgb(255, 128, 0), kolor_rgb(0x33, 0x66, 0x99)}) {
        form.ustaw_kolor_wybrany(kolor);
        form.Odswiez(false);
        int i = 0;
        for (QLabel* st : {ok.St1, ok.St2, ok.St3, ok.St4, ok.St5, ok.St6}) {
            QAccessibleInterface* a = QAccessible::queryAccessibleInterface(st);
            QVERIFY(a);
            QCOMPARE(a->text(QAccessible::Name), notacje[i++] + QLatin1Char(' ') + st->text());
            QVERIFY(st->focusPolicy() & Qt::TabFocus);
        }
    }
    QCOMPARE(ok.St1->accessibleName(), QStringLiteral("HTML #336699"));
    form.ustaw_kolor_wybrany(kolor_rgb(255, 128, 0));
    form.Odswiez(false);
    QAccessibleInterface* pole = QAccessible::queryAccessibleInterface(ok.EdtKolor);
    QVERIFY(pole);
    QCOMPARE(pole->text(QAccessible::Value), QStringLiteral("#FF8000"));
}

void TstDostepnosc::buttonActionIsAClick_data() {
    QTest::addColumn<int>("grupa");
    QTest::addColumn<bool>("wszystkieWGore");
    QTest::addColumn<bool>("innyWDole");
    QTest::addColumn<bool>("tenWDole");
    QTest::newRow("push button") << 0 << false << false << false;
    QTest::newRow("toggle latches and releases the other of its group") << 3 << true << true << false;
    QTest::newRow("latched toggle with all-up lets go") << 3 << true << false << true;
    QTest::newRow("latched toggle without all-up stays down") << 3 << false << false << true;
}

void TstDostepnosc::buttonActionIsAClick() {
    QFETCH(int, grupa);
    QFETCH(bool, wszystkieWGore);
    QFETCH(bool, innyWDole);
    QFETCH(bool, tenWDole);
    Para mysz(grupa, wszystkieWGore, innyWDole, tenWDole);
    QVERIFY(QTest::qWaitForWindowExposed(&mysz.okno));
    QTest::mouseClick(mysz.ten, Qt::LeftButton, {}, mysz.ten->rect().center());

    Para czytnik(grupa, wszystkieWGore, innyWDole, tenWDole);
    QVERIFY(QTest::qWaitForWindowExposed(&czytnik.okno));
    wykonaj(czytnik.ten, QAccessibleActionInterface::pressAction());
    QTRY_COMPARE(czytnik.klikniecia, 1);
    QCOMPARE(czytnik.wynik(), mysz.wynik());

    const QAccessible::State s = QAccessible::queryAccessibleInterface(czytnik.ten)->state();
    QCOMPARE(s.checkable, grupa != 0);
    QCOMPARE(s.checked, czytnik.ten->Down());
    QCOMPARE(s.pressed, czytnik.ten->Down());
}

void TstDostepnosc::paletteCellsSelectAndStore() {
    EkranFalszywy ekran;
    TForm1 form(ekran);
    const KontrolkiOkna ok(form);
    opisz_dostepnosc(form);
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    for (std::size_t i = 0; i < 18; ++i)
        form.zapamietane()[i] = kolor_rgb(quint8(10 * i), quint8(200 - i), 7);
    QAccessibleInterface* paleta = QAccessible::queryAccessibleInterface(ok.pntZapamietane);
    QCOMPARE(paleta->role(), QAccessible::List);
    QCOMPARE(paleta->childCount(), 18);

    // Each cell is named by its place and colour; its action lands on its own cell.
    for (int i = 0; i < 18; ++i) {
        const TColor kolor = form.zapamietane()[std::size_t(i)];
        QAccessibleInterface* komorka = paleta->child(i);
        QCOMPARE(komorka->role(), QAccessible::ListItem);
        QCOMPARE(komorka->text(QAccessible::Name),
                 QStringLiteral("komórka %1 z 18: %2").arg(i + 1).arg(odczyty_koloru(kolor)[0]));
        wykonaj(ok.pntZapamietane, QStringLiteral("Select"), i);
        QTRY_COMPARE(form.kolor_wybrany(), kolor);
        for (int j = 0; j < 18; ++j)
            QVERIFY2(paleta->child(j)->state().selected == (j == i), qPrintable(QString::number(j)));
    }

    const TColor zolty = kolor_rgb(255, 255, 0);
    form.ustaw_kolor_wybrany(zolty);
    form.Odswiez(false);
    const auto przed = form.zapamietane();
    for (int i = 0; i < 18; ++i) {
        wykonaj(ok.pntZapamietane, QStringLiteral("Store"), i);
        QTRY_COMPARE(form.zapamietane()[std::size_t(i)], zolty);
        QCOMPARE(form.kolor_wybrany(), zolty);
        QCOMPARE(form.zapamietane()[std::size_t(i) + 1], przed[std::size_t(i) + 1]);
    }

    // Named in the field's notation.
    ok.rbtnKolDelphi->setChecked(true);
    QCOMPARE(paleta->child(0)->text(QAccessible::Name), QStringLiteral("komórka 1 z 18: $0000FFFF"));
}

void TstDostepnosc::titleBarActionFolds() {
    EkranFalszywy ekran;
    TForm1 form(ekran);
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    TChwytak* bar = form.panele().Chwytaki()[7];
    QAccessibleInterface* a = QAccessible::queryAccessibleInterface(bar);
    QCOMPARE(a->role(), QAccessible::Button);
    QCOMPARE(a->childCount(), 0);
    QVERIFY(a->state().expandable && a->state().expanded && !a->state().collapsed);
    wykonaj(bar, QAccessibleActionInterface::pressAction());
    QTRY_VERIFY(bar->PomniejszonaWys());
    QVERIFY(a->state().collapsed && !a->state().expanded);
    wykonaj(bar, QAccessibleActionInterface::pressAction());
    QTRY_VERIFY(!bar->PomniejszonaWys());
}

void TstDostepnosc::windowIsTheFramePanelsAreGroupings() {
    EkranFalszywy ekran;
    TForm1 form(ekran);
    QCOMPARE(QAccessible::queryAccessibleInterface(&form)->role(), QAccessible::Window);
    for (QFrame* p : form.panele().Panele()) {
        QAccessibleInterface* a = QAccessible::queryAccessibleInterface(p);
        QCOMPARE(a->role(), QAccessible::Grouping);
        QCOMPARE(a->text(QAccessible::Name), p->property("Hint").toString());
    }
}

void TstDostepnosc::slidersSayWhatTheirLabelsShow() {
    EkranFalszywy ekran;
    TForm1 form(ekran);
    const KontrolkiOkna ok(form);
    // Asked before the window describes them, as a reader on the bus may.
    QAccessibleInterface* zoom = QAccessible::queryAccessibleInterface(ok.trZoom);
    opisz_dostepnosc(form);
    struct Przypadek {
        QSlider* suwak;
        QLabel* etykieta;
        int pozycja;
    };
    for (const Przypadek& p :
         {Przypadek{ok.trZoom, ok.lbZoom, 5}, Przypadek{ok.trZoom, ok.lbZoom, 40},
          Przypadek{ok.trJasnosc, ok.lbJasnosc, -13}, Przypadek{ok.trKontrast, ok.lbKontrast, 50}}) {
        p.suwak->setValue(p.pozycja);
        QAccessibleInterface* a = QAccessible::queryAccessibleInterface(p.suwak);
        QCOMPARE(a->role(), QAccessible::Slider);
        QCOMPARE(a->text(QAccessible::Value), p.etykieta->text());
        QVERIFY(a->valueInterface());
        bool liczbowa = false;
        const double liczba =
            QString(p.etykieta->text()).remove(QRegularExpression("[^-0-9.]")).toDouble(&liczbowa);
        QVERIFY(liczbowa);
        QCOMPARE(a->valueInterface()->currentValue().toDouble(), liczba);
    }
    QCOMPARE(ok.lbKontrast->text(), QStringLiteral("-50%"));
    QCOMPARE(zoom->valueInterface()->minimumValue().toDouble() <
                 zoom->valueInterface()->maximumValue().toDouble(),
             true);
    // Setting a value through the reader moves the slider to the label nearest to it.
    QAccessible::queryAccessibleInterface(ok.trJasnosc)->valueInterface()->setCurrentValue(40.0);
    QCOMPARE(ok.lbJasnosc->text(), QStringLiteral("40%"));
}

void TstDostepnosc::swatchDescribesTheSelectedColour() {
    EkranFalszywy ekran;
    TForm1 form(ekran);
    const KontrolkiOkna ok(form);
    opisz_dostepnosc(form);
    form.ustaw_kolor_wybrany(kolor_rgb(255, 128, 0));
    form.Odswiez(false);
    for (QWidget* w : {static_cast<QWidget*>(ok.PnWoda), static_cast<QWidget*>(ok.Kolor)}) {
        QAccessibleInterface* a = QAccessible::queryAccessibleInterface(w);
        QCOMPARE(a->text(QAccessible::Name), QStringLiteral("Kliknij, by wybrać kolor"));
        QCOMPARE(a->text(QAccessible::Description), QStringLiteral("#FF8000"));
    }
    ok.rbtnKolDelphi->setChecked(true);
    QCOMPARE(QAccessible::queryAccessibleInterface(ok.Kolor)->text(QAccessible::Description),
             QStringLiteral("$000080FF"));
}

void TstDostepnosc::aboutAddressesAreLinks() {
    TFormInfo info;
    info.show();
    QVERIFY(QTest::qWaitForWindowExposed(&info));
    info.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&info));
    QList<QLabel*> odnosniki;
    // Tab from the OK button goes round the four addresses in their order on screen.
    for (QLabel* l : {info.Label1, info.Label4, info.Label2, info.Label3}) {
        QAccessibleInterface* a = QAccessible::queryAccessibleInterface(l);
        QCOMPARE(a->role(), QAccessible::Link);
        QCOMPARE(a->text(QAccessible::Name), l->text());
        QVERIFY(a->actionInterface()->actionNames().contains(QAccessibleActionInterface::pressAction()));
        QVERIFY(l->focusPolicy() & Qt::TabFocus);
        const QImage bez = l->grab().toImage();
        l->setFocus(Qt::TabFocusReason);
        QTRY_VERIFY(l->hasFocus());
        QVERIFY2(l->grab().toImage() != bez, "no visible focus on the address");
        auto* o = qobject_cast<TOdnosnik*>(l);
        QVERIFY(o);
        QSignalSpy otwarcia(o, &TOdnosnik::otworz);
        QTest::keyClick(l, Qt::Key_Return);
        QCOMPARE(otwarcia.size(), 1);
        QVERIFY(info.isVisible()); // Enter opened the address, not the default button
    }
}

void TstDostepnosc::titleBarShowsTheFocusOnlyWhenFocused() {
    EkranFalszywy ekran;
    TForm1 form(ekran);
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    form.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&form));
    TChwytak* bar = form.panele().Chwytaki()[0];
    const QImage przed = bar->Pasek->grab().toImage();
    bar->setFocus(Qt::TabFocusReason);
    QTRY_VERIFY(bar->hasFocus());
    const QImage z_fokusem = bar->Pasek->grab().toImage();
    QVERIFY2(z_fokusem != przed, "the focused bar looks as the unfocused one");
    form.setFocus(Qt::OtherFocusReason); // the window takes the focus back, as its own keys do
    QTRY_VERIFY(!bar->hasFocus());
    QCOMPARE(bar->Pasek->grab().toImage(), przed);
}

QTEST_MAIN(TstDostepnosc)
#include "tst_dostepnosc.moc"
