// The command line's own main, called by the platform's entry point
// (entry_posix.cpp, entry_win.cpp) with the arguments in UTF-8.
#pragma once

namespace vyx::cli {

int run(int argc, char** argv);

} // namespace vyx::cli
