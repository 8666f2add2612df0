#include "document.hpp"

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace vyx {

namespace {

bool isLoneCr(std::string_view s, std::size_t i) {
    return s[i] == '\r' && (i + 1 == s.size() || s[i + 1] != '\n');
}

// Position of the first CR that has no LF after it, or npos.
std::size_t firstLoneCr(std::string_view s, std::size_t from) {
    const char* const base = s.data();
    while (from < s.size()) {
        const void* hit = std::memchr(base + from, '\r', s.size() - from);
        if (hit == nullptr) {
            return std::string_view::npos;
        }
        from = static_cast<std::size_t>(static_cast<const char*>(hit) - base);
        if (isLoneCr(s, from)) {
            return from;
        }
        from += 2;
    }
    return std::string_view::npos;
}

FileStatus failure(FileError error, std::string_view call) {
    return {error, errno, call};
}

} // namespace

void toDocumentText(std::string& bytes) {
    std::size_t lone = firstLoneCr(bytes, 0);
    if (lone != std::string::npos) {
        std::string out;
        out.reserve(bytes.size() + bytes.size() / 16 + 2);
        std::size_t from = 0;
        while (lone != std::string::npos) {
            out.append(bytes, from, lone + 1 - from);
            out.push_back('\n');
            from = lone + 1;
            lone = firstLoneCr(bytes, from);
        }
        out.append(bytes, from, std::string::npos);
        bytes.swap(out);
    }
    if (!bytes.empty() && !bytes.ends_with("\r\n")) {
        bytes.append("\r\n");
    }
}

std::string documentText(std::string_view bytes) {
    std::string text(bytes);
    toDocumentText(text);
    return text;
}

std::vector<std::string_view> documentLines(std::string_view text) {
    std::vector<std::string_view> lines;
    std::size_t from = 0;
    while (from < text.size()) {
        const std::size_t end = text.find("\r\n", from);
        lines.push_back(text.substr(from, end - from));
        from = end + 2;
    }
    return lines;
}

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

std::string folderOf(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    if (slash == std::string::npos) {
        return ".";
    }
    return slash == 0 ? "/" : path.substr(0, slash);
}

// Writes over the existing file: used when its folder takes no new files.
FileStatus writeInPlace(const std::string& target, std::string_view text) {
    const int fd = ::open(target.c_str(), O_WRONLY | O_CLOEXEC);
    if (fd < 0) {
        return failure(FileError::Unwritable, "open");
    }
    FileStatus s;
    if (!writeAll(fd, text)) {
        s = failure(FileError::Unwritable, "write");
    } else if (::ftruncate(fd, static_cast<off_t>(text.size())) != 0) {
        s = failure(FileError::Unwritable, "ftruncate");
    } else if (::fdatasync(fd) != 0) {
        s = failure(FileError::Unwritable, "fdatasync");
    }
    if (::close(fd) != 0 && s.ok()) {
        s = failure(FileError::Unwritable, "close");
    }
    return s;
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
    std::string temp = target + ".XXXXXX";
    const int fd = ::mkstemp(temp.data());
    if (fd < 0) {
        if (errno == EACCES || errno == EPERM) {
            return writeInPlace(target, text);
        }
        return failure(FileError::Unwritable, "mkstemp");
    }
    ::fcntl(fd, F_SETFD, FD_CLOEXEC);

    FileStatus s;
    if (::fchmod(fd, st.st_mode & 07777) != 0) {
        s = failure(FileError::Unwritable, "fchmod");
    } else if (!writeAll(fd, text)) {
        s = failure(FileError::Unwritable, "write");
    } else if (::fdatasync(fd) != 0) {
        s = failure(FileError::Unwritable, "fdatasync");
    }
    if (::close(fd) != 0 && s.ok()) {
        s = failure(FileError::Unwritable, "close");
    }
    if (s.ok() && ::rename(temp.c_str(), target.c_str()) != 0) {
        s = failure(FileError::Unwritable, "rename");
    }
    if (!s.ok()) {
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
