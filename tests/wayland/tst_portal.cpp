// Picking on a Wayland desktop without a compositor: the real program (an X client on the test's
// X display, as it is through XWayland) told it runs in a Wayland session; two test screens
// (producent) cast over PipeWire with a scripted pointer, through the real xdg-desktop-portal
// frontend and the test backend (portal_testowy.py). Run by sesja.sh inside dbus-run-session.
//
// The selected colour is read from the plain swatch (the water off with Alt+A), the magnifier
// from its framed centre cell, as the X tests read them.
#include "kolor_pikselu.h"
#include "program_wayland.h"
#include "screen/x11/ekran_x11.h"
#include "tests/e2e/bloki_koloru.h"
#include "tests/plik_ustawien.h"
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <csignal>

namespace {
using namespace wayland_e2e;

constexpr int szerStrumienia = 640, wysStrumienia = 480;

// The desktop the two streams make: side by side, the second at x 640.
QRgb na_pulpicie(QPoint p) {
    if (p.x() < 0 || p.y() < 0 || p.y() >= wysStrumienia || p.x() >= 2 * szerStrumienia)
        return qRgb(0, 0, 0);
    const int nr = p.x() / szerStrumienia;
    return 0xFF000000u | kolor_pikselu(nr, p.x() - nr * szerStrumienia, p.y());
}

QRgb odwroc(QRgb p) {
    return qRgb(255 - qRed(p), 255 - qGreen(p), 255 - qBlue(p));
}

// Tells test screen `nr` what to do next (see producent.cpp).
void ekran_testowy(int nr, const QByteArray& polecenie) {
    QFile f(QString::fromLocal8Bit(qgetenv(nr ? "PELMORA_PRODUCENT_1" : "PELMORA_PRODUCENT_0")));
    if (f.open(QIODevice::WriteOnly))
        f.write(polecenie + '\n');
}

// Start's response from the test backend, and any other lines of its state (portal_testowy.py).
// (The cursor modes are fixed for a session: the frontend reads them once.)
void portal(int start, const QByteArray& inne = {}) {
    QFile f(QString::fromLocal8Bit(qgetenv("PELMORA_PORTAL_STAN")));
    QVERIFY(f.open(QIODevice::ReadOnly));
    QByteArrayList wiersze;
    for (const QByteArray& w : f.readAll().split('\n'))
        if (w.startsWith("strumien"))
            wiersze << w;
    f.close();
    QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write("start " + QByteArray::number(start) + '\n' + inne + wiersze.join('\n') + '\n');
}

// The desktop stops sharing, as its indicator's "stop" does: the backend closes every session.
bool pulpit_konczy_udostepnianie() {
    QProcess p;
    p.start(QStringLiteral("dbus-send"),
            {QStringLiteral("--session"), QStringLiteral("--print-reply"),
             QStringLiteral("--dest=org.freedesktop.impl.portal.desktop.pelmoratest"),
             QStringLiteral("/org/freedesktop/portal/desktop"),
             QStringLiteral("org.pelmora.Test.ZamknijSesje")});
    return p.waitForFinished(10000) && p.exitCode() == 0;
}

// What the session's portal offers (sesja.sh): a cast with the pointer as metadata, a cast
// without it (cursor modes 3), or no ScreenCast portal at all.
enum class Sesja { Kursor, BezKursora, BezScreenCast };
Sesja sesja() {
    if (!qEnvironmentVariable("PELMORA_PORTALE").contains(QLatin1String("ScreenCast")))
        return Sesja::BezScreenCast;
    return qgetenv("PELMORA_TRYBY") == "3" ? Sesja::BezKursora : Sesja::Kursor;
}

QString dziennik_portalu() {
    QFile f(QString::fromLocal8Bit(qgetenv("PELMORA_PORTAL_LOG")));
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
}

// The backend's calls whose line starts with `wywolanie` (a word: "Close" is not "Closed").
qsizetype wywolania(const QString& wywolanie) {
    const QStringList wiersze = dziennik_portalu().split(QLatin1Char('\n'));
    return std::count_if(wiersze.begin(), wiersze.end(), [&](const QString& w) {
        return w == wywolanie || w.startsWith(wywolanie + QLatin1Char(' '));
    });
}

const QString tekstPrzerwany = QStringLiteral("Pulpit przestał udostępniać ekran");
const QString tekstJeden = QStringLiteral("pozwala pobrać tylko jeden kolor naraz");
const QString tekstOdNowa = QStringLiteral("uruchomił się ponownie, zanim odpowiedział");
const QString tekstOdNowaCast = QStringLiteral("uruchomił się ponownie w trakcie udostępniania ekranu");

// The portal's faults, each in a session of its own (PELMORA_USTERKI): each ends casts the test
// screens would otherwise lose buffers to.
bool usterki() {
    return sesja() == Sesja::Kursor && qgetenv("PELMORA_USTERKI") == "1";
}

// The frontend's process, as the bus knows it; 0 when its name has no owner.
qint64 proces_portalu() {
    QProcess p;
    p.start(QStringLiteral("dbus-send"),
            {QStringLiteral("--session"), QStringLiteral("--print-reply"),
             QStringLiteral("--dest=org.freedesktop.DBus"), QStringLiteral("/org/freedesktop/DBus"),
             QStringLiteral("org.freedesktop.DBus.GetConnectionUnixProcessID"),
             QStringLiteral("string:org.freedesktop.portal.Desktop")});
    if (!p.waitForFinished(10000) || p.exitCode() != 0)
        return 0;
    return QRegularExpression(QStringLiteral("uint32 (\\d+)"))
        .match(QString::fromUtf8(p.readAllStandardOutput()))
        .captured(1)
        .toLongLong();
}

// The frontend this session started dies, as a crashed or restarted portal does; the bus starts a
// new one at the next call.
bool portal_ginie() {
    const qint64 pid = proces_portalu();
    if (pid <= 0 || ::kill(pid_t(pid), SIGKILL) != 0)
        return false;
    QElapsedTimer czas;
    czas.start();
    while (proces_portalu() == pid && czas.elapsed() < 5000)
        QTest::qWait(50);
    return proces_portalu() != pid;
}

} // namespace

class TstPortal : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    // With the pointer offered as metadata (PELMORA_TRYBY 7).
    void followsPointerAcrossStreams();
    void secondStartSendsRestoreToken();
    void castOnlyWhileNeededAndAfterAStop();
    // With cursor modes 3, as the wlroots portal offers (PELMORA_TRYBY 3).
    void onePickAtATimeWithoutPointer();
    void commandLinePick();
    // Refusal and no portal with the pointer offered; a frontend without the ScreenCast portal
    // (PELMORA_PORTALE without it).
    void refusalAndNoPortalReadOnlyXWindows_data();
    void refusalAndNoPortalReadOnlyXWindows();
    // The portal's faults (PELMORA_USTERKI).
    void malformedTokenIsDroppedAndAskedOnce();
    void portalRestartedWhileAskingIsAskedAgain();
    void portalRestartedDuringACastIsSaid();

private:
    struct Ogledziny {
        bool probka = false;
        bool komorka = false;
    };
    Ogledziny obejrzyj(QRgb c, QPoint p);
    bool czekaj(QRgb c, QPoint p, bool probka, bool komorka, int limitMs = 2000);
    // Starts the program, clear of the streams' pointer, with the plain swatch; first closes the
    // message that says `komunikat`, where one is awaited.
    bool uruchom(Program& program, const QString& komunikat = {});
    // Picking and following off, then picking on again: the next switch-on.
    bool wlacz_ponownie(Program& program);

    std::unique_ptr<EkranX11> x11;
    QRect okno;
};

void TstPortal::initTestCase() {
    QString powod;
    x11 = EkranX11::polacz(&powod);
    QVERIFY2(x11, qPrintable(powod));
    QVERIFY2(!qgetenv("PELMORA_PORTAL_STAN").isEmpty(), "run inside tests/wayland/sesja.sh");
    // The X pointer on the bare root, where X windows would be read.
    QVERIFY(xdotool({QStringLiteral("mousemove"), QStringLiteral("0"), QStringLiteral("0")}));
}

bool TstPortal::uruchom(Program& program, const QString& komunikat) {
    if (!program.czekajNaOkno()) {
        qWarning("no window: %s", qPrintable(program.bledy()));
        return false;
    }
    if (!komunikat.isEmpty() && !program.zamknijKomunikat(komunikat)) {
        qWarning("no message box: %s", qPrintable(program.bledy()));
        return false;
    }
    okno = program.prostokat();
    return xdotool({QStringLiteral("windowactivate"), QStringLiteral("--sync"), program.okno()}) &&
           xdotool({QStringLiteral("key"), QStringLiteral("alt+a")}) &&
           xdotool({QStringLiteral("mousemove"), QStringLiteral("0"), QStringLiteral("0")});
}

TstPortal::Ogledziny TstPortal::obejrzyj(QRgb c, QPoint p) {
    Ogledziny o;
    QImage widok(okno.size(), QImage::Format_RGB32);
    if (okno.isEmpty() || !x11->kopiuj(okno.topLeft(), okno.width(), okno.height(), widok))
        return o;
    for (const QRect& b : e2e::bloki(widok, c)) {
        if (b.width() >= 100 && b.height() >= 100)
            o.probka = true;
        if (b.width() < 4 || b.height() < 4 || b.width() > 40 || b.height() > 40)
            continue;
        // The magnifier's centre cell: framed by the inverted neighbouring cells.
        const QPoint s = b.center();
        const struct {
            QPoint widok, sasiad;
        } boki[] = {{QPoint(s.x(), b.top() - 1), p + QPoint(0, -1)},
                    {QPoint(s.x(), b.bottom() + 1), p + QPoint(0, 1)},
                    {QPoint(b.left() - 1, s.y()), p + QPoint(-1, 0)},
                    {QPoint(b.right() + 1, s.y()), p + QPoint(1, 0)}};
        bool ramka = true;
        for (const auto& k : boki)
            ramka = ramka && widok.rect().contains(k.widok) &&
                    widok.pixel(k.widok) == odwroc(na_pulpicie(k.sasiad));
        o.komorka = o.komorka || ramka;
    }
    return o;
}

bool TstPortal::czekaj(QRgb c, QPoint p, bool probka, bool komorka, int limitMs) {
    QElapsedTimer czas;
    czas.start();
    while (czas.elapsed() <= limitMs) {
        const Ogledziny o = obejrzyj(c, p);
        if ((!probka || o.probka) && (!komorka || o.komorka))
            return true;
        QTest::qWait(20);
    }
    return false;
}

void TstPortal::followsPointerAcrossStreams() {
    if (sesja() != Sesja::Kursor)
        QSKIP("needs a portal session offering the pointer as metadata");
    portal(0);
    QTemporaryDir ustawienia;
    const QPoint a(100, 100), b(szerStrumienia + 50, 60), c(200, 150);
    ekran_testowy(0, "pelne");
    ekran_testowy(0, "kursor 100 100");
    ekran_testowy(1, "poza");
    Program program(ustawienia.path());
    QVERIFY(uruchom(program));

    // The first stream, then the second: the pointer there and outside the first.
    QVERIFY2(czekaj(na_pulpicie(a), a, true, true, 5000), "the first stream's pixel is not shown");
    ekran_testowy(0, "poza");
    ekran_testowy(1, "kursor 50 60");
    QVERIFY2(czekaj(na_pulpicie(b), b, true, true), "the second stream's pixel is not shown");

    // Buffers for the pointer alone move it over the pixels last sent.
    ekran_testowy(1, "poza");
    ekran_testowy(0, "tylko");
    ekran_testowy(0, "kursor 200 150");
    QVERIFY2(czekaj(na_pulpicie(c), c, true, true), "a pointer-only buffer lost the pixels");

    // Outside every stream the read fails: colour and magnifier keep what they showed.
    ekran_testowy(0, "poza");
    QTest::qWait(500);
    const Ogledziny o = obejrzyj(na_pulpicie(c), c);
    QVERIFY2(o.probka && o.komorka, "a pointer outside every stream changed the colour or the view");
    ekran_testowy(0, "pelne");

    const QString bledy = program.zamknij();
    QCOMPARE(zapisany_kolor(ustawienia.path()), jako_zapisany(na_pulpicie(c)));
    QVERIFY2(!bledy.contains(QStringLiteral("tylko")), qPrintable(bledy)); // no fallback message
}

void TstPortal::secondStartSendsRestoreToken() {
    if (sesja() != Sesja::Kursor)
        QSKIP("needs a portal session offering the pointer as metadata");
    portal(0);
    QTemporaryDir ustawienia;
    ekran_testowy(0, "kursor 10 10");
    const qsizetype bylo = dziennik_portalu().count(QStringLiteral("SelectSources"));
    {
        Program program(ustawienia.path());
        QVERIFY(uruchom(program));
        QVERIFY(czekaj(na_pulpicie(QPoint(10, 10)), QPoint(10, 10), true, false, 5000));
    }
    QFile plik(ustawienia.path() + QStringLiteral("/pelmora/settings.reg"));
    QVERIFY(plik.open(QIODevice::ReadOnly));
    const QString token = QRegularExpression(QStringLiteral("\"tokenportalu\"=\"([^\"]+)\""))
                              .match(QString::fromUtf8(plik.readAll()))
                              .captured(1);
    QVERIFY2(!token.isEmpty(), "no restore token stored");
    {
        Program program(ustawienia.path());
        QVERIFY(uruchom(program));
        QVERIFY(czekaj(na_pulpicie(QPoint(10, 10)), QPoint(10, 10), true, false, 5000));
    }
    // The frontend hands the backend what it kept under the token: the first cast's datum.
    const QStringList wybory =
        dziennik_portalu().split(QLatin1Char('\n')).filter(QStringLiteral("SelectSources"));
    QCOMPARE(wybory.size(), bylo + 2);
    QVERIFY2(!wybory[bylo].contains(QStringLiteral("restore_data")), qPrintable(wybory[bylo]));
    QVERIFY2(wybory[bylo + 1].contains(QStringLiteral("restore_data=pelmoratest:zgoda-")),
             qPrintable(wybory[bylo + 1]));
}

void TstPortal::castOnlyWhileNeededAndAfterAStop() {
    // Casts started and ended in one program: in a session of its own (PELMORA_OSOBNO), as the
    // test screens lose a buffer to each consumer that goes away holding one.
    if (sesja() != Sesja::Kursor || qgetenv("PELMORA_OSOBNO") != "1")
        QSKIP("needs a portal session of its own offering the pointer as metadata");
    // The dialog is read for a while: the magnifier shows no black meanwhile, but the neutral
    // picture (a grey checkerboard).
    portal(0, "zwloka 4000\n");
    QTemporaryDir ustawienia;
    const QPoint a(100, 100), b(300, 200), c(400, 300);
    ekran_testowy(0, "pelne");
    ekran_testowy(0, "kursor 100 100");
    ekran_testowy(1, "poza");
    // The last test's program has closed its session by now.
    QTest::qWait(500);
    const qsizetype startow = wywolania(QStringLiteral("Start"));
    Program program(ustawienia.path());
    QVERIFY(uruchom(program));
    {
        QImage widok(okno.size(), QImage::Format_RGB32);
        QVERIFY(x11->kopiuj(okno.topLeft(), okno.width(), okno.height(), widok));
        QVERIFY2(!e2e::bloki(widok, qRgb(0xB0, 0xB0, 0xB0)).isEmpty(), "no neutral picture while asking");
        QCOMPARE(wywolania(QStringLiteral("Start")), startow + 1);
    }
    QVERIFY2(czekaj(na_pulpicie(a), a, true, true, 8000), qPrintable(program.bledy() + dziennik_portalu()));
    QVERIFY2(dziennik_portalu().contains(QStringLiteral("parent=x11:")), "the dialog has no parent window");
    portal(0);

    // Picking and following off: the cast ends a few seconds later, not at once.
    const qsizetype zamkniec = wywolania(QStringLiteral("Close"));
    QVERIFY(klawisz(program.okno(), "shift"));
    QVERIFY(klawisz(program.okno(), "ctrl"));
    QTest::qWait(1000);
    QCOMPARE(wywolania(QStringLiteral("Close")), zamkniec);
    QTRY_COMPARE_WITH_TIMEOUT(wywolania(QStringLiteral("Close")), zamkniec + 1, 6000);
    // On again: a new cast with the kept permission, so no dialog.
    QVERIFY(klawisz(program.okno(), "shift"));
    QTRY_COMPARE_WITH_TIMEOUT(wywolania(QStringLiteral("Start")), startow + 2, 5000);
    const QStringList wybory =
        dziennik_portalu().split(QLatin1Char('\n')).filter(QStringLiteral("SelectSources"));
    QVERIFY2(wybory.last().contains(QStringLiteral("restore_data=pelmoratest:zgoda-")),
             qPrintable(wybory.last()));
    ekran_testowy(0, "kursor 300 200");
    QVERIFY2(czekaj(na_pulpicie(b), b, true, false, 5000), qPrintable(program.bledy()));

    // The desktop stops sharing: said once, and no colour is taken from frames no longer sent.
    QVERIFY(pulpit_konczy_udostepnianie());
    QVERIFY2(program.zamknijKomunikat(tekstPrzerwany), qPrintable(program.bledy()));
    ekran_testowy(0, "kursor 400 300");
    QTest::qWait(700);
    QVERIFY2(!obejrzyj(na_pulpicie(c), c).probka, "a colour was read after the desktop stopped sharing");
    // The next switch-on asks again.
    QVERIFY(klawisz(program.okno(), "shift"));
    QTest::qWait(200);
    QVERIFY(klawisz(program.okno(), "shift"));
    QVERIFY2(czekaj(na_pulpicie(c), c, true, false, 5000), "no cast after switching picking on again");
    QCOMPARE(wywolania(QStringLiteral("Start")), startow + 3);
    const QString bledy = program.zamknij();
    QCOMPARE(bledy.count(tekstPrzerwany), 1);
}

void TstPortal::onePickAtATimeWithoutPointer() {
    if (sesja() != Sesja::BezKursora)
        QSKIP("needs a portal session offering cursor modes 3");
    portal(0);
    QTemporaryDir ustawienia;
    const qsizetype bylo = dziennik_portalu().count(QStringLiteral("PickColor"));
    Program program(ustawienia.path());
    QVERIFY(uruchom(program, QStringLiteral("pozwala pobrać tylko jeden kolor naraz")));
    // The test backend's picker answers orange.
    const QRgb pomaranczowy = qRgb(255, 128, 0);
    QVERIFY2(czekaj(pomaranczowy, QPoint(), true, false, 5000), "the picked colour is not shown");
    QTest::qWait(500);
    QCOMPARE(dziennik_portalu().count(QStringLiteral("PickColor")), bylo + 1); // once for the press
    // Another press asks again.
    QVERIFY(xdotool({QStringLiteral("windowactivate"), QStringLiteral("--sync"), program.okno()}));
    QVERIFY(xdotool({QStringLiteral("key"), QStringLiteral("shift")}));
    QTest::qWait(200);
    QVERIFY(xdotool({QStringLiteral("key"), QStringLiteral("shift")}));
    QTRY_COMPARE_WITH_TIMEOUT(dziennik_portalu().count(QStringLiteral("PickColor")), bylo + 2, 5000);
    // A pick the desktop fails fails alone: the next press still asks the picker.
    portal(0, "pick 2\n");
    QVERIFY(klawisz(program.okno(), "shift"));
    QTest::qWait(200);
    QVERIFY(klawisz(program.okno(), "shift"));
    QTRY_COMPARE_WITH_TIMEOUT(dziennik_portalu().count(QStringLiteral("PickColor")), bylo + 3, 5000);
    portal(0);
    QVERIFY(klawisz(program.okno(), "shift"));
    QTest::qWait(200);
    QVERIFY(klawisz(program.okno(), "shift"));
    QTRY_COMPARE_WITH_TIMEOUT(dziennik_portalu().count(QStringLiteral("PickColor")), bylo + 4, 5000);
    const QString bledy = program.zamknij();
    QCOMPARE(bledy.count(QStringLiteral("pozwala pobrać tylko jeden kolor naraz")), 1);
    QVERIFY2(!bledy.contains(QStringLiteral("tylko okna programów X")), qPrintable(bledy));
    QCOMPARE(zapisany_kolor(ustawienia.path()), jako_zapisany(pomaranczowy));
    portal(0);
}

void TstPortal::refusalAndNoPortalReadOnlyXWindows_data() {
    QTest::addColumn<int>("start");
    QTest::addColumn<QString>("szyna");
    if (sesja() == Sesja::BezScreenCast) {
        // The frontend answers, but nothing on this desktop casts the screen.
        QTest::newRow("no ScreenCast portal") << 0 << QString();
        return;
    }
    QTest::newRow("the user refuses") << 1 << QString();
    QTest::newRow("no portal") << 0 << QStringLiteral("unix:path=/nonexistent/pelmora-no-bus");
}

void TstPortal::refusalAndNoPortalReadOnlyXWindows() {
    QFETCH(int, start);
    QFETCH(QString, szyna);
    if (sesja() == Sesja::BezKursora)
        QSKIP("needs a portal session offering the pointer as metadata, or no ScreenCast portal");
    portal(start);
    ekran_testowy(0, "kursor 100 100");
    QTemporaryDir ustawienia;
    QProcessEnvironment dodatki;
    if (!szyna.isEmpty())
        dodatki.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"), szyna);
    Program program(ustawienia.path(), dodatki);
    QVERIFY(uruchom(program, QStringLiteral("tylko okna programów X")));
    QTest::qWait(500);
    const QString bledy = program.zamknij();
    QCOMPARE(bledy.count(QStringLiteral("tylko okna programów X")), 1);
    QVERIFY2(!bledy.contains(QStringLiteral("pozwala pobrać tylko jeden kolor")), qPrintable(bledy));
    QCOMPARE(zapisany_kolor(ustawienia.path()), QStringLiteral("ff,ff,ff,00")); // as it started
    portal(0);
}

// `pelmora --pick` on a Wayland desktop asks the desktop's picker: its colour printed in the
// format asked for, a refusal or a failure status 1 with nothing printed.
void TstPortal::commandLinePick() {
    if (sesja() != Sesja::BezKursora)
        QSKIP("run once, in the session offering cursor modes 3");
    const struct {
        QByteArray odpowiedz;
        int kod;
        QByteArray wyjscie;
    } przypadki[] = {{"", 0, "#ff8000\n"}, {"pick 1\n", 1, ""}, {"pick 2\n", 1, ""}};
    for (const auto& p : przypadki) {
        portal(0, p.odpowiedz);
        const qsizetype bylo = dziennik_portalu().count(QStringLiteral("PickColor"));
        QProcess pick;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("XDG_SESSION_TYPE"), QStringLiteral("wayland"));
        env.insert(QStringLiteral("WAYLAND_DISPLAY"), QStringLiteral("wayland-pelmora-test"));
        pick.setProcessEnvironment(env);
        pick.start(QStringLiteral(PELMORA_BINARY),
                   {QStringLiteral("--pick"), QStringLiteral("--format"), QStringLiteral("css-hex")});
        QVERIFY(pick.waitForFinished(15000));
        QCOMPARE(pick.exitCode(), p.kod);
        QCOMPARE(pick.readAllStandardOutput(), p.wyjscie);
        QCOMPARE(dziennik_portalu().count(QStringLiteral("PickColor")), bylo + 1);
    }
    portal(0);
}

bool TstPortal::wlacz_ponownie(Program& program) {
    const bool wylaczone = klawisz(program.okno(), "shift") && klawisz(program.okno(), "ctrl");
    QTest::qWait(200);
    return wylaczone && klawisz(program.okno(), "shift");
}

void TstPortal::malformedTokenIsDroppedAndAskedOnce() {
    if (!usterki())
        QSKIP("needs a portal session of its own offering the pointer as metadata");
    portal(0);
    QTemporaryDir ustawienia;
    QVERIFY(QDir(ustawienia.path()).mkpath(QStringLiteral("pelmora")));
    const QString plik = ustawienia.path() + QStringLiteral("/pelmora/settings.reg");
    zapisz(plik, Naglowek + "\"tokenportalu\"=\"0123-bogus\"\n");
    const QPoint a(10, 10);
    ekran_testowy(0, "pelne");
    ekran_testowy(0, "kursor 10 10");
    ekran_testowy(1, "poza");
    const qsizetype startow = wywolania(QStringLiteral("Start"));
    Program program(ustawienia.path());
    QVERIFY(uruchom(program));
    // The frontend refuses the token outright; asked again without it, the desktop asks the user
    // once, and the pointer is followed.
    QVERIFY2(czekaj(na_pulpicie(a), a, true, true, 8000), qPrintable(program.bledy() + dziennik_portalu()));
    QCOMPARE(wywolania(QStringLiteral("Start")), startow + 1);
    const QString bledy = program.zamknij();
    QVERIFY2(!bledy.contains(tekstJeden), qPrintable(bledy));
    QVERIFY2(!bledy.contains(QStringLiteral("zgłosił błąd")), qPrintable(bledy));
    // The new permission's token replaces it: the next start asks nothing.
    const QString token = QRegularExpression(QStringLiteral("\"tokenportalu\"=\"([^\"]*)\""))
                              .match(QString::fromUtf8(czytaj(plik)))
                              .captured(1);
    QVERIFY2(!token.isEmpty() && token != QLatin1String("0123-bogus"), qPrintable(token));
}

void TstPortal::portalRestartedWhileAskingIsAskedAgain() {
    if (!usterki())
        QSKIP("needs a portal session of its own offering the pointer as metadata");
    // The dialog stays open: the portal dies before the user answers.
    portal(0, "zwloka 60000\n");
    QTemporaryDir ustawienia;
    const QPoint a(10, 10);
    ekran_testowy(0, "pelne");
    ekran_testowy(0, "kursor 10 10");
    ekran_testowy(1, "poza");
    const qsizetype startow = wywolania(QStringLiteral("Start"));
    Program program(ustawienia.path());
    QVERIFY(uruchom(program));
    QTRY_COMPARE_WITH_TIMEOUT(wywolania(QStringLiteral("Start")), startow + 1, 5000);
    portal(0);
    QVERIFY(portal_ginie());
    QVERIFY2(program.zamknijKomunikat(tekstOdNowa), qPrintable(program.bledy()));
    // The next switch-on asks the new portal, which answers.
    QVERIFY(wlacz_ponownie(program));
    QVERIFY2(czekaj(na_pulpicie(a), a, true, false, 8000), qPrintable(program.bledy() + dziennik_portalu()));
    QCOMPARE(wywolania(QStringLiteral("Start")), startow + 2);
    const QString bledy = program.zamknij();
    QCOMPARE(bledy.count(tekstOdNowa), 1);
    QVERIFY2(!bledy.contains(tekstJeden), qPrintable(bledy));
}

void TstPortal::portalRestartedDuringACastIsSaid() {
    if (!usterki())
        QSKIP("needs a portal session of its own offering the pointer as metadata");
    portal(0);
    QTemporaryDir ustawienia;
    const QPoint a(10, 10), b(300, 200);
    ekran_testowy(0, "pelne");
    ekran_testowy(0, "kursor 10 10");
    ekran_testowy(1, "poza");
    Program program(ustawienia.path());
    QVERIFY(uruchom(program));
    QVERIFY2(czekaj(na_pulpicie(a), a, true, true, 8000), qPrintable(program.bledy()));
    QVERIFY(portal_ginie());
    QVERIFY2(program.zamknijKomunikat(tekstOdNowaCast), qPrintable(program.bledy()));
    // What the notice says: nothing more is read of the cast the old portal started.
    ekran_testowy(0, "kursor 300 200");
    QTest::qWait(700);
    QVERIFY2(!obejrzyj(na_pulpicie(b), b).probka, "a colour was read after the portal restarted");
    // The next switch-on casts again, through the new portal.
    QVERIFY(wlacz_ponownie(program));
    QVERIFY2(czekaj(na_pulpicie(b), b, true, false, 8000), qPrintable(program.bledy() + dziennik_portalu()));
    const QString bledy = program.zamknij();
    QCOMPARE(bledy.count(tekstOdNowaCast), 1);
    QVERIFY2(!bledy.contains(tekstPrzerwany), qPrintable(bledy));
}

QTEST_MAIN(TstPortal)
#include "tst_portal.moc"
