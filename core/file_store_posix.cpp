// The file store on POSIX systems.
#include "core/file_store.hpp"

#include "core/document.hpp"
#include "core/file_store_read.hpp"
#include "core/save_steps.hpp"

#include <algorithm>
#include <array>
#include <cerrno>
#include <climits>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <memory>
#include <mutex>
#include <new>
#include <optional>
#include <pthread.h>
#include <pwd.h>
#include <string>
#include <sys/file.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>
#include <utility>

namespace vyx {

namespace {

FileStatus failure(FileError error, std::string_view call) {
    return {error, errno, call};
}

FileStamp stampOf(const struct stat& st) {
    FileStamp s;
    s.device = static_cast<std::uint64_t>(st.st_dev);
    s.node = static_cast<std::uint64_t>(st.st_ino);
    s.size = static_cast<std::uint64_t>(st.st_size);
    s.modified = static_cast<std::int64_t>(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec;
    s.changed = static_cast<std::int64_t>(st.st_ctim.tv_sec) * 1000000000 + st.st_ctim.tv_nsec;
    return s;
}

// What a name that is not a regular file is reported as: a folder counts as
// missing, a FIFO, socket or device is said to be what it is.
FileStatus notRegular(const struct stat& st, std::string_view call) {
    if (S_ISDIR(st.st_mode)) {
        return {FileError::Missing, EISDIR, call};
    }
    return {FileError::NotRegular, 0, call};
}

// Opens the file for reading. O_NONBLOCK keeps a FIFO of that name from
// hanging the open; it is refused by the caller like anything not regular.
int openForReading(const std::string& path, FileStatus& s) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) {
        const int err = errno;
        struct stat st {};
        if (err == ENOENT || err == ENOTDIR || err == ELOOP || err == EISDIR) {
            s = {FileError::Missing, err, "open"};
        } else if (::stat(path.c_str(), &st) == 0 && !S_ISREG(st.st_mode)) {
            s = notRegular(st, "open");
        } else {
            s = {FileError::Unreadable, err, "open"};
        }
    }
    return fd;
}

// Reads the whole of an open regular file, `st` its status.
FileStatus readBytes(int fd, const struct stat& st, std::string& bytes) {
    const auto readAt = [fd](std::uint64_t offset, char* to, std::size_t room, std::size_t& got) {
        got = 0;
        while (got < room) {
            const ssize_t n = ::pread(fd, to + got, room - got, static_cast<off_t>(offset + got));
            if (n < 0) {
                if (errno == EINTR) {
                    continue;
                }
                return failure(FileError::Unreadable, "read");
            }
            if (n == 0) {
                break;
            }
            got += static_cast<std::size_t>(n);
        }
        return FileStatus{};
    };
    return detail::readWholeFile(static_cast<std::uint64_t>(st.st_size), bytes, readAt);
}

// Reads the whole of an open regular file into document text.
FileStatus readOpenFile(int fd, std::string& text, struct stat& st, std::string* raw = nullptr) {
    if (::fstat(fd, &st) != 0) {
        return failure(FileError::Unreadable, "fstat");
    }
    if (!S_ISREG(st.st_mode)) {
        return notRegular(st, "open");
    }
    std::string bytes;
    const FileStatus s = readBytes(fd, st, bytes);
    if (!s.ok()) {
        return s;
    }
    return detail::documentText(bytes, text, raw);
}

// SIGXFSZ ignored from the first hold to the last release, so that a write
// past the file size limit (`ulimit -f`) fails with EFBIG, which the save
// reports like a full disk, where the signal would end the program with the
// file half written. The save lock holds it for a whole save, the backup
// included, and writeFileSafely for its own run.
std::mutex g_sizeSignalMutex; // saves in several threads (a test's) count together
int g_sizeSignalHolds = 0;
struct sigaction g_sizeSignalBefore {};

void holdSizeSignal() {
    const std::lock_guard<std::mutex> guard(g_sizeSignalMutex);
    if (g_sizeSignalHolds++ == 0) {
        struct sigaction ignore {};
        ignore.sa_handler = SIG_IGN;
        ::sigaction(SIGXFSZ, &ignore, &g_sizeSignalBefore);
    }
}

void releaseSizeSignal() {
    const std::lock_guard<std::mutex> guard(g_sizeSignalMutex);
    if (--g_sizeSignalHolds == 0) {
        ::sigaction(SIGXFSZ, &g_sizeSignalBefore, nullptr);
    }
}

class SizeSignalIgnored {
public:
    SizeSignalIgnored() { holdSizeSignal(); }
    ~SizeSignalIgnored() { releaseSizeSignal(); }
    SizeSignalIgnored(const SizeSignalIgnored&) = delete;
    SizeSignalIgnored& operator=(const SizeSignalIgnored&) = delete;
};

} // namespace

std::string systemReason(int sysError) {
    return std::strerror(sysError);
}

int changeFolder(const std::string& path) {
    return ::chdir(path.c_str()) == 0 ? 0 : errno;
}

bool fileExists(const std::string& path) {
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

FileStatus readDocumentText(const std::string& path, std::string& text) {
    FileStatus s;
    const int fd = openForReading(path, s);
    if (fd < 0) {
        return s;
    }
    struct stat st {};
    s = readOpenFile(fd, text, st);
    ::close(fd);
    return s;
}

SaveLock::SaveLock(const std::string& path) : m_path(path) {
    holdSizeSignal();
    // Each round locks the file the name points at; a saver that renamed a
    // new file over it meanwhile makes the lock worthless, and the next round
    // locks the new file.
    for (int round = 0; round < 1000; ++round) {
        const int fd = openForReading(path, m_status);
        if (fd < 0) {
            return;
        }
        struct stat locked {};
        if (::fstat(fd, &locked) != 0 || !S_ISREG(locked.st_mode)) {
            m_status = S_ISREG(locked.st_mode) ? failure(FileError::Unreadable, "fstat")
                                               : notRegular(locked, "open");
            ::close(fd);
            return;
        }
        int r;
        while ((r = ::flock(fd, LOCK_EX)) != 0 && errno == EINTR) {
        }
        if (r != 0 && errno != ENOLCK && errno != EOPNOTSUPP && errno != ENOSYS) {
            m_status = failure(FileError::Unreadable, "flock");
            ::close(fd);
            return;
        }
        // Where the file system has no locks, the stamp check at the write
        // still keeps a concurrent change from being overwritten unseen.
        struct stat named {};
        if (::stat(path.c_str(), &named) != 0) {
            m_status = failure(FileError::Missing, "stat");
            ::close(fd);
            return;
        }
        if (named.st_dev == locked.st_dev && named.st_ino == locked.st_ino) {
            m_handle = fd;
            m_status = {};
            return;
        }
        ::close(fd);
    }
    m_status = {FileError::Changed, 0, "flock"};
}

SaveLock::~SaveLock() {
    releaseSizeSignal();
    if (m_handle >= 0) {
        ::close(static_cast<int>(m_handle)); // releases the lock
    }
}

FileStatus SaveLock::read(std::string& text, FileStamp& stamp, std::string* bytes) const {
    if (!m_status.ok()) {
        return m_status;
    }
    struct stat st {};
    const FileStatus s = readOpenFile(static_cast<int>(m_handle), text, st, bytes);
    if (s.ok()) {
        stamp = stampOf(st);
    }
    return s;
}

namespace {

// Writes all of `text` at the file offset; a short write is continued, and a
// write that makes no progress counts as a full disk.
bool writeAll(int fd, std::string_view text) {
    const char* p = text.data();
    std::size_t left = text.size();
    while (left > 0) {
        const ssize_t n = ::write(fd, p, left);
        if (n < 0) {
            if (errno == EINTR) {
                continue;
            }
            return false;
        }
        if (n == 0) {
            errno = ENOSPC;
            return false;
        }
        p += n;
        left -= static_cast<std::size_t>(n);
    }
    return true;
}

bool readAll(int fd, std::string& bytes) {
    bytes.clear();
    char buf[65536];
    for (;;) {
        const ssize_t n = ::read(fd, buf, sizeof buf);
        if (n < 0) {
            if (errno == EINTR) {
                continue;
            }
            return false;
        }
        if (n == 0) {
            return true;
        }
        bytes.append(buf, static_cast<std::size_t>(n));
    }
}

std::string folderOf(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    if (slash == std::string::npos) {
        return ".";
    }
    return slash == 0 ? "/" : path.substr(0, slash);
}

// Writes over the existing file. The blocks for a longer text are reserved
// first, so that a full disk is met before any old byte is overwritten; when a
// later write or the sync fails, the old bytes are put back. A kill halfway
// through cannot be guarded against here.
FileStatus writeInPlace(const std::string& target, std::string_view text,
                        const FileStamp* expected) {
    const int fd = ::open(target.c_str(), O_RDWR | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) {
        return failure(FileError::Unwritable, "open");
    }
    struct stat st {};
    if (::fstat(fd, &st) != 0) {
        FileStatus s = failure(FileError::Unwritable, "fstat");
        ::close(fd);
        return s;
    }
    if (expected != nullptr && stampOf(st) != *expected) {
        ::close(fd);
        return {FileError::Changed, 0, "fstat"};
    }
    std::string old;
    if (!readAll(fd, old)) {
        FileStatus s = failure(FileError::Unwritable, "read");
        ::close(fd);
        return s;
    }
    if (text.size() > old.size() &&
        ::fallocate(fd, FALLOC_FL_KEEP_SIZE, 0, static_cast<off_t>(text.size())) != 0 &&
        errno != EOPNOTSUPP && errno != ENOSYS) {
        FileStatus s = failure(FileError::Unwritable, "fallocate");
        ::close(fd);
        return s;
    }
    FileStatus s;
    if (::lseek(fd, 0, SEEK_SET) != 0) {
        s = failure(FileError::Unwritable, "lseek");
    } else if (!writeAll(fd, text)) {
        s = failure(FileError::Unwritable, "write");
    } else if (::ftruncate(fd, static_cast<off_t>(text.size())) != 0) {
        s = failure(FileError::Unwritable, "ftruncate");
    } else if (::fdatasync(fd) != 0) {
        s = failure(FileError::Unwritable, "fdatasync");
    }
    if (!s.ok()) {
        // Best effort: the old bytes fit where they were before.
        if (::lseek(fd, 0, SEEK_SET) == 0) {
            writeAll(fd, old);
        }
        (void)!::ftruncate(fd, static_cast<off_t>(old.size()));
        ::fdatasync(fd);
    }
    if (::close(fd) != 0 && s.ok()) {
        s = failure(FileError::Unwritable, "close");
    }
    return s;
}

// A named temporary file, from the moment it may exist until it is renamed
// or removed. A signal whose default action ends the process would leave it
// behind: while one exists, a handler removes it and then lets the signal take
// its default effect. Only signals left at their default action get the
// handler (one the program ignores or handles is left to it); the faults a
// program raises itself (SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGTRAP, SIGSYS) are
// left alone, so that a crash is reported where it happened; SIGXFSZ is
// ignored during the whole save (a write past the size limit fails instead).
// The name lives in static storage, where the handler may read it; one save
// runs at a time.
constexpr std::array<int, 15> kEndingSignals = {SIGHUP,    SIGINT,  SIGQUIT, SIGABRT, SIGUSR1,
                                                SIGUSR2,   SIGPIPE, SIGALRM, SIGTERM, SIGXCPU,
                                                SIGVTALRM, SIGPROF, SIGPOLL, SIGPWR,  SIGSTKFLT};
char g_tempName[PATH_MAX + 64];
volatile std::sig_atomic_t g_tempArmed = 0;
volatile std::sig_atomic_t g_handled[NSIG];  // 1 where the handler is in place
volatile std::sig_atomic_t g_handlersIn = 0; // the handlers have been put in place

// The signals above and the real-time ones (their default action ends the
// process too), in `set`.
void endingSignals(sigset_t& set) {
    sigemptyset(&set);
    for (const int sig : kEndingSignals) {
        sigaddset(&set, sig);
    }
    for (int sig = SIGRTMIN; sig <= SIGRTMAX; ++sig) {
        sigaddset(&set, sig);
    }
}

extern "C" void removeTemporaryAndEnd(int sig) {
    if (g_tempArmed != 0) {
        ::unlink(g_tempName); // async-signal-safe
        g_tempArmed = 0;
    }
    struct sigaction fallback {};
    fallback.sa_handler = SIG_DFL;
    for (int other = 1; other < NSIG; ++other) {
        if (g_handled[other] != 0) {
            ::sigaction(other, &fallback, nullptr);
            g_handled[other] = 0;
        }
    }
    g_handlersIn = 0;
    // Blocked while this handler runs: delivered with the default action as
    // soon as it returns.
    ::raise(sig);
}

class NamedTemporary {
public:
    NamedTemporary() { endingSignals(m_ending); }
    ~NamedTemporary() { g_tempArmed = 0; }
    NamedTemporary(const NamedTemporary&) = delete;
    NamedTemporary& operator=(const NamedTemporary&) = delete;

    // The ending signals held off in this thread while a name is given to a
    // file or taken from it, so that the handler never sees one half done.
    class Held {
    public:
        explicit Held(const NamedTemporary& t) { pthread_sigmask(SIG_BLOCK, &t.m_ending, &m_mask); }
        ~Held() { pthread_sigmask(SIG_SETMASK, &m_mask, nullptr); }
        Held(const Held&) = delete;
        Held& operator=(const Held&) = delete;

    private:
        sigset_t m_mask{};
    };

    // Holds `name` as the file to remove; call while Held, before the file
    // gets that name. The handlers go in when the first name is armed and
    // stay: with nothing armed, a signal takes its default effect at once.
    bool arm(const std::string& name) {
        if (name.size() >= sizeof g_tempName) {
            errno = ENAMETOOLONG;
            return false;
        }
        if (g_handlersIn == 0) {
            struct sigaction action {};
            action.sa_handler = removeTemporaryAndEnd;
            action.sa_mask = m_ending;
            for (int sig = 1; sig < NSIG; ++sig) {
                struct sigaction before {};
                if (sigismember(&m_ending, sig) == 1 && ::sigaction(sig, nullptr, &before) == 0 &&
                    (before.sa_flags & SA_SIGINFO) == 0 && before.sa_handler == SIG_DFL) {
                    g_handled[sig] = 1;
                    ::sigaction(sig, &action, nullptr);
                }
            }
            g_handlersIn = 1;
        }
        std::memcpy(g_tempName, name.c_str(), name.size() + 1);
        g_tempArmed = 1;
        return true;
    }
    char* name() { return g_tempName; }
    // The file is gone or has the target's name; call while Held.
    void disarm() { g_tempArmed = 0; }
    // Removes the file and forgets it.
    void remove() {
        const Held held(*this);
        ::unlink(g_tempName);
        g_tempArmed = 0;
    }

private:
    sigset_t m_ending{};
};

// The extended attributes of the old file (POSIX ACLs among them) on the new
// one, and no others: an ACL the new file took from its folder's default ACL
// is removed. False when one cannot be copied: the new file would then grant
// access the old one did not, or lose what the old one carried.
bool copyAttributes(const std::string& target, int fd) {
    std::string names(256, '\0');
    ssize_t n;
    while ((n = ::listxattr(target.c_str(), names.data(), names.size())) < 0 && errno == ERANGE) {
        names.resize(names.size() * 4);
    }
    if (n < 0) {
        return errno == ENOTSUP; // a file system without them: nothing to copy
    }
    names.resize(static_cast<std::size_t>(n));
    constexpr std::string_view kAccessAcl = "system.posix_acl_access";
    bool hasAcl = false;
    std::string value(256, '\0');
    for (std::size_t at = 0; at < names.size();) {
        const char* name = names.c_str() + at;
        at += std::strlen(name) + 1;
        hasAcl = hasAcl || kAccessAcl == name;
        ssize_t v;
        while ((v = ::getxattr(target.c_str(), name, value.data(), value.size())) < 0 &&
               errno == ERANGE) {
            value.resize(value.size() * 4);
        }
        if (v < 0 || ::fsetxattr(fd, name, value.data(), static_cast<std::size_t>(v), 0) != 0) {
            return false;
        }
    }
    if (!hasAcl && ::fremovexattr(fd, kAccessAcl.data()) != 0 && errno != ENODATA &&
        errno != ENOTSUP) {
        return false;
    }
    return true;
}

// After fchmod refused the old file's permission bits: true when the new file
// may stand for the old one all the same, because it has those bits already
// (a file system that gives every file the same ones, as FAT does) or because
// the file system keeps none (FAT through FUSE answers ENOSYS). A refusal of a
// change the file system could keep (bindfs --chmod-deny: EPERM) is false
// with `s` clear (the file is then to be written in place, where it keeps its
// bits); any other failure is false with `s` set.
bool modeStands(int fd, const struct stat& st, FileStatus& s) {
    const int err = errno;
    struct stat made {};
    if (::fstat(fd, &made) == 0 && (made.st_mode & 07777) == (st.st_mode & 07777)) {
        return true;
    }
    if (err == ENOSYS || err == EOPNOTSUPP) {
        return true;
    }
    if (err != EPERM && err != EACCES) {
        errno = err;
        s = failure(FileError::Unwritable, "fchmod");
    }
    return false;
}

// Gives a new temporary file the old file's owner, group, permission bits and
// extended attributes. False with `s` set on a failure; false with `s` clear
// when the owner, group or an attribute could not be given (the file is then
// to be written in place).
bool carryOver(int fd, const std::string& target, const struct stat& st, FileStatus& s) {
    // The new file is the saver's; it is given the old one's owner and
    // group where they differ (this clears set-id bits: fchmod comes after).
    struct stat now {};
    for (int round = 0; round < 2; ++round) {
        if (::fstat(fd, &now) != 0) {
            s = failure(FileError::Unwritable, "fstat");
            return false;
        }
        if (now.st_uid == st.st_uid && now.st_gid == st.st_gid) {
            break;
        }
        if (round == 1) {
            return false;
        }
        (void)!::fchown(fd, st.st_uid, st.st_gid);
    }
    if (::fchmod(fd, st.st_mode & 07777) != 0 && !modeStands(fd, st, s)) {
        return false;
    }
    return copyAttributes(target, fd);
}

bool folderTakesNoFiles(int err) {
    return err == EACCES || err == EPERM || err == EROFS;
}

// Name of a temporary file beside the target: the target's name and a suffix
// where that fits, else a short name (a file whose name is near the limit).
std::string temporaryName(const std::string& target, const std::string& folder, bool shortName,
                          std::string_view suffix) {
    if (shortName) {
        return folder + "/.vyx" + std::string(suffix);
    }
    return target + std::string(suffix);
}

// The steps of a save (save_steps.hpp) on POSIX systems. The temporary file
// is unnamed (O_TMPFILE) until it is complete, so that a kill leaves nothing
// behind; it is then linked under a temporary name and at once renamed over
// the target, so that the name exists only between those two calls. Where
// the file system has no unnamed files, or an open file cannot be named (no
// /proc), it is a named temporary file, removed by a signal that ends the
// save (NamedTemporary).
class PosixSteps final : public save::Steps {
public:
    ~PosixSteps() override { discardTemporary(); }

    FileStatus find(const std::string& path) override {
        // A symbolic link stays a link: its final target is replaced.
        m_target = path;
        if (char* real = ::realpath(path.c_str(), nullptr)) {
            m_target = real;
            std::free(real);
        }
        if (::stat(m_target.c_str(), &m_st) != 0) {
            return failure(FileError::Missing, "stat");
        }
        if (!S_ISREG(m_st.st_mode)) {
            return notRegular(m_st, "stat");
        }
        m_stamp = stampOf(m_st);
        m_folder = folderOf(m_target);
        return {};
    }

    void guardSizeLimit() override { m_sizeSignal.emplace(); }

    FileStatus mayWrite() override {
        // No write bit for anyone: read-only, whoever asks (root included).
        if ((m_st.st_mode & 0222) == 0) {
            return {FileError::Unwritable, EACCES, "access"};
        }
        return ::access(m_target.c_str(), W_OK) == 0 ? FileStatus{}
                                                     : failure(FileError::Unwritable, "access");
    }

    const FileStamp& stamp() const override { return m_stamp; }
    bool hasOtherNames() const override { return m_st.st_nlink > 1; }

    bool stillAsRead(const FileStamp* expected) override {
        struct stat st {};
        return expected == nullptr ||
               (::stat(m_target.c_str(), &st) == 0 && stampOf(st) == *expected);
    }

    bool sizeLimitHolds(std::uint64_t size) const override {
        struct rlimit limit {};
        return ::getrlimit(RLIMIT_FSIZE, &limit) != 0 || limit.rlim_cur == RLIM_INFINITY ||
               size <= limit.rlim_cur;
    }

    FileStatus writeInPlace(std::string_view text, const FileStamp* expected) override {
        return vyx::writeInPlace(m_target, text, expected);
    }

    save::Made createTemporary(FileStatus& s) override {
        if (!m_temp) {
            m_temp.emplace();
        }
        if (!m_noUnnamed) {
            m_fd = ::open(m_folder.c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, 0600);
            if (m_fd >= 0) {
                m_unnamed = true;
                return save::Made::Done;
            }
            if (errno != EOPNOTSUPP && errno != EISDIR && errno != EINVAL) {
                return refusedTemporary("open", s);
            }
            m_noUnnamed = true;
        }
        m_unnamed = false;
        m_fd = createNamed();
        if (m_fd < 0) {
            return refusedTemporary("mkstemp", s);
        }
        ::fcntl(m_fd, F_SETFD, FD_CLOEXEC);
        return save::Made::Done;
    }

    save::Made carryOver(FileStatus& s) override {
        if (vyx::carryOver(m_fd, m_target, m_st, s)) {
            return save::Made::Done;
        }
        return s.ok() ? save::Made::InPlace : save::Made::Failed;
    }

    FileStatus fillTemporary(std::string_view text) override {
        if (!writeAll(m_fd, text)) {
            return failure(FileError::Unwritable, "write");
        }
        if (::fdatasync(m_fd) != 0) {
            return failure(FileError::Unwritable, "fdatasync");
        }
        if (!m_unnamed) {
            // A named file is complete once closed; an unnamed one stays open
            // until it has a name.
            const int fd = std::exchange(m_fd, -1);
            if (::close(fd) != 0) {
                return failure(FileError::Unwritable, "close");
            }
        }
        return {};
    }

    save::Replaced replace(FileStatus& s) override {
        return m_unnamed ? replaceByUnnamed(s) : replaceByNamed(s);
    }

    void syncReplaced() override {
        // The text was synced before the rename: closing it now cannot lose it.
        closeTemporary();
        const int dir = ::open(m_folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        if (dir >= 0) {
            ::fsync(dir);
            ::close(dir);
        }
    }

    void discardTemporary() override {
        closeTemporary();
        if (m_named) {
            m_temp->remove();
            m_named = false;
        }
    }

    bool waitBeforeRetry(int) override { return false; }

private:
    void closeTemporary() {
        if (m_fd >= 0) {
            ::close(std::exchange(m_fd, -1));
        }
    }

    // A folder that takes no new files (or no name that long) means writing
    // in place; anything else fails the save.
    save::Made refusedTemporary(std::string_view call, FileStatus& s) const {
        if (folderTakesNoFiles(errno) || (call == "mkstemp" && errno == ENAMETOOLONG)) {
            return save::Made::InPlace;
        }
        s = failure(FileError::Unwritable, call);
        return save::Made::Failed;
    }

    // A named temporary file beside the target, its name armed for removal.
    int createNamed() {
        const NamedTemporary::Held held(*m_temp);
        int fd = -1;
        for (const bool shortName : {false, true}) {
            if (!m_temp->arm(temporaryName(m_target, m_folder, shortName, ".XXXXXX"))) {
                continue;
            }
            fd = ::mkstemp(m_temp->name());
            if (fd >= 0 || errno != ENAMETOOLONG) {
                break;
            }
        }
        if (fd < 0) {
            const int err = errno;
            m_temp->disarm();
            errno = err;
        } else {
            m_named = true;
        }
        return fd;
    }

    // Renames the armed temporary name over the target; call while Held.
    // The name is gone either way.
    save::Replaced renameOver(FileStatus& s) {
        save::Replaced r = save::Replaced::Done;
        if (::rename(m_temp->name(), m_target.c_str()) != 0) {
            const int err = errno;
            ::unlink(m_temp->name());
            r = err == EBUSY || err == EPERM || err == EXDEV || err == EACCES
                    ? save::Replaced::InPlace
                    : save::Replaced::Failed;
            errno = err;
            s = failure(FileError::Unwritable, "rename");
        }
        m_temp->disarm();
        m_named = false;
        return r;
    }

    save::Replaced replaceByNamed(FileStatus& s) {
        const NamedTemporary::Held held(*m_temp);
        return renameOver(s);
    }

    // Gives the open unnamed file a temporary name and renames it over the
    // target. Naming an open file goes through /proc; without /proc mounted,
    // a privileged caller can name it directly, anyone else takes a named
    // temporary file (OtherKind).
    save::Replaced replaceByUnnamed(FileStatus& s) {
        const std::string self = "/proc/self/fd/" + std::to_string(m_fd);
        bool shortName = false;
        for (unsigned attempt = 0;; ++attempt) {
            const std::string suffix =
                ".tmp" + std::to_string(::getpid()) + "-" + std::to_string(attempt);
            int err = 0;
            {
                const NamedTemporary::Held held(*m_temp);
                if (!m_temp->arm(temporaryName(m_target, m_folder, shortName, suffix))) {
                    err = errno;
                } else if (::linkat(AT_FDCWD, self.c_str(), AT_FDCWD, m_temp->name(),
                                    AT_SYMLINK_FOLLOW) == 0 ||
                           (errno == ENOENT &&
                            ::linkat(m_fd, "", AT_FDCWD, m_temp->name(), AT_EMPTY_PATH) == 0)) {
                    return renameOver(s);
                } else {
                    err = errno;
                    m_temp->disarm();
                }
            }
            if (err == ENAMETOOLONG && !shortName) {
                shortName = true;
                continue;
            }
            if (err == ENOENT) {
                m_noUnnamed = true; // no /proc
                return save::Replaced::OtherKind;
            }
            if (err != EEXIST || attempt == 100) {
                errno = err;
                s = failure(FileError::Unwritable, "link");
                return save::Replaced::Failed;
            }
        }
    }

    std::string m_target;
    std::string m_folder;
    struct stat m_st {};
    FileStamp m_stamp;
    std::optional<SizeSignalIgnored> m_sizeSignal;
    // Made with the first temporary file: the name it guards is the one
    // save's at a time, and a dry run never touches it.
    std::optional<NamedTemporary> m_temp;
    int m_fd = -1;
    bool m_unnamed = false;   // m_fd is an unnamed file
    bool m_named = false;     // a named temporary file exists under m_temp's name
    bool m_noUnnamed = false; // this folder has no unnamed files that can be named
};

} // namespace

std::unique_ptr<save::Steps> save::platformSteps() {
    return std::make_unique<PosixSteps>();
}

FileStatus createNewFile(const std::string& path) {
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd < 0) {
        return failure(FileError::Unwritable, "open");
    }
    return ::close(fd) == 0 ? FileStatus{} : failure(FileError::Unwritable, "close");
}

// The kept folder: every call works relative to the folder's descriptor, so
// that a name swapped for a link above it changes nothing once it is open.
namespace {

constexpr mode_t kOwnFolderMode = 0700;

// Opens the folder `name` in `at`, making it first with `create` when it is
// missing. A folder made here gets the mode 0700 whatever the umask; with
// `follow` false a link of that name is not followed (ELOOP).
int openFolderAt(int at, const char* name, bool create, bool follow) {
    const int flags = O_RDONLY | O_DIRECTORY | O_CLOEXEC | (follow ? 0 : O_NOFOLLOW);
    int fd = ::openat(at, name, flags);
    if (fd >= 0 || errno != ENOENT || !create) {
        return fd;
    }
    if (::mkdirat(at, name, kOwnFolderMode) != 0) {
        return errno == EEXIST ? ::openat(at, name, flags) : -1;
    }
    // A umask that takes the owner's bits would keep it from being opened.
    ::fchmodat(at, name, kOwnFolderMode, follow ? 0 : AT_SYMLINK_NOFOLLOW);
    fd = ::openat(at, name, flags);
    struct stat st {};
    if (fd >= 0 && ::fstat(fd, &st) == 0 && (st.st_mode & 07777) != kOwnFolderMode) {
        ::fchmod(fd, kOwnFolderMode);
    }
    return fd;
}

// The folder at `path`, links followed, with the missing folders on the way
// made with `create`.
int openFolderPath(const std::string& path, bool create) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0 || errno != ENOENT || !create || path == "/" || path == ".") {
        return fd;
    }
    const std::size_t slash = path.rfind('/');
    const std::string above =
        slash == std::string::npos ? "." : path.substr(0, std::max<std::size_t>(slash, 1));
    const int up = openFolderPath(above, create);
    if (up < 0) {
        return -1;
    }
    const int made =
        openFolderAt(up, path.c_str() + (slash == std::string::npos ? 0 : slash + 1), true, true);
    const int err = errno;
    ::close(up);
    errno = err;
    return made;
}

// Why the folder `name` in `at` could not be opened without following a link.
FileStatus folderRefused(int at, const char* name, const std::string& path, int err) {
    struct stat st {};
    if (::fstatat(at, name, &st, AT_SYMLINK_NOFOLLOW) == 0 && S_ISLNK(st.st_mode)) {
        return {FileError::NoBackup, ELOOP, "lstat", path};
    }
    if (err == ENOENT) {
        return {FileError::Missing, ENOENT, "open"};
    }
    return {FileError::NoBackup, err, "open", path};
}

// The folder is the user's own, as OpenSSH wants ~/.ssh: a folder, the user's,
// and open to writes by no one else.
FileStatus ownFolder(int fd, const std::string& path) {
    struct stat st {};
    if (::fstat(fd, &st) != 0) {
        return {FileError::NoBackup, errno, "fstat"};
    }
    if (st.st_uid != ::geteuid()) {
        return {FileError::NoBackup, EPERM, "fstat", path};
    }
    if ((st.st_mode & 022) != 0) {
        return {FileError::NoBackup, EACCES, "fstat", path};
    }
    return {};
}

std::string baseName(const std::string& path) {
    const std::size_t end = path.find_last_not_of('/');
    const std::size_t slash = end == std::string::npos ? end : path.rfind('/', end);
    return path.substr(
        slash == std::string::npos ? 0 : slash + 1,
        end == std::string::npos ? 0 : end - (slash == std::string::npos ? 0 : slash + 1) + 1);
}

std::string folderAbove(const std::string& path) {
    const std::size_t end = path.find_last_not_of('/');
    const std::size_t slash = end == std::string::npos ? end : path.rfind('/', end);
    if (slash == std::string::npos) {
        return ".";
    }
    return slash == 0 ? "/" : path.substr(0, slash);
}

} // namespace

KeptFolder::~KeptFolder() {
    if (m_handle >= 0) {
        ::close(static_cast<int>(m_handle));
    }
}

FileStatus KeptFolder::open(const std::string& path, bool create) {
    if (m_handle >= 0) {
        ::close(static_cast<int>(m_handle));
        m_handle = -1;
    }
    m_path = fullPath(path);
    const std::string above = folderAbove(m_path);
    const std::string aboveName = baseName(above);
    const std::string name = baseName(m_path);
    if (name.empty() || aboveName.empty()) {
        return {FileError::NoBackup, EINVAL, "open", m_path};
    }
    // The folder above the folder above, links followed; then those two, not.
    const int top = openFolderPath(folderAbove(above), create);
    if (top < 0) {
        return errno == ENOENT ? FileStatus{FileError::Missing, ENOENT, "open"}
                               : FileStatus{FileError::NoBackup, errno, "open", folderAbove(above)};
    }
    const int up = openFolderAt(top, aboveName.c_str(), create, false);
    if (up < 0) {
        FileStatus s = folderRefused(top, aboveName.c_str(), above, errno);
        ::close(top);
        return s;
    }
    ::close(top);
    FileStatus s = ownFolder(up, above);
    if (!s.ok()) {
        ::close(up);
        return s;
    }
    const int fd = openFolderAt(up, name.c_str(), create, false);
    if (fd < 0) {
        s = folderRefused(up, name.c_str(), m_path, errno);
        ::close(up);
        return s;
    }
    ::close(up);
    if (s = ownFolder(fd, m_path); !s.ok()) {
        ::close(fd);
        return s;
    }
    m_handle = fd;
    return {};
}

FileStatus KeptFolder::listFiles(std::vector<std::string>& names) const {
    const int fd = ::openat(static_cast<int>(m_handle), ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    DIR* dir = fd >= 0 ? ::fdopendir(fd) : nullptr;
    if (dir == nullptr) {
        FileStatus s = failure(FileError::Unreadable, "opendir");
        if (fd >= 0) {
            ::close(fd);
        }
        return s;
    }
    for (;;) {
        errno = 0;
        const struct dirent* entry = ::readdir(dir);
        if (entry == nullptr) {
            const int err = errno;
            ::closedir(dir);
            return err != 0 ? FileStatus{FileError::Unreadable, err, "readdir"} : FileStatus{};
        }
        struct stat st {};
        if (entry->d_type == DT_REG ||
            (entry->d_type == DT_UNKNOWN &&
             ::fstatat(static_cast<int>(m_handle), entry->d_name, &st, AT_SYMLINK_NOFOLLOW) == 0 &&
             S_ISREG(st.st_mode))) {
            names.emplace_back(entry->d_name);
        }
    }
}

bool KeptFolder::fileSize(const std::string& name, std::uint64_t& size) const {
    struct stat st {};
    if (::fstatat(static_cast<int>(m_handle), name.c_str(), &st, AT_SYMLINK_NOFOLLOW) != 0 ||
        !S_ISREG(st.st_mode)) {
        return false;
    }
    size = static_cast<std::uint64_t>(st.st_size);
    return true;
}

FileStatus KeptFolder::createFile(const std::string& name, std::string_view bytes) const {
    const int dir = static_cast<int>(m_handle);
    const int fd = ::openat(
        dir, name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC | O_NONBLOCK, 0600);
    if (fd < 0) {
        return failure(FileError::NoBackup, "open");
    }
    FileStatus s;
    if (!writeAll(fd, bytes)) {
        s = failure(FileError::NoBackup, "write");
    }
    if (::close(fd) != 0 && s.ok()) {
        s = failure(FileError::NoBackup, "close");
    }
    if (!s.ok()) {
        ::unlinkat(dir, name.c_str(), 0);
    }
    return s;
}

int KeptFolder::renameNew(const std::string& from, const std::string& to) const {
    const int dir = static_cast<int>(m_handle);
    if (::renameat2(dir, from.c_str(), dir, to.c_str(), RENAME_NOREPLACE) == 0) {
        return 0;
    }
    if (errno != EINVAL && errno != ENOSYS) {
        return errno;
    }
    // A file system that cannot rename without replacing: a new link never
    // replaces, and then the old name goes.
    if (::linkat(dir, from.c_str(), dir, to.c_str(), 0) != 0) {
        return errno;
    }
    ::unlinkat(dir, from.c_str(), 0);
    return 0;
}

int KeptFolder::remove(const std::string& name) const {
    return ::unlinkat(static_cast<int>(m_handle), name.c_str(), 0) == 0 ? 0 : errno;
}

FileStatus KeptFolder::readFile(const std::string& name, std::string& bytes,
                                std::uint64_t limit) const {
    const int fd = ::openat(static_cast<int>(m_handle), name.c_str(),
                            O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        return errno == ENOENT || errno == ELOOP ? failure(FileError::Missing, "open")
                                                 : failure(FileError::Unreadable, "open");
    }
    struct stat st {};
    FileStatus s;
    if (::fstat(fd, &st) != 0) {
        s = failure(FileError::Unreadable, "fstat");
    } else if (!S_ISREG(st.st_mode)) {
        s = notRegular(st, "open");
    } else if (static_cast<std::uint64_t>(st.st_size) > limit) {
        s = {FileError::TooLarge, EFBIG, "fstat"};
    } else {
        s = readBytes(fd, st, bytes);
    }
    ::close(fd);
    return s;
}

bool isOwnFolder(const std::string& path) {
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode) && st.st_uid == ::geteuid();
}

std::string accountHome() {
    long size = ::sysconf(_SC_GETPW_R_SIZE_MAX);
    std::string buffer(size > 0 ? static_cast<std::size_t>(size) : 16384, '\0');
    struct passwd entry {};
    struct passwd* found = nullptr;
    if (::getpwuid_r(::geteuid(), &entry, buffer.data(), buffer.size(), &found) != 0 ||
        found == nullptr || found->pw_dir == nullptr) {
        return {};
    }
    return found->pw_dir;
}

std::string fullPath(const std::string& path) {
    std::string whole;
    if (!path.starts_with('/')) {
        char here[PATH_MAX];
        if (::getcwd(here, sizeof here) != nullptr) {
            whole = here;
        }
        whole += '/';
    }
    whole += path;
    // The names one by one: "." goes, ".." takes the name before it (none
    // above the root); a path that ends in a folder keeps its final '/'.
    std::vector<std::string_view> names;
    bool endsInFolder = false;
    for (std::size_t at = 0; at < whole.size();) {
        std::size_t end = whole.find('/', at);
        if (end == std::string::npos) {
            end = whole.size();
        }
        const std::string_view name(whole.data() + at, end - at);
        at = end + 1;
        if (name.empty()) {
            continue;
        }
        endsInFolder = name == "." || name == "..";
        if (name == "..") {
            if (!names.empty()) {
                names.pop_back();
            }
        } else if (name != ".") {
            names.push_back(name);
        }
    }
    endsInFolder = endsInFolder || whole.ends_with('/');
    std::string full;
    for (const std::string_view name : names) {
        full += '/';
        full += name;
    }
    if (full.empty() || endsInFolder) {
        full += '/';
    }
    return full;
}

} // namespace vyx

// ---------------------------------------------------------------------------
// Looking around the disk without following links (the search of locate.cpp).
// ---------------------------------------------------------------------------

namespace vyx {

namespace {

EntryKind kindOfMode(mode_t mode) {
    if (S_ISREG(mode)) {
        return EntryKind::File;
    }
    if (S_ISDIR(mode)) {
        return EntryKind::Folder;
    }
    return S_ISLNK(mode) ? EntryKind::Link : EntryKind::Other;
}

EntryKind kindOfEntry(int folder, const dirent& entry) {
    switch (entry.d_type) {
    case DT_REG:
        return EntryKind::File;
    case DT_DIR:
        return EntryKind::Folder;
    case DT_LNK:
        return EntryKind::Link;
    case DT_UNKNOWN: {
        // Some file systems do not say: ask the entry itself.
        struct stat st {};
        if (::fstatat(folder, entry.d_name, &st, AT_SYMLINK_NOFOLLOW) != 0) {
            return EntryKind::None;
        }
        return kindOfMode(st.st_mode);
    }
    default:
        return EntryKind::Other;
    }
}

} // namespace

int listFolderEntries(const std::string& path, std::vector<FolderEntry>& entries) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0) {
        return errno;
    }
    DIR* folder = ::fdopendir(fd);
    if (folder == nullptr) {
        const int err = errno;
        ::close(fd);
        return err;
    }
    int err = 0;
    for (;;) {
        errno = 0;
        const dirent* entry = ::readdir(folder);
        if (entry == nullptr) {
            err = errno;
            break;
        }
        const std::string_view name = entry->d_name;
        if (name != "." && name != "..") {
            entries.push_back({std::string(name), kindOfEntry(fd, *entry)});
        }
    }
    ::closedir(folder);
    return err;
}

EntryInfo entryInfo(const std::string& path) {
    struct stat st {};
    if (::lstat(path.c_str(), &st) != 0) {
        return {};
    }
    const FileStamp stamp = stampOf(st);
    return {kindOfMode(st.st_mode), stamp.size, stamp.modified};
}

std::string resolvedPath(const std::string& path) {
    char* resolved = ::realpath(path.c_str(), nullptr);
    if (resolved == nullptr) {
        return {};
    }
    std::string result = resolved;
    std::free(resolved);
    return result;
}

int readSmallFile(const std::string& path, std::size_t cap, std::string& bytes) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) {
        return errno;
    }
    struct stat st {};
    int err = 0;
    if (::fstat(fd, &st) != 0) {
        err = errno;
    } else if (!S_ISREG(st.st_mode)) {
        err = EINVAL;
    } else if (static_cast<std::uint64_t>(st.st_size) > cap) {
        err = EFBIG;
    } else {
        // Read to the end, whatever fstat said: a file that grew past the cap
        // since is refused all the same.
        std::string read;
        read.reserve(static_cast<std::size_t>(st.st_size));
        char buffer[16384];
        for (;;) {
            const ssize_t n = ::read(fd, buffer, sizeof buffer);
            if (n < 0 && errno == EINTR) {
                continue;
            }
            if (n <= 0) {
                err = n < 0 ? errno : 0;
                break;
            }
            if (read.size() + static_cast<std::size_t>(n) > cap) {
                err = EFBIG;
                break;
            }
            read.append(buffer, static_cast<std::size_t>(n));
        }
        if (err == 0) {
            bytes = std::move(read);
        }
    }
    ::close(fd);
    return err;
}

std::string environmentValue(const std::string& name) {
    const char* value = std::getenv(name.c_str());
    return value == nullptr ? std::string() : std::string(value);
}

bool readRegistryText(RegistryRoot, const std::string&, const std::string&, std::string&) {
    return false;
}

std::vector<std::string> registrySubkeys(RegistryRoot, const std::string&) {
    return {};
}

} // namespace vyx
