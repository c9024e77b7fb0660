// The hardware steps of a view's back-end choice on the headless screen (the table of settings
// and requested kinds is the paint's): "DirectDraw" on gives the DirectDraw back-end (kind 3),
// which is kept across paints and shows pydicom's CT_small.dcm pixel for pixel as the
// memory-DC back-end does, for a whole paint and for a paint of part of the window; Direct3D 9,
// which no module offers here, passes every request on to the next step, and where a module
// offers it, its step fails to attach without costing the view the back-end it has.
#include "tests/views/bitmap/CtSmallScene.h"
#include "tests/views/paint/PaintProbeView.h"
#include "tests/workspace/ProfileSettingScope.h"

#include "platform/resources/ResourceModule.h"
#include "platform/window/PaintFunctions.h"
#include "platform/window/WindowPaint.h"
#include "tests/HeadlessScreen.h"
#include "views/render/CDirect3DViewRenderer.h"
#include "views/render/CDirectDrawViewRenderer.h"
#include "views/render/CMemDCViewRenderer.h"
#include "views/services/ViewsRegistration.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

namespace rendererchoicetest {

namespace {

using workspacetest::ProfileSettingScope;

std::vector<COLORREF> WindowPixels(const platform::DisplayHeadless& host, HWND window, int width, int height)
{
    std::vector<COLORREF> pixels;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            COLORREF colour = CLR_INVALID;
            EXPECT_TRUE(host.ReadWindowPixel(window, POINT{x, y}, colour));
            pixels.push_back(colour);
        }
    return pixels;
}

std::size_t CountUnequal(const std::vector<COLORREF>& a, const std::vector<COLORREF>& b)
{
    if (a.size() != b.size())
        return std::max(a.size(), b.size());
    std::size_t count = 0;
    for (std::size_t i = 0; i < a.size(); ++i)
        count += a[i] != b[i] ? 1 : 0;
    return count;
}

}

class RendererChoice : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_host = qvtest::UseHeadlessScreen();
        ASSERT_TRUE(m_host);
        views::RegisterViews();
    }
    void TearDown() override
    {
        m_view.reset();
        qvtest::UseStandardHeadlessDisplay();
    }
    viewspainttest::PaintProbeView& MakeView(int width, int height)
    {
        m_view = std::make_unique<viewspainttest::PaintProbeView>();
        EXPECT_TRUE(m_view->Make(width, height));
        return *m_view;
    }

    std::shared_ptr<platform::DisplayHeadless> m_host;
    std::unique_ptr<viewspainttest::PaintProbeView> m_view;
};

TEST_F(RendererChoice, TheDirectDrawBackEndIsKeptAcrossPaintsAndServesTheWindowDCStep)
{
    const ProfileSettingScope directDraw(L"DirectDraw", true);
    viewspainttest::PaintProbeView& view = MakeView(40, 30);
    viewspainttest::Repaint(view);
    ASSERT_EQ(view.GetRendererKind(), 3);
    CViewRenderer* first = view.ChooseRenderer(false);
    viewspainttest::Repaint(view);
    EXPECT_EQ(view.ChooseRenderer(false), first);
    EXPECT_EQ(view.contentDrawings, 2);

    // The window-DC step keeps a back-end of its family that is ready.
    view.SetRendererKind(1);
    viewspainttest::Repaint(view);
    EXPECT_EQ(view.GetRendererKind(), 1);
    EXPECT_EQ(view.ChooseRenderer(false), first);

    // The memory-DC step wants its own class.
    view.SetRendererKind(2);
    viewspainttest::Repaint(view);
    EXPECT_EQ(view.GetRendererKind(), 2);
    EXPECT_NE(dynamic_cast<CMemDCViewRenderer*>(view.ChooseRenderer(false)), nullptr);
}

// Stands for the library's entry point; the back-end never calls it.
INT_PTR Direct3DCreate9StandIn()
{
    return 0;
}

TEST_F(RendererChoice, AFailedDirect3DStepLeavesTheViewItsMemoryDCAndItsRetainedPicture)
{
    // A fresh process, whose module table offers the library with its entry point before anything
    // asks for it: the Direct3D step runs, and its Attach fails (no Direct3D object can be made).
    // The view's memory DC, with the picture it retains, serves the next paint: a loading view's
    // paint is then a preserved one and draws no content.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            platform::RegisterBuiltInModule(L"D3D9.DLL", {{"Direct3DCreate9", &Direct3DCreate9StandIn}});
            int faults = IsDirect3DAvailable() ? 0 : 1;
            viewspainttest::PaintProbeView& view = MakeView(40, 30);
            auto* direct3D = new CDirect3DViewRenderer();
            faults |= direct3D->Attach(view.GetSafeHwnd()) == E_FAIL ? 0 : 2;
            faults |= direct3D->Attach(view.GetSafeHwnd()) == E_FAIL && !direct3D->IsReady() ? 0 : 4;
            direct3D->Release();
            view.drawState = 3;
            view.preserves = true;
            viewspainttest::Repaint(view);
            CViewRenderer* const memoryDC = view.ChooseRenderer(false);
            faults |= view.GetRendererKind() == 2 && view.contentDrawings == 1 ? 0 : 8;
            const workspacetest::ProfileSettingScope setting(L"Direct3D", true);
            struct Step {
                int requested;
                int bit;
            };
            for (const Step step : {Step{4, 16}, Step{0, 32}}) {
                view.SetRendererKind(step.requested);
                viewspainttest::Repaint(view);
                faults |= view.GetRendererKind() == 2 && view.ChooseRenderer(false) == memoryDC &&
                                  view.IsPreservedPaint() && view.contentDrawings == 1
                              ? 0
                              : step.bit;
            }
            std::_Exit(faults);
        },
        testing::ExitedWithCode(0), "");

    // Where the library is absent (this process), the step does not run and asking for it keeps
    // the memory-DC renderer and the section it retains.
    viewspainttest::PaintProbeView& view = MakeView(40, 30);
    viewspainttest::Repaint(view);
    auto* memoryDC = dynamic_cast<CMemDCViewRenderer*>(view.ChooseRenderer(false));
    ASSERT_NE(memoryDC, nullptr);
    const HBITMAP section = memoryDC->GetDibSection();
    ASSERT_NE(section, nullptr);
    view.SetRendererKind(4);
    viewspainttest::Repaint(view);
    EXPECT_EQ(view.GetRendererKind(), 2);
    EXPECT_EQ(view.ChooseRenderer(false), memoryDC);
    EXPECT_EQ(memoryDC->GetDibSection(), section);
}

}

namespace {

using namespace bitmapviewtest;

TEST_F(CtSmallPaint, TheDirectDrawBackEndShowsTheSamePixelsAsTheMemoryDC)
{
    constexpr int kWidth = 300;
    constexpr int kHeight = 240;
    struct Shown {
        int kind = 0;
        std::vector<COLORREF> whole;
        std::vector<COLORREF> afterPartialPaint;
    };
    // A whole paint, then a paint of a band across the image, each read back.
    const auto show = [&](bool directDraw) {
        Shown shown;
        const workspacetest::ProfileSettingScope setting(L"DirectDraw", directDraw);
        ShowView(kWidth, kHeight, 0);
        if (HasFatalFailure())
            return shown;
        shown.kind = view->GetRendererKind();
        const ExpectedPicture picture = PictureOf(*view, *view->GetGraph(false), kWidth, kHeight);
        std::string first;
        EXPECT_EQ(CountDifferences(*m_screen, view->m_hWnd, picture, first), 0) << "first at " << first;
        shown.whole = rendererchoicetest::WindowPixels(*m_screen, view->m_hWnd, kWidth, kHeight);
        const RECT band{50, 100, 250, 140};
        ::InvalidateRect(view->m_hWnd, &band, FALSE);
        ::UpdateWindow(view->m_hWnd);
        EXPECT_EQ(CountDifferences(*m_screen, view->m_hWnd, picture, first), 0) << "first at " << first;
        shown.afterPartialPaint = rendererchoicetest::WindowPixels(*m_screen, view->m_hWnd, kWidth, kHeight);
        if (directDraw) {
            std::string error;
            EXPECT_TRUE(m_screen->SaveWindowScreenshot(
                view->m_hWnd, qvtest::BesideThisProgram("views-renderers-ct-small-directdraw.png"), error))
                << error;
        }
        view.reset();
        return shown;
    };
    const Shown directDraw = show(true);
    const Shown memoryDC = show(false);
    EXPECT_EQ(directDraw.kind, 3);
    EXPECT_EQ(memoryDC.kind, 2);
    ASSERT_EQ(directDraw.whole.size(), std::size_t{kWidth * kHeight});
    EXPECT_EQ(rendererchoicetest::CountUnequal(directDraw.whole, memoryDC.whole), 0u);
    EXPECT_EQ(rendererchoicetest::CountUnequal(directDraw.afterPartialPaint, memoryDC.afterPartialPaint), 0u);
}

}
