// Literal searches over a document text, each in one sweep: element texts of
// several keys and the values of several attributes. Every comparison is an exact, case-sensitive
// byte comparison; nothing is trimmed, folded or decoded.
#pragma once

#include <algorithm>
#include <array>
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

// A comment starts at p.
inline bool startsComment(std::string_view text, std::size_t p) {
    // Byte by byte: this runs at every '<' of a sweep, and most of them are
    // told apart by the byte after it without a library call.
    return p + kCommentStart.size() <= text.size() && text[p] == '<' && text[p + 1] == '!' &&
           text[p + 2] == '-' && text[p + 3] == '-';
}

// At a '<' of `text` that starts a comment: the position just after the
// comment. Anywhere else: p.
inline std::size_t pastComment(std::string_view text, std::size_t p) {
    if (!startsComment(text, p)) {
        return p;
    }
    const std::size_t end = findFrom(text, kCommentEnd, p + kCommentStart.size());
    return end == std::string_view::npos ? text.size() : end + kCommentEnd.size();
}

// Whether a '<' that a sweep meets lies in a comment, worked out only when
// asked. A sweep that visits every '<' of the text in order reports each
// comment start it meets (started) and asks about the '<' it needs (inside):
// in a file most '<' start no search key and need no answer, so the comments
// before them are never searched for their ends. The answer is the one of a
// sweep that skips every comment with pastComment.
//
// A '<' at q lies in a comment exactly when the first "-->" after the last
// "<!--" before it (at s) ends after q: every comment that starts at or
// before s ends by then, and one that holds s ends there too, unless its
// "-->" overlaps the "<!--" at s ("<!-->", "<!--->"); for those the comments
// are followed from the last place known to be outside of them.
class CommentState {
public:
    explicit CommentState(std::string_view text) : m_text(text) {}

    // A '<' at p that starts a comment (startsComment), met after every
    // position reported or asked about before.
    void started(std::size_t p) { m_last = p; }

    // Whether the '<' at q, met after every position reported or asked about
    // before and starting no comment itself, lies in a comment.
    bool inside(std::size_t q) {
        if (q < m_until) {
            return true;
        }
        m_outside = std::max(m_outside, m_until);
        if (m_last == kNone || m_last < m_outside) {
            m_outside = q;
            return false;
        }
        const std::string_view from = m_text.substr(m_last);
        if (from.starts_with("<!-->") || from.starts_with("<!--->")) {
            return followComments(q);
        }
        // The first "-->" after the "<!--" at m_last, searched among the
        // bytes before q (no "-->" holds the '<' at q) from where the last
        // search of this start ended.
        if (m_searchedFor != m_last) {
            m_searchedFor = m_last;
            m_searchedTo = m_last + kCommentStart.size();
        }
        const bool closed =
            findFrom(m_text.substr(0, q), kCommentEnd, m_searchedTo) != std::string_view::npos;
        m_searchedTo = q - (kCommentEnd.size() - 1);
        if (closed) {
            m_outside = q;
        }
        return !closed;
    }

    // After inside(q) said yes: the end of the comment that holds q, where a
    // sweep may go on (no '<' before it starts a comment or an element). It
    // is the end of the first "-->" after q: none ends between the start of
    // that comment and q, and none starts at a '<'.
    std::size_t endOf(std::size_t q) {
        if (q >= m_until) {
            const std::size_t end = findFrom(m_text, kCommentEnd, q + 1);
            m_until = end == std::string_view::npos ? m_text.size() : end + kCommentEnd.size();
        }
        return m_until;
    }

private:
    static constexpr std::size_t kNone = std::string_view::npos;

    // The comments from m_outside on, each skipped as pastComment does.
    bool followComments(std::size_t q) {
        for (std::size_t c = findFrom(m_text, kCommentStart, m_outside); c < q;
             c = findFrom(m_text, kCommentStart, m_outside)) {
            const std::size_t end = pastComment(m_text, c);
            if (end > q) {
                m_until = end;
                return true;
            }
            m_outside = end;
        }
        m_outside = q;
        return false;
    }

    std::string_view m_text;
    std::size_t m_last = kNone; // the last comment start reported
    std::size_t m_outside = 0;  // outside every comment, and every comment before it ended
    std::size_t m_until = 0;    // the end of a comment known to hold the last '<' asked about
    std::size_t m_searchedFor = kNone; // the start whose "-->" was searched up to m_searchedTo
    std::size_t m_searchedTo = 0;
};

// The first occurrence of a marker that begins at or after a position, for
// positions asked about in increasing order: a search that found the marker
// at m answers every later position up to m without looking again, so the
// searches of a whole sweep look at each byte of the text about once. A
// position before the last one asked about is searched afresh.
class NextMarker {
public:
    NextMarker(std::string_view text, std::string_view marker) : m_text(text), m_marker(marker) {}

    std::size_t at(std::size_t from) {
        if (from < m_from || from > m_at) {
            m_from = from;
            m_at = findFrom(m_text, m_marker, from);
        }
        return m_at;
    }

private:
    std::string_view m_text;
    std::string_view m_marker;
    std::size_t m_from = std::string_view::npos; // m_at is the first occurrence at or after it
    std::size_t m_at = 0;
};

// Where the element texts of a text end and whether they reach into a
// comment, for keys asked about in text order.
//
// The first "/>" at or after the end of a key is the first one after its '<':
// a key holds no '/'. The element text of a key at p that ends at b reaches
// into a comment exactly when the first "<!--" after p begins before b: one
// that begins before b lies wholly before it, as no byte of "<!--" is one of
// "/>", and none begins at p, where a key does.
//
// So does the element text of every key occurrence after p and before that
// comment start c: the same "/>" ends it and the same comment lies in it.
// None of them takes any text, and a sweep can go on at c.
class ElementEnds {
public:
    explicit ElementEnds(std::string_view text)
        : m_ends(text, kElementEnd), m_comments(text, kCommentStart) {}

    // The first "/>" after the '<' of a key at p, or npos.
    std::size_t end(std::size_t p) { return m_ends.at(p + 1); }
    // Whether text from the key at p up to `before` holds the start of a comment.
    bool commentBefore(std::size_t p, std::size_t before) { return m_comments.at(p + 1) < before; }
    // Where a sweep that met a key at p goes on: the comment start that its
    // element text reaches into, or p + 1.
    std::size_t next(std::size_t p) {
        const std::size_t b = end(p);
        const std::size_t c = b == std::string_view::npos ? b : m_comments.at(p + 1);
        return c < b ? c : p + 1;
    }

private:
    NextMarker m_ends;
    NextMarker m_comments;
};

// An attribute start marker `name="` followed by `after` (a colour prefix,
// or nothing).
struct AttributeMarker {
    std::string_view name;
    std::string_view after;
};

// For each marker, the last value the block search (marker, '"') finds in an
// element text, stored into out[i]; a marker with no value leaves out[i] as
// it was, so that reading several element texts in turn keeps the last value
// of all. Names are not empty; at most 32 markers. Every marker ends in `="`
// (or `="` + after), so one sweep over the `="` of the element finds every
// marker occurrence, and the byte before each `="` tells at once which
// markers may end there.
class AttributeMarkers {
public:
    static constexpr std::size_t kMax = 32;
    using Mask = std::uint32_t;

    explicit AttributeMarkers(std::span<const AttributeMarker> markers)
        : m_count(std::min(markers.size(), kMax)) {
        for (std::size_t i = 0; i < m_count; ++i) {
            m_markers[i] = markers[i];
            m_byLast[static_cast<unsigned char>(markers[i].name.back())] |=
                static_cast<Mask>(1u << i);
            // The name's last eight bytes (or all of it), as they stand in
            // the eight bytes before its `="`.
            const std::string_view name = markers[i].name;
            const std::size_t tail = std::min(name.size(), sizeof(std::uint64_t));
            std::memcpy(reinterpret_cast<char*>(&m_tail[i]) + sizeof(std::uint64_t) - tail,
                        name.data() + name.size() - tail, tail);
            std::memset(reinterpret_cast<char*>(&m_tailMask[i]) + sizeof(std::uint64_t) - tail,
                        0xff, tail);
        }
    }

    void lastValues(std::string_view element,
                    std::span<std::optional<std::string_view>> out) const {
        // Earliest start of the marker's next occurrence; only the markers'
        // entries are cleared, as most element texts of a repetitive file
        // are short.
        std::size_t next[kMax];
        std::fill_n(next, m_count, std::size_t{0});
        Mask done = 0; // a start without a closing quote ended its search
        const char* const base = element.data();
        auto at = [&](std::size_t q) {
            for (Mask m = m_byLast[static_cast<unsigned char>(base[q - 1])] & ~done; m != 0;
                 m &= m - 1) {
                const auto i = static_cast<std::size_t>(std::countr_zero(m));
                const AttributeMarker& mk = m_markers[i];
                if (q < mk.name.size()) {
                    continue;
                }
                const std::size_t start = q - mk.name.size();
                if (start < next[i]) {
                    continue;
                }
                examined(mk.name.size() + mk.after.size());
                const std::size_t from = q + 2 + mk.after.size();
                if (!nameEndsAt(i, base, q) || from > element.size() ||
                    !sameBytes(base + q + 2, mk.after)) {
                    continue;
                }
                const std::size_t end = findFrom(element, '"', from);
                if (end == std::string_view::npos) {
                    done |= static_cast<Mask>(1u << i);
                    continue;
                }
                out[i] = element.substr(from, end - from);
                next[i] = end + 1;
            }
        };
        // Every `="` of the element, left to right; q > 0 since a `="` at
        // the very start ends no name.
        const std::size_t size = element.size();
        std::size_t p = 0;
#if defined(__SSE2__)
        for (; p + 17 <= size; p += 16) {
            for (unsigned mask = pairMask16(base + p, '=', '"'); mask != 0; mask &= mask - 1) {
                if (const std::size_t q = p + static_cast<std::size_t>(std::countr_zero(mask));
                    q > 0) {
                    at(q);
                }
            }
        }
#endif
        for (; p + 1 < size; ++p) {
            if (base[p] == '=' && base[p + 1] == '"' && p > 0) {
                at(p);
            }
        }
        examined(size);
    }

private:
    // Whether marker i's name ends at q (q >= its length): its last eight
    // bytes compared at once, then the rest.
    bool nameEndsAt(std::size_t i, const char* base, std::size_t q) const {
        const std::string_view name = m_markers[i].name;
        if (q < sizeof(std::uint64_t)) {
            return sameBytes(base + q - name.size(), name);
        }
        std::uint64_t word = 0;
        std::memcpy(&word, base + q - sizeof word, sizeof word);
        return (word & m_tailMask[i]) == m_tail[i] &&
               (name.size() <= sizeof word ||
                sameBytes(base + q - name.size(), name.substr(0, name.size() - sizeof word)));
    }

    std::array<AttributeMarker, kMax> m_markers{};
    std::size_t m_count;
    Mask m_byLast[256] = {};
    std::uint64_t m_tail[kMax] = {};
    std::uint64_t m_tailMask[kMax] = {};
};

// The same for one element text and markers given once.
inline void lastAttributes(std::string_view element, std::span<const AttributeMarker> markers,
                           std::span<std::optional<std::string_view>> out) {
    AttributeMarkers(markers).lastValues(element, out);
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
            const std::size_t head = std::min(key.size(), sizeof(std::uint64_t));
            std::memcpy(&m_head[m_count], key.data(), head);
            std::memset(&m_headMask[m_count], 0xff, head);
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
        // The first eight bytes of the text compared with each key's at once,
        // where the text has eight bytes left.
        std::uint64_t word = 0;
        const bool whole = text.size() - p >= sizeof word;
        if (whole) {
            std::memcpy(&word, text.data() + p, sizeof word);
        }
        for (unsigned m = m_bySecond[static_cast<unsigned char>(text[p + 1])] & wanted; m != 0;
             m &= m - 1) {
            const auto k = static_cast<std::size_t>(std::countr_zero(m));
            const std::string_view key = m_keys[k];
            examined(key.size());
            const bool match =
                whole ? (word & m_headMask[k]) == m_head[k] &&
                            (key.size() <= sizeof word ||
                             (text.size() - p >= key.size() &&
                              sameBytes(text.data() + p + sizeof word, key.substr(sizeof word))))
                      : text.substr(p).starts_with(key);
            if (match) {
                here |= static_cast<Mask>(1u << k);
            }
        }
        return here;
    }

private:
    std::string_view m_keys[kMax] = {};
    std::uint64_t m_head[kMax] = {};     // each key's first eight bytes (fewer: zero after them)
    std::uint64_t m_headMask[kMax] = {}; // which bytes of m_head are the key's
    std::size_t m_count = 0;
    Mask m_bySecond[256] = {};
};

// The element text search of several keys, fed in text order with the
// positions where keys start outside comments: it gives each key exactly the
// element texts of the block search (key, "/>", inclusive) that stay out of
// comments.
class ElementSearch {
public:
    ElementSearch(std::string_view text, const KeySet& keys)
        : m_text(text), m_keys(keys), m_ends(text) {}

    // fn(key, elementText) for each key of `here` (the keys starting at p)
    // whose search takes this occurrence.
    template <class Fn> void at(std::size_t p, KeySet::Mask here, Fn&& fn) {
        for (unsigned m = here & ~m_done; m != 0; m &= m - 1) {
            const auto k = static_cast<std::size_t>(std::countr_zero(m));
            if (p < m_next[k]) {
                continue; // inside the key's previous element text
            }
            const std::size_t b = m_ends.end(p);
            if (b == std::string_view::npos) {
                m_done |= static_cast<KeySet::Mask>(1u << k); // no end marker: the search ends
                continue;
            }
            if (m_ends.commentBefore(p, b)) {
                // No element text: it takes none of the text after it, and
                // the key's next occurrence after the comment (a section tag
                // with a comment before its inner element) starts its own.
                continue;
            }
            fn(k, m_text.substr(p, b + kElementEnd.size() - p));
            m_next[k] = b + kElementEnd.size();
        }
    }
    bool finished() const { return m_done == m_keys.all(); }
    // The first "/>" after the '<' of a key at p, or npos.
    std::size_t end(std::size_t p) { return m_ends.end(p); }
    // Whether every key of `here` (the keys starting at p) lies inside the
    // element text that its own search took last, so that it takes nothing.
    bool allInside(std::size_t p, KeySet::Mask here) const {
        for (unsigned m = here; m != 0; m &= m - 1) {
            if (p >= m_next[static_cast<std::size_t>(std::countr_zero(m))]) {
                return false;
            }
        }
        return true;
    }
    // Where a sweep that met keys at p goes on (ElementEnds::next): the key
    // occurrences it passes over take nothing.
    std::size_t next(std::size_t p) { return m_ends.next(p); }

private:
    std::string_view m_text;
    const KeySet& m_keys;
    ElementEnds m_ends;
    std::size_t m_next[KeySet::kMax] = {};
    KeySet::Mask m_done = 0;
};

} // namespace vyx
