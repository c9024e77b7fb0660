// The segmentation box as a real image view of CT_small (512 x 512, four view pixels per image
// pixel) paints it through its constraint drawer, the cursors of its handles, and the view's own
// mouse path through the box's handles. The box (0.25, 0.25) - (0.75, 0.75) lies on view pixels
// (128, 128) - (384, 384); the tracker's handles are 8 pixels, outside the box.
#include "tests/measurements/segmentation/SegmentationScene.h"
#include "tests/measurements/tools/ToolsScene.h"
#include "tests/views/drawers/DrawerTestSupport.h"

#include "measurements/tools/CRoiSegmentationTracker.h"
#include "platform/gdi/SystemCursors.h"
#include "platform/resources/ImageResources.h"
#include "platform/mfc/core/CRectTracker.h"
#include "platform/resources/ResourceModule.h"
#include "views/neighbours/Measurements.h"

#include <dcmtk/config/osconfig.h>
#include <dcmtk/dcmdata/dcdeftag.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace segmentationboxviewtests {

using segmentationtest::ImagePtr;
using segmentationtest::SegmentationScene;
using segmentationtest::SegmentationView;

constexpr COLORREF kBlack = RGB(0, 0, 0);
constexpr COLORREF kWhite = RGB(255, 255, 255);
const zolib::Rectangle kBox(0.25, 0.25, 0.75, 0.75);
constexpr RECT kBoxOnView{128, 128, 384, 384};

// The view's pixels, row by row, as the screen shows them.
struct Snapshot {
    std::vector<COLORREF> pixels;
    COLORREF At(int x, int y) const { return pixels[std::size_t(y) * 512 + std::size_t(x)]; }
};

class SegmentationBoxView : public SegmentationScene {
protected:
    void SetUp() override
    {
        SegmentationScene::SetUp();
        if (HasFatalFailure())
            return;
        view = ShowInView(ctSmall);
        ASSERT_NE(view, nullptr);
        ASSERT_TRUE(AttachTo(view));
        // A threshold range no pixel lies in: the tool's mask covers nothing, so what the tool adds
        // to the view is its box alone.
        tool->SetLowThreshold(1.0e6);
        Paint(*view);
        withoutBox = Read();
    }

    Snapshot Read() const
    {
        Snapshot snapshot;
        snapshot.pixels.resize(512 * 512);
        for (int y = 0; y < 512; ++y)
            for (int x = 0; x < 512; ++x)
                snapshot.pixels[std::size_t(y) * 512 + std::size_t(x)] = PixelAt(x, y);
        return snapshot;
    }

    // The first pixel of the rectangle (right and bottom outside) that differs from `before`.
    static std::string FirstChange(const Snapshot& after, const Snapshot& before, const RECT& area)
    {
        for (int y = area.top; y < area.bottom; ++y)
            for (int x = area.left; x < area.right; ++x)
                if (after.At(x, y) != before.At(x, y))
                    return "(" + std::to_string(x) + ", " + std::to_string(y) + ")";
        return "";
    }

    SegmentationView* view = nullptr;
    Snapshot withoutBox;
    // Outlives the tools, which the scene's end deletes.
    toolstest::ToolJournal journal;
};

TEST_F(SegmentationBoxView, TheBoxShowsItsHatchedBorderAndHandlesInTheBoxActionsAndADottedLineElsewhere)
{
    tool->SetConstraintBox(kBox);
    struct Case {
        const char* name;
        int action;
        int underlying;
        bool handles;
    };
    const Case cases[] = {
        {"no action", 0, 0, true},
        {"no action, dragging", 1, 0, true},
        {"the box action", 96, 0, true},
        {"the box action, dragging", 97, 0, true},
        {"a pending press over no action", 86, 0, true},
        {"a pending press over measuring", 86, 20, false},
        {"measuring", 20, 0, false},
    };
    for (const Case& shown : cases) {
        SCOPED_TRACE(shown.name);
        SetAction(shown.action, shown.underlying);
        Paint(*view);
        const Snapshot drawn = Read();
        // Nothing changes inside the box or outside the tracker's true rectangle (7 pixels out).
        EXPECT_EQ(FirstChange(drawn, withoutBox, RECT{130, 130, 382, 382}), "");
        EXPECT_EQ(FirstChange(drawn, withoutBox, RECT{0, 0, 512, 120}), "");
        EXPECT_EQ(FirstChange(drawn, withoutBox, RECT{0, 392, 512, 512}), "");
        if (shown.handles) {
            // The band above the box between the corner handle and the middle one: the hatch
            // pattern, black where x + y is 3 modulo 4, white elsewhere.
            for (int y = 121; y < 128; ++y)
                for (int x = 140; x < 240; ++x)
                    ASSERT_EQ(drawn.At(x, y), (x + y) % 4 == 3 ? kBlack : kWhite) << x << ", " << y;
            // The handles, outside the box's corners and in the middle of its sides.
            for (const POINT corner : {POINT{121, 121}, POINT{383, 121}, POINT{383, 383}, POINT{121, 383},
                                       POINT{252, 121}, POINT{383, 252}, POINT{252, 383}, POINT{121, 252}})
                for (int y = corner.y; y < corner.y + 8; ++y)
                    for (int x = corner.x; x < corner.x + 8; ++x)
                        ASSERT_EQ(drawn.At(x, y), kBlack) << x << ", " << y;
        } else {
            // The band stays the image; the line just outside the box is dotted in threes.
            EXPECT_EQ(FirstChange(drawn, withoutBox, RECT{120, 120, 392, 127}), "");
            EXPECT_EQ(FirstChange(drawn, withoutBox, RECT{120, 127, 127, 392}), "");
            for (const int x : {127, 128, 129, 133, 134, 135})
                EXPECT_EQ(drawn.At(x, 127), kBlack) << x;
            for (const int x : {130, 131, 132})
                EXPECT_EQ(drawn.At(x, 127), withoutBox.At(x, 127)) << x;
        }
    }
    SetAction(0);
    Paint(*view);
    SaveScreenshot("segmentation-box.png");
}

TEST_F(SegmentationBoxView, NoBoxInAViewOfAnotherSeriesNorWithoutOne)
{
    tool->SetConstraintBox(kBox);
    SegmentationView* mrView = ShowInView(mrSmall);
    ASSERT_NE(mrView, nullptr);
    // The tool's view is the CT view: the MR view paints as it would without any tool.
    Paint(*mrView);
    const Snapshot plain = Read();
    handler->SetViewForAllTools(mrView);
    Paint(*mrView);
    EXPECT_EQ(FirstChange(Read(), plain, RECT{0, 0, 512, 512}), "");
    DestroyView(mrView);

    // The CT view again, and the box removed.
    handler->SetViewForAllTools(view);
    Paint(*view);
    EXPECT_NE(FirstChange(Read(), withoutBox, RECT{0, 0, 512, 512}), "");
    tool->SetConstraintBox(zolib::Rectangle());
    Paint(*view);
    EXPECT_EQ(FirstChange(Read(), withoutBox, RECT{0, 0, 512, 512}), "");
}

TEST_F(SegmentationBoxView, NoBoxHitOrCursorInAViewOfTheSeriesOnAPlaneAcross)
{
    // A copy of CT_small under its series, turned to a sagittal plane.
    const std::vector<ImagePtr> sagittal = ImportCopies("CT_small.dcm", 1, [](DcmDataset& data) {
        data.putAndInsertString(DCM_ImageOrientationPatient, "0\\1\\0\\0\\0\\-1");
    });
    ASSERT_EQ(sagittal.size(), 1u);
    ASSERT_EQ(sagittal.front()->GetSeries(), ctSmall->GetSeries());
    views::MeasurementServices& services = views::GetMeasurementServices();
    const POINT middle{256, 256};
    tool->SetConstraintBox(kBox);
    const CRoiSegmentationTracker tracker;

    // On the attached view the box's inside is hit and shows the move cursor.
    Paint(*view);
    ASSERT_NE(FirstChange(Read(), withoutBox, RECT{0, 0, 512, 512}), "");
    EXPECT_TRUE(services.HitsRoiSegmentationHandle(*view, middle));
    EXPECT_EQ(services.HitTestMouseTool(tool, *view, middle), CRectTracker::hitMiddle);
    POINT screen = middle;
    ::ClientToScreen(view->GetSafeHwnd(), &screen);
    ASSERT_NE(::SetCursorPos(screen.x, screen.y), FALSE);
    ASSERT_NE(tracker.GetCursor(CRectTracker::hitMiddle), nullptr);
    EXPECT_EQ(services.GetMouseToolCursor(tool), tracker.GetCursor(CRectTracker::hitMiddle));

    // The sagittal view over it paints as it would without the tool, as its view too.
    SegmentationView* across = ShowInView(sagittal.front());
    ASSERT_NE(across, nullptr);
    const Snapshot plain = Read();
    handler->SetViewForAllTools(across);
    ASSERT_TRUE(tool->IsShownIn(across, false)) << "only the plane keeps the box away";
    Paint(*across);
    EXPECT_EQ(FirstChange(Read(), plain, RECT{0, 0, 512, 512}), "");
    EXPECT_FALSE(services.HitsRoiSegmentationHandle(*across, middle));
    EXPECT_EQ(services.HitTestMouseTool(tool, *across, middle), CRectTracker::hitNothing);
    screen = middle;
    ::ClientToScreen(across->GetSafeHwnd(), &screen);
    ASSERT_NE(::SetCursorPos(screen.x, screen.y), FALSE);
    EXPECT_EQ(services.GetMouseToolCursor(tool), nullptr);
    SaveScreenshot("segmentation-box-across.png");
}

TEST_F(SegmentationBoxView, TheRemovalOfTheStructureTakesTheBoxFromTheNextPaint)
{
    tool->SetConstraintBox(kBox);
    Paint(*view);
    ASSERT_NE(FirstChange(Read(), withoutBox, RECT{0, 0, 512, 512}), "");
    segmentationtest::SendStructureRemoved(structure.get());
    Paint(*view);
    EXPECT_EQ(FirstChange(Read(), withoutBox, RECT{0, 0, 512, 512}), "");
}

TEST_F(SegmentationBoxView, EachHandleHasTheTrackerCursorOfTheWayItMoves)
{
    struct Case {
        int handle;
        UINT resource;
        LPCWSTR system;
    };
    const Case cases[] = {
        {0, AFX_IDC_TRACKNWSE, IDC_SIZENWSE}, {1, AFX_IDC_TRACKNESW, IDC_SIZENESW},
        {2, AFX_IDC_TRACKNWSE, IDC_SIZENWSE}, {3, AFX_IDC_TRACKNESW, IDC_SIZENESW},
        {4, AFX_IDC_TRACKNS, IDC_SIZENS},     {5, AFX_IDC_TRACKWE, IDC_SIZEWE},
        {6, AFX_IDC_TRACKNS, IDC_SIZENS},     {7, AFX_IDC_TRACKWE, IDC_SIZEWE},
        {8, AFX_IDC_MOVE4WAY, IDC_SIZEALL},   {9, AFX_IDC_MOVE4WAY, IDC_SIZEALL},
    };
    const CRoiSegmentationTracker tracker;
    for (const Case& cursor : cases) {
        SCOPED_TRACE(cursor.handle);
        HCURSOR expected = ::LoadCursorW(AfxGetResourceHandle(), MAKEINTRESOURCEW(static_cast<WORD>(cursor.resource)));
        if (expected == nullptr)
            expected = ::LoadCursorW(nullptr, cursor.system);
        ASSERT_NE(expected, nullptr);
        EXPECT_EQ(tracker.GetCursor(cursor.handle), expected);
    }
    EXPECT_EQ(tracker.GetCursor(-1), nullptr);

    // Over the box on the view, the tool answers the cursor of the handle under the mouse.
    tool->SetConstraintBox(kBox);
    Paint(*view);
    struct Place {
        POINT client;
        int handle;
    };
    const Place places[] = {
        {{124, 124}, 0}, {{387, 124}, 1}, {{387, 387}, 2}, {{124, 387}, 3}, {{256, 124}, 4},
        {{387, 256}, 5}, {{256, 387}, 6}, {{124, 256}, 7}, {{256, 256}, 8}, {{60, 60}, -1},
    };
    for (const Place& place : places) {
        SCOPED_TRACE(place.handle);
        POINT screen = place.client;
        ::ClientToScreen(view->GetSafeHwnd(), &screen);
        ASSERT_NE(::SetCursorPos(screen.x, screen.y), FALSE);
        EXPECT_EQ(tool->GetCursor(), tracker.GetCursor(place.handle));
    }
}

TEST_F(SegmentationBoxView, APressOnAHandleActivatesTheToolAloneForTheDragAndTheReleaseEndsIt)
{
    ASSERT_TRUE(
        GetMeasurementManagerServices().InsertToolOnce(*handler, new toolstest::BrushStandIn(*handler, journal)));
    auto* brush = handler->FindTool<toolstest::BrushStandIn>();
    ASSERT_NE(brush, nullptr);
    handler->SetViewForAllTools(view);
    ASSERT_TRUE(brush->Activate());
    tool->SetConstraintBox(kBox);
    Paint(*view);
    SetAction(0);
    // The pane holds the view in no cell: a first click must not only select it.
    const drawertest::FirstClickScope firstClick{false};
    ASSERT_EQ(tool->GetView(), view);
    ASSERT_FALSE(tool->IsActive());
    // The right handle, pressed and dragged 64 pixels to the right through the view's messages.
    const POINT press{387, 256};
    view->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELONG(press.x, press.y));
    EXPECT_TRUE(tool->IsActive());
    EXPECT_FALSE(brush->IsActive());
    EXPECT_EQ(view->GetActionCode(0, press), 97);
    // The thread's mouse hook hands the view its moves.
    view->RouteMouseMove(WM_MOUSEMOVE, MK_LBUTTON, POINT{press.x + 64, press.y});
    view->SendMessage(WM_LBUTTONUP, 0, MAKELONG(press.x + 64, press.y));
    EXPECT_FALSE(tool->IsActive());
    EXPECT_EQ(view->GetActionCode(0, press), 0);
    zolib::Rectangle box;
    ASSERT_TRUE(tool->GetConstraintBox(box));
    EXPECT_NEAR(box.GetMax().x, 0.875, 1e-9);
    EXPECT_NEAR(box.GetMin().x, 0.25, 1e-9);
    EXPECT_NEAR(box.GetMin().y, 0.25, 1e-9);
    EXPECT_NEAR(box.GetMax().y, 0.75, 1e-9);

    // A press beside the box with no action starts no drag of the box.
    view->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELONG(40, 40));
    EXPECT_FALSE(tool->IsActive());
    view->SendMessage(WM_LBUTTONUP, 0, MAKELONG(40, 40));
}

}
