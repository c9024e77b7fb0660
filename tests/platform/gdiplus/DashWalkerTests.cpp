// Cutting figures into dashes: where the pieces start and end, and which ends are the figure's.
#include "platform/gdiplus/DashWalker.h"

#include <gtest/gtest.h>

namespace {

using platform::gdiplus::CutDashes;
using platform::gdiplus::DashPiece;
using platform::gdiplus::FigurePoint;

void ExpectPoint(const FigurePoint& got, double x, double y)
{
    EXPECT_NEAR(got.x, x, 1e-9);
    EXPECT_NEAR(got.y, y, 1e-9);
}

TEST(GdiplusDashWalker, OpenFigureCutsAcrossCornersAndMarksItsOwnEnds)
{
    // 6 on, 4 off along (0, 0) - (12, 0) - (12, 10), 22 long: dashes over [0, 6), [10, 16)
    // and [20, 22), where the walk ends at (12, 10).
    const std::vector<DashPiece> pieces = CutDashes({{0, 0}, {12, 0}, {12, 10}}, false, {6, 4});
    ASSERT_EQ(pieces.size(), 3u);
    ExpectPoint(pieces[0].points.front(), 0, 0);
    ExpectPoint(pieces[0].points.back(), 6, 0);
    EXPECT_TRUE(pieces[0].startsFigure);
    EXPECT_FALSE(pieces[0].endsFigure);
    ASSERT_EQ(pieces[1].points.size(), 3u);   // the corner stays inside the dash, to be joined
    ExpectPoint(pieces[1].points[0], 10, 0);
    ExpectPoint(pieces[1].points[1], 12, 0);
    ExpectPoint(pieces[1].points[2], 12, 4);
    EXPECT_FALSE(pieces[1].startsFigure || pieces[1].endsFigure);
    ExpectPoint(pieces[2].points.front(), 12, 8);
    ExpectPoint(pieces[2].points.back(), 12, 10);
    EXPECT_FALSE(pieces[2].startsFigure);
    EXPECT_TRUE(pieces[2].endsFigure);
}

TEST(GdiplusDashWalker, ClosedFigureJoinsTheDashThroughItsFirstPoint)
{
    // A square of side 10, 6 on and 3 off: the fifth dash starts at 36, (0, 4), and runs on
    // through the first point into the first dash, which ends at (6, 0).
    const std::vector<DashPiece> pieces = CutDashes({{0, 0}, {10, 0}, {10, 10}, {0, 10}}, true, {6, 3});
    ASSERT_EQ(pieces.size(), 4u);
    ExpectPoint(pieces[0].points.front(), 0, 4);
    ExpectPoint(pieces[0].points.back(), 6, 0);
    for (const DashPiece& piece : pieces) {
        EXPECT_FALSE(piece.startsFigure);
        EXPECT_FALSE(piece.endsFigure);
    }
}

}
