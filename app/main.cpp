// vyx-editor [FILE|FOLDER]: edits vyxConfig.xml, the one named, the one in
// the working folder, or the one in the folder it last opened or saved.
#include <QApplication>
#include <QCommandLineParser>
#include <QLocale>
#include <QSettings>
#include <cstdio>
#include <optional>

#include "bindings/prompts.hpp"
#include "bindings/text.hpp"
#include "core/backups.hpp"
#include "core/locate.hpp"
#include "core/session.hpp"
#include "core/version.hpp"
#include "ui/about.hpp"
#include "ui/language.hpp"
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

// The option that chooses the window's language, as `--lang=ru`, `--lang ru`
// or VYX_LANG=ru; --lang wins. Read before the other options, since their
// help is in that language.
struct LanguageChoice {
    std::optional<vyx::ui::Language> language; // none: the desktop's
    QString unknown;                           // a name that is neither ru nor en
};

LanguageChoice chosenLanguage(const QStringList& arguments) {
    QString name = qEnvironmentVariable("VYX_LANG");
    for (qsizetype i = 1; i < arguments.size(); ++i) {
        const QString& a = arguments[i];
        if (a == QLatin1String("--")) {
            break;
        }
        if (a.startsWith(QLatin1String("--lang="))) {
            name = a.mid(7);
        } else if (a == QLatin1String("--lang") && i + 1 < arguments.size()) {
            name = arguments[++i];
        }
    }
    if (name.isEmpty()) {
        return {};
    }
    const auto language = vyx::ui::languageNamed(name);
    return {language, language ? QString() : name};
}

// The text broken at blanks into lines of at most 79 characters, so that the
// help fits a terminal of 80 columns.
QString wrapped(const QString& text) {
    constexpr qsizetype kWidth = 79;
    QStringList lines;
    QString line;
    for (const QString& word : text.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        if (!line.isEmpty() && line.size() + 1 + word.size() > kWidth) {
            lines << line;
            line.clear();
        }
        line += (line.isEmpty() ? QString() : QStringLiteral(" ")) + word;
    }
    lines << line;
    return lines.join(QLatin1Char('\n'));
}

QString seeHelpText() {
    return QCoreApplication::translate("Editor",
                                       "`vyx-editor --help` покажет, как запускать редактор.");
}

// Makes the chosen language, or the desktop's, the program's, so that the
// help, Qt's usage errors and the window all speak it. False after a usage
// error, said to the user, for a language that is neither.
bool applyLanguage(vyx::ui::MessageBoxes& messages) {
    const LanguageChoice choice = chosenLanguage(QCoreApplication::arguments());
    vyx::ui::useLanguage(
        choice.language.value_or(vyx::ui::desktopLanguage(QLocale::system().uiLanguages())));
    if (choice.unknown.isEmpty()) {
        return true;
    }
    sayUsageError(messages, QStringLiteral("vyx-editor: %1 %2")
                                .arg(QCoreApplication::translate(
                                         "Editor", "Язык «%1» неизвестен: укажите ru или en.")
                                         .arg(choice.unknown),
                                     seeHelpText()));
    return false;
}

// Reads the command line into `argument` (the file or folder to open, if
// one is given); --help and --version are answered here and exit. False
// after a usage error, said to the user.
bool parseArguments(vyx::ui::MessageBoxes& messages, std::optional<QString>& argument) {
    QCommandLineParser parser;
    parser.setApplicationDescription(wrapped(QCoreApplication::translate(
        "Editor", "Редактирует файл настроек мода VYX vyxConfig.xml: указанный ФАЙЛ, файл в "
                  "ПАПКЕ, иначе файл в рабочей папке, иначе файл в папке, где файл открывали "
                  "или сохраняли последним.")));
    const QCommandLineOption help = parser.addHelpOption();
    // -V as vyx-config takes it, beside Qt's -v.
    const QCommandLineOption version(
        {QStringLiteral("v"), QStringLiteral("V"), QStringLiteral("version")},
        QCoreApplication::translate("QCommandLineParser", "Displays version information."));
    parser.addOption(version);
    // Read by chosenLanguage; here for the help and so that it is no error.
    parser.addOption(QCommandLineOption(
        QStringLiteral("lang"),
        QCoreApplication::translate("Editor",
                                    "Язык окна: ru (русский) или en (английский); без него — "
                                    "язык рабочего стола."),
        QStringLiteral("ru|en")));
    parser.addPositionalArgument(
        QCoreApplication::translate("Editor", "ФАЙЛ|ПАПКА"),
        QCoreApplication::translate("Editor", "vyxConfig.xml или папка, в которой он лежит."),
        QCoreApplication::translate("Editor", "[ФАЙЛ|ПАПКА]"));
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
            parsed
                ? QCoreApplication::translate("Editor", "Укажите не больше одного ФАЙЛА или ПАПКИ.")
                : parser.errorText();
        sayUsageError(messages, QStringLiteral("vyx-editor: %1 %2").arg(why, seeHelpText()));
        return false;
    }
    if (!positional.isEmpty()) {
        argument = positional.first();
    }
    return true;
}

// The window on the file to open, until it closes; the status to exit with.
int runEditor(vyx::ui::MessageBoxes& messages, const std::optional<QString>& argument) {
    QSettings settings;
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

} // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QCoreApplication::setOrganizationName(QStringLiteral("vyx"));
    QCoreApplication::setApplicationName(QStringLiteral("vyx-editor"));
    QCoreApplication::setApplicationVersion(vyx::ui::fromBytes(vyx::kVersion));
    vyx::ui::QtMessageBoxes messages;
    if (!applyLanguage(messages)) {
        return 2;
    }
    if (vyx::ui::isAboutArgument(argc, argv)) {
        vyx::ui::showAboutNote(messages);
        return 0;
    }
    std::optional<QString> argument;
    if (!parseArguments(messages, argument)) {
        // Usage errors exit 2, as vyx-config's do; 1 is for a missing file.
        return 2;
    }
    return runEditor(messages, argument);
}
