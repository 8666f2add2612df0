/*
 * Starts the built vyx-config program as a separate process in temporary folders and checks its
 * exit status, its two outputs and the bytes it leaves on disk. Commands go through run, or
 * straight to runProgram where another program or a closed output is needed. The tests hold the
 * program to these statuses: 0 for success, 1 for trouble with files or output, 2 for a wrong
 * command line or import text, 3 for settings the file does not hold, 4 for a value that would not
 * read back. Tests that inspect backups pass stateOf a second folder, which keeps the backups
 * apart from the settings file.
 */
#include <gtest/gtest.h>
#ifndef _WIN32
#include <sys/stat.h>
#include <unistd.h>
#endif

#include "core/backups.hpp"
#include "core/version.hpp"
#include "tests/support/process.hpp"
#include "tests/support/test_util.hpp"

using vyx::test::example;
using vyx::test::ProgramRun;
using vyx::test::readBytes;
using vyx::test::replaced;
using vyx::test::runProgram;
using vyx::test::TempDir;
using vyx::test::writeBytes;

namespace {

using Args = std::vector<std::string>;

using Env = std::vector<std::pair<std::string, std::string>>;

// Runs vyx-config with `args` in `dir`, with `env` added to its environment.
ProgramRun run(const TempDir& dir, const Args& args, const Env& env = {}) {
    // The temporary folder is the working directory, so a command without -C works on the
    // vyxConfig.xml in it.
    return runProgram(VYX_CONFIG_EXE, args, dir.path(), env);
}

// The arguments of a command line written with spaces between them.
Args words(std::string_view line) {
    Args args;
    // There is no quoting: an argument that holds a space itself has to be passed as a list
    // instead of through this function.
    for (std::size_t at = 0; at < line.size();) {
        // After the last word find gives npos, which min turns into the end of the line, so the
        // final word is cut like the others.
        const std::size_t end = std::min(line.find(' ', at), line.size());
        // Two spaces in a row give an empty piece, which is skipped: "get  a" yields "get" and
        // "a", not an empty argument between them.
        if (end > at) {
            args.emplace_back(line.substr(at, end - at));
        }
        at = end + 1;
    }
    return args;
}

} // namespace

TEST(Cli, ShowListsEverySettingFoundInLineOrder) {
    TempDir dir;
    writeBytes(dir.config(), example());
    const ProgramRun r = run(dir, words("show"));
    EXPECT_EQ(r.status, 0) << r.err;
    // The first and last lines are pinned here with a pair from the middle, so the order is
    // checked without spelling out the whole listing.
    EXPECT_TRUE(
        r.out.starts_with("minimap.moveNumbers=true\nminimap.alpha=0.9\n"
                          "minimap.showViewDirection=true\nminimap.viewDirectionColor=0xffff00\n"))
        << r.out;
    EXPECT_NE(r.out.find("\nself.showVisibilityCircle=all\nfilter.showEnemy=true\n"),
              std::string::npos);
    EXPECT_TRUE(
        r.out.ends_with("\nfpscrosshair.removeVertical=true\narcadecrosshair.image=builtin\n"));
    // Line feeds inside values are printed escaped, so counting them counts settings. The `keys`
    // command is held to the same number, which means that the sample holds every known setting.
    EXPECT_EQ(std::count(r.out.begin(), r.out.end(), '\n'), 49);
    EXPECT_EQ(readBytes(dir.config()), example()); // show writes nothing
}

TEST(Cli, GetPrintsInTheOrderAsked) {
    TempDir dir;
    writeBytes(dir.config(), example());
    // Asked for in the reverse of the order in which `show` lists the two, so output in file order
    // would fail here.
    const ProgramRun r = run(dir, words("get deathLog.enemyColor minimap.alpha"));
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.out, "#ff7070\n0.9\n");
}

TEST(Cli, SetSavesLikeTheEditorAndUnchangedValuesKeepTheFile) {
    TempDir dir;
    writeBytes(dir.config(), example());
    // The sample already has this value and lacks a final line break. The save still goes through
    // and adds the closing CR LF, which is the only change to the bytes.
    ProgramRun r = run(dir, words("set minimap.alpha=0.9"));
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out, "");
    EXPECT_EQ(readBytes(dir.config()), example() + "\r\n");

    // Given as a list because the path holds a space, which words would split into two arguments.
    r = run(dir, {"set", "fpscrosshair.image=./images/my sight.png", "friendlyIcon.fontSize=14"});
    EXPECT_EQ(r.status, 0) << r.err;
    const std::string saved = readBytes(dir.config());
    EXPECT_NE(saved.find("<fpscrosshair image=\"./images/my sight.png\" removeVertical=\"true\"/>"),
              std::string::npos);
    EXPECT_NE(saved.find("fontSize=\"14\""), std::string::npos);
    // The settings file is the only entry, so saving has left no temporary file beside it.
    EXPECT_EQ(dir.entries(), 1u);

    // Started with no standard output, set has nothing to print and succeeds;
    // show, which has, says that its output was lost.
    r = runProgram(VYX_CONFIG_EXE, words("set friendlyIcon.fontSize=15"), dir.path(), {}, true);
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.err, "");
    EXPECT_EQ(readBytes(dir.config()), replaced(saved, "fontSize=\"14\"", "fontSize=\"15\""));
    r = runProgram(VYX_CONFIG_EXE, words("show"), dir.path(), {}, true);
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(r.err.find("The output could not be written"), std::string::npos) << r.err;
}

TEST(Cli, FailuresExitWithTheirCodeAndLeaveTheFileAsItWas) {
    TempDir dir;
    // The file holds just one of the known elements. That separates the two kinds of failure
    // below: nosuch.key is no setting at all and gives 2, while minimap.alpha is a known setting
    // whose element is absent here and gives 3.
    const std::string doc = "<config>\r\n<self showVisibilityCircle=\"all\"/>\r\n</config>";
    writeBytes(dir.config(), doc);
    const std::pair<Args, int> cases[] = {
        {{}, 2},
        {{"frobnicate"}, 2},
        {{"get", "nosuch.key"}, 2},
        {{"set", "minimap.moveLetters=true"}, 2},
        {{"set", "self.showVisibilityCircle"}, 2},
        {{"set", "self.showVisibilityCircle=a\"b"}, 2},
        {{"set", "self.showVisibilityCircle=<all>"}, 2},
#ifndef _WIN32 // a Windows argument is UTF-16 text: it cannot hold a byte that is not UTF-8
        {{"set", "self.showVisibilityCircle=\xff"}, 2},
#endif
        {{"set", "self.showVisibilityCircle=\xed\xa0\x80"}, 2}, // a lone surrogate
        {{"get", "minimap.alpha"}, 3},
        {{"set", "self.showVisibilityCircle=air", "minimap.alpha=0.5"}, 3},
        {{"-C", "nowhere", "show"}, 1},
    };
    for (const auto& [args, code] : cases) {
        const ProgramRun r = run(dir, args);
        const std::string said = testing::PrintToString(args);
        EXPECT_EQ(r.status, code) << said;
        EXPECT_FALSE(r.err.empty()) << said;
        // One line feed means one line of message, with no usage text or second error after it.
        EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << said << ": " << r.err;
        // Matters most for the case that sets a present and an absent setting together: the first
        // change must not be written when the second fails.
        EXPECT_EQ(readBytes(dir.config()), doc) << said;
        EXPECT_EQ(dir.entries(), 1u) << said;
    }
    std::filesystem::remove(dir.config());
    EXPECT_EQ(run(dir, words("show")).status, 1);
    // A folder under the settings file's name cannot be read as a file even by root, so this
    // failure does not depend on who runs the tests.
    std::filesystem::create_directory(dir.config());
    EXPECT_EQ(run(dir, words("set self.showVisibilityCircle=air")).status, 1);
}

TEST(Cli, OptionsInEveryStandardSpelling) {
    TempDir dir;
    std::filesystem::create_directory(dir / "game");
    writeBytes(dir / "game" / "vyxConfig.xml", example());
    // Covers a value attached to the option or standing as the next argument, an option after the
    // command and its arguments, and `--` as the end of the options.
    for (const char* args :
         {"-C game get self.showVisibilityCircle", "-Cgame get self.showVisibilityCircle",
          "--directory=game get self.showVisibilityCircle",
          "--directory game get self.showVisibilityCircle", "get self.showVisibilityCircle -C game",
          "-C game -- get self.showVisibilityCircle"}) {
        const ProgramRun r = run(dir, words(args));
        EXPECT_EQ(r.status, 0) << args << ": " << r.err;
        EXPECT_EQ(r.out, "all\n") << args;
    }
    // --help wins wherever it stands, before the folder or the command is looked at.
    for (const char* args :
         {"--help", "-h", "-C . --help", "-C nowhere --help", "get --help", "frobnicate --help"}) {
        const ProgramRun r = run(dir, words(args));
        // Status 0 for "-C nowhere" and "frobnicate" shows that neither is acted on: without
        // --help the first exits with 1 and the second with 2.
        EXPECT_EQ(r.status, 0) << args;
        EXPECT_TRUE(r.out.starts_with("Usage: vyx-config")) << args;
        EXPECT_NE(r.out.find("  keys "), std::string::npos) << args;
        EXPECT_NE(r.out.find("-C, --directory=DIR"), std::string::npos) << args;
    }
    // The backup folder named is the platform's own.
#ifdef _WIN32
    const char* backupFolder = "%LOCALAPPDATA%\\vyx-editor\\backups";
#else
    const char* backupFolder = "$XDG_STATE_HOME/vyx-editor/backups";
#endif
    EXPECT_NE(run(dir, words("--help")).out.find(backupFolder), std::string::npos);
    for (const char* args : {"--version", "-V", "show --version"}) {
        const ProgramRun r = run(dir, words(args));
        EXPECT_EQ(r.status, 0) << args;
        EXPECT_EQ(r.out, "vyx-config " + std::string(vyx::kVersion) + "\n") << args;
    }
    // After `--` a dash is an argument: here an unknown command.
    for (const auto& [args, message] : std::initializer_list<std::pair<const char*, const char*>>{
             {"--frobnicate show", "Unknown option \"--frobnicate\""},
             {"-x show", "Unknown option \"-x\""},
             {"show -C", "The option -C needs a value"},
             {"--version=1", "The option --version takes no value"},
             {"-- --help", "Unknown command \"--help\""},
             {"keys extra", "`keys` takes no arguments"}}) {
        const ProgramRun r = run(dir, words(args));
        EXPECT_EQ(r.status, 2) << args;
        // Wrong usage is reported on standard error alone, so a caller that reads standard output
        // gets nothing to mistake for a result.
        EXPECT_EQ(r.out, "") << args;
        EXPECT_TRUE(r.err.starts_with(std::string("vyx-config: ") + message)) << args << r.err;
    }
}

TEST(Cli, KeysListsEverySettingWithTheValuesItTakes) {
    TempDir dir; // no file needed
    const ProgramRun r = run(dir, words("keys"));
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(std::count(r.out.begin(), r.out.end(), '\n'), 49);
    for (const vyx::SettingSpec& s : vyx::kSettings) {
        // The line feed put before the output lets the first line match like the rest. Together
        // with the two spaces after the key it makes sure that the whole key is found at the start
        // of a line, not as a part of a longer one.
        EXPECT_NE(("\n" + r.out).find("\n" + std::string(s.key) + "  "), std::string::npos)
            << s.key;
    }
    // A line feed at the end of a pattern ties it to the end of a line, so nothing may follow the
    // description; the leading space ties its start to the gap before it.
    for (const char* line :
         {"minimap.moveNumbers  ", "true or false\n", "minimap.alpha ", " a number from 0 to 1",
          " 0x and six hex digits\n", " # and six hex digits\n", " one of all, ship, air, none\n",
          " a number (the editor lists 4, 6, 8, 9, 10, 11, 12, 14, 16, 18)\n",
          " a path, ./images/ and a file name, or one of builtin, vector\n"}) {
        EXPECT_NE(r.out.find(line), std::string::npos) << line;
    }
}

TEST(Cli, ValuesAreEscapedOnLinesAndExactWithNull) {
    TempDir dir;
    // A value holding a line feed would print a fake line; ESC and a
    // backslash and a byte that is not UTF-8 are escaped too.
    writeBytes(dir.config(), "<self showVisibilityCircle=\"all\nminimap.alpha=1\"/>\r\n"
                             "<fpscrosshair image=\"a\\b\x1b[2J\xff\xd0\x9f\"/>\r\n");
    ProgramRun r = run(dir, words("show"));
    EXPECT_EQ(r.status, 0) << r.err;
    // The bytes d0 9f form one valid UTF-8 character and pass through unchanged, while the lone ff
    // before them becomes \xFF. Doubling the backslash keeps a real one distinct from the start of
    // an escape.
    EXPECT_EQ(r.out, "self.showVisibilityCircle=all\\nminimap.alpha=1\n"
                     "fpscrosshair.image=a\\\\b\\x1B[2J\\xFF\xd0\x9f\n");
    r = run(dir, words("get self.showVisibilityCircle fpscrosshair.image"));
    EXPECT_EQ(r.out, "all\\nminimap.alpha=1\na\\\\b\\x1B[2J\\xFF\xd0\x9f\n");
    r = run(dir, words("--null get self.showVisibilityCircle fpscrosshair.image"));
    EXPECT_EQ(r.status, 0) << r.err;
    // The length is given because the text holds null bytes, at the first of which a plain literal
    // would end. It is 19 bytes and a null for the first value, then 10 and a null for the second:
    // 31. With --null the values are not escaped, since the null byte already marks where each
    // ends.
    EXPECT_EQ(r.out, std::string("all\nminimap.alpha=1\0a\\b\x1b[2J\xff\xd0\x9f\0", 31));
    r = run(dir, words("show --null"));
    // The key and its equals sign take 26 bytes, the value 19 and the closing null one, which
    // makes 46.
    EXPECT_TRUE(
        r.out.starts_with(std::string("self.showVisibilityCircle=all\nminimap.alpha=1\0", 46)));
}

TEST(Cli, SetExitsFourWhenAValueWouldNotReadBack) {
    TempDir dir;
    // A later copy of the element that is never rewritten decides what is
    // read: one that is not self-closing, one the capture key does not find.
    const std::pair<std::string, std::string> cases[] = {
        {"<config>\r\n<self showVisibilityCircle=\"all\"/>\r\n"
         "<self showVisibilityCircle=\"air\" ></self><x/>\r\n</config>",
         "self.showVisibilityCircle"},
        {"<config>\r\n<minimap moveNumbers=\"true\" alpha=\"0.9\"/>\r\n"
         "<minimap alpha=\"0.5\"/>\r\n</config>",
         "minimap.alpha"},
    };
    // In both files `set` could rewrite the first copy, but the later one would still decide what
    // is read. The first would go on giving "air" and the second "0.5" after a save that claimed
    // "none".
    for (const auto& [doc, key] : cases) {
        writeBytes(dir.config(), doc);
        const ProgramRun r = run(dir, {"set", key + "=none"});
        EXPECT_EQ(r.status, 4) << doc;
        EXPECT_NE(r.err.find(key + " would not be \"none\""), std::string::npos) << r.err;
        // The mismatch has to be found before the file is replaced, since the old bytes must still
        // be there after status 4.
        EXPECT_EQ(readBytes(dir.config()), doc);
    }
    // Where both copies are the same text, both are rewritten and the value holds.
    const std::string twice = "<self showVisibilityCircle=\"all\"/>\r\n";
    // With two identical copies the later one changes along with the first, so reading back gives
    // the new value and the check that fails above passes here.
    writeBytes(dir.config(), twice + twice);
    const ProgramRun r = run(dir, words("set self.showVisibilityCircle=none"));
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(run(dir, words("get self.showVisibilityCircle")).out, "none\n");
}

TEST(Cli, TextInsideCommentsIsNeverAnElement) {
    TempDir dir;
    // The value 99 occurs nowhere but in the comment, so a `get` that read the comment would show
    // it in place of the real 10.
    const std::string comment = "<!-- old: <friendlyIcon fontSize=\"99\"/> -->";
    const std::string doc = replaced(example(), "</minimap>", comment + "\r\n\t</minimap>");
    writeBytes(dir.config(), doc);
    EXPECT_EQ(run(dir, words("get friendlyIcon.fontSize")).out, "10\n");
    ProgramRun r = run(dir, words("set friendlyIcon.fontSize=14"));
    EXPECT_EQ(r.status, 0) << r.err;
    // The expected bytes still hold the comment with its 99: only the real element is edited, and
    // the save adds the final CR LF.
    EXPECT_EQ(readBytes(dir.config()),
              replaced(doc, "fontSize=\"10\"", "fontSize=\"14\"") + "\r\n");
    EXPECT_EQ(run(dir, words("get friendlyIcon.fontSize")).out, "14\n");

    // An element whose "/>" lies in a comment is no element: it is not read,
    // and not changed.
    const std::string open =
        "<config>\r\n<self showVisibilityCircle=\"all\" <!-- x/> -->\r\n</config>";
    writeBytes(dir.config(), open);
    // The element counts as absent, so both commands fail with 3 as for any setting the file does
    // not hold.
    EXPECT_EQ(run(dir, words("get self.showVisibilityCircle")).status, 3);
    EXPECT_EQ(run(dir, words("set self.showVisibilityCircle=air")).status, 3);
    EXPECT_EQ(readBytes(dir.config()), open);
}

namespace {

#ifndef _WIN32
// `diff -u` of two byte strings, with the names vyx-config gives.
std::string gnuDiff(const std::string& before, const std::string& after, const std::string& name) {
    // The two texts lie under short names in a folder of their own, which is also diff's working
    // directory, so its output carries no path of the caller's files.
    TempDir tmp;
    writeBytes(tmp / "a", before);
    writeBytes(tmp / "b", after);
    const ProgramRun diff = runProgram("/usr/bin/diff", {"-u", "a", "b"}, tmp.path());
    // Without the two header lines that name the scratch files.
    std::size_t body = diff.out.find('\n');
    // Looks for the end of the second line. An empty output has no first line either, and then
    // npos is kept as it is: npos + 1 would wrap to 0 and start the search over.
    body = body == std::string::npos ? body : diff.out.find('\n', body + 1);
    const std::string hunks = body == std::string::npos ? "" : diff.out.substr(body + 1);
    // The header is added even when there are no hunks, while vyx-config prints nothing at all for
    // equal bytes. Callers therefore pass texts that differ.
    return "--- vyxConfig.xml\n+++ vyxConfig.xml (" + name + ")\n" + hunks;
}
#endif

// A dry run's diff as `diff -u` gives it. Windows has no GNU diff to compare
// with: there only the header and the hunks' presence are checked.
void expectDiff(const std::string& shown, const std::string& before, const std::string& after,
                const std::string& name) {
#ifdef _WIN32
    (void)before;
    (void)after;
    EXPECT_TRUE(shown.starts_with("--- vyxConfig.xml\n+++ vyxConfig.xml (" + name + ")\n@@ -"))
        << shown;
#else
    // The comparison is byte for byte, so it also holds the program to diff's marker for a last
    // line without a line feed, which the sample has.
    EXPECT_EQ(shown, gnuDiff(before, after, name));
#endif
}

std::string withoutCr(const std::string& text) {
    // Drops every CR wherever it stands, which turns the sample into a file with bare LF line
    // ends.
    std::string lf;
    for (const char c : text) {
        if (c != '\r') {
            lf += c;
        }
    }
    return lf;
}

// The environment that puts the backups under `state`.
Env stateOf(const TempDir& state) {
#ifdef _WIN32
    return {{"LOCALAPPDATA", state.path().string()}};
#else
    // Only the base folder is named; the program adds vyx-editor/backups below it, which is where
    // backupCount looks.
    return {{"XDG_STATE_HOME", state.path().string()}};
#endif
}

std::size_t backupCount(const TempDir& state) {
    const auto folder = state / "vyx-editor" / "backups";
    // The folder does not exist until something has been backed up, and directory_iterator would
    // throw on a missing one.
    if (!std::filesystem::exists(folder)) {
        return 0;
    }
    std::size_t count = 0;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        // Only names with an @ count as backups, so other files in the folder do not change the
        // number.
        count += entry.path().filename().string().find('@') != std::string::npos ? 1u : 0u;
    }
    return count;
}

#ifndef _WIN32
// As root, gives `owned` to nobody and gives the setpriv arguments that run
// the command line as nobody, whom permissions bind; nothing otherwise.
Args asNobody(const std::vector<std::filesystem::path>& owned) {
    // An ordinary user cannot give files away and is bound by permissions anyway. The empty list
    // tells the caller to run the program directly.
    if (::geteuid() != 0) {
        return {};
    }
    // chown does not descend into folders, so the caller has to list each folder on the way as
    // well as the file itself.
    for (const auto& p : owned) {
        // EXPECT and not ASSERT, because ASSERT returns without a value and so cannot stand in a
        // function that returns one.
        EXPECT_EQ(::chown(p.c_str(), 65534, 65534), 0) << p;
    }
    // Clearing the groups matters: root's supplementary groups would otherwise stay with the
    // process and could still grant access. The program's path comes last so that the caller can
    // append its arguments.
    return {"--reuid=65534", "--regid=65534", "--clear-groups", VYX_CONFIG_EXE};
}
#endif

} // namespace

TEST(Cli, DryRunPrintsTheDiffOfTheBytesSetThenWrites) {
    const std::string commented = "<config>\r\n"
                                  "\t<!-- own settings <friendly> -->\r\n"
                                  "\t<tweaks extra=\"1\"/>\r\n"
                                  "\t<friendlyIcon showName=\"true\" fontSize=\"10\"/>\r\n"
                                  "\t<unknown a=\"b\">text</unknown>\r\n"
                                  "\t<self showVisibilityCircle=\"all\"/>\r\n"
                                  "</config>\r\n";
    // The commented file has a friendlyIcon element without a nameLen1 attribute. Setting it has
    // to succeed all the same, unlike a setting whose whole element is absent. The last case
    // checks a file with LF line ends.
    const std::pair<std::string, std::string> cases[] = {
        {example(), "friendlyIcon.fontSize=14"},
        {example(), "friendlyIcon.fontSize=14 minimap.alpha=0.5 deathLog.enemyColor=#00ff00 "
                    "fpscrosshair.removeVertical=false"},
        {commented, "self.showVisibilityCircle=air friendlyIcon.nameLen1=3"},
        {withoutCr(example()), "friendlyIcon.fontSize=14 vectorcrosshair.tickSize=5"},
    };
    for (const auto& [file, changes] : cases) {
        TempDir dir;
        TempDir state;
        writeBytes(dir.config(), file);
        // The dry run comes first, on the untouched file. The real `set` then supplies the bytes
        // that the printed diff is measured against, so the two commands are held to each other
        // and not to a text written out here.
        const ProgramRun dry = run(dir, words("set --dry-run " + changes), stateOf(state));
        EXPECT_EQ(dry.status, 0) << dry.err;
        EXPECT_EQ(readBytes(dir.config()), file) << changes;
        // A dry run replaces nothing, so it must not keep a backup either.
        EXPECT_EQ(backupCount(state), 0u);
        const ProgramRun set = run(dir, words("set " + changes), stateOf(state));
        ASSERT_EQ(set.status, 0) << set.err;
        const std::string written = readBytes(dir.config());
        // Guards the comparison below: with equal texts expectDiff would still expect a header,
        // and the case would test nothing.
        EXPECT_NE(written, file);
        expectDiff(dry.out, file, written, "after set");
        // Once saved, a save without changes would write the same bytes.
        const ProgramRun again = run(dir, words("diff"), stateOf(state));
        EXPECT_EQ(again.status, 0);
        EXPECT_EQ(again.out, "");
    }
    // A plain save's diff: the final CR LF of the reference file.
    TempDir dir;
    writeBytes(dir.config(), example());
    expectDiff(run(dir, words("diff")).out, example(), example() + "\r\n", "after save");
    // The dry run fails as set would, and writes nothing.
    const std::string doc = "<config>\r\n<self showVisibilityCircle=\"all\"/>\r\n</config>";
    writeBytes(dir.config(), doc);
    const ProgramRun missing = run(dir, words("set --dry-run minimap.alpha=0.5"));
    // The status is that of a real `set` on an absent element, and standard output stays empty,
    // with no header of a diff that never came about.
    EXPECT_EQ(missing.status, 3);
    EXPECT_EQ(missing.out, "");
    EXPECT_EQ(run(dir, {"set", "--dry-run", "self.showVisibilityCircle=<b>"}).status, 2);
    EXPECT_EQ(readBytes(dir.config()), doc);
}

TEST(Cli, BackupsAreKeptListedRestoredAndKeptAtTwenty) {
    TempDir dir;
    TempDir state;
    const Env env = stateOf(state);
    // The count of backups runs through the whole test: one from the first `set`, one from each of
    // the two restores, none from the repeated or switched-off saves, then twenty more from the
    // loop.
    writeBytes(dir.config(), example());
    ASSERT_EQ(run(dir, words("set friendlyIcon.fontSize=14"), env).status, 0);
    const std::string changed = readBytes(dir.config());
    // The same value again changes no byte and keeps no backup.
    ASSERT_EQ(run(dir, words("set friendlyIcon.fontSize=14"), env).status, 0);
    ProgramRun r = run(dir, words("backups"), env);
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(std::count(r.out.begin(), r.out.end(), '\n'), 1) << r.out;
    EXPECT_TRUE(r.out.starts_with("1\t")) << r.out;
    // The size is the sample's, without the CR LF that `set` added: a backup holds the bytes from
    // before the change, listed with the key that was set.
    EXPECT_TRUE(r.out.ends_with("\t" + std::to_string(example().size()) +
                                " bytes\tfriendlyIcon.fontSize\n"))
        << r.out;

    // Without a number the newest backup is restored. The file it replaces is backed up in turn,
    // so a restore can itself be undone.
    r = run(dir, words("restore"), env);
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(readBytes(dir.config()), example());
    r = run(dir, words("backups"), env);
    EXPECT_TRUE(r.out.starts_with("1\t")) << r.out;
    EXPECT_NE(r.out.find("\n2\t"), std::string::npos);
    // Backup 1 is now the file the restore replaced.
    ASSERT_EQ(run(dir, words("restore 1"), env).status, 0);
    EXPECT_EQ(readBytes(dir.config()), changed);
    EXPECT_EQ(backupCount(state), 3u);

    // Turned off by the option and by the environment.
    ASSERT_EQ(run(dir, words("--no-backup set friendlyIcon.fontSize=15"), env).status, 0);
    Env off = env;
    off.emplace_back("VYX_NO_BACKUP", "1");
    ASSERT_EQ(run(dir, words("set friendlyIcon.fontSize=16"), off).status, 0);
    EXPECT_EQ(backupCount(state), 3u);

    for (int i = 1; i <= 20; ++i) {
        // The values run 0.1, 0.2 and so on to 0.20. Each differs as text from the one before it,
        // and the first from the sample's 0.9, so all twenty saves change the file and keep a
        // backup.
        ASSERT_EQ(run(dir, {"set", "minimap.alpha=0." + std::to_string(i)}, env).status, 0);
    }
    // With the three from before there would be 23; the limit leaves 20.
    EXPECT_EQ(backupCount(state), 20u);
    r = run(dir, words("backups"), env);
    EXPECT_EQ(std::count(r.out.begin(), r.out.end(), '\n'), 20);
    EXPECT_TRUE(r.out.starts_with("1\t")) << r.out;
    EXPECT_NE(r.out.find("\tminimap.alpha\n"), std::string::npos);
    // Only the file's own folder and the backup folder are written.
    EXPECT_EQ(dir.entries(), 1u);

    // Number 21 is one past the twenty backups that exist. It counts as a wrong argument, like a
    // word in place of a number or an argument too many.
    for (const std::string bad : {"restore 21", "restore x", "restore 1 2", "backups 1"}) {
        r = run(dir, words(bad), env);
        EXPECT_EQ(r.status, 2) << bad;
        EXPECT_FALSE(r.err.empty()) << bad;
    }
}

TEST(Cli, ABackupFolderThatCannotBeWrittenStopsTheSave) {
    TempDir dir;
    TempDir state;
    writeBytes(dir.config(), example());
    // A file where the folder would be: refused even to root.
    writeBytes(state / "vyx-editor", "");
    ProgramRun r = run(dir, words("set friendlyIcon.fontSize=14"), stateOf(state));
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(r.err.find("backup"), std::string::npos) << r.err;
    EXPECT_NE(r.err.find("--no-backup"), std::string::npos) << r.err;
    // The backup has to come before the save: if it cannot be kept, the settings file must still
    // hold its old bytes.
    EXPECT_EQ(readBytes(dir.config()), example());
    // The backup folder is as unusable as before, so success shows that --no-backup does not touch
    // it.
    EXPECT_EQ(run(dir, words("--no-backup set friendlyIcon.fontSize=14"), stateOf(state)).status,
              0);
}

TEST(Cli, AReadOnlyBackupFolderStopsTheSave) {
#ifdef _WIN32
    GTEST_SKIP() << "POSIX permission bits and users";
#else
    // A read-only backup folder, as a user whom permissions bind.
    TempDir other;
    TempDir ro;
    writeBytes(other.config(), example());
    const auto folder = ro / "vyx-editor" / "backups";
    std::filesystem::create_directories(folder);
    // The folders become nobody's own, so it is the missing write bit set on the next line that
    // stops the program, not a foreign owner.
    const Args as = asNobody({other.path(), ro.path(), ro / "vyx-editor", folder, other.config()});
    std::filesystem::permissions(folder, std::filesystem::perms(0555));
    const Args set = {"set", "friendlyIcon.fontSize=14"};
    Args args = as;
    args.insert(args.end(), set.begin(), set.end());
    // An empty list means that the tests already run as an ordinary user; otherwise setpriv starts
    // the program, with `args` holding its options, the program's path and the command in that
    // order.
    const ProgramRun r = as.empty()
                             ? run(other, set, stateOf(ro))
                             : runProgram("/usr/bin/setpriv", args, other.path(), stateOf(ro));
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(r.err.find("Permission denied"), std::string::npos) << r.err;
    EXPECT_EQ(readBytes(other.config()), example());
    // Nothing half-written may stay beside the settings file when the backup fails.
    EXPECT_EQ(other.entries(), 1u);
#endif
}

TEST(Cli, WhatIsNotABackupIsLeftAlone) {
    TempDir dir;
    TempDir state;
    writeBytes(dir.config(), example());
    ASSERT_EQ(run(dir, words("set friendlyIcon.fontSize=14"), stateOf(state)).status, 0);
    const auto folder = state / "vyx-editor" / "backups";
    // Taking the prefix from BackupStore for this very path makes the planted names match the ones
    // the program looks for. With another prefix they would be passed over for that reason alone
    // and prove nothing.
    const std::string prefix = vyx::BackupStore(vyx::test::utf8Of(folder)).namePrefix(dir.config());
    ASSERT_FALSE(prefix.empty());
    // A folder, and where the system has them a FIFO, named like newer backups.
    std::filesystem::create_directory(folder / (prefix + "2099-01-01T00.00.00.000000Z"));
#ifndef _WIN32
    // Opening a FIFO for reading waits until someone writes to it, so a program that opened this
    // one as a backup would hang here.
    ASSERT_EQ(::mkfifo((folder / (prefix + "2098-01-01T00.00.00.000000Z")).c_str(), 0600), 0);
#endif
    ProgramRun r = run(dir, words("backups"), stateOf(state));
    EXPECT_EQ(r.status, 0) << r.err;
    // Only the regular file from the `set` above is listed, although the planted names carry later
    // dates.
    EXPECT_EQ(std::count(r.out.begin(), r.out.end(), '\n'), 1) << r.out;
    EXPECT_NE(r.out.find("\t" + std::to_string(example().size()) + " bytes\t"), std::string::npos)
        << r.out;
    // The newest entry by name is the folder dated 2099, so success here means that the choice is
    // made among real backups only.
    r = run(dir, words("restore"), stateOf(state));
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(readBytes(dir.config()), example());
#ifndef _WIN32
    // A backup folder others may write is refused, and said with its path.
    std::filesystem::permissions(folder, std::filesystem::perms(0770));
    r = run(dir, words("set friendlyIcon.fontSize=15"), stateOf(state));
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(r.err.find(folder.string() + " may be changed by other users"), std::string::npos)
        << r.err;
    EXPECT_EQ(readBytes(dir.config()), example());
    r = run(dir, words("restore"), stateOf(state));
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(r.err.find(folder.string()), std::string::npos) << r.err;
    // A folder that cannot be listed is said to be so, not to hold no backups
    // (as a user whom permissions bind).
    std::filesystem::permissions(folder, std::filesystem::perms(0300));
    Args as = asNobody({dir.path(), state.path(), state / "vyx-editor", folder, dir.config()});
    as.emplace_back("backups");
    // Asks for the user id and not whether `as` is empty, because the command has just been
    // appended to it: for an ordinary user it holds "backups" alone.
    r = ::geteuid() == 0 ? runProgram("/usr/bin/setpriv", as, dir.path(), stateOf(state))
                         : run(dir, words("backups"), stateOf(state));
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(r.err.find(folder.string() +
                         " could not be read: you are not allowed to read it (Permission denied)"),
              std::string::npos)
        << r.err;
    // Read permission is given back, as an ordinary user could not list the folder to delete its
    // contents without it.
    std::filesystem::permissions(folder, std::filesystem::perms(0700));
#endif
}

TEST(Cli, FolderAndValuesOutsideAscii) {
    TempDir dir;
    TempDir state;
    // The u8 literals are taken as UTF-8 on every platform. Plain char text would go through the
    // active code page on Windows and could name another folder.
    const std::filesystem::path game = dir.path() / u8"Игры" / u8"Мир кораблей";
    std::filesystem::create_directories(game);
    writeBytes(game / "vyxConfig.xml", example());
    ProgramRun r =
        run(dir, {"-C", "Игры/Мир кораблей", "set", "fpscrosshair.image=./images/прицел.png"},
            stateOf(state));
    EXPECT_EQ(r.status, 0) << r.err;
    // The same folder is given through the long option, so both spellings have to carry text
    // outside ASCII.
    r = run(dir, {"--directory=Игры/Мир кораблей", "get", "fpscrosshair.image"});
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out, "./images/прицел.png\n");
    // The backup is named by the file's full path and found by it again.
    r = run(dir, {"-C", "Игры/Мир кораблей", "backups"}, stateOf(state));
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_TRUE(r.out.starts_with("1\t")) << r.out;
    r = run(dir, {"-C", "Игры/Мир кораблей", "restore"}, stateOf(state));
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(readBytes(game / "vyxConfig.xml"), example());
    r = run(dir, {"-C", "Игры/Нет", "show"});
    EXPECT_EQ(r.status, 1);
    // The folder is named in the message exactly as it was typed, in readable letters and not
    // escaped.
    EXPECT_EQ(r.err,
              "vyx-config: Cannot change to the folder Игры/Нет: No such file or directory.\n");
}

// A key given more than once takes the last value given, in a save and in a
// dry run alike.
TEST(Cli, AKeyGivenTwiceTakesItsLastValue) {
    const std::string changes =
        "friendlyIcon.fontSize=12 minimap.alpha=0.5 friendlyIcon.fontSize=14";
    // The earlier 12 appears nowhere in the expected bytes, and the alpha given between the two
    // sizes is still applied.
    const std::string want = replaced(replaced(example(), "fontSize=\"10\"", "fontSize=\"14\""),
                                      "alpha=\"0.9\"", "alpha=\"0.5\"") +
                             "\r\n";
    TempDir dir;
    writeBytes(dir.config(), example());
    // No backup folder is passed in the environment here, so --no-backup keeps the test from
    // leaving backups in the folder of whoever runs it.
    const ProgramRun dry = run(dir, words("--no-backup set --dry-run " + changes));
    EXPECT_EQ(dry.status, 0) << dry.err;
    expectDiff(dry.out, example(), want, "after set");
    EXPECT_EQ(readBytes(dir.config()), example());
    const ProgramRun set = run(dir, words("--no-backup set " + changes));
    EXPECT_EQ(set.status, 0) << set.err;
    EXPECT_EQ(readBytes(dir.config()), want);
    EXPECT_NE(run(dir, words("--help")).out.find("more than once takes the last VALUE"),
              std::string::npos);
}

// diff saves nothing: a file a save would leave alone has no settings to show.
TEST(Cli, DiffOfAFileWithoutSettingsSaysSoWithStatusThree) {
    // An empty file and one with an empty root element are treated alike: neither gets so much as
    // the final line break that a save would add to a file with settings.
    for (const std::string file : {"", "<config>\r\n</config>\r\n"}) {
        TempDir dir;
        writeBytes(dir.config(), file);
        const ProgramRun r = run(dir, words("diff"));
        EXPECT_EQ(r.status, 3) << file;
        EXPECT_EQ(r.out, "");
        EXPECT_EQ(r.err, "vyx-config: The file vyxConfig.xml holds none of the settings, so a "
                         "save would leave it as it is.\n");
        EXPECT_EQ(readBytes(dir.config()), file);
    }
}

// A dry run refuses what set refuses before it writes, with set's status and
// words; neither names a system call.
TEST(Cli, DryRunOfAFileSetCannotWriteFailsAsSetDoes) {
#ifdef _WIN32
    GTEST_SKIP() << "POSIX permission bits; the read-only attribute has its Windows test";
#else
    // No write bit (refused to root too), and a file of another user that
    // only its owner may write (run as another user when the tests run as root).
    for (const bool otherUsers : {false, true}) {
        // For an ordinary user just the first round runs, with the write bit missing from a file
        // of their own.
        if (otherUsers && ::geteuid() != 0) {
            continue; // only root can give the file to someone else
        }
        TempDir dir;
        writeBytes(dir.config(), example());
        // In the second round mode 0644 leaves the owner's write bit set, so what refuses the save
        // is that the program runs as someone else.
        std::filesystem::permissions(dir.config(),
                                     std::filesystem::perms(otherUsers ? 0644 : 0444));
        Args as;
        if (otherUsers) {
            // The folder goes to nobody but the file stays root's. The program could then create
            // files in the folder, which leaves the file's own permissions as the only thing that
            // can stop it.
            ASSERT_EQ(::chown(dir.path().c_str(), 65534, 65534), 0);
            as = {"--reuid=65534", "--regid=65534", "--clear-groups", VYX_CONFIG_EXE};
        }
        for (const std::string command : {"set", "set --dry-run"}) {
            Args args = as;
            for (const std::string& w : words("--no-backup " + command + " minimap.alpha=0.5")) {
                args.push_back(w);
            }
            const ProgramRun r =
                as.empty() ? run(dir, args) : runProgram("/usr/bin/setpriv", args, dir.path());
            EXPECT_EQ(r.status, 1) << command;
            EXPECT_EQ(r.out, "") << command;
            // One expected text serves both commands, so the dry run has to give the same reason
            // as the real save, down to the wording.
            EXPECT_EQ(r.err, "vyx-config: The file vyxConfig.xml could not be saved: you are not "
                             "allowed to change it (Permission denied); it was left as it was.\n")
                << command;
        }
        EXPECT_EQ(readBytes(dir.config()), example());
    }
#endif
}

TEST(Cli, ExportAndImportCarryEverySettingLikeSet) {
    // A file whose every kind of value differs from the example's.
    TempDir from;
    writeBytes(from.config(), example());
    // Together these cover a number, a size, a switch, a colour, a choice and a path. The path
    // holds a space and letters outside ASCII, which the exported file has to carry through
    // unchanged.
    ProgramRun r =
        run(from, {"set", "minimap.alpha=0.35", "friendlyIcon.fontSize=15",
                   "colorBlind.enable=true", "deathLog.enemyColor=#123abc",
                   "self.showVisibilityCircle=air", "fpscrosshair.image=./images/мой прицел.png"});
    ASSERT_EQ(r.status, 0) << r.err;
    const ProgramRun shown = run(from, words("show"));
    r = run(from, words("export"));
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out, shown.out); // the lines show prints
    r = run(from, words("export settings.vyx.txt"));
    EXPECT_EQ(r.status, 0) << r.err;
    // With a file name the listing goes to that file and nothing is printed.
    EXPECT_EQ(r.out, "");
    const std::string exported = readBytes((from.path() / "settings.vyx.txt").string());
    EXPECT_EQ(exported, shown.out);
    // Exported again over it: replaced whole.
    writeBytes((from.path() / "settings.vyx.txt").string(), std::string(5000, 'x'));
    EXPECT_EQ(run(from, words("export settings.vyx.txt")).status, 0);
    EXPECT_EQ(readBytes((from.path() / "settings.vyx.txt").string()), exported);

    // Imported onto the example: the bytes one `set` of every line gives.
    TempDir onto;
    TempDir bySet;
    writeBytes(onto.config(), example());
    writeBytes(bySet.config(), example());
    writeBytes((onto.path() / "in.vyx.txt").string(), exported);
    Args setArgs{"set"};
    // Cuts the listing at line feeds only, so a value with a space stays one argument. This relies
    // on `show` ending each line, the last one included, with a line feed.
    for (std::size_t at = 0; at < shown.out.size();) {
        const std::size_t end = shown.out.find('\n', at);
        setArgs.push_back(shown.out.substr(at, end - at));
        at = end + 1;
    }
    r = run(bySet, setArgs);
    ASSERT_EQ(r.status, 0) << r.err;
    r = run(onto, words("import in.vyx.txt"));
    EXPECT_EQ(r.status, 0) << r.err;
    // Compares whole files and not just values: import has to edit the text exactly as one `set`
    // with the same pairs does.
    EXPECT_EQ(readBytes(onto.config()), readBytes(bySet.config()));
    EXPECT_EQ(run(onto, words("show")).out, shown.out);
    // The source file was itself made from the sample by `set`, so carrying its settings over to a
    // fresh sample gives back the same bytes.
    EXPECT_EQ(readBytes(onto.config()), readBytes(from.config()));
}

TEST(Cli, ImportNamesTheBadLineAndChangesNothing) {
    TempDir dir;
    writeBytes(dir.config(), example());
    const std::pair<std::string, std::string> cases[] = {
        {"minimap.alpha=0.5\n\n# fine so far\nalpha 0.5\n",
         "Line 4 of the file in.txt: \"alpha 0.5\""},
        {"minimap.alpha=0.5\r\nminimap.size=3\r\n",
         "Line 2 of the file in.txt: there is no setting \"minimap.size\""},
        {"friendlyIcon.fontSize=1\\q4\n",
         "Line 1 of the file in.txt: the value for friendlyIcon.fontSize holds a backslash"},
        {"minimap.alpha=0.5\nfriendlyIcon.fontSize=<14>\n",
         "Line 2 of the file in.txt: the value for friendlyIcon.fontSize holds a character"},
        {"# nothing but a comment\n", "There is no KEY=VALUE line in the file in.txt"},
    };
    for (const auto& [text, said] : cases) {
        writeBytes((dir.path() / "in.txt").string(), text);
        const ProgramRun r = run(dir, words("import in.txt"));
        EXPECT_EQ(r.status, 2) << text;
        EXPECT_NE(r.err.find(said), std::string::npos) << r.err;
        EXPECT_EQ(readBytes(dir.config()), example()) << text;
    }
    // A file that is not there gives 1, as trouble with files, while leaving out the name
    // altogether is wrong usage and gives 2.
    ProgramRun r = run(dir, words("import missing.txt"));
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(r.err.find("There is no file missing.txt"), std::string::npos) << r.err;
    r = run(dir, words("import"));
    EXPECT_EQ(r.status, 2);
    // Its element not in the file: status 3, as set gives.
    writeBytes(dir.config(), "<config>\r\n<self showVisibilityCircle=\"all\"/>\r\n</config>");
    writeBytes((dir.path() / "in.txt").string(),
               "self.showVisibilityCircle=air\nminimap.alpha=0.5\n");
    r = run(dir, words("import in.txt"));
    EXPECT_EQ(r.status, 3) << r.err;
    // The folder in the path does not exist and is not created for the export.
    EXPECT_EQ(run(dir, words("export no/such/folder.txt")).status, 1);
    // Never over the settings file itself.
    const std::string config = readBytes(dir.config());
    // The folder's own name is needed for a path that leaves the folder and comes back into it.
    // All three spellings lead to the same file, so comparing the typed name alone would not catch
    // them.
    const std::string folder = dir.path().filename().string();
    for (const std::string& file : std::vector<std::string>{"vyxConfig.xml", "./vyxConfig.xml",
                                                            "../" + folder + "/vyxConfig.xml"}) {
        r = run(dir, {"export", file});
        EXPECT_EQ(r.status, 2) << file;
        EXPECT_NE(r.err.find("not exported over vyxConfig.xml"), std::string::npos) << r.err;
    }
    EXPECT_EQ(readBytes(dir.config()), config);
}

#ifndef _WIN32 // standard input through the shell
// The shell supplies the redirection and the pipe, and a lone - tells import to read from there.
// The single quotes keep the program's path whole if it holds a space.
TEST(Cli, ImportReadsStandardInputAndDryRunWritesNothing) {
    TempDir dir;
    writeBytes(dir.config(), example());
    writeBytes((dir.path() / "in.txt").string(), "minimap.alpha=0.5\n");
    const std::string program = VYX_CONFIG_EXE;
    ProgramRun r =
        runProgram("/bin/sh", {"-c", "'" + program + "' import --dry-run - < in.txt"}, dir.path());
    EXPECT_EQ(r.status, 0) << r.err;
    // The header names the command behind the change: "after import" here, where a dry run of
    // `set` says "after set".
    EXPECT_NE(r.out.find("+++ vyxConfig.xml (after import)"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("alpha=\"0.5\""), std::string::npos);
    EXPECT_EQ(readBytes(dir.config()), example());
    r = runProgram("/bin/sh", {"-c", "'" + program + "' import - < in.txt"}, dir.path());
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_NE(readBytes(dir.config()).find("alpha=\"0.5\""), std::string::npos);
    r = runProgram("/bin/sh", {"-c", "printf 'x=1\\n' | '" + program + "' import -"}, dir.path());
    EXPECT_EQ(r.status, 2);
    // The message puts "standard input" where the name of a file would stand and still counts the
    // lines.
    EXPECT_NE(r.err.find("Line 1 of standard input"), std::string::npos) << r.err;
    // Export does not change the settings, so --dry-run is refused there as wrong usage instead of
    // being ignored.
    EXPECT_EQ(run(dir, words("export --dry-run")).status, 2);
}
#endif
