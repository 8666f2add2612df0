#include "colour/swatch.hpp"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QPainter>

namespace vyx::ui {

namespace {

constexpr int kSize = 20;

QColor fromRgb(std::uint32_t rgb) {
    return QColor(static_cast<int>((rgb >> 16) & 0xFF), static_cast<int>((rgb >> 8) & 0xFF),
                  static_cast<int>(rgb & 0xFF));
}

// What assistive tools read of a swatch: a picture whose value is its
// colour, "#RRGGBB", or nothing before it has one.
class SwatchAccessible final : public QAccessibleWidget {
public:
    explicit SwatchAccessible(ColourSwatch* swatch)
        : QAccessibleWidget(swatch, QAccessible::Graphic) {}

    QString text(QAccessible::Text t) const override {
        if (t == QAccessible::Value) {
            return valueOf(*static_cast<const ColourSwatch*>(widget()));
        }
        return QAccessibleWidget::text(t);
    }

    static QString valueOf(const ColourSwatch& swatch) {
        if (!swatch.hasColour()) {
            return {};
        }
        return QStringLiteral("#%1").arg(swatch.rgb(), 6, 16, QLatin1Char('0')).toUpper();
    }
};

QAccessibleInterface* swatchAccessible(const QString& className, QObject* object) {
    if (className == QLatin1String("vyx::ui::ColourSwatch") && object->isWidgetType()) {
        return new SwatchAccessible(static_cast<ColourSwatch*>(object));
    }
    return nullptr;
}

} // namespace

ColourSwatch::ColourSwatch(QWidget* parent) : QFrame(parent) {
    static const bool installed = [] {
        QAccessible::installFactory(swatchAccessible);
        return true;
    }();
    (void)installed;
    setFixedSize(kSize, kSize);
    setFocusPolicy(Qt::NoFocus);
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

// Every pass sets every swatch; only a new colour is worth a repaint.
void ColourSwatch::setRgb(std::uint32_t rgb) {
    rgb &= 0xFFFFFFu;
    if (m_set && m_rgb == rgb) {
        return;
    }
    m_rgb = rgb;
    m_set = true;
    update();
    if (QAccessible::isActive()) {
        QAccessibleValueChangeEvent event(this, SwatchAccessible::valueOf(*this));
        QAccessible::updateAccessibility(&event);
    }
}

// Drawn by hand rather than by the style so that every platform shows the same
// thing: a one-pixel frame, then a two-pixel sunken edge (shadow above and to
// the left, light below and to the right), then the fill.
void ColourSwatch::paintEvent(QPaintEvent*) {
    QPainter p(this);
    const QPalette& pal = palette();
    QRect r = rect();

    p.setPen(pal.color(QPalette::WindowText));
    p.drawRect(r.adjusted(0, 0, -1, -1));
    r.adjust(1, 1, -1, -1);

    const auto edge = [&p](QRect box, const QColor& topLeft, const QColor& bottomRight) {
        p.setPen(topLeft);
        p.drawLine(box.topLeft(), box.topRight());
        p.drawLine(box.topLeft(), box.bottomLeft());
        p.setPen(bottomRight);
        p.drawLine(box.bottomLeft(), box.bottomRight());
        p.drawLine(box.topRight(), box.bottomRight());
    };
    edge(r, pal.color(QPalette::Mid), pal.color(QPalette::Light));
    r.adjust(1, 1, -1, -1);
    edge(r, pal.color(QPalette::Shadow), pal.color(QPalette::Midlight));
    r.adjust(1, 1, -1, -1);

    p.fillRect(r, m_set ? fromRgb(m_rgb) : pal.color(QPalette::Button));
}

} // namespace vyx::ui
