// vyx-editor: edits vyxConfig.xml in the current folder.
#include <QApplication>

#include "about.hpp"
#include "look.hpp"
#include "main_window.hpp"
#include "prompts.hpp"
#include "session.hpp"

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
