// What assistive tools (screen readers) are told about the window's
// controls: each is named by the text that names it on screen, a name the
// window shows more than once is qualified by its region's caption, and a
// hint is the plain-text description.
#pragma once

#include <span>

class QWidget;

namespace vyx::ui {

struct ControlSpec;

// `widgets` holds the widget of each row of `controls`.
void nameForAssistiveTools(std::span<const ControlSpec> controls,
                           std::span<QWidget* const> widgets);

} // namespace vyx::ui
