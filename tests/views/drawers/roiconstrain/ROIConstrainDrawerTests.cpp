// The ROI constraint drawer (which views take it is the attach-masks table's): the segmentation
// tool draws its constraint over a real image view only while the tool is ready and works on that view,
// whatever the drawer's visible flag says.
#include "tests/views/StandInHandle.h"
#include "tests/views/ToolsHandlerStandIn.h"
#include "tests/views/draw/ImageViewDrawScene.h"
#include "tests/views/drawers/DrawerTestSupport.h"
#include "views/drawers/CROIConstrainDrawer.h"
#include "views/neighbours/Measurements.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

namespace roiconstraintest {
namespace {

constexpr COLORREF kConstraintColour = RGB(255, 0, 0);
// Where the test tool draws its constraint, in client pixels.
constexpr RECT kConstraintRect{40, 50, 90, 70};

// The segmentation tool as the test sets it: present or not, ready or not, and the view it works
// on. Its constraint is a red rectangle on the DC it is given.
class SegmentationTool final : public views::MeasurementStandIn {
public:
    CMouseTool* GetRoiSegmentationTool(CToolsHandler&) override
    {
        return present ? viewstest::StandInHandle<CMouseTool>(&m_tool) : nullptr;
    }
    bool IsRoiSegmentationToolReadyOn(CMouseTool* tool, CBaseView& view) override
    {
        EXPECT_EQ(tool, viewstest::StandInHandle<CMouseTool>(&m_tool));
        return ready && &view == workingView;
    }
    void DrawRoiSegmentationConstraint(CMouseTool* tool, CDC& dc) override
    {
        EXPECT_EQ(tool, viewstest::StandInHandle<CMouseTool>(&m_tool));
        ++draws;
        const HBRUSH brush = ::CreateSolidBrush(kConstraintColour);
        ::FillRect(dc.GetSafeHdc(), &kConstraintRect, brush);
        ::DeleteObject(brush);
    }

    bool present = false;
    bool ready = false;
    CBaseView* workingView = nullptr;
    int draws = 0;

private:
    int m_tool = 0;
};

class ROIConstrainScene : private viewstest::ToolsHandlerStandIn, public drawtest::ImageViewDrawScene {
protected:
    ROIConstrainScene() : m_toolOverride(views::OverrideMeasurementServices(tool)) {}

    // What the screen shows at a client point of the view the factory made.
    COLORREF ScreenAt(int x, int y) const { return drawertest::ScreenPixel(factoryView->m_hWnd, POINT{x, y}); }

    SegmentationTool tool;

private:
    app::ServiceOverride<views::MeasurementServices> m_toolOverride;
};

enum class ToolState { None, NotReady, OnOtherView, ReadyOnThisView };

TEST_F(ROIConstrainScene, OnlyAReadyToolWorkingOnThisViewDrawsItsConstraint)
{
    ASSERT_NE(ShowCtSmall(), nullptr);
    CImageView& shown = *factoryView;
    ASSERT_TRUE(MakeView());
    ASSERT_NE(shown.GetToolsHandler(), nullptr);
    const COLORREF underConstraint = ScreenAt(60, 60);
    ASSERT_NE(underConstraint, CLR_INVALID);
    ASSERT_NE(underConstraint, kConstraintColour);

    struct Case {
        const char* name;
        ToolState state;
        bool drawerVisible;
        bool draws;
    };
    const Case cases[] = {
        {"no tool", ToolState::None, true, false},
        {"not ready", ToolState::NotReady, true, false},
        {"ready on another view", ToolState::OnOtherView, true, false},
        {"ready on this view", ToolState::ReadyOnThisView, true, true},
        // The constraint is the tool's to show: the drawer's flag does not hide it.
        {"ready on this view, drawer hidden", ToolState::ReadyOnThisView, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        tool.present = c.state != ToolState::None;
        tool.ready = c.state == ToolState::OnOtherView || c.state == ToolState::ReadyOnThisView;
        tool.workingView = c.state == ToolState::OnOtherView ? static_cast<CBaseView*>(view.get()) : &shown;
        tool.draws = 0;
        views::CROIConstrainDrawer drawer;
        ASSERT_TRUE(drawer.Attach(&shown));
        drawer.SetVisible(c.drawerVisible);
        drawertest::PixelTarget target(128, 128);
        drawer.Draw(&target.dc);
        EXPECT_EQ(tool.draws, c.draws ? 1 : 0);
        EXPECT_EQ(target.At(60, 60), c.draws ? drawertest::PixelOf(kConstraintColour) : 0u);
        EXPECT_EQ(target.At(30, 60), 0u);
        EXPECT_TRUE(drawer.Detach());
    }
}

TEST_F(ROIConstrainScene, TheViewsOwnDrawerPutsTheConstraintOnTheScreenOnceTheToolIsReady)
{
    ASSERT_NE(ShowCtSmall(), nullptr);
    CImageView& shown = *factoryView;
    const COLORREF before = ScreenAt(60, 60);
    const COLORREF besideBefore = ScreenAt(kConstraintRect.left - 1, 60);
    ASSERT_NE(before, CLR_INVALID);
    ASSERT_NE(before, kConstraintColour);
    tool.present = true;
    tool.workingView = &shown;
    Paint(shown);
    EXPECT_EQ(tool.draws, 0);
    EXPECT_EQ(ScreenAt(60, 60), before);

    tool.ready = true;
    Paint(shown);
    EXPECT_EQ(tool.draws, 1);
    EXPECT_EQ(ScreenAt(60, 60), kConstraintColour);
    EXPECT_EQ(ScreenAt(kConstraintRect.left - 1, 60), besideBefore);
}

}
}
