/*
 * Runs the commands that compare the configuration file with its backups or with what a save would
 * write, and the one that puts a backup back. Each command first reads the file through a Session
 * and stops with the status from reportFile if that fails. Listing and restoring then ask the same
 * backup store for the file's backups, so a number printed by one is a position the other accepts.
 * Results go to standard output through print, while refusals and explanations go to standard
 * error.
 */
#include "cli/review.hpp"

#include <string>
#include <vector>

#include "cli/messages.hpp"
#include "cli/output.hpp"
#include "core/backups.hpp"
#include "core/diff.hpp"
#include "core/session.hpp"
#include "core/settings.hpp"

namespace vyx::cli {

SaveOptions g_saveOptions;

namespace {

// The user's backup folder in UTF-8, empty when there is none.
const std::string& backupFolder() {
    // Worked out at the first call and kept until the program ends, so the store and the messages
    // name the same folder.
    static const std::string folder = defaultBackupFolderText().value_or(std::string());
    return folder;
}

// Every backup of the user's state folder.
const BackupStore& allBackups() {
    static const BackupStore store(backupFolder());
    return store;
}

// The settings whose values in `backup` differ from those the session read.
std::string differences(const Session& current, const Backup& backup) {
    // The backup is parsed as a configuration file of its own. One that fails to parse gives a
    // sentence in place of the keys, so the rest of the list is still printed.
    Session old(backup.file);
    if (!old.pass().ok()) {
        return say(Msg::BackupUnreadableSettings);
    }
    std::string keys;
    for (std::size_t s = 0; s < kSettingCount; ++s) {
        // A setting present on one side only counts as different; values are compared only when
        // both sides have one, and a setting absent from both is skipped.
        if (old.found(s) != current.found(s) ||
            (old.found(s) && old.value(s) != current.value(s))) {
            keys.append(keys.empty() ? "" : " ").append(kSettings[s].key);
        }
    }
    return keys.empty() ? say(Msg::BackupSameSettings) : keys;
}

std::string noBackups() {
    if (allBackups().folder().empty()) {
#ifdef _WIN32
        return say(Msg::NoBackupFolderWindows);
#else
        return say(Msg::NoBackupFolderPosix);
#endif
    }
    return say(Msg::NoBackups, {kConfigFileName, backupFolder()});
}

} // namespace

// Null when the option or the environment turns backups off. Listing uses allBackups() directly,
// so existing backups can still be seen and restored then.
const BackupStore* backupStore() {
    return g_saveOptions.noBackup || backupsOffInEnvironment() ? nullptr : &allBackups();
}

int printPreview(const Session& session, const std::string& preview, std::string_view after) {
    std::string text;
    if (const int status = reportFile(fileDiff(session.path(), preview, after, text));
        status != kDone) {
        return status;
    }
    print(text);
    return kDone;
}

int printDryRun(const Session& session, const std::string& preview, std::string_view after) {
    // What the save would refuse before it writes: the file's permissions (and
    // its read-only attribute on Windows), and a text beyond the size every
    // read of the file allows.
    if (const int status = reportFile(checkWritable(session.path())); status != kDone) {
        return status;
    }
    if (preview.size() > kMaxFileSize) {
        error(say(Msg::DryRunTooLarge, {kConfigFileName, std::to_string(kMaxFileSize >> 20)}));
        return kFileError;
    }
    return printPreview(session, preview, after);
}

int diff(Args) {
    Session session;
    if (const int status = reportFile(session.pass()); status != kDone) {
        return status;
    }
    std::string preview;
    const FileStatus built = session.textToSave(preview);
    // Caught before reportFile, which would word it as a failed save and return 1 instead of 3.
    if (built.error == FileError::NoSettings) {
        // diff saves nothing: a save would leave such a file alone.
        error(say(Msg::DiffNoSettings, {kConfigFileName}));
        return kNotInFile;
    }
    if (const int status = reportFile(built); status != kDone) {
        return status;
    }
    return printPreview(session, preview, "after save");
}

int backups(Args) {
    Session session;
    if (const int status = reportFile(session.pass()); status != kDone) {
        return status;
    }
    std::vector<Backup> kept;
    if (const FileStatus s = allBackups().list(session.path(), kept); !s.ok()) {
        error(backupFolderProblem(s));
        return kFileError;
    }
    std::string text;
    for (std::size_t i = 0; i < kept.size(); ++i) {
        // Numbers start at 1, so kept[0] is printed as 1, which restore turns back into index 0.
        text.append(std::to_string(i + 1))
            .append("\t")
            .append(kept[i].time)
            .append("\t")
            .append(say(Msg::BackupSize, {std::to_string(kept[i].size)}))
            .append("\t")
            .append(differences(session, kept[i]))
            .append("\n");
    }
    print(text);
    if (kept.empty()) {
        error(noBackups());
    }
    return kDone;
}

int restore(Args args) {
    std::size_t number = 1;
    if (!args.empty()) {
        const std::string_view n = args[0];
        // At most six digits, so stoul gets no more than 999999 and cannot throw; "007" is read as
        // 7, and "0" passes here to be refused against the list.
        if (n.empty() || n.size() > 6 ||
            n.find_first_not_of("0123456789") != std::string_view::npos) {
            error(say(Msg::NotBackupNumber, {n}));
            return kUsageError;
        }
        number = std::stoul(std::string(n));
    }
    Session session;
    if (const int status = reportFile(session.pass()); status != kDone) {
        return status;
    }
    std::vector<Backup> kept;
    if (const FileStatus s = allBackups().list(session.path(), kept); !s.ok()) {
        error(backupFolderProblem(s));
        return kFileError;
    }
    // Zero must stop here, since number - 1 would wrap around. With no backups, even the default 1
    // exceeds the size and gets the explanation from noBackups.
    if (number == 0 || number > kept.size()) {
        error(kept.empty()
                  ? noBackups()
                  : say(Msg::NoSuchBackup, {std::to_string(number), std::to_string(kept.size())}));
        return kUsageError;
    }
    const FileStatus s = restoreBackup(session.path(), kept[number - 1], backupStore());
    // A failure that carries a path concerns the backup or its folder; without one it is reported
    // as the configuration file's own.
    if (!s.ok() && !s.path.empty()) {
        error(backupFolderProblem(s));
        return kFileError;
    }
    return reportFile(s);
}

} // namespace vyx::cli
