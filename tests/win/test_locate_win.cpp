// The search for vyxConfig.xml on Windows: Steam, GOG and Epic as the
// registry names them (set with reg.exe in the test's Wine prefix), Steam's
// library list, and the Program Files folders and C:\Games of the
// environment, all in a fake folder.
#include <algorithm>
#include <cctype>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/file_store.hpp"
#include "core/locate.hpp"
#include "tests/support/fake_home.hpp"
#include "tests/support/process.hpp"

using vyx::test::Fake;

namespace {

// A registry value written with reg.exe, and removed with its key at the end.
class RegistryValue {
public:
    RegistryValue(std::string key, const std::string& value, const std::string& data)
        : m_key(std::move(key)) {
        const vyx::test::ProgramRun r =
            reg({"add", m_key, "/v", value, "/t", "REG_SZ", "/d", data, "/f"});
        EXPECT_EQ(r.status, 0) << m_key << r.out << r.err;
    }
    ~RegistryValue() { reg({"delete", m_key, "/f"}); }
    RegistryValue(const RegistryValue&) = delete;
    RegistryValue& operator=(const RegistryValue&) = delete;

private:
    static vyx::test::ProgramRun reg(const std::vector<std::string>& args) {
        return vyx::test::runProgram("C:\\windows\\system32\\reg.exe", args);
    }
    std::string m_key;
};

// A Windows path of the fake, with backslashes, as launchers write them.
std::string windowsPath(const Fake& fake, const std::string& relative) {
    return fake.path(relative).make_preferred().string();
}

// Backslashes doubled, as a VDF or JSON string holds them.
std::string escaped(std::string path) {
    for (std::size_t at = 0; (at = path.find('\\', at)) != std::string::npos; at += 2) {
        path.insert(at, 1, '\\');
    }
    return path;
}

} // namespace

// One test: the registry keys are the machine's, shared by every run.
TEST(LocateWindows, RegistryLibrariesAndProgramFolders) {
    Fake fake;
    fake.folder("home");
    // Steam: SteamPath as Steam writes it (forward slashes, lower case), a
    // second library in libraryfolders.vdf.
    std::string steamPath = fake.path("Steam").generic_string();
    for (char& c : steamPath) {
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    const RegistryValue steam("HKCU\\Software\\Valve\\Steam", "SteamPath", steamPath);
    fake.file("Steam/steamapps/libraryfolders.vdf",
              "\"libraryfolders\"\n{\n\t\"0\"\n\t{\n\t\t\"path\"\t\t\"" +
                  escaped(windowsPath(fake, "Steam")) +
                  "\"\n\t}\n\t\"1\"\n\t{\n\t\t\"path\"\t\t\"" +
                  escaped(windowsPath(fake, "D/SteamLibrary")) + "\"\n\t}\n}\n");
    fake.config("Steam/steamapps/common/Ships", 1);
    fake.config("D/SteamLibrary/steamapps/common/Other/res_mods/vyx", 2);
    // GOG: one key per game with its path.
    const RegistryValue gog("HKLM\\SOFTWARE\\WOW6432Node\\GOG.com\\Games\\1207658930", "path",
                            windowsPath(fake, "GOG Games/Ships"));
    fake.config("GOG Games/Ships", 3);
    // Epic: the launcher's data folder and a manifest per game; an old
    // manifest names a folder that is gone.
    const RegistryValue epic("HKLM\\SOFTWARE\\WOW6432Node\\Epic Games\\EpicGamesLauncher",
                             "AppDataPath", windowsPath(fake, "Epic/Data") + "\\");
    fake.file("Epic/Data/Manifests/A1.item",
              "{\n\t\"FormatVersion\": 0,\n\t\"InstallLocation\": \"" +
                  escaped(windowsPath(fake, "Epic Games/Ships")) + "\",\n}");
    fake.file("Epic/Data/Manifests/B2.item",
              "{\"InstallLocation\": \"" + escaped(windowsPath(fake, "Epic Games/Gone")) + "\"}");
    fake.config("Epic Games/Ships", 4);
    // Program Files (x86) and C:\Games; the name in other case is the same file.
    fake.config("pf86/Lesta/Ships", 5);
    fake.folder("drive/Games/Ships");
    vyx::test::writeBytes(fake.path("drive/Games/Ships/VYXCONFIG.XML"), "<config/>");

    vyx::LocateOptions options = fake.options();
    options.environment = {{"PROGRAMFILES", fake.path("pf").string()},
                           {"PROGRAMFILES(X86)", fake.path("pf86").string()},
                           {"PROGRAMDATA", fake.path("pd").string()},
                           {"SYSTEMDRIVE", fake.path("drive").string()}};
    const vyx::LocateResult r = vyx::locateConfigFiles(options);
    std::vector<std::string> found = fake.found(r);
    ASSERT_EQ(found.size(), 6u) << testing::PrintToString(found);
    // The file written last comes first.
    EXPECT_EQ(found[0], "drive/Games/Ships/vyxConfig.xml");
    found.erase(found.begin());
    EXPECT_EQ(found, (std::vector<std::string>{
                         "Steam/steamapps/common/Ships/vyxConfig.xml",
                         "D/SteamLibrary/steamapps/common/Other/res_mods/vyx/vyxConfig.xml",
                         "GOG Games/Ships/vyxConfig.xml", "Epic Games/Ships/vyxConfig.xml",
                         "pf86/Lesta/Ships/vyxConfig.xml"}));
    EXPECT_EQ(r.places.steamLibraries.size(), 2u);
    EXPECT_FALSE(r.stoppedEarly);
    for (const vyx::FoundFile& f : r.files) {
        EXPECT_EQ(f.path.find('\\'), std::string::npos) << f.path;
    }
}

// The registry as the file store reads it: a text value, a missing one, and
// the keys below a key.
TEST(LocateWindows, RegistryReads) {
    const RegistryValue a("HKCU\\Software\\VyxLocateTest\\One", "path", "C:\\Игры\\Ships");
    const RegistryValue b("HKCU\\Software\\VyxLocateTest\\Two", "path", "D:\\x");
    std::string text;
    EXPECT_TRUE(vyx::readRegistryText(vyx::RegistryRoot::CurrentUser,
                                      "Software\\VyxLocateTest\\One", "path", text));
    EXPECT_EQ(text, "C:\\Игры\\Ships");
    EXPECT_FALSE(vyx::readRegistryText(vyx::RegistryRoot::CurrentUser,
                                       "Software\\VyxLocateTest\\One", "nothing", text));
    std::vector<std::string> keys =
        vyx::registrySubkeys(vyx::RegistryRoot::CurrentUser, "Software\\VyxLocateTest");
    std::sort(keys.begin(), keys.end());
    EXPECT_EQ(keys, (std::vector<std::string>{"One", "Two"}));
    EXPECT_TRUE(
        vyx::registrySubkeys(vyx::RegistryRoot::CurrentUser, "Software\\VyxNoSuchKey").empty());
    vyx::test::runProgram("C:\\windows\\system32\\reg.exe",
                          {"delete", "HKCU\\Software\\VyxLocateTest", "/f"});
}
