#include "ui/accessible_names.hpp"

#include <QAbstractItemView>
#include <QAccessible>
#include <QAccessibleWidget>
#include <QComboBox>
#include <QCoreApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMap>
#include <stdexcept>
#include <string>
#include <string_view>

#include "bindings/text.hpp"
#include "ui/control_table.hpp"
#include "ui/look.hpp"

namespace vyx::ui {

namespace {

// The label that names each list: the label beside it, or the caption of its
// panel; two lists under one label are told apart by a detail.
struct ListLabel {
    SettingKey list;
    std::string_view label;
    std::string_view detail;
};

constexpr ListLabel kListLabels[]{
    {"minimap.alpha", QT_TRANSLATE_NOOP("Window", "Прозрачность"), {}},
    {"friendlyIcon.fontSize", QT_TRANSLATE_NOOP("Window", "Размер шрифта"), {}},
    {"friendlyIcon.nameLen1", QT_TRANSLATE_NOOP("Window", "Символов в названии"),
     QT_TRANSLATE_NOOP("Window", "до разделителя")},
    {"friendlyIcon.nameLen2", QT_TRANSLATE_NOOP("Window", "Символов в названии"),
     QT_TRANSLATE_NOOP("Window", "после разделителя")},
    {"enemyIcon.fontSize", QT_TRANSLATE_NOOP("Window", "Размер шрифта"), {}},
    {"enemyIcon.nameLen1", QT_TRANSLATE_NOOP("Window", "Символов в названии"),
     QT_TRANSLATE_NOOP("Window", "до разделителя")},
    {"enemyIcon.nameLen2", QT_TRANSLATE_NOOP("Window", "Символов в названии"),
     QT_TRANSLATE_NOOP("Window", "после разделителя")},
    {"self.showVisibilityCircle",
     QT_TRANSLATE_NOOP("Window", " Отображение кругов засвета для игрока "),
     {}},
    {"arcadecrosshair.image", QT_TRANSLATE_NOOP("Window", "Стандартный аркадный прицел, либо"), {}},
    {"fpscrosshair.image",
     QT_TRANSLATE_NOOP("Window", "Стандартный или настраиваемый прицел, либо"),
     {}},
    {"vectorcrosshair.lineThickness", QT_TRANSLATE_NOOP("Window", "Толщина линии прицела"), {}},
    {"vectorcrosshair.textFontSize", QT_TRANSLATE_NOOP("Window", "Размер шрифта"), {}},
    {"vectorcrosshair.tickHeight", QT_TRANSLATE_NOOP("Window", "Высота основных рисок"), {}},
    {"vectorcrosshair.tickSize", QT_TRANSLATE_NOOP("Window", "Шаг рисок в градусах"), {}},
    {"vectorcrosshair.centralAreaSpace",
     QT_TRANSLATE_NOOP("Window", "Размер центрального маркера"),
     {}},
    {"vectorcrosshair.middleTicksCount",
     QT_TRANSLATE_NOOP("Window", "Количество дополнительных рисок"),
     {}},
};

bool isLabel(const ControlSpec& spec) {
    return spec.kind == ControlKind::Label || spec.kind == ControlKind::Caption;
}

// The innermost framed region that holds the middle of `rect`.
const RegionSpec* regionOf(const QRect& rect) {
    const RegionSpec* found = nullptr;
    for (const RegionSpec& region : kRegions) {
        if (region.box.contains(rect.center()) &&
            (found == nullptr || found->box.contains(region.box))) {
            found = &region;
        }
    }
    return found;
}

// A region's caption is the control that stands across its top line: a
// section caption, or the colour-blind panel's check box.
QString captionOf(const RegionSpec* region, std::span<const ControlSpec> controls) {
    if (region == nullptr) {
        return {};
    }
    for (const ControlSpec& spec : controls) {
        const bool across =
            spec.rect.top() <= region->box.top() && region->box.top() <= spec.rect.bottom() &&
            region->box.left() <= spec.rect.left() && spec.rect.right() <= region->box.right();
        if (across && (spec.kind == ControlKind::Caption || spec.kind == ControlKind::CheckBox)) {
            return tableText(spec.text).trimmed();
        }
    }
    return {};
}

// A drop-down list with a name of its own. Qt's lists on Linux give their
// value as their name (leaving the name to the label relation), so screen
// readers said "90" for «Прозрачность»; this one says its name, and its
// value as the value.
class NamedListAccessible final : public QAccessibleWidget {
public:
    explicit NamedListAccessible(QComboBox* list)
        : QAccessibleWidget(list, QAccessible::ComboBox) {}

    QString text(QAccessible::Text t) const override {
        if (t == QAccessible::Name) {
            return list()->accessibleName();
        }
        if (t == QAccessible::Value) {
            return list()->isEditable() ? list()->lineEdit()->text() : list()->currentText();
        }
        return QAccessibleWidget::text(t);
    }

    // The drop-down, then the edit field.
    int childCount() const override { return list()->isEditable() ? 2 : 1; }
    QAccessibleInterface* child(int index) const override {
        if (index == 0) {
            return QAccessible::queryAccessibleInterface(list()->view());
        }
        if (index == 1 && list()->isEditable()) {
            return QAccessible::queryAccessibleInterface(list()->lineEdit());
        }
        return nullptr;
    }
    int indexOfChild(const QAccessibleInterface* child) const override {
        if (child->object() == list()->view()) {
            return 0;
        }
        return list()->isEditable() && child->object() == list()->lineEdit() ? 1 : -1;
    }
    // The edit field has the keyboard while the list has the focus.
    QAccessibleInterface* focusChild() const override {
        return list()->isEditable() ? child(1) : nullptr;
    }

    QStringList actionNames() const override {
        return QStringList{showMenuAction()} + QAccessibleWidget::actionNames();
    }
    void doAction(const QString& action) override {
        if (action == showMenuAction() || action == pressAction()) {
            if (list()->view()->isVisible()) {
                list()->hidePopup();
            } else {
                list()->showPopup();
            }
            return;
        }
        QAccessibleWidget::doAction(action);
    }

private:
    QComboBox* list() const { return static_cast<QComboBox*>(widget()); }
};

QAccessibleInterface* namedListAccessible(const QString& className, QObject* object) {
    if (className == QLatin1String("QComboBox")) {
        auto* list = static_cast<QComboBox*>(object);
        if (!list->accessibleName().isEmpty()) {
            return new NamedListAccessible(list);
        }
    }
    return nullptr;
}

// Hints as screen readers say them: the text itself, one line a line.
QString plainHint(const QString& hint) {
    return QString(hint).replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
}

using Controls = std::span<const ControlSpec>;
using Widgets = std::span<QWidget* const>;

// The label row of a list, looked for in the list's region.
std::size_t labelRow(Controls controls, std::size_t listRow, std::string_view text) {
    const RegionSpec* region = regionOf(controls[listRow].rect);
    for (std::size_t row = 0; row < controls.size(); ++row) {
        if (isLabel(controls[row]) && controls[row].text == text &&
            regionOf(controls[row].rect) == region) {
            return row;
        }
    }
    throw std::logic_error("no label names the list of " + std::string(controls[listRow].setting));
}

// A list is named by its label (and made the label's buddy), with the detail
// that tells it from the other lists of that label.
void nameLists(Controls controls, Widgets widgets, std::vector<QString>& names) {
    for (std::size_t row = 0; row < controls.size(); ++row) {
        const ControlSpec& spec = controls[row];
        if (spec.kind != ControlKind::List) {
            continue;
        }
        for (const ListLabel& entry : kListLabels) {
            if (entry.list == spec.setting) {
                const std::size_t label = labelRow(controls, row, entry.label);
                static_cast<QLabel*>(widgets[label])->setBuddy(widgets[row]);
                names[row] = names[label];
                if (!entry.detail.empty()) {
                    names[row] += QStringLiteral(", ") + tableText(entry.detail);
                }
            }
        }
        if (names[row].isEmpty()) {
            throw std::logic_error("no label names the list of " + std::string(spec.setting));
        }
    }
}

// A file button completes the sentence its row's label begins.
void nameFileButtons(Controls controls, std::vector<QString>& names) {
    for (std::size_t row = 0; row < controls.size(); ++row) {
        if (controls[row].kind == ControlKind::FileButton) {
            const std::size_t list = row + static_cast<std::size_t>(controls[row].link);
            const QString text = names[row];
            names[row] = names[list] + QLatin1Char(' ') + text.left(1).toLower() + text.mid(1);
        }
    }
}

// A name the window shows on more than one control gets its region's
// caption in front; a swatch takes the name of its colour button.
void tellRepeatsApart(Controls controls, std::vector<QString>& names) {
    QMap<QString, int> uses;
    for (std::size_t row = 0; row < controls.size(); ++row) {
        if (!isLabel(controls[row]) && controls[row].kind != ControlKind::Swatch) {
            ++uses[names[row]];
        }
    }
    for (std::size_t row = 0; row < controls.size(); ++row) {
        const ControlSpec& spec = controls[row];
        if (isLabel(spec) || spec.kind == ControlKind::Swatch) {
            continue;
        }
        if (uses.value(names[row]) > 1) {
            names[row] =
                captionOf(regionOf(spec.rect), controls) + QStringLiteral(": ") + names[row];
        }
        if (spec.kind == ControlKind::ColourButton) {
            const std::size_t swatch = row + static_cast<std::size_t>(spec.link);
            names[swatch] = names[row];
        }
    }
}

void setNames(Controls controls, Widgets widgets, const std::vector<QString>& names) {
    for (std::size_t row = 0; row < controls.size(); ++row) {
        QWidget* widget = widgets[row];
        widget->setAccessibleName(names[row]);
        if (!controls[row].hint.empty()) {
            widget->setAccessibleDescription(plainHint(tableText(controls[row].hint)));
        }
        if (auto* list = qobject_cast<QComboBox*>(widget); list && list->lineEdit()) {
            list->lineEdit()->setAccessibleName(names[row]);
            list->lineEdit()->setAccessibleDescription(widget->accessibleDescription());
        }
    }
}

} // namespace

void nameForAssistiveTools(std::span<const ControlSpec> controls,
                           std::span<QWidget* const> widgets) {
    static const bool installed = [] {
        QAccessible::installFactory(namedListAccessible);
        return true;
    }();
    (void)installed;

    // What names each control on screen.
    std::vector<QString> names(controls.size());
    for (std::size_t row = 0; row < controls.size(); ++row) {
        names[row] = tableText(controls[row].text).trimmed();
    }
    nameLists(controls, widgets, names);
    nameFileButtons(controls, names);
    tellRepeatsApart(controls, names);
    setNames(controls, widgets, names);
}

QString regionNameOf(std::span<const ControlSpec> controls, const ControlSpec& control) {
    return captionOf(regionOf(control.rect), controls);
}

void setHint(QWidget* widget, const QString& hint) {
    widget->setToolTip(hint.isEmpty() ? QString() : tipHtml(hint));
    widget->setToolTipDuration(kTipDurationMs);
    widget->setAccessibleDescription(plainHint(hint));
}

} // namespace vyx::ui
