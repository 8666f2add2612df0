// Fixtures of the window tests: a configuration file in a scratch folder, a
// window on it with fake message boxes and file choice, and helpers that act
// on the widgets as a user would.
#pragma once

#include <QApplication>
#include <QCheckBox>
#include <QColor>
#include <QComboBox>
#include <QDeadlineTimer>
#include <QMenu>
#include <QPointer>
#include <QTemporaryDir>
#include <QTimer>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/session.hpp"
#include "tests/support/modal.hpp"
#include "tests/support/prompts.hpp"
#include "tests/support/test_util.hpp"
#include "ui/main_window.hpp"
#include "ui/missing_file.hpp"

namespace vyx::test {

// The reference document, as committed (no line break after the last line).
const std::string& reference();

// WCAG contrast ratio of two colours, 1 to 21.
double contrast(const QColor& a, const QColor& b);

class EditorTest : public ::testing::Test {
protected:
    EditorTest();
    ~EditorTest() override;

    // Writes `bytes` as vyxConfig.xml (or no file at all) and opens the
    // window on it, shown; no pass has run yet.
    void open(std::optional<std::string_view> bytes);
    void openReference() { open(reference()); }
    // The window on `session`, with `found` as what the search finds.
    void makeWindow();

    // One refresh pass, as the timer would run it.
    void pass() { window->refresh(); }

    std::string saved() const { return readBytes(path); }
    QComboBox* list(std::string_view setting) const;
    QCheckBox* box(std::string_view setting) const;
    std::string value(std::string_view setting) const;

    // User actions.
    void pick(std::string_view setting, const QString& item);
    void type(std::string_view setting, const QString& keys, bool replaceAll = true);
    void click(std::string_view setting);
    void pressSave();

    QTemporaryDir dir;
    std::string path;
    FakeMessages messages;
    FakeChooser chooser;
    // What the search for a file missing at start finds (nothing unless a
    // test says), and where the window is told it looks.
    LocateResult found;
    LocateOptions where;
    std::unique_ptr<Session> session;
    std::unique_ptr<ui::MainWindow> window;
    ModalGuard guard;
};

// Runs `act` on the box that says the file is missing at start once it
// shows (other than `besides`); `act` must close it.
void whenMissingBox(std::function<void(ui::MissingFileBox&)> act, QWidget* besides = nullptr);

// Runs `open`, which should open a context menu, and `act` on the menu while
// it is shown; the menu is closed afterwards if `act` left it open.
void inMenu(const std::function<void()>& open, const std::function<void(QMenu*)>& act);

// A right click in the middle of `widget`: the press, then the context menu
// event the window sends the widget under the pointer after it.
void rightClick(QWidget* widget);

} // namespace vyx::test
