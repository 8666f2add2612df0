// An empty caption on a top-level window. Qt never lets a title be empty: it
// hands the window system the application's name instead. This writes the
// empty caption to the native window itself.
#pragma once

class QWidget;

namespace vyx::ui {

// Call after the native window exists and again whenever it is shown; does
// nothing on a window system it does not know.
void showEmptyCaption(QWidget* window);

} // namespace vyx::ui
