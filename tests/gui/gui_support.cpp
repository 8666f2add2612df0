/*
 * Opens the editor window on a configuration file in a scratch folder and acts on its widgets
 * through synthetic mouse and key events. Data runs from the file to a Session on its path and on
 * to a window built on that Session; the pass that fills the controls is left to the test. The
 * user actions find their control by setting name, so a wrong name shows up as a failed lookup.
 * Reactions to modal boxes and menus are arranged before the step that opens them.
 */
#include "tests/gui/gui_support.hpp"

#include <QAbstractItemView>
#include <QContextMenuEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <algorithm>
#include <cmath>

#include "core/settings.hpp"

namespace vyx::test {

const std::string& reference() {
    // Kept for the whole run, so the string_view that openReference() passes on stays valid.
    static const std::string bytes = example();
    return bytes;
}

// Relies on dir being declared before path in the class: the folder exists by the time its name is
// used.
EditorTest::EditorTest() : path(dir.filePath(QStringLiteral("vyxConfig.xml")).toStdString()) {}

// Members die in reverse order of declaration, so the window goes before the session and the fakes
// it was built on.
EditorTest::~EditorTest() = default;

void EditorTest::open(std::optional<std::string_view> bytes) {
    if (bytes) {
        writeBytes(path, *bytes);
    }
    // A second open() in one test destroys the earlier Session here, so the test resets the window
    // built on it first.
    session = std::make_unique<Session>(path);
    makeWindow();
    window->show();
    QApplication::setActiveWindow(window.get());
}

void EditorTest::makeWindow() {
    window = std::make_unique<ui::MainWindow>(*session, messages, chooser);
    // The search result is copied now: a test has to set found before the window is made.
    window->setFileSearch([result = found](const LocateOptions&) { return result; }, where);
}

void whenMissingBox(std::function<void(ui::MissingFileBox&)> act, QWidget* besides) {
    whenModal(
        [act = std::move(act)](QWidget* modal) {
            auto* box = qobject_cast<ui::MissingFileBox*>(modal);
            ASSERT_NE(box, nullptr) << modal->metaObject()->className();
            act(*box);
        },
        besides);
}

QComboBox* EditorTest::list(std::string_view setting) const {
    auto* combo = qobject_cast<QComboBox*>(window->control(setting));
    // EXPECT rather than ASSERT, because gtest's ASSERT returns no value; after a failure the
    // caller still gets null.
    EXPECT_NE(combo, nullptr) << setting;
    return combo;
}

QCheckBox* EditorTest::box(std::string_view setting) const {
    auto* check = qobject_cast<QCheckBox*>(window->control(setting));
    EXPECT_NE(check, nullptr) << setting;
    return check;
}

std::string EditorTest::value(std::string_view setting) const {
    return session->value(*findSetting(setting));
}

// Opens the drop-down and clicks the item, as a user picks it.
void EditorTest::pick(std::string_view setting, const QString& item) {
    QComboBox* combo = list(setting);
    const int row = combo->findText(item, Qt::MatchExactly);
    ASSERT_GE(row, 0) << item.toStdString();
    combo->showPopup();
    QAbstractItemView* view = combo->view();
    // visualRect() is in viewport coordinates, hence the click on the viewport and not on the
    // view.
    const QRect rect = view->visualRect(combo->model()->index(row, 0));
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, rect.center());
    ASSERT_FALSE(view->isVisible());
}

// Types into the list's edit field; by default over its whole text.
void EditorTest::type(std::string_view setting, const QString& keys, bool replaceAll) {
    QComboBox* combo = list(setting);
    combo->setFocus();
    if (replaceAll) {
        combo->lineEdit()->selectAll();
    }
    QTest::keyClicks(combo, keys);
}

void EditorTest::click(std::string_view setting) {
    QCheckBox* check = box(setting);
    // Aims at the indicator near the left edge; the centre of a box stretched wider than its label
    // may not react to clicks.
    QTest::mouseClick(check, Qt::LeftButton, {}, QPoint(7, check->height() / 2));
}

void EditorTest::pressSave() {
    auto* save = window->findChild<QPushButton*>(QStringLiteral("save"));
    ASSERT_NE(save, nullptr);
    QTest::mouseClick(save, Qt::LeftButton);
}

// WCAG contrast ratio of two colours, 1 to 21.
double contrast(const QColor& a, const QColor& b) {
    const auto luminance = [](const QColor& c) {
        const auto channel = [](double v) {
            return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
        };
        return 0.2126 * channel(c.redF()) + 0.7152 * channel(c.greenF()) +
               0.0722 * channel(c.blueF());
    };
    const double la = luminance(a);
    const double lb = luminance(b);
    // Taking max and min makes the order of the colours irrelevant. White on black gives 1.05 /
    // 0.05 = 21, equal colours give 1.
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

void inMenu(const std::function<void()>& open, const std::function<void(QMenu*)>& act) {
    bool seen = false;
    auto* timer = new QTimer;
    const QDeadlineTimer deadline(5000);
    // Started before open(), since a menu run with exec() keeps open() from returning until it
    // closes. It looks every 10 ms and gives up after 5 seconds, which leaves seen false.
    QObject::connect(timer, &QTimer::timeout, [&, timer, deadline] {
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        if (menu == nullptr && !deadline.hasExpired()) {
            return;
        }
        // Stopped before act runs, so an event loop inside act cannot fire it again; deleteLater()
        // because this is the timer's own signal.
        timer->stop();
        timer->deleteLater();
        if (menu != nullptr) {
            seen = true;
            act(menu);
            if (menu->isVisible()) {
                menu->close();
            }
        }
    });
    timer->start(10);
    open();
    EXPECT_TRUE(seen) << "no menu appeared";
}

void rightClick(QWidget* widget) {
    const QPoint middle = widget->rect().center();
    QWidget* under = widget->childAt(middle) != nullptr ? widget->childAt(middle) : widget;
    const QPoint at = under->mapFrom(widget, middle);
    QTest::mousePress(under, Qt::RightButton, {}, at);
    // QTest sends only the mouse events, so the context menu event is sent by hand between press
    // and release.
    QContextMenuEvent event(QContextMenuEvent::Mouse, at, under->mapToGlobal(at));
    QApplication::sendEvent(under, &event);
    QTest::mouseRelease(under, Qt::RightButton, {}, at);
}

} // namespace vyx::test
