// Windows entry point: the arguments come as UTF-16 and are handed on in
// UTF-8, and standard output is binary, so that what is printed is
// byte for byte what Linux prints (LF line ends, values as they are).
#include "cli/entry.hpp"

#include <cstdio>
#include <fcntl.h>
#include <initializer_list>
#include <io.h>
#include <string>
#include <vector>

namespace {

// UTF-8 of an argument. A lone surrogate, which UTF-16 text may hold but no
// character is, keeps its place as the three bytes UTF-8 would give it, so
// that it is refused like any other byte sequence that is not UTF-8 instead
// of turning into a replacement character.
std::string narrow(const wchar_t* w) {
    std::string s;
    for (; *w != 0; ++w) {
        char32_t c = static_cast<char16_t>(*w);
        if (c >= 0xD800 && c < 0xDC00 && w[1] >= 0xDC00 && w[1] < 0xE000) {
            c = 0x10000 + ((c - 0xD800) << 10) + (static_cast<char16_t>(w[1]) - 0xDC00u);
            ++w;
        }
        const auto byte = [&](char32_t b) { s.push_back(static_cast<char>(b)); };
        if (c < 0x80) {
            byte(c);
        } else if (c < 0x800) {
            byte(0xC0 | (c >> 6));
            byte(0x80 | (c & 0x3F));
        } else if (c < 0x10000) {
            byte(0xE0 | (c >> 12));
            byte(0x80 | ((c >> 6) & 0x3F));
            byte(0x80 | (c & 0x3F));
        } else {
            byte(0xF0 | (c >> 18));
            byte(0x80 | ((c >> 12) & 0x3F));
            byte(0x80 | ((c >> 6) & 0x3F));
            byte(0x80 | (c & 0x3F));
        }
    }
    return s;
}

} // namespace

int wmain(int argc, wchar_t** argv) {
    // A stream started without a handle has no descriptor (negative), and
    // _setmode would call the invalid-parameter handler on it.
    for (FILE* stream : {stdout, stderr}) {
        if (_fileno(stream) >= 0) {
            _setmode(_fileno(stream), _O_BINARY);
        }
    }
    std::vector<std::string> args;
    args.reserve(static_cast<std::size_t>(argc));
    for (int i = 0; i < argc; ++i) {
        args.push_back(narrow(argv[i]));
    }
    std::vector<char*> pointers;
    for (std::string& a : args) {
        pointers.push_back(a.data());
    }
    pointers.push_back(nullptr);
    return vyx::cli::run(argc, pointers.data());
}
