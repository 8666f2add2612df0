#include "colour/palettes.hpp"

#include <QColor>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <algorithm>
#include <array>

namespace vyx::ui {

namespace {

constexpr int kLast = kPaletteSize - 1; // the frame's right and bottom edge
constexpr QRgb kBlack = 0xFF000000u;

QImage framedImage() {
    QImage image(kPaletteSize, kPaletteSize, QImage::Format_RGB32);
    image.fill(kBlack);
    return image;
}

int channel(double v) {
    return std::clamp(static_cast<int>(v + 0.5), 0, 255);
}

} // namespace

// Inside the frame red falls from 250 at the left edge to 5 at the right,
// blue rises from 5 to 250, and green rises from 5 at the top to 250 at the
// bottom: red, blue, yellow and cyan corners around a middle grey.
QImage drawFourCornerGradient() {
    QImage image = framedImage();
    constexpr double kSpan = kLast - 2; // from the first inner pixel to the last
    for (int y = 1; y < kLast; ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        const int green = channel(5 + 245 * (y - 1) / kSpan);
        for (int x = 1; x < kLast; ++x) {
            const double across = (x - 1) / kSpan;
            line[x] = qRgb(channel(250 - 245 * across), green, channel(5 + 245 * across));
        }
    }
    return image;
}

// Across the width the hue runs backwards round the circle, red, magenta,
// blue, cyan, green, yellow and red again; down the height the lightness goes
// from nearly white through the pure hue at the middle row to nearly black.
QImage drawHueLightnessField() {
    QImage image = framedImage();
    constexpr double kSpan = kLast - 2;
    constexpr double kMiddle = kPaletteSize / 2 - 1; // row 94: the pure hues
    for (int y = 1; y < kLast; ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        const double lightness = std::clamp(0.5 + 0.5 * (kMiddle - y) / (kMiddle + 0.5), 0.0, 1.0);
        for (int x = 1; x < kLast; ++x) {
            double hue = 1.0 - (x - 1) / kSpan;
            if (hue >= 1.0) {
                hue = 0.0;
            }
            line[x] = QColor::fromHslF(static_cast<float>(hue), 1.0f, static_cast<float>(lightness))
                          .rgb();
        }
    }
    return image;
}

// A light grey margin inside the frame around a grid of 18 x 12 cells with
// one-pixel black lines between and around them. The first column is nine
// pixels wide, the others eight; every row is fourteen pixels high. Cell
// (row r, column c) has red L[r mod 6], green L[3 (r div 6) + c div 6] and
// blue L[c mod 6] for the levels L = 0, 51, ..., 255.
QImage drawWebSafeGrid() {
    constexpr std::size_t kColumns = 18;
    constexpr int kRows = 12;
    constexpr int kGridLeft = 13;
    constexpr int kGridTop = 5;
    constexpr int kFirstColumnWidth = 9;
    constexpr int kColumnWidth = 8;
    constexpr int kRowHeight = 14;
    constexpr std::array<int, 6> kLevels{0, 51, 102, 153, 204, 255};
    constexpr QRgb kMargin = 0xFFC0C0C0u;

    // Left edge line of every column, and the closing line after the last.
    std::array<int, kColumns + 1> lineX{};
    lineX[0] = kGridLeft;
    for (std::size_t c = 0; c < kColumns; ++c) {
        lineX[c + 1] = lineX[c] + (c == 0 ? kFirstColumnWidth : kColumnWidth) + 1;
    }
    const int gridRight = lineX[kColumns];
    const int gridBottom = kGridTop + kRows * (kRowHeight + 1);

    QImage image = framedImage();
    for (int y = 1; y < kLast; ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 1; x < kLast; ++x) {
            line[x] = kMargin;
        }
    }
    for (int y = kGridTop; y <= gridBottom; ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = kGridLeft; x <= gridRight; ++x) {
            line[x] = kBlack;
        }
    }
    for (int r = 0; r < kRows; ++r) {
        const int top = kGridTop + r * (kRowHeight + 1) + 1;
        for (std::size_t c = 0; c < kColumns; ++c) {
            const auto level = [&](std::size_t i) { return kLevels[i]; };
            const auto row = static_cast<std::size_t>(r);
            const QRgb fill = qRgb(level(row % 6), level(3 * (row / 6) + c / 6), level(c % 6));
            for (int y = top; y < top + kRowHeight; ++y) {
                auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
                for (int x = lineX[c] + 1; x < lineX[c + 1]; ++x) {
                    line[x] = fill;
                }
            }
        }
    }
    return image;
}

const QImage& paletteImage(Palette palette) {
    static std::array<QImage, kPaletteCount> images;
    QImage& image = images[static_cast<std::size_t>(palette)];
    if (image.isNull()) {
        switch (palette) {
        case Palette::Additional:
            image = drawFourCornerGradient();
            break;
        case Palette::Main:
            image = drawHueLightnessField();
            break;
        case Palette::WebSafe:
            image = drawWebSafeGrid();
            break;
        }
    }
    return image;
}

QCursor penCursor() {
    constexpr int kSize = 32;
    QPixmap pixmap(kSize, kSize);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);

    // A pen lying from the lower left (its tip, the hot spot) to the upper
    // right: a pointed nib, a long barrel and a cap.
    p.translate(1, kSize - 2);
    p.rotate(-45);
    QPainterPath nib;
    nib.moveTo(0, 0);
    nib.lineTo(9, -3);
    nib.lineTo(9, 3);
    nib.closeSubpath();
    QPainterPath barrel;
    barrel.addRect(9, -3, 22, 6);
    QPainterPath cap;
    cap.addRect(31, -3, 5, 6);

    p.setPen(QPen(Qt::white, 1.5));
    p.setBrush(Qt::black);
    p.drawPath(barrel);
    p.setBrush(Qt::darkGray);
    p.drawPath(cap);
    p.setBrush(Qt::lightGray);
    p.drawPath(nib);
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::black);
    p.drawEllipse(QPointF(1.5, 0), 1.2, 1.2);
    p.end();
    return QCursor(pixmap, 1, kSize - 2);
}

} // namespace vyx::ui
