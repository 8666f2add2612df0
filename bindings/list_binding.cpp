#include "bindings/list_binding.hpp"

#include <QComboBox>
#include <QCoreApplication>
#include <QLineEdit>
#include <QValidator>

#include "bindings/text.hpp"
#include "core/session.hpp"
#include "core/settings.hpp"

namespace vyx::ui {

// Refuses, as they are typed or pasted, the characters that would end the
// attribute early or break the file's markup. Text put in from code is taken
// as it is, and so counts as the last good text: an edit that leaves such a
// character in a value read from the file is refused like one that types it.
class SafeTextValidator final : public QValidator {
public:
    using QValidator::QValidator;

    State validate(QString& input, int& /*pos*/) const override {
        return m_fromCode || isSafeValue(toBytes(input)) ? Acceptable : Invalid;
    }

    // While one lives, the field's text is being set from code.
    class FromCode {
    public:
        explicit FromCode(SafeTextValidator* validator) : m_validator(validator) {
            m_validator->m_fromCode = true;
        }
        ~FromCode() { m_validator->m_fromCode = false; }
        FromCode(const FromCode&) = delete;
        FromCode& operator=(const FromCode&) = delete;

    private:
        SafeTextValidator* m_validator;
    };

private:
    bool m_fromCode = false;
};

namespace {

bool isAlpha(std::size_t setting) {
    return kSettings[setting].kind == Kind::Alpha;
}

} // namespace

QString unsafeCharactersText() {
    return QCoreApplication::translate(
        "ListBinding", "Символы \" < > & и управляющие символы нельзя записать в значение: "
                       "они испортили бы файл vyxConfig.xml.");
}

ListBinding::ListBinding(Session& session, std::size_t setting, const ListSpec& spec,
                         QComboBox* list)
    : Binding(session, setting, list), m_list(list), m_takes(spec.takes) {
    list->setEditable(true);
    list->setInsertPolicy(QComboBox::NoInsert);
    list->setCompleter(nullptr);
    list->setMaxVisibleItems(spec.visibleRows);
    std::string_view items = kSettings[setting].items;
    while (!items.empty()) {
        const std::size_t end = items.find('\n');
        list->addItem(fromBytes(items.substr(0, end)));
        items = end == std::string_view::npos ? std::string_view() : items.substr(end + 1);
    }
    list->setCurrentIndex(-1);
    list->setEditText(QString());

    QLineEdit* edit = list->lineEdit();
    m_validator = new SafeTextValidator(edit);
    edit->setValidator(m_validator);
    connect(edit, &QLineEdit::inputRejected, this, &ListBinding::refused);
    // Qt picks the item whose text the field shows when editing finishes
    // (Return, or the focus leaving), and reports that as the user's pick:
    // typed text would pass for a picked item. Only the drop-down, the arrow
    // keys and the wheel pick.
    disconnect(edit, SIGNAL(editingFinished()), list, SLOT(_q_editingFinished()));
    // `textActivated` and `textEdited` are the user's; a pass's setEditText
    // sends neither.
    connect(list, &QComboBox::textActivated, this, &ListBinding::picked);
    connect(edit, &QLineEdit::textEdited, this, &ListBinding::typed);
}

QString ListBinding::shownText(std::size_t setting, std::string_view value) {
    return isAlpha(setting) ? fromBytes(alphaPercent(value)) : fromBytes(value);
}

QString ListBinding::shown(std::string_view value) const {
    return shownText(m_setting, value);
}

void ListBinding::afterPass() {
    if (!m_session.found(m_setting)) {
        return;
    }
    const QString text = shown(m_session.value(m_setting));
    if (m_list->currentText() == text) {
        selectItem(text);
        return;
    }
    show(text);
}

// The new text is selected whole, ready to be typed over. A field without
// the focus shows no selection and starts at its first character, as an
// edit field that hides its selection would.
void ListBinding::show(const QString& text) {
    selectItem(text);
    const SafeTextValidator::FromCode fromCode(m_validator);
    m_list->setEditText(text);
    QLineEdit* edit = m_list->lineEdit();
    if (edit->hasFocus()) {
        edit->selectAll();
    } else {
        edit->setCursorPosition(0);
    }
}

// The item that `text` names, or none, becomes the current one, so that the
// arrow keys and the wheel step from what the field shows. The field keeps
// its text, caret and selection.
void ListBinding::selectItem(const QString& text) {
    const int item = m_list->findText(text, Qt::MatchExactly | Qt::MatchCaseSensitive);
    if (item == m_list->currentIndex()) {
        return;
    }
    QLineEdit* edit = m_list->lineEdit();
    const QString before = edit->text();
    const int cursor = edit->cursorPosition();
    const int start = edit->selectionStart();
    const int length = edit->selectionLength();
    const SafeTextValidator::FromCode fromCode(m_validator);
    m_list->setCurrentIndex(item);
    if (edit->text() == before) {
        return;
    }
    edit->setText(before);
    if (start < 0) {
        edit->setCursorPosition(cursor);
    } else if (cursor == start) {
        edit->setSelection(start + length, -length);
    } else {
        edit->setSelection(start, length);
    }
}

void ListBinding::picked(const QString& item) {
    const std::string text = toBytes(item);
    m_session.setValue(m_setting, isAlpha(m_setting) ? alphaFraction(text) : text);
}

void ListBinding::typed(const QString& text) {
    if (m_takes == Takes::PickedAndTyped) {
        m_session.setValue(m_setting, toBytes(text));
    }
}

bool ListBinding::enter(const QString& text) {
    if (!m_session.setValue(m_setting, toBytes(text))) {
        return false;
    }
    show(text);
    return true;
}

} // namespace vyx::ui
