// The file store: reading the configuration file and saving it safely.
//
// This is the engine's only window on the operating system. Paths are UTF-8.
// Each platform has one implementation file (file_store_posix.cpp,
// file_store_win.cpp); nothing else in the engine makes system calls.
#pragma once

#include <string>
#include <string_view>

namespace vyx {

enum class FileError {
    None,
    Missing,    // no regular file of that name (a folder counts as missing)
    Unreadable, // present, but could not be opened or read
    NotRead,    // save asked before the file was ever read
    Unwritable, // the new text could not be stored
};

struct FileStatus {
    FileError error = FileError::None;
    int sysError = 0;           // errno of the failing call, 0 if none
    std::string_view call = {}; // name of the failing system call, for messages
    bool ok() const { return error == FileError::None; }
};

// True when `path` names a regular file (after following symbolic links).
bool fileExists(const std::string& path);

// Reads the whole file and turns it into document text. On failure `text` is
// left as it was.
FileStatus readDocumentText(const std::string& path, std::string& text);

// Replaces the file's content by `text` so that a crash, a kill or a full disk
// leaves either the old or the new bytes: the text goes to a temporary file in
// the target's folder with the old owner and permission bits (an unnamed one,
// O_TMPFILE, where the file system has them, so that a kill leaves nothing
// behind), is checked to be written whole and synced, and is then renamed over
// the target; the folder is synced last. A folder that refuses new files while
// the file itself is writable gets the text written in place with the same
// checks; a failure there puts the old bytes back (only a kill halfway through
// an in-place write can leave a mix). On failure no temporary file is left and
// the old file is untouched.
FileStatus writeFileSafely(const std::string& path, std::string_view text);

} // namespace vyx
