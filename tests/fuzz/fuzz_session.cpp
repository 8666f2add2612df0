// libFuzzer harness for the engine: any bytes as the configuration file, and
// as each launcher file the search for the file reads (libraryfolders.vdf, a
// Lutris game file, Heroic's and Epic's JSON), which must give no empty path.
//
// Checked for every input, beside the sanitizers:
// - the one-sweep rewrite gives the same edited document as the literal
//   replacement chain, for the captures and values a real pass left;
// - a file from which no element text is captured is not written at all;
// - the text inside every comment is byte for byte the same after a save;
// - when each known element appears once and is self-closing, saving the
//   saved file again without changes gives the same bytes. The reading rule
//   takes the last marker...quote block, so this holds only where each
//   attribute marker appears once in the element text it is read from: a
//   value ending in another attribute's name (showDead="false showTarget=")
//   forms a second marker with its closing quote, and every save then moves
//   that value along (regressions/marker-inside-value). Nor does it hold
//   where a value read holds '<': the key "<minimap" also starts the section
//   tag, whose element text may run over other markup, and the value read from
//   it is written into the inner minimap element (regressions/value-over-markup).
#include <array>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <span>
#include <string>
#include <string_view>
#include <unistd.h>
#include <vector>

#include "core/document.hpp"
#include "core/launcher_files.hpp"
#include "core/search.hpp"
#include "core/session.hpp"
#include "core/settings.hpp"
#include "core/templates.hpp"
#include "tests/support/files.hpp"
#include "tests/support/reference.hpp"

using namespace vyx;
using vyx::test::readBytes;
using vyx::test::writeBytes;

namespace {

// A scratch folder for the file, on a memory file system where there is one.
struct Scratch {
    std::filesystem::path dir;
    std::string config;
    Scratch() {
        const char* base = ::access("/dev/shm", W_OK) == 0 ? "/dev/shm" : "/tmp";
        std::string tmpl = std::string(base) + "/vyx-fuzz-XXXXXX";
        dir = ::mkdtemp(tmpl.data());
        config = (dir / "vyxConfig.xml").string();
    }
    ~Scratch() {
        std::error_code ec;
        std::filesystem::remove_all(dir, ec);
    }
};

[[noreturn]] void broken(const char* what) {
    std::fprintf(stderr, "invariant broken: %s\n", what);
    std::abort();
}

bool holdsAnyKey(std::string_view text) {
    for (const LineSpec& line : kLines) {
        if (text.find(line.captureKey) != std::string_view::npos ||
            text.find(line.valueKey) != std::string_view::npos) {
            return true;
        }
    }
    return false;
}

std::size_t occurrences(std::string_view text, std::string_view key) {
    std::size_t n = 0;
    for (std::size_t at = text.find(key); at != std::string_view::npos;
         at = text.find(key, at + 1)) {
        ++n;
    }
    return n;
}

// Each line's capture key appears at most once, and its element text runs to
// a "/>" with no other markup inside.
bool eachElementOnceAndSelfClosing(std::string_view text) {
    for (const LineSpec& line : kLines) {
        const std::size_t at = text.find(line.captureKey);
        if (at == std::string_view::npos) {
            continue;
        }
        if (occurrences(text, line.captureKey) != 1) {
            return false;
        }
        const std::size_t end = text.find("/>", at + line.captureKey.size());
        if (end == std::string_view::npos ||
            text.substr(at + 1, end - at - 1).find('<') != std::string_view::npos) {
            return false;
        }
    }
    return true;
}

// In every element text that values are read from, each attribute marker
// appears at most once.
bool eachMarkerOnce(std::string_view text) {
    for (std::size_t s = 0; s < kSettingCount; ++s) {
        const LineSpec& line = kLines[static_cast<std::size_t>(kSettings[s].line)];
        for (const std::string_view element : reference::elementTexts(text, line.valueKey)) {
            if (occurrences(element, reference::valueMarker(s)) > 1) {
                return false;
            }
        }
    }
    return true;
}

// The template fill of every line from the session's values, as a pass does it.
std::array<std::string, kLineCount> filledLines(const Session& session) {
    std::array<std::string, kSettingCount> values;
    for (std::size_t s = 0; s < kSettingCount; ++s) {
        values[s] = session.value(s);
    }
    return reference::fillLines(values);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const Scratch scratch;
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    for (const std::string& folder : steamLibraryFolders(input)) {
        if (folder.empty()) {
            broken("an empty library folder");
        }
    }
    lutrisGame(input);
    for (const std::string& value : jsonStringValues(input, "install_path")) {
        if (value.find('\0') != std::string::npos && input.find('\0') == std::string_view::npos &&
            input.find("\\u0000") == std::string_view::npos) {
            broken("a NUL byte in a value from text without one");
        }
    }
    writeBytes(scratch.config, input);

    Session session(scratch.config);
    if (!session.pass().ok()) {
        broken("the first pass failed");
    }
    bool valuesHoldMarkup = false;
    for (std::size_t s = 0; s < kSettingCount; ++s) {
        valuesHoldMarkup = valuesHoldMarkup || session.value(s).find('<') != std::string::npos;
    }
    // A user change, so that the rewrite has something to do; the value holds
    // a placeholder, which the fill must insert as it stands.
    session.setValue(size % kSettingCount, "7%1x");

    std::array<std::string, kLineCount> captured;
    for (std::size_t i = 0; i < kLineCount; ++i) {
        captured[i] = session.capturedText(static_cast<Line>(i));
    }
    const std::array<std::string, kLineCount> filled = filledLines(session);
    if (!session.pass().ok()) {
        broken("the second pass failed");
    }
    std::array<std::string_view, kLineCount> capturedViews;
    std::array<std::string_view, kLineCount> filledViews;
    for (std::size_t i = 0; i < kLineCount; ++i) {
        capturedViews[i] = captured[i];
        filledViews[i] = filled[i];
    }
    if (session.editedDocument().text() !=
        rewriteChainReference(session.fileDocument().text(), capturedViews, filledViews)) {
        broken("the one-sweep rewrite differs from the replacement chain");
    }

    const FileStatus savedStatus = session.save();
    if (!session.capturedAny()) {
        if (savedStatus.error != FileError::NoSettings || readBytes(scratch.config) != input) {
            broken("a file with none of the known elements was written");
        }
        return 0;
    }
    if (!holdsAnyKey(input)) {
        broken("an element was captured from a file without search keys");
    }
    if (!savedStatus.ok()) {
        broken("save failed");
    }
    const std::string saved = readBytes(scratch.config);
    const std::string text = documentText(input);
    if (reference::comments(saved) != reference::comments(text)) {
        broken("the text inside a comment changed");
    }

    if (!valuesHoldMarkup && eachElementOnceAndSelfClosing(text) && eachMarkerOnce(saved)) {
        Session again(scratch.config);
        again.pass();
        again.pass();
        if (!again.save().ok()) {
            broken("the second save failed");
        }
        if (readBytes(scratch.config) != saved) {
            broken("saving the saved file again changed it");
        }
    }
    return 0;
}
