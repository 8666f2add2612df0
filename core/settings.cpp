#include "core/settings.hpp"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <system_error>

namespace vyx {

namespace {
using enum Kind;
using L = Line;

// List items shared by several lists.
constexpr std::string_view kFontSizes = "4\n6\n8\n9\n10\n11\n12\n14\n16\n18";
constexpr std::string_view kBeforeDivider = "1\n2\n3";
constexpr std::string_view kAfterDivider = "1\n2\n3\n4\n5\n6\n7\n8\n9";
} // namespace

const std::array<SettingSpec, kSettingCount> kSettings = {{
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
    {"friendlyIcon.sameDivisionColor", L::friendlyIcon, "sameDivisionColor", Colour, 7, 0, "0x"},

    {"enemyIcon.showName", L::enemyIcon, "showName", Boolean, 1, 0, ""},
    {"enemyIcon.showInvisible", L::enemyIcon, "showInvisible", Boolean, 2, 0, ""},
    {"enemyIcon.fontSize", L::enemyIcon, "fontSize", Number, 3, 0, "", kFontSizes},
    {"enemyIcon.nameLen1", L::enemyIcon, "nameLen1", Number, 4, 0, "", kBeforeDivider},
    {"enemyIcon.nameLen2", L::enemyIcon, "nameLen2", Number, 5, 0, "", kAfterDivider},
    {"enemyIcon.color", L::enemyIcon, "color", Colour, 6, 0, "0x"},
    {"enemyIcon.invisibleColor", L::enemyIcon, "invisibleColor", Colour, 7, 0, "0x"},
    {"enemyIcon.showTargetDirection", L::enemyIcon, "showTargetDirection", Boolean, 8, 0, ""},
    {"enemyIcon.targetDirectionColor", L::enemyIcon, "targetDirectionColor", Colour, 9, 0, "0x"},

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
    {"vectorcrosshair.centralAreaSpace", L::vectorcrosshair, "centralAreaSpace", Number, 7, 0, "",
     "0.01\n0.02\n0.03"},
    {"vectorcrosshair.tickSize", L::vectorcrosshair, "tickSize", Number, 8, 0, "",
     "0.1\n0.2\n0.3\n0.4\n0.5\n0.6\n0.7\n0.8\n0.9\n1.0"},
    {"vectorcrosshair.middleTicksCount", L::vectorcrosshair, "middleTicksCount", Number, 9, 0, "",
     "0\n1\n2\n3\n4\n5"},

    {"fpscrosshair.image", L::fpscrosshair, "image", Image, 1, 0, "", "builtin\nvector"},
    {"fpscrosshair.removeVertical", L::fpscrosshair, "removeVertical", Boolean, 2, 0, ""},

    {"arcadecrosshair.image", L::arcadecrosshair, "image", Image, 1, 0, "", "builtin"},
}};

std::optional<std::size_t> findSetting(std::string_view key) {
    for (std::size_t i = 0; i < kSettings.size(); ++i) {
        if (kSettings[i].key == key) {
            return i;
        }
    }
    return std::nullopt;
}

namespace {

// "a, b, c" from item texts one a line.
std::string itemList(std::string_view items) {
    std::string list(items);
    for (std::size_t at = list.find('\n'); at != std::string::npos; at = list.find('\n', at)) {
        list.replace(at, 1, ", ");
    }
    return list;
}

} // namespace

std::string valueForm(const SettingSpec& setting) {
    switch (setting.kind) {
    case Kind::Boolean:
        return "true or false";
    case Kind::Alpha:
        return "a number from 0 to 1 (the editor shows 0.9 as 90 %)";
    case Kind::Number:
        return "a number (the editor lists " + itemList(setting.items) + ")";
    case Kind::Word:
        return "one of " + itemList(setting.items);
    case Kind::Image:
        return "a path, ./images/ and a file name, or one of " + itemList(setting.items);
    case Kind::Colour:
        return std::string(setting.prefix) + " and six hex digits";
    }
    return {};
}

namespace {

struct Markers {
    std::array<std::string, kSettingCount> value;
    std::array<std::string, kSettingCount> swatch;
    Markers() {
        for (std::size_t i = 0; i < kSettingCount; ++i) {
            value[i] = std::string(kSettings[i].attribute) + "=\"";
            if (kSettings[i].kind == Kind::Colour) {
                swatch[i] = value[i] + std::string(kSettings[i].prefix);
            }
        }
    }
};

const Markers& markers() {
    static const Markers m;
    return m;
}

} // namespace

std::string_view valueMarker(std::size_t setting) {
    return markers().value[setting];
}
std::string_view swatchMarker(std::size_t setting) {
    return markers().swatch[setting];
}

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
            // Scaled by the power of ten of the whole number written after it.
            std::size_t j = i + 1;
            bool negative = false;
            if (j < text.size() && (text[j] == '-' || text[j] == '+')) {
                negative = text[j] == '-';
                ++j;
            }
            for (; j < text.size() && text[j] >= '0' && text[j] <= '9'; ++j) {
                if (exponent < 100000) {
                    exponent = exponent * 10 + (text[j] - '0');
                }
            }
            exponent = negative ? -exponent : exponent;
            break;
        }
    }
    if (!anyDigit) {
        return 0;
    }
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

std::string decimalForm(double value) {
    if (value == 0 || std::isnan(value)) {
        return "0";
    }
    if (std::isinf(value)) {
        return value < 0 ? "-inf" : "inf";
    }
    // Fifteen significant digits and their decimal exponent.
    char buf[64];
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

bool isSafeValue(std::string_view value) {
    for (const char c : value) {
        const auto b = static_cast<unsigned char>(c);
        if (b < 0x20 || c == '"' || c == '<' || c == '>' || c == '&') {
            return false;
        }
    }
    return true;
}

} // namespace vyx
