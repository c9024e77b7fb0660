/*
 * Checks rectangle and point arithmetic against results worked out by hand: intersection and
 * union, edges, resizing, moving, and unpacking packed coordinates. The set operations run through
 * both the member functions and the operators, and one helper compares the outcomes.
 */
#include "platform/mfc/core/CRect.h"

#include <gtest/gtest.h>

namespace {

// Compares edge by edge, so a failure names the edge that differs.
void ExpectRect(const RECT& actual, const RECT& expected)
{
    EXPECT_EQ(actual.left, expected.left);
    EXPECT_EQ(actual.top, expected.top);
    EXPECT_EQ(actual.right, expected.right);
    EXPECT_EQ(actual.bottom, expected.bottom);
}

TEST(CRect, IntersectionAndUnionLeaveEmptyRectanglesOut)
{
    struct Case {
        const char* name;
        RECT a;
        RECT b;
        bool overlaps;
        RECT intersection;
        // What UnionRect returns: false only when both inputs are empty.
        bool anyArea;
        RECT unionRect;
    };
    const Case cases[] = {
        {"overlapping", {0, 0, 10, 10}, {5, 5, 20, 20}, true, {5, 5, 10, 10}, true, {0, 0, 20, 20}},
        {"touching edges share nothing", {0, 0, 10, 10}, {10, 0, 20, 10}, false, {0, 0, 0, 0}, true, {0, 0, 20, 10}},
        {"one inside the other", {0, 0, 10, 10}, {2, 3, 4, 5}, true, {2, 3, 4, 5}, true, {0, 0, 10, 10}},
        {"an empty one is no part of the union", {50, 50, 50, 60}, {0, 0, 10, 10}, false, {0, 0, 0, 0}, true,
         {0, 0, 10, 10}},
        {"an inverted one is empty", {10, 10, 0, 0}, {2, 2, 4, 4}, false, {0, 0, 0, 0}, true, {2, 2, 4, 4}},
        {"both empty", {5, 5, 5, 5}, {1, 1, 0, 3}, false, {0, 0, 0, 0}, false, {0, 0, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Starting from 99s shows that the result is written even when the call returns false; a
        // rectangle left untouched would fail the comparison.
        CRect intersection(99, 99, 99, 99);
        EXPECT_EQ(intersection.IntersectRect(&c.a, &c.b), c.overlaps);
        ExpectRect(intersection, c.intersection);
        CRect unionRect(99, 99, 99, 99);
        EXPECT_EQ(unionRect.UnionRect(&c.a, &c.b), c.anyArea);
        ExpectRect(unionRect, c.unionRect);
        ExpectRect(CRect(c.a) & c.b, c.intersection);
        ExpectRect(CRect(c.a) | c.b, c.unionRect);
    }
}

TEST(CRect, MeasuresEdgesAndMoves)
{
    CRect rect(10, 20, 31, 40);
    EXPECT_EQ(rect.Width(), 21);
    EXPECT_EQ(rect.Height(), 20);
    // The middle is (10 + 31) / 2 = 20.5, cut down to 20.
    EXPECT_TRUE(rect.CenterPoint() == CPoint(20, 30));
    // The right and bottom edges lie outside.
    EXPECT_TRUE(rect.PtInRect(CPoint(10, 20)));
    EXPECT_TRUE(rect.PtInRect(CPoint(30, 39)));
    EXPECT_FALSE(rect.PtInRect(CPoint(31, 39)));
    EXPECT_FALSE(rect.PtInRect(CPoint(30, 40)));

    rect.InflateRect(1, 2, 3, 4);
    // Each side moves outwards by its own amount: 10 - 1, 20 - 2, 31 + 3, 40 + 4.
    ExpectRect(rect, {9, 18, 34, 44});
    rect.DeflateRect(1, 2);
    // Two arguments apply to both sides of an axis: 9 + 1 and 34 - 1 across, 18 + 2 and 44 - 2
    // down.
    ExpectRect(rect, {10, 20, 33, 42});
    rect.MoveToXY(0, 0);
    // Moving keeps the size, 23 x 22.
    ExpectRect(rect, {0, 0, 23, 22});
    rect += CPoint(5, -5);
    ExpectRect(rect, {5, -5, 28, 17});

    CRect inverted(10, 40, 0, 30);
    EXPECT_TRUE(inverted.IsRectEmpty());
    inverted.NormalizeRect();
    // Left and right swap, and so do top and bottom, which turns an empty rectangle into one with
    // area.
    ExpectRect(inverted, {0, 30, 10, 40});
    EXPECT_FALSE(inverted.IsRectEmpty());
}

TEST(CPoint, UnpacksSignedCoordinatesAndSubtractsToASize)
{
    // A mouse message's lParam: x in the low word, y in the high word, both signed.
    const CPoint point(static_cast<LPARAM>(MAKELONG(static_cast<WORD>(-3), 200)));
    // As a WORD, -3 is 0xFFFD; without sign extension x would read 65533.
    EXPECT_EQ(point.x, -3);
    EXPECT_EQ(point.y, 200);
    const CSize difference = CPoint(10, 4) - CPoint(3, 9);
    EXPECT_EQ(difference.cx, 7);
    EXPECT_EQ(difference.cy, -5);
    EXPECT_TRUE(CPoint(1, 2) + CSize(3, 4) == CPoint(4, 6));
}

}
