// The settings binder against a settings file in a temporary folder.
#include "settings/rejestr.h"
#include "settings/tkonfig.h"
#include "tests/maly_dysk.h"
#include "tests/plik_ustawien.h"
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <csignal>
#include <optional>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// A window that records what the binder does to it.
class OknoTestowe : public TOknoKonfigu {
public:
    // Two rectangles are kept so that tests can tell them apart. Loading takes missing edges from
    // prostokat(), which answers teraz, while saving stores normalnyProstokat(), which answers
    // normalny.
    TProstokat teraz{100, 50, 590, 569};
    TProstokat normalny{100, 50, 590, 569};
    int stan_ = 0;
    bool zminimalizowana = false;
    // Calls are logged as text in the order they arrive, and tests compare the whole list, so an
    // extra, missing or reordered call fails them.
    QStringList wywolania;

    TProstokat prostokat() const override { return teraz; }
    TProstokat normalnyProstokat() const override { return normalny; }
    // Changes normalny and leaves teraz alone, so prostokat() still answers the starting rectangle
    // after the binder has placed the window.
    void ustawNormalnyProstokat(const TProstokat& r) override {
        normalny = r;
        wywolania
            << QStringLiteral("prostokat %1 %2 %3 %4").arg(r.Left).arg(r.Top).arg(r.Right).arg(r.Bottom);
    }
    int stan() const override { return stan_; }
    void ustawStan(int s) override {
        stan_ = s;
        wywolania << QStringLiteral("stan %1").arg(s);
    }
    void pokaz() override { wywolania << QStringLiteral("pokaz"); }
    void minimalizujAplikacje() override { wywolania << QStringLiteral("minimalizuj"); }
    bool aplikacjaZminimalizowana() const override { return zminimalizowana; }
};

// The main window's bindings: 4 integers, 17 booleans and 20 colours, in its order.
struct Ustawienia {
    // The integers start at -1, which is none of their defaults (0, 10, 0, 50), so a binding that
    // loading skipped shows up in the comparison.
    qint32 rodzajkoloru = -1, pozzoom = -1, pozjas = -1, pozkont = -1;
    bool flagi[9] = {};
    bool panele[8] = {};
    TColor kolory[19] = {};
    TColor wybrany = 0xDEAD;

    // Names, domyslneFlag and flagi are matched by index, so an entry inserted in one must be
    // inserted at the same place in the others. The first-run test also reads this list to build
    // the expected order of the saved file.
    static inline const char* nazwyFlag[9] = {"pobierajkolor", "zoom",        "zawszenawierzchu",
                                              "animacja",      "animacja2",   "negatyw",
                                              "skalaszarosci", "czarnobialy", "jasnosckontast"};
    static inline const bool domyslneFlag[9] = {true, true, false, true, true, false, false, false, false};

    // The binder receives the addresses of these fields and writes loaded values through them, so
    // this object has to stay in place for as long as k loads or saves. The tests declare it
    // before k for that reason.
    void zwiaz(TKonfig& k) {
        // Five colours are listed and the language fills the other fourteen with zero, which is
        // why the first-run test expects kolory[18] to be 0.
        const TColor domyslne[19] = {0x000000, 0xFFFFFF, 0x0000FF, 0x00FF00, 0xFF0000};
        k.DodajInteger(QStringLiteral("rodzajkoloru"), &rodzajkoloru, 0);
        for (int i = 0; i < 9; ++i)
            k.DodajBoolean(QLatin1String(nazwyFlag[i]), &flagi[i], domyslneFlag[i]);
        k.DodajInteger(QStringLiteral("pozzoom"), &pozzoom, 10);
        k.DodajInteger(QStringLiteral("pozjas"), &pozjas, 0);
        k.DodajInteger(QStringLiteral("pozkont"), &pozkont, 50);
        for (int n = 0; n < 19; ++n)
            k.DodajColor(QStringLiteral("Kolor%1").arg(n), &kolory[n], domyslne[n]);
        k.DodajColor(QStringLiteral("KolorWybrany"), &wybrany, 0xFFFFFF);
        // These booleans are bound after the colours on purpose of the order check: the saved file
        // must still list them before the colours, because values are grouped by kind first and by
        // binding order second.
        for (int i = 0; i < 8; ++i)
            k.DodajBoolean(QStringLiteral("Panel%1").arg(i), &panele[i], false);
    }
};

// Three bindings of one kind each, for the cases about single values.
struct Trzy {
    // The starting values differ from the defaults bound below: -1 against 7, false against true,
    // 0xABCDEF against 0x123456. A test can therefore tell "never touched" from "set to its
    // default".
    qint32 i = -1;
    bool b = false;
    TColor c = 0xABCDEF;
    void zwiaz(TKonfig& k) {
        k.DodajInteger(QStringLiteral("i"), &i, 7);
        k.DodajBoolean(QStringLiteral("b"), &b, true);
        k.DodajColor(QStringLiteral("c"), &c, 0x123456);
    }
};

// Turns test text into UTF-16 with a byte-order mark and CRLF line ends. The input must use bare
// LF, since an existing CRLF would become CR CR LF.
QByteArray utf16le_crlf(const QByteArray& utf8) {
    QString t = QString::fromUtf8(utf8);
    t.replace(QLatin1Char('\n'), QLatin1String("\r\n"));
    // The mark is given with its length, and the text length is doubled because size() counts
    // 16-bit units, not bytes. The units are copied in the machine's own byte order, so they match
    // the FF FE mark on a little-endian machine.
    return QByteArray("\xFF\xFE", 2) + QByteArray(reinterpret_cast<const char*>(t.utf16()), t.size() * 2);
}

// Makes every file write beyond `bajty` bytes fail, as on a full disk.
class LimitRozmiaru {
public:
    // The limit belongs to the whole process, so while this object lives it affects other file
    // writes too. Keep its scope down to the call under test.
    explicit LimitRozmiaru(rlim_t bajty) {
        getrlimit(RLIMIT_FSIZE, &stary_);
        // The default action of SIGXFSZ ends the process. With the signal ignored, a write past
        // the limit returns an error instead, which is what the code under test has to handle.
        // This must happen before the limit is lowered.
        poprzedni_ = std::signal(SIGXFSZ, SIG_IGN);
        rlimit nowy = stary_;
        // Just the soft limit is lowered. The hard limit keeps its old value, so the destructor
        // can raise the soft one again without special rights.
        nowy.rlim_cur = bajty;
        setrlimit(RLIMIT_FSIZE, &nowy);
    }
    // Undoes the constructor in reverse order: the limit goes back up first, so there is no moment
    // with the low limit and a fatal signal together.
    ~LimitRozmiaru() {
        setrlimit(RLIMIT_FSIZE, &stary_);
        std::signal(SIGXFSZ, poprzedni_);
    }

private:
    rlimit stary_{};
    void (*poprzedni_)(int) = nullptr;
};

} // namespace

// Qt Test runs the private slots as test functions. A slot whose name ends in _data fills the
// table for the slot of the same name, which then runs once per row, with init() before each run.
// The temporary folder is shared by the whole run, so the tests depend on init() to clear what the
// previous one left.
class TstTKonfig : public QObject {
    Q_OBJECT
private:
    QTemporaryDir katalog_;
    QString plik_;

private slots:
    void init();
    void firstRunGetsDefaultsAndSavesEveryValue();
    void loadedValues_data();
    void loadedValues();
    void savedBack_data();
    void savedBack();
    void wrongType_data();
    void wrongType();
    void malformedFileNamesFileAndLine_data();
    void malformedFileNamesFileAndLine();
    void unboundKeysAndValuesSurviveByteForByte();
    void encodingsReadAlikeAndAreKept_data();
    void encodingsReadAlikeAndAreKept();
    void windowPlacement_data();
    void windowPlacement();
    void savedWindowState_data();
    void savedWindowState();
    void failedSave_data();
    void failedSave();
    void keyThatCannotBeCreatedLoadsNothing_data();
    void keyThatCannotBeCreatedLoadsNothing();
    void unreadablePathIsLeftAlone_data();
    void unreadablePathIsLeftAlone();
    void fullDiskDuringTheWriteIsNamed();
    void newKeysTakeTheirPlace_data();
    void newKeysTakeTheirPlace();
};

// Gives the next test an empty pelmora folder with no settings file in it, whatever the previous
// test or row left at those paths.
void TstTKonfig::init() {
    QVERIFY(katalog_.isValid());
    plik_ = katalog_.filePath(QStringLiteral("pelmora/settings.reg"));
    QFile::remove(plik_);
    // A test that replaces the folder with a plain file may stop before its own clean-up. That
    // file has to go before mkpath, which could not create the folder over it. When pelmora is a
    // folder, this call fails and changes nothing.
    QFile::remove(katalog_.filePath(QStringLiteral("pelmora")));
    QDir(katalog_.path()).mkpath(QStringLiteral("pelmora"));
}

void TstTKonfig::firstRunGetsDefaultsAndSavesEveryValue() {
    OknoTestowe okno;
    // Differs from the starting value of normalny, so the expected call below proves that the
    // first run places the window from prostokat().
    okno.teraz = {395, 252, 885, 771};
    Ustawienia u;
    TKonfig k(QStringLiteral("Pelmora"), plik_);
    k.DodajOkno(&okno);
    u.zwiaz(k);
    k.Wczytaj();

    QCOMPARE(okno.wywolania, QStringList({"prostokat 395 252 885 771", "stan 0"}));
    QCOMPARE(u.rodzajkoloru, 0);
    QCOMPARE(u.pozzoom, 10);
    QCOMPARE(u.pozjas, 0);
    QCOMPARE(u.pozkont, 50);
    for (int i = 0; i < 9; ++i)
        QCOMPARE(u.flagi[i], Ustawienia::domyslneFlag[i]);
    for (bool p : u.panele)
        QVERIFY(!p);
    QCOMPARE(u.kolory[2], TColor(0x0000FF));
    QCOMPARE(u.kolory[18], TColor(0));
    QCOMPARE(u.wybrany, TColor(0xFFFFFF));
    // Loading created the key, empty.
    QCOMPARE(czytaj(plik_), Naglowek);

    // Changed after loading so that the save has new numbers to show: 500 is 1f4, 539 is 21b, 10
    // is 0a and 20 is 14 in the lines expected below.
    okno.normalny = {10, 20, 500, 539};
    k.Zapisz();
    const QString tekst = QString::fromUtf8(czytaj(plik_));
    const QStringList wiersze = tekst.split(QLatin1Char('\n'));
    QCOMPARE(
        wiersze.mid(0, 9),
        QStringList({"Windows Registry Editor Version 5.00", "", "[HKEY_CURRENT_USER\\Software\\Pelmora]",
                     "\"okno0 Right\"=dword:000001f4", "\"okno0 Bottom\"=dword:0000021b",
                     "\"okno0 Left\"=dword:0000000a", "\"okno0 Top\"=dword:00000014",
                     "\"okno0 State\"=dword:00000000", "\"rodzajkoloru\"=dword:00000000"}));
    // Windows, then integers, booleans and colours, each kind in binding order.
    QStringList nazwy;
    // Picks up value lines by their opening quote, so the version line and the key lines are
    // skipped. A dword without exactly eight lower-case digits would not match and its name would
    // be missing from the list.
    for (const auto& m : QRegularExpression(QStringLiteral("^\"([^\"]+)\"=(dword:[0-9a-f]{8}|hex:.*)$"),
                                            QRegularExpression::MultilineOption)
                             .globalMatch(tekst))
        nazwy << m.captured(1);
    QStringList oczekiwane{"okno0 Right",  "okno0 Bottom", "okno0 Left", "okno0 Top", "okno0 State",
                           "rodzajkoloru", "pozzoom",      "pozjas",     "pozkont"};
    for (const char* f : Ustawienia::nazwyFlag)
        oczekiwane << QLatin1String(f);
    for (int i = 0; i < 8; ++i)
        oczekiwane << QStringLiteral("Panel%1").arg(i);
    for (int n = 0; n < 19; ++n)
        oczekiwane << QStringLiteral("Kolor%1").arg(n);
    oczekiwane << QStringLiteral("KolorWybrany");
    QCOMPARE(nazwy, oczekiwane);
    QVERIFY(tekst.contains(QLatin1String("\"Panel3\"=dword:00000000\n")));
    QVERIFY(tekst.contains(QLatin1String("\"animacja2\"=dword:00000001\n")));
    // Colours are stored low byte first in four bytes, so 0x0000FF becomes ff,00,00,00.
    QVERIFY(tekst.contains(QLatin1String("\"Kolor2\"=hex:ff,00,00,00\n")));
    QVERIFY(tekst.contains(QLatin1String("\"pozkont\"=dword:00000032\n")));
    // The save also creates the subkey ostatnie, empty, although nothing is bound to it.
    QVERIFY(tekst.endsWith(QLatin1String("\"KolorWybrany\"=hex:ff,ff,ff,00\n\n"
                                         "[HKEY_CURRENT_USER\\Software\\Pelmora\\ostatnie]\n")));
    // Three lines up to the key, 5 for the window, 4 integers, 17 booleans, 20 colours, then a
    // blank line, the subkey and the empty piece that split() returns after the final line end: 52
    // in all. A stray extra line would fail here even if the names matched.
    QCOMPARE(wiersze.size(), 3 + 5 + 4 + 17 + 20 + 3);
}

// Each row holds the lines placed under the program's key and the three values expected after
// loading. Where a row leaves a value out, the expected one is its default: 7, true or 0x123456.
void TstTKonfig::loadedValues_data() {
    QTest::addColumn<QByteArray>("wartosci");
    QTest::addColumn<int>("i");
    QTest::addColumn<bool>("b");
    QTest::addColumn<uint>("c");
    // The dword is read as a signed 32-bit number, so fffffffe gives -2. The colour bytes
    // 01,02,03,00 build up from the low end to 0x030201.
    QTest::newRow("all stored") << QByteArray(
                                       "\"i\"=dword:fffffffe\n\"b\"=dword:00000000\n\"c\"=hex:01,02,03,00\n")
                                << -2 << false << 0x030201u;
    QTest::newRow("value deleted by hand falls back to its default alone")
        << QByteArray("\"i\"=dword:00000003\n\"c\"=hex:01,02,03,00\n") << 3 << true << 0x030201u;
    QTest::newRow("boolean stored as 5 reads true")
        << QByteArray("\"b\"=dword:00000005\n") << 7 << true << 0x123456u;
    QTest::newRow("colour bytes 00 80 FF 00 read as red 0 green 80 blue FF")
        << QByteArray("\"c\"=hex:00,80,ff,00\n") << 7 << true << 0x00FF8000u;
    // Bytes 11,22 give 0x11 + 0x22 * 256 = 0x2211. The bytes that are not stored count as zero
    // rather than coming from the default 0x123456.
    QTest::newRow("short colour fills the low bytes")
        << QByteArray("\"c\"=hex:11,22\n") << 7 << true << 0x2211u;
    // The fourth byte is kept as well: 11,22,33,44 reads as 0x44332211, not cut down to three
    // colour bytes.
    QTest::newRow("colour of another binary type is read")
        << QByteArray("\"c\"=hex(0):11,22,33,44\n") << 7 << true << 0x44332211u;
    // Also shows that a dword may have fewer than eight digits, and that a stored 0 is honoured
    // although the default for b is true.
    QTest::newRow("names match without regard to case")
        << QByteArray("\"I\"=dword:00000009\n\"B\"=dword:0\n") << 9 << false << 0x123456u;
    QTest::newRow("the later of two equal names wins")
        << QByteArray("\"i\"=dword:00000001\n\"i\"=dword:00000002\n") << 2 << true << 0x123456u;
    QTest::newRow("hex list continued on the next line")
        << QByteArray("\"c\"=hex:0a,0b,\\\n  0c,0d\n") << 7 << true << 0x0D0C0B0Au;
    QTest::newRow("comments and blank lines between values")
        << QByteArray("; the zoom\n\n\"i\"=dword:4\n  ; done\n") << 4 << true << 0x123456u;
}

void TstTKonfig::loadedValues() {
    QFETCH(QByteArray, wartosci);
    zapisz(plik_, Naglowek + wartosci);
    Trzy t;
    TKonfig k(QStringLiteral("Pelmora"), plik_);
    t.zwiaz(k);
    k.Wczytaj();
    QTEST(t.i, "i");
    QTEST(t.b, "b");
    QFETCH(uint, c);
    QCOMPARE(t.c, TColor(c));
}

// Each row gives the value lines before and after a load followed at once by a save, with no
// change made in between. Differences therefore come from the way the save writes values.
void TstTKonfig::savedBack_data() {
    QTest::addColumn<QByteArray>("przed");
    QTest::addColumn<QByteArray>("po");
    QTest::newRow("boolean stored as 5 is saved as 1")
        << QByteArray("\"i\"=dword:00000007\n\"b\"=dword:00000005\n\"c\"=hex:56,34,12,00\n")
        << QByteArray("\"i\"=dword:00000007\n\"b\"=dword:00000001\n\"c\"=hex:56,34,12,00\n");
    QTest::newRow("short colour is saved as four bytes")
        << QByteArray("\"i\"=dword:00000007\n\"b\"=dword:00000001\n\"c\"=hex:ff\n")
        << QByteArray("\"i\"=dword:00000007\n\"b\"=dword:00000001\n\"c\"=hex:ff,00,00,00\n");
    // The save compares values, not text. The upper-case name, the one-digit dword and the
    // continued hex list already mean 7 and 0x123456, so those lines are left as they were.
    QTest::newRow("unchanged value keeps its own spelling")
        << QByteArray("\"I\"=dword:7\n\"b\"=dword:00000001\n\"c\"=hex:56,34,\\\n 12,00\n")
        << QByteArray("\"I\"=dword:7\n\"b\"=dword:00000001\n\"c\"=hex:56,34,\\\n 12,00\n");
    QTest::newRow("missing values are added after the others")
        << QByteArray("\"x\"=\"keep\"\n")
        << QByteArray("\"x\"=\"keep\"\n\"i\"=dword:00000007\n\"b\"=dword:00000001\n\"c\"=hex:56,34,12,00\n");
}

void TstTKonfig::savedBack() {
    QFETCH(QByteArray, przed);
    QFETCH(QByteArray, po);
    // Saving adds this subkey when it is absent, as on a first run. Having it in the file from the
    // start leaves the value lines as the one thing that can differ.
    const QByteArray ostatnie = "\n[HKEY_CURRENT_USER\\Software\\Pelmora\\ostatnie]\n";
    zapisz(plik_, Naglowek + przed + ostatnie);
    Trzy t;
    TKonfig k(QStringLiteral("Pelmora"), plik_);
    t.zwiaz(k);
    k.Wczytaj();
    k.Zapisz();
    QCOMPARE(czytaj(plik_), Naglowek + po + ostatnie);
}

// For integers and booleans the message depends on size before type: data over 4 bytes gives
// "Failed to get data", and data that fits but has the wrong type gives "Invalid data type". Text
// is counted as UTF-16 with its terminator, so "a" takes 4 bytes and "abc" takes 8.
void TstTKonfig::wrongType_data() {
    QTest::addColumn<QByteArray>("wartosci");
    QTest::addColumn<QString>("komunikat");
    QTest::addColumn<int>("i");
    QTest::addColumn<bool>("b");
    QTest::addColumn<uint>("c");
    // i is bound first, b in the middle, c last; each stored sound unless a row spoils it.
    const QByteArray i = "\"i\"=dword:00000003\n", b = "\"b\"=dword:00000000\n",
                     c = "\"c\"=hex:01,02,03,00\n";
    QTest::newRow("first: integer stored as one-letter text")
        << "\"i\"=\"a\"\n" + b + c << "Invalid data type for 'i'" << 7 << false << 0x030201u;
    QTest::newRow("first: integer stored as text longer than 4 bytes")
        << "\"i\"=\"abc\"\n" + b + c << "Failed to get data for 'i'" << 7 << false << 0x030201u;
    QTest::newRow("first: integer stored as empty text")
        << "\"i\"=\"\"\n" + b + c << "Invalid data type for 'i'" << 7 << false << 0x030201u;
    QTest::newRow("first: integer stored as 4 binary bytes")
        << "\"i\"=hex:01,00,00,00\n" + b + c << "Invalid data type for 'i'" << 7 << false << 0x030201u;
    QTest::newRow("first: integer stored as 5 binary bytes")
        << "\"i\"=hex:01,00,00,00,00\n" + b + c << "Failed to get data for 'i'" << 7 << false << 0x030201u;
    QTest::newRow("middle: boolean stored as text")
        << i + "\"b\"=\"1\"\n" + c << "Invalid data type for 'b'" << 3 << true << 0x030201u;
    QTest::newRow("middle: boolean stored as 8 binary bytes")
        << i + "\"b\"=hex:00,00,00,00,00,00,00,00\n" + c << "Failed to get data for 'b'" << 3 << true
        << 0x030201u;
    QTest::newRow("last: colour stored as an integer")
        << i + b + "\"c\"=dword:00ff0000\n"
        << "Invalid data type for 'c'" << 3 << false << 0x123456u;
    QTest::newRow("last: colour stored as text") << i + b + "\"c\"=\"red\"\n"
                                                 << "Invalid data type for 'c'" << 3 << false << 0x123456u;
    // Unlike an integer, a colour of 5 bytes is reported as an invalid type and not as a failed
    // read.
    QTest::newRow("last: colour stored as 5 bytes") << i + b + "\"c\"=hex:01,02,03,04,05\n"
                                                    << "Invalid data type for 'c'" << 3 << false << 0x123456u;
    // Loading goes on after the first wrong value: b falls back and c is still read, but the
    // exception names i, the first in binding order.
    QTest::newRow("two wrong values: the first named, both fall back")
        << "\"i\"=\"a\"\n\"b\"=\"1\"\n" + c << "Invalid data type for 'i'" << 7 << true << 0x030201u;
}

// A wrong value does not stop the load. The exception arrives after the remaining bindings and the
// window have been handled, so the checks after the catch look at a fully loaded state.
void TstTKonfig::wrongType() {
    QFETCH(QByteArray, wartosci);
    QFETCH(QString, komunikat);
    QFETCH(uint, c);
    zapisz(plik_, Naglowek + wartosci);
    OknoTestowe okno;
    Trzy t;
    TKonfig k(QStringLiteral("Pelmora"), plik_);
    k.DodajOkno(&okno);
    t.zwiaz(k);
    try {
        k.Wczytaj();
        // Reached when nothing was thrown. QFAIL records the failure and returns from the test, so
        // the checks below do not run on a load that wrongly succeeded.
        QFAIL("no error");
    } catch (const ERegistryException& e) {
        QCOMPARE(e.komunikat(), komunikat);
        QCOMPARE(QString::fromUtf8(e.what()), komunikat);
        QCOMPARE(e.rodzaj(), ERegistryException::Rodzaj::Odczyt);
        QVERIFY2(e.opis().startsWith(plik_ + QStringLiteral(": ") + komunikat), qPrintable(e.opis()));
    }
    // Every readable value is loaded; only the wrong one has its default. The window was placed.
    QTEST(t.i, "i");
    QTEST(t.b, "b");
    QCOMPARE(t.c, TColor(c));
    QCOMPARE(okno.wywolania, QStringList({"prostokat 100 50 590 569", "stan 0"}));
    // Filling in defaults after such an error must not overwrite what was read: i, b and c are
    // compared again with the same expected values.
    k.UzupelnijDomyslne();
    QTEST(t.i, "i");
    QTEST(t.b, "b");
    QCOMPARE(t.c, TColor(c));
}

void TstTKonfig::malformedFileNamesFileAndLine_data() {
    QTest::addColumn<QByteArray>("bajty");
    QTest::addColumn<int>("wiersz");
    // An existing empty file is an error, whereas a missing file counts as a first run and is
    // created.
    QTest::newRow("empty file") << QByteArray() << 1;
    QTest::newRow("another first line") << QByteArray("REGEDIT4\n") << 1;
    QTest::newRow("value before any key")
        << QByteArray("Windows Registry Editor Version 5.00\n\"i\"=dword:1\n") << 2;
    QTest::newRow("unclosed name") << Naglowek + "\"i=dword:1\n" << 4;
    QTest::newRow("dword of 9 digits") << Naglowek + "\n\"i\"=dword:123456789\n" << 5;
    QTest::newRow("dword without digits") << Naglowek + "\"i\"=dword:\n" << 4;
    QTest::newRow("bad hex byte") << Naglowek + "\"c\"=hex:01,2g\n" << 4;
    QTest::newRow("bad byte on a continued line") << Naglowek + "\"c\"=hex:01,\\\n  02,,03\n" << 5;
    QTest::newRow("continuation past the end") << Naglowek + "\"c\"=hex:01,\\\n" << 4;
    QTest::newRow("unknown kind of value") << Naglowek + "\"i\"=qword:1\n" << 4;
    QTest::newRow("deletion") << Naglowek + "\"i\"=-\n" << 4;
    QTest::newRow("text after the closing quote") << Naglowek + "\"i\"=\"a\" b\n" << 4;
    QTest::newRow("bad escape") << Naglowek + "\"i\"=\"a\\n\"\n" << 4;
    QTest::newRow("unclosed key") << Naglowek + "[HKEY_CURRENT_USER\\x\n" << 4;
    QTest::newRow("key under no root") << Naglowek + "[Software\\x]\n" << 4;
    QTest::newRow("stray text") << Naglowek + "garbage\n" << 4;
    // C3 announces a two-byte character, but 28 cannot be its second byte.
    QTest::newRow("invalid UTF-8 on line 3")
        << QByteArray("Windows Registry Editor Version 5.00\n\n[\xC3\x28]\n") << 3;
    QTest::newRow("UTF-16 cut in half") << utf16le_crlf(Naglowek).chopped(1) << 3;
    QTest::newRow("byte-order mark starting a later line") << Naglowek + "\xEF\xBB\xBF\"i\"=dword:1\n" << 4;
    // The length is given because the bytes contain a zero, at which a plain string constructor
    // would stop.
    QTest::newRow("UTF-16 big-endian") << QByteArray("\xFE\xFF\0W", 4) << 1;
}

// A file that cannot be parsed is all or nothing: no value is loaded, not even a default, until
// UzupelnijDomyslne() is called.
void TstTKonfig::malformedFileNamesFileAndLine() {
    QFETCH(QByteArray, bajty);
    QFETCH(int, wiersz);
    zapisz(plik_, bajty);
    Trzy t;
    TKonfig k(QStringLiteral("Pelmora"), plik_);
    t.zwiaz(k);
    try {
        k.Wczytaj();
        QFAIL("no error");
    } catch (const ERegistryException& e) {
        // This kind carries a path and a line number, and opis() starts with "path:line: ". A
        // wrong value type has the kind Odczyt and no line in its text.
        QCOMPARE(e.rodzaj(), ERegistryException::Rodzaj::Plik);
        QCOMPARE(e.plik(), plik_);
        QCOMPARE(e.wiersz(), wiersz);
        QVERIFY2(e.opis().startsWith(plik_ + QStringLiteral(":%1: ").arg(wiersz)), qPrintable(e.opis()));
        QVERIFY(!e.komunikat().isEmpty());
    }
    QCOMPARE(t.i, -1);
    k.UzupelnijDomyslne();
    QCOMPARE(t.i, 7);
    QCOMPARE(t.b, true);
    QCOMPARE(t.c, TColor(0x123456));
    // Nothing was written over the file.
    QCOMPARE(czytaj(plik_), bajty);
}

// Every line is checked here, because the save edits the text in place rather than writing the
// file anew from what it understood.
void TstTKonfig::unboundKeysAndValuesSurviveByteForByte() {
    // The sample mixes things the bindings do not use: escaped quotes, a text ending in an escaped
    // backslash just before its closing quote, an unnamed value, a continued list, a comment and
    // an unrelated key, all with CRLF line ends.
    const QByteArray przed = "Windows Registry Editor Version 5.00\r\n"
                             "\r\n"
                             "; kept by hand\r\n"
                             "[HKEY_CURRENT_USER\\Software\\Pelmora]\r\n"
                             "\"zzz\"=\"tekst z \\\"cudzysłowem\\\" i \\\\\"\r\n"
                             "\"b\"=dword:00000005\r\n"
                             "@=\"domyślna\"\r\n"
                             "\"multi\"=hex(7):61,00,62,00,00,00,\\\r\n"
                             "    00,00\r\n"
                             "\"i\"  =  dword:0000000C\r\n"
                             "\"qword\"=hex(b):01,02,03,04,05,06,07,08\r\n"
                             "\r\n"
                             "[HKEY_CURRENT_USER\\Software\\Pelmora\\ostatnie]\r\n"
                             "\"plik1\"=\"/tmp/a\"\r\n"
                             "\r\n"
                             "[HKEY_CURRENT_USER\\Software\\Inny]\r\n"
                             "\"x\"=hex:\r\n";
    zapisz(plik_, przed);
    Trzy t;
    TKonfig k(QStringLiteral("Pelmora"), plik_);
    t.zwiaz(k);
    k.Wczytaj();
    QCOMPARE(t.i, 12);
    // The one value changed by the test. 0000000C was read as 12, and 13 must come back as
    // 0000000d.
    t.i = 13;
    k.Zapisz();
    QByteArray po = przed;
    po.replace("\"b\"=dword:00000005", "\"b\"=dword:00000001");
    // A changed value has its whole line rewritten in the standard form, so the spaces around the
    // equals sign and the upper-case digits go.
    po.replace("\"i\"  =  dword:0000000C", "\"i\"=dword:0000000d");
    // The colour was not in the file, so its default is added after the last value of the key,
    // ahead of the blank line and with the file's own CRLF.
    po.replace("\"qword\"=hex(b):01,02,03,04,05,06,07,08\r\n",
               "\"qword\"=hex(b):01,02,03,04,05,06,07,08\r\n\"c\"=hex:56,34,12,00\r\n");
    QCOMPARE(czytaj(plik_), po);
}

void TstTKonfig::encodingsReadAlikeAndAreKept_data() {
    QTest::addColumn<int>("kodowanie");
    QTest::newRow("UTF-8, LF") << 0;
    QTest::newRow("UTF-8 with a byte-order mark") << 1;
    QTest::newRow("UTF-16LE, CRLF") << 2;
    QTest::newRow("UTF-8, CRLF, no line end at the end") << 3;
}

void TstTKonfig::encodingsReadAlikeAndAreKept() {
    QFETCH(int, kodowanie);
    // Used for both the input file and the expected result, so a save that changed the encoding,
    // the mark or the line ends would differ from it.
    auto zakoduj = [kodowanie](QByteArray tresc) {
        switch (kodowanie) {
        case 1:
            return QByteArray("\xEF\xBB\xBF") + tresc;
        case 2:
            return utf16le_crlf(tresc);
        case 3:
            // Every LF becomes CRLF, then the two bytes of the last one are dropped, leaving a
            // final line with no end.
            return tresc.replace("\n", "\r\n").chopped(2);
        }
        return tresc;
    };
    // The comment has letters outside ASCII so that the encodings really differ in their bytes,
    // and the hex list is split to test continuation with each kind of line end.
    const QByteArray tresc = Naglowek +
                             "; zażółć\n\"i\"=dword:0000002a\n\"b\"=dword:00000000\n\"c\"=hex:01,02,\\\n"
                             "  03,00\n\n[HKEY_CURRENT_USER\\Software\\Pelmora\\ostatnie]\n";
    zapisz(plik_, zakoduj(tresc));
    Trzy t;
    TKonfig k(QStringLiteral("Pelmora"), plik_);
    t.zwiaz(k);
    k.Wczytaj();
    QCOMPARE(t.i, 42);
    QCOMPARE(t.b, false);
    QCOMPARE(t.c, TColor(0x030201));
    // The save keeps the encoding and the line ends, and touches only the value that changed.
    t.i = 43;
    k.Zapisz();
    QCOMPARE(czytaj(plik_), zakoduj(QByteArray(tresc).replace("0000002a", "0000002b")));
}

// Each row lists the exact calls the window should receive. The rectangle comes first, before any
// change of state.
void TstTKonfig::windowPlacement_data() {
    QTest::addColumn<QByteArray>("wartosci");
    QTest::addColumn<QStringList>("wywolania");
    QTest::newRow("stored rectangle and normal state")
        << QByteArray(
               "\"okno0 Right\"=dword:00000258\n\"okno0 Bottom\"=dword:000002bc\n"
               "\"okno0 Left\"=dword:00000064\n\"okno0 Top\"=dword:000000c8\n\"okno0 State\"=dword:0\n")
        << QStringList{"prostokat 100 200 600 700", "stan 0"};
    // State 1 is not passed to ustawStan(): the expected log has pokaz and minimalizuj and no
    // "stan 1".
    QTest::newRow("state 1 shows the window, then minimises the application")
        << QByteArray("\"okno0 State\"=dword:1\n")
        << QStringList{"prostokat 100 50 590 569", "pokaz", "minimalizuj"};
    QTest::newRow("state 2 maximises")
        << QByteArray("\"okno0 State\"=dword:2\n") << QStringList{"prostokat 100 50 590 569", "stan 2"};
    // Edges are filled in one by one. The stored ffffff9c reads as -100 for the left edge, and 50,
    // 590 and 569 come from the window itself.
    QTest::newRow("missing edges come from the current rectangle")
        << QByteArray("\"okno0 Left\"=dword:ffffff9c\n")
        << QStringList{"prostokat -100 50 590 569", "stan 0"};
}

void TstTKonfig::windowPlacement() {
    QFETCH(QByteArray, wartosci);
    zapisz(plik_, Naglowek + wartosci);
    OknoTestowe okno;
    TKonfig k(QStringLiteral("Pelmora"), plik_);
    k.DodajOkno(&okno);
    k.Wczytaj();
    QTEST(okno.wywolania, "wywolania");
}

void TstTKonfig::savedWindowState_data() {
    QTest::addColumn<int>("stan");
    QTest::addColumn<bool>("zminimalizowana");
    QTest::addColumn<QByteArray>("zapisany");
    QTest::newRow("normal") << 0 << false << QByteArray("dword:00000000");
    QTest::newRow("maximised") << 2 << false << QByteArray("dword:00000002");
    // The window's own state is 0 here, and the minimised application does not turn it into 1. The
    // next row shows that a window whose own state is 1 is saved as 1.
    QTest::newRow("application minimised is saved as normal") << 0 << true << QByteArray("dword:00000000");
    QTest::newRow("window minimised on its own") << 1 << false << QByteArray("dword:00000001");
}

void TstTKonfig::savedWindowState() {
    QFETCH(int, stan);
    QFETCH(bool, zminimalizowana);
    QFETCH(QByteArray, zapisany);
    OknoTestowe okno;
    okno.stan_ = stan;
    okno.zminimalizowana = zminimalizowana;
    // Negative edges are saved as 32-bit two's complement: -20 is ffffffec and -30 is ffffffe2.
    okno.normalny = {-20, -30, 470, 489};
    TKonfig k(QStringLiteral("Pelmora"), plik_);
    k.DodajOkno(&okno);
    // Saving works without a load before it and creates the missing file and key.
    k.Zapisz();
    const QByteArray tekst = czytaj(plik_);
    QVERIFY(tekst.contains("\"okno0 State\"=" + zapisany + "\n"));
    QVERIFY(tekst.contains("\"okno0 Left\"=dword:ffffffec\n\"okno0 Top\"=dword:ffffffe2\n"));
}

void TstTKonfig::failedSave_data() {
    QTest::addColumn<bool>("plikJest");
    QTest::addColumn<bool>("folderZablokowany");
    QTest::addColumn<QString>("komunikat");
    QTest::newRow("no file, folder blocked by a file")
        << false << true << "Failed to create key \\Software\\Pelmora";
    QTest::newRow("no file, disk full") << false << false << "Failed to create key \\Software\\Pelmora";
    // The window's values are saved before the others, and its right edge is the first of them, so
    // that is the name in the message.
    QTest::newRow("file there, disk full") << true << false << "Failed to set data for 'okno0 Right'";
}

void TstTKonfig::failedSave() {
    QFETCH(bool, plikJest);
    QFETCH(bool, folderZablokowany);
    QFETCH(QString, komunikat);
    const QByteArray stary =
        Naglowek + "\"i\"=dword:00000001\n\n[HKEY_CURRENT_USER\\Software\\Pelmora\\ostatnie]\n";
    if (plikJest)
        zapisz(plik_, stary);
    if (folderZablokowany) {
        // rmdir removes the folder only while it is empty, so the blocked row must not also ask
        // for an existing settings file.
        QVERIFY(QDir(katalog_.path()).rmdir(QStringLiteral("pelmora")));
        zapisz(katalog_.filePath(QStringLiteral("pelmora")), "in the way");
    }
    OknoTestowe okno;
    Trzy t;
    TKonfig k(QStringLiteral("Pelmora"), plik_);
    k.DodajOkno(&okno);
    t.zwiaz(k);
    try {
        // Lives inside the try block, so the normal limit is back before the catch block and the
        // later checks run. Sixteen bytes is less than the version line, so the write is bound to
        // fail, and the blocked row gets no limit because its folder is the obstacle.
        LimitRozmiaru limit(folderZablokowany ? RLIM_INFINITY : 16);
        k.Zapisz();
        QFAIL("no error");
    } catch (const ERegistryException& e) {
        QCOMPARE(e.rodzaj(), ERegistryException::Rodzaj::Zapis);
        QCOMPARE(e.komunikat(), komunikat);
        QVERIFY(!e.przyczyna().isEmpty());
        QVERIFY2(e.opis().startsWith(plik_ + QStringLiteral(": ")), qPrintable(e.opis()));
    }
    // A failed save must leave the old file byte for byte as it was, or no file at all if there
    // was none.
    QCOMPARE(czytaj(plik_), plikJest ? stary : QByteArray("<missing>"));
    // No temporary file is left behind.
    if (!folderZablokowany)
        QCOMPARE(QDir(katalog_.filePath(QStringLiteral("pelmora"))).entryList(QDir::Files),
                 plikJest ? QStringList{"settings.reg"} : QStringList{});
    QFile::remove(katalog_.filePath(QStringLiteral("pelmora")));
}

void TstTKonfig::keyThatCannotBeCreatedLoadsNothing_data() {
    // The rows come from a shared helper and must provide the columns folder and przyczyna fetched
    // below.
    wiersze_zablokowanego_folderu();
}

void TstTKonfig::keyThatCannotBeCreatedLoadsNothing() {
    QFETCH(int, folder);
    QFETCH(QString, przyczyna);
    const QString pelmora = katalog_.filePath(QStringLiteral("pelmora"));
    std::optional<MalyDysk> dysk;
    const Zablokowany z = zablokuj_folder(folder, pelmora, dysk);
    // Being unable to mount a disk is a matter of the machine's rights, so the test is skipped.
    // Any other result than Tak counts as a failure.
    if (z == Zablokowany::BezMontowania)
        QSKIP("no tmpfs can be mounted here (not root)");
    QCOMPARE(z, Zablokowany::Tak);
    OknoTestowe okno;
    Trzy t;
    TKonfig k(QStringLiteral("Pelmora"), plik_);
    k.DodajOkno(&okno);
    t.zwiaz(k);
    try {
        k.Wczytaj();
        QFAIL("no error");
    } catch (const ERegistryException& e) {
        QCOMPARE(e.komunikat(), QStringLiteral("Failed to create key \\Software\\Pelmora"));
        QVERIFY2(e.przyczyna().contains(przyczyna), qPrintable(e.opis()));
    }
    // Nothing loaded, not even the defaults; the window left where it is.
    QCOMPARE(t.i, -1);
    QCOMPARE(t.b, false);
    QCOMPARE(t.c, TColor(0xABCDEF));
    // Unlike a load that meets a wrong value type, this one stops before the window is placed.
    QVERIFY(okno.wywolania.isEmpty());
    // The disk, if one was set up, is released before the path it may occupy is cleaned.
    dysk.reset();
    QFile::remove(pelmora);
}

void TstTKonfig::unreadablePathIsLeftAlone_data() {
    QTest::addColumn<int>("co");
    QTest::addColumn<QString>("przyczyna");
    QTest::newRow("FIFO") << 0 << "not a regular file";
    QTest::newRow("link to a device") << 1 << "not a regular file";
    QTest::newRow("folder") << 2 << "not a regular file";
    QTest::newRow("larger than 64 MB") << 3 << "larger than 64 MB";
}

// Builds something at the settings path that must not be read as settings, then checks that both
// loading and saving refuse it and leave it in place.
void TstTKonfig::unreadablePathIsLeftAlone() {
    QFETCH(int, co);
    QFETCH(QString, przyczyna);
    const QByteArray sciezka = QFile::encodeName(plik_);
    switch (co) {
    case 0:
        QCOMPARE(::mkfifo(sciezka.constData(), 0600), 0);
        break;
    case 1:
        // Reading /dev/null gives no bytes, so without a check of the file type it would pass for
        // an empty file and be reported as malformed instead.
        QVERIFY(QFile::link(QStringLiteral("/dev/null"), plik_));
        break;
    case 2:
        QVERIFY(QDir().mkdir(plik_));
        break;
    case 3:
        zapisz(plik_, Naglowek);
        // One byte over the limit, made by extending the file, so no 64 MB of data has to be
        // written by the test.
        QVERIFY(QFile::resize(plik_, NajwiekszyPlikUstawien + 1));
        break;
    }
    const QFileInfo przed(plik_);
    // A blocking open of the FIFO would wait for a writer for ever: end the test instead.
    ::alarm(20);
    Trzy t;
    TKonfig k(QStringLiteral("Pelmora"), plik_);
    t.zwiaz(k);
    try {
        k.Wczytaj();
        QFAIL("no error");
    } catch (const ERegistryException& e) {
        // Niedostepny sets these cases apart from a file that was read but could not be parsed,
        // which has the kind Plik.
        QCOMPARE(e.rodzaj(), ERegistryException::Rodzaj::Niedostepny);
        QVERIFY2(e.opis().startsWith(plik_ + QStringLiteral(": ")), qPrintable(e.opis()));
        QCOMPARE(e.przyczyna(), przyczyna);
    }
    QCOMPARE(t.i, -1);
    // Nor is anything written over it.
    QVERIFY_THROWS_EXCEPTION(ERegistryException, k.Zapisz());
    ::alarm(0);
    const QFileInfo po(plik_);
    QCOMPARE(po.isSymLink(), przed.isSymLink());
    QCOMPARE(po.isDir(), przed.isDir());
    QCOMPARE(po.size(), przed.size());
    QCOMPARE(po.lastModified(), przed.lastModified());
    // QDir::System is needed for the listing to include the FIFO and the link to a device. A
    // single entry also proves that the refused save left no temporary file.
    QCOMPARE(QDir(katalog_.filePath(QStringLiteral("pelmora")))
                 .entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::System),
             QStringList{"settings.reg"});
    // Needed for the folder row: the QFile::remove calls in init() cannot delete a folder.
    QDir(plik_).removeRecursively();
}

void TstTKonfig::fullDiskDuringTheWriteIsNamed() {
    // Values nobody binds make the file several pages long; the disk has room for part of it.
    QByteArray stary = Naglowek;
    // The lines are 23 to 25 bytes long and add up to 24890 bytes, more than the five pages of
    // 4096 bytes required below.
    for (int n = 0; n < 1000; ++n)
        stary += QStringLiteral("\"obcy%1\"=dword:%2\n").arg(n).arg(n, 8, 16, QLatin1Char('0')).toUtf8();
    MalyDysk dysk(katalog_.filePath(QStringLiteral("pelmora")), 256 * 1024);
    if (!dysk.zamontowany())
        QSKIP("no tmpfs can be mounted here (not root)");
    // The old file has to be written before the disk is filled, while there is still room for all
    // of it.
    zapisz(plik_, stary);
    QVERIFY(stary.size() > 5 * 4096);
    QVERIFY(dysk.zapelnij(2 * 4096));
    Trzy t;
    TKonfig k(QStringLiteral("Pelmora"), plik_);
    t.zwiaz(k);
    // Loading succeeds on the full disk because the key already exists. The save then has i, b and
    // c to add, so it must write out a file longer than the space left.
    k.Wczytaj();
    try {
        k.Zapisz();
        QFAIL("no error");
    } catch (const ERegistryException& e) {
        QCOMPARE(e.przyczyna(), QStringLiteral("No space left on device"));
    }
    // The old contents survive whole, although the new ones were cut short by the full disk.
    QCOMPARE(czytaj(plik_), stary);
}

// Each row gives a file and what it becomes when i = 1 and j = 2 are saved. The key, the subkey
// ostatnie and the blank lines between them are added where they are absent.
void TstTKonfig::newKeysTakeTheirPlace_data() {
    QTest::addColumn<QByteArray>("przed");
    QTest::addColumn<QByteArray>("po");
    const QByteArray h = "Windows Registry Editor Version 5.00\n\n";
    const QByteArray nasz = "[HKEY_CURRENT_USER\\Software\\Pelmora]\n\"i\"=dword:00000001\n";
    const QByteArray j = "\"j\"=dword:00000002\n";
    const QByteArray ostatnie = "[HKEY_CURRENT_USER\\Software\\Pelmora\\ostatnie]\n";
    QTest::newRow("before its own subkey") << h + ostatnie + "\"x\"=dword:00000002\n"
                                           << h + nasz + j + "\n" + ostatnie + "\"x\"=dword:00000002\n";
    // No section exists for Software itself, but A and A\B lie under it, so the new key goes after
    // A\B. The comment "; next" belongs to the key below it and stays there, with a blank line
    // added above.
    QTest::newRow("after the subtree of its nearest ancestor, comments staying with the next key")
        << h + "[HKEY_CURRENT_USER\\Software\\A]\n[HKEY_CURRENT_USER\\Software\\A\\B]\n\"y\"=dword:3\n"
               "; next\n[HKEY_CURRENT_USER\\Other]\n"
        << h + "[HKEY_CURRENT_USER\\Software\\A]\n[HKEY_CURRENT_USER\\Software\\A\\B]\n\"y\"=dword:3\n\n" +
               nasz + j + "\n" + ostatnie + "\n; next\n[HKEY_CURRENT_USER\\Other]\n";
    // The file ends without a line end, so one is added before the blank line and the new key.
    // Otherwise the key would run on from the value z.
    QTest::newRow("at the end, under another root")
        << h + "[HKEY_LOCAL_MACHINE\\X]\n\"z\"=dword:4"
        << h + "[HKEY_LOCAL_MACHINE\\X]\n\"z\"=dword:4\n\n" + nasz + j + "\n" + ostatnie;
    // The key has two sections. The first already holds i = 1 and stays as it is, while the
    // missing j goes into the second, after its last value and before the closing comment.
    QTest::newRow("a new value after the last of a key stored twice")
        << h + nasz + "\n" + ostatnie + "\n[HKEY_CURRENT_USER\\Software\\Pelmora]\n\"q\"=dword:5\n; end\n"
        << h + nasz + "\n" + ostatnie + "\n[HKEY_CURRENT_USER\\Software\\Pelmora]\n\"q\"=dword:5\n" + j +
               "; end\n";
}

void TstTKonfig::newKeysTakeTheirPlace() {
    QFETCH(QByteArray, przed);
    zapisz(plik_, przed);
    // Nothing is loaded in this test, so these starting values are what gets saved.
    qint32 i = 1, j = 2;
    TKonfig k(QStringLiteral("Pelmora"), plik_);
    k.DodajInteger(QStringLiteral("i"), &i, 1);
    k.DodajInteger(QStringLiteral("j"), &j, 2);
    k.Zapisz();
    QTEST(czytaj(plik_), "po");
}

QTEST_GUILESS_MAIN(TstTKonfig)
#include "tst_tkonfig.moc"
