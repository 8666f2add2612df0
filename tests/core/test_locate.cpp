// The search for vyxConfig.xml in fake homes built in temporary folders, and
// the readers of the launchers' files.
#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#ifndef _WIN32
#include <unistd.h>
#endif

#include "core/launcher_files.hpp"
#include "core/locate.hpp"
#include "tests/support/fake_home.hpp"
#include "tests/support/process.hpp"
#include "tests/support/test_util.hpp"

using vyx::test::Fake;
namespace fs = std::filesystem;

namespace {

// ---- The readers ----

TEST(LauncherFiles, SteamLibraryFoldersInEveryForm) {
    // Each case pairs the text of a file with the folders expected from it, in file order. An
    // empty list stands for text without libraries as well as for text that is refused as a whole:
    // an unclosed brace loses even the complete path before it.
    const struct {
        const char* vdf;
        std::vector<std::string> folders;
    } cases[] = {
        // The current form, with apps, a comment and an escaped quote.
        {R"("libraryfolders"
{
	"0"
	{
		"path"		"/home/u/.local/share/Steam"
		"label"		""
		"apps" { "228980" "250012" }
	}
	// a second disk
	"1" { "PATH" "/mnt/games/Steam \"Library\"" "totalsize" "0" }
})",
         {"/home/u/.local/share/Steam", "/mnt/games/Steam \"Library\""}},
        // The old form: numbered keys whose values are paths, Windows escapes.
        {R"("LibraryFolders"
{
	"TimeNextStatsReport"		"1630000000"
	"ContentStatsID"		"-4711"
	"1"		"D:\\SteamLibrary"
	"2"		"E:\\Games\\Steam" [$WIN32]
})",
         {"D:\\SteamLibrary", "E:\\Games\\Steam"}},
        // config.vdf of old installations, keys in any case.
        {R"("InstallConfigStore" { "Software" { "Valve" { "Steam" {
            "baseinstallfolder_1" "/media/steam" } } } })",
         {"/media/steam"}},
        // Bare words, a key named like a path deeper down: not a library.
        {"libraryfolders { 0 { path /srv/steam apps { path /nope } } }", {"/srv/steam"}},
        // Malformed: nothing.
        {R"("libraryfolders" { "0" { "path" "/a" })", {}},
        {R"("libraryfolders" { "0" { "path" "/a" } } })", {}},
        {R"("libraryfolders" { "1" "/a)", {}},
        {R"("libraryfolders" { "1" })", {}},
        {"", {}},
        {"\xff\xfe{{{{", {}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(vyx::steamLibraryFolders(c.vdf), c.folders) << c.vdf;
    }
    // Deep nesting and a huge file are refused, not followed.
    EXPECT_TRUE(vyx::steamLibraryFolders(std::string(100000, '{')).empty());
    std::string huge = R"("libraryfolders" { "1" "/a" })";
    // The text before the padding is valid by itself, so only the total length, which is above the
    // limit by the length of that text, can explain the empty result.
    huge.append(vyx::kMaxLauncherFileSize, ' ');
    EXPECT_TRUE(vyx::steamLibraryFolders(huge).empty());
}

TEST(LauncherFiles, LutrisPrefixAndWorkingFolderUnderGame) {
    // Only keys directly under a block-style game mapping count; a prefix under system, or nested
    // in args, is ignored. Quoting follows YAML: a doubled single quote gives one quote, and a
    // doubled backslash inside double quotes gives one backslash. A null, absent or unterminated
    // value comes back empty.
    const struct {
        const char* yaml;
        const char* prefix;
        const char* workingDir;
    } cases[] = {
        {"game:\n  exe: /g/game.exe\n  prefix: /home/u/Games/ship\n  working_dir: /g\n"
         "name: Ships\nsystem:\n  prefix: /not/this\n",
         "/home/u/Games/ship", "/g"},
        {"# comment\r\ngame:\r\n    prefix: '/a b/it''s'  \r\n    working_dir: \"/c\\\\d\"\r\n",
         "/a b/it's", "/c\\d"},
        {"game:\n  prefix: ~/Games/x # the prefix\n  args:\n    prefix: /nested\n", "~/Games/x",
         ""},
        {"system:\n  prefix: /s\ngame: {prefix: /flow}\n", "", ""},
        {"game:\n  prefix: null\n  working_dir: 'unterminated\n", "", ""},
        {"game:\n  prefix:\n", "", ""},
        {"", "", ""},
    };
    for (const auto& c : cases) {
        const vyx::LutrisGame g = vyx::lutrisGame(c.yaml);
        EXPECT_EQ(g.prefix, c.prefix) << c.yaml;
        EXPECT_EQ(g.workingDir, c.workingDir) << c.yaml;
    }
}

TEST(LauncherFiles, JsonStringValuesOfOneKey) {
    const struct {
        const char* json;
        std::vector<std::string> values;
    } cases[] = {
        {R"({"installed":[{"install_path":"/home/u/Games/Heroic/A","platform":"windows"},
            {"install_path" : "/g/B\u00e9\ud83d\ude00", "x": "install_path"}]})",
         {"/home/u/Games/Heroic/A", "/g/B\xc3\xa9\xf0\x9f\x98\x80"}},
        {R"({"InstallLocation": "C:\\Program Files\\Epic Games\\Ships", "b": 1})",
         {"C:\\Program Files\\Epic Games\\Ships"}},
        // A broken escape loses its value only; numbers and truncation are no value.
        {R"({"install_path": "\ud800x", "install_path": 5, "install_path": "/ok", "install_path": "/cut)",
         {"/ok"}},
        {R"({"install_path")", {}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(
            vyx::jsonStringValues(c.json, c.json[2] == 'I' ? "InstallLocation" : "install_path"),
            c.values)
            << c.json;
    }
}

#ifndef _WIN32

// One arrangement of folders and what the search must report for it. The paths in found are
// relative to the root of the fake, and the two counts are checked apart from the files, so a
// place that is missed or counted twice shows even when the file list is right.
struct Layout {
    const char* name;
    // Called after the options have been taken from the fake, so a layout can still set the
    // environment or the current and remembered folders.
    std::function<void(Fake&, vyx::LocateOptions&)> build;
    std::vector<std::string> found; // newest first
    std::size_t steamLibraries;
    std::size_t winePrefixes;
};

// The number passed to config is an age: the smaller it is, the newer the file and the earlier its
// place in the expected list. In the first layout, 2 comes before 3.
const Layout kLayouts[] = {
    {"Steam, the current library list, two libraries",
     [](Fake& f, vyx::LocateOptions&) {
         f.folder("home/.local/share/Steam/steamapps/common");
         // Entry 0 names the Steam folder that holds this list. It must be counted once, giving
         // two libraries and not three.
         f.file("home/.local/share/Steam/steamapps/libraryfolders.vdf",
                "\"libraryfolders\"\n{\n\t\"0\"\n\t{\n\t\t\"path\"\t\t\"" +
                    f.text("home/.local/share/Steam") +
                    "\"\n\t\t\"apps\" { \"1\" \"2\" }\n\t}\n\t// the other disk\n\t\"1\"\n\t{\n"
                    "\t\t\"path\"\t\t\"" +
                    f.text("disk/SteamLibrary") + "\"\n\t}\n}\n");
         f.config("home/.local/share/Steam/steamapps/common/Ships", 3);
         f.config("disk/SteamLibrary/steamapps/common/Other Ships/res_mods/vyx", 2);
         // A game folder without a config file adds nothing to the results.
         f.folder("disk/SteamLibrary/steamapps/common/Empty");
     },
     {"disk/SteamLibrary/steamapps/common/Other Ships/res_mods/vyx/vyxConfig.xml",
      "home/.local/share/Steam/steamapps/common/Ships/vyxConfig.xml"},
     2,
     0},
    {"Steam, the old library list, SteamApps spelling; ~/.steam/steam and root link to it",
     [](Fake& f, vyx::LocateOptions&) {
         f.file("home/.steam/debian-installation/SteamApps/libraryfolders.vdf",
                "\"LibraryFolders\"\n{\n\t\"TimeNextStatsReport\"\t\t\"1\"\n\t\"1\"\t\t\"" +
                    f.text("disk/Lib") + "\"\n}\n");
         // One link has a relative target, resolved from the folder that holds the link, and the
         // other an absolute one. Both lead to debian-installation, so the three names must end up
         // as one library beside disk/Lib.
         fs::create_directory_symlink("debian-installation", f.path("home/.steam/steam"));
         fs::create_directory_symlink(f.path("home/.steam/debian-installation"),
                                      f.path("home/.steam/root"));
         f.config("home/.steam/debian-installation/SteamApps/common/A", 1);
         f.config("disk/Lib/steamapps/common/B", 5);
     },
     {"home/.steam/debian-installation/SteamApps/common/A/vyxConfig.xml",
      "disk/Lib/steamapps/common/B/vyxConfig.xml"},
     2,
     0},
    {"A Proton prefix in the second library; a malformed list is skipped",
     [](Fake& f, vyx::LocateOptions& o) {
         f.folder("steam/steamapps/common");
         f.file("steam/config/libraryfolders.vdf",
                "\"libraryfolders\" { \"1\" { \"path\" \"" + f.text("lib2") + "\" } }");
         // This list breaks off in the middle. The other one, in the config folder, is still read
         // and is the only way to lib2.
         f.file("steam/steamapps/libraryfolders.vdf", "\"libraryfolders\" { \"1\" {");
         f.config("lib2/steamapps/compatdata/552990/pfx/drive_c/Program Files (x86)/Ships/bin");
         f.config("lib2/steamapps/compatdata/552990/pfx/drive_c/users/steamuser/Documents/Ships",
                  9);
         // A prefix needs drive_c to count, hence one Wine prefix here although compatdata has two
         // entries.
         f.folder("lib2/steamapps/compatdata/1/pfx"); // not started yet: no drive_c
         o.environment = {{"STEAM_DIR", f.text("steam")}};
     },
     {"lib2/steamapps/compatdata/552990/pfx/drive_c/Program Files (x86)/Ships/bin/vyxConfig.xml",
      "lib2/steamapps/compatdata/552990/pfx/drive_c/users/steamuser/Documents/Ships/"
      "vyxConfig.xml"},
     2,
     1},
    {"~/.wine and $WINEPREFIX",
     [](Fake& f, vyx::LocateOptions& o) {
         f.config("home/.wine/drive_c/Games/Ships", 2);
         f.config("other/drive_c/Program Files/Ships/mods", 1);
         // The variable adds a prefix and does not replace ~/.wine, so both are searched and
         // counted.
         o.environment = {{"WINEPREFIX", f.text("other")}};
     },
     {"other/drive_c/Program Files/Ships/mods/vyxConfig.xml",
      "home/.wine/drive_c/Games/Ships/vyxConfig.xml"},
     0,
     2},
    {"Bottles, native and Flatpak",
     [](Fake& f, vyx::LocateOptions&) {
         f.config("home/.local/share/bottles/bottles/Ships/drive_c/Program Files/Ships", 1);
         f.config("home/.var/app/com.usebottles.bottles/data/bottles/bottles/B/drive_c/Games/S", 2);
         // Without drive_c this folder is no prefix, and the count stays at two.
         f.folder("home/.local/share/bottles/bottles/not-a-bottle");
     },
     {"home/.local/share/bottles/bottles/Ships/drive_c/Program Files/Ships/vyxConfig.xml",
      "home/.var/app/com.usebottles.bottles/data/bottles/bottles/B/drive_c/Games/S/"
      "vyxConfig.xml"},
     0,
     2},
    {"Lutris: the prefix and the working folder of a game file",
     [](Fake& f, vyx::LocateOptions&) {
         // The tilde has to be expanded to the fake home. The working folder is searched as a game
         // folder but is not a Wine prefix, so this file yields two places and one counted prefix.
         f.file("home/.config/lutris/games/ships-1700000000.yml",
                "game:\n  exe: " + f.text("elsewhere/Ships/ships.exe") +
                    "\n  prefix: ~/Games/ships\n  working_dir: '" + f.text("elsewhere/Ships") +
                    "'\nname: Ships\n");
         // A game file that cannot be understood must not keep the other one from being used.
         f.file("home/.local/share/lutris/games/broken.yml", "game: [\n\x01\x02");
         f.config("home/Games/ships/drive_c/Program Files/Ships", 1);
         f.config("elsewhere/Ships/mods", 2);
     },
     {"home/Games/ships/drive_c/Program Files/Ships/vyxConfig.xml",
      "elsewhere/Ships/mods/vyxConfig.xml"},
     0,
     1},
    {"Heroic: its prefixes folder, install_path and winePrefix",
     [](Fake& f, vyx::LocateOptions&) {
         // Prefixes lie at different depths below this folder: one is default/Ships, the other is
         // the pfx folder inside Old. Together with the winePrefix entry below they make the three
         // expected prefixes; install_path names a game folder and adds none.
         f.config("home/Games/Heroic/Prefixes/default/Ships/drive_c/Program Files/Ships", 3);
         f.config("home/Games/Heroic/Prefixes/Old/pfx/drive_c/Games/Ships", 4);
         f.file("home/.config/heroic/gog_store/installed.json",
                "{\"installed\":[{\"platform\":\"windows\",\"install_path\":\"" +
                    f.text("games/Ships") + "\"}]}");
         f.file("home/.config/heroic/GamesConfig/abc.json",
                "{\"abc\":{\"winePrefix\":\"" + f.text("prefixes/abc") + "\"}}");
         // One byte above the limit, so the file is passed over while abc.json beside it still
         // counts.
         f.file("home/.config/heroic/GamesConfig/huge.json",
                std::string(vyx::kMaxLauncherFileSize + 1, ' '));
         f.config("games/Ships", 1);
         f.config("prefixes/abc/drive_c/Program Files (x86)/Ships", 2);
     },
     {"games/Ships/vyxConfig.xml", "prefixes/abc/drive_c/Program Files (x86)/Ships/vyxConfig.xml",
      "home/Games/Heroic/Prefixes/default/Ships/drive_c/Program Files/Ships/vyxConfig.xml",
      "home/Games/Heroic/Prefixes/Old/pfx/drive_c/Games/Ships/vyxConfig.xml"},
     0,
     3},
    {"Flatpak Steam",
     [](Fake& f, vyx::LocateOptions&) {
         // No library list exists here, so the Steam folder must count as a library by itself.
         f.config("home/.var/app/com.valvesoftware.Steam/.local/share/Steam/steamapps/common/S");
     },
     {"home/.var/app/com.valvesoftware.Steam/.local/share/Steam/steamapps/common/S/"
      "vyxConfig.xml"},
     1,
     0},
    {"The current and remembered folders first, depth bounded, one entry per file",
     [](Fake& f, vyx::LocateOptions& o) {
         // Being searched first does not mean being listed first: this file has age 7 and comes
         // after the one of age 6 below. The files in d and dosdevices have age 1, so either would
         // head the list if the search reached it.
         f.config("here", 7);
         f.config("home/.wine/drive_c/Games/S/a/b/c", 6);      // three levels below the game
         f.config("home/.wine/drive_c/Games/S/a/b/c/d", 1);    // four: too deep
         f.config("home/.wine/drive_c/Games/S/dosdevices", 1); // never entered
         o.currentFolder = f.text("here");
         // Through a link: the same file as the one found below ~/.wine.
         fs::create_directory_symlink(f.path("home/.wine/drive_c/Games/S/a"), f.path("link"));
         // The link stands for the folder a, so link/b/c is a/b/c under another name. Files have
         // to be told apart by what they are and not by the path that led to them, or this one
         // would be listed twice.
         o.rememberedFolder = f.text("link/b/c");
     },
     {"home/.wine/drive_c/Games/S/a/b/c/vyxConfig.xml", "here/vyxConfig.xml"},
     0,
     1},
};

TEST(Locate, EveryLinuxLayout) {
    for (const Layout& layout : kLayouts) {
        SCOPED_TRACE(layout.name);
        // A new fake for each layout keeps the folders of one from being found in the next.
        Fake fake;
        vyx::LocateOptions options = fake.options();
        // Some layouts put nothing under home, so the folder is made here for all of them.
        fake.folder("home");
        layout.build(fake, options);
        const vyx::LocateResult r = vyx::locateConfigFiles(options);
        EXPECT_EQ(fake.found(r), layout.found);
        EXPECT_EQ(r.places.steamLibraries.size(), layout.steamLibraries);
        EXPECT_EQ(r.places.winePrefixes.size(), layout.winePrefixes);
        // The layouts are small, so reaching a limit would mean that the search had wandered off.
        EXPECT_FALSE(r.stoppedEarly);
        for (const vyx::FoundFile& f : r.files) {
            EXPECT_EQ(fs::path(f.path).parent_path().string(), f.folder);
            EXPECT_EQ(f.size, 9u);
            // Each file must name a game folder that is also in the list of places, and must lie
            // in it or below it. The two fields would otherwise contradict each other.
            EXPECT_NE(
                std::find(r.places.gameFolders.begin(), r.places.gameFolders.end(), f.gameFolder),
                r.places.gameFolders.end());
            EXPECT_TRUE(f.folder.starts_with(f.gameFolder)) << f.folder;
        }
    }
}

TEST(Locate, LinksAreNeverFollowed) {
    Fake fake;
    const std::string game = "home/.wine/drive_c/Games/Ships";
    fake.folder(game);
    fake.config("outside");
    // The target is relative to the link's own folder, so this link leads from Ships back up to
    // Games. Following it would enter Ships again and again until a limit ended the search.
    fs::create_directory_symlink("..", fake.path(game + "/loop"));
    fs::create_directory_symlink(fake.path("outside"), fake.path(game + "/out"));
    fake.folder("home/.wine/dosdevices");
    // Wine maps drive letters by such links, and z: commonly leads to the root of the system.
    // Following it would search the whole machine and not only the fake.
    fs::create_directory_symlink("/", fake.path("home/.wine/dosdevices/z:"));
    // The rule holds for files too: a config file that is itself a link is not reported, although
    // its target exists.
    fs::create_symlink(fake.path("outside/vyxConfig.xml"), fake.path(game + "/vyxConfig.xml"));
    // A Steam library that is a link is resolved once, as the root link is.
    fake.config("disk/steamapps/common/S");
    fs::create_directories(fake.path("home/.local/share"));
    fs::create_directory_symlink(fake.path("disk"), fake.path("home/.local/share/Steam"));
    const vyx::LocateResult r = vyx::locateConfigFiles(fake.options());
    // The path starts with disk, the resolved folder, and not with the name of the link under
    // home.
    EXPECT_EQ(fake.found(r), std::vector<std::string>{"disk/steamapps/common/S/vyxConfig.xml"});
    EXPECT_FALSE(r.stoppedEarly);
}

TEST(Locate, AFolderWithoutPermissionIsPassedOver) {
    Fake fake;
    fake.config("home/.wine/drive_c/Games/A/locked", 1);
    fake.config("home/.wine/drive_c/Games/B", 2);
    // With no permission bits the folder cannot be listed. The search has to go on to game B and
    // still finish normally.
    fs::permissions(fake.path("home/.wine/drive_c/Games/A/locked"), fs::perms::none);
    const vyx::LocateResult r = vyx::locateConfigFiles(fake.options());
    // Root reads every folder whatever its permissions.
    std::vector<std::string> expected{"home/.wine/drive_c/Games/B/vyxConfig.xml"};
    if (::geteuid() == 0) {
        // Its age is 1 against 2 for game B, so the file goes to the front of the expected list.
        expected.insert(expected.begin(), "home/.wine/drive_c/Games/A/locked/vyxConfig.xml");
    }
    EXPECT_EQ(fake.found(r), expected);
    // The permissions are given back so that the temporary folder can be emptied and removed.
    fs::permissions(fake.path("home/.wine/drive_c/Games/A/locked"), fs::perms::owner_all);
}

// A Steam library of 100 games of 1,110 folders each (111,100 folders within
// the depth searched), built once, with a file two levels down in two games,
// and ~/.wine, searched after Steam, with a file in a game's mod folder.
const std::vector<std::string> kShallowConfigs{
    "home/.local/share/Steam/steamapps/common/game7/3/4/vyxConfig.xml",
    "home/.local/share/Steam/steamapps/common/game93/9/9/vyxConfig.xml",
    "home/.wine/drive_c/Games/Ships/mods/vyxConfig.xml",
};

// The tests share one tree through a static pointer, because the suite's set-up and tear-down are
// static and run once around all of them. A file added by one test therefore stays there for the
// tests that run after it.
class BigLibrary : public testing::Test {
protected:
    static void SetUpTestSuite() {
        // On a memory file system where there is one: a disk takes seconds
        // to make and remove so many folders.
        const char* tmp = std::getenv("TMPDIR");
        // The value is copied because setenv may invalidate the pointer that getenv returned.
        const std::string kept = tmp == nullptr ? "" : tmp;
        if (::access("/dev/shm", W_OK) == 0) {
            ::setenv("TMPDIR", "/dev/shm", 1);
        }
        s_fake = new Fake;
        // TMPDIR is changed only while the fake is created, then put back. A variable that was
        // unset or empty before is removed.
        kept.empty() ? ::unsetenv("TMPDIR") : ::setenv("TMPDIR", kept.c_str(), 1);
        const fs::path common = s_fake->folder("home/.local/share/Steam/steamapps/common");
        for (int g = 0; g < 100; ++g) {
            const fs::path game = common / ("game" + std::to_string(g));
            fs::create_directory(game);
            // Below each game this makes 10 folders, then 10 x 10, then 10 x 10 x 10, which is
            // 1,110.
            for (int a = 0; a < 10; ++a) {
                fs::create_directory(game / std::to_string(a));
                for (int b = 0; b < 10; ++b) {
                    const fs::path ab = game / std::to_string(a) / std::to_string(b);
                    fs::create_directory(ab);
                    for (int c = 0; c < 10; ++c) {
                        fs::create_directory(ab / std::to_string(c));
                    }
                }
            }
        }
        // The ages 2, 3 and 4 follow the order of the expected list, as results come newest first.
        s_fake->config("home/.local/share/Steam/steamapps/common/game7/3/4", 2);
        s_fake->config("home/.local/share/Steam/steamapps/common/game93/9/9", 3);
        s_fake->config("home/.wine/drive_c/Games/Ships/mods", 4);
    }
    static void TearDownTestSuite() {
        delete s_fake;
        s_fake = nullptr;
    }
    static Fake* s_fake;
};

Fake* BigLibrary::s_fake = nullptr;

TEST_F(BigLibrary, TheFolderCapStopsTheSearch) {
    vyx::LocateOptions options = s_fake->options();
    // An hour is far more than the search needs, so only the folder cap can stop it.
    options.budget = std::chrono::hours(1);
    // Room for the games' two upper levels (11,100) and the few other
    // folders, not for the third.
    options.maxFolders = 12000;
    // Going through one game at a time would use 1,111 folders for each, so 12,000 would be spent
    // in the eleventh game. The expected files in game93 and ~/.wine could then be missed,
    // depending on the order of listing.
    const vyx::LocateResult r = vyx::locateConfigFiles(options);
    EXPECT_TRUE(r.stoppedEarly);
    // The cap is exact: the search uses all of it and does not go one folder over.
    EXPECT_EQ(r.foldersVisited, options.maxFolders);
    // Level by level across the games of every place: the upper levels of
    // every game are searched before the cap ends it, whichever game the
    // system lists last, and those of the places after a big library too.
    EXPECT_EQ(s_fake->found(r),
              (std::vector<std::string>{kShallowConfigs.begin(), kShallowConfigs.end()}));
}

TEST_F(BigLibrary, TheTimeBudgetStopsTheSearch) {
    vyx::LocateOptions options = s_fake->options();
    options.currentFolder = s_fake->text("here");
    s_fake->config("here");
    options.budget = std::chrono::milliseconds(0);
    // More folders than the tree holds, so only the time can end this search.
    options.maxFolders = 1000000;
    const vyx::LocateResult r = vyx::locateConfigFiles(options);
    EXPECT_TRUE(r.stoppedEarly);
    EXPECT_EQ(r.foldersVisited, 0u);
    // The current folder is looked at whatever the budget.
    EXPECT_EQ(s_fake->found(r), std::vector<std::string>{"here/vyxConfig.xml"});
}

// ---- The command line ----

vyx::test::ProgramRun locate(const Fake& fake, const std::vector<std::string>& args,
                             const std::vector<std::string>& as = {}) {
    // With a command prefix, setpriv is the program to run and the argument list becomes its
    // options, the path of the real program, then that program's own arguments. Without one, the
    // program is run directly with its arguments alone.
    std::vector<std::string> all = as;
    if (!as.empty()) {
        all.emplace_back(VYX_CONFIG_EXE);
    }
    all.insert(all.end(), args.begin(), args.end());
    // HOME leads to the fake, and the other two variables are given here as well, so that the
    // tester's own Steam or Wine places stay out of the results.
    const vyx::test::Environment env{
        {"HOME", fake.home().string()}, {"STEAM_DIR", ""}, {"WINEPREFIX", ""}};
    return vyx::test::runProgram(as.empty() ? VYX_CONFIG_EXE : "/usr/bin/setpriv", all, fake.home(),
                                 env);
}

TEST(LocateCommand, PrintsNewestFirstEscapedOrExactAndSaysWhenNoneIsFound) {
    Fake fake;
    fake.folder("home");
    vyx::test::ProgramRun r = locate(fake, {"locate"});
    // The exit status tells the outcomes apart: 0 when files are listed, 3 when none is found, 2
    // for a wrong argument and 1 when the output cannot be written.
    EXPECT_EQ(r.status, 3);
    EXPECT_EQ(r.out, "");
    EXPECT_NE(r.err.find("No vyxConfig.xml was found in " + fake.home().string()),
              std::string::npos)
        << r.err;

    fake.config("home/.wine/drive_c/Games/Old", 5);
    fake.config("home/.wine/drive_c/Games/New\nline", 1);
    // The program runs in the fake's home, which makes this its current folder. Its age of 3 puts
    // it between New with 1 and Old with 5.
    fake.config("home", 3); // the current folder
    r = locate(fake, {"locate"});
    EXPECT_EQ(r.status, 0) << r.err;
    // Plain output has one path on each line, so the line break in a folder name is printed as a
    // backslash and an n.
    EXPECT_EQ(r.out, fake.text("home/.wine/drive_c/Games/New\\nline/vyxConfig.xml\n") +
                         fake.text("home/vyxConfig.xml\n") +
                         fake.text("home/.wine/drive_c/Games/Old/vyxConfig.xml\n"));
    EXPECT_EQ(r.err, "");
    r = locate(fake, {"--null", "locate"});
    EXPECT_EQ(r.status, 0) << r.err;
    // Each path is exact and ends with a zero byte, the last one too. That byte is built with a
    // length because appending the literal "\0" as a C string would add nothing.
    EXPECT_EQ(r.out,
              fake.text("home/.wine/drive_c/Games/New\nline/vyxConfig.xml") + std::string(1, '\0') +
                  fake.text("home/vyxConfig.xml") + std::string(1, '\0') +
                  fake.text("home/.wine/drive_c/Games/Old/vyxConfig.xml") + std::string(1, '\0'));
    r = locate(fake, {"locate", "extra"});
    EXPECT_EQ(r.status, 2);
    r = vyx::test::runProgram(VYX_CONFIG_EXE, {"locate"}, fake.home(),
                              {{"HOME", fake.home().string()}}, true);
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(r.err.find("The output could not be written"), std::string::npos) << r.err;
}

TEST(LocateCommand, AsAUserWhomPermissionsBind) {
    Fake fake;
    fake.config("home/.wine/drive_c/Games/A/locked", 1);
    fake.config("home/.wine/drive_c/Games/B", 2);
    fs::permissions(fake.path("home/.wine/drive_c/Games/A/locked"), fs::perms::none);
    // Permissions do not bind root, so a test run as root starts the program through setpriv under
    // another user and group, with the supplementary groups dropped. Any other user runs it
    // directly.
    const std::vector<std::string> as =
        ::geteuid() == 0
            ? std::vector<std::string>{"--reuid=65534", "--regid=65534", "--clear-groups"}
            : std::vector<std::string>{};
    // The fake's other folders are open to all (0755).
    const vyx::test::ProgramRun r = locate(fake, {"locate"}, as);
    EXPECT_EQ(r.status, 0) << r.err;
    // The locked file is the newer one and would come first if it were seen. Passing over its
    // folder is not an error, so the status is still 0.
    EXPECT_EQ(r.out, fake.text("home/.wine/drive_c/Games/B/vyxConfig.xml\n"));
    fs::permissions(fake.path("home/.wine/drive_c/Games/A/locked"), fs::perms::owner_all);
}

#endif

} // namespace
