// Screens of the depths desktops run (16, 24 and 30 bits) read as the 8-bit colour they show:
// an X server of each depth of the test's own, raw pixel values of that screen's layout on its
// root window, read back through shared memory and plain GetImage, directly and from a read
// ahead. A screen of colour-map indices is refused with a reason.
#include "prywatny_x.h"
#include "screen/x11/ekran_x11.h"
#include <QScopeGuard>
#include <QTest>
#include <functional>
#include <map>
#include <memory>
#include <vector>
#include <xcb/xcb.h>

namespace {

constexpr int szerEkranu = 640;
constexpr int wysEkranu = 480;

// The raw pixel at x, y: a value of its own, scattered over all the depth's bits.
std::uint32_t surowy(int glebia, int x, int y) {
    std::uint32_t h = std::uint32_t(x) * 0x9E3779B1u ^ std::uint32_t(y) * 0x85EBCA77u;
    h ^= h >> 15;
    h *= 0x2C1B3C6Du;
    h ^= h >> 12;
    return h & ((1u << glebia) - 1);
}

// What the screen shows for a raw pixel, worked out from the layouts Xvfb uses: 5-6-5 with the
// top bits repeated below, 8-8-8, and 10-10-10 cut to its top 8 bits.
QRgb pokazany(int glebia, std::uint32_t v) {
    if (glebia == 16) {
        const unsigned r = v >> 11, g = (v >> 5) & 0x3F, b = v & 0x1F;
        return qRgb(int(r << 3 | r >> 2), int(g << 2 | g >> 4), int(b << 3 | b >> 2));
    }
    if (glebia == 30)
        return qRgb(int(v >> 22) & 0xFF, int(v >> 12) & 0xFF, int(v >> 2) & 0xFF);
    return qRgb(int(v >> 16) & 0xFF, int(v >> 8) & 0xFF, int(v) & 0xFF);
}

// An Xvfb of one depth. Without clients for a moment between the tests' connections, it must not
// start over (and lose the pixels).
class XGlebi : public e2e::PrywatnyX {
public:
    explicit XGlebi(int glebia)
        : e2e::PrywatnyX(QStringLiteral("%1x%2x%3").arg(szerEkranu).arg(wysEkranu).arg(glebia),
                         {QStringLiteral("+extension"), QStringLiteral("MIT-SHM")}) {}
};

using e2e::InnyDisplay;

// Lays the raw pixels over the root window of the server at `display` as its background; empty
// when the screen holds them, else what is wrong.
QString poloz_piksele(const QByteArray& display, int glebia) {
    xcb_connection_t* c = xcb_connect(display.constData(), nullptr);
    const auto rozlacz = qScopeGuard([c] { xcb_disconnect(c); });
    if (xcb_connection_has_error(c))
        return QStringLiteral("cannot connect to the private server");
    const xcb_setup_t* setup = xcb_get_setup(c);
    const xcb_screen_t* ekran = xcb_setup_roots_iterator(setup).data;
    if (ekran->root_depth != glebia)
        return QStringLiteral("the server is %1 bits deep").arg(ekran->root_depth);
    int bity = 0;
    for (auto it = xcb_setup_pixmap_formats_iterator(setup); it.rem; xcb_format_next(&it))
        if (it.data->depth == glebia && it.data->scanline_pad == 32)
            bity = it.data->bits_per_pixel;
    // Rows of whole 32-bit words, least significant byte first, as Xvfb keeps them here.
    if (setup->image_byte_order != XCB_IMAGE_ORDER_LSB_FIRST || (bity != 16 && bity != 32))
        return QStringLiteral("an image layout this test does not write");
    const int bajty = bity / 8;
    const std::size_t wiersz = std::size_t(szerEkranu * bajty + 3) / 4 * 4;

    const xcb_pixmap_t tlo = xcb_generate_id(c);
    xcb_create_pixmap(c, glebia, tlo, ekran->root, szerEkranu, wysEkranu);
    const xcb_gcontext_t gc = xcb_generate_id(c);
    xcb_create_gc(c, gc, tlo, 0, nullptr);
    constexpr int pas = 32; // rows a request, well under the largest request
    std::vector<std::uint8_t> dane(wiersz * pas);
    for (int y0 = 0; y0 < wysEkranu; y0 += pas) {
        for (int y = 0; y < pas; ++y)
            for (int x = 0; x < szerEkranu; ++x) {
                const std::uint32_t v = surowy(glebia, x, y0 + y);
                for (int i = 0; i < bajty; ++i)
                    dane[std::size_t(y) * wiersz + std::size_t(x * bajty + i)] = std::uint8_t(v >> (8 * i));
            }
        xcb_put_image(c, XCB_IMAGE_FORMAT_Z_PIXMAP, tlo, gc, szerEkranu, pas, 0, std::int16_t(y0), 0, glebia,
                      std::uint32_t(dane.size()), dane.data());
    }
    xcb_change_window_attributes(c, ekran->root, XCB_CW_BACK_PIXMAP, &tlo);
    xcb_clear_area(c, 0, ekran->root, 0, 0, 0, 0);
    xcb_free_gc(c, gc);
    xcb_free_pixmap(c, tlo);
    // A reply comes after everything asked before it is done.
    std::free(xcb_get_input_focus_reply(c, xcb_get_input_focus(c), nullptr));
    return xcb_connection_has_error(c) ? QStringLiteral("the server broke the connection") : QString();
}

// Moves the pointer of the server at `display`.
bool wskaz(const QByteArray& display, QPoint p) {
    xcb_connection_t* c = xcb_connect(display.constData(), nullptr);
    const auto rozlacz = qScopeGuard([c] { xcb_disconnect(c); });
    if (xcb_connection_has_error(c))
        return false;
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(c)).data->root;
    xcb_warp_pointer(c, XCB_NONE, root, 0, 0, 0, 0, std::int16_t(p.x()), std::int16_t(p.y()));
    std::free(xcb_get_input_focus_reply(c, xcb_get_input_focus(c), nullptr));
    return !xcb_connection_has_error(c);
}

// Where `cel`, copied from `rog`, differs from the screen; empty when nowhere.
QString roznica(const QImage& cel, QPoint rog, int glebia) {
    const QRect ekran(0, 0, szerEkranu, wysEkranu);
    for (int y = 0; y < cel.height(); ++y)
        for (int x = 0; x < cel.width(); ++x) {
            const QPoint s = rog + QPoint(x, y);
            const QRgb oczekiwany =
                ekran.contains(s) ? pokazany(glebia, surowy(glebia, s.x(), s.y())) : qRgb(0, 0, 0);
            // All four bytes: Qt draws Format_RGB32 only with the fourth one 0xFF.
            const QRgb jest = reinterpret_cast<const QRgb*>(cel.constScanLine(y))[x];
            if (jest != oczekiwany)
                return QStringLiteral("screen pixel %1, %2 (raw %3): %4 instead of %5")
                    .arg(s.x())
                    .arg(s.y())
                    .arg(surowy(glebia, s.x(), s.y()), 0, 16)
                    .arg(jest, 8, 16)
                    .arg(oczekiwany, 8, 16);
        }
    return {};
}

} // namespace

class TstGlebieEkranu : public QObject {
    Q_OBJECT
private slots:
    void copy_data();
    void copy();
    void readAhead_data();
    void readAhead();
    void colourMapRefused();
    void cleanupTestCase() { serwery_.clear(); }

private:
    // The server of a depth, started and given its pixels on first use.
    QByteArray serwer(int glebia);
    // Connects to the server of a depth.
    std::unique_ptr<EkranX11> polacz(int glebia, bool shm);

    std::map<int, std::unique_ptr<XGlebi>> serwery_;
};

QByteArray TstGlebieEkranu::serwer(int glebia) {
    auto& s = serwery_[glebia];
    if (!s) {
        s = std::make_unique<XGlebi>(glebia);
        if (s->display().isEmpty()) {
            qWarning("Xvfb at depth %d did not start: %s", glebia, qPrintable(s->bledy()));
            return {};
        }
        if (const QString blad = poloz_piksele(s->display(), glebia); !blad.isEmpty()) {
            qWarning("depth %d: %s", glebia, qPrintable(blad));
            return {};
        }
    }
    return s->display();
}

std::unique_ptr<EkranX11> TstGlebieEkranu::polacz(int glebia, bool shm) {
    const QByteArray display = serwer(glebia);
    if (display.isEmpty())
        return nullptr;
    const InnyDisplay d(display);
    QString powod;
    auto x = EkranX11::polacz(&powod, shm);
    if (!x)
        qWarning("depth %d: %s", glebia, qPrintable(powod));
    return x;
}

namespace {
void wiersze_glebi(const std::function<void(const char*, int, bool)>& wiersz) {
    for (const int glebia : {16, 24, 30})
        for (const bool shm : {true, false})
            wiersz(shm ? "shared memory" : "GetImage", glebia, shm);
}
} // namespace

void TstGlebieEkranu::copy_data() {
    QTest::addColumn<int>("glebia");
    QTest::addColumn<bool>("shm");
    QTest::addColumn<QRect>("prostokat");
    wiersze_glebi([](const char* droga, int glebia, bool shm) {
        QTest::addRow("depth %d, %s: one pixel", glebia, droga) << glebia << shm << QRect(17, 300, 1, 1);
        // An odd width: 16-bit rows are padded to whole words.
        QTest::addRow("depth %d, %s: odd square", glebia, droga) << glebia << shm << QRect(320, 209, 27, 27);
        QTest::addRow("depth %d, %s: largest square over the corner", glebia, droga)
            << glebia << shm << QRect(490, 330, 301, 301);
        QTest::addRow("depth %d, %s: whole screen", glebia, droga)
            << glebia << shm << QRect(0, 0, szerEkranu, wysEkranu);
    });
}

void TstGlebieEkranu::copy() {
    QFETCH(int, glebia);
    QFETCH(bool, shm);
    QFETCH(QRect, prostokat);
    auto x = polacz(glebia, shm);
    QVERIFY(x);
    QCOMPARE(x->odczyt(), shm ? EkranX11::Odczyt::Shm : EkranX11::Odczyt::GetImage);
    QImage cel(prostokat.size(), QImage::Format_RGB32);
    cel.fill(qRgb(1, 2, 3));
    QVERIFY(x->kopiuj(prostokat.topLeft(), prostokat.width(), prostokat.height(), cel));
    QCOMPARE(roznica(cel, prostokat.topLeft(), glebia), QString());
}

void TstGlebieEkranu::readAhead_data() {
    QTest::addColumn<int>("glebia");
    QTest::addColumn<bool>("shm");
    wiersze_glebi([](const char* droga, int glebia, bool shm) {
        QTest::addRow("depth %d, %s", glebia, droga) << glebia << shm;
    });
}

void TstGlebieEkranu::readAhead() {
    QFETCH(int, glebia);
    QFETCH(bool, shm);
    auto x = polacz(glebia, shm);
    QVERIFY(x);
    x->ustawWaznoscZawczasu(std::chrono::seconds(60)); // a slow machine must not expire it
    const auto kopia = [&](QRect r) {
        QImage cel(r.size(), QImage::Format_RGB32);
        cel.fill(qRgb(1, 2, 3));
        if (!x->kopiuj(r.topLeft(), r.width(), r.height(), cel))
            return QStringLiteral("the copy failed");
        return roznica(cel, r.topLeft(), glebia);
    };
    // Parts of a rectangle read ahead, at odd places within it, with no read of their own.
    x->wczytajZawczasu(QPoint(101, 90), 301, 301);
    int odczyty = x->liczbaOdczytow();
    QCOMPARE(kopia(QRect(250, 239, 1, 1)), QString());
    QCOMPARE(kopia(QRect(137, 151, 27, 27)), QString());
    QCOMPARE(x->liczbaOdczytow(), odczyty);

    // Around the pointer, read together with it: where it was last seen, and (shared memory)
    // the guess there serves after a move within the margin.
    const QRect kwadrat(-13, -13, 27, 27);
    for (const QPoint kursor : {QPoint(333, 222), QPoint(340, 215)}) {
        QVERIFY(wskaz(serwer(glebia), kursor));
        odczyty = x->liczbaOdczytow();
        x->wczytajWokolKursora(kwadrat);
        QCOMPARE(x->pozycjaKursora(), std::optional<QPoint>(kursor));
    }
    if (shm)
        QCOMPARE(x->liczbaOdczytow(), odczyty + 1);
    odczyty = x->liczbaOdczytow();
    QCOMPARE(kopia(kwadrat.translated(340, 215)), QString());
    QCOMPARE(kopia(QRect(340, 215, 1, 1)), QString());
    QCOMPARE(x->liczbaOdczytow(), odczyty);
}

void TstGlebieEkranu::colourMapRefused() {
    XGlebi s(8);
    QVERIFY2(!s.display().isEmpty(), qPrintable(s.bledy()));
    const InnyDisplay d(s.display());
    QString powod;
    QVERIFY(!EkranX11::polacz(&powod));
    QCOMPARE(powod, QStringLiteral("the screen's pixel format (depth 8, 8 bits per pixel) is not supported"));
}

QTEST_GUILESS_MAIN(TstGlebieEkranu)
#include "tst_glebie_ekranu.moc"
