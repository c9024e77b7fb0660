// The mark of the application's selected point in an axial section view of the CT fixture: in the
// section closer than the rounded depth step (its 0.661468 mm sampling steps by 0.7 mm), approaching within
// the maximum distance of the settings while the approach is on, nothing otherwise; where the
// bitmap view's cross-hair goes, and that it is drawn there.
#include "app/state/Global_C.h"
#include "imagedata/Graph.h"
#include "mpr/views/CSectionView.h"
#include "objectmodel/ImagePlaneGeometry.h"
#include "objectmodel/Volume_C.h"
#include "platform/mfc/core/CDC.h"
#include "settings/MeasurementToolSettings.h"
#include "settings/Profile.h"
#include "settings/SettingsCache.h"
#include "settings/SectionLineSettings.h"
#include "tests/mpr/views/AxialSectionViewScene.h"
#include "tests/platform/gdi/GdiTestSupport.h"
#include "tests/views/bitmap/BitmapViewStandIn.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

namespace mprtest {
namespace {

using gditest::MemorySurface;

// An axial section of the CT fixture samples at its pixel spacing, 0.661468 mm, and steps by
// that rounded to a tenth.
constexpr double kRoundedStep = 0.7;

// The approach switch through its setter, which stores it in the profile past the gate a stored
// value alone does not pass; the stored value and the cache go when the case ends.
class ApproachSwitch {
public:
    explicit ApproachSwitch(bool on) { Settings::SetPointSelectionApproach(on); }
    ~ApproachSwitch()
    {
        Profile::DeleteValue(L"Settings", L"PointSelectionApproach");
        Settings::ResetCache();
    }
    ApproachSwitch(const ApproachSwitch&) = delete;
    ApproachSwitch& operator=(const ApproachSwitch&) = delete;
};

class SectionViewPointSelectionMark : public AxialSectionViewScene {
protected:
    void SetUp() override
    {
        AxialSectionViewScene::SetUp();
        if (HasFatalFailure())
            return;
        ASSERT_NEAR(view->GetSliceSpacing(), kCtPixelSpacing, 1e-9);
    }

    // The patient point the view shows in client pixel (x, y), `lift` millimetres off the plane
    // along its normal. The view-to-image mapping takes a view point to the middle of its pixel.
    zolib::Point3 PointAt(double x, double y, double lift = 0.0)
    {
        const ImagePlaneGeometry* geometry = view->GetImagePlaneGeometry();
        EXPECT_TRUE(geometry != nullptr && geometry->IsValid());
        const zolib::Point3 inPlane = geometry->ImageToPatient(view->ViewToImage(zolib::Point2{x, y}));
        return inPlane + view->GetSectionPlane().GetNormal() * lift;
    }

    void Select(const std::optional<zolib::Point3>& point, bool withSeries = true)
    {
        Global_C::Instance().SetPointSelection(std::nullopt, point, withSeries ? series : nullptr);
    }
};

TEST_F(SectionViewPointSelectionMark, TheDistanceFromThePlaneGivesTheMark)
{
    const bitmapviewtest::StoredSetting visible(L"IsPointSelectionVisible", 1);
    using Mark = CSectionView::PointSelectionMark;
    struct Case {
        const char* name;
        bool approach;
        const wchar_t* maximum; // "PointSelectionApproachMaxDistance"; null: the default "10.0"
        double lift;
        int code;
        double distance;
    };
    const Case cases[] = {
        {"in the plane", false, nullptr, 0.0, Mark::kInSection, 0.0},
        {"just within the rounded step", false, nullptr, kRoundedStep - 0.01, Mark::kInSection, 0.0},
        {"below the plane, within the step", true, nullptr, -(kRoundedStep - 0.01), Mark::kInSection, 0.0},
        {"the rounded step away, approach off", false, nullptr, kRoundedStep, Mark::kNone, 0.0},
        {"the rounded step away approaches", true, nullptr, kRoundedStep, Mark::kApproaching, kRoundedStep},
        {"9.9 away with 10.0", true, L"10.0", 9.9, Mark::kApproaching, 9.9},
        {"9.9 below with 10.0", true, L"10.0", -9.9, Mark::kApproaching, 9.9},
        {"10.0 away with 10.0", true, L"10.0", 10.0, Mark::kNone, 0.0},
        {"9.9 away with the default", true, nullptr, 9.9, Mark::kApproaching, 9.9},
        {"10.0 away with the default", true, nullptr, 10.0, Mark::kNone, 0.0},
        {"12 away with 20", true, L"20", 12.0, Mark::kApproaching, 12.0},
        {"3 away, approach off", false, nullptr, 3.0, Mark::kNone, 0.0},
        {"a maximum that is no number", true, L"nan", 3.0, Mark::kNone, 0.0},
        {"an infinite maximum", true, L"inf", 3.0, Mark::kNone, 0.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::optional<bitmapviewtest::StoredSetting> maximum;
        if (c.maximum != nullptr)
            maximum.emplace(L"PointSelectionApproachMaxDistance", c.maximum);
        const ApproachSwitch approach(c.approach);
        ASSERT_EQ(Settings::GetPointSelectionApproach(), c.approach);
        // A boundary case must not fall inside its boundary by rounding: the point is moved
        // along the normal until the plane measures at least the lift, at most a rounding beyond.
        const zolib::Plane plane = view->GetSectionPlane();
        const zolib::Point3 away = plane.GetNormal() * (c.lift < 0 ? -1.0 : 1.0);
        zolib::Point3 selected = PointAt(150, 150, c.lift);
        for (int i = 0; i < 64 && std::fabs(plane.DistanceTo(selected)) < std::fabs(c.lift); ++i)
            selected = selected + away * 1e-14;
        ASSERT_GE(std::fabs(plane.DistanceTo(selected)), std::fabs(c.lift));
        ASSERT_NEAR(std::fabs(plane.DistanceTo(selected)), std::fabs(c.lift), 1e-12);
        Select(selected);

        zolib::Point3 point;
        const Mark mark = view->GetPointSelectionMark(point);
        EXPECT_EQ(mark.code, c.code);
        EXPECT_NEAR(mark.distance, c.distance, 1e-9);
        EXPECT_NEAR(zolib::Point3::Distance(point, selected), 0.0, 1e-9) << "the point in the view's series";
        // The question asked of the point alone answers the same.
        const Mark direct = view->GetPointSelectionApproach(selected);
        EXPECT_EQ(direct.code, c.code);
        EXPECT_NEAR(direct.distance, c.distance, 1e-9);
    }
}

TEST_F(SectionViewPointSelectionMark, NoMarkWhileHiddenWithoutAGraphOrWithoutAPointOfTheSeries)
{
    struct Case {
        const char* name;
        bool visible;
        bool freshView; // a view whose graph is not made yet
        bool withSeries;
        bool point3;
    };
    const Case cases[] = {
        {"shown: the mark", true, false, true, true},
        {"the selected point is hidden by the settings", false, false, true, true},
        {"no graph", true, true, true, true},
        {"a selection without series", true, false, false, true},
        {"a selection without its 3D point", true, false, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const bitmapviewtest::StoredSetting visible(L"IsPointSelectionVisible", c.visible ? 1 : 0);
        const ApproachSwitch approach(true);
        std::unique_ptr<AxialSectionView> fresh;
        CSectionView* shown = view.get();
        if (c.freshView) {
            fresh = std::make_unique<AxialSectionView>();
            Bind(fresh->GetSectionObject(), series);
            fresh->GetSectionObject().SetFollowPoint(false);
            fresh->SetPlaneWithDirections(view->GetSectionPlane(), true);
            ASSERT_EQ(fresh->GetGraph(false), nullptr);
            shown = fresh.get();
        }
        if (c.point3)
            Select(PointAt(150, 150), c.withSeries);
        else
            Global_C::Instance().SetPointSelection(zolib::Point2{0.5, 0.5}, std::nullopt, series);
        zolib::Point3 point;
        const bool marked = !c.freshView && c.visible && c.withSeries && c.point3;
        EXPECT_EQ(shown->GetPointSelectionMark(point).code, marked ? 1 : 0);
        POINT at{};
        EXPECT_EQ(shown->GetPointSelectionMarkInView(at).code, marked ? 1 : 0);
        if (c.freshView) {
            EXPECT_EQ(shown->GetGraph(false), nullptr) << "the question makes no graph";
        }
    }
    Global_C::Instance().ClearPointSelection();
}

TEST_F(SectionViewPointSelectionMark, TheMarkLiesWhereTheViewShowsThePointWhileItsRowOrColumnIsInTheView)
{
    const bitmapviewtest::StoredSetting visible(L"IsPointSelectionVisible", 1);
    const ApproachSwitch approach(true);
    struct Case {
        const char* name;
        POINT at;
        double lift;
        bool noGeometry;
        int code;
    };
    const Case cases[] = {
        {"in the middle", {150, 150}, 0.0, false, 1},
        {"approaching near the corner", {20, 270}, 4.0, false, 2},
        {"left of the view at a visible row", {-40, 100}, 0.0, false, 1},
        {"below the view at a visible column", {100, kClientSize + 30}, 0.0, false, 1},
        {"beside and below the view", {-40, kClientSize + 30}, 0.0, false, 0},
        {"above and right of the view", {kClientSize + 5, -5}, 0.0, false, 0},
        {"no valid plane geometry", {150, 150}, 0.0, true, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        view->noGeometry = false;
        Select(PointAt(c.at.x, c.at.y, c.lift));
        view->noGeometry = c.noGeometry;
        POINT at{7, 7};
        const CSectionView::PointSelectionMark mark = view->GetPointSelectionMarkInView(at);
        EXPECT_EQ(mark.code, c.code);
        if (c.code != 0) {
            EXPECT_NEAR(at.x, c.at.x, 1);
            EXPECT_NEAR(at.y, c.at.y, 1);
        }
        if (c.noGeometry) {
            EXPECT_EQ(at.x, -1);
            EXPECT_EQ(at.y, -1);
        }
        // The bitmap view's cursor is the mark.
        const CBitmapView::PointSelectionCursor cursor = view->GetPointSelectionCursor();
        EXPECT_EQ(cursor.kind, c.code);
        if (c.code != 0) {
            EXPECT_EQ(cursor.point.x, at.x);
            EXPECT_EQ(cursor.point.y, at.y);
            EXPECT_NEAR(cursor.distance, c.code == 2 ? c.lift : 0.0, 1e-9);
        }
    }
    view->noGeometry = false;
}

// Worked by hand: the plane passes through the volume's centre, which the square view fits at its
// middle pixel. At the client edges the pixel a point falls into decides: a quarter pixel before
// the first row or column is outside, a quarter pixel into it inside (the other coordinate lies
// beside the view, so only the one tested can show the mark).
TEST_F(SectionViewPointSelectionMark, TheVolumeCentreIsMarkedInTheMiddleAndTheClientEdgesBoundTheMark)
{
    const bitmapviewtest::StoredSetting visible(L"IsPointSelectionVisible", 1);
    const ApproachSwitch approach(false);
    odm::Volume_C* volume = view->GetSectionObject().GetVolumeObject();
    ASSERT_NE(volume, nullptr);
    Select(volume->GetCenter());
    POINT middle{};
    EXPECT_EQ(view->GetPointSelectionMarkInView(middle).code, 1);
    EXPECT_EQ(middle.x, kClientSize / 2);
    EXPECT_EQ(middle.y, kClientSize / 2);

    constexpr double kEnd = kClientSize;
    const struct {
        double x;
        double y;
        int code;
    } cases[] = {
        {-40, -0.25, 0}, {-40, 0.25, 1}, {-40, kEnd - 0.25, 1}, {-40, kEnd + 0.25, 0},
        {-0.25, -40, 0}, {0.25, -40, 1}, {kEnd - 0.25, -40, 1}, {kEnd + 0.25, -40, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "at (" << c.x << ", " << c.y << ")");
        // The view-to-image mapping takes a view point to the middle of its pixel.
        const zolib::Point3 selected = PointAt(c.x - 0.5, c.y - 0.5);
        const zolib::Point2 shownAt =
            view->NormalizedToView(view->GetImagePlaneGeometry()->PatientToImage(selected), 0);
        ASSERT_NEAR(shownAt.x, c.x, 1e-6);
        ASSERT_NEAR(shownAt.y, c.y, 1e-6);
        Select(selected);
        POINT at{};
        EXPECT_EQ(view->GetPointSelectionMarkInView(at).code, c.code);
        if (c.code != 0) {
            EXPECT_EQ(at.x, static_cast<LONG>(std::floor(c.x)));
            EXPECT_EQ(at.y, static_cast<LONG>(std::floor(c.y)));
        }
    }
    Global_C::Instance().ClearPointSelection();
}

// The bitmap view draws its cross-hair on the mark's row and column, and nothing while the
// selected point is hidden.
TEST_F(SectionViewPointSelectionMark, TheCrossHairIsDrawnThroughTheMark)
{
    constexpr COLORREF kUnpainted = RGB(1, 2, 3);
    const POINT at{120, 80};
    for (const bool shown : {true, false}) {
        SCOPED_TRACE(shown ? "shown" : "hidden");
        const bitmapviewtest::StoredSetting visible(L"IsPointSelectionVisible", shown ? 1 : 0);
        Select(PointAt(at.x, at.y));
        MemorySurface surface(kClientSize, kClientSize, kUnpainted);
        CDC dc;
        dc.Attach(surface.Dc());
        view->DrawPointSelectionCursor(&dc);
        dc.Detach();
        const COLORREF colour = Settings::GetCursorColor();
        ASSERT_NE(colour, kUnpainted);
        const int onRow = surface.Count(colour, RECT{0, at.y, kClientSize, at.y + 1});
        const int onColumn = surface.Count(colour, RECT{at.x, 0, at.x + 1, kClientSize});
        const int everywhere = surface.Count(colour);
        if (shown) {
            EXPECT_GT(onRow, 2);
            EXPECT_GT(onColumn, 2);
            // The arms cross at the mark: every inked pixel lies on its row or its column.
            EXPECT_EQ(everywhere, onRow + onColumn - (surface.At(at.x, at.y) == colour ? 1 : 0));
            EXPECT_EQ(surface.Count(kUnpainted) + everywhere, kClientSize * kClientSize);
        } else {
            EXPECT_EQ(surface.Count(kUnpainted), kClientSize * kClientSize);
        }
    }
    Global_C::Instance().ClearPointSelection();
}

}
}
