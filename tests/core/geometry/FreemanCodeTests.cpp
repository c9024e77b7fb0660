/*
 * Checks that pixel masks, chains of direction codes and polygons convert into one another as
 * expected. Small masks with hand-worked chains pin down the start pixel, the direction of travel,
 * hole handling and the image border; then random masks are traced, painted back and compared
 * pixel by pixel. The later tests build chains directly and exercise filling, conversion to and
 * from polygons, blending of two outlines and the array that owns chains. Random input comes from
 * a fixed seed.
 */
#include <cmath>
#include <random>
#include <vector>

#include <gtest/gtest.h>

#include "core/geometry/Bitmap.h"
#include "core/geometry/FreemanCode.h"
#include "core/geometry/Polygon.h"

using namespace zolib;

namespace {

using Codes = std::vector<std::uint8_t>;

// Pixels are addressed by the row-major index y * width + x, so the square has to fit inside the
// mask: past the right edge the index would run on into the next row.
Bitmap Square(int width, int height, int x0, int y0, int size, std::uint8_t value)
{
    Bitmap mask(width, height, true);
    for (int y = y0; y < y0 + size; ++y)
        for (int x = x0; x < x0 + size; ++x)
            mask.SetAt(y * width + x, value);
    return mask;
}

void Clear(Bitmap& mask, int x0, int y0, int w, int h)
{
    for (int y = y0; y < y0 + h; ++y)
        for (int x = x0; x < x0 + w; ++x)
            mask.SetAt(y * mask.GetWidth() + x, 0);
}

// Codes are steps between neighbouring pixels: 0 is +x, 2 is -y, 4 is -x and 6 is +y, with the odd
// codes as the diagonals between them, so 7 is (+1, +1) and 3 is (-1, -1). A chain without codes
// stands for its start pixel.
FreemanCode Chain(int x, int y, Codes codes)
{
    FreemanCode chain;
    chain.SetStart(x, y);
    for (const std::uint8_t c : codes)
        chain.AppendCode(c);
    return chain;
}

}

TEST(FreemanCode, ThreeByThreeSquareTracesToItsChain)
{
    const Bitmap mask = Square(8, 8, 2, 3, 3, 9);
    FreemanCodeArray outlines;
    ASSERT_TRUE(mask.TraceOutlines(outlines, 9, Bitmap::TraceMode::Equal, true, 0, Bitmap::CleanUp::None));
    ASSERT_EQ(outlines.GetSize(), 1);
    const FreemanCode& chain = *outlines.GetAt(0);
    // From the top-left pixel (2, 3) the trace goes down, right, up and left, two steps a side,
    // since it joins pixel centres. That makes the enclosed area 2 x 2 = 4 rather than 9, and this
    // direction of travel gives it a negative sign.
    EXPECT_EQ(chain.GetCodes(), (Codes{6, 6, 0, 0, 2, 2, 4, 4}));
    EXPECT_EQ(chain.GetStartX(), 2);
    EXPECT_EQ(chain.GetStartY(), 3);
    EXPECT_EQ(chain.SignedArea(), -4.0);
    EXPECT_FALSE(chain.IsHole());
    EXPECT_EQ(chain.GetCodeWrapped(-1), 4);
    EXPECT_EQ(chain.GetCodeWrapped(9), 6);
}

TEST(FreemanCode, HolesTraceWithTheHoleFlag)
{
    struct Case {
        const char* name;
        int holeSize;
        int minimumLength;
        int expectedChains;
        Codes holeCodes;
    };
    // The outer chain has 4 * 6 = 24 codes round the 7 x 7 square, and the hole follows it in the
    // array. A hole's chain runs over the hole's own pixels, so a 2 x 2 hole gives four codes and
    // a one-pixel hole gives none; with a minimum length of 3 that empty chain is dropped.
    const Case cases[] = {
        {"2 x 2 hole", 2, 0, 2, {6, 0, 2, 4}},
        {"one-pixel hole", 1, 0, 2, {}},
        {"one-pixel hole below the minimum length", 1, 3, 1, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Bitmap mask = Square(12, 12, 2, 2, 7, 1);
        Clear(mask, 4, 4, c.holeSize, c.holeSize);
        FreemanCodeArray outlines;
        ASSERT_TRUE(mask.TraceOutlines(outlines, 1, Bitmap::TraceMode::AtLeast, true, c.minimumLength,
                                       Bitmap::CleanUp::None));
        ASSERT_EQ(outlines.GetSize(), c.expectedChains);
        EXPECT_EQ(outlines.GetAt(0)->GetLength(), 24);
        EXPECT_FALSE(outlines.GetAt(0)->IsHole());
        if (c.expectedChains == 2) {
            const FreemanCode& hole = *outlines.GetAt(1);
            EXPECT_TRUE(hole.IsHole());
            EXPECT_EQ(hole.GetCodes(), c.holeCodes);
            EXPECT_EQ(hole.GetStartX(), 4);
            EXPECT_EQ(hole.GetStartY(), 4);
        }
    }
}

TEST(FreemanCode, IsolatedAndBorderPixels)
{
    Bitmap mask(6, 6, true);
    mask.SetAt(2 * 6 + 3, 1);
    FreemanCodeArray outlines;
    // The lone pixel has a chain of length 0, so a minimum of 1 filters it out and, with nothing
    // left, the trace returns false.
    EXPECT_FALSE(mask.TraceOutlines(outlines, 1, Bitmap::TraceMode::Equal, false, 1, Bitmap::CleanUp::None));
    ASSERT_TRUE(mask.TraceOutlines(outlines, 1, Bitmap::TraceMode::Equal, false, 0, Bitmap::CleanUp::None));
    ASSERT_EQ(outlines.GetSize(), 1);
    EXPECT_EQ(outlines.GetAt(0)->GetLength(), 0);
    EXPECT_EQ(outlines.GetAt(0)->GetStartX(), 3);

    // A 3 x 3 square in the corner loses its border row and column: a 2 x 2 square is left.
    const Bitmap corner = Square(6, 6, 0, 0, 3, 1);
    FreemanCodeArray cornerOutlines;
    ASSERT_TRUE(corner.TraceOutlines(cornerOutlines, 1, Bitmap::TraceMode::Equal, false, 0, Bitmap::CleanUp::None));
    ASSERT_EQ(cornerOutlines.GetSize(), 1);
    EXPECT_EQ(cornerOutlines.GetAt(0)->GetCodes(), (Codes{6, 0, 2, 4}));
    EXPECT_EQ(cornerOutlines.GetAt(0)->GetStartX(), 1);

    FreemanCodeArray none;
    EXPECT_FALSE(corner.TraceOutlines(none, 1, static_cast<Bitmap::TraceMode>(7), false, 0, Bitmap::CleanUp::None));
}

TEST(FreemanCode, RandomMasksWithHolesTraceAndFillBack)
{
    std::mt19937 random(99);
    const auto between = [&](int low, int high) { return std::uniform_int_distribution<int>(low, high)(random); };
    for (int round = 0; round < 30; ++round) {
        SCOPED_TRACE(round);
        const int cell = 16;
        const int w = cell * 4 + 2, h = cell * 3 + 2;
        Bitmap mask(w, h, true);
        // One shape per cell, a gap of at least one pixel to the next cell and the border: a
        // solid core rectangle, overlapping bumps (so 4-connected), and a hole of at least 2 x 2
        // cut strictly inside the core.
        for (int cy = 0; cy < 3; ++cy)
            for (int cx = 0; cx < 4; ++cx) {
                if (between(0, 4) == 0)
                    continue;
                // In the first column ox is 2, the usable pixels are 2 to 15 and the next cell
                // starts at 18. The free border also matters to the trace, which ignores border
                // pixels, and to the flood fill, which starts at pixel 0 and needs it to be
                // background.
                const int ox = 1 + cx * cell + 1, oy = 1 + cy * cell + 1; // usable: ox .. ox + cell - 3
                const int cw = between(6, cell - 4), ch = between(6, cell - 4);
                const int x0 = ox + between(0, cell - 3 - cw), y0 = oy + between(0, cell - 3 - ch);
                for (int y = y0; y < y0 + ch; ++y)
                    for (int x = x0; x < x0 + cw; ++x)
                        mask.SetAt(y * w + x, 1);
                for (int k = between(0, 3); k > 0; --k) {
                    const int bx = between(ox, ox + cell - 4), by = between(oy, oy + cell - 4);
                    const int bw = between(1, ox + cell - 2 - bx), bh = between(1, oy + cell - 2 - by);
                    // Keep only bumps that overlap the core, so the shape stays one 4-connected piece.
                    if (bx > x0 + cw - 1 || bx + bw - 1 < x0 || by > y0 + ch - 1 || by + bh - 1 < y0)
                        continue;
                    for (int y = by; y < by + bh; ++y)
                        for (int x = bx; x < bx + bw; ++x)
                            mask.SetAt(y * w + x, 1);
                }
                if (between(0, 1)) {
                    // Cut after the bumps, which could otherwise paint the hole shut. With cw = 6
                    // the width hw is 2 to 4, and at hw = 4 the left edge can be x0 + 1 alone,
                    // leaving one core pixel on either side.
                    const int hw = between(2, cw - 2), hh = between(2, ch - 2);
                    Clear(mask, between(x0 + 1, x0 + cw - 1 - hw), between(y0 + 1, y0 + ch - 1 - hh), hw, hh);
                }
            }
        const Bitmap original(mask);
        FreemanCodeArray outlines;
        mask.TraceOutlines(outlines, 1, Bitmap::TraceMode::AtLeast, true, 0, Bitmap::CleanUp::None);
        Bitmap painted(w, h, false);
        ASSERT_TRUE(painted.PaintFreemanCodes(outlines, 100, true, false));
        // Region pixels come back as the value, hole pixels as the byte of its negation.
        Bitmap holes(original);
        for (int i = 0; i < w * h; ++i)
            holes.SetAt(i, original.GetAt(i) ? 0 : 1);
        FreemanCodeArray outsides;
        Bitmap outside(w, h, true);
        // The background connected to the border is outside; the rest of it are holes.
        std::vector<int> stack{0};
        // Pixels are marked when they are pushed, so none enters the stack twice and the loop
        // ends.
        outside.SetAt(0, 1);
        while (!stack.empty()) {
            const int i = stack.back();
            stack.pop_back();
            const int x = i % w, y = i / w;
            const int n[4] = {x > 0 ? i - 1 : -1, x < w - 1 ? i + 1 : -1, y > 0 ? i - w : -1, y < h - 1 ? i + w : -1};
            for (const int j : n)
                if (j >= 0 && !outside.GetAt(j) && !original.GetAt(j)) {
                    outside.SetAt(j, 1);
                    stack.push_back(j);
                }
        }
        int mismatches = 0;
        for (int i = 0; i < w * h; ++i) {
            // Hole pixels are expected as 156, the byte of -100 (256 - 100).
            const int expected = original.GetAt(i) ? 100 : (outside.GetAt(i) ? 0 : 156);
            mismatches += painted.GetAt(i) != expected;
        }
        EXPECT_EQ(mismatches, 0);
    }
}

TEST(FreemanCode, FillingVariants)
{
    // The 3 x 3 square's chain, at (5, 5) of a 12 x 12 mask.
    FreemanCode square = Chain(5, 5, {6, 6, 0, 0, 2, 2, 4, 4});
    Bitmap mask(12, 12, true);
    EXPECT_TRUE(mask.FillRegion(square, 7));
    EXPECT_FALSE(mask.FillRegion(square, 7)); // nothing changes the second time
    for (int y = 0; y < 12; ++y)
        for (int x = 0; x < 12; ++x)
            EXPECT_EQ(mask.GetAt(x, y), x >= 5 && x <= 7 && y >= 5 && y <= 7 ? 7 : 0);

    FreemanCode row = Chain(2, 2, {0, 0, 0, 4, 4, 4});
    Bitmap unchanged(12, 12, true);
    // A path out and back along one row encloses nothing, so FillRegion changes no pixel and
    // returns false.
    EXPECT_FALSE(unchanged.FillRegion(row, 7));
    EXPECT_EQ(unchanged.GetAt(3, 2), 0);
    // The chain starts at (2, 2) but that pixel is read at (0, 0): Rasterize draws relative to the
    // chain's own bounds, into a mask of just that size.
    Bitmap rowMask(row.GetWidth(), row.GetHeight(), true);
    row.Rasterize(rowMask);
    EXPECT_EQ(rowMask.GetAt(0, 0), 1); // P6 is the start again
    EXPECT_EQ(rowMask.GetAt(3, 0), 1);

    // A hole chain painted with the negated value; the open chain is closed on the way.
    FreemanCodeArray array;
    array.Add(std::make_unique<FreemanCode>(Chain(1, 1, {6, 6, 6, 6, 0, 0, 0, 0, 2, 2, 2, 2})));
    auto hole = std::make_unique<FreemanCode>(Chain(2, 2, {6, 0}));
    hole->SetHole(true);
    array.Add(std::move(hole));
    Bitmap painted(8, 8, false);
    painted.Fill(3);
    // Painting appends the missing step to the chain in the array, code 3 from (3, 3) back to (2,
    // 2). The 3s filled in beforehand are gone as well: (6, 6), outside both chains, reads 0, and
    // the hole reads 256 - 10 = 246.
    ASSERT_TRUE(painted.PaintFreemanCodes(array, 10, true, false));
    EXPECT_EQ(array.GetAt(1)->GetLength(), 3); // closed by the diagonal back
    EXPECT_EQ(painted.GetAt(1, 1), 10);
    EXPECT_EQ(painted.GetAt(2, 2), 246);
    EXPECT_EQ(painted.GetAt(3, 3), 246);
    EXPECT_EQ(painted.GetAt(5, 5), 10);
    EXPECT_EQ(painted.GetAt(6, 6), 0);
}

TEST(FreemanCode, SegmentsAndPolygons)
{
    FreemanCode code;
    // The result is the number of codes, the larger of |dx| and |dy|: 3 for (3, 1), 4 for (-2, -4)
    // and 0 for a point. The shorter axis is spread over the steps as diagonals.
    EXPECT_EQ(Polygon::SegmentToFreemanCode(0, 0, 3, 1, code), 3);
    EXPECT_EQ(code.GetCodes(), (Codes{0, 7, 0}));
    EXPECT_EQ(Polygon::SegmentToFreemanCode(2, 2, 2, 2, code), 0);
    EXPECT_EQ(Polygon::SegmentToFreemanCode(0, 0, -2, -4, code), 4);
    EXPECT_EQ(code.GetCodes(), (Codes{2, 3, 2, 3}));

    Polygon polygon(std::vector<Point2>{{0.5, 0.5}, {3.2, 0.9}, {3.9, 2.1}});
    polygon.SetHole(true);
    // Coordinates lose their fraction, giving pixels (0, 0), (3, 0) and (3, 2); the closing edge
    // is included, so the count is 3 + 2 + 3 = 8.
    EXPECT_EQ(polygon.ToFreemanCode(code), 8);
    EXPECT_EQ(code.GetCodes(), (Codes{0, 0, 0, 6, 6, 3, 4, 3}));
    EXPECT_EQ(code.GetStartX(), 0);
    EXPECT_TRUE(code.IsHole());
    EXPECT_EQ(Polygon(std::vector<Point2>{{4.5, 4.5}}).ToFreemanCode(code), 0);

    Polygon out;
    Chain(0, 0, {0, 6, 4, 2}).ToPolygon(out, 0.5);
    EXPECT_EQ(out.GetPoints(), (std::vector<Point2>{{0.5, 0.5}, {1.5, 0.5}, {1.5, 1.5}, {0.5, 1.5}}));
    // Parentheses matter: this is ten codes of 0, while braces would give the two codes 10 and 0.
    Chain(0, 0, Codes(10, 0)).ToPolygon(out, 0.5);
    EXPECT_EQ(out.GetPoints(), (std::vector<Point2>{{0.5, 0.5}}));
    FreemanCode square = Chain(0, 0, {6, 6, 0, 0, 2, 2, 4, 4});
    square.SetHole(true);
    // The end is compared with the last corner, not the start, so a closed chain repeats P0.
    square.ToCornerPolygon(out, true);
    EXPECT_EQ(out.GetPoints(), (std::vector<Point2>{{0.5, 0.5}, {0.5, 2.5}, {2.5, 2.5}, {2.5, 0.5}, {0.5, 0.5}}));
    square.ToCornerPolygon(out, false);
    EXPECT_EQ(out.GetSize(), 4);
    EXPECT_TRUE(out.IsHole());
    square.ToOffsetPolygon(out);
    ASSERT_EQ(out.GetSize(), 4);
    EXPECT_NEAR(out.GetPoint(0).x, 0.5 - 0.075, 1e-12); // west and south normals averaged
    EXPECT_NEAR(out.GetPoint(0).y, 0.5 - 0.075, 1e-12);
}

TEST(FreemanCode, InterpolationBetweenOutlines)
{
    FreemanCode result;
    const FreemanCode a = Chain(10, 10, {6, 6, 6, 6, 0, 0, 0, 0, 2, 2, 2, 2, 4, 4, 4, 4});
    FreemanCode b;
    b.SetStart(8, 8);
    // The sides run 6, 0, 2, 4 like those of a, but with 32 codes against 16, so chains of unequal
    // length are blended.
    for (int side = 0; side < 4; ++side)
        for (int k = 0; k < 8; ++k)
            b.AppendCode(static_cast<std::uint8_t>((6 + 2 * side) % 8));
    EXPECT_FALSE(result.Interpolate(a, b, 1.5));
    EXPECT_EQ(result.GetLength(), 0);
    EXPECT_FALSE(result.Interpolate(a, FreemanCode(), 0.5));
    ASSERT_TRUE(result.Interpolate(a, b, 0.5));
    int minX, minY, maxX, maxY;
    result.GetBounds(minX, minY, maxX, maxY);
    // Between the 5 x 5 square at 10 and the 9 x 9 square at 8.
    EXPECT_GE(minX, 8);
    EXPECT_LE(minX, 10);
    EXPECT_GE(maxX, 14);
    EXPECT_LE(maxX, 16);
    EXPECT_LT(result.SignedArea(), 0.0);
}

TEST(FreemanCodeArray, OwnershipBoundsAndHoles)
{
    FreemanCodeArray array;
    int x0, y0, x1, y1;
    array.GetBounds(x0, y0, x1, y1);
    EXPECT_EQ(x1, 0);
    array.Add(std::make_unique<FreemanCode>(Chain(1, 1, {0, 6, 4, 2})));
    auto hole = std::make_unique<FreemanCode>(Chain(5, 7, {0, 2}));
    hole->SetHole(true);
    array.Add(std::move(hole));
    array.SetImageSize(32, 16);
    array.GetBounds(x0, y0, x1, y1);
    EXPECT_EQ(x0, 1);
    EXPECT_EQ(y1, 7);
    array.Offset(2, 0);
    array.GetBounds(x0, y0, x1, y1);
    EXPECT_EQ(x0, 3);
    FreemanCodeArray copy;
    copy.AppendCopies(array);
    EXPECT_EQ(copy.GetImageWidth(), 32);
    // Removing the hole from the copy leaves the source at two chains, so the copies are separate
    // objects; the image size came along with them.
    copy.RemoveHoles();
    EXPECT_EQ(copy.GetSize(), 1);
    EXPECT_EQ(array.GetSize(), 2);
    // Codes above 7 are not wrapped here; the lookups answer -100 for them instead.
    EXPECT_EQ(FreemanDX(8), -100);
    EXPECT_EQ(FreemanNormalY(200), -100.0);
}
