// What the shutter tracker draws on its view, read back from the view's pixels on the headless
// display over a grey fill: the rectangle's 2-pixel green outline, the ellipse with its dotted
// box, the hatched border inverting the pattern, the hatching inside that only darkens, the black
// handles; and the record automation clients read with the draw-context switch on.
#include "frames/generic/DrawContextSwitch.h"
#include "frames/generic/ViewModes.h"
#include "tests/measurements/shuttertracker/ShutterTrackerScene.h"

#include <json/value.h>

#include <gtest/gtest.h>

#include <iterator>
#include <string>

namespace shuttertrackertest {
namespace {

class ShutterTrackerDrawing : public ShutterTrackerScene {
protected:
    // The tracker over kShutter with the style, shape and handle size, drawn on the view filled
    // grey.
    void DrawOnGrey(UINT style, int shape, int handleSize, const char* screenshot = nullptr)
    {
        CShutterRectTracker tracker(kShutter, style, view);
        tracker.m_nShape = shape;
        tracker.m_nHandleSize = handleSize;
        {
            CClientDC dc(view);
            dc.FillSolidRect(0, 0, 512, 512, kGrey);
            // The fill leaves its colour as the background colour; a paint's DC starts white.
            dc.SetBkColor(kWhite);
            tracker.Draw(&dc);
        }
        if (screenshot != nullptr)
            SaveScreenshot(screenshot);
    }
    // Whether every pixel of the row from x0 to x1 (inclusive) has the colour.
    bool RowIs(LONG y, LONG x0, LONG x1, COLORREF colour) const
    {
        for (LONG x = x0; x <= x1; ++x)
            if (Pixel(POINT{x, y}) != colour)
                return false;
        return true;
    }
    bool RowHas(LONG y, LONG x0, LONG x1, COLORREF colour) const
    {
        for (LONG x = x0; x <= x1; ++x)
            if (Pixel(POINT{x, y}) == colour)
                return true;
        return false;
    }
};

struct Probe {
    POINT at;
    COLORREF colour;
};

TEST_F(ShutterTrackerDrawing, TheRectangleShutterHasATwoPixelGreenOutlineOnItsEdges)
{
    DrawOnGrey(CShutterRectTracker::solidLine, CShutterRectTracker::rectangleShape, 4, "shutter-tracker-rectangle.png");
    for (const Probe& probe : {Probe{{200, 100}, kGreen}, Probe{{200, 250}, kGreen}, Probe{{100, 175}, kGreen},
                               Probe{{300, 175}, kGreen}, Probe{{200, 97}, kGrey}, Probe{{200, 103}, kGrey},
                               Probe{{97, 175}, kGrey}, Probe{{303, 175}, kGrey}, Probe{{200, 175}, kGrey}}) {
        SCOPED_TRACE(testing::Message() << "(" << probe.at.x << ", " << probe.at.y << ")");
        EXPECT_EQ(Pixel(probe.at), probe.colour);
    }
    // Two pixels across: the edge row and exactly one of its neighbours.
    EXPECT_NE(Pixel(POINT{200, 99}) == kGreen, Pixel(POINT{200, 101}) == kGreen);
    EXPECT_NE(Pixel(POINT{99, 175}) == kGreen, Pixel(POINT{101, 175}) == kGreen);
    EXPECT_TRUE(RowIs(100, 110, 290, kGreen)) << "a solid line";
}

TEST_F(ShutterTrackerDrawing, TheEllipseShutterHasItsEllipseInsideADottedBox)
{
    DrawOnGrey(CShutterRectTracker::solidLine, CShutterRectTracker::ellipseShape, 4, "shutter-tracker-ellipse.png");
    // The ellipse touches the box at the sides' middles only (its right and bottom a pixel inside,
    // as a filled shape leaves them out); near the corners only the box shows.
    for (const Probe& probe :
         {Probe{{200, 100}, kGreen}, Probe{{200, 249}, kGreen}, Probe{{100, 175}, kGreen}, Probe{{299, 175}, kGreen},
          Probe{{104, 104}, kGrey}, Probe{{296, 246}, kGrey}, Probe{{200, 175}, kGrey}, Probe{{200, 97}, kGrey}}) {
        SCOPED_TRACE(testing::Message() << "(" << probe.at.x << ", " << probe.at.y << ")");
        EXPECT_EQ(Pixel(probe.at), probe.colour);
    }
    // At x 130 the ellipse is at row 121; above it the top row holds only the box's dots.
    EXPECT_TRUE(RowHas(100, 101, 130, kGreen));
    EXPECT_FALSE(RowIs(100, 101, 130, kGreen)) << "the box is dotted";
    EXPECT_TRUE(RowIs(102, 101, 130, kGrey)) << "one pixel wide";
}

TEST_F(ShutterTrackerDrawing, TheHatchedBorderInvertsThePatternBetweenTheRectangleAndTheTrueRectangle)
{
    // Handle size 4: the border is 3 pixels wide, (97, 97) to (303, 253) around the rectangle.
    DrawOnGrey(CShutterRectTracker::hatchedBorder, CShutterRectTracker::noShape, 4, "shutter-tracker-border.png");
    const POINT bands[] = {{150, 97},  {151, 97},  {152, 98},  {153, 99},  {97, 150},  {98, 150},
                           {99, 151},  {300, 170}, {301, 171}, {302, 172}, {200, 250}, {201, 251},
                           {202, 252}, {97, 97},   {302, 252}, {99, 200},  {300, 101}, {160, 252}};
    for (const POINT& at : bands) {
        SCOPED_TRACE(testing::Message() << "(" << at.x << ", " << at.y << ")");
        EXPECT_EQ(Pixel(at), IsHatchPixel(at.x, at.y) ? kBlack : kWhite);
    }
    for (const POINT& at : {POINT{96, 150}, POINT{150, 96}, POINT{303, 150}, POINT{150, 253}, POINT{100, 100},
                            POINT{299, 249}, POINT{200, 175}}) {
        SCOPED_TRACE(testing::Message() << "(" << at.x << ", " << at.y << ")");
        EXPECT_EQ(Pixel(at), kGrey);
    }
}

TEST_F(ShutterTrackerDrawing, TheHatchInsideDarkensThePatternsPixelsAndLeavesTheRest)
{
    DrawOnGrey(CShutterRectTracker::hatchInside, CShutterRectTracker::noShape, 4, "shutter-tracker-hatch.png");
    for (LONG y = 170; y < 174; ++y)
        for (LONG x = 150; x < 158; ++x) {
            SCOPED_TRACE(testing::Message() << "(" << x << ", " << y << ")");
            EXPECT_EQ(Pixel(POINT{x, y}), IsHatchPixel(x, y) ? kBlack : kGrey);
        }
    for (const POINT& at : {POINT{99, 150}, POINT{150, 99}, POINT{301, 150}, POINT{150, 251}}) {
        SCOPED_TRACE(testing::Message() << "(" << at.x << ", " << at.y << ")");
        EXPECT_EQ(Pixel(at), kGrey);
    }
}

TEST_F(ShutterTrackerDrawing, TheHandlesAreBlackSquaresOfTheHandleSize)
{
    // Inside handles of 10 on the bare rectangle: the top middle at (195, 100, 205, 110), the
    // right middle at (290, 170, 300, 180).
    DrawOnGrey(CShutterRectTracker::resizeInside, CShutterRectTracker::noShape, 10, "shutter-tracker-handles.png");
    for (const Probe& probe :
         {Probe{{100, 100}, kBlack}, Probe{{109, 109}, kBlack}, Probe{{110, 105}, kGrey}, Probe{{195, 100}, kBlack},
          Probe{{204, 109}, kBlack}, Probe{{194, 105}, kGrey}, Probe{{290, 170}, kBlack}, Probe{{299, 179}, kBlack},
          Probe{{295, 180}, kGrey}, Probe{{299, 249}, kBlack}, Probe{{100, 249}, kBlack}, Probe{{150, 105}, kGrey},
          Probe{{300, 175}, kGrey}}) {
        SCOPED_TRACE(testing::Message() << "(" << probe.at.x << ", " << probe.at.y << ")");
        EXPECT_EQ(Pixel(probe.at), probe.colour);
    }
}

TEST_F(ShutterTrackerDrawing, TheRowsTrackerDrawsItsOutlineOnly)
{
    // The style the view's rows choose, on the rectangle tool: the outline without the handles.
    view->SetCurrentAction(frames::VM_SHUTTER_RECTANGLE, false);
    const auto tracker = MakeTracker(kShutter);
    view->SetCurrentAction(0, false);
    ASSERT_TRUE(tracker);
    EXPECT_EQ(tracker->m_nShape, CShutterRectTracker::rectangleShape);
    {
        CClientDC dc(view);
        dc.FillSolidRect(0, 0, 512, 512, kGrey);
        dc.SetBkColor(kWhite);
        services.DrawShutterTracker(tracker.get(), dc);
    }
    SaveScreenshot("shutter-tracker-rows.png");
    // Where the handle squares of 10 would be (grown by the line): top-left (99, 99, 109, 109),
    // top (195, 99, 205, 109), right (291, 170, 301, 180).
    for (const Probe& probe : {Probe{{104, 104}, kGrey}, Probe{{200, 104}, kGrey}, Probe{{150, 100}, kGreen},
                               Probe{{296, 175}, kGrey}, Probe{{300, 140}, kGreen}, Probe{{200, 175}, kGrey}}) {
        SCOPED_TRACE(testing::Message() << "(" << probe.at.x << ", " << probe.at.y << ")");
        EXPECT_EQ(Pixel(probe.at), probe.colour);
    }
}

class ShutterTrackerRecordOn : public ShutterTrackerScene {};

TEST_F(ShutterTrackerRecordOn, TheRecordNamesTheShapeTheStyleTheRectangleAndEachHandle)
{
    frames::EnableDrawContext();
    struct Handle {
        const char* pos;
        LONG left, top, right, bottom;
    };
    // The line grows the box to (99, 99, 301, 251), 202 x 152; handles of 10.
    const Handle handles[] = {
        {"TopLeft", 99, 99, 109, 109},     {"TopRight", 291, 99, 301, 109}, {"BottomRight", 291, 241, 301, 251},
        {"BottomLeft", 99, 241, 109, 251}, {"Top", 195, 99, 205, 109},      {"Right", 291, 170, 301, 180},
        {"Bottom", 195, 241, 205, 251},    {"Left", 99, 170, 109, 180},
    };
    view->SetCurrentAction(frames::VM_SHUTTER_RECTANGLE, false);
    // Given the other way round, drawn normalised.
    CShutterRectTracker tracker(RECT{300, 250, 100, 100},
                                CShutterRectTracker::solidLine | CShutterRectTracker::resizeInside, view);
    tracker.m_nHandleSize = 10;
    view->SetCurrentAction(0, false);
    {
        CClientDC dc(view);
        tracker.Draw(&dc);
    }
    const Json::Value& record = view->GetDrawContextJson()["shutterTracker"];
    EXPECT_EQ(record["type"].asString(), "RECTANGLE_SHUTTER");
    EXPECT_EQ(record["style"].asString(), "solidLine|resizeInside");
    EXPECT_EQ(record["rect"]["left"].asInt(), 100);
    EXPECT_EQ(record["rect"]["right"].asInt(), 300);
    EXPECT_EQ(record["rect"]["top"].asInt(), 100);
    EXPECT_EQ(record["rect"]["bottom"].asInt(), 250);
    ASSERT_EQ(record["handles"].size(), std::size(handles));
    for (Json::ArrayIndex i = 0; i < record["handles"].size(); ++i) {
        const Json::Value& entry = record["handles"][i];
        const Handle& expected = handles[i];
        SCOPED_TRACE(expected.pos);
        EXPECT_EQ(entry["pos"].asString(), expected.pos);
        EXPECT_EQ(entry["left"].asInt(), expected.left);
        EXPECT_EQ(entry["top"].asInt(), expected.top);
        EXPECT_EQ(entry["right"].asInt(), expected.right);
        EXPECT_EQ(entry["bottom"].asInt(), expected.bottom);
    }

    struct Case {
        const char* name;
        UINT style;
        int shape;
        const char* type;
        const char* styleNames;
        bool rect;
        bool handleList;
    };
    const Case cases[] = {
        {"ellipse, dotted, hatched", CShutterRectTracker::dottedLine | CShutterRectTracker::hatchedBorder,
         CShutterRectTracker::ellipseShape, "ELLIPSE_SHUTTER", "dottedLine|hatchedBorder", true, false},
        {"no shape, outside handles, hatch inside",
         CShutterRectTracker::resizeOutside | CShutterRectTracker::hatchInside, CShutterRectTracker::noShape, "NONE",
         "resizeOutside|hatchInside", false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CShutterRectTracker other(kShutter, c.style, view);
        other.m_nShape = c.shape;
        {
            CClientDC dc(view);
            other.Draw(&dc);
        }
        const Json::Value& again = view->GetDrawContextJson()["shutterTracker"];
        EXPECT_EQ(again["type"].asString(), c.type);
        EXPECT_EQ(again["style"].asString(), c.styleNames);
        EXPECT_EQ(again.isMember("rect"), c.rect);
        EXPECT_EQ(again.isMember("handles"), c.handleList);
    }

    // The view's own tracker: its outline only.
    view->SetCurrentAction(frames::VM_SHUTTER_RECTANGLE, false);
    const auto rows = MakeTracker(kShutter);
    view->SetCurrentAction(0, false);
    ASSERT_TRUE(rows);
    {
        CClientDC dc(view);
        services.DrawShutterTracker(rows.get(), dc);
    }
    const Json::Value& ofRows = view->GetDrawContextJson()["shutterTracker"];
    EXPECT_EQ(ofRows["type"].asString(), "RECTANGLE_SHUTTER");
    EXPECT_EQ(ofRows["style"].asString(), "solidLine");
    EXPECT_EQ(ofRows["rect"]["left"].asInt(), 100);
    EXPECT_FALSE(ofRows.isMember("handles"));
}

}
}
