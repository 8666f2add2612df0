// vyx-config's commands that show what a save will change and take a save
// back: diff, backups and restore, and the diff `set --dry-run` prints.
#pragma once

#include <span>
#include <string>
#include <string_view>

namespace vyx {
class BackupStore;
class Session;
} // namespace vyx

namespace vyx::cli {

// The options --dry-run and --no-backup, as the option parsing found them.
struct SaveOptions {
    bool dryRun = false;
    bool noBackup = false;
};
extern SaveOptions g_saveOptions;

// The backup folder as the usage names it.
#ifdef _WIN32
inline constexpr std::string_view kBackupFolderWords = "%LOCALAPPDATA%\\vyx-editor\\backups";
#else
inline constexpr std::string_view kBackupFolderWords =
    "$XDG_STATE_HOME/vyx-editor/backups (~/.local/state/vyx-editor/backups)";
#endif

// Where a save keeps the file it replaces: the user's state folder, or
// nothing when --no-backup or VYX_NO_BACKUP=1 turns backups off.
const BackupStore* backupStore();

// The unified diff of the session's file as it is against `preview`, the new
// side named "vyxConfig.xml (`after`)", on standard output.
int printPreview(const Session& session, const std::string& preview, std::string_view after);

// --dry-run: what a save would refuse before writing (permissions, the
// read-only attribute, the size limit) with its status, else the diff of
// `preview` named "vyxConfig.xml (`after`)".
int printDryRun(const Session& session, const std::string& preview, std::string_view after);

using Args = std::span<const std::string_view>;

// diff: what a save without changes would write, as a unified diff.
int diff(Args args);
// backups: number (1 the newest), time, size and the settings whose values
// differ from the file's, one backup a line.
int backups(Args args);
// restore [N]: backup N (1 by default) back through the safe save; what it
// replaces is kept as a backup unless backups are off.
int restore(Args args);

} // namespace vyx::cli
