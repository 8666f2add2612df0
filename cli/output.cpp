#include "cli/output.hpp"

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "core/file_store.hpp"
#include "core/session.hpp"
#include "core/settings.hpp"

namespace vyx::cli {

namespace {

constexpr char kHex[] = "0123456789ABCDEF";

int g_writeError = 0; // errno of the first failed write to standard output
bool g_wrote = false; // whether anything was handed to standard output

void appendHex(std::string& out, unsigned char b) {
    out.append("\\x").push_back(kHex[b >> 4]);
    out.push_back(kHex[b & 0xF]);
}

std::string reason(const vyx::FileStatus& s) {
    return s.sysError != 0 ? vyx::systemReason(s.sysError) : std::string("unknown error");
}

} // namespace

void error(const std::string& sentence) {
    std::fprintf(stderr, "vyx-config: %s\n", sentence.c_str());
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
        error("The file " + name + " is larger than 256 MiB, so it is not a configuration file.");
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
        error("The file " + name + " could not be read: " + reason(s) + ".");
        break;
    case vyx::FileError::Busy:
        error("Another program holds " + name +
              " open so that it can be neither read nor changed now; it was left as it was.");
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
              " was not saved: its previous content could not be kept as a "
              "backup (" +
              std::string(s.call) + "): " + reason(s) + "; `--no-backup` saves without one.");
        break;
    case vyx::FileError::Unwritable:
        error("The file " + name + " could not be saved (" + std::string(s.call) +
              "): " + reason(s) + "; it was left as it was.");
        break;
    }
    return kFileError;
}

std::string backupFolderProblem(const vyx::FileStatus& s) {
    const std::string where = "The backup folder " + s.path;
    if (s.error != vyx::FileError::NoBackup) {
        return "The backup " + s.path + " could not be read: " + reason(s) + ".";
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
    return where + " could not be read: " + reason(s) + ".";
}

std::string escaped(std::string_view value) {
    std::string out;
    out.reserve(value.size());
    while (!value.empty()) {
        char32_t c = 0;
        const std::size_t n = utf8Sequence(value, c);
        if (n == 0 || c < 0x20 || (c >= 0x7F && c <= 0x9F) || c == '\\') {
            const std::size_t bytes = n == 0 ? 1 : n;
            switch (c) {
            case '\n':
                out.append("\\n");
                break;
            case '\r':
                out.append("\\r");
                break;
            case '\t':
                out.append("\\t");
                break;
            case '\\':
                out.append("\\\\");
                break;
            default:
                for (std::size_t i = 0; i < bytes; ++i) {
                    appendHex(out, static_cast<unsigned char>(value[i]));
                }
            }
            value.remove_prefix(bytes);
            continue;
        }
        out.append(value.substr(0, n));
        value.remove_prefix(n);
    }
    return out;
}

bool Output::add(std::string_view key, std::string_view value) {
    if (!key.empty()) {
        m_text.append(key).push_back('=');
    }
    if (m_records) {
        if (value.find('\0') != std::string_view::npos) {
            std::fprintf(stderr,
                         "vyx-config: The value of %.*s holds a NUL byte, which would end its "
                         "record; without --null it is printed escaped.\n",
                         static_cast<int>(key.size()), key.data());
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
    if (std::fwrite(text.data(), 1, text.size(), stdout) != text.size() && g_writeError == 0) {
        g_writeError = errno != 0 ? errno : EIO;
    }
}

int finish(int status) {
    // A program started without a usable standard output (closed, or no
    // handle at all) that had nothing to print has lost nothing.
    if (!g_wrote) {
        return status;
    }
    if (std::fflush(stdout) != 0 && g_writeError == 0) {
        g_writeError = errno != 0 ? errno : EIO;
    }
    if (std::ferror(stdout) != 0 && g_writeError == 0) {
        g_writeError = EIO;
    }
    if (std::fclose(stdout) != 0 && g_writeError == 0) {
        g_writeError = errno != 0 ? errno : EIO;
    }
    if (g_writeError == 0) {
        return status;
    }
    std::fprintf(stderr, "vyx-config: The output could not be written: %s.\n",
                 systemReason(g_writeError).c_str());
    return status == 0 ? 1 : status;
}

void reportNotApplied(const std::vector<NotApplied>& settings) {
    for (const NotApplied& s : settings) {
        // Built by appending: g++ 12 at -O3 warns (-Wrestrict) on "\"" + string.
        const std::string held =
            s.found ? std::string("\"").append(escaped(s.held)).append("\"") : "no value at all";
        std::fprintf(stderr,
                     "vyx-config: %s would not be \"%s\": the file would hold %s for it (another "
                     "copy of the element, or an element without its own \"/>\", decides what is "
                     "read); the file was not saved.\n",
                     s.key.c_str(), escaped(s.wanted).c_str(), held.c_str());
    }
}

} // namespace vyx::cli
