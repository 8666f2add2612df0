/*
 * Checks the built-in default values against the example configuration, and then which settings a
 * reset would change. The first test samples known values before walking every setting. The second
 * writes an altered example to a temporary folder, runs one pass of a session over it, and asks
 * for the settings that differ from their defaults.
 */
#include <gtest/gtest.h>

#include "core/defaults.hpp"
#include "core/session.hpp"
#include "core/settings.hpp"
#include "tests/support/test_util.hpp"

using namespace vyx;
using vyx::test::example;
using vyx::test::replaced;
using vyx::test::settingId;
using vyx::test::TempDir;
using vyx::test::writeBytes;

TEST(Defaults, AreTheValuesOfTheBundledExampleAsBuilt) {
    EXPECT_EQ(bundledExample(), example());
    const std::pair<std::string_view, std::string_view> known[] = {
        {"minimap.alpha", "0.9"},
        {"minimap.showDead", "false"},
        {"friendlyIcon.fontSize", "10"},
        {"enemyIcon.fontSize", "12"},
        {"minimap.targetColor", "0xAAAAAA"},
        {"deathLog.enemyColor", "#ff7070"},
        {"self.showVisibilityCircle", "all"},
        {"fpscrosshair.image", "vector"},
        {"filter.showTk", "true"},
    };
    for (const auto& [key, value] : known) {
        // The fallback text turns a missing default into an ordinary mismatch that prints the key.
        EXPECT_EQ(defaultValue(settingId(key)).value_or("(none)"), value) << key;
    }
    // Every setting has one, and each can be set as a user's value.
    for (std::size_t s = 0; s < kSettingCount; ++s) {
        ASSERT_TRUE(defaultValue(s)) << kSettings[s].key;
        EXPECT_TRUE(isSafeValue(*defaultValue(s))) << kSettings[s].key;
    }
    EXPECT_FALSE(defaultValue(kSettingCount));
}

TEST(Defaults, AResetChangesOnlyFoundSettingsThatDiffer) {
    TempDir dir;
    // Two values off their defaults; no filter element.
    std::string text = replaced(example(), "fontSize=\"10\"", "fontSize=\"14\"");
    text = replaced(text, "alpha=\"0.9\"", "alpha=\"0.5\"");
    text = replaced(text, "<filter ", "<!--filter ");
    text = replaced(text, "showTk=\"true\"/>", "showTk=\"true\"/-->");
    writeBytes(dir.config(), text);
    Session session(dir.config());
    ASSERT_TRUE(session.pass().ok());
    const std::vector<std::size_t> all = changedByReset(session);
    EXPECT_EQ(all, (std::vector{settingId("minimap.alpha"), settingId("friendlyIcon.fontSize")}));
    const std::size_t some[] = {settingId("friendlyIcon.fontSize"), settingId("filter.showTk"),
                                settingId("enemyIcon.fontSize")};
    EXPECT_EQ(changedByReset(session, some), std::vector{settingId("friendlyIcon.fontSize")});
    // The new value counts at once, without another pass: 16 differs from the default 12, so two
    // of the three settings asked for now differ, while filter.showTk is still left out.
    ASSERT_TRUE(session.setValue(settingId("enemyIcon.fontSize"), "16"));
    EXPECT_EQ(changedByReset(session, some).size(), 2u);
}
