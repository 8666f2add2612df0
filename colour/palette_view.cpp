#include "colour/palette_view.hpp"

#include "colour/palettes.hpp"
#include "core/colour.hpp"

#include <QMouseEvent>
#include <QPainter>
#include <QWindow>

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
    m_pressed = true;
    if (event->button() != Qt::LeftButton) {
        return;
    }
    setPicking(!m_picking);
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
    m_pressed = event->buttons() != Qt::NoButton;
    if (rect().contains(event->position().toPoint())) {
        setPicking(false);
    }
}

// While picking is on, the view watches its window's mouse events: a press
// elsewhere on the dialog gives the drag and the release to the pressed
// widget, yet a drag over the view picks and a release over it ends picking.
// The window sees each event once, before Qt hands it to a widget.
void PaletteView::setPicking(bool on) {
    if (on == m_picking) {
        return;
    }
    m_picking = on;
    if (QWindow* handle = window()->windowHandle()) {
        if (on) {
            handle->installEventFilter(this);
        } else {
            handle->removeEventFilter(this);
        }
    }
}

bool PaletteView::eventFilter(QObject* watched, QEvent* event) {
    const QEvent::Type type = event->type();
    if (type == QEvent::MouseButtonPress) {
        m_pressed = false; // the view's own press handler says otherwise
    } else if ((type == QEvent::MouseMove || type == QEvent::MouseButtonRelease) && !m_pressed) {
        const auto* mouse = static_cast<QMouseEvent*>(event);
        // Without a button held a movement goes to the widget under the
        // pointer, the view itself when it is over the view.
        const bool held = type == QEvent::MouseButtonRelease || mouse->buttons() != Qt::NoButton;
        const QPoint point = mapFromGlobal(mouse->globalPosition().toPoint());
        if (held && isVisible() && rect().contains(point)) {
            if (type == QEvent::MouseMove) {
                pickAt(point);
            } else {
                setPicking(false);
            }
        }
    }
    return QWidget::eventFilter(watched, event);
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
