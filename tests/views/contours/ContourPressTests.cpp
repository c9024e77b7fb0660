// The polygon, freehand and brush tools of a bitmap view driven by input as the display host
// delivers it: the polygon closes less than five pixels from its first point and goes to the
// current structure in the mode of the held keys, Esc drops it, a contour of two points is
// dropped, and no tool takes a point without a plane.
#include "frames/generic/ViewModes.h"
#include "frames/neighbours/Rois.h"
#include "tests/views/contours/ContourScene.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

using namespace contourtest;

TEST_F(ContourScene, APolygonClosesLessThanFivePixelsFromItsFirstPointAndGoesToTheStructure)
{
    struct Case {
        const char* name;
        POINT last;
        bool closes;
    };
    const Case cases[] = {
        {"4 pixels right of the first point", {104, 100}, true},
        {"5 pixels right of the first point", {105, 100}, false},
        {"3 and 3 pixels away (4.24)", {103, 103}, true},
        {"4 and 3 pixels away (5.0)", {104, 103}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        handed.contours.clear();
        SetMode(frames::VM_ROI_POLYGON);
        for (const POINT corner : {POINT{100, 100}, POINT{200, 100}, POINT{200, 200}})
            ClickAndWait(corner);
        ASSERT_EQ(contours->Contour().GetSize(), 3);
        ClickAndWait(c.last);
        if (c.closes) {
            ASSERT_EQ(handed.contours.size(), 1u);
            EXPECT_EQ(handed.contours.front().points, 3);
            EXPECT_EQ(contours->Contour().GetSize(), 0);
        } else {
            EXPECT_TRUE(handed.contours.empty());
            EXPECT_EQ(contours->Contour().GetSize(), 4);
        }
        Escape();
        EXPECT_EQ(contours->Contour().GetSize(), 0);
    }
}

// The application's default contour mode, neither Shift's 0 nor Ctrl's 1, so that each key is
// seen to choose its own.
class DefaultModeRois final : public RoiStandIn {
public:
    int GetContourMode() override { return 2; }
};

// The structure handler of the scope, the stand-in again after it.
class InstalledRois {
public:
    explicit InstalledRois(std::unique_ptr<RoiServices> rois) { SetRoiServices(std::move(rois)); }
    ~InstalledRois() { SetRoiServices(nullptr); }
    InstalledRois(const InstalledRois&) = delete;
    InstalledRois& operator=(const InstalledRois&) = delete;
};

TEST_F(ContourScene, TheContourModeComesFromShiftThenCtrlThenTheApplicationsDefault)
{
    struct Case {
        const char* name;
        UINT flags;
        int mode;
    };
    const InstalledRois rois(std::make_unique<DefaultModeRois>());
    // Shift wins over Ctrl.
    const Case cases[] = {
        {"no key", 0, 2},
        {"Shift", MK_SHIFT, 0},
        {"Ctrl", MK_CONTROL, 1},
        {"Shift and Ctrl", MK_SHIFT | MK_CONTROL, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        handed.contours.clear();
        SetMode(frames::VM_ROI_POLYGON);
        for (const POINT corner : {POINT{100, 100}, POINT{200, 100}, POINT{200, 200}})
            EXPECT_EQ(contours->CBitmapView::OnPolygonContourClick(corner, 0), S_OK);
        EXPECT_EQ(contours->CBitmapView::OnPolygonContourClick(POINT{101, 101}, c.flags), S_OK);
        ASSERT_EQ(handed.contours.size(), 1u);
        EXPECT_EQ(handed.contours.front().mode, c.mode);
    }
}

TEST_F(ContourScene, EscOnATwoPointPolygonLeavesNoContour)
{
    SetMode(frames::VM_ROI_POLYGON);
    ClickAndWait(POINT{100, 100});
    ClickAndWait(POINT{200, 100});
    ASSERT_EQ(contours->Contour().GetSize(), 2);
    Escape();
    EXPECT_EQ(contours->Contour().GetSize(), 0);
    EXPECT_TRUE(handed.contours.empty());
    // A click after it starts a new polygon.
    ClickAndWait(POINT{300, 300});
    EXPECT_EQ(contours->Contour().GetSize(), 1);
}

TEST_F(ContourScene, AContourOfTwoPointsIsDroppedAndThreeReachTheStructure)
{
    for (const int points : {2, 3}) {
        SCOPED_TRACE(points);
        handed.contours.clear();
        SetMode(frames::VM_ROI_FREEHAND);
        Press(POINT{100, 100});
        EXPECT_EQ(Mode(), frames::VM_ACTIVE_ROI_FREEHAND);
        EXPECT_TRUE(contours->ActionInProgress());
        if (points == 3)
            Deliver(platform::InputKind::MouseMove, POINT{150, 120});
        Deliver(platform::InputKind::MouseMove, POINT{150, 160});
        EXPECT_EQ(contours->Contour().GetSize(), points);
        Release(POINT{150, 160});
        EXPECT_EQ(handed.contours.size(), points == 3 ? 1u : 0u);
        EXPECT_EQ(contours->Contour().GetSize(), 0);
        EXPECT_FALSE(contours->ActionInProgress());
        EXPECT_EQ(Mode(), frames::VM_ROI_FREEHAND);
    }
}

TEST_F(ContourScene, APressWithoutAPlaneTakesNoPoint)
{
    contours->hasPlane = false;
    for (const int mode : {frames::VM_ROI_FREEHAND, frames::VM_ROI_POLYGON, frames::VM_ROI_SNAKE,
                           frames::VM_ROI_GROWING, frames::VM_ROI_BRUSH}) {
        SCOPED_TRACE(mode);
        SetMode(mode);
        Press(POINT{100, 100});
        EXPECT_EQ(Mode(), mode);
        EXPECT_EQ(contours->Contour().GetSize(), 0);
        EXPECT_EQ(contours->WandRegion(), nullptr);
        Release(POINT{100, 100});
    }
}

TEST_F(ContourScene, TheBrushStrokeEndsAtTheRelease)
{
    // The frame here has no tools handler: the stroke has no tool to go to, and the tool's
    // codes still come and go.
    SetMode(frames::VM_ROI_BRUSH);
    Press(POINT{120, 130});
    EXPECT_EQ(Mode(), frames::VM_ACTIVE_ROI_BRUSH);
    EXPECT_TRUE(contours->ActionInProgress());
    Release(POINT{140, 150});
    EXPECT_TRUE(handed.brushReleases.empty());
    EXPECT_FALSE(contours->ActionInProgress());
    EXPECT_EQ(Mode(), frames::VM_ROI_BRUSH);
}

}
