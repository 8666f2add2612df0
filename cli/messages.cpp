/*
 * Turns a message identifier into the sentence shown to the user, in English or Russian, with the
 * caller's values put in. The texts sit in one constant table whose row positions equal the
 * numeric values of Msg, so a message is found by indexing rather than by searching. Compile-time
 * functions prove that order and the form of the placeholders, and the run-time lookup relies on
 * their result without testing again. The language is one shared variable that starts as English.
 * Reading the locale only proposes a language; a caller has to pass the answer to setLanguage
 * before asking for the texts it should affect.
 */
#include "cli/messages.hpp"

#include <array>
#include <cstdlib>

namespace vyx::cli {

namespace {

using enum Msg;

// One row per message, in the order of Msg. A text is UTF-8; {0}, {1}... are
// what the caller gives, the same ones in both languages.
constexpr MessageRow kMessages[] = {
    {ReadNotAllowed, "you are not allowed to read it", "нет прав на чтение файла"},
    {WriteNotAllowed, "you are not allowed to change it", "нет прав на изменение файла"},
    {DiskFull, "the disk is full", "на диске нет свободного места"},
    {QuotaUsedUp, "your disk quota is used up", "превышена дисковая квота"},
    {ReadOnlyDisk, "the disk or folder only allows reading",
     "диск или папка доступны только для чтения"},
    {DiskNotRead, "the disk could not be read", "ошибка чтения с диска"},
    {DiskNotWritten, "the disk could not be written", "ошибка записи на диск"},
    {TooLargeToWrite, "it would be larger than this program may write",
     "файл стал бы больше, чем эта программа может записать"},
    {ReadOnlyAttribute, "it has the read-only attribute (clear Read-only in the file's Properties)",
     "у файла стоит атрибут «Только для чтения» (его снимают в свойствах файла)"},
    {UnknownError, "unknown error", "неизвестная ошибка"},

    {NoFile, "There is no file {0} in this folder.", "В этой папке нет файла {0}."},
    {NotRegular, "The name {0} is not a regular file (it is a FIFO, socket or device).",
     "{0} — не обычный файл (это канал, сокет или устройство)."},
    {NewTextTooLarge,
     "The new text of {0} would be larger than {1} MiB, which could not be read back; it was "
     "left as it was.",
     "Новый текст файла {0} был бы больше {1} МиБ, и его нельзя было бы прочитать снова; файл "
     "не изменён."},
    {FileTooLarge, "The file {0} is larger than {1} MiB, so it is not a configuration file.",
     "Файл {0} больше {1} МиБ, это не файл настроек."},
    {NoSettings, "The file {0} holds none of the settings, so it was not saved.",
     "В файле {0} нет ни одной из настроек, поэтому он не сохранён."},
    {NotApplied, "The new values would not read back from the file, so it was not saved.",
     "Новые значения не читаются из нового текста файла, поэтому он не сохранён."},
    {Changed, "Another program kept changing {0} while it was being saved; it was not saved.",
     "Другая программа всё время меняла файл {0}, пока он сохранялся; файл не сохранён."},
    {NoMemory, "There was not enough memory to handle {0}; it was left as it was.",
     "Не хватило памяти для работы с файлом {0}; файл не изменён."},
    {Unreadable, "The file {0} could not be read: {1}.", "Не удалось прочитать файл {0}: {1}."},
    {BusyHeldFromReading,
     "Another program holds {0} open so that it can be neither read nor changed now; close that "
     "program and try again. The file was left as it was.",
     "Файл {0} открыт другой программой, которая не даёт его сейчас ни прочитать, ни изменить; "
     "закройте её и попробуйте снова. Файл не изменён."},
    {BusyHeldFromWriting,
     "Another program holds {0} open so that it cannot be changed now (it can still be read); "
     "close that program and try again. The file was left as it was.",
     "Файл {0} открыт другой программой, которая не даёт его сейчас изменить (прочитать его "
     "можно); закройте её и попробуйте снова. Файл не изменён."},
    {NotRead, "The file {0} has not been read, so it was not saved.",
     "Файл {0} ещё не был прочитан, поэтому он не сохранён."},
    {NoBackupFolder, "The file {0} was not saved: {1} `--no-backup` saves without a backup.",
     "Файл {0} не сохранён: {1} `--no-backup` сохраняет без резервной копии."},
    {NoBackupKept,
     "The file {0} was not saved, since its previous content could not be kept as a backup: "
     "{1}; `--no-backup` saves without one.",
     "Файл {0} не сохранён, так как его прежнее содержимое не удалось сохранить в резервную "
     "копию: {1}; `--no-backup` сохраняет без неё."},
    {Unwritable, "The file {0} could not be saved: {1}; it was left as it was.",
     "Не удалось сохранить файл {0}: {1}; файл не изменён."},

    {BackupUnreadable, "The backup {0} could not be read: {1}.",
     "Не удалось прочитать резервную копию {0}: {1}."},
    {BackupFolderIsLink, "The backup folder {0} is a symbolic link, so backups are not kept there.",
     "Папка резервных копий {0} — символическая ссылка, поэтому копии в ней не хранятся."},
    {BackupFolderOtherUser,
     "The backup folder {0} belongs to another user, so backups are not kept there.",
     "Папка резервных копий {0} принадлежит другому пользователю, поэтому копии в ней не "
     "хранятся."},
    {BackupFolderOthersMayWrite,
     "The backup folder {0} may be changed by other users (chmod go-w makes it yours alone), so "
     "backups are not kept there.",
     "Папку резервных копий {0} могут менять другие пользователи (chmod go-w оставит её только "
     "вам), поэтому копии в ней не хранятся."},
    {BackupFolderUnreadable, "The backup folder {0} could not be read: {1}.",
     "Не удалось прочитать папку резервных копий {0}: {1}."},

    {NulInValue,
     "The value of {0} holds a NUL byte, which would end its record; without --null it is "
     "printed escaped.",
     "Значение настройки {0} содержит байт NUL, который завершил бы запись; без --null оно "
     "выводится экранированным."},
    {OutputNotWritten, "The output could not be written: {0}.", "Не удалось записать вывод: {0}."},
    {NotReadBackValue,
     "{0} would not be \"{1}\": the file would hold \"{2}\" for it (another copy of the element, "
     "or an element without its own \"/>\", decides what is read); the file was not saved.",
     "{0} не станет \"{1}\": из файла для этой настройки читалось бы \"{2}\" (что читается, "
     "решает другая копия элемента или элемент без своего \"/>\"); файл не сохранён."},
    {NotReadBackNothing,
     "{0} would not be \"{1}\": the file would hold no value at all for it (another copy of the "
     "element, or an element without its own \"/>\", decides what is read); the file was not "
     "saved.",
     "{0} не станет \"{1}\": из файла для этой настройки не читалось бы никакого значения (что "
     "читается, решает другая копия элемента или элемент без своего \"/>\"); файл не сохранён."},

    {ShowSummary, "print KEY=VALUE for every setting found in the file",
     "вывести KEY=VALUE для каждой настройки, найденной в файле"},
    {GetSummary, "print the value of each KEY, one per line",
     "вывести значение каждого KEY, по одному в строке"},
    {SetSummary, "change the settings and save the file", "изменить настройки и сохранить файл"},
    {KeysSummary, "list every KEY with the values it takes",
     "перечислить все KEY и значения, которые они принимают"},
    {ResetSummary, "set each KEY (every setting when none) to its default",
     "вернуть каждому KEY (без KEY — всем) значение по умолчанию"},
    {DiffSummary, "print the diff of what a save without changes would write",
     "вывести diff того, что записало бы сохранение без изменений"},
    {BackupsSummary, "list the backups of the file, newest (1) first",
     "перечислить резервные копии файла, сначала новейшую (1)"},
    {RestoreSummary, "put backup N (1 by default) back; what it replaces is kept",
     "вернуть резервную копию N (по умолчанию 1); заменённое сохраняется"},
    {LocateSummary, "print the path of each vyxConfig.xml found, newest first",
     "вывести путь каждого найденного vyxConfig.xml, сначала новейшего"},
    {ExportSummary, "write show's KEY=VALUE lines to FILE (or standard output)",
     "записать строки KEY=VALUE, как у show, в FILE (или на стандартный вывод)"},
    {ImportSummary, "set the KEY=VALUE lines of FILE (- for standard input)",
     "установить строки KEY=VALUE из FILE (- — стандартный ввод)"},
    {DirectorySummary, "change to the folder DIR first", "сначала перейти в папку DIR"},
    {HelpSummary, "print this help and exit", "вывести эту справку и выйти"},
    {NullSummary, "show, get, locate: exact bytes, each record ended by a NUL byte",
     "show, get, locate: точные байты, каждая запись заканчивается байтом NUL"},
    {VersionSummary, "print the version and exit", "вывести версию и выйти"},
    {DryRunSummary, "set, reset, import: print the diff of what they would write, write nothing",
     "set, reset, import: вывести diff того, что было бы записано, ничего не записывать"},
    {NoBackupSummary, "save without keeping a backup of the file",
     "сохранить без резервной копии файла"},
    {UsageHead,
     "Usage: vyx-config [OPTION]... COMMAND [ARGUMENT]...\n"
     "Reads or changes vyxConfig.xml in the current folder (or in DIR).\n",
     "Использование: vyx-config [ПАРАМЕТР]... КОМАНДА [АРГУМЕНТ]...\n"
     "Читает или меняет vyxConfig.xml в текущей папке (или в папке DIR).\n"},
    {CommandsHeading, "Commands:", "Команды:"},
    {OptionsHeading, "Options:", "Параметры:"},
    // {0}-{4} the exit statuses, {5} the backup folder, {6} how many backups
    // of a file are kept.
    {UsageFoot,
     "KEY is element.attribute, for example friendlyIcon.fontSize; `vyx-config keys`\n"
     "lists them. A KEY given to `set` more than once takes the last VALUE given.\n"
     "`--` ends the options.\n"
     "Values are printed one per line, with \\ as \\\\, line feed, carriage return and\n"
     "tab as \\n, \\r, \\t, and other control bytes and bytes that are not UTF-8 as\n"
     "\\xHH; --null prints the exact bytes instead, each record ended by a NUL byte.\n"
     "Exit status: {0} done, {1} the file is missing or cannot be read or written (or\n"
     "the output cannot be written), {2} usage error or refused value, {3} the setting's\n"
     "element is not in the file (or the file holds none of the settings; locate:\n"
     "no file found), {4} a value would not read back from the file as set (another\n"
     "copy of its element decides what is read); nothing was written.\n"
     "Before a save replaces the file, its previous bytes are kept in\n"
     "{5}, the\n"
     "newest {6} of each file; --no-backup or VYX_NO_BACKUP=1 saves without one.\n",
     "KEY — это элемент.атрибут, например friendlyIcon.fontSize; `vyx-config keys`\n"
     "перечисляет их. Если KEY дан `set` несколько раз, действует последнее VALUE.\n"
     "`--` завершает параметры.\n"
     "Значения выводятся по одному в строке: \\ как \\\\, перевод строки, возврат\n"
     "каретки и табуляция как \\n, \\r, \\t, прочие управляющие байты и байты не в UTF-8\n"
     "как \\xHH; --null выводит вместо этого точные байты, каждая запись кончается\n"
     "байтом NUL.\n"
     "Код выхода: {0} — готово, {1} — файла нет, его нельзя прочитать или записать (или\n"
     "нельзя записать вывод), {2} — ошибка в командной строке или отвергнутое значение,\n"
     "{3} — элемента настройки нет в файле (или в файле нет ни одной из настроек;\n"
     "locate: файл не найден), {4} — значение не прочиталось бы из файла таким, каким\n"
     "задано (что читается, решает другая копия его элемента); ничего не записано.\n"
     "Прежде чем сохранение заменит файл, его прежние байты сохраняются в\n"
     "{5},\n"
     "по {6} последних копий каждого файла; --no-backup или VYX_NO_BACKUP=1\n"
     "сохраняет без копии.\n"},

    {SeeHelp, "{0} `vyx-config --help` shows the usage.", "{0} Справка: `vyx-config --help`."},
    {UnknownOption, "Unknown option \"{0}\".", "Неизвестный параметр \"{0}\"."},
    {TakesNoValue, "The option {0} takes no value.", "Параметр {0} не принимает значения."},
    {NeedsValue, "The option {0} needs a value.", "Параметру {0} нужно значение."},
    {NoCommand, "No command given.", "Не задана команда."},
    {UnknownCommand, "Unknown command \"{0}\".", "Неизвестная команда \"{0}\"."},
    {TakesNoArguments, "`{0}` takes no arguments.", "Команда `{0}` не принимает аргументов."},
    {NeedsArguments, "`{0}` needs {1}.", "Команде `{0}` нужны аргументы: {1}."},
    {DryRunOnly, "--dry-run goes with `set`, `reset` and `import` only.",
     "--dry-run применяется только с `set`, `reset` и `import`."},
    {NoFolder, "Cannot change to the folder {0}: {1}.", "Не удалось перейти в папку {0}: {1}."},

    {UnknownSetting, "Unknown setting \"{0}\"; `vyx-config keys` lists the settings.",
     "Неизвестная настройка \"{0}\"; `vyx-config keys` перечисляет настройки."},
    {NotInFile, "The setting {0} is not in the file.", "Настройки {0} нет в файле."},
    {NotKeyValue, "\"{0}\" is not KEY=VALUE.", "\"{0}\" — не KEY=VALUE."},
    {RefusedValue,
     "The value for {0} holds a character the file cannot take (\", <, >, &, a control "
     "character, or bytes that are not UTF-8 text of characters XML allows).",
     "Значение для {0} содержит символ, который файл не может принять (\", <, >, &, "
     "управляющий символ или байты, не являющиеся текстом UTF-8 из допустимых в XML "
     "символов)."},
    {ElementMissing, "The element {0} of {1} is not in the file, so it cannot be changed.",
     "Элемента {0} настройки {1} нет в файле, поэтому её нельзя изменить."},
    {NoDefault, "The setting {0} has no default.", "У настройки {0} нет значения по умолчанию."},
    {SearchStopped,
     "The search stopped at its limit of {0} ms or {1} folders; some folders were not searched.",
     "Поиск остановился на своём пределе в {0} мс или {1} папок; некоторые папки не "
     "просмотрены."},
    // {0} the file's name, {1} the current folder, {2} and {3} how many Steam
    // libraries and Wine prefixes were searched.
    {NothingFound,
     "No {0} was found in {1} (the current folder), in {2} Steam libraries. `vyx-config -C "
     "FOLDER show` works on the file in FOLDER.",
     "Файл {0} не найден ни в {1} (текущая папка), ни в библиотеках Steam (их {2}). "
     "`vyx-config -C FOLDER show` работает с файлом в папке FOLDER."},
    {NothingFoundWithWine,
     "No {0} was found in {1} (the current folder), in {2} Steam libraries or in {3} Wine "
     "prefixes. `vyx-config -C FOLDER show` works on the file in FOLDER.",
     "Файл {0} не найден ни в {1} (текущая папка), ни в библиотеках Steam (их {2}), ни в "
     "префиксах Wine (их {3}). `vyx-config -C FOLDER show` работает с файлом в папке FOLDER."},
    {ExportOverConfig, "The settings are not exported over {0} itself; name another file.",
     "Настройки не экспортируются в сам файл {0}; укажите другой файл."},
    {ExportFailed, "The settings could not be written to the file {0}: {1}.",
     "Не удалось записать настройки в файл {0}: {1}."},
    {StandardInputUnreadable, "Standard input could not be read: {0}.",
     "Не удалось прочитать стандартный ввод: {0}."},
    {NoImportFile, "There is no file {0}.", "Файла {0} нет."},
    {ImportTooLong, "The settings in the file {0} are longer than a list of settings can be.",
     "Настройки в файле {0} длиннее, чем может быть список настроек."},
    {ImportTooLongStandardInput,
     "The settings in standard input are longer than a list of settings can be.",
     "Настройки на стандартном вводе длиннее, чем может быть список настроек."},
    // {0} the file (which standard input's sentences leave out), {1} the
    // line's number, {2} what is wrong with it.
    {ImportBadLine, "Line {1} of the file {0}: {2}; nothing was changed.",
     "Строка {1} файла {0}: {2}; ничего не изменено."},
    {ImportBadLineStandardInput, "Line {1} of standard input: {2}; nothing was changed.",
     "Строка {1} стандартного ввода: {2}; ничего не изменено."},
    {ImportEmpty, "There is no KEY=VALUE line in the file {0}; nothing was changed.",
     "В файле {0} нет ни одной строки KEY=VALUE; ничего не изменено."},
    {ImportEmptyStandardInput, "There is no KEY=VALUE line in standard input; nothing was changed.",
     "На стандартном вводе нет ни одной строки KEY=VALUE; ничего не изменено."},
    {LineNotKeyValue, "\"{0}\" is not KEY=VALUE", "\"{0}\" — не KEY=VALUE"},
    {LineUnknownSetting, "there is no setting \"{0}\"; `vyx-config keys` lists the settings",
     "настройки \"{0}\" нет; `vyx-config keys` перечисляет настройки"},
    {LineBadEscape,
     "the value for {0} holds a backslash that starts none of \\\\, \\n, \\r, \\t and \\xHH",
     "значение для {0} содержит обратную косую черту, с которой не начинается ни одно из "
     "\\\\, \\n, \\r, \\t и \\xHH"},
    {LineRefusedValue,
     "the value for {0} holds a character the file cannot take (\", <, >, &, a control "
     "character, or bytes that are not UTF-8 text of characters XML allows)",
     "значение для {0} содержит символ, который файл не может принять (\", <, >, &, "
     "управляющий символ или байты, не являющиеся текстом UTF-8 из допустимых в XML "
     "символов)"},

    {FormBoolean, "true or false", "true или false"},
    {FormAlpha, "a number from 0 to 1 (the editor shows 0.9 as 90 %)",
     "число от 0 до 1 (редактор показывает 0.9 как 90 %)"},
    {FormNumber, "a number (the editor lists {0})", "число (в списке редактора: {0})"},
    {FormWord, "one of {0}", "одно из: {0}"},
    {FormImage, "a path, ./images/ and a file name, or one of {0}",
     "путь (./images/ и имя файла) или одно из: {0}"},
    {FormColour, "{0} and six hex digits", "{0} и шесть шестнадцатеричных цифр"},

    {BackupUnreadableSettings, "(unreadable)", "(не читается)"},
    {BackupSameSettings, "(same settings)", "(те же настройки)"},
    {BackupSize, "{0} bytes", "{0} байт"},
    {NoBackupFolderPosix,
     "There is no folder for backups: neither XDG_STATE_HOME nor HOME names one of yours.",
     "Нет папки для резервных копий: ни XDG_STATE_HOME, ни HOME не указывают на вашу "
     "собственную."},
    {NoBackupFolderWindows, "There is no folder for backups: LOCALAPPDATA names none.",
     "Нет папки для резервных копий: переменная LOCALAPPDATA не задана."},
    {NoBackups, "There are no backups of {0} of this folder in {1}.",
     "В {1} нет резервных копий файла {0} из этой папки."},
    {DryRunTooLarge,
     "The file {0} would be larger than {1} MiB after the change, more than it may be read "
     "back; it would not be saved.",
     "Файл {0} после изменения был бы больше {1} МиБ, и его нельзя было бы прочитать снова; он "
     "не был бы сохранён."},
    {DiffNoSettings, "The file {0} holds none of the settings, so a save would leave it as it is.",
     "В файле {0} нет ни одной из настроек, поэтому сохранение оставило бы его как есть."},
    {NotBackupNumber, "\"{0}\" is not a backup number; `vyx-config backups` lists them.",
     "\"{0}\" — не номер резервной копии; `vyx-config backups` перечисляет их."},
    {NoSuchBackup, "There is no backup {0}; `vyx-config backups` lists {1}.",
     "Резервной копии {0} нет, всего копий: {1} (их перечисляет `vyx-config backups`)."},

    {OwnConsole,
     "vyx-config is the command line of the VYX settings editor: it reads and changes the\n"
     "settings in vyxConfig.xml from a command prompt or a script. Open a command prompt\n"
     "(cmd or PowerShell) in the folder that holds vyxConfig.xml and type a command, for\n"
     "example:\n"
     "\n"
     "  vyx-config show\n"
     "  vyx-config set friendlyIcon.fontSize=14\n"
     "\n"
     "The settings window to double-click is vyx-editor.exe.\n"
     "\n",
     "vyx-config — командная строка редактора настроек VYX: она читает и меняет\n"
     "настройки в vyxConfig.xml из командной строки или сценария. Откройте командную\n"
     "строку (cmd или PowerShell) в папке с vyxConfig.xml и введите команду,\n"
     "например:\n"
     "\n"
     "  vyx-config show\n"
     "  vyx-config set friendlyIcon.fontSize=14\n"
     "\n"
     "Окно настроек, которое открывают двойным щелчком, — vyx-editor.exe.\n"
     "\n"},
    {PressAKey, "\nPress any key to close this window.\n",
     "\nНажмите любую клавишу, чтобы закрыть это окно.\n"},
};

// The placeholders {0} to {9} a text holds, one bit each; ~0 when a brace
// stands for no placeholder.
constexpr unsigned placeholders(std::string_view text) {
    // Bit N stands for {N}, so "Line {1} of standard input: {2}; nothing was changed." gives 2 | 4
    // = 6. Ten placeholders fill at most ten bits, 1023 at the highest, which keeps ~0 free to
    // mean a malformed text.
    unsigned found = 0;
    // The scan goes byte by byte although the texts are UTF-8: every byte of a multi-byte
    // character is 0x80 or above, so none of the Russian letters can be mistaken for a brace or a
    // digit.
    for (std::size_t at = 0; at < text.size(); ++at) {
        if (text[at] != '{' && text[at] != '}') {
            continue;
        }
        // A closing brace met here is a stray one, because the closing brace of a well-formed
        // placeholder is skipped below. The length test must come before the two reads ahead: for
        // a text ending in "{0" at + 2 equals the size, and the later tests are not reached.
        // Exactly one digit is accepted, so "{10}" fails at its third character, as does "{}" at
        // its second.
        if (text[at] == '}' || at + 2 >= text.size() || text[at + 1] < '0' || text[at + 1] > '9' ||
            text[at + 2] != '}') {
            // One bad brace condemns the whole text, whatever was found before it. This also means
            // a message cannot show a literal brace of its own; a brace can reach the user only
            // inside a value the caller gives.
            return ~0u;
        }
        // Or-ing makes repeats and order irrelevant: a translation may move {1} before {0} or use
        // one of them twice and still get the same mask. Only the set of numbers used is compared,
        // not how often or where each stands.
        found |= 1u << (text[at + 1] - '0');
        // Moves to the closing brace, and the loop's own increment then steps past it. Without
        // this the next rounds would reach that brace and report it as stray.
        at += 2;
    }
    // Zero is a normal answer, for a text such as "Commands:" that takes no values, and differs
    // from the ~0 of a malformed one.
    return found;
}

// Every message has its row, in the order of Msg, with both texts, and
// both texts take the same placeholders.
constexpr bool tableIsComplete() {
    // The loop below cannot notice rows missing at the end, since the rows that remain would still
    // match their positions. With PressAKey's row removed, for instance, only this comparison of
    // the row count with Count fails.
    if (std::size(kMessages) != static_cast<std::size_t>(Count)) {
        return false;
    }
    // Two swapped rows leave the count right, so each row's identifier is also compared with its
    // position. That equality is what allows say to use the message's number directly as an index;
    // if it were broken, users would read the wrong sentence with no error raised.
    for (std::size_t i = 0; i < std::size(kMessages); ++i) {
        const MessageRow& row = kMessages[i];
        // The English mask is tested against ~0 and then against the Russian one. A malformed
        // Russian text needs no test of its own, since its ~0 cannot equal an English mask that
        // has just passed. Equal masks also mean that a value shown in one language is not
        // silently dropped in the other.
        if (static_cast<std::size_t>(row.id) != i || row.english.empty() || row.russian.empty() ||
            placeholders(row.english) == ~0u ||
            placeholders(row.english) != placeholders(row.russian)) {
            return false;
        }
    }
    return true;
}
// Stops the build when a row is misplaced, empty in one language or inconsistent in its
// placeholders, so say needs no such checks at run time. To add a message, put its row at the
// position its identifier has in Msg. The number of values that callers pass is not covered here:
// say settles that at run time.
static_assert(tableIsComplete(), "a message lacks its row, a language or a placeholder");

// Read afresh by each call of say, so a change applies to the next message. Strings already
// returned keep the language they were built in.
Language g_language = Language::English;

} // namespace

// Picks the language from the three locale settings in their usual POSIX precedence, using nothing
// but its arguments. The first one that is neither null nor empty decides alone, even when it is
// not Russian: "C" for lcAll with "ru_RU.UTF-8" for lang gives English. With lcAll null,
// lcMessages "ru_RU.UTF-8" and lang "en_US.UTF-8" the answer is Russian.
std::optional<Language> localeLanguage(const char* lcAll, const char* lcMessages,
                                       const char* lang) {
    // The order of this list is the precedence, so rearranging it would change which setting wins
    // when they disagree.
    for (const char* value : {lcAll, lcMessages, lang}) {
        // An empty variable counts as unset, as POSIX has it for locale variables, and the search
        // goes on to the next. The null test must come first, because the second test reads
        // through the pointer.
        if (value != nullptr && *value != '\0') {
            // Only the first two bytes matter, and in lower case, so "ru", "ru_RU" and
            // "ru_RU.UTF-8" all match. The encoding named after the dot is ignored, and the texts
            // are UTF-8 whatever it says. Any other value, "C" and "POSIX" included, means English
            // and not "undecided".
            return std::string_view(value).starts_with("ru") ? Language::Russian
                                                             : Language::English;
        }
    }
    // No setting holds a value. This is kept apart from English so that the caller can tell a
    // locale that asks for English from one that asks for nothing, and choose its own fallback.
    return std::nullopt;
}

// Applies the rule above to the environment of the process. getenv returns null for a variable
// that is not set, which the overload skips, and the pointers are not kept after the call. The
// result is only returned: g_language stays as it was until setLanguage is called.
std::optional<Language> localeLanguage() {
    return localeLanguage(std::getenv("LC_ALL"), std::getenv("LC_MESSAGES"), std::getenv("LANG"));
}

// Call this before building any text that should appear in the chosen language, including text put
// together from several say calls, such as the usage; otherwise its parts could come out in
// different languages.
void setLanguage(Language language) {
    g_language = language;
}

// Builds the sentence by copying the row's text and replacing each {N} with args[N]. For
// NeedsArguments, "`{0}` needs {1}." with "set" and "KEY=VALUE..." becomes "`set` needs
// KEY=VALUE....". Inserted values are not scanned again, so a file named "{1}" is shown literally.
// The views in args need to live only until the call returns, because the result owns a copy;
// temporaries such as std::to_string(n) or a nested say can therefore be passed directly.
std::string say(Msg message, std::initializer_list<std::string_view> args) {
    // No range check is made: the message must be one that has a row. Count is only the number of
    // rows, and using it as a message would index one past the last of them.
    const MessageRow& row = kMessages[static_cast<std::size_t>(message)];
    const std::string_view text = g_language == Language::Russian ? row.russian : row.english;
    std::string said;
    // Sets aside room without changing the length, which stays zero. It is only an estimate:
    // values longer than their three-character placeholders can still make the string grow.
    said.reserve(text.size());
    for (std::size_t at = 0; at < text.size(); ++at) {
        // Only the opening brace needs a test. A closing one is always jumped over together with
        // its placeholder, and the compile-time check rules out any that stands alone.
        if (text[at] != '{') {
            said.push_back(text[at]);
            continue;
        }
        // "{N}": the table's check lets no other brace in.
        const auto n = static_cast<std::size_t>(text[at + 1] - '0');
        // A placeholder without a value disappears from the sentence and raises no error, so a
        // caller that gives too few leaves a gap in the text. Extra values are ignored, and locate
        // uses this: it passes four values for both of its "nothing found" messages, and the one
        // without Wine leaves out {3}.
        if (n < args.size()) {
            said.append(args.begin()[n]);
        }
        // Leaves the position on the closing brace, which the loop's increment then passes. The
        // text after the placeholder is copied from its first byte.
        at += 2;
    }
    return said;
}

// Gives read-only access to the raw rows: both languages at once, with placeholders unfilled and
// whatever language is set. Element i is the row of the message numbered i. The span points at a
// constant with static storage, so it stays valid for the whole run and the caller has nothing to
// free.
std::span<const MessageRow> messageTable() {
    return kMessages;
}

} // namespace vyx::cli
