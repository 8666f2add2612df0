#include "core/backups.hpp"

#include "core/session.hpp"

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <system_error>

namespace vyx {

namespace fs = std::filesystem;

namespace {

constexpr std::string_view kStateSubfolder = "vyx-editor/backups";

// "2026-12-22T06.30.12.123456Z": the UTC time of a save in a backup's name,
// of fixed width, so that names sort by time.
constexpr std::size_t kStampSize = 27;

std::string stamp(std::chrono::system_clock::time_point t) {
    using namespace std::chrono;
    const auto day = floor<days>(t);
    const year_month_day ymd(day);
    const hh_mm_ss<microseconds> hms(duration_cast<microseconds>(t - day));
    // By hand rather than by printf, whose first use costs more than the rest
    // of the backup.
    std::string text = "0000-00-00T00.00.00.000000Z";
    const auto put = [&text](std::size_t end, long long value) {
        for (std::size_t i = end; i-- > 0 && text[i] != '-' && text[i] != 'T' && text[i] != '.';) {
            text[i] = static_cast<char>('0' + value % 10);
            value /= 10;
        }
    };
    put(4, int(ymd.year()));
    put(7, unsigned(ymd.month()));
    put(10, unsigned(ymd.day()));
    put(13, hms.hours().count());
    put(16, hms.minutes().count());
    put(19, hms.seconds().count());
    put(26, static_cast<long long>(hms.subseconds().count()));
    return text;
}

// Read digit by digit: every save reads the stamps of all backups of its file.
std::optional<std::chrono::system_clock::time_point> parseStamp(std::string_view text) {
    constexpr std::string_view kShape = "0000-00-00T00.00.00.000000Z";
    static_assert(kShape.size() == kStampSize);
    if (text.size() != kStampSize) {
        return std::nullopt;
    }
    for (std::size_t i = 0; i < kStampSize; ++i) {
        if (kShape[i] == '0' ? text[i] < '0' || text[i] > '9' : text[i] != kShape[i]) {
            return std::nullopt;
        }
    }
    const auto number = [text](std::size_t at, std::size_t digits) {
        int value = 0;
        for (std::size_t i = at; i < at + digits; ++i) {
            value = value * 10 + (text[i] - '0');
        }
        return value;
    };
    using namespace std::chrono;
    const year_month_day ymd{year(number(0, 4)), month(unsigned(number(5, 2))),
                             day(unsigned(number(8, 2)))};
    if (!ymd.ok()) {
        return std::nullopt;
    }
    return sys_days(ymd) + hours(number(11, 2)) + minutes(number(14, 2)) + seconds(number(17, 2)) +
           microseconds(number(20, 6));
}

std::string localTime(std::chrono::system_clock::time_point t) {
    const std::time_t tt = std::chrono::system_clock::to_time_t(t);
    char text[40] = {};
    if (const std::tm* tm = std::localtime(&tt)) {
        std::strftime(text, sizeof text, "%Y-%m-%d %H:%M:%S", tm);
    }
    return text;
}

FileStatus failed(std::string_view call, int err) {
    return {FileError::NoBackup, err != 0 ? err : EIO, call};
}

// The C library's streams, for reading a backup back (once, in a command of
// its own). Paths go to Windows' C library wide.
std::FILE* openForReading(const fs::path& file) {
#ifdef _WIN32
    return ::_wfopen(file.c_str(), L"rb");
#else
    return std::fopen(file.c_str(), "rb");
#endif
}

// Writes the bytes under `name` in `folder` so that the name appears only
// once they are all there: a partial file first, renamed when complete. With
// `reuse` not empty, that backup's file is renamed to the partial name and
// overwritten: when the oldest backup is to go anyway, this takes the place
// of removing one file and making another, which costs the file system an
// inode and its blocks each way (and, where blocks are discarded when freed,
// a request to the disk).
// `reused` says whether that file is gone from its name.
//
// Every save keeps a backup: this goes through the file store's plain calls,
// whose code a short-lived command line has loaded already, rather than
// std::filesystem and the C library's streams.
FileStatus writeWhole(const std::string& folder, const std::string& name, std::string_view bytes,
                      const std::string& reuse, bool& reused) {
    const std::string part = folder + "/." + name + ".part";
    reused = !reuse.empty() && renameFile(reuse, part) == 0;
    if (FileStatus s = writeWholeFile(part, bytes); !s.ok()) {
        removeFile(part);
        return failed(s.call, s.sysError);
    }
    if (const int err = renameFile(part, folder + "/" + name); err != 0) {
        removeFile(part);
        return failed("rename", err);
    }
    return {};
}

// What the folder holds of one file: its backups' names, newest first, and
// the full paths of partial files a killed save left behind.
struct Scan {
    std::vector<std::string> names;
    std::vector<std::string> parts;
};

Scan scan(const std::string& folder, const std::string& prefix) {
    Scan found;
    const std::string part = "." + prefix;
    std::vector<std::string> names;
    listFolder(folder, names); // a folder that cannot be listed holds none
    for (std::string& name : names) {
        if (name.starts_with(prefix) && parseStamp(std::string_view(name).substr(prefix.size()))) {
            found.names.push_back(std::move(name));
        } else if (name.starts_with(part) && name.ends_with(".part")) {
            found.parts.push_back(folder + "/" + name);
        }
    }
    std::sort(found.names.begin(), found.names.end(), std::greater<>());
    return found;
}

} // namespace

std::optional<std::string> defaultBackupFolderText() {
#ifdef _WIN32
    if (const wchar_t* local = _wgetenv(L"LOCALAPPDATA"); local != nullptr && *local != 0) {
        return utf8Of(fs::path(local) / "vyx-editor" / "backups");
    }
    return std::nullopt;
#else
    // Relative values are to be ignored, as the base directory rules say.
    const auto under = [](std::string base, std::string_view rest) {
        if (!base.ends_with('/')) {
            base += '/';
        }
        return base.append(rest);
    };
    if (const char* state = std::getenv("XDG_STATE_HOME"); state != nullptr && *state == '/') {
        return under(state, kStateSubfolder);
    }
    if (const char* home = std::getenv("HOME"); home != nullptr && *home != 0) {
        return under(home, ".local/state/" + std::string(kStateSubfolder));
    }
    return std::nullopt;
#endif
}

std::optional<fs::path> defaultBackupFolder() {
    if (std::optional<std::string> folder = defaultBackupFolderText()) {
        return pathFromUtf8(*folder);
    }
    return std::nullopt;
}

bool backupsOffInEnvironment() {
    const char* off = std::getenv("VYX_NO_BACKUP");
    return off != nullptr && std::string_view(off) == "1";
}

bool readFileBytes(const fs::path& file, std::string& bytes) {
    std::FILE* in = openForReading(file);
    if (in == nullptr) {
        return false;
    }
    std::string read;
    char buffer[16384];
    for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, in)) > 0;) {
        read.append(buffer, n);
    }
    const bool ok = std::ferror(in) == 0;
    std::fclose(in);
    if (ok) {
        bytes.swap(read);
    }
    return ok;
}

std::string BackupStore::namePrefix(const std::string& configPath) {
    const std::string full = fullPath(configPath);
    std::string name;
    for (const char c : full) {
        const auto b = static_cast<unsigned char>(c);
        if (c == '!') {
            name += "!!";
        } else if (c == '/') {
            name += '!';
        } else if (b < 0x20 || std::string_view("\\:*?\"<>|").find(c) != std::string_view::npos) {
            name += '_'; // not allowed in Windows file names
        } else {
            name += c;
        }
    }
    // A name has at most 255 bytes: a long path keeps its end, after a hash
    // of the whole (64-bit FNV-1a) that keeps it apart from others.
    constexpr std::size_t kKeep = 180;
    if (name.size() > kKeep) {
        std::uint64_t h = 14695981039346656037ull;
        for (const char c : full) {
            h = (h ^ static_cast<unsigned char>(c)) * 1099511628211ull;
        }
        std::string hex(16, '0');
        for (std::size_t i = hex.size(); i-- > 0; h >>= 4) {
            hex[i] = "0123456789abcdef"[h & 15];
        }
        name = hex + "~" + name.substr(name.size() - kKeep);
    }
    return name + "@";
}

FileStatus BackupStore::keep(const std::string& configPath, std::string_view replacement) const {
    if (m_folder.empty()) {
        return failed("no state folder", ENOENT);
    }
    std::string old;
    if (!readFileBytes(configPath, old)) {
        return failed("read", errno);
    }
    return keep(configPath, old, replacement);
}

FileStatus BackupStore::keep(const std::string& configPath, std::string_view old,
                             std::string_view replacement) const {
    if (m_folder.empty()) {
        return failed("no state folder", ENOENT);
    }
    if (old == replacement) {
        return {};
    }
    if (const int err = makeFolder(m_folder); err != 0) {
        return failed("mkdir", err);
    }
    const std::string prefix = namePrefix(configPath);
    const Scan found = scan(m_folder, prefix);
    // The newest backup sorts first, even when the clock went back or two
    // saves share a microsecond. (Saves of one file take turns.)
    // Whole microseconds, as the names hold them.
    std::chrono::system_clock::time_point now =
        std::chrono::floor<std::chrono::microseconds>(std::chrono::system_clock::now());
    if (!found.names.empty()) {
        const auto newest = parseStamp(std::string_view(found.names.front()).substr(prefix.size()));
        if (newest && now <= *newest) {
            now = *newest + std::chrono::microseconds(1);
        }
    }
    // At the limit, the oldest backup's file is taken for the new one.
    const std::string oldest =
        found.names.size() >= kBackupsKept ? m_folder + "/" + found.names.back() : std::string();
    bool reused = false;
    if (FileStatus s = writeWhole(m_folder, prefix + stamp(now), old, oldest, reused); !s.ok()) {
        return s;
    }
    const std::size_t left = found.names.size() - (reused ? 1 : 0);
    for (std::size_t i = kBackupsKept - 1; i < left; ++i) {
        removeFile(m_folder + "/" + found.names[i]);
    }
    for (const std::string& part : found.parts) {
        removeFile(part);
    }
    return {};
}

std::vector<Backup> BackupStore::list(const std::string& configPath) const {
    if (m_folder.empty()) {
        return {};
    }
    const std::string prefix = namePrefix(configPath);
    std::vector<Backup> backups;
    for (const std::string& name : scan(m_folder, prefix).names) {
        Backup b;
        b.file = pathFromUtf8(m_folder + "/" + name);
        b.time = localTime(*parseStamp(std::string_view(name).substr(prefix.size())));
        std::error_code ec;
        b.size = fs::file_size(b.file, ec);
        backups.push_back(std::move(b));
    }
    return backups;
}

FileStatus restoreBackup(const std::string& configPath, const Backup& backup,
                         const BackupStore* keepCurrent) {
    std::string bytes;
    if (!readFileBytes(backup.file, bytes)) {
        return {FileError::Unreadable, errno != 0 ? errno : EIO, "read"};
    }
    // Under the save lock, like any save; a program that does not lock and
    // changes the file meanwhile makes it start again.
    FileStatus s;
    for (int attempt = 0; attempt < kSaveAttempts; ++attempt) {
        const SaveLock lock(configPath);
        std::string current;
        std::string currentBytes;
        FileStamp stamp;
        if (s = lock.read(current, stamp, &currentBytes); !s.ok()) {
            return s;
        }
        if (keepCurrent != nullptr) {
            if (s = keepCurrent->keep(configPath, currentBytes, bytes); !s.ok()) {
                return s;
            }
        }
        s = writeFileSafely(configPath, bytes, &stamp);
        if (s.error != FileError::Changed) {
            return s;
        }
    }
    return s;
}

} // namespace vyx
