// Where the real program's window comes up, on X servers of the test's own of the sizes the cases
// need, each with a window manager: a stored rectangle that makes no sense leaves the window wholly
// on the screen once the layout has given it its real size (its top-left corner on it where it is
// larger than the screen), and a sane one brings it back to the pixel.
#include "program_pod_x.h"
#include "prywatny_x.h"
#include "tests/plik_ustawien.h"
#include <QDir>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QStandardPaths>

namespace {

using e2e::narzedzie;

// An Xvfb of one size with openbox on it.
class PrywatnyPulpit : public e2e::PrywatnyX {
public:
    explicit PrywatnyPulpit(QSize rozmiar)
        : PrywatnyX(QStringLiteral("%1x%2x24").arg(rozmiar.width()).arg(rozmiar.height()), {}, true) {}
};

using e2e::InnyDisplay;

int pole(const QString& tekst, const QString& nazwa) {
    const QRegularExpression re(QRegularExpression::escape(nazwa) + QStringLiteral(":\\s*(-?\\d+)"));
    const auto m = re.match(tekst);
    return m.hasMatch() ? m.captured(1).toInt() : -1000000;
}

// The client area of a window on the screen, in the server's pixels.
QRect geometria(const QString& okno) {
    const QString info = narzedzie(QStringLiteral("xwininfo"), {QStringLiteral("-id"), okno});
    return QRect(pole(info, QStringLiteral("Absolute upper-left X")),
                 pole(info, QStringLiteral("Absolute upper-left Y")), pole(info, QStringLiteral("Width")),
                 pole(info, QStringLiteral("Height")));
}

QByteArray dword(qint32 v) {
    return "dword:" + QByteArray::number(quint32(v), 16).rightJustified(8, '0');
}

QByteArray prostokat(int left, int top, int right, int bottom) {
    return "\"okno0 Right\"=" + dword(right) + "\n\"okno0 Bottom\"=" + dword(bottom) +
           "\n\"okno0 Left\"=" + dword(left) + "\n\"okno0 Top\"=" + dword(top) + "\n";
}

} // namespace

class TstOknoNaEkranie : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void placeAtStart_data();
    void placeAtStart();
};

void TstOknoNaEkranie::initTestCase() {
    for (const char* program : {"Xvfb", "openbox", "wmctrl", "xdotool", "xwininfo"})
        if (QStandardPaths::findExecutable(QLatin1String(program)).isEmpty())
            QFAIL(qPrintable(QStringLiteral("%1 is needed").arg(QLatin1String(program))));
}

void TstOknoNaEkranie::placeAtStart_data() {
    QTest::addColumn<QSize>("ekran");
    QTest::addColumn<QByteArray>("skala"); // QT_SCALE_FACTOR, empty for none
    QTest::addColumn<QByteArray>("wartosci");
    QTest::addColumn<QRect>("wynik"); // in the server's pixels
    const QSize duzy(1280, 1024), niski(1280, 800);
    // The window's real size at a first start: 450x449, at a scale of 2 900x898.
    QTest::newRow("only Left 1100 and Top 700: into the bottom-right corner")
        << duzy << QByteArray() << QByteArray("\"okno0 Left\"=dword:0000044c\n\"okno0 Top\"=dword:000002bc\n")
        << QRect(830, 575, 450, 449);
    QTest::newRow("only Left -5000 and Top 8192: into the bottom-left corner")
        << duzy << QByteArray() << QByteArray("\"okno0 Left\"=dword:ffffec78\n\"okno0 Top\"=dword:00002000\n")
        << QRect(0, 575, 450, 449);
    QTest::newRow("scale 2 on a screen 800 high: the top-left corner on it")
        << niski << QByteArray("2") << prostokat(300, 200, 750, 649) << QRect(380, 0, 900, 898);
    QTest::newRow("scale 2 on a screen 800 high, a first start: the top on the screen")
        << niski << QByteArray("2") << QByteArray() << QRect(150, 0, 900, 898);
    QTest::newRow("a sane rectangle: to the pixel")
        << duzy << QByteArray() << prostokat(123, 77, 573, 526) << QRect(123, 77, 450, 449);
    QTest::newRow("a sane rectangle in the bottom-right corner: to the pixel")
        << duzy << QByteArray() << prostokat(830, 575, 1280, 1024) << QRect(830, 575, 450, 449);
}

void TstOknoNaEkranie::placeAtStart() {
    QFETCH(QSize, ekran);
    QFETCH(QByteArray, skala);
    QFETCH(QByteArray, wartosci);
    QFETCH(QRect, wynik);
    PrywatnyPulpit pulpit(ekran);
    QVERIFY2(!pulpit.display().isEmpty(), "Xvfb did not start");
    InnyDisplay display(pulpit.display());
    QTRY_VERIFY2_WITH_TIMEOUT(!narzedzie(QStringLiteral("wmctrl"), {QStringLiteral("-m")}).isEmpty(),
                              "no window manager", 10000);

    QTemporaryDir konfig;
    QVERIFY(QDir(konfig.path()).mkpath(QStringLiteral("pelmora")));
    if (!wartosci.isEmpty())
        zapisz(konfig.filePath(QStringLiteral("pelmora/settings.reg")), Naglowek + wartosci);
    QProcess program;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), konfig.path());
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    env.remove(QStringLiteral("QT_SCALE_FACTOR"));
    if (!skala.isEmpty())
        env.insert(QStringLiteral("QT_SCALE_FACTOR"), QString::fromLatin1(skala));
    program.setProcessEnvironment(env);
    program.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    program.start(QStringLiteral(PELMORA_BINARY), {});
    QVERIFY(program.waitForStarted(10000));
    const auto koniec = qScopeGuard([&program] {
        program.kill();
        program.waitForFinished();
    });
    QString okno;
    QTRY_VERIFY_WITH_TIMEOUT(
        !(okno = narzedzie(QStringLiteral("xdotool"),
                           {QStringLiteral("search"), QStringLiteral("--onlyvisible"),
                            QStringLiteral("--pid"), QString::number(program.processId())})
                     .section(QLatin1Char('\n'), 0, 0)
                     .trimmed())
             .isEmpty(),
        15000);
    // The layout requests run once the window is up; the window manager then places it.
    QTRY_COMPARE_WITH_TIMEOUT(geometria(okno), wynik, 5000);
    QTest::qWait(500); // and it stays there
    QCOMPARE(geometria(okno), wynik);
}

QTEST_GUILESS_MAIN(TstOknoNaEkranie)
#include "tst_okno_na_ekranie.moc"
