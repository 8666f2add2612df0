// The context menus of the controls (back to the file's value, the default),
// the reset of every setting in the changes dialog, and undo and redo.
#include <QContextMenuEvent>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>

#include "colour/swatch.hpp"
#include "core/settings.hpp"
#include "tests/gui/gui_support.hpp"

namespace vyx::test {
namespace {

class UndoTest : public EditorTest {
protected:
    static QAction* action(QMenu* menu, const char* name) {
        auto* found = menu->findChild<QAction*>(QString::fromLatin1(name));
        EXPECT_NE(found, nullptr) << name;
        return found;
    }
    static void choose(QMenu* menu, const char* name) {
        QTest::mouseClick(menu, Qt::LeftButton, {},
                          menu->actionGeometry(action(menu, name)).center());
    }
    // The Menu key, as the system delivers it: to the focused widget.
    static void menuKey() {
        QWidget* focused = QApplication::focusWidget();
        const QPoint middle = focused->rect().center();
        QContextMenuEvent event(QContextMenuEvent::Keyboard, middle, focused->mapToGlobal(middle));
        QApplication::sendEvent(focused, &event);
    }
    // Right-clicks `widget` and says which of the two actions were enabled;
    // `pick` (an action's name) is then chosen.
    std::pair<bool, bool> menuOf(QWidget* widget, const char* pick = nullptr) {
        std::pair<bool, bool> enabled;
        inMenu([&] { rightClick(widget); },
               [&](QMenu* menu) {
                   enabled = {action(menu, "settingMenu.file")->isEnabled(),
                              action(menu, "settingMenu.default")->isEnabled()};
                   if (pick != nullptr) {
                       choose(menu, pick);
                   }
               });
        return enabled;
    }
    QLabel* label(const char* text) const {
        for (auto* l : window->findChildren<QLabel*>()) {
            if (l->text() == QString::fromUtf8(text)) {
                return l;
            }
        }
        ADD_FAILURE() << text;
        return nullptr;
    }
    QWidget* named(const char* name) const {
        auto* widget = window->findChild<QWidget*>(QString::fromLatin1(name));
        EXPECT_NE(widget, nullptr) << name;
        return widget;
    }
    QString line() const {
        return window->findChild<QLabel*>(QStringLiteral("changes.line"))->text();
    }
    // The control that has the focus: a list's edit field stands for its list.
    static QWidget* focused() {
        QWidget* widget = QApplication::focusWidget();
        if (widget != nullptr && qobject_cast<QComboBox*>(widget->parentWidget())) {
            return widget->parentWidget();
        }
        return widget;
    }
    // A key pressed in the window, to its focused control.
    void key(QKeyCombination keys) {
        QApplication::setActiveWindow(window.get());
        QTest::keyClick(QApplication::focusWidget(), keys.key(), keys.keyboardModifiers());
    }
};

} // namespace

TEST_F(UndoTest, TheMenuTakesAChangeBackOrSetsTheDefault) {
    open(replaced(reference(), "fontSize=\"10\"", "fontSize=\"14\""));
    pass();
    QComboBox* fontSize = list("friendlyIcon.fontSize");
    // The file's 14 is no change and not the default.
    EXPECT_EQ(menuOf(fontSize), std::pair(false, true));
    pick("friendlyIcon.fontSize", QStringLiteral("16"));
    EXPECT_EQ(menuOf(fontSize), std::pair(true, true));
    // The label beside the list has the same menu.
    menuOf(label("Размер шрифта"), "settingMenu.file");
    EXPECT_EQ(value("friendlyIcon.fontSize"), "14");
    EXPECT_EQ(fontSize->currentText(), QStringLiteral("14"));
    EXPECT_EQ(line(), QString::fromUtf8("Изменений нет"));
    // The default, 10, is a pending change, written only by Save.
    menuOf(fontSize->lineEdit(), "settingMenu.default");
    EXPECT_EQ(fontSize->currentText(), QStringLiteral("10"));
    EXPECT_EQ(line(), QString::fromUtf8("Не сохранено изменений: 1"));
    EXPECT_EQ(menuOf(fontSize), std::pair(true, false));
    pass();
    EXPECT_EQ(saved(), replaced(reference(), "fontSize=\"10\"", "fontSize=\"14\""));
    pressSave();
    EXPECT_EQ(saved(), reference() + "\r\n");
}

TEST_F(UndoTest, EveryKindOfControlAndTheKeyboardOpenTheMenu) {
    std::string text = replaced(reference(), "color=\"0x00ff00\"", "color=\"0x123456\"");
    text = replaced(text, "nameLen1=\"1\" nameLen2=\"2\" color=\"0x123456\"",
                    "nameLen1=\"3\" nameLen2=\"5\" color=\"0x123456\"");
    open(text);
    pass();
    // A colour's swatch acts on its colour.
    auto* swatch =
        window->findChild<ui::ColourSwatch*>(QStringLiteral("friendlyIcon.color.swatch"));
    ASSERT_NE(swatch, nullptr);
    EXPECT_EQ(swatch->rgb(), 0x123456u);
    menuOf(swatch, "settingMenu.default");
    EXPECT_EQ(value("friendlyIcon.color"), "0x00ff00");
    EXPECT_EQ(swatch->rgb(), 0x00ff00u);
    EXPECT_EQ(menuOf(window->control("friendlyIcon.color")), std::pair(true, false));
    // One label over two lists acts on both.
    const QLabel* both = nullptr;
    for (auto* l : window->findChildren<QLabel*>()) {
        if (l->text() == QString::fromUtf8("Символов в названии") &&
            l->buddy() == list("friendlyIcon.nameLen2")) {
            both = l;
        }
    }
    ASSERT_NE(both, nullptr);
    menuOf(const_cast<QLabel*>(both), "settingMenu.default");
    EXPECT_EQ(value("friendlyIcon.nameLen1"), "1");
    EXPECT_EQ(value("friendlyIcon.nameLen2"), "2");
    EXPECT_EQ(value("enemyIcon.nameLen1"), "1");
    // The keyboard: Shift+F10, and the Menu key as the system delivers it, open
    // the focused control's menu.
    QCheckBox* showDead = box("minimap.showDead");
    click("minimap.showDead");
    showDead->setFocus();
    inMenu([&] { key(Qt::SHIFT | Qt::Key_F10); },
           [&](QMenu* menu) { choose(menu, "settingMenu.file"); });
    EXPECT_FALSE(showDead->isChecked());
    EXPECT_FALSE(session->pending(*findSetting("minimap.showDead")));
    list("enemyIcon.fontSize")->setFocus();
    inMenu(menuKey, [&](QMenu* menu) {
        // The edit field's own actions come first.
        EXPECT_GT(menu->actions().size(), 4);
        EXPECT_FALSE(action(menu, "settingMenu.default")->isEnabled());
    });
    // Controls without a setting have none.
    EXPECT_EQ(named("save")->contextMenuPolicy(), Qt::DefaultContextMenu);
    EXPECT_EQ(label(" Прицел ")->contextMenuPolicy(), Qt::DefaultContextMenu);
}

TEST_F(UndoTest, UndoAndRedoStepThroughActionsAndAResetOfEverySetting) {
    open(replaced(reference(), "fontSize=\"10\"", "fontSize=\"14\""));
    pass();
    click("minimap.showDead");
    pick("enemyIcon.nameLen1", QStringLiteral("3"));
    // «Сбросить всё…» in the changes dialog asks with the number it changes.
    messages.answers = {true};
    bool reopened = false;
    whenModal([&](QWidget* dialog) {
        QTest::mouseClick(dialog->findChild<QPushButton*>(QStringLiteral("changes.reset")),
                          Qt::LeftButton);
        // It opens again on the changes the reset made.
        whenModal([&](QWidget* again) {
            reopened = true;
            auto* changes = again->findChild<QTableWidget*>(QStringLiteral("changes.list"));
            EXPECT_EQ(changes->rowCount(), 1); // the file's 14 to 10
            EXPECT_FALSE(
                again->findChild<QPushButton*>(QStringLiteral("changes.reset"))->isEnabled());
            qobject_cast<QDialog*>(again)->reject();
        });
    });
    QTest::mouseClick(named("changes.show"), Qt::LeftButton);
    EXPECT_TRUE(reopened);
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_TRUE(messages.shown[0].text.startsWith(
        QString::fromUtf8("Сбросить 3 настройки к значениям по умолчанию?")))
        << messages.shown[0].text.toStdString();
    EXPECT_EQ(value("friendlyIcon.fontSize"), "10");
    EXPECT_EQ(value("minimap.showDead"), "false");
    EXPECT_EQ(value("enemyIcon.nameLen1"), "1");
    EXPECT_EQ(line(), QString::fromUtf8("Не сохранено изменений: 1")); // the file's 14 to 10
    EXPECT_EQ(saved(), replaced(reference(), "fontSize=\"10\"", "fontSize=\"14\""));

    // Ctrl+Z takes the reset back as one step, the focus going to the first
    // control it changed; then the pick; Ctrl+Y and Ctrl+Shift+Z do them again.
    window->control("minimap.alpha")->setFocus();
    key(Qt::CTRL | Qt::Key_Z);
    EXPECT_EQ(value("friendlyIcon.fontSize"), "14");
    EXPECT_EQ(value("minimap.showDead"), "true");
    EXPECT_EQ(value("enemyIcon.nameLen1"), "3");
    EXPECT_TRUE(box("minimap.showDead")->isChecked());
    EXPECT_EQ(list("enemyIcon.nameLen1")->currentText(), QStringLiteral("3"));
    EXPECT_EQ(focused(), box("minimap.showDead"));
    key(Qt::CTRL | Qt::Key_Z);
    EXPECT_EQ(value("enemyIcon.nameLen1"), "1");
    EXPECT_EQ(focused(), list("enemyIcon.nameLen1"));
    EXPECT_EQ(line(), QString::fromUtf8("Не сохранено изменений: 1"));
    key(Qt::CTRL | Qt::Key_Y);
    EXPECT_EQ(value("enemyIcon.nameLen1"), "3");
    key(Qt::CTRL | Qt::SHIFT | Qt::Key_Z);
    EXPECT_EQ(value("friendlyIcon.fontSize"), "10");
    EXPECT_EQ(value("enemyIcon.nameLen1"), "1");
    pressSave();
    EXPECT_EQ(saved(), reference() + "\r\n");
}

TEST_F(UndoTest, TheEditFieldKeepsItsOwnUndoWhileItHasTypingToTakeBack) {
    openReference();
    pass();
    click("minimap.showDead");
    type("friendlyIcon.fontSize", QStringLiteral("16"));
    pass();
    EXPECT_EQ(value("friendlyIcon.fontSize"), "16");
    QLineEdit* edit = list("friendlyIcon.fontSize")->lineEdit();
    ASSERT_TRUE(edit->isUndoAvailable());
    // The field's own undo: the typing goes, and with it its change.
    key(Qt::CTRL | Qt::Key_Z);
    EXPECT_EQ(edit->text(), QStringLiteral("10"));
    EXPECT_EQ(value("friendlyIcon.fontSize"), "10");
    EXPECT_TRUE(box("minimap.showDead")->isChecked());
    EXPECT_EQ(focused(), list("friendlyIcon.fontSize"));
    // Nothing left in the field: the window's undo.
    key(Qt::CTRL | Qt::Key_Z);
    EXPECT_FALSE(box("minimap.showDead")->isChecked());
    EXPECT_EQ(focused(), box("minimap.showDead"));
    EXPECT_EQ(session->pendingCount(), 0u);
    // Typing is one step once the field is left.
    type("friendlyIcon.fontSize", QStringLiteral("18"));
    box("minimap.showDead")->setFocus();
    ASSERT_EQ(window->history().undoSteps().size(), 1u);
    key(Qt::CTRL | Qt::Key_Z);
    EXPECT_EQ(value("friendlyIcon.fontSize"), "10");
    EXPECT_EQ(list("friendlyIcon.fontSize")->currentText(), QStringLiteral("10"));
}

TEST_F(UndoTest, AnElementAnotherProgramChangesLosesItsSteps) {
    openReference();
    pass();
    pick("friendlyIcon.fontSize", QStringLiteral("14"));
    click("minimap.showDead");
    pass();
    writeBytes(path, replaced(reference(), "nameLen2=\"2\" color=\"0x00ff00\"",
                              "nameLen2=\"4\" color=\"0x00ff00\""));
    pass();
    EXPECT_EQ(value("friendlyIcon.fontSize"), "10");
    box("minimap.showDead")->setFocus();
    key(Qt::CTRL | Qt::Key_Z);
    EXPECT_FALSE(box("minimap.showDead")->isChecked());
    key(Qt::CTRL | Qt::Key_Z); // the font size's step went with the element
    EXPECT_EQ(value("friendlyIcon.fontSize"), "10");
    EXPECT_EQ(value("friendlyIcon.nameLen2"), "4");
    EXPECT_FALSE(window->history().canUndo());
}

} // namespace vyx::test
