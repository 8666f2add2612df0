#include "bindings/list_binding.hpp"

#include <QComboBox>
#include <QLineEdit>
#include <QToolTip>
#include <QValidator>

#include "bindings/text.hpp"
#include "core/session.hpp"
#include "core/settings.hpp"

namespace vyx::ui {

namespace {

// Refuses, as they are typed or pasted, the characters that would end the
// attribute early or break the file's markup. Values put in by a pass do not
// pass through here.
class SafeTextValidator final : public QValidator {
public:
    using QValidator::QValidator;

    State validate(QString& input, int& /*pos*/) const override {
        return isSafeValue(toBytes(input)) ? Acceptable : Invalid;
    }
};

bool isAlpha(std::size_t setting) {
    return kSettings[setting].kind == Kind::Alpha;
}

} // namespace

QString unsafeCharactersText() {
    return QString::fromUtf8("Символы \" < > & и управляющие символы нельзя записать в значение: "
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
    edit->setValidator(new SafeTextValidator(edit));
    connect(edit, &QLineEdit::inputRejected, this, [this] {
        QToolTip::showText(m_list->mapToGlobal(QPoint(0, m_list->height())), unsafeCharactersText(),
                           m_list);
        emit refused();
    });
    // `textActivated` and `textEdited` are the user's; a pass's setEditText
    // sends neither.
    connect(list, &QComboBox::textActivated, this, &ListBinding::picked);
    connect(edit, &QLineEdit::textEdited, this, &ListBinding::typed);
}

QString ListBinding::shown(std::string_view value) const {
    return isAlpha(m_setting) ? fromBytes(alphaPercent(value)) : fromBytes(value);
}

void ListBinding::afterPass() {
    if (!m_session.found(m_setting)) {
        return;
    }
    const QString text = shown(m_session.value(m_setting));
    if (m_list->currentText() == text) {
        return;
    }
    show(text);
}

// The new text is selected whole, ready to be typed over. A field without
// the focus shows no selection and starts at its first character, as an
// edit field that hides its selection would.
void ListBinding::show(const QString& text) {
    m_list->setEditText(text);
    QLineEdit* edit = m_list->lineEdit();
    if (edit->hasFocus()) {
        edit->selectAll();
    } else {
        edit->setCursorPosition(0);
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
