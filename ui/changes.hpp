// What the window holds that the file does not have yet: the line at the
// bottom of the window that counts the pending changes (and names those that
// another program's edit of the file dropped), and the dialog it opens with
// the list of changes, the diff of what Save will write, and the way back to
// the file as it was before the last save.
#pragma once

#include <QDialog>
#include <QKeyCombination>
#include <QString>
#include <QWidget>
#include <optional>
#include <string_view>
#include <vector>

class QHBoxLayout;
class QLabel;
class QPlainTextEdit;
class QPushButton;
class QTableWidget;
class QVBoxLayout;

namespace vyx {
class Session;
}

namespace vyx::ui {

class FileChooser;
class MessageBoxes;

// The name the window shows for a setting: the text of its check box or
// colour button, or of the label beside its list, after its section's caption.
QString settingLabel(std::size_t setting);

// The unified diff as the dialog shows it: a CR is shown as "↵", so that
// line ends that change are seen.
QString diffForDisplay(std::string_view diff);

// A setting value as the window shows it, with the value as the file holds
// it beside it when the two differ: «90 % (0.9)», «выключено (false)»; a
// colour is its text (its swatch is drawn beside it). Nothing: «нет в файле».
QString shownValue(std::size_t setting, std::optional<std::string_view> value);

// The characters that differ between the removed and the added line of each
// changed line of a displayed diff, widened to whole words: where each span
// starts in the text and how long it is.
struct DiffSpan {
    int start;
    int length;
    bool added;
};
std::vector<DiffSpan> changedSpans(const QString& diff);

// The keys that open the dialog in any keyboard layout.
inline constexpr QKeyCombination kChangesKey = Qt::CTRL | Qt::Key_D;

class ChangesLine final : public QWidget {
    Q_OBJECT
public:
    ChangesLine(Session& session, MessageBoxes& messages, FileChooser& chooser, QWidget* window);

    // Shows the session as it is now: the pending changes, and those a pass dropped.
    void update();
    // The save wrote every value the window holds.
    void saved();
    QString text() const;

signals:
    // The file was put back from a backup, or settings were imported: the
    // window runs a pass.
    void restored();
    // Every setting to its default, asked for in the dialog; the dialog opens
    // again on the changes that made.
    void resetAll();

private:
    void openDialog();

    Session& m_session;
    MessageBoxes& m_messages;
    FileChooser& m_chooser;
    QLabel* m_label;
    QPushButton* m_show;
};

class ChangesDialog final : public QDialog {
    Q_OBJECT
public:
    ChangesDialog(Session& session, MessageBoxes& messages, FileChooser& chooser, QWidget* parent);
    // The file was put back, or values were imported.
    bool restored() const { return m_restored; }
    bool resetAsked() const { return m_resetAsked; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    void addList(QVBoxLayout& layout);
    void addDiff(QVBoxLayout& layout);
    QPushButton* restoreButton();
    QPushButton* resetButton();
    QHBoxLayout* buttonRow();
    // Shows the session's pending changes and the diff of a save.
    void fill();
    void showFirstChange();
    void restore();
    void askReset();
    void exportSettings();
    void importSettings();

    Session& m_session;
    MessageBoxes& m_messages;
    FileChooser& m_chooser;
    QLabel* m_listCaption = nullptr;
    QTableWidget* m_list = nullptr;
    QPlainTextEdit* m_diff = nullptr;
    bool m_restored = false;
    bool m_resetAsked = false;
};

} // namespace vyx::ui
