/*
 * Pulls a few values out of three text formats with three independent hand-written parsers, each
 * working on a view of the caller's text and returning copies. steamLibraryFolders draws tokens
 * from a VdfReader and keeps a stack of open blocks; lutrisGame walks lines and their indentation
 * and hands values to yamlScalar; jsonStringValues goes from string to string with jsonString. On
 * malformed input the first drops everything it collected, while the other two skip the bad part
 * and go on. No state outlives a call, and each scan position only moves forward, which is what
 * makes the loops end.
 */
#include "core/launcher_files.hpp"

#include <cstdint>
#include <optional>

namespace vyx {

namespace {

bool isSpace(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\f' || c == '\v';
}

// Folds ASCII letters only, whatever the locale, so the bytes of UTF-8 characters pass through
// unchanged and compare exactly.
char lower(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

bool sameWord(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) {
        return false;
    }
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (lower(a[i]) != lower(b[i])) {
            return false;
        }
    }
    return true;
}

bool startsWithWord(std::string_view text, std::string_view start) {
    return text.size() >= start.size() && sameWord(text.substr(0, start.size()), start);
}

bool allDigits(std::string_view s) {
    // Without this check an empty key would pass the loop and count as a number in namesLibrary.
    if (s.empty()) {
        return false;
    }
    for (const char c : s) {
        if (c < '0' || c > '9') {
            return false;
        }
    }
    return true;
}

// ---- KeyValues ----

struct VdfToken {
    // Text covers quoted and bare words alike. An empty quoted string is Text with empty text, so
    // it cannot be confused with End, which a default-constructed token gives.
    enum Kind { End, Open, Close, Text, Broken } kind = End;
    std::string text;
};

// Splits KeyValues text into tokens, one per call of next(). It holds a view, so the text must
// outlive the reader.
class VdfReader {
public:
    explicit VdfReader(std::string_view text) : m_text(text) {}

    VdfToken next() {
        skipBlanksAndComments();
        if (m_at >= m_text.size()) {
            return {};
        }
        const char c = m_text[m_at];
        if (c == '{' || c == '}') {
            ++m_at;
            return {c == '{' ? VdfToken::Open : VdfToken::Close, {}};
        }
        if (c == '"') {
            return quoted();
        }
        const std::size_t start = m_at;
        // The first character is known not to be a blank, brace or quote, so at least one
        // character is consumed and next() always advances. A "//" inside a bare word does not
        // start a comment.
        while (m_at < m_text.size() && !isSpace(m_text[m_at]) && m_text[m_at] != '"' &&
               m_text[m_at] != '{' && m_text[m_at] != '}') {
            ++m_at;
        }
        return {VdfToken::Text, std::string(m_text.substr(start, m_at - start))};
    }

private:
    void skipBlanksAndComments() {
        while (m_at < m_text.size()) {
            if (isSpace(m_text[m_at])) {
                ++m_at;
            } else if (m_text.substr(m_at, 2) == "//") {
                // A comment on the last line has no line feed, so the position then goes to the
                // end of the text.
                const std::size_t end = m_text.find('\n', m_at);
                m_at = end == std::string_view::npos ? m_text.size() : end + 1;
            } else {
                break;
            }
        }
    }

    VdfToken quoted() {
        VdfToken t{VdfToken::Text, {}};
        // Starts on the opening quote, which the first increment skips, and leaves m_at just after
        // the closing one. In the text, D:\\new gives D:\new, but D:\new gives "D:", a line feed
        // and "ew".
        for (++m_at; m_at < m_text.size(); ++m_at) {
            char c = m_text[m_at];
            if (c == '"') {
                ++m_at;
                return t;
            }
            if (c == '\\' && m_at + 1 < m_text.size()) {
                c = m_text[++m_at];
                c = c == 'n' ? '\n' : c == 't' ? '\t' : c;
            }
            t.text.push_back(c);
        }
        return {VdfToken::Broken, {}};
    }

    std::string_view m_text;
    std::size_t m_at = 0;
};

// A conditional after a value, as in "key" "value" [$WIN32].
bool isCondition(const VdfToken& t) {
    // The kind does not tell whether the word was quoted, so a quoted "[x]" counts as a condition
    // too.
    return t.kind == VdfToken::Text && t.text.size() >= 2 && t.text.front() == '[' &&
           t.text.back() == ']';
}

// ---- YAML scalars ----

std::string_view trimmed(std::string_view s) {
    while (!s.empty() && isSpace(s.front())) {
        s.remove_prefix(1);
    }
    while (!s.empty() && isSpace(s.back())) {
        s.remove_suffix(1);
    }
    return s;
}

// A 'single' ('' for a quote) or "double" (backslash escapes) quoted
// scalar; nothing for one that does not end on its line.
std::optional<std::string> quotedScalar(std::string_view s) {
    std::string value;
    // Needs a non-empty view; yamlScalar checks that before calling.
    const char quote = s.front();
    for (std::size_t i = 1; i < s.size(); ++i) {
        char c = s[i];
        if (c == quote) {
            // A doubled quote is tested before the closing one is accepted: 'it''s' gives it's.
            // Whatever follows the closing quote is ignored.
            if (quote == '\'' && i + 1 < s.size() && s[i + 1] == '\'') {
                value.push_back('\'');
                ++i;
                continue;
            }
            return value;
        }
        if (quote == '"' && c == '\\' && i + 1 < s.size()) {
            c = s[++i];
            c = c == 'n' ? '\n' : c == 't' ? '\t' : c;
        }
        value.push_back(c);
    }
    return std::nullopt;
}

// A one-line scalar: plain (up to a " #" comment), 'single' ('' for a quote)
// or "double" (backslash escapes). Nothing for one that does not end on its
// line, and for the null forms.
std::optional<std::string> yamlScalar(std::string_view s) {
    s = trimmed(s);
    if (s.empty()) {
        return std::nullopt;
    }
    if (s.front() == '\'' || s.front() == '"') {
        return quotedScalar(s);
    }
    // The blank before '#' is required, so /games/a#b stays whole. As s is trimmed, a match is
    // never at index 0 and the shortened s is not empty, which the front() calls below rely on.
    if (const std::size_t comment = s.find(" #"); comment != std::string_view::npos) {
        s = trimmed(s.substr(0, comment));
    }
    if (s == "~" || s == "null" || s == "Null" || s == "NULL" || s.front() == '|' ||
        s.front() == '>' || s.front() == '{' || s.front() == '[') {
        return std::nullopt;
    }
    return std::string(s);
}

std::size_t indentOf(std::string_view line) {
    // Only spaces count, so a line indented with a tab has indent 0 and lutrisGame takes it as top
    // level.
    std::size_t n = 0;
    while (n < line.size() && line[n] == ' ') {
        ++n;
    }
    return n;
}

// ---- JSON strings ----

void appendUtf8(std::string& out, std::uint32_t c) {
    // Each branch puts the high bits in a lead byte and six bits in each byte after it: 0xE9
    // becomes 0xC3 0xA9. Surrogates are not checked here; appendUnicodeEscape rejects lone ones
    // first.
    if (c < 0x80) {
        out.push_back(static_cast<char>(c));
    } else if (c < 0x800) {
        out.push_back(static_cast<char>(0xC0 | (c >> 6)));
        out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    } else if (c < 0x10000) {
        out.push_back(static_cast<char>(0xE0 | (c >> 12)));
        out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    } else {
        out.push_back(static_cast<char>(0xF0 | (c >> 18)));
        out.push_back(static_cast<char>(0x80 | ((c >> 12) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    }
}

std::optional<std::uint32_t> hex4(std::string_view s, std::size_t at) {
    if (at + 4 > s.size()) {
        return std::nullopt;
    }
    std::uint32_t v = 0;
    for (std::size_t i = at; i < at + 4; ++i) {
        const char c = lower(s[i]);
        const int d = c >= '0' && c <= '9' ? c - '0' : c >= 'a' && c <= 'f' ? c - 'a' + 10 : -1;
        if (d < 0) {
            return std::nullopt;
        }
        v = v * 16 + static_cast<std::uint32_t>(d);
    }
    return v;
}

// The \uXXXX escape (a surrogate pair as two) whose 'u' is at `at`, in
// UTF-8 on `value`; `at` moves to its last digit. False when it is broken.
bool appendUnicodeEscape(std::string_view s, std::size_t& at, std::string& value) {
    // If the digits are bad, `at` stays on the 'u'. A closing quote among them is therefore not
    // jumped over, and jsonString still finds the end of the string.
    std::optional<std::uint32_t> c1 = hex4(s, at + 1);
    if (!c1) {
        return false;
    }
    at += 4;
    if (*c1 >= 0xD800 && *c1 < 0xDC00) {
        const std::optional<std::uint32_t> c2 =
            at + 2 < s.size() && s[at + 1] == '\\' && s[at + 2] == 'u' ? hex4(s, at + 3)
                                                                       : std::nullopt;
        if (!c2 || *c2 < 0xDC00 || *c2 >= 0xE000) {
            return false;
        }
        at += 6;
        c1 = 0x10000 + ((*c1 - 0xD800) << 10) + (*c2 - 0xDC00);
    } else if (*c1 >= 0xDC00 && *c1 < 0xE000) {
        return false;
    }
    appendUtf8(value, *c1);
    return true;
}

// The JSON string whose opening quote is at `at`; `at` moves past its end.
// Nothing when an escape is broken (the string is still skipped, up to its
// closing quote) or the text ends inside it.
std::optional<std::string> jsonString(std::string_view s, std::size_t& at) {
    std::string value;
    bool broken = false;
    for (++at; at < s.size(); ++at) {
        const char c = s[at];
        if (c == '"') {
            ++at;
            return broken ? std::nullopt : std::optional<std::string>(std::move(value));
        }
        if (c != '\\') {
            value.push_back(c);
            continue;
        }
        // Taking the character after the backslash here keeps an escaped quote from ending the
        // string.
        if (++at >= s.size()) {
            break;
        }
        switch (s[at]) {
        case 'b':
            value.push_back('\b');
            break;
        case 'f':
            value.push_back('\f');
            break;
        case 'n':
            value.push_back('\n');
            break;
        case 'r':
            value.push_back('\r');
            break;
        case 't':
            value.push_back('\t');
            break;
        case 'u':
            // The call stands before `|| broken` so that it still runs, and moves `at`, after an
            // earlier escape has failed.
            broken = !appendUnicodeEscape(s, at, value) || broken;
            break;
        default: // \" \\ \/ and, tolerated, any other character as it is
            value.push_back(s[at]);
        }
    }
    return std::nullopt;
}

// Whether `key`, inside the open blocks `blocks`, names a library folder:
// "1" "D:\\…" in the old form, "0" { "path" "…" } in the current one, and
// the oldest BaseInstallFolder_N.
bool namesLibrary(const std::vector<std::string>& blocks, std::string_view key) {
    // The exact depth matters: a numeric key in a block inside "0" has three blocks open and is
    // not taken for a folder of the old form.
    const bool oldForm = blocks.size() == 1 && allDigits(key);
    const bool currentForm = blocks.size() == 2 && allDigits(blocks[1]) && sameWord(key, "path");
    return oldForm || currentForm || startsWithWord(key, "BaseInstallFolder_");
}

} // namespace

std::vector<std::string> steamLibraryFolders(std::string_view vdf) {
    if (vdf.size() > kMaxLauncherFileSize) {
        return {};
    }
    constexpr std::size_t kMaxDepth = 64;
    std::vector<std::string> blocks; // the keys of the open blocks, outermost first
    std::vector<std::string> folders;
    VdfReader reader(vdf);
    for (;;) {
        VdfToken key = reader.next();
        // A conditional follows a complete pair, so it turns up where the next key is expected.
        // There may be several in a row.
        while (isCondition(key)) {
            key = reader.next();
        }
        if (key.kind == VdfToken::End) {
            break;
        }
        if (key.kind == VdfToken::Close) {
            if (blocks.empty()) {
                return {};
            }
            blocks.pop_back();
            continue;
        }
        // Reached by an opening brace without a key and by an unterminated quote.
        if (key.kind != VdfToken::Text) {
            return {};
        }
        const VdfToken value = reader.next();
        if (value.kind == VdfToken::Open) {
            // Bounds the stack: 64 nested blocks are accepted, and a 65th rejects the whole text.
            if (blocks.size() == kMaxDepth) {
                return {};
            }
            blocks.push_back(std::move(key.text));
            continue;
        }
        // A key must be followed by a value or a block; the end of the text, a closing brace or a
        // conditional in that place rejects everything.
        if (value.kind != VdfToken::Text || isCondition(value)) {
            return {};
        }
        if (namesLibrary(blocks, key.text) && !value.text.empty()) {
            folders.push_back(value.text);
        }
    }
    // Folders already collected are dropped as well, so a file cut off inside a block gives no
    // partial list.
    if (!blocks.empty()) {
        return {};
    }
    return folders;
}

LutrisGame lutrisGame(std::string_view yaml) {
    LutrisGame game;
    if (yaml.size() > kMaxLauncherFileSize) {
        return game;
    }
    bool inGame = false;
    std::size_t childIndent = 0;
    for (std::size_t at = 0; at < yaml.size();) {
        std::size_t end = yaml.find('\n', at);
        if (end == std::string_view::npos) {
            end = yaml.size();
        }
        std::string_view line = yaml.substr(at, end - at);
        // On a last line without a line feed this is one past the size, which ends the loop.
        at = end + 1;
        if (!line.empty() && line.back() == '\r') {
            line.remove_suffix(1);
        }
        const std::string_view content = trimmed(line);
        if (content.empty() || content.front() == '#') {
            continue;
        }
        const std::size_t indent = indentOf(line);
        if (indent == 0) {
            // Every line at indent 0 decides this anew, so the next top-level key closes the game
            // block.
            inGame = content == "game:" || content.starts_with("game: #");
            childIndent = 0;
            continue;
        }
        if (!inGame) {
            continue;
        }
        // Zero means not yet known, since indent is above 0 here. The first nested line fixes the
        // level of the direct children: with children at 2, a prefix at 4 under another key is
        // ignored.
        if (childIndent == 0) {
            childIndent = indent;
        }
        // The first ": " splits the line, so a value may contain further ones. A key with nothing
        // after its colon has no match and is skipped.
        const std::size_t colon = content.find(": ");
        if (indent != childIndent || colon == std::string_view::npos) {
            continue;
        }
        const std::string_view key = content.substr(0, colon);
        std::string* into = key == "prefix"        ? &game.prefix
                            : key == "working_dir" ? &game.workingDir
                                                   : nullptr;
        // The last of repeated keys wins, and a value yamlScalar cannot read resets the field to
        // "".
        if (into != nullptr) {
            *into = yamlScalar(content.substr(colon + 2)).value_or(std::string());
        }
    }
    return game;
}

std::vector<std::string> jsonStringValues(std::string_view json, std::string_view key) {
    std::vector<std::string> values;
    if (json.size() > kMaxLauncherFileSize) {
        return values;
    }
    const auto skipBlanks = [&](std::size_t at) {
        while (at < json.size() && isSpace(json[at])) {
            ++at;
        }
        return at;
    };
    // jsonString consumes whole strings, escaped quotes included, so in well-formed JSON the next
    // quote found is always an opening one.
    for (std::size_t at = json.find('"'); at != std::string_view::npos; at = json.find('"', at)) {
        const std::optional<std::string> name = jsonString(json, at);
        if (!name || *name != key) {
            continue;
        }
        std::size_t next = skipBlanks(at);
        // Without a colon the string is a value that happens to equal the key, not a key.
        if (next >= json.size() || json[next] != ':') {
            continue;
        }
        next = skipBlanks(next + 1);
        // For a number, array or object `at` stays behind the key, so the scan goes on inside it
        // and finds nested keys. A string value is consumed, even a broken one, and never tested
        // as a key itself.
        if (next < json.size() && json[next] == '"') {
            at = next;
            if (std::optional<std::string> value = jsonString(json, at)) {
                values.push_back(std::move(*value));
            }
        }
    }
    return values;
}

} // namespace vyx
