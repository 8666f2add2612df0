/*
 * Finds blocks, comments and elements in a document text, fills the line templates from setting
 * values and swaps old lines for new ones. Comments are the shared ground: the element search and
 * the replacement both ask, for each hit, whether it lies inside one, and the list of comments is
 * built afresh every time, which keeps the code plain at the cost of speed. For a rewrite, the
 * output of `fillLines` can serve as the new texts of `rewriteChain`. Results given as string
 * views point into the caller's text, which must outlive them.
 */
#include "tests/support/reference.hpp"

namespace vyx::reference {

// Each block overwrites the one before, so the last remains; without a block the result is empty,
// which differs from a block of no characters.
std::optional<std::string_view> lastBlock(std::string_view text, std::string_view start,
                                          std::string_view end, bool inclusive) {
    std::optional<std::string_view> last;
    forEachBlock(text, start, end, inclusive, [&](std::string_view b) { last = b; });
    return last;
}

std::optional<std::string_view> lastAttribute(std::string_view element, std::string_view marker) {
    return lastBlock(element, marker, kAttributeEnd, false);
}

// A name `fill` with `#` after it gives `fill="#`; the closing quote is left out because the value
// follows.
std::string markerText(const AttributeMarker& marker) {
    return std::string(marker.name) + "=\"" + std::string(marker.after);
}

std::string valueMarker(std::size_t setting) {
    // The qualified name picks the engine's function, which takes the setting itself rather than
    // its index.
    return markerText(vyx::valueMarker(kSettings[setting]));
}

std::string swatchMarker(std::size_t setting) {
    return markerText(vyx::swatchMarker(kSettings[setting]));
}

std::string fillTemplate(std::string_view t, std::span<const std::string_view> values) {
    std::string out;
    for (std::size_t i = 0; i < t.size(); ++i) {
        // A zero stands in after the last character, so a lone "%" at the end matches no case and
        // is copied.
        const char next = i + 1 < t.size() ? t[i + 1] : '\0';
        if (t[i] == '%' && next == '%') {
            out += '%';
            // "%1" takes the first value, but in "%12" the "%" is copied and the digits follow as
            // plain text.
            ++i;
        } else if (t[i] == '%' && next >= '1' && next <= '9' &&
                   !(i + 2 < t.size() && t[i + 2] >= '0' && t[i + 2] <= '9')) {
            const auto slot = static_cast<std::size_t>(next - '1');
            if (slot < values.size()) {
                out += values[slot];
            }
            ++i;
        } else {
            out += t[i];
        }
    }
    return out;
}

std::array<std::string, kLineCount>
fillLines(const std::array<std::string, kSettingCount>& values) {
    std::array<std::string, kLineCount> filled;
    for (std::size_t line = 0; line < kLineCount; ++line) {
        // A placeholder is one digit from 1 to 9, hence nine slots; those no setting fills stay
        // empty.
        std::vector<std::string_view> slots(9);
        for (std::size_t s = 0; s < kSettingCount; ++s) {
            if (static_cast<std::size_t>(kSettings[s].line) == line) {
                slots[kSettings[s].placeholder - 1u] = values[s];
                // Zero means that the setting appears only once in its line.
                if (kSettings[s].placeholder2 != 0) {
                    slots[kSettings[s].placeholder2 - 1u] = values[s];
                }
            }
        }
        slots.resize(static_cast<std::size_t>(kLines[line].values));
        filled[line] = fillTemplate(kLines[line].lineTemplate, slots);
    }
    return filled;
}

// "a", CR LF, "b", CR LF gives two lines: the break at the end adds no empty third.
std::vector<std::string_view> documentLines(std::string_view text) {
    std::vector<std::string_view> lines;
    std::size_t from = 0;
    while (from < text.size()) {
        const std::size_t end = text.find("\r\n", from);
        lines.push_back(text.substr(from, end - from));
        from = end + 2;
    }
    return lines;
}

std::vector<std::string_view> comments(std::string_view text) {
    std::vector<std::string_view> out;
    for (std::size_t a = text.find("<!--"); a != std::string_view::npos;) {
        // The search starts after the four opening characters, so "<!-->" does not close itself
        // with its own dashes.
        const std::size_t e = text.find("-->", a + 4);
        const std::size_t end = e == std::string_view::npos ? text.size() : e + 3;
        out.push_back(text.substr(a, end - a));
        a = text.find("<!--", end);
    }
    return out;
}

bool insideComment(std::string_view text, std::size_t at) {
    for (const std::string_view c : comments(text)) {
        // Each comment is a view into `text`, so the pointer difference is its offset there.
        const auto start = static_cast<std::size_t>(c.data() - text.data());
        if (at >= start && at < start + c.size()) {
            return true;
        }
    }
    return false;
}

std::vector<std::string_view> elementTexts(std::string_view text, std::string_view key) {
    std::vector<std::string_view> out;
    auto nextKey = [&](std::size_t from) {
        std::size_t a = text.find(key, from);
        while (a != std::string_view::npos && insideComment(text, a)) {
            a = text.find(key, a + 1);
        }
        return a;
    };
    for (std::size_t a = nextKey(0); a != std::string_view::npos;) {
        const std::size_t b = text.find("/>", a + key.size());
        if (b == std::string_view::npos) {
            break;
        }
        const std::string_view element = text.substr(a, b + 2 - a);
        // The block ran across a comment, so its "/>" may belong to something else. With the key
        // `<a`, the text `<a <!-- --> <a/>` gives only `<a/>`, found by searching again just past
        // the first key.
        if (element.find("<!--") != std::string_view::npos) {
            a = nextKey(a + 1);
            continue;
        }
        out.push_back(element);
        a = nextKey(b + 2);
    }
    return out;
}

std::string replaceOutsideComments(std::string_view text, std::string_view from,
                                   std::string_view to) {
    // An empty text would be found at every position, so it counts as nothing to replace.
    if (from.empty()) {
        return std::string(text);
    }
    std::string out;
    std::size_t pos = 0;
    for (std::size_t hit = text.find(from); hit != std::string_view::npos;
         hit = text.find(from, hit + 1)) {
        // The search advances one character at a time, so hits overlapping a replaced one are
        // skipped here: "aa" in "aaa" is replaced once and the last "a" stays.
        if (hit < pos || insideComment(text, hit)) {
            continue;
        }
        out.append(text.substr(pos, hit - pos)).append(to);
        pos = hit + from.size();
    }
    return out.append(text.substr(pos));
}

std::string rewriteChain(std::string_view text,
                         const std::array<std::string_view, kLineCount>& captured,
                         const std::array<std::string_view, kLineCount>& filled) {
    std::string doc(text);
    for (std::size_t line = 0; line < kLineCount; ++line) {
        // Each line works on the result of the one before, so a text put in by an earlier line can
        // be matched by a later one.
        doc = replaceOutsideComments(doc, captured[line], filled[line]);
    }
    return doc;
}

} // namespace vyx::reference
