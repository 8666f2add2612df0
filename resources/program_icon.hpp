// The program icon: the PNGs rendered from the icon's SVG at every size the
// hicolor theme has, for the title bar and the task bar.
#pragma once

#include <QIcon>

namespace vyx::ui {

QIcon programIcon();

} // namespace vyx::ui
