// Every setting the editor reads and writes, as one table, and the rules that
// turn a setting value into what a control shows and back.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "core/templates.hpp"

namespace vyx {

enum class Kind : std::uint8_t {
    Boolean, // "true" / "false"; shown checked unless exactly "false"
    Alpha,   // a fraction in the file, a percentage in the list
    Number,  // list text of a number, written as it stands
    Word,    // list text, one of the list's words, written as it stands
    Image,   // list text: "./images/" + a file name, or one of the list's words
    Colour,  // prefix + hex digits
};

struct SettingSpec {
    std::string_view key; // "element.attribute", the name the command line uses
    Line line;
    std::string_view attribute;
    Kind kind;
    std::uint8_t placeholder;  // %n of the line template
    std::uint8_t placeholder2; // a second %n fed the same value, or 0
    std::string_view prefix;   // colour prefix ("0x" or "#"), empty for other kinds
    std::string_view items{};  // the list's item texts, one a line, for list kinds
};

inline constexpr std::size_t kSettingCount = 49;

// In line order, and within a line in placeholder order.
extern const std::array<SettingSpec, kSettingCount> kSettings;

std::optional<std::size_t> findSetting(std::string_view key);

// What a setting takes, in words: "true or false", "0x and six hex digits",
// "one of: all, ship, air, none".
std::string valueForm(const SettingSpec& setting);

// Markers of a setting: `attribute="` and, for colours, `attribute="` + prefix.
std::string_view valueMarker(std::size_t setting);
std::string_view swatchMarker(std::size_t setting);

// Boolean rule: checked unless the text is exactly "false".
constexpr bool shownChecked(std::string_view value) {
    return value != "false";
}
constexpr std::string_view booleanText(bool checked) {
    return checked ? "true" : "false";
}

// Number reading of the transparency: an optional leading '-', digits with
// the first '.' starting the fraction, a second '.' ending the number, 'e'/'E'
// scaling by the power of ten written after it, and every other character
// skipped ("0,9" reads as 9). Empty text is 0.
double readNumber(std::string_view text);

// Decimal form: rounded to 15 significant digits, '.' as separator, no
// exponent, no trailing zeros ("0.9", "90", "1").
std::string decimalForm(double value);

// What the transparency list shows for a setting value ("0.9" -> "90") and the
// setting value a picked item gives ("70" -> "0.7").
std::string alphaPercent(std::string_view value);
std::string alphaFraction(std::string_view percent);

// True unless the text holds '"', '<', '>', '&' or a byte below 0x20: the
// characters that would end an attribute early or break the file's markup.
bool isSafeValue(std::string_view value);

} // namespace vyx
