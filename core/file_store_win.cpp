// The file store on Windows.
//
// Paths arrive as UTF-8 and become UTF-16 here, as full paths with the long
// path prefix (backslash, backslash, question mark, backslash), so that no
// name is limited to MAX_PATH. Win32 errors are turned into
// the errno values the POSIX store gives for the same failure, and the names of
// the failing steps are the POSIX ones, so that every message reads the same on
// both systems.
//
// Other programs may hold the file open (the game, a text editor, a virus
// scanner). Opening and replacing are retried for a short time when the system
// says the file is in use; a file that stays in use so that it can neither be
// replaced nor written is reported as Busy and left as it was.
#include "core/file_store.hpp"

#include "core/document.hpp"
#include "core/file_store_read.hpp"
#include "core/save_steps.hpp"

#include <windows.h>

#include <aclapi.h>

#include <cerrno>
#include <cstring>
#include <memory>
#include <mutex>
#include <new>
#include <string>
#include <vector>

namespace vyx {

namespace {

// How long an open or a replace is retried while another program has the file
// in use: a virus scanner holds a new file for a few hundred milliseconds.
constexpr int kRetries = 10;
constexpr DWORD kRetryPause = 50; // milliseconds

constexpr DWORD kShareAll = FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE;

int errnoOf(DWORD error) {
    switch (error) {
    case ERROR_SUCCESS:
        return 0;
    case ERROR_FILE_NOT_FOUND:
    case ERROR_PATH_NOT_FOUND:
    case ERROR_INVALID_DRIVE:
    case ERROR_BAD_NETPATH:
    case ERROR_BAD_NET_NAME:
    case ERROR_INVALID_NAME:
    case ERROR_BAD_PATHNAME:
    case ERROR_DIRECTORY:
        return ENOENT;
    case ERROR_ACCESS_DENIED:
    case ERROR_PRIVILEGE_NOT_HELD:
    case ERROR_INVALID_OWNER:
        return EACCES;
    case ERROR_SHARING_VIOLATION:
    case ERROR_LOCK_VIOLATION:
    case ERROR_USER_MAPPED_FILE:
    case ERROR_DRIVE_LOCKED:
        return EBUSY;
    case ERROR_DISK_FULL:
    case ERROR_HANDLE_DISK_FULL:
        return ENOSPC;
    case ERROR_WRITE_PROTECT:
        return EROFS;
    case ERROR_NOT_ENOUGH_MEMORY:
    case ERROR_OUTOFMEMORY:
    case ERROR_NOT_ENOUGH_QUOTA:
        return ENOMEM;
    case ERROR_FILENAME_EXCED_RANGE:
        return ENAMETOOLONG;
    case ERROR_FILE_EXISTS:
    case ERROR_ALREADY_EXISTS:
        return EEXIST;
    case ERROR_NOT_SAME_DEVICE:
        return EXDEV;
    case ERROR_INVALID_PARAMETER:
    case ERROR_NO_UNICODE_TRANSLATION:
        return EINVAL;
    case ERROR_NOT_SUPPORTED:
    case ERROR_CALL_NOT_IMPLEMENTED:
    case ERROR_INVALID_FUNCTION:
        return ENOSYS;
    case ERROR_FILE_TOO_LARGE:
        return EFBIG;
    default:
        return EIO;
    }
}

// A file another program holds open, or one the system is still deleting:
// worth another try in a moment.
bool inUse(DWORD error) {
    return error == ERROR_SHARING_VIOLATION || error == ERROR_LOCK_VIOLATION ||
           error == ERROR_ACCESS_DENIED || error == ERROR_USER_MAPPED_FILE;
}

FileStatus failure(FileError error, std::string_view call, DWORD code = GetLastError()) {
    if (code == ERROR_SHARING_VIOLATION || code == ERROR_LOCK_VIOLATION ||
        code == ERROR_USER_MAPPED_FILE) {
        return {FileError::Busy,
                EBUSY,
                call,
                {},
                error == FileError::Unreadable ? FileCause::HeldFromReading : FileCause::Unknown};
    }
    return {error, errnoOf(code), call};
}

class Handle {
public:
    Handle() = default;
    explicit Handle(HANDLE h) : m_h(h) {}
    ~Handle() { reset(); }
    Handle(const Handle&) = delete;
    Handle& operator=(const Handle&) = delete;
    Handle(Handle&& o) noexcept : m_h(o.m_h) { o.m_h = INVALID_HANDLE_VALUE; }
    Handle& operator=(Handle&& o) noexcept {
        if (this != &o) {
            reset();
            m_h = o.m_h;
            o.m_h = INVALID_HANDLE_VALUE;
        }
        return *this;
    }
    HANDLE get() const { return m_h; }
    HANDLE release() {
        const HANDLE h = m_h;
        m_h = INVALID_HANDLE_VALUE;
        return h;
    }
    explicit operator bool() const { return m_h != INVALID_HANDLE_VALUE && m_h != nullptr; }
    void reset() {
        if (*this) {
            CloseHandle(m_h);
        }
        m_h = INVALID_HANDLE_VALUE;
    }

private:
    HANDLE m_h = INVALID_HANDLE_VALUE;
};

std::wstring widen(std::string_view utf8) {
    if (utf8.empty()) {
        return {};
    }
    const int n = MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, utf8.data(),
                                      static_cast<int>(utf8.size()), nullptr, 0);
    if (n <= 0) {
        return {};
    }
    std::wstring w(static_cast<std::size_t>(n), L'\0');
    MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, utf8.data(), static_cast<int>(utf8.size()),
                        w.data(), n);
    return w;
}

// The path made absolute, "." and ".." taken out, by the system's rules
// (drive letters, shares, both separators); empty when it has none.
std::wstring absoluteOf(const std::wstring& path) {
    DWORD n = GetFullPathNameW(path.c_str(), 0, nullptr, nullptr);
    if (n == 0) {
        return {};
    }
    std::wstring full(n, L'\0');
    n = GetFullPathNameW(path.c_str(), n, full.data(), nullptr);
    if (n == 0 || n >= full.size()) {
        return {};
    }
    full.resize(n);
    return full;
}

// The full UTF-16 path of a UTF-8 one, with the prefix that lifts MAX_PATH.
// Empty when the name is not valid UTF-8 or cannot be made full.
std::wstring systemPath(const std::string& path) {
    std::wstring w = widen(path);
    if (w.empty()) {
        return {};
    }
    for (wchar_t& c : w) {
        if (c == L'/') {
            c = L'\\';
        }
    }
    if (w.starts_with(L"\\\\?\\") || w.starts_with(L"\\\\.\\")) {
        return w;
    }
    const std::wstring full = absoluteOf(w);
    if (full.empty()) {
        return {};
    }
    if (full.starts_with(L"\\\\.\\") || full.starts_with(L"\\\\?\\")) {
        return full; // a device (NUL, CON, a pipe)
    }
    if (full.starts_with(L"\\\\")) {
        return L"\\\\?\\UNC\\" + full.substr(2);
    }
    return L"\\\\?\\" + full;
}

// The folder part of a full path made by systemPath.
std::wstring folderOf(const std::wstring& path) {
    const std::size_t slash = path.rfind(L'\\');
    return slash == std::wstring::npos ? std::wstring(L".") : path.substr(0, slash);
}

// Runs `open` again while the file is in use, for a short bounded time.
template <typename Open> Handle retried(Open open) {
    for (int attempt = 0;; ++attempt) {
        Handle h(open());
        if (h || attempt + 1 == kRetries || !inUse(GetLastError())) {
            return h;
        }
        Sleep(kRetryPause);
    }
}

Handle openFile(const std::wstring& path, DWORD access, DWORD flags = FILE_ATTRIBUTE_NORMAL) {
    return retried([&] {
        return CreateFileW(path.c_str(), access, kShareAll, nullptr, OPEN_EXISTING, flags, nullptr);
    });
}

// What a failed open of an existing name is: a folder counts as missing; a
// file that stays in use is busy.
FileStatus openFailure(const std::wstring& path, FileError error, std::string_view call) {
    const DWORD code = GetLastError();
    const DWORD attributes = GetFileAttributesW(path.c_str());
    if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0) {
        return {FileError::Missing, EISDIR, call};
    }
    if (code == ERROR_FILE_NOT_FOUND || code == ERROR_PATH_NOT_FOUND ||
        code == ERROR_INVALID_NAME || code == ERROR_BAD_PATHNAME || code == ERROR_DIRECTORY ||
        code == ERROR_INVALID_DRIVE || code == ERROR_BAD_NETPATH) {
        return {FileError::Missing, ENOENT, call};
    }
    return failure(error, call, code);
}

FileStatus badName(std::string_view call) {
    return {FileError::Missing, ENOENT, call};
}

std::int64_t nanoseconds(LARGE_INTEGER t) {
    return (t.QuadPart - 116444736000000000LL) * 100; // since 1970, as on POSIX
}

bool stampOf(HANDLE h, FileStamp& s) {
    BY_HANDLE_FILE_INFORMATION info{};
    FILE_BASIC_INFO times{};
    if (!GetFileInformationByHandle(h, &info)) {
        return false;
    }
    s.device = info.dwVolumeSerialNumber;
    s.node = (std::uint64_t{info.nFileIndexHigh} << 32) | info.nFileIndexLow;
    s.size = (std::uint64_t{info.nFileSizeHigh} << 32) | info.nFileSizeLow;
    if (GetFileInformationByHandleEx(h, FileBasicInfo, &times, sizeof times)) {
        s.modified = nanoseconds(times.LastWriteTime);
        s.changed = nanoseconds(times.ChangeTime);
    } else {
        LARGE_INTEGER t;
        t.LowPart = info.ftLastWriteTime.dwLowDateTime;
        t.HighPart = static_cast<LONG>(info.ftLastWriteTime.dwHighDateTime);
        s.modified = nanoseconds(t);
        s.changed = s.modified;
    }
    return true;
}

// The file whose latest read found it held so that it could not be read. A
// program that keeps it held (the game, for as long as it runs) would
// otherwise cost every read, and so every refresh of the editor, the whole
// time of the retries: until a read of it works again, it is not waited for.
std::mutex g_busyLock;
std::wstring g_busyPath;

// Opens the file for reading, sharing it with everyone (the game may have it
// open for writing while it runs). A file held by another program is waited
// for; a refused access (the file's access rules) is not.
Handle openForReading(const std::wstring& path, FileStatus& s) {
    if (path.empty()) {
        s = badName("open");
        return {};
    }
    bool wait;
    {
        const std::lock_guard<std::mutex> held(g_busyLock);
        wait = path != g_busyPath;
    }
    Handle h;
    for (int attempt = 0;; ++attempt) {
        h = Handle(CreateFileW(path.c_str(), GENERIC_READ, kShareAll, nullptr, OPEN_EXISTING,
                               FILE_ATTRIBUTE_NORMAL, nullptr));
        const DWORD e = GetLastError();
        if (h || !wait || attempt + 1 == kRetries ||
            (e != ERROR_SHARING_VIOLATION && e != ERROR_LOCK_VIOLATION)) {
            break;
        }
        Sleep(kRetryPause);
    }
    if (!h) {
        s = openFailure(path, FileError::Unreadable, "open");
    } else if (GetFileType(h.get()) != FILE_TYPE_DISK) {
        s = {FileError::NotRegular, 0, "open"};
        h.reset();
    }
    const std::lock_guard<std::mutex> held(g_busyLock);
    if (s.error == FileError::Busy) {
        g_busyPath = path;
    } else if (path == g_busyPath) {
        g_busyPath.clear();
    }
    return h;
}

// Reads `size` bytes at `offset` or up to the end; false with the error set.
bool readAt(HANDLE h, std::uint64_t offset, char* to, std::size_t size, std::size_t& got) {
    got = 0;
    while (got < size) {
        OVERLAPPED at{};
        const std::uint64_t pos = offset + got;
        at.Offset = static_cast<DWORD>(pos);
        at.OffsetHigh = static_cast<DWORD>(pos >> 32);
        const std::size_t left = size - got;
        const DWORD ask = left > (1u << 30) ? DWORD{1u << 30} : static_cast<DWORD>(left);
        DWORD n = 0;
        if (!ReadFile(h, to + got, ask, &n, &at)) {
            if (GetLastError() == ERROR_HANDLE_EOF) {
                return true;
            }
            return false;
        }
        if (n == 0) {
            return true;
        }
        got += n;
    }
    return true;
}

// Reads the whole of an open disk file.
FileStatus readBytes(HANDLE h, std::string& bytes) {
    LARGE_INTEGER size{};
    if (!GetFileSizeEx(h, &size)) {
        return failure(FileError::Unreadable, "fstat");
    }
    return detail::readWholeFile(
        static_cast<std::uint64_t>(size.QuadPart), bytes,
        [h](std::uint64_t offset, char* to, std::size_t room, std::size_t& got) {
            return readAt(h, offset, to, room, got) ? FileStatus{}
                                                    : failure(FileError::Unreadable, "read");
        });
}

FileStatus readOpenFile(HANDLE h, std::string& text, std::string* raw = nullptr) {
    std::string bytes;
    FileStatus s = readBytes(h, bytes);
    if (!s.ok()) {
        return s;
    }
    return detail::documentText(bytes, text, raw);
}

} // namespace

bool fileExists(const std::string& path) {
    const std::wstring w = systemPath(path);
    if (w.empty()) {
        return false;
    }
    const DWORD attributes = GetFileAttributesW(w.c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) == 0;
}

FileStatus readDocumentText(const std::string& path, std::string& text) {
    FileStatus s;
    const Handle h = openForReading(systemPath(path), s);
    if (!h) {
        return s;
    }
    return readOpenFile(h.get(), text);
}

std::string systemReason(int sysError) {
    // The C runtime's own texts differ from glibc's for some values; the
    // values the file store gives are said in glibc's words.
    switch (sysError) {
    case EPERM:
        return "Operation not permitted";
    case ENOENT:
        return "No such file or directory";
    case EIO:
        return "Input/output error";
    case ENOMEM:
        return "Cannot allocate memory";
    case EACCES:
        return "Permission denied";
    case EBUSY:
        return "Device or resource busy";
    case EEXIST:
        return "File exists";
    case EXDEV:
        return "Invalid cross-device link";
    case ENOTDIR:
        return "Not a directory";
    case EISDIR:
        return "Is a directory";
    case EINVAL:
        return "Invalid argument";
    case EFBIG:
        return "File too large";
    case ENOSPC:
        return "No space left on device";
    case EROFS:
        return "Read-only file system";
    case ENAMETOOLONG:
        return "File name too long";
    case ENOSYS:
        return "Function not implemented";
    default:
        return std::strerror(sysError);
    }
}

int changeFolder(const std::string& path) {
    const std::wstring w = widen(path);
    if (w.empty()) {
        return ENOENT;
    }
    if (!SetCurrentDirectoryW(w.c_str())) {
        return errnoOf(GetLastError());
    }
    return 0;
}

namespace {

// The identity of the file a name points at now (volume and file number).
bool identityOf(const std::wstring& path, FileStatus& s, FileStamp& id) {
    const Handle h = openForReading(path, s);
    if (!h) {
        return false;
    }
    if (!stampOf(h.get(), id)) {
        s = failure(FileError::Unreadable, "fstat");
        return false;
    }
    return true;
}

// The lock is a named mutex of the file's identity, not a lock on the file:
// an open handle of ours would keep the file from being replaced.
std::wstring lockName(const FileStamp& id, bool global) {
    wchar_t name[96];
    swprintf(name, sizeof name / sizeof name[0], L"%ls\\vyx-save-%08llx-%016llx",
             global ? L"Global" : L"Local", static_cast<unsigned long long>(id.device),
             static_cast<unsigned long long>(id.node));
    return name;
}

} // namespace

SaveLock::SaveLock(const std::string& path) : m_path(path) {
    const std::wstring w = systemPath(path);
    // Each round locks the file the name points at; a saver that replaced it
    // meanwhile makes the lock worthless, and the next round locks the new file.
    for (int round = 0; round < 1000; ++round) {
        FileStamp locked;
        if (!identityOf(w, m_status, locked)) {
            return;
        }
        HANDLE mutex = CreateMutexW(nullptr, FALSE, lockName(locked, true).c_str());
        if (mutex == nullptr) {
            mutex = CreateMutexW(nullptr, FALSE, lockName(locked, false).c_str());
        }
        if (mutex == nullptr) {
            m_status = failure(FileError::Unreadable, "flock");
            return;
        }
        const DWORD waited = WaitForSingleObject(mutex, INFINITE);
        if (waited != WAIT_OBJECT_0 && waited != WAIT_ABANDONED) {
            m_status = failure(FileError::Unreadable, "flock");
            CloseHandle(mutex);
            return;
        }
        FileStamp named;
        if (!identityOf(w, m_status, named)) {
            ReleaseMutex(mutex);
            CloseHandle(mutex);
            return;
        }
        if (named.device == locked.device && named.node == locked.node) {
            m_handle = reinterpret_cast<std::intptr_t>(mutex);
            m_status = {};
            return;
        }
        ReleaseMutex(mutex);
        CloseHandle(mutex);
    }
    m_status = {FileError::Changed, 0, "flock"};
}

SaveLock::~SaveLock() {
    if (m_handle != -1) {
        HANDLE mutex = reinterpret_cast<HANDLE>(m_handle);
        ReleaseMutex(mutex);
        CloseHandle(mutex);
    }
}

FileStatus SaveLock::read(std::string& text, FileStamp& stamp, std::string* bytes) const {
    if (!m_status.ok()) {
        return m_status;
    }
    // Read under the lock through a handle of its own, which is closed again
    // before the file is replaced.
    FileStatus s;
    const Handle h = openForReading(systemPath(m_path), s);
    if (!h) {
        return s;
    }
    FileStamp now;
    if (!stampOf(h.get(), now)) {
        return failure(FileError::Unreadable, "fstat");
    }
    s = readOpenFile(h.get(), text, bytes);
    if (s.ok()) {
        stamp = now;
    }
    return s;
}

namespace {

bool writeAll(HANDLE h, std::string_view text) {
    const char* p = text.data();
    std::size_t left = text.size();
    while (left > 0) {
        const DWORD ask = left > (1u << 30) ? DWORD{1u << 30} : static_cast<DWORD>(left);
        DWORD n = 0;
        if (!WriteFile(h, p, ask, &n, nullptr)) {
            return false;
        }
        if (n == 0) {
            SetLastError(ERROR_DISK_FULL);
            return false;
        }
        p += n;
        left -= n;
    }
    return true;
}

bool seekTo(HANDLE h, std::uint64_t at) {
    LARGE_INTEGER pos;
    pos.QuadPart = static_cast<LONGLONG>(at);
    return SetFilePointerEx(h, pos, nullptr, FILE_BEGIN) != 0;
}

// Reserves room for `size` bytes; a file system that cannot say (Wine) is
// tolerated, the write then meets a full disk itself.
bool reserve(HANDLE h, std::uint64_t size) {
    FILE_ALLOCATION_INFO info{};
    info.AllocationSize.QuadPart = static_cast<LONGLONG>(size);
    if (SetFileInformationByHandle(h, FileAllocationInfo, &info, sizeof info)) {
        return true;
    }
    const DWORD e = GetLastError();
    return e == ERROR_CALL_NOT_IMPLEMENTED || e == ERROR_NOT_SUPPORTED ||
           e == ERROR_INVALID_PARAMETER || e == ERROR_INVALID_FUNCTION;
}

bool stampMatches(const std::wstring& target, const FileStamp* expected) {
    if (expected == nullptr) {
        return true;
    }
    const Handle h = openFile(target, FILE_READ_ATTRIBUTES);
    FileStamp now;
    return h && stampOf(h.get(), now) && now == *expected;
}

// Writes over the existing file, through a handle that shares it with the
// program that holds it open. Room for a longer text is reserved first, and a
// failed write puts the old bytes back; a kill halfway through can leave a mix.
FileStatus writeInPlace(const std::wstring& target, std::string_view text,
                        const FileStamp* expected) {
    const Handle h = openFile(target, GENERIC_READ | GENERIC_WRITE);
    if (!h) {
        return openFailure(target, FileError::Unwritable, "open");
    }
    FileStamp now;
    if (!stampOf(h.get(), now)) {
        return failure(FileError::Unwritable, "fstat");
    }
    if (expected != nullptr && now != *expected) {
        return {FileError::Changed, 0, "fstat"};
    }
    std::string old;
    if (FileStatus s = readBytes(h.get(), old); !s.ok()) {
        s.error = s.error == FileError::Unreadable ? FileError::Unwritable : s.error;
        return s;
    }
    if (text.size() > old.size() && !reserve(h.get(), text.size())) {
        return failure(FileError::Unwritable, "fallocate");
    }
    FileStatus s;
    if (!seekTo(h.get(), 0)) {
        s = failure(FileError::Unwritable, "lseek");
    } else if (!writeAll(h.get(), text)) {
        s = failure(FileError::Unwritable, "write");
    } else if (!SetEndOfFile(h.get())) {
        s = failure(FileError::Unwritable, "ftruncate");
    } else if (!FlushFileBuffers(h.get())) {
        s = failure(FileError::Unwritable, "fdatasync");
    }
    if (!s.ok()) {
        // Best effort: the old bytes fit where they were before.
        if (seekTo(h.get(), 0) && writeAll(h.get(), old)) {
            SetEndOfFile(h.get());
        }
        FlushFileBuffers(h.get());
    }
    return s;
}

bool markForDeletion(HANDLE h, bool deleteIt) {
    FILE_DISPOSITION_INFO info{};
    info.DeleteFile = deleteIt ? TRUE : FALSE;
    return SetFileInformationByHandle(h, FileDispositionInfo, &info, sizeof info) != 0;
}

// Gives the temporary file the old file's access rules: its own entries, and
// whether it takes those of the folder. False when they could not be read or
// set; the new file would then not stand for the old one.
bool copySecurity(HANDLE from, HANDLE to) {
    PACL dacl = nullptr;
    PSECURITY_DESCRIPTOR sd = nullptr;
    if (GetSecurityInfo(from, SE_FILE_OBJECT, DACL_SECURITY_INFORMATION, nullptr, nullptr, &dacl,
                        nullptr, &sd) != ERROR_SUCCESS) {
        return false;
    }
    SECURITY_DESCRIPTOR_CONTROL control = 0;
    DWORD revision = 0;
    bool ok = GetSecurityDescriptorControl(sd, &control, &revision) != 0;
    if (ok) {
        const SECURITY_INFORMATION what =
            DACL_SECURITY_INFORMATION |
            ((control & SE_DACL_PROTECTED) != 0 ? PROTECTED_DACL_SECURITY_INFORMATION
                                                : UNPROTECTED_DACL_SECURITY_INFORMATION);
        ok = SetSecurityInfo(to, SE_FILE_OBJECT, what, nullptr, nullptr, dacl, nullptr) ==
             ERROR_SUCCESS;
    }
    LocalFree(sd);
    return ok;
}

// The attributes a new file can be given that the old one had.
DWORD keptAttributes(DWORD attributes) {
    const DWORD kept = attributes & (FILE_ATTRIBUTE_ARCHIVE | FILE_ATTRIBUTE_HIDDEN |
                                     FILE_ATTRIBUTE_SYSTEM | FILE_ATTRIBUTE_NOT_CONTENT_INDEXED);
    return kept != 0 ? kept : FILE_ATTRIBUTE_NORMAL;
}

// Creates the temporary file beside the target, marked for deletion from the
// start, so that a kill before the replace leaves nothing behind. InPlace
// when the folder takes no new file.
save::Made createBeside(const std::wstring& target, DWORD attributes, Handle& temp, FileStatus& s) {
    const std::wstring folder = folderOf(target);
    const std::wstring suffix = L".tmp" + std::to_wstring(GetCurrentProcessId()) + L"-";
    for (unsigned attempt = 0; attempt < 100; ++attempt) {
        for (const bool shortName : {false, true}) {
            const std::wstring name =
                (shortName ? folder + L"\\.vyx" : target) + suffix + std::to_wstring(attempt);
            temp = Handle(CreateFileW(
                name.c_str(), GENERIC_READ | GENERIC_WRITE | DELETE | WRITE_DAC | READ_CONTROL,
                FILE_SHARE_READ | FILE_SHARE_DELETE, nullptr, CREATE_NEW,
                keptAttributes(attributes), nullptr));
            const DWORD e = GetLastError();
            if (temp || (e != ERROR_FILENAME_EXCED_RANGE && e != ERROR_INVALID_NAME)) {
                break;
            }
        }
        if (temp) {
            break;
        }
        const DWORD e = GetLastError();
        if (e == ERROR_FILE_EXISTS || e == ERROR_ALREADY_EXISTS) {
            continue;
        }
        if (e == ERROR_ACCESS_DENIED || e == ERROR_WRITE_PROTECT ||
            e == ERROR_FILENAME_EXCED_RANGE || e == ERROR_INVALID_NAME) {
            return save::Made::InPlace;
        }
        s = failure(FileError::Unwritable, "open", e);
        return save::Made::Failed;
    }
    if (!temp) {
        s = {FileError::Unwritable, EEXIST, "open"};
        return save::Made::Failed;
    }
    if (!markForDeletion(temp.get(), true)) {
        s = failure(FileError::Unwritable, "open");
        return save::Made::Failed; // cannot happen with DELETE access; nothing is left either way
    }
    return save::Made::Done;
}

// Whether `name` is one createBeside makes: `stem` (the target's name, or
// ".vyx") then ".tmp", a process number, "-" and an attempt number.
bool isTemporaryName(std::wstring_view name, std::wstring_view stem) {
    if (!name.starts_with(stem) || !name.substr(stem.size()).starts_with(L".tmp")) {
        return false;
    }
    name.remove_prefix(stem.size() + 4);
    const auto digits = [&name] {
        std::size_t n = 0;
        while (n < name.size() && name[n] >= L'0' && name[n] <= L'9') {
            ++n;
        }
        name.remove_prefix(n);
        return n > 0 && n <= 10;
    };
    if (!digits() || !name.starts_with(L"-")) {
        return false;
    }
    name.remove_prefix(1);
    return digits() && name.empty();
}

// Removes the temporary files of this target that a save ended by a kill or a
// crash left in its folder (the file is marked for deletion only once it is
// open, and unmarked just before the rename). One that anyone still has open
// is a live save's, or some other program's business: opened with no sharing,
// it gives a sharing violation and is left.
void removeLeftTemporaries(const std::wstring& target) {
    const std::size_t slash = target.rfind(L'\\');
    if (slash == std::wstring::npos) {
        return;
    }
    const std::wstring folder = target.substr(0, slash);
    const std::wstring_view own = std::wstring_view(target).substr(slash + 1);
    for (const std::wstring_view stem : {own, std::wstring_view(L".vyx")}) {
        WIN32_FIND_DATAW found;
        const HANDLE search =
            FindFirstFileExW((folder + L"\\" + std::wstring(stem) + L".tmp*").c_str(),
                             FindExInfoBasic, &found, FindExSearchNameMatch, nullptr, 0);
        if (search == INVALID_HANDLE_VALUE) {
            continue;
        }
        do {
            if ((found.dwFileAttributes &
                 (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_REPARSE_POINT)) != 0 ||
                !isTemporaryName(found.cFileName, stem)) {
                continue;
            }
            const Handle left(CreateFileW((folder + L"\\" + found.cFileName).c_str(), DELETE, 0,
                                          nullptr, OPEN_EXISTING, FILE_FLAG_OPEN_REPARSE_POINT,
                                          nullptr));
            if (left) {
                markForDeletion(left.get(), true); // gone when the handle closes
            }
        } while (FindNextFileW(search, &found));
        FindClose(search);
    }
}

// Renames the open temporary file over the target, replacing it. The
// deletion mark is taken off just before and put back when it failed.
bool replaceBy(HANDLE temp, const std::wstring& target) {
    const std::size_t bytes = target.size() * sizeof(wchar_t);
    std::vector<unsigned char> buffer(sizeof(FILE_RENAME_INFO) + bytes);
    auto* info = reinterpret_cast<FILE_RENAME_INFO*>(buffer.data());
    info->ReplaceIfExists = TRUE;
    info->RootDirectory = nullptr;
    info->FileNameLength = static_cast<DWORD>(bytes);
    std::memcpy(info->FileName, target.c_str(), bytes);
    if (!markForDeletion(temp, false)) {
        return false;
    }
    if (SetFileInformationByHandle(temp, FileRenameInfo, info, static_cast<DWORD>(buffer.size()))) {
        return true;
    }
    const DWORD e = GetLastError();
    markForDeletion(temp, true);
    SetLastError(e);
    return false;
}

// The final path of an open file, or `path` when the system cannot tell.
std::wstring finalPath(HANDLE h, const std::wstring& path) {
    std::wstring final(1024, L'\0');
    DWORD n = GetFinalPathNameByHandleW(h, final.data(), static_cast<DWORD>(final.size()), 0);
    if (n >= final.size()) {
        final.resize(n + 1);
        n = GetFinalPathNameByHandleW(h, final.data(), static_cast<DWORD>(final.size()), 0);
    }
    if (n > 0 && n < final.size()) {
        final.resize(n);
        return final;
    }
    return path;
}

// The steps of a save (save_steps.hpp) on Windows. The temporary file is
// marked for deletion while it is open, so that a kill leaves nothing; it is
// renamed over the target through its handle. The old file stays open (for
// its attributes and access rules) until they are given to the new one.
class WinSteps final : public save::Steps {
public:
    FileStatus find(const std::string& path) override {
        m_target = systemPath(path);
        if (m_target.empty()) {
            return badName("stat");
        }
        m_old = openFile(m_target, FILE_READ_ATTRIBUTES | READ_CONTROL);
        if (!m_old) {
            return openFailure(m_target, FileError::Unwritable, "stat");
        }
        if (GetFileType(m_old.get()) != FILE_TYPE_DISK) {
            return {FileError::NotRegular, 0, "stat"};
        }
        // A symbolic link stays a link: its final target is replaced.
        m_target = finalPath(m_old.get(), m_target);
        if (!GetFileInformationByHandle(m_old.get(), &m_info)) {
            return failure(FileError::Unwritable, "stat");
        }
        if ((m_info.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0) {
            return {FileError::Missing, EISDIR, "stat"};
        }
        return stampOf(m_old.get(), m_stamp) ? FileStatus{}
                                             : failure(FileError::Unwritable, "stat");
    }

    void guardSizeLimit() override {} // Windows has no file size limit signal

    FileStatus mayWrite() override {
        if ((m_info.dwFileAttributes & FILE_ATTRIBUTE_READONLY) != 0) {
            return {FileError::Unwritable, EACCES, "access", {}, FileCause::ReadOnlyAttribute};
        }
        // May the file be written at all? Refused access is a refusal; a file
        // that another program holds so that no one may write it is found
        // when it is replaced.
        const Handle probe(CreateFileW(m_target.c_str(), GENERIC_WRITE, kShareAll, nullptr,
                                       OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
        if (!probe && GetLastError() == ERROR_ACCESS_DENIED) {
            return {FileError::Unwritable, EACCES, "access"};
        }
        return {};
    }

    const FileStamp& stamp() const override { return m_stamp; }
    bool hasOtherNames() const override { return m_info.nNumberOfLinks > 1; }
    bool stillAsRead(const FileStamp* expected) override {
        return stampMatches(m_target, expected);
    }
    bool sizeLimitHolds(std::uint64_t) const override { return true; }

    FileStatus writeInPlace(std::string_view text, const FileStamp* expected) override {
        m_old.reset();
        return vyx::writeInPlace(m_target, text, expected);
    }

    save::Made createTemporary(FileStatus& s) override {
        removeLeftTemporaries(m_target);
        return createBeside(m_target, m_info.dwFileAttributes, m_temp, s);
    }

    save::Made carryOver(FileStatus&) override {
        const bool carried = copySecurity(m_old.get(), m_temp.get());
        m_old.reset();
        return carried ? save::Made::Done : save::Made::InPlace;
    }

    FileStatus fillTemporary(std::string_view text) override {
        if (!reserve(m_temp.get(), text.size())) {
            return failure(FileError::Unwritable, "fallocate");
        }
        if (!writeAll(m_temp.get(), text)) {
            return failure(FileError::Unwritable, "write");
        }
        if (!FlushFileBuffers(m_temp.get())) {
            return failure(FileError::Unwritable, "fdatasync");
        }
        return {};
    }

    save::Replaced replace(FileStatus& s) override {
        if (replaceBy(m_temp.get(), m_target)) {
            return save::Replaced::Done;
        }
        const DWORD e = GetLastError();
        if (inUse(e)) {
            return save::Replaced::InUse;
        }
        if (e == ERROR_NOT_SAME_DEVICE) {
            return save::Replaced::InPlace;
        }
        s = failure(FileError::Unwritable, "rename", e);
        return save::Replaced::Failed;
    }

    // The new name, as far as the file system lets us.
    void syncReplaced() override { FlushFileBuffers(m_temp.get()); }
    void discardTemporary() override { m_temp.reset(); } // marked for deletion: gone
    bool waitBeforeRetry(int attempt) override {
        if (attempt + 1 >= kRetries) {
            return false;
        }
        Sleep(kRetryPause);
        return true;
    }

private:
    std::wstring m_target;
    Handle m_old;
    BY_HANDLE_FILE_INFORMATION m_info{};
    FileStamp m_stamp;
    Handle m_temp;
};

} // namespace

std::unique_ptr<save::Steps> save::platformSteps() {
    return std::make_unique<WinSteps>();
}
FileStatus createNewFile(const std::string& path) {
    const std::wstring w = systemPath(path);
    if (w.empty()) {
        return {FileError::Unwritable, ENOENT, "open"};
    }
    // CREATE_NEW never opens what has the name, a reparse point included.
    Handle h(CreateFileW(w.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL,
                         nullptr));
    if (!h) {
        return failure(FileError::Unwritable, "open");
    }
    return CloseHandle(h.release()) ? FileStatus{} : failure(FileError::Unwritable, "close");
}

namespace {

std::string narrow(std::wstring_view wide) {
    if (wide.empty()) {
        return {};
    }
    const int n = WideCharToMultiByte(CP_UTF8, WC_ERR_INVALID_CHARS, wide.data(),
                                      static_cast<int>(wide.size()), nullptr, 0, nullptr, nullptr);
    if (n <= 0) {
        return {};
    }
    std::string utf8(static_cast<std::size_t>(n), '\0');
    WideCharToMultiByte(CP_UTF8, WC_ERR_INVALID_CHARS, wide.data(), static_cast<int>(wide.size()),
                        utf8.data(), n, nullptr, nullptr);
    return utf8;
}

bool isFolder(const std::wstring& path) {
    const DWORD attributes = GetFileAttributesW(path.c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
}

// `path` is a full path made by systemPath.
int makeFolderAt(const std::wstring& path) {
    if (CreateDirectoryW(path.c_str(), nullptr)) {
        return 0;
    }
    DWORD e = GetLastError();
    if (e == ERROR_PATH_NOT_FOUND) {
        const std::wstring above = folderOf(path);
        // Not above the drive or the share ("\\?\C:").
        if (above.size() > 7 && above.size() < path.size()) {
            if (const int err = makeFolderAt(above); err != 0) {
                return err;
            }
            if (CreateDirectoryW(path.c_str(), nullptr)) {
                return 0;
            }
            e = GetLastError();
        }
    }
    if (isFolder(path)) {
        return 0;
    }
    return e == ERROR_ALREADY_EXISTS ? EEXIST : errnoOf(e);
}

// The kept folder. Windows has no calls relative to a folder handle, but a
// folder held open without delete sharing cannot be renamed or removed, nor
// can the folders above it: the names below it stay what was checked.

// The user the program runs as.
std::vector<unsigned char> tokenUser() {
    std::vector<unsigned char> user;
    HANDLE token = nullptr;
    if (!OpenProcessToken(GetCurrentProcess(), TOKEN_QUERY, &token)) {
        return user;
    }
    DWORD size = 0;
    GetTokenInformation(token, TokenUser, nullptr, 0, &size);
    user.resize(size);
    if (size == 0 || !GetTokenInformation(token, TokenUser, user.data(), size, &size)) {
        user.clear();
    }
    CloseHandle(token);
    return user;
}

// Who may own and change the user's own folders besides the user: the
// system and the administrators, who may change them anyway.
bool trusted(PSID sid, PSID user) {
    return (user != nullptr && EqualSid(sid, user)) || IsWellKnownSid(sid, WinLocalSystemSid) ||
           IsWellKnownSid(sid, WinBuiltinAdministratorsSid);
}

// The folder is the user's own: owned by the user (or the system or the
// administrators) and open to changes by no one else. A file system without
// access rules (FAT) has nothing to check.
FileStatus ownFolder(HANDLE h, const std::string& path) {
    DWORD flags = 0;
    if (GetVolumeInformationByHandleW(h, nullptr, 0, nullptr, nullptr, &flags, nullptr, 0) &&
        (flags & FILE_PERSISTENT_ACLS) == 0) {
        return {};
    }
    PSID owner = nullptr;
    PACL dacl = nullptr;
    PSECURITY_DESCRIPTOR sd = nullptr;
    if (const DWORD e = GetSecurityInfo(h, SE_FILE_OBJECT,
                                        OWNER_SECURITY_INFORMATION | DACL_SECURITY_INFORMATION,
                                        &owner, nullptr, &dacl, nullptr, &sd);
        e != ERROR_SUCCESS) {
        return failure(FileError::NoBackup, "fstat", e);
    }
    std::vector<unsigned char> user = tokenUser();
    const PSID self = user.empty() ? nullptr : reinterpret_cast<TOKEN_USER*>(user.data())->User.Sid;
    constexpr DWORD kChanges = FILE_ADD_FILE | FILE_ADD_SUBDIRECTORY | FILE_DELETE_CHILD | DELETE |
                               WRITE_DAC | WRITE_OWNER | GENERIC_WRITE | GENERIC_ALL;
    FileStatus s;
    if (owner != nullptr && !trusted(owner, self)) {
        s = {FileError::NoBackup, EPERM, "fstat", path};
    } else if (dacl == nullptr) {
        s = {FileError::NoBackup, EACCES, "fstat", path}; // no rules: open to everyone
    } else {
        for (DWORD i = 0; i < dacl->AceCount; ++i) {
            void* ace = nullptr;
            if (!GetAce(dacl, i, &ace)) {
                continue;
            }
            const auto* header = static_cast<const ACE_HEADER*>(ace);
            if (header->AceType != ACCESS_ALLOWED_ACE_TYPE ||
                (header->AceFlags & INHERIT_ONLY_ACE) != 0) {
                continue;
            }
            auto* allowed = static_cast<ACCESS_ALLOWED_ACE*>(ace);
            if ((allowed->Mask & kChanges) != 0 &&
                !trusted(reinterpret_cast<PSID>(&allowed->SidStart), self)) {
                s = {FileError::NoBackup, EACCES, "fstat", path};
                break;
            }
        }
    }
    LocalFree(sd);
    return s;
}

// Opens the folder at `w` itself, not what a link or junction of that name
// points at, so that it can be neither renamed nor removed while held.
FileStatus openOwnFolder(const std::wstring& w, const std::string& path, Handle& h) {
    h = Handle(CreateFileW(w.c_str(), FILE_LIST_DIRECTORY | FILE_READ_ATTRIBUTES | READ_CONTROL,
                           FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING,
                           FILE_FLAG_BACKUP_SEMANTICS | FILE_FLAG_OPEN_REPARSE_POINT, nullptr));
    if (!h) {
        const DWORD e = GetLastError();
        if (e == ERROR_FILE_NOT_FOUND || e == ERROR_PATH_NOT_FOUND) {
            return {FileError::Missing, ENOENT, "open"};
        }
        return {FileError::NoBackup, errnoOf(e), "open", path};
    }
    BY_HANDLE_FILE_INFORMATION info{};
    if (!GetFileInformationByHandle(h.get(), &info)) {
        return {FileError::NoBackup, errnoOf(GetLastError()), "fstat", path};
    }
    if ((info.dwFileAttributes & FILE_ATTRIBUTE_REPARSE_POINT) != 0) {
        return {FileError::NoBackup, ELOOP, "lstat", path};
    }
    if ((info.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) == 0) {
        return {FileError::NoBackup, ENOTDIR, "open", path};
    }
    return ownFolder(h.get(), path);
}

std::string utf8Above(const std::string& path) {
    const std::size_t end = path.find_last_not_of("/\\");
    const std::size_t slash = end == std::string::npos ? end : path.find_last_of("/\\", end);
    return slash == std::string::npos ? std::string(".") : path.substr(0, slash);
}

// A name in the kept folder, opened as itself (a link is not followed).
Handle openKept(const std::wstring& w, DWORD access) {
    return Handle(CreateFileW(w.c_str(), access, kShareAll, nullptr, OPEN_EXISTING,
                              FILE_FLAG_OPEN_REPARSE_POINT, nullptr));
}

// A regular disk file: not a folder, not a link, not a device.
bool isRegular(HANDLE h, BY_HANDLE_FILE_INFORMATION& info) {
    return GetFileType(h) == FILE_TYPE_DISK && GetFileInformationByHandle(h, &info) &&
           (info.dwFileAttributes & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_REPARSE_POINT)) == 0;
}

} // namespace

KeptFolder::~KeptFolder() {
    for (const std::intptr_t h : {m_handle, m_above}) {
        if (h != -1) {
            CloseHandle(reinterpret_cast<HANDLE>(h));
        }
    }
}

FileStatus KeptFolder::open(const std::string& path, bool create) {
    for (std::intptr_t* h : {&m_handle, &m_above}) {
        if (*h != -1) {
            CloseHandle(reinterpret_cast<HANDLE>(*h));
            *h = -1;
        }
    }
    m_path = path;
    const std::wstring w = systemPath(path);
    if (w.empty()) {
        return {FileError::NoBackup, ENOENT, "open", path};
    }
    const std::wstring above = folderOf(w);
    if (create) {
        if (const int err = makeFolderAt(w); err != 0 && err != EEXIST) {
            return {FileError::NoBackup, err, "mkdir", path};
        }
    }
    Handle up;
    if (FileStatus s = openOwnFolder(above, utf8Above(path), up); !s.ok()) {
        return s;
    }
    Handle folder;
    if (FileStatus s = openOwnFolder(w, path, folder); !s.ok()) {
        return s;
    }
    m_above = reinterpret_cast<std::intptr_t>(up.release());
    m_handle = reinterpret_cast<std::intptr_t>(folder.release());
    return {};
}

FileStatus KeptFolder::listFiles(std::vector<std::string>& names) const {
    const std::wstring w = systemPath(m_path);
    WIN32_FIND_DATAW found;
    HANDLE h = FindFirstFileExW((w + L"\\*").c_str(), FindExInfoBasic, &found,
                                FindExSearchNameMatch, nullptr, 0);
    if (h == INVALID_HANDLE_VALUE) {
        const DWORD e = GetLastError();
        return e == ERROR_FILE_NOT_FOUND ? FileStatus{}
                                         : failure(FileError::Unreadable, "opendir", e);
    }
    do {
        if ((found.dwFileAttributes & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_REPARSE_POINT |
                                       FILE_ATTRIBUTE_DEVICE)) != 0) {
            continue;
        }
        // A name that is not valid UTF-16 has no UTF-8 form: left out.
        if (std::string utf8 = narrow(found.cFileName); !utf8.empty()) {
            names.push_back(std::move(utf8));
        }
    } while (FindNextFileW(h, &found));
    const DWORD e = GetLastError();
    FindClose(h);
    return e == ERROR_NO_MORE_FILES ? FileStatus{} : failure(FileError::Unreadable, "readdir", e);
}

bool KeptFolder::fileSize(const std::string& name, std::uint64_t& size) const {
    const Handle h = openKept(systemPath(m_path + "/" + name), FILE_READ_ATTRIBUTES);
    BY_HANDLE_FILE_INFORMATION info{};
    if (!h || !isRegular(h.get(), info)) {
        return false;
    }
    size = (std::uint64_t{info.nFileSizeHigh} << 32) | info.nFileSizeLow;
    return true;
}

FileStatus KeptFolder::createFile(const std::string& name, std::string_view bytes) const {
    const std::wstring w = systemPath(m_path + "/" + name);
    // CREATE_NEW never opens what is there, a link included.
    Handle h(CreateFileW(w.c_str(), GENERIC_WRITE | DELETE, 0, nullptr, CREATE_NEW,
                         FILE_ATTRIBUTE_NORMAL | FILE_FLAG_OPEN_REPARSE_POINT, nullptr));
    if (!h) {
        return failure(FileError::NoBackup, "open");
    }
    if (!writeAll(h.get(), bytes)) {
        const FileStatus s = failure(FileError::NoBackup, "write");
        markForDeletion(h.get(), true);
        return s;
    }
    if (!CloseHandle(h.release())) {
        const FileStatus s = failure(FileError::NoBackup, "close");
        DeleteFileW(w.c_str());
        return s;
    }
    return {};
}

int KeptFolder::renameNew(const std::string& from, const std::string& to) const {
    const std::wstring f = systemPath(m_path + "/" + from);
    const std::wstring t = systemPath(m_path + "/" + to);
    return MoveFileExW(f.c_str(), t.c_str(), 0) ? 0 : errnoOf(GetLastError());
}

int KeptFolder::remove(const std::string& name) const {
    return DeleteFileW(systemPath(m_path + "/" + name).c_str()) ? 0 : errnoOf(GetLastError());
}

FileStatus KeptFolder::readFile(const std::string& name, std::string& bytes,
                                std::uint64_t limit) const {
    const Handle h = openKept(systemPath(m_path + "/" + name), GENERIC_READ);
    if (!h) {
        return openFailure(systemPath(m_path + "/" + name), FileError::Unreadable, "open");
    }
    BY_HANDLE_FILE_INFORMATION info{};
    if (!isRegular(h.get(), info)) {
        return {FileError::NotRegular, 0, "open"};
    }
    if (((std::uint64_t{info.nFileSizeHigh} << 32) | info.nFileSizeLow) > limit) {
        return {FileError::TooLarge, EFBIG, "fstat"};
    }
    return readBytes(h.get(), bytes);
}

bool isOwnFolder(const std::string& path) {
    const std::wstring w = systemPath(path);
    Handle h;
    return !w.empty() && openOwnFolder(w, path, h).ok();
}

std::string accountHome() {
    return {};
}

std::string fullPath(const std::string& path) {
    const std::wstring w = widen(path);
    std::wstring full = w.empty() ? std::wstring() : absoluteOf(w);
    for (wchar_t& c : full) {
        if (c == L'\\') {
            c = L'/';
        }
    }
    return narrow(full);
}

} // namespace vyx

// ---------------------------------------------------------------------------
// Looking around the disk without following links (the search of locate.cpp),
// and the registry values that say where launchers keep games.
// ---------------------------------------------------------------------------

namespace vyx {

namespace {

EntryKind kindOfAttributes(DWORD attributes) {
    if ((attributes & FILE_ATTRIBUTE_REPARSE_POINT) != 0) {
        return EntryKind::Link;
    }
    return (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0 ? EntryKind::Folder : EntryKind::File;
}

std::int64_t nanosecondsOf(FILETIME t) {
    LARGE_INTEGER n;
    n.LowPart = t.dwLowDateTime;
    n.HighPart = static_cast<LONG>(t.dwHighDateTime);
    return nanoseconds(n);
}

// A full path made by GetFinalPathNameByHandleW, as the engine writes paths.
std::string engineForm(std::wstring path) {
    if (path.starts_with(L"\\\\?\\UNC\\")) {
        path = L"\\\\" + path.substr(8);
    } else if (path.starts_with(L"\\\\?\\")) {
        path = path.substr(4);
    }
    for (wchar_t& c : path) {
        if (c == L'\\') {
            c = L'/';
        }
    }
    return narrow(path);
}

HKEY rootKey(RegistryRoot root) {
    return root == RegistryRoot::CurrentUser ? HKEY_CURRENT_USER : HKEY_LOCAL_MACHINE;
}

} // namespace

int listFolderEntries(const std::string& path, std::vector<FolderEntry>& entries) {
    const std::wstring w = systemPath(path);
    if (w.empty()) {
        return ENOENT;
    }
    const DWORD own = GetFileAttributesW(w.c_str());
    if (own == INVALID_FILE_ATTRIBUTES) {
        return errnoOf(GetLastError());
    }
    if ((own & FILE_ATTRIBUTE_REPARSE_POINT) != 0) {
        return ELOOP;
    }
    if ((own & FILE_ATTRIBUTE_DIRECTORY) == 0) {
        return ENOTDIR;
    }
    WIN32_FIND_DATAW found;
    HANDLE h = FindFirstFileExW((w + L"\\*").c_str(), FindExInfoBasic, &found,
                                FindExSearchNameMatch, nullptr, FIND_FIRST_EX_LARGE_FETCH);
    if (h == INVALID_HANDLE_VALUE) {
        const DWORD e = GetLastError();
        return e == ERROR_FILE_NOT_FOUND ? 0 : errnoOf(e);
    }
    do {
        const std::wstring_view name = found.cFileName;
        if (name != L"." && name != L"..") {
            // A name that is not valid UTF-16 has no UTF-8 form: left out.
            if (std::string utf8 = narrow(name); !utf8.empty()) {
                entries.push_back({std::move(utf8), kindOfAttributes(found.dwFileAttributes)});
            }
        }
    } while (FindNextFileW(h, &found));
    const DWORD e = GetLastError();
    FindClose(h);
    return e == ERROR_NO_MORE_FILES ? 0 : errnoOf(e);
}

EntryInfo entryInfo(const std::string& path) {
    const std::wstring w = systemPath(path);
    WIN32_FILE_ATTRIBUTE_DATA data{};
    if (w.empty() || !GetFileAttributesExW(w.c_str(), GetFileExInfoStandard, &data)) {
        return {};
    }
    return {kindOfAttributes(data.dwFileAttributes),
            (std::uint64_t{data.nFileSizeHigh} << 32) | data.nFileSizeLow,
            nanosecondsOf(data.ftLastWriteTime)};
}

std::string resolvedPath(const std::string& path) {
    const std::wstring w = systemPath(path);
    if (w.empty()) {
        return {};
    }
    // FILE_FLAG_BACKUP_SEMANTICS opens folders too; no access is asked.
    Handle h(CreateFileW(w.c_str(), 0, kShareAll, nullptr, OPEN_EXISTING,
                         FILE_FLAG_BACKUP_SEMANTICS, nullptr));
    if (!h) {
        return {};
    }
    std::wstring final(MAX_PATH, L'\0');
    for (;;) {
        const DWORD n =
            GetFinalPathNameByHandleW(h.get(), final.data(), static_cast<DWORD>(final.size()), 0);
        if (n == 0) {
            return {};
        }
        if (n < final.size()) {
            final.resize(n);
            return engineForm(final);
        }
        final.resize(n);
    }
}

int readSmallFile(const std::string& path, std::size_t cap, std::string& bytes) {
    const std::wstring w = systemPath(path);
    if (w.empty()) {
        return ENOENT;
    }
    Handle h(CreateFileW(w.c_str(), GENERIC_READ, kShareAll, nullptr, OPEN_EXISTING,
                         FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!h) {
        return errnoOf(GetLastError());
    }
    LARGE_INTEGER size{};
    if (GetFileType(h.get()) != FILE_TYPE_DISK) {
        return EINVAL;
    }
    if (!GetFileSizeEx(h.get(), &size)) {
        return errnoOf(GetLastError());
    }
    if (static_cast<std::uint64_t>(size.QuadPart) > cap) {
        return EFBIG;
    }
    // One byte more than the size tells a file that grew past the cap since.
    std::string read(static_cast<std::size_t>(size.QuadPart) + 1, '\0');
    std::size_t got = 0;
    if (!readAt(h.get(), 0, read.data(), read.size(), got)) {
        return errnoOf(GetLastError());
    }
    if (got > cap) {
        return EFBIG;
    }
    read.resize(got);
    bytes = std::move(read);
    return 0;
}

std::string environmentValue(const std::string& name) {
    const wchar_t* value = _wgetenv(widen(name).c_str());
    return value == nullptr ? std::string() : narrow(value);
}

bool readRegistryText(RegistryRoot root, const std::string& key, const std::string& value,
                      std::string& text) {
    const std::wstring k = widen(key);
    const std::wstring v = widen(value);
    if (k.empty()) {
        return false;
    }
    // REG_SZ alone: a REG_EXPAND_SZ value comes expanded, as REG_SZ (asking
    // for REG_EXPAND_SZ as well is refused when expanding).
    constexpr DWORD flags = RRF_RT_REG_SZ;
    std::wstring read(MAX_PATH, L'\0');
    for (int attempt = 0; attempt < 4; ++attempt) {
        DWORD size = static_cast<DWORD>(read.size() * sizeof(wchar_t));
        const LONG r =
            RegGetValueW(rootKey(root), k.c_str(), v.c_str(), flags, nullptr, read.data(), &size);
        if (r == ERROR_MORE_DATA) {
            read.resize(size / sizeof(wchar_t) + 1);
            continue;
        }
        if (r != ERROR_SUCCESS) {
            return false;
        }
        read.resize(
            wcsnlen(read.c_str(), std::min<std::size_t>(read.size(), size / sizeof(wchar_t))));
        text = narrow(read);
        return !text.empty();
    }
    return false;
}

std::vector<std::string> registrySubkeys(RegistryRoot root, const std::string& key) {
    std::vector<std::string> names;
    HKEY opened = nullptr;
    const std::wstring k = widen(key);
    if (k.empty() || RegOpenKeyExW(rootKey(root), k.c_str(), 0, KEY_ENUMERATE_SUB_KEYS | KEY_READ,
                                   &opened) != ERROR_SUCCESS) {
        return names;
    }
    // A key name is at most 255 characters.
    wchar_t name[256];
    for (DWORD i = 0;; ++i) {
        DWORD length = 256;
        const LONG r = RegEnumKeyExW(opened, i, name, &length, nullptr, nullptr, nullptr, nullptr);
        if (r != ERROR_SUCCESS) {
            break;
        }
        if (std::string utf8 = narrow(std::wstring_view(name, length)); !utf8.empty()) {
            names.push_back(std::move(utf8));
        }
    }
    RegCloseKey(opened);
    return names;
}

} // namespace vyx
