// Runs a program with a list of arguments (no shell in between) in a folder
// and collects its standard output, standard error and exit status, for the
// tests of the programs themselves. Arguments are UTF-8; on Windows they are
// passed as UTF-16, with a lone surrogate written in UTF-8's manner
// (ED A0 80 for U+D800) standing for itself. With `outputClosed` the program
// starts with no standard output at all (descriptor 1 closed; no handle on
// Windows).
#pragma once

#include <cerrno>
#include <cstdlib>
#include <cwchar>
#include <filesystem>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#ifdef _WIN32
#include <windows.h>
#else
#include <cstdio>
#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>
#endif

namespace vyx::test {

// Variables added to (or replaced in) the program's environment.
using Environment = std::vector<std::pair<std::string, std::string>>;

// A default-constructed value is what callers get when the pipes cannot be made: status -1 and two
// empty texts. In the branch that forks, a program that cannot be executed, or a folder that
// cannot be entered, shows up as status 127 instead, because by then a child process exists and
// exits with that code.
struct ProgramRun {
    int status = -1; // the exit status, or -1 when the program did not exit or start
    std::string out;
    std::string err;
};

#ifdef _WIN32

// UTF-16 of UTF-8 text, in which a three-byte sequence of a surrogate stands
// for that code unit.
inline std::wstring utf16(std::string_view s) {
    std::wstring w;
    for (std::size_t i = 0; i < s.size();) {
        const auto b = static_cast<unsigned char>(s[i]);
        char32_t c = b;
        std::size_t n = 1;
        if (b >= 0xF0) {
            n = 4;
            c = b & 0x07u;
        } else if (b >= 0xE0) {
            n = 3;
            c = b & 0x0Fu;
        } else if (b >= 0xC0) {
            n = 2;
            c = b & 0x1Fu;
        }
        // Each following byte adds its low six bits. For ED A0 80 the value goes 0xD, 0x360,
        // 0xD800, so the lone surrogate comes out as one code unit. The bound on `i + k` keeps a
        // sequence cut off by the end of the text from reading past it.
        for (std::size_t k = 1; k < n && i + k < s.size(); ++k) {
            c = (c << 6) | (static_cast<unsigned char>(s[i + k]) & 0x3Fu);
        }
        i += n;
        // Above 0xFFFF a surrogate pair is needed: U+1F600 less 0x10000 is 0xF600, which gives
        // 0xD83D and 0xDE00.
        if (c >= 0x10000) {
            c -= 0x10000;
            w.push_back(static_cast<wchar_t>(0xD800 + (c >> 10)));
            w.push_back(static_cast<wchar_t>(0xDC00 + (c & 0x3FF)));
        } else {
            w.push_back(static_cast<wchar_t>(c));
        }
    }
    return w;
}

// One argument quoted as the C runtime splits a command line.
inline std::wstring quotedArgument(const std::wstring& arg) {
    // An empty argument must still be quoted, or it would vanish from the command line and shift
    // the ones after it.
    if (!arg.empty() && arg.find_first_of(L" \t\n\v\"") == std::wstring::npos) {
        return arg;
    }
    std::wstring q = L"\"";
    std::size_t slashes = 0;
    for (const wchar_t c : arg) {
        if (c == L'\\') {
            ++slashes;
            continue;
        }
        // Backslashes are special only in front of a double quote, so they are held back until the
        // next character is known. One backslash and a quote become three backslashes and a quote;
        // a backslash before a letter stays single.
        q.append(c == L'"' ? slashes * 2 + 1 : slashes, L'\\');
        slashes = 0;
        q.push_back(c);
    }
    // The closing quote follows, so trailing backslashes are doubled; otherwise the last one would
    // escape it and the argument would run on into the next.
    q.append(slashes * 2, L'\\');
    q.push_back(L'"');
    return q;
}

inline std::wstring commandLine(const std::string& program, const std::vector<std::string>& args) {
    std::wstring line = quotedArgument(utf16(program));
    for (const std::string& a : args) {
        line += L" " + quotedArgument(utf16(a));
    }
    return line;
}

// Reads until the pipe reports its end, which happens only once every write handle to it is
// closed, the caller's own included.
inline std::string readAllFrom(HANDLE h) {
    std::string s;
    char buf[4096];
    DWORD n = 0;
    while (ReadFile(h, buf, sizeof buf, &n, nullptr) && n > 0) {
        s.append(buf, n);
    }
    return s;
}

// The current environment with `env` in it, as CreateProcessW takes it.
inline std::wstring environmentBlock(const Environment& env) {
    std::vector<std::wstring> vars;
    if (wchar_t* all = GetEnvironmentStringsW()) {
        // The system's block is a run of zero-terminated strings closed by an empty one, which is
        // where the loop stops.
        for (const wchar_t* v = all; *v != 0; v += std::wcslen(v) + 1) {
            vars.emplace_back(v);
        }
        FreeEnvironmentStringsW(all);
    }
    for (const auto& [name, value] : env) {
        const std::wstring key = utf16(name) + L"=";
        // The "=" is part of the key, so setting PATH does not remove PATHEXT.
        std::erase_if(vars, [&](const std::wstring& v) { return v.starts_with(key); });
        vars.push_back(key + utf16(value));
    }
    std::wstring block;
    for (const std::wstring& v : vars) {
        block += v;
        block.push_back(L'\0');
    }
    block.push_back(L'\0');
    return block;
}

inline ProgramRun runProgram(const std::string& program, const std::vector<std::string>& args,
                             const std::filesystem::path& folder = {}, const Environment& env = {},
                             bool outputClosed = false) {
    ProgramRun r;
    std::wstring environment = environmentBlock(env);
    // Handles made with these attributes can be inherited by the child, which needs the write ends
    // and the input.
    SECURITY_ATTRIBUTES inherit{sizeof inherit, nullptr, TRUE};
    HANDLE outRead = nullptr, outWrite = nullptr, errRead = nullptr, errWrite = nullptr;
    if (!CreatePipe(&outRead, &outWrite, &inherit, 0) ||
        !CreatePipe(&errRead, &errWrite, &inherit, 0)) {
        return r;
    }
    // The read ends belong to this process alone, so inheritance is taken back from them.
    SetHandleInformation(outRead, HANDLE_FLAG_INHERIT, 0);
    SetHandleInformation(errRead, HANDLE_FLAG_INHERIT, 0);
    // Input comes from the null device, so a program that reads it meets the end at once instead
    // of waiting.
    HANDLE in = CreateFileW(L"NUL", GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, &inherit,
                            OPEN_EXISTING, 0, nullptr);
    STARTUPINFOW si{};
    si.cb = sizeof si;
    si.dwFlags = STARTF_USESTDHANDLES;
    si.hStdInput = in;
    si.hStdOutput = outputClosed ? nullptr : outWrite;
    si.hStdError = errWrite;
    PROCESS_INFORMATION pi{};
    // Kept in a writable string because CreateProcessW may modify the command line buffer it is
    // given.
    std::wstring line = commandLine(program, args);
    const std::wstring dir = folder.empty() ? std::wstring() : folder.wstring();
    const BOOL started = CreateProcessW(
        nullptr, line.data(), nullptr, nullptr, TRUE, DETACHED_PROCESS | CREATE_UNICODE_ENVIRONMENT,
        environment.data(), dir.empty() ? nullptr : dir.c_str(), &si, &pi);
    // These copies must be closed before reading starts. While this process still holds a write
    // end, the reads below would never see the end of the output.
    CloseHandle(outWrite);
    CloseHandle(errWrite);
    CloseHandle(in);
    if (started) {
        // Both pipes are drained at the same time. Read one after the other, a child that fills
        // the error pipe would block while this side still waits for the end of its output.
        std::thread errReader([&] { r.err = readAllFrom(errRead); });
        r.out = readAllFrom(outRead);
        errReader.join();
        WaitForSingleObject(pi.hProcess, INFINITE);
        DWORD code = 0;
        GetExitCodeProcess(pi.hProcess, &code);
        r.status = static_cast<int>(code);
        CloseHandle(pi.hProcess);
        CloseHandle(pi.hThread);
    }
    CloseHandle(outRead);
    CloseHandle(errRead);
    return r;
}

#else

inline std::string readAllFrom(int fd) {
    std::string s;
    char buf[4096];
    // Zero is the end of the output. A read interrupted by a signal is tried again; another error
    // ends the loop with what has arrived so far.
    for (ssize_t n; (n = ::read(fd, buf, sizeof buf)) != 0;) {
        if (n > 0) {
            s.append(buf, static_cast<std::size_t>(n));
        } else if (errno != EINTR) {
            break;
        }
    }
    return s;
}

inline ProgramRun runProgram(const std::string& program, const std::vector<std::string>& args,
                             const std::filesystem::path& folder = {}, const Environment& env = {},
                             bool outputClosed = false) {
    ProgramRun r;
    int out[2], err[2];
    // Close-on-exec keeps the pipe's own descriptors out of the new program; the copies that dup2
    // makes as 1 and 2 do not carry the flag and survive.
    if (::pipe2(out, O_CLOEXEC) != 0) {
        return r;
    }
    if (::pipe2(err, O_CLOEXEC) != 0) {
        ::close(out[0]);
        ::close(out[1]);
        return r;
    }
    // `argv` holds pointers into these strings, so the vector must be complete before the pointers
    // are taken and stay unchanged until the exec.
    std::vector<std::string> strings{program};
    strings.insert(strings.end(), args.begin(), args.end());
    std::vector<char*> argv;
    for (std::string& s : strings) {
        argv.push_back(s.data());
    }
    argv.push_back(nullptr);
    const std::string dir = folder.string();
    const pid_t pid = ::fork();
    if (pid == 0) {
        if (outputClosed) {
            ::close(1);
        } else {
            ::dup2(out[1], 1);
        }
        ::dup2(err[1], 2);
        // The folder is entered before the exec, so a relative program path is resolved from
        // `folder`.
        if (!dir.empty() && ::chdir(dir.c_str()) != 0) {
            ::_exit(127);
        }
        // Changes only the child's copy of the environment; the test's own stays as it was.
        for (const auto& [name, value] : env) {
            ::setenv(name.c_str(), value.c_str(), 1);
        }
        ::execv(program.c_str(), argv.data());
        ::_exit(127);
    }
    ::close(out[1]);
    ::close(err[1]);
    // When the fork fails, nothing is read and the result keeps its status of -1.
    if (pid > 0) {
        std::thread errReader([&] { r.err = readAllFrom(err[0]); });
        r.out = readAllFrom(out[0]);
        errReader.join();
        int w = 0;
        // The wait comes after both pipes are drained and is repeated when a signal interrupts it.
        while (::waitpid(pid, &w, 0) < 0 && errno == EINTR) {
        }
        // A child ended by a signal has no exit status and is reported as -1.
        r.status = WIFEXITED(w) ? WEXITSTATUS(w) : -1;
    }
    ::close(out[0]);
    ::close(err[0]);
    return r;
}

#endif

} // namespace vyx::test
