// The palette view: shows one palette image and picks the colour under the
// pointer. A left press turns picking over (and picks when it turns on),
// every movement over the view picks while picking is on, and any release
// over the view ends it. The mouse is not captured: what happens outside the
// view is not seen, so a release outside leaves picking on; and what happens
// over it is seen even while another widget of the dialog holds the mouse.
#pragma once

#include <QImage>
#include <QWidget>
#include <cstdint>

namespace vyx::ui {

class PaletteView : public QWidget {
    Q_OBJECT
public:
    explicit PaletteView(QWidget* parent = nullptr);

    // Shows `picture`; the picking state does not change.
    void setPicture(const QImage& picture);
    const QImage& picture() const { return m_picture; }
    bool picking() const { return m_picking; }

signals:
    // The platform colour 0xBBGGRR of the picked pixel.
    void picked(std::uint32_t bgr);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // Where the picture is drawn: scaled to fit with its aspect ratio kept and
    // centred, which for a picture of the view's size is pixel for pixel.
    QRect pictureRect() const;
    void pickAt(QPoint point);
    void setPicking(bool on);

    QImage m_picture;
    bool m_picking = false;
    bool m_pressed = false;   // the view holds the mouse: Qt sends it the drag
    std::uint32_t m_last = 0; // sent again when there is nothing to read
};

} // namespace vyx::ui
