// vyx-editor [FILE|FOLDER]: edits vyxConfig.xml, the one named, the one in
// the working folder, or the one in the folder it last opened or saved.
#include <QApplication>
#include <QCommandLineParser>
#include <QSettings>
#include <cstdio>
#include <filesystem>
#include <optional>

#include "bindings/prompts.hpp"
#include "bindings/text.hpp"
#include "core/backups.hpp"
#include "core/locate.hpp"
#include "core/session.hpp"
#include "core/version.hpp"
#include "ui/about.hpp"
#include "ui/look.hpp"
#include "ui/main_window.hpp"
#include "ui/start_file.hpp"

#ifdef Q_OS_WIN
#include <qt_windows.h> // windows.h, as Qt includes it
#endif

namespace {

// A usage error goes to standard error. A Windows program started from
// Explorer or a shortcut (two files dropped on it, say) has none: there it is
// said in a message box, as Qt says --help and --version there.
void sayUsageError(vyx::ui::MessageBoxes& messages, const QString& text) {
#ifdef Q_OS_WIN
    const HANDLE err = GetStdHandle(STD_ERROR_HANDLE);
    if (err == nullptr || err == INVALID_HANDLE_VALUE) {
        messages.show(nullptr, vyx::ui::MessageIcon::Error, QStringLiteral("vyx-editor"), text);
        return;
    }
#else
    static_cast<void>(messages);
#endif
    std::fprintf(stderr, "%s\n", qUtf8Printable(text));
}

} // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QCoreApplication::setOrganizationName(QStringLiteral("vyx"));
    QCoreApplication::setApplicationName(QStringLiteral("vyx-editor"));
    QCoreApplication::setApplicationVersion(vyx::ui::fromBytes(vyx::kVersion));
    vyx::ui::QtMessageBoxes messages;
    if (vyx::ui::isAboutArgument(argc, argv)) {
        vyx::ui::showAboutNote(messages);
        return 0;
    }

    QCommandLineParser parser;
    parser.setApplicationDescription(
        QStringLiteral("Edits the VYX settings file vyxConfig.xml: the FILE given, the one in "
                       "FOLDER, else the one in the working folder, else the one in the folder "
                       "of the file last opened or saved."));
    const QCommandLineOption help = parser.addHelpOption();
    const QCommandLineOption version = parser.addVersionOption();
    parser.addPositionalArgument(QStringLiteral("FILE|FOLDER"),
                                 QStringLiteral("vyxConfig.xml, or the folder that holds it."),
                                 QStringLiteral("[FILE|FOLDER]"));
    // Usage errors exit 2, as vyx-config's do; 1 is for a missing file.
    const bool parsed = parser.parse(QCoreApplication::arguments());
    if (parsed && parser.isSet(help)) {
        parser.showHelp(0);
    }
    if (parsed && parser.isSet(version)) {
        parser.showVersion();
    }
    const QStringList positional = parser.positionalArguments();
    if (!parsed || positional.size() > 1) {
        const QString why =
            parsed ? QStringLiteral("Give one FILE or FOLDER at most.") : parser.errorText();
        sayUsageError(
            messages,
            QStringLiteral("vyx-editor: %1 `vyx-editor --help` shows the usage.").arg(why));
        return 2;
    }

    // Qt's own dialogs in the window's language; the command line above
    // stays in English, as vyx-config's does.
    vyx::ui::loadQtTranslation();
    QSettings settings;
    const std::optional<QString> argument =
        positional.isEmpty() ? std::nullopt : std::optional<QString>(positional.first());
    vyx::ui::applyLook();
    vyx::ui::QtFileChooser chooser;
    vyx::Session session(vyx::ui::toBytes(vyx::ui::startPath(argument, settings)));
    // Each save keeps the file it replaces in the user's state folder, unless
    // VYX_NO_BACKUP=1 turns that off.
    const vyx::BackupStore backups(vyx::defaultBackupFolderText().value_or(std::string()));
    if (!vyx::backupsOffInEnvironment()) {
        session.setBackups(&backups);
    }
    vyx::ui::MainWindow window(session, messages, chooser);
    // Where a file missing at start is looked for.
    window.setFileSearch(vyx::locateConfigFiles,
                         vyx::locateOptions(vyx::ui::toBytes(vyx::ui::rememberedFolder(settings))));
    const auto remember = [&settings](const QString& path) {
        vyx::ui::rememberFolder(settings, path);
    };
    QObject::connect(&window, &vyx::ui::MainWindow::opened, remember);
    QObject::connect(&window, &vyx::ui::MainWindow::saved, remember);
    window.show();
    const int status = QApplication::exec();
    return status != 0 ? status : window.exitStatus();
}
