/*
 * Tests undo and redo on a live session. The session reports changes to the UndoHistory given to
 * setRecorder(), and undo() and redo() apply a step to the session and return the settings they
 * changed. A step is a list of changes: normally one, but a Group or a run of typing gathers
 * several. The file also has a say, since a pass that finds an element changed on disk can drop
 * pending changes and the steps that belong to them.
 */
#include <gtest/gtest.h>

#include "core/defaults.hpp"
#include "core/session.hpp"
#include "core/undo.hpp"
#include "tests/support/test_util.hpp"

using namespace vyx;
using vyx::test::example;
using vyx::test::readBytes;
using vyx::test::replaced;
using vyx::test::settingId;
using vyx::test::TempDir;
using vyx::test::writeBytes;

namespace {

const std::size_t kFontSize = settingId("friendlyIcon.fontSize");
const std::size_t kNameLen1 = settingId("friendlyIcon.nameLen1");
const std::size_t kAlpha = settingId("minimap.alpha");
const std::size_t kShowDead = settingId("minimap.showDead");

// dir comes first because session takes its path, and history refers to the object that recorder
// owns, so recorder must be declared before it. The history is shared with the session through the
// shared_ptr.
struct Fixture : ::testing::Test {
    TempDir dir;
    Session session{dir.config()};
    std::shared_ptr<UndoHistory> recorder = std::make_shared<UndoHistory>();
    UndoHistory& history = *recorder;
    // The recorder is set before the first pass, yet loading the file must leave no step behind.
    // The ASSERT macros need a function returning void and leave only open(), so a test goes on
    // after a failure here.
    void open(const std::string& text) {
        writeBytes(dir.config(), text);
        session.setRecorder(recorder);
        ASSERT_TRUE(session.pass().ok());
        ASSERT_TRUE(session.pass().ok());
    }
    const std::string& value(std::size_t s) const { return session.value(s); }
};

using Undo = Fixture;

} // namespace

TEST_F(Undo, EachActionIsOneStepBackAndForth) {
    open(example());
    session.setValue(kFontSize, "14");
    session.setValue(kShowDead, "true");
    session.setValue(kFontSize, "14"); // the same value: no step
    EXPECT_EQ(history.undoSteps().size(), 2u);
    EXPECT_EQ(history.undo(session), std::vector{kShowDead});
    EXPECT_EQ(value(kShowDead), "false");
    // The undone value equals the one in the file again, so it no longer counts as pending.
    EXPECT_FALSE(session.pending(kShowDead));
    EXPECT_EQ(history.undo(session), std::vector{kFontSize});
    EXPECT_EQ(value(kFontSize), "10");
    EXPECT_EQ(session.pendingCount(), 0u);
    EXPECT_FALSE(history.canUndo());
    // With nothing left to undo, the call changes nothing and returns an empty list.
    EXPECT_TRUE(history.undo(session).empty());
    EXPECT_EQ(history.redo(session), std::vector{kFontSize});
    EXPECT_EQ(value(kFontSize), "14");
    EXPECT_TRUE(session.pending(kFontSize));
    // A new change forgets what could be done again.
    session.setValue(kNameLen1, "3");
    EXPECT_FALSE(history.canRedo());
    ASSERT_TRUE(session.pass().ok());
    EXPECT_EQ(readBytes(dir.config()), example()); // nothing of it is written
}

TEST_F(Undo, AGroupIsOneStepAndARevertIsOneToo) {
    open(example());
    session.setValue(kFontSize, "14");
    {
        // The group lasts until the end of this block, where its destructor closes it; the braces
        // decide what belongs to the step.
        UndoHistory::Group group(history);
        for (const std::size_t s : changedByReset(session)) {
            session.setValue(s, *defaultValue(s));
        }
        session.setValue(kAlpha, "0.5");
        // The two writes become one entry that keeps the value from before the group. Undo
        // therefore takes alpha from 0.6 to 0.9, not to 0.5.
        session.setValue(kAlpha, "0.6"); // one change of the setting within the group
    }
    ASSERT_EQ(history.undoSteps().size(), 2u);
    EXPECT_EQ(history.undoSteps().back().size(), 2u);
    EXPECT_EQ(history.undo(session), (std::vector{kFontSize, kAlpha}));
    EXPECT_EQ(value(kFontSize), "14");
    EXPECT_EQ(value(kAlpha), "0.9");
    // A revert goes back to the file's 10 and is recorded as a step itself, so the following undo
    // restores the 14.
    EXPECT_TRUE(session.revert(kFontSize));
    EXPECT_EQ(value(kFontSize), "10");
    EXPECT_FALSE(session.pending(kFontSize));
    EXPECT_EQ(history.undo(session), std::vector{kFontSize});
    EXPECT_EQ(value(kFontSize), "14");
    EXPECT_TRUE(session.pending(kFontSize));
}

TEST_F(Undo, TypedTextIsOneStepUntilTypingEnds) {
    open(example());
    // typed() comes before each setValue() and marks that change as typing. The three changes
    // merge into one step from 10 to 164.
    for (const char* text : {"1", "16", "164"}) {
        history.typed(kFontSize);
        session.setValue(kFontSize, text);
    }
    EXPECT_EQ(history.undoSteps().size(), 1u);
    // Ends the run, so the next typed change opens a new step, from 164 to 16, instead of
    // extending the old one.
    history.endTyping();
    history.typed(kFontSize);
    session.setValue(kFontSize, "16");
    EXPECT_EQ(history.undoSteps().size(), 2u);
    // A pick in the same list is a step of its own.
    session.setValue(kFontSize, "18");
    history.typed(kFontSize);
    session.setValue(kFontSize, "1");
    // The steps are now 10 to 164, 164 to 16, 16 to 18, and 18 to 1. The pick was not announced by
    // typed(), so it neither joined the typing before it nor took in the typing after it.
    EXPECT_EQ(history.undoSteps().size(), 4u);
    // Typing back to where the step started leaves no step.
    history.typed(kFontSize);
    session.setValue(kFontSize, "18");
    EXPECT_EQ(history.undoSteps().size(), 3u);
    // These two undo 16 to 18 and 164 to 16, which leaves the first typed run as the last step.
    history.undo(session);
    history.undo(session);
    EXPECT_EQ(value(kFontSize), "164");
    history.undo(session);
    EXPECT_EQ(value(kFontSize), "10");
}

TEST_F(Undo, AnElementChangedByAnotherProgramLosesItsSteps) {
    open(example());
    session.setValue(kShowDead, "true"); // minimap
    session.setValue(kAlpha, "0.5");     // minimap
    session.setValue(kFontSize, "14");   // friendlyIcon
    session.setValue(kAlpha, "0.9");     // back to the file's: no longer pending
    // Takes back the change to 0.9, so alpha is 0.5 and pending again. Together with showDead that
    // makes two pending changes in the minimap element, the two that the pass below drops.
    history.undo(session);
    EXPECT_EQ(history.redoSteps().size(), 1u);
    // The minimap element changes on disk: its pending changes are dropped,
    // and with them every step of its settings.
    writeBytes(dir.config(),
               replaced(example(), "targetColor=\"0xAAAAAA\"", "targetColor=\"0x123456\""));
    ASSERT_TRUE(session.pass().ok());
    EXPECT_EQ(session.droppedChanges().size(), 2u);
    ASSERT_EQ(history.undoSteps().size(), 1u);
    EXPECT_EQ(history.undoSteps().front().front().setting, kFontSize);
    // The step waiting for redo was a change of alpha, so it goes with the others of that element.
    EXPECT_FALSE(history.canRedo());
    EXPECT_EQ(history.undo(session), std::vector{kFontSize});
    EXPECT_EQ(value(kAlpha), "0.9");
}

TEST_F(Undo, AStepWhoseValueTheFileReplacedIsPassedOver) {
    open(example());
    session.setValue(kFontSize, "14");
    // Leaves two steps, 10 to 14 and 14 to 10, and a value equal to the file's.
    session.setValue(kFontSize, "10"); // not pending: a change on disk drops nothing
    writeBytes(dir.config(), replaced(example(), "fontSize=\"10\"", "fontSize=\"8\""));
    ASSERT_TRUE(session.pass().ok());
    EXPECT_EQ(value(kFontSize), "8");
    // The last step ended at 10 but the value is now 8, so undoing it would overwrite what the
    // file brought. Neither step fits any more; both are discarded without touching the value.
    EXPECT_TRUE(history.undo(session).empty());
    EXPECT_EQ(value(kFontSize), "8");
    EXPECT_FALSE(history.canUndo());
}

TEST_F(Undo, AFileValueThatUsersCannotTypeComesBackByRevert) {
    // The file may hold "&", which setValue() refuses from a user. Undo must still bring this
    // value back, and as it is the file's own, the setting ends up not pending.
    open(replaced(example(), "image=\"builtin\"", "image=\"a&amp;b\""));
    const std::size_t image = settingId("arcadecrosshair.image");
    ASSERT_EQ(value(image), "a&amp;b");
    session.setValue(image, "builtin");
    EXPECT_EQ(history.undo(session), std::vector{image});
    EXPECT_EQ(value(image), "a&amp;b");
    EXPECT_FALSE(session.pending(image));
    EXPECT_EQ(history.redo(session), std::vector{image});
    EXPECT_EQ(value(image), "builtin");
}
