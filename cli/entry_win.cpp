// Windows entry point: the arguments come as UTF-16 and are handed on in
// UTF-8, and standard output is binary, so that what is printed to a pipe or
// a file is byte for byte what Linux prints (LF line ends, values as they
// are). A standard stream that is a console gets the text as UTF-16 instead,
// which it shows whatever its code page.
#include "cli/entry.hpp"

#include <windows.h>

#include <cstdio>
#include <fcntl.h>
#include <initializer_list>
#include <io.h>
#include <string>
#include <string_view>
#include <vector>

#include "cli/messages.hpp"
#include "cli/output.hpp"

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

// The handle of a standard stream that is a console, else null.
HANDLE consoleOf(DWORD stream) {
    const HANDLE h = GetStdHandle(stream);
    DWORD mode = 0;
    if (h == nullptr || h == INVALID_HANDLE_VALUE || GetFileType(h) != FILE_TYPE_CHAR ||
        !GetConsoleMode(h, &mode)) {
        return nullptr;
    }
    return h;
}

HANDLE g_outConsole = nullptr;
HANDLE g_errConsole = nullptr;

// `text` in UTF-16 on the console: bytes that are not UTF-8 (a --null value)
// show as replacement characters.
bool writeConsole(HANDLE console, std::string_view text) {
    if (text.empty()) {
        return true;
    }
    const int size = static_cast<int>(text.size());
    std::wstring wide(static_cast<std::size_t>(size), L'\0');
    const int n = MultiByteToWideChar(CP_UTF8, 0, text.data(), size, wide.data(), size);
    if (n <= 0) {
        return false;
    }
    for (int done = 0; done < n;) {
        DWORD written = 0;
        const DWORD ask = static_cast<DWORD>(n - done < 8192 ? n - done : 8192);
        if (!WriteConsoleW(console, wide.data() + done, ask, &written, nullptr) || written == 0) {
            return false;
        }
        done += static_cast<int>(written);
    }
    return true;
}

bool toOutConsole(std::string_view text) {
    return writeConsole(g_outConsole, text);
}

bool toErrConsole(std::string_view text) {
    return writeConsole(g_errConsole, text);
}

// The language of the messages: the locale variables when one is set (as in
// a POSIX shell, or Wine's), else the user's language of the Windows
// interface.
vyx::cli::Language language() {
    if (const auto fromLocale = vyx::cli::localeLanguage()) {
        return *fromLocale;
    }
    return PRIMARYLANGID(GetUserDefaultUILanguage()) == LANG_RUSSIAN ? vyx::cli::Language::Russian
                                                                     : vyx::cli::Language::English;
}

// Started by a double click in Explorer, the program has a console of its own
// that closes when it ends: it says what it is and how it is used, and waits
// for a key so that this can be read.
bool consoleIsOurOwn() {
    DWORD processes[2] = {};
    return g_outConsole != nullptr && GetConsoleProcessList(processes, 2) == 1;
}

void waitForAKey() {
    const HANDLE in = GetStdHandle(STD_INPUT_HANDLE);
    FlushConsoleInputBuffer(in);
    for (;;) {
        INPUT_RECORD record{};
        DWORD n = 0;
        if (!ReadConsoleInputW(in, &record, 1, &n)) {
            return;
        }
        if (n == 1 && record.EventType == KEY_EVENT && record.Event.KeyEvent.bKeyDown) {
            return;
        }
    }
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
    vyx::cli::setLanguage(language());
    g_outConsole = consoleOf(STD_OUTPUT_HANDLE);
    g_errConsole = consoleOf(STD_ERROR_HANDLE);
    vyx::cli::setStreamWriters(g_outConsole != nullptr ? toOutConsole : nullptr,
                               g_errConsole != nullptr ? toErrConsole : nullptr);
    if (argc <= 1 && consoleIsOurOwn()) {
        writeConsole(g_outConsole, vyx::cli::say(vyx::cli::Msg::OwnConsole));
        char program[] = "vyx-config";
        char help[] = "--help";
        char* helpArgs[] = {program, help, nullptr};
        vyx::cli::run(2, helpArgs);
        writeConsole(g_outConsole, vyx::cli::say(vyx::cli::Msg::PressAKey));
        waitForAKey();
        return vyx::cli::kUsageError;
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
