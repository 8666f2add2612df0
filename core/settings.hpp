// Every setting the editor reads and writes, as one table, and the rules that
// turn a setting value into what a control shows and back.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "core/search.hpp"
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
inline constexpr std::array<SettingSpec, kSettingCount> kSettings = [] {
    using enum Kind;
    using L = Line;
    // List items shared by several lists.
    constexpr std::string_view kFontSizes = "4\n6\n8\n9\n10\n11\n12\n14\n16\n18";
    constexpr std::string_view kBeforeDivider = "1\n2\n3";
    constexpr std::string_view kAfterDivider = "1\n2\n3\n4\n5\n6\n7\n8\n9";

    return std::array<SettingSpec, kSettingCount>{{
        {"minimap.moveNumbers", L::minimap, "moveNumbers", Boolean, 1, 2, ""},
        {"minimap.alpha", L::minimap, "alpha", Alpha, 3, 0, "",
         "10\n20\n30\n40\n50\n60\n70\n80\n90\n100"},
        {"minimap.showViewDirection", L::minimap, "showViewDirection", Boolean, 4, 0, ""},
        {"minimap.viewDirectionColor", L::minimap, "viewDirectionColor", Colour, 5, 0, "0x"},
        {"minimap.showDead", L::minimap, "showDead", Boolean, 6, 0, ""},
        {"minimap.showTarget", L::minimap, "showTarget", Boolean, 7, 0, ""},
        {"minimap.targetColor", L::minimap, "targetColor", Colour, 8, 0, "0x"},

        {"friendlyIcon.showName", L::friendlyIcon, "showName", Boolean, 1, 0, ""},
        {"friendlyIcon.fontSize", L::friendlyIcon, "fontSize", Number, 2, 0, "", kFontSizes},
        {"friendlyIcon.nameLen1", L::friendlyIcon, "nameLen1", Number, 3, 0, "", kBeforeDivider},
        {"friendlyIcon.nameLen2", L::friendlyIcon, "nameLen2", Number, 4, 0, "", kAfterDivider},
        {"friendlyIcon.color", L::friendlyIcon, "color", Colour, 5, 0, "0x"},
        {"friendlyIcon.sameDivisionColor", L::friendlyIcon, "sameDivisionColor", Colour, 7, 0,
         "0x"},

        {"enemyIcon.showName", L::enemyIcon, "showName", Boolean, 1, 0, ""},
        {"enemyIcon.showInvisible", L::enemyIcon, "showInvisible", Boolean, 2, 0, ""},
        {"enemyIcon.fontSize", L::enemyIcon, "fontSize", Number, 3, 0, "", kFontSizes},
        {"enemyIcon.nameLen1", L::enemyIcon, "nameLen1", Number, 4, 0, "", kBeforeDivider},
        {"enemyIcon.nameLen2", L::enemyIcon, "nameLen2", Number, 5, 0, "", kAfterDivider},
        {"enemyIcon.color", L::enemyIcon, "color", Colour, 6, 0, "0x"},
        {"enemyIcon.invisibleColor", L::enemyIcon, "invisibleColor", Colour, 7, 0, "0x"},
        {"enemyIcon.showTargetDirection", L::enemyIcon, "showTargetDirection", Boolean, 8, 0, ""},
        {"enemyIcon.targetDirectionColor", L::enemyIcon, "targetDirectionColor", Colour, 9, 0,
         "0x"},

        {"colorBlind.enable", L::colorBlind, "enable", Boolean, 1, 0, ""},
        {"colorBlind.enemyColor", L::colorBlind, "enemyColor", Colour, 2, 0, "0x"},
        {"colorBlind.friendlyColor", L::colorBlind, "friendlyColor", Colour, 3, 0, "0x"},
        {"colorBlind.sameDivisionColor", L::colorBlind, "sameDivisionColor", Colour, 4, 0, "0x"},
        {"colorBlind.teamKillerColor", L::colorBlind, "teamKillerColor", Colour, 5, 0, "0x"},

        {"self.shipVisCircleColor", L::self, "shipVisCircleColor", Colour, 1, 0, "0x"},
        {"self.airVisCircleColor", L::self, "airVisCircleColor", Colour, 2, 0, "0x"},
        {"self.showVisibilityCircle", L::self, "showVisibilityCircle", Word, 3, 0, "",
         "all\nship\nair\nnone"},

        {"filter.showEnemy", L::filter, "showEnemy", Boolean, 1, 0, ""},
        {"filter.showFriendly", L::filter, "showFriendly", Boolean, 2, 0, ""},
        {"filter.showDivision", L::filter, "showDivision", Boolean, 3, 0, ""},
        {"filter.showDead", L::filter, "showDead", Boolean, 4, 0, ""},
        {"filter.showTk", L::filter, "showTk", Boolean, 5, 0, ""},

        {"deathLog.friendlyColor", L::deathLog, "friendlyColor", Colour, 1, 0, "#"},
        {"deathLog.enemyColor", L::deathLog, "enemyColor", Colour, 2, 0, "#"},

        {"vectorcrosshair.horLineColor", L::vectorcrosshair, "horLineColor", Colour, 1, 0, "0x"},
        {"vectorcrosshair.vertLineColor", L::vectorcrosshair, "vertLineColor", Colour, 2, 0, "0x"},
        {"vectorcrosshair.textColor", L::vectorcrosshair, "textColor", Colour, 3, 0, "0x"},
        {"vectorcrosshair.textFontSize", L::vectorcrosshair, "textFontSize", Number, 4, 0, "",
         kFontSizes},
        {"vectorcrosshair.lineThickness", L::vectorcrosshair, "lineThickness", Number, 5, 0, "",
         "1\n2\n3\n4"},
        {"vectorcrosshair.tickHeight", L::vectorcrosshair, "tickHeight", Number, 6, 0, "",
         "4\n6\n8\n10\n12\n14\n16\n18"},
        {"vectorcrosshair.centralAreaSpace", L::vectorcrosshair, "centralAreaSpace", Number, 7, 0,
         "", "0.01\n0.02\n0.03"},
        {"vectorcrosshair.tickSize", L::vectorcrosshair, "tickSize", Number, 8, 0, "",
         "0.1\n0.2\n0.3\n0.4\n0.5\n0.6\n0.7\n0.8\n0.9\n1.0"},
        {"vectorcrosshair.middleTicksCount", L::vectorcrosshair, "middleTicksCount", Number, 9, 0,
         "", "0\n1\n2\n3\n4\n5"},

        {"fpscrosshair.image", L::fpscrosshair, "image", Image, 1, 0, "", "builtin\nvector"},
        {"fpscrosshair.removeVertical", L::fpscrosshair, "removeVertical", Boolean, 2, 0, ""},

        {"arcadecrosshair.image", L::arcadecrosshair, "image", Image, 1, 0, "", "builtin"},
    }};
}();

// The row of a setting key, or nothing.
constexpr std::optional<std::size_t> findSetting(std::string_view key) {
    for (std::size_t i = 0; i < kSettings.size(); ++i) {
        if (kSettings[i].key == key) {
            return i;
        }
    }
    return std::nullopt;
}

// The row of a setting key, found while the program is built: a key that is
// not in the table does not build.
consteval std::size_t settingIndex(std::string_view key) {
    const std::optional<std::size_t> row = findSetting(key);
    if (!row) {
        throw "not a setting key"; // not a constant expression: the build fails here
    }
    return *row;
}

// A setting named in a table of the window code, checked while the program is
// built. Empty for rows that show no setting.
class SettingKey {
public:
    static constexpr std::size_t kNone = kSettingCount;

    constexpr SettingKey() = default;
    // Implicit, so that tables write the key alone.
    consteval SettingKey(const char* key) : m_index(settingIndex(key)) {}

    constexpr bool empty() const { return m_index == kNone; }
    constexpr std::size_t index() const { return m_index; }
    constexpr std::string_view key() const {
        return empty() ? std::string_view() : kSettings[m_index].key;
    }
    constexpr const SettingSpec& spec() const { return kSettings[m_index]; }
    // The key, where the window code names widgets or compares keys.
    constexpr operator std::string_view() const { return key(); }

    friend constexpr bool operator==(SettingKey, SettingKey) = default;

private:
    std::size_t m_index = kNone;
};

// The markers a setting is read by: its value follows `attribute="`, and a
// colour's swatch digits follow `attribute="` + prefix.
constexpr AttributeMarker valueMarker(const SettingSpec& setting) {
    return {setting.attribute, {}};
}
constexpr AttributeMarker swatchMarker(const SettingSpec& setting) {
    return {setting.attribute, setting.prefix};
}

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

// The length of the well-formed UTF-8 sequence at the start of `text` (the
// shortest form, no surrogate, at most U+10FFFF), with its code point in
// `codePoint`; 0 when the bytes there are not one.
std::size_t utf8Sequence(std::string_view text, char32_t& codePoint);

// The one rule for a value a user gives, in the editor and on the command
// line: well-formed UTF-8 of characters XML allows (no U+FFFE, U+FFFF or
// surrogate), none of them a control character (below U+0020, U+007F to
// U+009F) nor '"', '<', '>' or '&', the characters that would end an
// attribute early or break the file's markup. Values read from the file are
// never checked: they pass through as they are.
bool isSafeValue(std::string_view value);

} // namespace vyx
