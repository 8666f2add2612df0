// vyx-config reset: `set` with the defaults, the values of the bundled example.
#include <gtest/gtest.h>

#include "tests/support/process.hpp"
#include "tests/support/test_util.hpp"

using vyx::test::example;
using vyx::test::ProgramRun;
using vyx::test::readBytes;
using vyx::test::replaced;
using vyx::test::runProgram;
using vyx::test::TempDir;
using vyx::test::writeBytes;

namespace {

using Args = std::vector<std::string>;

// VYX_NO_BACKUP is set for each run, so the checks below rest on the exit status, the two output
// streams and the config file alone.
ProgramRun run(const TempDir& dir, const Args& args) {
    return runProgram(VYX_CONFIG_EXE, args, dir.path(), {{"VYX_NO_BACKUP", "1"}});
}

// The example with three settings off their defaults.
std::string changedExample() {
    // The three settings are friendlyIcon.fontSize, minimap.alpha and deathLog.enemyColor; the
    // tests below count on exactly these being off their defaults.
    std::string text = replaced(example(), "fontSize=\"10\"", "fontSize=\"14\"");
    text = replaced(text, "alpha=\"0.9\"", "alpha=\"0.5\"");
    return replaced(text, "enemyColor=\"#ff7070\"", "enemyColor=\"#000000\"");
}

} // namespace

TEST(CliReset, EverySettingOrTheKeysGivenGoBackToTheExamplesValues) {
    TempDir dir;
    writeBytes(dir.config(), changedExample());
    // Two of the three changed keys are named, so minimap.alpha must stay at 0.5.
    ProgramRun r = run(dir, {"reset", "friendlyIcon.fontSize", "deathLog.enemyColor"});
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out, "");
    // A save ends the file with a line break, hence the added "\r\n".
    EXPECT_EQ(readBytes(dir.config()),
              replaced(example(), "alpha=\"0.9\"", "alpha=\"0.5\"") + "\r\n");
    // The same bytes as `set` with those values gives.
    TempDir other;
    writeBytes(other.config(), changedExample());
    ASSERT_EQ(run(other, {"set", "friendlyIcon.fontSize=10", "deathLog.enemyColor=#ff7070"}).status,
              0);
    EXPECT_EQ(readBytes(other.config()), readBytes(dir.config()));

    // The first reset already put two settings back, so the file is changed afresh to give the
    // keyless form all three to restore.
    writeBytes(dir.config(), changedExample());
    r = run(dir, {"reset"});
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(readBytes(dir.config()), example() + "\r\n");
}

TEST(CliReset, WithoutKeysOnlyTheElementsTheFileHoldsAreReset) {
    TempDir dir;
    // One element with one of its three attributes: reset turns "air" into "all" and writes the
    // two absent attributes with their defaults, but adds no other element.
    const std::string doc = "<config>\r\n<self showVisibilityCircle=\"air\"/>\r\n</config>";
    writeBytes(dir.config(), doc);
    ProgramRun r = run(dir, {"reset"});
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(readBytes(dir.config()),
              "<config>\r\n<self shipVisCircleColor=\"0xffffff\" airVisCircleColor=\"0xffff00\" "
              "showVisibilityCircle=\"all\"/>\r\n</config>\r\n");
    // A key whose element the file lacks, a file without any setting.
    r = run(dir, {"reset", "minimap.alpha"});
    EXPECT_EQ(r.status, 3);
    EXPECT_NE(r.err.find("minimap"), std::string::npos) << r.err;
    writeBytes(dir.config(), "<config/>");
    // Nothing to reset is status 3, and no save happens: the file does not even gain the final
    // line break.
    EXPECT_EQ(run(dir, {"reset"}).status, 3);
    EXPECT_EQ(readBytes(dir.config()), "<config/>");
}

TEST(CliReset, DryRunAndFailuresWriteNothing) {
    TempDir dir;
    writeBytes(dir.config(), changedExample());
    const ProgramRun dry = run(dir, {"reset", "--dry-run", "minimap.alpha"});
    EXPECT_EQ(dry.status, 0) << dry.err;
    EXPECT_TRUE(dry.out.starts_with("--- vyxConfig.xml\n+++ vyxConfig.xml (after reset)\n"))
        << dry.out;
    EXPECT_NE(
        dry.out.find("\n-\t\t<minimap moveNumbers=\"true\" moveLetters=\"true\" alpha=\"0.5\""),
        std::string::npos);
    EXPECT_NE(
        dry.out.find("\n+\t\t<minimap moveNumbers=\"true\" moveLetters=\"true\" alpha=\"0.9\""),
        std::string::npos);
    // friendlyIcon.fontSize is off its default too, but was not named, so the diff must not touch
    // its line.
    EXPECT_EQ(dry.out.find("-\t\t<friendlyIcon"), std::string::npos);
    // Bad arguments give 2, a folder that does not exist gives 1. In the second case one valid key
    // does not save the command: key=value is refused.
    const std::pair<Args, int> cases[] = {
        {{"reset", "nosuch.key"}, 2},
        {{"reset", "minimap.alpha", "minimap.alpha=0.5"}, 2},
        {{"reset", "--dry-run", "nosuch.key"}, 2},
        {{"-C", "nowhere", "reset"}, 1},
    };
    for (const auto& [args, code] : cases) {
        const ProgramRun r = run(dir, args);
        EXPECT_EQ(r.status, code) << testing::PrintToString(args);
        EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << r.err;
    }
    // The file was written once, before the dry run, so this one comparison covers that run and
    // all four failures.
    EXPECT_EQ(readBytes(dir.config()), changedExample());
    // A later copy of the element that a save does not rewrite decides the value.
    const std::string doc = "<config>\r\n<minimap moveNumbers=\"true\" alpha=\"0.5\"/>\r\n"
                            "<minimap alpha=\"0.5\"/>\r\n</config>";
    writeBytes(dir.config(), doc);
    // Resetting the first minimap to 0.9 would leave the second at 0.5, so the command refuses
    // with status 4, in a dry run as well.
    for (const Args& args : {Args{"reset"}, Args{"reset", "--dry-run", "minimap.alpha"}}) {
        const ProgramRun r = run(dir, args);
        EXPECT_EQ(r.status, 4) << testing::PrintToString(args);
        EXPECT_NE(r.err.find("minimap.alpha would not be \"0.9\""), std::string::npos) << r.err;
    }
    EXPECT_EQ(readBytes(dir.config()), doc);
}
