// Fake message boxes and file choice: every modal window the editor opens
// goes through one of these seams, so tests record and answer them alike.
#pragma once

#include <QString>
#include <optional>
#include <vector>

#include "bindings/prompts.hpp"

namespace vyx::test {

struct Message {
    QWidget* parent;
    ui::MessageIcon icon;
    QString caption;
    QString text;
};

class FakeMessages final : public ui::MessageBoxes {
public:
    void show(QWidget* parent, ui::MessageIcon icon, const QString& caption,
              const QString& text) override {
        shown.push_back({parent, icon, caption, text});
    }
    std::vector<Message> shown;
};

class FakeChooser final : public ui::FileChooser {
public:
    std::optional<QString> choose(QWidget* /*parent*/, const QString& title,
                                  const QString& startFolder) override {
        titles.push_back(title);
        folders.push_back(startFolder);
        return next;
    }
    std::optional<QString> next;
    std::vector<QString> titles;
    std::vector<QString> folders;
};

} // namespace vyx::test
