#include "bindings/image_row.hpp"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QPushButton>

#include "bindings/list_binding.hpp"
#include "bindings/prompts.hpp"
#include "bindings/text.hpp"
#include "core/session.hpp"

namespace vyx::ui {

namespace {

constexpr QLatin1StringView kImageFolder("gui/flash/images/");
constexpr QLatin1StringView kValuePrefix("./images/");
// How far above the edited file's folder its game's images are looked for.
constexpr int kImageLevelsUp = 4;

} // namespace

QString imageValue(const QString& path) {
    const QChar separator = path.contains(QLatin1Char('/')) ? QLatin1Char('/') : QLatin1Char('\\');
    return kValuePrefix + path.mid(path.lastIndexOf(separator) + 1);
}

ImageRowBinding::ImageRowBinding(Session& session, ListBinding& list, QPushButton* button,
                                 FileChooser& chooser, MessageBoxes& messages, QWidget* window)
    : Binding(session, list.setting(), button), m_list(list), m_chooser(chooser),
      m_messages(messages), m_window(window) {
    connect(button, &QPushButton::clicked, this, &ImageRowBinding::choose);
}

// The folder of the running program file: on Windows the .exe's, wherever it
// was started from.
void ImageRowBinding::afterPass() {
    m_programFolder = QCoreApplication::applicationDirPath() + QLatin1Char('/');
}

QString imageStartFolder(const QString& programFolder, const QString& configPath) {
    if (QFileInfo(programFolder + kImageFolder).isDir()) {
        return programFolder + kImageFolder;
    }
    // An installed program's folder (/usr/bin) holds no game: the game's
    // images are near the file being edited, which may lie in a mod folder
    // a few levels below the game's.
    const QString fileFolder = QFileInfo(configPath).absolutePath();
    QDir folder(fileFolder);
    for (int level = 0; level <= kImageLevelsUp; ++level) {
        if (folder.exists(kImageFolder)) {
            return folder.filePath(kImageFolder);
        }
        if (!folder.cdUp()) {
            break; // the root
        }
    }
    return fileFolder.endsWith(QLatin1Char('/')) ? fileFolder : fileFolder + QLatin1Char('/');
}

// In the system's own separators, as its file dialogs show them:
// C:\Games\VYX\gui\flash\images\ on Windows.
QString ImageRowBinding::startFolder() const {
    if (m_programFolder.isEmpty()) {
        return QDir::toNativeSeparators(kImageFolder);
    }
    return QDir::toNativeSeparators(imageStartFolder(m_programFolder, fromBytes(m_session.path())));
}

void ImageRowBinding::choose() {
    const std::optional<QString> path = m_chooser.choose(
        m_window, QCoreApplication::translate("ImageRow", "Выберите файл"), startFolder(), {});
    if (!path || path->isEmpty()) {
        return;
    }
    const QString value = imageValue(*path);
    if (!m_list.enter(value)) {
        m_messages.show(m_window, MessageIcon::Warning,
                        QCoreApplication::translate("ImageRow", "Файл не выбран"),
                        QCoreApplication::translate(
                            "ImageRow", "Имя «%1» нельзя записать в файл vyxConfig.xml. ")
                                .arg(value.mid(kValuePrefix.size())) +
                            unsafeCharactersText() +
                            QCoreApplication::translate(
                                "ImageRow", "\nПереименуйте файл или выберите другой."));
    }
}

} // namespace vyx::ui
