#include "colour/palette_view.hpp"

#include "colour/palettes.hpp"
#include "core/colour.hpp"

#include <QMouseEvent>
#include <QPainter>

namespace vyx::ui {

PaletteView::PaletteView(QWidget* parent) : QWidget(parent) {
    setMouseTracking(true);
    setCursor(penCursor());
}

void PaletteView::setPicture(const QImage& picture) {
    m_picture = picture;
    update();
}

QRect PaletteView::pictureRect() const {
    if (m_picture.isNull()) {
        return {};
    }
    const QSize size = m_picture.size().scaled(this->size(), Qt::KeepAspectRatio);
    return QRect(QPoint((width() - size.width()) / 2, (height() - size.height()) / 2), size);
}

void PaletteView::paintEvent(QPaintEvent*) {
    if (m_picture.isNull()) {
        return;
    }
    QPainter p(this);
    p.drawImage(pictureRect(), m_picture);
}

void PaletteView::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) {
        return;
    }
    m_picking = !m_picking;
    if (m_picking) {
        pickAt(event->position().toPoint());
    }
}

// While a button is held Qt keeps sending movements and the release to the
// view even outside it; those are dropped, as if the mouse were not captured.
void PaletteView::mouseMoveEvent(QMouseEvent* event) {
    const QPoint point = event->position().toPoint();
    if (m_picking && rect().contains(point)) {
        pickAt(point);
    }
}

void PaletteView::mouseReleaseEvent(QMouseEvent* event) {
    if (rect().contains(event->position().toPoint())) {
        m_picking = false;
    }
}

void PaletteView::pickAt(QPoint point) {
    const QRect target = pictureRect();
    if (target.contains(point)) {
        const int x = (point.x() - target.x()) * m_picture.width() / target.width();
        const int y = (point.y() - target.y()) * m_picture.height() / target.height();
        m_last = swapRedBlue(m_picture.pixel(x, y) & 0xFFFFFFu);
    }
    emit picked(m_last);
}

} // namespace vyx::ui
