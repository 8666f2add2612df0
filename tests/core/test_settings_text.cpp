// The KEY=VALUE lines of export and import: the escapes both ways, and what
// reading a list of settings takes and refuses.
#include <gtest/gtest.h>

#include "core/session.hpp"
#include "core/settings_text.hpp"
#include "tests/support/test_util.hpp"

namespace vyx::test {

TEST(SettingsText, EveryByteSurvivesEscapingAndItsLineStaysOneLine) {
    // Holds each byte value once, including NUL and bytes that are not valid UTF-8, so escaping
    // must cope with more than text.
    std::string all;
    for (int b = 0; b < 256; ++b) {
        all.push_back(static_cast<char>(b));
    }
    all += "ёж\u00a0\xc2\x85\\x41"; // UTF-8 kept, a C1 control escaped, a literal "\x41"
    const std::string line = escapedValue(all);
    // The length 5 is given because the list contains a NUL, which would otherwise end it before
    // DEL.
    EXPECT_EQ(line.find_first_of(std::string("\n\r\t\0\x7f", 5)), std::string::npos);
    // A control character is escaped byte by byte with capital hex digits. The backslash of the
    // literal \x41 is doubled; otherwise reading the line back would turn those four characters
    // into "A".
    EXPECT_NE(line.find("ёж\u00a0\\xC2\\x85\\\\x41"), std::string::npos) << line;
    EXPECT_EQ(unescapedValue(line), all);

    // Hex digits are read in either case. A lone backslash, an unknown letter, and a hex escape
    // that is short or has a wrong digit make the whole value unreadable instead of being kept as
    // text.
    const std::pair<std::string_view, std::optional<std::string>> cases[] = {
        {"a\\nb\\r\\t\\\\", std::string("a\nb\r\t\\")},
        {"\\x4a\\x4A", std::string("JJ")},
        {"\\", std::nullopt},
        {"\\q", std::nullopt},
        {"\\x4", std::nullopt},
        {"\\xg0", std::nullopt},
    };
    for (const auto& [text, bytes] : cases) {
        EXPECT_EQ(unescapedValue(text), bytes) << text;
    }
}

TEST(SettingsText, LinesCommentsAndLineEnds) {
    // The byte order mark must be skipped, or the first line would not start with "#". Of the
    // eight lines four are blank or comments, line ends may be LF or CR LF in one text, and the
    // last line needs none.
    const SettingsTextResult r = parseSettingsText("\xEF\xBB\xBF# my settings\r\n"
                                                   "\r\n"
                                                   "   \t\n"
                                                   "  # indented comment\n"
                                                   "minimap.alpha=0.5\r\n"
                                                   "fpscrosshair.image=./images/a=b c.png\n"
                                                   "friendlyIcon.fontSize=\n"
                                                   "minimap.alpha=0.6");
    ASSERT_TRUE(r.ok()) << r.line;
    ASSERT_EQ(r.values.size(), 4u);
    EXPECT_EQ(r.values[0].setting, settingId("minimap.alpha"));
    EXPECT_EQ(r.values[0].value, "0.5");
    EXPECT_EQ(r.values[1].value, "./images/a=b c.png"); // the first '=' ends the key
    // Nothing after the equals sign is an empty value, not an error.
    EXPECT_EQ(r.values[2].value, "");
    EXPECT_EQ(r.values[3].value, "0.6"); // the later line comes later, as in one `set`
}

TEST(SettingsText, TheFirstBadLineIsNamedAndNothingIsTaken) {
    // line counts from 1 and includes blank and comment lines. key is the whole line when it is
    // not KEY=VALUE, and otherwise just the part before the equals sign.
    struct Case {
        std::string_view text;
        SettingsTextError error;
        std::size_t line;
        std::string_view key;
    };
    // Spaces around a key are not trimmed: a leading one makes the line no KEY=VALUE, and a
    // trailing one becomes part of an unknown key. Values are judged after unescaping, so an
    // escaped line break is well formed but refused. Reading stops at the first bad line, so x=1
    // hides the bad value after it.
    const Case cases[] = {
        {"minimap.alpha=0.5\nno equals sign\n", SettingsTextError::NotKeyValue, 2,
         "no equals sign"},
        {"\n\n=0.5", SettingsTextError::NotKeyValue, 3, "=0.5"},
        {" minimap.alpha=0.5", SettingsTextError::NotKeyValue, 1, " minimap.alpha=0.5"},
        {"# c\nminimap.alpha=0.5\nminimap.moveLetters=true", SettingsTextError::UnknownKey, 3,
         "minimap.moveLetters"},
        {"minimap.alpha =0.5", SettingsTextError::UnknownKey, 1, "minimap.alpha "},
        {"minimap.alpha=0\\.5", SettingsTextError::BadEscape, 1, "minimap.alpha"},
        {"x=1\nminimap.alpha=a\"b", SettingsTextError::UnknownKey, 1, "x"},
        {"minimap.alpha=a\"b", SettingsTextError::RefusedValue, 1, "minimap.alpha"},
        {"minimap.alpha=<b>", SettingsTextError::RefusedValue, 1, "minimap.alpha"},
        {"minimap.alpha=\\n", SettingsTextError::RefusedValue, 1, "minimap.alpha"},
        {"minimap.alpha=\\xFF", SettingsTextError::RefusedValue, 1, "minimap.alpha"},
        {"minimap.alpha=\xFF", SettingsTextError::RefusedValue, 1, "minimap.alpha"},
    };
    for (const Case& c : cases) {
        const SettingsTextResult r = parseSettingsText(c.text);
        EXPECT_EQ(r.error, c.error) << c.text;
        EXPECT_EQ(r.line, c.line) << c.text;
        EXPECT_EQ(r.key, c.key) << c.text;
        // The first case has a good line before the bad one; its 0.5 must not be handed out, so a
        // caller cannot apply half a list.
        EXPECT_TRUE(r.values.empty()) << c.text;
    }
}

TEST(SettingsText, WhatIsWrittenReadsBackToTheSameValues) {
    TempDir dir;
    // The file gets a real backslash and a real tab in the value. The session reads them as they
    // are, although a user may not enter the tab.
    writeBytes(dir.config(), replaced(example(), "alpha=\"0.9\"", "alpha=\"a\\b\tc\""));
    Session session(dir.config());
    ASSERT_TRUE(session.pass().ok());
    const std::string text = settingsText(session);
    EXPECT_NE(text.find("\nminimap.alpha=a\\\\b\\tc\n"), std::string::npos) << text;
    // The tab is no value a user may give: the line is read, and refused.
    const SettingsTextResult r = parseSettingsText(text);
    EXPECT_EQ(r.error, SettingsTextError::RefusedValue);
    EXPECT_EQ(r.key, "minimap.alpha");
    EXPECT_EQ(r.line, 2u);

    // A new file is made; an existing one is replaced whole.
    const std::string file = (dir.path() / "mine.vyx.txt").string();
    ASSERT_TRUE(writeSettingsFile(file, "a\n").ok());
    EXPECT_EQ(readBytes(file), "a\n");
    ASSERT_TRUE(writeSettingsFile(file, text).ok());
    EXPECT_EQ(readBytes(file), text);
    EXPECT_FALSE(writeSettingsFile(dir.path().string(), text).ok()); // a folder
    // Folders on the way to the file are not created.
    EXPECT_FALSE(writeSettingsFile((dir.path() / "no" / "such.txt").string(), text).ok());
}

} // namespace vyx::test
