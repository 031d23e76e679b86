#pragma once
// How a screen keeps its pixels in an image (bits per pixel, byte order, where each colour
// channel sits, how rows are padded), and rows of such pixels turned into the 8-bit blue, green
// and red the screen shows, as 32-bit pixels 0xFFRRGGBB (Format_RGB32).
#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <optional>

class UkladPikseli {
public:
    // 32 bits a pixel in this machine's byte order, red, green and blue a byte each from the
    // high end: what Format_RGB32 keeps, and what most screens hand out.
    UkladPikseli();

    // `bity` bits a pixel (16, 24 or 32), the most significant byte first or last, the channels'
    // masks within the pixel's value, rows padded to a multiple of `wyrownanie` bits. Nothing
    // for a layout this cannot read: other sizes of pixel, a mask empty, in pieces, or reaching
    // beyond the pixel.
    static std::optional<UkladPikseli> z(int bity, bool najpierwStarszy, std::uint32_t czerwony,
                                         std::uint32_t zielony, std::uint32_t niebieski, int wyrownanie);

    int bajtyPiksela() const { return bajty_; }
    // Bytes from one row of `szer` pixels to the next.
    std::size_t bajtyWiersza(int szer) const;

    // Turns `n` pixels read from `wiersz` into `d`. Rows are aligned as the server hands them out
    // (the common layout reads them as 32-bit words).
    void przepisz(const std::uint8_t* wiersz, std::uint32_t* d, int n) const {
        if (wprost_) {
            // The sampling tick's path: X leaves the fourth byte 0, Qt wants it 0xFF.
            const auto* p = reinterpret_cast<const std::uint32_t*>(wiersz);
            for (int x = 0; x < n; ++x)
                d[x] = p[x] | 0xFF000000u;
            return;
        }
        przelicz(wiersz, d, n);
    }
    // Whether pixels are copied as they are, with only the fourth byte set.
    bool wprost() const { return wprost_; }

private:
    // Where a channel's 8 bits come from: (pixel >> przesuniecie) & maska picks the top bits (at
    // most 8) and `wartosci` widens fewer than 8 to 8 the way the screen shows them.
    struct Kanal {
        int przesuniecie = 0;
        std::uint32_t maska = 0xFF;
        std::array<std::uint8_t, 256> wartosci{};
    };
    static std::optional<Kanal> kanal(std::uint32_t maska, int bity);
    void przelicz(const std::uint8_t* wiersz, std::uint32_t* d, int n) const;
    template <int Bajty, bool NajpierwStarszy>
    void przeliczJak(const std::uint8_t* wiersz, std::uint32_t* d, int n) const;

    int bajty_ = 4;
    bool najpierwStarszy_ = std::endian::native == std::endian::big;
    int wyrownanie_ = 32;
    bool wprost_ = true;
    Kanal r_, g_, b_;
};
