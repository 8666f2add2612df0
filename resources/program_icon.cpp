#include "resources/program_icon.hpp"

#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

namespace vyx::ui {

namespace {

QPixmap drawIcon(int size) {
    QPixmap pixmap(size, size);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    const qreal s = size;

    // A dark-blue sea tile with rounded corners.
    QLinearGradient sea(0, 0, 0, s);
    sea.setColorAt(0, QColor(24, 70, 150));
    sea.setColorAt(1, QColor(8, 28, 72));
    p.setPen(Qt::NoPen);
    p.setBrush(sea);
    p.drawRoundedRect(QRectF(0, 0, s, s), s * 0.18, s * 0.18);

    // Minimap grid lines, left out on the smallest sizes.
    if (size >= 32) {
        p.setPen(QPen(QColor(90, 140, 220, 110), qMax<qreal>(1, s / 96)));
        for (int i = 1; i < 4; ++i) {
            p.drawLine(QPointF(s * i / 4, s * 0.06), QPointF(s * i / 4, s * 0.94));
            p.drawLine(QPointF(s * 0.06, s * i / 4), QPointF(s * 0.94, s * i / 4));
        }
    }

    // The sight: a green ring with four ticks and a yellow centre.
    const QPointF centre(s / 2, s / 2);
    const qreal ring = s * 0.30;
    p.setPen(QPen(QColor(60, 230, 90), qMax<qreal>(1.5, s / 14)));
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(centre, ring, ring);
    const qreal inner = ring * 0.45;
    const qreal outer = s * 0.46;
    p.drawLine(QPointF(centre.x(), centre.y() - outer), QPointF(centre.x(), centre.y() - inner));
    p.drawLine(QPointF(centre.x(), centre.y() + inner), QPointF(centre.x(), centre.y() + outer));
    p.drawLine(QPointF(centre.x() - outer, centre.y()), QPointF(centre.x() - inner, centre.y()));
    p.drawLine(QPointF(centre.x() + inner, centre.y()), QPointF(centre.x() + outer, centre.y()));
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(255, 230, 40));
    p.drawEllipse(centre, s * 0.07, s * 0.07);
    return pixmap;
}

} // namespace

QIcon programIcon() {
    QIcon icon;
    for (int size : {16, 32, 48, 64, 128, 256}) {
        icon.addPixmap(drawIcon(size));
    }
    return icon;
}

} // namespace vyx::ui
