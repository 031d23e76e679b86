// Picking on a real sway desktop, one colour at a time: sway headless with XWayland,
// xdg-desktop-portal-wlr and the real portal frontend (sway/sesja.sh). The portal casts without
// the pointer, so each press of the pipette is one pick through the desktop's picker, which reads
// sway's output with grim at the point the stand-in slurp answers for the user's click.
//
// The real program runs on XWayland; the test sees the window as sway shows it (grim), with the
// desktop's background a picture of its own in which every pixel has its own colour.
#include "kolor_pikselu.h"
#include "program_wayland.h"
#include "tests/e2e/bloki_koloru.h"
#include <QDir>
#include <QElapsedTimer>
#include <QTemporaryDir>

namespace {
using namespace wayland_e2e;

constexpr int szerPulpitu = 1024, wysPulpitu = 768;
const QString tekstJeden = QStringLiteral("pozwala pobrać tylko jeden kolor naraz");

QRgb na_pulpicie(QPoint p) {
    return 0xFF000000u | kolor_pikselu(0, p.x(), p.y());
}

QString w_sesji(const char* plik) {
    return QDir(qEnvironmentVariable("PELMORA_SWAY_KATALOG")).filePath(QLatin1String(plik));
}

// What sway shows, as a screenshot shows it.
QImage pulpit(QRect obszar = {}) {
    QStringList argumenty{QStringLiteral("-t"), QStringLiteral("ppm")};
    if (!obszar.isEmpty())
        argumenty << QStringLiteral("-g")
                  << QStringLiteral("%1,%2 %3x%4")
                         .arg(obszar.x())
                         .arg(obszar.y())
                         .arg(obszar.width())
                         .arg(obszar.height());
    QProcess p;
    p.start(QStringLiteral("grim"), argumenty << QStringLiteral("-"));
    if (!p.waitForFinished(10000) || p.exitCode() != 0)
        return {};
    return QImage::fromData(p.readAllStandardOutput(), "PPM").convertToFormat(QImage::Format_RGB32);
}

// Where the user "clicks" in the desktop's picker next: "x,y", or "anuluj" to cancel the pick.
void klik(const QByteArray& gdzie) {
    QFile f(w_sesji("klik"));
    QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(gdzie + '\n');
}
void klik(QPoint p) {
    klik(QByteArray::number(p.x()) + ',' + QByteArray::number(p.y()));
}

// How many times the desktop's picker asked for a click.
qsizetype klikniec() {
    QFile f(w_sesji("klik.log"));
    return f.open(QIODevice::ReadOnly) ? f.readAll().count('\n') : 0;
}

QStringList okna_programu(qint64 pid) {
    return narzedzie(QStringLiteral("xdotool"), {QStringLiteral("search"), QStringLiteral("--onlyvisible"),
                                                 QStringLiteral("--pid"), QString::number(pid)})
        .split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}

// The window on the desktop: XWayland's coordinates are sway's layout's.
QRect na_ekranie(const QString& okno) {
    const QString w = narzedzie(QStringLiteral("xwininfo"), {QStringLiteral("-id"), okno});
    const auto liczba = [&w](const char* n) {
        return w.section(QLatin1String(n), 1).section(QLatin1Char('\n'), 0, 0).trimmed().toInt();
    };
    return QRect(liczba("Absolute upper-left X:"), liczba("Absolute upper-left Y:"), liczba("Width:"),
                 liczba("Height:"));
}

struct Widok {
    bool probka = false;    // the swatch shows the colour
    bool neutralny = false; // the magnifier shows its neutral picture
    QRect czern;            // a black area in the magnifier, where there is one
};

Widok obejrzyj(const QString& okno, QRgb c) {
    Widok w;
    const QImage obraz = pulpit(na_ekranie(okno));
    for (const QRect& b : e2e::bloki(obraz, c))
        w.probka = w.probka || (b.width() >= 100 && b.height() >= 100);
    // The magnifier: where its neutral picture's light squares are.
    QRect lupa;
    for (const QRect& b : e2e::bloki(obraz, qRgb(0xB0, 0xB0, 0xB0)))
        lupa |= b;
    w.neutralny = lupa.width() >= 50 && lupa.height() >= 50;
    for (const QRect& b : e2e::bloki(obraz.copy(lupa), qRgb(0, 0, 0)))
        if (b.width() >= 4 && b.height() >= 4)
            w.czern = b;
    return w;
}

// Generous: the desktop's picker runs grim over the whole output, slow on a loaded machine.
bool czekaj_na_probke(const QString& okno, QRgb c, int limitMs = 20000) {
    QElapsedTimer czas;
    czas.start();
    while (czas.elapsed() < limitMs) {
        if (obejrzyj(okno, c).probka)
            return true;
        QTest::qWait(100);
    }
    return false;
}

// A press of the pipette (Shift switches picking off, then on), with the window brought to the
// front as a user does, the notice beside it left open.
bool nacisnij_pipete(const QString& okno) {
    if (!klawisz(okno, "shift"))
        return false;
    QTest::qWait(200);
    return klawisz(okno, "shift");
}
} // namespace

class TstSway : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void picksOneColourAtATimeThroughTheDesktopsPicker();
};

void TstSway::initTestCase() {
    QVERIFY2(!qgetenv("SWAYSOCK").isEmpty(), "run inside tests/wayland/sway/sesja.sh");
    QImage tlo(szerPulpitu, wysPulpitu, QImage::Format_RGB32);
    for (int y = 0; y < wysPulpitu; ++y)
        for (int x = 0; x < szerPulpitu; ++x)
            tlo.setPixel(x, y, na_pulpicie(QPoint(x, y)));
    QVERIFY(tlo.save(w_sesji("tlo.png")));
    QVERIFY(!narzedzie(QStringLiteral("swaymsg"),
                       {QStringLiteral("output"), QStringLiteral("HEADLESS-1"), QStringLiteral("bg"),
                        w_sesji("tlo.png"), QStringLiteral("stretch")})
                 .isEmpty());
    // The background as the desktop shows it, pixel for pixel.
    QElapsedTimer czas;
    czas.start();
    QString rozne = QStringLiteral("no screenshot");
    while (!rozne.isEmpty() && czas.elapsed() < 10000) {
        QTest::qWait(200);
        const QImage widok = pulpit();
        rozne = widok.size() == tlo.size() ? QString() : QStringLiteral("screenshot of another size");
        for (int y = 0; y < wysPulpitu && rozne.isEmpty() && !widok.isNull(); ++y)
            for (int x = 0; x < szerPulpitu && rozne.isEmpty(); ++x)
                if (widok.pixel(x, y) != tlo.pixel(x, y))
                    rozne = QStringLiteral("%1,%2 shows %3, not %4")
                                .arg(x)
                                .arg(y)
                                .arg(widok.pixel(x, y), 8, 16)
                                .arg(tlo.pixel(x, y), 8, 16);
    }
    QVERIFY2(rozne.isEmpty(), qPrintable(rozne));
}

void TstSway::picksOneColourAtATimeThroughTheDesktopsPicker() {
    // Clear of the window, which sway opens in the middle.
    const QPoint a(40, 50), b(1000, 30), c(25, 740);
    klik(a);
    QTemporaryDir ustawienia;
    QProcessEnvironment env;
    env.insert(QStringLiteral("WAYLAND_DISPLAY"), qEnvironmentVariable("WAYLAND_DISPLAY"));
    Program program(ustawienia.path(), env);
    QVERIFY2(program.czekajNaOkno(), qPrintable(program.bledy()));

    // The message comes once, in a window of its own beside the main one, and stays until closed.
    QTRY_VERIFY_WITH_TIMEOUT(program.bledy().contains(tekstJeden), 10000);
    const qint64 pid = program.pid();
    QTRY_COMPARE_WITH_TIMEOUT(okna_programu(pid).size(), 2, 5000);
    // The two may be listed either way: the main window is the larger.
    QStringList okna = okna_programu(pid);
    const auto pole = [](const QString& o) {
        const QRect r = na_ekranie(o);
        return r.width() * r.height();
    };
    if (pole(okna[0]) < pole(okna[1]))
        okna.swapItemsAt(0, 1);
    const QString okno = okna[0], komunikat = okna[1];

    // It opens over the window; moved aside below it, as a user would, it stays open.
    QVERIFY(!narzedzie(QStringLiteral("swaymsg"),
                       {QStringLiteral("[id=%1] move position 300 620").arg(komunikat)})
                 .isEmpty());
    // The plain swatch, the water off.
    QVERIFY(klawisz(okno, "alt+a"));

    // Picking is on at the first start: one pick, through the desktop's picker.
    QVERIFY2(czekaj_na_probke(okno, na_pulpicie(a)), "the first pick's colour is not shown");
    QCOMPARE(klikniec(), 1);
    // Nothing to follow on this desktop: the magnifier shows its neutral picture, not black.
    Widok w = obejrzyj(okno, na_pulpicie(a));
    QVERIFY2(w.neutralny, "the magnifier does not show its neutral picture");
    QVERIFY2(w.czern.isEmpty(), "black in the magnifier");

    // Each press picks once more, with the notice still open: the window is not blocked by it.
    klik(b);
    QVERIFY(nacisnij_pipete(okno));
    QVERIFY2(czekaj_na_probke(okno, na_pulpicie(b)), "the second press's colour is not shown");
    QCOMPARE(klikniec(), 2);

    // A pick the user cancels fails that pick alone: the colour stays, and the next press picks.
    klik("anuluj");
    QVERIFY(nacisnij_pipete(okno));
    QTRY_COMPARE_WITH_TIMEOUT(klikniec(), 3, 10000);
    QTRY_VERIFY_WITH_TIMEOUT(program.bledy().contains(QStringLiteral("PickColor answered 2")), 20000);
    w = obejrzyj(okno, na_pulpicie(b));
    QVERIFY2(w.probka, "a cancelled pick changed the colour");
    QVERIFY2(w.neutralny && w.czern.isEmpty(), "black in the magnifier after a cancelled pick");
    klik(c);
    QVERIFY(nacisnij_pipete(okno));
    QVERIFY2(czekaj_na_probke(okno, na_pulpicie(c)), "no pick after a cancelled one");
    QCOMPARE(klikniec(), 4);
    QCOMPARE(okna_programu(pid).size(), 2); // still the one notice

    // Closed as a user closes it on sway: the focused window's kill.
    QVERIFY(xdotool({QStringLiteral("windowactivate"), QStringLiteral("--sync"), okno}));
    QVERIFY(!narzedzie(QStringLiteral("swaymsg"), {QStringLiteral("kill")}).isEmpty());
    const QString bledy = program.zamknij();
    QCOMPARE(bledy.count(tekstJeden), 1);
    QVERIFY2(!bledy.contains(QStringLiteral("tylko okna programów X")), qPrintable(bledy));
    QCOMPARE(zapisany_kolor(ustawienia.path()), jako_zapisany(na_pulpicie(c)));
}

QTEST_MAIN(TstSway)
#include "tst_sway.moc"
