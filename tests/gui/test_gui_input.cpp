// How user input reaches the settings: which keys, clicks and focus changes
// change a value, where the arrow keys and the wheel step from, refused
// characters, and the way Tab walks the window.
#include <QAbstractButton>
#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QToolTip>
#include <QWheelEvent>

#include "tests/gui/gui_support.hpp"
#include "ui/control_table.hpp"
#include "ui/look.hpp"

namespace vyx::test {
namespace {

class InputTest : public EditorTest {
protected:
    // The file as Save writes it back unchanged.
    static std::string unchanged(const std::string& file) { return file + "\r\n"; }

    void wheel(std::string_view setting, int notches) {
        QComboBox* combo = list(setting);
        const QPointF at(combo->width() / 2.0, combo->height() / 2.0);
        QWheelEvent event(at, combo->mapToGlobal(at), QPoint(), QPoint(0, 120 * notches),
                          Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(combo, &event);
    }
};

// In the lists that take only picked items, nothing but a pick changes the
// value: not Return, not Tab, not leaving the field, not typing an item's
// text; the file keeps its bytes.
TEST_F(InputTest, PickedOnlyListsTakeNoTypedTextHoweverTheFieldIsLeft) {
    enum Leave { Return, Tab, ClickSave };
    struct Case {
        const char* setting;
        const char* from; // attribute text in the reference
        const char* to;   // in the file of the case
        const char* keys; // typed over the field's text; null: only clicked into
        Leave leave;
    };
    for (const Case& c : {
             Case{"self.showVisibilityCircle", "Circle=\"all\"", "Circle=\"all\"", "none", Return},
             Case{"self.showVisibilityCircle", "Circle=\"all\"", "Circle=\"all\"", "none", Tab},
             Case{"minimap.alpha", "alpha=\"0.9\"", "alpha=\"0.9\"", "70", Return},
             Case{"friendlyIcon.nameLen1", "nameLen1=\"1\"", "nameLen1=\"1\"", "3", ClickSave},
             Case{"minimap.alpha", "alpha=\"0.9\"", "alpha=\"0.90\"", nullptr, ClickSave},
             Case{"minimap.alpha", "alpha=\"0.9\"", "alpha=\"0.90\"", nullptr, Tab},
         }) {
        SCOPED_TRACE(std::string(c.to) + " " + (c.keys ? c.keys : "-") + " " +
                     std::to_string(c.leave));
        const std::string file = replaced(reference(), c.from, c.to);
        open(file);
        pass();
        QComboBox* combo = list(c.setting);
        QTest::mouseClick(combo->lineEdit(), Qt::LeftButton);
        ASSERT_TRUE(combo->lineEdit()->hasFocus());
        if (c.keys) {
            type(c.setting, QString::fromUtf8(c.keys));
        }
        if (c.leave == Return) {
            QTest::keyClick(combo, Qt::Key_Return);
        } else if (c.leave == Tab) {
            QTest::keyClick(combo, Qt::Key_Tab);
            EXPECT_FALSE(combo->lineEdit()->hasFocus());
        }
        const std::string before = value(c.setting);
        pressSave();
        EXPECT_EQ(value(c.setting), before);
        EXPECT_EQ(saved(), unchanged(file));
        window.reset();
    }
}

// The arrow keys and the wheel are picks; they step from the item the list
// shows, also when the user typed it.
TEST_F(InputTest, ArrowKeysAndTheWheelStepFromTheShownItem) {
    openReference();
    pass();
    wheel("minimap.alpha", 1); // up: the item before 90
    EXPECT_EQ(value("minimap.alpha"), "0.8");
    QComboBox* nameLen = list("friendlyIcon.nameLen2");
    nameLen->setFocus();
    QTest::keyClick(nameLen, Qt::Key_Down);
    EXPECT_EQ(nameLen->currentText(), QStringLiteral("3"));
    EXPECT_EQ(value("friendlyIcon.nameLen2"), "3");

    type("enemyIcon.fontSize", QStringLiteral("14"));
    pass();
    QTest::keyClick(list("enemyIcon.fontSize"), Qt::Key_Down);
    EXPECT_EQ(value("enemyIcon.fontSize"), "16");
    pass();
    pressSave();
    std::string expected = replaced(unchanged(reference()), "alpha=\"0.9\"", "alpha=\"0.8\"");
    expected = replaced(expected, "nameLen2=\"2\"", "nameLen2=\"3\"");
    expected = replaced(expected, "fontSize=\"12\"", "fontSize=\"16\"");
    EXPECT_EQ(saved(), expected);
}

// A value that holds a character the user may not type cannot be edited
// into another such value: the keystroke is refused where it is typed, with
// the note, instead of vanishing at the next pass. Typing over it works.
TEST_F(InputTest, EditsThatKeepARefusedCharacterAreRefusedAtOnce) {
    const std::string file =
        replaced(reference(), "image=\"builtin\"", "image=\"./images/a&amp;b.png\"");
    open(file);
    pass();
    QComboBox* combo = list("arcadecrosshair.image");
    combo->setFocus();
    combo->lineEdit()->end(false);
    QTest::keyClicks(combo, QStringLiteral("x"));
    EXPECT_EQ(combo->currentText(), QStringLiteral("./images/a&amp;b.png"));
    EXPECT_TRUE(QToolTip::isVisible());
    QTest::keyClick(combo, Qt::Key_Backspace);
    EXPECT_EQ(combo->currentText(), QStringLiteral("./images/a&amp;b.png"));
    pass();
    EXPECT_EQ(value("arcadecrosshair.image"), "./images/a&amp;b.png");

    type("arcadecrosshair.image", QStringLiteral("vector"));
    pass();
    pressSave();
    EXPECT_EQ(saved(),
              replaced(unchanged(file), "image=\"./images/a&amp;b.png\"", "image=\"vector\""));
}

// The note about a refused character is a hint like every other: wrapped
// within 247 px.
TEST_F(InputTest, TheRefusedCharacterNoteWrapsLikeEveryHint) {
    openReference();
    pass();
    type("fpscrosshair.image", QStringLiteral("<"));
    QWidget* tip = nullptr;
    for (QWidget* top : QApplication::topLevelWidgets()) {
        if (top->inherits("QTipLabel") && top->isVisible()) {
            tip = top;
        }
    }
    ASSERT_NE(tip, nullptr);
    EXPECT_LE(tip->width(), ui::kTipWidth);
    EXPECT_GE(tip->height(), 2 * QFontMetrics(QToolTip::font()).lineSpacing());
    QToolTip::hideText();
}

// A click anywhere in a check box's rectangle of the table toggles it.
TEST_F(InputTest, ACheckBoxTakesClicksInItsWholeRectangle) {
    openReference();
    pass();
    QCheckBox* numbers = box("minimap.moveNumbers");
    ASSERT_EQ(numbers->width(), 355);
    QTest::mouseClick(numbers, Qt::LeftButton, {}, QPoint(340, 10));
    EXPECT_FALSE(numbers->isChecked());
    pass();
    pressSave();
    EXPECT_EQ(saved(), replaced(unchanged(reference()), "moveNumbers=\"true\" moveLetters=\"true\"",
                                "moveNumbers=\"false\" moveLetters=\"false\""));
}

// Tab and Shift+Tab visit every control that takes the focus, in the order
// of the control table, round and round.
TEST_F(InputTest, TabWalksTheControlsInTableOrderBothWays) {
    openReference();
    pass();
    std::vector<QWidget*> order;
    for (const ui::ControlSpec& spec : ui::kControls) {
        const std::string_view setting = spec.setting;
        const QString key =
            QString::fromUtf8(setting.data(), static_cast<qsizetype>(setting.size()));
        QWidget* widget = nullptr;
        if (spec.kind == ui::ControlKind::FileButton) {
            widget = window->findChild<QPushButton*>(key + QStringLiteral(".file"));
        } else if (spec.kind == ui::ControlKind::SaveButton) {
            widget = window->findChild<QPushButton*>(QStringLiteral("save"));
        } else if (spec.kind == ui::ControlKind::CheckBox || spec.kind == ui::ControlKind::List ||
                   spec.kind == ui::ControlKind::ColourButton) {
            widget = window->control(setting);
        } else {
            continue;
        }
        ASSERT_NE(widget, nullptr) << setting;
        order.push_back(widget);
    }
    // Then «Что изменится…» beside the pending-changes line.
    order.push_back(window->findChild<QPushButton*>(QStringLiteral("changes.show")));
    ASSERT_NE(order.back(), nullptr);
    // The control that has the focus: a list's edit field stands for its list.
    const auto focused = [] {
        QWidget* widget = QApplication::focusWidget();
        if (widget != nullptr && qobject_cast<QComboBox*>(widget->parentWidget())) {
            return widget->parentWidget();
        }
        return widget;
    };
    order.front()->setFocus(Qt::TabFocusReason);
    for (std::size_t step = 1; step <= order.size(); ++step) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        ASSERT_EQ(focused(), order[step % order.size()]) << "forward step " << step;
    }
    for (std::size_t step = 1; step <= order.size(); ++step) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab, Qt::ShiftModifier);
        ASSERT_EQ(focused(), order[(order.size() - step) % order.size()])
            << "backward step " << step;
    }
}

} // namespace
} // namespace vyx::test
