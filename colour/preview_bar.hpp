// The dialog's preview bar: a panel filled with the composed colour, with a
// one-pixel raised bevel whose two shades are taken from the fill.
#pragma once

#include <QColor>
#include <QWidget>

namespace vyx::ui {

class PreviewBar : public QWidget {
    Q_OBJECT
public:
    explicit PreviewBar(QWidget* parent = nullptr) : QWidget(parent) {}

    void setFill(const QColor& fill);
    QColor fill() const { return m_fill; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QColor m_fill = Qt::black;
};

} // namespace vyx::ui
