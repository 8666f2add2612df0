#include "ui/messages.hpp"

#include <cerrno>
#include <cstring>

#include "core/file_store.hpp"
#include "ui/main_window.hpp"

namespace vyx::ui {

namespace {

QString systemReason(const FileStatus& status);

// A wait of `ms` milliseconds in words, as a player would say it.
QString waitWords(int ms) {
    return ms == 500 ? QString::fromUtf8("полсекунды") : QString::fromUtf8("%1 мс").arg(ms);
}

// The size limit of a file that is read, in MiB.
QString maxFileSizeMiB() {
    return QString::number(kMaxFileSize >> 20);
}

QString reason(const FileStatus& status) {
    if (!status.path.empty()) {
        // The backup folder, or a backup in it, is at fault, not the file.
        const bool refused = status.call == "lstat" || status.call == "fstat";
        const QString where = QString::fromUtf8(status.path.c_str());
        if (refused &&
            (status.sysError == ELOOP || status.sysError == EPERM || status.sysError == EACCES)) {
            return QString::fromUtf8("папка резервных копий %1 — не ваша собственная (это "
                                     "ссылка, папка другого пользователя или её могут менять "
                                     "другие), поэтому копии в ней не хранятся")
                .arg(where);
        }
        if (status.error != FileError::NoBackup) {
            return QString::fromUtf8("не удалось прочитать резервную копию %1 (%2)")
                .arg(where, systemReason(status));
        }
    }
    switch (status.error) {
    case FileError::NoBackup:
        return QString::fromUtf8("не удалось сохранить копию прежнего файла в папке резервных "
                                 "копий (%1), а без неё сохранение нельзя было бы отменить")
            .arg(systemReason(status));
    case FileError::NotRead:
        return QString::fromUtf8("файл ещё ни разу не был прочитан; подождите %1 и "
                                 "попробуйте снова")
            .arg(waitWords(kRefreshIntervalMs));
    case FileError::Missing:
        return QString::fromUtf8("файл не найден");
    case FileError::NotRegular:
        return QString::fromUtf8("это не обычный файл");
    case FileError::TooLarge:
        if (status.call == "write") { // the text to be saved, not the file read
            return QString::fromUtf8("новый текст был бы больше %1 МиБ, и его нельзя было бы "
                                     "прочитать снова; файл не изменён")
                .arg(maxFileSizeMiB());
        }
        return QString::fromUtf8("файл больше %1 МиБ, это не файл настроек").arg(maxFileSizeMiB());
    case FileError::NoSettings:
        return QString::fromUtf8("в файле нет ни одной из настроек, поэтому он не изменён");
    case FileError::NotApplied:
        return QString::fromUtf8("значения не читаются из нового текста");
    case FileError::Changed:
        return QString::fromUtf8("другая программа всё время меняет файл; попробуйте ещё раз");
    case FileError::NoMemory:
        return QString::fromUtf8("не хватает памяти");
    case FileError::Busy:
        return status.cause == FileCause::HeldFromReading
                   ? QString::fromUtf8("файл открыт другой программой, которая не даёт его ни "
                                       "прочитать, ни изменить; закройте её и попробуйте снова")
                   : QString::fromUtf8("файл открыт другой программой, которая не даёт его "
                                       "изменить (прочитать его можно); закройте её и попробуйте "
                                       "снова");
    case FileError::None:
    case FileError::Unreadable:
    case FileError::Unwritable:
        break;
    }
    return systemReason(status);
}

QString systemReason(const FileStatus& status) {
    const bool reading = status.error == FileError::Unreadable;
    if (status.cause == FileCause::ReadOnlyAttribute) {
        return QString::fromUtf8("у файла стоит атрибут «Только для чтения» (его снимают в "
                                 "свойствах файла)");
    }
    switch (status.sysError) {
    case 0:
        return reading ? QString::fromUtf8("чтение не удалось")
                       : QString::fromUtf8("запись не удалась");
    case ENOSPC:
        return QString::fromUtf8("на диске нет свободного места");
#ifdef EDQUOT // no disk quotas on Windows
    case EDQUOT:
        return QString::fromUtf8("превышена дисковая квота");
#endif
    case EACCES:
    case EPERM:
        return reading ? QString::fromUtf8("нет прав на чтение файла")
                       : QString::fromUtf8("нет прав на запись");
    case EROFS:
        return QString::fromUtf8("диск доступен только для чтения");
    case EIO:
        return QString::fromUtf8("ошибка ввода-вывода");
    case EISDIR:
    case ENOENT:
        return QString::fromUtf8("файл не найден");
    default:
        return QString::fromLocal8Bit(std::strerror(status.sysError));
    }
}

} // namespace

QString errorCaption() {
    return QString::fromUtf8("Ошибка");
}

QString missingFileText() {
    return QString::fromUtf8("Не найден файл vyxConfig.xml");
}

QString notRegularFileText() {
    return QString::fromUtf8("vyxConfig.xml — не обычный файл (канал, сокет или устройство)");
}

QString passFailureText(const FileStatus& status) {
    return QString::fromUtf8("Не удалось прочитать файл vyxConfig.xml: %1.").arg(reason(status));
}

QString withFolderText(const QString& text, const QString& folder) {
    return text + QString::fromUtf8("\n\nФайл искали в папке:\n") + folder;
}

QString chooseFileButton() {
    return QString::fromUtf8("Выбрать файл…");
}

QString chooseFileTitle() {
    return QString::fromUtf8("Выберите файл vyxConfig.xml");
}

QString searchingText() {
    return QString::fromUtf8("Ищу vyxConfig.xml в папках Steam, Wine и игр…");
}

QString foundFilesText() {
    return QString::fromUtf8("Найдены файлы vyxConfig.xml (сначала изменённый последним):");
}

QString openFileButton() {
    return QString::fromUtf8("Открыть");
}

QString saveFailureText(const FileStatus& status) {
    return QString::fromUtf8("Не удалось сохранить файл vyxConfig.xml: %1.\n"
                             "Изменения не потеряны: окно остаётся открытым.")
        .arg(reason(status));
}

QString restoreFailureText(const FileStatus& status) {
    return QString::fromUtf8("Не удалось вернуть файл vyxConfig.xml из резервной копии: %1.\n"
                             "Файл остался как был.")
        .arg(reason(status));
}

QString failureReason(const FileStatus& status) {
    return reason(status);
}

} // namespace vyx::ui
