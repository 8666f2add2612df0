// Configuration files of a chosen size for the benchmarks: the reference
// document with long comment lines and unknown elements between its lines,
// so that every known element is still there once, spread over the file.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace vyx::bench {

inline constexpr std::string_view kFillerComment =
    "\t\t<!-- a long comment line the editor carries along unchanged, with some words "
    "and a path ./images/none.png -->\r\n";
inline constexpr std::string_view kFillerElement =
    "\t\t<unknownElement first=\"0x123456\" second=\"some text\" third=\"12\" fourth=\"true\" "
    "fifth=\"./images/other.png\"/>\r\n";

// `reference` is a CR LF document; the result is about `size` bytes (never
// less than the reference itself).
inline std::string generatedConfig(std::string_view reference, std::size_t size) {
    std::vector<std::string_view> lines;
    for (std::size_t from = 0; from <= reference.size();) {
        const std::size_t end = reference.find("\r\n", from);
        lines.push_back(reference.substr(from, end == std::string_view::npos ? end : end - from));
        if (end == std::string_view::npos) {
            break;
        }
        from = end + 2;
    }
    const std::size_t gaps = lines.size() - 1;
    const std::size_t pair = kFillerComment.size() + kFillerElement.size();
    const std::size_t extra = size > reference.size() ? size - reference.size() : 0;
    std::size_t left = extra / pair; // filler pairs still to place
    std::string out;
    out.reserve(reference.size() + left * pair + 2);
    for (std::size_t i = 0; i < lines.size(); ++i) {
        out.append(lines[i]);
        if (i == gaps) {
            break;
        }
        out.append("\r\n");
        for (std::size_t n = left / (gaps - i); n > 0; --n, --left) {
            out.append(kFillerComment).append(kFillerElement);
        }
    }
    return out;
}

} // namespace vyx::bench
