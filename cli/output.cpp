#include "cli/output.hpp"

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "cli/messages.hpp"
#include "core/file_store.hpp"
#include "core/session.hpp"
#include "core/settings.hpp"
#include "core/settings_text.hpp"

namespace vyx::cli {

namespace {

int g_writeError = 0; // errno of the first failed write to standard output
bool g_wrote = false; // whether anything was handed to standard output
StreamWriter g_outWriter = nullptr;
StreamWriter g_errWriter = nullptr;

// What a failure means to the player, said before the system's own words for
// it; a reading and a writing of the file fail differently for some reasons.
// Msg::Count: no words of its own, only the system's.
struct Meaning {
    int sysError;
    Msg reading;
    Msg writing;
};

constexpr Meaning kMeanings[] = {
    {EACCES, Msg::ReadNotAllowed, Msg::WriteNotAllowed},
    {EPERM, Msg::ReadNotAllowed, Msg::WriteNotAllowed},
    {ENOSPC, Msg::Count, Msg::DiskFull},
#ifdef EDQUOT // no disk quotas on Windows
    {EDQUOT, Msg::Count, Msg::QuotaUsedUp},
#endif
    {EROFS, Msg::Count, Msg::ReadOnlyDisk},
    {EIO, Msg::DiskNotRead, Msg::DiskNotWritten},
    {EFBIG, Msg::Count, Msg::TooLargeToWrite},
};

} // namespace

std::string reason(const vyx::FileStatus& s, bool writing) {
    if (s.cause == vyx::FileCause::ReadOnlyAttribute) {
        return say(Msg::ReadOnlyAttribute);
    }
    const std::string system =
        s.sysError != 0 ? vyx::systemReason(s.sysError) : say(Msg::UnknownError);
    for (const Meaning& m : kMeanings) {
        const Msg words = writing ? m.writing : m.reading;
        if (m.sysError == s.sysError && words != Msg::Count) {
            return say(words) + " (" + system + ")";
        }
    }
    return system;
}

void setStreamWriters(StreamWriter out, StreamWriter err) {
    g_outWriter = out;
    g_errWriter = err;
}

void error(const std::string& sentence) {
    const std::string line = "vyx-config: " + sentence + "\n";
    if (g_errWriter == nullptr || !g_errWriter(line)) {
        std::fwrite(line.data(), 1, line.size(), stderr);
    }
}

int reportFile(const vyx::FileStatus& s) {
    const std::string_view name = vyx::kConfigFileName;
    const std::string limit = std::to_string(vyx::kMaxFileSize >> 20);
    switch (s.error) {
    case vyx::FileError::None:
        return kDone;
    case vyx::FileError::Missing:
        error(say(Msg::NoFile, {name}));
        break;
    case vyx::FileError::NotRegular:
        error(say(Msg::NotRegular, {name}));
        break;
    case vyx::FileError::TooLarge:
        // "write": the text to be saved, not the file read.
        error(say(s.call == "write" ? Msg::NewTextTooLarge : Msg::FileTooLarge, {name, limit}));
        break;
    case vyx::FileError::NoSettings:
        error(say(Msg::NoSettings, {name}));
        break;
    case vyx::FileError::NotApplied:
        error(say(Msg::NotApplied));
        break;
    case vyx::FileError::Changed:
        error(say(Msg::Changed, {name}));
        break;
    case vyx::FileError::NoMemory:
        error(say(Msg::NoMemory, {name}));
        break;
    case vyx::FileError::Unreadable:
        error(say(Msg::Unreadable, {name, reason(s, false)}));
        break;
    case vyx::FileError::Busy:
        error(say(s.cause == vyx::FileCause::HeldFromReading ? Msg::BusyHeldFromReading
                                                             : Msg::BusyHeldFromWriting,
                  {name}));
        break;
    case vyx::FileError::NotRead:
        error(say(Msg::NotRead, {name}));
        break;
    case vyx::FileError::NoBackup:
        error(!s.path.empty() ? say(Msg::NoBackupFolder, {name, backupFolderProblem(s)})
                              : say(Msg::NoBackupKept, {name, reason(s, true)}));
        break;
    case vyx::FileError::Unwritable:
        error(say(Msg::Unwritable, {name, reason(s, true)}));
        break;
    }
    return kFileError;
}

std::string backupFolderProblem(const vyx::FileStatus& s) {
    if (s.error != vyx::FileError::NoBackup) {
        return say(Msg::BackupUnreadable, {s.path, reason(s, false)});
    }
    const bool refused = s.call == "lstat" || s.call == "fstat";
    if (refused && s.sysError == ELOOP) {
        return say(Msg::BackupFolderIsLink, {s.path});
    }
    if (refused && s.sysError == EPERM) {
        return say(Msg::BackupFolderOtherUser, {s.path});
    }
    if (refused && s.sysError == EACCES) {
        return say(Msg::BackupFolderOthersMayWrite, {s.path});
    }
    return say(Msg::BackupFolderUnreadable, {s.path, reason(s, false)});
}

std::string escaped(std::string_view value) {
    return escapedValue(value);
}

bool Output::add(std::string_view key, std::string_view value) {
    if (!key.empty()) {
        m_text.append(key).push_back('=');
    }
    if (m_records) {
        if (value.find('\0') != std::string_view::npos) {
            error(say(Msg::NulInValue, {key}));
            return false;
        }
        m_text.append(value).push_back('\0');
    } else {
        m_text.append(escaped(value)).push_back('\n');
    }
    return true;
}

void Output::write() const {
    print(m_text);
}

void print(std::string_view text) {
    if (text.empty()) {
        return;
    }
    g_wrote = true;
    if (g_outWriter != nullptr) {
        if (!g_outWriter(text) && g_writeError == 0) {
            g_writeError = EIO;
        }
        return;
    }
    if (std::fwrite(text.data(), 1, text.size(), stdout) != text.size() && g_writeError == 0) {
        g_writeError = errno != 0 ? errno : EIO;
    }
}

namespace {

// Flushes and closes the C library's standard output: 0, or the errno value
// of its first failure.
int closeStandardOutput() {
    int err = 0;
    if (std::fflush(stdout) != 0) {
        err = errno != 0 ? errno : EIO;
    }
    if (std::ferror(stdout) != 0 && err == 0) {
        err = EIO;
    }
    if (std::fclose(stdout) != 0 && err == 0) {
        err = errno != 0 ? errno : EIO;
    }
    return err;
}

} // namespace

int finish(int status) {
    // A program started without a usable standard output (closed, or no
    // handle at all) that had nothing to print has lost nothing. A stream
    // the platform took over was written at once, not through the C library.
    if (!g_wrote) {
        return status;
    }
    if (g_outWriter == nullptr) {
        const int err = closeStandardOutput();
        g_writeError = g_writeError != 0 ? g_writeError : err;
    }
    if (g_writeError == 0) {
        return status;
    }
    error(say(Msg::OutputNotWritten, {systemReason(g_writeError)}));
    return status == 0 ? 1 : status;
}

void reportNotApplied(const std::vector<NotApplied>& settings) {
    for (const NotApplied& s : settings) {
        error(s.found ? say(Msg::NotReadBackValue, {s.key, escaped(s.wanted), escaped(s.held)})
                      : say(Msg::NotReadBackNothing, {s.key, escaped(s.wanted)}));
    }
}

} // namespace vyx::cli
