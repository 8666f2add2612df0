// What the window holds that the file does not have yet: the line at the
// bottom of the window that counts the pending changes (and names those that
// another program's edit of the file dropped), and the dialog it opens with
// the list of changes, the diff of what Save will write, and the way back to
// the file as it was before the last save.
#pragma once

#include <QDialog>
#include <QString>
#include <QWidget>
#include <string_view>

class QLabel;
class QPushButton;

namespace vyx {
class Session;
}

namespace vyx::ui {

class MessageBoxes;

// The name the window shows for a setting: the text of its check box or
// colour button, or of the label beside its list, after its section's caption.
QString settingLabel(std::size_t setting);

// The unified diff as the dialog shows it: a CR is shown as "↵", so that
// line ends that change are seen.
QString diffForDisplay(std::string_view diff);

class ChangesLine final : public QWidget {
    Q_OBJECT
public:
    ChangesLine(Session& session, MessageBoxes& messages, QWidget* window);

    // Shows the session as it is now: the pending changes, and those a pass dropped.
    void update();
    // The save wrote every value the window holds.
    void saved();
    QString text() const;

signals:
    // The file was put back from a backup: the window runs a pass.
    void restored();
    // Every setting to its default, asked for in the dialog; the dialog opens
    // again on the changes that made.
    void resetAll();

private:
    void openDialog();

    Session& m_session;
    MessageBoxes& m_messages;
    QLabel* m_label;
    QPushButton* m_show;
};

class ChangesDialog final : public QDialog {
    Q_OBJECT
public:
    ChangesDialog(Session& session, MessageBoxes& messages, QWidget* parent);
    bool restored() const { return m_restored; }
    bool resetAsked() const { return m_resetAsked; }

private:
    void restore();
    void askReset();

    Session& m_session;
    MessageBoxes& m_messages;
    bool m_restored = false;
    bool m_resetAsked = false;
};

} // namespace vyx::ui
