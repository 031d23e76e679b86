// The pool stirred by the real pointer on a real X server: a stroke across it leaves ripples; the
// same stroke over a window that covers the pool leaves it calm. The rain is switched off first, so
// only the pointer can move the water.
#include "app/form1.h"
#include "controls/tpaintbox.h"
#include "screen/x11/ekran_x11.h"
#include "tests/e2e/program_pod_x.h"
#include "tests/kontrolki_okna.h"
#include <QCheckBox>
#include <QWidget>
#include <set>

namespace {

using e2e::xdotool;

// The pool's cells inside its frame, as the screen shows them: how many colours they take.
int kolory_wody(EkranX11& ekran, QRect woda) {
    QImage obraz(woda.size(), QImage::Format_RGB32);
    if (!ekran.kopiuj(woda.topLeft(), woda.width(), woda.height(), obraz))
        return -1;
    std::set<QRgb> kolory;
    for (int y = 2; y < obraz.height() - 2; ++y)
        for (int x = 2; x < obraz.width() - 2; ++x)
            kolory.insert(obraz.pixel(x, y));
    return int(kolory.size());
}

// A stroke of the pointer across the pool, in small steps, as a hand makes it.
bool przeciagnij(QPoint od, QPoint do_) {
    QStringList argumenty;
    for (int i = 0; i <= 20; ++i) {
        const QPoint p = od + (do_ - od) * i / 20;
        argumenty << QStringLiteral("mousemove") << QString::number(p.x()) << QString::number(p.y())
                  << QStringLiteral("sleep") << QStringLiteral("0.02");
    }
    return xdotool(argumenty);
}

} // namespace

class TstWodaPodKursorem : public QObject {
    Q_OBJECT
private slots:
    void strokeStirsOnlyAnUncoveredPool();
};

void TstWodaPodKursorem::strokeStirsOnlyAnUncoveredPool() {
    QVERIFY2(!qEnvironmentVariableIsEmpty("DISPLAY"), "run under scripts/with-x");
    QString powod;
    const std::unique_ptr<EkranX11> x11 = EkranX11::polacz(&powod);
    QVERIFY2(x11, qPrintable(powod));
    EkranX11& ekran = *x11;

    // Where the pool and the rain's check box lie in the window.
    QRect woda, deszcz;
    {
        TForm1 f(ekran);
        const KontrolkiOkna ok(f);
        for (int i = 0; i < 5; ++i)
            QCoreApplication::sendPostedEvents();
        // Less its lowest pixels, where the focus frame of the clicked check box below reaches.
        woda = QRect(ok.PnWoda->mapTo(&f, QPoint(0, 0)), ok.PnWoda->size()).adjusted(0, 0, 0, -4);
        deszcz = QRect(ok.chRuch2->mapTo(&f, QPoint(0, 0)), ok.chRuch2->size());
    }

    e2e::ProgramPodX program;
    QVERIFY(program.uruchom());
    const QPoint poczatek = program.poczatek();
    QVERIFY(program.kliknij(deszcz.center()));
    woda.translate(poczatek);
    // Away from the window, the pool settles into one colour.
    QVERIFY(xdotool({QStringLiteral("mousemove"), QStringLiteral("5"), QStringLiteral("1000")}));
    QTRY_COMPARE_WITH_TIMEOUT(kolory_wody(ekran, woda), 1, 15000);
    // Ripples just below one step of colour can still meet and show one; let them die out.
    QTest::qWait(1500);
    QTRY_COMPARE_WITH_TIMEOUT(kolory_wody(ekran, woda), 1, 15000);

    // A window of this process lies over the pool: strokes across it reach the pool's window only
    // as the pointer leaving it.
    {
        QWidget zaslona;
        zaslona.setWindowFlags(Qt::Window | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint |
                               Qt::X11BypassWindowManagerHint);
        zaslona.setGeometry(woda.adjusted(-30, -30, 30, 30));
        zaslona.show();
        QVERIFY(QTest::qWaitForWindowExposed(&zaslona));
        QTest::qWait(300);
        QVERIFY(przeciagnij(woda.topLeft() + QPoint(20, 30), woda.bottomRight() - QPoint(20, 30)));
        QVERIFY(przeciagnij(woda.bottomLeft() + QPoint(20, -30), woda.topRight() + QPoint(-20, 30)));
        QVERIFY(xdotool({QStringLiteral("mousemove"), QStringLiteral("5"), QStringLiteral("1000")}));
    }
    QTest::qWait(300);
    QCOMPARE(kolory_wody(ekran, woda), 1);

    // The same strokes on the bare pool.
    QVERIFY(przeciagnij(woda.topLeft() + QPoint(20, 30), woda.bottomRight() - QPoint(20, 30)));
    QVERIFY(przeciagnij(woda.bottomLeft() + QPoint(20, -30), woda.topRight() + QPoint(-20, 30)));
    QVERIFY(xdotool({QStringLiteral("mousemove"), QStringLiteral("5"), QStringLiteral("1000")}));
    QTest::qWait(100);
    QVERIFY2(kolory_wody(ekran, woda) > 20, "the strokes left no ripples");
}

QTEST_MAIN(TstWodaPodKursorem)
#include "tst_woda_pod_kursorem.moc"
