#include "cli/entry.hpp"
#include "cli/messages.hpp"

#include <cerrno>
#include <fcntl.h>
#include <unistd.h>

int main(int argc, char** argv) {
    // A standard descriptor the program was started without (`>&-`) is held
    // by /dev/null, opened read only so that printing to it still fails as
    // before, so that no file opened later (the configuration file, its
    // temporary copy) takes its number and receives what is printed.
    for (int fd = 0; fd <= 2; ++fd) {
        if (::fcntl(fd, F_GETFD) == -1 && errno == EBADF) {
            const int held = ::open("/dev/null", O_RDONLY);
            if (held >= 0 && held != fd) {
                ::dup2(held, fd);
                ::close(held);
            }
        }
    }
    // The locale alone decides the language of the messages.
    vyx::cli::setLanguage(vyx::cli::localeLanguage().value_or(vyx::cli::Language::English));
    return vyx::cli::run(argc, argv);
}
