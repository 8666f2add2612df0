#include "core/session.hpp"

#include <bit>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <optional>
#include <span>
#include <vector>

#include "core/scan.hpp"
#include "core/search.hpp"

namespace vyx {

namespace {

// Search keys of one sweep: the value key of every line, then the minimap's
// own capture key (every other line captures with its value key).
constexpr std::size_t kMinimapCaptureKey = kLineCount;

std::array<std::string_view, kLineCount + 1> sweepKeys() {
    std::array<std::string_view, kLineCount + 1> keys{};
    for (std::size_t i = 0; i < kLineCount; ++i) {
        keys[i] = kLines[i].valueKey;
    }
    keys[kMinimapCaptureKey] = spec(Line::minimap).captureKey;
    return keys;
}

std::size_t captureKeyIndex(std::size_t line) {
    return kLines[line].captureKey == kLines[line].valueKey ? line : kMinimapCaptureKey;
}

// A captured element text is what a later pass replaces. One that holds a
// further '<' spans other markup (an element that is not self-closing runs on
// to a later "/>"), and replacing it would delete that markup: it is skipped.
bool capturable(std::string_view element) {
    return element.find('<', 1) == std::string_view::npos;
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
    LineMarkers() {
        for (std::size_t s = 0; s < kSettingCount; ++s) {
            OfLine& of = lines[static_cast<std::size_t>(kSettings[s].line)];
            of.markers[of.count] = {kSettings[s].attribute, {}};
            of.setting[of.count++] = s;
            if (kSettings[s].kind == Kind::Colour) {
                of.markers[of.count] = {kSettings[s].attribute, kSettings[s].prefix};
                of.swatch[of.count] = true;
                of.setting[of.count++] = s;
            }
        }
    }
};

} // namespace

Session::Session(std::string path) : m_path(std::move(path)) {}

bool Session::setValue(std::size_t setting, std::string_view value) {
    if (setting >= kSettingCount || !isSafeValue(value)) {
        return false;
    }
    m_values[setting] = value;
    m_settled = false;
    return true;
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
    m_settled = !rewriteCaptureAndRead();
    return read;
}

namespace {

// The keys of the pass's sweeps: which of them read values, which capture.
struct PassKeys {
    std::array<std::string_view, kLineCount + 1> list = sweepKeys();
    KeySet set{list};
    KeySet::Mask valueKeys = 0;   // bits 0..9
    KeySet::Mask captureKeys = 0; // the value keys that also capture, and the minimap's own
    PassKeys() {
        for (std::size_t line = 0; line < kLineCount; ++line) {
            valueKeys |= static_cast<KeySet::Mask>(1u << line);
            captureKeys |= static_cast<KeySet::Mask>(1u << captureKeyIndex(line));
        }
    }
};

} // namespace

bool Session::rewriteCaptureAndRead() {
    static const PassKeys keys;
    const ChainInput in(*this);
    const Rewriter rewriter(in.captured, in.lines);
    const std::string_view file = m_file.text();

    std::array<std::vector<std::string_view>, kLineCount> elements;
    std::deque<std::string> joined; // element texts that run from the file into a filled line
    std::array<std::string_view, kLineCount> capturedNow{};
    auto capture = [&](std::size_t key, std::string_view element) {
        // A captured element text is what a later pass replaces.
        if (capturable(element)) {
            capturedNow[key == kMinimapCaptureKey ? static_cast<std::size_t>(Line::minimap) : key] =
                element;
        }
    };
    auto read = [&](std::size_t key, std::string_view element) {
        elements[key].push_back(element);
    };

    if (rewriter.mode() == Rewriter::Mode::Literal) {
        std::string edited = rewriter.literal(file);
        m_edited = edited == file ? m_file : Document(std::move(edited));
        m_editedBuilt = true;
        ElementSearch captures(file, keys.set);
        ElementSearch values(m_edited.text(), keys.set);
        forEachByte(file, '<', [&](std::size_t p) {
            captures.at(p, keys.set.at(file, p, keys.captureKeys), capture);
            return p + 1;
        });
        const std::string_view edited2 = m_edited.text();
        forEachByte(edited2, '<', [&](std::size_t p) {
            values.at(p, keys.set.at(edited2, p, keys.valueKeys), read);
            return p + 1;
        });
    } else {
        // One sweep over the file finds the replacements, the captures, and
        // where value keys start. The edited document differs from the file
        // only inside replacements, and a key never reaches into one (both the
        // captured and the filled text start with '<' and hold no other), so
        // the value keys of the edited document start exactly at those places
        // and at the starts of the filled lines.
        struct Start {
            std::size_t at;          // in the file
            std::size_t replacement; // index into `replacements`, or npos
        };
        std::vector<Rewriter::Replacement> replacements;
        std::vector<Start> starts;
        ElementSearch captures(file, keys.set);
        forEachByte(file, '<', [&](std::size_t p) {
            const KeySet::Mask here = keys.set.at(file, p, keys.captureKeys | keys.valueKeys);
            captures.at(p, here & keys.captureKeys, capture);
            // A captured text starts with its line's capture key.
            const std::size_t line =
                rewriter.mode() == Rewriter::Mode::Sweep && (here & keys.captureKeys) != 0
                    ? rewriter.replacedAt(file, p)
                    : Rewriter::kNone;
            if (line != Rewriter::kNone) {
                replacements.push_back({p, line});
                starts.push_back({p, replacements.size() - 1});
            } else if ((here & keys.valueKeys) != 0) {
                starts.push_back({p, std::string_view::npos});
            }
            return p + 1;
        });
        // The edited document is the file with the replacements; it is put
        // together only when someone asks for it (Save builds its own), and
        // the values are read from the pieces it is made of: an element text
        // of the edited document lies in the file before the next
        // replacement, or is a filled line, or runs from the file into the
        // next filled line, whose "/>" is its only one.
        m_replacements = std::move(replacements);
        for (std::size_t i = 0; i < kLineCount; ++i) {
            m_replacedLength[i] = in.captured[i].size();
        }
        m_edited = m_replacements.empty() ? m_file : Document();
        m_editedBuilt = m_replacements.empty();

        std::array<std::size_t, kLineCount> next{}; // per value key, in edited positions
        KeySet::Mask done = 0;
        std::size_t passed = 0;   // replacements before the current start
        std::ptrdiff_t shift = 0; // how far they moved the text after them
        for (const Start& s : starts) {
            while (passed < m_replacements.size() && m_replacements[passed].at < s.at) {
                const Rewriter::Replacement& r = m_replacements[passed++];
                shift += static_cast<std::ptrdiff_t>(in.lines[r.line].size()) -
                         static_cast<std::ptrdiff_t>(m_replacedLength[r.line]);
            }
            const auto q = static_cast<std::size_t>(static_cast<std::ptrdiff_t>(s.at) + shift);
            const bool isFilled = s.replacement != std::string_view::npos;
            const std::string_view filledHere =
                isFilled ? in.lines[m_replacements[s.replacement].line] : std::string_view();
            const KeySet::Mask here = isFilled ? keys.set.at(filledHere, 0, keys.valueKeys)
                                               : keys.set.at(file, s.at, keys.valueKeys);
            for (unsigned m = here & ~done; m != 0; m &= m - 1) {
                const auto k = static_cast<std::size_t>(std::countr_zero(m));
                if (q < next[k]) {
                    continue; // inside the key's previous element text
                }
                const std::size_t keyEnd = keys.set.key(k).size();
                std::string_view element;
                if (isFilled) {
                    element = filledHere.substr(0, filledHere.find(kElementEnd, keyEnd) + 2);
                } else {
                    const std::size_t limit =
                        passed < m_replacements.size() ? m_replacements[passed].at : file.size();
                    const std::size_t b = file.find(kElementEnd, s.at + keyEnd);
                    if (b != std::string_view::npos && b < limit) {
                        element = file.substr(s.at, b + kElementEnd.size() - s.at);
                    } else if (passed < m_replacements.size()) {
                        joined.push_back(std::string(file.substr(s.at, limit - s.at)) +
                                         std::string(in.lines[m_replacements[passed].line]));
                        element = joined.back();
                    } else {
                        done |= static_cast<KeySet::Mask>(1u << k); // no end marker
                        continue;
                    }
                }
                read(k, element);
                next[k] = q + element.size();
            }
        }
        m_filledLines = in.filled;
    }

    bool changed = false;
    for (std::size_t i = 0; i < kLineCount; ++i) {
        if (!capturedNow[i].empty() && m_captured[i] != capturedNow[i]) {
            m_captured[i] = capturedNow[i];
            changed = true;
        }
    }
    static const LineMarkers markers;
    for (std::size_t line = 0; line < kLineCount; ++line) {
        const LineMarkers::OfLine& of = markers.lines[line];
        std::array<std::optional<std::string_view>, LineMarkers::kMax> found{};
        for (const std::string_view element : elements[line]) {
            lastAttributes(element, std::span(of.markers).first(of.count),
                           std::span(found).first(of.count));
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

const Document& Session::editedDocument() const {
    if (!m_editedBuilt) {
        std::array<std::string_view, kLineCount> filled{};
        for (std::size_t i = 0; i < kLineCount; ++i) {
            filled[i] = m_filledLines[i];
        }
        m_edited =
            Document(Rewriter::apply(m_file.text(), m_replacements, m_replacedLength, filled));
        m_editedBuilt = true;
    }
    return m_edited;
}

FileStatus Session::save() {
    if (!m_hasRead) {
        return {FileError::NotRead, 0, {}};
    }
    std::string text;
    const FileStatus read = readDocumentText(m_path, text);
    if (!read.ok()) {
        return read;
    }
    const Document edited = rewrite(Document(std::move(text)));
    return writeFileSafely(m_path, edited.text());
}

} // namespace vyx
