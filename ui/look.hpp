// Application-wide look: the fonts the window names, the style and the
// tool-tips.
#pragma once

#include <QFont>
#include <QString>
#include <string_view>

namespace vyx::ui {

struct FontSpec;

// Where the system has no Tahoma, loads the Tahoma-metric fonts of
// fonts-wine; where it has no MS Sans Serif, maps that name to Tahoma.
// Sets the style (tool-tips wake up after 600 ms) and the tool-tip font
// and colours. Call once, after the QApplication exists.
void applyLook();

QFont makeFont(const FontSpec& spec);

// A hint as tool-tip rich text: CR LF starts a new line, and lines wider
// than the tip's 247 pixels wrap.
QString tipHtml(std::string_view hint);

inline constexpr int kTipDelayMs = 600;
inline constexpr int kTipDurationMs = 6500;
inline constexpr int kTipWidth = 247;

} // namespace vyx::ui
