// The editor's one window: the framed regions, every control of the control
// table bound to its setting, the refresh pass on a timer, and Save.
#pragma once

#include <QPoint>
#include <QTimer>
#include <QWidget>
#include <memory>
#include <span>
#include <string_view>
#include <vector>

#include "core/file_store.hpp"
#include "core/locate.hpp"
#include "core/undo.hpp"
#include "ui/file_search.hpp"

class QLineEdit;
class QRect;
class QSessionManager;

namespace vyx {
class Session;
}

namespace vyx::ui {

class Binding;
enum class ControlKind;
class FileChooser;
class ChangesLine;
class MessageBoxes;

inline constexpr int kRefreshIntervalMs = 500;
inline constexpr int kCloseDelayMs = 600;

// Top-left corner of the window's outer frame centred on `screen`, not
// clamped to it.
QPoint centredPosition(const QRect& screen);

class MainWindow final : public QWidget {
    Q_OBJECT
public:
    // Builds every control and starts the refresh: the first pass runs 500 ms
    // later, each next one 500 ms after the end of the one before.
    MainWindow(Session& session, MessageBoxes& messages, FileChooser& chooser,
               QWidget* parent = nullptr);
    ~MainWindow() override;

    // One refresh pass: the session's pass, then every control shows what it
    // read. A missing file is said in a message box and closes the window;
    // before the file was ever read, the box names the folder looked in and
    // lets the user choose the file, and the run goes on with it.
    void refresh();

    // Saves through the session. On success the window takes no more input
    // and closes 0.6 s later; on failure a message says why and nothing else
    // changes.
    void save();

    // The search a file missing at start sets off, and where it looks; the
    // remembered folder also starts «Выбрать файл…». By default
    // locateConfigFiles with locateOptions() and no remembered folder.
    void setFileSearch(FileSearch search, LocateOptions where);

    QTimer& refreshTimer() { return m_refresh; }
    bool saving() const { return m_saving; }

    // 1 once the window closed because the file was missing, else 0.
    int exitStatus() const { return m_exitStatus; }

    // The control of a setting (the list, check box or colour button).
    QWidget* control(std::string_view setting) const;

    // Ctrl+Z and Ctrl+Shift+Z (or Ctrl+Y): takes back the latest user action
    // in the window, or does again the latest taken back; the focus goes to
    // the control of the first setting it changed.
    void undo();
    void redo();
    // The actions of a control's context menu, each one step to take back:
    // the settings' pending changes dropped, or the settings set to their
    // defaults (a pending change where the default is not the value).
    void revertToFile(std::span<const std::size_t> settings);
    void resetToDefaults(std::span<const std::size_t> settings);
    const UndoHistory& history() const { return *m_history; }

    // Before the window closes with pending changes: asks whether to save
    // them; true when the window may close (saved, or not to be saved).
    bool mayClose();

signals:
    // The file was read for the first time, or saved; `path` is the session's.
    void opened(const QString& path);
    void saved(const QString& path);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void moveEvent(QMoveEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void build();
    void bind();
    // The session's listener and recorder; again when the session is replaced.
    void attachSession();
    // The typing in the lists' edit fields, told to the history.
    void watchTyping();
    // Context menus on every control and label of a setting, and the undo keys.
    void bindMenusAndKeys();
    void showMenu(QWidget* widget, QPoint pos, const std::vector<std::size_t>& settings,
                  QLineEdit* edit);
    // Each list's edit field keeps Ctrl+Z while it has typing of its own to
    // take back; true when the key event was handled here.
    bool historyKey(QLineEdit* edit, QEvent* event);
    // After an action changed these settings: the controls show them at once.
    void changedByAction(const std::vector<std::size_t>& settings, bool focus);
    // Save without closing; true when written.
    bool saveNow();
#ifndef QT_NO_SESSIONMANAGER
    void commitData(QSessionManager& manager);
#endif
    QWidget* find(ControlKind kind, std::string_view setting) const;
    void fitOuterSize();
    // The session's pass, with running out of memory as its status.
    FileStatus runPass();
    // The message for a missing file (or one that is no regular file); true
    // when the user chose a file to go on with.
    bool missingFile(FileError error);
    void startFileSearch();
    void openInstead(const QString& chosen);
    // Where «Выбрать файл…» starts: the folder chosen last in this run, else
    // the remembered folder, else the first game folder found, else home.
    QString chooseFolder() const;

    Session& m_session;
    MessageBoxes& m_messages;
    FileChooser& m_chooser;
    std::vector<QWidget*> m_widgets;  // one per row of the control table
    std::vector<Binding*> m_bindings; // each a child of its widget
    QTimer m_refresh;
    QTimer m_close;
    bool m_saving = false;
    // The failure of the latest pass, to say each reason once in a row.
    FileError m_passError = FileError::None;
    int m_passSysError = 0;
    int m_exitStatus = 0;
    ChangesLine* m_changes = nullptr; // the pending-changes line at the bottom
    std::shared_ptr<UndoHistory> m_history = std::make_shared<UndoHistory>();
    std::vector<QLineEdit*> m_listEdits; // the lists' edit fields, for their own undo
    FileSearch m_search;
    LocateOptions m_where;
    BackgroundSearch* m_finder = nullptr; // made when the file is missing at start
    QString m_chosenFolder;
};

} // namespace vyx::ui
