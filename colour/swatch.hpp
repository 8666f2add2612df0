// A 20 x 20 colour swatch: a sunken panel with a thin frame whose fill shows
// one colour; button face until it is first set.
#pragma once

#include <QFrame>
#include <cstdint>

namespace vyx::ui {

class ColourSwatch : public QFrame {
    Q_OBJECT
public:
    explicit ColourSwatch(QWidget* parent = nullptr);

    // 0xRRGGBB
    void setRgb(std::uint32_t rgb);
    bool hasColour() const { return m_set; }
    std::uint32_t rgb() const { return m_rgb; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    std::uint32_t m_rgb = 0;
    bool m_set = false;
};

} // namespace vyx::ui
