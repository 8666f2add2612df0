// vyx-config's two languages: the message table, the locale rule, and the
// program itself under English and Russian locales.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "cli/messages.hpp"
#include "tests/support/process.hpp"
#include "tests/support/test_util.hpp"

using vyx::cli::Language;
using vyx::test::ProgramRun;
using vyx::test::TempDir;

namespace {

bool hasCyrillic(std::string_view text) {
    // Cyrillic letters are U+0400 to U+04FF: lead bytes D0 to D3 in UTF-8.
    return std::any_of(text.begin(), text.end(), [](char c) {
        const auto b = static_cast<unsigned char>(c);
        return b >= 0xD0 && b <= 0xD3;
    });
}

bool isAscii(std::string_view text) {
    return std::all_of(text.begin(), text.end(),
                       [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}

} // namespace

// The build checks that each message has both texts and the same
// placeholders; a row whose texts are in the wrong language it cannot see.
TEST(CliLanguage, EveryMessageIsEnglishAndRussian) {
    const auto table = vyx::cli::messageTable();
    ASSERT_EQ(table.size(), static_cast<std::size_t>(vyx::cli::Msg::Count));
    for (const vyx::cli::MessageRow& row : table) {
        EXPECT_TRUE(isAscii(row.english)) << row.english;
        EXPECT_TRUE(hasCyrillic(row.russian)) << row.russian;
    }
}

TEST(CliLanguage, TheFirstLocaleVariableSetDecides) {
    struct Case {
        const char* lcAll;
        const char* lcMessages;
        const char* lang;
        std::optional<Language> language;
    };
    const Case cases[] = {
        {nullptr, nullptr, nullptr, std::nullopt},
        {"", "", "", std::nullopt},
        {nullptr, nullptr, "ru_RU.UTF-8", Language::Russian},
        {nullptr, nullptr, "ru", Language::Russian},
        {nullptr, nullptr, "ru_UA.UTF-8", Language::Russian},
        {nullptr, nullptr, "C", Language::English},
        {nullptr, nullptr, "POSIX", Language::English},
        {nullptr, nullptr, "en_US.UTF-8", Language::English},
        {nullptr, nullptr, "de_DE.UTF-8", Language::English},
        {"C", nullptr, "ru_RU.UTF-8", Language::English},
        {"ru_RU.UTF-8", nullptr, "C", Language::Russian},
        {"", "ru_RU.UTF-8", "en_US.UTF-8", Language::Russian},
        {"", "en_US.UTF-8", "ru_RU.UTF-8", Language::English},
        {"en_GB.UTF-8", "ru_RU.UTF-8", "ru_RU.UTF-8", Language::English},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(vyx::cli::localeLanguage(c.lcAll, c.lcMessages, c.lang), c.language)
            << (c.lcAll ? c.lcAll : "-") << " " << (c.lcMessages ? c.lcMessages : "-") << " "
            << (c.lang ? c.lang : "-");
    }
}

namespace {

using Env = vyx::test::Environment;

// The locale variables as a shell would have them: each one named, empty
// standing for unset.
Env locale(const char* lcAll, const char* lcMessages, const char* lang) {
    return {{"LC_ALL", lcAll}, {"LC_MESSAGES", lcMessages}, {"LANG", lang}};
}

const Env kEnglish[] = {
    locale("", "", "C"),
    locale("", "", "en_US.UTF-8"),
    locale("C", "", "ru_RU.UTF-8"),
    locale("", "POSIX", "ru_RU.UTF-8"),
#ifndef _WIN32 // none set: Windows asks for the user's interface language
    locale("", "", ""),
#endif
};
const Env kRussian[] = {
    locale("", "", "ru_RU.UTF-8"),
    locale("", "", "ru"),
    locale("ru_RU.UTF-8", "", "C"),
    locale("", "ru_UA.UTF-8", "en_US.UTF-8"),
};

std::string said(const Env& env) {
    return env[0].second + "/" + env[1].second + "/" + env[2].second;
}

// A folder with the example file in it, or none.
void withFile(const TempDir& dir) {
    vyx::test::writeBytes(dir.config(), vyx::test::example());
}
void withoutFile(const TempDir&) {}

} // namespace

// What each situation says, in each language: the same exit status, the
// English sentence under every English locale, the Russian one (and no
// English) under every Russian locale.
TEST(CliLanguage, SentencesFollowTheLocale) {
    struct Situation {
        std::vector<std::string> args;
        std::function<void(const TempDir&)> prepare;
        int status;
        std::string english;
        std::string russian;
        bool onOutput = false; // the sentence is on standard output, not error
    };
    const auto readOnly = [](const TempDir& dir) {
        withFile(dir);
        std::filesystem::permissions(dir.config(), std::filesystem::perms(0444));
    };
    const auto badImport = [](const TempDir& dir) {
        withFile(dir);
        vyx::test::writeBytes((dir / "my.vyx.txt").string(), "minimap.alpha=0.5\nnosuch.key=1\n");
    };
    const Situation situations[] = {
        {{},
         withoutFile,
         2,
         "No command given. `vyx-config --help` shows the usage.",
         "Не задана команда. Справка: `vyx-config --help`."},
        {{"show"},
         withoutFile,
         1,
         "There is no file vyxConfig.xml in this folder.",
         "В этой папке нет файла vyxConfig.xml."},
        {{"get", "minimap.nosuch"},
         withFile,
         2,
         "Unknown setting \"minimap.nosuch\"",
         "Неизвестная настройка \"minimap.nosuch\""},
        {{"set", "minimap.alpha=0.5"},
         readOnly,
         1,
         "The file vyxConfig.xml could not be saved: ",
         "Не удалось сохранить файл vyxConfig.xml: "},
        {{"restore"},
         withFile,
         2,
         "There are no backups of vyxConfig.xml of this folder in ",
         "нет резервных копий файла vyxConfig.xml из этой папки."},
        {{"restore", "x"},
         withFile,
         2,
         "\"x\" is not a backup number",
         "\"x\" — не номер резервной копии"},
        {{"import", "my.vyx.txt"},
         badImport,
         2,
         "Line 2 of the file my.vyx.txt: there is no setting \"nosuch.key\"",
         "Строка 2 файла my.vyx.txt: настройки \"nosuch.key\" нет"},
        {{"--frob"},
         withoutFile,
         2,
         "Unknown option \"--frob\".",
         "Неизвестный параметр \"--frob\"."},
        {{"--help"}, withoutFile, 0, "\nCommands:\n  show ", "\nКоманды:\n  show ", true},
    };
    for (const Situation& s : situations) {
        const auto check = [&](const Env& env, const std::string& expected,
                               const std::string& other) {
            TempDir dir;
            s.prepare(dir);
            const ProgramRun r = vyx::test::runProgram(VYX_CONFIG_EXE, s.args, dir.path(), env);
            const std::string& text = s.onOutput ? r.out : r.err;
            const std::string about = testing::PrintToString(s.args) + " under " + said(env);
            EXPECT_EQ(r.status, s.status) << about << ": " << r.err;
            EXPECT_NE(text.find(expected), std::string::npos) << about << ": " << text;
            EXPECT_EQ(text.find(other), std::string::npos) << about << ": " << text;
            EXPECT_EQ(hasCyrillic(text), hasCyrillic(expected)) << about << ": " << text;
        };
        for (const Env& env : kEnglish) {
            check(env, s.english, s.russian);
        }
        for (const Env& env : kRussian) {
            check(env, s.russian, s.english);
        }
    }
}

// Keys, values, commands and options stay as they are: show's, get's,
// export's and a dry run's output is the same bytes in both languages, and
// the Russian help lists the English help's commands and options as they
// are written.
TEST(CliLanguage, OutputForProgramsIsTheSameInBothLanguages) {
    TempDir dir;
    vyx::test::writeBytes(dir.config(),
                          vyx::test::replaced(vyx::test::example(), "image=\"vector\"",
                                              "image=\"./images/прицел.png\""));
    const std::vector<std::string> commands[] = {
        {"show"},
        {"--null", "show"},
        {"get", "fpscrosshair.image", "minimap.alpha"},
        {"export"},
        {"set", "--dry-run", "minimap.alpha=0.5"},
        {"diff"},
    };
    for (const std::vector<std::string>& args : commands) {
        const ProgramRun english =
            vyx::test::runProgram(VYX_CONFIG_EXE, args, dir.path(), kEnglish[0]);
        const ProgramRun russian =
            vyx::test::runProgram(VYX_CONFIG_EXE, args, dir.path(), kRussian[0]);
        EXPECT_EQ(english.status, 0) << english.err;
        EXPECT_FALSE(english.out.empty()) << testing::PrintToString(args);
        EXPECT_EQ(russian.status, english.status);
        EXPECT_EQ(russian.out, english.out) << testing::PrintToString(args);
    }

    // Each row of the help's tables: its head, before the summary, alike.
    const std::string english =
        vyx::test::runProgram(VYX_CONFIG_EXE, {"--help"}, dir.path(), kEnglish[0]).out;
    const std::string russian =
        vyx::test::runProgram(VYX_CONFIG_EXE, {"--help"}, dir.path(), kRussian[0]).out;
    std::size_t rows = 0;
    std::istringstream lines(english);
    for (std::string line; std::getline(lines, line);) {
        if (line.starts_with("  ")) {
            const std::string head = line.substr(0, line.find("  ", line.find_first_not_of(' ')));
            EXPECT_NE(russian.find("\n" + head + "  "), std::string::npos) << head;
            ++rows;
        }
    }
    EXPECT_GE(rows, 15u);
}
