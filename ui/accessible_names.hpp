// What assistive tools (screen readers) are told about the window's
// controls: each is named by the text that names it on screen, a name the
// window shows more than once is qualified by its region's caption, and a
// hint is the plain-text description.
#pragma once

#include <span>
#include <string_view>

class QString;
class QWidget;

namespace vyx::ui {

struct ControlSpec;

// `widgets` holds the widget of each row of `controls`.
void nameForAssistiveTools(std::span<const ControlSpec> controls,
                           std::span<QWidget* const> widgets);

// The caption of the innermost framed region that holds a control (empty
// for a control outside every region).
QString regionNameOf(std::span<const ControlSpec> controls, const ControlSpec& control);

// Gives a widget outside the control table its hint: the tool-tip in the
// style of every hint, and the same text, plain, as its description (Qt
// would otherwise describe the widget by the tool-tip's markup). An empty
// hint takes both away.
void setHint(QWidget* widget, const QString& hint);

} // namespace vyx::ui
