// Finding every occurrence of one byte in a text. The engine's sweeps visit
// every '<' (or CR) of a file, and in a configuration file those stand a few
// dozen bytes apart: testing sixty-four bytes at once and walking the matches of
// each block costs far less than one library search per match.
#pragma once

#include <atomic>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace vyx {

namespace detail {
inline std::atomic<std::size_t*> searchMeter{nullptr};
} // namespace detail

// Counts the bytes that the engine's searches look at while it lives: each
// sweep over a text, each search for a marker, each comparison with a key or
// an attribute name. Tests bound the work of a pass with it. One meter at a
// time, read on the thread that searched; with none, a search pays one
// relaxed load.
class SearchMeter {
public:
    SearchMeter() { detail::searchMeter.store(&m_bytes, std::memory_order_relaxed); }
    ~SearchMeter() { detail::searchMeter.store(nullptr, std::memory_order_relaxed); }
    SearchMeter(const SearchMeter&) = delete;
    SearchMeter& operator=(const SearchMeter&) = delete;
    std::size_t bytes() const { return m_bytes; }

private:
    std::size_t m_bytes = 0;
};

// `bytes` more looked at.
inline void examined(std::size_t bytes) {
    if (std::size_t* meter = detail::searchMeter.load(std::memory_order_relaxed)) {
        *meter += bytes;
    }
}

#if defined(__SSE2__)
// Bit i is set when at[i] == c, for the 64 bytes from `at`.
inline std::uint64_t byteMask64(const char* at, char c) {
    const __m128i needle = _mm_set1_epi8(c);
    const auto* v = reinterpret_cast<const __m128i*>(at);
    const __m128i e0 = _mm_cmpeq_epi8(_mm_loadu_si128(v), needle);
    const __m128i e1 = _mm_cmpeq_epi8(_mm_loadu_si128(v + 1), needle);
    const __m128i e2 = _mm_cmpeq_epi8(_mm_loadu_si128(v + 2), needle);
    const __m128i e3 = _mm_cmpeq_epi8(_mm_loadu_si128(v + 3), needle);
    if (_mm_movemask_epi8(_mm_or_si128(_mm_or_si128(e0, e1), _mm_or_si128(e2, e3))) == 0) {
        return 0;
    }
    return static_cast<std::uint64_t>(static_cast<unsigned>(_mm_movemask_epi8(e0))) |
           static_cast<std::uint64_t>(static_cast<unsigned>(_mm_movemask_epi8(e1))) << 16 |
           static_cast<std::uint64_t>(static_cast<unsigned>(_mm_movemask_epi8(e2))) << 32 |
           static_cast<std::uint64_t>(static_cast<unsigned>(_mm_movemask_epi8(e3))) << 48;
}
#endif

#if defined(__SSE2__)
// For the 64 bytes from `at`: bit i of `a` is set when at[i] is byte `a`, bit
// i of `followed` when at[i + 1] is byte `b` (the last bit looks at the byte
// after the block, which must exist).
struct PairMasks {
    std::uint64_t a;
    std::uint64_t followed;
};
inline PairMasks pairMasks(const char* at, char a, char b) {
    const __m128i va = _mm_set1_epi8(a);
    const __m128i vb = _mm_set1_epi8(b);
    std::uint64_t ma = 0;
    std::uint64_t mb = 0;
    for (int i = 0; i < 4; ++i) {
        const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(at) + i);
        ma |= static_cast<std::uint64_t>(
                  static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(v, va))))
              << (16 * i);
        mb |= static_cast<std::uint64_t>(
                  static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(v, vb))))
              << (16 * i);
    }
    return {ma, (mb >> 1) | (static_cast<std::uint64_t>(at[64] == b) << 63)};
}
#endif

// The first position at or after `from` of byte `a` that is followed by byte
// `b` (kFollowed) or is not (the end of the text counts as not `b`), or npos.
// Checks whole blocks without a branch per match.
template <bool kFollowed>
inline std::size_t firstOfPair(std::string_view text, char a, char b, std::size_t from) {
    const char* const base = text.data();
    const std::size_t size = text.size();
#if defined(__SSE2__)
    for (; from + 65 <= size; from += 64) {
        const PairMasks m = pairMasks(base + from, a, b);
        if (const std::uint64_t hits = m.a & (kFollowed ? m.followed : ~m.followed); hits != 0) {
            return from + static_cast<std::size_t>(std::countr_zero(hits));
        }
    }
#endif
    for (; from < size; ++from) {
        if (base[from] == a && (from + 1 < size && base[from + 1] == b) == kFollowed) {
            return from;
        }
    }
    return std::string_view::npos;
}

// A lone `a`: in a CR LF file every CR has its LF.
inline std::size_t firstUnpaired(std::string_view text, char a, char b, std::size_t from) {
    return firstOfPair<false>(text, a, b, from);
}

// `a` followed by `b`. Library searches look for the first byte alone and
// compare at each of its occurrences; a "<!--" among many '<' costs one such
// comparison per '<'.
inline std::size_t firstPair(std::string_view text, char a, char b, std::size_t from) {
    return firstOfPair<true>(text, a, b, from);
}

// Whether the bytes from `at` are those of `s`. The texts a sweep compares
// (keys, attribute names) are short, and most differ at once: they are
// compared here, byte by byte, in place of a library call.
inline bool sameBytes(const char* at, std::string_view s) {
    if (s.size() > 32) {
        return std::memcmp(at, s.data(), s.size()) == 0;
    }
    for (const char c : s) {
        if (*at++ != c) {
            return false;
        }
    }
    return true;
}

#if defined(__SSE2__)
// Bit i is set when at[i] is byte `a` and at[i + 1] byte `b`, for the 16
// positions from `at` (17 bytes are read).
inline unsigned pairMask16(const char* at, char a, char b) {
    const __m128i x = _mm_loadu_si128(reinterpret_cast<const __m128i*>(at));
    const __m128i y = _mm_loadu_si128(reinterpret_cast<const __m128i*>(at + 1));
    return static_cast<unsigned>(_mm_movemask_epi8(
        _mm_and_si128(_mm_cmpeq_epi8(x, _mm_set1_epi8(a)), _mm_cmpeq_epi8(y, _mm_set1_epi8(b)))));
}
#endif

// text.find(c, from) for from < text.size(), not counted: the first sixteen
// bytes in place, where the byte looked for mostly is (the quote after a
// value), then the library's search.
inline std::size_t findByte(std::string_view text, char c, std::size_t from) {
    const char* const base = text.data();
    const std::size_t size = text.size();
#if defined(__SSE2__)
    if (from + 16 <= size) {
        const auto mask = static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(
            _mm_loadu_si128(reinterpret_cast<const __m128i*>(base + from)), _mm_set1_epi8(c))));
        if (mask != 0) {
            return from + static_cast<std::size_t>(std::countr_zero(mask));
        }
        from += 16;
        if (from == size) {
            return std::string_view::npos;
        }
    }
#endif
    if (size - from < 16) {
        for (; from < size; ++from) {
            if (base[from] == c) {
                return from;
            }
        }
        return std::string_view::npos;
    }
    const void* at = std::memchr(base + from, c, size - from);
    return at == nullptr ? std::string_view::npos
                         : static_cast<std::size_t>(static_cast<const char*>(at) - base);
}

// text.find(marker, from), counted: the bytes up to the end of the match, or
// to the end of the text. Every place where the marker's first two bytes
// stand is found a block at a time and only those are compared further, so a
// text full of near matches ("--" everywhere, looking for "-->") costs no
// more than one without: most searches of a sweep end within a few bytes
// (the "/>" of a short element, the quote after a value), and the first
// block is small.
std::size_t findFromFar(std::string_view text, std::string_view marker, std::size_t from);

inline std::size_t findFrom(std::string_view text, std::string_view marker, std::size_t from) {
#if defined(__SSE2__)
    // A two-byte marker within the next sixteen bytes: found here, in place.
    if (marker.size() == 2 && from + 17 <= text.size()) {
        if (const unsigned mask = pairMask16(text.data() + from, marker[0], marker[1]); mask != 0) {
            const std::size_t hit = from + static_cast<std::size_t>(std::countr_zero(mask));
            examined(hit + 2 - from);
            return hit;
        }
    }
#endif
    return findFromFar(text, marker, from);
}

#if defined(__SSE2__)
// A marker of more than two bytes that starts within the sixteen bytes at
// `from`: its place, or npos.
inline std::size_t nearLongMarker(std::string_view text, std::string_view marker,
                                  std::size_t from) {
    const char* const base = text.data();
    for (unsigned mask = pairMask16(base + from, marker[0], marker[1]); mask != 0;
         mask &= mask - 1) {
        const std::size_t j = from + static_cast<std::size_t>(std::countr_zero(mask));
        if (sameBytes(base + j + 2, marker.substr(2))) {
            return j;
        }
    }
    return std::string_view::npos;
}

// The first candidate of `mask` (its bits count from `at`) that is a match:
// at or before `last`, and followed by `rest`. False when there is none, or
// when the candidates pass `last`.
inline bool firstMatch(const char* base, std::uint64_t mask, std::size_t at, std::size_t last,
                       std::string_view rest, std::size_t& hit) {
    for (; mask != 0; mask &= mask - 1) {
        const std::size_t j = at + static_cast<std::size_t>(std::countr_zero(mask));
        if (j > last) {
            return false;
        }
        if (sameBytes(base + j + 2, rest)) {
            hit = j;
            return true;
        }
    }
    return false;
}
#endif

// A marker of two or more bytes from `from`, which leaves room for it.
inline std::size_t findPair(std::string_view text, std::string_view marker, std::size_t from) {
    const std::size_t size = text.size();
    const std::size_t last = size - marker.size(); // the last place a match can start
    const char* const base = text.data();
    const char a = marker[0];
    const char b = marker[1];
    const std::string_view rest = marker.substr(2);
    std::size_t hit = std::string_view::npos;
    std::size_t i = from;
#if defined(__SSE2__)
    if (i + 17 <= size && !firstMatch(base, pairMask16(base + i, a, b), i, last, rest, hit)) {
        for (i += 16; i + 65 <= size; i += 64) {
            const PairMasks pm = pairMasks(base + i, a, b);
            if (firstMatch(base, pm.a & pm.followed, i, last, rest, hit)) {
                break;
            }
        }
    }
#endif
    for (; hit == std::string_view::npos && i <= last; ++i) {
        if (base[i] == a && base[i + 1] == b && sameBytes(base + i + 2, rest)) {
            hit = i;
        }
    }
    return hit;
}

// findFrom past its first block.
inline std::size_t findFromFar(std::string_view text, std::string_view marker, std::size_t from) {
    const std::size_t size = text.size();
    const std::size_t m = marker.size();
#if defined(__SSE2__)
    // A longer marker that starts within the next sixteen bytes.
    if (m > 2 && from + 16 + m <= size) {
        if (const std::size_t j = nearLongMarker(text, marker, from); j != std::string_view::npos) {
            examined(j + m - from);
            return j;
        }
    }
#endif
    std::size_t hit = std::string_view::npos;
    if (m == 1 && from < size) {
        hit = findByte(text, marker[0], from);
    } else if (m != 0 && m <= size && from <= size - m) {
        hit = findPair(text, marker, from);
    } else if (m == 0 && from <= size) {
        hit = from;
    }
    const std::size_t end = hit == std::string_view::npos ? size : hit + m;
    examined(end > from ? end - from : 0);
    return hit;
}
inline std::size_t findFrom(std::string_view text, char c, std::size_t from) {
    const std::size_t hit = from < text.size() ? findByte(text, c, from) : std::string_view::npos;
    const std::size_t end = hit == std::string_view::npos ? text.size() : hit + 1;
    examined(end > from ? end - from : 0);
    return hit;
}

// Calls next = fn(p) for every position p of byte `c` in `text` at or after
// the position the previous call returned (0 at first), left to right. fn
// returns where the search goes on (at least p + 1), or npos to stop it.
template <class Fn> void forEachByte(std::string_view text, char c, Fn&& fn) {
    examined(text.size()); // at most once each
    const char* const base = text.data();
    const std::size_t size = text.size();
    std::size_t from = 0;
#if defined(__SSE2__)
    auto maskOf = [&](std::size_t at) { return byteMask64(base + at, c); };
    std::size_t block = 0;
    while (block + 64 <= size) {
        std::uint64_t mask = maskOf(block);
        std::size_t after = block + 64;
        while (mask != 0) {
            const std::size_t p = block + static_cast<std::size_t>(std::countr_zero(mask));
            mask &= mask - 1;
            if (p < from) {
                continue;
            }
            from = fn(p);
            if (from == std::string_view::npos) {
                return;
            }
            if (from >= after) {
                after = from; // jump past the blocks the caller skipped
                break;
            }
        }
        block = after;
    }
    from = from > block ? from : block;
#endif
    while (from < size) {
        const void* hit = std::memchr(base + from, c, size - from);
        if (hit == nullptr) {
            return;
        }
        from = fn(static_cast<std::size_t>(static_cast<const char*>(hit) - base));
    }
}

} // namespace vyx
