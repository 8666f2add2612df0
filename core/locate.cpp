#include "core/locate.hpp"

#include <algorithm>
#include <deque>
#include <set>
#include <string_view>

#include "core/file_store.hpp"
#include "core/launcher_files.hpp"
#include "core/session.hpp"

namespace vyx {

namespace {

using Clock = std::chrono::steady_clock;

#ifdef _WIN32
constexpr bool kWindows = true;
#else
constexpr bool kWindows = false;
#endif

char lower(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

// Names compare as the system's file names do: without regard to case on
// Windows.
std::string nameKey(std::string_view name) {
    std::string key(name);
    if (kWindows) {
        std::transform(key.begin(), key.end(), key.begin(), lower);
    }
    return key;
}

bool sameName(std::string_view a, std::string_view b) {
    return kWindows ? nameKey(a) == nameKey(b) : a == b;
}

std::string join(std::string_view folder, std::string_view name) {
    std::string path(folder);
    if (!path.ends_with('/')) {
        path += '/';
    }
    return path.append(name);
}

// Backslashes as '/', the separator of every path the search gives.
std::string withSlashes(std::string path) {
    if (kWindows) {
        std::replace(path.begin(), path.end(), '\\', '/');
    }
    return path;
}

bool isFolder(const std::string& path) {
    return entryInfo(path).kind == EntryKind::Folder;
}

// A Wine prefix's folders where games are installed; each folder in them is
// searched as a game folder. The users' folders (users/*) come after these.
constexpr std::string_view kPrefixGameFolders[] = {
    "drive_c/Program Files",
    "drive_c/Program Files (x86)",
    "drive_c/Games",
};

// A folder never entered: a prefix's drive letters, links to / among them.
constexpr std::string_view kNeverEntered = "dosdevices";

// Below the home folder: where Linux launchers keep Steam, Wine prefixes and
// their lists of games, in the order they are searched.
enum class PlaceKind {
    SteamRoot,      // a Steam installation: its libraries
    Prefix,         // a Wine prefix (holding drive_c, or pfx/drive_c)
    Bottles,        // a folder of prefixes
    HeroicPrefixes, // a folder of prefixes, or of folders of prefixes
    LutrisGames,    // a folder of Lutris game files (*.yml)
    HeroicConfig,   // Heroic's configuration folder
};

struct HomePlace {
    std::string_view environment; // the variable that names the place, or ""
    std::string_view belowHome;   // else the place below the home folder
    PlaceKind kind;
};

constexpr HomePlace kLinuxPlaces[] = {
    {"", ".local/share/Steam", PlaceKind::SteamRoot},
    {"", ".steam/steam", PlaceKind::SteamRoot},
    {"", ".steam/root", PlaceKind::SteamRoot},
    {"", ".steam/debian-installation", PlaceKind::SteamRoot},
    {"", ".var/app/com.valvesoftware.Steam/.local/share/Steam", PlaceKind::SteamRoot},
    {"", ".var/app/com.valvesoftware.Steam/data/Steam", PlaceKind::SteamRoot},
    {"", "snap/steam/common/.local/share/Steam", PlaceKind::SteamRoot},
    {"STEAM_DIR", "", PlaceKind::SteamRoot},
    {"WINEPREFIX", "", PlaceKind::Prefix},
    {"", ".wine", PlaceKind::Prefix},
    {"", ".local/share/bottles/bottles", PlaceKind::Bottles},
    {"", ".var/app/com.usebottles.bottles/data/bottles/bottles", PlaceKind::Bottles},
    {"", ".config/lutris/games", PlaceKind::LutrisGames},
    {"", ".local/share/lutris/games", PlaceKind::LutrisGames},
    {"", ".var/app/net.lutris.Lutris/config/lutris/games", PlaceKind::LutrisGames},
    {"", ".var/app/net.lutris.Lutris/data/lutris/games", PlaceKind::LutrisGames},
    {"", "Games/Heroic/Prefixes", PlaceKind::HeroicPrefixes},
    {"", ".config/heroic", PlaceKind::HeroicConfig},
    {"", ".var/app/com.heroicgameslauncher.hgl/config/heroic", PlaceKind::HeroicConfig},
};

// The files below Heroic's configuration folder that name game folders
// (install_path) and prefixes (winePrefix).
struct HeroicFile {
    std::string_view path; // a file, or a folder whose *.json are read
    std::string_view key;  // the JSON key of the paths
    bool prefixes;         // the paths are Wine prefixes, else game folders
};

constexpr HeroicFile kHeroicFiles[] = {
    {"gog_store/installed.json", "install_path", false},
    {"legendaryConfig/legendary/installed.json", "install_path", false},
    {"GamesConfig", "winePrefix", true},
};

// Windows: where the registry names Steam's folder.
struct RegistryPlace {
    RegistryRoot root;
    std::string_view key;
    std::string_view value;
};

constexpr RegistryPlace kSteamInRegistry[] = {
    {RegistryRoot::CurrentUser, "Software\\Valve\\Steam", "SteamPath"},
    {RegistryRoot::LocalMachine, "SOFTWARE\\WOW6432Node\\Valve\\Steam", "InstallPath"},
    {RegistryRoot::LocalMachine, "SOFTWARE\\Valve\\Steam", "InstallPath"},
};

// GOG's games, one key each with the value "path" (the key without
// WOW6432Node on 32-bit Windows).
constexpr std::string_view kGogGames[] = {
    "SOFTWARE\\WOW6432Node\\GOG.com\\Games",
    "SOFTWARE\\GOG.com\\Games",
};

constexpr RegistryPlace kEpicData = {RegistryRoot::LocalMachine,
                                     "SOFTWARE\\WOW6432Node\\Epic Games\\EpicGamesLauncher",
                                     "AppDataPath"};

// Windows folders in which each folder is searched as a game folder: the
// environment variable that names the folder and the part below it.
struct EnvironmentFolder {
    std::string_view environment;
    std::string_view below;
};

constexpr EnvironmentFolder kWindowsGameFolders[] = {
    {"PROGRAMFILES", ""},
    {"PROGRAMFILES(X86)", ""},
    {"SYSTEMDRIVE", "Games"},
};

// The environment values locateOptions gives the search, with what stands
// for one that is unset.
constexpr EnvironmentFolder kEnvironment[] = {
    {"STEAM_DIR", ""},
    {"WINEPREFIX", ""},
    {"LOCALAPPDATA", ""},
    {"PROGRAMFILES", "C:/Program Files"},
    {"PROGRAMFILES(X86)", "C:/Program Files (x86)"},
    {"PROGRAMDATA", "C:/ProgramData"},
    {"SYSTEMDRIVE", "C:"},
};

class Search {
public:
    explicit Search(const LocateOptions& options)
        : m_options(options), m_deadline(Clock::now() + options.budget) {}

    LocateResult run() {
        checkFolder(m_options.currentFolder);
        checkFolder(m_options.rememberedFolder);
        if (kWindows) {
            searchWindows();
        } else {
            searchLinux();
        }
        searchGames(m_games);
        m_result.stoppedEarly = m_result.stoppedEarly || m_leftOut;
        std::stable_sort(
            m_result.files.begin(), m_result.files.end(),
            [](const FoundFile& a, const FoundFile& b) { return a.modified > b.modified; });
        return std::move(m_result);
    }

private:
    std::string environment(std::string_view name) const {
        for (const auto& [key, value] : m_options.environment) {
            if (kWindows ? nameKey(key) == nameKey(name) : key == name) {
                return value;
            }
        }
        return {};
    }

    // A place named by a launcher: "~/" stands for the home folder; a path
    // that is not absolute names nothing.
    std::string placeFrom(std::string path) const {
        path = withSlashes(std::move(path));
        if (path.starts_with("~/") && !m_options.home.empty()) {
            path = join(m_options.home, path.substr(2));
        }
        const bool absolute =
            kWindows ? path.size() > 2 && path[1] == ':' && path[2] == '/' : path.starts_with('/');
        return absolute || path.starts_with("//") ? path : std::string();
    }

    // The place with its links resolved, once: "" for a place that is not a
    // folder, or was searched already.
    std::string firstVisit(const std::string& place) {
        if (place.empty()) {
            return {};
        }
        std::string resolved = resolvedPath(place);
        if (resolved.empty() || !isFolder(resolved) || !m_places.insert(nameKey(resolved)).second) {
            return {};
        }
        return resolved;
    }

    bool spent() {
        if (!m_result.stoppedEarly &&
            (m_result.foldersVisited >= m_options.maxFolders || Clock::now() >= m_deadline)) {
            m_result.stoppedEarly = true;
        }
        return m_result.stoppedEarly;
    }

    // The entries of a folder not listed before, while the budget lasts.
    bool list(const std::string& folder, std::vector<FolderEntry>& entries) {
        entries.clear();
        if (spent() || !m_listed.insert(nameKey(folder)).second) {
            return false;
        }
        ++m_result.foldersVisited;
        return listFolderEntries(folder, entries) == 0;
    }

    void found(const std::string& folder, const std::string& gameFolder) {
        const std::string path = join(folder, kConfigFileName);
        const EntryInfo info = entryInfo(path);
        if (info.kind != EntryKind::File || !m_files.insert(nameKey(path)).second) {
            return;
        }
        m_result.files.push_back({path, folder, info.size, info.modified, gameFolder});
        auto& games = m_result.places.gameFolders;
        if (std::find(games.begin(), games.end(), gameFolder) == games.end()) {
            games.push_back(gameFolder);
        }
    }

    // The file in the folder itself, nothing below it: one look, whatever
    // the budget. The folder's links are resolved, as those of the places
    // are, so that a file found again below a place is the same entry.
    void checkFolder(const std::string& folder) {
        if (const std::string resolved = folder.empty() ? folder : resolvedPath(folder);
            !resolved.empty()) {
            found(resolved, resolved);
        }
    }

    // The game folders and gameDepth levels below each; links are never
    // followed. Level by level across all of them, so that when the budget
    // ends the search, every game of every place had its upper levels (where
    // mod folders are) searched rather than a few games all of theirs.
    void searchGames(const std::vector<std::string>& games) {
        struct Pending {
            std::string folder;
            int level;
            std::size_t game; // index in `games`
        };
        std::deque<Pending> pending;
        for (std::size_t g = 0; g < games.size(); ++g) {
            pending.push_back({games[g], 0, g});
        }
        std::vector<FolderEntry> entries;
        for (; !pending.empty(); pending.pop_front()) {
            const Pending& p = pending.front();
            if (!list(p.folder, entries)) {
                continue;
            }
            for (const FolderEntry& e : entries) {
                if (e.kind == EntryKind::File && sameName(e.name, kConfigFileName)) {
                    found(p.folder, games[p.game]);
                } else if (e.kind == EntryKind::Folder && p.level < m_options.gameDepth &&
                           !sameName(e.name, kNeverEntered)) {
                    // Never more waiting than the cap lets be listed (the
                    // front one is listed already).
                    if (m_result.foldersVisited + pending.size() - 1 >= m_options.maxFolders) {
                        m_leftOut = true;
                        continue;
                    }
                    pending.push_back({join(p.folder, e.name), p.level + 1, p.game});
                }
            }
        }
    }

    // A game folder named by a launcher.
    void searchNamedGame(const std::string& place) {
        if (const std::string game = firstVisit(placeFrom(place)); !game.empty()) {
            m_games.push_back(game);
        }
    }

    // The folders in `folder`, added to the game folders.
    void addGamesIn(const std::string& folder) {
        std::vector<FolderEntry> entries;
        if (!list(folder, entries)) {
            return;
        }
        for (const FolderEntry& e : entries) {
            if (e.kind == EntryKind::Folder && !sameName(e.name, kNeverEntered)) {
                m_games.push_back(join(folder, e.name));
            }
        }
    }

    void searchPrefix(const std::string& place) {
        std::string prefix = firstVisit(placeFrom(place));
        if (prefix.empty()) {
            return;
        }
        if (!isFolder(join(prefix, "drive_c"))) {
            prefix = join(prefix, "pfx"); // Proton's, under Lutris or Heroic
            if (!isFolder(join(prefix, "drive_c"))) {
                return;
            }
        }
        m_result.places.winePrefixes.push_back(prefix);
        for (const std::string_view folder : kPrefixGameFolders) {
            addGamesIn(join(prefix, folder));
        }
        const std::string users = join(prefix, "drive_c/users");
        std::vector<FolderEntry> entries;
        if (list(users, entries)) {
            for (const FolderEntry& e : entries) {
                if (e.kind == EntryKind::Folder) {
                    addGamesIn(join(users, e.name));
                }
            }
        }
    }

    // The prefixes in `folder`, and with `levels` above 1 those one level
    // further down in the folders that are not prefixes.
    void searchPrefixesIn(const std::string& folder, int levels) {
        std::vector<FolderEntry> entries;
        if (!list(folder, entries)) {
            return;
        }
        for (const FolderEntry& e : entries) {
            const std::string child = join(folder, e.name);
            if (e.kind != EntryKind::Folder) {
                continue;
            }
            if (levels > 1 && !isFolder(join(child, "drive_c")) &&
                !isFolder(join(child, "pfx/drive_c"))) {
                searchPrefixesIn(child, levels - 1);
            } else {
                searchPrefix(child);
            }
        }
    }

    // The files of `folder` whose names end in `ending`.
    std::vector<std::string> filesIn(const std::string& folder, std::string_view ending) {
        std::vector<std::string> files;
        std::vector<FolderEntry> entries;
        if (list(folder, entries)) {
            for (const FolderEntry& e : entries) {
                if (e.kind == EntryKind::File && nameKey(e.name).ends_with(ending)) {
                    files.push_back(join(folder, e.name));
                }
            }
        }
        std::sort(files.begin(), files.end());
        return files;
    }

    // A launcher's file, or nothing when it is missing, unreadable or too
    // large.
    static std::string launcherFile(const std::string& path) {
        std::string bytes;
        return readSmallFile(path, kMaxLauncherFileSize, bytes) == 0 ? bytes : std::string();
    }

    void searchLutris(const std::string& folder) {
        for (const std::string& file : filesIn(folder, ".yml")) {
            const LutrisGame game = lutrisGame(launcherFile(file));
            searchPrefix(game.prefix);
            searchNamedGame(game.workingDir);
        }
    }

    void searchHeroic(const std::string& folder) {
        for (const HeroicFile& h : kHeroicFiles) {
            const std::string path = join(folder, h.path);
            std::vector<std::string> files{path};
            if (isFolder(path)) {
                files = filesIn(path, ".json");
            }
            for (const std::string& file : files) {
                for (const std::string& place : jsonStringValues(launcherFile(file), h.key)) {
                    h.prefixes ? searchPrefix(place) : searchNamedGame(place);
                }
            }
        }
    }

    // The library's steamapps folder (SteamApps in old installations), or "".
    static std::string steamApps(const std::string& library) {
        for (const std::string_view apps : {"steamapps", "SteamApps"}) {
            if (isFolder(join(library, apps))) {
                return join(library, apps);
            }
        }
        return {};
    }

    // A Steam installation: itself and the libraries its libraryfolders.vdf
    // lists, added to m_libraries.
    void addSteamRoot(const std::string& place) {
        const std::string root = firstVisit(placeFrom(place));
        if (root.empty()) {
            return;
        }
        std::vector<std::string> libraries{root};
        const std::string rootApps = steamApps(root);
        for (const std::string& list :
             {rootApps.empty() ? std::string() : join(rootApps, "libraryfolders.vdf"),
              join(root, "config/libraryfolders.vdf"), join(root, "config/config.vdf")}) {
            for (std::string& library : steamLibraryFolders(launcherFile(list))) {
                libraries.push_back(std::move(library));
            }
        }
        for (const std::string& library : libraries) {
            const std::string folder = resolvedPath(placeFrom(library));
            const std::string apps = folder.empty() ? std::string() : steamApps(folder);
            if (!apps.empty() &&
                std::find(m_libraries.begin(), m_libraries.end(), folder) == m_libraries.end()) {
                m_libraries.push_back(folder);
                m_steamApps.push_back(apps);
            }
        }
    }

    // Every library's games first, then its Proton prefixes (a game's prefix
    // may lie in another library than the game).
    void searchSteamLibraries() {
        for (std::size_t i = m_searchedLibraries; i < m_libraries.size(); ++i) {
            m_result.places.steamLibraries.push_back(m_libraries[i]);
            addGamesIn(join(m_steamApps[i], "common"));
        }
        std::vector<FolderEntry> entries;
        for (std::size_t i = m_searchedLibraries; i < m_libraries.size(); ++i) {
            const std::string compat = join(m_steamApps[i], "compatdata");
            if (!list(compat, entries)) {
                continue;
            }
            for (const FolderEntry& e : entries) {
                if (e.kind == EntryKind::Folder) {
                    searchPrefix(join(join(compat, e.name), "pfx"));
                }
            }
        }
        m_searchedLibraries = m_libraries.size();
    }

    void searchLinux() {
        for (const HomePlace& p : kLinuxPlaces) {
            if (p.kind != PlaceKind::SteamRoot) {
                searchSteamLibraries(); // once the Steam roots are all known
            }
            std::string place =
                p.environment.empty()
                    ? (m_options.home.empty() ? std::string() : join(m_options.home, p.belowHome))
                    : environment(p.environment);
            if (place.empty()) {
                continue;
            }
            switch (p.kind) {
            case PlaceKind::SteamRoot:
                addSteamRoot(place);
                break;
            case PlaceKind::Prefix:
                searchPrefix(place);
                break;
            case PlaceKind::Bottles:
                searchPrefixesIn(place, 1);
                break;
            case PlaceKind::HeroicPrefixes:
                searchPrefixesIn(place, 2);
                break;
            case PlaceKind::LutrisGames:
                searchLutris(place);
                break;
            case PlaceKind::HeroicConfig:
                searchHeroic(place);
                break;
            }
        }
        searchSteamLibraries();
    }

    void searchWindows() {
        bool steamInRegistry = false;
        for (const RegistryPlace& r : kSteamInRegistry) {
            std::string path;
            if (readRegistryText(r.root, std::string(r.key), std::string(r.value), path)) {
                steamInRegistry = true;
                addSteamRoot(path);
            }
        }
        if (!steamInRegistry) {
            addSteamRoot(join(environment("PROGRAMFILES(X86)"), "Steam"));
        }
        searchSteamLibraries();
        for (const std::string_view games : kGogGames) {
            for (const std::string& id :
                 registrySubkeys(RegistryRoot::LocalMachine, std::string(games))) {
                std::string path;
                if (readRegistryText(RegistryRoot::LocalMachine, std::string(games) + "\\" + id,
                                     "path", path)) {
                    searchNamedGame(path);
                }
            }
        }
        std::string epic;
        if (!readRegistryText(kEpicData.root, std::string(kEpicData.key),
                              std::string(kEpicData.value), epic)) {
            epic = join(environment("PROGRAMDATA"), "Epic/EpicGamesLauncher/Data");
        }
        for (const std::string& item : filesIn(join(withSlashes(epic), "Manifests"), ".item")) {
            for (const std::string& place :
                 jsonStringValues(launcherFile(item), "InstallLocation")) {
                searchNamedGame(place);
            }
        }
        for (const EnvironmentFolder& f : kWindowsGameFolders) {
            const std::string base = environment(f.environment);
            if (const std::string folder =
                    firstVisit(placeFrom(f.below.empty() ? base : join(base, f.below)));
                !folder.empty()) {
                addGamesIn(folder);
            }
        }
    }

    const LocateOptions& m_options;
    const Clock::time_point m_deadline;
    LocateResult m_result;
    std::set<std::string> m_places; // the places named by launchers, resolved
    std::set<std::string> m_listed; // every folder listed
    std::set<std::string> m_files;  // every file found
    // The game folders of every place, in search order, searched last.
    std::vector<std::string> m_games;
    bool m_leftOut = false; // folders left out for the cap before they were listed
    std::vector<std::string> m_libraries;
    std::vector<std::string> m_steamApps; // each library's steamapps folder
    std::size_t m_searchedLibraries = 0;
};

} // namespace

LocateResult locateConfigFiles(const LocateOptions& options) {
    return Search(options).run();
}

LocateOptions locateOptions(const std::string& rememberedFolder) {
    LocateOptions options;
    std::string here = fullPath(".");
    if (here.size() > 1 && here.ends_with('/')) {
        here.pop_back();
    }
    options.currentFolder = here;
    options.rememberedFolder = rememberedFolder;
    options.home = environmentValue(kWindows ? "USERPROFILE" : "HOME");
    for (const EnvironmentFolder& e : kEnvironment) {
        std::string value = environmentValue(std::string(e.environment));
        if (value.empty()) {
            value = kWindows ? std::string(e.below) : std::string();
        }
        if (!value.empty()) {
            options.environment.emplace_back(e.environment, std::move(value));
        }
    }
    return options;
}

} // namespace vyx
