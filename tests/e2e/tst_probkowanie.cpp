// Picking and the magnifier in the real program on a real X server: a known picture on the
// screen, the pointer moved with xdotool, and the program's window read back from the screen.
//
// The selected colour is read from the plain swatch (the water is switched off with Alt+A): a
// solid block of at least 100 x 100 logical pixels in exactly the colour under the pointer. The
// picture gives every pixel its own colour, so no other block of that colour can show on the
// screen except the magnifier's centre cell, which is told apart by its size and by its frame:
// the pixels just around it are the XOR-inverted neighbouring cells.
#include "bloki_koloru.h"
#include "obraz_pulpitu.h"
#include "program_pod_x.h"
#include <QApplication>
#include <QElapsedTimer>
#include <vector>

namespace {

QRgb odwroc(QRgb p) {
    return qRgb(255 - qRed(p), 255 - qGreen(p), 255 - qBlue(p));
}

struct Ogledziny {
    bool probka = false;  // the swatch shows the colour
    bool komorka = false; // the magnifier's centre cell shows it, framed
};

} // namespace

class TstProbkowanieE2e : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void followsPointer_data();
    void followsPointer();
    void unreachableScreenSaysSoOnce();

private:
    Ogledziny obejrzyj(QPoint p, int dpr);
    // Waits until the screen shows p's colour as asked; the milliseconds it took, or -1.
    int czekaj(QPoint p, int dpr, bool probka, bool komorka, int limitMs);
    QRgb na_ekranie(QPoint p) const;

    e2e::ObrazPulpitu obraz;
    std::unique_ptr<EkranX11> x11;
    QRect okno; // the program's window on the screen, where the swatch and the magnifier are
};

void TstProbkowanieE2e::initTestCase() {
    QString powod;
    x11 = EkranX11::polacz(&powod);
    QVERIFY2(x11, qPrintable(powod));
    const QString blad = obraz.pokaz(*x11);
    QVERIFY2(blad.isEmpty(), qPrintable(blad));
}

QRgb TstProbkowanieE2e::na_ekranie(QPoint p) const {
    // Off the screen the magnifier shows black.
    return QRect(QPoint(0, 0), obraz.rozmiar()).contains(p) ? e2e::obraz_w(p.x(), p.y()) : qRgb(0, 0, 0);
}

Ogledziny TstProbkowanieE2e::obejrzyj(QPoint p, int dpr) {
    Ogledziny o;
    const QRect r = okno.isEmpty() ? QRect(QPoint(0, 0), obraz.rozmiar()) : okno;
    QImage widok(r.size(), QImage::Format_RGB32);
    if (!x11->kopiuj(r.topLeft(), r.width(), r.height(), widok))
        return o;
    const QRgb c = na_ekranie(p);
    for (const QRect& b : e2e::bloki(widok, c)) {
        if (b.width() >= 100 * dpr && b.height() >= 100 * dpr)
            o.probka = true;
        const int min = 4 * dpr, max = 40 * dpr;
        if (b.width() < min || b.height() < min || b.width() > max || b.height() > max)
            continue;
        // Just outside each side's middle: the frame over the neighbouring cell.
        const QPoint srodek = b.center();
        const struct {
            QPoint widok, sasiad;
        } boki[] = {{QPoint(srodek.x(), b.top() - 1), p + QPoint(0, -1)},
                    {QPoint(srodek.x(), b.bottom() + 1), p + QPoint(0, 1)},
                    {QPoint(b.left() - 1, srodek.y()), p + QPoint(-1, 0)},
                    {QPoint(b.right() + 1, srodek.y()), p + QPoint(1, 0)}};
        bool ramka = true;
        for (const auto& s : boki)
            ramka = ramka && widok.rect().contains(s.widok) &&
                    widok.pixel(s.widok) == odwroc(na_ekranie(s.sasiad));
        o.komorka = o.komorka || ramka;
    }
    return o;
}

int TstProbkowanieE2e::czekaj(QPoint p, int dpr, bool probka, bool komorka, int limitMs) {
    QElapsedTimer czas;
    czas.start();
    // The time of the screen read that first shows it, not of the end of its inspection.
    for (qint64 odczyt = 0; odczyt <= limitMs; odczyt = czas.elapsed()) {
        const Ogledziny o = obejrzyj(p, dpr);
        if (o.probka == probka && o.komorka == komorka)
            return int(odczyt);
        QTest::qWait(2);
    }
    return -1;
}

void TstProbkowanieE2e::followsPointer_data() {
    QTest::addColumn<int>("skala");
    QTest::newRow("no scaling") << 1;
    QTest::newRow("QT_SCALE_FACTOR=2") << 2;
}

void TstProbkowanieE2e::followsPointer() {
    QFETCH(int, skala);
    // Two ticks of 70 ms, and time for the window to be painted and read back on a busy machine.
    const int dwaTakty = 2 * 70 + 110;
    const QByteArray bylo = qgetenv("QT_SCALE_FACTOR");
    qputenv("QT_SCALE_FACTOR", QByteArray::number(skala));
    e2e::ProgramPodX program;
    const bool uruchomiony = program.uruchom();
    qputenv("QT_SCALE_FACTOR", bylo);
    if (bylo.isEmpty())
        qunsetenv("QT_SCALE_FACTOR");
    QVERIFY(uruchomiony);

    // The window in the middle, clear of the corners and of two test points at the sides.
    const QString geometria =
        e2e::narzedzie(QStringLiteral("xdotool"),
                       {QStringLiteral("getwindowgeometry"), QStringLiteral("--shell"), program.okno()});
    const int szer = geometria.section(QStringLiteral("WIDTH="), 1).section(QLatin1Char('\n'), 0, 0).toInt();
    QVERIFY(szer > 0);
    const QSize ekran = obraz.rozmiar();
    const int lewa = (ekran.width() - szer) / 2;
    QVERIFY2(lewa > 60, "the window leaves no room beside it");
    QVERIFY(e2e::xdotool(
        {QStringLiteral("windowmove"), program.okno(), QString::number(lewa), QStringLiteral("0")}));
    QVERIFY(e2e::xdotool({QStringLiteral("windowactivate"), QStringLiteral("--sync"), program.okno()}));
    QTest::qWait(300);
    const QString miejsce =
        e2e::narzedzie(QStringLiteral("xdotool"),
                       {QStringLiteral("getwindowgeometry"), QStringLiteral("--shell"), program.okno()});
    auto liczba = [&miejsce](const char* nazwa) {
        return miejsce.section(QLatin1String(nazwa) + QLatin1Char('='), 1)
            .section(QLatin1Char('\n'), 0, 0)
            .toInt();
    };
    okno = QRect(liczba("X"), liczba("Y"), liczba("WIDTH"), liczba("HEIGHT")) & QRect(QPoint(0, 0), ekran);
    QVERIFY(!okno.isEmpty());
    QVERIFY(e2e::xdotool({QStringLiteral("key"), QStringLiteral("alt+a")})); // the plain swatch

    const QList<QPoint> punkty = {QPoint(lewa / 2, ekran.height() / 2),
                                  QPoint(ekran.width() - lewa / 2, ekran.height() / 3),
                                  QPoint(0, 0),
                                  QPoint(ekran.width() - 1, 0),
                                  QPoint(0, ekran.height() - 1),
                                  QPoint(ekran.width() - 1, ekran.height() - 1)};
    auto wskaz = [](QPoint p) {
        return e2e::xdotool({QStringLiteral("mousemove"), QString::number(p.x()), QString::number(p.y())});
    };

    // Picking and following as they start (on, once the settings are read); on if they are not.
    QVERIFY(wskaz(punkty[0]));
    QTest::qWait(300);
    Ogledziny o = obejrzyj(punkty[0], skala);
    if (!o.probka)
        QVERIFY(e2e::xdotool({QStringLiteral("key"), QStringLiteral("shift")}));
    if (!o.komorka)
        QVERIFY(e2e::xdotool({QStringLiteral("key"), QStringLiteral("ctrl")}));
    QVERIFY2(czekaj(punkty[0], skala, true, true, 1000) >= 0, "picking and following did not start");

    int najdluzej = 0;
    for (const QPoint& p : punkty) {
        QVERIFY(wskaz(p));
        const int ms = czekaj(p, skala, true, true, dwaTakty);
        QVERIFY2(
            ms >= 0,
            qPrintable(QStringLiteral("swatch or magnifier do not show pixel %1, %2").arg(p.x()).arg(p.y())));
        najdluzej = qMax(najdluzej, ms);
    }
    qInfo("slowest to follow the pointer: %d ms", najdluzej);

    // The readouts follow as well: the "R: .. G: .. B: .." line (St3 of the "Wartości kolorów"
    // panel) shows each colour's own text on the screen, and the same text again for the same
    // colour.
    const QRect linia(okno.topLeft() + skala * QPoint(0 + 1, 267 + 53), skala * QSize(185, 21));
    const auto odczyt = [&](QPoint p) {
        QImage obraz(linia.size(), QImage::Format_RGB32);
        if (!wskaz(p) || czekaj(p, skala, true, true, dwaTakty) < 0)
            return QImage();
        QTest::qWait(dwaTakty);
        return x11->kopiuj(linia.topLeft(), linia.width(), linia.height(), obraz) ? obraz : QImage();
    };
    const QImage pierwszy = odczyt(punkty[0]);
    const QImage drugi = odczyt(punkty[1]);
    QVERIFY(!pierwszy.isNull() && !drugi.isNull());
    QVERIFY2(pierwszy != drugi, "the readout did not change with the colour");
    QCOMPARE(odczyt(punkty[0]), pierwszy);

    // Shift stops picking (the swatch keeps the last colour) while the magnifier follows on;
    // Ctrl freezes the magnifier; both again restart both.
    const QPoint a = punkty[0], b = punkty[1];
    QVERIFY(wskaz(a));
    QVERIFY(czekaj(a, skala, true, true, dwaTakty) >= 0);
    QVERIFY(e2e::xdotool({QStringLiteral("key"), QStringLiteral("shift")}));
    QTest::qWait(100);
    QVERIFY(wskaz(b));
    QVERIFY2(czekaj(b, skala, false, true, dwaTakty) >= 0, "the magnifier stopped with picking");
    QTest::qWait(200);
    QVERIFY2(obejrzyj(a, skala).probka, "picking went on after Shift");
    QVERIFY(e2e::xdotool({QStringLiteral("key"), QStringLiteral("ctrl")}));
    QTest::qWait(100);
    QVERIFY(wskaz(a));
    QTest::qWait(dwaTakty);
    const Ogledziny zamrozone = obejrzyj(b, skala);
    QVERIFY2(zamrozone.komorka, "the magnifier followed after Ctrl");
    QVERIFY(e2e::xdotool({QStringLiteral("key"), QStringLiteral("shift"), QStringLiteral("ctrl")}));
    QVERIFY2(czekaj(a, skala, true, true, dwaTakty) >= 0, "Shift and Ctrl did not restart both");
}

void TstProbkowanieE2e::unreachableScreenSaysSoOnce() {
    // Without X the program still starts (on another platform) and says once why it cannot read.
    QTemporaryDir ustawienia;
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.remove(QStringLiteral("DISPLAY"));
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), ustawienia.path());
    p.setProcessEnvironment(env);
    p.start(QStringLiteral(PELMORA_BINARY), {});
    QVERIFY(p.waitForStarted());
    QTest::qWait(1500); // some twenty ticks, each failing to read
    QCOMPARE(p.state(), QProcess::Running);
    p.terminate();
    if (!p.waitForFinished(5000)) {
        p.kill();
        p.waitForFinished();
    }
    const QString bledy = QString::fromUtf8(p.readAllStandardError());
    QCOMPARE(bledy.count(QStringLiteral("reading the screen is unavailable")), 1);
    QVERIFY2(bledy.contains(QStringLiteral("DISPLAY is not set")), qPrintable(bledy));
}

int main(int argc, char* argv[]) {
    qunsetenv("QT_SCALE_FACTOR"); // the picture is drawn one device pixel per pixel
    QApplication app(argc, argv);
    TstProbkowanieE2e t;
    return QTest::qExec(&t, argc, argv);
}
#include "tst_probkowanie.moc"
