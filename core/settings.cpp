/*
 * Converts setting values between text and numbers, independent of the locale, and tests which
 * characters a given value may hold. readNumber gathers digits into one literal that literalValue
 * hands to from_chars, decimalForm prints a double without an exponent, and the two alpha
 * functions chain both around a factor of 100. The character test walks a value by the lengths
 * that utf8Sequence returns. Nothing is kept between calls.
 */
#include "core/settings.hpp"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <system_error>

namespace vyx {

namespace {

// The power of ten written after an 'e' at `at`: a whole number with an
// optional sign (its digits beyond 100000 no longer counted).
long exponentAt(std::string_view text, std::size_t at) {
    bool negative = false;
    if (at < text.size() && (text[at] == '-' || text[at] == '+')) {
        negative = text[at] == '-';
        ++at;
    }
    long exponent = 0;
    for (; at < text.size() && text[at] >= '0' && text[at] <= '9'; ++at) {
        // A further digit counts only while the number is below 100000, so the largest result is
        // 99999 * 10 + 9 = 999999 and a long run of digits cannot overflow.
        if (exponent < 100000) {
            exponent = exponent * 10 + (text[at] - '0');
        }
    }
    return negative ? -exponent : exponent;
}

// The value of the gathered decimal `literal` scaled by 10 to `exponent`,
// converted once (so correctly rounded); out of range is infinite or zero.
double literalValue(std::string literal, long exponent) {
    literal += 'e';
    literal += std::to_string(exponent);
    double value = 0;
    const char* first = literal.data();
    if (*first == '-') {
        ++first;
    }
    const auto [end, ec] = std::from_chars(first, literal.data() + literal.size(), value);
    (void)end;
    if (ec == std::errc::result_out_of_range) {
        value = exponent > 0 ? HUGE_VAL : 0.0;
    }
    return literal[0] == '-' ? -value : value;
}

} // namespace

double readNumber(std::string_view text) {
    // The digits are gathered into a plain decimal literal and converted once,
    // so the result is correctly rounded and independent of the locale.
    std::string literal;
    std::size_t i = 0;
    if (!text.empty() && text[0] == '-') {
        literal.push_back('-');
        i = 1;
    }
    bool inFraction = false;
    bool anyDigit = false;
    long exponent = 0;
    for (; i < text.size(); ++i) {
        const char c = text[i];
        if (c >= '0' && c <= '9') {
            literal.push_back(c);
            anyDigit = true;
        } else if (c == '.') {
            if (inFraction) {
                break;
            }
            inFraction = true;
            literal.push_back('.');
        } else if (c == 'e' || c == 'E') {
            exponent = exponentAt(text, i + 1);
            break;
        }
    }
    // Without a digit the literal would be empty, "-" or ".", which from_chars cannot convert.
    if (!anyDigit) {
        return 0;
    }
    return literalValue(literal, exponent);
}

std::string decimalForm(double value) {
    // NaN and infinity have to leave early: to_chars writes them without an 'e', and the loop
    // below stops at nothing else.
    if (value == 0 || std::isnan(value)) {
        return "0";
    }
    if (std::isinf(value)) {
        return value < 0 ? "-inf" : "inf";
    }
    // Fifteen significant digits and their decimal exponent.
    char buf[64];
    // Fourteen digits after the point and one before it hide binary rounding: 0.07 * 100 is
    // 7.000000000000001 as a double and comes out as "7". The last byte of buf is held back for
    // the terminator that atoi needs.
    const auto res = std::to_chars(buf, buf + sizeof buf - 1, std::fabs(value),
                                   std::chars_format::scientific, 14);
    *res.ptr = '\0';
    std::string digits;
    const char* p = buf;
    for (; *p != 'e'; ++p) {
        if (*p != '.') {
            digits.push_back(*p);
        }
    }
    const int exponent = std::atoi(p + 1);
    while (digits.size() > 1 && digits.back() == '0') {
        digits.pop_back();
    }
    std::string out = value < 0 ? "-" : "";
    // The count of digits before the point, which picks the layout. 90 has digits "9" and count 2,
    // so one zero is appended; 12.5 has "125" and 2, so the point goes after "12"; 0.05 has "5"
    // and -1, so one zero follows "0.".
    const int wholeDigits = exponent + 1;
    if (wholeDigits <= 0) {
        out += "0.";
        out.append(static_cast<std::size_t>(-wholeDigits), '0');
        out += digits;
    } else if (static_cast<std::size_t>(wholeDigits) >= digits.size()) {
        out += digits;
        out.append(static_cast<std::size_t>(wholeDigits) - digits.size(), '0');
    } else {
        out += digits.substr(0, static_cast<std::size_t>(wholeDigits));
        out += '.';
        out += digits.substr(static_cast<std::size_t>(wholeDigits));
    }
    return out;
}

std::string alphaPercent(std::string_view value) {
    return decimalForm(readNumber(value) * 100);
}

std::string alphaFraction(std::string_view percent) {
    return decimalForm(readNumber(percent) / 100);
}

std::size_t utf8Sequence(std::string_view text, char32_t& codePoint) {
    if (text.empty()) {
        return 0;
    }
    const auto b0 = static_cast<unsigned char>(text[0]);
    std::size_t length;
    char32_t cp;
    // The smallest code point that needs this length. E0 82 A9 decodes to U+00A9, below 0x800, and
    // is refused as a longer spelling of C2 A9.
    char32_t least;
    if (b0 < 0x80) {
        codePoint = b0;
        return 1;
    } else if (b0 >= 0xC2 && b0 <= 0xDF) {
        length = 2;
        cp = b0 & 0x1Fu;
        least = 0x80;
    } else if (b0 >= 0xE0 && b0 <= 0xEF) {
        length = 3;
        cp = b0 & 0x0Fu;
        least = 0x800;
    } else if (b0 >= 0xF0 && b0 <= 0xF4) {
        length = 4;
        cp = b0 & 0x07u;
        least = 0x10000;
    } else {
        return 0; // a continuation byte, an overlong lead (C0, C1) or beyond U+10FFFF
    }
    if (text.size() < length) {
        return 0;
    }
    for (std::size_t i = 1; i < length; ++i) {
        const auto b = static_cast<unsigned char>(text[i]);
        if ((b & 0xC0u) != 0x80u) {
            return 0;
        }
        cp = (cp << 6) | (b & 0x3Fu);
    }
    if (cp < least || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) {
        return 0;
    }
    codePoint = cp;
    return length;
}

bool isSafeValue(std::string_view value) {
    while (!value.empty()) {
        char32_t c = 0;
        // A failed decode has to end the walk, since removing 0 bytes would repeat it forever. An
        // empty value never gets here and passes.
        const std::size_t n = utf8Sequence(value, c);
        if (n == 0 || c < 0x20 || (c >= 0x7F && c <= 0x9F) || c == 0xFFFE || c == 0xFFFF ||
            c == '"' || c == '<' || c == '>' || c == '&') {
            return false;
        }
        value.remove_prefix(n);
    }
    return true;
}

} // namespace vyx
