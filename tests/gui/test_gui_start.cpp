// Where the editor finds its file: the command line, the working folder, the
// remembered folder and the file chosen when it is missing at start; the
// editor's own options and Qt's Russian dialogs.
#include <QCoreApplication>
#include <QDir>
#include <QPushButton>
#include <QSettings>
#include <QSignalSpy>
#include <QTest>
#include <filesystem>

#include "bindings/text.hpp"
#include "core/session.hpp"
#include "core/version.hpp"
#include "tests/gui/gui_support.hpp"
#include "tests/support/process.hpp"
#include "ui/look.hpp"
#include "ui/start_file.hpp"

namespace vyx::test {
namespace {

// Runs in a scratch working folder with its own settings file, so that
// neither the user's folder nor the user's settings take part.
class StartTest : public EditorTest {
protected:
    StartTest()
        : settings(scratch.filePath(QStringLiteral("settings.ini")), QSettings::IniFormat),
          previous(QDir::currentPath()) {
        QDir(scratch.path()).mkdir(QStringLiteral("cwd"));
        QDir(scratch.path()).mkdir(QStringLiteral("game"));
        QDir::setCurrent(scratch.filePath(QStringLiteral("cwd")));
    }
    ~StartTest() override { QDir::setCurrent(previous); }

    QString game(const QString& name = QString()) const {
        return scratch.filePath(QStringLiteral("game/") + name);
    }

    QTemporaryDir scratch;
    QSettings settings;
    QString previous;
};

TEST_F(StartTest, TheArgumentTheWorkingFolderOrTheRememberedFolderNamesTheFile) {
    const QString config = QStringLiteral("vyxConfig.xml");
    // An argument wins and is taken as it is, file or folder, present or not.
    EXPECT_EQ(ui::startPath(game(), settings), QDir(game()).filePath(config));
    EXPECT_EQ(ui::startPath(game(QStringLiteral("other.xml")), settings),
              game(QStringLiteral("other.xml")));
    EXPECT_EQ(ui::startPath(QStringLiteral("nowhere"), settings), QStringLiteral("nowhere"));
    // No argument, no file anywhere: the relative name, reported at the first pass.
    EXPECT_EQ(ui::startPath(std::nullopt, settings), config);

    ui::rememberFolder(settings, game(config));
    EXPECT_EQ(ui::startPath(std::nullopt, settings), config); // the folder holds no file yet
    writeBytes(game(config).toStdString(), reference());
    EXPECT_EQ(ui::startPath(std::nullopt, settings), QDir(game()).filePath(config));
    std::filesystem::create_directory(config.toStdString()); // a folder named so is no file
    EXPECT_EQ(ui::startPath(std::nullopt, settings), QDir(game()).filePath(config));
    std::filesystem::remove(config.toStdString());
    writeBytes(config.toStdString(), reference()); // the working folder's file comes first
    EXPECT_EQ(ui::startPath(std::nullopt, settings), config);
}

TEST_F(StartTest, TheFolderOfTheFileOpenedOrSavedIsRememberedForTheNextStart) {
    writeBytes(game(QStringLiteral("vyxConfig.xml")).toStdString(), reference());
    session = std::make_unique<Session>(ui::toBytes(ui::startPath(game(), settings)));
    window = std::make_unique<ui::MainWindow>(*session, messages, chooser);
    const auto remember = [this](const QString& p) { ui::rememberFolder(settings, p); };
    QObject::connect(window.get(), &ui::MainWindow::opened, remember);
    QSignalSpy opened(window.get(), &ui::MainWindow::opened);
    QSignalSpy saved(window.get(), &ui::MainWindow::saved);
    window->show();
    window->refresh();
    window->refresh();
    EXPECT_EQ(opened.size(), 1); // the first read only
    EXPECT_EQ(saved.size(), 0);
    EXPECT_EQ(ui::startPath(std::nullopt, settings),
              QDir(game()).filePath(QStringLiteral("vyxConfig.xml")));
    window->save();
    ASSERT_EQ(saved.size(), 1);
    EXPECT_EQ(saved[0][0].toString(), game(QStringLiteral("vyxConfig.xml")));
    EXPECT_EQ(readBytes(game(QStringLiteral("vyxConfig.xml")).toStdString()), reference() + "\r\n");
}

TEST_F(StartTest, ChoosingTheFileWhenItIsMissingGoesOnWithIt) {
    const QString chosen = game(QStringLiteral("vyxConfig.xml"));
    writeBytes(chosen.toStdString(), replaced(reference(), "fontSize=\"10\"", "fontSize=\"16\""));
    session = std::make_unique<Session>("vyxConfig.xml");
    window = std::make_unique<ui::MainWindow>(*session, messages, chooser);
    QSignalSpy opened(window.get(), &ui::MainWindow::opened);
    window->show();
    messages.answers = {true};
    chooser.next = game(); // the folder stands for the file in it
    window->refresh();

    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_TRUE(messages.shown[0].text.endsWith(
        QDir::toNativeSeparators(scratch.filePath(QStringLiteral("cwd")))));
    ASSERT_EQ(chooser.titles.size(), 1u);
    EXPECT_EQ(chooser.titles[0], QString::fromUtf8("Выберите файл vyxConfig.xml"));
    EXPECT_EQ(chooser.folders[0],
              QDir::toNativeSeparators(scratch.filePath(QStringLiteral("cwd"))) +
                  QDir::separator());
    EXPECT_EQ(chooser.filters[0], QStringLiteral("vyxConfig.xml (vyxConfig.xml)"));

    EXPECT_TRUE(window->isVisible());
    EXPECT_TRUE(window->refreshTimer().isActive());
    EXPECT_EQ(session->path(), ui::toBytes(chosen));
    EXPECT_EQ(value("friendlyIcon.fontSize"), "16");
    ASSERT_EQ(opened.size(), 1);
    EXPECT_EQ(opened[0][0].toString(), chosen);
    // Passes, Save and messages stay on the chosen file.
    pass();
    pick("friendlyIcon.fontSize", QStringLiteral("18"));
    pass();
    pressSave();
    EXPECT_NE(readBytes(chosen.toStdString()).find("fontSize=\"18\""), std::string::npos);
    EXPECT_FALSE(std::filesystem::exists("vyxConfig.xml"));
    EXPECT_EQ(window->exitStatus(), 0);
}

TEST_F(StartTest, ACancelledChoiceOrAFolderWithoutTheFileAsksAgainAndOkEndsWithStatusOne) {
    const QString cwd = QDir::toNativeSeparators(scratch.filePath(QStringLiteral("cwd")));
    const QString other = QDir::toNativeSeparators(game().chopped(1));
    for (const std::optional<QString>& next : {std::optional<QString>(), std::optional(game())}) {
        SCOPED_TRACE(next ? "a folder without the file" : "cancelled");
        messages.shown.clear();
        session = std::make_unique<Session>("vyxConfig.xml");
        window = std::make_unique<ui::MainWindow>(*session, messages, chooser);
        window->show();
        messages.answers = {true, false}; // choose, then OK
        chooser.next = next;
        window->refresh();
        ASSERT_EQ(messages.shown.size(), 2u);
        EXPECT_TRUE(messages.shown[0].text.endsWith(cwd));
        EXPECT_TRUE(messages.shown[1].text.endsWith(next ? other : cwd))
            << messages.shown[1].text.toStdString();
        EXPECT_FALSE(window->isVisible());
        EXPECT_EQ(window->exitStatus(), 1);
        EXPECT_FALSE(std::filesystem::exists(game(QStringLiteral("vyxConfig.xml")).toStdString()));
        window.reset();
    }
}

// The editor's run, its standard error and output in one text. On Windows
// Qt writes its help and version in text mode, CR LF ended, and names the
// program by its file, vyx-editor.exe: both are taken back to the Linux form.
ProgramRun editor(const std::vector<std::string>& args, const Environment& env = {}) {
    ProgramRun r = runProgram(VYX_EDITOR_EXE, args, {}, env);
    r.out = r.err + r.out; // Qt's warnings come first
#ifdef _WIN32
    std::erase(r.out, '\r');
    for (std::size_t at; (at = r.out.find("vyx-editor.exe ")) != std::string::npos;) {
        r.out.erase(at + 10, 4);
    }
#endif
    return r;
}

TEST(EditorOptions, HelpVersionAndUsageErrors) {
    ProgramRun r = editor({"--version"});
    EXPECT_EQ(r.status, 0);
    EXPECT_TRUE(r.out.ends_with("\nvyx-editor " + std::string(kVersion) + "\n") ||
                r.out == "vyx-editor " + std::string(kVersion) + "\n")
        << r.out; // after Qt's warnings, if any
    r = editor({"--help"});
    EXPECT_EQ(r.status, 0);
    EXPECT_NE(r.out.find("vyx-editor [options] [FILE|FOLDER]\n"), std::string::npos) << r.out;
    for (const std::vector<std::string>& args :
         {std::vector<std::string>{"--frobnicate"}, std::vector<std::string>{"one", "two"}}) {
        r = editor(args);
        EXPECT_EQ(r.status, 2) << args[0];
        EXPECT_NE(r.out.find("`vyx-editor --help` shows the usage"), std::string::npos) << r.out;
    }
}

TEST(EditorOptions, VersionAsVyxConfigTakesItAndHelpInTheLocalesLanguageIn80Columns) {
    const ProgramRun v = editor({"-V"});
    EXPECT_EQ(v.status, 0);
    EXPECT_TRUE(v.out.ends_with("vyx-editor " + std::string(kVersion) + "\n")) << v.out;
    // Lines of at most 80 columns, counted in characters, after the usage
    // line (which names the program by its path) and Qt's warnings before it.
    const auto widest = [](const std::string& text) {
        qsizetype most = 0;
        const std::size_t help = text.find("VYX");
        const std::size_t start = text.rfind('\n', help) + 1;
        for (const QString& line :
             QString::fromStdString(text.substr(start)).split(QLatin1Char('\n'))) {
            most = std::max(most, line.size());
        }
        return most;
    };
    const ProgramRun english = editor({"--help"}, {{"LC_ALL", "C.UTF-8"}, {"LANGUAGE", ""}});
    EXPECT_NE(english.out.find("Displays version information."), std::string::npos);
    EXPECT_NE(english.out.find("-v, -V, --version"), std::string::npos) << english.out;
    EXPECT_LE(widest(english.out), 80) << english.out;
#ifndef _WIN32 // Windows takes its language from the user's settings, not the environment
    const ProgramRun russian =
        editor({"--help"}, {{"LC_ALL", "ru_RU.UTF-8"}, {"LANG", "ru_RU.UTF-8"}, {"LANGUAGE", ""}});
    EXPECT_EQ(russian.status, 0);
    // Qt's own lines from its translation, and the editor's own.
    EXPECT_NE(russian.out.find("Показать сведения о версии."), std::string::npos) << russian.out;
    EXPECT_NE(russian.out.find("Редактирует файл настроек мода VYX"), std::string::npos);
    EXPECT_NE(russian.out.find("[ФАЙЛ|ПАПКА]"), std::string::npos);
    EXPECT_LE(widest(russian.out), 80) << russian.out;
    const ProgramRun wrong = editor({"one", "two"}, {{"LC_ALL", "ru_RU.UTF-8"}, {"LANGUAGE", ""}});
    EXPECT_EQ(wrong.status, 2);
    EXPECT_NE(wrong.out.find("`vyx-editor --help` покажет"), std::string::npos) << wrong.out;
#endif
}

TEST(QtTranslation, StandardDialogsSpeakRussian) {
    ASSERT_TRUE(ui::loadQtTranslation());
    EXPECT_EQ(QCoreApplication::translate("QPlatformTheme", "Cancel"), QString::fromUtf8("Отмена"));
    EXPECT_EQ(QCoreApplication::translate("QFileDialog", "Look in:"),
              QString::fromUtf8("Перейти к:"));
}

} // namespace
} // namespace vyx::test
