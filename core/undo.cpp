/*
 * Records the session's value changes as steps and plays them backwards or forwards. A reported
 * change reaches changed(), which opens a new step, joins the open group's step or extends the
 * last typed one; typed() has to come just before the change it announces. undo() and redo() share
 * replay(), which writes through the session while changed() ignores the reports. dropped() takes
 * an element's settings out of both stacks.
 */
#include "core/undo.hpp"

#include <algorithm>

#include "core/settings.hpp"

namespace vyx {

UndoHistory::Group::Group(UndoHistory& history) : m_history(history) {
    // Only the outermost group starts afresh; a nested one finds the count above zero and adds to
    // the same step.
    if (m_history.m_groups++ == 0) {
        m_history.m_groupStarted = false;
        m_history.m_typing = false;
    }
}

UndoHistory::Group::~Group() {
    --m_history.m_groups;
}

void UndoHistory::changed(std::size_t setting, std::string_view before, std::string_view after) {
    const bool typed = m_typedNext == setting;
    // Used up even by a change that is ignored below, so an old mark cannot make a later change
    // count as typed.
    m_typedNext = kNone;
    if (m_replaying || before == after) {
        return;
    }
    m_redo.clear();
    if (m_groups > 0 && m_groupStarted) {
        Step& step = m_undo.back();
        const auto same = std::ranges::find(step, setting, &Change::setting);
        if (same != step.end()) {
            // The first `before` stays: 1 to 2 and then 2 to 5 in one group is kept as 1 to 5.
            same->after = after;
        } else {
            step.push_back({setting, std::string(before), std::string(after)});
        }
        return;
    }
    // m_typing is true only while a one-change typed step is on top, so back().front() exists
    // here.
    if (m_groups == 0 && typed && m_typing && m_undo.back().front().setting == setting) {
        Change& change = m_undo.back().front();
        change.after = after;
        if (change.after == change.before) {
            // Typed back to where it started: no step at all.
            m_undo.pop_back();
            m_typing = false;
        }
        return;
    }
    m_undo.push_back({{setting, std::string(before), std::string(after)}});
    m_groupStarted = m_groups > 0;
    m_typing = m_groups == 0 && typed;
}

void UndoHistory::dropped(Line line) {
    for (std::vector<Step>* steps : {&m_undo, &m_redo}) {
        for (Step& step : *steps) {
            std::erase_if(step,
                          [line](const Change& c) { return kSettings[c.setting].line == line; });
        }
        std::erase_if(*steps, [](const Step& step) { return step.empty(); });
    }
    m_typing = false;
    // The group's step may just have been erased; a group still alive then opens a new one at its
    // next change.
    m_groupStarted = false;
}

void UndoHistory::typed(std::size_t setting) {
    m_typedNext = setting;
}

void UndoHistory::endTyping() {
    m_typing = false;
}

std::vector<std::size_t> UndoHistory::undo(Session& session) {
    return replay(session, m_undo, m_redo, true);
}

std::vector<std::size_t> UndoHistory::redo(Session& session) {
    return replay(session, m_redo, m_undo, false);
}

namespace {

// Puts `value` into the setting as a user change; the file's own value drops
// the pending change instead, so that a value the file holds goes back
// unchecked and no longer counts as a change.
bool put(Session& session, std::size_t setting, const std::string& value) {
    if (session.captured(kSettings[setting].line) &&
        session.fileValue(setting).value_or(std::string_view()) == value) {
        return session.revert(setting);
    }
    return session.setValue(setting, value);
}

} // namespace

std::vector<std::size_t> UndoHistory::replay(Session& session, std::vector<Step>& from,
                                             std::vector<Step>& to, bool back) {
    m_typing = false;
    m_typedNext = kNone;
    // Without this the writes below would be recorded as new changes and clear the redo stack in
    // the middle of the move.
    m_replaying = true;
    std::vector<std::size_t> changed;
    while (!from.empty() && changed.empty()) {
        Step step = std::move(from.back());
        from.pop_back();
        Step done;
        const auto apply = [&](const Change& c) {
            const std::string& now = back ? c.after : c.before;
            if (session.value(c.setting) == now &&
                put(session, c.setting, back ? c.before : c.after)) {
                changed.push_back(c.setting);
                done.push_back(c);
            }
        };
        if (back) {
            std::for_each(step.rbegin(), step.rend(), apply);
            // Undo applies the last change first; turning both lists round gives back the step's
            // own order, which a later redo runs in.
            std::reverse(done.begin(), done.end());
            std::reverse(changed.begin(), changed.end());
        } else {
            std::ranges::for_each(step, apply);
        }
        // Only the changes that took effect move over, so the opposite direction never touches a
        // setting that was passed over.
        if (!done.empty()) {
            to.push_back(std::move(done));
        }
    }
    m_replaying = false;
    return changed;
}

} // namespace vyx
