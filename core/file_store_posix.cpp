// The file store on POSIX systems.
#include "core/file_store.hpp"

#include "core/document.hpp"

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace vyx {

namespace {

FileStatus failure(FileError error, std::string_view call) {
    return {error, errno, call};
}

} // namespace

bool fileExists(const std::string& path) {
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

FileStatus readDocumentText(const std::string& path, std::string& text) {
    // O_NONBLOCK keeps a FIFO of that name from hanging the open; it is
    // refused below like any other file that is not a regular one.
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) {
        const int err = errno;
        if (err == ENOENT || err == ENOTDIR || err == ELOOP) {
            return {FileError::Missing, err, "open"};
        }
        if (err == EISDIR || !fileExists(path)) {
            return {FileError::Missing, err, "open"};
        }
        return {FileError::Unreadable, err, "open"};
    }
    struct stat st {};
    if (::fstat(fd, &st) != 0) {
        FileStatus s = failure(FileError::Unreadable, "fstat");
        ::close(fd);
        return s;
    }
    if (!S_ISREG(st.st_mode)) {
        ::close(fd);
        return {FileError::Missing, S_ISDIR(st.st_mode) ? EISDIR : 0, "open"};
    }
    std::string bytes;
    // Room for the file, the final CR LF, and one byte more so that reading a
    // file of the size fstat gave needs no growth to see its end.
    bytes.resize(static_cast<std::size_t>(st.st_size) + 3);
    std::size_t used = 0;
    for (;;) {
        if (used + 2 >= bytes.size()) {
            bytes.resize(bytes.size() * 2 + 64);
        }
        const ssize_t n = ::read(fd, bytes.data() + used, bytes.size() - 2 - used);
        if (n < 0) {
            if (errno == EINTR) {
                continue;
            }
            FileStatus s = failure(FileError::Unreadable, "read");
            ::close(fd);
            return s;
        }
        if (n == 0) {
            break;
        }
        used += static_cast<std::size_t>(n);
    }
    ::close(fd);
    bytes.resize(used);
    toDocumentText(bytes);
    text.swap(bytes);
    return {};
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

// Writes over the existing file: used when its folder takes no new files.
// The blocks for a longer text are reserved first, so that a full disk is met
// before any old byte is overwritten; when a later write or the sync fails, the
// old bytes are put back. A kill halfway through cannot be guarded against
// here: that needs a folder that takes the temporary file.
FileStatus writeInPlace(const std::string& target, std::string_view text) {
    const int fd = ::open(target.c_str(), O_RDWR | O_CLOEXEC);
    if (fd < 0) {
        return failure(FileError::Unwritable, "open");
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
        ::ftruncate(fd, static_cast<off_t>(old.size()));
        ::fdatasync(fd);
    }
    if (::close(fd) != 0 && s.ok()) {
        s = failure(FileError::Unwritable, "close");
    }
    return s;
}

enum class Temp { Written, Failed, Unsupported };

// Gives a new temporary file the old file's owner (where the system lets
// us) and permission bits, and the whole text, synced to the disk.
bool fillTemporary(int fd, const struct stat& st, std::string_view text, FileStatus& s) {
    (void)!::fchown(fd, st.st_uid, st.st_gid);
    if (::fchmod(fd, st.st_mode & 07777) != 0) {
        s = failure(FileError::Unwritable, "fchmod");
    } else if (!writeAll(fd, text)) {
        s = failure(FileError::Unwritable, "write");
    } else if (::fdatasync(fd) != 0) {
        s = failure(FileError::Unwritable, "fdatasync");
    } else {
        return true;
    }
    return false;
}

// Writes `text` to a new file in `folder`, with the target's owner and
// permission bits, and syncs it. The file is unnamed (O_TMPFILE) until it is
// complete, so a kill before the rename leaves nothing behind; it is then
// linked as `temp`. On failure nothing is left.
Temp writeUnnamed(const std::string& folder, const std::string& target, const struct stat& st,
                  std::string_view text, std::string& temp, FileStatus& s) {
    const int fd = ::open(folder.c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, 0600);
    if (fd < 0) {
        if (errno == EOPNOTSUPP || errno == EISDIR || errno == EINVAL) {
            return Temp::Unsupported;
        }
        s = failure(FileError::Unwritable, "open");
        return Temp::Failed;
    }
    if (fillTemporary(fd, st, text, s)) {
        const std::string self = "/proc/self/fd/" + std::to_string(fd);
        for (unsigned attempt = 0;; ++attempt) {
            temp = target + ".tmp" + std::to_string(::getpid()) + "-" + std::to_string(attempt);
            if (::linkat(AT_FDCWD, self.c_str(), AT_FDCWD, temp.c_str(), AT_SYMLINK_FOLLOW) == 0) {
                break;
            }
            if (errno != EEXIST || attempt == 100) {
                s = failure(FileError::Unwritable, "link");
                temp.clear();
                break;
            }
        }
    }
    if (::close(fd) != 0 && s.ok()) {
        s = failure(FileError::Unwritable, "close");
    }
    if (!s.ok() && !temp.empty()) {
        ::unlink(temp.c_str());
    }
    return s.ok() ? Temp::Written : Temp::Failed;
}

// The same with a named temporary file, for file systems without O_TMPFILE.
Temp writeNamed(const std::string& target, const struct stat& st, std::string_view text,
                std::string& temp, FileStatus& s) {
    temp = target + ".XXXXXX";
    const int fd = ::mkstemp(temp.data());
    if (fd < 0) {
        s = failure(FileError::Unwritable, "mkstemp");
        return Temp::Failed;
    }
    ::fcntl(fd, F_SETFD, FD_CLOEXEC);
    fillTemporary(fd, st, text, s);
    if (::close(fd) != 0 && s.ok()) {
        s = failure(FileError::Unwritable, "close");
    }
    if (!s.ok()) {
        ::unlink(temp.c_str());
        return Temp::Failed;
    }
    return Temp::Written;
}

} // namespace

FileStatus writeFileSafely(const std::string& path, std::string_view text) {
    // A symbolic link stays a link: its final target is replaced.
    std::string target = path;
    if (char* real = ::realpath(path.c_str(), nullptr)) {
        target = real;
        std::free(real);
    }
    struct stat st {};
    if (::stat(target.c_str(), &st) != 0) {
        return failure(FileError::Missing, "stat");
    }
    if (!S_ISREG(st.st_mode)) {
        return {FileError::Missing, S_ISDIR(st.st_mode) ? EISDIR : 0, "stat"};
    }
    if (::access(target.c_str(), W_OK) != 0) {
        return failure(FileError::Unwritable, "access");
    }

    const std::string folder = folderOf(target);
    FileStatus s;
    std::string temp;
    Temp written = writeUnnamed(folder, target, st, text, temp, s);
    if (written == Temp::Unsupported) {
        written = writeNamed(target, st, text, temp, s);
    }
    if (written == Temp::Failed) {
        if (s.sysError == EACCES || s.sysError == EPERM || s.sysError == EROFS) {
            // The folder takes no new files; the file itself may still be writable.
            if (s.call == "open" || s.call == "mkstemp") {
                return writeInPlace(target, text);
            }
        }
        return s;
    }
    if (::rename(temp.c_str(), target.c_str()) != 0) {
        s = failure(FileError::Unwritable, "rename");
        ::unlink(temp.c_str());
        return s;
    }
    // The rename is durable once the folder is synced; the new bytes are in
    // place either way, so a failure here is not reported as a lost save.
    const int dir = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir >= 0) {
        ::fsync(dir);
        ::close(dir);
    }
    return s;
}

} // namespace vyx
