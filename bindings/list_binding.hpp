// An attribute on an editable drop-down list. The list shows the setting
// value (the percentage, for the transparency); which user actions change the
// value is per list: a picked item always, typed text for some.
#pragma once

#include <QString>
#include <string_view>

#include "bindings/binding.hpp"
#include "core/settings.hpp"

class QComboBox;

namespace vyx::ui {

class SafeTextValidator;

enum class Takes { Picked, PickedAndTyped };

struct ListSpec {
    SettingKey setting;
    int visibleRows; // rows the opened list shows at most
    Takes takes;
};

class ListBinding final : public Binding {
    Q_OBJECT
public:
    ListBinding(Session& session, std::size_t setting, const ListSpec& spec, QComboBox* list);

    // Puts the pass's value into the edit field and selects it, unless the
    // field already shows it: then the field, its caret and its selection stay
    // as the user left them, so that a pass between two keystrokes loses
    // nothing.
    void afterPass() override;

    // Text entered from outside the list (the file choice), taken as typed
    // text. False, and nothing changes, when the session refuses the text.
    bool enter(const QString& text);

    QComboBox* list() const { return m_list; }

    // What the list of `setting` shows for a setting value: the value, or the
    // percentage for the transparency ("0.9" shows "90").
    static QString shownText(std::size_t setting, std::string_view value);

signals:
    // A keystroke or a paste was refused because of a character that cannot
    // stand in the file. The window shows the note.
    void refused();

private:
    void picked(const QString& item);
    void typed(const QString& text);
    QString shown(std::string_view value) const;
    void show(const QString& text);
    void selectItem(const QString& text);

    QComboBox* m_list;
    SafeTextValidator* m_validator = nullptr;
    Takes m_takes;
};

// The characters refused in values, in words, for messages.
QString unsafeCharactersText();

} // namespace vyx::ui
