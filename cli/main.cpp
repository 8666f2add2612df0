// vyx-config: reads and changes vyxConfig.xml from scripts and installers, on
// the same session the editor drives.
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <optional>
#include <string>
#include <string_view>
#include <unistd.h>
#include <vector>

#include "core/file_store.hpp"
#include "core/session.hpp"
#include "core/settings.hpp"

namespace {

constexpr int kDone = 0;
constexpr int kFileError = 1;
constexpr int kUsageError = 2;
constexpr int kNotInFile = 3;

constexpr std::string_view kUsage =
    "Usage: vyx-config [-C DIR] COMMAND [ARGS]\n"
    "Reads or changes vyxConfig.xml in the current folder (or in DIR).\n"
    "\n"
    "Commands:\n"
    "  show                 print KEY=VALUE for every setting found in the file\n"
    "  get KEY...           print the value of each KEY, one per line\n"
    "  set KEY=VALUE...     change the settings and save the file\n"
    "\n"
    "KEY is element.attribute, for example friendlyIcon.fontSize; `show` lists them.\n"
    "Exit status: 0 done, 1 the file is missing or cannot be read or written,\n"
    "2 usage error or refused value, 3 the setting's element is not in the file.\n";

void out(std::string_view text) {
    std::fwrite(text.data(), 1, text.size(), stdout);
}

void error(const std::string& sentence) {
    std::fprintf(stderr, "vyx-config: %s\n", sentence.c_str());
}

std::string reason(const vyx::FileStatus& s) {
    return s.sysError != 0 ? std::string(std::strerror(s.sysError)) : std::string("unknown error");
}

int reportFile(const vyx::FileStatus& s) {
    const std::string name(vyx::kConfigFileName);
    switch (s.error) {
    case vyx::FileError::None:
        return kDone;
    case vyx::FileError::Missing:
        error("There is no file " + name + " in this folder.");
        break;
    case vyx::FileError::Unreadable:
        error("The file " + name + " could not be read: " + reason(s) + ".");
        break;
    case vyx::FileError::NotRead:
        error("The file " + name + " has not been read, so it was not saved.");
        break;
    case vyx::FileError::Unwritable:
        error("The file " + name + " could not be saved (" + std::string(s.call) +
              "): " + reason(s) + "; it was left as it was.");
        break;
    }
    return kFileError;
}

std::optional<std::size_t> settingOf(std::string_view key) {
    auto s = vyx::findSetting(key);
    if (!s) {
        error("Unknown setting \"" + std::string(key) +
              "\"; `vyx-config show` lists the settings.");
    }
    return s;
}

int show(vyx::Session& session) {
    std::string text;
    for (std::size_t s = 0; s < vyx::kSettingCount; ++s) {
        if (session.found(s)) {
            text.append(vyx::kSettings[s].key).append("=").append(session.value(s)).append("\n");
        }
    }
    out(text);
    return kDone;
}

using Change = std::pair<std::size_t, std::string_view>;

// The settings named by `get` keys or `set` pairs, checked before the file is
// touched. False after reporting the first bad one.
bool parseArguments(std::string_view command, const std::vector<std::string_view>& args,
                    std::vector<Change>& out) {
    for (const std::string_view a : args) {
        const std::size_t eq = command == "set" ? a.find('=') : std::string_view::npos;
        if (command == "set" && eq == std::string_view::npos) {
            error("\"" + std::string(a) + "\" is not KEY=VALUE.");
            return false;
        }
        const auto s = settingOf(a.substr(0, eq));
        if (!s) {
            return false;
        }
        const std::string_view value = command == "set" ? a.substr(eq + 1) : std::string_view();
        if (!vyx::isSafeValue(value)) {
            error("The value for " + std::string(vyx::kSettings[*s].key) +
                  " holds a character the file cannot take (\", <, >, & or a control character).");
            return false;
        }
        out.emplace_back(*s, value);
    }
    return true;
}

int get(const vyx::Session& session, const std::vector<Change>& keys) {
    int status = kDone;
    for (const auto& [s, unused] : keys) {
        if (!session.found(s)) {
            error("The setting " + std::string(vyx::kSettings[s].key) + " is not in the file.");
            status = kNotInFile;
        }
    }
    if (status != kDone) {
        return status;
    }
    std::string text;
    for (const auto& [s, unused] : keys) {
        text.append(session.value(s)).append("\n");
    }
    out(text);
    return kDone;
}

// What the editor does when these changes are made and saved: the pass that
// already ran captured the elements, the values become user changes, and Save
// rebuilds and writes the file.
int set(vyx::Session& session, const std::vector<Change>& changes) {
    for (const auto& [s, value] : changes) {
        if (!session.captured(vyx::kSettings[s].line)) {
            error("The element " + std::string(vyx::spec(vyx::kSettings[s].line).element) + " of " +
                  std::string(vyx::kSettings[s].key) +
                  " is not in the file, so it cannot be changed.");
            return kNotInFile;
        }
    }
    for (const auto& [s, value] : changes) {
        session.setValue(s, value);
    }
    return reportFile(session.save());
}

} // namespace

int main(int argc, char** argv) {
    std::vector<std::string_view> args(argv + 1, argv + argc);
    if (!args.empty() && (args[0] == "--help" || args[0] == "-h")) {
        out(kUsage);
        return kDone;
    }
    if (args.size() >= 2 && args[0] == "-C") {
        const std::string dir(args[1]);
        if (::chdir(dir.c_str()) != 0) {
            error("Cannot change to the folder " + dir + ": " + std::strerror(errno) + ".");
            return kFileError;
        }
        args.erase(args.begin(), args.begin() + 2);
    }
    if (args.empty()) {
        error("No command given; `vyx-config --help` shows the usage.");
        return kUsageError;
    }
    const std::string_view command = args[0];
    const std::vector<std::string_view> rest(args.begin() + 1, args.end());
    const bool known = command == "show" || command == "get" || command == "set";
    if (!known) {
        error("Unknown command \"" + std::string(command) +
              "\"; `vyx-config --help` shows the usage.");
        return kUsageError;
    }
    if ((command == "show") != rest.empty()) {
        error(command == "show" ? "`show` takes no arguments."
                                : "`" + std::string(command) + "` needs at least one argument.");
        return kUsageError;
    }
    std::vector<Change> changes;
    if (!parseArguments(command, rest, changes)) {
        return kUsageError;
    }

    vyx::Session session;
    const vyx::FileStatus read = session.pass();
    if (!read.ok()) {
        return reportFile(read);
    }
    if (command == "show") {
        return show(session);
    }
    if (command == "get") {
        return get(session, changes);
    }
    return set(session, changes);
}
