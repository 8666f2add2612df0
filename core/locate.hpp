// Finding vyxConfig.xml where players have it: the working folder, the
// remembered folder, and the folders where launchers (Steam and its Proton
// prefixes, Wine, Bottles, Lutris, Heroic, GOG, Epic) keep games.
//
// The search only looks: it never reads a configuration file's contents,
// never writes anything and never follows a link out of the folder it
// searches. It stops at its time budget or its cap on folders visited,
// whichever comes first, and returns what it found by then.
#pragma once

#include <chrono>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace vyx {

// One vyxConfig.xml found. Paths have '/' between the names on every system
// (C:/Games/... on Windows).
struct FoundFile {
    std::string path;   // absolute, UTF-8
    std::string folder; // the folder that holds it, absolute, UTF-8
    std::uint64_t size = 0;
    std::int64_t modified = 0; // modification time, nanoseconds since 1970 (UTC)
    // The game folder it was found in or below (a folder of steamapps/common,
    // of a prefix's Program Files, one a launcher names; for the current and
    // the remembered folder, that folder): `folder` or a folder above it.
    std::string gameFolder;
};

// Where a search looks, and how long it may take. The environment and the
// home folder are given, not read, so that tests can build a fake home.
struct LocateOptions {
    std::string currentFolder;    // looked in first ("" for none)
    std::string rememberedFolder; // looked in second ("" for none)
    std::string home;             // the user's home folder ("" for none)
    // Environment values that name places: STEAM_DIR, WINEPREFIX (Linux);
    // LOCALAPPDATA, PROGRAMFILES, PROGRAMFILES(X86), PROGRAMDATA, SYSTEMDRIVE
    // (Windows; C:\Games is SYSTEMDRIVE's Games).
    std::vector<std::pair<std::string, std::string>> environment;
    std::chrono::milliseconds budget{2000};
    // Folders listed at most: a Steam library of 300 games holds about
    // 110,000 within three levels of the games' folders.
    std::size_t maxFolders = 100000;
    int gameDepth = 3; // levels searched below each game folder
};

// The places a search found on the way, for a file dialog's sidebar.
struct LocatePlaces {
    std::vector<std::string> steamLibraries; // absolute, in search order, no duplicates
    std::vector<std::string> winePrefixes;   // absolute, in search order, no duplicates
    // The gameFolder of each file found, in search order, no duplicates.
    std::vector<std::string> gameFolders;
};

struct LocateResult {
    std::vector<FoundFile> files; // newest first; one entry per file, however reached
    LocatePlaces places;
    std::size_t foldersVisited = 0;
    // The budget or the folder cap ended the search. The game folders of
    // every place are searched together, level by level, so that what is
    // left out is the deepest levels first.
    bool stoppedEarly = false;
};

// The search. The options of the running program come from locateOptions().
LocateResult locateConfigFiles(const LocateOptions& options);

// The options for this process: its working folder, the user's home and the
// environment values above; the remembered folder is the caller's.
LocateOptions locateOptions(const std::string& rememberedFolder);

} // namespace vyx
