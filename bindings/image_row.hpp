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
    // choice starts at the relative image folder. A program folder without
    // gui/flash/images/ gives way to the edited file's folder when that has
    // one (an installed program next to no game).
    void afterPass() override;

    QString startFolder() const;
    void choose();

private:
    ListBinding& m_list;
    FileChooser& m_chooser;
    MessageBoxes& m_messages;
    QWidget* m_window;
    QString m_programFolder;
};

// "./images/" + the last part of `path`: after its last "/", or after its
// last "\" when it holds no "/".
QString imageValue(const QString& path);

} // namespace vyx::ui
