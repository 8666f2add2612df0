// A colour setting on its button, its swatch and its own colour picker
// dialog. The binding owns its dialog, which has no parent widget and so lives
// exactly as long.
#pragma once

#include <memory>

#include "bindings/binding.hpp"

class QPushButton;
class QWidget;

namespace vyx::ui {

class ColourDialog;
class ColourSwatch;
class MessageBoxes;

class ColourBinding final : public Binding {
    Q_OBJECT
public:
    // `instance` is the dialog number 1..18. The button opens the dialog
    // modally over `window`; a result becomes the setting value at once, the
    // swatch follows at the next pass. The binding is a child of the button.
    ColourBinding(Session& session, std::size_t setting, int instance, QPushButton* button,
                  ColourSwatch* swatch, MessageBoxes& messages, QWidget* window);
    ~ColourBinding() override;

    // After every pass: the swatch shows the digits the pass found.
    void afterPass() override;

    ColourDialog* dialog() const; // created on first use

private:
    void open();

    int m_instance;
    ColourSwatch* m_swatch;
    MessageBoxes& m_messages;
    QWidget* m_window;
    mutable std::unique_ptr<ColourDialog> m_dialog;
};

} // namespace vyx::ui
