// The shade and tint strip under the pointer while colour picking is on: it holds still while
// the selected colour follows the pointer, and a click rebuilds it around the clicked shade.
#include "colour/gradient.h"
#include "colour/paski.h"
#include "program_pod_x.h"
#include "screen/x11/ekran_x11.h"
#include <QGuiApplication>
#include <QScreen>
#include <QTest>

class TstGradientyPodKursorem : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void stripHoldsStillWhilePicking();

private:
    QImage zrzut(QRect obszar) const;
    QString paskiPokazuja(QRect obszar, TColor kolor) const;
};

namespace {
// Places in the window's client area, as the panels stand at a first start.
const QRect PnBiel(192, 18, 34, 286);
const QRect PnRGB(1, 429, 186, 18);
const QPoint czerwonaKomorka(321, 362); // the palette's red entry

TColor kolor_piksela(const QImage& obraz, QPoint p) {
    const QRgb v = obraz.pixel(p);
    return kolor_rgb(quint8(qRed(v)), quint8(qGreen(v)), quint8(qBlue(v)));
}

QString opis(TColor k) {
    return QStringLiteral("(%1, %2, %3)").arg(kolor_r(k)).arg(kolor_g(k)).arg(kolor_b(k));
}
} // namespace

void TstGradientyPodKursorem::initTestCase() {
    // The program picks through the same screen access as this process; without it there is
    // nothing to observe.
    const std::unique_ptr<EkranX11> ekran = EkranX11::polacz(nullptr);
    if (!ekran || !ekran->pozycjaKursora())
        QSKIP("the X11 screen access is not available here: the pointer position cannot be read");
    QImage piksel(1, 1, QImage::Format_RGB32);
    if (!ekran->kopiuj(QPoint(0, 0), 1, 1, piksel))
        QSKIP("the X11 screen access is not available here: the screen cannot be read");
}

QImage TstGradientyPodKursorem::zrzut(QRect obszar) const {
    return QGuiApplication::primaryScreen()
        ->grabWindow(0, obszar.x(), obszar.y(), obszar.width(), obszar.height())
        .toImage()
        .convertToFormat(QImage::Format_RGB32);
}

// Empty when the three bars on the screen have the lengths of the colour's components.
QString TstGradientyPodKursorem::paskiPokazuja(QRect obszar, TColor kolor) const {
    const QImage paski = zrzut(obszar);
    const quint8 skladowe[] = {kolor_r(kolor), kolor_g(kolor), kolor_b(kolor)};
    for (int wiersz = 0; wiersz < 3; ++wiersz) {
        const QRgb cialo = do_qcolor(KOLORY_PASKOW[std::size_t(wiersz)].srodek).rgb();
        int dlugosc = 0;
        while (dlugosc < paski.width() && paski.pixel(dlugosc, wiersz * 6 + 3) == cialo)
            ++dlugosc;
        const int oczekiwana = dlugosc_paska(skladowe[wiersz], obszar.width());
        if (dlugosc != oczekiwana)
            return QStringLiteral("bar %1 is %2 long, %3 expected for %4")
                .arg(wiersz)
                .arg(dlugosc)
                .arg(oczekiwana)
                .arg(opis(kolor));
    }
    return {};
}

void TstGradientyPodKursorem::stripHoldsStillWhilePicking() {
    e2e::ProgramPodX program;
    QVERIFY(program.uruchom());
    const QPoint poczatek = program.poczatek();
    const QRect pasek = PnBiel.translated(poczatek);
    const QRect paski = PnRGB.translated(poczatek);

    // Picking is on at a first start: rest on the red palette entry, so the strip shows red.
    QVERIFY(program.wskaz(czerwonaKomorka));
    QTRY_COMPARE(paskiPokazuja(paski, 0x0000FF), QString());

    // Onto the strip: from now on it holds the picture it had.
    QVERIFY(program.wskaz(PnBiel.topLeft() + QPoint(5, 40)));
    QTest::qWait(300);
    const QImage zamrozony = zrzut(pasek);
    for (int y : {0, 100, 200, 285})
        QCOMPARE(kolor_piksela(zamrozony, QPoint(5, y)), kolor_cienia(0x0000FF, y, PnBiel.height()));

    // Every tick takes the colour under the pointer, and the strip does not move.
    for (const QPoint p : {QPoint(5, 60), QPoint(12, 200), QPoint(20, 30), QPoint(30, 250), QPoint(8, 120)}) {
        QVERIFY(program.wskaz(PnBiel.topLeft() + p));
        const TColor podKursorem = kolor_piksela(zamrozony, p);
        QTRY_COMPARE(paskiPokazuja(paski, podKursorem), QString());
        QCOMPARE(zrzut(pasek), zamrozony);
    }

    // A click takes the shade and rebuilds the strip around it, then holds still again.
    const QPoint klik(5, 143);
    const TColor cien = kolor_piksela(zamrozony, klik);
    QVERIFY(program.kliknij(PnBiel.topLeft() + klik));
    QTest::qWait(300);
    const QImage przebudowany = zrzut(pasek);
    for (int y = 0; y < PnBiel.height(); ++y) {
        QCOMPARE(kolor_piksela(przebudowany, QPoint(0, y)), kolor_cienia(cien, y, PnBiel.height()));
        QCOMPARE(kolor_piksela(przebudowany, QPoint(33, y)), kolor_rozjasnienia(cien, y, PnBiel.height()));
    }
    QTRY_COMPARE(paskiPokazuja(paski, kolor_piksela(przebudowany, klik)), QString());
    QTest::qWait(300);
    QCOMPARE(zrzut(pasek), przebudowany);
}

QTEST_MAIN(TstGradientyPodKursorem)
#include "tst_gradienty_pod_kursorem.moc"
