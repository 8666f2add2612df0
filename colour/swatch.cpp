#include "colour/swatch.hpp"

#include <QPainter>

namespace vyx::ui {

namespace {

constexpr int kSize = 20;

QColor fromRgb(std::uint32_t rgb) {
    return QColor(static_cast<int>((rgb >> 16) & 0xFF), static_cast<int>((rgb >> 8) & 0xFF),
                  static_cast<int>(rgb & 0xFF));
}

} // namespace

ColourSwatch::ColourSwatch(QWidget* parent) : QFrame(parent) {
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
