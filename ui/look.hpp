// Application-wide look: the fonts the window names, the style and the
// tool-tips.
#pragma once

#include <QFont>
#include <QPalette>
#include <QString>
#include <string_view>

namespace vyx::ui {

struct FontSpec;

// On Windows the system's own Tahoma and MS Sans Serif are used and no font
// file is loaded. Elsewhere, where the system has no Tahoma, loads the
// Tahoma-metric font of fonts-wine. Where the system has no MS Sans Serif,
// maps that name to Tahoma.
// Sets the style (tool-tips wake up after 600 ms), the light palette for the
// whole program and the tool-tip font and colours. Call once, after the
// QApplication exists.
void applyLook();

QFont makeFont(const FontSpec& spec);

// The editor's own light palette: button face, black text, white fields and
// black on info-yellow hints. Every role of every group is set, so nothing
// of a desktop's (perhaps dark) palette shows through where it is used.
QPalette lightPalette();

// A hint as tool-tip rich text in Tahoma 8: CR LF starts a new line, and
// lines wider than the tip's 247 pixels wrap. The font is part of the text,
// so a desktop theme that changes the application's fonts leaves it alone.
QString tipHtml(const QString& hint);

inline constexpr int kTipDelayMs = 600;
inline constexpr int kTipDurationMs = 6500;
inline constexpr int kTipWidth = 247;

} // namespace vyx::ui
