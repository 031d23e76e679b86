// At every common screen scale, fractional ones included, the window shows after a run of ticks
// exactly what Qt's own painting of the whole window in the same state gives: no fragments of earlier
// pictures left in the gaps between the panels. Each scale runs in a process of its own, since the scale is
// fixed when the application starts.
#include "app/form1.h"
#include "app/program.h"
#include "odmalowanie/aplikacja.h"
#include "panels/tchwytak.h"
#include "screen/ekran_falszywy.h"
#include "tests/e2e/okno_na_ekranie.h"
#include <QCursor>
#include <QGuiApplication>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <xcb/xcb.h>

namespace {

constexpr char Dziecko[] = "PELMORA_TEST_SKALI";

using e2e::na_ekranie;

// A desktop of many colours, so that every tick brings new readouts, bars and a new magnified view.
QImage kolorowy_pulpit() {
    QImage obraz(1280, 1024, QImage::Format_RGB32);
    for (int y = 0; y < obraz.height(); ++y)
        for (int x = 0; x < obraz.width(); ++x)
            obraz.setPixel(x, y, qRgb((x * 7 + y) & 0xFF, (y * 5) & 0xFF, (x * 3 + y * 11) & 0xFF));
    return obraz;
}

// The child: runs the ticks at the scale it was started with and compares; 0 when equal.
int sprawdz_skale(int argc, char* argv[]) {
    Aplikacja app(argc, argv);
    przygotuj_aplikacje();
    auto e = std::make_unique<EkranFalszywy>(kolorowy_pulpit());
    EkranFalszywy* ekran = e.get();
    ustaw_ekran(std::move(e));
    TForm1 form;
    form.Start();
    form.show();
    if (!QTest::qWaitForWindowExposed(&form, 20000)) {
        std::printf("the window was not shown\n");
        return 2;
    }
    // The look of an active window throughout, so that a change of activation cannot pass for a
    // leftover.
    form.activateWindow();
    if (!QTest::qWaitForWindowActive(&form, 10000)) {
        std::printf("the window did not become active\n");
        return 2;
    }
    QTest::qWait(500);
    // The real pointer wanders over the window, lighting and leaving its controls, while the
    // ticks bring new colours.
    const QRect obszar(form.mapToGlobal(QPoint(0, 0)), form.size());
    for (int i = 0; i < 150; ++i) {
        ekran->kursor_ = QPoint(37 + i * 7, 53 + i * 6);
        QCursor::setPos(obszar.x() + (i * 37) % obszar.width(), obszar.y() + (i * 53) % obszar.height());
        QTest::qWait(20);
    }
    QCursor::setPos(obszar.bottomRight() + QPoint(50, 50));
    // Every panel folded and unfolded again, which moves the panels below it.
    for (TChwytak* bar : form.Chwytaki) {
        for (int i = 0; i < 2; ++i) {
            bar->Przelacz();
            QTest::qWait(60);
        }
    }
    // Sampling stops first; the water's next ticks bring it the last colour.
    form.TimerPobierz->stop();
    QTest::qWait(300);
    form.TimerWoda->stop();
    QTest::qWait(300);
    // What the ticks left on the screen, then Qt's own painting of the whole window in the same
    // state.
    QPoint poczatek;
    const QImage ekranu = na_ekranie(form, poczatek);
    form.repaint();
    const QImage wzor = na_ekranie(form, poczatek);
    if (ekranu.isNull() || wzor.isNull()) {
        std::printf("the window could not be read from the screen\n");
        return 3;
    }
    QRect inne;
    int ile = 0;
    for (int y = 0; y < ekranu.height(); ++y)
        for (int x = 0; x < ekranu.width(); ++x)
            if ((ekranu.pixel(x, y) & 0xFFFFFF) != (wzor.pixel(x, y) & 0xFFFFFF)) {
                ++ile;
                inne |= QRect(x, y, 1, 1);
            }
    if (ile) {
        std::printf("%d device pixels differ within (%d,%d) %dx%d\n", ile, inne.x(), inne.y(), inne.width(),
                    inne.height());
        if (const QByteArray zrzut = qgetenv("PELMORA_TEST_SKALI_ZRZUT"); !zrzut.isEmpty()) {
            ekranu.save(QString::fromLocal8Bit(zrzut) + QStringLiteral("-ekran.png"));
            wzor.save(QString::fromLocal8Bit(zrzut) + QStringLiteral("-wzor.png"));
        }
        return 1;
    }
    return 0;
}

} // namespace

class TstSkale : public QObject {
    Q_OBJECT
private slots:
    void screenMatchesQtsPainting_data();
    void screenMatchesQtsPainting();
};

void TstSkale::screenMatchesQtsPainting_data() {
    QTest::addColumn<QString>("skala");
    for (const char* s : {"1", "1.25", "1.5", "1.75", "2"})
        QTest::newRow(s) << QString::fromLatin1(s);
}

void TstSkale::screenMatchesQtsPainting() {
    QFETCH(QString, skala);
    QTemporaryDir ustawienia;
    QVERIFY(ustawienia.isValid());
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QString::fromLatin1(Dziecko), QStringLiteral("1"));
    env.insert(QStringLiteral("QT_SCALE_FACTOR"), skala);
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), ustawienia.path());
    QProcess p;
    p.setProcessEnvironment(env);
    p.setProcessChannelMode(QProcess::MergedChannels);
    p.start(QCoreApplication::applicationFilePath(), {});
    QVERIFY(p.waitForFinished(120000));
    const QByteArray wyjscie = p.readAll();
    QVERIFY2(p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0, wyjscie.constData());
}

int main(int argc, char* argv[]) {
    if (qEnvironmentVariableIsSet(Dziecko))
        return sprawdz_skale(argc, argv);
    QCoreApplication app(argc, argv);
    TstSkale t;
    return QTest::qExec(&t, argc, argv);
}
#include "tst_skale.moc"
