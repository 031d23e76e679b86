// The magnifier's square, caption and cursor frame for the 216-pixel view.
#include "sampling/zoom.h"
#include <QImage>
#include <QPainter>
#include <QTest>

// Checks the magnifier's arithmetic and its two enlargers against expected values. A position goes
// through rozmiar_zoom_dla, whose result feeds podpis_zoom and ramka_zoom; the strips of
// pasy_ramki are painted and the picture inspected pixel by pixel. The enlargers are held to what
// QPainter draws from the same image. The tests share no state. The registration here lets a
// RamkaZoom travel in a QVariant, as Qt Test's data columns require.
Q_DECLARE_METATYPE(RamkaZoom)

class TstZoom : public QObject {
    Q_OBJECT
private slots:
    void squareAndCaption_data();
    void squareAndCaption();
    void frame_data();
    void frame();
    void xorFrameInvertsOutlineOnce_data();
    void xorFrameInvertsOutlineOnce();
    void wholeEnlargementMatchesStretch_data();
    void wholeEnlargementMatchesStretch();
    void enlargementInPlaceKeepsToItsWindow_data();
    void enlargementInPlaceKeepsToItsWindow();
};

void TstZoom::squareAndCaption_data() {
    QTest::addColumn<int>("pozycja");
    QTest::addColumn<int>("rozmiar");
    QTest::addColumn<QString>("podpis");
    QTest::addColumn<QLocale>("locale");
    // Each entry becomes two test rows, one per locale. The caption is 216 / rozmiar to two
    // decimals: 216 / 13 = 16.615 reads 16.62 x, and past 216 it falls under one.
    const struct {
        const char* nazwa;
        int pozycja, rozmiar;
        const char* podpis;
    } wiersze[] = {
        {"2: 6 snaps to 7", 2, 7, "30.86 x"},
        {"3: 8.5 rounds to 8, snaps to 9", 3, 9, "24.00 x"},
        {"4: snaps to 12, made odd", 4, 13, "16.62 x"},
        {"5: 13.5 rounds to 14, snaps to 15", 5, 15, "14.40 x"},
        {"6: snaps to 16, made odd", 6, 17, "12.71 x"},
        {"9: snaps to 24, made odd", 9, 25, "8.64 x"},
        {"10: the default, scale exactly 8", 10, 27, "8.00 x"},
        {"11: also scale 8", 11, 27, "8.00 x"},
        {"12: 30 stays even at 7.2", 12, 30, "7.20 x"},
        {"13: no divisor near 34", 13, 34, "6.35 x"},
        {"21: divisor 54", 21, 54, "4.00 x"},
        {"25: no divisor near 64", 25, 64, "3.38 x"},
        {"43: half the view", 43, 108, "2.00 x"},
        {"85: just below one to one", 85, 214, "1.01 x"},
        {"86: one to one", 86, 216, "1.00 x"},
        {"87: larger than the view", 87, 218, "0.99 x"},
        {"120: the largest square", 120, 301, "0.72 x"},
    };
    const QLocale punkt(QLocale::English, QLocale::UnitedStates);
    const QLocale przecinek(QLocale::Polish, QLocale::Poland);
    for (const auto& w : wiersze) {
        const QString podpis = QString::fromLatin1(w.podpis);
        QTest::addRow("%s, point", w.nazwa) << w.pozycja << w.rozmiar << podpis << punkt;
        QTest::addRow("%s, comma", w.nazwa)
            << w.pozycja << w.rozmiar << QString(podpis).replace('.', ',') << przecinek;
    }
}

void TstZoom::squareAndCaption() {
    QFETCH(int, pozycja);
    QFETCH(int, rozmiar);
    QFETCH(QString, podpis);
    QFETCH(QLocale, locale);
    const RozmiarZoom r = rozmiar_zoom_dla(pozycja, 216, 216);
    QCOMPARE(r.rozmiar, rozmiar);
    // Whole-number division: 27 gives 13, the exact middle with 13 pixels on each side, while 30
    // gives 15, with 15 pixels before it and 14 after.
    QCOMPARE(r.polowa, rozmiar / 2);
    QCOMPARE(r.skalaX, 216.0 / rozmiar);
    QCOMPARE(r.skalaY, 216.0 / rozmiar);
    QCOMPARE(podpis_zoom(r.skalaX, locale), podpis);
}

void TstZoom::frame_data() {
    QTest::addColumn<int>("pozycja");
    QTest::addColumn<int>("polowa");
    QTest::addColumn<QRect>("naroza"); // x1, y1, x2, y2 packed as QRect(QPoint, QPoint)
    // The frame lies one pixel outside the enlarged block. Pixel 13 at scale 8 covers 104 to 111,
    // so the outline runs from 103 to 112, and the far corner, one past its last pixel, is 113.
    QTest::newRow("10: pixel 13 at scale 8") << 10 << 13 << QRect(QPoint(103, 103), QPoint(113, 113));
    QTest::newRow("12: even side, pixel 15 at scale 7.2")
        << 12 << 15 << QRect(QPoint(107, 107), QPoint(116, 116));
    QTest::newRow("2: pixel 3 at scale 30.86") << 2 << 3 << QRect(QPoint(92, 92), QPoint(124, 124));
    // 150 x 0.7176 = 107.64 and 151 x 0.7176 = 108.36 both round to 108, which leaves a frame from
    // 107 up to but not including 109.
    QTest::newRow("120: reduced, the frame shrinks to two pixels")
        << 120 << 150 << QRect(QPoint(107, 107), QPoint(109, 109));
}

void TstZoom::frame() {
    QFETCH(int, pozycja);
    QFETCH(int, polowa);
    QFETCH(QRect, naroza);
    const RozmiarZoom r = rozmiar_zoom_dla(pozycja, 216, 216);
    QCOMPARE(r.polowa, polowa);
    const RamkaZoom f = ramka_zoom(r.polowa, r.skalaX, r.skalaY);
    QCOMPARE(f, (RamkaZoom{naroza.left(), naroza.top(), naroza.right(), naroza.bottom()}));
}

void TstZoom::xorFrameInvertsOutlineOnce_data() {
    QTest::addColumn<RamkaZoom>("ramka");
    QTest::newRow("10 x 10 frame of position 10") << RamkaZoom{103, 103, 113, 113};
    QTest::newRow("9 x 9 frame of position 12") << RamkaZoom{107, 107, 116, 116};
    QTest::newRow("2 x 2 frame of position 120") << RamkaZoom{107, 107, 109, 109};
    // Only the parts at x = 3 and y = 3 fall inside the picture: seven inverted pixels, the corner
    // (3, 3) counted once.
    QTest::newRow("frame cut by the view's edge") << RamkaZoom{-1, -1, 4, 4};
}

void TstZoom::xorFrameInvertsOutlineOnce() {
    QFETCH(RamkaZoom, ramka);
    const QRgb tlo = qRgb(0x12, 0x34, 0x56);
    QImage obraz(216, 216, QImage::Format_RGB32);
    obraz.fill(tlo);
    {
        QPainter p(&obraz);
        // XOR with white turns each channel c into 255 - c, and a second pass turns it back. A
        // pixel covered by two strips would therefore come out as background, which is how an
        // overlap at the corners is caught.
        p.setCompositionMode(QPainter::RasterOp_SourceXorDestination);
        for (const QRect& pas : pasy_ramki(ramka))
            if (!pas.isEmpty())
                p.fillRect(pas, Qt::white);
    }
    // The outline of the pixels x1..x2-1, y1..y2-1: inverted once each; everything else kept.
    const QRgb odwrocone = qRgb(0xFF - 0x12, 0xFF - 0x34, 0xFF - 0x56);
    for (int y = 0; y < obraz.height(); ++y)
        for (int x = 0; x < obraz.width(); ++x) {
            const bool wPoziomie = x >= ramka.x1 && x < ramka.x2;
            const bool wPionie = y >= ramka.y1 && y < ramka.y2;
            const bool naKrawedzi = (wPoziomie && (y == ramka.y1 || y == ramka.y2 - 1)) ||
                                    (wPionie && (x == ramka.x1 || x == ramka.x2 - 1));
            if (obraz.pixel(x, y) != (naKrawedzi ? odwrocone : tlo))
                QFAIL(qPrintable(QStringLiteral("pixel %1, %2").arg(x).arg(y)));
        }
}

void TstZoom::wholeEnlargementMatchesStretch_data() {
    QTest::addColumn<int>("bok");
    QTest::addColumn<int>("skala");
    QTest::newRow("27 pixels, 8 times (the default)") << 27 << 8;
    QTest::newRow("9 pixels, 24 times") << 9 << 24;
    QTest::newRow("108 pixels, twice") << 108 << 2;
    QTest::newRow("216 pixels as they are") << 216 << 1;
    QTest::newRow("27 pixels on a double-density screen") << 27 << 16;
}

void TstZoom::wholeEnlargementMatchesStretch() {
    QFETCH(int, bok);
    QFETCH(int, skala);
    // Every pixel different, so a block taken from a neighbour shows.
    QImage z(bok, bok, QImage::Format_RGB32);
    // Up to 216 pixels a side, 255 / bok is above one, so red differs from column to column and
    // green from row to row.
    for (int y = 0; y < bok; ++y)
        for (int x = 0; x < bok; ++x)
            z.setPixel(x, y, qRgb(x * 255 / bok, y * 255 / bok, (x * 7 + y * 13) & 255));
    QImage rozciagniety(bok * skala, bok * skala, QImage::Format_RGB32);
    {
        QPainter p(&rozciagniety);
        p.setRenderHint(QPainter::SmoothPixmapTransform, false);
        p.drawImage(rozciagniety.rect(), z);
    }
    QImage powiekszony(5, 5, QImage::Format_RGB32); // another size: made anew
    powieksz_calkowicie(z, skala, powiekszony);
    QCOMPARE(powiekszony, rozciagniety);
    // Into the same buffer again: nothing left over from before.
    z.fill(Qt::red);
    rozciagniety.fill(Qt::red);
    // constBits() does not detach, so an equal address afterwards shows that the picture's memory
    // was reused.
    const uchar* bufor = powiekszony.constBits();
    powieksz_calkowicie(z, skala, powiekszony);
    QCOMPARE(powiekszony.constBits(), bufor);
    QCOMPARE(powiekszony, rozciagniety);
}

void TstZoom::enlargementInPlaceKeepsToItsWindow_data() {
    QTest::addColumn<QPoint>("rog");
    QTest::addColumn<QRect>("okno");
    QTest::newRow("all of it, away from the corner") << QPoint(7, 5) << QRect(0, 0, 100, 100);
    QTest::newRow("cut mid-block on every side") << QPoint(7, 5) << QRect(10, 9, 21, 17);
    QTest::newRow("one row of pixels") << QPoint(7, 5) << QRect(0, 12, 100, 1);
    // The enlargement covers x -6 to 29 and y 60 to 95, but the target is 80 x 70. What shows is x
    // 0 to 29 and y 60 to 69, starting midway through source column 1.
    QTest::newRow("reaching past the picture") << QPoint(-6, 60) << QRect(-20, 40, 200, 200);
    QTest::newRow("window beside it: nothing") << QPoint(7, 5) << QRect(60, 0, 20, 20);
}

void TstZoom::enlargementInPlaceKeepsToItsWindow() {
    QFETCH(QPoint, rog);
    QFETCH(QRect, okno);
    const int bok = 9, skala = 4;
    QImage z(bok, bok, QImage::Format_RGB32);
    for (int y = 0; y < bok; ++y)
        for (int x = 0; x < bok; ++x)
            z.setPixel(x, y, qRgb(x * 28, y * 28, (x * 7 + y * 13) & 255));
    QImage powiekszony;
    powieksz_calkowicie(z, skala, powiekszony);
    // What drawing the enlargement at `rog`, clipped to `okno`, gives.
    QImage tlo(80, 70, QImage::Format_ARGB32_Premultiplied);
    tlo.fill(qRgb(1, 2, 3));
    // The copy shares tlo's pixels until the painter writes to it, then gets its own, so tlo stays
    // plain for cel.
    QImage wzor = tlo;
    {
        QPainter p(&wzor);
        p.setClipRect(okno);
        p.drawImage(rog, powiekszony);
    }
    QImage cel = tlo;
    powieksz_calkowicie_w(z, skala, cel, rog, okno);
    // Alpha counts when pictures of this format are compared, so the pixels written into cel have
    // to be opaque too.
    QCOMPARE(cel, wzor);
}

QTEST_GUILESS_MAIN(TstZoom)
#include "tst_zoom.moc"
