// The text object's values worked by hand: line counts, the turn of a box from its corners, the
// fitting of boxes to the displayed area, the placing of the measured text in its box, the string
// alignment on flipped views, the turn with the view's orientation and where a leader meets the
// text.
#include "presentation/annotations/AnnotationGdiplus.h"
#include "presentation/annotations/CTextObject.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace textobjecttest {

using presentation::CTextObject;
using presentation::GraphicTextStyle;
using Box = CTextObject::Box;

TEST(TextObjectValues, EveryKindOfLineBreakCountsOnce)
{
    const struct {
        std::wstring text;
        int lines;
    } cases[] = {
        {L"", 1},       {L"one", 1},        {L"a\r\nb\nc", 3}, {L"a\n\rb", 2}, {L"a\rb", 2},
        {L"a\r\rb", 3}, {L"a\r\n\r\nb", 3}, {L"\n\n", 3},      {L"a\n", 2},    {L"a\n\r\nb", 3},
    };
    for (const auto& c : cases)
        EXPECT_EQ(CTextObject::CountLines(c.text), c.lines) << testing::PrintToString(c.text);
}

TEST(TextObjectValues, TheStylesAlignmentWinsOverTheJustificationWhenSet)
{
    utility::intrusive_ptr<CTextObject> object(new CTextObject);
    object->horizontalJustification = CTextObject::kJustifyRight;
    EXPECT_EQ(object->GetAlignment(), CTextObject::kJustifyRight);
    object->textStyle = std::make_unique<GraphicTextStyle>();
    EXPECT_EQ(object->GetAlignment(), CTextObject::kJustifyRight);
    object->textStyle->horizontalAlignment = GraphicTextStyle::kAlignCenter;
    EXPECT_EQ(object->GetAlignment(), CTextObject::kJustifyCenter);
}

TEST(TextObjectValues, FontStyleBitsAndOpaqueColour)
{
    GraphicTextStyle style;
    EXPECT_EQ(CTextObject::GetFontStyle(style), 0);
    style.bold = true;
    EXPECT_EQ(CTextObject::GetFontStyle(style), 1);
    style.underlined = true;
    EXPECT_EQ(CTextObject::GetFontStyle(style), 5);
    style.italic = true;
    EXPECT_EQ(CTextObject::GetFontStyle(style), 7);
    EXPECT_EQ(presentation::ToOpaqueArgb(RGB(0x12, 0x34, 0x56)), 0xFF123456u);
}

TEST(TextObjectValues, TheBoxAngleFollowsTheCornerArrangement)
{
    const struct {
        zolib::Point2 topLeft;
        zolib::Point2 bottomRight;
        int angle;
    } cases[] = {
        {{0, 0}, {10, 10}, 0},    // right and down
        {{0, 0}, {10, -10}, -90}, // right and up
        {{10, 0}, {0, 10}, 90},   // left and down
        {{10, 10}, {0, 0}, -180}, // left and up
        {{10, 0}, {0, 0}, 0},     // straight left
        {{0, 10}, {0, 0}, 0},     // straight up: not to the right, not to the left
        {{0, 0}, {0, 0}, 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(CTextObject::GetBoxAngle(c.topLeft, c.bottomRight), c.angle)
            << c.topLeft.x << "," << c.topLeft.y << " " << c.bottomRight.x << "," << c.bottomRight.y;
}

TEST(TextObjectValues, BoxesGrowTowardsTheDisplayedAreaByAlignment)
{
    // The displayed area from (50, 40) to (550, 440); one box for each angle.
    const zolib::Point2 first{50, 40};
    const zolib::Point2 second{550, 440};
    const Box upright{{100, 100}, {200, 150}};
    const Box down{{300, 100}, {250, 200}};
    const Box up{{100, 300}, {150, 200}};
    const Box upsideDown{{300, 300}, {200, 250}};
    const struct {
        int alignment;
        int angle;
        Box box;
        Box fitted;
    } cases[] = {
        {1, 0, upright, {{100, 100}, {550, 150}}},
        {1, 90, down, {{300, 100}, {640, 150}}},
        {1, -90, up, {{100, 300}, {360, 350}}},
        {1, -180, upsideDown, {{300, 300}, {550, 350}}},
        {2, 0, upright, {{50, 100}, {200, 150}}},
        {2, 90, down, {{300, 40}, {460, 90}}},
        {2, -90, up, {{100, 440}, {340, 490}}},
        {2, -180, upsideDown, {{550, 300}, {900, 350}}},
        {3, 0, upright, {{50, 100}, {250, 150}}},
        {3, 90, down, {{300, 40}, {520, 90}}},
        {3, -90, up, {{100, 440}, {480, 490}}},
        {3, -180, upsideDown, {{450, 300}, {850, 350}}},
        // An unknown alignment only lays the box upright.
        {0, 90, down, {{300, 100}, {400, 150}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "A = " << c.alignment << ", N = " << c.angle);
        const Box fitted = CTextObject::FitBox(c.alignment, c.angle, c.box, first, second);
        EXPECT_DOUBLE_EQ(fitted.topLeft.x, c.fitted.topLeft.x);
        EXPECT_DOUBLE_EQ(fitted.topLeft.y, c.fitted.topLeft.y);
        EXPECT_DOUBLE_EQ(fitted.bottomRight.x, c.fitted.bottomRight.x);
        EXPECT_DOUBLE_EQ(fitted.bottomRight.y, c.fitted.bottomRight.y);
    }
}

TEST(TextObjectValues, TheMeasuredTextIsPlacedByTheAlignmentsAlongAndAcrossItsTurn)
{
    // A layout of 80 by 30 at (100, 200) and a text measured 40 by 10 at (7, 9), apart from it so
    // that a value taken from the wrong one shows: 40 to spare along the line, 20 across.
    const GpRectF layout(100, 200, 80, 30);
    const GpRectF measured(7, 9, 40, 10);
    constexpr int top = GraphicTextStyle::kAlignTop;
    constexpr int centre = GraphicTextStyle::kAlignCenter;
    constexpr int bottom = GraphicTextStyle::kAlignBottom;
    const struct {
        int alignment;
        int vertical;
        int angle;
        GpRectF text;
        float x;
        float y;
    } cases[] = {
        // Left at the top: at the layout's start, as measured across.
        {1, top, 0, measured, 100, 9},
        {1, top, 90, measured, 100, 9},
        {1, top, -90, measured, 100, 9},
        {1, top, -180, measured, 100, 9},
        // Right: all the spare along the line; centred across: half the room.
        {2, centre, 0, measured, 140, 19},
        {2, centre, 90, measured, 90, 240},
        {2, centre, -90, measured, 110, 160},
        {2, centre, -180, measured, 60, -1},
        // Centred: half the spare, from the measured place when turned; at the bottom: all the room.
        {3, bottom, 0, measured, 120, 220},
        {3, bottom, 90, measured, 80, 29},
        {3, bottom, -90, measured, 120, -11},
        {3, bottom, -180, measured, 80, 180},
        // No vertical alignment is as the top.
        {2, 0, 0, measured, 140, 9},
        // A text as wide as its layout has nothing to spare; a wider one stays as measured.
        {2, bottom, 0, GpRectF(7, 9, 80, 10), 100, 220},
        {2, bottom, 0, GpRectF(7, 9, 90, 10), 7, 9},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "A = " << c.alignment << ", vertical " << c.vertical << ", N = " << c.angle
                                        << ", width " << c.text.Width);
        const GpRectF placed = CTextObject::PlaceMeasured(c.alignment, c.vertical, c.angle, layout, c.text);
        EXPECT_FLOAT_EQ(placed.X, c.x);
        EXPECT_FLOAT_EQ(placed.Y, c.y);
        EXPECT_FLOAT_EQ(placed.Width, c.text.Width);
        EXPECT_FLOAT_EQ(placed.Height, c.text.Height);
    }
}

TEST(TextObjectValues, FlippedViewsTradeNearAndFar)
{
    using Gdiplus::StringAlignmentCenter;
    using Gdiplus::StringAlignmentFar;
    using Gdiplus::StringAlignmentNear;
    const struct {
        int alignment;
        int angle;
        int orientation;
        std::optional<GpStringAlignment> expected;
    } cases[] = {
        {3, 0, 1, StringAlignmentCenter}, {3, 90, 7, StringAlignmentCenter}, {1, 0, 0, StringAlignmentNear},
        {2, 0, 0, StringAlignmentFar},    {1, 0, 1, StringAlignmentFar},     {2, -180, 5, StringAlignmentNear},
        {1, 0, 3, StringAlignmentNear},   {1, 90, 3, StringAlignmentFar},    {2, -90, 7, StringAlignmentNear},
        {1, 90, 1, StringAlignmentNear},  {1, -180, 2, StringAlignmentNear}, {0, 0, 0, std::nullopt},
        {4, 0, 1, std::nullopt},
    };
    for (const auto& c : cases)
        EXPECT_EQ(CTextObject::GetFormatAlignment(c.alignment, c.angle, c.orientation), c.expected)
            << "A = " << c.alignment << ", N = " << c.angle << ", o = " << c.orientation;
}

TEST(TextObjectValues, TheLayoutTurnsWithTheViewsOrientation)
{
    // One rectangle whose corners the view shows at A = (100, 200) and B = (160, 250).
    const GpRectF rect(10, 20, 30, 40);
    const zolib::Point2 a{100, 200};
    const zolib::Point2 b{160, 250};
    struct Expected {
        float x, y, width, height;
        int angle;
    };
    // For each code the results at N = 0, 90, -90, -180.
    const struct {
        int orientation;
        Expected byAngle[4];
    } cases[] = {
        {0, {{10, 20, 30, 40, 0}, {10, 20, 30, 40, 90}, {10, 20, 30, 40, -90}, {10, 20, 30, 40, -180}}},
        {1, {{130, 290, 60, 50, 180}, {-30, 200, 60, 50, 270}, {50, 200, 60, 50, 90}, {70, 290, 60, 50, 0}}},
        {2, {{100, 200, 50, 60, 90}, {100, 200, 50, 60, 180}, {100, 200, 50, 60, 0}, {100, 200, 50, 60, -90}}},
        {3, {{160, 200, 50, 60, 90}, {130, 200, 50, 60, 180}, {70, 200, 50, 60, 0}, {60, 200, 50, 60, -90}}},
        {4, {{100, 200, 60, 50, 180}, {100, 200, 60, 50, 270}, {100, 200, 60, 50, 90}, {100, 200, 60, 50, 0}}},
        {5, {{70, 20, 30, 40, 0}, {140, 20, 30, 40, 90}, {60, 20, 30, 40, -90}, {130, 20, 30, 40, -180}}},
        {6, {{100, 200, 50, 60, -90}, {100, 200, 50, 60, 0}, {100, 200, 50, 60, -180}, {100, 200, 50, 60, -270}}},
        {7, {{160, 200, 50, 60, -90}, {70, 200, 50, 60, 0}, {130, 200, 50, 60, -180}, {140, 200, 50, 60, -270}}},
    };
    const int angles[] = {0, 90, -90, -180};
    for (const auto& c : cases)
        for (int i = 0; i < 4; ++i) {
            SCOPED_TRACE(testing::Message() << "o = " << c.orientation << ", N = " << angles[i]);
            const CTextObject::OrientedRect got = CTextObject::OrientRect(angles[i], rect, c.orientation, a, b);
            const Expected& e = c.byAngle[i];
            EXPECT_FLOAT_EQ(got.rect.X, e.x);
            EXPECT_FLOAT_EQ(got.rect.Y, e.y);
            EXPECT_FLOAT_EQ(got.rect.Width, e.width);
            EXPECT_FLOAT_EQ(got.rect.Height, e.height);
            EXPECT_EQ(got.angle, e.angle);
        }
}

TEST(TextObjectValues, TheLeaderMeetsTheNearestEdgePointAndTheEarlierOnATie)
{
    const GpRectF rect(0, 0, 100, 50);
    const struct {
        zolib::Point2 point;
        zolib::Point2 end;
    } cases[] = {
        {{85, -20}, {80, 0}},  {{50, -10}, {80, 0}}, // as near (20, 0): the earlier stays
        {{50, 80}, {80, 50}},                        // as near (20, 50)
        {{10, 90}, {20, 50}},  {{-30, 45}, {0, 40}},   {{-30, 0}, {0, 10}},
        {{120, 5}, {100, 10}}, {{130, 45}, {100, 40}}, {{80, 0}, {80, 0}}, // on a candidate
    };
    for (const auto& c : cases) {
        const zolib::Point2 end = CTextObject::GetLeaderEnd(rect, c.point);
        EXPECT_DOUBLE_EQ(end.x, c.end.x) << c.point.x << "," << c.point.y;
        EXPECT_DOUBLE_EQ(end.y, c.end.y) << c.point.x << "," << c.point.y;
    }
}

}
