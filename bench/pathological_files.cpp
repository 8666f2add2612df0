// Writes the pathological files of bench/pathological_config.hpp, one folder
// per shape, for timing whole commands on them:
//   pathological_files DIR [SIZE]   (SIZE in bytes, 1 MiB by default)
// leaves DIR/<shape>/vyxConfig.xml, and DIR/plain/vyxConfig.xml, a file of
// the same size in the usual shape, to compare with.
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "bench/generated_config.hpp"
#include "bench/pathological_config.hpp"

namespace {

void write(const std::filesystem::path& folder, const std::string& text) {
    std::filesystem::create_directories(folder);
    std::ofstream(folder / "vyxConfig.xml", std::ios::binary)
        .write(text.data(), static_cast<std::streamsize>(text.size()));
    std::printf("%s %zu\n", folder.string().c_str(), text.size());
}

} // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: %s DIR [SIZE]\n", argv[0]);
        return 2;
    }
    const std::filesystem::path dir = argv[1];
    const std::size_t size = argc > 2 ? std::strtoull(argv[2], nullptr, 10) : 1u << 20;
    std::ifstream in(VYX_EXAMPLE, std::ios::binary);
    const std::string reference{std::istreambuf_iterator<char>(in),
                                std::istreambuf_iterator<char>()};
    write(dir / "plain", vyx::bench::generatedConfig(reference, size));
    for (const vyx::bench::Shape& shape : vyx::bench::pathologicalShapes()) {
        write(dir / shape.name, vyx::bench::pathologicalConfig(reference, shape, size));
    }
    return 0;
}
