// One QApplication, with the editor's fonts and style, for every test of an
// executable; offscreen unless another platform is asked for.
#include <QApplication>
#include <QStandardPaths>
#include <gtest/gtest.h>

#include "ui/look.hpp"

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    // Anything that reaches QSettings or the standard folders stays out of
    // the user's own (~/.qttest).
    QStandardPaths::setTestModeEnabled(true);
    QApplication app(argc, argv);
    vyx::ui::applyLook();
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
