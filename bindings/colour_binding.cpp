#include "bindings/colour_binding.hpp"

#include <QCoreApplication>
#include <QPushButton>
#include <QWindow>

#include "bindings/prompts.hpp"
#include "bindings/text.hpp"
#include "colour/colour_dialog.hpp"
#include "colour/swatch.hpp"
#include "core/colour.hpp"
#include "core/session.hpp"

namespace vyx::ui {

ColourBinding::ColourBinding(Session& session, std::size_t setting, int instance,
                             QPushButton* button, ColourSwatch* swatch, MessageBoxes& messages,
                             QWidget* window)
    : Binding(session, setting, button), m_instance(instance), m_swatch(swatch),
      m_messages(messages), m_window(window) {
    connect(button, &QPushButton::clicked, this, &ColourBinding::open);
}

ColourBinding::~ColourBinding() = default;

void ColourBinding::afterPass() {
    if (m_swatch && m_session.swatchFound(m_setting)) {
        m_swatch->setRgb(swatchRgb(parseHex(m_session.swatchDigits(m_setting))));
    }
}

ColourDialog* ColourBinding::dialog() const {
    if (!m_dialog) {
        m_dialog = std::make_unique<ColourDialog>(m_instance);
        ColourDialog* d = m_dialog.get();
        connect(d, &ColourDialog::colourChosen, this,
                [this](const QString& text) { m_session.setValue(m_setting, toBytes(text)); });
        // Over the dialog, which closes once the box is dismissed.
        connect(d, &ColourDialog::wrongFormat, this, [this, d] {
            m_messages.show(
                d, MessageIcon::Error,
                QCoreApplication::translate("ColourBinding", "Не верный формат!"),
                QCoreApplication::translate("ColourBinding",
                                            "Не верный формат цвета!\r\nВведите шесть символов "
                                            "шестнадцатеричного кода цвета."));
        });
    }
    return m_dialog.get();
}

// Modal over the whole program. The dialog has no parent widget (the binding
// owns it), so it is tied to the main window by hand: it stays above it and
// shows its icon and colours.
void ColourBinding::open() {
    ColourDialog* d = dialog();
    if (m_session.swatchFound(m_setting)) {
        d->showSettingColour(fromBytes(m_session.swatchDigits(m_setting)));
    }
    if (m_window) {
        QWidget* main = m_window->window();
        d->setWindowIcon(main->windowIcon());
        d->setPalette(main->palette());
        d->winId();
        if (QWindow* handle = d->windowHandle()) {
            handle->setTransientParent(main->windowHandle());
        }
    }
    d->exec();
    // Once the dialog (and any message it showed) has closed, the main window
    // is the active one again; left to itself the system may activate none.
    if (m_window) {
        QWidget* main = m_window->window();
        main->raise();
        main->activateWindow();
    }
}

} // namespace vyx::ui
