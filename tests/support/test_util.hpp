// Small helpers every test shares: whole-file bytes, the example file,
// scratch folders, setting rows by key and text replacement.
#pragma once

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <iterator>
#include <random>
#include <string>
#include <string_view>

#include <gtest/gtest.h>

#include "core/settings.hpp"
#include "tests/support/files.hpp"

namespace vyx::test {

inline std::string example() {
    return readBytes(VYX_EXAMPLE);
}

// The row of a setting key of the table.
inline std::size_t settingId(std::string_view key) {
    const auto s = findSetting(key);
    EXPECT_TRUE(s) << key;
    return s.value_or(0);
}

// `s` with the first `from` replaced by `to`; a missing `from` fails the test.
inline std::string replaced(std::string s, std::string_view from, std::string_view to) {
    const auto at = s.find(from);
    EXPECT_NE(at, std::string::npos) << from;
    return at == std::string::npos ? s : s.replace(at, from.size(), to);
}

// A fresh folder under the system's temporary folder, removed at the end.
class TempDir {
public:
    TempDir() {
        // mkdtemp's way, with standard calls only (Windows has no mkdtemp):
        // a random name, taken only if no folder has it yet.
        const std::filesystem::path base = std::filesystem::temp_directory_path();
        std::random_device random;
        for (;;) {
            char name[32];
            std::snprintf(name, sizeof name, "vyx-test-%08x", static_cast<unsigned>(random()));
            if (std::filesystem::create_directory(base / name)) {
                m_path = base / name;
                return;
            }
        }
    }
    ~TempDir() {
        std::error_code ec;
        std::filesystem::permissions(m_path, std::filesystem::perms::owner_all,
                                     std::filesystem::perm_options::add, ec);
        std::filesystem::remove_all(m_path, ec);
    }
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    const std::filesystem::path& path() const { return m_path; }
    std::filesystem::path operator/(const std::string& name) const { return m_path / name; }
    std::string config() const { return (m_path / "vyxConfig.xml").string(); }

    std::size_t entries() const {
        return static_cast<std::size_t>(std::distance(std::filesystem::directory_iterator(m_path),
                                                      std::filesystem::directory_iterator()));
    }

private:
    std::filesystem::path m_path;
};

} // namespace vyx::test
