// Every sentence vyx-config says to a person, in English and in Russian: one
// row of kMessages (messages.cpp) per message, both languages side by side.
// Keys, commands, options and values are never translated; a row names them
// the same in both languages, and numbers come in through {0}, {1}... so
// that a limit or a status is never written into a text.
#pragma once

#include <initializer_list>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace vyx::cli {

enum class Language { English, Russian };

// The language the locale asks for: the first non-empty of LC_ALL,
// LC_MESSAGES and LANG (the POSIX order) is Russian when it starts with "ru"
// (ru, ru_RU.UTF-8, ru_UA), else English (C, POSIX, en_US.UTF-8). Nothing
// when all three are unset or empty: the platform's entry then decides.
std::optional<Language> localeLanguage(const char* lcAll, const char* lcMessages, const char* lang);
// The same, of this process's environment.
std::optional<Language> localeLanguage();

// The language of every message from now on (English until it is set).
void setLanguage(Language language);

enum class Msg {
    // Why a file operation failed, before the system's own words.
    ReadNotAllowed,
    WriteNotAllowed,
    DiskFull,
    QuotaUsedUp,
    ReadOnlyDisk,
    DiskNotRead,
    DiskNotWritten,
    TooLargeToWrite,
    ReadOnlyAttribute,
    UnknownError,
    // The configuration file, {0} its name.
    NoFile,
    NotRegular,
    NewTextTooLarge,
    FileTooLarge,
    NoSettings,
    NotApplied,
    Changed,
    NoMemory,
    Unreadable,
    BusyHeldFromReading,
    BusyHeldFromWriting,
    NotRead,
    NoBackupFolder,
    NoBackupKept,
    Unwritable,
    // The backup folder or a backup in it, {0} its path.
    BackupUnreadable,
    BackupFolderIsLink,
    BackupFolderOtherUser,
    BackupFolderOthersMayWrite,
    BackupFolderUnreadable,
    // Output.
    NulInValue,
    OutputNotWritten,
    NotReadBackValue,
    NotReadBackNothing,
    // --help: the commands' and options' summaries, then the rest.
    ShowSummary,
    GetSummary,
    SetSummary,
    KeysSummary,
    ResetSummary,
    DiffSummary,
    BackupsSummary,
    RestoreSummary,
    LocateSummary,
    ExportSummary,
    ImportSummary,
    DirectorySummary,
    HelpSummary,
    NullSummary,
    VersionSummary,
    DryRunSummary,
    NoBackupSummary,
    UsageHead,
    CommandsHeading,
    OptionsHeading,
    UsageFoot,
    // Usage errors.
    SeeHelp,
    UnknownOption,
    TakesNoValue,
    NeedsValue,
    NoCommand,
    UnknownCommand,
    TakesNoArguments,
    NeedsArguments,
    DryRunOnly,
    NoFolder,
    // The commands.
    UnknownSetting,
    NotInFile,
    NotKeyValue,
    RefusedValue,
    ElementMissing,
    NoDefault,
    SearchStopped,
    NothingFound,
    NothingFoundWithWine,
    ExportOverConfig,
    ExportFailed,
    StandardInputUnreadable,
    NoImportFile,
    ImportTooLong,
    ImportTooLongStandardInput,
    ImportBadLine,
    ImportBadLineStandardInput,
    ImportEmpty,
    ImportEmptyStandardInput,
    LineNotKeyValue,
    LineUnknownSetting,
    LineBadEscape,
    LineRefusedValue,
    // keys: the form of value a setting takes.
    FormBoolean,
    FormAlpha,
    FormNumber,
    FormWord,
    FormImage,
    FormColour,
    // diff, backups, restore.
    BackupUnreadableSettings,
    BackupSameSettings,
    BackupSize,
    NoBackupFolderPosix,
    NoBackupFolderWindows,
    NoBackups,
    DryRunTooLarge,
    DiffNoSettings,
    NotBackupNumber,
    NoSuchBackup,
    // A Windows console of the program's own (started by a double click).
    OwnConsole,
    PressAKey,
    Count
};

// The message in the language set, each {N} replaced by args[N].
std::string say(Msg message, std::initializer_list<std::string_view> args = {});

// One row of the table: the English and the Russian text of a message.
struct MessageRow {
    Msg id;
    std::string_view english;
    std::string_view russian;
};

// The whole table, for its tests.
std::span<const MessageRow> messageTable();

} // namespace vyx::cli
