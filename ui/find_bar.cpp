/*
 * Holds one folded search text for each row of the control table and compares it with what is
 * typed in the field. The constructor builds these texts once; after that every change of the
 * field, and open() and close(), go through find(), which takes the old marks away before it sets
 * new ones. next() reads only the matches find() left and moves the focus among them. Widgets,
 * texts and kControls share one row index, so the widgets must come in table order.
 */
#include "ui/find_bar.hpp"

#include <QApplication>
#include <QComboBox>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QShortcut>
#include <algorithm>

#include "bindings/text.hpp"
#include "ui/accessible_names.hpp"
#include "ui/control_table.hpp"
#include "ui/look.hpp"

namespace vyx::ui {

namespace {

// The free space right of «Сохранить», below the regions.
constexpr QRect kBarRect(755, 456, 150, 42);

// The controls finding can take the focus to.
bool isFound(ControlKind kind) {
    switch (kind) {
    case ControlKind::CheckBox:
    case ControlKind::List:
    case ControlKind::ColourButton:
    case ControlKind::FileButton:
    case ControlKind::SaveButton:
        return true;
    // These are not found for themselves; find() marks a label along with the control it is the
    // buddy of.
    case ControlKind::Label:
    case ControlKind::Caption:
    case ControlKind::Swatch:
        return false;
    }
    return false;
}

} // namespace

QString foldedForFinding(const QString& text) {
    // Case folding turns Ё into ё first, so the one replacement covers both: «Ёлка» becomes
    // «елка».
    QString folded = text.toCaseFolded();
    folded.replace(QChar(u'ё'), QChar(u'е'));
    return folded;
}

// Amber behind the light palette's black text: a contrast of 13:1, and a
// colour that no region or caption of the window uses. The light palette's
// own selection blue carries white text at only 3.7:1.
QPalette FindBar::markPalette(QPalette palette) {
    constexpr QColor kMark(255, 200, 0);
    const QColor text = lightPalette().color(QPalette::WindowText);
    // Different kinds of control paint their background from different roles. Without a colour
    // group named, setColor sets all groups, so disabled controls and inactive windows show the
    // mark too.
    for (const QPalette::ColorRole role : {QPalette::Window, QPalette::Base, QPalette::Button}) {
        palette.setColor(role, kMark);
    }
    for (const QPalette::ColorRole role :
         {QPalette::WindowText, QPalette::Text, QPalette::ButtonText}) {
        palette.setColor(role, text);
    }
    return palette;
}

FindBar::FindBar(std::span<QWidget* const> widgets, QWidget* window)
    : QWidget(window), m_widgets(widgets), m_texts(kControls.size()), m_field(new QLineEdit(this)),
      m_count(new QLabel(this)), m_escape(new QShortcut(QKeySequence(Qt::Key_Escape), window)) {
    setObjectName(QStringLiteral("find"));
    setGeometry(kBarRect);
    m_field->setObjectName(QStringLiteral("find.field"));
    m_field->setGeometry(0, 0, kBarRect.width(), 22);
    m_field->setPlaceholderText(QCoreApplication::translate("FindBar", "Найти настройку"));
    m_field->setClearButtonEnabled(true);
    m_field->setAccessibleName(QCoreApplication::translate("FindBar", "Найти настройку"));
    setHint(m_field, QCoreApplication::translate(
                         "FindBar", "Отмечает настройки, в названии, разделе или подсказке которых "
                                    "есть этот текст.\r\nEnter или F3 — к следующей, Escape — "
                                    "закрыть (Ctrl+F)"));
    m_field->installEventFilter(this);
    m_count->setObjectName(QStringLiteral("find.count"));
    m_count->setTextFormat(Qt::PlainText);
    m_count->setGeometry(2, 24, kBarRect.width() - 2, 16);

    // What finding looks in: the name the control is known by (the text of
    // a check box or button, the label of a list), its region's caption and
    // its hint.
    for (std::size_t row = 0; row < kControls.size(); ++row) {
        const ControlSpec& spec = kControls[row];
        if (isFound(spec.kind)) {
            // The accessible names must be set before the bar is made, as they are read only here.
            // The line breaks keep a match from running across the end of one part into the next.
            m_texts[row] = foldedForFinding(widgets[row]->accessibleName() + QLatin1Char('\n') +
                                            regionNameOf(kControls, spec) + QLatin1Char('\n') +
                                            tableText(spec.hint));
        }
    }

    connect(m_field, &QLineEdit::textChanged, this, &FindBar::find);
    connect(m_field, &QLineEdit::returnPressed, this, &FindBar::next);
    auto* find = new QShortcut(QKeySequence::Find, window);
    connect(find, &QShortcut::activated, this, &FindBar::open);
    auto* again = new QShortcut(QKeySequence::FindNext, window);
    connect(again, &QShortcut::activated, this, [this] {
        // open() finds the field's last text again and puts the focus in the field, so next() then
        // counts from the control that had it before.
        if (isHidden()) {
            open();
        }
        next();
    });
    // Enabled only while the bar is open, so that Escape is not taken from the rest of the window.
    m_escape->setEnabled(false);
    connect(m_escape, &QShortcut::activated, this, &FindBar::close);
    // An explicit hide keeps the bar from appearing with its parent, and isHidden() is what find()
    // and F3 go by.
    hide();
}

void FindBar::open() {
    QWidget* focus = QApplication::focusWidget();
    // Ctrl+F pressed again inside the bar keeps the control remembered the first time.
    if (focus != nullptr && !isAncestorOf(focus)) {
        m_before = focus;
    }
    show();
    raise();
    m_escape->setEnabled(true);
    m_field->setFocus(Qt::ShortcutFocusReason);
    m_field->selectAll();
    // Text left from last time sends no textChanged, so it is looked for here, after show(),
    // because find() matches nothing while the bar is hidden.
    find(m_field->text());
}

void FindBar::close() {
    // Asked before hide(), which takes the focus from the field. If the focus has already moved on
    // to a match, it stays there.
    const bool hadFocus = m_field->hasFocus();
    // Takes the marks away but leaves the field's text for the next opening.
    find({});
    m_escape->setEnabled(false);
    hide();
    if (hadFocus && m_before != nullptr) {
        m_before->setFocus(Qt::OtherFocusReason);
    }
}

void FindBar::find(const QString& text) {
    // keys() is a copy, which the loop needs because mark() removes entries from the hash.
    for (QWidget* widget : m_unmarked.keys()) {
        mark(widget, false);
    }
    m_matches.clear();
    const QString folded = foldedForFinding(text);
    if (!isHidden() && !folded.isEmpty()) {
        for (std::size_t row = 0; row < kControls.size(); ++row) {
            // isHidden() rather than isVisible(): a control counts even while the window itself is
            // not shown.
            if (!m_texts[row].isEmpty() && !m_widgets[row]->isHidden() &&
                m_texts[row].contains(folded)) {
                m_matches.push_back(m_widgets[row]);
            }
        }
    }
    for (std::size_t row = 0; row < kControls.size(); ++row) {
        QWidget* widget = m_widgets[row];
        const auto* label = qobject_cast<QLabel*>(widget);
        // A label follows its buddy and any other widget stands for itself. Labels are marked but
        // not counted as matches.
        QWidget* named = label != nullptr ? label->buddy() : widget;
        if (std::find(m_matches.begin(), m_matches.end(), named) != m_matches.end()) {
            mark(widget, true);
        }
    }
    m_count->setText(
        folded.isEmpty() ? QString()
        : m_matches.empty()
            ? QCoreApplication::translate("FindBar", "Не найдено")
            : QCoreApplication::translate("FindBar", "Найдено: %1").arg(m_matches.size()));
}

// In Tab order, which is the table's order: the first match after the
// focused control (from the find field, after the control that had the focus
// when it opened), else the first of all.
void FindBar::next() {
    if (m_matches.empty()) {
        return;
    }
    QWidget* focus = QApplication::focusWidget();
    if (focus == nullptr || isAncestorOf(focus)) {
        focus = m_before;
    }
    // The table holds the combo box, not the edit field inside it.
    if (focus != nullptr && qobject_cast<QComboBox*>(focus->parentWidget())) {
        focus = focus->parentWidget();
    }
    const auto row = std::find(m_widgets.begin(), m_widgets.end(), focus);
    QWidget* target = m_matches.front();
    // With matches in rows 3 and 8, focus in row 5 goes to 8 and from 8 back to 3. A focus outside
    // the table also gives the first match.
    if (row != m_widgets.end()) {
        for (auto after = row + 1; after != m_widgets.end(); ++after) {
            if (std::find(m_matches.begin(), m_matches.end(), *after) != m_matches.end()) {
                target = *after;
                break;
            }
        }
    }
    target->setFocus(Qt::TabFocusReason);
}

void FindBar::mark(QWidget* widget, bool on) {
    if (on) {
        // A widget already marked keeps the palette saved first, so amber is never stored as its
        // own.
        const QPalette before = m_unmarked.value(widget, widget->palette());
        m_unmarked.insert(widget, before);
        widget->setPalette(markPalette(before));
    } else if (m_unmarked.contains(widget)) {
        widget->setPalette(m_unmarked.take(widget));
    }
}

bool FindBar::eventFilter(QObject* watched, QEvent* event) {
    // Closes the bar for an Escape that reaches the field itself, and keeps the key from going
    // further.
    if (watched == m_field && event->type() == QEvent::KeyPress &&
        static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape) {
        close();
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

} // namespace vyx::ui
