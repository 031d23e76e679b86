// The screen cast's frame store: where desktop points fall in a stream's frame, copies of small
// squares out of frames in each pixel layout, and which buffers are kept and handed back.
#include "screen/wayland/klatki.h"
#include <QTest>
#include <array>

namespace {
// A frame of w x h whose pixel (x, y) is 0xRRGGBB = x << 16 | y << 8 | nr, in layout f, with
// `zapas` bytes of padding at the end of each row.
struct Ramka {
    std::vector<std::uint8_t> bajty;
    Klatka klatka;
    Ramka(int nr, QSize r, FormatKlatki f, int zapas = 0) {
        const int krok = r.width() * 4 + zapas;
        bajty.assign(std::size_t(krok * r.height()), 0xEE);
        for (int y = 0; y < r.height(); ++y)
            for (int x = 0; x < r.width(); ++x) {
                std::uint8_t* p = bajty.data() + y * krok + x * 4;
                const std::uint8_t R = std::uint8_t(x), G = std::uint8_t(y), B = std::uint8_t(nr);
                const bool bgr = f == FormatKlatki::BGRx || f == FormatKlatki::BGRA;
                p[0] = bgr ? B : R;
                p[1] = G;
                p[2] = bgr ? R : B;
                p[3] = 0x11; // alpha or padding: never shown
            }
        klatka = Klatka{bajty.data(), r, krok, f, nullptr};
    }
};

QRgb piksel(int x, int y, int nr) {
    return qRgb(x, y, nr);
}

void* uchwyt(int n) {
    return reinterpret_cast<void*>(std::uintptr_t(n));
}
} // namespace

class TstKlatki : public QObject {
    Q_OBJECT
private slots:
    void mapping_data();
    void mapping();
    void copyReadsEveryLayout_data();
    void copyReadsEveryLayout();
    void buffersKeptAndHandedBack();
    void pointerAcrossStreams();
    void copyAcrossStreams();
    void scaledMonitorReadsDevicePixels();
    void overlappingDevicePixelsFromThePointersStream();
    void cursorMetadata_data();
    void cursorMetadata();
};

void TstKlatki::mapping_data() {
    QTest::addColumn<QRect>("obszar");
    QTest::addColumn<QSize>("klatka");
    QTest::addColumn<QPoint>("pulpit");
    QTest::addColumn<QPoint>("wKlatce");
    QTest::newRow("first monitor") << QRect(0, 0, 640, 480) << QSize(640, 480) << QPoint(10, 20)
                                   << QPoint(10, 20);
    QTest::newRow("second monitor to the right")
        << QRect(640, 0, 800, 600) << QSize(800, 600) << QPoint(650, 5) << QPoint(10, 5);
    QTest::newRow("monitor above-left of the origin")
        << QRect(-100, -50, 100, 50) << QSize(100, 50) << QPoint(-1, -1) << QPoint(99, 49);
    QTest::newRow("scaled twice: device pixels one for one from the stream's corner")
        << QRect(640, 0, 640, 480) << QSize(1280, 960) << QPoint(1841, 51) << QPoint(1201, 51);
    QTest::newRow("no size from the portal: the frame's own")
        << QRect(640, 0, 0, 0) << QSize(320, 240) << QPoint(700, 8) << QPoint(60, 8);
}

void TstKlatki::mapping() {
    QFETCH(QRect, obszar);
    QFETCH(QSize, klatka);
    QFETCH(QPoint, pulpit);
    QFETCH(QPoint, wKlatce);
    QCOMPARE(do_klatki(pulpit, obszar, klatka), wKlatce);
    QCOMPARE(na_pulpit(wKlatce, obszar, klatka), pulpit);
}

void TstKlatki::copyReadsEveryLayout_data() {
    QTest::addColumn<int>("format");
    QTest::addColumn<int>("zapas");
    QTest::newRow("BGRx") << int(FormatKlatki::BGRx) << 0;
    QTest::newRow("BGRA") << int(FormatKlatki::BGRA) << 0;
    QTest::newRow("RGBx") << int(FormatKlatki::RGBx) << 0;
    QTest::newRow("RGBA") << int(FormatKlatki::RGBA) << 0;
    QTest::newRow("BGRx, rows padded") << int(FormatKlatki::BGRx) << 12;
}

void TstKlatki::copyReadsEveryLayout() {
    QFETCH(int, format);
    QFETCH(int, zapas);
    Ramka r(7, QSize(32, 16), FormatKlatki(format), zapas);
    MagazynKlatek m;
    m.ustawStrumienie({ObszarStrumienia{QRect(0, 0, 32, 16)}});
    m.przyjmij(0, r.klatka, true, QPoint(5, 6), uchwyt(1));
    // A square reaching past the frame's corner: the rest is black, as off the screen.
    QImage cel(4, 4, QImage::Format_RGB32);
    cel.fill(Qt::green);
    QVERIFY(m.kopiuj(QPoint(30, 14), 4, 4, cel));
    QCOMPARE(cel.pixel(0, 0), piksel(30, 14, 7));
    QCOMPARE(cel.pixel(1, 1), piksel(31, 15, 7));
    QCOMPARE(cel.pixel(2, 0), qRgb(0, 0, 0));
    QCOMPARE(cel.pixel(0, 2), qRgb(0, 0, 0));
}

void TstKlatki::buffersKeptAndHandedBack() {
    Ramka a(1, QSize(8, 8), FormatKlatki::BGRx), b(2, QSize(8, 8), FormatKlatki::BGRx);
    MagazynKlatek m;
    m.ustawStrumienie({ObszarStrumienia{QRect(0, 0, 8, 8)}});
    QImage cel(1, 1, QImage::Format_RGB32);
    cel.fill(Qt::green);
    // No pixels yet: the read fails and leaves the image alone.
    QVERIFY(m.przyjmij(0, std::nullopt, true, QPoint(1, 1), uchwyt(1)) == std::vector<void*>{uchwyt(1)});
    QVERIFY(!m.kopiuj(QPoint(1, 1), 1, 1, cel));
    QCOMPARE(cel.pixel(0, 0), QColor(Qt::green).rgb());
    // A frame is kept until a newer one comes; then the older is handed back.
    QVERIFY(m.przyjmij(0, a.klatka, true, QPoint(1, 1), uchwyt(2)).empty());
    QVERIFY(m.przyjmij(0, b.klatka, true, QPoint(1, 1), uchwyt(3)) == std::vector<void*>{uchwyt(2)});
    // A buffer with the pointer alone goes back at once and keeps the last pixels.
    QVERIFY(m.przyjmij(0, std::nullopt, true, QPoint(3, 4), uchwyt(4)) == std::vector<void*>{uchwyt(4)});
    QCOMPARE(m.kursor(), QPoint(3, 4));
    QVERIFY(m.kopiuj(QPoint(3, 4), 1, 1, cel));
    QCOMPARE(cel.pixel(0, 0), piksel(3, 4, 2));
    // A buffer that says nothing of the pointer leaves it where it was.
    m.przyjmij(0, std::nullopt, false, std::nullopt, uchwyt(5));
    QCOMPARE(m.kursor(), QPoint(3, 4));
    // The stream takes a buffer away: its frame is forgotten, reads fail until the next.
    m.porzuc(0, uchwyt(3));
    QVERIFY(!m.kopiuj(QPoint(3, 4), 1, 1, cel));
    QVERIFY(m.przyjmij(0, a.klatka, false, std::nullopt, uchwyt(6)).empty());
    QVERIFY(m.oddajWszystko() == std::vector<void*>{uchwyt(6)});
    QCOMPARE(m.liczbaKlatek(), 3);
}

void TstKlatki::pointerAcrossStreams() {
    MagazynKlatek m;
    m.ustawStrumienie({ObszarStrumienia{QRect(0, 0, 640, 480)}, ObszarStrumienia{QRect(640, 0, 640, 480)}});
    QCOMPARE(m.kursor(), std::nullopt);
    m.przyjmij(0, std::nullopt, true, QPoint(100, 100), nullptr);
    QCOMPARE(m.kursor(), QPoint(100, 100));
    // It leaves the first monitor for the second: the stream that saw it last places it.
    m.przyjmij(1, std::nullopt, true, QPoint(50, 60), nullptr);
    QCOMPARE(m.kursor(), QPoint(690, 60));
    m.przyjmij(0, std::nullopt, true, std::nullopt, nullptr);
    QCOMPARE(m.kursor(), QPoint(690, 60));
    // Outside every stream: no pointer.
    m.przyjmij(1, std::nullopt, true, std::nullopt, nullptr);
    QCOMPARE(m.kursor(), std::nullopt);
}

void TstKlatki::copyAcrossStreams() {
    Ramka a(1, QSize(16, 16), FormatKlatki::BGRx), b(2, QSize(16, 16), FormatKlatki::RGBA);
    MagazynKlatek m;
    m.ustawStrumienie({ObszarStrumienia{QRect(0, 0, 16, 16)}, ObszarStrumienia{QRect(16, 0, 16, 16)}});
    m.przyjmij(0, a.klatka, true, QPoint(15, 0), nullptr);
    QImage cel(2, 2, QImage::Format_RGB32);
    // The second stream has sent no pixels: a square touching it fails, one clear of it does not.
    QVERIFY(!m.kopiuj(QPoint(15, 0), 2, 2, cel));
    QVERIFY(m.kopiuj(QPoint(13, 0), 2, 2, cel));
    m.przyjmij(1, b.klatka, true, std::nullopt, nullptr);
    QVERIFY(m.kopiuj(QPoint(15, 15), 2, 2, cel));
    QCOMPARE(cel.pixel(0, 0), piksel(15, 15, 1));
    QCOMPARE(cel.pixel(1, 0), piksel(0, 15, 2));
    QCOMPARE(cel.pixel(0, 1), qRgb(0, 0, 0)); // below both monitors
}

void TstKlatki::scaledMonitorReadsDevicePixels() {
    // A monitor scaled twice: its 8 x 8 frame covers 4 x 4 of the desktop. The pointer on an odd
    // device pixel reads that pixel, not its even neighbour.
    Ramka a(3, QSize(8, 8), FormatKlatki::RGBx);
    MagazynKlatek m;
    m.ustawStrumienie({ObszarStrumienia{QRect(10, 0, 4, 4)}});
    m.przyjmij(0, a.klatka, true, QPoint(7, 3), nullptr);
    QCOMPARE(m.kursor(), QPoint(17, 3));
    QImage cel(3, 3, QImage::Format_RGB32);
    QVERIFY(m.kopiuj(*m.kursor() - QPoint(1, 1), 3, 3, cel));
    QCOMPARE(cel.pixel(1, 1), piksel(7, 3, 3));
    QCOMPARE(cel.pixel(0, 0), piksel(6, 2, 3));
    QCOMPARE(cel.pixel(2, 2), qRgb(0, 0, 0)); // past the frame's last device pixel
}

void TstKlatki::overlappingDevicePixelsFromThePointersStream() {
    // A scaled monitor's device pixels reach over its right-hand neighbour's logical place:
    // where they overlap, the stream that has the pointer is read.
    Ramka a(1, QSize(8, 4), FormatKlatki::BGRx), b(2, QSize(4, 4), FormatKlatki::BGRx);
    MagazynKlatek m;
    m.ustawStrumienie({ObszarStrumienia{QRect(0, 0, 4, 2)}, ObszarStrumienia{QRect(4, 0, 4, 4)}});
    m.przyjmij(0, a.klatka, true, QPoint(1, 1), nullptr);
    m.przyjmij(1, b.klatka, false, std::nullopt, nullptr);
    QImage cel(1, 1, QImage::Format_RGB32);
    QVERIFY(m.kopiuj(QPoint(5, 1), 1, 1, cel));
    QCOMPARE(cel.pixel(0, 0), piksel(5, 1, 1));
    m.przyjmij(0, std::nullopt, true, std::nullopt, nullptr);
    m.przyjmij(1, std::nullopt, true, QPoint(1, 1), nullptr);
    QCOMPARE(m.kursor(), QPoint(5, 1));
    QVERIFY(m.kopiuj(QPoint(5, 1), 1, 1, cel));
    QCOMPARE(cel.pixel(0, 0), piksel(1, 1, 2));
}

void TstKlatki::cursorMetadata_data() {
    QTest::addColumn<uint>("id");
    QTest::addColumn<QPoint>("pozycja");
    QTest::addColumn<bool>("nowy");
    QTest::addColumn<bool>("jest");
    QTest::newRow("a pointer") << 1u << QPoint(10, 20) << true << true;
    QTest::newRow("id 0: nothing new, the last position stays") << 0u << QPoint(10, 20) << false << false;
    QTest::newRow("id 0 at the corner: nothing new") << 0u << QPoint(0, 0) << false << false;
    QTest::newRow("id 0 at -1, -1: KWin's pointer outside") << 0u << QPoint(-1, -1) << true << false;
    QTest::newRow("a position before the stream: outside") << 2u << QPoint(-5, 3) << true << false;
}

void TstKlatki::cursorMetadata() {
    QFETCH(uint, id);
    QFETCH(QPoint, pozycja);
    QFETCH(bool, nowy);
    QFETCH(bool, jest);
    const Wskaznik w = wskaznik_z_metadanych(id, pozycja.x(), pozycja.y());
    QCOMPARE(w.nowy, nowy);
    QCOMPARE(w.gdzie.has_value(), jest);
    if (jest)
        QCOMPARE(*w.gdzie, pozycja);
    // Nothing new keeps where a stream last saw the pointer.
    MagazynKlatek m;
    m.ustawStrumienie({ObszarStrumienia{QRect(0, 0, 64, 64)}});
    m.przyjmij(0, std::nullopt, true, QPoint(3, 4), nullptr);
    m.przyjmij(0, std::nullopt, w.nowy, w.gdzie, nullptr);
    QCOMPARE(m.kursor(), nowy ? w.gdzie : std::optional<QPoint>(QPoint(3, 4)));
}

QTEST_APPLESS_MAIN(TstKlatki)
#include "tst_klatki.moc"
