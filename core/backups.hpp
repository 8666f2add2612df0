// Backups of the configuration file: before a save replaces the file, its
// previous bytes are kept in the user's state folder, so that a bad save can
// be taken back. Each backup is one file named after the configuration
// file's full path and the time of the save; the newest 20 of each file are
// kept.
//
// The folder is the user's own and every file in it is handled through the
// file store's kept folder: made new, never through a link, never rewritten.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/file_store.hpp"

namespace vyx {

inline constexpr std::size_t kBackupsKept = 20;

struct Backup {
    std::string file;   // its full path, UTF-8
    std::string folder; // the backup folder, UTF-8
    std::string name;   // its name there
    std::string time;   // local time of the save, "2026-12-22 06:30:12"
    std::uintmax_t size = 0;
};

// The backup folder: $XDG_STATE_HOME/vyx-editor/backups, else
// ~/.local/state/vyx-editor/backups; %LOCALAPPDATA%\vyx-editor\backups on
// Windows. A variable that is not an absolute path is ignored, and so is one
// that names a folder of another user (root saving with a user's HOME): the
// home folder of the saving user then comes from the user database. Nothing
// when no folder of the user's own is found.
std::optional<std::string> defaultBackupFolderText(); // UTF-8

// VYX_NO_BACKUP=1 in the environment turns the backups off.
bool backupsOffInEnvironment();

// A backup kept for a save that has not replaced the file yet: it becomes
// part of the history only once the save is done (BackupStore::settle).
struct PendingBackup {
    KeptFolder folder;
    std::string name;               // empty: no backup was kept
    std::vector<std::string> older; // what goes once the save is done
};

// The backups of each file are told apart by a slot: a short name made from a
// hash of the file's full path and a number, "<16 hex digits>-<n>", whose
// file "<slot>.path" holds that full path. The first slot whose path file
// holds the file's path is its own; a slot taken by another path (the same
// hash) is passed over, so no two files ever share one. A backup is named
// "<slot>@<UTC time of the save>". Backups named by the earlier scheme (the
// full path with '/' as '!' and '!' as "!!") are listed, restored and pruned
// with the others where that name could stand for no other path.
class BackupStore {
public:
    // `folder` in UTF-8.
    explicit BackupStore(std::string folder) : m_folder(std::move(folder)) {}
    const std::string& folder() const { return m_folder; }

    // Keeps the bytes the file at `configPath` holds now as its newest
    // backup, unless they equal `replacement` (a save that changes nothing
    // needs no way back), then removes all but the newest 20. A failure
    // names the call and errno (error NoBackup).
    FileStatus keep(const std::string& configPath, std::string_view replacement) const;
    // The same with the bytes the file holds now, as the caller read them
    // under the save lock. With `pending`, nothing is removed yet: the
    // caller settles the backup once the save is done or has failed.
    FileStatus keep(const std::string& configPath, std::string_view current,
                    std::string_view replacement, PendingBackup* pending = nullptr) const;
    // Done (`saved`): the backups beyond the newest 20 go. Not done: the
    // backup kept for it goes, and nothing else.
    static void settle(PendingBackup& pending, bool saved);

    // The backups of the file at `configPath`, newest first. A folder that
    // is missing holds none; one that cannot be read is a failure.
    FileStatus list(const std::string& configPath, std::vector<Backup>& backups) const;
    std::vector<Backup> list(const std::string& configPath) const; // none on failure

    // The start of the names of the backups of `configPath` ("<slot>@"),
    // empty while it has none.
    std::string namePrefix(const std::string& configPath) const;
    // The hash part of every slot name of `configPath`.
    static std::string slotStem(const std::string& configPath);

private:
    std::string m_folder; // UTF-8, as the file store takes it
};

// Reads a backup back: a regular file of the size it was listed with.
FileStatus readBackup(const Backup& backup, std::string& bytes);

// Writes `text` over the file at `configPath` when it is still the version
// of `stamp`, after keeping `current` (its bytes) in `backups` when given. The
// backup stays only when the file was replaced: a save that fails or finds
// the file changed takes its backup away again and removes nothing else.
FileStatus saveWithBackup(const std::string& configPath, std::string_view current,
                          std::string_view text, const FileStamp& stamp,
                          const BackupStore* backups);

// Puts the bytes of `backup` back as the file at `configPath`, through the
// safe save, keeping what it replaces in `keepCurrent` first when given. A
// backup that cannot be read gives its file in `path` of the status.
FileStatus restoreBackup(const std::string& configPath, const Backup& backup,
                         const BackupStore* keepCurrent);

} // namespace vyx
