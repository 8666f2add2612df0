// A crosshair image row: its list, and the "Выбрать из файла" button whose
// file choice puts "./images/" + the chosen name into the list.
#pragma once

#include <QString>

#include "bindings/binding.hpp"

class QPushButton;
class QWidget;

namespace vyx::ui {

class FileChooser;
class ListBinding;
class MessageBoxes;

class ImageRowBinding final : public Binding {
    Q_OBJECT
public:
    ImageRowBinding(Session& session, ListBinding& list, QPushButton* button, FileChooser& chooser,
                    MessageBoxes& messages, QWidget* window);

    // The first pass makes the program folder known; before it the file
    // choice starts at the relative image folder.
    void afterPass() override;

    // Where the file choice starts: imageStartFolder() once the program
    // folder is known.
    QString startFolder() const;
    void choose();

private:
    ListBinding& m_list;
    FileChooser& m_chooser;
    MessageBoxes& m_messages;
    QWidget* m_window;
    QString m_programFolder;
};

// The folder the image choice starts in: gui/flash/images/ of the program's
// folder (given with its final "/") when it is there; else the nearest
// gui/flash/images/ in the folder of the file being edited or in one of the
// few folders above it (a mod folder inside the game's); else that file's own
// folder. Ends with "/".
QString imageStartFolder(const QString& programFolder, const QString& configPath);

// "./images/" + the last part of `path`: after its last "/", or after its
// last "\" when it holds no "/".
QString imageValue(const QString& path);

} // namespace vyx::ui
