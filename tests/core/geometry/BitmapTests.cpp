#include <cstdlib>
#include <cstring>
#include <random>
#include <vector>

#include <gtest/gtest.h>

#include "core/geometry/Bitmap.h"
#include "core/geometry/Rectangle.h"

using namespace zolib;

namespace {

// Pixels of a mask drawn as text: '#' foreground (1), '.' background.
Bitmap FromText(const std::vector<const char*>& rows)
{
    const int h = static_cast<int>(rows.size());
    const int w = static_cast<int>(std::strlen(rows[0]));
    Bitmap mask(w, h, true);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            mask.SetAt(y * w + x, rows[static_cast<std::size_t>(y)][x] == '#' ? 1 : 0);
    return mask;
}

std::vector<int> Values(const Bitmap& mask)
{
    return std::vector<int>(mask.GetPixels(), mask.GetPixels() + mask.GetWidth() * mask.GetHeight());
}

}

TEST(Bitmap, MorphologyOfSmallShapes)
{
    Bitmap dot = FromText({".....", ".....", "..#..", ".....", "....."});
    dot.Dilate4(7);
    const std::vector<int> plus = {0, 0, 0, 0, 0, 0, 0, 7, 0, 0, 0, 7, 7, 7, 0, 0, 0, 7, 0, 0, 0, 0, 0, 0, 0};
    EXPECT_EQ(Values(dot), plus);

    Bitmap border = FromText({"..#..", ".....", ".....", ".....", "....."});
    border.Dilate4(1);
    EXPECT_EQ(Values(border), Values(FromText({".....", "..#..", ".....", ".....", "....."})));

    Bitmap block = FromText({".......", ".......", "..###..", "..###..", "..###..", ".......", "......."});
    Bitmap eroded8 = block;
    eroded8.Erode8(1);
    EXPECT_EQ(Values(eroded8), Values(FromText({".......", ".......", ".......", "...#...", ".......", ".......", "......."})));
    block.Dilate8(1);
    EXPECT_EQ(Values(block), Values(FromText({".......", ".#####.", ".#####.", ".#####.", ".#####.", ".#####.", "......."})));

    // Opening removes a one-pixel spur; closing fills a one-pixel notch.
    Bitmap spur = FromText({".........", ".###.....", ".######..", ".###.....", ".........", "........."});
    spur.Open4(1);
    EXPECT_EQ(spur.GetAt(5, 2), 0);
    EXPECT_EQ(spur.GetAt(6, 2), 0);
    EXPECT_EQ(spur.GetAt(4, 2), 1); // restored from the surviving (3, 2)
    EXPECT_EQ(spur.GetAt(2, 2), 1);
    Bitmap notch = FromText({"........", ".######.", ".##.###.", ".######.", "........"});
    notch.Close4(1);
    EXPECT_EQ(notch.GetAt(3, 2), 1);
}

TEST(Bitmap, FillRectNeverReachesTheLastRowOrColumn)
{
    Bitmap mask(5, 4, true);
    EXPECT_TRUE(mask.FillRect(0, 0, 4, 1, 9));
    EXPECT_EQ(Values(mask), (std::vector<int>{9, 9, 9, 9, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}));
    EXPECT_FALSE(mask.FillRect(1, 1, 4, 1, 3)); // x + w = width
    EXPECT_FALSE(mask.FillRect(0, 1, 1, 3, 3)); // y + h = height
    EXPECT_FALSE(mask.FillRect(5, 0, 0, 0, 3));
    EXPECT_EQ(mask.GetAt(1, 1), 0);
}

TEST(Bitmap, ClipToRectangleTruncatesAndExcludesUpperBounds)
{
    Bitmap mask(6, 6, false);
    mask.Fill(1);
    ASSERT_TRUE(mask.ClipToRectangle(Rectangle(-5, -5, 2.7, 3.2)));
    for (int y = 0; y < 6; ++y)
        for (int x = 0; x < 6; ++x) {
            SCOPED_TRACE(testing::Message() << x << "," << y);
            EXPECT_EQ(mask.GetAt(x, y), x <= 1 && y <= 2 ? 255 : 0);
        }
    Bitmap untouched(6, 6, false);
    untouched.Fill(1);
    EXPECT_FALSE(untouched.ClipToRectangle(Rectangle(10, 0, 12, 3)));
    EXPECT_FALSE(untouched.ClipToRectangle(Rectangle(-4, -4, -1, 3)));
    EXPECT_EQ(untouched.GetAt(3, 3), 1);
}

TEST(Bitmap, CopyPasteAndMask)
{
    Bitmap small = FromText({"##", "#."});
    Bitmap big(4, 3, false);
    big.Fill(5);
    EXPECT_TRUE(big.PasteAt(3, 1, small));
    EXPECT_EQ(Values(big), (std::vector<int>{0, 0, 0, 0, 0, 0, 0, 1, 0, 0, 0, 1}));
    Bitmap other(3, 3, true);
    EXPECT_EQ(big.MaskWith(other, 9), 0);
    EXPECT_FALSE(big.CopyFrom(other));
    EXPECT_EQ(big.GetAt(3, 1), 1);
    Bitmap a = FromText({"##.", "#.#"});
    const Bitmap b = FromText({"#.#", ".##"});
    EXPECT_EQ(a.MaskWith(b, 4), 1);
    EXPECT_EQ(Values(a), (std::vector<int>{4, 0, 0, 0, 0, 4}));
}

TEST(Bitmap, CityBlockDistanceOfASquareMatchesManhattanDistances)
{
    // A 7 x 7 square at (2, 2) in a 12 x 12 mask.
    Bitmap mask(12, 12, true);
    for (int y = 2; y <= 8; ++y)
        for (int x = 2; x <= 8; ++x)
            mask.SetAt(y * 12 + x, 1);
    std::vector<std::int16_t> d(144);
    mask.CityBlockDistance(d.data());
    for (int y = 1; y < 11; ++y)
        for (int x = 1; x < 11; ++x) {
            SCOPED_TRACE(testing::Message() << x << "," << y);
            int expected;
            if (mask.GetAt(x, y)) // steps to the nearest outline pixel
                expected = std::min({x - 2, 8 - x, y - 2, 8 - y});
            else // steps to the nearest square pixel (an outline pixel), negated
                expected = -(std::max({2 - x, x - 8, 0}) + std::max({2 - y, y - 8, 0}));
            EXPECT_EQ(d[static_cast<std::size_t>(y * 12 + x)], expected);
        }
    // Border: one step beyond its inner neighbour, then negated as background.
    EXPECT_EQ(d[0 * 12 + 5], -(1 + 1));
    EXPECT_EQ(d[5 * 12 + 11], -(2 + 1));
}

TEST(Bitmap, ChessboardAndChamferDistances)
{
    Bitmap mask(11, 11, true);
    for (int y = 2; y <= 8; ++y)
        for (int x = 2; x <= 8; ++x)
            mask.SetAt(y * 11 + x, 1);
    std::vector<std::int16_t> d(121);
    mask.ChessboardDistance(d.data());
    EXPECT_EQ(d[5 * 11 + 5], 3);
    EXPECT_EQ(d[2 * 11 + 2], 0);
    EXPECT_EQ(d[1 * 11 + 1], -1); // diagonal neighbour of the corner
    // The corner comes from the first column, itself one beyond (1, 1).
    EXPECT_EQ(d[0 * 11 + 0], -3);
    mask.ChamferDistance(d.data());
    EXPECT_EQ(d[5 * 11 + 5], 30);
    EXPECT_EQ(d[3 * 11 + 3], 10);
    EXPECT_EQ(d[1 * 11 + 1], -14);
    EXPECT_EQ(d[1 * 11 + 5], -10);
    EXPECT_EQ(d[0 * 11 + 5], -20);
}

TEST(Bitmap, InterpolateReproducesItsEndsAndBlendsBetween)
{
    Bitmap a(16, 16, true), b(16, 16, true);
    for (int y = 3; y <= 7; ++y)
        for (int x = 3; x <= 7; ++x)
            a.SetAt(y * 16 + x, 1);
    for (int y = 3; y <= 12; ++y)
        for (int x = 3; x <= 12; ++x)
            b.SetAt(y * 16 + x, 1);
    using Kind = Bitmap::DistanceKind;
    for (const Kind kind : {Kind::Chessboard, Kind::CityBlock, Kind::Chamfer}) {
        SCOPED_TRACE(static_cast<int>(kind));
        Bitmap out(16, 16, true);
        out.Interpolate(a, b, 0.0, 100, kind);
        for (int i = 0; i < 256; ++i)
            EXPECT_EQ(out.GetAt(i) != 0, a.GetAt(i) != 0) << i;
        out.Interpolate(a, b, 1.0, 100, kind);
        for (int i = 0; i < 256; ++i)
            EXPECT_EQ(out.GetAt(i) != 0, b.GetAt(i) != 0) << i;
        out.Interpolate(a, b, 0.5, 100, kind);
        EXPECT_EQ(out.GetAt(5, 5), 100);
        EXPECT_EQ(out.GetAt(12, 12), 0);
        EXPECT_EQ(out.GetAt(8, 8), 100);
    }
}

TEST(Bitmap, ChamferTransformOfAFloatImage)
{
    std::vector<float> thin(6 * 100, 1000.0f);
    thin[3 * 6 + 3] = 0;
    const std::vector<float> before = thin;
    ChamferTransform5x5(thin.data(), 6, 100, 1.0f);
    EXPECT_EQ(thin, before);

    std::vector<float> image(11 * 11, 1000.0f);
    image[5 * 11 + 5] = 0;
    ChamferTransform5x5(image.data(), 11, 11, 2.0f);
    EXPECT_FLOAT_EQ(image[5 * 11 + 6], 2.0f);
    EXPECT_FLOAT_EQ(image[6 * 11 + 6], 2.0f * 1.4142135f);
    EXPECT_FLOAT_EQ(image[6 * 11 + 7], 2.0f * 2.236068f);
    EXPECT_FLOAT_EQ(image[5 * 11 + 8], 6.0f);
    EXPECT_EQ(image[1 * 11 + 5], 1000.0f); // the two-pixel frame stays
}
