#include "session.hpp"

#include <optional>
#include <span>
#include <vector>

#include "search.hpp"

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

Document Session::rewrite(const Document& file) const {
    const std::array<std::string, kLineCount> filled = fillLines();
    std::array<std::string_view, kLineCount> captured{};
    std::array<std::string_view, kLineCount> lines{};
    for (std::size_t i = 0; i < kLineCount; ++i) {
        captured[i] = m_captured[i];
        lines[i] = filled[i];
    }
    std::string edited;
    if (!rewriteChain(file.text(), captured, lines, edited)) {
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
    m_edited = rewrite(m_file);
    m_settled = !captureAndRead();
    return read;
}

bool Session::captureAndRead() {
    bool changed = false;
    static const auto keys = sweepKeys();
    std::array<std::vector<std::string_view>, kLineCount> elements;
    std::array<std::string_view, kLineCount> capturedNow{};

    auto capture = [&](std::size_t key, std::string_view element) {
        if (key == kMinimapCaptureKey) {
            if (capturable(element)) {
                capturedNow[static_cast<std::size_t>(Line::minimap)] = element;
            }
        } else if (captureKeyIndex(key) == key && capturable(element)) {
            capturedNow[key] = element;
        }
    };

    // Captures search the file document and reads the edited one; when the
    // two are the same text one sweep serves both.
    const std::string_view file = m_file.text();
    if (m_edited.sharesTextWith(m_file)) {
        forEachElement(file, keys, [&](std::size_t key, std::string_view element) {
            capture(key, element);
            if (key < kLineCount) {
                elements[key].push_back(element);
            }
        });
    } else {
        forEachElement(file, keys, capture);
        forEachElement(
            m_edited.text(), std::span(keys).first(kLineCount),
            [&](std::size_t key, std::string_view element) { elements[key].push_back(element); });
    }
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
