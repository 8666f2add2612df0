// Literal searches over a document text: the block search, element texts and
// attribute values. Every comparison is an exact, case-sensitive byte
// comparison; nothing is trimmed, folded or decoded.
#pragma once

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstring>
#include <optional>
#include <span>
#include <string_view>

#include "scan.hpp"

namespace vyx {

inline constexpr std::string_view kElementEnd = "/>";
inline constexpr std::string_view kAttributeEnd = "\"";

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
inline std::optional<std::string_view> lastBlock(std::string_view text, std::string_view start,
                                                 std::string_view end, bool inclusive) {
    std::optional<std::string_view> last;
    forEachBlock(text, start, end, inclusive, [&](std::string_view b) { last = b; });
    return last;
}

// The value of an attribute in an element text: the text between
// `marker` (name=") and the next double quote; the last occurrence wins.
inline std::optional<std::string_view> lastAttribute(std::string_view element,
                                                     std::string_view marker) {
    return lastBlock(element, marker, kAttributeEnd, false);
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

// Element texts of several search keys in one left-to-right sweep over the
// '<' bytes of `text`. For each key the results are exactly those of the block
// search (key, "/>", inclusive): fn(keyIndex, elementText) is called in text
// order. Every key must start with '<' and be at least two bytes long; at
// most sixteen keys.
template <class Fn>
void forEachElement(std::string_view text, std::span<const std::string_view> keys, Fn&& fn) {
    constexpr std::size_t kMaxKeys = 16;
    std::size_t next[kMaxKeys] = {}; // earliest position a key may match again
    // Keys by the byte after their '<': most '<' of a file start no key at all.
    std::uint16_t bySecond[256] = {};
    std::uint16_t live = 0;
    std::size_t k = 0;
    for (const std::string_view key : keys.first(std::min(keys.size(), kMaxKeys))) {
        bySecond[static_cast<unsigned char>(key[1])] |= static_cast<std::uint16_t>(1u << k);
        live |= static_cast<std::uint16_t>(1u << k);
        ++k;
    }
    const char* const base = text.data();
    const std::size_t size = text.size();
    if (size < 2) {
        return;
    }
    forEachByte(text.substr(0, size - 1), '<', [&](std::size_t p) -> std::size_t {
        for (unsigned m = bySecond[static_cast<unsigned char>(base[p + 1])] & live; m != 0;
             m &= m - 1) {
            k = static_cast<std::size_t>(std::countr_zero(m));
            const std::string_view key = keys[k];
            if (p < next[k] || size - p < key.size() ||
                std::memcmp(base + p, key.data(), key.size()) != 0) {
                continue;
            }
            const std::size_t b = text.find(kElementEnd, p + key.size());
            if (b == std::string_view::npos) {
                live = static_cast<std::uint16_t>(live & ~(1u << k));
                continue;
            }
            fn(k, text.substr(p, b + kElementEnd.size() - p));
            next[k] = b + kElementEnd.size();
        }
        return live == 0 ? std::string_view::npos : p + 1;
    });
}

} // namespace vyx
