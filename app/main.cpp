// vyx-editor: edits vyxConfig.xml in the current folder.
#include <QApplication>

#include "bindings/prompts.hpp"
#include "core/session.hpp"
#include "ui/about.hpp"
#include "ui/look.hpp"
#include "ui/main_window.hpp"

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    vyx::ui::QtMessageBoxes messages;
    if (vyx::ui::isAboutArgument(argc, argv)) {
        vyx::ui::showAboutNote(messages);
        return 0;
    }
    vyx::ui::applyLook();
    vyx::ui::QtFileChooser chooser;
    vyx::Session session;
    vyx::ui::MainWindow window(session, messages, chooser);
    window.show();
    return QApplication::exec();
}
