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

// How many slots a hash of one path may take before the store gives up:
// another path of the same 64-bit hash is rare enough that a few are plenty.
constexpr unsigned kSlots = 16;
constexpr std::string_view kPathSuffix = ".path";
constexpr std::string_view kPartSuffix = ".part";

std::string hex16(std::uint64_t h) {
    std::string hex(16, '0');
    for (std::size_t i = hex.size(); i-- > 0; h >>= 4) {
        hex[i] = "0123456789abcdef"[h & 15];
    }
    return hex;
}

// 64-bit FNV-1a.
std::uint64_t hashOf(std::string_view bytes) {
    std::uint64_t h = 14695981039346656037ull;
    for (const char c : bytes) {
        h = (h ^ static_cast<unsigned char>(c)) * 1099511628211ull;
    }
    return h;
}

// The name the earlier scheme gave the backups of `full`, when no other
// path could have had it: that scheme wrote '/' as '!', '!' as "!!" and the
// characters Windows file names cannot hold as '_', so a path holding one of
// those, or a '!' beside a '/', shares its name with another path. (A name
// with a '_' is taken for the path with '_' there: the other paths it could
// stand for hold a character no Windows name and hardly any other has.)
std::optional<std::string> earlierPrefix(std::string_view full) {
    std::string name;
    for (std::size_t i = 0; i < full.size(); ++i) {
        const char c = full[i];
        const auto b = static_cast<unsigned char>(c);
        if (c == '!') {
            if ((i > 0 && full[i - 1] == '/') || (i + 1 < full.size() && full[i + 1] == '/')) {
                return std::nullopt;
            }
            name += "!!";
        } else if (c == '/') {
            name += '!';
        } else if (b < 0x20 || std::string_view("\\:*?\"<>|").find(c) != std::string_view::npos) {
#ifdef _WIN32
            if (c == ':' && i == 1) { // the drive's colon: "C_" is no full path
                name += '_';
                continue;
            }
#endif
            return std::nullopt;
        } else {
            name += c;
        }
    }
    constexpr std::size_t kKeep = 180;
    if (name.size() > kKeep) {
        name = hex16(hashOf(full)) + "~" + name.substr(name.size() - kKeep);
    }
    return name + "@";
}

bool contains(const std::vector<std::string>& names, std::string_view name) {
    return std::find(names.begin(), names.end(), name) != names.end();
}

bool hasPrefix(const std::vector<std::string>& names, std::string_view prefix) {
    return std::any_of(names.begin(), names.end(), [prefix](const std::string& name) {
        return name.starts_with(prefix) ||
               (name.starts_with('.') && std::string_view(name).substr(1).starts_with(prefix));
    });
}

// The slot of `full` among the folder's `names` ("<slot>@"); with `claim`, a
// free slot is taken for it. Empty when it has none.
FileStatus findSlot(const KeptFolder& folder, const std::vector<std::string>& names,
                    const std::string& full, bool claim, std::string& prefix) {
    const std::string stem = hex16(hashOf(full));
    prefix.clear();
    for (unsigned n = 0; n < kSlots; ++n) {
        const std::string slot = stem + "-" + std::to_string(n);
        const std::string pathName = slot + std::string(kPathSuffix);
        bool taken = contains(names, pathName);
        if (!taken && hasPrefix(names, slot + "@")) {
            continue; // backups whose path file is gone: whose they are is not known
        }
        if (!taken && claim) {
            const FileStatus s = folder.createFile(pathName, full);
            if (s.ok()) {
                prefix = slot + "@";
                return {};
            }
            if (s.sysError != EEXIST) {
                return s;
            }
            taken = true; // another saver took it meanwhile
        }
        if (!taken) {
            return {}; // a free slot: the file has no backups
        }
        std::string held;
        if (folder.readFile(pathName, held, full.size()).ok() && held == full) {
            prefix = slot + "@";
            return {};
        }
    }
    return claim ? failed("open", ENOSPC) : FileStatus{};
}

// The backups of one file in the folder, newest first, with where each
// name's stamp starts.
struct Found {
    std::string name;
    std::size_t stampAt;
};

std::vector<Found> backupsIn(const std::vector<std::string>& names, std::string_view prefix,
                             std::string_view earlier) {
    std::vector<Found> found;
    for (const std::string& name : names) {
        for (const std::string_view p : {prefix, earlier}) {
            if (!p.empty() && name.starts_with(p) &&
                parseStamp(std::string_view(name).substr(p.size()))) {
                found.push_back({name, p.size()});
                break;
            }
        }
    }
    std::sort(found.begin(), found.end(), [](const Found& a, const Found& b) {
        return std::string_view(a.name).substr(a.stampAt) >
               std::string_view(b.name).substr(b.stampAt);
    });
    return found;
}

// Writes `bytes` as the backup named `prefix` and a stamp not before `now`,
// complete under its name or not at all: a partial file first, made new,
// renamed to a name that must be free. `name` is the name it got.
FileStatus writeBackup(const KeptFolder& folder, const std::string& prefix,
                       std::chrono::system_clock::time_point now, std::string_view bytes,
                       std::string& name) {
    FileStatus s;
    for (int attempt = 0; attempt < 8; ++attempt, now += std::chrono::microseconds(1)) {
        name = prefix + stamp(now);
        const std::string part = "." + name + std::string(kPartSuffix);
        if (s = folder.createFile(part, bytes); !s.ok()) {
            if (s.sysError == EEXIST) {
                continue; // a name taken already: the next microsecond
            }
            return s;
        }
        const int err = folder.renameNew(part, name);
        if (err == 0) {
            return {};
        }
        folder.remove(part);
        s = failed("rename", err);
        if (err != EEXIST) {
            return s;
        }
    }
    return s;
}

} // namespace

std::string BackupStore::slotStem(const std::string& configPath) {
    return hex16(hashOf(fullPath(configPath)));
}

std::string BackupStore::namePrefix(const std::string& configPath) const {
    KeptFolder folder;
    std::vector<std::string> names;
    std::string prefix;
    if (folder.open(m_folder, false).ok() && folder.listFiles(names).ok()) {
        findSlot(folder, names, fullPath(configPath), false, prefix);
    }
    return prefix;
}

FileStatus BackupStore::keep(const std::string& configPath, std::string_view replacement) const {
    if (m_folder.empty()) {
        return failed("no state folder", ENOENT);
    }
    std::string old;
    if (const int err = readSmallFile(configPath, kMaxFileSize, old); err != 0) {
        return failed("read", err);
    }
    return keep(configPath, old, replacement);
}

FileStatus BackupStore::keep(const std::string& configPath, std::string_view old,
                             std::string_view replacement, PendingBackup* pending) const {
    if (m_folder.empty()) {
        return failed("no state folder", ENOENT);
    }
    if (old == replacement) {
        return {};
    }
    PendingBackup own;
    PendingBackup& p = pending != nullptr ? *pending : own;
    p.name.clear();
    p.older.clear();
    if (FileStatus s = p.folder.open(m_folder, true); !s.ok()) {
        s.error = FileError::NoBackup;
        return s;
    }
    std::vector<std::string> names;
    if (FileStatus s = p.folder.listFiles(names); !s.ok()) {
        s.error = FileError::NoBackup;
        return s;
    }
    const std::string full = fullPath(configPath);
    std::string prefix;
    if (FileStatus s = findSlot(p.folder, names, full, true, prefix); !s.ok()) {
        return s;
    }
    const std::vector<Found> found = backupsIn(names, prefix, earlierPrefix(full).value_or(""));
    // The newest backup sorts first, even when the clock went back or two
    // saves share a microsecond. (Saves of one file take turns.)
    // Whole microseconds, as the names hold them.
    std::chrono::system_clock::time_point now =
        std::chrono::floor<std::chrono::microseconds>(std::chrono::system_clock::now());
    if (!found.empty()) {
        const auto newest =
            parseStamp(std::string_view(found.front().name).substr(found.front().stampAt));
        if (newest && now <= *newest) {
            now = *newest + std::chrono::microseconds(1);
        }
    }
    if (FileStatus s = writeBackup(p.folder, prefix, now, old, p.name); !s.ok()) {
        p.name.clear();
        return s;
    }
    for (std::size_t i = kBackupsKept - 1; i < found.size(); ++i) {
        p.older.push_back(found[i].name);
    }
    // Partial files a killed save left behind.
    const std::string part = "." + prefix;
    for (const std::string& name : names) {
        if (name.starts_with(part) && name.ends_with(kPartSuffix)) {
            p.older.push_back(name);
        }
    }
    if (pending == nullptr) {
        settle(p, true);
    }
    return {};
}

void BackupStore::settle(PendingBackup& pending, bool saved) {
    if (saved) {
        for (const std::string& name : pending.older) {
            pending.folder.remove(name);
        }
    } else if (!pending.name.empty()) {
        pending.folder.remove(pending.name);
    }
    pending.name.clear();
    pending.older.clear();
}

FileStatus BackupStore::list(const std::string& configPath, std::vector<Backup>& backups) const {
    backups.clear();
    if (m_folder.empty()) {
        return {};
    }
    KeptFolder folder;
    if (FileStatus s = folder.open(m_folder, false); !s.ok()) {
        return s.error == FileError::Missing ? FileStatus{} : s;
    }
    std::vector<std::string> names;
    if (FileStatus s = folder.listFiles(names); !s.ok()) {
        s.error = FileError::NoBackup;
        s.path = m_folder;
        return s;
    }
    const std::string full = fullPath(configPath);
    std::string prefix;
    findSlot(folder, names, full, false, prefix);
    for (const Found& f : backupsIn(names, prefix, earlierPrefix(full).value_or(""))) {
        Backup b;
        if (!folder.fileSize(f.name, b.size)) {
            continue;
        }
        b.folder = m_folder;
        b.name = f.name;
        b.file = m_folder + "/" + f.name;
        b.time = localTime(*parseStamp(std::string_view(f.name).substr(f.stampAt)));
        backups.push_back(std::move(b));
    }
    return {};
}

std::vector<Backup> BackupStore::list(const std::string& configPath) const {
    std::vector<Backup> backups;
    list(configPath, backups);
    return backups;
}

FileStatus readBackup(const Backup& backup, std::string& bytes) {
    KeptFolder folder;
    FileStatus s = folder.open(backup.folder, false);
    if (s.ok()) {
        s = folder.readFile(backup.name, bytes);
    }
    if (s.ok() && bytes.size() != backup.size) {
        s = {FileError::Changed, 0, "read"};
    }
    if (!s.ok() && s.path.empty()) {
        s.error = s.error == FileError::NoBackup ? FileError::Unreadable : s.error;
        s.path = backup.file;
    }
    return s;
}

std::optional<std::string> defaultBackupFolderText() {
#ifdef _WIN32
    if (std::string local = environmentValue("LOCALAPPDATA"); !local.empty()) {
        if (!local.ends_with('\\') && !local.ends_with('/')) {
            local += '\\';
        }
        return local + "vyx-editor\\backups";
    }
    return std::nullopt;
#else
    // Relative values are ignored, as the base directory rules say; so is a
    // folder of another user, where a saver would make files that user then
    // cannot change (root with a user's HOME, as `sudo -E` leaves it).
    const auto under = [](std::string base, std::string_view rest) {
        if (!base.ends_with('/')) {
            base += '/';
        }
        return base.append(rest);
    };
    const auto own = [](const char* base) {
        return base != nullptr && *base == '/' && isOwnFolder(base);
    };
    if (const char* state = std::getenv("XDG_STATE_HOME"); own(state)) {
        return under(state, kStateSubfolder);
    }
    const std::string rest = ".local/state/" + std::string(kStateSubfolder);
    if (const char* home = std::getenv("HOME"); own(home)) {
        return under(home, rest);
    }
    if (const std::string home = accountHome(); own(home.c_str())) {
        return under(home, rest);
    }
    return std::nullopt;
#endif
}

bool backupsOffInEnvironment() {
    const char* off = std::getenv("VYX_NO_BACKUP");
    return off != nullptr && std::string_view(off) == "1";
}

FileStatus saveWithBackup(const std::string& configPath, std::string_view current,
                          std::string_view text, const FileStamp& stamp,
                          const BackupStore* backups) {
    PendingBackup pending;
    if (backups != nullptr) {
        if (FileStatus s = backups->keep(configPath, current, text, &pending); !s.ok()) {
            return s;
        }
    }
    const FileStatus s = writeFileSafely(configPath, text, &stamp);
    BackupStore::settle(pending, s.ok());
    return s;
}

FileStatus restoreBackup(const std::string& configPath, const Backup& backup,
                         const BackupStore* keepCurrent) {
    std::string bytes;
    if (FileStatus s = readBackup(backup, bytes); !s.ok()) {
        return s;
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
        s = saveWithBackup(configPath, currentBytes, bytes, stamp, keepCurrent);
        if (s.error != FileError::Changed) {
            return s;
        }
    }
    return s;
}

} // namespace vyx
