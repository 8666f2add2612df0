// One refresh pass on a file, for counting its instructions, which a loaded
// machine does not move as it moves times:
//   one_pass FILE first    the first pass on the file (what vyx-config show does)
//   one_pass FILE change   a first pass, then a pass with a pending change
// The pass to count runs inside measuredPass:
//   valgrind --tool=callgrind --toggle-collect='*measuredPass*' one_pass FILE change
#include <cstdio>
#include <cstring>
#include <string>

#include "core/session.hpp"
#include "core/settings.hpp"

namespace {

[[gnu::noinline]] void measuredPass(vyx::Session& session) {
    session.pass();
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 3 || (std::strcmp(argv[2], "first") != 0 && std::strcmp(argv[2], "change") != 0)) {
        std::fprintf(stderr, "usage: %s FILE first|change\n", argv[0]);
        return 2;
    }
    vyx::Session session{std::string(argv[1])};
    constexpr std::size_t setting = vyx::settingIndex("friendlyIcon.fontSize");
    if (std::strcmp(argv[2], "change") == 0) {
        session.pass();
        session.setValue(setting, "16");
    }
    measuredPass(session);
    std::printf("%s\n", std::string(session.value(setting)).c_str());
    return 0;
}
