// Closing the window with changes the file does not have yet: the question,
// its three answers and a save that fails.
#include <QTest>
#include <filesystem>

#include "tests/gui/gui_support.hpp"

namespace vyx::test {
namespace {

// Closes the window with and without pending changes and checks what was asked, whether the window
// went away and what the file then holds. A test queues the answer to the question in
// messages.saveAnswers before it calls close(), whose result tells whether the window agreed to
// close. Files are compared as a whole, against the reference text or against changedSaved().
class CloseTest : public EditorTest {
protected:
    // The reference file with a pending change of the font size to 16.
    void openChanged() {
        openReference();
        pass();
        pick("friendlyIcon.fontSize", QStringLiteral("16"));
        pass();
    }
    // What the file holds after a save: the new font size, and the line break that Save adds at
    // the end.
    static std::string changedSaved() {
        return replaced(reference() + "\r\n", "fontSize=\"10\"", "fontSize=\"16\"");
    }
    const QString question =
        QString::fromUtf8("Сохранить изменения в файле vyxConfig.xml перед закрытием?");
};

} // namespace

TEST_F(CloseTest, WithoutPendingChangesTheWindowClosesAtOnceAndSilently) {
    openReference();
    pass();
    pick("friendlyIcon.fontSize", QStringLiteral("16"));
    pick("friendlyIcon.fontSize", QStringLiteral("10")); // taken back: no change
    EXPECT_TRUE(window->close());
    EXPECT_TRUE(messages.shown.empty());
    EXPECT_FALSE(window->isVisible());
    EXPECT_EQ(saved(), reference());
}

TEST_F(CloseTest, CancelKeepsTheWindowAndDiscardClosesWithoutWriting) {
    openChanged();
    messages.saveAnswers = {ui::SaveAnswer::Cancel};
    EXPECT_FALSE(window->close());
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].text, question);
    EXPECT_EQ(messages.shown[0].parent, window.get());
    EXPECT_TRUE(window->isVisible());
    // Cancel must keep the pending 16, not just the window.
    EXPECT_EQ(value("friendlyIcon.fontSize"), "16");
    messages.saveAnswers = {ui::SaveAnswer::Discard};
    EXPECT_TRUE(window->close());
    // The question is asked again at the second attempt, as the change is still pending.
    EXPECT_EQ(messages.shown.size(), 2u);
    EXPECT_FALSE(window->isVisible());
    EXPECT_EQ(saved(), reference());
}

TEST_F(CloseTest, SaveWritesThenCloses) {
    openChanged();
    messages.saveAnswers = {ui::SaveAnswer::Save};
    EXPECT_TRUE(window->close());
    EXPECT_FALSE(window->isVisible());
    EXPECT_EQ(saved(), changedSaved());
    // Just the question: a save that works is not announced.
    EXPECT_EQ(messages.shown.size(), 1u);
}

TEST_F(CloseTest, AFailedSaveKeepsTheWindowAndSaysWhy) {
    openChanged();
    std::filesystem::remove(path);
    // A folder in the file's place makes the save fail whatever rights the user has.
    std::filesystem::create_directory(path);
    messages.saveAnswers = {ui::SaveAnswer::Save};
    EXPECT_FALSE(window->close());
    // The first message is the question, the second the reason for the failure.
    ASSERT_EQ(messages.shown.size(), 2u);
    EXPECT_EQ(messages.shown[1].icon, ui::MessageIcon::Error);
    EXPECT_TRUE(messages.shown[1].text.startsWith(
        QString::fromUtf8("Не удалось сохранить файл vyxConfig.xml: ")));
    EXPECT_TRUE(window->isVisible());
    EXPECT_FALSE(window->saving());
    // With the file back, the same answer saves and closes.
    std::filesystem::remove(path);
    writeBytes(path, reference());
    // Lets the window meet the restored file before the second attempt.
    pass();
    messages.saveAnswers = {ui::SaveAnswer::Save};
    EXPECT_TRUE(window->close());
    EXPECT_EQ(saved(), changedSaved());
}

TEST_F(CloseTest, TheSaveButtonsOwnCloseAsksNothing) {
    openChanged();
    pressSave();
    EXPECT_EQ(saved(), changedSaved());
    // The save left nothing pending, so no answer is queued and none is needed.
    EXPECT_TRUE(window->close());
    EXPECT_TRUE(messages.shown.empty());
}

} // namespace vyx::test
