// What the main window keeps across a restart: Start applies the settings file to the controls,
// closing the window saves them, and a file that cannot be loaded or saved stops nothing.
#include "app/form1.h"
#include "app/program.h"
#include "controls/tpuxbutton.h"
#include "controls/tshape.h"
#include "panels/tchwpntbox.h"
#include "panels/tchwytak.h"
#include "screen/ekran_falszywy.h"
#include "settings/rejestr.h"
#include "tests/kontrolki_okna.h"
#include "tests/maly_dysk.h"
#include "tests/plik_ustawien.h"
#include <QApplication>
#include <QCheckBox>
#include <QFile>
#include <QFrame>
#include <QLineEdit>
#include <QMessageBox>
#include <QRadioButton>
#include <QScreen>
#include <QSlider>
#include <QStyle>
#include <QTemporaryDir>
#include <QTest>
#include <csignal>
#include <fcntl.h>
#include <optional>
#include <sys/resource.h>
#include <unistd.h>

namespace {

// Everything written to stderr meanwhile (through a pipe, which a file size limit does not touch).
class Stderr {
public:
    Stderr() {
        fflush(stderr);
        stary_ = dup(2);
        if (pipe2(potok_, O_NONBLOCK) == 0)
            dup2(potok_[1], 2);
    }
    ~Stderr() { przywroc(); }
    QString tekst() {
        przywroc();
        QByteArray b;
        char bufor[4096];
        for (ssize_t n; (n = read(potok_[0], bufor, sizeof bufor)) > 0;)
            b.append(bufor, n);
        return QString::fromUtf8(b);
    }

private:
    void przywroc() {
        if (stary_ < 0)
            return;
        fflush(stderr);
        dup2(stary_, 2);
        close(stary_);
        close(potok_[1]);
        stary_ = -1;
    }
    int stary_ = -1;
    int potok_[2] = {-1, -1};
};

// Every file write beyond a few bytes fails, as on a full disk.
class PelnyDysk {
public:
    PelnyDysk() {
        getrlimit(RLIMIT_FSIZE, &stary_);
        std::signal(SIGXFSZ, SIG_IGN);
        rlimit nowy = stary_;
        nowy.rlim_cur = 16;
        setrlimit(RLIMIT_FSIZE, &nowy);
    }
    ~PelnyDysk() {
        setrlimit(RLIMIT_FSIZE, &stary_);
        std::signal(SIGXFSZ, SIG_DFL);
    }

private:
    rlimit stary_{};
};

QList<QMessageBox*> ostrzezenia() {
    QList<QMessageBox*> wynik;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* m = qobject_cast<QMessageBox*>(w); m && m->isVisible())
            wynik << m;
    return wynik;
}

void zamknij_ostrzezenia() {
    for (QMessageBox* m : ostrzezenia())
        m->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

} // namespace

class TstUstawienia : public QObject {
    Q_OBJECT
private:
    QTemporaryDir katalog_;
    QString plik_;
    std::unique_ptr<EkranDostep> czytnik; // the windows' screen, which outlives them
    EkranFalszywy* ekran_ = nullptr;

    std::unique_ptr<TForm1> uruchom() {
        auto f = std::make_unique<TForm1>(*czytnik);
        f->Start();
        // The posted layout requests run before the user sees anything.
        QCoreApplication::sendPostedEvents();
        return f;
    }
    // The value as the next start would read it.
    qint64 zapisana(const QString& nazwa) {
        TRegistry reg(plik_);
        if (!reg.OpenKey(QStringLiteral("\\Software\\Pelmora"), false) || !reg.ValueExists(nazwa))
            return -1;
        if (nazwa.startsWith(QLatin1String("Kolor"))) {
            uchar b[4] = {};
            reg.ReadBinaryData(nazwa, b, 4);
            return b[0] | b[1] << 8 | b[2] << 16 | qint64(b[3]) << 24;
        }
        return reg.ReadInteger(nazwa);
    }

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void firstRunStartsWithTheDefaults();
    void storedValuesReachTheControls_data();
    void storedValuesReachTheControls();
    void collapsedPanelComesBackCollapsed();
    void closingWhilePickingStoresTheLastColourRead();
    void fileThatCannotBeLoaded_data();
    void fileThatCannotBeLoaded();
    void oneWrongValueCostsNothingElse_data();
    void oneWrongValueCostsNothingElse();
    void noRoomForTheCopyLeavesTheFileAlone();
    void unusableFolderIsSaidAtStart_data();
    void unusableFolderIsSaidAtStart();
    void failedSaveAtClose_data();
    void failedSaveAtClose();
    void placement_data();
    void placement();
};

void TstUstawienia::initTestCase() {
    QVERIFY(katalog_.isValid());
    qputenv("XDG_CONFIG_HOME", katalog_.path().toUtf8());
    plik_ = katalog_.filePath(QStringLiteral("pelmora/settings.reg"));
    QCOMPARE(sciezka_pliku_ustawien(), plik_);
    przygotuj_aplikacje();
    QImage pulpit(800, 600, QImage::Format_RGB32);
    pulpit.fill(qRgb(0x12, 0x34, 0x56));
    auto e = std::make_unique<EkranFalszywy>(pulpit);
    ekran_ = e.get();
    czytnik = std::move(e);
}

void TstUstawienia::init() {
    QFile::remove(katalog_.filePath(QStringLiteral("pelmora"))); // a file or link a test put there
    QDir(katalog_.filePath(QStringLiteral("pelmora"))).removeRecursively();
    QDir(katalog_.path()).mkpath(QStringLiteral("pelmora"));
    ekran_->pulpit_.fill(qRgb(0x12, 0x34, 0x56));
    ekran_->kursor_ = QPoint(10, 10);
}

void TstUstawienia::cleanup() {
    zamknij_ostrzezenia();
}

void TstUstawienia::firstRunStartsWithTheDefaults() {
    Stderr bledy;
    auto f = uruchom();
    const KontrolkiOkna ok(*f);
    QVERIFY(ok.btnPobieraj->Down());
    QVERIFY(ok.btnZoom->Down());
    QVERIFY(!ok.BtnPineska->Down());
    QVERIFY(ok.chRuch->isChecked());
    QVERIFY(ok.chRuch2->isChecked() && ok.chRuch2->isEnabled());
    for (QCheckBox* c : {ok.chkInwers, ok.chkSzarosc, ok.chkBW, ok.chkJasKontr})
        QVERIFY2(!c->isChecked(), qPrintable(c->objectName()));
    QCOMPARE(ok.trZoom->value(), 10);
    QCOMPARE(ok.trJasnosc->value(), 0);
    QCOMPARE(ok.trKontrast->value(), 50);
    QVERIFY(ok.rbtnKolHTML->isChecked());
    QCOMPARE(f->wybrany().RodzajKoloru(), 0);
    QCOMPARE(f->kolor_wybrany(), TColor(0xFFFFFF));
    QCOMPARE(ok.EdtKolor->text(), QStringLiteral("#FFFFFF"));
    const std::array<TColor, 19> paleta{0x000000, 0xFFFFFF, 0x0000FF, 0x00FF00, 0xFF0000};
    QCOMPARE(f->zapamietane(), paleta);
    for (TChwytak* c : f->panele().Chwytaki())
        QVERIFY(!c->PomniejszonaWys());

    ok.btnPobieraj->setDown(false); // no tick is to change the colour from here on
    ok.btnPobieraj->Click();
    f->close();
    QCOMPARE(zapisana(QStringLiteral("pozzoom")), 10);
    QCOMPARE(zapisana(QStringLiteral("pobierajkolor")), 0);
    QCOMPARE(zapisana(QStringLiteral("animacja2")), 1);
    QCOMPARE(zapisana(QStringLiteral("Kolor4")), 0xFF0000);
    QCOMPARE(zapisana(QStringLiteral("KolorWybrany")), 0xFFFFFF);
    QCOMPARE(zapisana(QStringLiteral("Panel7")), 0);
    QVERIFY(TRegistry(plik_).KeyExists(QStringLiteral("\\Software\\Pelmora\\ostatnie")));
    QCOMPARE(bledy.tekst(), QString());
    QVERIFY(ostrzezenia().isEmpty());
}

void TstUstawienia::storedValuesReachTheControls_data() {
    QTest::addColumn<QByteArray>("wartosci");
    QTest::addColumn<QVariantMap>("kontrolki"); // "control.property" -> value after Start
    QTest::addColumn<QVariantMap>("zapisane");  // value name -> value saved at close
    const QByteArray bezProbkowania = "\"pobierajkolor\"=dword:00000000\n";
    QTest::newRow("rodzajkoloru 7 gives the Delphi notation, saved back as 1")
        << bezProbkowania + "\"rodzajkoloru\"=dword:00000007\n\"KolorWybrany\"=hex:12,34,56,00\n"
        << QVariantMap{{"rbtnKolDelphi.checked", true}, {"EdtKolor.text", "$00563412"}}
        << QVariantMap{{"rodzajkoloru", 1}, {"KolorWybrany", 0x563412}};
    QTest::newRow("pozzoom 500 puts the track bar at 120")
        << bezProbkowania + "\"pozzoom\"=dword:000001f4\n"
        << QVariantMap{{"trZoom.value", 120}} << QVariantMap{{"pozzoom", 120}};
    QTest::newRow("track bars held to their ranges")
        << bezProbkowania + "\"pozjas\"=dword:ffffff00\n\"pozkont\"=dword:00000fff\n"
        << QVariantMap{{"trJasnosc.value", -50}, {"trKontrast.value", 200}}
        << QVariantMap{{"pozjas", -50}, {"pozkont", 200}};
    QTest::newRow("switches and effects")
        << QByteArray("\"pobierajkolor\"=dword:0\n\"zoom\"=dword:0\n\"zawszenawierzchu\"=dword:"
                      "1\n\"negatyw\"=dword:1\n"
                      "\"czarnobialy\"=dword:1\n\"jasnosckontast\"=dword:1\n\"pozjas\"=dword:00000007\n")
        << QVariantMap{{"btnPobieraj.Down", false},   {"btnZoom.Down", false},
                       {"BtnPineska.Down", true},     {"chkInwers.checked", true},
                       {"chkSzarosc.checked", false}, {"chkBW.checked", true},
                       {"chkJasKontr.checked", true}, {"trJasnosc.value", 7}}
        << QVariantMap{{"zoom", 0},        {"zawszenawierzchu", 1}, {"negatyw", 1}, {"skalaszarosci", 0},
                       {"czarnobialy", 1}, {"jasnosckontast", 1},   {"pozjas", 7}};
    QTest::newRow("animation off disables the rain")
        << bezProbkowania + "\"animacja\"=dword:00000000\n\"animacja2\"=dword:00000000\n"
        << QVariantMap{{"chRuch.checked", false}, {"chRuch2.checked", false}, {"chRuch2.enabled", false}}
        << QVariantMap{{"animacja", 0}, {"animacja2", 0}};
    QTest::newRow("remembered colours")
        << bezProbkowania +
               "\"Kolor5\"=hex:00,80,ff,00\n\"Kolor18\"=hex:01,02,03,00\n\"Kolor0\"=hex:ff,ff,ff,00\n"
        << QVariantMap{}
        << QVariantMap{{"Kolor5", 0xFF8000},
                       {"Kolor18", 0x030201},
                       {"Kolor0", 0xFFFFFF},
                       {"Kolor1", 0xFFFFFF},
                       {"Kolor2", 0x0000FF}};
}

void TstUstawienia::storedValuesReachTheControls() {
    QFETCH(QByteArray, wartosci);
    QFETCH(QVariantMap, kontrolki);
    QFETCH(QVariantMap, zapisane);
    zapisz(plik_, Naglowek + wartosci);
    auto f = uruchom();
    for (auto it = kontrolki.cbegin(); it != kontrolki.cend(); ++it) {
        const QString nazwa = it.key().section(QLatin1Char('.'), 0, 0);
        const QString wlasnosc = it.key().section(QLatin1Char('.'), 1);
        QObject* o = f->findChild<QObject*>(nazwa);
        QVERIFY2(o, qPrintable(nazwa));
        const QVariant jest = wlasnosc == QLatin1String("Down")
                                  ? QVariant(qobject_cast<TPUXButton*>(o)->Down())
                                  : o->property(qPrintable(wlasnosc));
        QVERIFY2(jest == it.value(), qPrintable(it.key() + QStringLiteral(" is ") + jest.toString()));
    }
    f->close();
    for (auto it = zapisane.cbegin(); it != zapisane.cend(); ++it)
        QVERIFY2(zapisana(it.key()) == it.value().toLongLong(),
                 qPrintable(it.key() + QStringLiteral(" saved as %1").arg(zapisana(it.key()))));
}

void TstUstawienia::collapsedPanelComesBackCollapsed() {
    zapisz(plik_, Naglowek + "\"pobierajkolor\"=dword:00000000\n");
    int efektyRozwiniete = 0;
    {
        auto f = uruchom();
        const KontrolkiOkna ok(*f);
        efektyRozwiniete = ok.pnlEfekty->y();
        // The user collapses the magnifier's panel (bar 5) with a click on its bar.
        TChwytak* zoom = f->panele().Chwytaki()[5];
        QCOMPARE(zoom->Chwyta(), static_cast<QWidget*>(ok.pnlZoom));
        f->show();
        QVERIFY(QTest::qWaitForWindowExposed(f.get()));
        QTest::mouseClick(zoom->Pasek, Qt::LeftButton, {}, zoom->Pasek->rect().center());
        QVERIFY(zoom->PomniejszonaWys());
        f->close();
    }
    QCOMPARE(zapisana(QStringLiteral("Panel5")), 1);
    QCOMPARE(zapisana(QStringLiteral("Panel4")), 0);

    auto f = uruchom();
    const KontrolkiOkna ok(*f);
    QVERIFY(f->panele().Chwytaki()[5]->PomniejszonaWys());
    QVERIFY(!f->panele().Chwytaki()[4]->PomniejszonaWys());
    QVERIFY(f->panele().Zwiniete()[5]);
    // Laid out for the collapsed panel before it is shown.
    QVERIFY2(ok.pnlZoom->height() <= 1, qPrintable(QString::number(ok.pnlZoom->height())));
    // The panel below it has moved up: the window was laid out before anyone saw it.
    QVERIFY2(ok.pnlEfekty->y() < efektyRozwiniete,
             qPrintable(QStringLiteral("%1 vs %2").arg(ok.pnlEfekty->y()).arg(efektyRozwiniete)));
}

void TstUstawienia::closingWhilePickingStoresTheLastColourRead() {
    zapisz(plik_, Naglowek + "\"pobierajkolor\"=dword:00000001\n\"KolorWybrany\"=hex:00,00,00,00\n");
    ekran_->pulpit_.setPixel(10, 10, qRgb(0xA0, 0xB0, 0xC0));
    auto f = uruchom();
    QTRY_COMPARE(f->kolor_wybrany(), kolor_rgb(0xA0, 0xB0, 0xC0));
    // The screen changes, but no tick reads it before the window closes.
    ekran_->pulpit_.setPixel(10, 10, qRgb(1, 2, 3));
    f->close();
    QCOMPARE(zapisana(QStringLiteral("KolorWybrany")), 0xC0B0A0);
}

void TstUstawienia::fileThatCannotBeLoaded_data() {
    QTest::addColumn<QByteArray>("bajty");
    QTest::addColumn<QString>("wina");      // what the report names
    QTest::addColumn<bool>("przeniesiony"); // the file moved aside (unreadable) or copied (readable)
    QTest::addColumn<int>("rodzajkoloru");  // loaded unless the file is unreadable
    QTest::addColumn<uint>("kolor3");       // loaded unless it is the wrong value or the file unreadable
    QTest::newRow("integer stored as text")
        << Naglowek + "\"rodzajkoloru\"=dword:00000001\n\"pozzoom\"=\"abcdef\"\n\"Kolor3\"=hex:01,01,01,00\n"
        << QStringLiteral("Failed to get data for 'pozzoom'") << false << 1 << 0x010101u;
    QTest::newRow("colour stored as an integer")
        << Naglowek + "\"rodzajkoloru\"=dword:00000001\n\"Kolor3\"=dword:00000001\n"
        << QStringLiteral("Invalid data type for 'Kolor3'") << false << 1 << 0x00FF00u;
    QTest::newRow("garbage on line 5") << Naglowek + "\"rodzajkoloru\"=dword:00000001\n#garbage\n"
                                       << QStringLiteral("settings.reg:5: ") << true << 0 << 0x00FF00u;
    QTest::newRow("not a settings file at all")
        << QByteArray("\x89PNG\r\n\x1a\n\0\0\0", 11) << QStringLiteral("settings.reg:1: ") << true << 0
        << 0x00FF00u;
}

void TstUstawienia::fileThatCannotBeLoaded() {
    QFETCH(QByteArray, bajty);
    QFETCH(QString, wina);
    QFETCH(bool, przeniesiony);
    QFETCH(uint, kolor3);
    zapisz(plik_, bajty);
    Stderr bledy;
    auto f = uruchom();
    const KontrolkiOkna ok(*f);
    const QString wyjscie = bledy.tekst();
    // One line on stderr naming the file and what is wrong with it.
    QCOMPARE(wyjscie.count(QLatin1Char('\n')), 1);
    QVERIFY2(wyjscie.contains(plik_) && wyjscie.contains(wina), qPrintable(wyjscie));
    QVERIFY2(wyjscie.contains(plik_ + QStringLiteral(".broken")), qPrintable(wyjscie));
    // A short warning, shown once the event loop runs, that holds nothing up.
    QTRY_COMPARE(ostrzezenia().size(), 1);
    QMessageBox* m = ostrzezenia().front();
    QVERIFY(!m->isModal());
    QVERIFY2(m->text().contains(wina), qPrintable(m->text()));
    // The file is kept as it was.
    QCOMPARE(czytaj(plik_ + QStringLiteral(".broken")), bajty);
    QCOMPARE(QFile::exists(plik_), !przeniesiony);
    // Defaults for what was not loaded.
    QTEST(f->ustawienia().rodzajkoloru, "rodzajkoloru");
    QCOMPARE(ok.trZoom->value(), 10);
    QVERIFY(ok.btnZoom->Down());
    QCOMPARE(f->zapamietane()[3], TColor(kolor3));

    f->close();
    f.reset();
    zamknij_ostrzezenia();
    // The next start finds a sound file and says nothing.
    QCOMPARE(zapisana(QStringLiteral("pozzoom")), 10);
    QCOMPARE(zapisana(QStringLiteral("Kolor3")), kolor3);
    Stderr bledy2;
    auto g = uruchom();
    QCOMPARE(bledy2.tekst(), QString());
    QCoreApplication::processEvents();
    QVERIFY(ostrzezenia().isEmpty());
    QCOMPARE(czytaj(plik_ + QStringLiteral(".broken")), bajty);

    // A second broken file does not take the place of the first one.
    g.reset();
    zapisz(plik_, "broken again");
    auto h = uruchom();
    QCOMPARE(czytaj(plik_ + QStringLiteral(".broken")), bajty);
    QCOMPARE(czytaj(plik_ + QStringLiteral(".broken-2")), QByteArray("broken again"));
}

void TstUstawienia::oneWrongValueCostsNothingElse_data() {
    QTest::addColumn<QByteArray>("wartosci");
    const QByteArray zly = "\"pozzoom\"=\"abc\"\n";
    const QByteArray kolor = "\"Kolor7\"=hex:11,22,33,00\n", panel = "\"Panel2\"=dword:00000001\n",
                     probkowanie = "\"pobierajkolor\"=dword:00000000\n";
    QTest::newRow("wrong value first") << zly + kolor + panel + probkowanie;
    QTest::newRow("wrong value in the middle") << kolor + panel + zly + probkowanie;
    QTest::newRow("wrong value last") << kolor + panel + probkowanie + zly;
}

void TstUstawienia::oneWrongValueCostsNothingElse() {
    QFETCH(QByteArray, wartosci);
    zapisz(plik_, Naglowek + wartosci);
    Stderr bledy;
    auto f = uruchom();
    const KontrolkiOkna ok(*f);
    QVERIFY2(bledy.tekst().contains(QStringLiteral("Failed to get data for 'pozzoom'")), "no report");
    QTRY_COMPARE(ostrzezenia().size(), 1);
    QCOMPARE(czytaj(plik_ + QStringLiteral(".broken")), Naglowek + wartosci);
    QCOMPARE(f->zapamietane()[7], TColor(0x332211));
    QVERIFY(f->panele().Chwytaki()[2]->PomniejszonaWys());
    QVERIFY(!ok.btnPobieraj->Down());
    QCOMPARE(ok.trZoom->value(), 10);
    zamknij_ostrzezenia();
    f->close();
    QCOMPARE(zapisana(QStringLiteral("Kolor7")), 0x332211);
    QCOMPARE(zapisana(QStringLiteral("Panel2")), 1);
    QCOMPARE(zapisana(QStringLiteral("pobierajkolor")), 0);
    QCOMPARE(zapisana(QStringLiteral("pozzoom")), 10);
}

void TstUstawienia::noRoomForTheCopyLeavesTheFileAlone() {
    // A wrong value three pages long, on a disk with one page left: no room for the copy, while the
    // file the save would write is smaller than a page.
    const QByteArray plik =
        Naglowek + "\"pozzoom\"=hex:" + QByteArray("00,").repeated(3000) + "00\n\"Kolor7\"=hex:11,22,33,00\n";
    MalyDysk dysk(katalog_.filePath(QStringLiteral("pelmora")), 64 * 1024);
    if (!dysk.zamontowany())
        QSKIP("no tmpfs can be mounted here (not root)");
    zapisz(plik_, plik);
    QVERIFY(dysk.zapelnij(4096));
    Stderr bledy;
    auto f = uruchom();
    const QString wyjscie = bledy.tekst();
    QCOMPARE(wyjscie.count(QLatin1Char('\n')), 1);
    QVERIFY2(wyjscie.contains(QStringLiteral("no copy of the file could be kept (No space left on device)")),
             qPrintable(wyjscie));
    QTRY_COMPARE(ostrzezenia().size(), 1);
    const QString tekst = ostrzezenia().front()->text();
    QVERIFY2(tekst.contains(QStringLiteral("Nie udało się zachować kopii pliku (No space left on device)")) &&
                 !tekst.contains(QStringLiteral("zachowano jako")),
             qPrintable(tekst));
    QCOMPARE(f->zapamietane()[7], TColor(0x332211));
    zamknij_ostrzezenia();
    Stderr bledyPrzyZamknieciu;
    f->close();
    QCOMPARE(czytaj(plik_), plik);
    QCOMPARE(QDir(katalog_.filePath(QStringLiteral("pelmora"))).entryList(QDir::Files),
             QStringList{"settings.reg"});
    // Said once, at start.
    QCOMPARE(bledyPrzyZamknieciu.tekst(), QString());
    QVERIFY(ostrzezenia().isEmpty());
}

void TstUstawienia::unusableFolderIsSaidAtStart_data() {
    wiersze_zablokowanego_folderu();
}

void TstUstawienia::unusableFolderIsSaidAtStart() {
    QFETCH(int, folder);
    QFETCH(QString, przyczyna);
    const QString pelmora = katalog_.filePath(QStringLiteral("pelmora"));
    std::optional<MalyDysk> dysk;
    const Zablokowany z = zablokuj_folder(folder, pelmora, dysk);
    if (z == Zablokowany::BezMontowania)
        QSKIP("no tmpfs can be mounted here (not root)");
    QCOMPARE(z, Zablokowany::Tak);
    Stderr bledy;
    auto f = uruchom();
    const KontrolkiOkna ok(*f);
    // Said at start, with the reason.
    QTRY_COMPARE(ostrzezenia().size(), 1);
    const QString tekst = ostrzezenia().front()->text();
    QVERIFY2(tekst.contains(QStringLiteral("Failed to create key \\Software\\Pelmora")) &&
                 tekst.contains(przyczyna),
             qPrintable(tekst));
    // As for a key that can be neither opened nor created: nothing loaded, not even the defaults.
    QVERIFY(!ok.btnPobieraj->Down());
    QVERIFY(!ok.chRuch->isChecked());
    QVERIFY(!ok.chRuch2->isEnabled());
    QCOMPARE(f->kolor_wybrany(), TColor(0));
    zamknij_ostrzezenia();
    f->close();
    // And not again at close.
    QCOMPARE(bledy.tekst().count(QLatin1Char('\n')), 1);
    QVERIFY(ostrzezenia().isEmpty());
    QVERIFY(!QFile::exists(plik_));
}

void TstUstawienia::failedSaveAtClose_data() {
    QTest::addColumn<bool>("sygnal");
    QTest::newRow("closed by the user: a warning") << false;
    QTest::newRow("closed by a signal: only the log line") << true;
}

void TstUstawienia::failedSaveAtClose() {
    QFETCH(bool, sygnal);
    const QByteArray stary = Naglowek + "\"pobierajkolor\"=dword:00000000\n\"pozzoom\"=dword:00000014\n\n"
                                        "[HKEY_CURRENT_USER\\Software\\Pelmora\\ostatnie]\n";
    zapisz(plik_, stary);
    auto f = uruchom();
    const KontrolkiOkna ok(*f);
    f->show();
    ok.trZoom->setValue(30);
    Stderr bledy;
    {
        PelnyDysk dysk;
        if (sygnal)
            f->zamknij_na_sygnal();
        else
            f->close();
    }
    QVERIFY(!f->isVisible());
    const QString wyjscie = bledy.tekst();
    QCOMPARE(wyjscie.count(QLatin1Char('\n')), 1);
    QVERIFY2(wyjscie.contains(plik_ + QStringLiteral(": Failed to set data for 'okno0 Right'")),
             qPrintable(wyjscie));
    QCOMPARE(czytaj(plik_), stary);
    const auto okna = ostrzezenia();
    QCOMPARE(okna.size(), sygnal ? 0 : 1);
    if (!sygnal) {
        // Parentless, so that the program stays until it is read.
        QVERIFY(!okna.front()->parentWidget());
        QVERIFY(okna.front()->text().contains(QStringLiteral("Failed to set data for 'okno0 Right'")));
    }
}

void TstUstawienia::placement_data() {
    QTest::addColumn<QByteArray>("wartosci");
    QTest::addColumn<QPoint>("polozenie");
    QTest::addColumn<bool>("zminimalizowane");
    QTest::newRow("stored place") << QByteArray(
                                         "\"okno0 Left\"=dword:00000028\n\"okno0 Top\"=dword:0000001e\n"
                                         "\"okno0 Right\"=dword:00000214\n\"okno0 Bottom\"=dword:0000022d\n")
                                  << QPoint(40, 30) << false;
    QTest::newRow("off every screen: moved onto the nearest")
        << QByteArray("\"okno0 Left\"=dword:00001388\n\"okno0 Top\"=dword:0000001e\n"
                      "\"okno0 Right\"=dword:00001574\n\"okno0 Bottom\"=dword:0000022d\n")
        << QPoint(-1, 30) << false;
    QTest::newRow("first run: centred") << QByteArray() << QPoint(-2, -2) << false;
    QTest::newRow("state 1: shown, then minimised")
        << QByteArray("\"okno0 State\"=dword:00000001\n") << QPoint(-2, -2) << true;
}

void TstUstawienia::placement() {
    QFETCH(QByteArray, wartosci);
    QFETCH(QPoint, polozenie);
    QFETCH(bool, zminimalizowane);
    zapisz(plik_, Naglowek + "\"pobierajkolor\"=dword:00000000\n" + wartosci);
    auto f = uruchom();
    const QRect ekran = f->screen()->availableGeometry();
    const QRect g = f->geometry();
    QVERIFY2(ekran.contains(g.topLeft()), qPrintable(QStringLiteral("%1,%2").arg(g.x()).arg(g.y())));
    if (polozenie.x() == -1) { // the nearest screen is to the left: it stands against its right edge
        QVERIFY(ekran.contains(g));
        QVERIFY(g.center().x() > ekran.center().x());
        QCOMPARE(g.top(), polozenie.y());
    } else if (polozenie.x() == -2) { // centred, as it stood before the layout sized it
        QCOMPARE(g.topLeft(),
                 QStyle::alignedRect(Qt::LeftToRight, Qt::AlignCenter, QSize(490, 519), ekran).topLeft());
    } else {
        QCOMPARE(g.topLeft(), polozenie);
    }
    // Minimised once it is first on the screen.
    QCOMPARE(f->isVisible(), zminimalizowane);
    QTRY_COMPARE(f->isMinimized(), zminimalizowane);
    f->close();
    // Saved as normal, at the same place.
    QCOMPARE(zapisana(QStringLiteral("okno0 State")), 0);
    QCOMPARE(zapisana(QStringLiteral("okno0 Left")), g.left());
    QCOMPARE(zapisana(QStringLiteral("okno0 Top")), g.top());
    QCOMPARE(zapisana(QStringLiteral("okno0 Right")), g.left() + f->width());
}

QTEST_MAIN(TstUstawienia)
#include "tst_ustawienia.moc"
