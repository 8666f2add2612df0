// Colour value forms: the colour value text (prefix + hex digits), the hex
// digits, the colour integer 0xRRGGBB and the platform colour 0xBBGGRR.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace vyx {

// Hex digits to a colour integer: ASCII letters are lower-cased, digits are
// taken until the first character that is not one (modulo 2^32); no prefix is
// recognised, so "0x12" is 0.
std::uint32_t parseHex(std::string_view digits);

// Upper-case hex, zero-padded to at least six digits.
std::string formatHex(std::uint32_t colour);

// Exchanges the lowest and the third byte (RRGGBB <-> BBGGRR).
constexpr std::uint32_t swapRedBlue(std::uint32_t c) {
    return (c & 0xFF00FF00u) | ((c & 0xFFu) << 16) | ((c >> 16) & 0xFFu);
}

// The 0xRRGGBB a swatch shows for these hex digits: only the low 24 bits of
// the parsed value count, so "ff" is blue and a seven-digit text shows its
// last six digits.
constexpr std::uint32_t swatchRgb(std::uint32_t colour) {
    return colour & 0xFFFFFFu;
}

} // namespace vyx
