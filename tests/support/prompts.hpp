// Fake message boxes and file choice: every modal window the editor opens
// goes through one of these seams, so tests record and answer them alike.
#pragma once

#include <QString>
#include <deque>
#include <optional>
#include <vector>

#include "bindings/prompts.hpp"

namespace vyx::test {

struct Message {
    QWidget* parent;
    ui::MessageIcon icon;
    QString caption;
    QString text;
    QString action; // the second button of an offer, else empty
};

class FakeMessages final : public ui::MessageBoxes {
public:
    void show(QWidget* parent, ui::MessageIcon icon, const QString& caption,
              const QString& text) override {
        shown.push_back({parent, icon, caption, text, {}});
    }
    bool offer(QWidget* parent, const QString& caption, const QString& text,
               const QString& action) override {
        shown.push_back({parent, ui::MessageIcon::None, caption, text, action});
        if (answers.empty()) {
            return false;
        }
        const bool take = answers.front();
        answers.pop_front();
        return take;
    }
    // A question is an offer whose action is «Да».
    bool ask(QWidget* parent, const QString& caption, const QString& text) override {
        return offer(parent, caption, text, QString::fromUtf8("Да"));
    }
    // Recorded with the action «Сохранить»; the answer is the next of `saveAnswers`, else Cancel.
    ui::SaveAnswer askToSave(QWidget* parent, const QString& caption,
                             const QString& text) override {
        shown.push_back(
            {parent, ui::MessageIcon::None, caption, text, QString::fromUtf8("Сохранить")});
        if (saveAnswers.empty()) {
            return ui::SaveAnswer::Cancel;
        }
        const ui::SaveAnswer answer = saveAnswers.front();
        saveAnswers.pop_front();
        return answer;
    }
    std::vector<Message> shown;
    std::deque<ui::SaveAnswer> saveAnswers;
    std::deque<bool>
        answers; // what the next offers and questions answer (true: the action, «Да»); then OK
};

class FakeChooser final : public ui::FileChooser {
public:
    std::optional<QString> choose(QWidget* /*parent*/, const QString& title,
                                  const QString& startFolder, const QString& nameFilter) override {
        titles.push_back(title);
        folders.push_back(startFolder);
        filters.push_back(nameFilter);
        return next;
    }
    void setPlaces(const QStringList& offered) override { places = offered; }
    std::optional<QString> next;
    QStringList places;
    std::vector<QString> titles;
    std::vector<QString> folders;
    std::vector<QString> filters;
};

} // namespace vyx::test
