// Backups of the configuration file: before a save replaces the file, its
// previous bytes are kept in the user's state folder, so that a bad save can
// be taken back. Each backup is one file named by the configuration file's
// full path and the time of the save; the newest 20 of each file are kept.
//
// A backup is written and its folder handled through the file store's plain
// calls; listing and reading backups back use std::filesystem and the C
// library's streams.
#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/file_store.hpp"

namespace vyx {

inline constexpr std::size_t kBackupsKept = 20;

// A path from UTF-8 text, and a path's UTF-8 text. std::filesystem turns
// plain char strings into paths by the C library's locale on Windows, where
// UTF-8 text outside ASCII would become other characters (or fail): names
// cross between the engine and std::filesystem through these.
inline std::filesystem::path pathFromUtf8(std::string_view utf8) {
    return std::filesystem::path(std::u8string(utf8.begin(), utf8.end()));
}
inline std::string utf8Of(const std::filesystem::path& path) {
    const std::u8string u = path.u8string();
    return std::string(u.begin(), u.end());
}

struct Backup {
    std::filesystem::path file;
    std::string time; // local time of the save, "2026-12-22 06:30:12"
    std::uintmax_t size = 0;
};

// The backup folder: $XDG_STATE_HOME/vyx-editor/backups, where XDG_STATE_HOME
// is unset or not absolute ~/.local/state; %LOCALAPPDATA%\vyx-editor\backups
// on Windows. Nothing when neither variable names a folder.
std::optional<std::filesystem::path> defaultBackupFolder();
// The same as UTF-8 text, made without std::filesystem on POSIX systems.
std::optional<std::string> defaultBackupFolderText();

// VYX_NO_BACKUP=1 in the environment turns the backups off.
bool backupsOffInEnvironment();

class BackupStore {
public:
    explicit BackupStore(const std::filesystem::path& folder) : m_folder(utf8Of(folder)) {}
    // `folder` in UTF-8.
    explicit BackupStore(std::string folder) : m_folder(std::move(folder)) {}
    std::filesystem::path folder() const { return pathFromUtf8(m_folder); }

    // Keeps the bytes the file at `configPath` holds now as its newest
    // backup, unless they equal `replacement` (a save that changes nothing
    // needs no way back), then removes all but the newest 20. The backup is
    // complete under its own name, or absent, when this returns; a failure
    // names the call and errno (error NoBackup).
    FileStatus keep(const std::string& configPath, std::string_view replacement) const;
    // The same with the bytes the file holds now, as the caller read them
    // under the save lock (the save's stamp check makes sure they are still
    // the bytes it replaces).
    FileStatus keep(const std::string& configPath, std::string_view current,
                    std::string_view replacement) const;

    // The backups of the file at `configPath`, newest first.
    std::vector<Backup> list(const std::string& configPath) const;

    // The file name part every backup of `configPath` starts with: its full
    // path with '!' doubled and each '/' written as '!', then '@'.
    static std::string namePrefix(const std::string& configPath);

private:
    std::string m_folder; // UTF-8, as the file store takes it
};

// Puts the bytes of `backup` back as the file at `configPath`, through the
// safe save, keeping what it replaces in `keepCurrent` first when given.
FileStatus restoreBackup(const std::string& configPath, const Backup& backup,
                         const BackupStore* keepCurrent);

// Reads a whole file as it is on disk (no line-end change). False when it
// cannot be opened or read.
bool readFileBytes(const std::filesystem::path& file, std::string& bytes);

} // namespace vyx
