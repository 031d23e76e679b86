#pragma once
// The test streams' picture: every pixel of both streams its own colour (0xRRGGBB), so that a
// colour on the window tells which pixel it came from.
#include <cstdint>

inline std::uint32_t kolor_pikselu(int strumien, int x, int y) {
    const std::uint32_t b = std::uint32_t(strumien * 128 + (x >> 8) * 16 + (y >> 8)) & 0xFF;
    return std::uint32_t(x & 0xFF) << 16 | std::uint32_t(y & 0xFF) << 8 | b;
}
