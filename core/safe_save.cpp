// The policy of a save, the same on every system: which checks refuse it,
// when the old file is written in place instead of replaced, and which
// outcomes of the replace mean what. The steps themselves are the platform's
// (save_steps.hpp); what each promises is told at writeFileSafely in
// file_store.hpp.
#include "core/file_store.hpp"
#include "core/save_steps.hpp"

#include <cerrno>

namespace vyx {

namespace {

using save::Made;
using save::Replaced;
using save::Steps;

// The checks before anything is written, shared by a save and its dry run.
FileStatus opening(Steps& steps, const std::string& path, bool saving) {
    FileStatus s = steps.find(path);
    if (!s.ok()) {
        return s;
    }
    if (saving) {
        steps.guardSizeLimit();
    }
    return steps.mayWrite();
}

// A write in place that the file size limit would stop halfway would leave a
// mix: what the limit cannot hold is refused before the file is touched.
FileStatus inPlace(Steps& steps, std::string_view text, const FileStamp* expected) {
    if (!steps.sizeLimitHolds(text.size())) {
        return {FileError::Unwritable, EFBIG, "write"};
    }
    return steps.writeInPlace(text, expected);
}

// Makes the temporary file whole: created, given what the old file carries,
// filled and synced. Done, or InPlace / Failed with nothing left.
Made makeTemporary(Steps& steps, std::string_view text, FileStatus& s) {
    Made made = steps.createTemporary(s);
    if (made == Made::Done) {
        made = steps.carryOver(s);
    }
    if (made == Made::Done) {
        s = steps.fillTemporary(text);
        made = s.ok() ? Made::Done : Made::Failed;
    }
    if (made != Made::Done) {
        steps.discardTemporary();
    }
    return made;
}

// Renames the temporary file over the target while the target is still the
// version read, trying again for a while when another program holds it.
// Changed is told by `changed`.
Replaced replaceUnchanged(Steps& steps, const FileStamp* expected, FileStatus& s, bool& changed) {
    for (int attempt = 0;; ++attempt) {
        if (!steps.stillAsRead(expected)) {
            changed = true;
            return Replaced::Failed;
        }
        const Replaced r = steps.replace(s);
        if (r != Replaced::InUse || !steps.waitBeforeRetry(attempt)) {
            return r;
        }
    }
}

FileStatus throughTemporary(Steps& steps, std::string_view text, const FileStamp* expected) {
    for (;;) {
        FileStatus s;
        const Made made = makeTemporary(steps, text, s);
        if (made != Made::Done) {
            return made == Made::InPlace ? inPlace(steps, text, expected) : s;
        }
        bool changed = false;
        const Replaced r = replaceUnchanged(steps, expected, s, changed);
        if (r == Replaced::Done) {
            // The rename is durable once the folder is synced; the new bytes
            // are in place either way, so a failure here is no lost save.
            steps.syncReplaced();
            return {};
        }
        steps.discardTemporary();
        switch (r) {
        case Replaced::OtherKind:
            continue;
        case Replaced::InPlace:
            // A bind-mounted file, another user's file in a sticky folder, a
            // file on another device: the name cannot be given to a new
            // file, but the file may be written.
            return inPlace(steps, text, expected);
        case Replaced::InUse:
            // A program holds the file open: it may share it for writing (the
            // C runtime's default), and then it is written in place. If it
            // does not, nothing can be written: busy.
            s = inPlace(steps, text, expected);
            if (s.error == FileError::Unwritable && s.sysError == EACCES) {
                return {FileError::Busy, EBUSY, "rename"};
            }
            return s;
        case Replaced::Done:
        case Replaced::Failed:
            break;
        }
        return changed ? FileStatus{FileError::Changed, 0, "stat"} : s;
    }
}

} // namespace

FileStatus checkWritable(const std::string& path) {
    const auto steps = save::platformSteps();
    return opening(*steps, path, false);
}

FileStatus writeFileSafely(const std::string& path, std::string_view text,
                           const FileStamp* expected) {
    // What could not be read back is not written.
    if (text.size() > kMaxFileSize) {
        return {FileError::TooLarge, EFBIG, "write"};
    }
    const auto steps = save::platformSteps();
    if (FileStatus s = opening(*steps, path, true); !s.ok()) {
        return s;
    }
    if (expected != nullptr && steps->stamp() != *expected) {
        return {FileError::Changed, 0, "stat"};
    }
    // Another name of the file would keep the old bytes if a new file took
    // this one's name.
    if (steps->hasOtherNames()) {
        return inPlace(*steps, text, expected);
    }
    return throughTemporary(*steps, text, expected);
}

} // namespace vyx
