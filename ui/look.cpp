#include "ui/look.hpp"

#include <QApplication>
#include <QFontDatabase>
#include <QFontMetrics>
#include <QPalette>
#include <QProxyStyle>
#include <QStringList>
#include <QStyleFactory>
#include <QToolTip>

#include "bindings/text.hpp"
#include "ui/control_table.hpp"

namespace vyx::ui {

namespace {

constexpr const char* kWineFonts[] = {"/usr/share/wine/fonts/tahoma.ttf",
                                      "/usr/share/wine/fonts/tahomabd.ttf"};

// A rich-text tip is the width of its text table plus its frame.
constexpr int kTipFrame = 8;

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
    if (!QFontDatabase::families().contains(tahoma)) {
        for (const char* path : kWineFonts) {
            QFontDatabase::addApplicationFont(QString::fromUtf8(path));
        }
    }
    const QString sansSerif = QStringLiteral("MS Sans Serif");
    if (!QFontDatabase::families().contains(sansSerif)) {
        QFont::insertSubstitution(sansSerif, tahoma);
    }
}

} // namespace

void applyLook() {
    installFonts();
    QApplication::setStyle(new LookStyle(QStyleFactory::create(QStringLiteral("Fusion"))));

    QToolTip::setFont(makeFont({"Tahoma", 8, false}));
    QPalette tips = QToolTip::palette();
    tips.setColor(QPalette::ToolTipText, Qt::black);
    tips.setColor(QPalette::ToolTipBase, QApplication::palette().color(QPalette::ToolTipBase));
    QToolTip::setPalette(tips);
}

QFont makeFont(const FontSpec& spec) {
    QFont font(fromBytes(spec.family), spec.points, spec.bold ? QFont::Bold : QFont::Normal);
    font.setStyleStrategy(QFont::PreferDefault);
    return font;
}

QString tipHtml(std::string_view hint) {
    const QStringList lines = fromBytes(hint).split(QStringLiteral("\r\n"));
    const QFontMetrics metrics(QToolTip::font());
    const int textWidth = kTipWidth - kTipFrame;
    bool wraps = false;
    QStringList escaped;
    for (const QString& line : lines) {
        wraps = wraps || metrics.horizontalAdvance(line) > textWidth;
        escaped << line.toHtmlEscaped();
    }
    const QString body = escaped.join(QStringLiteral("<br>"));
    if (wraps) {
        return QStringLiteral("<qt><table width=%1 cellspacing=0 cellpadding=0><tr><td>")
                   .arg(textWidth) +
               body + QStringLiteral("</td></tr></table></qt>");
    }
    return QStringLiteral("<qt><nobr>") + body + QStringLiteral("</nobr></qt>");
}

} // namespace vyx::ui
