// Files the game reads fine that are hard on a search: one piece of text
// repeated many times, of the kinds that make a naive element search go back
// over the same bytes again and again (search keys with no end before a
// comment, names that begin like a key, attributes given many times, many
// comment starts or ends, many quotes or "/>"). The repeated text goes in
// just before the reference document's friendlyIcon element and is followed
// by a comment, so that the first "/>" after it is that element's, and a
// pass that changes friendlyIcon replaces the element right after it.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "core/templates.hpp"

namespace vyx::bench {

struct Shape {
    std::string name;
    std::string open;  // once, before the repeated piece
    std::string piece; // repeated
    std::string close; // once, after it
};

// Every search key of the ten lines, each followed by `after`.
inline std::string everyKey(std::string_view after) {
    std::string out;
    for (const LineSpec& line : kLines) {
        out.append(line.captureKey).append(after);
        if (line.valueKey != line.captureKey) {
            out.append(line.valueKey).append(after);
        }
    }
    return out;
}

inline std::vector<Shape> pathologicalShapes() {
    return {
        {"name-like-key", "", "<selfX a=\"1\" ", ""},
        {"names-like-keys", "", everyKey("X a=\"1\" "), ""},
        {"keys-without-end", "", everyKey(" a=\"1\"\r\n"), ""},
        {"keys-in-one-element", "", "<self <friendlyIcon ", "/>"},
        {"repeated-attribute", "<friendlyIcon ", "fontSize=\"10\" color=\"0x1\" ", "/>"},
        {"attribute-without-quote", "<friendlyIcon ", "fontSize=\"10 color=\"0x1 ", "/>"},
        {"comment-starts", "", "<!--<self a=\"1\" ", ""},
        {"comments-between-keys", "", "<self a=\"1\" <!---->", ""},
        {"open-comment-starts", "", "<!--><self a=\"1\" ", ""},
        {"comment-ends", "", "--><self a=\"1\" ", ""},
        {"quotes", "<friendlyIcon ", "fontSize=\"\"\"\"\"\"\" ", "/>"},
        {"element-ends", "", "<self/>/>", ""},
    };
}

// The reference document (CR LF) with `shape` repeated in it until the
// result holds at least `size` bytes.
inline std::string pathologicalConfig(std::string_view reference, const Shape& shape,
                                      std::size_t size) {
    constexpr std::string_view kBefore = "\t\t<friendlyIcon";
    constexpr std::string_view kAfter = "\r\n\t\t<!-- the end of the repeated text -->\r\n";
    std::size_t at = reference.find(kBefore);
    at = at == std::string_view::npos ? reference.size() : at;
    std::string out(reference.substr(0, at));
    out.append(shape.open);
    const std::size_t tail = shape.close.size() + kAfter.size() + (reference.size() - at);
    while (out.size() + tail < size) {
        out.append(shape.piece);
    }
    out.append(shape.close).append(kAfter).append(reference.substr(at));
    return out;
}

} // namespace vyx::bench
