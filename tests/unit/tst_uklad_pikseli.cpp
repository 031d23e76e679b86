// Screen pixels in every layout a true-colour X screen hands out become the 8-bit colour the
// screen shows; rows are padded as the server pads them; layouts that cannot be read are refused.
#include "screen/x11/uklad_pikseli.h"
#include <QTest>
#include <bit>
#include <cstring>
#include <vector>

namespace {
// One row's arguments for building an UkladPikseli. The defaults describe 32-bit pixels with red
// in the high colour byte, so a row such as Uklad{24} changes the pixel size and keeps the masks
// and padding.
struct Uklad {
    int bity = 32;
    bool najpierwStarszy = false;
    std::uint32_t r = 0xFF0000, g = 0xFF00, b = 0xFF;
    int wyrownanie = 32;
};
} // namespace
// QTest columns carry their values by meta type, and the macro has to stand at global scope,
// outside the unnamed namespace.
Q_DECLARE_METATYPE(Uklad)

class TstUkladPikseli : public QObject {
    Q_OBJECT
private slots:
    void przepisz_data();
    void przepisz();
    void odrzucony_data();
    void odrzucony();
    void bajtyWiersza_data();
    void bajtyWiersza();
};

void TstUkladPikseli::przepisz_data() {
    QTest::addColumn<Uklad>("uklad");
    QTest::addColumn<QByteArray>("bajty"); // the pixels as the server sends them
    QTest::addColumn<QList<quint32>>("wynik");
    QTest::addColumn<bool>("wprost");
    const Uklad u888;
    // The byte arrays are given an explicit length because they contain zero bytes, at which a
    // plain C string would end. This is the one layout expected to be wprost, and just on a
    // little-endian host, where the bytes already form 0xRRGGBB in memory.
    QTest::newRow("32 bpp, least significant byte first: as it is, the fourth byte set")
        << u888 << QByteArray("\x56\x34\x12\x00\xff\xff\xff\x00", 8) << QList<quint32>{0xFF123456, 0xFFFFFFFF}
        << (std::endian::native == std::endian::little);
    // The unused byte need not be zero: 7f 00 00 01 reads as 0x7F000001, and its 7f is replaced by
    // the opaque FF.
    QTest::newRow("32 bpp, most significant byte first")
        << Uklad{32, true} << QByteArray("\x00\x12\x34\x56\x7f\x00\x00\x01", 8)
        << QList<quint32>{0xFF123456, 0xFF000001} << false;
    // The pixel reads as 0x00123456, so the mask 0xFF picks 0x56 as red and the result has red and
    // blue exchanged.
    QTest::newRow("32 bpp, red in the low byte")
        << Uklad{32, false, 0xFF, 0xFF00, 0xFF0000} << QByteArray("\x56\x34\x12\x00", 4)
        << QList<quint32>{0xFF563412} << false;
    // Depth 30: 2-10-10-10; red 0x3FF, green 0x204 (top 8 bits 0x81), blue 3 (top 8 bits 0).
    const Uklad u101010{32, false, 0x3FF00000, 0xFFC00, 0x3FF};
    // The low two bits are dropped, not rounded: blue 3 of 1023 would round to 1 on the 255 scale,
    // yet 0 is expected.
    QTest::newRow("depth 30: the top 8 of 10 bits")
        << u101010 << QByteArray("\x03\x10\xf8\x3f", 4) << QList<quint32>{0xFFFF8100} << false;
    // The masks apply to the assembled number 0x3FF81003, so they are the same as in the row above
    // although the bytes are reversed.
    QTest::newRow("depth 30, most significant byte first")
        << Uklad{32, true, 0x3FF00000, 0xFFC00, 0x3FF} << QByteArray("\x3f\xf8\x10\x03", 4)
        << QList<quint32>{0xFFFF8100} << false;
    // 5-6-5: 5 bits abcde show as abcdeabc, 6 bits abcdef as abcdefab.
    const Uklad u565{16, false, 0xF800, 0x7E0, 0x1F};
    QTest::newRow("16 bpp 5-6-5: full channels read 255, empty 0")
        << u565 << QByteArray("\xff\xff\x00\x00\x00\xf8\xe0\x07\x1f\x00", 10)
        << QList<quint32>{0xFFFFFFFF, 0xFF000000, 0xFFFF0000, 0xFF00FF00, 0xFF0000FF} << false;
    // The pixels are 0x0800, 0x0020 and 0x0001. A 5-bit 1 becomes 00001000, which is 8, and a
    // 6-bit 1 becomes 00000100, which is 4.
    QTest::newRow("16 bpp 5-6-5: the lowest step of each channel")
        << u565 << QByteArray("\x00\x08\x20\x00\x01\x00", 6)
        << QList<quint32>{0xFF080000, 0xFF000400, 0xFF000008} << false;
    QTest::newRow("16 bpp 5-6-5: the top bits repeated below") // 16, 32, 16 -> 0x84, 0x82, 0x84
        << u565 << QByteArray("\x10\x84", 2) << QList<quint32>{0xFF848284} << false;
    QTest::newRow("16 bpp 5-6-5, most significant byte first")
        << Uklad{16, true, 0xF800, 0x7E0, 0x1F} << QByteArray("\x84\x10\x00\x01", 4)
        << QList<quint32>{0xFF848284, 0xFF000008} << false;
    // The bytes read as 0x7C30. Green has 5 bits here, so its 1 widens to 0x08 and not to the 0x04
    // of 5-6-5.
    QTest::newRow("16 bpp 5-5-5 (depth 15)") // red 31, green 1, blue 16
        << Uklad{16, false, 0x7C00, 0x3E0, 0x1F} << QByteArray("\x30\x7c", 2) << QList<quint32>{0xFFFF0884}
        << false;
    // The second pixel starts at byte 3, so pixels cannot be read as aligned 32-bit words.
    QTest::newRow("24 bpp, three bytes a pixel") << Uklad{24} << QByteArray("\x56\x34\x12\xcc\xbb\xaa", 6)
                                                 << QList<quint32>{0xFF123456, 0xFFAABBCC} << false;
    QTest::newRow("24 bpp, most significant byte first")
        << Uklad{24, true} << QByteArray("\x12\x34\x56", 3) << QList<quint32>{0xFF123456} << false;
}

void TstUkladPikseli::przepisz() {
    QFETCH(Uklad, uklad);
    QFETCH(QByteArray, bajty);
    QFETCH(QList<quint32>, wynik);
    QFETCH(bool, wprost);
    const auto u =
        UkladPikseli::z(uklad.bity, uklad.najpierwStarszy, uklad.r, uklad.g, uklad.b, uklad.wyrownanie);
    // This must pass before u is dereferenced, since a refused layout gives a value that tests
    // false.
    QVERIFY(u);
    QCOMPARE(u->wprost(), wprost);
    // Aligned as the server's rows are.
    std::vector<std::uint32_t> wiersz((bajty.size() + 3) / 4);
    // The vector is rounded up to whole words, so the 10 bytes of a five-pixel row take 3 words
    // and the last 2 bytes stay zero.
    std::memcpy(wiersz.data(), bajty.constData(), std::size_t(bajty.size()));
    // The filler has a top byte of 01, while the expected pixels have FF, so a pixel left
    // unwritten fails the comparison.
    QList<quint32> jest(wynik.size(), 0x01020304);
    u->przepisz(reinterpret_cast<const std::uint8_t*>(wiersz.data()), jest.data(), int(jest.size()));
    QCOMPARE(jest, wynik);
}

// Each row spoils one property and keeps the others valid, so a refusal points to a single rule.
void TstUkladPikseli::odrzucony_data() {
    QTest::addColumn<Uklad>("uklad");
    QTest::newRow("8 bpp (a colour map)") << Uklad{8, false, 0xE0, 0x1C, 0x3};
    QTest::newRow("an empty mask") << Uklad{32, false, 0xFF0000, 0, 0xFF};
    // 0xF0F000 has two separate runs of ones, bits 12 to 15 and 20 to 23, so no single shift
    // yields the channel.
    QTest::newRow("a mask in pieces") << Uklad{32, false, 0xF0F000, 0xF00, 0xFF};
    // 0xFF0000 needs bits 16 to 23, but a 16-bit pixel ends at bit 15.
    QTest::newRow("a mask beyond the pixel") << Uklad{16, false, 0xFF0000, 0xFF00, 0xFF};
    QTest::newRow("rows padded to no whole byte") << Uklad{32, false, 0xFF0000, 0xFF00, 0xFF, 4};
}

void TstUkladPikseli::odrzucony() {
    QFETCH(Uklad, uklad);
    QVERIFY(!UkladPikseli::z(uklad.bity, uklad.najpierwStarszy, uklad.r, uklad.g, uklad.b, uklad.wyrownanie));
}

void TstUkladPikseli::bajtyWiersza_data() {
    QTest::addColumn<Uklad>("uklad");
    QTest::addColumn<int>("szer");
    QTest::addColumn<int>("bajty");
    QTest::newRow("32 bpp: 4 bytes a pixel") << Uklad{} << 301 << 1204;
    // 27 pixels take 54 bytes, which are rounded up to the next multiple of 4, 56. With padding to
    // 16 bits, as in a later row, the 54 stay.
    QTest::newRow("16 bpp, odd width: padded to 32 bits")
        << Uklad{16, false, 0xF800, 0x7E0, 0x1F} << 27 << 56;
    QTest::newRow("16 bpp, even width: no padding") << Uklad{16, false, 0xF800, 0x7E0, 0x1F} << 28 << 56;
    QTest::newRow("16 bpp, padded to 16 bits") << Uklad{16, false, 0xF800, 0x7E0, 0x1F, 16} << 27 << 54;
    QTest::newRow("24 bpp, one pixel: padded to 32 bits") << Uklad{24} << 1 << 4;
    QTest::newRow("24 bpp, padded to 8 bits") << Uklad{24, false, 0xFF0000, 0xFF00, 0xFF, 8} << 5 << 15;
}

void TstUkladPikseli::bajtyWiersza() {
    QFETCH(Uklad, uklad);
    QFETCH(int, szer);
    const auto u =
        UkladPikseli::z(uklad.bity, uklad.najpierwStarszy, uklad.r, uklad.g, uklad.b, uklad.wyrownanie);
    QVERIFY(u);
    // QTEST reads the column as the type of the value given, so the cast has to match the int
    // column.
    QTEST(int(u->bajtyWiersza(szer)), "bajty");
}

QTEST_GUILESS_MAIN(TstUkladPikseli)
#include "tst_uklad_pikseli.moc"
