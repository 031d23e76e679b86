// Settings across restarts of the real program on an X server with a window manager: changed
// through the window, the window closed by the window manager or by SIGTERM, the program started
// again, and everything as it was, the window's place included; a corrupt settings file.
#include "app/form1.h"
#include "app/program.h"
#include "controls/tpaintbox.h"
#include "panels/tchwpntbox.h"
#include "panels/tchwytak.h"
#include "screen/ekran_falszywy.h"
#include "tests/e2e/program_pod_x.h"
#include "tests/kontrolki_okna.h"
#include "tests/plik_ustawien.h"
#include <QCheckBox>
#include <QFile>
#include <QFrame>
#include <QPainter>
#include <QRegularExpression>
#include <QSlider>
#include <csignal>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

using e2e::narzedzie;
using e2e::xdotool;

constexpr QRgb KolorPulpitu = 0xFF123456; // the root window's colour, read by picking
const QByteArray KolorPulpituWPliku = "hex:12,34,56,00";

int pole(const QString& tekst, const QString& nazwa) {
    const QRegularExpression re(QRegularExpression::escape(nazwa) + QStringLiteral(":\\s*(-?\\d+)"));
    const auto m = re.match(tekst);
    return m.hasMatch() ? m.captured(1).toInt() : -1000000;
}

QByteArray wartosc(const QByteArray& plik, const QByteArray& nazwa) {
    const QRegularExpression re(QStringLiteral("^\"%1\"=(.*)$").arg(QRegularExpression::escape(nazwa)),
                                QRegularExpression::MultilineOption);
    return re.match(QString::fromUtf8(plik)).captured(1).toUtf8();
}

// Where the controls stand in the window, read off the program's own window laid out in this process.
struct Miejsca {
    QRect chRuch, chRuch2, paleta, woda, zoom;
    // Where the focus frame may stand: the focus is not kept across a start, which gives it to the
    // pipette, while the run before left it on the check box it clicked last.
    QList<QRect> fokus;
    QList<QRect> podzialki; // the tick marks of the effect track bars, drawn now grey, now blue
    std::array<QRect, 8> paski;
};

Miejsca zmierz(const QList<int>& zwiniete = {}) {
    EkranFalszywy ekran;
    TForm1 f(ekran);
    const KontrolkiOkna ok(f);
    for (int i : zwiniete)
        f.panele().Chwytaki()[i]->setPomniejszonaWys(true);
    for (int i = 0; i < 5; ++i)
        QCoreApplication::sendPostedEvents();
    auto w_oknie = [&f](const QWidget* w) { return QRect(w->mapTo(&f, QPoint(0, 0)), w->size()); };
    Miejsca m;
    m.chRuch = w_oknie(ok.chRuch);
    m.chRuch2 = w_oknie(ok.chRuch2);
    m.paleta = w_oknie(ok.pntZapamietane);
    m.woda = w_oknie(ok.pnlKolor).adjusted(0, 0, 0, -18); // the water and the swatch, not the check boxes
    m.zoom = w_oknie(ok.pnlZoom);
    for (const QWidget* w : {static_cast<QWidget*>(ok.btnPobieraj), static_cast<QWidget*>(ok.chRuch),
                             static_cast<QWidget*>(ok.chRuch2)})
        m.fokus << w_oknie(w).adjusted(-4, -4, 4, 4);
    for (const QWidget* t : {static_cast<QWidget*>(ok.trJasnosc), static_cast<QWidget*>(ok.trKontrast)})
        m.podzialki << w_oknie(t).adjusted(0, t->height() - 6, 0, 0);
    for (int i = 0; i < 8; ++i)
        m.paski[i] = w_oknie(f.panele().Chwytaki()[i]);
    return m;
}

// One run of the program on a settings folder that outlives it.
class Pelmora {
public:
    explicit Pelmora(const QString& konfig) {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("XDG_CONFIG_HOME"), konfig);
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
        proces_.setProcessEnvironment(env);
    }

    // As user nobody, through setpriv, so that the folders' permissions hold.
    void jako_nobody() { poprzedzenie_ = {"setpriv", "--reuid=nobody", "--regid=nogroup", "--clear-groups"}; }
    // A program that reads without end fails with bad_alloc here rather than take the machine's memory.
    void limit_pamieci(rlim_t bajty) {
        proces_.setChildProcessModifier([bajty] {
            const rlimit r{bajty, bajty};
            setrlimit(RLIMIT_AS, &r);
        });
    }
    ~Pelmora() {
        if (proces_.state() != QProcess::NotRunning) {
            proces_.kill();
            proces_.waitForFinished();
        }
    }

    // Starts it and waits for the main window, mapped or minimised, and for its layout.
    bool uruchom() {
        if (poprzedzenie_.isEmpty())
            proces_.start(QStringLiteral(PELMORA_BINARY), {});
        else
            proces_.start(poprzedzenie_.front(), poprzedzenie_.mid(1) << QStringLiteral(PELMORA_BINARY));
        if (!proces_.waitForStarted(10000))
            return false;
        QElapsedTimer czas;
        czas.start();
        while (okno_.isEmpty() && czas.elapsed() < 15000) {
            QTest::qWait(100);
            const QStringList okna =
                narzedzie(QStringLiteral("xdotool"),
                          {"search", "--pid", QString::number(proces_.processId()), "--name", "^Pelmora$"})
                    .split(QLatin1Char('\n'), Qt::SkipEmptyParts);
            // The main window: not one of Qt's helper windows, not a message standing over it.
            for (const QString& o : okna)
                if (pole(narzedzie(QStringLiteral("xwininfo"), {"-id", o}), QStringLiteral("Width")) > 100 &&
                    !narzedzie(QStringLiteral("xprop"), {"-id", o, "WM_TRANSIENT_FOR"})
                         .contains(QLatin1String("window id")))
                    okno_ = o;
        }
        QTest::qWait(800); // the layout requests run, the panels are painted
        return !okno_.isEmpty();
    }

    QString okno() const { return okno_; }

    // The client area on the screen.
    QRect geometria() const {
        const QString info = narzedzie(QStringLiteral("xwininfo"), {"-id", okno_});
        return QRect(pole(info, QStringLiteral("Absolute upper-left X")),
                     pole(info, QStringLiteral("Absolute upper-left Y")), pole(info, QStringLiteral("Width")),
                     pole(info, QStringLiteral("Height")));
    }

    bool kliknij(QPoint p, int przycisk = 1) {
        // No --sync: the pointer may already stand there, and then no motion ever comes.
        const bool udane =
            xdotool({"mousemove", "--window", okno_, QString::number(p.x()), QString::number(p.y())}) &&
            xdotool({"click", QString::number(przycisk)});
        QTest::qWait(200);
        return udane;
    }

    bool klawisz(const QString& k) {
        const bool udane = xdotool({"windowactivate", "--sync", okno_}) && xdotool({"key", k});
        QTest::qWait(200);
        return udane;
    }

    // The pointer onto the bare desktop, where picking reads the desktop's colour.
    static void na_pulpit() {
        xdotool({"mousemove", "5", "1000"});
        QTest::qWait(300); // a few picking ticks
    }

    // The client area as the screen shows it, the pointer away from it.
    QImage obraz() {
        na_pulpit();
        // Active, as the active window's colours are the ones compared.
        for (int i = 0;
             i < 20 && narzedzie(QStringLiteral("xdotool"), {"getactivewindow"}).trimmed().toULongLong() !=
                           okno_.toULongLong();
             ++i) {
            xdotool({"windowactivate", "--sync", okno_});
            QTest::qWait(100);
        }
        QTest::qWait(400);
        const QByteArray png = [] {
            QProcess p;
            p.start(QStringLiteral("import"), {"-window", "root", "png:-"});
            p.waitForFinished(10000);
            return p.readAllStandardOutput();
        }();
        return QImage::fromData(png).copy(geometria()).convertToFormat(QImage::Format_RGB32);
    }

    bool zamknij_przez_menedzer() {
        narzedzie(QStringLiteral("wmctrl"), {"-i", "-c", okno_});
        return zakonczony();
    }
    bool zakoncz_sygnalem(int s, int ile = 1) {
        // A burst: spread over a second or so, so that its tail meets the program on its way out.
        for (int i = 0; i < ile && ::kill(pid_t(proces_.processId()), s) == 0; ++i)
            if (ile > 1)
                ::usleep(1000);
        return zakonczony();
    }

    // Whether the settings warning stands beside the window.
    static bool ostrzezenie() {
        for (int i = 0; i < 50; ++i) {
            if (!narzedzie(QStringLiteral("xdotool"), {"search", "--onlyvisible", "--name", "^Ustawienia"})
                     .trimmed()
                     .isEmpty())
                return true;
            QTest::qWait(100);
        }
        return false;
    }
    QString stderr_() { return QString::fromUtf8(proces_.readAllStandardError()); }

private:
    // Ended by itself, normally, with code 0.
    bool zakonczony() {
        if (proces_.state() != QProcess::NotRunning && !proces_.waitForFinished(10000)) {
            qWarning("the program did not end");
            return false;
        }
        if (proces_.exitStatus() != QProcess::NormalExit || proces_.exitCode() != 0) {
            qWarning("the program ended with status %d, code %d", int(proces_.exitStatus()),
                     proces_.exitCode());
            return false;
        }
        return true;
    }

    QProcess proces_;
    QString okno_;
    QStringList poprzedzenie_;
};

// The two pictures equal outside the animated views.
QString porownaj(QImage a, QImage b, const QList<QRect>& pominiete) {
    if (a.size() != b.size())
        return QStringLiteral("sizes %1x%2 and %3x%4")
            .arg(a.width())
            .arg(a.height())
            .arg(b.width())
            .arg(b.height());
    for (const QRect& r : pominiete) {
        QPainter(&a).fillRect(r, Qt::magenta);
        QPainter(&b).fillRect(r, Qt::magenta);
    }
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x)
            if (a.pixel(x, y) != b.pixel(x, y)) {
                const QString sciezka = QDir::tempPath() + QStringLiteral("/pelmora-e2e-ustawienia-");
                a.save(sciezka + QStringLiteral("przed.png"));
                b.save(sciezka + QStringLiteral("po.png"));
                return QStringLiteral("first difference at %1,%2 (pictures in %3*.png)")
                    .arg(x)
                    .arg(y)
                    .arg(sciezka);
            }
    return {};
}

} // namespace

class TstUstawieniaE2e : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void closedByWindowManagerComesBackAsItWas();
    void closedBySigtermComesBackAsItWas();
    void burstOfSignalsEndsWithZero();
    void corruptFileStartsWithWarningAndIsKept();
    void unreadablePathStartsAndIsLeftAlone_data();
    void unreadablePathStartsAndIsLeftAlone();
    void folderNobodyMayEnterIsSaidAtStart();
    void tenRestartsKeepThePlace();
    void storedPlacement_data();
    void storedPlacement();

private:
    Miejsca m_;
};

void TstUstawieniaE2e::initTestCase() {
    QVERIFY2(!qEnvironmentVariableIsEmpty("DISPLAY"), "run under scripts/with-x");
    // The window manager may still be starting.
    QTRY_VERIFY2_WITH_TIMEOUT(!narzedzie(QStringLiteral("wmctrl"), {"-m"}).isEmpty(),
                              "no window manager (or no wmctrl)", 10000);
    przygotuj_aplikacje();
    m_ = zmierz();
    QVERIFY(QProcess::execute(QStringLiteral("xsetroot"), {"-solid", "#123456"}) == 0);
    Q_UNUSED(KolorPulpitu);
}

void TstUstawieniaE2e::closedByWindowManagerComesBackAsItWas() {
    QTemporaryDir konfig;
    const QString plik = konfig.filePath(QStringLiteral("pelmora/settings.reg"));
    QImage przed;
    QRect gdzie;
    {
        Pelmora p(konfig.path());
        QVERIFY(p.uruchom());
        // A check box: the animation off.
        QVERIFY(p.kliknij(m_.chRuch.center()));
        // The keyboard toggles, over the desktop so that picking stops on its colour; they also
        // take the focus from the check box.
        Pelmora::na_pulpit();
        QVERIFY(p.klawisz(QStringLiteral("shift")));
        QVERIFY(p.klawisz(QStringLiteral("ctrl")));
        // A palette cell (row 1, column 1) takes the selected colour.
        const QRect komorka(m_.paleta.x() + 37, m_.paleta.y() + 33, 36, 33);
        QVERIFY(p.kliknij(komorka.center(), 3));
        // The effects panel collapsed; two Shift presses over the desktop leave picking off and
        // take the focus from the bar.
        QVERIFY(p.kliknij(m_.paski[6].center()));
        Pelmora::na_pulpit();
        QVERIFY(p.klawisz(QStringLiteral("shift")));
        QVERIFY(p.klawisz(QStringLiteral("shift")));
        // Somewhere else on the screen.
        QVERIFY(xdotool({"windowmove", "--sync", p.okno(), "210", "130"}));
        QTest::qWait(300);
        gdzie = p.geometria();
        przed = p.obraz();
        QVERIFY(p.zamknij_przez_menedzer());
        QCOMPARE(p.stderr_().count(QStringLiteral("pelmora:")), 0);
    }
    const QByteArray zapisany = czytaj(plik);
    QCOMPARE(wartosc(zapisany, "animacja"), QByteArray("dword:00000000"));
    QCOMPARE(wartosc(zapisany, "pobierajkolor"), QByteArray("dword:00000000"));
    QCOMPARE(wartosc(zapisany, "zoom"), QByteArray("dword:00000000"));
    QCOMPARE(wartosc(zapisany, "Kolor7"), KolorPulpituWPliku);
    QCOMPARE(wartosc(zapisany, "KolorWybrany"), KolorPulpituWPliku);
    QCOMPARE(wartosc(zapisany, "Panel6"), QByteArray("dword:00000001"));
    QCOMPARE(wartosc(zapisany, "Panel5"), QByteArray("dword:00000000"));
    QCOMPARE(wartosc(zapisany, "okno0 Left").mid(6).toInt(nullptr, 16), gdzie.x());
    QCOMPARE(wartosc(zapisany, "okno0 Top").mid(6).toInt(nullptr, 16), gdzie.y());

    Pelmora p(konfig.path());
    QVERIFY(p.uruchom());
    QCOMPARE(p.geometria(), gdzie);
    const Miejsca zwiniety = zmierz({6});
    const QString roznica = porownaj(
        przed, p.obraz(), QList<QRect>{zwiniety.woda, zwiniety.zoom} + zwiniety.podzialki + zwiniety.fokus);
    QVERIFY2(roznica.isEmpty(), qPrintable(roznica));
    QVERIFY(p.zamknij_przez_menedzer());
    QCOMPARE(czytaj(plik), zapisany);
}

void TstUstawieniaE2e::closedBySigtermComesBackAsItWas() {
    QTemporaryDir konfig;
    const QString plik = konfig.filePath(QStringLiteral("pelmora/settings.reg"));
    QImage przed;
    QRect gdzie;
    {
        Pelmora p(konfig.path());
        QVERIFY(p.uruchom());
        QVERIFY(p.kliknij(m_.chRuch2.center()));  // the rain off
        QVERIFY(p.kliknij(m_.paski[4].center())); // the gradient strip collapsed
        Pelmora::na_pulpit();
        QVERIFY(p.klawisz(QStringLiteral("ctrl"))); // magnifier following off, the focus cleared
        QVERIFY(xdotool({"windowmove", "--sync", p.okno(), "520", "260"}));
        QTest::qWait(300);
        gdzie = p.geometria();
        przed = p.obraz();
        QVERIFY(p.zakoncz_sygnalem(SIGTERM));
    }
    const QByteArray zapisany = czytaj(plik);
    QCOMPARE(wartosc(zapisany, "animacja2"), QByteArray("dword:00000000"));
    QCOMPARE(wartosc(zapisany, "animacja"), QByteArray("dword:00000001"));
    QCOMPARE(wartosc(zapisany, "zoom"), QByteArray("dword:00000000"));
    QCOMPARE(wartosc(zapisany, "pobierajkolor"), QByteArray("dword:00000001"));
    QCOMPARE(wartosc(zapisany, "KolorWybrany"), KolorPulpituWPliku);
    QCOMPARE(wartosc(zapisany, "Panel4"), QByteArray("dword:00000001"));

    Pelmora p(konfig.path());
    QVERIFY(p.uruchom());
    QCOMPARE(p.geometria(), gdzie);
    const Miejsca zwiniety = zmierz({4});
    const QString roznica = porownaj(
        przed, p.obraz(), QList<QRect>{zwiniety.woda, zwiniety.zoom} + zwiniety.podzialki + zwiniety.fokus);
    QVERIFY2(roznica.isEmpty(), qPrintable(roznica));
    // SIGINT and SIGHUP close it the same way.
    QVERIFY(p.zakoncz_sygnalem(SIGHUP));
    QCOMPARE(czytaj(plik), zapisany);
    Pelmora q(konfig.path());
    QVERIFY(q.uruchom());
    QVERIFY(q.zakoncz_sygnalem(SIGINT));
    QCOMPARE(czytaj(plik), zapisany);
}

void TstUstawieniaE2e::corruptFileStartsWithWarningAndIsKept() {
    QTemporaryDir konfig;
    const QString plik = konfig.filePath(QStringLiteral("pelmora/settings.reg"));
    QVERIFY(QDir(konfig.path()).mkpath(QStringLiteral("pelmora")));
    const QByteArray uszkodzony =
        "Windows Registry Editor Version 5.00\n\n[HKEY_CURRENT_USER\\Software\\Pelmora]\n"
        "\"pozzoom\"=dword:0000001e\n\"zoom\"=dword:0000000\x01\n";
    {
        QFile f(plik);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(uszkodzony);
    }
    Pelmora p(konfig.path());
    QVERIFY(p.uruchom());
    // The warning, beside the working window.
    QString ostrzezenie;
    for (int i = 0; i < 50 && ostrzezenie.isEmpty(); ++i) {
        QTest::qWait(100);
        ostrzezenie =
            narzedzie(QStringLiteral("xdotool"), {"search", "--onlyvisible", "--name", "^Ustawienia"})
                .trimmed();
    }
    QVERIFY2(!ostrzezenie.isEmpty(), "no warning window");
    QVERIFY(!p.geometria().isEmpty());
    QCOMPARE(czytaj(plik + QStringLiteral(".broken")), uszkodzony);
    QVERIFY(p.zamknij_przez_menedzer());
    const QString bledy = p.stderr_();
    // One line of the program's own (Qt may add notes of its own about the environment).
    QCOMPARE(bledy.count(QStringLiteral("pelmora:")), 1);
    QVERIFY2(bledy.contains(plik + QStringLiteral(":5: ")), qPrintable(bledy));
    QVERIFY2(bledy.contains(plik + QStringLiteral(".broken")), qPrintable(bledy));
    // A sound file in its place, with the defaults; the broken one still there.
    const QByteArray nowy = czytaj(plik);
    QCOMPARE(wartosc(nowy, "pozzoom"), QByteArray("dword:0000000a"));
    QCOMPARE(wartosc(nowy, "zoom"), QByteArray("dword:00000001"));
    QCOMPARE(czytaj(plik + QStringLiteral(".broken")), uszkodzony);
}

void TstUstawieniaE2e::burstOfSignalsEndsWithZero() {
    QTemporaryDir konfig;
    const QString plik = konfig.filePath(QStringLiteral("pelmora/settings.reg"));
    Pelmora p(konfig.path());
    QVERIFY(p.uruchom());
    // Loading made the key, empty.
    QCOMPARE(czytaj(plik), Naglowek);
    const QRect gdzie = p.geometria();
    QVERIFY(p.zakoncz_sygnalem(SIGTERM, 960));
    const QByteArray zapisany = czytaj(plik);
    QCOMPARE(wartosc(zapisany, "pozzoom"), QByteArray("dword:0000000a"));
    QCOMPARE(wartosc(zapisany, "okno0 Left").mid(6).toInt(nullptr, 16), gdzie.x());
}

void TstUstawieniaE2e::unreadablePathStartsAndIsLeftAlone_data() {
    QTest::addColumn<bool>("fifo");
    QTest::newRow("FIFO") << true;
    QTest::newRow("link to /dev/zero") << false;
}

void TstUstawieniaE2e::unreadablePathStartsAndIsLeftAlone() {
    QFETCH(bool, fifo);
    QTemporaryDir konfig;
    const QString plik = konfig.filePath(QStringLiteral("pelmora/settings.reg"));
    QVERIFY(QDir(konfig.path()).mkpath(QStringLiteral("pelmora")));
    if (fifo)
        QCOMPARE(::mkfifo(QFile::encodeName(plik).constData(), 0600), 0);
    else
        QVERIFY(QFile::link(QStringLiteral("/dev/zero"), plik));
    Pelmora p(konfig.path());
    p.limit_pamieci(rlim_t(4) << 30);
    QVERIFY2(p.uruchom(), "no window");
    QVERIFY2(Pelmora::ostrzezenie(), "no warning window");
    // Closed without a second message, which would keep it open.
    QVERIFY(p.zamknij_przez_menedzer());
    const QString bledy = p.stderr_();
    QCOMPARE(bledy.count(QStringLiteral("pelmora:")), 1);
    QVERIFY2(bledy.contains(plik + QStringLiteral(": cannot read the settings file (not a regular file)")),
             qPrintable(bledy));
    const QFileInfo po(plik);
    if (fifo) {
        struct stat st = {};
        QCOMPARE(::lstat(QFile::encodeName(plik).constData(), &st), 0);
        QVERIFY(S_ISFIFO(st.st_mode));
    } else {
        QCOMPARE(po.symLinkTarget(), QStringLiteral("/dev/zero"));
    }
    QCOMPARE(QDir(konfig.filePath(QStringLiteral("pelmora")))
                 .entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::System),
             QStringList{"settings.reg"});
}

void TstUstawieniaE2e::folderNobodyMayEnterIsSaidAtStart() {
    // Root passes any permission, so the program runs as nobody.
    if (QProcess::execute(QStringLiteral("setpriv"),
                          {"--reuid=nobody", "--regid=nogroup", "--clear-groups", "true"}) != 0)
        QSKIP("cannot run a program as nobody here");
    QTemporaryDir konfig;
    const QString folder = konfig.filePath(QStringLiteral("pelmora"));
    const QString plik = folder + QStringLiteral("/settings.reg");
    QVERIFY(QDir(konfig.path()).mkpath(QStringLiteral("pelmora")));
    const QByteArray stary = Naglowek + "\"pobierajkolor\"=dword:00000000\n";
    zapisz(plik, stary);
    QCOMPARE(::chmod(QFile::encodeName(konfig.path()).constData(), 0755), 0);
    QCOMPARE(::chmod(QFile::encodeName(folder).constData(), 0), 0);
    Pelmora p(konfig.path());
    p.jako_nobody();
    QVERIFY2(p.uruchom(), "no window");
    QVERIFY2(Pelmora::ostrzezenie(), "no warning window");
    QVERIFY(p.zamknij_przez_menedzer());
    const QString bledy = p.stderr_();
    QCOMPARE(bledy.count(QStringLiteral("pelmora:")), 1);
    // The reason in the program's own language.
    QVERIFY2(bledy.contains(plik + QStringLiteral(": cannot read the settings file (Permission denied)")) ||
                 bledy.contains(plik + QStringLiteral(": cannot read the settings file (Brak uprawnień)")),
             qPrintable(bledy));
    QCOMPARE(::chmod(QFile::encodeName(folder).constData(), 0700), 0);
    QCOMPARE(czytaj(plik), stary);
}

void TstUstawieniaE2e::tenRestartsKeepThePlace() {
    QTemporaryDir konfig;
    QRect pierwsza;
    for (int i = 0; i < 10; ++i) {
        Pelmora p(konfig.path());
        QVERIFY(p.uruchom());
        if (i == 0) {
            QVERIFY(xdotool({"windowmove", "--sync", p.okno(), "123", "77"}));
            QTest::qWait(300);
            pierwsza = p.geometria();
        } else {
            QCOMPARE(p.geometria(), pierwsza);
        }
        QVERIFY(p.zamknij_przez_menedzer());
    }
}

void TstUstawieniaE2e::storedPlacement_data() {
    QTest::addColumn<QByteArray>("wartosci");
    QTest::addColumn<bool>("zminimalizowane");
    QTest::newRow("state 1: shown and minimised") << QByteArray("\"okno0 State\"=dword:00000001\n") << true;
    QTest::newRow("off every screen: on the screen")
        << QByteArray("\"okno0 Left\"=dword:00001388\n\"okno0 Top\"=dword:00000032\n"
                      "\"okno0 Right\"=dword:0000157a\n\"okno0 Bottom\"=dword:00000213\n")
        << false;
}

void TstUstawieniaE2e::storedPlacement() {
    QFETCH(QByteArray, wartosci);
    QFETCH(bool, zminimalizowane);
    QTemporaryDir konfig;
    QVERIFY(QDir(konfig.path()).mkpath(QStringLiteral("pelmora")));
    {
        QFile f(konfig.filePath(QStringLiteral("pelmora/settings.reg")));
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("Windows Registry Editor Version 5.00\n\n[HKEY_CURRENT_USER\\Software\\Pelmora]\n" +
                wartosci);
    }
    Pelmora p(konfig.path());
    QVERIFY(p.uruchom());
    const QString stan = narzedzie(QStringLiteral("xprop"), {"-id", p.okno(), "WM_STATE"});
    QCOMPARE(stan.contains(QLatin1String("Iconic")), zminimalizowane);
    if (!zminimalizowane) {
        const QRect ekran(0, 0,
                          pole(narzedzie(QStringLiteral("xwininfo"), {"-root"}), QStringLiteral("Width")),
                          pole(narzedzie(QStringLiteral("xwininfo"), {"-root"}), QStringLiteral("Height")));
        QVERIFY2(ekran.contains(p.geometria()),
                 qPrintable(narzedzie(QStringLiteral("xwininfo"), {"-id", p.okno()})));
        QCOMPARE(p.geometria().y(), 50);
    }
    QVERIFY(p.zamknij_przez_menedzer());
    // Closed while minimised: it comes back normal.
    QCOMPARE(wartosc(czytaj(konfig.filePath(QStringLiteral("pelmora/settings.reg"))), "okno0 State"),
             QByteArray("dword:00000000"));
}

QTEST_MAIN(TstUstawieniaE2e)
#include "tst_ustawienia.moc"
