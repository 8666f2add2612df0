/*
 * Checks the colour helpers: reading hex text into a 32-bit number, writing it back as text, and
 * reordering or masking its bytes. The last checks pass parsed text straight to the swatch
 * function, so the two are tested together.
 */
#include <gtest/gtest.h>

#include "core/colour.hpp"

using namespace vyx;

TEST(Colour, ParseStopsAtFirstNonHexDigit) {
    const std::pair<std::string_view, std::uint32_t> cases[] = {
        {"ffff00", 0xFFFF00},
        {"FfFf00", 0xFFFF00},
        {"ff", 0xFF},
        {"ff00", 0xFF00},
        {"00ff00;", 0xFF00},
        {"0x12", 0},
        {"", 0},
        {"zz", 0},
        {"1234567", 0x1234567},
        {"123456789", 0x23456789}, // modulo 2^32
    };
    for (const auto& [text, value] : cases) {
        EXPECT_EQ(parseHex(text), value) << text;
    }
}

TEST(Colour, FormatAndPlatformOrder) {
    EXPECT_EQ(formatHex(0xFF0000), "FF0000");
    EXPECT_EQ(formatHex(0x1A), "00001A");
    EXPECT_EQ(formatHex(0x1234567), "1234567");
    EXPECT_EQ(formatHex(0xFFFFFFFF), "FFFFFFFF");
    EXPECT_EQ(swapRedBlue(0x112233), 0x332211u);
    // A second swap must undo the first, so the top byte 0xAB may not be lost on the way.
    EXPECT_EQ(swapRedBlue(swapRedBlue(0xAB123456)), 0xAB123456u);
    EXPECT_EQ(swatchRgb(parseHex("1234567")), 0x234567u); // the last six digits count
    EXPECT_EQ(swatchRgb(parseHex("ff")), 0x0000FFu);      // blue, not red
}
