/*
 * Fills a widget with one colour and edges it in shades mixed from that colour, repainting when
 * setFill changes it.
 */
#include "colour/preview_bar.hpp"

#include <QPainter>

namespace vyx::ui {

namespace {

// Half way from `c` towards `towards`.
QColor blend(const QColor& c, const QColor& towards) {
    // Integer division drops halves: red 100 towards white gives 355 / 2 = 177.
    return QColor((c.red() + towards.red()) / 2, (c.green() + towards.green()) / 2,
                  (c.blue() + towards.blue()) / 2);
}

} // namespace

void PreviewBar::setFill(const QColor& fill) {
    if (fill != m_fill) {
        m_fill = fill;
        update();
    }
}

void PreviewBar::paintEvent(QPaintEvent*) {
    QPainter p(this);
    const QRect r = rect();
    p.fillRect(r, m_fill);
    p.setPen(blend(m_fill, Qt::white));
    p.drawLine(r.topLeft(), r.topRight());
    p.drawLine(r.topLeft(), r.bottomLeft());
    // Drawn after the light edges, so the shared top-right and bottom-left corners end dark.
    p.setPen(blend(m_fill, Qt::black));
    p.drawLine(r.bottomLeft(), r.bottomRight());
    p.drawLine(r.topRight(), r.bottomRight());
}

} // namespace vyx::ui
