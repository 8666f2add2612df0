/*
 * Holds the edited document either as one finished text or as the file with its replacements and
 * filled lines. setPieces stores the pieces and document() joins them on the first request, while
 * readElements finds the element texts without that join, walking key starts and replacements
 * together. It reads what the latest setPieces stored, which setWhole does not refresh.
 */
#include "core/edited_pieces.hpp"

#include <bit>
#include <cstddef>

namespace vyx {

void EditedPieces::setWhole(Document edited) {
    m_replacements.clear();
    m_edited = std::move(edited);
    m_editedBuilt = true;
}

void EditedPieces::setPieces(const Document& file, std::vector<Rewriter::Replacement> replacements,
                             const std::array<std::string_view, kLineCount>& captured,
                             const std::array<std::string, kLineCount>& filled) {
    m_file = file;
    m_replacements = std::move(replacements);
    // Of the captured texts only the lengths are kept; they tell how much of the file each
    // replacement covers.
    for (std::size_t i = 0; i < kLineCount; ++i) {
        m_replacedLength[i] = captured[i].size();
    }
    m_filledLines = filled;
    // Without replacements the edited document shares the file's text and there is nothing left to
    // build.
    m_edited = m_replacements.empty() ? m_file : Document();
    m_editedBuilt = m_replacements.empty();
}

const Document& EditedPieces::document() const {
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

void EditedPieces::readElements(const KeySet& keys, std::span<const KeyStart> starts,
                                ElementTexts& elements) {
    constexpr auto kValueKeys = static_cast<KeySet::Mask>((1u << kLineCount) - 1);
    m_joined.clear();
    const std::string_view file = m_file.text();
    ElementEnds ends(file);
    std::array<std::size_t, kLineCount> next{}; // per value key, in edited positions
    KeySet::Mask done = 0;
    std::size_t passed = 0;   // replacements before the current start
    std::ptrdiff_t shift = 0; // how far they moved the text after them
    for (const KeyStart& s : starts) {
        // The starts must come in file order, since `passed` never goes back. A replacement at
        // s.at itself is not counted yet: it moves only the text after it. If 10 captured bytes
        // before a start at 100 became 14, `shift` is 4 and `q` is 104.
        while (passed < m_replacements.size() && m_replacements[passed].at < s.at) {
            const Rewriter::Replacement& r = m_replacements[passed++];
            shift += static_cast<std::ptrdiff_t>(m_filledLines[r.line].size()) -
                     static_cast<std::ptrdiff_t>(m_replacedLength[r.line]);
        }
        const auto q = static_cast<std::size_t>(static_cast<std::ptrdiff_t>(s.at) + shift);
        const bool isFilled = s.replacement != kInFile;
        const std::string_view filledHere =
            isFilled ? std::string_view(m_filledLines[m_replacements[s.replacement].line])
                     : std::string_view();
        const KeySet::Mask here = isFilled ? keys.at(filledHere, 0, kValueKeys) : s.keys;
        // Each round takes the lowest set bit as the key index, and m &= m - 1 clears it.
        for (unsigned m = here & ~done; m != 0; m &= m - 1) {
            const auto k = static_cast<std::size_t>(std::countr_zero(m));
            if (q < next[k]) {
                continue; // inside the key's previous element text
            }
            // A filled line holds no comment, and no comment reaches from the
            // file into one (it starts with '<').
            std::string_view element;
            if (isFilled) {
                const std::size_t keyEnd = keys.key(k).size();
                element = filledHere.substr(0, findFrom(filledHere, kElementEnd, keyEnd) + 2);
            } else {
                // File text counts only up to the next replacement, because the captured bytes
                // from there on are not in the edited document.
                const std::size_t limit =
                    passed < m_replacements.size() ? m_replacements[passed].at : file.size();
                const std::size_t b = s.end;
                if (b != std::string_view::npos && b < limit) {
                    if (ends.commentBefore(s.at, b)) {
                        continue; // no element text: the key's next occurrence starts its own
                    }
                    element = file.substr(s.at, b + kElementEnd.size() - s.at);
                } else if (passed < m_replacements.size()) {
                    if (ends.commentBefore(s.at, limit)) {
                        continue;
                    }
                    // A deque leaves its strings in place as it grows, so the views already handed
                    // out in `elements` still hold.
                    m_joined.push_back(std::string(file.substr(s.at, limit - s.at)) +
                                       m_filledLines[m_replacements[passed].line]);
                    element = m_joined.back();
                    examined(element.size()); // copied
                } else {
                    // No replacement lies ahead and the file has no further end marker, so later
                    // starts of this key are skipped too.
                    done |= static_cast<KeySet::Mask>(1u << k); // no end marker
                    continue;
                }
            }
            elements[k].push_back(element);
            // A 30-byte element at 104 sets this to 134, and a start of the same key at 120 is
            // then passed over.
            next[k] = q + element.size();
        }
    }
}

} // namespace vyx
