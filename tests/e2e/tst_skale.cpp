// At every common screen scale, fractional ones included, the window shows after a run of ticks
// exactly what Qt's own painting of the whole window in the same state gives: no fragments of earlier
// pictures left in the gaps between the panels. Each scale runs in a process of its own, since the scale is
// fixed when the application starts.
#include "app/form1.h"
#include "app/program.h"
#include "odmalowanie/aplikacja.h"
#include "panels/tchwytak.h"
#include "screen/ekran_falszywy.h"
#include "tests/e2e/dziecko_w_skali.h"
#include "tests/e2e/okno_na_ekranie.h"
#include "tests/kontrolki_okna.h"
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

using e2e::kolorowy_pulpit;

// The child: runs the ticks at the scale it was started with and compares; 0 when equal.
int sprawdz_skale(int argc, char* argv[]) {
    Aplikacja app(argc, argv);
    przygotuj_aplikacje();
    EkranFalszywy czytnik(kolorowy_pulpit());
    EkranFalszywy* ekran = &czytnik;
    TForm1 form(czytnik);
    const KontrolkiOkna ok(form);
    form.Start();
    if (!e2e::pokaz_aktywne(form))
        return 2;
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
    for (TChwytak* bar : form.panele().Chwytaki()) {
        for (int i = 0; i < 2; ++i) {
            bar->Przelacz();
            QTest::qWait(60);
        }
    }
    // Sampling stops first; the water's next ticks bring it the last colour.
    ok.TimerPobierz->stop();
    QTest::qWait(300);
    ok.TimerWoda->stop();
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
    e2e::uruchom_dziecko(Dziecko, QStringLiteral("1"), skala, 120000);
}

int main(int argc, char* argv[]) {
    if (qEnvironmentVariableIsSet(Dziecko))
        return sprawdz_skale(argc, argv);
    QCoreApplication app(argc, argv);
    TstSkale t;
    return QTest::qExec(&t, argc, argv);
}
#include "tst_skale.moc"
