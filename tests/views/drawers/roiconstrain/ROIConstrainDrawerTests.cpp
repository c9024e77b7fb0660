// The ROI constraint drawer: which views take it, and that the segmentation tool draws its
// constraint over a real image view only while the tool is ready and works on that view,
// whatever the drawer's visible flag says.
#include "frames/neighbours/MeasurementManager.h"
#include "tests/views/StandInHandle.h"
#include "tests/views/base/BaseViewStandIn.h"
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

// Every frame made while it lives gets the one tools handler. Its type belongs to a later folder:
// an address that is never read through stands for it.
class OneToolsHandler final : public MeasurementManagerStandIn {
public:
    CToolsHandler* CreateToolsHandler(CGenericFrameWnd&) override
    {
        return viewstest::StandInHandle<CToolsHandler>(&m_handler);
    }
    void DeleteToolsHandler(CToolsHandler*) override {}

private:
    int m_handler = 0;
};

// The segmentation tool as the test sets it: present or not, ready or not, and the view it works
// on. Its constraint is a red rectangle on the DC it is given.
class SegmentationTool final : public views::MeasurementStandIn {
public:
    CTool* GetRoiSegmentationTool(CToolsHandler&) override
    {
        return present ? viewstest::StandInHandle<CTool>(&m_tool) : nullptr;
    }
    bool IsRoiSegmentationToolReadyOn(CTool* tool, CBaseView& view) override
    {
        EXPECT_EQ(tool, viewstest::StandInHandle<CTool>(&m_tool));
        return ready && &view == workingView;
    }
    void DrawRoiSegmentationConstraint(CTool* tool, CDC& dc) override
    {
        EXPECT_EQ(tool, viewstest::StandInHandle<CTool>(&m_tool));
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

// Installed before the scene makes its frame, so that the frame holds the tools handler.
struct ToolsHandlerFirst {
    ToolsHandlerFirst() : handlerOverride(OverrideMeasurementManagerServices(handler)) {}
    OneToolsHandler handler;
    app::ServiceOverride<MeasurementManagerServices> handlerOverride;
};

class ROIConstrainScene : private ToolsHandlerFirst, public drawtest::ImageViewDrawScene {
protected:
    ROIConstrainScene() : m_toolOverride(views::OverrideMeasurementServices(tool)) {}

    COLORREF ScreenAt(int x, int y) const
    {
        COLORREF colour = CLR_INVALID;
        EXPECT_TRUE(screen->ReadWindowPixel(host.window.m_hWnd, POINT{x, y}, colour));
        return colour;
    }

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

class TypedView final : public viewstest::BaseViewStandIn {
public:
    explicit TypedView(std::uint32_t type) : m_type(type) {}
    std::uint32_t GetViewType() override { return m_type; }

private:
    std::uint32_t m_type;
};

TEST(ROIConstrainDrawerAttach, ImageSectionAndCprTransversalViewsWithTheirWindowsTakeIt)
{
    const auto screen = qvtest::UseHeadlessScreen();
    struct Case {
        std::uint32_t type;
        bool window;
        bool attaches;
    };
    const Case cases[] = {
        {0xb, true, true},     // image
        {0x13, true, true},    // section
        {0x1003, true, true},  // across a curved reformation's path
        {0x2b, true, true},    // export view (holds the image bits)
        {0x93, true, true},    // fusion section
        {0xb, false, false},   // an image view without its window
        {0x3, true, false},    // a bitmap view of no image class
        {0x5, true, false},    // 3D
        {0x803, true, false},  // the curved reformation itself
        {0x203, true, false},  // reprojection
        {0x2001, true, false}, // waveform
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << std::hex << "type 0x" << c.type << " window " << c.window);
        TypedView view(c.type);
        if (c.window) {
            ASSERT_TRUE(view.CreateEx(0, nullptr, L"view", WS_POPUP, 0, 0, 32, 32, nullptr, nullptr));
        }
        views::CROIConstrainDrawer drawer;
        EXPECT_EQ(drawer.Attach(&view), c.attaches);
        EXPECT_EQ(drawer.GetView(), c.attaches ? &view : nullptr);
        EXPECT_EQ(drawer.GetTypeName(), L"ROIConstrainDrawer");
        if (c.attaches) {
            EXPECT_TRUE(drawer.Detach());
        }
        if (c.window)
            view.DestroyWindow();
    }
    qvtest::UseStandardHeadlessDisplay();
}

}
}
