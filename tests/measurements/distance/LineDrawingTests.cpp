// The drawing rules the line kinds share: the end marks one line gets from what is visible of it,
// which end it is drawn from, the single diamond of a short line, the highlight by the manager's
// draw flags, the draw mode of a print cell and the end type of each line-style setting.
#include "measurements/objects/LineDrawing.h"
#include "tests/measurements/distance/DistanceScene.h"

#include <gtest/gtest.h>

#include <cstdint>

namespace line_drawing_tests {

using LineDrawing::ChooseLineEnds;
using LineDrawing::LineEnds;
using LineDrawing::LineEndsInput;
using ShadowDrawing::EndType;

// The ends lie 100 pixels apart, 10000 squared. By the short-line rule tested below (under 6 end
// sizes squared) the line stays long for end sizes up to 40, where the limit is 9600, so rows that
// leave the end size at its default can expect the configured marks.
constexpr POINT kLineStart{100, 100};
constexpr POINT kLineEnd{200, 100};

// POINT is a plain Windows struct without operator==, so the points are compared by coordinate.
bool IsSameLineEnd(POINT a, POINT b)
{
    return a.x == b.x && a.y == b.y;
}

// An end gets the configured mark when it is visible and not moving. The line starts at its second
// end only if that is the sole visible one. With no marks configured, a highlight puts a diamond
// on the visible end when the other is hidden, but not when both are visible or when that end is
// moving.
TEST(LineEnds, EachEndIsMarkedByWhatIsVisibleOfTheLine)
{
    struct Row {
        const char* name;
        bool firstVisible;
        bool secondVisible;
        bool firstMoving;
        bool secondMoving;
        EndType configured;
        bool highlighted;
        // When set, from and to swap places, and the two end types below follow the drawing order:
        // in the TShape row fromEnd is the mark at the second point, not the first.
        bool fromSecond; // drawn from the second end
        EndType fromEnd;
        EndType toEnd;
    };
    const Row rows[] = {
        {"both visible", true, true, false, false, EndType::Arrow, false, false, EndType::Arrow, EndType::Arrow},
        {"first only", true, false, false, false, EndType::Arrow, false, false, EndType::Arrow, EndType::None},
        {"second only, drawn from it", false, true, false, false, EndType::TShape, false, true, EndType::TShape,
         EndType::None},
        {"neither", false, false, false, false, EndType::Diamond, false, false, EndType::None, EndType::None},
        {"no marks, highlighted, first only", true, false, false, false, EndType::None, true, false, EndType::Diamond,
         EndType::None},
        {"no marks, highlighted, second only", false, true, false, false, EndType::None, true, true, EndType::Diamond,
         EndType::None},
        {"no marks, not highlighted", true, false, false, false, EndType::None, false, false, EndType::None,
         EndType::None},
        {"no marks, highlighted, both visible", true, true, false, false, EndType::None, true, false, EndType::None,
         EndType::None},
        {"second moving", true, true, false, true, EndType::Rectangle, false, false, EndType::Rectangle, EndType::None},
        {"the only visible end moving", false, true, false, true, EndType::None, true, true, EndType::None,
         EndType::None},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // A fresh input for each row keeps the flags of one row out of the next.
        LineEndsInput input;
        input.first = kLineStart;
        input.second = kLineEnd;
        input.firstVisible = row.firstVisible;
        input.secondVisible = row.secondVisible;
        input.firstMoving = row.firstMoving;
        input.secondMoving = row.secondMoving;
        input.configured = row.configured;
        input.highlighted = row.highlighted;
        const LineEnds ends = ChooseLineEnds(input);
        EXPECT_TRUE(IsSameLineEnd(ends.from, row.fromSecond ? kLineEnd : kLineStart));
        EXPECT_TRUE(IsSameLineEnd(ends.to, row.fromSecond ? kLineStart : kLineEnd));
        EXPECT_EQ(ends.fromEnd, row.fromEnd);
        EXPECT_EQ(ends.toEnd, row.toEnd);
    }
}

// The short-line rule overrides the configured mark and applies even when both ends are visible.
TEST(LineEnds, AShortLineCarriesOneDiamondAtTheEndItIsDrawnFrom)
{
    struct Row {
        const char* name;
        // The distance counts in both directions: 7 across and 10 down give 49 + 100 = 149, just
        // under 150. Coinciding ends give 0 and are short too.
        POINT second;
        int endSize;
        bool secondOnly;
        bool isShort;
    };
    // Below 6 end sizes squared: 5 pixels with end size 5 (25 < 150), 12 with 5 (144 < 150), not
    // 13 (169); 24 with end size 10 (576 < 600).
    const Row rows[] = {
        {"5 pixels, end size 5", {105, 100}, 5, false, true},
        {"12 pixels", {112, 100}, 5, false, true},
        {"13 pixels", {113, 100}, 5, false, false},
        {"7 across and 10 down", {107, 110}, 5, false, true},
        {"24 pixels, end size 10", {124, 100}, 10, false, true},
        {"no length", {100, 100}, 5, false, true},
        {"5 pixels, only the second end visible", {105, 100}, 5, true, true},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        LineEndsInput input;
        input.first = kLineStart;
        input.second = row.second;
        input.firstVisible = !row.secondOnly;
        input.secondVisible = true;
        // An arrow is configured so that a diamond in the result can come only from the short-line
        // rule.
        input.configured = EndType::Arrow;
        input.endSize = row.endSize;
        const LineEnds ends = ChooseLineEnds(input);
        EXPECT_EQ(LineDrawing::IsShortLine(ends.from, ends.to, row.endSize), row.isShort);
        if (!row.isShort) {
            EXPECT_EQ(ends.fromEnd, EndType::Arrow);
            EXPECT_EQ(ends.toEnd, EndType::Arrow);
            continue;
        }
        // With only the second end visible the line still starts there, so the single diamond sits
        // on the end that can be seen.
        EXPECT_TRUE(IsSameLineEnd(ends.from, row.secondOnly ? row.second : kLineStart));
        EXPECT_EQ(ends.fromEnd, EndType::Diamond);
        EXPECT_EQ(ends.toEnd, EndType::None);
    }
}

// Two bits are needed together: 0x2000 or 0x4000, and 0x1 or 0x4. Either group alone is not
// enough, and 0x1000, 0x10000 or 0x2 cannot stand in for them.
TEST(LineEnds, TheManagersHotOrActiveMeasurementIsHighlightedWithAPointOrALabelUnderTheMouse)
{
    struct Row {
        std::int32_t flags;
        bool highlighted;
    };
    const Row rows[] = {
        {0x2000 | 0x1, true},  {0x4000 | 0x4, true}, {0x2000 | 0x4000 | 0x1, true}, {0x2000, false},
        {0x4000 | 0x2, false}, {0x1 | 0x4, false},   {0x1000 | 0x1, false},         {0x10000 | 0x1, false},
    };
    for (const Row& row : rows) {
        // The trace prints the flags in decimal, so 0x2000 | 0x1 appears as 8193.
        SCOPED_TRACE(row.flags);
        EXPECT_EQ(LineDrawing::IsHighlighted(row.flags), row.highlighted);
    }
}

// Styles outside 0 to 4 fall back to the diamond. That includes -1, which the settings getter
// returns for a stored value out of range.
TEST(LineEnds, EachLineStyleChoosesItsEndType)
{
    struct Row {
        std::int32_t style;
        EndType end;
    };
    const Row rows[] = {
        {0, EndType::None},    {1, EndType::Arrow},    {2, EndType::TShape},  {3, EndType::Rectangle},
        {4, EndType::Diamond}, {-1, EndType::Diamond}, {5, EndType::Diamond}, {INT32_MIN, EndType::Diamond},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.style);
        EXPECT_EQ(LineDrawing::EndTypeForLineStyle(row.style), row.end);
    }
}

class LineDrawingOnViews : public distancetest::DistanceScene {};

// Every bit of 0x10B must be set: 0x50B passes with its extra bit, while 0x103 fails for lack of
// 0x8. Neither an equality test nor a check for any shared bit would satisfy both cases.
TEST_F(LineDrawingOnViews, PrintCellsDrawObjectAndShadowAndOtherViewsTheObjectOnly)
{
    const int both = ShadowDrawing::MODE_OBJECT | ShadowDrawing::MODE_SHADOW;
    EXPECT_EQ(LineDrawing::GetDrawMode(view), ShadowDrawing::MODE_OBJECT);
    EXPECT_EQ(LineDrawing::GetDrawMode(MakeStandIn(0x10B)), both);
    // A view with more bits than the print cell's is still one.
    EXPECT_EQ(LineDrawing::GetDrawMode(MakeStandIn(0x10B | 0x400)), both);
    EXPECT_EQ(LineDrawing::GetDrawMode(MakeStandIn(0x103)), ShadowDrawing::MODE_OBJECT);
    // A null view is accepted and gets the object alone.
    EXPECT_EQ(LineDrawing::GetDrawMode(nullptr), ShadowDrawing::MODE_OBJECT);
}

}
