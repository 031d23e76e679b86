// The palette to and from files through the command menu: the file dialog, the format its name
// gives, the import replacing the remembered colours (and what the settings then save), and a
// refused file changing nothing.
#include "app/form1.h"
#include "app/menu_polecen.h"
#include "app/program.h"
#include "palette/pliki_palety.h"
#include "screen/ekran_falszywy.h"
#include "settings/rejestr.h"
#include "tests/kontrolki_okna.h"
#include "tests/plik_ustawien.h"
#include <QApplication>
#include <QFileDialog>
#include <QJsonArray>
#include <QJsonDocument>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QTemporaryDir>
#include <QTest>

namespace {

// A distinct colour for every entry.
TZapamietane rozne(int ziarno) {
    TZapamietane z{};
    for (int i = 0; i < LICZBA_ZAPAMIETANYCH; ++i)
        z[std::size_t(i)] = kolor_rgb(quint8(ziarno + i * 12), quint8(200 - i * 9), quint8(ziarno * 3 + i));
    return z;
}

struct Dialogi {
    QString komunikat; // the text of the message the step showed
    bool dialog_pliku = false;
};

// Runs the menu command, answering its file dialog with plik (cancelling it when empty) and
// closing the message that follows.
Dialogi polecenie_z_dialogami(TForm1& okno, const QString& nazwa, const QString& plik) {
    Dialogi d;
    QTimer odpowiadacz;
    QObject::connect(&odpowiadacz, &QTimer::timeout, [&] {
        QWidget* w = QApplication::activeModalWidget();
        if (auto* f = qobject_cast<QFileDialog*>(w)) {
            d.dialog_pliku = true;
            if (plik.isEmpty()) {
                f->reject();
            } else if (!f->selectedFiles().value(0).startsWith(plik)) { // the default ending may follow
                // Typed into the name field as a user does: selectFile would start the folder's
                // listing anew each time, which a busy machine may never see end.
                if (auto* pole = f->findChild<QLineEdit*>(QStringLiteral("fileNameEdit")))
                    pole->setText(plik);
            } else {
                static_cast<QDialog*>(f)->accept(); // as the Save or Open button does
            }
        } else if (auto* m = qobject_cast<QMessageBox*>(w)) {
            d.komunikat = m->text();
            m->accept();
        }
    });
    odpowiadacz.start(10);
    QMenu* menu = zbuduj_menu(okno.polecenia(), &okno);
    QAction* akcja = nullptr;
    for (QAction* a : menu->actions())
        if (QString(a->text()).remove(QLatin1Char('&')) == nazwa)
            akcja = a;
    if (akcja)
        akcja->trigger();
    else
        d.komunikat = QStringLiteral("no command ") + nazwa;
    delete menu;
    return d;
}

std::vector<TColor> pierwsze18(const TZapamietane& z) {
    return {z.begin(), z.begin() + 18};
}

} // namespace

class TstPaletyWPlikach : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void exportedInTheFormatOfItsName_data();
    void exportedInTheFormatOfItsName();
    void importReplacesTheCellsAndIsSaved();
    void refusedOrCancelledImportChangesNothing_data();
    void refusedOrCancelledImportChangesNothing();

private:
    QTemporaryDir katalog_;
    std::unique_ptr<EkranFalszywy> ekran_;
    std::unique_ptr<TForm1> uruchom() {
        auto f = std::make_unique<TForm1>(*ekran_);
        f->Start();
        QCoreApplication::sendPostedEvents();
        kontrolka<TPUXButton>(*f, "btnPobieraj")->setDown(false);
        kontrolka<TPUXButton>(*f, "btnPobieraj")->Click();
        return f;
    }
};

void TstPaletyWPlikach::initTestCase() {
    QVERIFY(katalog_.isValid());
    qputenv("XDG_CONFIG_HOME", katalog_.path().toUtf8());
    QCoreApplication::setAttribute(Qt::AA_DontUseNativeDialogs);
    przygotuj_aplikacje();
    ekran_ = std::make_unique<EkranFalszywy>();
}

void TstPaletyWPlikach::exportedInTheFormatOfItsName_data() {
    QTest::addColumn<QString>("nazwa");
    QTest::addColumn<QString>("format");
    QTest::newRow("gpl") << QStringLiteral("a.gpl") << QStringLiteral("gpl");
    QTest::newRow("css") << QStringLiteral("b.css") << QStringLiteral("css");
    QTest::newRow("json") << QStringLiteral("c.JSON") << QStringLiteral("json");
    QTest::newRow("no ending: the chosen filter's") << QStringLiteral("d") << QStringLiteral("gpl");
}

void TstPaletyWPlikach::exportedInTheFormatOfItsName() {
    QFETCH(QString, nazwa);
    QFETCH(QString, format);
    auto f = uruchom();
    f->zapamietane() = rozne(5);
    const std::vector<TColor> kolory = pierwsze18(f->zapamietane());
    const QString sciezka = katalog_.filePath(nazwa);
    const Dialogi d = polecenie_z_dialogami(*f, QStringLiteral("Eksportuj paletę…"), sciezka);
    QVERIFY(d.dialog_pliku);
    QCOMPARE(d.komunikat, QString());

    QString zapisany = sciezka;
    if (!nazwa.contains(QLatin1Char('.')))
        zapisany += QStringLiteral(".gpl");
    const QByteArray dane = czytaj(zapisany);
    std::vector<TColor> odczytane;
    if (format == QLatin1String("gpl")) {
        const WynikImportu w = wczytaj_gpl(dane);
        QVERIFY2(w.kolory, qPrintable(w.blad));
        odczytane = *w.kolory;
        QVERIFY(dane.contains("Name: " + QFileInfo(zapisany).completeBaseName().toUtf8() + "\n"));
    } else if (format == QLatin1String("json")) {
        for (const QJsonValue& v : QJsonDocument::fromJson(dane).array())
            odczytane.push_back(z_qcolor(QColor::fromString(v.toString())));
    } else {
        QVERIFY(dane.startsWith(":root {"));
        for (const QByteArray& linia : dane.split('\n'))
            if (linia.contains("--pelmora-"))
                odczytane.push_back(z_qcolor(QColor::fromString(linia.split(' ').last().chopped(1))));
    }
    QCOMPARE(odczytane, kolory);
}

void TstPaletyWPlikach::importReplacesTheCellsAndIsSaved() {
    const QString sciezka = katalog_.filePath(QStringLiteral("import.gpl"));
    const std::vector<TColor> nowe = {kolor_rgb(1, 2, 3), kolor_rgb(250, 128, 7), kolor_rgb(9, 9, 200)};
    zapisz(sciezka, paleta_gpl(nowe, u"x"));

    auto f = uruchom();
    f->zapamietane() = rozne(1);
    TZapamietane oczekiwane = f->zapamietane();
    std::copy(nowe.begin(), nowe.end(), oczekiwane.begin());
    f->ustaw_kolor_wybrany(nowe[1]);
    f->Odswiez(false);

    const Dialogi d = polecenie_z_dialogami(*f, QStringLiteral("Importuj paletę…"), sciezka);
    QVERIFY(d.dialog_pliku);
    QCOMPARE(d.komunikat, QString());
    QCOMPARE(f->zapamietane(), oczekiwane);
    // The palette shows them at once: the cell now holding the selected colour is marked.
    const QImage obraz = kontrolka<TPaintBox>(*f, "pntZapamietane")->grab().toImage();
    const QRect komorka = komorka_palety(0, 1, obraz.size());
    QCOMPARE(obraz.pixel(komorka.center()), do_qcolor(nowe[1]).rgb());
    QCOMPARE(obraz.pixel(komorka.left() + 1, komorka.center().y()), qRgb(255, 255, 255));

    f->close();
    TRegistry reg(katalog_.filePath(QStringLiteral("pelmora/settings.reg")));
    QVERIFY(reg.OpenKey(QStringLiteral("\\Software\\Pelmora"), false));
    for (std::size_t i = 0; i < oczekiwane.size(); ++i) {
        uchar b[4] = {};
        reg.ReadBinaryData(QStringLiteral("Kolor%1").arg(i), b, 4);
        QCOMPARE(kolor_rgb(b[0], b[1], b[2]), oczekiwane[i]);
    }
}

void TstPaletyWPlikach::refusedOrCancelledImportChangesNothing_data() {
    QTest::addColumn<QByteArray>("dane"); // none: the dialog is cancelled
    QTest::addColumn<QString>("komunikat");
    QTest::newRow("cancelled") << QByteArray() << QString();
    QTest::newRow("bad line") << QByteArray("GIMP Palette\n1 2 3\n4 5 x\n") << QStringLiteral("Wiersz 3:");
    QTest::newRow("not a palette") << QByteArray("<svg/>\n") << QStringLiteral("Wiersz 1:");
}

void TstPaletyWPlikach::refusedOrCancelledImportChangesNothing() {
    QFETCH(QByteArray, dane);
    QFETCH(QString, komunikat);
    QString sciezka;
    if (!dane.isEmpty()) {
        sciezka = katalog_.filePath(QStringLiteral("zla.gpl"));
        zapisz(sciezka, dane);
    }
    auto f = uruchom();
    f->zapamietane() = rozne(2);
    const TZapamietane przed = f->zapamietane();
    const Dialogi d = polecenie_z_dialogami(*f, QStringLiteral("Importuj paletę…"), sciezka);
    QVERIFY(d.dialog_pliku);
    QCOMPARE(f->zapamietane(), przed);
    if (komunikat.isEmpty())
        QCOMPARE(d.komunikat, QString());
    else
        QVERIFY2(d.komunikat.contains(komunikat) && d.komunikat.contains(sciezka), qPrintable(d.komunikat));
}

QTEST_MAIN(TstPaletyWPlikach)
#include "tst_palety_w_plikach.moc"
