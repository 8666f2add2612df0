/*
 * Converts between hex digit text and an integer, one four-bit digit at a time, and keeps no
 * state.
 */
#include "core/colour.hpp"

namespace vyx {

std::uint32_t parseHex(std::string_view digits) {
    std::uint32_t value = 0;
    for (const char c : digits) {
        std::uint32_t d = 0;
        if (c >= '0' && c <= '9') {
            d = static_cast<std::uint32_t>(c - '0');
        } else if (c >= 'a' && c <= 'f') {
            d = static_cast<std::uint32_t>(c - 'a' + 10);
        } else if (c >= 'A' && c <= 'F') {
            d = static_cast<std::uint32_t>(c - 'A' + 10);
        } else {
            break;
        }
        value = value * 16 + d;
    }
    return value;
}

std::string formatHex(std::uint32_t colour) {
    static constexpr char kDigits[] = "0123456789ABCDEF";
    std::string out;
    // The body runs once even for 0, so a digit is always written; 0xFF gives "FF" here and the
    // padding below makes it "0000FF".
    do {
        out.insert(out.begin(), kDigits[colour & 0xF]);
        colour >>= 4;
    } while (colour != 0);
    if (out.size() < 6) {
        out.insert(0, 6 - out.size(), '0');
    }
    return out;
}

} // namespace vyx
