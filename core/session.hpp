// The editing session: both documents, the captured element texts and every
// setting value, with the three operations the editor and the command line
// drive it by: a refresh pass, a user change and Save.
#pragma once

#include <array>
#include <bitset>
#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "core/document.hpp"
#include "core/edited_pieces.hpp"
#include "core/file_store.hpp"
#include "core/settings.hpp"
#include "core/templates.hpp"

namespace vyx {

class BackupStore;

inline constexpr std::string_view kConfigFileName = "vyxConfig.xml";
// How often a save starts again when another program changed the file
// between its read and its write.
inline constexpr int kSaveAttempts = 20;

// Told of the user's changes as they happen, with the value each replaced,
// and of the elements whose pending changes a pass dropped because another
// program changed them in the file: what an undo history needs.
class ChangeRecorder {
public:
    virtual ~ChangeRecorder() = default;
    virtual void changed(std::size_t setting, std::string_view before, std::string_view after) = 0;
    virtual void dropped(Line line) = 0;
};

class Session {
public:
    explicit Session(std::string path = std::string(kConfigFileName));

    // One refresh pass: read the file, fill the templates from the setting
    // values, rewrite the captured element texts, capture anew from the file
    // and read every value back from the edited document.
    // Missing: nothing else happened. Unreadable: the pass ran on the file
    // document of the last good read.
    FileStatus pass();

    // Writes the file as the next pass would build it from the values as they
    // are now: the file is read again, the templates are filled and the
    // element texts captured by the latest pass are replaced. The read and the
    // write happen under the save lock, and are done again when another
    // program changed the file in between. Before any pass has read the file:
    // NotRead, or the latest pass's read failure.
    FileStatus save();

    // The command line's save of its changes. Under the save lock, a pass on
    // the file as it is now (nothing pending from earlier: every value comes
    // from the file), then the changes as user changes, then the text the next
    // pass would build from them. That text is written only when each change
    // reads back from it exactly; otherwise nothing is written, `notApplied`
    // lists the changes that would not hold with what the text would give
    // (or whose element the file lacks), and the result is NotApplied.
    // NoSettings when the file holds none of the known elements. Done again
    // when another program changed the file between the read and the write.
    struct Change {
        std::size_t setting;
        std::string_view value;
    };
    struct ReadBack {
        std::size_t setting;
        bool elementMissing; // the file has no element of this setting's line
        bool found;
        std::string value;
    };
    // With `preview`, nothing is written: the text that would be is stored there.
    FileStatus saveChanges(std::span<const Change> changes, std::vector<ReadBack>& notApplied,
                           std::string* preview = nullptr);

    // The text save() would write now, built the same way; writes nothing.
    FileStatus textToSave(std::string& text) const;

    // Where a save keeps the file's previous bytes before replacing them; a
    // failure to keep them stops the save. None (the default): no backup.
    void setBackups(const BackupStore* backups) { m_backups = backups; }
    const BackupStore* backups() const { return m_backups; }

    // A user change. Refused (false, nothing changes) when the text is unsafe.
    bool setValue(std::size_t setting, std::string_view value);
    // Called after every accepted user change.
    void setChangeListener(std::function<void(std::size_t setting)> listener) {
        m_changeListener = std::move(listener);
    }
    // Told of every user change (setValue, revert) and of dropped elements;
    // none by default. Shared: a window that records may go first.
    void setRecorder(std::shared_ptr<ChangeRecorder> recorder) { m_recorder = std::move(recorder); }

    // Drops the setting's pending change, a user change too: the value becomes
    // the file's again (the captured element's, as it stands, checked or not).
    // False, and nothing changes, when the latest pass captured no element of
    // its line.
    bool revert(std::size_t setting);

    // A first pass on `text` in place of the file: nothing pending from
    // earlier, nothing rewritten, every value the text's. Writes nothing.
    void readText(std::string text);

    // Pending changes: user changes to an element the file holds that the
    // file does not have yet. A setting's value in the file is its value in
    // the element text the latest pass captured; nothing when that element
    // or attribute is not there.
    std::optional<std::string_view> fileValue(std::size_t setting) const;
    bool pending(std::size_t setting) const;
    std::size_t pendingCount() const;
    // Pending changes that passes dropped since the last user change because
    // another program changed their element in the file (its captured text
    // was gone, so the pass took that element's values from the file).
    const std::vector<std::size_t>& droppedChanges() const { return m_dropped; }

    // Results of the latest pass.
    const std::string& value(std::size_t setting) const { return m_values[setting]; }
    bool found(std::size_t setting) const { return m_found[setting]; }
    bool swatchFound(std::size_t setting) const { return m_swatchFound[setting]; }
    const std::string& swatchDigits(std::size_t setting) const { return m_swatch[setting]; }
    bool captured(Line line) const { return !capturedText(line).empty(); }
    const std::string& capturedText(Line line) const {
        return m_captured[static_cast<std::size_t>(line)];
    }

    // The latest pass captured the element text of at least one line.
    bool capturedAny() const { return m_capturedAny; }
    // True once a pass has read the file.
    bool hasRead() const { return m_hasRead; }
    const Document& fileDocument() const { return m_file; }
    // The file with the known elements regenerated, as the latest pass built it.
    const Document& editedDocument() const;
    const std::string& path() const { return m_path; }

private:
    // save(), or with `preview` the text it would write, without writing.
    FileStatus saveOrPreview(std::string* preview) const;
    // One read-modify-write under the save lock: `rebuild` turns the text read
    // into the document to write, or refuses with its status.
    using Rebuild = std::function<FileStatus(std::string&& text, Document& edited)>;
    FileStatus lockedSave(const Rebuild& rebuild, std::string* preview) const;
    std::array<std::string, kLineCount> fillLines() const;
    // The filled lines and the captured texts, as the rewriting chain takes them.
    struct ChainInput {
        explicit ChainInput(const Session& session);
        ChainInput(const ChainInput&) = delete;
        ChainInput& operator=(const ChainInput&) = delete;
        std::array<std::string, kLineCount> filled;
        std::array<std::string_view, kLineCount> captured{};
        std::array<std::string_view, kLineCount> lines{};
    };
    Document rewrite(const Document& file) const;
    // Builds the edited document, captures from the file and reads the values
    // back; true when it changed a captured text, a value or what was found.
    bool rewriteCaptureAndRead();
    // The captures of this pass kept for the next; true when one changed.
    bool keepCaptures(const std::array<std::string_view, kLineCount>& captured);
    // The values and swatch digits read from each line's element texts; true
    // when a value or what was found changed.
    bool readValues(const ElementTexts& elements);
    // The user change of `setting` to `value`, told to the recorder and the
    // listener; `changed`: the value is the user's, not the file's.
    void userChange(std::size_t setting, std::string_view value, bool changed);

    std::string m_path;
    Document m_file;
    EditedPieces m_edited;
    bool m_hasRead = false;
    FileStatus m_lastRead;      // of the latest pass
    bool m_settled = false;     // the latest pass changed nothing: see pass()
    bool m_capturedAny = false; // the latest pass captured some element text
    std::array<std::string, kLineCount> m_captured;
    std::array<std::string, kSettingCount> m_values;
    std::array<bool, kSettingCount> m_found{};
    std::array<std::string, kSettingCount> m_swatch;
    std::array<bool, kSettingCount> m_swatchFound{};
    std::bitset<kSettingCount> m_changed; // the user has set these
    std::vector<std::size_t> m_dropped;
    std::function<void(std::size_t)> m_changeListener;
    std::shared_ptr<ChangeRecorder> m_recorder;
    const BackupStore* m_backups = nullptr;
};

} // namespace vyx
