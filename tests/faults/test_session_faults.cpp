// What other programs do to the file while a session holds it: each row
// changes the file between a pass and the next step, and Save either writes a
// correct file or fails with a reason, leaving what is there untouched.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <thread>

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

// The enemy icon line as another program leaves it, with font size 9.
std::string otherProgramsFile() {
    return replaced(example(), "fontSize=\"12\"", "fontSize=\"9\"");
}

struct Row {
    const char* name;
    bool passBetween; // a pass runs after the change, before Save
    std::function<void(const TempDir&)> change;
    FileError saveResult;
    // The file after Save; empty: the path must hold no file at all.
    std::function<std::string()> expected;
    bool folderStays; // the path is a folder after Save
};

} // namespace

TEST(SessionFaults, OtherProgramsChangeTheFile) {
    namespace fs = std::filesystem;
    const Row rows[] = {
        {"deleted between two passes", true, [](const TempDir& d) { fs::remove(d.config()); },
         FileError::Missing, [] { return std::string(); }, false},
        {"deleted between a pass and Save", false, [](const TempDir& d) { fs::remove(d.config()); },
         FileError::Missing, [] { return std::string(); }, false},
        {"replaced by a folder between a pass and Save", false,
         [](const TempDir& d) {
             fs::remove(d.config());
             fs::create_directory(d.config());
         },
         FileError::Missing, [] { return std::string(); }, true},
        // The changed element takes the file's values; the others keep the
        // pending change (friendlyIcon's font size 16).
        {"changed between two passes", true,
         [](const TempDir& d) { writeBytes(d.config(), otherProgramsFile()); }, FileError::None,
         [] {
             return replaced(otherProgramsFile(), "fontSize=\"10\"", "fontSize=\"16\"") + "\r\n";
         },
         false},
        // Save reads the file again: the captured enemy icon text is gone, so
        // that element keeps the other program's bytes and its pending change
        // (font size 18) is dropped with it.
        {"changed between a pass and Save", false,
         [](const TempDir& d) { writeBytes(d.config(), otherProgramsFile()); }, FileError::None,
         [] {
             return replaced(otherProgramsFile(), "fontSize=\"10\"", "fontSize=\"16\"") + "\r\n";
         },
         false},
        {"emptied between a pass and Save", false,
         [](const TempDir& d) { writeBytes(d.config(), ""); }, FileError::None,
         [] { return std::string(); }, false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        TempDir dir;
        writeBytes(dir.config(), example());
        Session session(dir.config());
        ASSERT_TRUE(session.pass().ok());
        session.setValue(settingId("friendlyIcon.fontSize"), "16");
        session.setValue(settingId("enemyIcon.fontSize"), "18");
        row.change(dir);
        if (row.passBetween) {
            session.pass();
            if (row.saveResult == FileError::None) {
                EXPECT_EQ(session.value(settingId("enemyIcon.fontSize")), "9");
                EXPECT_EQ(session.value(settingId("friendlyIcon.fontSize")), "16");
            }
        }
        EXPECT_EQ(session.save().error, row.saveResult);
        const std::string expected = row.expected();
        if (row.folderStays) {
            EXPECT_TRUE(fs::is_directory(dir.config()));
            EXPECT_TRUE(fs::is_empty(dir.config()));
        } else if (row.saveResult == FileError::Missing) {
            EXPECT_FALSE(fs::exists(dir.config())); // never created
        } else {
            EXPECT_EQ(readBytes(dir.config()), expected);
        }
        EXPECT_EQ(dir.entries(),
                  row.saveResult == FileError::Missing && !row.folderStays ? 0u : 1u);
    }
}

// Another saver replaces the file (a new file renamed over the name) while a
// save waits for the lock of the old one: the waiting save must lock and read
// the file the name points at now, not the old file it was waiting for.
TEST(SessionFaults, TheSaveLockFollowsANameReplacedWhileItWaited) {
#ifdef _WIN32
    GTEST_SKIP() << "no way here to see that the other thread waits for the lock";
#else
    namespace fs = std::filesystem;
    TempDir dir;
    writeBytes(dir.config(), example());
    const fs::path config = fs::canonical(dir.config());
    auto held = std::make_unique<SaveLock>(dir.config());
    ASSERT_TRUE(held->status().ok());

    std::string text;
    FileStamp stamp;
    FileStatus readStatus;
    std::thread waiter([&] {
        const SaveLock lock(dir.config());
        readStatus = lock.read(text, stamp);
    });
    // The waiter has opened the old file once two descriptors of this process
    // name it (the held lock's and its own).
    const auto openedTwice = [&config] {
        int count = 0;
        std::error_code ec;
        for (const fs::directory_entry& fd : fs::directory_iterator("/proc/self/fd", ec)) {
            count += fs::read_symlink(fd.path(), ec) == config ? 1 : 0;
        }
        return count == 2;
    };
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (!openedTwice() && std::chrono::steady_clock::now() < deadline) {
        std::this_thread::yield();
    }
    const std::string next = dir.config() + ".next";
    writeBytes(next, otherProgramsFile());
    fs::rename(next, dir.config());
    held.reset(); // the old file's lock, which the waiter gets first
    waiter.join();

    ASSERT_TRUE(readStatus.ok());
    EXPECT_EQ(text, otherProgramsFile() + "\r\n");
    std::string now;
    FileStamp current;
    const SaveLock again(dir.config());
    ASSERT_TRUE(again.read(now, current).ok());
    EXPECT_EQ(stamp, current);
#endif
}

// What a save writes can always be read back: a text above the read limit is
// refused, and the file stays as it was.
TEST(SessionFaults, NoTextIsSavedThatCouldNotBeReadBack) {
    TempDir dir;
    writeBytes(dir.config(), example());
    const FileStatus s = writeFileSafely(dir.config(), std::string(kMaxFileSize + 1, ' '));
    EXPECT_EQ(s.error, FileError::TooLarge);
    EXPECT_EQ(readBytes(dir.config()), example());
    EXPECT_EQ(dir.entries(), 1u);
}
