// Binds one colour setting of the session to its button, its swatch and its
// own colour picker dialog. Whoever creates a binding owns it; the binding owns
// its dialog, which has no parent widget and so lives exactly as long.
#pragma once

#include <QObject>
#include <QString>
#include <cstddef>
#include <memory>

class QPushButton;
class QWidget;

namespace vyx {
class Session;
}

namespace vyx::ui {

class ColourDialog;
class ColourSwatch;

class ColourBinding : public QObject {
    Q_OBJECT
public:
    // `setting` is the row of vyx::kSettings; `instance` the dialog number
    // 1..18. The button opens the dialog modally over `window`; a result
    // becomes the setting value at once, the swatch follows at the next pass.
    ColourBinding(Session& session, std::size_t setting, int instance, QPushButton* button,
                  ColourSwatch* swatch, QWidget* window);
    ~ColourBinding() override;

    // After every pass: the swatch shows the digits the pass found.
    void afterPass();

    ColourDialog* dialog() const; // created on first use
    std::size_t setting() const { return m_setting; }

private:
    void open();

    Session& m_session;
    std::size_t m_setting;
    int m_instance;
    ColourSwatch* m_swatch;
    QWidget* m_window;
    mutable std::unique_ptr<ColourDialog> m_dialog;
};

} // namespace vyx::ui
