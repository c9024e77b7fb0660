// The status bars of the dark theme under the shipped dark scheme: a window outside the dark
// frames gets the light set's text colours, one inside a dark frame the scheme's own.
#include "platform/mfc/bars/CMFCStatusBar.h"
#include "platform/mfc/core/CWnd.h"
#include "tests/MessageQueue.h"
#include "tests/platform/mfc/DrawingTestSupport.h"
#include "tests/ui/UiNeighbourFakes.h"
#include "tests/ui/controls/ControlPixels.h"
#include "ui/neighbours/Frames.h"
#include "ui/themes/CVisualManagerDark.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

namespace dark_status_bar_tests {

// The light set's status-bar text colours of the shipped scheme.
constexpr COLORREF kLightText = RGB(35, 38, 42);
constexpr COLORREF kLightTextDisabled = RGB(141, 141, 141);

CWnd* g_darkFrame = nullptr;

// A status bar whose panes the test reads.
class PaneBar : public CMFCStatusBar {
public:
    using CMFCStatusBar::PaneAt;
};

// The calling thread under the dark theme with the shipped dark scheme read; a popup without a
// frame (light set) and a registered dark frame, each with a status bar of a normal and a
// disabled pane.
class DarkStatusBar : public testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(CVisualManagerDark::SelectStyle());
        CMFCVisualManager::SetDefaultManager(&CVisualManagerDark::kRuntimeClass);
        look = dynamic_cast<CVisualManagerDark*>(CMFCVisualManager::GetInstance());
        ASSERT_NE(look, nullptr);
        ASSERT_TRUE(look->IsStyleLoaded());
        g_darkFrame = &dark;
        uitest::Neighbours().isGenericFrame = [](CWnd* window) { return window == g_darkFrame; };
        for (CWnd* parent : {&light, &dark})
            ASSERT_TRUE(
                parent->CreateEx(0, nullptr, L"parent", WS_POPUP | WS_VISIBLE, 0, 0, 400, 60, nullptr, nullptr));
        MakeBar(lightBar, light);
        MakeBar(darkBar, dark);
    }
    void TearDown() override
    {
        lightBar.DestroyWindow();
        darkBar.DestroyWindow();
        light.DestroyWindow();
        dark.DestroyWindow();
        uitest::Neighbours().isGenericFrame = nullptr;
        g_darkFrame = nullptr;
        CMFCVisualManager::SetDefaultManager(nullptr);
        // The next suites find the thread's style as it was before.
        CMFCVisualManagerOffice2007::CleanStyle();
        qvtest::DrainQueue();
    }
    static void MakeBar(PaneBar& bar, CWnd& parent)
    {
        ASSERT_TRUE(bar.Create(&parent));
        static constexpr UINT kPanes[] = {1, 2};
        ASSERT_TRUE(bar.SetIndicators(kPanes, 2));
        bar.SetPaneInfo(0, 1, SBPS_STRETCH, 0);
        bar.SetPaneInfo(1, 2, SBPS_DISABLED, 120);
        ASSERT_TRUE(bar.SetPaneText(0, L"Ready WWWWWWWW"));
        ASSERT_TRUE(bar.SetPaneText(1, L"Loading WWWWWW"));
        CRect client;
        parent.GetClientRect(&client);
        bar.MoveWindow(0, client.bottom - 24, client.Width(), 24);
    }
    // How many pixels of `pane` of `bar` show `colour` on the screen.
    static int PixelsOf(CWnd& top, PaneBar& bar, int pane, COLORREF colour)
    {
        const CRect area = bar.PaneAt(pane)->rect;
        int count = 0;
        for (int y = area.top; y < area.bottom; ++y)
            for (int x = area.left; x < area.right; ++x)
                count += uitest::ClientPixel(top.GetSafeHwnd(), bar.GetSafeHwnd(), POINT{x, y}) == colour ? 1 : 0;
        return count;
    }

    CVisualManagerDark* look = nullptr;
    CWnd light;
    CWnd dark;
    PaneBar lightBar;
    PaneBar darkBar;
};

TEST_F(DarkStatusBar, ALightSetWindowsStatusBarUsesTheLightSetTextColours)
{
    ASSERT_TRUE(CVisualManagerDark::UsesLightSet(&lightBar));
    ASSERT_FALSE(CVisualManagerDark::UsesLightSet(&darkBar));
    EXPECT_EQ(look->GetStatusBarPaneTextColor(&lightBar, lightBar.PaneAt(0)), kLightText);
    EXPECT_EQ(look->GetStatusBarPaneTextColor(&lightBar, lightBar.PaneAt(1)), kLightTextDisabled);
    EXPECT_NE(look->GetStatusBarPaneTextColor(&darkBar, darkBar.PaneAt(0)), kLightText);

    // A pane's own colour still wins over the light set's normal one.
    lightBar.SetPaneTextColor(0, RGB(200, 10, 10));
    EXPECT_EQ(look->GetStatusBarPaneTextColor(&lightBar, lightBar.PaneAt(0)), RGB(200, 10, 10));
    lightBar.SetPaneTextColor(0);

    // On the screen: the texts are drawn in them.
    uitest::PaintWhole(light.GetSafeHwnd());
    uitest::PaintWhole(dark.GetSafeHwnd());
    EXPECT_GT(PixelsOf(light, lightBar, 0, kLightText), 0);
    EXPECT_GT(PixelsOf(light, lightBar, 1, kLightTextDisabled), 0);
    EXPECT_EQ(PixelsOf(dark, darkBar, 0, kLightText), 0);
    if (std::getenv("QV_SCREENSHOT_DIR") != nullptr) {
        for (auto [top, name] : {std::pair{&light, "dark-theme-light-status-bar.png"},
                                 std::pair{&dark, "dark-theme-dark-status-bar.png"}}) {
            CRect client;
            top->GetClientRect(&client);
            const std::vector<COLORREF> pixels = uitest::ClientPixels(top->GetSafeHwnd(), top->GetSafeHwnd());
            mfctest::SurfaceDC copy(client.Width(), client.Height());
            for (std::size_t i = 0; i < pixels.size(); ++i)
                copy.surface.Bits()[i] = gditest::MemorySurface::ToPixel(pixels[i]);
            mfctest::SaveWhenAsked(copy, name);
        }
    }
}

}
