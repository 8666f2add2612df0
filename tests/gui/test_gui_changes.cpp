// The pending-changes line beside «Сохранить» and its dialog: the changed
// settings, the diff of what Save writes, and the way back to the file as it
// was before the last save.
#include <QKeyEvent>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>

#include "core/backups.hpp"
#include "core/diff.hpp"
#include "core/settings.hpp"
#include "tests/gui/gui_support.hpp"
#include "ui/changes.hpp"

namespace vyx::test {

namespace {

class ChangesTest : public EditorTest {
protected:
    QString line() const {
        auto* label = window->findChild<QLabel*>(QStringLiteral("changes.line"));
        EXPECT_NE(label, nullptr);
        return label != nullptr ? label->text() : QString();
    }
    // Opens the dialog with its button and runs `act` on it while it is shown.
    void inDialog(const std::function<void(QDialog*)>& act) {
        bool seen = false;
        whenModal([&](QWidget* modal) {
            seen = true;
            auto* dialog = qobject_cast<QDialog*>(modal);
            ASSERT_NE(dialog, nullptr);
            act(dialog);
            if (dialog->isVisible()) {
                dialog->reject();
            }
        });
        QTest::mouseClick(window->findChild<QPushButton*>(QStringLiteral("changes.show")),
                          Qt::LeftButton);
        EXPECT_TRUE(seen);
    }
    static QString label(std::string_view key) { return ui::settingLabel(*findSetting(key)); }

    QTemporaryDir state;
    BackupStore backups{state.filePath(QStringLiteral("backups")).toStdString()};
};

} // namespace

TEST_F(ChangesTest, TheLineCountsChangesUntilTheyAreSaved) {
    openReference();
    EXPECT_EQ(line(), QString::fromUtf8("Изменений нет"));
    pass();
    pass();
    EXPECT_EQ(line(), QString::fromUtf8("Изменений нет"));
    // Said at once after each change, before the next pass.
    pick("friendlyIcon.fontSize", QStringLiteral("14"));
    EXPECT_EQ(line(), QString::fromUtf8("Не сохранено изменений: 1"));
    click("minimap.showDead");
    EXPECT_EQ(line(), QString::fromUtf8("Не сохранено изменений: 2"));
    pass();
    EXPECT_EQ(line(), QString::fromUtf8("Не сохранено изменений: 2"));
    // Taking a change back is no change.
    click("minimap.showDead");
    EXPECT_EQ(line(), QString::fromUtf8("Не сохранено изменений: 1"));
    pressSave();
    EXPECT_EQ(line(), QString::fromUtf8("Изменений нет"));
    EXPECT_NE(saved().find("fontSize=\"14\""), std::string::npos);
}

TEST_F(ChangesTest, APassThatDropsAChangeNamesItUntilTheNextChange) {
    openReference();
    pass();
    click("minimap.showDead");
    pick("friendlyIcon.fontSize", QStringLiteral("14"));
    pass();
    // Another program edits the minimap element.
    writeBytes(path, replaced(reference(), "alpha=\"0.9\"", "alpha=\"0.5\""));
    pass();
    const QString dropped = line();
    EXPECT_TRUE(dropped.startsWith(QString::fromUtf8("Другая программа изменила файл")))
        << dropped.toStdString();
    EXPECT_TRUE(dropped.contains(QString::fromUtf8("«") + label("minimap.showDead") +
                                 QString::fromUtf8("»")))
        << dropped.toStdString();
    EXPECT_FALSE(dropped.contains(label("friendlyIcon.fontSize")));
    EXPECT_TRUE(dropped.endsWith(QString::fromUtf8("Не сохранено изменений: 1")));
    EXPECT_TRUE(box("minimap.showDead")->isChecked() == false);
    pass();
    EXPECT_EQ(line(), dropped);
    pick("friendlyIcon.nameLen1", QStringLiteral("3"));
    EXPECT_EQ(line(), QString::fromUtf8("Не сохранено изменений: 2"));
}

TEST_F(ChangesTest, TheDialogListsTheChangesAndTheDiffOfWhatSaveWrites) {
    openReference();
    pass();
    pick("friendlyIcon.fontSize", QStringLiteral("14"));
    pass();
    std::string diff;
    ASSERT_TRUE(saveDiff(*session, "после сохранения", diff).ok());
    inDialog([&](QDialog* dialog) {
        EXPECT_EQ(dialog->windowTitle(), QString::fromUtf8("Что изменится при сохранении"));
        EXPECT_TRUE(dialog->isModal());
        auto* list = dialog->findChild<QTableWidget*>(QStringLiteral("changes.list"));
        ASSERT_NE(list, nullptr);
        ASSERT_EQ(list->rowCount(), 1);
        EXPECT_EQ(list->item(0, 0)->text(), label("friendlyIcon.fontSize"));
        EXPECT_EQ(list->item(0, 1)->text(), QStringLiteral("10"));
        EXPECT_EQ(list->item(0, 2)->text(), QStringLiteral("14"));
        auto* text = dialog->findChild<QPlainTextEdit*>(QStringLiteral("changes.diff"));
        ASSERT_NE(text, nullptr);
        EXPECT_TRUE(text->isReadOnly());
        EXPECT_EQ(text->toPlainText(), ui::diffForDisplay(diff));
        EXPECT_TRUE(text->toPlainText().contains(
            QString::fromUtf8("+\t\t<friendlyIcon showName=\"true\" fontSize=\"14\"")));
        EXPECT_TRUE(text->toPlainText().contains(QString::fromUtf8("\"/>↵\n")));
        // Escape closes it.
        QTest::keyClick(dialog, Qt::Key_Escape);
        EXPECT_FALSE(dialog->isVisible());
    });
    // So does its button; without changes it says so.
    writeBytes(path, reference() + "\r\n");
    pass();
    pick("friendlyIcon.fontSize", QStringLiteral("10"));
    inDialog([&](QDialog* dialog) {
        EXPECT_EQ(dialog->findChild<QTableWidget*>(QStringLiteral("changes.list"))->rowCount(), 0);
        EXPECT_EQ(dialog->findChild<QPlainTextEdit*>(QStringLiteral("changes.diff"))->toPlainText(),
                  QString::fromUtf8("Сохранение не изменит файл."));
        EXPECT_FALSE(
            dialog->findChild<QPushButton*>(QStringLiteral("changes.restore"))->isEnabled());
        QTest::mouseClick(dialog->findChild<QPushButton*>(QStringLiteral("changes.close")),
                          Qt::LeftButton);
        EXPECT_FALSE(dialog->isVisible());
    });
    EXPECT_EQ(saved(), reference() + "\r\n");
}

TEST_F(ChangesTest, TheFileIsPutBackFromTheDialogAfterAConfirmation) {
    openReference();
    session->setBackups(&backups);
    pass();
    pick("friendlyIcon.fontSize", QStringLiteral("14"));
    pass();
    ASSERT_TRUE(session->save().ok()); // a save the user now wants to take back
    const std::string changed = saved();
    pass();
    const auto restoreIn = [](QDialog* dialog) {
        auto* restore = dialog->findChild<QPushButton*>(QStringLiteral("changes.restore"));
        ASSERT_NE(restore, nullptr);
        EXPECT_TRUE(restore->isEnabled());
        QTest::mouseClick(restore, Qt::LeftButton);
    };
    // «Нет»: nothing happens.
    messages.answers = {false};
    inDialog(restoreIn);
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].action, QString::fromUtf8("Да"));
    EXPECT_TRUE(messages.shown[0].text.startsWith(QString::fromUtf8("Вернуть файл vyxConfig.xml")));
    EXPECT_EQ(saved(), changed);
    // «Да»: the file before the save is back, and the window shows it.
    messages.answers = {true};
    inDialog([&](QDialog* dialog) {
        restoreIn(dialog);
        EXPECT_FALSE(dialog->isVisible());
    });
    EXPECT_EQ(saved(), reference());
    EXPECT_EQ(list("friendlyIcon.fontSize")->currentText(), QStringLiteral("10"));
    EXPECT_EQ(line(), QString::fromUtf8("Изменений нет"));
    // What the restore replaced is kept too.
    ASSERT_EQ(backups.list(path).size(), 2u);
    EXPECT_EQ(readBytes(backups.list(path).front().file.string()), changed);
}

TEST_F(ChangesTest, ASaveWhoseBackupFailsSaysWhyAndWritesNothing) {
    openReference();
    // A file where the backup folder would be.
    writeBytes(state.filePath(QStringLiteral("blocked")).toStdString(), "");
    const BackupStore blocked(state.filePath(QStringLiteral("blocked/backups")).toStdString());
    session->setBackups(&blocked);
    pass();
    pick("friendlyIcon.fontSize", QStringLiteral("14"));
    pressSave();
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].icon, ui::MessageIcon::Error);
    EXPECT_TRUE(messages.shown[0].text.contains(QString::fromUtf8("резервных копий")))
        << messages.shown[0].text.toStdString();
    EXPECT_EQ(saved(), reference());
    EXPECT_FALSE(window->saving());
    EXPECT_EQ(line(), QString::fromUtf8("Не сохранено изменений: 1"));
}

} // namespace vyx::test
