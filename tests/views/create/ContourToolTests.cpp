// A contour tool of the selected view goes on only while the application's current structure can
// take what is drawn there: the view shows the structure's series in one plane (no per-frame
// geometry), parallel to the structure's contours, and in an image view every contour lies in
// the plane of an image of the series. A real image view over CT_small draws in its image's plane,
// unless the image gives its frame a plane record of its own.
#include "app/core/CViewContext.h"
#include "frames/generic/ViewModes.h"
#include "frames/neighbours/Rois.h"
#include "objectmodel/ImagePlaneGeometry.h"
#include "objectmodel/SeriesBase_C.h"
#include "tests/views/bitmap/BitmapViewStandIn.h"
#include "tests/views/create/PaneViews.h"
#include "tests/views/geometry/GeometryScene.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <vector>

namespace {

using SeriesPtr = utility::intrusive_ptr<odm::SeriesBase_C>;

class TestStructure final : public IStructure {
public:
    std::wstring GetName() override { return L"GTV"; }
};

// The ROI subsystem as far as the check asks it: the current structure, its series and its
// contour geometry.
class StructureServices final : public RoiStandIn {
public:
    utility::intrusive_ptr<IStructure> GetCurrentStructure() override { return current; }
    utility::intrusive_ptr<odm::Series> GetStructureImages(IStructure&) override { return series; }
    bool HasGeometry(IStructure&) override { return hasContours; }
    bool HasContours(IStructure&) override { return hasContours; }
    std::optional<zolib::Plane> GetReferencePlane(IStructure&) override { return reference; }
    std::vector<zolib::Plane> GetContourPlanes(IStructure&) override { return contourPlanes; }
    std::vector<zolib::Plane> GetSeriesImagePlanes(IStructure&) override { return imagePlanes; }

    utility::intrusive_ptr<IStructure> current;
    utility::intrusive_ptr<odm::Series> series;
    bool hasContours = true;
    std::optional<zolib::Plane> reference;
    std::vector<zolib::Plane> contourPlanes;
    std::vector<zolib::Plane> imagePlanes;
};

// A bitmap view that shows a series in a plane the test sets, recording how its tool ends.
class ContourView final : public bitmapviewtest::BitmapViewStandIn, public CViewContext {
public:
    std::uint32_t GetViewType() override { return viewType; }
    utility::intrusive_ptr<odm::Image> GetCurrentImage() override { return nullptr; }
    utility::intrusive_ptr<odm::Series> GetShownObject(bool) override { return shown; }
    const ImagePlaneGeometry* GetPlaneGeometry() override { return hasPlane ? &plane : nullptr; }
    bool HasPlaneGeometry() override { return hasPlane; }
    bool HasFramePlaneGeometry() override { return perFrame; }
    // A reset is the tool's end; the cursor refresh sets the cursor's code without one.
    void SetCurrentAction(int code, bool resetFrameCode) override
    {
        (resetFrameCode ? ends : refreshes).push_back(code);
    }

    std::uint32_t viewType = 11;
    utility::intrusive_ptr<odm::Series> shown;
    ImagePlaneGeometry plane;
    bool hasPlane = true;
    bool perFrame = false;
    std::vector<int> ends;
    std::vector<int> refreshes;
};

class ContourToolCheck : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_screen = qvtest::UseHeadlessScreen();
        auto made = std::make_unique<StructureServices>();
        rois = made.get();
        SetRoiServices(std::move(made));
        // The view's plane: z = 5, its normal along -z (column x row).
        ASSERT_TRUE(view.plane.SetCentered(4, 4, 1.0, 1.0, zolib::Point3(0, 0, 5), zolib::Point3(1, 0, 0),
                                           zolib::Point3(0, 1, 0)));
        pane.sides = {&side};
        pane.selected = &side;
        view.SetPane(&pane);
    }
    void TearDown() override
    {
        view.SetPane(nullptr);
        SetRoiServices(nullptr);
        qvtest::UseStandardHeadlessDisplay();
    }

    SeriesPtr structureSeries = odm::SeriesBase_C::Create(nullptr);
    SeriesPtr otherSeries = odm::SeriesBase_C::Create(nullptr);
    StructureServices* rois = nullptr;
    ContourView view;
    createtest::ViewSide side{view};
    createtest::SidePane pane;

private:
    std::shared_ptr<platform::DisplayHeadless> m_screen;
};

TEST_F(ContourToolCheck, TheToolEndsUnlessTheStructureCanTakeWhatIsDrawn)
{
    const zolib::Plane atSeven(0, 0, 1, -7);
    struct Case {
        const char* name;
        int code = frames::VM_ROI_POLYGON;
        std::uint32_t viewType = 11;
        bool selected = true;
        bool structure = true;
        bool structureHasSeries = true;
        bool showsStructureSeries = true;
        bool hasPlane = true;
        bool perFrame = false;
        bool hasContours = true;
        std::optional<zolib::Plane> reference = zolib::Plane(0, 0, 1, -5);
        zolib::Plane contour = zolib::Plane(0, 0, 1, -5);
        bool ends = false;
    };
    std::vector<Case> cases;
    const auto add = [&cases](Case c) { cases.push_back(c); };
    add({.name = "contours in an image plane of the shown series"});
    add({.name = "reference normal the other way", .reference = zolib::Plane(0, 0, -1, 5)});
    add({.name = "brush tool", .code = frames::VM_ROI_BRUSH});
    add({.name = "another series shown", .showsStructureSeries = false, .ends = true});
    add({.name = "per-frame geometry", .perFrame = true, .ends = true});
    add({.name = "no plane geometry", .hasPlane = false, .ends = true});
    add({.name = "no current structure", .structure = false, .ends = true});
    add({.name = "structure without series", .structureHasSeries = false, .ends = true});
    add({.name = "contours of another orientation", .reference = zolib::Plane(0, 1, 0, 0), .ends = true});
    add({.name = "no reference plane set", .reference = std::nullopt, .ends = true});
    add({.name = "contour between the images", .contour = atSeven, .ends = true});
    // Only image views hold the contours to their images' planes.
    add({.name = "contour between the images, bitmap view", .viewType = 3, .contour = atSeven});
    add({.name = "no contours yet", .hasContours = false, .reference = zolib::Plane(0, 1, 0, 0), .contour = atSeven});
    // Nothing to check: the view is not the selected one, or its tool draws no contour.
    add({.name = "view not selected", .selected = false, .showsStructureSeries = false});
    add({.name = "measuring tool", .code = frames::VM_MEASURE, .showsStructureSeries = false});

    // Image z = 0, 5 and 10; the one at 5 with the opposite orientation.
    rois->imagePlanes = {zolib::Plane(0, 0, 1, 0), zolib::Plane(0, 0, -1, 5), zolib::Plane(0, 0, 1, -10)};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        view.actionCode = c.code;
        view.viewType = c.viewType;
        view.hasPlane = c.hasPlane;
        view.perFrame = c.perFrame;
        view.shown = c.showsStructureSeries ? structureSeries : otherSeries;
        pane.selected = c.selected ? &side : nullptr;
        rois->current = c.structure ? utility::intrusive_ptr<IStructure>(new TestStructure) : nullptr;
        rois->series = c.structureHasSeries ? structureSeries : nullptr;
        rois->hasContours = c.hasContours;
        rois->reference = c.reference;
        rois->contourPlanes = {c.contour};
        view.ends.clear();
        view.CheckContourToolForStructure();
        EXPECT_EQ(view.ends, c.ends ? std::vector<int>{0} : std::vector<int>{});
    }
}

TEST_F(ContourToolCheck, AToolThatStaysClearsTheEditedContourOfItsFamilyAndRefreshesADrag)
{
    struct Case {
        int code;
        bool cleared;
        bool refreshed;
    };
    const Case cases[] = {
        {frames::VM_ROI_POLYGON, true, false},   {frames::VM_ACTIVE_ROI_POLYGON, true, true},
        {frames::VM_ROI_SNAKE, true, false},     {frames::VM_ACTIVE_ROI_SNAKE, true, true},
        {frames::VM_ROI_FREEHAND, false, false}, {frames::VM_ACTIVE_ROI_FREEHAND, false, true},
    };
    rois->current = utility::intrusive_ptr<IStructure>(new TestStructure);
    rois->series = structureSeries;
    rois->hasContours = false;
    view.shown = structureSeries;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        view.actionCode = c.code;
        view.EditedContour().Clear();
        view.EditedContour().AddPoint(zolib::Point2(0.25, 0.25));
        view.EditedContour().AddPoint(zolib::Point2(0.5, 0.75));
        view.refreshes.clear();
        view.CheckContourToolForStructure();
        EXPECT_TRUE(view.ends.empty());
        EXPECT_EQ(view.EditedContour().GetSize() == 0, c.cleared);
        EXPECT_EQ(!view.refreshes.empty(), c.refreshed);
    }
}

// A real image view with a contour tool on, recording how the tool ends.
class ContourImageView final : public geometrytest::GeometryView {
public:
    int GetActionCode(UINT, POINT) override { return frames::VM_ROI_POLYGON; }
    void SetCurrentAction(int code, bool resetFrameCode) override
    {
        if (resetFrameCode)
            ends.push_back(code);
    }

    std::vector<int> ends;
};

// The view shows a copy of CT_small, the selected view of its pane, with the current structure
// drawn on that series in the image's plane.
class ContourToolInImageView : public geometrytest::GeometryScene {
protected:
    void SetUp() override
    {
        auto made = std::make_unique<StructureServices>();
        rois = made.get();
        SetRoiServices(std::move(made));
        const std::vector<geometrytest::ImagePtr> images = ImportSeries("1.2.826.0.1.3680043.8.498.78.1");
        ASSERT_EQ(images.size(), 1u);
        image = images[0];
        ASSERT_NE(pane, nullptr);
        ASSERT_TRUE(view.Create(nullptr, L"", WS_CHILD | WS_VISIBLE, RECT{0, 0, kCellSize, kCellSize}, pane,
                                CImageView::kImageViewControlId));
        sides.sides = {&side};
        sides.selected = &side;
        view.SetPane(&sides);
        view.ShowObject(At(image), 0, false, false);
        Paint(view);
        ASSERT_EQ(view.GetCurrentImage(), image);
        ASSERT_TRUE(image->HasPlaneGeometry());
        const zolib::Plane plane = image->GetPlaneGeometry()->GetPlane();
        rois->current = utility::intrusive_ptr<IStructure>(new TestStructure);
        rois->series = image->GetSeries();
        rois->reference = plane;
        rois->contourPlanes = {plane};
        rois->imagePlanes = {plane};
    }
    void TearDown() override
    {
        view.SetPane(nullptr);
        SetRoiServices(nullptr);
    }

    StructureServices* rois = nullptr;
    geometrytest::ImagePtr image;
    ContourImageView view;
    createtest::ViewSide side{view};
    createtest::SidePane sides;
};

TEST_F(ContourToolInImageView, TheToolGoesOnOverAnImageAndEndsWhenItsFrameHasAPlaneOfItsOwn)
{
    // CT_small describes no frame on its own: the view draws in the image's plane.
    EXPECT_FALSE(view.HasFramePlaneGeometry());
    view.CheckContourToolForStructure();
    EXPECT_TRUE(view.ends.empty());

    // The same plane as the frame's own record: a contour would belong to that frame alone.
    std::vector<std::unique_ptr<ImagePlaneGeometry>> frames;
    frames.push_back(std::make_unique<ImagePlaneGeometry>(*image->GetPlaneGeometry()));
    image->SetFramePlaneGeometries(std::move(frames));
    EXPECT_TRUE(view.HasFramePlaneGeometry());
    view.CheckContourToolForStructure();
    EXPECT_EQ(view.ends, std::vector<int>{0});
}
}
