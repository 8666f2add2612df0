// The "/ih" argument: a note on how the program is made, instead of the
// window.
#pragma once

namespace vyx::ui {

class MessageBoxes;

// True when the first argument is exactly "/ih".
bool isAboutArgument(int argc, const char* const* argv);

// A box with no owner window; returns when it is dismissed.
void showAboutNote(MessageBoxes& messages);

} // namespace vyx::ui
