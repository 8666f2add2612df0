#include "ui/look.hpp"

#include <QApplication>
#include <QFontDatabase>
#include <QFontMetrics>
#include <QLocale>
#include <QPalette>
#include <QProxyStyle>
#include <QStringList>
#include <QStyleFactory>
#include <QToolTip>

#include "bindings/text.hpp"
#include "ui/control_table.hpp"

namespace vyx::ui {

namespace {

// Only the regular face: the bold file beside it carries regular-weight
// outlines, so bold text drawn from it looks regular. Without it Qt emboldens
// the regular outlines, which shows.
#ifndef Q_OS_WIN
constexpr const char* kWineTahoma = "/usr/share/wine/fonts/tahoma.ttf";
#endif

// A rich-text tip is the width of its text table plus its frame.
constexpr int kTipFrame = 8;

constexpr FontSpec kTipFont{"Tahoma", 8, false};
constexpr QColor kButtonFace(239, 239, 239);
constexpr QColor kInfoBackground(255, 255, 225);

class LookStyle final : public QProxyStyle {
public:
    using QProxyStyle::QProxyStyle;

    int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                  QStyleHintReturn* returnData) const override {
        if (hint == SH_ToolTip_WakeUpDelay) {
            return kTipDelayMs;
        }
        return QProxyStyle::styleHint(hint, option, widget, returnData);
    }
};

void installFonts() {
    const QString tahoma = QStringLiteral("Tahoma");
#ifndef Q_OS_WIN
    // Windows has Tahoma of its own; elsewhere the system usually has none.
    if (!QFontDatabase::families().contains(tahoma)) {
        QFontDatabase::addApplicationFont(QString::fromUtf8(kWineTahoma));
    }
#endif
    const QString sansSerif = QStringLiteral("MS Sans Serif");
    if (!QFontDatabase::families().contains(sansSerif)) {
        QFont::insertSubstitution(sansSerif, tahoma);
    }
}

} // namespace

void applyLook() {
    installFonts();
    QApplication::setStyle(new LookStyle(QStyleFactory::create(QStringLiteral("Fusion"))));
    QApplication::setPalette(lightPalette());
    QToolTip::setPalette(lightPalette());
    QToolTip::setFont(makeFont(kTipFont));
}

QPalette lightPalette() {
    QPalette palette(kButtonFace); // shades, black text and white fields derived from it
    palette.setColor(QPalette::ToolTipBase, kInfoBackground);
    palette.setColor(QPalette::ToolTipText, Qt::black);
    palette.setColor(QPalette::PlaceholderText, QColor(128, 128, 128));
    palette.setColor(QPalette::Highlight, QColor(48, 140, 198));
    palette.setColor(QPalette::HighlightedText, Qt::white);
    palette.setColor(QPalette::Disabled, QPalette::Highlight, QColor(145, 141, 126));
    // Mark every role as set, so that none is taken from the palette below.
    for (int group = 0; group < QPalette::NColorGroups; ++group) {
        for (int role = 0; role < QPalette::NColorRoles; ++role) {
            const auto g = static_cast<QPalette::ColorGroup>(group);
            const auto r = static_cast<QPalette::ColorRole>(role);
            if (r != QPalette::NoRole) {
                palette.setBrush(g, r, palette.brush(g, r));
            }
        }
    }
    return palette;
}

QFont makeFont(const FontSpec& spec) {
    QFont font(fromBytes(spec.family), spec.points, spec.bold ? QFont::Bold : QFont::Normal);
    font.setStyleStrategy(QFont::PreferDefault);
    return font;
}

QString tipHtml(const QString& hint) {
    const QStringList lines = hint.split(QStringLiteral("\r\n"));
    const QFont font = makeFont(kTipFont);
    const QFontMetrics metrics(font);
    const int textWidth = kTipWidth - kTipFrame;
    bool wraps = false;
    QStringList escaped;
    for (const QString& line : lines) {
        wraps = wraps || metrics.horizontalAdvance(line) > textWidth;
        escaped << line.toHtmlEscaped();
    }
    const QString body = QStringLiteral("<span style=\"font-family:'%1'; font-size:%2pt\">")
                             .arg(font.family())
                             .arg(font.pointSize()) +
                         escaped.join(QStringLiteral("<br>")) + QStringLiteral("</span>");
    if (wraps) {
        return QStringLiteral("<qt><table width=%1 cellspacing=0 cellpadding=0><tr><td>")
                   .arg(textWidth) +
               body + QStringLiteral("</td></tr></table></qt>");
    }
    return QStringLiteral("<qt><nobr>") + body + QStringLiteral("</nobr></qt>");
}

} // namespace vyx::ui
