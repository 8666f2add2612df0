// A fake home for the search of vyxConfig.xml: a temporary folder with a
// home in it and places outside the home (other disks), built by the tests.
#pragma once

#include <chrono>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "core/locate.hpp"
#include "tests/support/test_util.hpp"

namespace vyx::test {

// A temporary folder with a home in it and places outside the home (other
// disks).
class Fake {
public:
    std::filesystem::path home() const { return m_dir / "home"; }
    std::filesystem::path path(const std::string& relative) const { return m_dir / relative; }

    std::filesystem::path folder(const std::string& relative) const {
        std::filesystem::create_directories(path(relative));
        return path(relative);
    }

    void file(const std::string& relative, std::string_view bytes) const {
        std::filesystem::create_directories(path(relative).parent_path());
        writeBytes(path(relative), bytes);
    }

    // vyxConfig.xml in the folder, last changed `hoursAgo` hours ago.
    void config(const std::string& folderRelative, int hoursAgo = 1) const {
        const std::filesystem::path file = folder(folderRelative) / "vyxConfig.xml";
        writeBytes(file, "<config/>");
        std::filesystem::last_write_time(file, std::filesystem::file_time_type::clock::now() -
                                                   std::chrono::hours(hoursAgo));
    }

    std::string text(const std::string& relative) const { return path(relative).string(); }

    LocateOptions options() const {
        LocateOptions o;
        o.home = home().string();
        return o;
    }

    // The paths found, relative to the fake's folder, newest first.
    std::vector<std::string> found(const LocateResult& r) const {
        std::vector<std::string> paths;
        for (const FoundFile& f : r.files) {
            paths.push_back(
                std::filesystem::path(f.path).lexically_relative(m_dir).generic_string());
        }
        return paths;
    }

private:
    TempDir m_temp;
    std::filesystem::path m_dir = std::filesystem::canonical(m_temp.path());
};

} // namespace vyx::test
