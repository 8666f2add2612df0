// Kill test on Windows: a save ended with TerminateProcess at a random moment
// leaves the file byte for byte as it was before or after that save, and
// nothing else in its folder once the next save has run.
//
// Each trial lays a copy of a 16 MB configuration file in a scratch folder,
// starts `vyx-config set` on it, ends it at a random moment within the time a
// whole save takes, and compares the file with the bytes before and after the
// save. A kill may leave the save's temporary file (between its creation and
// its deletion mark, or between taking the mark off and the rename): those are
// counted after each kill and left in the folder, and the next save removes
// them; after the last trial one save runs to its end, and what is left then
// besides the file fails the test. The control runs the same trials with a plain truncate-and-write
// (this program with --plain-write): it must tear the file, or the test could not tell.
//
// Usage: kill_win --cli VYX-CONFIG.EXE --reference VYXCONFIG.XML [--trials N]
//                 [--control-trials N] [--size BYTES] [--seed N]
#include <windows.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "tests/support/files.hpp"
#include "tests/support/process.hpp"

namespace fs = std::filesystem;
using vyx::test::readBytes;
using vyx::test::writeBytes;

namespace {

const std::string kFiller =
    "\t\t<!-- a long comment line the editor carries along unchanged, "
    "with some words in it and a path ./images/none.png -->\r\n"
    "\t\t<unknownElement first=\"0x123456\" second=\"some text\" third=\"12\" "
    "fourth=\"true\" fifth=\"./images/other.png\"/>\r\n";

// The reference document with comment and unknown-element lines between its
// lines, up to about `size` bytes.
std::string bigConfig(const std::string& reference, std::size_t size) {
    std::vector<std::string> lines;
    for (std::size_t at = 0;;) {
        const std::size_t end = reference.find("\r\n", at);
        lines.push_back(reference.substr(at, end == std::string::npos ? end : end - at));
        if (end == std::string::npos) {
            break;
        }
        at = end + 2;
    }
    const std::size_t gaps = lines.size() - 1;
    const std::size_t perGap =
        size > reference.size() ? (size - reference.size()) / gaps / kFiller.size() : 0;
    std::string fill;
    for (std::size_t i = 0; i < perGap; ++i) {
        fill += kFiller;
    }
    std::string out = lines[0];
    for (std::size_t i = 1; i < lines.size(); ++i) {
        out += "\r\n" + fill + lines[i];
    }
    return out;
}

// Starts a program with its standard handles on NUL and no console of its
// own (a console host would outlive every program ended by TerminateProcess).
HANDLE start(const std::wstring& program, const std::vector<std::string>& args) {
    std::wstring line = vyx::test::quotedArgument(program);
    for (const std::string& a : args) {
        line += L" " + vyx::test::quotedArgument(vyx::test::utf16(a));
    }
    SECURITY_ATTRIBUTES inherit{sizeof inherit, nullptr, TRUE};
    static const HANDLE nul =
        CreateFileW(L"NUL", GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE,
                    &inherit, OPEN_EXISTING, 0, nullptr);
    STARTUPINFOW si{};
    si.cb = sizeof si;
    si.dwFlags = STARTF_USESTDHANDLES;
    si.hStdInput = nul;
    si.hStdOutput = nul;
    si.hStdError = nul;
    PROCESS_INFORMATION pi{};
    // Wine now and then refuses a start with an internal error (1359) while
    // it is still tearing down the process killed just before: try again.
    for (int attempt = 0;; ++attempt) {
        if (CreateProcessW(nullptr, line.data(), nullptr, nullptr, TRUE, DETACHED_PROCESS, nullptr,
                           nullptr, &si, &pi)) {
            break;
        }
        const DWORD error = GetLastError();
        if (attempt == 10) {
            std::fprintf(stderr, "kill test: cannot start a program: error %lu\n", error);
            std::exit(2);
        }
        Sleep(100);
    }
    CloseHandle(pi.hThread);
    return pi.hProcess;
}

DWORD finish(HANDLE process) {
    WaitForSingleObject(process, INFINITE);
    DWORD code = 0;
    GetExitCodeProcess(process, &code);
    CloseHandle(process);
    return code;
}

struct Counts {
    int old = 0, saved = 0, torn = 0, stray = 0, done = 0;
    int left = 0; // files besides the target after a final unkilled save
};

Counts runTrials(const char* name, const std::wstring& program,
                 const std::vector<std::string>& args, const std::string& before,
                 const std::string& after, const fs::path& folder, int trials, bool stopAtTorn,
                 bool keepStrays, unsigned seed) {
    const fs::path target = folder / "vyxConfig.xml";
    std::mt19937 random(seed);
    const auto others = [&] {
        std::set<fs::path> names;
        for (const fs::directory_entry& e : fs::directory_iterator(folder)) {
            if (e.path().filename() != "vyxConfig.xml") {
                names.insert(e.path().filename());
            }
        }
        return names;
    };
    // Strays kept: the next save is the one to remove them.
    const auto lay = [&](bool keep) {
        for (const fs::directory_entry& e : fs::directory_iterator(folder)) {
            if (!keep || e.path().filename() == "vyxConfig.xml") {
                fs::remove(e.path());
            }
        }
        writeBytes(target, before);
    };
    // How long one whole save takes, to draw the moments of the kills from.
    std::vector<double> took;
    for (int i = 0; i < 3; ++i) {
        lay(false);
        const auto t0 = std::chrono::steady_clock::now();
        if (finish(start(program, args)) != 0) {
            std::fprintf(stderr, "%s: an unkilled run failed\n", name);
            std::exit(2);
        }
        took.push_back(
            std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count());
        if (readBytes(target) != after) {
            std::fprintf(stderr, "%s: an unkilled run did not write the expected bytes\n", name);
            std::exit(2);
        }
    }
    std::sort(took.begin(), took.end());
    const double span = took[1] * 1.1;
    std::uniform_real_distribution<double> moment(0, span * 1000);

    Counts c;
    lay(false);
    for (int i = 0; i < trials; ++i) {
        const std::set<fs::path> earlier = others();
        lay(keepStrays);
        const HANDLE process = start(program, args);
        Sleep(static_cast<DWORD>(moment(random)));
        TerminateProcess(process, 1);
        finish(process);
        const std::string now = readBytes(target);
        ++(now == before ? c.old : now == after ? c.saved : c.torn);
        // New strays only: one an earlier kill left and this save did not
        // reach is not counted twice.
        for (const fs::path& file : others()) {
            c.stray += keepStrays && earlier.contains(file) ? 0 : 1;
        }
        ++c.done;
        if (stopAtTorn && c.torn > 0) {
            break;
        }
    }
    if (keepStrays) {
        lay(true);
        if (finish(start(program, args)) != 0 || readBytes(target) != after) {
            std::fprintf(stderr, "%s: the final unkilled run failed\n", name);
            std::exit(2);
        }
        c.left = static_cast<int>(others().size());
        std::printf("%s: %d trials, save %.0f ms: %d old, %d new, %d torn; %d temporary files "
                    "left by a kill, removed by the next save; %d left after a final save\n",
                    name, c.done, span / 1.1 * 1000, c.old, c.saved, c.torn, c.stray, c.left);
    } else {
        std::printf("%s: %d trials, save %.0f ms: %d old, %d new, %d torn\n", name, c.done,
                    span / 1.1 * 1000, c.old, c.saved, c.torn);
    }
    std::fflush(stdout);
    return c;
}

// The control: truncates the target and writes the source over it in pieces.
int plainWrite(const wchar_t* source, const wchar_t* target) {
    const std::string bytes = readBytes(source);
    HANDLE h = CreateFileW(target, GENERIC_WRITE, FILE_SHARE_READ, nullptr, CREATE_ALWAYS,
                           FILE_ATTRIBUTE_NORMAL, nullptr);
    if (h == INVALID_HANDLE_VALUE) {
        return 1;
    }
    for (std::size_t at = 0; at < bytes.size(); at += 65536) {
        const std::size_t n = std::min<std::size_t>(65536, bytes.size() - at);
        DWORD written = 0;
        WriteFile(h, bytes.data() + at, static_cast<DWORD>(n), &written, nullptr);
    }
    CloseHandle(h);
    return 0;
}

} // namespace

int wmain(int argc, wchar_t** argv) {
    if (argc == 4 && std::wstring(argv[1]) == L"--plain-write") {
        return plainWrite(argv[2], argv[3]);
    }
    std::wstring cli;
    std::wstring reference;
    int trials = 300;
    int controlTrials = 200;
    std::size_t size = 16u << 20;
    unsigned seed = std::random_device()();
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::wstring option = argv[i];
        const std::wstring value = argv[i + 1];
        if (option == L"--cli") {
            cli = value;
        } else if (option == L"--reference") {
            reference = value;
        } else if (option == L"--trials") {
            trials = std::stoi(value);
        } else if (option == L"--control-trials") {
            controlTrials = std::stoi(value);
        } else if (option == L"--size") {
            size = std::stoul(value);
        } else if (option == L"--seed") {
            seed = static_cast<unsigned>(std::stoul(value));
        } else {
            std::fprintf(stderr, "kill test: unknown option\n");
            return 2;
        }
    }
    if (cli.empty() || reference.empty()) {
        std::fprintf(stderr, "usage: kill_win --cli VYX-CONFIG.EXE --reference VYXCONFIG.XML "
                             "[--trials N] [--control-trials N] [--size BYTES] [--seed N]\n");
        return 2;
    }
    std::printf("kill test: seed %u\n", seed);
    const std::string before = bigConfig(readBytes(reference), size);
    const fs::path work = fs::temp_directory_path() / ("vyx-kill-" + std::to_string(seed));
    const fs::path folder = work / "config";
    fs::create_directories(folder);
    writeBytes(folder / "vyxConfig.xml", before);
    const std::vector<std::string> args = {"-C", folder.string(), "set",
                                           "friendlyIcon.fontSize=14"};
    if (finish(start(cli, args)) != 0) {
        std::fprintf(stderr, "kill test: the save failed\n");
        return 2;
    }
    const std::string after = readBytes(folder / "vyxConfig.xml");
    if (after == before) {
        std::fprintf(stderr, "kill test: the save did not change the file\n");
        return 2;
    }
    std::printf("kill test: file of %zu bytes\n", before.size());
    const Counts saves =
        runTrials("vyx-config set", cli, args, before, after, folder, trials, false, true, seed);

    const fs::path newBytes = work / "after.xml";
    writeBytes(newBytes, after);
    wchar_t self[MAX_PATH];
    GetModuleFileNameW(nullptr, self, MAX_PATH);
    const Counts control =
        runTrials("control (truncate and write)", self,
                  {"--plain-write", newBytes.string(), (folder / "vyxConfig.xml").string()}, before,
                  after, folder, controlTrials, true, false, seed + 1);
    std::error_code ec;
    fs::remove_all(work, ec);

    bool ok = true;
    if (saves.torn != 0 || saves.left != 0) {
        std::printf("kill test: FAILED: the save left torn files, or stray ones the next save "
                    "did not remove\n");
        ok = false;
    }
    if (saves.old == 0 || saves.saved == 0) {
        std::printf("kill test: note: the kills did not land both before and after the rename\n");
    }
    if (control.torn == 0) {
        std::printf("kill test: FAILED: the control was never torn, so the test cannot tell\n");
        ok = false;
    }
    if (ok) {
        std::printf("kill test: passed\n");
    }
    return ok ? 0 : 1;
}
