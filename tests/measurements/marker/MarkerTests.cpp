// The marker on the mapped view of CT_small (image point p at (256, 256) + 200 (p - (0.5, 0.5)), so
// the image covers client pixels 156 to 356): made by a press and a click with its tip following
// the mouse between them, a third click adding nothing; drawn as one line in its colour with the
// arrow at its tip (recorded primitives and pixel probes of the view's window, kept as a PNG beside
// the test program), wider while edited, shadowed on a print cell, not at all with its tip not
// shown, and refused with one point only; and the points it gives the label's leader line.
#include "measurements/objects/CMeasurementMarker.h"
#include "measurements/objects/CMeasurementSettings.h"
#include "measurements/objects/LineDrawing.h"
#include "measurements/objects/MeasurementHitFlags.h"
#include "platform/display/DisplayHeadless.h"
#include "platform/display/DisplayHost.h"
#include "platform/mfc/core/CClientDC.h"
#include "platform/mfc/core/CDC.h"
#include "tests/TestProgramPaths.h"
#include "tests/measurements/CreationDriver.h"
#include "tests/measurements/ellipse/EllipseScene.h"

#include <json/value.h>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace marker_tests {

constexpr COLORREF kGrey = RGB(96, 96, 96);
constexpr POINT kPress{200, 200};
constexpr POINT kTip{300, 250};

class MarkerScene : public ellipsetest::EllipseScene {
protected:
    // A marker made as the manager makes one: the press, the mouse to the tip, the click there.
    utility::intrusive_ptr<CMeasurementMarker> Make(POINT press, POINT tip)
    {
        utility::intrusive_ptr<CMeasurementMarker> marker(new CMeasurementMarker(nullptr));
        measurementtest::CreationDriver driver(*marker, view);
        EXPECT_EQ(driver.Press(press), measurements::kHitCreating);
        EXPECT_EQ(driver.Click(tip), 1);
        EXPECT_EQ(driver.GetFlags(), measurements::kHitCreatingLabel);
        return marker;
    }

    // The lines drawn in the marker's colour.
    std::vector<Json::Value> DrawnLines(CMeasurementMarker& marker, std::int32_t flags, HRESULT& result,
                                        CBaseView* on = nullptr)
    {
        CBaseView* target = on != nullptr ? on : view;
        const COLORREF colour = marker.GetSettings().GetColorForView(target);
        std::vector<Json::Value> lines;
        for (const Json::Value& record :
             ellipsetest::RecordShapes([&](CDC& dc) { result = marker.Draw(dc, target, flags); }))
            if (record["type"].asString() == "LINE" && static_cast<COLORREF>(record["color"].asUInt()) == colour)
                lines.push_back(record);
        return lines;
    }

    static POINT ScreenPoint(CMeasurementMarker& marker, std::int32_t index, CBaseView* on)
    {
        POINT point{-1, -1};
        EXPECT_TRUE(marker.GetScreenPoint(index, 0, on, point, 0)) << index;
        return point;
    }
};

TEST_F(MarkerScene, APressStartsALineOfNoLengthWhoseTipFollowsTheMouseUntilTheClick)
{
    utility::intrusive_ptr<CMeasurementMarker> marker(new CMeasurementMarker(nullptr));
    measurementtest::CreationDriver driver(*marker, view);
    ASSERT_EQ(driver.Press(kPress), measurements::kHitCreating);
    ASSERT_EQ(marker->GetGroupCount(), 1);
    ASSERT_EQ(marker->GetPointCount(), 2);
    EXPECT_EQ(marker->GetHotPoint(), 1) << "the tip is taken";
    for (const POINT& at : {POINT{250, 180}, kTip}) {
        ASSERT_TRUE(driver.MoveTo(at));
        const POINT tip = ScreenPoint(*marker, 1, view);
        EXPECT_EQ(tip.x, at.x);
        EXPECT_EQ(tip.y, at.y);
        const POINT start = ScreenPoint(*marker, 0, view);
        EXPECT_EQ(start.x, kPress.x);
        EXPECT_EQ(start.y, kPress.y);
    }
    // The click puts the tip down and asks for the label text.
    EXPECT_EQ(driver.Press(kTip), 1);
    EXPECT_EQ(driver.GetFlags(), measurements::kHitCreatingLabel);
    EXPECT_EQ(marker->GetPointCount(), 2);

    // A further click on the finished marker adds nothing.
    std::int32_t flags = measurements::kHitCreating;
    EXPECT_EQ(marker->AddPointOnClick(POINT{320, 300}, view, flags), 1);
    EXPECT_EQ(flags, measurements::kHitCreatingLabel);
    EXPECT_EQ(marker->GetPointCount(), 2);
    const POINT tip = ScreenPoint(*marker, 1, view);
    EXPECT_EQ(tip.x, kTip.x);
    EXPECT_EQ(tip.y, kTip.y);
}

TEST_F(MarkerScene, ACopyIsAMarkerWithTheSamePoints)
{
    const auto marker = Make(kPress, kTip);
    utility::intrusive_ptr<CMeasurement> copy;
    marker->Clone(copy);
    auto* copied = dynamic_cast<CMeasurementMarker*>(copy.get());
    ASSERT_NE(copied, nullptr);
    EXPECT_EQ(copied->GetType(), marker->GetType());
    EXPECT_EQ(copied->GetStoredTypeName(), "MARKER");
    ASSERT_EQ(copied->GetPointCount(), 2);
    EXPECT_EQ(copied->GetPointAt(1), marker->GetPointAt(1));
}

TEST_F(MarkerScene, ItIsOneLineFromTheStartToTheArrowAtTheTipWiderWhileEdited)
{
    const auto marker = Make(kPress, kTip);
    const struct {
        const char* name;
        std::int32_t flags;
        int width;
    } rows[] = {
        {"plain", 0, 1},
        {"hot without a state bit", LineDrawing::kDrawHot, 1},
        {"hot with its line taken", LineDrawing::kDrawHot | measurements::kHitSegment, 3},
        {"active with its label taken", LineDrawing::kDrawActive | measurements::kHitLabel, 3},
        {"a point taken alone", LineDrawing::kDrawActive | measurements::kHitPoint, 1},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        HRESULT result = E_FAIL;
        const std::vector<Json::Value> lines = DrawnLines(*marker, row.flags, result);
        EXPECT_EQ(result, S_OK);
        ASSERT_FALSE(lines.empty());
        const Json::Value& line = lines.front();
        const Json::Value& ends = line["ends"];
        ASSERT_EQ(ends.size(), 2u) << line.toStyledString();
        EXPECT_EQ(ends[0]["x"].asInt(), kPress.x);
        EXPECT_EQ(ends[0]["y"].asInt(), kPress.y);
        EXPECT_EQ(ends[1]["x"].asInt(), kTip.x);
        EXPECT_EQ(ends[1]["y"].asInt(), kTip.y);
        EXPECT_EQ(ends[0]["endType"].asString(), "None");
        EXPECT_EQ(ends[1]["endType"].asString(), "Arrow");
        EXPECT_EQ(line["width"].asInt(), row.width);
        EXPECT_EQ(line["mode"].asString(), "Object");
    }
    // A print cell's line carries its shadow.
    CBaseView* cell = MakePrintCell();
    ASSERT_NE(cell, nullptr);
    HRESULT result = E_FAIL;
    const std::vector<Json::Value> lines = DrawnLines(*marker, 0, result, cell);
    EXPECT_EQ(result, S_OK);
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines.front()["mode"].asString(), "Object,Shadow");
}

// A marker of which the view shows its start only (bit 0 of its visible points).
class TipNotShown final : public CMeasurementMarker {
public:
    TipNotShown() : CMeasurementMarker(nullptr) {}
    std::int32_t GetVisiblePoints(CBaseView*, std::int32_t) override { return 1; }
};

TEST_F(MarkerScene, WithItsTipNotShownNothingIsDrawnAndTheAnswerIsStillDone)
{
    TipNotShown tipless;
    measurementtest::CreationDriver driver(tipless, view);
    ASSERT_EQ(driver.Press(kPress), measurements::kHitCreating);
    ASSERT_EQ(driver.Click(kTip), 1);
    HRESULT result = E_FAIL;
    Json::Value shapes = ellipsetest::RecordShapes([&](CDC& dc) { result = tipless.Draw(dc, view, 0); });
    EXPECT_EQ(result, S_OK);
    EXPECT_EQ(shapes.size(), 0u);

    const auto marker = Make(kPress, kTip);
    // Without a view there is nothing to draw on.
    EXPECT_EQ(ellipsetest::RecordShapes([&](CDC& dc) { result = marker->Draw(dc, nullptr, 0); }).size(), 0u);
    EXPECT_EQ(result, E_FAIL);
}

TEST_F(MarkerScene, AMarkerOfOnePointDrawsNothingAndSaysSo)
{
    // As a stored marker whose tip was lost reads back: one point in its one group.
    utility::intrusive_ptr<CMeasurementMarker> marker(new CMeasurementMarker(nullptr));
    std::int32_t flags = 0;
    ASSERT_GT(marker->CMeasurement2DLine::AddPointAtScreen(kPress, view, flags), 0);
    ASSERT_EQ(marker->GetPointCount(), 1);
    HRESULT result = S_OK;
    const Json::Value shapes = ellipsetest::RecordShapes([&](CDC& dc) { result = marker->Draw(dc, view, 0); });
    EXPECT_EQ(result, E_FAIL);
    EXPECT_EQ(shapes.size(), 0u);
    std::vector<zolib::Point2> points;
    EXPECT_FALSE(marker->GetScreenPolyline(view, 0, 1, points, 0));
    EXPECT_TRUE(points.empty());
}

TEST_F(MarkerScene, TheLeaderLinePointsAreTheTipThenTheStartForItsOneGroupOnly)
{
    const auto marker = Make(kPress, kTip);
    std::vector<zolib::Point2> points;
    ASSERT_TRUE(marker->GetScreenPolyline(view, 0, 1, points, 0));
    ASSERT_EQ(points.size(), 2u);
    EXPECT_EQ(points[0], zolib::Point2(kTip));
    EXPECT_EQ(points[1], zolib::Point2(kPress));

    // Group 1 appends nothing: the answer is whether the vector held points already.
    std::vector<zolib::Point2> none;
    EXPECT_FALSE(marker->GetScreenPolyline(view, 1, 0, none, 0));
    EXPECT_TRUE(none.empty());
    EXPECT_TRUE(marker->GetScreenPolyline(view, 1, 0, points, 0));
    EXPECT_EQ(points.size(), 2u);
    // Indexes above 1 are refused.
    EXPECT_FALSE(marker->GetScreenPolyline(view, 0, 2, points, 0));
    EXPECT_FALSE(marker->GetScreenPolyline(view, 2, 0, points, 0));
}

TEST_F(MarkerScene, TheWindowShowsTheLineInItsColourWithTheArrowBarbsAtTheTipOnly)
{
    // Level, so that the barbs stand off the line's row on either side.
    const POINT start{200, 250};
    const auto marker = Make(start, kTip);
    const COLORREF colour = marker->GetSettings().GetColorForView(view);
    ASSERT_NE(colour, kGrey);
    {
        CClientDC dc(view);
        dc.FillSolidRect(0, 0, kCellSize, kCellSize, kGrey);
        EXPECT_EQ(marker->Draw(dc, view, 0), S_OK);
    }
    const auto display = std::dynamic_pointer_cast<platform::DisplayHeadless>(platform::GetDisplayHost());
    ASSERT_TRUE(display);
    const HWND top = host.window.m_hWnd;
    std::string error;
    EXPECT_TRUE(display->SaveWindowScreenshot(top, qvtest::BesideThisProgram("measurements-marker.png"), error))
        << error;
    const auto at = [&](LONG x, LONG y) {
        COLORREF read = 0;
        EXPECT_TRUE(display->ReadWindowPixel(top, POINT{x, y}, read));
        return read;
    };
    // The line's row between its ends.
    for (const LONG x : {210, 250, 290})
        EXPECT_EQ(at(x, 250), colour) << x;
    // Off the row: inked only in the few pixels behind the tip, where the barbs lie.
    const auto inkedOffRow = [&](LONG left, LONG right) {
        int count = 0;
        for (LONG x = left; x < right; ++x)
            for (LONG y = 240; y <= 260; ++y)
                if (y != 250 && at(x, y) == colour)
                    ++count;
        return count;
    };
    EXPECT_GT(inkedOffRow(288, 301), 0) << "barbs at the tip";
    EXPECT_EQ(inkedOffRow(195, 215), 0) << "nothing at the start";
    EXPECT_EQ(at(302, 250), kGrey) << "nothing past the tip";
}

}
