// The steps a save is made of on one system, in the words of the save's
// policy (safe_save.cpp), which decides the order and what each outcome
// means. Each platform's file store implements them once; a new platform is
// one more implementation of this class, and the policy stays as it is.
#pragma once

#include "core/file_store.hpp"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

namespace vyx::save {

// What making or filling the temporary file came to.
enum class Made {
    Done,    // the step did its part
    InPlace, // no new file can stand for the old one here: write the old file in place
    Failed,  // the status says why
};

// What replacing the old file by the temporary file came to.
enum class Replaced {
    Done,      // the new file has the old one's name
    InUse,     // another program holds the old file open: try again, then write in place
    InPlace,   // the name cannot be given to a new file, but the file may be written
    OtherKind, // this kind of temporary file cannot be named here: make the next kind
    Failed,    // the status says why
};

// One save (or one dry run of its checks) on one system. The object holds
// what the steps share: the file found, the temporary file, the guards.
class Steps {
public:
    virtual ~Steps() = default;

    // Finds the file that a save of `path` replaces (the final target of a
    // link) and looks at it: ok, or Missing, NotRegular, Unwritable.
    virtual FileStatus find(const std::string& path) = 0;
    // Keeps the file size limit from ending the program until the object is
    // gone: a write past it fails instead.
    virtual void guardSizeLimit() = 0;
    // The refusals before anything is written: a read-only file, or one the
    // caller may not write.
    virtual FileStatus mayWrite() = 0;
    // The stamp of the file found, and whether it has other names (hard
    // links) that would keep the old bytes if a new file took this one.
    virtual const FileStamp& stamp() const = 0;
    virtual bool hasOtherNames() const = 0;
    // True when `expected` is null or the name still names that version.
    virtual bool stillAsRead(const FileStamp* expected) = 0;

    // Writing in place: whether a text of `size` bytes fits the file size
    // limit, and the write itself (which checks the stamp on the file it
    // opened, and puts the old bytes back when it fails).
    virtual bool sizeLimitHolds(std::uint64_t size) const = 0;
    virtual FileStatus writeInPlace(std::string_view text, const FileStamp* expected) = 0;

    // The temporary file: made beside the target, given what the old file
    // carries (owner, group, permissions, attributes, access rules), filled
    // with the text and synced; then renamed over the target, with the
    // target's folder synced. `discardTemporary` removes whatever of it is
    // left and may be called at any time.
    virtual Made createTemporary(FileStatus& s) = 0;
    virtual Made carryOver(FileStatus& s) = 0;
    virtual FileStatus fillTemporary(std::string_view text) = 0;
    virtual Replaced replace(FileStatus& s) = 0;
    virtual void syncReplaced() = 0;
    virtual void discardTemporary() = 0;
    // After the `attempt`th replace found the file in use: waits a moment and
    // says whether to try again.
    virtual bool waitBeforeRetry(int attempt) = 0;
};

// The steps of the system the engine is built for.
std::unique_ptr<Steps> platformSteps();

} // namespace vyx::save
