// What a save will change and how it is taken back: the unified diff, the
// backup store, and the session's pending and dropped changes.
#include <gtest/gtest.h>

#include "core/backups.hpp"
#include "core/diff.hpp"
#include "core/session.hpp"
#include "tests/support/test_util.hpp"

using namespace vyx;
using namespace vyx::test;

TEST(UnifiedDiff, HunksContextAndLineEnds) {
    struct Case {
        std::string before, after, want;
    };
    const Case cases[] = {
        {"a\n", "a\n", ""},
        // Line ends shown as each text has them; a last line without one is marked.
        {"a\r\nb\r\nc", "a\r\nB\r\nc\r\n",
         "@@ -1,3 +1,3 @@\n a\r\n-b\r\n-c\n\\ No newline at end of file\n+B\r\n+c\r\n"},
        // Three lines of context; changes seven kept lines apart make two hunks,
        // six apart one.
        {"1\n2\n3\n4\n5\n6\n7\n8\n9\n10\n11\n", "1\nX\n3\n4\n5\n6\n7\n8\n9\nY\n11\n",
         "@@ -1,5 +1,5 @@\n 1\n-2\n+X\n 3\n 4\n 5\n@@ -7,5 +7,5 @@\n 7\n 8\n 9\n-10\n+Y\n 11\n"},
        {"1\n2\n3\n4\n5\n6\n7\n8\n9\n", "1\nX\n3\n4\n5\n6\n7\n8\nY\n",
         "@@ -1,9 +1,9 @@\n 1\n-2\n+X\n 3\n 4\n 5\n 6\n 7\n 8\n-9\n+Y\n"},
        // An empty side names the line before it; a one-line side has no count.
        {"", "x\n", "@@ -0,0 +1 @@\n+x\n"},
        {"a\nb\n", "a\nb\nc\n", "@@ -1,2 +1,3 @@\n a\n b\n+c\n"},
    };
    for (const Case& c : cases) {
        const std::string got = unifiedDiff(c.before, c.after, "old", "new");
        EXPECT_EQ(got, c.want.empty() ? "" : "--- old\n+++ new\n" + c.want) << c.before;
    }
}

namespace {

struct Store {
    TempDir dir;
    BackupStore store{dir / "state" / "backups"};
    std::string config = dir.config();
};

} // namespace

TEST(Backups, KeptCompleteNewestFirstAtMostTwenty) {
    Store s;
    writeBytes(s.config, "old\n");
    // A save that changes nothing needs no backup.
    EXPECT_TRUE(s.store.keep(s.config, "old\n").ok());
    EXPECT_TRUE(s.store.list(s.config).empty());
    for (int i = 0; i < 25; ++i) {
        writeBytes(s.config, "v" + std::to_string(i) + "\n");
        ASSERT_TRUE(s.store.keep(s.config, "next\n").ok());
    }
    // From the 21st on, the oldest backup's file is rewritten for the newest:
    // each holds exactly its own bytes, longer or shorter than before.
    writeBytes(s.config, "v25 longer than any\n");
    ASSERT_TRUE(s.store.keep(s.config, "next\n").ok());
    writeBytes(s.config, "v\n");
    ASSERT_TRUE(s.store.keep(s.config, "next\n").ok());
    const std::vector<Backup> kept = s.store.list(s.config);
    ASSERT_EQ(kept.size(), kBackupsKept);
    EXPECT_EQ(readBytes(kept[0].file), "v\n");
    EXPECT_EQ(readBytes(kept[1].file), "v25 longer than any\n");
    for (std::size_t i = 2; i < kept.size(); ++i) {
        EXPECT_EQ(readBytes(kept[i].file), "v" + std::to_string(26 - i) + "\n");
    }
    EXPECT_EQ(kept.front().size, 2u);
    // Nothing else in the folder: no partial files.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(s.store.folder()),
                            std::filesystem::directory_iterator()),
              20);
    // A backup named after a later time (the clock went back since) still
    // sorts after the next one.
    const std::string future = BackupStore::namePrefix(s.config) + "2099-01-01T00.00.00.000000Z";
    writeBytes(s.store.folder() / future, "from the future\n");
    writeBytes(s.config, "now\n");
    ASSERT_TRUE(s.store.keep(s.config, "next\n").ok());
    EXPECT_EQ(readBytes(s.store.list(s.config).front().file), "now\n");
    EXPECT_EQ(s.store.list(s.config).size(), kBackupsKept);
    // Backups of another file with the same name are apart from these.
    std::filesystem::create_directory(s.dir / "other");
    EXPECT_TRUE(s.store.list((s.dir / "other" / "vyxConfig.xml").string()).empty());
}

TEST(Backups, NamedByTheFullPathAndRestoredThroughTheSafeSave) {
    Store s;
    const std::string prefix = BackupStore::namePrefix(s.config);
    std::string expected;
    // On Windows the drive's colon, which no file name may hold, becomes '_'.
    for (const char c : (s.dir.path() / "vyxConfig.xml").generic_string()) {
        expected += c == '/'   ? std::string("!")
                    : c == '!' ? std::string("!!")
                    : c == ':' ? std::string("_")
                               : std::string(1, c);
    }
    EXPECT_EQ(prefix, expected + "@");
    // A path too long for a file name keeps its end after a hash.
    const std::string deep = "/" + std::string(300, 'd') + "/vyxConfig.xml";
    EXPECT_LE(BackupStore::namePrefix(deep).size() + 27, 255u);
    EXPECT_TRUE(BackupStore::namePrefix(deep).ends_with("!vyxConfig.xml@"));

    writeBytes(s.config, "first\r\n");
    ASSERT_TRUE(s.store.keep(s.config, "second").ok());
    writeBytes(s.config, "second");
    ASSERT_TRUE(restoreBackup(s.config, s.store.list(s.config).front(), &s.store).ok());
    EXPECT_EQ(readBytes(s.config), "first\r\n");
    // What the restore replaced is now the newest backup.
    const std::vector<Backup> kept = s.store.list(s.config);
    ASSERT_EQ(kept.size(), 2u);
    EXPECT_EQ(readBytes(kept[0].file), "second");
}

namespace {

void setEnv(const char* name, const std::string& value) {
#ifdef _WIN32
    _putenv_s(name, value.c_str());
#else
    ::setenv(name, value.c_str(), 1);
#endif
}

} // namespace

TEST(Backups, StateFolderFromTheEnvironment) {
#ifdef _WIN32
    const char* local = std::getenv("LOCALAPPDATA");
    const std::string saved = local ? local : "";
    setEnv("LOCALAPPDATA", "C:\\x\\state");
    EXPECT_EQ(defaultBackupFolder(), std::filesystem::path("C:\\x\\state/vyx-editor/backups"));
    setEnv("LOCALAPPDATA", saved);
#else
    const char* state = std::getenv("XDG_STATE_HOME");
    const std::string saved = state ? state : "";
    const char* home = std::getenv("HOME");
    const std::string savedHome = home ? home : "";
    setEnv("XDG_STATE_HOME", "/x/state");
    EXPECT_EQ(defaultBackupFolder(), std::filesystem::path("/x/state/vyx-editor/backups"));
    setEnv("XDG_STATE_HOME", "relative"); // not absolute: ignored
    setEnv("HOME", "/home/u");
    EXPECT_EQ(defaultBackupFolder(),
              std::filesystem::path("/home/u/.local/state/vyx-editor/backups"));
    setEnv("XDG_STATE_HOME", saved);
    setEnv("HOME", savedHome);
#endif
    setEnv("VYX_NO_BACKUP", "1");
    EXPECT_TRUE(backupsOffInEnvironment());
    setEnv("VYX_NO_BACKUP", "0");
    EXPECT_FALSE(backupsOffInEnvironment());
}

TEST(Backups, AFailureStopsTheSaveAndLeavesTheFile) {
    TempDir dir;
    writeBytes(dir / "state", "a file where the folder would be");
    const BackupStore store(dir / "state" / "backups");
    writeBytes(dir.config(), example());
    Session session(dir.config());
    session.setBackups(&store);
    session.pass();
    session.setValue(settingId("friendlyIcon.fontSize"), "14");
    const FileStatus s = session.save();
    EXPECT_EQ(s.error, FileError::NoBackup);
    EXPECT_NE(s.sysError, 0);
    EXPECT_EQ(readBytes(dir.config()), example());
    EXPECT_EQ(dir.entries(), 2u);
}

TEST(Session, TextToSaveIsWhatSaveWrites) {
    TempDir dir;
    const BackupStore store(dir / "backups");
    writeBytes(dir.config(), example());
    Session session(dir.config());
    session.setBackups(&store);
    session.pass();
    session.setValue(settingId("minimap.alpha"), "0.5");
    std::string text;
    ASSERT_TRUE(session.textToSave(text).ok());
    EXPECT_EQ(readBytes(dir.config()), example());
    ASSERT_TRUE(session.save().ok());
    EXPECT_EQ(readBytes(dir.config()), text);
    ASSERT_EQ(store.list(dir.config()).size(), 1u);
    EXPECT_EQ(readBytes(store.list(dir.config()).front().file), example());
}

TEST(Session, PendingChangesAndThoseAnotherProgramDropped) {
    TempDir dir;
    writeBytes(dir.config(), example());
    Session session(dir.config());
    std::vector<std::size_t> heard;
    session.setChangeListener([&](std::size_t s) { heard.push_back(s); });
    session.pass();
    EXPECT_EQ(session.pendingCount(), 0u);

    const std::size_t friendly = settingId("friendlyIcon.fontSize");
    const std::size_t enemy = settingId("enemyIcon.fontSize");
    const std::size_t alpha = settingId("minimap.alpha");
    session.setValue(friendly, "16");
    session.setValue(enemy, "18");
    session.setValue(alpha, "0.9"); // the value the file has: no change
    EXPECT_EQ(heard, (std::vector<std::size_t>{friendly, enemy, alpha}));
    EXPECT_EQ(session.pendingCount(), 2u);
    EXPECT_EQ(session.fileValue(friendly), "10");
    session.pass();
    session.pass();
    EXPECT_EQ(session.pendingCount(), 2u);
    EXPECT_TRUE(session.droppedChanges().empty());

    // Another program edits the enemy icon line: that change is dropped.
    writeBytes(dir.config(), replaced(example(), "fontSize=\"12\"", "fontSize=\"9\""));
    session.pass();
    EXPECT_EQ(session.droppedChanges(), std::vector<std::size_t>{enemy});
    EXPECT_EQ(session.pendingCount(), 1u);
    EXPECT_TRUE(session.pending(friendly));
    session.pass();
    EXPECT_EQ(session.droppedChanges(), std::vector<std::size_t>{enemy}); // until a user change
    session.setValue(alpha, "0.5");
    EXPECT_TRUE(session.droppedChanges().empty());
    EXPECT_EQ(session.pendingCount(), 2u);

    // An edit to an element with no pending change drops nothing; one to the
    // minimap element drops the transparency change.
    session.pass();
    writeBytes(dir.config(), replaced(example(), "fontSize=\"12\"", "fontSize=\"7\""));
    session.pass();
    EXPECT_TRUE(session.droppedChanges().empty());
    EXPECT_EQ(session.value(enemy), "7");
    writeBytes(dir.config(), replaced(example(), "showDead=\"false\"", "showDead=\"true\""));
    session.pass();
    EXPECT_EQ(session.droppedChanges(), std::vector<std::size_t>{alpha});
    EXPECT_EQ(session.pendingCount(), 1u);

    // Saved: nothing pending once the next pass has read the file.
    ASSERT_TRUE(session.save().ok());
    session.pass();
    EXPECT_EQ(session.pendingCount(), 0u);
}
