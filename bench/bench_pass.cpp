// The refresh pass against the floor of reading the same bytes (the file read
// into memory plus one memchr sweep over it) and against pugixml parsing and
// saving them, on the reference file and generated files up to 16 MB; and
// the first pass and a pass with a change on 1 MiB files of pathological
// shapes (bench/pathological_config.hpp) against the same on a usual 1 MiB
// file. After the runs two tables give the times and the ratios.
#include <benchmark/benchmark.h>
#include <pugixml.hpp>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <string_view>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>
#include <vector>

#include "bench/generated_config.hpp"
#include "bench/pathological_config.hpp"
#include "core/session.hpp"
#include "core/settings.hpp"

namespace {

struct Size {
    const char* name;
    std::size_t bytes; // 0: the reference file as it is
};
constexpr Size kSizes[] = {
    {"ref", 0}, {"4K", 4u << 10}, {"64K", 64u << 10}, {"1M", 1u << 20}, {"16M", 16u << 20},
};

std::filesystem::path g_dir;
std::vector<std::string> g_files; // one per size
std::vector<std::size_t> g_bytes;
// The usual 1 MiB file first, then one per pathological shape.
constexpr std::size_t kShapeSize = 1u << 20;
std::vector<std::string> g_shapeNames;
std::vector<std::string> g_shapeFiles;
std::vector<std::size_t> g_shapeBytes;

void writeFile(const std::filesystem::path& folder, const std::string& text) {
    std::filesystem::create_directory(folder);
    std::ofstream((folder / "vyxConfig.xml").string(), std::ios::binary)
        .write(text.data(), static_cast<std::streamsize>(text.size()));
}

void makeFiles() {
    std::ifstream in(VYX_EXAMPLE, std::ios::binary);
    const std::string reference{std::istreambuf_iterator<char>(in),
                                std::istreambuf_iterator<char>()};
    std::string tmpl = (std::filesystem::temp_directory_path() / "vyx-bench-XXXXXX").string();
    g_dir = ::mkdtemp(tmpl.data());
    for (const Size& s : kSizes) {
        const std::string text =
            s.bytes == 0 ? reference : vyx::bench::generatedConfig(reference, s.bytes);
        writeFile(g_dir / s.name, text);
        g_files.push_back((g_dir / s.name / "vyxConfig.xml").string());
        g_bytes.push_back(text.size());
    }
    std::vector<std::pair<std::string, std::string>> shapes = {
        {"usual", vyx::bench::generatedConfig(reference, kShapeSize)}};
    for (const vyx::bench::Shape& shape : vyx::bench::pathologicalShapes()) {
        shapes.emplace_back(shape.name,
                            vyx::bench::pathologicalConfig(reference, shape, kShapeSize));
    }
    for (const auto& [name, text] : shapes) {
        const std::filesystem::path folder = g_dir / ("shape-" + name);
        writeFile(folder, text);
        g_shapeNames.push_back(name);
        g_shapeFiles.push_back((folder / "vyxConfig.xml").string());
        g_shapeBytes.push_back(text.size());
    }
}

// The floor: the file into memory, then one sweep over every byte.
void floorRead(benchmark::State& state) {
    const std::string& file = g_files[static_cast<std::size_t>(state.range(0))];
    for (auto _ : state) {
        const int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
        struct stat st {};
        ::fstat(fd, &st);
        std::string bytes(static_cast<std::size_t>(st.st_size), '\0');
        std::size_t used = 0;
        while (used < bytes.size()) {
            const ssize_t n = ::read(fd, bytes.data() + used, bytes.size() - used);
            if (n <= 0) {
                break;
            }
            used += static_cast<std::size_t>(n);
        }
        ::close(fd);
        const void* hit = std::memchr(bytes.data(), '\0', used);
        benchmark::DoNotOptimize(hit);
    }
}

// A pass as the editor runs it every 500 ms once the file has been read: the
// captures of the previous pass are in place and nothing has changed.
void pass(benchmark::State& state, const std::vector<std::string>& files) {
    vyx::Session session(files[static_cast<std::size_t>(state.range(0))]);
    session.pass();
    session.pass();
    for (auto _ : state) {
        session.pass();
        benchmark::DoNotOptimize(session.value(0).data());
    }
}

// The first pass on a file, as `vyx-config show` and the editor's start run
// it: nothing captured yet, every element searched and read.
void firstPass(benchmark::State& state, const std::vector<std::string>& files) {
    const std::string& file = files[static_cast<std::size_t>(state.range(0))];
    for (auto _ : state) {
        vyx::Session session(file);
        session.pass();
        benchmark::DoNotOptimize(session.value(0).data());
    }
}

// A pass with a pending user change, so that every element is rebuilt and
// read back. What the editor looks at afterwards is the values; the edited
// document as one text is put together only when asked for.
void passWithChange(benchmark::State& state, const std::vector<std::string>& files) {
    vyx::Session session(files[static_cast<std::size_t>(state.range(0))]);
    session.pass();
    constexpr std::size_t setting = vyx::settingIndex("friendlyIcon.fontSize");
    bool flip = false;
    for (auto _ : state) {
        session.setValue(setting, flip ? "14" : "16");
        flip = !flip;
        session.pass();
        benchmark::DoNotOptimize(session.value(setting).data());
    }
}

struct StringWriter : pugi::xml_writer {
    std::string out;
    void write(const void* data, std::size_t size) override {
        out.append(static_cast<const char*>(data), size);
    }
};

// What a developer would otherwise write: parse the file with pugixml,
// keeping comments and whitespace, and save it back to memory unformatted.
void pugixmlParseAndSave(benchmark::State& state) {
    const std::string& file = g_files[static_cast<std::size_t>(state.range(0))];
    for (auto _ : state) {
        pugi::xml_document doc;
        const pugi::xml_parse_result r = doc.load_file(
            file.c_str(), pugi::parse_default | pugi::parse_comments | pugi::parse_ws_pcdata);
        if (!r) {
            state.SkipWithError(r.description());
            break;
        }
        StringWriter writer;
        doc.save(writer, "", pugi::format_raw);
        benchmark::DoNotOptimize(writer.out.data());
    }
}

// Keeps every run's time per iteration for the table printed at the end.
class TableReporter : public benchmark::ConsoleReporter {
public:
    std::map<std::string, double> seconds; // "family/arg" -> seconds per iteration

    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs) {
            if (run.run_type == Run::RT_Iteration && !run.error_occurred && run.iterations > 0) {
                seconds[run.benchmark_name()] =
                    run.real_accumulated_time / static_cast<double>(run.iterations);
            }
        }
    }
};

void printTable(const TableReporter& r) {
    auto get = [&](const char* family, std::size_t i) {
        const auto it = r.seconds.find(std::string(family) + "/" + std::to_string(i));
        return it == r.seconds.end() ? 0.0 : it->second;
    };
    std::printf(
        "\nRefresh pass against the floor (read + one memchr sweep) and pugixml (parse + save)\n");
    std::printf("%-5s %10s %10s %10s %10s %9s %9s %10s %9s %7s\n", "size", "bytes", "floor us",
                "pass us", "change us", "pass/fl", "chg/fl", "pugixml us", "pugi/chg", "ns/B");
    for (std::size_t i = 0; i < std::size(kSizes); ++i) {
        const double fl = get("floorRead", i), p = get("pass", i), c = get("passWithChange", i),
                     x = get("pugixmlParseAndSave", i);
        if (fl == 0.0 || p == 0.0 || c == 0.0) {
            continue;
        }
        std::printf("%-5s %10zu %10.1f %10.1f %10.1f %8.2fx %8.2fx %10.1f %8.2fx %7.3f\n",
                    kSizes[i].name, g_bytes[i], fl * 1e6, p * 1e6, c * 1e6, p / fl, c / fl, x * 1e6,
                    x / c, c * 1e9 / static_cast<double>(g_bytes[i]));
    }
    std::printf("Goals: pass and change at most 3x the floor, pugixml slower than the pass "
                "(pugi/chg > 1).\n");

    std::printf("\nPathological shapes at 1 MiB against the usual 1 MiB file\n");
    std::printf("%-24s %9s %9s %7s %10s %7s %10s %7s\n", "shape", "bytes", "pass us", "/usual",
                "first us", "/usual", "change us", "/usual");
    const double usualPass = get("shapePass", 0), usualFirst = get("shapeFirstPass", 0),
                 usualChange = get("shapeChange", 0);
    for (std::size_t i = 0; i < g_shapeNames.size(); ++i) {
        const double p = get("shapePass", i), f = get("shapeFirstPass", i),
                     c = get("shapeChange", i);
        if (p == 0.0 || f == 0.0 || c == 0.0 || usualPass == 0.0 || usualFirst == 0.0 ||
            usualChange == 0.0) {
            continue;
        }
        std::printf("%-24s %9zu %9.1f %6.2fx %10.1f %6.2fx %10.1f %6.2fx\n",
                    g_shapeNames[i].c_str(), g_shapeBytes[i], p * 1e6, p / usualPass, f * 1e6,
                    f / usualFirst, c * 1e6, c / usualChange);
    }
    std::printf("Pass: the editor's pass on an unchanged file; first: the first pass on a file "
                "(vyx-config show);\nchange: a pass with a pending change. Goal: each at most 3x "
                "the usual file's.\n");
}

} // namespace

int main(int argc, char** argv) {
    makeFiles();
    const auto settled = [](benchmark::State& state) { pass(state, g_files); };
    const auto change = [](benchmark::State& state) { passWithChange(state, g_files); };
    const auto shapeSettled = [](benchmark::State& state) { pass(state, g_shapeFiles); };
    const auto shapeFirst = [](benchmark::State& state) { firstPass(state, g_shapeFiles); };
    const auto shapeChange = [](benchmark::State& state) { passWithChange(state, g_shapeFiles); };
    const std::pair<const char*, void (*)(benchmark::State&)> families[] = {
        {"floorRead", &floorRead},    {"pass", settled},
        {"passWithChange", change},   {"pugixmlParseAndSave", &pugixmlParseAndSave},
        {"shapePass", shapeSettled},  {"shapeFirstPass", shapeFirst},
        {"shapeChange", shapeChange},
    };
    for (const auto& [name, fn] : families) {
        const bool shape = std::string_view(name).starts_with("shape");
        benchmark::RegisterBenchmark(name, fn)
            ->DenseRange(0, static_cast<int>(shape ? g_shapeFiles.size() : std::size(kSizes)) - 1)
            ->Unit(benchmark::kMicrosecond);
    }
    benchmark::Initialize(&argc, argv);
    TableReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    printTable(reporter);
    std::error_code ec;
    std::filesystem::remove_all(g_dir, ec);
    benchmark::Shutdown();
    return 0;
}
