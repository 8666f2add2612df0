/*
 * Fills line templates with values and swaps captured lines of a document for filled ones outside
 * comments. A template is split into pieces once, and fill joins them with the values. For the
 * swap, the Rewriter constructor picks a mode: no change, one sweep from '<' to '<' that collects
 * replacements for apply, or a chain of full passes, one for each line. rewriteChain acts on that
 * mode.
 */
#include "core/templates.hpp"

#include "core/search.hpp"

#include "core/scan.hpp"

#include <cstring>
#include <optional>
#include <vector>

namespace vyx {

namespace {
bool isDigit(char c) {
    return c >= '0' && c <= '9';
}
} // namespace

CompiledTemplate::CompiledTemplate(std::string_view t) {
    // The pieces are views, so the text of t has to outlive the object, and "%" needs static
    // storage for the same reason.
    static constexpr std::string_view kPercent = "%";
    std::size_t literalStart = 0;
    auto add = [&](Piece piece) { m_pieces.push_back(piece); };
    auto flush = [&](std::size_t end) {
        if (end > literalStart) {
            add({t.substr(literalStart, end - literalStart), 0});
        }
    };
    for (std::size_t i = 0; i + 1 < t.size(); ++i) {
        if (t[i] != '%') {
            continue;
        }
        const char next = t[i + 1];
        if (next == '%') {
            flush(i);
            add({kPercent, 0});
            literalStart = i + 2;
            // Stepping over both bytes keeps the second '%' from starting a slot: "%%1" gives "%"
            // and then "1".
            ++i;
        } else if (next >= '1' && next <= '9' && (i + 2 == t.size() || !isDigit(t[i + 2]))) {
            // Only a single digit from 1 to 9 makes a slot; "%0" and "%12" stay as they stand.
            // "a%1b" gives the piece "a", slot 1 and, from the last flush, "b".
            flush(i);
            add({{}, static_cast<std::uint8_t>(next - '0')});
            literalStart = i + 2;
            ++i;
        }
    }
    flush(t.size());
}

std::string CompiledTemplate::fill(std::span<const std::string_view> values) const {
    // Slot 0 marks a literal and slot n takes values[n - 1]; a slot beyond the values given is
    // filled with nothing. Measuring and writing both go through here, so the reserved size fits.
    auto text = [&](const Piece& p) {
        return p.slot == 0               ? p.literal
               : p.slot <= values.size() ? values[p.slot - 1u]
                                         : std::string_view();
    };
    std::size_t size = 0;
    for (const Piece& p : m_pieces) {
        size += text(p).size();
    }
    std::string out;
    out.reserve(size);
    for (const Piece& p : m_pieces) {
        out.append(text(p));
    }
    return out;
}

const CompiledTemplate& compiledTemplate(Line line) {
    // Built on the first call and kept until the program ends, so the returned reference stays
    // valid. kLines has to follow the order of Line, whose value is the index.
    static const auto compiled = [] {
        std::array<std::optional<CompiledTemplate>, kLineCount> all;
        for (std::size_t i = 0; i < kLineCount; ++i) {
            all[i].emplace(kLines[i].lineTemplate);
        }
        return all;
    }();
    return *compiled[static_cast<std::size_t>(line)];
}

std::string replaceAll(std::string_view text, std::string_view from, std::string_view to) {
    std::string out;
    // An empty `from` would match without moving pos, and the loop would never end.
    if (from.empty()) {
        return std::string(text);
    }
    std::size_t pos = 0;
    for (std::size_t hit = text.find(from); hit != std::string_view::npos;
         hit = text.find(from, pos)) {
        out.append(text.substr(pos, hit - pos));
        out.append(to);
        pos = hit + from.size();
    }
    out.append(text.substr(pos));
    return out;
}

std::string replaceOutsideComments(std::string_view text, std::string_view from,
                                   std::string_view to) {
    std::string out;
    if (from.empty()) {
        return std::string(text);
    }
    std::size_t pos = 0;
    std::size_t comment = text.find(kCommentStart); // the next comment at or after pos
    for (std::size_t hit = text.find(from); hit != std::string_view::npos;
         hit = text.find(from, pos)) {
        // The comments that end before this occurrence are passed; when one
        // holds it, nothing inside that comment is replaced and the search
        // goes on after it.
        std::size_t past = 0;
        while (comment != std::string_view::npos && comment <= hit) {
            past = pastComment(text, comment);
            if (hit < past) {
                break;
            }
            comment = text.find(kCommentStart, past);
        }
        // Here the next comment either holds the occurrence or starts after it. In the first case
        // the text through the comment's end is copied unchanged.
        if (comment != std::string_view::npos && comment <= hit) {
            out.append(text.substr(pos, past - pos));
            pos = past;
            comment = text.find(kCommentStart, past);
            continue;
        }
        out.append(text.substr(pos, hit - pos));
        out.append(to);
        pos = hit + from.size();
    }
    out.append(text.substr(pos));
    return out;
}

std::string rewriteChainReference(std::string_view text,
                                  const std::array<std::string_view, kLineCount>& captured,
                                  const std::array<std::string_view, kLineCount>& filled) {
    std::string doc(text);
    // Each pass works on the result of the one before, so text put in for one line can be matched
    // by a later one: with A to B and then B to C, A ends as C.
    for (std::size_t i = 0; i < kLineCount; ++i) {
        doc = replaceOutsideComments(doc, captured[i], filled[i]);
    }
    return doc;
}

Rewriter::Rewriter(const std::array<std::string_view, kLineCount>& captured,
                   const std::array<std::string_view, kLineCount>& filled)
    : m_captured(captured), m_filled(filled) {
    for (std::size_t i = 0; i < kLineCount; ++i) {
        if (captured[i].empty()) {
            continue;
        }
        // The sweep finds captured lines only at a '<' and does not search filled text again, so a
        // '<' after the first byte of either text, or a captured line that does not begin with
        // one, calls for the chain. The minimum of 2 bytes lets replacedAt read the byte after
        // '<'.
        if (filled[i].find('<', 1) != std::string_view::npos ||
            captured[i].find('<', 1) != std::string_view::npos || captured[i][0] != '<' ||
            captured[i].size() < 2) {
            m_mode = Mode::Literal;
            return;
        }
        // Only lines whose text changes need finding.
        if (captured[i] != filled[i]) {
            m_active[m_activeCount++] = i;
        }
    }
    m_mode = m_activeCount == 0 ? Mode::Unchanged : Mode::Sweep;
}

std::size_t Rewriter::replacedAt(std::string_view text, std::size_t p) const {
    const std::string_view rest = text.substr(p);
    for (std::size_t a = 0; a < m_activeCount; ++a) {
        const std::string_view c = m_captured[m_active[a]];
        // The byte after '<' tells the lines apart before the whole text is compared.
        if (rest.size() >= c.size() && rest[1] == c[1] && rest.starts_with(c)) {
            return m_active[a];
        }
    }
    return kNone;
}

std::string Rewriter::apply(std::string_view text,
                            std::span<const Replacement> replacements) const {
    std::array<std::size_t, kLineCount> capturedLength{};
    for (std::size_t i = 0; i < kLineCount; ++i) {
        capturedLength[i] = m_captured[i].size();
    }
    return apply(text, replacements, capturedLength, m_filled);
}

std::string Rewriter::apply(std::string_view text, std::span<const Replacement> replacements,
                            const std::array<std::size_t, kLineCount>& capturedLength,
                            const std::array<std::string_view, kLineCount>& filled) {
    std::size_t size = text.size();
    for (const Replacement& r : replacements) {
        size += filled[r.line].size();
        size -= capturedLength[r.line];
    }
    std::string out;
    out.reserve(size);
    std::size_t from = 0;
    for (const Replacement& r : replacements) {
        // Replacements have to come in rising order without overlap; otherwise r.at - from would
        // wrap around.
        out.append(text.substr(from, r.at - from));
        out.append(filled[r.line]);
        from = r.at + capturedLength[r.line];
    }
    out.append(text.substr(from));
    return out;
}

std::string Rewriter::literal(std::string_view text) const {
    return rewriteChainReference(text, m_captured, m_filled);
}

// Sets `out` only when it returns true; on false the text stands as it is and `out` is left alone.
bool rewriteChain(std::string_view text, const std::array<std::string_view, kLineCount>& captured,
                  const std::array<std::string_view, kLineCount>& filled, std::string& out) {
    const Rewriter rewriter(captured, filled);
    if (rewriter.mode() == Rewriter::Mode::Literal) {
        std::string chained = rewriter.literal(text);
        if (chained == text) {
            return false;
        }
        out = std::move(chained);
        return true;
    }
    if (rewriter.mode() == Rewriter::Mode::Unchanged) {
        return false;
    }
    std::vector<Rewriter::Replacement> replacements;
    forEachByte(text, '<', [&](std::size_t p) {
        // The returned position is where the search goes on. Jumping past a comment leaves the
        // lines inside it untouched; jumping past a captured line gives the rising order without
        // overlap that apply needs.
        if (const std::size_t past = pastComment(text, p); past != p) {
            return past;
        }
        const std::size_t line = rewriter.replacedAt(text, p);
        if (line == Rewriter::kNone) {
            return p + 1;
        }
        replacements.push_back({p, line});
        return p + captured[line].size();
    });
    if (replacements.empty()) {
        return false;
    }
    out = rewriter.apply(text, replacements);
    return true;
}

} // namespace vyx
