// What vyx-config prints on standard output, and how a failed write of it
// ends the program.
//
// A value from the file may hold any bytes. Printed as lines, one setting is
// always one line, so that a value cannot forge another KEY=VALUE line or
// send a terminal control sequence: a backslash is printed as "\\", a line
// feed, carriage return and tab as "\n", "\r", "\t", and every other control
// byte (below 0x20, 0x7F), C1 control character (U+0080 to U+009F in UTF-8)
// and byte that is not part of well-formed UTF-8 as "\xHH". Printed as
// records (--null), the values are the exact bytes of the file and each
// record ends with a NUL byte; a value holding a NUL byte itself (which no
// well-formed file has) is refused, since it would end its record early.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "core/file_store.hpp"

namespace vyx::cli {

// Exit statuses.
constexpr int kDone = 0;
constexpr int kFileError = 1;
constexpr int kUsageError = 2;
constexpr int kNotInFile = 3;
constexpr int kNotApplied = 4;

// Where the platform's entry takes a standard stream over (a console on
// Windows, which takes UTF-16 text): each call gets one whole text in UTF-8
// and gives false when it could not be written. Null keeps the C library's
// stream, which gets the bytes as they are.
using StreamWriter = bool (*)(std::string_view text);
void setStreamWriters(StreamWriter out, StreamWriter err);

// One sentence on standard error, after the program's name.
void error(const std::string& sentence);

// Says why a file operation failed; the exit status for it (kDone for none).
int reportFile(const FileStatus& status);

// Why a read (`writing` false) or a write of a file failed, in words a player
// understands, with the system's own words after them.
std::string reason(const vyx::FileStatus& s, bool writing);

// Why the backup folder, or a backup in it (the status's path), cannot be
// used.
std::string backupFolderProblem(const FileStatus& status);

// The escaped form of a value, as a line shows it.
std::string escaped(std::string_view value);

class Output {
public:
    explicit Output(bool records) : m_records(records) {}

    // Adds one setting: "KEY=VALUE" (no key: the value alone). False (after a
    // message) when the value cannot be printed as a record.
    bool add(std::string_view key, std::string_view value);

    // Writes what was added to standard output.
    void write() const;

private:
    bool m_records;
    std::string m_text;
};

// Writes `text` to standard output as it stands.
void print(std::string_view text);

// Flushes and closes standard output: a write that failed there (a full disk,
// a closed pipe) turns `status` into 1, with a sentence on standard error.
// When nothing was printed, standard output is not looked at, so that a
// program started with it closed succeeds when it had nothing to say.
int finish(int status);

// The values `set` was asked for that would not read back from the text it
// was about to write, each with what the file would hold instead (nothing
// when the attribute would not be found at all).
struct NotApplied {
    std::string key;
    std::string wanted;
    bool found;
    std::string held;
};

// The message of exit status 4: one line per setting that would not hold.
void reportNotApplied(const std::vector<NotApplied>& settings);

} // namespace vyx::cli
