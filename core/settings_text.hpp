// The settings as text a player can keep and share: one KEY=VALUE line per
// setting, as `vyx-config show` and `export` print them, and the reading of
// such lines back, for `vyx-config import` and the window's import alike.
//
// A value on a line is escaped so that it stays on its line and sends no
// control sequence: a backslash is "\\", a line feed, carriage return and tab
// are "\n", "\r", "\t", and every other control byte (below 0x20, 0x7F), C1
// control character (U+0080 to U+009F in UTF-8) and byte that is not part of
// well-formed UTF-8 is "\xHH". Reading undoes exactly these escapes. Blank
// lines and lines whose first character other than a blank is '#' are
// skipped; a line may end in CR LF or LF, and the text may start with a UTF-8
// byte order mark.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/file_store.hpp"

namespace vyx {

class Session;

// A list of settings is a few kilobytes; a longer text is not read as one.
inline constexpr std::size_t kMaxSettingsTextSize = 1u << 20;

// The escaped form of a value, as a line shows it.
std::string escapedValue(std::string_view value);

// The bytes an escaped value stands for; nothing when it holds a backslash
// that starts none of the escapes above.
std::optional<std::string> unescapedValue(std::string_view text);

// "KEY=VALUE\n" for every setting the latest pass found, in table order.
std::string settingsText(const Session& session);

// Why a text is not a list of settings.
enum class SettingsTextError {
    None,
    NotKeyValue,  // a line that is neither blank, a comment nor KEY=VALUE
    BadEscape,    // a backslash that starts no escape
    UnknownKey,   // a KEY that is no setting
    RefusedValue, // a value the file cannot take (isSafeValue)
};

struct SettingsTextValue {
    std::size_t setting;
    std::string value;
};

struct SettingsTextResult {
    std::vector<SettingsTextValue> values; // in the text's order; empty on an error
    SettingsTextError error = SettingsTextError::None;
    std::size_t line = 0; // the line of the error, counted from 1
    std::string key;      // its KEY, or the line itself when it has none
    bool ok() const { return error == SettingsTextError::None; }
};

// Reads the lines of `text`; on the first bad line, nothing but the error.
SettingsTextResult parseSettingsText(std::string_view text);

// True when `path` names the configuration file at `configPath` itself (as
// full paths): an export there would replace the settings by their list.
bool isSameFile(const std::string& path, const std::string& configPath);

// Writes `text` as the whole file at `path` through the safe save, so that the
// name never holds part of it: an existing file is replaced whole; a new one
// is made empty first (for the user alone) and then replaced.
FileStatus writeSettingsFile(const std::string& path, std::string_view text);

} // namespace vyx
