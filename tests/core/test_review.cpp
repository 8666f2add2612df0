// What a save will change and how it is taken back: the unified diff, the
// backup store, and the session's pending and dropped changes.
#include <gtest/gtest.h>

#ifndef _WIN32
#include <sys/stat.h>
#include <unistd.h>
#endif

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

namespace fs = std::filesystem;

struct Store {
    TempDir dir;
    BackupStore store{utf8Of(dir / "state" / "backups")};
    std::string config = dir.config();
    fs::path folder() const { return pathFromUtf8(store.folder()); }
};

std::size_t entriesOf(const fs::path& folder) {
    return static_cast<std::size_t>(
        std::distance(fs::directory_iterator(folder), fs::directory_iterator()));
}

std::string bytesOf(const Backup& backup) {
    std::string bytes;
    EXPECT_TRUE(readBackup(backup, bytes).ok()) << backup.name;
    return bytes;
}

// A name of the store that sorts after every backup the test makes.
constexpr const char* kFuture = "2099-01-01T00.00.00.000000Z";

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
    // A second name of the oldest backup (a user's copy, a snapshot): the
    // oldest is removed, never rewritten for the newest.
    const fs::path pinned = s.dir / "pinned";
    fs::create_hard_link(pathFromUtf8(s.store.list(s.config).back().file), pinned);
    writeBytes(s.config, "v25 longer than any\n");
    ASSERT_TRUE(s.store.keep(s.config, "next\n").ok());
    writeBytes(s.config, "v\n");
    ASSERT_TRUE(s.store.keep(s.config, "next\n").ok());
    EXPECT_EQ(readBytes(pinned), "v5\n");
    const std::vector<Backup> kept = s.store.list(s.config);
    ASSERT_EQ(kept.size(), kBackupsKept);
    EXPECT_EQ(bytesOf(kept[0]), "v\n");
    EXPECT_EQ(bytesOf(kept[1]), "v25 longer than any\n");
    for (std::size_t i = 2; i < kept.size(); ++i) {
        EXPECT_EQ(bytesOf(kept[i]), "v" + std::to_string(26 - i) + "\n");
    }
    EXPECT_EQ(kept.front().size, 2u);
    // Nothing else in the folder but the file that names the slot's path: no
    // partial files.
    EXPECT_EQ(entriesOf(s.folder()), kBackupsKept + 1);
    // A backup named after a later time (the clock went back since) still
    // sorts after the next one.
    writeBytes(s.folder() / (s.store.namePrefix(s.config) + kFuture), "from the future\n");
    writeBytes(s.config, "now\n");
    ASSERT_TRUE(s.store.keep(s.config, "next\n").ok());
    EXPECT_EQ(bytesOf(s.store.list(s.config).front()), "now\n");
    EXPECT_EQ(s.store.list(s.config).size(), kBackupsKept);
    // Backups of another file with the same name are apart from these.
    fs::create_directory(s.dir / "other");
    EXPECT_TRUE(s.store.list((s.dir / "other" / "vyxConfig.xml").string()).empty());
}

TEST(Backups, NoTwoPathsShareBackups) {
    Store s;
    // Pairs the earlier scheme gave one name.
    const std::pair<const char*, const char*> pairs[] = {
        {"c:", "c_"}, {"a\\b", "a_b"}, {"x!/y", "x/!y"}, {"line\nfeed", "line_feed"}};
    for (const auto& [a, b] : pairs) {
        // By text: on Windows "c:" would be a drive to std::filesystem.
        const std::string first = s.dir.path().string() + "/" + a;
        const std::string second = s.dir.path().string() + "/" + b;
        ASSERT_TRUE(s.store.keep(first, "first", "new").ok()) << a;
        ASSERT_TRUE(s.store.keep(second, "second", "new").ok()) << b;
        ASSERT_EQ(s.store.list(first).size(), 1u) << a;
        ASSERT_EQ(s.store.list(second).size(), 1u) << b;
        EXPECT_EQ(bytesOf(s.store.list(first).front()), "first") << a;
        EXPECT_EQ(bytesOf(s.store.list(second).front()), "second") << b;
    }
    // Another path of the same hash: its slot holds that path, so this file
    // takes the next one, and that path's backups are not this file's.
    const fs::path folder = s.folder();
    const std::string stem = BackupStore::slotStem(s.config);
    writeBytes(folder / (stem + "-0.path"), "/another/path");
    writeBytes(folder / (stem + "-0@" + kFuture), "another file's\n");
    // And backups whose slot lost its path file are nobody's.
    writeBytes(folder / (stem + "-1@" + kFuture), "whose?\n");
    ASSERT_TRUE(s.store.keep(s.config, "mine\n", "new").ok());
    EXPECT_EQ(s.store.namePrefix(s.config), stem + "-2@");
    ASSERT_EQ(s.store.list(s.config).size(), 1u);
    EXPECT_EQ(bytesOf(s.store.list(s.config).front()), "mine\n");
}

TEST(Backups, NamesOfTheEarlierSchemeStayWhereOnlyOnePathHadThem) {
    Store s;
    const auto earlier = [](const std::string& path) {
        std::string name;
        for (const char c : fullPath(path)) {
            name += c == '/'   ? std::string("!")
                    : c == '!' ? std::string("!!")
                    : c == ':' ? std::string("_")
                               : std::string(1, c);
        }
        return name + "@";
    };
    fs::create_directories(s.folder());
    fs::permissions(s.folder().parent_path(), fs::perms(0700));
    writeBytes(s.folder() / (earlier(s.config) + "2020-01-01T00.00.00.000000Z"), "kept\n");
    // "x!/y" and "x/!y" had one name, and so had "x:y" and "x_y": those of
    // such a name are not taken for a path that holds one of the
    // characters behind it (a file "x_y" takes what the earlier scheme left
    // under its name).
    for (const char* a : {"x!/y", "x:y"}) {
        const std::string shared = s.dir.path().string() + "/" + a;
        writeBytes(s.folder() / (earlier(shared) + "2020-01-01T00.00.00.000000Z"), "whose?\n");
        EXPECT_TRUE(s.store.list(shared).empty()) << a;
    }
    // This file's is listed with the new ones, counted with them and restored.
    ASSERT_TRUE(s.store.keep(s.config, "newer\n", "new").ok());
    const std::vector<Backup> kept = s.store.list(s.config);
    ASSERT_EQ(kept.size(), 2u);
    EXPECT_EQ(bytesOf(kept[1]), "kept\n");
    writeBytes(s.config, "now\n");
    ASSERT_TRUE(restoreBackup(s.config, kept[1], nullptr).ok());
    EXPECT_EQ(readBytes(s.config), "kept\n");
}

TEST(Backups, RestoredThroughTheSafeSave) {
    Store s;
    writeBytes(s.config, "first\r\n");
    ASSERT_TRUE(s.store.keep(s.config, "second").ok());
    writeBytes(s.config, "second");
    ASSERT_TRUE(restoreBackup(s.config, s.store.list(s.config).front(), &s.store).ok());
    EXPECT_EQ(readBytes(s.config), "first\r\n");
    // What the restore replaced is now the newest backup.
    const std::vector<Backup> kept = s.store.list(s.config);
    ASSERT_EQ(kept.size(), 2u);
    EXPECT_EQ(bytesOf(kept[0]), "second");
    // A backup changed since it was listed is not restored.
    writeBytes(pathFromUtf8(kept[1].file), "first\r\nand more");
    const FileStatus changed = restoreBackup(s.config, kept[1], &s.store);
    EXPECT_FALSE(changed.ok());
    EXPECT_EQ(changed.path, kept[1].file);
    EXPECT_EQ(readBytes(s.config), "first\r\n");
}

TEST(Backups, ABackupIsKeptOnlyForASaveThatReplacesTheFile) {
    Store s;
    writeBytes(s.config, example());
    for (int i = 0; i < 20; ++i) {
        ASSERT_TRUE(s.store.keep(s.config, "v" + std::to_string(i), "new").ok());
    }
    const auto names = [&s] {
        std::vector<std::string> n;
        for (const Backup& b : s.store.list(s.config)) {
            n.push_back(b.name);
        }
        return n;
    };
    const std::vector<std::string> before = names();
    // The file changed since it was read (a stale read): nothing is kept.
    std::string text;
    FileStamp stamp;
    ASSERT_TRUE(SaveLock(s.config).read(text, stamp).ok());
    FileStamp stale = stamp;
    stale.size += 1;
    EXPECT_EQ(saveWithBackup(s.config, example(), "new", stale, &s.store).error,
              FileError::Changed);
    EXPECT_EQ(names(), before);
    // A save the file refuses (no write bit for anyone) keeps nothing and
    // prunes nothing.
    fs::permissions(s.config, fs::perms(0444));
    Session session(s.config);
    session.setBackups(&s.store);
    session.pass();
    session.setValue(settingId("friendlyIcon.fontSize"), "14");
    EXPECT_EQ(session.save().error, FileError::Unwritable);
    EXPECT_EQ(names(), before);
    // A save that replaces it keeps exactly one, of the bytes it replaced.
    fs::permissions(s.config, fs::perms(0644));
    ASSERT_TRUE(session.save().ok());
    const std::vector<std::string> after = names();
    ASSERT_EQ(after.size(), kBackupsKept);
    EXPECT_EQ(std::vector<std::string>(after.begin() + 1, after.end()),
              std::vector<std::string>(before.begin(), before.end() - 1));
    EXPECT_EQ(bytesOf(s.store.list(s.config).front()), example());
}

TEST(Backups, OnlyRegularFilesAreBackups) {
    Store s;
    writeBytes(s.config, "now\n");
    ASSERT_TRUE(s.store.keep(s.config, "real\n", "new").ok());
    const fs::path folder = s.folder();
    const std::string prefix = s.store.namePrefix(s.config);
    // A folder named like a newer backup, and (where the system has them) a
    // FIFO and a link to a file the saver may read but should not restore.
    fs::create_directory(folder / (prefix + "2098-01-01T00.00.00.000000Z"));
    writeBytes(s.dir / "secret", "secret\n");
#ifndef _WIN32
    ASSERT_EQ(::mkfifo((folder / (prefix + "2097-01-01T00.00.00.000000Z")).c_str(), 0600), 0);
    fs::create_symlink(s.dir / "secret", folder / (prefix + kFuture));
#endif
    const std::vector<Backup> kept = s.store.list(s.config);
    ASSERT_EQ(kept.size(), 1u);
    EXPECT_EQ(kept.front().size, 5u);
    ASSERT_TRUE(restoreBackup(s.config, kept.front(), nullptr).ok());
    EXPECT_EQ(readBytes(s.config), "real\n");
}

#ifndef _WIN32
TEST(Backups, NoFileIsWrittenThroughALink) {
    Store s;
    ASSERT_TRUE(s.store.keep(s.config, "one\n", "new").ok());
    const fs::path folder = s.folder();
    const std::string prefix = s.store.namePrefix(s.config);
    // The next backup's name is known from one dated in the future: links
    // wait at its partial name and at its name.
    writeBytes(folder / (prefix + kFuture), "future\n");
    writeBytes(s.dir / "victim", "untouched\n");
    for (const char* next : {"2099-01-01T00.00.00.000001Z", "2099-01-01T00.00.00.000002Z"}) {
        fs::create_symlink(s.dir / "victim", folder / ("." + prefix + next + ".part"));
        fs::create_symlink(s.dir / "created", folder / (prefix + next + "x"));
    }
    ASSERT_TRUE(s.store.keep(s.config, "two\n", "new").ok());
    EXPECT_EQ(readBytes(s.dir / "victim"), "untouched\n");
    EXPECT_FALSE(fs::exists(s.dir / "created"));
    EXPECT_EQ(bytesOf(s.store.list(s.config).front()), "two\n");
}

TEST(Backups, AFolderThatIsNotTheUsersOwnIsRefused) {
    struct Row {
        const char* name;
        bool linkAbove;   // state is a link to a folder "elsewhere"
        bool linkFolder;  // state/backups is
        fs::perms above;  // of state
        fs::perms folder; // of state/backups
        bool otherOwner;  // state/backups belongs to another user
        bool aboveAtFault;
        int error;
    };
    const auto own = fs::perms(0700);
    const Row rows[] = {
        {"the folder is a link", false, true, own, own, false, false, ELOOP},
        {"the folder above is a link", true, false, own, own, false, true, ELOOP},
        {"the folder may be written by its group", false, false, own, fs::perms(0770), false, false,
         EACCES},
        {"the folder above may be written by others", false, false, fs::perms(0703), own, false,
         true, EACCES},
        {"the folder belongs to another user", false, false, own, own, true, false, EPERM},
    };
    const auto make = [](const TempDir& d, const Row& row) {
        fs::create_directories(d / "elsewhere" / "backups");
        if (row.linkAbove) {
            fs::create_directory_symlink(d / "elsewhere", d / "state");
        } else {
            fs::create_directory(d / "state");
            fs::permissions(d / "state", row.above);
            if (row.linkFolder) {
                fs::create_directory_symlink(d / "elsewhere", d / "state" / "backups");
            } else {
                fs::create_directory(d / "state" / "backups");
                fs::permissions(d / "state" / "backups", row.folder);
            }
        }
        const fs::path atFault = row.aboveAtFault ? d / "state" : d / "state" / "backups";
        if (row.otherOwner && ::chown(atFault.c_str(), ::geteuid() == 0 ? 65534 : 0, 0) != 0) {
            return fs::path();
        }
        return atFault;
    };
    for (const Row& row : rows) {
        Store s;
        const fs::path atFault = make(s.dir, row);
        if (atFault.empty()) {
            continue; // no other user's folder can be made here (not root)
        }
        writeBytes(s.config, example());
        const FileStatus kept = s.store.keep(s.config, "new");
        EXPECT_EQ(kept.error, FileError::NoBackup) << row.name;
        EXPECT_EQ(kept.sysError, row.error) << row.name;
        EXPECT_EQ(kept.path, atFault.string()) << row.name;
        std::vector<Backup> listed;
        EXPECT_EQ(s.store.list(s.config, listed).path, atFault.string()) << row.name;
        // Nothing was made through the link.
        EXPECT_EQ(entriesOf(s.dir / "elsewhere"), 1u) << row.name;
        EXPECT_EQ(entriesOf(s.dir / "elsewhere" / "backups"), 0u) << row.name;
    }
}

TEST(Backups, FoldersAreMadeForTheUserWhateverTheUmask) {
    Store s;
    const mode_t umask = ::umask(0777);
    const FileStatus kept = s.store.keep(s.config, "old", "new");
    ::umask(umask);
    ASSERT_TRUE(kept.ok()) << kept.sysError;
    for (const fs::path& f : {s.folder(), s.folder().parent_path()}) {
        EXPECT_EQ(fs::status(f).permissions(), fs::perms(0700)) << f;
    }
    EXPECT_TRUE(s.store.keep(s.config, "newer", "new").ok());
    EXPECT_EQ(s.store.list(s.config).size(), 2u);
}
#endif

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
    EXPECT_EQ(defaultBackupFolderText(), "C:\\x\\state\\vyx-editor\\backups");
    setEnv("LOCALAPPDATA", saved);
#else
    const char* state = std::getenv("XDG_STATE_HOME");
    const std::string saved = state ? state : "";
    const char* home = std::getenv("HOME");
    const std::string savedHome = home ? home : "";
    TempDir own;
    const std::string account = accountHome();
    const auto under = [](const std::string& base, const char* rest) {
        return base + rest + "vyx-editor/backups";
    };
    setEnv("XDG_STATE_HOME", own.path().string());
    EXPECT_EQ(defaultBackupFolderText(), under(own.path().string(), "/"));
    setEnv("XDG_STATE_HOME", "relative"); // not absolute: ignored
    setEnv("HOME", own.path().string());
    EXPECT_EQ(defaultBackupFolderText(), under(own.path().string(), "/.local/state/"));
    // A relative HOME is ignored too, and so is a folder of another user
    // (root saving with a user's HOME): the saver's own home is taken.
    TempDir other;
    const bool root = ::geteuid() == 0;
    ASSERT_EQ(::chown(other.path().c_str(), 65534, 65534), root ? 0 : -1);
    for (const std::string& notOwn :
         {std::string("."), root ? other.path().string() : std::string("/")}) {
        setEnv("HOME", notOwn);
        setEnv("XDG_STATE_HOME", notOwn);
        if (account.empty() || !isOwnFolder(account)) {
            EXPECT_EQ(defaultBackupFolderText(), std::nullopt) << notOwn;
        } else {
            EXPECT_EQ(defaultBackupFolderText(), under(account, "/.local/state/")) << notOwn;
        }
    }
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
    const BackupStore store(utf8Of(dir / "state" / "backups"));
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
    const BackupStore store(utf8Of(dir / "state" / "backups"));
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
    std::string kept;
    ASSERT_TRUE(readBackup(store.list(dir.config()).front(), kept).ok());
    EXPECT_EQ(kept, example());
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
