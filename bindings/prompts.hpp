// The two kinds of modal window the settings pages and the main window open:
// message boxes and the file choice. Small interfaces, so that tests answer
// them without a modal loop.
#pragma once

#include <QString>
#include <QStringList>
#include <optional>

class QWidget;

namespace vyx::ui {

enum class MessageIcon { None, Error, Warning };

// The answers to the question before unsaved changes would be lost.
enum class SaveAnswer { Save, Discard, Cancel };

class MessageBoxes {
public:
    virtual ~MessageBoxes() = default;
    // A modal box with an OK button; returns when it is dismissed. `parent`
    // may be null (a box with no owner window).
    virtual void show(QWidget* parent, MessageIcon icon, const QString& caption,
                      const QString& text) = 0;
    // The same box with no icon and a second button, `action`, after OK;
    // true when that button was pressed.
    virtual bool offer(QWidget* parent, const QString& caption, const QString& text,
                       const QString& action) = 0;
    // A modal question with the buttons «Да» and «Нет» («Нет» the default);
    // true for «Да».
    virtual bool ask(QWidget* parent, const QString& caption, const QString& text) = 0;
    // A question with «Сохранить» (the default), «Не сохранять» and «Отмена»
    // (also Escape and the close box), in the platform's order.
    virtual SaveAnswer askToSave(QWidget* parent, const QString& caption, const QString& text) = 0;
};

class FileChooser {
public:
    virtual ~FileChooser() = default;
    // The full path of the chosen file or folder, or nothing when cancelled.
    // `nameFilter` ("vyxConfig.xml (vyxConfig.xml)") narrows the files shown;
    // empty shows them all.
    virtual std::optional<QString> choose(QWidget* parent, const QString& title,
                                          const QString& startFolder,
                                          const QString& nameFilter) = 0;
    // Folders the dialogs opened from now on offer in their sidebar, beside
    // the home folder and the computer (the Steam libraries and Wine prefixes
    // found on the way to the file).
    virtual void setPlaces(const QStringList& folders) { static_cast<void>(folders); }

    // The name of a file to write, which need not exist yet; `startPath` is
    // the folder and the suggested name. By default, as choose() asks.
    virtual std::optional<QString> chooseToWrite(QWidget* parent, const QString& title,
                                                 const QString& startPath,
                                                 const QString& nameFilter) {
        return choose(parent, title, startPath, nameFilter);
    }
};

// The real ones: QMessageBox with plain text, and a file dialog that shows
// hidden folders (where Wine and Steam keep games): on Windows the system's
// own, elsewhere Qt's (not the desktop's), in which a file or a folder can be
// chosen.
class QtMessageBoxes final : public MessageBoxes {
public:
    void show(QWidget* parent, MessageIcon icon, const QString& caption,
              const QString& text) override;
    bool offer(QWidget* parent, const QString& caption, const QString& text,
               const QString& action) override;
    bool ask(QWidget* parent, const QString& caption, const QString& text) override;
    SaveAnswer askToSave(QWidget* parent, const QString& caption, const QString& text) override;
};

class QtFileChooser final : public FileChooser {
public:
    std::optional<QString> choose(QWidget* parent, const QString& title, const QString& startFolder,
                                  const QString& nameFilter) override;
    std::optional<QString> chooseToWrite(QWidget* parent, const QString& title,
                                         const QString& startPath,
                                         const QString& nameFilter) override;
    void setPlaces(const QStringList& folders) override { m_places = folders; }

private:
    QStringList m_places;
};

} // namespace vyx::ui
