#include "bindings/check_binding.hpp"

#include <QCheckBox>

#include "core/session.hpp"
#include "core/settings.hpp"

namespace vyx::ui {

CheckBinding::CheckBinding(Session& session, std::size_t setting, QCheckBox* box)
    : Binding(session, setting, box), m_box(box) {
    // `clicked` is the user's alone (mouse or Space); setChecked from a pass
    // does not send it.
    connect(box, &QCheckBox::clicked, this,
            [this](bool checked) { m_session.setValue(m_setting, booleanText(checked)); });
}

void CheckBinding::afterPass() {
    if (m_session.found(m_setting)) {
        m_box->setChecked(shownChecked(m_session.value(m_setting)));
    }
}

} // namespace vyx::ui
