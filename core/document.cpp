#include "core/document.hpp"

#include "core/scan.hpp"

#include <string>

namespace vyx {

namespace {

// Position of the first CR at or after `from` that has no LF after it, or npos.
std::size_t firstLoneCr(std::string_view s, std::size_t from) {
    return firstUnpaired(s, '\r', '\n', from);
}

} // namespace

void toDocumentText(std::string& bytes) {
    std::size_t lone = firstLoneCr(bytes, 0);
    if (lone != std::string::npos) {
        std::string out;
        out.reserve(bytes.size() + bytes.size() / 16 + 2);
        std::size_t from = 0;
        while (lone != std::string::npos) {
            out.append(bytes, from, lone + 1 - from);
            out.push_back('\n');
            from = lone + 1;
            lone = firstLoneCr(bytes, from);
        }
        out.append(bytes, from, std::string::npos);
        bytes.swap(out);
    }
    if (!bytes.empty() && !bytes.ends_with("\r\n")) {
        bytes.append("\r\n");
    }
}

std::string documentText(std::string_view bytes) {
    std::string text(bytes);
    toDocumentText(text);
    return text;
}

} // namespace vyx
