// Small tolerant readers of the files in which launchers say where games and
// Wine prefixes are: Valve's KeyValues text (libraryfolders.vdf), the game
// files of Lutris (YAML) and the JSON of Heroic and Epic. Each reads only the
// few keys the search needs, from text of at most kMaxLauncherFileSize bytes,
// and gives nothing for text it cannot make sense of; no input makes it fail
// otherwise.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace vyx {

// Larger launcher files are not read at all.
inline constexpr std::size_t kMaxLauncherFileSize = 1u << 20; // 1 MiB

// The library folders of a libraryfolders.vdf, in the file's order: the
// current form ("libraryfolders" { "0" { "path" "…" … } … }), the old one
// ("LibraryFolders" { "1" "D:\\SteamLibrary" … }) and the BaseInstallFolder_N
// values of an old config.vdf. Keys are compared without regard to case;
// "//" starts a comment to the end of the line; in quoted text a backslash
// takes the next character as it is (\n and \t stand for a line feed and a
// tab). Unbalanced braces or an unterminated quote: nothing.
std::vector<std::string> steamLibraryFolders(std::string_view vdf);

// A Lutris game file's `prefix` and `working_dir` under its top-level `game:`
// key (plain, single- or double-quoted scalars); "" for one that is absent.
struct LutrisGame {
    std::string prefix;
    std::string workingDir;
};
LutrisGame lutrisGame(std::string_view yaml);

// Every string value of `key` in JSON text, wherever the key stands, in the
// text's order, with the JSON escapes decoded. The rest of the text is not
// checked; a value with a broken escape is left out.
std::vector<std::string> jsonStringValues(std::string_view json, std::string_view key);

} // namespace vyx
