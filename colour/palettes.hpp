// The three palette images of the colour picker dialog, drawn by code, and
// the pen-shaped pointer shown over them.
#pragma once

#include <QCursor>
#include <QImage>
#include <QtGlobal>

namespace vyx::ui {

// The palette list's items, in list order, one per line (translated in the
// colour dialog's context).
inline constexpr const char* kPaletteItems = QT_TRANSLATE_NOOP(
    "ColourDialog", "Дополнительная палитра\r\nОсновная палитра\r\nWebSafe (216)");

enum class Palette {
    Additional = 0, // four-corner gradient
    Main = 1,       // hue and lightness field
    WebSafe = 2,    // grid of the 216 web-safe colours
};
inline constexpr int kPaletteCount = 3;
inline constexpr int kPaletteSize = 190;

// Every palette is 190 x 190 with a one-pixel black frame.
QImage drawFourCornerGradient();
QImage drawHueLightnessField();
QImage drawWebSafeGrid();

// The image of a palette, drawn the first time it is asked for and shared by
// every dialog after that.
const QImage& paletteImage(Palette palette);

// A pen with its tip at the hot spot, for pointing into a palette.
QCursor penCursor();

} // namespace vyx::ui
