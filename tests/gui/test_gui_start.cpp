// Where the editor finds its file: the command line, the working folder, the
// remembered folder and the file chosen when it is missing at start; the
// editor's own options and Qt's Russian dialogs.
#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QLabel>
#include <QPushButton>
#include <QSettings>
#include <QSignalSpy>
#include <QTest>
#include <QTreeWidget>
#include <atomic>
#include <chrono>
#include <filesystem>
#include <future>
#include <thread>
#ifndef _WIN32
#include <sys/stat.h>
#endif

#include "bindings/text.hpp"
#include "core/backups.hpp"
#include "core/session.hpp"
#include "core/version.hpp"
#include "tests/gui/gui_support.hpp"
#include "tests/support/process.hpp"
#include "ui/control_table.hpp"
#include "ui/language.hpp"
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

    QString cwdNative() const {
        return QDir::toNativeSeparators(scratch.filePath(QStringLiteral("cwd")));
    }

    // The window on vyxConfig.xml of the working folder, which is missing;
    // the folder of the file it opens is remembered, as the program does.
    void openMissing(const BackupStore* backups = nullptr) {
        session = std::make_unique<Session>("vyxConfig.xml");
        session->setBackups(backups);
        makeWindow();
        QObject::connect(window.get(), &ui::MainWindow::opened,
                         [this](const QString& p) { ui::rememberFolder(settings, p); });
        window->show();
    }

    static QString boxText(ui::MissingFileBox& box) {
        auto* label = box.findChild<QLabel*>(QStringLiteral("missing.text"));
        return label != nullptr ? label->text() : QString();
    }
    static void press(ui::MissingFileBox& box, const char* name) {
        auto* button = box.findChild<QPushButton*>(QString::fromLatin1(name));
        ASSERT_NE(button, nullptr) << name;
        QTest::mouseClick(button, Qt::LeftButton);
    }
    // Waits until the box no longer says that the search runs.
    static void searched(ui::MissingFileBox& box) {
        auto* line = box.findChild<QLabel*>(QStringLiteral("missing.searching"));
        ASSERT_NE(line, nullptr);
        ASSERT_TRUE(QTest::qWaitFor([line] { return !line->isVisible(); }, 5000));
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
#ifndef _WIN32
    ASSERT_EQ(::mkfifo(config.toStdString().c_str(), 0600), 0); // nor is a FIFO
    EXPECT_EQ(ui::startPath(std::nullopt, settings), QDir(game()).filePath(config));
    std::filesystem::remove(config.toStdString());
#endif
    writeBytes(config.toStdString(), reference()); // the working folder's file comes first
    EXPECT_EQ(ui::startPath(std::nullopt, settings), config);
}

TEST_F(StartTest, TheFolderOfTheFileOpenedOrSavedIsRememberedForTheNextStart) {
    writeBytes(game(QStringLiteral("vyxConfig.xml")).toStdString(), reference());
    session = std::make_unique<Session>(ui::toBytes(ui::startPath(game(), settings)));
    makeWindow();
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
    const BackupStore backups(scratch.filePath(QStringLiteral("backups")).toStdString());
    openMissing(&backups);
    QSignalSpy opened(window.get(), &ui::MainWindow::opened);
    whenMissingBox([this](ui::MissingFileBox& box) {
        EXPECT_TRUE(boxText(box).endsWith(cwdNative()));
        searched(box);
        press(box, "missing.choose");
    });
    chooser.next = game(); // the folder stands for the file in it
    window->refresh();

    ASSERT_EQ(chooser.titles.size(), 1u);
    EXPECT_EQ(chooser.titles[0], QString::fromUtf8("Выберите файл vyxConfig.xml"));
    EXPECT_EQ(chooser.filters[0], QStringLiteral("vyxConfig.xml (vyxConfig.xml)"));

    EXPECT_TRUE(window->isVisible());
    EXPECT_TRUE(window->refreshTimer().isActive());
    EXPECT_EQ(session->path(), ui::toBytes(chosen));
    EXPECT_EQ(value("friendlyIcon.fontSize"), "16");
    ASSERT_EQ(opened.size(), 1);
    EXPECT_EQ(opened[0][0].toString(), chosen);
    // Passes, Save and messages stay on the chosen file; the window follows
    // its changes, takes them back, and its save keeps a backup.
    pass();
    pick("friendlyIcon.fontSize", QStringLiteral("18"));
    EXPECT_EQ(window->findChild<QLabel*>(QStringLiteral("changes.line"))->text(),
              QString::fromUtf8("Не сохранено изменений: 1"));
    EXPECT_TRUE(window->history().canUndo());
    pass();
    pressSave();
    EXPECT_NE(readBytes(chosen.toStdString()).find("fontSize=\"18\""), std::string::npos);
    EXPECT_EQ(backups.list(ui::toBytes(chosen)).size(), 1u);
    EXPECT_FALSE(std::filesystem::exists("vyxConfig.xml"));
    EXPECT_EQ(window->exitStatus(), 0);
}

TEST_F(StartTest, ACancelledChoiceOrAFolderWithoutTheFileAsksAgainAndOkEndsWithStatusOne) {
    const QString other = QDir::toNativeSeparators(game().chopped(1));
    for (const std::optional<QString>& next : {std::optional<QString>(), std::optional(game())}) {
        SCOPED_TRACE(next ? "a folder without the file" : "cancelled");
        chooser.folders.clear();
        openMissing();
        whenMissingBox([&](ui::MissingFileBox& first) {
            searched(first);
            whenMissingBox(
                [&](ui::MissingFileBox& again) {
                    EXPECT_TRUE(boxText(again).endsWith(next ? other : cwdNative()))
                        << boxText(again).toStdString();
                    press(again, "missing.ok");
                },
                &first);
            press(first, "missing.choose");
        });
        chooser.next = next;
        window->refresh();
        EXPECT_EQ(chooser.folders.size(), 1u);
        EXPECT_FALSE(window->isVisible());
        EXPECT_EQ(window->exitStatus(), 1);
        EXPECT_FALSE(std::filesystem::exists(game(QStringLiteral("vyxConfig.xml")).toStdString()));
        window.reset();
    }
}

// The search's files, newest first, each with the time it was last changed;
// the one picked is opened, named in the title and remembered.
TEST_F(StartTest, TheBoxListsTheFilesFoundAndOpensThePickedOne) {
    QDir(game()).mkpath(QStringLiteral("mods/vyx"));
    const QString older = game(QStringLiteral("vyxConfig.xml"));
    const QString newer = game(QStringLiteral("mods/vyx/vyxConfig.xml"));
    writeBytes(older.toStdString(), replaced(reference(), "fontSize=\"10\"", "fontSize=\"16\""));
    writeBytes(newer.toStdString(), reference());
    const auto at = [](int day, int hour, int minute) {
        return QDateTime(QDate(2026, 12, day), QTime(hour, minute)).toMSecsSinceEpoch() *
               std::int64_t{1'000'000};
    };
    found.files = {
        {ui::toBytes(newer), ui::toBytes(game(QStringLiteral("mods/vyx"))), 1, at(24, 9, 7),
         ui::toBytes(game())},
        {ui::toBytes(older), ui::toBytes(game()), 1, at(3, 18, 30), ui::toBytes(game())}};
    openMissing();
    QSignalSpy opened(window.get(), &ui::MainWindow::opened);
    whenMissingBox([&](ui::MissingFileBox& box) {
        searched(box);
        EXPECT_TRUE(boxText(box).endsWith(cwdNative())); // the text as without a search
        auto* files = box.findChild<QTreeWidget*>(QStringLiteral("missing.files"));
        ASSERT_NE(files, nullptr);
        ASSERT_TRUE(files->isVisible());
        ASSERT_EQ(files->topLevelItemCount(), 2);
        const QTreeWidgetItem* first = files->topLevelItem(0);
        const QTreeWidgetItem* second = files->topLevelItem(1);
        EXPECT_EQ(first->text(0), QDir::toNativeSeparators(newer));
        EXPECT_EQ(first->text(1), QStringLiteral("24.12.2026 09:07"));
        EXPECT_EQ(second->text(0), QDir::toNativeSeparators(older));
        EXPECT_EQ(second->text(1), QStringLiteral("03.12.2026 18:30"));
        EXPECT_EQ(files->currentItem(), first);
        auto* open = box.findChild<QPushButton*>(QStringLiteral("missing.open"));
        ASSERT_NE(open, nullptr);
        EXPECT_TRUE(open->isVisible());
        EXPECT_TRUE(open->isDefault());
        EXPECT_TRUE(box.findChild<QPushButton*>(QStringLiteral("missing.choose"))->isVisible());
        QTest::mouseClick(files->viewport(), Qt::LeftButton, {},
                          files->visualItemRect(second).center());
        EXPECT_EQ(files->currentItem(), second);
        QTest::mouseClick(open, Qt::LeftButton);
    });
    window->refresh();
    EXPECT_TRUE(chooser.titles.empty());
    EXPECT_EQ(session->path(), ui::toBytes(older));
    EXPECT_EQ(value("friendlyIcon.fontSize"), "16");
    ASSERT_EQ(opened.size(), 1);
    EXPECT_EQ(opened[0][0].toString(), older);
    EXPECT_TRUE(
        window->windowTitle().endsWith(QString::fromUtf8(" — ") + QDir::toNativeSeparators(older)));
    EXPECT_EQ(ui::startPath(std::nullopt, settings), older); // its folder is remembered
}

// The search runs on a thread of its own; the box says so meanwhile and
// answers; with nothing found it holds the text and the two buttons alone.
TEST_F(StartTest, WhileTheSearchRunsTheBoxSaysSoAndNothingFoundLeavesTheBoxAsItWas) {
    std::promise<void> release;
    const std::shared_future<void> go = release.get_future().share();
    std::atomic<std::thread::id> searcher{};
    session = std::make_unique<Session>("vyxConfig.xml");
    makeWindow();
    window->setFileSearch(
        [go, &searcher](const LocateOptions&) {
            searcher = std::this_thread::get_id();
            go.wait_for(std::chrono::seconds(10)); // bounded, should the test fail first
            return LocateResult{};
        },
        where);
    window->show();
    whenMissingBox([&](ui::MissingFileBox& box) {
        auto* line = box.findChild<QLabel*>(QStringLiteral("missing.searching"));
        ASSERT_NE(line, nullptr);
        EXPECT_TRUE(line->isVisible());
        EXPECT_EQ(line->text(), QString::fromUtf8("Ищу vyxConfig.xml в папках Steam, Wine и игр…"));
        // The box's own loop runs: this very call is one of its timer events.
        ASSERT_TRUE(QTest::qWaitFor([&] { return searcher.load() != std::thread::id(); }, 5000));
        EXPECT_NE(searcher.load(), std::this_thread::get_id());
        release.set_value();
        searched(box);
        EXPECT_FALSE(box.findChild<QTreeWidget*>(QStringLiteral("missing.files"))->isVisible());
        EXPECT_FALSE(box.findChild<QPushButton*>(QStringLiteral("missing.open"))->isVisible());
        EXPECT_TRUE(box.findChild<QPushButton*>(QStringLiteral("missing.choose"))->isVisible());
        EXPECT_TRUE(box.findChild<QPushButton*>(QStringLiteral("missing.ok"))->isDefault());
        press(box, "missing.ok");
    });
    window->refresh();
    EXPECT_EQ(window->exitStatus(), 1);
}

// «Выбрать файл…» starts in the remembered folder, else in the first game
// folder found, else at home; its sidebar holds the Steam libraries and
// Wine prefixes found.
TEST_F(StartTest, ChoosingStartsInTheRememberedFolderElseAGameFolderElseHome) {
    for (const QString& name :
         {QStringLiteral("remembered"), QStringLiteral("library"), QStringLiteral("prefix"),
          QStringLiteral("games"), QStringLiteral("home")}) {
        QDir(game()).mkdir(name);
    }
    struct Case {
        QString remembered;
        bool gameFound;
        QString expected;
    };
    for (const Case& c :
         {Case{game(QStringLiteral("remembered")), true, game(QStringLiteral("remembered"))},
          Case{QString(), true, game(QStringLiteral("games"))},
          Case{game(QStringLiteral("gone")), true, game(QStringLiteral("games"))},
          Case{game(QStringLiteral("gone")), false, game(QStringLiteral("home"))}}) {
        SCOPED_TRACE(c.expected.toStdString());
        chooser.folders.clear();
        chooser.places.clear();
        where.rememberedFolder = ui::toBytes(c.remembered);
        where.home = ui::toBytes(game(QStringLiteral("home")));
        found.places = {{ui::toBytes(game(QStringLiteral("library")))},
                        {ui::toBytes(game(QStringLiteral("prefix")))},
                        {}};
        if (c.gameFound) {
            found.places.gameFolders = {ui::toBytes(game(QStringLiteral("games")))};
        }
        openMissing();
        whenMissingBox([&](ui::MissingFileBox& first) {
            searched(first);
            whenMissingBox([](ui::MissingFileBox& again) { press(again, "missing.ok"); }, &first);
            press(first, "missing.choose");
        });
        chooser.next = std::nullopt;
        window->refresh();
        ASSERT_EQ(chooser.folders.size(), 1u);
        EXPECT_EQ(chooser.folders[0], QDir::toNativeSeparators(c.expected) + QDir::separator());
        EXPECT_EQ(chooser.places,
                  QStringList({game(QStringLiteral("library")), game(QStringLiteral("prefix"))}));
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

// The English the editor speaks outside a Russian desktop, whatever the
// caller's own locale.
const Environment kEnglish{{"LANG", "C.UTF-8"}, {"LC_ALL", "C.UTF-8"}, {"LANGUAGE", ""}};

TEST(EditorOptions, HelpVersionAndUsageErrors) {
    ProgramRun r = editor({"--version"});
    EXPECT_EQ(r.status, 0);
    EXPECT_TRUE(r.out.ends_with("\nvyx-editor " + std::string(kVersion) + "\n") ||
                r.out == "vyx-editor " + std::string(kVersion) + "\n")
        << r.out; // after Qt's warnings, if any
    r = editor({"--help"}, kEnglish);
    EXPECT_EQ(r.status, 0);
    EXPECT_NE(r.out.find("vyx-editor [options] [FILE|FOLDER]\n"), std::string::npos) << r.out;
    for (const std::vector<std::string>& args :
         {std::vector<std::string>{"--frobnicate"}, std::vector<std::string>{"one", "two"}}) {
        r = editor(args, kEnglish);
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
#endif
}

// The language of the desktop (LANG, which Wine makes the Windows display
// language), unless --lang or VYX_LANG choose; an unknown name is a usage
// error. The usage error is the editor's own text, in UTF-8 on every system.
TEST(EditorOptions, TheDesktopsLanguageOrTheChosenOneSpeaks) {
    struct Case {
        const char* locale;
        std::vector<std::string> args;
        const char* vyxLang;
        const char* said;
        int status;
    };
    const std::string russian = "`vyx-editor --help` покажет";
    const std::string english = "`vyx-editor --help` shows the usage";
    for (const Case& c : {
             Case{"C.UTF-8", {"one", "two"}, "", english.c_str(), 2},
             Case{"ru_RU.UTF-8", {"one", "two"}, "", russian.c_str(), 2},
             Case{"C.UTF-8", {"--lang=ru", "one", "two"}, "", russian.c_str(), 2},
             Case{"ru_RU.UTF-8", {"--lang", "en", "one", "two"}, "", english.c_str(), 2},
             Case{"C.UTF-8", {"one", "two"}, "ru", russian.c_str(), 2},
             Case{"C.UTF-8", {"--lang=en", "one", "two"}, "ru", english.c_str(), 2},
             Case{"C.UTF-8",
                  {"--lang=de"},
                  "",
                  "vyx-editor: Unknown language “de”: give ru or en.",
                  2},
             Case{"ru_RU.UTF-8", {}, "fr", "Язык «fr» неизвестен: укажите ru или en.", 2},
         }) {
        const ProgramRun r = editor(
            c.args,
            {{"LANG", c.locale}, {"LC_ALL", c.locale}, {"LANGUAGE", ""}, {"VYX_LANG", c.vyxLang}});
        EXPECT_EQ(r.status, c.status) << c.locale << " " << c.vyxLang;
        EXPECT_NE(r.out.find(c.said), std::string::npos) << c.locale << " " << c.vyxLang << "\n"
                                                         << r.out;
    }
}

TEST(QtTranslation, StandardDialogsSpeakTheWindowsLanguage) {
    ASSERT_TRUE(ui::useLanguage(ui::Language::Russian));
    EXPECT_EQ(QCoreApplication::translate("QPlatformTheme", "Cancel"), QString::fromUtf8("Отмена"));
    EXPECT_EQ(QCoreApplication::translate("QFileDialog", "Look in:"),
              QString::fromUtf8("Перейти к:"));
    // English: Qt's own texts as Qt has them, the window's from the built-in
    // translation; and back.
    ASSERT_TRUE(ui::useLanguage(ui::Language::English));
    EXPECT_EQ(QCoreApplication::translate("QPlatformTheme", "Cancel"), QStringLiteral("Cancel"));
    EXPECT_EQ(ui::tableText("Сохранить"), QStringLiteral("Save"));
    ASSERT_TRUE(ui::useLanguage(ui::Language::Russian));
    EXPECT_EQ(ui::tableText("Сохранить"), QString::fromUtf8("Сохранить"));
}

TEST(Language, TheDesktopsFirstRussianOrEnglishDecidesElseEnglish) {
    using ui::Language;
    struct Case {
        QStringList desktop;
        Language wanted;
    };
    for (const Case& c : {
             Case{{QStringLiteral("ru-RU")}, Language::Russian},
             Case{{QStringLiteral("ru")}, Language::Russian},
             Case{{QStringLiteral("de-DE"), QStringLiteral("ru-UA"), QStringLiteral("en-US")},
                  Language::Russian},
             Case{{QStringLiteral("en-GB"), QStringLiteral("ru-RU")}, Language::English},
             Case{{QStringLiteral("uk_UA"), QStringLiteral("de")}, Language::English},
             Case{{QStringLiteral("rue")}, Language::English}, // Rusyn is not Russian
             Case{{}, Language::English},
         }) {
        EXPECT_EQ(ui::desktopLanguage(c.desktop), c.wanted) << c.desktop.join(u' ').toStdString();
    }
    EXPECT_EQ(ui::languageNamed(QStringLiteral("ru")), Language::Russian);
    EXPECT_EQ(ui::languageNamed(QStringLiteral("en")), Language::English);
    for (const char* name : {"", "RU", "ru_RU", "de", "english"}) {
        EXPECT_EQ(ui::languageNamed(QString::fromUtf8(name)), std::nullopt) << name;
    }
}

} // namespace
} // namespace vyx::test
