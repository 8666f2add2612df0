// The user's changes in the window as steps to take back and do again. A step
// is one user action: a pick, a check, a colour, a typed value, a setting put
// back to the file's value or to its default, or a reset of every setting.
// Each change of a step is a setting with the value before and after it.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "core/session.hpp"

namespace vyx {

class UndoHistory final : public ChangeRecorder {
public:
    struct Change {
        std::size_t setting;
        std::string before;
        std::string after;
    };
    using Step = std::vector<Change>;

    // While one lives, every change recorded joins one step.
    class Group {
    public:
        explicit Group(UndoHistory& history);
        ~Group();
        Group(const Group&) = delete;
        Group& operator=(const Group&) = delete;

    private:
        UndoHistory& m_history;
    };

    // The session's changes. A change that keeps the value is none.
    void changed(std::size_t setting, std::string_view before, std::string_view after) override;
    // Another program changed the element of a pending change: every step of
    // the element's settings goes, in both directions.
    void dropped(Line line) override;

    // The next change of `setting` is typed text. Typed changes of one setting
    // in a row are one step, until endTyping() or a change of another kind.
    void typed(std::size_t setting);
    void endTyping();

    bool canUndo() const { return !m_undo.empty(); }
    bool canRedo() const { return !m_redo.empty(); }
    // Takes back the latest step through `session`, or does again the latest
    // step taken back: the settings whose values changed, in the order the
    // step changed them. A change whose setting no longer holds the value the
    // step left (the file gave it another since) is passed over, and a step
    // with nothing left to change is dropped for the one before it. Empty when
    // no step changed anything.
    std::vector<std::size_t> undo(Session& session);
    std::vector<std::size_t> redo(Session& session);

    const std::vector<Step>& undoSteps() const { return m_undo; }
    const std::vector<Step>& redoSteps() const { return m_redo; }

private:
    // Moves steps from `from` to `to`, applying each back (undo) or again.
    std::vector<std::size_t> replay(Session& session, std::vector<Step>& from,
                                    std::vector<Step>& to, bool back);

    static constexpr std::size_t kNone = static_cast<std::size_t>(-1);
    std::vector<Step> m_undo;
    std::vector<Step> m_redo;
    int m_groups = 0;            // Groups alive
    bool m_groupStarted = false; // the outermost Group has its step on m_undo
    bool m_replaying = false;    // the session's changes come from undo or redo
    std::size_t m_typedNext = kNone;
    bool m_typing = false; // the last step is typed text that further typing joins
};

} // namespace vyx
