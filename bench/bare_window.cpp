// A bare Qt window of the editor's size with about ninety plain widgets and a
// 500 ms timer: the floor for any Qt editor, measured beside it by run.sh.
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <QWidget>

// Fills a fixed-size window with stock controls, then idles in the event loop, woken only by a
// timer that rearms itself. Each control gets a parent when made, so the window deletes it; the
// window, declared after the application object, is destroyed first.
int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QWidget window;
    window.setWindowTitle(QStringLiteral("bare window"));
    window.setFixedSize(915, 535);

    int made = 0;
    for (int region = 0; region < 6; ++region) {
        auto* box = new QGroupBox(QStringLiteral("Region %1").arg(region), &window);
        // Three columns by two rows: region 4 falls in column 1, row 1, at (310, 270).
        box->setGeometry(10 + (region % 3) * 300, 10 + (region / 3) * 260, 290, 250);
        ++made;
        for (int row = 0; row < 7; ++row) {
            const int y = 20 + row * 32;
            auto* check = new QCheckBox(QStringLiteral("Option %1").arg(row), box);
            check->setGeometry(8, y, 120, 24);
            auto* combo = new QComboBox(box);
            combo->setEditable(true);
            combo->addItems({QStringLiteral("10"), QStringLiteral("12"), QStringLiteral("14")});
            combo->setGeometry(130, y, 70, 24);
            made += 2;
            if (row % 3 == 0) {
                auto* button = new QPushButton(QStringLiteral("..."), box);
                button->setGeometry(206, y, 40, 24);
                ++made;
            } else {
                auto* label = new QLabel(QStringLiteral("label %1").arg(row), box);
                label->setGeometry(206, y, 80, 24);
                ++made;
            }
        }
    }
    auto* save = new QPushButton(QStringLiteral("Save"), &window);
    save->setGeometry(800, 500, 100, 28);
    ++made;
    // Each row adds three widgets, whether it ends in a button or a label: 6 * (1 + 7 * 3) + 1 =
    // 133.
    window.setProperty("widgets", made);

    QTimer timer;
    timer.setSingleShot(true);
    // A single-shot timer stops after firing, so without this restart there would be one tick
    // only.
    QObject::connect(&timer, &QTimer::timeout, [&timer] { timer.start(500); });
    timer.start(500);

    window.show();
    return app.exec();
}
