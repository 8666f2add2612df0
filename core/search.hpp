// Literal searches over a document text, each in one sweep: element texts of
// several keys and the values of several attributes. Every comparison is an exact, case-sensitive
// byte comparison; nothing is trimmed, folded or decoded.
#pragma once

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstring>
#include <optional>
#include <span>
#include <string_view>

#include "core/scan.hpp"

namespace vyx {

inline constexpr std::string_view kElementEnd = "/>";
inline constexpr std::string_view kAttributeEnd = "\"";

// Text inside a comment is never an element: it is not captured, not
// rewritten and not read. A comment runs from a "<!--" that is not itself
// inside a comment to the end of the first "-->" after it, or to the end of
// the text when it is never closed. A search key inside a comment starts
// nothing, and an element text that would hold the start of a comment (its
// "/>" lies inside or after it) is no element text: the search goes on at the
// key's next occurrence, not after that "/>".
inline constexpr std::string_view kCommentStart = "<!--";
inline constexpr std::string_view kCommentEnd = "-->";

// At a '<' of `text` that starts a comment: the position just after the
// comment. Anywhere else: p.
inline std::size_t pastComment(std::string_view text, std::size_t p) {
    // Byte by byte: this runs at every '<' of a sweep, and most of them are
    // told apart by the byte after it without a library call.
    if (p + kCommentStart.size() > text.size() || text[p] != '<' || text[p + 1] != '!' ||
        text[p + 2] != '-' || text[p + 3] != '-') {
        return p;
    }
    const std::size_t end = text.find(kCommentEnd, p + kCommentStart.size());
    return end == std::string_view::npos ? text.size() : end + kCommentEnd.size();
}

// An element text that reaches into a comment.
inline bool reachesIntoComment(std::string_view element) {
    return element.find(kCommentStart) != std::string_view::npos;
}

// An attribute start marker `name="` followed by `after` (a colour prefix,
// or nothing).
struct AttributeMarker {
    std::string_view name;
    std::string_view after;
};

// For each marker, the last value the block search (marker, '"') finds in
// `element`, stored into out[i]; a marker with no value leaves out[i] as it
// was, so that calling this on several element texts in turn keeps the last
// value of all. Names are not empty. Every marker ends in `="` (or `="` + after), so one sweep over
// the `="` of the element finds every marker occurrence. At most 32 markers.
inline void lastAttributes(std::string_view element, std::span<const AttributeMarker> markers,
                           std::span<std::optional<std::string_view>> out) {
    constexpr std::size_t kMax = 32;
    std::size_t next[kMax] = {}; // earliest start of the marker's next occurrence
    bool done[kMax] = {};        // a start without a closing quote ended its search
    const std::size_t count = std::min(markers.size(), kMax);
    for (std::size_t q = element.find("=\""); q != std::string_view::npos;
         q = element.find("=\"", q + 1)) {
        const std::string_view rest = element.substr(q + 2);
        for (std::size_t i = 0; i < count; ++i) {
            const AttributeMarker& m = markers[i];
            // The byte before `="` tells most markers apart at once.
            if (done[i] || q < m.name.size() || element[q - 1] != m.name.back()) {
                continue;
            }
            const std::size_t start = q - m.name.size();
            if (start < next[i] || element.substr(start, m.name.size()) != m.name ||
                !rest.starts_with(m.after)) {
                continue;
            }
            const std::size_t from = q + 2 + m.after.size();
            const std::size_t end = element.find('"', from);
            if (end == std::string_view::npos) {
                done[i] = true;
                continue;
            }
            out[i] = element.substr(from, end - from);
            next[i] = end + 1;
        }
    }
}

// Search keys of an element search, with, for each byte after a '<', the
// keys that may start there: most '<' of a file start no key at all. Every
// key starts with '<' and is at least two bytes long; at most sixteen keys.
class KeySet {
public:
    static constexpr std::size_t kMax = 16;
    using Mask = std::uint16_t;

    explicit KeySet(std::span<const std::string_view> keys) {
        for (const std::string_view key : keys.first(std::min(keys.size(), kMax))) {
            m_bySecond[static_cast<unsigned char>(key[1])] |= static_cast<Mask>(1u << m_count);
            m_keys[m_count++] = key;
        }
    }
    std::string_view key(std::size_t k) const { return m_keys[k]; }
    Mask all() const { return static_cast<Mask>((1u << m_count) - 1); }

    // The keys among `wanted` that start at `p`, a '<' of `text`.
    Mask at(std::string_view text, std::size_t p, Mask wanted) const {
        if (p + 1 >= text.size()) {
            return 0;
        }
        Mask here = 0;
        for (unsigned m = m_bySecond[static_cast<unsigned char>(text[p + 1])] & wanted; m != 0;
             m &= m - 1) {
            const auto k = static_cast<std::size_t>(std::countr_zero(m));
            if (text.substr(p).starts_with(m_keys[k])) {
                here |= static_cast<Mask>(1u << k);
            }
        }
        return here;
    }

private:
    std::string_view m_keys[kMax] = {};
    std::size_t m_count = 0;
    Mask m_bySecond[256] = {};
};

// The element text search of several keys, fed in text order with the
// positions where keys start outside comments: it gives each key exactly the
// element texts of the block search (key, "/>", inclusive) that stay out of
// comments.
class ElementSearch {
public:
    ElementSearch(std::string_view text, const KeySet& keys) : m_text(text), m_keys(keys) {}

    // fn(key, elementText) for each key of `here` (the keys starting at p)
    // whose search takes this occurrence.
    template <class Fn> void at(std::size_t p, KeySet::Mask here, Fn&& fn) {
        for (unsigned m = here & ~m_done; m != 0; m &= m - 1) {
            const auto k = static_cast<std::size_t>(std::countr_zero(m));
            if (p < m_next[k]) {
                continue; // inside the key's previous element text
            }
            const std::size_t b = m_text.find(kElementEnd, p + m_keys.key(k).size());
            if (b == std::string_view::npos) {
                m_done |= static_cast<KeySet::Mask>(1u << k); // no end marker: the search ends
                continue;
            }
            const std::string_view element = m_text.substr(p, b + kElementEnd.size() - p);
            if (reachesIntoComment(element)) {
                // No element text: it takes none of the text after it, and
                // the key's next occurrence after the comment (a section tag
                // with a comment before its inner element) starts its own.
                continue;
            }
            fn(k, element);
            m_next[k] = b + kElementEnd.size();
        }
    }
    bool finished() const { return m_done == m_keys.all(); }

private:
    std::string_view m_text;
    const KeySet& m_keys;
    std::size_t m_next[KeySet::kMax] = {};
    KeySet::Mask m_done = 0;
};

} // namespace vyx
