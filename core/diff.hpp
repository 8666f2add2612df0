// A unified diff of two texts, as `diff -u` prints it: three lines of
// context, hunks joined when their context meets, and every line shown with
// the line end it has in its text (CR LF, LF, or none on a last line, which
// is marked "\ No newline at end of file").
#pragma once

#include <string>
#include <string_view>

#include "core/file_store.hpp"

namespace vyx {

class Session;

inline constexpr std::size_t kDiffContext = 3;

// Empty when the texts are equal; otherwise the "--- " and "+++ " header
// lines with the two names, then the hunks.
std::string unifiedDiff(std::string_view before, std::string_view after,
                        std::string_view beforeName, std::string_view afterName);

// The diff of the file at `path` as it is on disk (its bytes, read through
// the file store as a save reads them) against `after`, the new side named
// "vyxConfig.xml (`afterName`)".
FileStatus fileDiff(const std::string& path, std::string_view after, std::string_view afterName,
                    std::string& diff);

// The diff of the session's file as it is on disk against the text
// Session::save() would write now; the new side is named "vyxConfig.xml
// (`after`)". Writes nothing.
FileStatus saveDiff(const Session& session, std::string_view after, std::string& diff);

} // namespace vyx
