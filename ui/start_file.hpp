// Which vyxConfig.xml the editor works on: the one named on its command line,
// the one in the working folder, or the one in the folder of the file it last
// opened or saved.
#pragma once

#include <QString>
#include <optional>

class QSettings;
class QCoreApplication;

namespace vyx::ui {

// The configuration file a command-line argument or a chosen path names: a
// folder stands for the vyxConfig.xml in it, anything else for itself.
QString configPathFor(const QString& fileOrFolder);

// The file for the whole run: the argument's file when there is one; else
// vyxConfig.xml in the working folder (by its relative name) when it is
// there; else the one in the remembered folder when that still holds it;
// else the relative name again, which the first pass reports missing.
QString startPath(const std::optional<QString>& argument, const QSettings& settings);

// The folder kept by rememberFolder, or empty.
QString rememberedFolder(const QSettings& settings);

// Keeps the folder of `path` (made absolute) as the one to start in next time.
void rememberFolder(QSettings& settings, const QString& path);

// The absolute folder the editor looks for `path` in, for messages and as the
// start of the file dialog.
QString folderOf(const QString& path);

} // namespace vyx::ui
