// Check boxes and lists driven as a user drives them, checked in the bytes
// that Save writes.
#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTest>

#include "bindings/list_binding.hpp"
#include "colour/swatch.hpp"
#include "tests/gui/gui_support.hpp"

namespace vyx::test {
namespace {

// The reference file as Save writes it back: a CR LF after the last line.
std::string referenceSaved() {
    return reference() + "\r\n";
}

// Adds nothing to the fixture. Tests that loop over rows reuse one fixture object, and with it one
// path, for all their rows.
class BindingsTest : public EditorTest {};

// Checks the way in and the way out together: the controls show what the file holds, and a save
// without any user change gives the same bytes, so filling the controls must not count as an edit.
TEST_F(BindingsTest, ReferenceFileFillsEveryControlAndSavesBackUnchanged) {
    openReference();
    pass();
    struct Shown {
        const char* setting;
        const char* text;
    };
    // The texts are what the lists show, which need not be what the file holds: alpha 0.9 appears
    // as 90.
    for (const Shown& s : {
             Shown{"minimap.alpha", "90"},
             Shown{"friendlyIcon.fontSize", "10"},
             Shown{"friendlyIcon.nameLen1", "1"},
             Shown{"friendlyIcon.nameLen2", "2"},
             Shown{"enemyIcon.fontSize", "12"},
             Shown{"self.showVisibilityCircle", "all"},
             Shown{"vectorcrosshair.textFontSize", "12"},
             Shown{"vectorcrosshair.lineThickness", "1"},
             Shown{"vectorcrosshair.tickHeight", "10"},
             Shown{"vectorcrosshair.centralAreaSpace", "0.01"},
             Shown{"vectorcrosshair.tickSize", "0.5"},
             Shown{"vectorcrosshair.middleTicksCount", "1"},
             Shown{"fpscrosshair.image", "vector"},
             Shown{"arcadecrosshair.image", "builtin"},
         }) {
        EXPECT_EQ(list(s.setting)->currentText(), QString::fromUtf8(s.text)) << s.setting;
    }
    EXPECT_FALSE(box("minimap.showDead")->isChecked());
    EXPECT_FALSE(box("colorBlind.enable")->isChecked());
    EXPECT_TRUE(box("minimap.moveNumbers")->isChecked());
    EXPECT_TRUE(box("filter.showTk")->isChecked());

    // Each swatch sits beside the button of its own setting.
    const char* const swatches[][2] = {
        {"minimap.viewDirectionColor", "FFFF00"},
        {"minimap.targetColor", "AAAAAA"},
        {"friendlyIcon.color", "00FF00"},
        {"friendlyIcon.sameDivisionColor", "FFFF00"},
        {"enemyIcon.color", "FF0000"},
        {"enemyIcon.invisibleColor", "DDDDDD"},
        {"enemyIcon.targetDirectionColor", "AAAAAA"},
        {"colorBlind.friendlyColor", "00FF00"},
        {"colorBlind.enemyColor", "10EEFF"},
        {"colorBlind.sameDivisionColor", "FFFF00"},
        {"colorBlind.teamKillerColor", "FFFF00"},
        {"self.shipVisCircleColor", "FFFFFF"},
        {"self.airVisCircleColor", "FFFF00"},
        {"vectorcrosshair.horLineColor", "00FFFF"},
        {"vectorcrosshair.vertLineColor", "00FF80"},
        {"vectorcrosshair.textColor", "FFFF00"},
        {"deathLog.friendlyColor", "30FF30"},
        {"deathLog.enemyColor", "FF7070"},
    };
    for (const auto& [setting, rgb] : swatches) {
        // Swatches are found by object name, the setting's name plus ".swatch", so a swatch named
        // for another setting fails here.
        auto* swatch = window->findChild<ui::ColourSwatch*>(QString::fromUtf8(setting) +
                                                            QStringLiteral(".swatch"));
        ASSERT_NE(swatch, nullptr) << setting;
        // The expected number is plain red, green and blue: "10EEFF" becomes 0x10EEFF. rgb()
        // therefore has to come without an alpha byte on top.
        EXPECT_EQ(swatch->rgb(), QString::fromUtf8(rgb).toUInt(nullptr, 16)) << setting;
    }

    pass();
    pressSave();
    EXPECT_EQ(saved(), referenceSaved());
}

// The road of one value: the font size of the friendly ship names.
TEST_F(BindingsTest, PickedFontSizeTravelsThroughThePassIntoTheFile) {
    openReference();
    pass();
    pick("friendlyIcon.fontSize", QStringLiteral("14"));
    // The session has the new value as soon as the item is clicked, before a pass runs. The pass
    // that follows must keep it and not bring back the file's 10.
    EXPECT_EQ(value("friendlyIcon.fontSize"), "14");
    pass();
    EXPECT_EQ(list("friendlyIcon.fontSize")->currentText(), QStringLiteral("14"));
    pressSave();
    // The old value tells the elements apart: in the reference, font size 10 belongs to
    // friendlyIcon and 12 to enemyIcon.
    EXPECT_EQ(saved(), replaced(referenceSaved(), "fontSize=\"10\"", "fontSize=\"14\""));
}

TEST_F(BindingsTest, TransparencyShowsPercentAndStoresFraction) {
    struct Case {
        const char* file;  // alpha in the file
        const char* shown; // what the list shows
        const char* item;  // picked, or null
        const char* saved; // alpha written by Save
    };
    // Without a pick the file's own spelling is kept, even 0,9, which the list shows as 900. A
    // pick writes the percentage as a short fraction: 70 becomes 0.7 and 100 becomes 1. The last
    // two rows differ only in the pick: choosing the 90 already shown still counts as a change and
    // turns 0.90 into 0.9.
    for (const Case& c : {
             Case{"0.9", "90", nullptr, "0.9"},
             Case{"0.9", "90", "70", "0.7"},
             Case{"0.9", "90", "100", "1"},
             Case{"0.95", "95", nullptr, "0.95"},
             Case{"0,9", "900", nullptr, "0,9"},
             Case{"0.90", "90", nullptr, "0.90"},
             Case{"0.90", "90", "90", "0.9"},
         }) {
        SCOPED_TRACE(std::string(c.file) + " " + (c.item ? c.item : "-"));
        const std::string file =
            replaced(reference(), "alpha=\"0.9\"", std::string("alpha=\"") + c.file + "\"");
        open(file);
        pass();
        EXPECT_EQ(list("minimap.alpha")->currentText(), QString::fromUtf8(c.shown));
        if (c.item) {
            pick("minimap.alpha", QString::fromUtf8(c.item));
        }
        pass();
        pressSave();
        // Built from this row's file, not from the reference, so any other byte that changes fails
        // too.
        EXPECT_EQ(saved(), replaced(file + "\r\n", std::string("alpha=\"") + c.file + "\"",
                                    std::string("alpha=\"") + c.saved + "\""));
        // The next row's open() replaces the session this window was built on, so the window has
        // to go first.
        window.reset();
    }
}

TEST_F(BindingsTest, TypingIsTakenOnlyWhereTheListTakesIt) {
    struct Case {
        const char* setting;
        const char* typed;
        const char* before; // attribute text in the reference
        const char* after;  // attribute text Save writes
    };
    // The first three lists accept typed text and the last three do not; for those, before and
    // after are the same, as the typed text must never reach the file.
    for (const Case& c : {
             Case{"friendlyIcon.fontSize", "20", "fontSize=\"10\"", "fontSize=\"20\""},
             Case{"vectorcrosshair.tickSize", "0.25", "tickSize=\"0.5\"", "tickSize=\"0.25\""},
             Case{"arcadecrosshair.image", "vector", "image=\"builtin\"", "image=\"vector\""},
             Case{"minimap.alpha", "50", "alpha=\"0.9\"", "alpha=\"0.9\""},
             Case{"friendlyIcon.nameLen1", "3", "nameLen1=\"1\"", "nameLen1=\"1\""},
             Case{"self.showVisibilityCircle", "none", "Circle=\"all\"", "Circle=\"all\""},
         }) {
        SCOPED_TRACE(c.setting);
        openReference();
        pass();
        type(c.setting, QString::fromUtf8(c.typed));
        // Directly after typing, both kinds of list show the typed text. They part at the next
        // pass, which puts the setting's value back where typing is not accepted.
        EXPECT_EQ(list(c.setting)->currentText(), QString::fromUtf8(c.typed));
        pass();
        // Compared through string_view so that the characters count and not the two pointers.
        const bool taken = std::string_view(c.before) != c.after;
        EXPECT_EQ(list(c.setting)->currentText() == QString::fromUtf8(c.typed), taken);
        pressSave();
        EXPECT_EQ(saved(), replaced(referenceSaved(), c.before, c.after));
        window.reset();
    }
}

// A pass between two keystrokes leaves the field alone when it already shows
// the setting value; a picked-only list still gets its value back.
TEST_F(BindingsTest, SlowTypingSurvivesThePasses) {
    openReference();
    pass();
    type("friendlyIcon.fontSize", QStringLiteral("1"));
    pass();
    QLineEdit* edit = list("friendlyIcon.fontSize")->lineEdit();
    // Cursor still behind the 1 and nothing selected: the pass did not rewrite the field. Had it
    // selected the text, the next key would replace the 1 and give 4 instead of 14.
    EXPECT_EQ(edit->cursorPosition(), 1);
    EXPECT_FALSE(edit->hasSelectedText());
    type("friendlyIcon.fontSize", QStringLiteral("4"), false);
    EXPECT_EQ(edit->text(), QStringLiteral("14"));
    pass();

    type("enemyIcon.nameLen2", QStringLiteral("7"));
    pass();
    QLineEdit* nameLen = list("enemyIcon.nameLen2")->lineEdit();
    EXPECT_EQ(nameLen->text(), QStringLiteral("2"));
    EXPECT_EQ(nameLen->selectedText(), QStringLiteral("2")); // ready to be typed over

    pressSave();
    // Only the font size differs: the 7 typed into the picked-only list left no trace.
    EXPECT_EQ(saved(), replaced(referenceSaved(), "fontSize=\"10\"", "fontSize=\"14\""));
}

TEST_F(BindingsTest, CharactersThatWouldBreakTheFileCannotBeTypedOrPasted) {
    openReference();
    pass();
    QComboBox* combo = list("fpscrosshair.image");
    auto* binding = combo->findChild<ui::ListBinding*>();
    ASSERT_NE(binding, nullptr);
    QSignalSpy refused(binding, &ui::ListBinding::refused);

    type("fpscrosshair.image", QStringLiteral("a\"b<c>d&ef"));
    EXPECT_EQ(combo->currentText(), QStringLiteral("abcdef"));
    // One refusal for each of the quote, the two angle brackets and the ampersand, as every key
    // arrives on its own; the six letters around them go in.
    EXPECT_EQ(refused.size(), 4);

    // A control character cannot be typed, but it can be pasted.
    QApplication::clipboard()->setText(QStringLiteral("x\ty"));
    // With the whole text selected, a paste accepted even in part would replace abcdef, so an
    // unchanged field proves the refusal.
    combo->lineEdit()->selectAll();
    QTest::keyClick(combo, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(combo->currentText(), QStringLiteral("abcdef")); // the paste is refused whole
    // A paste counts as one refusal however long it is: 4 typed characters and 1 paste make 5.
    EXPECT_EQ(refused.size(), 5);

    // The engine's rule decides: DEL, a C1 control and a non-character too.
    int refusals = 5;
    // Each round pastes a harmless x together with one forbidden character, so the count goes up
    // by one a round, from 5 to 8.
    for (const char16_t c : {u'\x7F', u'\x85', u'\xFFFE'}) {
        QApplication::clipboard()->setText(QStringLiteral("x") + QChar(c));
        combo->lineEdit()->selectAll();
        QTest::keyClick(combo, Qt::Key_V, Qt::ControlModifier);
        EXPECT_EQ(combo->currentText(), QStringLiteral("abcdef")) << int(c);
        EXPECT_EQ(refused.size(), ++refusals) << int(c);
    }

    pass();
    pressSave();
    // In the reference, "vector" is the image of fpscrosshair; arcadecrosshair has "builtin" and
    // stays as it is.
    EXPECT_EQ(saved(), replaced(referenceSaved(), "image=\"vector\"", "image=\"abcdef\""));
}

TEST_F(BindingsTest, CheckBoxesFollowTheBooleanRule) {
    struct Case {
        const char* from;    // text in the reference
        const char* to;      // replaced by
        const char* setting; // the check box
        bool checked;        // shown after the first pass
        int clicks;
        const char* written; // what Save writes in place of `to`
    };
    // The text false clears a box, while False and an empty text leave it ticked. Without a click
    // the file's spelling survives; a click writes lower-case true or false, so two clicks on
    // False end at true and not at False. The first row is the exception, where a value changes
    // with no click at all.
    for (const Case& c : {
             // One box for both: moveLetters follows moveNumbers.
             Case{"moveNumbers=\"true\" moveLetters=\"true\"",
                  "moveNumbers=\"false\" moveLetters=\"true\"", "minimap.moveNumbers", false, 0,
                  "moveNumbers=\"false\" moveLetters=\"false\""},
             Case{"showTarget=\"true\"", "showTarget=\"False\"", "minimap.showTarget", true, 0,
                  "showTarget=\"False\""},
             Case{"showTarget=\"true\"", "showTarget=\"False\"", "minimap.showTarget", true, 1,
                  "showTarget=\"false\""},
             Case{"showTarget=\"true\"", "showTarget=\"False\"", "minimap.showTarget", true, 2,
                  "showTarget=\"true\""},
             Case{"showTarget=\"true\"", "showTarget=\"\"", "minimap.showTarget", true, 0,
                  "showTarget=\"\""},
             // The chat filter takes part like every other line.
             Case{"showEnemy=\"true\"", "showEnemy=\"true\"", "filter.showEnemy", true, 1,
                  "showEnemy=\"false\""},
             Case{"removeVertical=\"true\"", "removeVertical=\"true\"",
                  "fpscrosshair.removeVertical", true, 1, "removeVertical=\"false\""},
         }) {
        SCOPED_TRACE(std::string(c.to) + " clicks " + std::to_string(c.clicks));
        const std::string file = replaced(reference(), c.from, c.to);
        open(file);
        pass();
        EXPECT_EQ(box(c.setting)->isChecked(), c.checked);
        for (int i = 0; i < c.clicks; ++i) {
            click(c.setting);
        }
        // An odd number of clicks flips the box and an even number brings it back: for a ticked
        // box, 1 click gives clear and 2 give ticked.
        EXPECT_EQ(box(c.setting)->isChecked(), c.checked != (c.clicks % 2 == 1));
        pass();
        pressSave();
        EXPECT_EQ(saved(), replaced(file + "\r\n", c.to, c.written));
        window.reset();
    }
}

// Another program rewrites the friendlyIcon element: its values come from the
// file again, pending changes of that element included; the enemyIcon change
// stays.
TEST_F(BindingsTest, AnElementChangedOnDiskReplacesItsPendingChanges) {
    openReference();
    pass();
    pass();
    pick("friendlyIcon.nameLen1", QStringLiteral("3"));
    pick("enemyIcon.fontSize", QStringLiteral("16"));
    // Made from the reference, so it holds neither pending pick: nameLen1 is still 1 and the enemy
    // font size still 12.
    const std::string external = replaced(reference(), "fontSize=\"10\"", "fontSize=\"11\"");
    writeBytes(path, external);
    pass();
    EXPECT_EQ(list("friendlyIcon.fontSize")->currentText(), QStringLiteral("11"));
    // The pick of 3 is lost although the other program changed only the font size: values are
    // taken back for the whole element, not for single attributes.
    EXPECT_EQ(list("friendlyIcon.nameLen1")->currentText(), QStringLiteral("1"));
    EXPECT_EQ(list("enemyIcon.fontSize")->currentText(), QStringLiteral("16"));
    pressSave();
    // The other program's 11 stays in the file, and the one user change to reach it is enemyIcon's
    // 16.
    EXPECT_EQ(saved(), replaced(external + "\r\n", "fontSize=\"12\"", "fontSize=\"16\""));
}

TEST_F(BindingsTest, AnElementTheFileLacksKeepsItsControlsAndIsNeverWritten) {
    // Removes the complete line, with its tabs and line break, so that no trace of the element is
    // left.
    const std::string file =
        replaced(reference(),
                 "\t\t<self shipVisCircleColor=\"0xffffff\" airVisCircleColor=\"0xffff00\" "
                 "showVisibilityCircle=\"all\"/>\r\n",
                 "");
    open(file);
    pass();
    EXPECT_EQ(list("self.showVisibilityCircle")->currentText(), QString());
    // The pick changes the setting, but there is no element in the file to carry it: Save neither
    // adds one nor touches the other lines.
    pick("self.showVisibilityCircle", QStringLiteral("air"));
    pass();
    pressSave();
    EXPECT_EQ(saved(), file + "\r\n");
}

} // namespace
} // namespace vyx::test
