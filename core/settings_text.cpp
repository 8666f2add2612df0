/*
 * Writes the settings a session found as KEY=VALUE lines and reads such lines back into table rows
 * with their values. escapedValue and unescapedValue share one table of letter escapes, so both
 * directions agree on them. On reading, a line is cut out, its key looked up, its escapes undone
 * and the plain value tested last; the first failure discards what was gathered. Parsing changes
 * no session, it only returns the list.
 */
#include "core/settings_text.hpp"

#include "core/session.hpp"
#include "core/settings.hpp"

namespace vyx {

namespace {

constexpr char kHex[] = "0123456789ABCDEF";

// The one-letter escapes, both ways.
struct LetterEscape {
    char byte;
    char letter;
};
constexpr LetterEscape kLetterEscapes[] = {{'\n', 'n'}, {'\r', 'r'}, {'\t', 't'}, {'\\', '\\'}};

int hexDigit(char c) {
    if (c >= '0' && c <= '9') {
        return c - '0';
    }
    if (c >= 'a' && c <= 'f') {
        return c - 'a' + 10;
    }
    if (c >= 'A' && c <= 'F') {
        return c - 'A' + 10;
    }
    return -1;
}

bool isBlank(char c) {
    return c == ' ' || c == '\t';
}

} // namespace

std::string escapedValue(std::string_view value) {
    std::string out;
    out.reserve(value.size());
    while (!value.empty()) {
        char32_t c = 0;
        const std::size_t n = utf8Sequence(value, c);
        if (n != 0 && c >= 0x20 && (c < 0x7F || c > 0x9F) && c != '\\') {
            out.append(value.substr(0, n));
            value.remove_prefix(n);
            continue;
        }
        // A byte that starts no well-formed sequence is escaped alone and decoding resumes at the
        // next one: C3 41 becomes "\xC3A". A C1 control character is escaped whole, U+0085 as
        // "\xC2\x85".
        const std::size_t bytes = n == 0 ? 1 : n;
        bool lettered = false;
        for (const LetterEscape& e : kLetterEscapes) {
            if (n == 1 && value[0] == e.byte) {
                out.push_back('\\');
                out.push_back(e.letter);
                lettered = true;
            }
        }
        for (std::size_t i = 0; !lettered && i < bytes; ++i) {
            // Unsigned, because a byte from 0x80 up could be negative as char, and b >> 4 would
            // then index before kHex.
            const auto b = static_cast<unsigned char>(value[i]);
            out.append("\\x").push_back(kHex[b >> 4]);
            out.push_back(kHex[b & 0xF]);
        }
        value.remove_prefix(bytes);
    }
    return out;
}

std::optional<std::string> unescapedValue(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '\\') {
            out.push_back(text[i]);
            continue;
        }
        if (++i == text.size()) {
            return std::nullopt;
        }
        bool lettered = false;
        for (const LetterEscape& e : kLetterEscapes) {
            if (text[i] == e.letter) {
                out.push_back(e.byte);
                lettered = true;
            }
        }
        if (lettered) {
            continue;
        }
        // Both digits must be there, and the length is tested before they are read. "\x41" gives 4
        // * 16 + 1 = 65, 'A', while "\x4" is refused.
        if (text[i] != 'x' || i + 2 >= text.size() || hexDigit(text[i + 1]) < 0 ||
            hexDigit(text[i + 2]) < 0) {
            return std::nullopt;
        }
        out.push_back(static_cast<char>(hexDigit(text[i + 1]) * 16 + hexDigit(text[i + 2])));
        i += 2;
    }
    return out;
}

std::string settingsText(const Session& session) {
    std::string text;
    for (std::size_t s = 0; s < kSettingCount; ++s) {
        if (session.found(s)) {
            text.append(kSettings[s].key)
                .append("=")
                .append(escapedValue(session.value(s)))
                .append("\n");
        }
    }
    return text;
}

SettingsTextResult parseSettingsText(std::string_view text) {
    constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
    if (text.starts_with(kByteOrderMark)) {
        text.remove_prefix(kByteOrderMark.size());
    }
    SettingsTextResult result;
    const auto fail = [&result](SettingsTextError error, std::size_t line, std::string_view key) {
        result.values.clear();
        result.error = error;
        result.line = line;
        result.key = std::string(key);
        return result;
    };
    std::size_t number = 0;
    while (!text.empty()) {
        ++number;
        const std::size_t end = text.find('\n');
        std::string_view line = text.substr(0, end);
        // The last line may lack a line feed; end + 1 would then wrap to 0, remove nothing and
        // repeat the line forever.
        text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
        if (line.ends_with('\r')) {
            line.remove_suffix(1);
        }
        const std::size_t first = line.find_first_not_of(" \t");
        if (first == std::string_view::npos || line[first] == '#') {
            continue;
        }
        // The first '=' splits the line, so a value may hold more of them. Blanks are not trimmed:
        // one before '=' becomes part of the key, one after it part of the value, and a line that
        // starts with one is refused.
        const std::size_t eq = line.find('=');
        if (eq == std::string_view::npos || eq == 0 || isBlank(line[0])) {
            return fail(SettingsTextError::NotKeyValue, number, line);
        }
        const std::string_view key = line.substr(0, eq);
        const std::optional<std::size_t> setting = findSetting(key);
        if (!setting) {
            return fail(SettingsTextError::UnknownKey, number, key);
        }
        std::optional<std::string> value = unescapedValue(line.substr(eq + 1));
        if (!value) {
            return fail(SettingsTextError::BadEscape, number, key);
        }
        // The test runs on the unescaped bytes, so a line feed written as "\n" is a valid escape
        // but still a refused value.
        if (!isSafeValue(*value)) {
            return fail(SettingsTextError::RefusedValue, number, key);
        }
        // A key given twice leaves two entries, in the order of the text.
        result.values.push_back({*setting, std::move(*value)});
    }
    return result;
}

bool isSameFile(const std::string& path, const std::string& configPath) {
    return fullPath(path) == fullPath(configPath);
}

FileStatus writeSettingsFile(const std::string& path, std::string_view text) {
    if (!fileExists(path)) {
        if (FileStatus made = createNewFile(path); !made.ok()) {
            return made;
        }
    }
    return writeFileSafely(path, text);
}

} // namespace vyx
