/*
 * Runs a Session against real files in a temporary folder. A test writes a configuration text,
 * calls pass() to read it, changes settings, and compares the bytes on disk after save(). The
 * session holds a file document and an edited one; a change shows up in the edited one at the next
 * pass and reaches the disk only through save(). Expected files are mostly built by applying
 * replaced() to the input text, so a byte altered outside the intended edit fails the test. The
 * frequent + "\r\n" is the final line break the session adds to a text that does not end with one.
 */
#include <gtest/gtest.h>

#include "core/file_store.hpp"
#include "core/session.hpp"
#include "tests/support/test_util.hpp"

using namespace vyx;
using vyx::test::example;
using vyx::test::readBytes;
using vyx::test::replaced;
using vyx::test::settingId;
using vyx::test::TempDir;
using vyx::test::writeBytes;

namespace {

// The order of the members matters: dir must exist before session, whose constructor takes a path
// in it, and it is destroyed after session. The text is written once the session is already
// constructed, so values of the file are there only after a test calls pass().
struct Fixture {
    TempDir dir;
    Session session;
    explicit Fixture(const std::string& content) : session(dir.config()) {
        writeBytes(dir.config(), content);
    }
    std::string file() const { return readBytes(dir.config()); }
    const std::string& value(std::string_view key) const { return session.value(settingId(key)); }
    std::string edited() const { return session.editedDocument().text(); }
};

} // namespace

TEST(Session, FirstPassReadsTheReferenceFile) {
    Fixture f(example());
    ASSERT_TRUE(f.session.pass().ok());
    // The final break is already in the edited text after one pass, while the file on disk stays
    // as it was.
    EXPECT_EQ(f.edited(), example() + "\r\n");
    const std::pair<std::string_view, std::string_view> expected[] = {
        {"minimap.alpha", "0.9"},
        {"minimap.showDead", "false"},
        {"friendlyIcon.fontSize", "10"},
        {"enemyIcon.fontSize", "12"},
        {"colorBlind.enable", "false"},
        {"self.showVisibilityCircle", "all"},
        {"filter.showTk", "true"},
        {"deathLog.friendlyColor", "#30ff30"},
        {"vectorcrosshair.tickSize", "0.5"},
        {"fpscrosshair.image", "vector"},
        {"arcadecrosshair.image", "builtin"},
        {"minimap.targetColor", "0xAAAAAA"},
    };
    for (const auto& [key, value] : expected) {
        EXPECT_TRUE(f.session.found(settingId(key))) << key;
        EXPECT_EQ(f.value(key), value) << key;
    }
    // The swatch digits of the eighteen colours, prefix removed.
    std::string digits;
    // The digits are collected in table order, with a space after each, which is why the expected
    // string ends in a space. "0xAAAAAA" contributes AAAAAA and "#30ff30" contributes 30ff30, so
    // both prefix forms are covered.
    for (std::size_t s = 0; s < kSettingCount; ++s) {
        if (kSettings[s].kind == Kind::Colour) {
            EXPECT_TRUE(f.session.swatchFound(s)) << kSettings[s].key;
            digits += f.session.swatchDigits(s) + " ";
        }
    }
    EXPECT_EQ(digits, "ffff00 AAAAAA 00ff00 ffff00 ff0000 DDDDDD AAAAAA 10eeff 00ff00 ffff00 "
                      "ffff00 ffffff ffff00 30ff30 ff7070 00ffff 00ff80 ffff00 ");
    // Captured means the element's text was taken as one that may be replaced. An element can be
    // read without being captured, so this is checked apart from found().
    for (std::size_t line = 0; line < kLineCount; ++line) {
        EXPECT_TRUE(f.session.captured(static_cast<Line>(line))) << kLines[line].element;
    }
}

TEST(Session, UnchangedReferenceFileIsSavedWithOnlyTheFinalBreakAdded) {
    Fixture f(example());
    ASSERT_TRUE(f.session.pass().ok());
    // The first pass reads the values and the second fills the templates with them, so two passes
    // are needed to show that the file's own values change nothing.
    ASSERT_TRUE(f.session.pass().ok());
    // Checks that the two documents share one text, which is stronger than comparing equal
    // contents: with nothing to replace, no separate edited text is kept.
    EXPECT_TRUE(f.session.editedDocument().sharesTextWith(f.session.fileDocument()));
    ASSERT_TRUE(f.session.save().ok());
    EXPECT_EQ(f.file(), example() + "\r\n");
}

// The friendly font size from 10 to 14: the change goes into the template at
// the next pass, comes back from the edited document, and Save writes it.
TEST(Session, WalkThroughOfOneValue) {
    Fixture f(example());
    f.session.pass();
    EXPECT_EQ(f.value("friendlyIcon.fontSize"), "10");
    ASSERT_TRUE(f.session.setValue(settingId("friendlyIcon.fontSize"), "14"));
    f.session.pass();
    EXPECT_EQ(f.value("friendlyIcon.fontSize"), "14");
    EXPECT_NE(f.edited().find("<friendlyIcon showName=\"true\" fontSize=\"14\""),
              std::string::npos);
    EXPECT_EQ(f.file(), example()); // nothing written before Save
    ASSERT_TRUE(f.session.save().ok());
    // The friendly icon has size 10 and the enemy icon 12 in the reference, so this pattern picks
    // out the friendly element alone.
    EXPECT_EQ(f.file(), replaced(example(), "fontSize=\"10\"", "fontSize=\"14\"") + "\r\n");
}

TEST(Session, ChangeBeforeTheFirstPassIsOverwrittenByTheFile) {
    Fixture f(example());
    // No file value has been read yet, so there is nothing this change could be compared with. The
    // first pass loads 0.9 over the 0.3.
    f.session.setValue(settingId("minimap.alpha"), "0.3");
    f.session.pass();
    EXPECT_EQ(f.value("minimap.alpha"), "0.9");
}

// Save takes the values as they are when it is pressed, without a pass in between.
TEST(Session, SaveTakesTheLatestChange) {
    Fixture f(example());
    f.session.pass();
    f.session.setValue(settingId("self.showVisibilityCircle"), "air");
    ASSERT_TRUE(f.session.save().ok());
    EXPECT_EQ(f.file(), replaced(example(), "\"all\"", "\"air\"") + "\r\n");
}

// The input departs from the reference in attributes that are settings and in text that belongs to
// the template. Only the first kind may survive a save, since a rewritten element is the filled
// template and not a patched copy of the old text.
TEST(Session, MoveLettersFollowsMoveNumbersAndTemplatesNormaliseElements) {
    std::string doc = replaced(example(), "moveNumbers=\"true\" moveLetters=\"true\"",
                               "moveNumbers=\"false\" moveLetters=\"true\"");
    doc = replaced(doc, "font=\"_sans\" sameDivisionColor",
                   "font=\"Arial\" extra=\"1\" sameDivisionColor");
    doc = replaced(doc, "targetDirectionColor=\"0xAAAAAA\" />",
                   "targetDirectionColor=\"0xAAAAAA\"/>");
    doc = replaced(doc, "showInvisible=\"true\" ", "");
    doc = replaced(doc, "showTarget=\"true\"", "showTarget=\"False\"");
    Fixture f(doc);
    f.session.pass();
    f.session.pass();
    f.session.save();
    // Built from the reference and not from doc: the Arial font, the extra attribute and the tight
    // "/>" come out as the template has them. moveLetters has no setting of its own and takes the
    // value of moveNumbers, so its "true" in the input turns into "false".
    std::string expected = replaced(example(), "moveLetters=\"true\"", "moveLetters=\"false\"");
    expected = replaced(expected, "moveNumbers=\"true\"", "moveNumbers=\"false\"");
    // The attribute was cut from the input, so its value is empty, but the template still writes
    // the attribute around it.
    expected = replaced(expected, "showInvisible=\"true\"", "showInvisible=\"\"");
    // The text "False" is kept letter for letter; reading does not turn it into a canonical
    // boolean.
    expected = replaced(expected, "showTarget=\"true\"", "showTarget=\"False\"");
    EXPECT_EQ(f.file(), expected + "\r\n");
}

// Two elements have a showDead attribute, so a value must be looked up within its own element. The
// trailing showTk in the pattern below ties the expected change to the filter element.
TEST(Session, ChatFilterIsReadAndWritten) {
    Fixture f(example());
    f.session.pass();
    EXPECT_EQ(f.value("filter.showDead"), "true");
    EXPECT_EQ(f.value("minimap.showDead"), "false"); // the other element's showDead
    f.session.setValue(settingId("filter.showDead"), "false");
    f.session.save();
    EXPECT_EQ(f.file(),
              replaced(example(), "showDead=\"true\" showTk", "showDead=\"false\" showTk") +
                  "\r\n");
}

TEST(Session, LastOccurrenceWinsAndIdenticalCopiesAreAllReplaced) {
    const std::string self =
        R"(<self shipVisCircleColor="0x1" airVisCircleColor="0x2" showVisibilityCircle="ship"/>)";
    // Two equal elements are followed by a shorter one that has only showVisibilityCircle. The
    // last one supplies "air" and is the captured text.
    Fixture f("<a>\r\n" + self + "\r\n" + self + "\r\n<self showVisibilityCircle=\"air\"/>\r\n");
    f.session.pass();
    EXPECT_EQ(f.value("self.showVisibilityCircle"), "air");
    EXPECT_EQ(f.session.capturedText(Line::self), "<self showVisibilityCircle=\"air\"/>");
    f.session.setValue(settingId("self.showVisibilityCircle"), "none");
    f.session.save();
    // The colours 0x1 and 0x2 come from the earlier elements, as the last one has none.
    // Replacement looks for the captured text, which the first two elements do not match, so they
    // keep "ship" and only the last is rebuilt.
    const std::string rebuilt =
        R"(<self shipVisCircleColor="0x1" airVisCircleColor="0x2" showVisibilityCircle="none"/>)";
    EXPECT_EQ(f.file(), "<a>\r\n" + self + "\r\n" + self + "\r\n" + rebuilt + "\r\n");
}

TEST(Session, MissingElementIsNeverAddedAndUnknownMarkupSurvives) {
    // Holds what a careless rewrite would lose: a byte order mark, comment bytes that are not
    // valid UTF-8, an unknown element, a leading tab and text after an element. All of it must
    // come back byte for byte.
    const std::string doc =
        "\xEF\xBB\xBF<config>\r\n<!-- \xCF\xF0\xE8 -->\r\n<unknown a=\"1\"/>\r\n"
        "\t<deathLog friendlyColor=\"#1\" enemyColor=\"#2\"/> tail\r\n</config>";
    Fixture f(doc);
    f.session.pass();
    EXPECT_FALSE(f.session.found(settingId("minimap.alpha")));
    EXPECT_FALSE(f.session.captured(Line::minimap));
    // With no minimap element there is no captured text to replace, so this change leaves no trace
    // in the file, while the deathLog change is saved as usual.
    f.session.setValue(settingId("minimap.alpha"), "0.5");
    f.session.setValue(settingId("deathLog.enemyColor"), "#ABCDEF");
    f.session.save();
    EXPECT_EQ(f.file(), replaced(doc, "#2", "#ABCDEF") + "\r\n");
}

// An element that is not self-closing runs on to a later "/>": it is read as
// such, but never replaced, so the markup between stays.
TEST(Session, ElementRunningOverOtherMarkupIsNotRewritten) {
    const std::string doc =
        "<log>\r\n<deathLog friendlyColor=\"#111111\" enemyColor=\"#222222\">\r\n"
        "<keep me=\"1\"/>\r\n</deathLog>\r\n</log>\r\n";
    Fixture f(doc);
    f.session.pass();
    EXPECT_EQ(f.value("deathLog.enemyColor"), "#222222");
    // The element text ends at the "/>" of the inner keep element. Replacing that stretch with a
    // filled template would delete the keep element, so it supplies values but is not captured.
    EXPECT_FALSE(f.session.captured(Line::deathLog));
    f.session.setValue(settingId("deathLog.enemyColor"), "#333333");
    f.session.pass();
    f.session.save();
    // The input already ends with a CR LF, so no final break is added and the file stays
    // identical.
    EXPECT_EQ(f.file(), doc);
}

// The minimap section tag also starts with the key "<minimap"; its element
// text runs to the inner element's "/>" and, with a comment between the two,
// holds that comment: it is no element text, and the inner element after the
// comment is still read, so a save keeps its values.
TEST(Session, CommentAfterASectionTagHidesNoElement) {
    const std::string doc =
        replaced(example(), "<minimap>\r\n", "<minimap>\r\n\t\t<!-- the minimap -->\r\n");
    Fixture f(doc);
    f.session.pass();
    EXPECT_EQ(f.value("minimap.alpha"), "0.9");
    EXPECT_EQ(f.value("minimap.targetColor"), "0xAAAAAA");
    f.session.setValue(settingId("self.showVisibilityCircle"), "air");
    f.session.pass();
    ASSERT_TRUE(f.session.save().ok());
    EXPECT_EQ(f.file(), replaced(doc, "\"all\"", "\"air\"") + "\r\n");
}

// Both font sizes are pending when the file changes on disk. The enemy element now has a different
// text, so the file's 9 replaces the pending 18; the friendly element is unchanged, so its 16
// stays and is saved on top of the other program's edit.
TEST(Session, ExternalChangeWinsForItsElementOnly) {
    Fixture f(example());
    f.session.pass();
    f.session.setValue(settingId("friendlyIcon.fontSize"), "16");
    f.session.setValue(settingId("enemyIcon.fontSize"), "18");
    // Another program edits the enemy icon line meanwhile.
    const std::string other = replaced(example(), "fontSize=\"12\"", "fontSize=\"9\"");
    writeBytes(f.dir.config(), other);
    f.session.pass();
    EXPECT_EQ(f.value("enemyIcon.fontSize"), "9");
    EXPECT_EQ(f.value("friendlyIcon.fontSize"), "16");
    f.session.save();
    EXPECT_EQ(f.file(), replaced(other, "fontSize=\"10\"", "fontSize=\"16\"") + "\r\n");
}

TEST(Session, FileFailures) {
    Fixture f(example());
    // Save before any read writes nothing.
    EXPECT_EQ(f.session.save().error, FileError::NotRead);
    EXPECT_EQ(f.file(), example());

    f.session.pass();
    // An earlier successful pass does not help: both pass() and save() need the file to be there,
    // and save() must not bring it back from the text in memory.
    std::filesystem::remove(f.dir.config());
    EXPECT_EQ(f.session.pass().error, FileError::Missing);
    EXPECT_EQ(f.session.save().error, FileError::Missing);
    EXPECT_FALSE(std::filesystem::exists(f.dir.config())); // the editor never creates the file
    // A folder at the path is reported like an absent file.
    std::filesystem::create_directory(f.dir.config());
    EXPECT_EQ(f.session.pass().error, FileError::Missing);
    EXPECT_EQ(f.session.save().error, FileError::Missing);
}

TEST(Session, UnsafeUserValuesAreRefused) {
    Fixture f(example());
    f.session.pass();
    // A quote would end the attribute, "<" and "/>" would disturb the search for elements, "&"
    // would start an entity, and a line break would split the line. Refusal leaves the former
    // value in place, as checked after the loop.
    for (std::string_view bad : {"a\"b", "<x", "x/>", "a&amp;", "line\r\n"}) {
        EXPECT_FALSE(f.session.setValue(settingId("fpscrosshair.image"), bad)) << bad;
    }
    EXPECT_EQ(f.value("fpscrosshair.image"), "vector");
    // "%2" looks like a template placeholder but is plain text in a value; it must be written as
    // typed and not filled with another setting.
    EXPECT_TRUE(f.session.setValue(settingId("fpscrosshair.image"), "./images/100%2.png"));
    f.session.save();
    EXPECT_NE(f.file().find("<fpscrosshair image=\"./images/100%2.png\""), std::string::npos);
}

// Lines are told apart by CR LF, so without any CR the whole text counts as one line. Elements are
// still found in it, the LF breaks stay as they are, and only the added final break is a CR LF.
TEST(Session, BareLfFileIsOneLineAndStillEdited) {
    std::string doc = example();
    std::string lf;
    for (char c : doc) {
        if (c != '\r') {
            lf += c;
        }
    }
    Fixture f(lf);
    f.session.pass();
    EXPECT_EQ(f.value("friendlyIcon.fontSize"), "10");
    f.session.setValue(settingId("friendlyIcon.fontSize"), "8");
    f.session.save();
    EXPECT_EQ(f.file(), replaced(lf, "fontSize=\"10\"", "fontSize=\"8\"") + "\r\n");
}
