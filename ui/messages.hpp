// The texts of the window's own message boxes.
#pragma once

#include <QString>

#include "core/document.hpp"
#include "core/file_store.hpp"

namespace vyx::ui {

QString errorCaption();
QString missingFileText();

// Why a save failed, in a sentence for the user.
QString saveFailureText(const FileStatus& status);

} // namespace vyx::ui
