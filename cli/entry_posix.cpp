#include "cli/entry.hpp"

int main(int argc, char** argv) {
    return vyx::cli::run(argc, argv);
}
