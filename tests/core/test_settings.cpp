/*
 * Checks the table of settings against the line templates it feeds, and the rules that read, show
 * and accept a setting's text. The table test goes both ways: from each setting to its place in a
 * template, and from each template's placeholders back to a setting. The value rules are tested as
 * plain functions, with inputs chosen at the borders where the result changes.
 */
#include <gtest/gtest.h>
#include <set>

#include "core/settings.hpp"
#include "tests/support/reference.hpp"

using namespace vyx;

TEST(SettingTable, CoversEveryPlaceholderOfEveryTemplateOnce) {
    std::size_t colours = 0, booleans = 0;
    std::set<std::string_view> keys;
    std::array<std::set<int>, kLineCount> used;
    for (const SettingSpec& s : kSettings) {
        // insert() reports false in second for a key that is already in the set, so a duplicate
        // key fails here.
        EXPECT_TRUE(keys.insert(s.key).second) << s.key;
        EXPECT_EQ(s.key, std::string(spec(s.line).element) + "." + std::string(s.attribute));
        EXPECT_TRUE(used[static_cast<std::size_t>(s.line)].insert(s.placeholder).second);
        // A setting may fill a second attribute of the same line; 0 means it has none. The second
        // insertion is not checked for duplicates.
        if (s.placeholder2 != 0) {
            used[static_cast<std::size_t>(s.line)].insert(s.placeholder2);
        }
        colours += s.kind == Kind::Colour;
        booleans += s.kind == Kind::Boolean;
        EXPECT_EQ(s.prefix.empty(), s.kind != Kind::Colour) << s.key;
        // Every placeholder a setting feeds sits in its template after `attribute="`.
        const std::string marker =
            std::string(s.attribute) + "=\"%" + std::to_string(s.placeholder) + "\"";
        EXPECT_NE(spec(s.line).lineTemplate.find(marker), std::string_view::npos) << s.key;
    }
    EXPECT_EQ(colours, 18u);
    EXPECT_EQ(booleans, 15u);
    // Placeholders are a single digit from 1 to 9. A template must contain %k exactly when some
    // setting feeds k, so a gap on either side fails.
    for (std::size_t line = 0; line < kLineCount; ++line) {
        for (char k = '1'; k <= '9'; ++k) {
            const bool inTemplate =
                kLines[line].lineTemplate.find(std::string("%") + k) != std::string_view::npos;
            EXPECT_EQ(inTemplate, used[line].count(k - '0') == 1)
                << kLines[line].element << " %" << k;
        }
    }
    // moveLetters is filled from the moveNumbers setting, so it has no key of its own.
    EXPECT_EQ(findSetting("minimap.moveLetters"), std::nullopt);
    EXPECT_EQ(kSettings[*findSetting("deathLog.enemyColor")].prefix, "#");
    EXPECT_EQ(reference::swatchMarker(*findSetting("deathLog.enemyColor")), "enemyColor=\"#");
}

TEST(ValueRules, BooleanShownCheckedUnlessExactlyFalse) {
    EXPECT_FALSE(shownChecked("false"));
    // Only the exact text "false" is unchecked. A capital letter, a trailing space, "0" and an
    // empty value all count as checked.
    for (std::string_view v : {"true", "", "False", "0", "no", "false "}) {
        EXPECT_TRUE(shownChecked(v)) << v;
    }
}

TEST(ValueRules, NumberReading) {
    // Characters that cannot belong to the number are skipped: "0,9" reads as 09, which is 9, and
    // "1-2" as 12, since a minus counts only in front or after an exponent sign. A second point
    // ends the number, so "1.2.3" gives 1.2. Text without digits gives 0.
    const std::pair<std::string_view, double> cases[] = {
        {"", 0},      {"0.9", 0.9},  {"0,9", 9}, {"90 %", 90}, {"-1.5", -1.5}, {"1.2.3", 1.2},
        {"2e2", 200}, {"5E-1", 0.5}, {"abc", 0}, {".5", 0.5},  {"1-2", 12},    {"0.95", 0.95},
    };
    for (const auto& [text, value] : cases) {
        EXPECT_DOUBLE_EQ(readNumber(text), value) << text;
    }
}

TEST(ValueRules, DecimalFormAndTransparency) {
    // The sum 0.1 + 0.2 is slightly above 0.3 in binary, so the form must round the noise away,
    // and large values must not switch to an exponent.
    const std::pair<double, std::string_view> forms[] = {
        {0, "0"},
        {0.9, "0.9"},
        {90, "90"},
        {1, "1"},
        {0.1, "0.1"},
        {95.5, "95.5"},
        {-2.25, "-2.25"},
        {1e15, "1000000000000000"},
        {0.000123, "0.000123"},
        {0.1 + 0.2, "0.3"},
    };
    for (const auto& [value, text] : forms) {
        EXPECT_EQ(decimalForm(value), text) << value;
    }
    // The percentage is the number read, times 100. "0,9" reads as 9 and so shows 900, and 0.07
    // must show 7 although the product in binary is not exact.
    const std::pair<std::string_view, std::string_view> shown[] = {
        {"0.9", "90"}, {"0.95", "95"}, {"0,9", "900"}, {"0.90", "90"},
        {"", "0"},     {"x", "0"},     {"1", "100"},   {"0.07", "7"},
    };
    for (const auto& [value, percent] : shown) {
        EXPECT_EQ(alphaPercent(value), percent) << value;
    }
    // Each step of ten must survive the way to a fraction and back: 90 becomes 0.9 and then 90
    // again.
    for (int item = 10; item <= 100; item += 10) {
        const std::string fraction = alphaFraction(std::to_string(item));
        EXPECT_EQ(fraction, item == 100 ? "1" : "0." + std::to_string(item / 10)) << item;
        EXPECT_EQ(alphaPercent(fraction), std::to_string(item));
    }
}

TEST(ValueRules, SafeValues) {
    // Accepted values right beside the refused ranges: "~" comes before DEL, U+00A0 follows the C1
    // controls, U+D7FF and U+E000 enclose the surrogates, and U+10000 is the first four-byte
    // character.
    for (std::string_view v :
         {"", "0xffffff", "./images/a b%2.png", "\xD0\x9F", "~", "\xC2\xA0", "\xED\x9F\xBF",
          "\xEE\x80\x80", "\xEF\xBF\xBD", "\xF0\x90\x80\x80", "\xF4\x8F\xBF\xBD"}) {
        EXPECT_TRUE(isSafeValue(v)) << testing::PrintToString(v);
    }
    for (std::string_view v : {
             "a\"b",
             "<",
             ">",
             "a&b",
             "x\ny",
             "\t",
             "\x7F",
             "\xC2\x80",
             "\xC2\x85",
             "\xC2\x9F", // DEL and C1 controls
             "\xFF",
             "a\x80",
             "\xD0", // not UTF-8, cut short
             "\xC0\xAF",
             "\xE0\x80\xAF",
             "\xF0\x80\x80\xAF", // overlong
             "\xED\xA0\x80",
             "\xED\xBF\xBF", // surrogates
             "\xEF\xBF\xBE",
             "\xEF\xBF\xBF", // U+FFFE, U+FFFF
             "\xF4\x90\x80\x80",
             "\xF5\x80\x80\x80", // beyond U+10FFFF
         }) {
        EXPECT_FALSE(isSafeValue(v)) << testing::PrintToString(v);
    }
}
