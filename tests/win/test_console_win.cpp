// vyx-config in a Windows console: text is shown as the characters it is,
// whatever the console's code page, and a program started by a double click
// (a console of its own) says what it is and waits for a key.
//
// Wine gives a console that takes UTF-16 only on a display: without one these
// tests are skipped (scripts/test-windows.sh runs them again on one).
#include <windows.h>

#include <gtest/gtest.h>

#include "tests/support/process.hpp"
#include "tests/support/test_util.hpp"

using vyx::test::TempDir;

namespace {

// This process's own new console, its output handle (or null when there is
// no console that takes UTF-16).
HANDLE newConsole() {
    FreeConsole();
    if (!AllocConsole()) {
        return nullptr;
    }
    const HANDLE out =
        CreateFileW(L"CONOUT$", GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE,
                    nullptr, OPEN_EXISTING, 0, nullptr);
    DWORD mode = 0;
    return out != INVALID_HANDLE_VALUE && GetConsoleMode(out, &mode) ? out : nullptr;
}

// Everything the console attached to this process shows, in UTF-8, its lines
// ended by blanks where they end.
std::string screen() {
    const HANDLE out =
        CreateFileW(L"CONOUT$", GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE,
                    nullptr, OPEN_EXISTING, 0, nullptr);
    CONSOLE_SCREEN_BUFFER_INFO info{};
    std::wstring text;
    if (GetConsoleScreenBufferInfo(out, &info)) {
        text.resize(static_cast<std::size_t>(info.dwSize.X) *
                    static_cast<std::size_t>(info.dwSize.Y));
        DWORD n = 0;
        ReadConsoleOutputCharacterW(out, text.data(), static_cast<DWORD>(text.size()), {0, 0}, &n);
        text.resize(n);
    }
    CloseHandle(out);
    std::string utf8(text.size() * 3, '\0');
    const int n = WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()),
                                      utf8.data(), static_cast<int>(utf8.size()), nullptr, nullptr);
    utf8.resize(n > 0 ? static_cast<std::size_t>(n) : 0);
    return utf8;
}

// The text with each run of blanks made one blank: a console line is padded
// to the console's width and wraps there.
std::string words(const std::string& text) {
    std::string out;
    for (const char c : text) {
        if (c != ' ' || out.empty() || out.back() != ' ') {
            out.push_back(c);
        }
    }
    return out;
}

// This process's environment with the locale variables that choose the
// language of vyx-config's messages: LANG as given, LC_ALL and LC_MESSAGES
// empty.
std::wstring localeEnvironment(const std::string& lang) {
    return vyx::test::environmentBlock({{"LC_ALL", ""}, {"LC_MESSAGES", ""}, {"LANG", lang}});
}

// Starts `line` with `environment`. Wine now and then refuses a start with an
// internal error (1359) while it tears down the process before: it is tried
// a few times.
bool start(std::wstring& line, BOOL inherit, DWORD flags, const wchar_t* folder, STARTUPINFOW& si,
           PROCESS_INFORMATION& pi, std::wstring& environment) {
    for (int attempt = 0; attempt < 10; ++attempt) {
        if (CreateProcessW(nullptr, line.data(), nullptr, nullptr, inherit,
                           flags | CREATE_UNICODE_ENVIRONMENT, environment.data(), folder, &si,
                           &pi)) {
            return true;
        }
        Sleep(100);
    }
    return false;
}

// What this process's console shows after vyx-config, started on it with
// `environment`, printed a value outside ASCII and failed to enter a
// folder whose name is outside ASCII.
std::string shownAfterRuns(std::wstring environment) {
    TempDir dir;
    vyx::test::writeBytes(dir.config(),
                          vyx::test::replaced(vyx::test::example(), "image=\"vector\"",
                                              "image=\"./images/прицел.png\""));
    for (const std::vector<std::string>& args :
         {std::vector<std::string>{"get", "fpscrosshair.image"},
          std::vector<std::string>{"-C", "Игры", "show"}}) {
        SECURITY_ATTRIBUTES inherit{sizeof inherit, nullptr, TRUE};
        const HANDLE console =
            CreateFileW(L"CONOUT$", GENERIC_READ | GENERIC_WRITE,
                        FILE_SHARE_READ | FILE_SHARE_WRITE, &inherit, OPEN_EXISTING, 0, nullptr);
        STARTUPINFOW si{};
        si.cb = sizeof si;
        si.dwFlags = STARTF_USESTDHANDLES;
        si.hStdInput = GetStdHandle(STD_INPUT_HANDLE);
        si.hStdOutput = console;
        si.hStdError = console;
        std::wstring line = vyx::test::commandLine(VYX_CONFIG_EXE, args);
        const std::wstring folder = dir.path().wstring();
        PROCESS_INFORMATION pi{};
        if (!start(line, TRUE, 0, folder.c_str(), si, pi, environment)) {
            ADD_FAILURE() << "error " << GetLastError();
        } else {
            WaitForSingleObject(pi.hProcess, INFINITE);
            CloseHandle(pi.hThread);
            CloseHandle(pi.hProcess);
        }
        CloseHandle(console);
    }
    return screen();
}

} // namespace

// Values and messages outside ASCII on a console whose code page is 866
// (Russian Windows' console default): the characters, not their UTF-8 bytes
// read as code page 866; the message in English or, under a Russian locale,
// in Russian.
TEST(Console, ShowsTextOutsideAsciiWhateverTheCodePage) {
    const std::pair<std::string, std::string> locales[] = {
        {"C", "vyx-config: Cannot change to the folder Игры: No such file or directory."},
        {"ru_RU.UTF-8", "vyx-config: Не удалось перейти в папку Игры: No such file or directory."},
    };
    for (const auto& [lang, sentence] : locales) {
        const HANDLE out = newConsole();
        if (out == nullptr) {
            GTEST_SKIP() << "no console that takes UTF-16 (Wine without a display)";
        }
        SetConsoleOutputCP(866);
        const std::string shown = words(shownAfterRuns(localeEnvironment(lang)));
        EXPECT_NE(shown.find("./images/прицел.png"), std::string::npos) << lang << ": " << shown;
        EXPECT_NE(shown.find(sentence), std::string::npos) << lang << ": " << shown;
        CloseHandle(out);
    }
}

// Started by a double click, with a console of its own and no command: the
// program says what it is and how it is used there, and ends at a key.
TEST(Console, ADoubleClickShowsWhatTheProgramIsAndWaitsForAKey) {
    const HANDLE own = newConsole();
    if (own == nullptr) {
        GTEST_SKIP() << "no console that takes UTF-16 (Wine without a display)";
    }
    CloseHandle(own);
    std::wstring line = vyx::test::commandLine(VYX_CONFIG_EXE, {});
    STARTUPINFOW si{};
    si.cb = sizeof si;
    PROCESS_INFORMATION pi{};
    std::wstring english = localeEnvironment("C");
    ASSERT_TRUE(start(line, FALSE, CREATE_NEW_CONSOLE, nullptr, si, pi, english))
        << "error " << GetLastError();
    FreeConsole();
    // It must not end by itself. Its console is looked at only after that:
    // a process attached to it sooner would make it not its own.
    EXPECT_EQ(WaitForSingleObject(pi.hProcess, 2000), static_cast<DWORD>(WAIT_TIMEOUT))
        << "ended without waiting for a key";
    std::string shown;
    if (AttachConsole(pi.dwProcessId)) {
        for (int attempt = 0; attempt < 200; ++attempt) {
            shown = words(screen());
            if (shown.find("Press any key to close this window.") != std::string::npos ||
                WaitForSingleObject(pi.hProcess, 50) == WAIT_OBJECT_0) {
                break;
            }
        }
    }
    EXPECT_NE(shown.find("vyx-config is the command line of the VYX settings editor"),
              std::string::npos)
        << shown;
    EXPECT_NE(shown.find("Usage: vyx-config [OPTION]... COMMAND [ARGUMENT]..."), std::string::npos)
        << shown;
    ASSERT_NE(shown.find("Press any key to close this window."), std::string::npos) << shown;
    EXPECT_EQ(WaitForSingleObject(pi.hProcess, 0), static_cast<DWORD>(WAIT_TIMEOUT));
    // A key pressed and let go.
    const HANDLE in =
        CreateFileW(L"CONIN$", GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE,
                    nullptr, OPEN_EXISTING, 0, nullptr);
    INPUT_RECORD key[2] = {};
    for (int i = 0; i < 2; ++i) {
        key[i].EventType = KEY_EVENT;
        key[i].Event.KeyEvent.bKeyDown = i == 0;
        key[i].Event.KeyEvent.wRepeatCount = 1;
        key[i].Event.KeyEvent.wVirtualKeyCode = VK_SPACE;
        key[i].Event.KeyEvent.uChar.UnicodeChar = L' ';
    }
    DWORD n = 0;
    EXPECT_TRUE(WriteConsoleInputW(in, key, 2, &n));
    CloseHandle(in);
    FreeConsole();
    EXPECT_EQ(WaitForSingleObject(pi.hProcess, 10000), static_cast<DWORD>(WAIT_OBJECT_0));
    DWORD status = 0;
    GetExitCodeProcess(pi.hProcess, &status);
    EXPECT_EQ(status, 2u);
    if (WaitForSingleObject(pi.hProcess, 0) != WAIT_OBJECT_0) {
        TerminateProcess(pi.hProcess, 1);
    }
    CloseHandle(pi.hThread);
    CloseHandle(pi.hProcess);
}
