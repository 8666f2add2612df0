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
    // An installed program's folder (/usr/bin) holds no game: the choice then
    // starts by the file being edited, in the game folder the images are for.
    if (!QFileInfo(m_programFolder + kImageFolder).isDir()) {
        const QString fileFolder =
            QFileInfo(fromBytes(m_session.path())).absolutePath() + QLatin1Char('/');
        if (QFileInfo(fileFolder + kImageFolder).isDir()) {
            m_programFolder = fileFolder;
        }
    }
}

// In the system's own separators, as its file dialogs show them:
// C:\Games\VYX\gui\flash\images\ on Windows.
QString ImageRowBinding::startFolder() const {
    return QDir::toNativeSeparators(m_programFolder + kImageFolder);
}

void ImageRowBinding::choose() {
    const std::optional<QString> path =
        m_chooser.choose(m_window, QString::fromUtf8("Выберите файл"), startFolder(), {});
    if (!path || path->isEmpty()) {
        return;
    }
    const QString value = imageValue(*path);
    if (!m_list.enter(value)) {
        m_messages.show(m_window, MessageIcon::Warning, QString::fromUtf8("Файл не выбран"),
                        QString::fromUtf8("Имя «%1» нельзя записать в файл vyxConfig.xml. ")
                                .arg(value.mid(kValuePrefix.size())) +
                            unsafeCharactersText() +
                            QString::fromUtf8("\nПереименуйте файл или выберите другой."));
    }
}

} // namespace vyx::ui
