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

// The texts of the command line, in English and, under a Russian locale,
// in Russian; Qt's own parts of the help come from its translation.
struct OptionTexts {
    const char* description;
    const char* argument;
    const char* argumentHelp;
    const char* argumentSyntax;
    const char* oneAtMost;
    const char* seeHelp;
};

constexpr OptionTexts kEnglish{
    "Edits the VYX settings file vyxConfig.xml: the FILE given, the one in FOLDER, else the one "
    "in the working folder, else the one in the folder of the file last opened or saved.",
    "FILE|FOLDER",
    "vyxConfig.xml, or the folder that holds it.",
    "[FILE|FOLDER]",
    "Give one FILE or FOLDER at most.",
    "`vyx-editor --help` shows the usage.",
};

constexpr OptionTexts kRussian{
    "Редактирует файл настроек мода VYX vyxConfig.xml: указанный ФАЙЛ, файл в ПАПКЕ, иначе "
    "файл в рабочей папке, иначе файл в папке, где файл открывали или сохраняли последним.",
    "ФАЙЛ|ПАПКА",
    "vyxConfig.xml или папка, в которой он лежит.",
    "[ФАЙЛ|ПАПКА]",
    "Укажите не больше одного ФАЙЛА или ПАПКИ.",
    "`vyx-editor --help` покажет, как запускать редактор.",
};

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

// Reads the command line into `argument` (the file or folder to open, if
// one is given); --help and --version are answered here and exit. False
// after a usage error, said to the user.
bool parseArguments(vyx::ui::MessageBoxes& messages, std::optional<QString>& argument) {
    // Under a Russian locale Qt's translation is loaded first, so that the
    // help and Qt's usage errors are Russian too.
    const QStringList languages = QLocale::system().uiLanguages();
    const bool russian = !languages.isEmpty() && languages.first().startsWith(QLatin1String("ru"));
    const OptionTexts& texts = russian ? kRussian : kEnglish;
    const bool translated = russian && vyx::ui::loadQtTranslation();
    QCommandLineParser parser;
    parser.setApplicationDescription(wrapped(QString::fromUtf8(texts.description)));
    const QCommandLineOption help = parser.addHelpOption();
    // -V as vyx-config takes it, beside Qt's -v.
    const QCommandLineOption version(
        {QStringLiteral("v"), QStringLiteral("V"), QStringLiteral("version")},
        QCoreApplication::translate("QCommandLineParser", "Displays version information."));
    parser.addOption(version);
    parser.addPositionalArgument(QString::fromUtf8(texts.argument),
                                 QString::fromUtf8(texts.argumentHelp),
                                 QString::fromUtf8(texts.argumentSyntax));
    const bool parsed = parser.parse(QCoreApplication::arguments());
    if (parsed && parser.isSet(help)) {
        parser.showHelp(0);
    }
    if (parsed && parser.isSet(version)) {
        parser.showVersion();
    }
    const QStringList positional = parser.positionalArguments();
    if (!parsed || positional.size() > 1) {
        const QString why = parsed ? QString::fromUtf8(texts.oneAtMost) : parser.errorText();
        sayUsageError(
            messages,
            QStringLiteral("vyx-editor: %1 %2").arg(why, QString::fromUtf8(texts.seeHelp)));
        return false;
    }

    // Qt's own dialogs in the window's language, whatever the locale.
    if (!translated) {
        vyx::ui::loadQtTranslation();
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
