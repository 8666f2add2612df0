// The window's language: Russian, the language its texts are written in, or
// English, from the translation built into the program.
#pragma once

#include <QString>
#include <QStringList>
#include <optional>

namespace vyx::ui {

enum class Language { Russian, English };

// "ru" or "en", as --lang and VYX_LANG take them; nothing for any other name.
std::optional<Language> languageNamed(const QString& name);

// The first of the desktop's languages (QLocale::uiLanguages(), most wanted
// first) that is Russian or English; English when none is.
Language desktopLanguage(const QStringList& uiLanguages);

// Makes `language` the one of every text shown from now on: the window's own
// (English from the built-in translation) and Qt's dialogs and buttons
// (Russian from Qt's translation, English as Qt has them). False when a
// translation could not be loaded; the texts then stay as they were.
bool useLanguage(Language language);

// The language last made current (Russian until useLanguage is called).
Language currentLanguage();

} // namespace vyx::ui
