// Runs a shell command line and collects its standard output and exit status,
// for the tests of the programs themselves.
#pragma once

#include <cstdio>
#include <string>
#include <sys/wait.h>

namespace vyx::test {

struct ShellRun {
    int status; // the exit status, or -1 when the program did not exit
    std::string out;
};

inline ShellRun runShell(const std::string& command) {
    ShellRun r{-1, {}};
    FILE* p = ::popen(command.c_str(), "r");
    if (p == nullptr) {
        return r;
    }
    char buf[4096];
    for (std::size_t n; (n = std::fread(buf, 1, sizeof buf, p)) > 0;) {
        r.out.append(buf, n);
    }
    const int w = ::pclose(p);
    r.status = WIFEXITED(w) ? WEXITSTATUS(w) : -1;
    return r;
}

} // namespace vyx::test
