// The controls of one colour dialog, found by their object names.
#pragma once

#include "colour/colour_dialog.hpp"
#include "colour/palette_view.hpp"
#include "colour/preview_bar.hpp"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QSlider>
#include <QTest>
#include <array>
#include <gtest/gtest.h>

namespace vyx::test {

template <class T> T* child(QWidget& parent, const char* name) {
    T* w = parent.findChild<T*>(QString::fromLatin1(name));
    EXPECT_NE(w, nullptr) << "no " << name;
    return w;
}

struct DialogControls {
    explicit DialogControls(ui::ColourDialog& d)
        : sliders{child<QSlider>(d, "redSlider"), child<QSlider>(d, "greenSlider"),
                  child<QSlider>(d, "blueSlider")},
          fields{child<QLineEdit>(d, "redField"), child<QLineEdit>(d, "greenField"),
                 child<QLineEdit>(d, "blueField")},
          hex(child<QLineEdit>(d, "hexField")), ok(child<QPushButton>(d, "okButton")),
          prefix(child<QLabel>(d, "prefixLabel")), preview(child<ui::PreviewBar>(d, "preview")),
          list(child<QComboBox>(d, "paletteList")), view(child<ui::PaletteView>(d, "paletteView")) {
    }

    std::array<int, 3> rgb() const {
        return {sliders[0]->value(), sliders[1]->value(), sliders[2]->value()};
    }
    std::array<QString, 3> fieldTexts() const {
        return {fields[0]->text(), fields[1]->text(), fields[2]->text()};
    }

    // The list is driven by its keys, as a user would.
    void choosePalette(int index) {
        QTest::keyClick(list, Qt::Key_Home);
        for (int i = 0; i < index; ++i) {
            QTest::keyClick(list, Qt::Key_Down);
        }
    }

    std::array<QSlider*, 3> sliders;
    std::array<QLineEdit*, 3> fields;
    QLineEdit* hex;
    QPushButton* ok;
    QLabel* prefix;
    ui::PreviewBar* preview;
    QComboBox* list;
    ui::PaletteView* view;
};

// A pointer movement with no button held (QTest would move the platform
// cursor instead).
inline void hover(QWidget* w, QPoint pos) {
    QMouseEvent e(QEvent::MouseMove, QPointF(pos), QPointF(w->mapToGlobal(pos)), Qt::NoButton,
                  Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(w, &e);
}

// The middle of web-safe cell (row, column), in view coordinates.
inline QPoint webSafeCell(int row, int column) {
    return {(column == 0 ? 14 : 15 + 9 * column) + 3, 6 + 15 * row + 7};
}

} // namespace vyx::test
