// The edited document of a pass, kept as the pieces it is made of: the file
// document, the places where the rewriting chain replaces a captured text, and
// the filled lines put there. The values are read from the pieces; the
// document as one text is put together only when someone asks for it (Save
// builds its own).
#pragma once

#include <array>
#include <cstddef>
#include <deque>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "core/document.hpp"
#include "core/search.hpp"
#include "core/templates.hpp"

namespace vyx {

// Per line, the element texts its value key finds in the edited document, in
// document order.
using ElementTexts = std::array<std::vector<std::string_view>, kLineCount>;

class EditedPieces {
public:
    // A place in the file where a value key starts: a '<' of the file text, or
    // the start of a replacement (whose filled line then holds the key).
    struct KeyStart {
        std::size_t at;          // in the file
        std::size_t replacement; // index into the replacements, or kInFile
        // For a '<' of the file text: the value keys that start there and the
        // first "/>" after it (npos when there is none), as the sweep that
        // found it saw them.
        KeySet::Mask keys = 0;
        std::size_t end = std::string_view::npos;
    };
    static constexpr std::size_t kInFile = std::string_view::npos;

    // The edited document is this one text (the chain run literally, or no
    // replacement at all).
    void setWhole(Document edited);
    // The edited document is `file` with these replacements, in file order, of
    // the captured texts by the filled lines.
    void setPieces(const Document& file, std::vector<Rewriter::Replacement> replacements,
                   const std::array<std::string_view, kLineCount>& captured,
                   const std::array<std::string, kLineCount>& filled);

    // The edited document as one text.
    const Document& document() const;

    // The element texts of the value keys (keys 0..kLineCount-1 of `keys`, key
    // k being line k's) in the edited document of setPieces, from the places
    // where they start. Exactly what a search of each key over document()
    // gives: an element text lies in the file before the next replacement, or
    // is a filled line, or runs from the file into the next filled line, whose
    // "/>" is its only one. The texts stay valid until the next setPieces.
    void readElements(const KeySet& keys, std::span<const KeyStart> starts, ElementTexts& elements);

private:
    Document m_file;
    std::vector<Rewriter::Replacement> m_replacements;
    std::array<std::size_t, kLineCount> m_replacedLength{};
    std::array<std::string, kLineCount> m_filledLines;
    std::deque<std::string> m_joined; // element texts that run from the file into a filled line
    mutable Document m_edited;
    mutable bool m_editedBuilt = true;
};

} // namespace vyx
