// The program icon: a sight over a minimap grid, drawn at every size the
// title bar and the task bar ask for.
#pragma once

#include <QIcon>

namespace vyx::ui {

QIcon programIcon();

} // namespace vyx::ui
