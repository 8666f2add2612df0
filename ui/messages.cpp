#include "ui/messages.hpp"

#include <QCoreApplication>
#include <cerrno>
#include <cstring>

#include "core/file_store.hpp"
#include "ui/main_window.hpp"

namespace vyx::ui {

namespace {

QString systemReason(const FileStatus& status);

// A wait of `ms` milliseconds in words, as a player would say it.
QString waitWords(int ms) {
    return ms == 500 ? QCoreApplication::translate("Messages", "полсекунды")
                     : QCoreApplication::translate("Messages", "%1 мс").arg(ms);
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
            return QCoreApplication::translate(
                       "Messages", "папка резервных копий %1 — не ваша собственная (это "
                                   "ссылка, папка другого пользователя или её могут менять "
                                   "другие), поэтому копии в ней не хранятся")
                .arg(where);
        }
        if (status.error != FileError::NoBackup) {
            return QCoreApplication::translate("Messages",
                                               "не удалось прочитать резервную копию %1 (%2)")
                .arg(where, systemReason(status));
        }
    }
    switch (status.error) {
    case FileError::NoBackup:
        return QCoreApplication::translate(
                   "Messages", "не удалось сохранить копию прежнего файла в папке резервных "
                               "копий (%1), а без неё сохранение нельзя было бы отменить")
            .arg(systemReason(status));
    case FileError::NotRead:
        return QCoreApplication::translate("Messages",
                                           "файл ещё ни разу не был прочитан; подождите %1 и "
                                           "попробуйте снова")
            .arg(waitWords(kRefreshIntervalMs));
    case FileError::Missing:
        return QCoreApplication::translate("Messages", "файл не найден");
    case FileError::NotRegular:
        return QCoreApplication::translate("Messages", "это не обычный файл");
    case FileError::TooLarge:
        if (status.call == "write") { // the text to be saved, not the file read
            return QCoreApplication::translate(
                       "Messages", "новый текст был бы больше %1 МиБ, и его нельзя было бы "
                                   "прочитать снова; файл не изменён")
                .arg(maxFileSizeMiB());
        }
        return QCoreApplication::translate("Messages", "файл больше %1 МиБ, это не файл настроек")
            .arg(maxFileSizeMiB());
    case FileError::NoSettings:
        return QCoreApplication::translate(
            "Messages", "в файле нет ни одной из настроек, поэтому он не изменён");
    case FileError::NotApplied:
        return QCoreApplication::translate("Messages", "значения не читаются из нового текста");
    case FileError::Changed:
        return QCoreApplication::translate(
            "Messages", "другая программа всё время меняет файл; попробуйте ещё раз");
    case FileError::NoMemory:
        return QCoreApplication::translate("Messages", "не хватает памяти");
    case FileError::Busy:
        return status.cause == FileCause::HeldFromReading
                   ? QCoreApplication::translate(
                         "Messages", "файл открыт другой программой, которая не даёт его ни "
                                     "прочитать, ни изменить; закройте её и попробуйте снова")
                   : QCoreApplication::translate(
                         "Messages", "файл открыт другой программой, которая не даёт его "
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
        return QCoreApplication::translate(
            "Messages", "у файла стоит атрибут «Только для чтения» (его снимают в "
                        "свойствах файла)");
    }
    switch (status.sysError) {
    case 0:
        return reading ? QCoreApplication::translate("Messages", "чтение не удалось")
                       : QCoreApplication::translate("Messages", "запись не удалась");
    case ENOSPC:
        return QCoreApplication::translate("Messages", "на диске нет свободного места");
#ifdef EDQUOT // no disk quotas on Windows
    case EDQUOT:
        return QCoreApplication::translate("Messages", "превышена дисковая квота");
#endif
    case EACCES:
    case EPERM:
        return reading ? QCoreApplication::translate("Messages", "нет прав на чтение файла")
                       : QCoreApplication::translate("Messages", "нет прав на запись");
    case EROFS:
        return QCoreApplication::translate("Messages", "диск доступен только для чтения");
    case EIO:
        return QCoreApplication::translate("Messages", "ошибка ввода-вывода");
    case EISDIR:
    case ENOENT:
        return QCoreApplication::translate("Messages", "файл не найден");
    default:
        return QString::fromLocal8Bit(std::strerror(status.sysError));
    }
}

} // namespace

QString errorCaption() {
    return QCoreApplication::translate("Messages", "Ошибка");
}

QString missingFileText() {
    return QCoreApplication::translate("Messages", "Не найден файл vyxConfig.xml");
}

QString notRegularFileText() {
    return QCoreApplication::translate(
        "Messages", "vyxConfig.xml — не обычный файл (канал, сокет или устройство)");
}

QString passFailureText(const FileStatus& status) {
    return QCoreApplication::translate("Messages", "Не удалось прочитать файл vyxConfig.xml: %1.")
        .arg(reason(status));
}

QString withFolderText(const QString& text, const QString& folder) {
    return text + QCoreApplication::translate("Messages", "\n\nФайл искали в папке:\n") + folder;
}

QString chooseFileButton() {
    return QCoreApplication::translate("Messages", "Выбрать файл…");
}

QString chooseFileTitle() {
    return QCoreApplication::translate("Messages", "Выберите файл vyxConfig.xml");
}

QString searchingText() {
    return QCoreApplication::translate("Messages", "Ищу vyxConfig.xml в папках Steam, Wine и игр…");
}

QString foundFilesText() {
    return QCoreApplication::translate(
        "Messages", "Найдены файлы vyxConfig.xml (сначала изменённый последним):");
}

QString openFileButton() {
    return QCoreApplication::translate("Messages", "Открыть");
}

QString saveFailureText(const FileStatus& status) {
    return QCoreApplication::translate("Messages", "Не удалось сохранить файл vyxConfig.xml: %1.\n"
                                                   "Изменения не потеряны: окно остаётся открытым.")
        .arg(reason(status));
}

QString restoreFailureText(const FileStatus& status) {
    return QCoreApplication::translate(
               "Messages", "Не удалось вернуть файл vyxConfig.xml из резервной копии: %1.\n"
                           "Файл остался как был.")
        .arg(reason(status));
}

QString failureReason(const FileStatus& status) {
    return reason(status);
}

} // namespace vyx::ui
