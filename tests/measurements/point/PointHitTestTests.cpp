// The one-point measurement under the mouse on CT_small's mapped view: the point is hit within a
// square of half-side d = 0.01 (|dx| + |dy|), (dx, dy) the client step of one image width, which
// is 200 zoom pixels along x on an upright view and along y on a turned one; the hot point's hit
// flags; the geometry answers; the cursors.
#include "platform/gdi/BitmapFunctions.h"
#include "platform/gdi/IconFunctions.h"
#include "platform/mfc/core/CRectTracker.h"
#include "platform/resources/ImageResources.h"
#include "platform/resources/ResourceModule.h"
#include "tests/measurements/point/PointScene.h"

#include <gtest/gtest.h>

namespace {

using pointtest::ProbeKind;

constexpr POINT kHitPlaced{300, 200};

class PointHitTest : public pointtest::PointScene {
protected:
    void SetUp() override
    {
        PointScene::SetUp();
        ASSERT_TRUE(PlaceAt(probe, kHitPlaced));
        ASSERT_EQ(ScreenPoint(probe, view).x, kHitPlaced.x);
        ASSERT_EQ(ScreenPoint(probe, view).y, kHitPlaced.y);
    }

    std::int32_t HitAt(LONG dx, LONG dy)
    {
        return probe.HitTestPoint(POINT{kHitPlaced.x + dx, kHitPlaced.y + dy}, view, 0);
    }

    ProbeKind probe;
};

TEST_F(PointHitTest, APointIsHitWithinTheHundredthOfTheShownImageWidthOnBothAxes)
{
    struct Case {
        double zoom;
        int orientation;
        LONG dx;
        LONG dy;
        std::int32_t expected;
    };
    // d = 0.01 * 200 * zoom: 2 pixels at zoom 1, 4 at zoom 2; both differences must stay below
    // d. Orientation code 2 turns the view by a quarter: the image width then runs along y,
    // and |dx| + |dy| gives the same d.
    const Case cases[] = {
        {1.0, 0, 0, 0, 0},   {1.0, 0, 1, 1, 0},  {1.0, 0, -1, -1, 0}, {1.0, 0, 2, 0, -1},
        {1.0, 0, 0, -2, -1}, {1.0, 0, 1, 2, -1}, {2.0, 0, 3, -3, 0},  {2.0, 0, -4, 0, -1},
        {2.0, 0, 0, 4, -1},  {2.0, 2, 3, 3, 0},  {2.0, 2, 0, 4, -1},
    };
    for (const Case& c : cases) {
        view->zoom = c.zoom;
        view->SetOrientationCode(c.orientation);
        // The point stays where it lies in the image; the click is relative to where it shows now.
        const POINT shown = ScreenPoint(probe, view);
        EXPECT_EQ(probe.HitTestPoint(POINT{shown.x + c.dx, shown.y + c.dy}, view, 0), c.expected)
            << "zoom " << c.zoom << " orientation " << c.orientation << " at (" << c.dx << ", " << c.dy << ")";
    }
}

TEST_F(PointHitTest, NothingIsHitWithoutAViewTransformationOrWithoutAPoint)
{
    EXPECT_EQ(probe.HitTestPoint(kHitPlaced, nullptr, 0), -1);
    ProbeKind empty;
    EXPECT_EQ(empty.HitTestPoint(kHitPlaced, view, 0), -1);
}

TEST_F(PointHitTest, TheHotPointSnapshotsWithThePointFlagOrNone)
{
    std::int32_t onPoint = 0x1;
    probe.SetHotPoint(0, onPoint, 0);
    std::int32_t onNothing = 0x2;
    probe.SetHotPoint(-1, onNothing, 0);
    EXPECT_EQ(onPoint, 0x2);
    EXPECT_EQ(onNothing, 0x0);
    EXPECT_EQ(probe.snapshotFlags, (std::vector<std::int32_t>{0x2, 0x0}));
    EXPECT_EQ(probe.GetHotPoint(), -1);
}

TEST_F(PointHitTest, ThePolylineAndThePointAlongAreThePointAndNothingElseIsAnswered)
{
    std::vector<zolib::Point2> polyline;
    ASSERT_TRUE(probe.GetScreenPolyline(view, 0, 0, polyline, 0));
    ASSERT_EQ(polyline.size(), 1u);
    EXPECT_EQ(polyline[0], (zolib::Point2{300, 200}));
    EXPECT_EQ(probe.GetPointAlong(view, zolib::Point2{0.7, 0}, 0, 0, 0), (zolib::Point2{300, 200}));
    EXPECT_EQ(probe.GetRatioAlong(view, zolib::Point2{300, 200}, 0, 0, 0), (zolib::Point2{}));

    std::vector<CMeasurement::Segment> segments;
    EXPECT_FALSE(probe.CollectSegments(view, 0, 0, segments, 0));
    EXPECT_TRUE(segments.empty());
    zolib::Point2 boxPoint;
    zolib::Point2 measurementPoint;
    EXPECT_FALSE(probe.IntersectRect(view, RECT{290, 190, 310, 210}, boxPoint, measurementPoint, 0));
    std::int32_t creation = 0;
    EXPECT_EQ(probe.AddPointOnClick(POINT{10, 10}, view, creation), -1);
    EXPECT_EQ(probe.GetPointCount(), 1);
    std::wstring text = L"kept";
    EXPECT_FALSE(probe.GetValueText(text, 0, 0));
    EXPECT_TRUE(probe.AllowsFixedFont());

    std::int32_t point = -1;
    std::int32_t group = -1;
    EXPECT_TRUE(probe.GetLabelPoint(point, group));
    EXPECT_EQ(point, 0);
    EXPECT_EQ(group, 0);
    polyline.clear();
    ProbeKind empty;
    EXPECT_FALSE(empty.GetScreenPolyline(view, 0, 0, polyline, 0));
    EXPECT_EQ(empty.GetPointAlong(view, zolib::Point2{0.7, 0}, 0, 0, 0), (zolib::Point2{}));
}

TEST_F(PointHitTest, ThePointCursorsShowOverThePointAndTheMoveCursorsElsewhere)
{
    const HINSTANCE module = AfxGetResourceHandle();
    const auto cursor = [module](UINT number) { return ::LoadCursorW(module, MAKEINTRESOURCEW(number)); };
    // Each expected cursor is loaded, so that a missing one cannot pass as null against null.
    for (const UINT number : {142u, 823u, AFX_IDC_MOVE4WAY, 17765u})
        ASSERT_NE(cursor(number), nullptr) << number;
    EXPECT_EQ(probe.GetHoverCursor(view, module, 0x2), cursor(142));
    EXPECT_EQ(probe.GetHoverCursor(view, module, 0x4), cursor(AFX_IDC_MOVE4WAY));
    EXPECT_EQ(probe.GetHoverCursor(view, module, 0), cursor(AFX_IDC_MOVE4WAY));
    EXPECT_EQ(probe.GetMoveCursor(view, module, 0x1002), cursor(823));
    EXPECT_EQ(probe.GetMoveCursor(view, module, 0x4), cursor(17765));
}

TEST_F(PointHitTest, TheMeasurementCursorsHaveTheirHotSpotsWhereTheyPoint)
{
    // The four-way arrows at their crossing; the manager's cursor over a locked measurement, an
    // arrow with a padlock, at the arrow's tip in the picture's top left pixel but one.
    const struct {
        UINT number;
        DWORD x;
        DWORD y;
    } rows[] = {{17765, 16, 16}, {823, 16, 16}, {10346, 1, 1}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.number);
        const HCURSOR cursor = ::LoadCursorW(AfxGetResourceHandle(), MAKEINTRESOURCEW(static_cast<WORD>(row.number)));
        ASSERT_NE(cursor, nullptr);
        ICONINFO info{};
        ASSERT_TRUE(::GetIconInfo(cursor, &info));
        EXPECT_FALSE(info.fIcon);
        EXPECT_EQ(info.xHotspot, row.x);
        EXPECT_EQ(info.yHotspot, row.y);
        if (info.hbmColor != nullptr)
            ::DeleteObject(info.hbmColor);
        if (info.hbmMask != nullptr)
            ::DeleteObject(info.hbmMask);
    }
}

}
