/*
 * Builds each modal window on the stack, blocks in its exec() until the user closes it, and turns
 * the outcome into a plain answer: nothing, a bool, a SaveAnswer or an optional path. The message
 * boxes keep no state between calls. The file chooser keeps only its sidebar folders, so
 * setPlaces() has to come before the choose() that should offer them.
 */
#include "bindings/prompts.hpp"

#include <QCoreApplication>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>
#include <QPushButton>
#include <QUrl>

namespace vyx::ui {

namespace {

QMessageBox::Icon boxIcon(MessageIcon icon) {
    switch (icon) {
    case MessageIcon::Error:
        return QMessageBox::Critical;
    case MessageIcon::Warning:
        return QMessageBox::Warning;
    case MessageIcon::None:
        break;
    }
    return QMessageBox::NoIcon;
}

// A file dialog whose Open button takes the selected item as it is, folder
// or file, instead of stepping into a selected folder; a name that does not
// exist is not taken. Double-clicking a folder still opens it.
class FileOrFolderDialog : public QFileDialog {
public:
    using QFileDialog::QFileDialog;

    // Calls QDialog::accept() directly, past QFileDialog's own, which would enter a selected
    // folder. With several names, or one that does not exist, nothing happens and the dialog stays
    // open.
    void accept() override {
        const QStringList chosen = selectedFiles();
        if (chosen.size() == 1 && QFileInfo::exists(chosen.first())) {
            QDialog::accept();
        }
    }
};

} // namespace

void QtMessageBoxes::show(QWidget* parent, MessageIcon icon, const QString& caption,
                          const QString& text) {
    QMessageBox box(boxIcon(icon), caption, text, QMessageBox::Ok, parent);
    // Left to guess, Qt may take text with tags in it for markup; messages here can hold file
    // names and a literal < > &.
    box.setTextFormat(Qt::PlainText);
    box.exec();
}

bool QtMessageBoxes::offer(QWidget* parent, const QString& caption, const QString& text,
                           const QString& action) {
    QMessageBox box(QMessageBox::NoIcon, caption, text, QMessageBox::Ok, parent);
    box.setTextFormat(Qt::PlainText);
    QPushButton* actionButton = box.addButton(action, QMessageBox::ActionRole);
    box.setDefaultButton(QMessageBox::Ok);
    box.exec();
    // A button added with its own text has no standard code for exec() to return, so the pressed
    // button is compared by pointer.
    return box.clickedButton() == actionButton;
}

bool QtMessageBoxes::ask(QWidget* parent, const QString& caption, const QString& text) {
    QMessageBox box(QMessageBox::Question, caption, text, QMessageBox::NoButton, parent);
    box.setTextFormat(Qt::PlainText);
    QPushButton* yes =
        box.addButton(QCoreApplication::translate("Prompts", "Да"), QMessageBox::YesRole);
    QPushButton* no =
        box.addButton(QCoreApplication::translate("Prompts", "Нет"), QMessageBox::NoRole);
    box.setDefaultButton(no);
    // Escape and the close box count as «Нет», so dismissing the question never passes for
    // consent.
    box.setEscapeButton(no);
    box.exec();
    return box.clickedButton() == yes;
}

SaveAnswer QtMessageBoxes::askToSave(QWidget* parent, const QString& caption, const QString& text) {
    QMessageBox box(QMessageBox::Warning, caption, text,
                    QMessageBox::Save | QMessageBox::Discard | QMessageBox::Cancel, parent);
    box.setTextFormat(Qt::PlainText);
    // Only the labels change: the buttons stay standard ones, so exec() still returns their codes
    // for the switch below.
    box.button(QMessageBox::Save)->setText(QCoreApplication::translate("Prompts", "Сохранить"));
    box.button(QMessageBox::Discard)
        ->setText(QCoreApplication::translate("Prompts", "Не сохранять"));
    box.button(QMessageBox::Cancel)->setText(QCoreApplication::translate("Prompts", "Отмена"));
    box.setDefaultButton(QMessageBox::Save);
    box.setEscapeButton(QMessageBox::Cancel);
    switch (box.exec()) {
    case QMessageBox::Save:
        return SaveAnswer::Save;
    case QMessageBox::Discard:
        return SaveAnswer::Discard;
    // Anything but an explicit save or discard is a cancel, so unsaved changes are not dropped by
    // accident.
    default:
        return SaveAnswer::Cancel;
    }
}

std::optional<QString> QtFileChooser::choose(QWidget* parent, const QString& title,
                                             const QString& startFolder,
                                             const QString& nameFilter) {
    FileOrFolderDialog dialog(parent, title, startFolder);
#ifdef Q_OS_WIN
    // ReadOnly keeps the user from renaming or deleting files in Qt's dialog. Options come before
    // the other properties because they decide which kind of dialog those apply to.
    dialog.setOptions(QFileDialog::ReadOnly);
#else
    dialog.setOptions(QFileDialog::DontUseNativeDialog | QFileDialog::ReadOnly);
#endif
    // Added to the filter already set, so the ordinary files and folders stay listed too.
    dialog.setFilter(dialog.filter() | QDir::Hidden);
    QList<QUrl> sidebar{QUrl::fromLocalFile(QDir::homePath()), QUrl(QStringLiteral("file:"))};
    for (const QString& folder : m_places) {
        sidebar << QUrl::fromLocalFile(folder);
    }
    dialog.setSidebarUrls(sidebar);
    // AnyFile lets a folder's name through as well as a file's; that the name exists is checked in
    // accept() above.
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    if (!nameFilter.isEmpty()) {
        dialog.setNameFilters(
            {nameFilter, QCoreApplication::translate("Prompts", "Все файлы (*)")});
    }
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) {
        return std::nullopt;
    }
    return dialog.selectedFiles().first();
}

// Qt's own save dialog, which asks before it replaces a file.
std::optional<QString> QtFileChooser::chooseToWrite(QWidget* parent, const QString& title,
                                                    const QString& startPath,
                                                    const QString& nameFilter) {
    // A plain QFileDialog, since FileOrFolderDialog would refuse a name that does not exist yet.
    QFileDialog dialog(parent, title, startPath, nameFilter);
    dialog.setOptions(QFileDialog::DontUseNativeDialog);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) {
        return std::nullopt;
    }
    return dialog.selectedFiles().first();
}

} // namespace vyx::ui
