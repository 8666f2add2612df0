#include "core/session.hpp"

#include <bit>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "core/backups.hpp"
#include "core/scan.hpp"
#include "core/search.hpp"

namespace vyx {

namespace {

// Search keys of a pass: the value key of every line (key k is line k's),
// then each capture key that is not its line's value key. `lineOf` gives the
// line a key belongs to, `captureKey` the key a line captures with.
constexpr std::size_t kPassKeyCount = [] {
    std::size_t count = kLineCount;
    for (const LineSpec& line : kLines) {
        count += line.captureKey != line.valueKey ? 1u : 0u;
    }
    return count;
}();
static_assert(kPassKeyCount <= KeySet::kMax, "one sweep searches at most KeySet::kMax keys");

struct PassKeys {
    std::array<std::string_view, kPassKeyCount> list{};
    std::array<std::size_t, kPassKeyCount> lineOf{};
    std::array<std::size_t, kLineCount> captureKey{};
    std::size_t count = 0;
    KeySet::Mask valueKeys = 0;
    KeySet::Mask captureKeys = 0;
    KeySet set;

    PassKeys() : set(build()) {}

private:
    std::span<const std::string_view> build() {
        for (std::size_t line = 0; line < kLineCount; ++line) {
            lineOf[count] = line;
            list[count++] = kLines[line].valueKey;
            valueKeys |= static_cast<KeySet::Mask>(1u << line);
        }
        for (std::size_t line = 0; line < kLineCount; ++line) {
            captureKey[line] = line;
            if (kLines[line].captureKey != kLines[line].valueKey) {
                captureKey[line] = count;
                lineOf[count] = line;
                list[count++] = kLines[line].captureKey;
            }
            captureKeys |= static_cast<KeySet::Mask>(1u << captureKey[line]);
        }
        return std::span(list).first(count);
    }
};

const PassKeys& passKeys() {
    static const PassKeys keys;
    return keys;
}

// A captured element text is what a later pass replaces. One that holds a
// further '<' spans other markup (an element that is not self-closing runs on
// to a later "/>"), and replacing it would delete that markup: it is skipped.
bool capturable(std::string_view element) {
    return findFrom(element, '<', 1) == std::string_view::npos;
}

// The attribute markers of each line's settings: the value marker of every
// setting and, for colours, the swatch marker after it.
struct LineMarkers {
    static constexpr std::size_t kMax = 20;
    struct OfLine {
        std::array<AttributeMarker, kMax> markers{};
        std::array<std::size_t, kMax> setting{};
        std::array<bool, kMax> swatch{};
        std::size_t count = 0;
    };
    std::array<OfLine, kLineCount> lines;
    std::array<std::optional<AttributeMarkers>, kLineCount> sets;
    LineMarkers() {
        for (std::size_t s = 0; s < kSettingCount; ++s) {
            OfLine& of = lines[static_cast<std::size_t>(kSettings[s].line)];
            of.markers[of.count] = valueMarker(kSettings[s]);
            of.setting[of.count++] = s;
            if (kSettings[s].kind == Kind::Colour) {
                of.markers[of.count] = swatchMarker(kSettings[s]);
                of.swatch[of.count] = true;
                of.setting[of.count++] = s;
            }
        }
        for (std::size_t line = 0; line < kLineCount; ++line) {
            sets[line].emplace(std::span(lines[line].markers).first(lines[line].count));
        }
    }
};

using Captures = std::array<std::string_view, kLineCount>;

// Keeps the element texts of the capture keys, each line's last capturable one.
struct Capture {
    const PassKeys& keys;
    Captures& captured;
    void operator()(std::size_t key, std::string_view element) const {
        if (capturable(element)) {
            captured[keys.lineOf[key]] = element;
        }
    }
};

// Capture: the element texts of the capture keys in the file, each line's
// last capturable one.
Captures capture(std::string_view file) {
    const PassKeys& keys = passKeys();
    Captures captured{};
    ElementSearch captures(file, keys.set);
    forEachByte(file, '<', [&](std::size_t p) {
        if (const std::size_t past = pastComment(file, p); past != p) {
            return past;
        }
        const KeySet::Mask here = keys.set.at(file, p, keys.captureKeys);
        if (here == 0) {
            return p + 1;
        }
        captures.at(p, here, Capture{keys, captured});
        return captures.next(p);
    });
    return captured;
}

// Read back, from an edited document held as one text: the element texts of
// every value key.
void readElements(std::string_view edited, ElementTexts& elements) {
    const PassKeys& keys = passKeys();
    ElementSearch values(edited, keys.set);
    forEachByte(edited, '<', [&](std::size_t p) {
        if (const std::size_t past = pastComment(edited, p); past != p) {
            return past;
        }
        const KeySet::Mask here = keys.set.at(edited, p, keys.valueKeys);
        if (here == 0) {
            return p + 1;
        }
        values.at(p, here, [&](std::size_t key, std::string_view element) {
            elements[key].push_back(element);
        });
        return values.next(p);
    });
}

// Capture and find the rewrite, in one sweep over the file: the captures, the
// replacements of the chain and where value keys start. The edited document
// differs from the file only inside replacements, and a key never reaches
// into one (both the captured and the filled text start with '<' and hold no
// other), so the value keys of the edited document start exactly at those
// places and at the starts of the filled lines.
struct FileSweep {
    Captures captured{};
    std::vector<Rewriter::Replacement> replacements;
    std::vector<EditedPieces::KeyStart> starts;
};

// One sweep over the file's '<' for captureAndRewrite. When the chain
// replaces nothing, the edited document is the file: the same sweep reads its
// value elements into `elements`, as one search with the capture keys.
class FileSweeper {
public:
    FileSweeper(std::string_view file, const Rewriter& rewriter, ElementTexts& elements)
        : m_file(file), m_rewriter(rewriter), m_elements(elements), m_keys(passKeys()),
          m_readHere(rewriter.mode() != Rewriter::Mode::Sweep),
          m_searched(m_readHere ? m_keys.captureKeys | m_keys.valueKeys : m_keys.captureKeys),
          m_captures(file, m_keys.set), m_comments(file) {}

    FileSweep run() {
        forEachByte(m_file, '<', [this](std::size_t p) { return step(p); });
        return std::move(m_sweep);
    }

private:
    // What the '<' at `p` starts; the next place to look at.
    std::size_t step(std::size_t p) {
        // Comments are followed only where a key starts: this sweep visits
        // every '<', and the ends of the comments before a '<' that starts no
        // key are never needed.
        if (startsComment(m_file, p)) {
            m_comments.started(p);
            return p + 1;
        }
        const KeySet::Mask here = m_keys.set.at(m_file, p, m_keys.captureKeys | m_keys.valueKeys);
        if (here == 0) {
            return p + 1;
        }
        // Keys that lie inside the element text their search took last (a
        // capture key's, and so a value key's that is the same) take nothing:
        // no comment starts there, and in the edited document they lie inside
        // the same element text. Only a replacement may start there.
        if ((here & ~m_searched) == 0 && m_captures.allInside(p, here)) {
            replacedAt(p);
            return p + 1;
        }
        if (m_comments.inside(p)) {
            return m_comments.endOf(p);
        }
        // Keys whose element text reaches into a comment take nothing in the
        // file, nor in the edited document: no replacement starts before
        // that comment (a captured text holds no further '<'), and a filled
        // line after it only ends the element text later.
        if (const std::size_t next = m_captures.next(p); next != p + 1) {
            return next;
        }
        if (m_readHere) {
            captureAndRead(p, here);
        } else {
            captureAndReplace(p, here);
        }
        return p + 1;
    }

    // A replacement of the chain that starts at `p`, kept; whether there is one.
    bool replacedAt(std::size_t p) {
        if (m_rewriter.mode() != Rewriter::Mode::Sweep) {
            return false;
        }
        const std::size_t line = m_rewriter.replacedAt(m_file, p);
        if (line == Rewriter::kNone) {
            return false;
        }
        m_sweep.replacements.push_back({p, line});
        m_sweep.starts.push_back({p, m_sweep.replacements.size() - 1});
        return true;
    }

    // Nothing is replaced: the capture keys' texts are captured and the value
    // keys' read, from one search.
    void captureAndRead(std::size_t p, KeySet::Mask here) {
        m_captures.at(p, here, [this](std::size_t key, std::string_view element) {
            if ((m_keys.captureKeys >> key & 1u) != 0) {
                Capture{m_keys, m_sweep.captured}(key, element);
            }
            if ((m_keys.valueKeys >> key & 1u) != 0) {
                m_elements[key].push_back(element);
            }
        });
    }

    // The capture keys' texts captured; where a replacement or a value key
    // of the edited document starts, kept. A captured text starts with its
    // line's capture key.
    void captureAndReplace(std::size_t p, KeySet::Mask here) {
        m_captures.at(p, here & m_keys.captureKeys, Capture{m_keys, m_sweep.captured});
        if ((here & m_keys.captureKeys) != 0 && replacedAt(p)) {
            return;
        }
        if ((here & m_keys.valueKeys) != 0) {
            m_sweep.starts.push_back({p, EditedPieces::kInFile,
                                      static_cast<KeySet::Mask>(here & m_keys.valueKeys),
                                      m_captures.end(p)});
        }
    }

    std::string_view m_file;
    const Rewriter& m_rewriter;
    ElementTexts& m_elements;
    const PassKeys& m_keys;
    bool m_readHere;
    KeySet::Mask m_searched; // the keys whose element texts the sweep's search takes
    ElementSearch m_captures;
    CommentState m_comments;
    FileSweep m_sweep;
};

FileSweep captureAndRewrite(std::string_view file, const Rewriter& rewriter,
                            ElementTexts& elements) {
    return FileSweeper(file, rewriter, elements).run();
}

} // namespace

Session::Session(std::string path) : m_path(std::move(path)) {}

bool Session::setValue(std::size_t setting, std::string_view value) {
    if (setting >= kSettingCount || !isSafeValue(value)) {
        return false;
    }
    userChange(setting, value, true);
    return true;
}

bool Session::revert(std::size_t setting) {
    if (setting >= kSettingCount || !captured(kSettings[setting].line)) {
        return false;
    }
    userChange(setting, fileValue(setting).value_or(std::string_view()), false);
    return true;
}

void Session::userChange(std::size_t setting, std::string_view value, bool changed) {
    const std::string before = m_values[setting];
    m_values[setting] = value;
    m_changed.set(setting, changed);
    m_settled = false;
    m_dropped.clear();
    if (m_recorder) {
        m_recorder->changed(setting, before, m_values[setting]);
    }
    if (m_changeListener) {
        m_changeListener(setting);
    }
}

void Session::readText(std::string text) {
    m_file = Document(std::move(text));
    m_hasRead = true;
    m_captured = {};
    rewriteCaptureAndRead();
}

std::optional<std::string_view> Session::fileValue(std::size_t setting) const {
    const std::string_view element = capturedText(kSettings[setting].line);
    if (element.empty()) {
        return std::nullopt;
    }
    const AttributeMarker marker[] = {valueMarker(kSettings[setting])};
    std::optional<std::string_view> value[1];
    lastAttributes(element, marker, value);
    return value[0];
}

bool Session::pending(std::size_t setting) const {
    return m_changed.test(setting) && m_found[setting] && captured(kSettings[setting].line) &&
           fileValue(setting).value_or(std::string_view()) != m_values[setting];
}

std::size_t Session::pendingCount() const {
    std::size_t count = 0;
    for (std::size_t s = 0; s < kSettingCount; ++s) {
        count += pending(s) ? 1u : 0u;
    }
    return count;
}

std::array<std::string, kLineCount> Session::fillLines() const {
    std::array<std::array<std::string_view, 9>, kLineCount> values{};
    for (std::size_t s = 0; s < kSettingCount; ++s) {
        const SettingSpec& spec = kSettings[s];
        auto& slots = values[static_cast<std::size_t>(spec.line)];
        slots[spec.placeholder - 1u] = m_values[s];
        if (spec.placeholder2 != 0) {
            slots[spec.placeholder2 - 1u] = m_values[s];
        }
    }
    std::array<std::string, kLineCount> filled;
    for (std::size_t i = 0; i < kLineCount; ++i) {
        filled[i] =
            compiledTemplate(static_cast<Line>(i))
                .fill(std::span(values[i]).first(static_cast<std::size_t>(kLines[i].values)));
    }
    return filled;
}

Session::ChainInput::ChainInput(const Session& session) : filled(session.fillLines()) {
    for (std::size_t i = 0; i < kLineCount; ++i) {
        captured[i] = session.m_captured[i];
        lines[i] = filled[i];
    }
}

Document Session::rewrite(const Document& file) const {
    const ChainInput in(*this);
    std::string edited;
    if (!rewriteChain(file.text(), in.captured, in.lines, edited)) {
        return file; // shares the text
    }
    return Document(std::move(edited));
}

FileStatus Session::pass() {
    std::string text;
    const FileStatus read = readDocumentText(m_path, text);
    m_lastRead = read;
    if (read.error == FileError::Missing) {
        return read;
    }
    // A pass is a function of the file document, the captured element texts
    // and the setting values. When the previous pass changed none of the last
    // two and the file holds the same bytes, this pass would give the same
    // result again: the editor's usual pass, every 500 ms, on an unchanged file.
    if (m_settled && (!read.ok() || (m_hasRead && text == m_file.text()))) {
        return read;
    }
    if (read.ok()) {
        m_file = Document(std::move(text));
        m_hasRead = true;
    }
    // A pending change survives a pass unless its element was changed in
    // the file: then the pass reads that element's values from the file.
    std::vector<std::pair<std::size_t, std::string>> held;
    for (std::size_t s = 0; s < kSettingCount; ++s) {
        if (pending(s)) {
            held.emplace_back(s, m_values[s]);
        }
    }
    m_settled = !rewriteCaptureAndRead();
    for (const auto& [s, value] : held) {
        if (!m_found[s] || m_values[s] != value) {
            m_dropped.push_back(s);
            if (m_recorder) {
                m_recorder->dropped(kSettings[s].line);
            }
        }
    }
    return read;
}

bool Session::keepCaptures(const std::array<std::string_view, kLineCount>& captured) {
    bool changed = false;
    for (std::size_t i = 0; i < kLineCount; ++i) {
        if (!captured[i].empty() && m_captured[i] != captured[i]) {
            m_captured[i] = captured[i];
            changed = true;
        }
    }
    return changed;
}

bool Session::readValues(const ElementTexts& elements) {
    static const LineMarkers markers;
    bool changed = false;
    for (std::size_t line = 0; line < kLineCount; ++line) {
        const LineMarkers::OfLine& of = markers.lines[line];
        std::array<std::optional<std::string_view>, LineMarkers::kMax> found{};
        for (const std::string_view element : elements[line]) {
            markers.sets[line]->lastValues(element, std::span(found).first(of.count));
        }
        for (std::size_t i = 0; i < of.count; ++i) {
            const std::size_t s = of.setting[i];
            const std::optional<std::string_view> v = found[i];
            const bool swatch = of.swatch[i];
            bool& wasFound = swatch ? m_swatchFound[s] : m_found[s];
            std::string& held = swatch ? m_swatch[s] : m_values[s];
            changed = changed || wasFound != v.has_value() || (v && held != *v);
            wasFound = v.has_value();
            if (v) {
                held = *v;
            }
        }
    }
    return changed;
}

bool Session::rewriteCaptureAndRead() {
    const ChainInput in(*this);
    const Rewriter rewriter(in.captured, in.lines);
    const std::string_view file = m_file.text();
    ElementTexts elements;
    Captures captured{};
    if (rewriter.mode() == Rewriter::Mode::Literal) {
        std::string edited = rewriter.literal(file);
        m_edited.setWhole(edited == file ? m_file : Document(std::move(edited)));
        captured = capture(file);
        readElements(m_edited.document().text(), elements);
    } else {
        FileSweep sweep = captureAndRewrite(file, rewriter, elements);
        captured = sweep.captured;
        const bool replaces = rewriter.mode() == Rewriter::Mode::Sweep;
        m_edited.setPieces(m_file, std::move(sweep.replacements), in.captured, in.filled);
        if (replaces) {
            m_edited.readElements(passKeys().set, sweep.starts, elements);
        }
    }
    m_capturedAny = false;
    for (const std::string_view c : captured) {
        m_capturedAny = m_capturedAny || !c.empty();
    }
    const bool capturesChanged = keepCaptures(captured);
    const bool valuesChanged = readValues(elements);
    return capturesChanged || valuesChanged;
}

const Document& Session::editedDocument() const {
    return m_edited.document();
}

FileStatus Session::save() {
    return saveOrPreview(nullptr);
}

FileStatus Session::textToSave(std::string& text) const {
    return saveOrPreview(&text);
}

FileStatus Session::saveOrPreview(std::string* preview) const {
    if (!m_hasRead) {
        // A file that every pass failed to read: its reason, not a wait.
        if (!m_lastRead.ok()) {
            return m_lastRead;
        }
        return {FileError::NotRead, 0, {}};
    }
    // A file without any known element (another format, another encoding)
    // would only gain line breaks: it is left alone.
    if (!m_capturedAny) {
        return {FileError::NoSettings, 0, {}};
    }
    // The file is read again under the save lock and rebuilt from the latest
    // captures.
    return lockedSave(
        [this](std::string&& text, Document& edited) {
            edited = rewrite(Document(std::move(text)));
            return FileStatus{};
        },
        preview);
}

FileStatus Session::lockedSave(const Rebuild& rebuild, std::string* preview) const {
    // A program that does not lock and changes the file before it is replaced
    // makes the save start again on the new bytes.
    FileStatus s;
    for (int attempt = 0; attempt < kSaveAttempts; ++attempt) {
        const SaveLock lock(m_path);
        std::string text;
        std::string bytes; // as on disk, for the backup
        FileStamp stamp;
        s = lock.read(text, stamp, m_backups != nullptr ? &bytes : nullptr);
        if (!s.ok()) {
            return s;
        }
        Document edited;
        if (s = rebuild(std::move(text), edited); !s.ok()) {
            return s;
        }
        if (preview != nullptr) {
            *preview = edited.text();
            return {};
        }
        // The backup is kept first and stays only once the file is replaced.
        s = saveWithBackup(m_path, bytes, edited.text(), stamp, m_backups);
        if (s.error != FileError::Changed) {
            return s;
        }
    }
    return s;
}

namespace {

// The value `setting` reads from `text`, as a pass reads the edited document.
std::optional<std::string_view> valueIn(const ElementTexts& elements, std::size_t setting) {
    const AttributeMarker marker[] = {valueMarker(kSettings[setting])};
    const AttributeMarkers markers(marker);
    std::optional<std::string_view> found[1];
    for (const std::string_view element :
         elements[static_cast<std::size_t>(kSettings[setting].line)]) {
        markers.lastValues(element, found);
    }
    return found[0];
}

} // namespace

FileStatus Session::saveChanges(std::span<const Change> changes, std::vector<ReadBack>& notApplied,
                                std::string* preview) {
    return lockedSave(
        [&](std::string&& text, Document& edited) -> FileStatus {
            notApplied.clear();
            // A first pass on this file: nothing is rewritten, every value is the file's.
            readText(std::move(text));
            if (!m_capturedAny) {
                return {FileError::NoSettings, 0, {}};
            }
            for (const Change& c : changes) {
                if (!captured(kSettings[c.setting].line)) {
                    notApplied.push_back({c.setting, true, false, {}});
                }
            }
            if (!notApplied.empty()) {
                return {FileError::NotApplied, 0, {}};
            }
            for (const Change& c : changes) {
                if (!setValue(c.setting, c.value)) {
                    return {FileError::NotApplied, 0, {}};
                }
            }
            edited = rewrite(m_file);
            ElementTexts elements;
            readElements(edited.text(), elements);
            for (const Change& c : changes) {
                const std::optional<std::string_view> v = valueIn(elements, c.setting);
                if (!v || *v != c.value) {
                    notApplied.push_back(
                        {c.setting, false, v.has_value(), std::string(v.value_or(""))});
                }
            }
            if (!notApplied.empty()) {
                return {FileError::NotApplied, 0, {}};
            }
            return {};
        },
        preview);
}

} // namespace vyx
