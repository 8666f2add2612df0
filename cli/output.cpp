#include "cli/output.hpp"

#include <cerrno>
#include <cstdio>
#include <cstring>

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
struct Meaning {
    int sysError;
    std::string_view reading;
    std::string_view writing;
};

constexpr Meaning kMeanings[] = {
    {EACCES, "you are not allowed to read it", "you are not allowed to change it"},
    {EPERM, "you are not allowed to read it", "you are not allowed to change it"},
    {ENOSPC, "", "the disk is full"},
#ifdef EDQUOT // no disk quotas on Windows
    {EDQUOT, "", "your disk quota is used up"},
#endif
    {EROFS, "", "the disk or folder only allows reading"},
    {EIO, "the disk could not be read", "the disk could not be written"},
    {EFBIG, "", "it would be larger than this program may write"},
};

} // namespace

std::string reason(const vyx::FileStatus& s, bool writing) {
    if (s.cause == vyx::FileCause::ReadOnlyAttribute) {
        return "it has the read-only attribute (clear Read-only in the file's Properties)";
    }
    const std::string system =
        s.sysError != 0 ? vyx::systemReason(s.sysError) : std::string("unknown error");
    for (const Meaning& m : kMeanings) {
        const std::string_view words = writing ? m.writing : m.reading;
        if (m.sysError == s.sysError && !words.empty()) {
            return std::string(words) + " (" + system + ")";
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
    const std::string name(vyx::kConfigFileName);
    switch (s.error) {
    case vyx::FileError::None:
        return kDone;
    case vyx::FileError::Missing:
        error("There is no file " + name + " in this folder.");
        break;
    case vyx::FileError::NotRegular:
        error("The name " + name + " is not a regular file (it is a FIFO, socket or device).");
        break;
    case vyx::FileError::TooLarge:
        if (s.call == "write") { // the text to be saved, not the file read
            error("The new text of " + name + " would be larger than " +
                  std::to_string(vyx::kMaxFileSize >> 20) +
                  " MiB, which could not be read back; it was left as it was.");
            break;
        }
        error("The file " + name + " is larger than " + std::to_string(vyx::kMaxFileSize >> 20) +
              " MiB, so it is not a configuration file.");
        break;
    case vyx::FileError::NoSettings:
        error("The file " + name + " holds none of the settings, so it was not saved.");
        break;
    case vyx::FileError::NotApplied:
        error("The new values would not read back from the file, so it was not saved.");
        break;
    case vyx::FileError::Changed:
        error("Another program kept changing " + name +
              " while it was being saved; it was not "
              "saved.");
        break;
    case vyx::FileError::NoMemory:
        error("There was not enough memory to handle " + name + "; it was left as it was.");
        break;
    case vyx::FileError::Unreadable:
        error("The file " + name + " could not be read: " + reason(s, false) + ".");
        break;
    case vyx::FileError::Busy:
        error("Another program holds " + name + " open so that it " +
              (s.cause == vyx::FileCause::HeldFromReading
                   ? "can be neither read nor changed now"
                   : "cannot be changed now (it can still be read)") +
              "; close that program and try again. The file was left as it was.");
        break;
    case vyx::FileError::NotRead:
        error("The file " + name + " has not been read, so it was not saved.");
        break;
    case vyx::FileError::NoBackup:
        if (!s.path.empty()) {
            error("The file " + name + " was not saved: " + backupFolderProblem(s) +
                  " `--no-backup` saves without a backup.");
            break;
        }
        error("The file " + name +
              " was not saved, since its previous content could not be kept as a backup: " +
              reason(s, true) + "; `--no-backup` saves without one.");
        break;
    case vyx::FileError::Unwritable:
        error("The file " + name + " could not be saved: " + reason(s, true) +
              "; it was left as it was.");
        break;
    }
    return kFileError;
}

std::string backupFolderProblem(const vyx::FileStatus& s) {
    const std::string where = "The backup folder " + s.path;
    if (s.error != vyx::FileError::NoBackup) {
        return "The backup " + s.path + " could not be read: " + reason(s, false) + ".";
    }
    const bool refused = s.call == "lstat" || s.call == "fstat";
    if (refused && s.sysError == ELOOP) {
        return where + " is a symbolic link, so backups are not kept there.";
    }
    if (refused && s.sysError == EPERM) {
        return where + " belongs to another user, so backups are not kept there.";
    }
    if (refused && s.sysError == EACCES) {
        return where + " may be changed by other users (chmod go-w makes it yours alone), "
                       "so backups are not kept there.";
    }
    return where + " could not be read: " + reason(s, false) + ".";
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
            error("The value of " + std::string(key) +
                  " holds a NUL byte, which would end its record; without --null it is printed "
                  "escaped.");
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
    error("The output could not be written: " + systemReason(g_writeError) + ".");
    return status == 0 ? 1 : status;
}

void reportNotApplied(const std::vector<NotApplied>& settings) {
    for (const NotApplied& s : settings) {
        // Built by appending: g++ 12 at -O3 warns (-Wrestrict) on "\"" + string.
        const std::string held =
            s.found ? std::string("\"").append(escaped(s.held)).append("\"") : "no value at all";
        error(s.key + " would not be \"" + escaped(s.wanted) + "\": the file would hold " + held +
              " for it (another copy of the element, or an element without its own \"/>\", "
              "decides what is read); the file was not saved.");
    }
}

} // namespace vyx::cli
