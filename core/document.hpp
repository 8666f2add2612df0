// The configuration document and its file.
//
// A document is an ordered list of byte lines; its text is every line followed
// by CR LF. Splitting a text into lines: every CR ends a line (an LF right
// after it belongs to the same break), a bare LF stays inside its line, and a
// break at the very end does not start another line. The engine keeps only
// the document text, which is this split joined again.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace vyx {

// Turns any bytes into document text, in place: a CR without an LF after it
// gains one, and a non-empty text that does not end in CR LF gets it appended.
void toDocumentText(std::string& bytes);
std::string documentText(std::string_view bytes);

// The lines of a document text (each without its CR LF).
std::vector<std::string_view> documentLines(std::string_view documentText);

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

// A document held by the session; copies share the text.
class Document {
public:
    Document() : m_text(std::make_shared<const std::string>()) {}
    explicit Document(std::string documentText)
        : m_text(std::make_shared<const std::string>(std::move(documentText))) {}

    const std::string& text() const { return *m_text; }
    bool empty() const { return m_text->empty(); }
    bool sharesTextWith(const Document& other) const { return m_text == other.m_text; }

private:
    std::shared_ptr<const std::string> m_text;
};

} // namespace vyx
