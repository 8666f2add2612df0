/*
 * Settles which configuration path to use and keeps one folder in the settings between runs.
 * rememberFolder() writes that folder, and startPath() reads it back only when neither an argument
 * nor the working folder has given a file.
 */
#include "ui/start_file.hpp"

#include <QDir>
#include <QFileInfo>
#include <QSettings>
#include <QVariant>

#include "bindings/text.hpp"
#include "core/file_store.hpp"
#include "core/session.hpp"

namespace vyx::ui {

namespace {

const QString& folderKey() {
    static const QString key = QStringLiteral("lastFolder");
    return key;
}

// The file store's own test: a regular file, links followed.
bool isConfigFile(const QString& path) {
    return fileExists(toBytes(path));
}

} // namespace

QString configPathFor(const QString& fileOrFolder) {
    // False also for a folder that does not exist, whose path is then returned unchanged.
    if (QFileInfo(fileOrFolder).isDir()) {
        return QDir(fileOrFolder).filePath(fromBytes(kConfigFileName));
    }
    return fileOrFolder;
}

QString startPath(const std::optional<QString>& argument, const QSettings& settings) {
    // Not tested for existence, so a missing named file is never replaced by another one.
    if (argument) {
        return configPathFor(*argument);
    }
    const QString here = fromBytes(kConfigFileName);
    if (isConfigFile(here)) {
        return here;
    }
    const QString folder = rememberedFolder(settings);
    if (!folder.isEmpty()) {
        const QString remembered = QDir(folder).filePath(here);
        if (isConfigFile(remembered)) {
            return remembered;
        }
    }
    return here;
}

QString rememberedFolder(const QSettings& settings) {
    // An unset key yields an empty string, which startPath() checks for.
    return settings.value(folderKey()).toString();
}

void rememberFolder(QSettings& settings, const QString& path) {
    // Drops the file name: /cfg/a.xml stores /cfg.
    settings.setValue(folderKey(), QFileInfo(path).absolutePath());
}

QString folderOf(const QString& path) {
    return QDir::toNativeSeparators(QFileInfo(path).absolutePath());
}

} // namespace vyx::ui
