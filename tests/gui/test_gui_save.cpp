// The refresh timer, Save and its failures, the missing file, and closing
// without saving.
#include <QDir>
#include <QElapsedTimer>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <cerrno>
#include <clocale>
#include <cstdio>
#include <filesystem>
#include <functional>
#ifndef _WIN32
#include <unistd.h>
#endif

#include "core/file_store.hpp"
#include "tests/gui/gui_support.hpp"
#include "ui/messages.hpp"

namespace vyx::test {
namespace {

class SaveTest : public EditorTest {};

TEST_F(SaveTest, TheTimerRunsOnePassHalfASecondAfterTheLast) {
    openReference();
    QTimer& timer = window->refreshTimer();
    EXPECT_TRUE(timer.isSingleShot());
    EXPECT_EQ(timer.interval(), 500);
    EXPECT_EQ(timer.timerType(), Qt::PreciseTimer); // a coarse one fires after 476 ms
    EXPECT_TRUE(timer.isActive());
    EXPECT_EQ(list("friendlyIcon.fontSize")->currentText(), QString()); // no pass yet
    // The one wait on a real timer: the first pass comes by itself.
    EXPECT_TRUE(QTest::qWaitFor(
        [&] { return list("friendlyIcon.fontSize")->currentText() == QStringLiteral("10"); },
        2000));
    EXPECT_TRUE(timer.isActive()); // restarted at the end of the pass
}

TEST_F(SaveTest, SaveWritesAtOnceAndClosesSixTenthsOfASecondLater) {
    openReference();
    pass();
    pick("enemyIcon.fontSize", QStringLiteral("14"));
    // No pass between the change and the click: Save takes the values as
    // they are when it is pressed.
    QCheckBox* showDead = box("minimap.showDead");
    const bool checked = showDead->isChecked();
    const QImage look = showDead->grab().toImage();
    QElapsedTimer clock;
    clock.start();
    pressSave();
    const std::string expected =
        replaced(reference() + "\r\n", "fontSize=\"12\"", "fontSize=\"14\"");
    EXPECT_EQ(saved(), expected);
    EXPECT_TRUE(window->isVisible());
    EXPECT_FALSE(window->refreshTimer().isActive());

    // No more input, but nothing greys out.
    EXPECT_TRUE(showDead->isEnabled());
    EXPECT_EQ(showDead->grab().toImage(), look);
    click("minimap.showDead");
    QTest::keyClick(showDead, Qt::Key_Space);
    EXPECT_EQ(showDead->isChecked(), checked);
    QTest::keyClick(list("enemyIcon.fontSize"), Qt::Key_Down);
    EXPECT_EQ(list("enemyIcon.fontSize")->currentText(), QStringLiteral("14"));

    // No pass runs after a successful save: a file gone meanwhile is not
    // reported.
    std::filesystem::remove(path);
    EXPECT_TRUE(QTest::qWaitFor([&] { return !window->isVisible(); }, 3000));
    EXPECT_GE(clock.elapsed(), 550);
    EXPECT_TRUE(messages.shown.empty());
}

// Save writes once: a second Save before the window closes (a queued click,
// a shortcut) writes nothing, so what another program wrote meanwhile stays.
TEST_F(SaveTest, ASecondSaveBeforeClosingWritesNothing) {
    openReference();
    pass();
    pick("enemyIcon.fontSize", QStringLiteral("14"));
    pressSave();
    EXPECT_EQ(saved(), replaced(reference() + "\r\n", "fontSize=\"12\"", "fontSize=\"14\""));
    writeBytes(path, reference());
    window->save();
    EXPECT_EQ(saved(), reference());
    EXPECT_TRUE(messages.shown.empty());
}

TEST_F(SaveTest, AFileWithNoneOfTheSettingsIsNotWrittenAndTheWindowSaysSo) {
    // A UTF-16 file: no search key matches, and writing it back would only add
    // line breaks that turn it to garbage.
    const std::string utf16("\xFF\xFE<\0c\0o\0n\0f\0i\0g\0>\0\r\0\n\0", 20);
    open(utf16);
    pass();
    pass();
    pressSave();
    EXPECT_EQ(saved(), utf16);
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_NE(messages.shown[0].text.indexOf(QString::fromUtf8("нет ни одной из настроек")), -1)
        << messages.shown[0].text.toStdString();
    EXPECT_TRUE(window->isVisible());
    EXPECT_FALSE(window->saving());
}

TEST_F(SaveTest, AFailedSaveSaysWhyAndKeepsEverything) {
    openReference();
    pass();
    pick("friendlyIcon.fontSize", QStringLiteral("16"));
    // The file is replaced by a folder of the same name between pass and Save.
    std::filesystem::remove(path);
    std::filesystem::create_directory(path);
    pressSave();
    ASSERT_EQ(messages.shown.size(), 1u);
    const Message& m = messages.shown[0];
    EXPECT_EQ(m.parent, window.get());
    EXPECT_EQ(m.icon, ui::MessageIcon::Error);
    EXPECT_EQ(m.caption, QString::fromUtf8("Ошибка"));
    EXPECT_TRUE(m.text.startsWith(QString::fromUtf8("Не удалось сохранить файл vyxConfig.xml: ")))
        << m.text.toStdString();
    EXPECT_TRUE(window->isVisible());
    EXPECT_TRUE(window->isEnabled());
    EXPECT_FALSE(window->saving());
    EXPECT_EQ(list("friendlyIcon.fontSize")->currentText(), QStringLiteral("16"));

    // The file is back: the same change saves.
    std::filesystem::remove(path);
    writeBytes(path, reference());
    pressSave();
    EXPECT_EQ(saved(), replaced(reference() + "\r\n", "fontSize=\"10\"", "fontSize=\"16\""));
}

TEST_F(SaveTest, SaveBeforeTheFirstReadWritesNothing) {
    openReference();
    pressSave();
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_TRUE(messages.shown[0].text.contains(QString::fromUtf8("ещё ни разу не был прочитан")));
    EXPECT_EQ(saved(), reference());
    EXPECT_FALSE(window->saving());
}

// Runs `act` as an unprivileged user when the tests run as root: file
// permissions do not hold for root.
void unprivileged(const std::function<void()>& act) {
#ifdef _WIN32
    act(); // no root, no effective user to switch to
#else
    const bool root = ::geteuid() == 0;
    if (root) {
        ASSERT_EQ(::setegid(65534), 0);
        ASSERT_EQ(::seteuid(65534), 0);
    }
    act();
    if (root) {
        ASSERT_EQ(::seteuid(0), 0);
        ASSERT_EQ(::setegid(0), 0);
    }
#endif
}

// A file the editor may not read is said once, with the reason, while the
// passes go on; Save gives the same reason. A good read ends it, and the next
// failure is said again, the window still showing what was read before.
TEST_F(SaveTest, AnUnreadableFileIsSaidOnceWithItsReason) {
#ifdef _WIN32
    GTEST_SKIP() << "Windows has no permission bits: std::filesystem::permissions only sets the "
                    "read-only attribute, which leaves the file readable";
#endif
    const QString denied = QString::fromUtf8("нет прав на чтение файла");
    std::filesystem::permissions(dir.path().toStdString(), std::filesystem::perms(0755));
    openReference();
    std::filesystem::permissions(path, std::filesystem::perms::none);
    unprivileged([&] {
        pass();
        pass();
    });
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].icon, ui::MessageIcon::Error);
    EXPECT_TRUE(messages.shown[0].text.startsWith(
        QString::fromUtf8("Не удалось прочитать файл vyxConfig.xml: ") + denied))
        << messages.shown[0].text.toStdString();
    EXPECT_TRUE(window->refreshTimer().isActive());
    EXPECT_EQ(list("friendlyIcon.fontSize")->currentText(), QString());
    unprivileged([&] { pressSave(); });
    ASSERT_EQ(messages.shown.size(), 2u);
    EXPECT_TRUE(messages.shown[1].text.contains(denied)) << messages.shown[1].text.toStdString();

    std::filesystem::permissions(path, std::filesystem::perms(0644));
    unprivileged([&] { pass(); });
    EXPECT_EQ(list("friendlyIcon.fontSize")->currentText(), QStringLiteral("10"));
    std::filesystem::permissions(path, std::filesystem::perms::none);
    unprivileged([&] { pass(); });
    ASSERT_EQ(messages.shown.size(), 3u);
    EXPECT_TRUE(messages.shown[2].text.contains(denied));
    EXPECT_EQ(list("friendlyIcon.fontSize")->currentText(), QStringLiteral("10"));
}

// A read that fails halfway: memory that is not mapped reads as an I/O error.
TEST_F(SaveTest, AFileThatFailsToReadGivesTheSystemsReason) {
#ifdef _WIN32
    GTEST_SKIP() << "Windows has no /proc/self/mem (and Wine creates no symbolic links)";
#endif
    std::filesystem::create_symlink("/proc/self/mem", path);
    open(std::nullopt);
    pass();
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_TRUE(messages.shown[0].text.contains(QString::fromUtf8("ошибка ввода-вывода")))
        << messages.shown[0].text.toStdString();
    pressSave();
    ASSERT_EQ(messages.shown.size(), 2u);
    EXPECT_TRUE(messages.shown[1].text.contains(QString::fromUtf8("ошибка ввода-вывода")));
}

TEST(SaveFailureText, NamesTheReasonInRussian) {
    struct Case {
        FileStatus status;
        const char* reason;
    };
    for (const Case& c : {
             Case{{FileError::Unwritable, ENOSPC, "write"}, "на диске нет свободного места"},
             Case{{FileError::Unwritable, EACCES, "open"}, "нет прав на запись"},
             Case{{FileError::Unwritable, EPERM, "rename"}, "нет прав на запись"},
             Case{{FileError::Unwritable, EROFS, "open"}, "диск доступен только для чтения"},
             Case{{FileError::Unwritable, EIO, "fdatasync"}, "ошибка ввода-вывода"},
             Case{{FileError::Unwritable, EISDIR, "open"}, "файл не найден"},
             Case{{FileError::Missing, 0, {}}, "файл не найден"},
             Case{{FileError::NotRead, 0, {}},
                  "файл ещё ни разу не был прочитан; подождите полсекунды"},
             Case{{FileError::TooLarge, 0, "read"}, "файл больше 256 МиБ"},
             Case{{FileError::TooLarge, 0, "write"}, "новый текст был бы больше 256 МиБ"},
             Case{{FileError::Unreadable, EACCES, "open"}, "нет прав на чтение файла"},
             Case{{FileError::Unwritable, EACCES, "access", {}, FileCause::ReadOnlyAttribute},
                  "атрибут «Только для чтения»"},
             Case{{FileError::Busy, EBUSY, "open", {}, FileCause::HeldFromReading},
                  "не даёт его ни прочитать, ни изменить"},
             Case{{FileError::Busy, EBUSY, "rename"}, "не даёт его изменить (прочитать его можно)"},
         }) {
        const QString text = ui::saveFailureText(c.status);
        EXPECT_TRUE(text.contains(QString::fromUtf8(c.reason))) << text.toStdString();
    }
    // Anything else: the system's own words, here those of the C locale
    // ("File name too long" on Linux, "Filename too long" on Windows).
#ifdef LC_MESSAGES
    const std::string messagesLocale = std::setlocale(LC_MESSAGES, nullptr);
    std::setlocale(LC_MESSAGES, "C");
#endif
    const QString other = ui::saveFailureText({FileError::Unwritable, ENAMETOOLONG, "open"});
#ifdef LC_MESSAGES
    std::setlocale(LC_MESSAGES, messagesLocale.c_str());
#endif
    EXPECT_TRUE(other.contains(QStringLiteral("too long"), Qt::CaseInsensitive))
        << other.toStdString();
}

TEST_F(SaveTest, AMissingFileIsSaidAndEndsTheWindowWithStatusOneWithoutCreatingIt) {
    for (bool presentAtStart : {false, true}) {
        SCOPED_TRACE(presentAtStart ? "deleted while running" : "missing at start");
        messages.shown.clear();
        if (presentAtStart) {
            openReference();
            pass();
            std::filesystem::remove(path);
        } else {
            open(std::nullopt);
            // At start the box also names the folder and offers to choose the file.
            whenMissingBox([this](ui::MissingFileBox& box) {
                EXPECT_EQ(box.windowTitle(), QString::fromUtf8("Ошибка"));
                auto* text = box.findChild<QLabel*>(QStringLiteral("missing.text"));
                ASSERT_NE(text, nullptr);
                EXPECT_EQ(text->text(), QString::fromUtf8("Не найден файл vyxConfig.xml\n\n"
                                                          "Файл искали в папке:\n") +
                                            QDir::toNativeSeparators(dir.path()));
                auto* choose = box.findChild<QPushButton*>(QStringLiteral("missing.choose"));
                ASSERT_NE(choose, nullptr);
                EXPECT_EQ(choose->text(), QString::fromUtf8("Выбрать файл…"));
                QTest::mouseClick(box.findChild<QPushButton*>(QStringLiteral("missing.ok")),
                                  Qt::LeftButton);
            });
        }
        pass();
        if (presentAtStart) {
            ASSERT_EQ(messages.shown.size(), 1u);
            const Message& m = messages.shown[0];
            EXPECT_EQ(m.icon, ui::MessageIcon::None);
            EXPECT_EQ(m.caption, QString::fromUtf8("Ошибка"));
            EXPECT_EQ(m.text, QString::fromUtf8("Не найден файл vyxConfig.xml"));
        } else {
            EXPECT_TRUE(messages.shown.empty());
        }
        EXPECT_FALSE(window->isVisible());
        EXPECT_FALSE(window->refreshTimer().isActive());
        EXPECT_EQ(window->exitStatus(), 1);
        EXPECT_FALSE(std::filesystem::exists(path));
        window.reset();
    }
}

TEST_F(SaveTest, ClosingTheWindowOtherwiseWritesNothing) {
    openReference();
    pass();
    pick("friendlyIcon.fontSize", QStringLiteral("16"));
    pass();
    messages.saveAnswers = {ui::SaveAnswer::Discard};
    window->close();
    EXPECT_FALSE(window->isVisible());
    EXPECT_EQ(saved(), reference());
}

} // namespace
} // namespace vyx::test
