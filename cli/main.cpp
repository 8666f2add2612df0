// vyx-config: reads and changes vyxConfig.xml from scripts and installers, on
// the same session the editor drives.
//
// A command is one row of kCommands and one function; an option is one row of
// kOptions and one case in parseOptions.
#include <algorithm>
#include <cstdio>
#include <getopt.h>
#include <limits>
#include <new>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "cli/entry.hpp"
#include "cli/output.hpp"
#include "cli/review.hpp"
#include "core/backups.hpp"
#include "core/defaults.hpp"
#include "core/file_store.hpp"
#include "core/locate.hpp"
#include "core/session.hpp"
#include "core/settings.hpp"
#include "core/settings_text.hpp"
#include "core/version.hpp"

namespace {

using namespace vyx::cli;

// Long-only options.
constexpr int kNullOption = 256;
constexpr int kDryRunOption = 257;
constexpr int kNoBackupOption = 258;

using Args = std::span<const std::string_view>;

int show(Args args);
int get(Args args);
int set(Args args);
int keys(Args args);
int reset(Args args);
int locate(Args args);
int exportSettings(Args args);
int importSettings(Args args);

constexpr std::size_t kAny = std::numeric_limits<std::size_t>::max();

struct Command {
    std::string_view name;
    std::string_view arguments; // as the usage shows them
    std::string_view summary;
    std::size_t minArgs;
    std::size_t maxArgs;
    int (*run)(Args args);
};

constexpr Command kCommands[] = {
    {"show", "", "print KEY=VALUE for every setting found in the file", 0, 0, show},
    {"get", "KEY...", "print the value of each KEY, one per line", 1, kAny, get},
    {"set", "KEY=VALUE...", "change the settings and save the file", 1, kAny, set},
    {"keys", "", "list every KEY with the values it takes", 0, 0, keys},
    {"reset", "[KEY...]", "set each KEY (every setting when none) to its default", 0, kAny, reset},
    {"diff", "", "print the diff of what a save without changes would write", 0, 0, diff},
    {"backups", "", "list the backups of the file, newest (1) first", 0, 0, backups},
    {"restore", "[N]", "put backup N (1 by default) back; what it replaces is kept", 0, 1, restore},
    {"locate", "", "print the path of each vyxConfig.xml found, newest first", 0, 0, locate},
    {"export", "[FILE]", "write show's KEY=VALUE lines to FILE (or standard output)", 0, 1,
     exportSettings},
    {"import", "FILE", "set the KEY=VALUE lines of FILE (- for standard input)", 1, 1,
     importSettings},
};

// Long-only options take a code above the byte range as their short name.
struct OptionSpec {
    const char* name;
    int argument; // no_argument or required_argument
    int code;     // the short option letter
    std::string_view argumentName;
    std::string_view summary;
};

constexpr OptionSpec kOptions[] = {
    {"directory", required_argument, 'C', "DIR", "change to the folder DIR first"},
    {"help", no_argument, 'h', "", "print this help and exit"},
    {"null", no_argument, kNullOption, "",
     "show, get, locate: exact bytes, each record ended by a NUL byte"},
    {"version", no_argument, 'V', "", "print the version and exit"},
    {"dry-run", no_argument, kDryRunOption, "",
     "set, reset, import: print the diff of what they would write, write nothing"},
    {"no-backup", no_argument, kNoBackupOption, "", "save without keeping a backup of the file"},
};

// --null: values as records of exact bytes, not escaped lines.
bool g_records = false;

void out(std::string_view text) {
    vyx::cli::print(text);
}

int usageError(const std::string& sentence) {
    error(sentence + " `vyx-config --help` shows the usage.");
    return kUsageError;
}

// "text" padded with blanks to `width`, at least two after it.
std::string column(std::string text, std::size_t width) {
    text.append(text.size() + 2 <= width ? width - text.size() : 2, ' ');
    return text;
}

std::string statusText(int code) {
    return std::to_string(code);
}

std::string usage() {
    constexpr std::size_t width = 23;
    std::string text = "Usage: vyx-config [OPTION]... COMMAND [ARGUMENT]...\n"
                       "Reads or changes vyxConfig.xml in the current folder (or in DIR).\n"
                       "\nCommands:\n";
    for (const Command& c : kCommands) {
        std::string head = "  " + std::string(c.name);
        if (!c.arguments.empty()) {
            head.append(" ").append(c.arguments);
        }
        text.append(column(head, width)).append(c.summary).append("\n");
    }
    text.append("\nOptions:\n");
    for (const OptionSpec& o : kOptions) {
        std::string head = o.code < 256 ? std::string("  -") + static_cast<char>(o.code) + ", "
                                        : std::string("      ");
        head.append("--").append(o.name);
        if (!o.argumentName.empty()) {
            head.append("=").append(o.argumentName);
        }
        text.append(column(head, width)).append(o.summary).append("\n");
    }
    text.append("\nKEY is element.attribute, for example friendlyIcon.fontSize; `vyx-config keys`\n"
                "lists them. A KEY given to `set` more than once takes the last VALUE given.\n"
                "`--` ends the options.\n"
                "Values are printed one per line, with \\ as \\\\, line feed, carriage return and\n"
                "tab as \\n, \\r, \\t, and other control bytes and bytes that are not UTF-8 as\n"
                "\\xHH; --null prints the exact bytes instead, each record ended by a NUL byte.\n"
                "Exit status: ")
        .append(statusText(kDone))
        .append(" done, ")
        .append(statusText(kFileError))
        .append(" the file is missing or cannot be read or written (or\n"
                "the output cannot be written), ")
        .append(statusText(kUsageError))
        .append(" usage error or refused value, ")
        .append(statusText(kNotInFile))
        .append(" the setting's\n"
                "element is not in the file (or the file holds none of the settings; locate:\n"
                "no file found), ")
        .append(statusText(kNotApplied))
        .append(" a value would not read back from the file as set (another\n"
                "copy of its element decides what is read); nothing was written.\n"
                "Before a save replaces the file, its previous bytes are kept in\n")
        .append(kBackupFolderWords)
        .append(", the\nnewest ")
        .append(std::to_string(vyx::kBackupsKept))
        .append(" of each file; --no-backup or VYX_NO_BACKUP=1 saves without one.\n");
    return text;
}

// One pass over the file, as the editor's first: the session then holds every
// value found and the captured elements. kDone, or the reported failure.
int readFile(vyx::Session& session) {
    return reportFile(session.pass());
}

std::optional<std::size_t> settingOf(std::string_view key) {
    auto s = vyx::findSetting(key);
    if (!s) {
        error("Unknown setting \"" + std::string(key) +
              "\"; `vyx-config keys` lists the settings.");
    }
    return s;
}

int show(Args) {
    vyx::Session session;
    if (const int status = readFile(session); status != kDone) {
        return status;
    }
    vyx::cli::Output output(g_records);
    for (std::size_t s = 0; s < vyx::kSettingCount; ++s) {
        if (session.found(s) && !output.add(vyx::kSettings[s].key, session.value(s))) {
            return kFileError;
        }
    }
    output.write();
    return kDone;
}

int get(Args args) {
    std::vector<std::size_t> settings;
    for (const std::string_view key : args) {
        const auto s = settingOf(key);
        if (!s) {
            return kUsageError;
        }
        settings.push_back(*s);
    }
    vyx::Session session;
    if (const int status = readFile(session); status != kDone) {
        return status;
    }
    int status = kDone;
    for (const std::size_t s : settings) {
        if (!session.found(s)) {
            error("The setting " + std::string(vyx::kSettings[s].key) + " is not in the file.");
            status = kNotInFile;
        }
    }
    if (status != kDone) {
        return status;
    }
    vyx::cli::Output output(g_records);
    for (const std::size_t s : settings) {
        if (!output.add({}, session.value(s))) {
            return kFileError;
        }
    }
    output.write();
    return kDone;
}

using Change = std::pair<std::size_t, std::string_view>;

// The `set` pairs, checked before the file is touched. Nothing after
// reporting the first bad one.
std::optional<std::vector<Change>> parseChanges(Args args) {
    std::vector<Change> changes;
    for (const std::string_view a : args) {
        const std::size_t eq = a.find('=');
        if (eq == std::string_view::npos) {
            // Built by appending: g++ 12 at -O3 warns (-Wrestrict) on "\"" + string.
            error(std::string("\"").append(a).append("\" is not KEY=VALUE."));
            return std::nullopt;
        }
        const auto s = settingOf(a.substr(0, eq));
        if (!s) {
            return std::nullopt;
        }
        const std::string_view value = a.substr(eq + 1);
        if (!vyx::isSafeValue(value)) {
            error("The value for " + std::string(vyx::kSettings[*s].key) +
                  " holds a character the file cannot take (\", <, >, &, a control character, "
                  "or bytes that are not UTF-8 text of characters XML allows).");
            return std::nullopt;
        }
        // A key given again: its last value is the one set.
        const auto same = std::find_if(changes.begin(), changes.end(),
                                       [&](const Change& c) { return c.first == *s; });
        if (same != changes.end()) {
            same->second = value;
        } else {
            changes.emplace_back(*s, value);
        }
    }
    return changes;
}

// What the editor does when these changes are made and saved, on the file as
// it is when it is saved: the elements are captured, the values become user
// changes, and the file is rebuilt, checked to give each value back, and
// written. `command` names the new side of the --dry-run diff.
int saveChanges(const std::vector<Change>& changes, std::string_view command) {
    vyx::Session session;
    session.setBackups(backupStore());
    std::vector<vyx::Session::Change> asked;
    for (const auto& [s, value] : changes) {
        asked.push_back({s, value});
    }
    std::vector<vyx::Session::ReadBack> readBack;
    // --dry-run: the same steps and checks, and the diff in place of the write.
    std::string preview;
    const vyx::FileStatus saved =
        session.saveChanges(asked, readBack, g_saveOptions.dryRun ? &preview : nullptr);
    for (const vyx::Session::ReadBack& r : readBack) {
        if (r.elementMissing) {
            const vyx::SettingSpec& spec = vyx::kSettings[r.setting];
            error("The element " + std::string(vyx::spec(spec.line).element) + " of " +
                  std::string(spec.key) + " is not in the file, so it cannot be changed.");
            return kNotInFile;
        }
    }
    if (saved.error == vyx::FileError::NotApplied) {
        std::vector<vyx::cli::NotApplied> notApplied;
        for (const vyx::Session::ReadBack& r : readBack) {
            std::string wanted;
            for (const auto& [s, value] : changes) {
                if (s == r.setting) {
                    wanted = value;
                }
            }
            notApplied.push_back(
                {std::string(vyx::kSettings[r.setting].key), wanted, r.found, r.value});
        }
        vyx::cli::reportNotApplied(notApplied);
        return kNotApplied;
    }
    if (saved.error == vyx::FileError::NoSettings) {
        reportFile(saved);
        return kNotInFile;
    }
    if (saved.ok() && g_saveOptions.dryRun) {
        return printDryRun(session, preview, "after " + std::string(command));
    }
    return reportFile(saved);
}

int set(Args args) {
    const auto changes = parseChanges(args);
    return changes ? saveChanges(*changes, "set") : kUsageError;
}

// `set` with the defaults, the values of the bundled example. Without keys,
// every setting whose element the file holds.
int reset(Args args) {
    std::vector<Change> changes;
    for (const std::string_view key : args) {
        const auto s = settingOf(key);
        if (!s) {
            return kUsageError;
        }
        const std::optional<std::string_view> value = vyx::defaultValue(*s);
        if (!value) {
            error("The setting " + std::string(key) + " has no default.");
            return kUsageError;
        }
        changes.emplace_back(*s, *value);
    }
    if (args.empty()) {
        vyx::Session session;
        if (const int status = readFile(session); status != kDone) {
            return status;
        }
        for (std::size_t s = 0; s < vyx::kSettingCount; ++s) {
            if (session.captured(vyx::kSettings[s].line) && vyx::defaultValue(s)) {
                changes.emplace_back(s, *vyx::defaultValue(s));
            }
        }
    }
    return saveChanges(changes, "reset");
}

int keys(Args) {
    std::size_t width = 0;
    for (const vyx::SettingSpec& s : vyx::kSettings) {
        width = std::max(width, s.key.size() + 2);
    }
    std::string text;
    for (const vyx::SettingSpec& s : vyx::kSettings) {
        text.append(column(std::string(s.key), width)).append(vyx::valueForm(s)).append("\n");
    }
    out(text);
    return kDone;
}

// The files found where launchers keep games, newest first; what was searched
// when none was.
int locate(Args) {
    const vyx::LocateOptions options = vyx::locateOptions("");
    const vyx::LocateResult found = vyx::locateConfigFiles(options);
    vyx::cli::Output output(g_records);
    for (const vyx::FoundFile& f : found.files) {
        if (!output.add({}, f.path)) {
            return kFileError;
        }
    }
    output.write();
    if (found.stoppedEarly) {
        error("The search stopped at its limit of " + std::to_string(options.budget.count()) +
              " ms or " + std::to_string(options.maxFolders) +
              " folders; some folders were not searched.");
    }
    if (found.files.empty()) {
        const std::size_t prefixes = found.places.winePrefixes.size();
        error("No " + std::string(vyx::kConfigFileName) + " was found in " + options.currentFolder +
              " (the current folder), in " + std::to_string(found.places.steamLibraries.size()) +
              " Steam libraries" +
              (prefixes == 0 ? "" : " or in " + std::to_string(prefixes) + " Wine prefixes") +
              ". `vyx-config -C FOLDER show` works on the file in FOLDER.");
        return kNotInFile;
    }
    return kDone;
}

// `export` and `import` name the file they work on: standard input or output
// for "-" (and for no file at all, to export).
constexpr std::string_view kStandardStream = "-";

std::string fileName(std::string_view file, std::string_view stream) {
    return file == kStandardStream ? std::string(stream) : "the file " + std::string(file);
}

int exportSettings(Args args) {
    vyx::Session session;
    if (const int status = readFile(session); status != kDone) {
        return status;
    }
    const std::string text = vyx::settingsText(session);
    if (args.empty() || args[0] == kStandardStream) {
        out(text);
        return kDone;
    }
    const std::string file(args[0]);
    if (vyx::isSameFile(file, session.path())) {
        error("The settings are not exported over " + std::string(vyx::kConfigFileName) +
              " itself; name another file.");
        return kUsageError;
    }
    const vyx::FileStatus written = vyx::writeSettingsFile(file, text);
    if (!written.ok()) {
        error("The settings could not be written to " + fileName(file, {}) + ": " +
              reason(written, true) + ".");
        return kFileError;
    }
    return kDone;
}

// Standard input, up to one byte over the limit of a settings text.
bool readStandardInput(std::string& text) {
    char buffer[16384];
    for (std::size_t n; text.size() <= vyx::kMaxSettingsTextSize &&
                        (n = std::fread(buffer, 1, sizeof buffer, stdin)) > 0;) {
        text.append(buffer, n);
    }
    return std::ferror(stdin) == 0;
}

// What is wrong with a line of an import, in words.
std::string importError(const vyx::SettingsTextResult& r) {
    const std::string key = escaped(r.key);
    switch (r.error) {
    case vyx::SettingsTextError::NotKeyValue:
        return "\"" + key + "\" is not KEY=VALUE";
    case vyx::SettingsTextError::UnknownKey:
        return "there is no setting \"" + key + "\"; `vyx-config keys` lists the settings";
    case vyx::SettingsTextError::BadEscape:
        return "the value for " + key +
               " holds a backslash that starts none of \\\\, \\n, \\r, \\t and \\xHH";
    case vyx::SettingsTextError::RefusedValue:
        return "the value for " + key +
               " holds a character the file cannot take (\", <, >, &, a control character, or "
               "bytes that are not UTF-8 text of characters XML allows)";
    case vyx::SettingsTextError::None:
        break;
    }
    return {};
}

// The lines of an export, applied as one `set`: nothing is written unless
// every line is a setting with a value the file takes.
int importSettings(Args args) {
    const std::string_view file = args[0];
    const std::string name = fileName(file, "standard input");
    std::string text;
    if (file == kStandardStream) {
        if (!readStandardInput(text)) {
            error("Standard input could not be read: " + vyx::systemReason(EIO) + ".");
            return kFileError;
        }
    } else if (const vyx::FileStatus read = vyx::readDocumentText(std::string(file), text);
               !read.ok()) {
        error(read.error == vyx::FileError::Missing
                  ? "There is no file " + std::string(file) + "."
                  : "The file " + std::string(file) + " could not be read: " +
                        vyx::systemReason(read.sysError != 0 ? read.sysError : EIO) + ".");
        return kFileError;
    }
    if (text.size() > vyx::kMaxSettingsTextSize) {
        error("The settings in " + name + " are longer than a list of settings can be.");
        return kUsageError;
    }
    const vyx::SettingsTextResult parsed = vyx::parseSettingsText(text);
    if (!parsed.ok()) {
        error("Line " + std::to_string(parsed.line) + " of " + name + ": " + importError(parsed) +
              "; nothing was changed.");
        return kUsageError;
    }
    if (parsed.values.empty()) {
        error("There is no KEY=VALUE line in " + name + "; nothing was changed.");
        return kUsageError;
    }
    std::vector<Change> changes;
    for (const vyx::SettingsTextValue& v : parsed.values) {
        changes.emplace_back(v.setting, v.value);
    }
    return saveChanges(changes, "import");
}

// What is wrong with the option getopt_long refused; `last` is the argument
// it read last.
std::string unknownOption(std::string_view last) {
    if (optopt == 0) {
        return "Unknown option \"" + std::string(last) + "\".";
    }
    // "--help=x": a known long option given a value it does not take.
    const std::string_view name = last.substr(0, last.find('='));
    for (const OptionSpec& o : kOptions) {
        if (o.code == optopt && name == "--" + std::string(o.name)) {
            return "The option " + std::string(name) + " takes no value.";
        }
    }
    return "Unknown option \"-" + std::string(1, static_cast<char>(optopt)) + "\".";
}

struct Options {
    std::optional<std::string> directory;
    bool help = false;
    bool version = false;
};

// Parses the options wherever they stand among the arguments (GNU style; `--`
// ends them) and leaves the other arguments in argv[optind..argc). kDone, or
// the reported usage error.
int parseOptions(int argc, char** argv, Options& options) {
    std::vector<option> longOptions;
    std::string shortOptions = ":"; // a missing argument returns ':', not '?'
    for (const OptionSpec& o : kOptions) {
        longOptions.push_back({o.name, o.argument, nullptr, o.code});
        if (o.code < 256) {
            shortOptions.push_back(static_cast<char>(o.code));
            if (o.argument == required_argument) {
                shortOptions.push_back(':');
            }
        }
    }
    longOptions.push_back({nullptr, 0, nullptr, 0});
    opterr = 0;
    for (int c;
         (c = getopt_long(argc, argv, shortOptions.c_str(), longOptions.data(), nullptr)) != -1;) {
        switch (c) {
        case 'C':
            options.directory = optarg;
            break;
        case 'h':
            options.help = true;
            break;
        case kNullOption:
            g_records = true;
            break;
        case kDryRunOption:
            g_saveOptions.dryRun = true;
            break;
        case kNoBackupOption:
            g_saveOptions.noBackup = true;
            break;
        case 'V':
            options.version = true;
            break;
        case ':': {
            // Some getopt_long (mingw-w64's) say "--version=1" lacks a value.
            const std::string_view last = argv[optind - 1];
            if (last.starts_with("--") && last.find('=') != std::string_view::npos) {
                return usageError("The option " + std::string(last.substr(0, last.find('='))) +
                                  " takes no value.");
            }
            return usageError("The option " + std::string(last) + " needs a value.");
        }
        default:
            return usageError(unknownOption(argv[optind - 1]));
        }
    }
    return kDone;
}

int runCommandLine(int argc, char** argv) {
    Options options;
    if (const int status = parseOptions(argc, argv, options); status != kDone) {
        return status;
    }
    if (options.help) {
        out(usage());
        return kDone;
    }
    if (options.version) {
        out("vyx-config " + std::string(vyx::kVersion) + "\n");
        return kDone;
    }
    if (options.directory) {
        if (const int err = vyx::changeFolder(*options.directory); err != 0) {
            error("Cannot change to the folder " + *options.directory + ": " +
                  vyx::systemReason(err) + ".");
            return kFileError;
        }
    }
    const std::vector<std::string_view> args(argv + optind, argv + argc);
    if (args.empty()) {
        return usageError("No command given.");
    }
    for (const Command& c : kCommands) {
        if (c.name != args[0]) {
            continue;
        }
        const Args rest = Args(args).subspan(1);
        if (rest.size() < c.minArgs || rest.size() > c.maxArgs) {
            return usageError(c.maxArgs == 0 ? "`" + std::string(c.name) + "` takes no arguments."
                                             : "`" + std::string(c.name) + "` needs " +
                                                   std::string(c.arguments) + ".");
        }
        if (g_saveOptions.dryRun && c.run != set && c.run != reset && c.run != importSettings) {
            return usageError("--dry-run goes with `set`, `reset` and `import` only.");
        }
        return c.run(rest);
    }
    return usageError("Unknown command \"" + std::string(args[0]) + "\".");
}

} // namespace

int vyx::cli::run(int argc, char** argv) {
    int status;
    try {
        status = runCommandLine(argc, argv);
    } catch (const std::bad_alloc&) {
        error("There was not enough memory to handle " + std::string(vyx::kConfigFileName) +
              "; it was left as it was.");
        status = kFileError;
    }
    return vyx::cli::finish(status);
}
