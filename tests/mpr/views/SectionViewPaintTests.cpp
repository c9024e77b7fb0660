// What a section view of the CT fixture paints, probed on memory surfaces: the bitmap with the
// background strips around it, the draw context an automation client reads, the resample points
// that lie in the section's plane, and a failed display shutter that ends the paint before any
// drawer paints.
#include "app/automation/AutomationChannel.h"
#include "frames/generic/DrawContextSwitch.h"
#include "imagedata/Graph.h"
#include "mpr/sections/CSection.h"
#include "mpr/sections/SectionOrientation.h"
#include "mpr/views/CSectionView.h"
#include "objectmodel/ImagePlaneGeometry.h"
#include "platform/access/AutomationJson.h"
#include "platform/access/AutomationServer.h"
#include "platform/mfc/core/CRect.h"
#include "tests/AccessibleDescriptionThroughTool.h"
#include "tests/mpr/SectionScene.h"
#include "tests/mpr/views/SectionViewDepthScene.h"
#include "tests/mpr/views/SectionViewPaintScene.h"
#include "views/neighbours/OverlayPoint.h"
#include "views/neighbours/Structures.h"

#include <gtest/gtest.h>

#include <json/value.h>

#include <cmath>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace mprtest {
namespace {

using gditest::MemorySurface;

constexpr int kViewSide = 240;
constexpr COLORREF kResampleLabel = RGB(0, 220, 100);

// The ROI resampling tool's point set.
class ResamplePoints final : public views::StructureStandIn {
public:
    bool GetBolusPoints(std::vector<views::OverlayPoint>& out, int& setCount) override
    {
        out = points;
        setCount = set;
        return true;
    }
    std::vector<views::OverlayPoint> points;
    int set = 0;
};

// The pixels of the label's text within `area`: its colour, blended a little at the glyphs'
// edges. No grey (and not the unpainted colour) comes this close.
int LabelPixels(const MemorySurface& surface, const RECT& area)
{
    const auto near = [](int value, int wanted) { return std::abs(value - wanted) <= 60; };
    int count = 0;
    for (int y = area.top; y < area.bottom; ++y)
        for (int x = area.left; x < area.right; ++x) {
            const COLORREF colour = surface.At(x, y);
            count += near(GetRValue(colour), GetRValue(kResampleLabel)) &&
                             near(GetGValue(colour), GetGValue(kResampleLabel)) &&
                             near(GetBValue(colour), GetBValue(kResampleLabel))
                         ? 1
                         : 0;
        }
    return count;
}

bool SameRect(const RECT& a, const RECT& b)
{
    return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

class SectionViewPaint : public SectionViewDepthScene<SectionScene> {
protected:
    void SetUp() override
    {
        SectionViewDepthScene<SectionScene>::SetUp();
        series = ImportCtVolume();
        ASSERT_TRUE(series);
    }
    void TearDown() override
    {
        if (view && view->GetSafeHwnd() != nullptr)
            view->DestroyWindow();
        view.reset();
        SectionViewDepthScene<SectionScene>::TearDown();
    }

    // A view in the pane (outside its cells) with its drawers; with `show` it shows the series'
    // axial section through the volume's centre, loaded and computed.
    PaintedSectionView& Make(bool show)
    {
        view = std::make_unique<PaintedSectionView>();
        view->SetPane(pane);
        EXPECT_TRUE(view->Create(nullptr, L"", CSectionView::kSectionViewStyle, CRect(0, 0, kViewSide, kViewSide), pane,
                                 CSectionView::kSectionViewControlId));
        if (show) {
            EXPECT_TRUE(view->ShowSelection(odm::SeriesSubset(series), true));
            CompleteLoad(*view, series);
            view->SetStandardOrientation(mpr::kOrientationAxial, true);
            EXPECT_NE(view->GetGraph(true), nullptr);
        }
        return *view;
    }

    // The view's corner at normalised image point `normalised`, rounded to a pixel boundary.
    POINT Corner(const zolib::Point2& normalised) const
    {
        const zolib::Point2 at = view->NormalizedToView(normalised, 0);
        return POINT{static_cast<LONG>(std::lround(at.x)), static_cast<LONG>(std::lround(at.y))};
    }

    importtest::SeriesPtr series;
    std::unique_ptr<PaintedSectionView> view;
};

TEST_F(SectionViewPaint, TheBackgroundFillsExactlyTheStripsTheBitmapLeaves)
{
    enum class Fill { Strips, Nothing, Whole };
    struct Case {
        const char* name;
        // In fitted sizes: 1 fits the section to the view.
        double zoom;
        int drawState;
        Fill fill;
    };
    const Case cases[] = {
        {"half the fitted size", 0.5, views::kDrawStateReady, Fill::Strips},
        {"three times the fitted size", 3.0, views::kDrawStateReady, Fill::Nothing},
        // A view that is not ready shows no frame: the background covers all of it.
        {"loading, half the fitted size", 0.5, views::kDrawStateLoading, Fill::Whole},
    };
    PaintedSectionView& made = Make(true);
    const RECT client{0, 0, kViewSide, kViewSide};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        made.SetZoom(c.zoom);
        made.filledAround.clear();
        MemorySurface surface(kViewSide, kViewSide, kUnpainted);
        SurfaceDc dc(surface);
        ASSERT_EQ(made.DrawBitmap(dc.get(), c.drawState), S_OK);
        EXPECT_EQ(surface.Count(kUnpainted), 0);
        // One fill around the bitmap's rectangle as it was drawn, over the client.
        ASSERT_EQ(made.filledAround.size(), 1u);
        EXPECT_TRUE(SameRect(made.filledAround[0].first, client));
        const RECT& filledAroundBitmap = made.filledAround[0].second;
        if (c.fill == Fill::Whole) {
            EXPECT_TRUE(filledAroundBitmap.right <= filledAroundBitmap.left ||
                        filledAroundBitmap.bottom <= filledAroundBitmap.top);
            EXPECT_EQ(surface.Count(kPaintBackground), kViewSide * kViewSide);
            continue;
        }
        if (c.fill == Fill::Nothing) {
            EXPECT_TRUE(SameRect(filledAroundBitmap, client));
            EXPECT_EQ(surface.Count(kPaintBackground), 0);
            continue;
        }
        // The bitmap: every pixel that is not the background, a rectangle clear of every edge,
        // so that each of the four strips has pixels; it lies where the view transformation
        // puts the image's corners, to the pixel.
        const RECT image = surface.InkedBox(kPaintBackground);
        ASSERT_GT(image.left, 0);
        ASSERT_GT(image.top, 0);
        ASSERT_LT(image.right, kViewSide);
        ASSERT_LT(image.bottom, kViewSide);
        const POINT first = Corner({0, 0});
        const POINT last = Corner({1, 1});
        EXPECT_LE(std::abs(image.left - first.x), 1);
        EXPECT_LE(std::abs(image.top - first.y), 1);
        EXPECT_LE(std::abs(image.right - last.x), 1);
        EXPECT_LE(std::abs(image.bottom - last.y), 1);
        EXPECT_EQ(surface.Count(kPaintBackground, image), 0);
        // The fill left out exactly the bitmap: strips, not the whole view painted over.
        EXPECT_TRUE(SameRect(filledAroundBitmap, image));
        const int imageArea = (image.right - image.left) * (image.bottom - image.top);
        EXPECT_EQ(surface.Count(kPaintBackground), kViewSide * kViewSide - imageArea);
        const RECT strips[] = {
            {0, image.top, image.left, image.bottom},
            {0, 0, kViewSide, image.top},
            {image.right, image.top, kViewSide, image.bottom},
            {0, image.bottom, kViewSide, kViewSide},
        };
        for (const RECT& strip : strips)
            EXPECT_EQ(surface.Count(kPaintBackground, strip), (strip.right - strip.left) * (strip.bottom - strip.top));
    }
}

TEST_F(SectionViewPaint, TheDrawContextHasTheBitmapCornersOnlyWithAGraphAndAlwaysTheBackground)
{
    frames::EnableDrawContext();
    // Without a series there is no graph: the background colour alone.
    {
        PaintedSectionView& empty = Make(false);
        ASSERT_EQ(empty.GetGraph(true), nullptr);
        empty.GetViewJson().removeMember("drawContext");
        MemorySurface surface(kViewSide, kViewSide, kUnpainted);
        SurfaceDc dc(surface);
        ASSERT_EQ(empty.DrawBitmap(dc.get(), views::kDrawStateReady), S_OK);
        const Json::Value& context = empty.GetDrawContextJson();
        EXPECT_EQ(context.getMemberNames(), std::vector<std::string>{"backgroundColor"});
        EXPECT_EQ(context["backgroundColor"].asUInt(), kPaintBackground);
        EXPECT_EQ(surface.Count(kPaintBackground), kViewSide * kViewSide);
        empty.DestroyWindow();
    }

    // Painted through the window and read as a client reads it.
    PaintedSectionView& made = Make(true);
    made.SetZoom(0.7);
    made.Invalidate(FALSE);
    ::UpdateWindow(made.GetSafeHwnd());
    platform::AutomationServer server(automation::ProgramChannelOptions());
    std::string error;
    ASSERT_TRUE(server.Start(error)) << error;
    const std::string text = qvtest::DescriptionThroughTool(made.GetSafeHwnd(), QV_AUTOMATION_TOOL);
    server.Stop();
    Json::Value description;
    ASSERT_TRUE(platform::ParseJsonObject(text, description, error)) << error << ": " << text;
    const Json::Value& context = description["drawContext"];
    EXPECT_EQ(context["backgroundColor"].asUInt(), kPaintBackground);
    struct Corner {
        const char* name;
        zolib::Point2 normalised;
    };
    const Corner corners[] = {{"TopLeft", {0, 0}}, {"TopRight", {1, 0}}, {"BottomRight", {1, 1}}};
    for (const Corner& corner : corners) {
        SCOPED_TRACE(corner.name);
        const Json::Value& recorded = context["bitmapPosition"][corner.name];
        ASSERT_TRUE(recorded.isObject());
        const zolib::Point2 expected = made.NormalizedToView(corner.normalised, 0);
        EXPECT_NEAR(recorded["x"].asDouble(), expected.x, 1e-9);
        EXPECT_NEAR(recorded["y"].asDouble(), expected.y, 1e-9);
    }
    // The corners are where the bitmap is painted, to the pixel.
    MemorySurface surface(kViewSide, kViewSide, kUnpainted);
    SurfaceDc dc(surface);
    ASSERT_EQ(made.DrawBitmap(dc.get(), views::kDrawStateReady), S_OK);
    const RECT image = surface.InkedBox(kPaintBackground);
    const Json::Value& position = context["bitmapPosition"];
    EXPECT_NEAR(position["TopLeft"]["x"].asDouble(), image.left, 1.0);
    EXPECT_NEAR(position["TopLeft"]["y"].asDouble(), image.top, 1.0);
    EXPECT_NEAR(position["TopRight"]["x"].asDouble(), image.right, 1.0);
    EXPECT_NEAR(position["TopRight"]["y"].asDouble(), image.top, 1.0);
    EXPECT_NEAR(position["BottomRight"]["x"].asDouble(), image.right, 1.0);
    EXPECT_NEAR(position["BottomRight"]["y"].asDouble(), image.bottom, 1.0);
    // The three corners span the zoomed image, not the view.
    EXPECT_LT(context["bitmapPosition"]["TopRight"]["x"].asDouble() -
                  context["bitmapPosition"]["TopLeft"]["x"].asDouble(),
              kViewSide);
}

TEST_F(SectionViewPaint, OnlyTheResamplePointsWithinAHundredthOfAMillimetreOfThePlaneAreDrawn)
{
    PaintedSectionView& made = Make(true);
    const ImagePlaneGeometry* geometry = made.GetPlaneGeometry();
    ASSERT_NE(geometry, nullptr);
    ASSERT_TRUE(geometry->IsValid());
    const zolib::Point3 normal = geometry->GetPlane().GetNormal();
    const zolib::Point2 at{0.3, 0.4};
    const zolib::Point3 inPlane = geometry->ImageToPatient(at);
    const POINT place = made.NormalizedToViewPoint(at);

    struct Case {
        const char* name;
        double distance;
        int set;
        bool drawn;
    };
    const Case cases[] = {
        {"in the plane", 0.0, 1, true},     {"0.009 in front", 0.009, 1, true},
        {"0.009 behind", -0.009, 1, true},  {"0.011 in front", 0.011, 1, false},
        {"0.011 behind", -0.011, 1, false}, {"in the plane, but not set", 0.0, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ResamplePoints points;
        const zolib::Point3 p = inPlane + normal * c.distance;
        points.points = {{p.x, p.y, p.z, L"L"}, {0, 0, 0, L"R"}, {0, 0, 0, L"T"}, {0, 0, 0, L"B"}};
        points.set = c.set;
        const auto structures = views::OverrideStructureServices(points);
        MemorySurface surface(kViewSide, kViewSide, kUnpainted);
        SurfaceDc dc(surface);
        ASSERT_EQ(made.DrawResamplePoints(dc.get()), S_OK);
        // The label in its box beside the point; the icon over the point, its top-left corner
        // 5 pixels left of and above it.
        const RECT label{place.x + 3, place.y + 3, place.x + 50, place.y + 50};
        EXPECT_EQ(LabelPixels(surface, label) > 0, c.drawn);
        const RECT icon{place.x - 5, place.y - 5, place.x + 27, place.y + 27};
        const int iconArea = 32 * 32;
        EXPECT_EQ(surface.Count(kUnpainted, icon) < iconArea, c.drawn);
        // Nothing anywhere else.
        const RECT both{icon.left, icon.top, label.right, label.bottom};
        const int bothArea = (both.right - both.left) * (both.bottom - both.top);
        EXPECT_EQ(kViewSide * kViewSide - surface.Count(kUnpainted), bothArea - surface.Count(kUnpainted, both));
    }
}

TEST_F(SectionViewPaint, AFailedShutterEndsThePaintBeforeAnyDrawerPaintsAndFailedOverlaysAfterAll)
{
    struct Case {
        const char* name;
        int shutterType;
        // Normalised image corners of the opening.
        zolib::Point2 first;
        zolib::Point2 second;
        std::optional<HRESULT> overlays;
        HRESULT result;
        int drawerPaints;
    };
    const Case cases[] = {
        {"no shutter", 0, {0, 0}, {0, 0}, std::nullopt, S_OK, 1},
        {"an ellipse inside the image", 2, {0.2, 0.2}, {0.8, 0.8}, std::nullopt, S_OK, 1},
        // An ellipse of about 48,000 pixels either way: the headless host's GDI makes no
        // elliptic region that large, so the shutter's region operation fails there.
        {"an ellipse no region can hold", 2, {-200, -200}, {200, 200}, std::nullopt, E_FAIL, 0},
        // Failed overlays are reported once the drawers have painted.
        {"failed overlays", 0, {0, 0}, {0, 0}, E_FAIL, E_FAIL, 1},
    };
    PaintedSectionView& made = Make(true);
    int paints = 0;
    ASSERT_TRUE(made.AddDrawer(std::make_unique<KindDrawer>(views::DrawerKind::Unknown, false, nullptr, &paints)));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        paints = 0;
        made.SetManualShutter(c.shutterType, c.first, c.second);
        made.overlayResult = c.overlays;
        MemorySurface surface(kViewSide, kViewSide, kUnpainted);
        SurfaceDc dc(surface);
        EXPECT_EQ(made.DrawContent(dc.get(), views::kDrawStateReady), c.result);
        EXPECT_EQ(paints, c.drawerPaints);
        // The bitmap was drawn before the shutter either way.
        EXPECT_EQ(surface.Count(kUnpainted), 0);
    }
}

TEST_F(SectionViewPaint, AResampleIconThatDoesNotLoadFailsAndDrawsNothing)
{
    PaintedSectionView& made = Make(true);
    const ImagePlaneGeometry* geometry = made.GetPlaneGeometry();
    ASSERT_NE(geometry, nullptr);
    const zolib::Point3 inPlane = geometry->ImageToPatient(zolib::Point2{0.3, 0.4});
    ResamplePoints points;
    points.points = {{inPlane.x, inPlane.y, inPlane.z, L"L"}, {0, 0, 0, L"R"}, {0, 0, 0, L"T"}, {0, 0, 0, L"B"}};
    points.set = 1;
    const auto structures = views::OverrideStructureServices(points);
    made.iconMissing = true;
    MemorySurface surface(kViewSide, kViewSide, kUnpainted);
    SurfaceDc dc(surface);
    EXPECT_EQ(made.DrawResamplePoints(dc.get()), E_FAIL);
    EXPECT_EQ(surface.Count(kUnpainted), kViewSide * kViewSide);
}

TEST_F(SectionViewPaint, TheOverlaysAndResamplePointsPaintBeforeTheDrawersInTheirOrder)
{
    PaintedSectionView& made = Make(true);
    ResamplePoints points;
    const auto structures = views::OverrideStructureServices(points);
    std::vector<std::string> order;
    ASSERT_TRUE(
        made.AddDrawer(std::make_unique<KindDrawer>(views::DrawerKind::Unknown, false, nullptr, nullptr, &order)));
    ASSERT_TRUE(
        made.AddDrawer(std::make_unique<KindDrawer>(views::DrawerKind::Unknown, false, nullptr, nullptr, &order)));
    made.order = &order;
    MemorySurface surface(kViewSide, kViewSide, kUnpainted);
    SurfaceDc dc(surface);
    EXPECT_EQ(made.DrawContent(dc.get(), views::kDrawStateReady), S_OK);
    made.order = nullptr;
    // The view's own drawers paint as well; only the test's are recorded.
    EXPECT_EQ(order, (std::vector<std::string>{"overlays", "resample points", "drawer", "drawer"}));
}

TEST_F(SectionViewPaint, WithoutADeviceContextOrAWindowNothingIsDrawn)
{
    PaintedSectionView unmade;
    EXPECT_EQ(unmade.DrawContent(nullptr, views::kDrawStateReady), E_POINTER);
}

TEST_F(SectionViewPaint, WithoutASeriesOnlyTheBackgroundAndWhileLoadingTheStatusTextsArePainted)
{
    struct Case {
        const char* name;
        int drawState;
        std::vector<std::set<int>> partialPaints;
    };
    const Case cases[] = {
        {"ready", views::kDrawStateReady, {}},
        {"failed", views::kDrawStateFailed, {}},
        // The view status and the base-series switch.
        {"loading", views::kDrawStateLoading, {{5, 18}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PaintedSectionView& made = Make(false);
        // The view's own container goes: the stand-in is the one the view finds.
        made.RemoveAllDrawers();
        auto owned = std::make_unique<RecordingContainer>();
        RecordingContainer* container = owned.get();
        ASSERT_TRUE(made.AddDrawer(std::move(owned)));
        int paints = 0;
        ASSERT_TRUE(made.AddDrawer(std::make_unique<KindDrawer>(views::DrawerKind::Unknown, false, nullptr, &paints)));
        MemorySurface surface(kViewSide, kViewSide, kUnpainted);
        SurfaceDc dc(surface);
        EXPECT_EQ(made.DrawContent(dc.get(), c.drawState), S_OK);
        EXPECT_EQ(surface.Count(kPaintBackground), kViewSide * kViewSide);
        EXPECT_EQ(paints, 0);
        EXPECT_EQ(container->paints, 0);
        EXPECT_EQ(container->partialPaints, c.partialPaints);
        made.DestroyWindow();
    }
}

}
}
