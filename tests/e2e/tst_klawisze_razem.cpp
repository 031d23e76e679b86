// Two toggles of one command button within a millisecond or two, as raw key events reach the
// program with no gap between them (Ctrl pressed and let go twice, Shift likewise): whatever paths
// the two repaints take, the button must end up drawn in the state it is in. Held for a letter,
// the modifier toggles nothing, and the button stays drawn as it was.
#include "program_pod_x.h"
#include <QFile>
#include <QRect>
#include <cstdlib>
#include <memory>
#include <xcb/xcb.h>
#include <xcb/xtest.h>

namespace {

using Odp = std::unique_ptr<void, decltype(&std::free)>;

constexpr std::uint32_t ControlL = 0xffe3, ShiftL = 0xffe1, LiteraA = 0x61, LiteraC = 0x63;

class TstKlawiszeRazem : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void buttonDrawnAsItStands_data();
    void buttonDrawnAsItStands();

private:
    xcb_keycode_t kod(std::uint32_t keysym) const;
    void klawisz(xcb_keycode_t k, bool wcisniety);
    // The button's pixels as the screen shows them now.
    QImage wyglad(const QRect& przycisk);

    e2e::ProgramPodX program;
    xcb_connection_t* x = nullptr;
    xcb_window_t okno = 0;
    std::vector<std::pair<xcb_keycode_t, std::uint32_t>> klawisze;
};

void TstKlawiszeRazem::initTestCase() {
    QVERIFY(program.uruchom());
    okno = program.okno().toUInt();
    QVERIFY(okno);
    x = xcb_connect(nullptr, nullptr);
    QVERIFY(!xcb_connection_has_error(x));
    Odp wersja(xcb_test_get_version_reply(x, xcb_test_get_version(x, 2, 2), nullptr), &std::free);
    QVERIFY2(wersja, "the X server has no XTEST");
    const xcb_setup_t* setup = xcb_get_setup(x);
    const int ile = setup->max_keycode - setup->min_keycode + 1;
    Odp mapa(xcb_get_keyboard_mapping_reply(
                 x, xcb_get_keyboard_mapping(x, setup->min_keycode, std::uint8_t(ile)), nullptr),
             &std::free);
    QVERIFY(mapa);
    auto* m = static_cast<xcb_get_keyboard_mapping_reply_t*>(mapa.get());
    const xcb_keysym_t* symbole = xcb_get_keyboard_mapping_keysyms(m);
    for (int i = 0; i < ile; ++i)
        klawisze.emplace_back(xcb_keycode_t(setup->min_keycode + i), symbole[i * m->keysyms_per_keycode]);
    // The pointer away from the buttons, so that neither is lit.
    QVERIFY(program.wskaz(QPoint(100, 300)));
}

void TstKlawiszeRazem::cleanupTestCase() {
    if (x)
        xcb_disconnect(x);
    program.zamknij();
}

xcb_keycode_t TstKlawiszeRazem::kod(std::uint32_t keysym) const {
    for (const auto& [k, s] : klawisze)
        if (s == keysym)
            return k;
    return 0;
}

void TstKlawiszeRazem::klawisz(xcb_keycode_t k, bool wcisniety) {
    xcb_test_fake_input(x, wcisniety ? XCB_KEY_PRESS : XCB_KEY_RELEASE, k, XCB_CURRENT_TIME, XCB_NONE, 0, 0,
                        0);
}

QImage TstKlawiszeRazem::wyglad(const QRect& p) {
    Odp r(xcb_get_image_reply(x,
                              xcb_get_image(x, XCB_IMAGE_FORMAT_Z_PIXMAP, okno, std::int16_t(p.x()),
                                            std::int16_t(p.y()), std::uint16_t(p.width()),
                                            std::uint16_t(p.height()), ~0u),
                              nullptr),
          &std::free);
    if (!r)
        return {};
    auto* obraz = static_cast<xcb_get_image_reply_t*>(r.get());
    // 32 bits a pixel on the test's 24-bit screen.
    return QImage(xcb_get_image_data(obraz), p.width(), p.height(), p.width() * 4, QImage::Format_RGB32)
        .copy();
}

void TstKlawiszeRazem::buttonDrawnAsItStands_data() {
    QTest::addColumn<QRect>("przycisk"); // in the window's client area
    QTest::addColumn<quint32>("modyfikator");
    QTest::addColumn<quint32>("litera");
    // Both buttons start latched (the defaults), so the first toggle lets the button go at once
    // and the second latches it again.
    QTest::newRow("magnifier: Ctrl then C") << QRect(64, 17, 62, 59) << quint32(ControlL) << quint32(LiteraC);
    QTest::newRow("pipette: Shift then A") << QRect(1, 17, 62, 59) << quint32(ShiftL) << quint32(LiteraA);
}

void TstKlawiszeRazem::buttonDrawnAsItStands() {
    QFETCH(QRect, przycisk);
    QFETCH(quint32, modyfikator);
    QFETCH(quint32, litera);
    const xcb_keycode_t mod = kod(modyfikator), lit = kod(litera);
    QVERIFY(mod && lit);
    const auto czekaj_na = [&](const QImage& wzor) {
        return QTest::qWaitFor([&] { return wyglad(przycisk) == wzor; }, 3000);
    };

    // The two looks, from one toggle each way with the modifier alone.
    QTest::qWait(300);
    const QImage zatrzasniety = wyglad(przycisk);
    QVERIFY(!zatrzasniety.isNull());
    klawisz(mod, true);
    klawisz(mod, false);
    xcb_flush(x);
    QVERIFY(QTest::qWaitFor([&] { return wyglad(przycisk) != zatrzasniety; }, 3000));
    QTest::qWait(300);
    const QImage puszczony = wyglad(przycisk);
    klawisz(mod, true);
    klawisz(mod, false);
    xcb_flush(x);
    QVERIFY(czekaj_na(zatrzasniety));

    // The modifier alone twice (lets go, latches again), then held for the letter (nothing), all in
    // one write.
    constexpr int proby = 50;
    int zle = 0;
    for (int i = 0; i < proby; ++i) {
        klawisz(mod, true);
        klawisz(mod, false);
        klawisz(mod, true);
        klawisz(mod, false);
        klawisz(mod, true);
        klawisz(lit, true);
        klawisz(lit, false);
        klawisz(mod, false);
        xcb_flush(x);
        // Every repaint asked for has long reached the screen by then.
        QTest::qWait(120);
        if (wyglad(przycisk) != zatrzasniety) {
            ++zle;
            // Drawn wrong until something repaints it: a toggle each way puts it right again.
            klawisz(mod, true);
            klawisz(mod, false);
            xcb_flush(x);
            QVERIFY(czekaj_na(puszczony));
            klawisz(mod, true);
            klawisz(mod, false);
            xcb_flush(x);
            QVERIFY(czekaj_na(zatrzasniety));
        }
    }
    QCOMPARE(zle, 0);
}

} // namespace

QTEST_GUILESS_MAIN(TstKlawiszeRazem)
#include "tst_klawisze_razem.moc"
