// A true/false attribute on a check box: checked unless the value is exactly
// "false"; a click by the user stores "true" or "false".
#pragma once

#include "bindings/binding.hpp"

class QCheckBox;

namespace vyx::ui {

class CheckBinding final : public Binding {
    Q_OBJECT
public:
    CheckBinding(Session& session, std::size_t setting, QCheckBox* box);

    void afterPass() override;

private:
    QCheckBox* m_box;
};

} // namespace vyx::ui
