// The main window as data: its framed regions and every control with its
// kind, text, position, font, hint and the setting it shows.
#pragma once

#include <QRect>
#include <QRgb>
#include <QString>
#include <algorithm>
#include <array>
#include <span>
#include <string_view>

#include "core/settings.hpp"
#include "core/version.hpp"

namespace vyx::ui {

inline constexpr QSize kOuterSize(915, 535);
// The window title: the program's name and the project's version, in the
// window's language.
QString titleText();

// A text of the tables below (a control's text or hint, a region's caption)
// in the window's language; the tables hold the Russian source texts.
QString tableText(std::string_view text);

struct FontSpec {
    std::string_view family;
    int points;
    bool bold;
};

// A rectangle outline on the window background, below every control.
struct RegionSpec {
    std::string_view name;
    QRect box;
    QRgb line;
    int lineWidth;
};

enum class ControlKind {
    CheckBox,
    List,         // editable drop-down list
    Label,        // static text sized to itself
    Caption,      // section caption across a region's top line
    ColourButton, // opens the colour dialog of its setting
    Swatch,       // shows the colour of the colour button before it
    FileButton,   // the file choice of the image list it links to
    SaveButton,   // the last kind
};

struct ControlSpec {
    ControlKind kind;
    std::string_view text; // UTF-8; a hint's line break is CR LF
    QRect rect;
    FontSpec font;
    std::string_view hint; // empty: no tool-tip
    SettingKey setting;    // the setting row, empty for plain labels
    QRgb colour;           // text colour
    // The row this control works with, counted from its own row: a colour
    // button's swatch (the next row), a file button's list (a row above it);
    // 0 for none. The table checks every link when it is compiled.
    int link = 0;
};

// In the order they are drawn: a later region is drawn over an earlier one.
extern const std::span<const RegionSpec> kRegions;

// In creation order, each above the ones before it; grouped by region.
extern const std::span<const ControlSpec> kControls;

} // namespace vyx::ui
