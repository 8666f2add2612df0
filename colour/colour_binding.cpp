#include "colour/colour_binding.hpp"

#include "colour/colour_dialog.hpp"
#include "colour/swatch.hpp"
#include "core/colour.hpp"
#include "core/session.hpp"

#include <QPushButton>
#include <QWindow>

namespace vyx::ui {

ColourBinding::ColourBinding(Session& session, std::size_t setting, int instance,
                             QPushButton* button, ColourSwatch* swatch, QWidget* window)
    : m_session(session), m_setting(setting), m_instance(instance), m_swatch(swatch),
      m_window(window) {
    if (button) {
        connect(button, &QPushButton::clicked, this, &ColourBinding::open);
    }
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
        connect(m_dialog.get(), &ColourDialog::colourChosen, this, [this](const QString& text) {
            m_session.setValue(m_setting, text.toUtf8().toStdString());
        });
    }
    return m_dialog.get();
}

// Modal over the whole program. The dialog has no parent widget (the binding
// owns it), so it is tied to the main window by hand: it stays above it and
// shows its icon.
void ColourBinding::open() {
    ColourDialog* d = dialog();
    if (m_window) {
        QWidget* main = m_window->window();
        d->setWindowIcon(main->windowIcon());
        d->winId();
        if (QWindow* handle = d->windowHandle()) {
            handle->setTransientParent(main->windowHandle());
        }
    }
    d->exec();
}

} // namespace vyx::ui
