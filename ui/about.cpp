/*
 * Matches the first argument by its characters, not its pointer, and sends a translated title and
 * text to the caller's message boxes.
 */
#include "ui/about.hpp"

#include <QCoreApplication>
#include <string_view>

#include "bindings/prompts.hpp"

namespace vyx::ui {

bool isAboutArgument(int argc, const char* const* argv) {
    return argc > 1 && std::string_view(argv[1]) == "/ih";
}

void showAboutNote(MessageBoxes& messages) {
    messages.show(nullptr, MessageIcon::None, QCoreApplication::translate("About", "О программе"),
                  QCoreApplication::translate("About", "Сделано на C++ и Qt."));
}

} // namespace vyx::ui
