// The file store: reading the configuration file and saving it safely.
//
// This is the engine's only window on the operating system. Paths are UTF-8.
// Each platform has one implementation file (file_store_posix.cpp,
// file_store_win.cpp); nothing else in the engine makes system calls. The
// decisions of writeFileSafely and checkWritable are made once, in
// safe_save.cpp, over the steps each platform provides (save_steps.hpp).
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace vyx {

enum class FileError {
    None,
    Missing,    // no file of that name (a folder counts as missing)
    NotRegular, // a FIFO, socket or device of that name
    TooLarge,   // larger than kMaxFileSize: not a configuration file
    Unreadable, // present, but could not be opened or read
    Busy,       // another program holds the file open so that it cannot be read or replaced
    NotRead,    // save asked before the file was ever read
    NoSettings, // the file holds none of the known elements: nothing was written
    NotApplied, // a value to be set would not read back from the new text: nothing was written
    Changed,    // another program kept changing the file during the save: nothing was written
    NoMemory,   // an allocation failed: nothing was written
    Unwritable, // the new text could not be stored
    NoBackup,   // the previous bytes could not be kept as a backup: nothing was written
};

// What refused a read or a save, where the error and errno alone do not say.
enum class FileCause : unsigned char {
    Unknown,
    ReadOnlyAttribute, // Windows: the file's read-only attribute refused the save (EACCES)
    HeldFromReading,   // Busy: the other program keeps the file from being read, not only changed
};

struct FileStatus {
    FileError error = FileError::None;
    int sysError = 0;           // errno of the failing call, 0 if none
    std::string_view call = {}; // name of the failing system call, for diagnostics
    std::string path = {};      // the folder a refusal is about, when not the file's own
    FileCause cause = FileCause::Unknown;
    bool ok() const { return error == FileError::None; }
};

// A configuration file is a few kilobytes; anything above this is refused
// (TooLarge) before it is read, so that a huge or endless file can neither
// exhaust memory nor keep the editor's refresh busy.
inline constexpr std::uint64_t kMaxFileSize = 256u << 20; // 256 MiB

// What tells one version of a file from another: which file it is (device and
// file number) and the signs that its content changed (size, modification and
// status-change times, in nanoseconds). Two equal stamps mean the same file,
// as far as the system can tell without reading it.
struct FileStamp {
    std::uint64_t device = 0;
    std::uint64_t node = 0;
    std::uint64_t size = 0;
    std::int64_t modified = 0;
    std::int64_t changed = 0;
    bool operator==(const FileStamp&) const = default;
};

// The system's reason for an errno value (FileStatus::sysError), in the same
// words on every platform.
std::string systemReason(int sysError);

// Makes `path` the current folder: 0, or the errno value of the failure.
int changeFolder(const std::string& path);

// True when `path` names a regular file (after following symbolic links).
bool fileExists(const std::string& path);

// Reads the whole file and turns it into document text. On failure `text` is
// left as it was.
FileStatus readDocumentText(const std::string& path, std::string& text);

// Serialises the savers that cooperate (the editor and the command line, any
// number of each) over one read-modify-write of the file. It is an advisory
// lock on the file itself, so no lock file is ever created or left behind.
// A saver that replaced the file by a new one while another waited has
// locked a file that no longer has the name: the lock is then taken again on
// the file the name points at now. The lock lasts until the object is gone;
// it does not keep programs that do not lock (a text editor, the game) from
// writing, which is what the stamp given to writeFileSafely is for.
class SaveLock {
public:
    explicit SaveLock(const std::string& path);
    ~SaveLock();
    SaveLock(const SaveLock&) = delete;
    SaveLock& operator=(const SaveLock&) = delete;

    // Missing, NotRegular or Unreadable when the file could not be locked.
    const FileStatus& status() const { return m_status; }

    // Reads the locked file, as readDocumentText does, with the stamp of the
    // version that was read; with `bytes`, also the bytes as they are on disk
    // (what a backup keeps).
    FileStatus read(std::string& text, FileStamp& stamp, std::string* bytes = nullptr) const;

private:
    std::intptr_t m_handle = -1; // the platform's descriptor or handle of the lock
    std::string m_path;          // the name, where the file is read again under the lock
    FileStatus m_status;
};

// Replaces the file's content by `text`. Unless `expected` is null, the file
// must still be the version of that stamp just before it is replaced or
// written; otherwise nothing is written and the result is Changed.
//
// The usual path keeps the old file whole until the new one is complete: the
// text goes to a temporary file in the target's folder (an unnamed one where
// the file system has them, so that a kill leaves nothing behind), which gets
// the old owner, group, permission bits and every extended attribute (POSIX
// ACLs among them), is checked to be written whole and synced, and is then
// renamed over the target; the folder is synced last. A named temporary file
// is removed when a signal whose default action ends the program (SIGINT,
// SIGTERM, SIGHUP, SIGQUIT, SIGPIPE, SIGALRM, SIGUSR1 and the others) arrives
// during the save, and the signal then takes its usual effect. A file system
// that refuses to change permission bits (FAT through FUSE, bindfs
// --chmod-deny) is no failure when the new file has the old bits already or
// the file system keeps none; otherwise the file is written in place.
//
// Where that new file could not stand for the old one, the text is written in
// place instead, into the old file itself: when the file has more than one
// name (hard links), when its owner, group or an extended attribute cannot be
// given to a new file, when the folder takes no new files, and when the name
// cannot be renamed over (a bind-mounted file, another user's file in a
// sticky folder). In place, the room for a longer text is reserved before any
// old byte is overwritten and a failed write puts the old bytes back, but a
// kill or a crash halfway through can leave a mix.
//
// A file with no write permission bit at all is read-only for everyone: it is
// refused (Unwritable, EACCES) even where the system would let the caller
// write it. A text larger than kMaxFileSize is refused (TooLarge, call
// "write"), so that everything saved can be read back. SIGXFSZ is ignored
// during the save (and while a SaveLock is held), so that the file size limit
// (`ulimit -f`) makes a write fail with EFBIG (Unwritable) instead of ending
// the program; a text the limit cannot hold is refused before a write in
// place begins. On failure no temporary file is left and the old file is
// untouched.
FileStatus writeFileSafely(const std::string& path, std::string_view text,
                           const FileStamp* expected = nullptr);

// The checks writeFileSafely makes before it writes anything, without
// writing: the file is a regular file that the caller may write, has a write
// permission bit (and, on Windows, not the read-only attribute). Ok, or the
// status writeFileSafely would give for the refusal.
FileStatus checkWritable(const std::string& path);

// Makes a new empty file at `path` for the user alone, never through a link
// and never over anything that has the name already (Unwritable, EEXIST).
FileStatus createNewFile(const std::string& path);

// The folder the engine keeps the user's own files in (backups), opened once
// and then used by name: every file in it is made new and exclusively, never
// through a link, never written again, and read only when it is a regular
// file. Names are single file names inside the folder, in UTF-8.
class KeptFolder {
public:
    KeptFolder() = default;
    ~KeptFolder();
    KeptFolder(const KeptFolder&) = delete;
    KeptFolder& operator=(const KeptFolder&) = delete;

    // Opens the folder at `path`; with `create`, makes it and any missing
    // folder above it for the user alone (whatever the umask). The folder and
    // the one above it must be the user's own: either being a link (ELOOP,
    // call "lstat"), belonging to another user (EPERM, "fstat") or open to
    // writes by others (EACCES, "fstat") refuses it. A failure names the
    // folder at fault in `path` of the status and is NoBackup; a missing
    // folder without `create` is Missing.
    FileStatus open(const std::string& path, bool create);

    // The names of the regular files in the folder, in no order: links,
    // folders, FIFOs and the like are left out. A folder that cannot be read
    // through is a failure (Unreadable), never an empty list.
    FileStatus listFiles(std::vector<std::string>& names) const;

    // The size of the regular file `name`; false for anything else.
    bool fileSize(const std::string& name, std::uint64_t& size) const;

    // Creates `name` with `bytes` as its whole content, for the user alone;
    // fails (EEXIST) when anything has that name already. A failure removes
    // what it made and names the step (error NoBackup).
    FileStatus createFile(const std::string& name, std::string_view bytes) const;

    // Gives the file `from` the name `to`, which must be free (EEXIST
    // otherwise): 0 or the errno value.
    int renameNew(const std::string& from, const std::string& to) const;

    // Removes the name `name` (a link itself, never what it points at).
    int remove(const std::string& name) const;

    // Reads the regular file `name` whole, without following a link or
    // waiting on a FIFO; TooLarge above `limit` bytes.
    FileStatus readFile(const std::string& name, std::string& bytes,
                        std::uint64_t limit = kMaxFileSize) const;

private:
    std::intptr_t m_handle = -1; // the platform's descriptor or handle of the folder
    std::intptr_t m_above = -1;  // of the folder above it (Windows: held so it stays)
    std::string m_path;          // the folder's full path, for systems that need names
};

// True when `path` is a folder (links followed) that belongs to the user the
// program runs as.
bool isOwnFolder(const std::string& path);

// The home folder of the user the program runs as, from the system's user
// database; empty where there is none (and on Windows).
std::string accountHome();

// The path made absolute, with "." and ".." taken out and '/' between the
// names; links are not followed.
std::string fullPath(const std::string& path);

} // namespace vyx

// ---------------------------------------------------------------------------
// Looking around the disk without following links, for the search of
// vyxConfig.xml where launchers keep games (locate.cpp). None of these calls
// writes anything.
// ---------------------------------------------------------------------------

namespace vyx {

// What a name is, as the entry itself is: a link (a symbolic link, or on
// Windows any reparse point such as a junction) is a Link, whatever it points
// to.
enum class EntryKind { None, File, Folder, Link, Other };

struct EntryInfo {
    EntryKind kind = EntryKind::None; // None: no such entry, or it cannot be looked at
    std::uint64_t size = 0;
    std::int64_t modified = 0; // nanoseconds since 1970 (UTC)
};

struct FolderEntry {
    std::string name;
    EntryKind kind = EntryKind::None;
};

// The entries of the folder, "." and ".." left out, in no order, each with
// its kind. The folder itself is not entered when its own name is a link.
// 0, or the errno value of the failure.
int listFolderEntries(const std::string& path, std::vector<FolderEntry>& entries);

// What the entry at `path` is, its size and modification time; a link is not
// followed.
EntryInfo entryInfo(const std::string& path);

// The absolute path with every link in it resolved, '/' between the names;
// "" when it does not name an existing entry.
std::string resolvedPath(const std::string& path);

// Reads a regular file (links followed) of at most `cap` bytes into `bytes`.
// 0; EFBIG when the file is larger than `cap` (nothing read); or the errno
// value of the failure (EINVAL for a name that is not a regular file).
int readSmallFile(const std::string& path, std::size_t cap, std::string& bytes);

// The value of an environment variable, UTF-8; "" when it is unset.
std::string environmentValue(const std::string& name);

// The Windows registry, read only; on other systems there is none and these
// find nothing. `key` is a path below the root with '\' between the names.
enum class RegistryRoot { CurrentUser, LocalMachine };

// A text value (REG_SZ, or REG_EXPAND_SZ with its variables expanded), UTF-8.
// False when there is no such key or value, or it is not text.
bool readRegistryText(RegistryRoot root, const std::string& key, const std::string& value,
                      std::string& text);

// The names of the keys right below `key`; an empty list when there is none.
std::vector<std::string> registrySubkeys(RegistryRoot root, const std::string& key);

} // namespace vyx
