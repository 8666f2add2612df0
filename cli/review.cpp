#include "cli/review.hpp"

#include <string>
#include <vector>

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
    Session old(backup.file);
    if (!old.pass().ok()) {
        return "(unreadable)";
    }
    std::string keys;
    for (std::size_t s = 0; s < kSettingCount; ++s) {
        if (old.found(s) != current.found(s) ||
            (old.found(s) && old.value(s) != current.value(s))) {
            keys.append(keys.empty() ? "" : " ").append(kSettings[s].key);
        }
    }
    return keys.empty() ? "(same settings)" : keys;
}

std::string noBackups() {
    if (allBackups().folder().empty()) {
        return "There is no folder for backups: " + std::string(kNoBackupFolderReason);
    }
    return "There are no backups of " + std::string(kConfigFileName) + " of this folder in " +
           backupFolder() + ".";
}

} // namespace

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
        error("The file " + std::string(kConfigFileName) + " would be larger than " +
              std::to_string(kMaxFileSize >> 20) +
              " MiB after the change, more than it may be read back; it would not be saved.");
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
    if (built.error == FileError::NoSettings) {
        // diff saves nothing: a save would leave such a file alone.
        error("The file " + std::string(kConfigFileName) +
              " holds none of the settings, so a save would leave it as it is.");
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
        text.append(std::to_string(i + 1))
            .append("\t")
            .append(kept[i].time)
            .append("\t")
            .append(std::to_string(kept[i].size))
            .append(" bytes\t")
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
        if (n.empty() || n.size() > 6 ||
            n.find_first_not_of("0123456789") != std::string_view::npos) {
            error("\"" + std::string(n) +
                  "\" is not a backup number; `vyx-config backups` lists them.");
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
    if (number == 0 || number > kept.size()) {
        error(kept.empty()
                  ? noBackups()
                  : "There is no backup " + std::to_string(number) +
                        "; `vyx-config backups` lists " + std::to_string(kept.size()) + ".");
        return kUsageError;
    }
    const FileStatus s = restoreBackup(session.path(), kept[number - 1], backupStore());
    if (!s.ok() && !s.path.empty()) {
        error(backupFolderProblem(s));
        return kFileError;
    }
    return reportFile(s);
}

} // namespace vyx::cli
