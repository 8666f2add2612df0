// The texts of the window's own message boxes.
#pragma once

#include <QString>

#include "core/document.hpp"
#include "core/file_store.hpp"

namespace vyx::ui {

QString errorCaption();
QString missingFileText();
QString notRegularFileText();

// Why a pass could not read the file (unreadable, too large, out of memory).
QString passFailureText(const FileStatus& status);

// The missing-file message at start: `text` and the folder looked in, with a
// button that lets the user choose the file, and that dialog's title.
QString withFolderText(const QString& text, const QString& folder);
QString chooseFileButton();
QString chooseFileTitle();
// The same box while the search for the file runs, over the files it found,
// and the button that opens the one selected.
QString searchingText();
QString foundFilesText();
QString openFileButton();

// Why a save failed, in a sentence for the user; a read failure in the same
// words as passFailureText.
QString saveFailureText(const FileStatus& status);
// Why putting a backup back failed.
QString restoreFailureText(const FileStatus& status);
// Why reading or writing any file failed, as a clause ("нет прав на запись").
QString failureReason(const FileStatus& status);

} // namespace vyx::ui
