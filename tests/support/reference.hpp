// The rules of the file format written the plain way: one block search per
// key and marker, the template fill character by character, the document's
// lines split one break at a time. The engine does the same work in single
// sweeps; its tests and the fuzzer check it against these.
#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "core/scan.hpp"
#include "core/search.hpp"
#include "core/settings.hpp"
#include "core/templates.hpp"

namespace vyx::reference {

// Calls fn(block) for every start...end block of `text`, left to right.
// After a block the next start marker is looked for after its end marker, so
// blocks never overlap. A start marker with no end marker after it ends the
// search. With `inclusive` the block holds both markers, otherwise only the
// (possibly empty) text between them. Markers must not be empty.
template <class Fn>
void forEachBlock(std::string_view text, std::string_view start, std::string_view end,
                  bool inclusive, Fn&& fn) {
    std::size_t a = text.find(start);
    while (a != std::string_view::npos) {
        const std::size_t b = text.find(end, a + start.size());
        if (b == std::string_view::npos) {
            return;
        }
        if (inclusive) {
            fn(text.substr(a, b + end.size() - a));
        } else {
            fn(text.substr(a + start.size(), b - a - start.size()));
        }
        a = text.find(start, b + end.size());
    }
}

// The last block of a block search, if there is one.
std::optional<std::string_view> lastBlock(std::string_view text, std::string_view start,
                                          std::string_view end, bool inclusive);

// The value of an attribute in an element text: the text between `marker`
// (name=") and the next double quote; the last occurrence wins.
std::optional<std::string_view> lastAttribute(std::string_view element, std::string_view marker);

// The marker texts of a setting: `attribute="` and, for colours, the swatch
// marker `attribute="` + prefix.
std::string markerText(const AttributeMarker& marker);
std::string valueMarker(std::size_t setting);
std::string swatchMarker(std::size_t setting);

// The comments of `text`, each from its "<!--" through its "-->" (to the end
// of the text when it is never closed), found one after the other from the
// start of the text.
std::vector<std::string_view> comments(std::string_view text);

// True when position `at` of `text` lies inside one of its comments.
bool insideComment(std::string_view text, std::size_t at);

// The element texts of one key: the block search (key, "/>", inclusive)
// counting only key occurrences outside comments, and keeping only the blocks
// that hold no comment start; after a block that holds one, the next key
// occurrence is looked for after the key, not after the block.
std::vector<std::string_view> elementTexts(std::string_view text, std::string_view key);

// Every occurrence of `from` outside comments replaced by `to`, left to right;
// the scan resumes after the inserted text.
std::string replaceOutsideComments(std::string_view text, std::string_view from,
                                   std::string_view to);

// The rewriting chain: one replaceOutsideComments per line, in line order.
std::string rewriteChain(std::string_view text,
                         const std::array<std::string_view, kLineCount>& captured,
                         const std::array<std::string_view, kLineCount>& filled);

// Element texts of several search keys in one left-to-right sweep of the
// engine's element search: fn(keyIndex, elementText) in text order, for each
// key exactly what elementTexts gives.
template <class Fn>
void forEachElement(std::string_view text, std::span<const std::string_view> keys, Fn&& fn) {
    const KeySet set(keys);
    ElementSearch search(text, set);
    forEachByte(text, '<', [&](std::size_t p) {
        if (const std::size_t past = pastComment(text, p); past != p) {
            return past;
        }
        search.at(p, set.at(text, p, set.all()), fn);
        return search.finished() ? std::string_view::npos : p + 1;
    });
}

// Fills %1..%N of `lineTemplate` with values[0..N-1]; "%%" gives "%", a
// placeholder followed by another digit is left as it is, and a missing value
// is the empty text. Values are inserted verbatim: a "%2" inside a value stays.
std::string fillTemplate(std::string_view lineTemplate, std::span<const std::string_view> values);

// Every line's template filled from the setting values.
std::array<std::string, kLineCount> fillLines(const std::array<std::string, kSettingCount>& values);

// The lines of a document text (each without its CR LF).
std::vector<std::string_view> documentLines(std::string_view documentText);

} // namespace vyx::reference
