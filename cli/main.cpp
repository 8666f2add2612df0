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
#include "cli/messages.hpp"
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
    Msg summary;
    std::size_t minArgs;
    std::size_t maxArgs;
    int (*run)(Args args);
};

constexpr Command kCommands[] = {
    {"show", "", Msg::ShowSummary, 0, 0, show},
    {"get", "KEY...", Msg::GetSummary, 1, kAny, get},
    {"set", "KEY=VALUE...", Msg::SetSummary, 1, kAny, set},
    {"keys", "", Msg::KeysSummary, 0, 0, keys},
    {"reset", "[KEY...]", Msg::ResetSummary, 0, kAny, reset},
    {"diff", "", Msg::DiffSummary, 0, 0, diff},
    {"backups", "", Msg::BackupsSummary, 0, 0, backups},
    {"restore", "[N]", Msg::RestoreSummary, 0, 1, restore},
    {"locate", "", Msg::LocateSummary, 0, 0, locate},
    {"export", "[FILE]", Msg::ExportSummary, 0, 1, exportSettings},
    {"import", "FILE", Msg::ImportSummary, 1, 1, importSettings},
};

// Long-only options take a code above the byte range as their short name.
struct OptionSpec {
    const char* name;
    int argument; // no_argument or required_argument
    int code;     // the short option letter
    std::string_view argumentName;
    Msg summary;
};

constexpr OptionSpec kOptions[] = {
    {"directory", required_argument, 'C', "DIR", Msg::DirectorySummary},
    {"help", no_argument, 'h', "", Msg::HelpSummary},
    {"null", no_argument, kNullOption, "", Msg::NullSummary},
    {"version", no_argument, 'V', "", Msg::VersionSummary},
    {"dry-run", no_argument, kDryRunOption, "", Msg::DryRunSummary},
    {"no-backup", no_argument, kNoBackupOption, "", Msg::NoBackupSummary},
};

// --null: values as records of exact bytes, not escaped lines.
bool g_records = false;

void out(std::string_view text) {
    vyx::cli::print(text);
}

int usageError(const std::string& sentence) {
    error(say(Msg::SeeHelp, {sentence}));
    return kUsageError;
}

// "text" padded with blanks to `width`, at least two after it.
std::string column(std::string text, std::size_t width) {
    text.append(text.size() + 2 <= width ? width - text.size() : 2, ' ');
    return text;
}

std::string usage() {
    constexpr std::size_t width = 23;
    std::string text = say(Msg::UsageHead) + "\n" + say(Msg::CommandsHeading) + "\n";
    for (const Command& c : kCommands) {
        std::string head = "  " + std::string(c.name);
        if (!c.arguments.empty()) {
            head.append(" ").append(c.arguments);
        }
        text.append(column(head, width)).append(say(c.summary)).append("\n");
    }
    text.append("\n").append(say(Msg::OptionsHeading)).append("\n");
    for (const OptionSpec& o : kOptions) {
        std::string head = o.code < 256 ? std::string("  -") + static_cast<char>(o.code) + ", "
                                        : std::string("      ");
        head.append("--").append(o.name);
        if (!o.argumentName.empty()) {
            head.append("=").append(o.argumentName);
        }
        text.append(column(head, width)).append(say(o.summary)).append("\n");
    }
    const auto status = [](int code) { return std::to_string(code); };
    return text.append("\n").append(
        say(Msg::UsageFoot,
            {status(kDone), status(kFileError), status(kUsageError), status(kNotInFile),
             status(kNotApplied), kBackupFolderWords, std::to_string(vyx::kBackupsKept)}));
}

// One pass over the file, as the editor's first: the session then holds every
// value found and the captured elements. kDone, or the reported failure.
int readFile(vyx::Session& session) {
    return reportFile(session.pass());
}

std::optional<std::size_t> settingOf(std::string_view key) {
    auto s = vyx::findSetting(key);
    if (!s) {
        error(say(Msg::UnknownSetting, {key}));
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
            error(say(Msg::NotInFile, {vyx::kSettings[s].key}));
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
            error(say(Msg::NotKeyValue, {a}));
            return std::nullopt;
        }
        const auto s = settingOf(a.substr(0, eq));
        if (!s) {
            return std::nullopt;
        }
        const std::string_view value = a.substr(eq + 1);
        if (!vyx::isSafeValue(value)) {
            error(say(Msg::RefusedValue, {vyx::kSettings[*s].key}));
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
            error(say(Msg::ElementMissing, {vyx::spec(spec.line).element, spec.key}));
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
            error(say(Msg::NoDefault, {key}));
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

// The form of value each kind of setting takes, in words ("true or false",
// "0x and six hex digits"); {0} is its list's items as "a, b, c", or a
// colour's prefix.
constexpr std::pair<vyx::Kind, Msg> kValueForms[] = {
    {vyx::Kind::Boolean, Msg::FormBoolean}, {vyx::Kind::Alpha, Msg::FormAlpha},
    {vyx::Kind::Number, Msg::FormNumber},   {vyx::Kind::Word, Msg::FormWord},
    {vyx::Kind::Image, Msg::FormImage},     {vyx::Kind::Colour, Msg::FormColour},
};

std::string valueForm(const vyx::SettingSpec& setting) {
    std::string items(setting.items);
    for (std::size_t at = items.find('\n'); at != std::string::npos; at = items.find('\n', at)) {
        items.replace(at, 1, ", ");
    }
    for (const auto& [kind, form] : kValueForms) {
        if (kind == setting.kind) {
            return say(form, {kind == vyx::Kind::Colour ? setting.prefix : items});
        }
    }
    return {};
}

int keys(Args) {
    std::size_t width = 0;
    for (const vyx::SettingSpec& s : vyx::kSettings) {
        width = std::max(width, s.key.size() + 2);
    }
    std::string text;
    for (const vyx::SettingSpec& s : vyx::kSettings) {
        text.append(column(std::string(s.key), width)).append(valueForm(s)).append("\n");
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
        error(say(Msg::SearchStopped,
                  {std::to_string(options.budget.count()), std::to_string(options.maxFolders)}));
    }
    if (found.files.empty()) {
        const std::size_t prefixes = found.places.winePrefixes.size();
        error(say(prefixes == 0 ? Msg::NothingFound : Msg::NothingFoundWithWine,
                  {vyx::kConfigFileName, options.currentFolder,
                   std::to_string(found.places.steamLibraries.size()), std::to_string(prefixes)}));
        return kNotInFile;
    }
    return kDone;
}

// `export` and `import` name the file they work on: standard input or output
// for "-" (and for no file at all, to export).
constexpr std::string_view kStandardStream = "-";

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
        error(say(Msg::ExportOverConfig, {vyx::kConfigFileName}));
        return kUsageError;
    }
    const vyx::FileStatus written = vyx::writeSettingsFile(file, text);
    if (!written.ok()) {
        error(say(Msg::ExportFailed, {file, reason(written, true)}));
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

// What is wrong with a line of an import, in words; {0} is its key.
constexpr std::pair<vyx::SettingsTextError, Msg> kLineErrors[] = {
    {vyx::SettingsTextError::NotKeyValue, Msg::LineNotKeyValue},
    {vyx::SettingsTextError::UnknownKey, Msg::LineUnknownSetting},
    {vyx::SettingsTextError::BadEscape, Msg::LineBadEscape},
    {vyx::SettingsTextError::RefusedValue, Msg::LineRefusedValue},
};

std::string importError(const vyx::SettingsTextResult& r) {
    for (const auto& [error, words] : kLineErrors) {
        if (error == r.error) {
            return say(words, {escaped(r.key)});
        }
    }
    return {};
}

// The lines of an export, applied as one `set`: nothing is written unless
// every line is a setting with a value the file takes. The messages name the
// file, or standard input for "-".
int importSettings(Args args) {
    const std::string_view file = args[0];
    const bool standardInput = file == kStandardStream;
    // Each of the last three messages has one sentence for each.
    const auto about = [&](Msg ofFile, Msg ofStandardInput) {
        return standardInput ? ofStandardInput : ofFile;
    };
    std::string text;
    if (standardInput) {
        if (!readStandardInput(text)) {
            error(say(Msg::StandardInputUnreadable, {vyx::systemReason(EIO)}));
            return kFileError;
        }
    } else if (const vyx::FileStatus read = vyx::readDocumentText(std::string(file), text);
               !read.ok()) {
        error(read.error == vyx::FileError::Missing
                  ? say(Msg::NoImportFile, {file})
                  : say(Msg::Unreadable,
                        {file, vyx::systemReason(read.sysError != 0 ? read.sysError : EIO)}));
        return kFileError;
    }
    if (text.size() > vyx::kMaxSettingsTextSize) {
        error(say(about(Msg::ImportTooLong, Msg::ImportTooLongStandardInput), {file}));
        return kUsageError;
    }
    const vyx::SettingsTextResult parsed = vyx::parseSettingsText(text);
    if (!parsed.ok()) {
        error(say(about(Msg::ImportBadLine, Msg::ImportBadLineStandardInput),
                  {file, std::to_string(parsed.line), importError(parsed)}));
        return kUsageError;
    }
    if (parsed.values.empty()) {
        error(say(about(Msg::ImportEmpty, Msg::ImportEmptyStandardInput), {file}));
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
        return say(Msg::UnknownOption, {last});
    }
    // "--help=x": a known long option given a value it does not take.
    const std::string_view name = last.substr(0, last.find('='));
    for (const OptionSpec& o : kOptions) {
        if (o.code == optopt && name == "--" + std::string(o.name)) {
            return say(Msg::TakesNoValue, {name});
        }
    }
    return say(Msg::UnknownOption, {"-" + std::string(1, static_cast<char>(optopt))});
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
                return usageError(say(Msg::TakesNoValue, {last.substr(0, last.find('='))}));
            }
            return usageError(say(Msg::NeedsValue, {last}));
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
            error(say(Msg::NoFolder, {*options.directory, vyx::systemReason(err)}));
            return kFileError;
        }
    }
    const std::vector<std::string_view> args(argv + optind, argv + argc);
    if (args.empty()) {
        return usageError(say(Msg::NoCommand));
    }
    for (const Command& c : kCommands) {
        if (c.name != args[0]) {
            continue;
        }
        const Args rest = Args(args).subspan(1);
        if (rest.size() < c.minArgs || rest.size() > c.maxArgs) {
            return usageError(c.maxArgs == 0 ? say(Msg::TakesNoArguments, {c.name})
                                             : say(Msg::NeedsArguments, {c.name, c.arguments}));
        }
        if (g_saveOptions.dryRun && c.run != set && c.run != reset && c.run != importSettings) {
            return usageError(say(Msg::DryRunOnly));
        }
        return c.run(rest);
    }
    return usageError(say(Msg::UnknownCommand, {args[0]}));
}

} // namespace

int vyx::cli::run(int argc, char** argv) {
    int status;
    try {
        status = runCommandLine(argc, argv);
    } catch (const std::bad_alloc&) {
        error(say(Msg::NoMemory, {vyx::kConfigFileName}));
        status = kFileError;
    }
    return vyx::cli::finish(status);
}
