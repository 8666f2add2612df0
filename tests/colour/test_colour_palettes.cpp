// The palette images: the web-safe grid pixel for pixel by its rule, the two
// gradients by their landmarks.
#include "colour/palettes.hpp"

#include <QColor>
#include <gtest/gtest.h>
#include <set>
#include <vector>

using namespace vyx::ui;

namespace {

struct Rgb {
    int r, g, b;
    bool operator==(const Rgb&) const = default;
};

// Stands in the same namespace as Rgb, where GoogleTest finds it by argument-dependent lookup;
// without it a failed comparison would print the raw bytes of the struct.
std::ostream& operator<<(std::ostream& os, const Rgb& c) {
    return os << '(' << c.r << ", " << c.g << ", " << c.b << ')';
}

Rgb at(const QImage& image, int x, int y) {
    const QRgb p = image.pixel(x, y);
    return {qRed(p), qGreen(p), qBlue(p)};
}

// Lengths of the runs of non-black pixels along a row or a column between
// two positions, both included.
std::vector<int> runs(const QImage& image, bool alongRow, int fixed, int from, int to) {
    std::vector<int> lengths;
    int run = 0;
    for (int i = from; i <= to; ++i) {
        const Rgb c = alongRow ? at(image, i, fixed) : at(image, fixed, i);
        // A black pixel closes the open run. The test for run > 0 keeps neighbouring black pixels
        // from adding lengths of 0.
        if (c == Rgb{0, 0, 0}) {
            if (run > 0) {
                lengths.push_back(run);
            }
            run = 0;
        } else {
            ++run;
        }
    }
    // A run that reaches `to` has no black pixel after it to close it, so it is added here; the
    // far margins of the grid come in this way.
    if (run > 0) {
        lengths.push_back(run);
    }
    return lengths;
}

} // namespace

TEST(WebSafeGrid, PixelsAtLandmarks) {
    const QImage image = drawWebSafeGrid();
    ASSERT_EQ(image.size(), QSize(190, 190));
    struct Case {
        const char* what;
        int x, y;
        Rgb expected;
    };
    // Row r starts at y = 6 + 15r and is 14 pixels high. Column 0 covers x 14 to 22; column c from
    // 1 on starts at x = 15 + 9c and is 8 wide. Red is 51 * (r % 6), blue 51 * (c % 6) and green
    // 51 * (c / 6 + 3 * (r / 6)): row 7 column 13 has red 51, green 51 * (2 + 3) = 255 and blue
    // 51.
    const Case cases[] = {
        {"row 0 column 5", 63, 12, {0, 0, 255}},
        {"row 6 column 0", 18, 100, {0, 153, 0}},
        {"row 0 column 0, first pixel", 14, 6, {0, 0, 0}},
        {"row 11 column 17, last pixel", 175, 184, {255, 255, 255}},
        {"row 5 column 6", 72, 88, {255, 51, 0}},
        {"row 7 column 13", 135, 119, {51, 255, 51}},
        {"frame left", 0, 95, {0, 0, 0}},
        {"frame right", 189, 95, {0, 0, 0}},
        {"frame top", 95, 0, {0, 0, 0}},
        {"frame bottom", 95, 189, {0, 0, 0}},
        {"grid line x=23", 23, 30, {0, 0, 0}},
        {"grid line y=20", 100, 20, {0, 0, 0}},
        {"grid corner", 176, 185, {0, 0, 0}},
        {"margin left", 12, 95, {192, 192, 192}},
        {"margin top", 95, 4, {192, 192, 192}},
        {"margin right", 177, 95, {192, 192, 192}},
        {"margin bottom", 95, 186, {192, 192, 192}},
        {"margin corner", 1, 1, {192, 192, 192}},
        {"margin corner", 188, 188, {192, 192, 192}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(at(image, c.x, c.y), c.expected) << c.what << " at " << c.x << ", " << c.y;
    }
}

TEST(WebSafeGrid, CellSizesAndMargins) {
    const QImage image = drawWebSafeGrid();
    // Across row 1 (no cell of it is black): a 12-pixel margin, then 18
    // columns (9, then 8 pixels), then 12 pixels of margin again.
    std::vector<int> across{12, 9};
    across.insert(across.end(), 17, 8);
    across.push_back(12);
    // Positions 1 to 188 leave out the black frame. The lengths add up to 12 + 9 + 17 * 8 + 12 =
    // 169, and the 19 black lines between them make 188.
    EXPECT_EQ(runs(image, true, 28, 1, 188), across);
    // Down column 1 (none of its cells is black): 4 pixels of margin, 12 rows
    // of 14, then 3 of margin.
    std::vector<int> down{4};
    down.insert(down.end(), 12, 14);
    down.push_back(3);
    EXPECT_EQ(runs(image, false, 27, 1, 188), down);
}

TEST(WebSafeGrid, HoldsEveryWebSafeColourOnce) {
    const QImage image = drawWebSafeGrid();
    std::set<std::tuple<int, int, int>> seen;
    for (int r = 0; r < 12; ++r) {
        for (int c = 0; c < 18; ++c) {
            // Column 0 is one pixel wider and starts at 14, where the formula of the others would
            // give 15. The offsets 3 and 7 land inside the cell, off its black lines.
            const int x = (c == 0 ? 14 : 15 + 9 * c) + 3;
            const int y = 6 + 15 * r + 7;
            const Rgb p = at(image, x, y);
            for (int v : {p.r, p.g, p.b}) {
                EXPECT_EQ(v % 51, 0) << "row " << r << " column " << c;
            }
            seen.insert({p.r, p.g, p.b});
        }
    }
    // Channels that are multiples of 51 allow 6 * 6 * 6 = 216 colours, as many as the 12 * 18
    // cells, so 216 distinct ones mean that none is missing or doubled.
    EXPECT_EQ(seen.size(), 216u);
}

TEST(Gradients, FollowTheirDescriptions) {
    const QImage corners = drawFourCornerGradient();
    const QImage field = drawHueLightnessField();
    for (const QImage* image : {&corners, &field}) {
        ASSERT_EQ(image->size(), QSize(190, 190));
        // Steps of 7 take in both ends, since 27 * 7 = 189, so the four corners are checked too.
        for (int i = 0; i < 190; i += 7) {
            EXPECT_EQ(at(*image, i, 0), (Rgb{0, 0, 0}));
            EXPECT_EQ(at(*image, 0, i), (Rgb{0, 0, 0}));
            EXPECT_EQ(at(*image, i, 189), (Rgb{0, 0, 0}));
            EXPECT_EQ(at(*image, 189, i), (Rgb{0, 0, 0}));
        }
    }
    EXPECT_EQ(at(corners, 1, 1), (Rgb{250, 5, 5}));
    EXPECT_EQ(at(corners, 188, 1), (Rgb{5, 5, 250}));
    EXPECT_EQ(at(corners, 1, 188), (Rgb{250, 250, 5}));
    EXPECT_EQ(at(corners, 188, 188), (Rgb{5, 250, 250}));
    // The mean of the four corner colours above is 127.5 in each channel, hence the grey expected
    // here.
    const Rgb centre = at(corners, 94, 94);
    for (int v : {centre.r, centre.g, centre.b}) {
        EXPECT_NEAR(v, 127, 3);
    }

    // The hue field's landmarks on the row of pure hues, by hue angle.
    struct Landmark {
        int x;
        int hue;
    };
    for (const Landmark& l :
         {Landmark{1, 0}, Landmark{31, 300}, Landmark{63, 240}, Landmark{95, 180},
          Landmark{126, 120}, Landmark{158, 60}, Landmark{188, 0}}) {
        const QColor c(field.pixel(l.x, 94));
        const int hue = c.hslHue();
        // Hue is an angle, so the distance is the shorter way round: 358 against 0 gives min(358,
        // 2) = 2.
        const int off = std::min(std::abs(hue - l.hue), 360 - std::abs(hue - l.hue));
        EXPECT_LE(off, 4) << "x " << l.x << " hue " << hue;
        EXPECT_NEAR(c.lightnessF(), 0.5, 0.01) << "x " << l.x;
    }
    EXPECT_GT(QColor(field.pixel(60, 1)).lightnessF(), 0.98);
    EXPECT_LT(QColor(field.pixel(60, 188)).lightnessF(), 0.02);
}

TEST(Palettes, ImagesAreSharedAndPenCursorHasItsTipAtTheHotSpot) {
    // Equal addresses mean that both calls hand out one pixel buffer. constBits does not detach a
    // shared image, as bits would.
    EXPECT_EQ(paletteImage(Palette::WebSafe).constBits(),
              paletteImage(Palette::WebSafe).constBits());
    EXPECT_EQ(paletteImage(Palette::WebSafe), drawWebSafeGrid());
    EXPECT_EQ(paletteImage(Palette::Additional), drawFourCornerGradient());
    EXPECT_EQ(paletteImage(Palette::Main), drawHueLightnessField());

    const QCursor cursor = penCursor();
    const QImage pen = cursor.pixmap().toImage();
    ASSERT_FALSE(pen.isNull());
    const QPoint hot = cursor.hotSpot();
    EXPECT_GT(qAlpha(pen.pixel(hot)), 0) << "the hot spot is on the pen's tip";
    EXPECT_EQ(qAlpha(pen.pixel(pen.width() - 1, pen.height() - 1)), 0);
}
