/*
 * Chooses between Russian and English and swaps the installed translators to suit. languageNamed()
 * knows the two names, desktopLanguage() applies it to a list of locales, and useLanguage() drops
 * the previous translators before it installs the one the new language needs. The choice and the
 * translators are kept in variables of this module.
 */
#include "ui/language.hpp"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

namespace vyx::ui {

namespace {

Language g_current = Language::Russian;

// The translators this module installed, removed when the language changes.
QTranslator* g_window = nullptr;
QTranslator* g_qt = nullptr;

// Takes the pointer by reference to null it, so dropping twice does nothing.
void drop(QTranslator*& translator) {
    if (translator != nullptr) {
        QCoreApplication::removeTranslator(translator);
        delete translator;
        translator = nullptr;
    }
}

// Loads and installs one translation; null when it cannot be loaded.
QTranslator* install(const QString& name, const QString& folder) {
    // The application owns the translator, so one still installed at the end goes with it.
    auto* translator = new QTranslator(QCoreApplication::instance());
    if (!translator->load(name, folder) || !QCoreApplication::installTranslator(translator)) {
        delete translator;
        return nullptr;
    }
    return translator;
}

} // namespace

// The comparison is exact: "RU" gives nothing, which is why desktopLanguage() lowers the case
// first.
std::optional<Language> languageNamed(const QString& name) {
    if (name == QLatin1String("ru")) {
        return Language::Russian;
    }
    if (name == QLatin1String("en")) {
        return Language::English;
    }
    return std::nullopt;
}

Language desktopLanguage(const QStringList& uiLanguages) {
    for (const QString& name : uiLanguages) {
        // "ru", "ru-RU", "en-GB": the language is what comes before the first
        // '-' or '_'.
        const QString language =
            name.section(QLatin1Char('-'), 0, 0).section(QLatin1Char('_'), 0, 0);
        // From "de-DE", "en-GB", "ru-RU" this skips German and returns English, without reaching
        // Russian.
        if (const auto found = languageNamed(language.toLower())) {
            return *found;
        }
    }
    return Language::English;
}

bool useLanguage(Language language) {
    drop(g_window);
    drop(g_qt);
    g_current = language;
    if (language == Language::English) {
        g_window = install(QStringLiteral("vyx-editor_en"), QStringLiteral(":/i18n"));
        return g_window != nullptr;
    }
    g_qt = install(QStringLiteral("qtbase_ru"), QLibraryInfo::path(QLibraryInfo::TranslationsPath));
    return g_qt != nullptr;
}

Language currentLanguage() {
    return g_current;
}

} // namespace vyx::ui
