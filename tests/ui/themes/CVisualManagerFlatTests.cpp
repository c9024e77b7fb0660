// The flat theme on a frame of this thread under a test style whose colours and status-bar
// picture the test knows: the border strips by activation, the status-bar strip in the bottom
// border, the square regions, the caption height per scale, the flat popup menus and the
// page-button border in the colours UpdateFlatColors set. The frame uses the library's own
// frame implementation, whose sizing border is wider than the flat border, so the status-bar
// strip shows between the flat border and the client area.
#include "platform/display/DisplayHeadless.h"
#include "platform/display/SystemInformation.h"
#include "platform/gdi/RegionFunctions.h"
#include "platform/gdi/ScreenFormat.h"
#include "platform/mfc/bars/CMFCPopupMenuBar.h"
#include "platform/mfc/bars/CMFCStatusBar.h"
#include "platform/mfc/frames/CFrameImpl.h"
#include "platform/mfc/frames/CFrameWndEx.h"
#include "platform/mfc/frames/CMDIFrameWndEx.h"
#include "platform/window/NonClientArea.h"
#include "platform/window/PaintFunctions.h"
#include "platform/window/SystemMetrics.h"
#include "platform/window/WindowGeometry.h"
#include "tests/HeadlessScreen.h"
#include "tests/TestProgramPaths.h"
#include "tests/platform/mfc/DockingTestSupport.h"
#include "tests/platform/mfc/DrawingTestSupport.h"
#include "tests/platform/mfc/StyleModuleSupport.h"
#include "tests/ui/controls/InterfaceScale.h"
#include "tests/ui/themes/FlatThemeFixture.h"
#include "ui/themes/CVisualManagerFlat.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <thread>

namespace {

using namespace flatthemetest;

// Each case fixes the window's enabled state and its stay-active flag first, then records an
// activation and paints. Together the cases show which input wins: a disabled window is grey
// although it was told it is active, and a stay-active window is blue although it was told it is
// inactive.
TEST_F(FlatThemeFrame, TheBorderFollowsTheRecordedActivation)
{
    struct Case {
        const char* name;
        bool enabled;
        bool stayActive;
        BOOL active;
        COLORREF border;
    };
    const Case cases[] = {
        {"active", true, false, TRUE, RGB(26, 129, 216)},
        {"inactive", true, false, FALSE, RGB(158, 158, 158)},
        {"disabled looks inactive", false, false, TRUE, RGB(158, 158, 158)},
        {"staying active", true, true, FALSE, RGB(26, 129, 216)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CVisualManagerFlat* manager = UseFlatTheme();
        ASSERT_NE(manager, nullptr);
        MakeFrame();
        const HWND window = m_frame->m_hWnd;
        EnableWindow(window, c.enabled ? TRUE : FALSE);
        // The flag is stored per window handle, so it has to be set again for the frame of each
        // case, and before the painting that reads it.
        manager->SetStayActive(window, c.stayActive ? TRUE : FALSE);
        EXPECT_TRUE(manager->OnNcActivate(m_frame, c.active));
        PaintNonClient();
        const CSize size = WindowSize();
        // One probe in each side, away from the corners. Coordinates start at 0, so the last
        // column is size.cx - 1 and the last row size.cy - 1.
        for (const POINT at : {POINT{0, 150}, POINT{size.cx - 1, 150}, POINT{200, 0}, POINT{200, size.cy - 1}}) {
            SCOPED_TRACE(testing::Message() << at.x << "," << at.y);
            EXPECT_EQ(At(at), c.border);
        }
        // One pixel wide at scale 1: what lies inside it is no border.
        EXPECT_NE(At({1, 150}), c.border);
        // The next case makes its own frame, so neither the enabled state nor the stay-active flag
        // of this one can reach it.
        CloseFrame();
    }
}

// The strip is probed left of, right of, below and above the bar, so both its extent and its
// colour are pinned down. The flat border must still cover the outermost pixels.
TEST_F(FlatThemeFrame, TheStatusBarStripLiesInTheBottomBorderByActivation)
{
    CVisualManagerFlat* manager = UseFlatTheme();
    ASSERT_NE(manager, nullptr);
    MakeFrame(true);
    const CSize frame = m_frame->GetFrameImpl()->GetFrameSize();
    // Column 0 belongs to the flat border, so the strip first shows in column 1. With a sizing
    // border of only one pixel, that column would already be client area and the probes at x = 1
    // would test the wrong thing.
    ASSERT_GE(frame.cx, 2) << "the sizing border leaves no room inside the flat border";
    const CRect bar = StatusBarInWindow();
    ASSERT_FALSE(bar.IsRectEmpty());

    PaintNonClient();
    // From inside the flat border up by the bar's height and the vertical system border.
    const int height = WindowSize().cy;
    // Counts up from the window's bottom edge: one pixel of flat border, the bar's height, then
    // the vertical system border. For a window 300 high with a bar of 20 and a system border of 1,
    // that is 300 - 1 - 20 - 1 = 278, the strip's first row.
    const int stripTop = height - 1 - bar.Height() - manager->GetSystemBorders(FALSE).cy;
    // Keeps the two left-hand probes on different rows, the strip's top one and the bar's last
    // one.
    ASSERT_LT(stripTop, bar.bottom - 1);
    EXPECT_EQ(At({1, stripTop}), kStatusActive) << "left of the status bar";
    EXPECT_EQ(At({1, bar.bottom - 1}), kStatusActive);
    // The right and bottom of a CRect are exclusive: bar.right is the first column past the bar,
    // as bar.bottom is the first row below it.
    EXPECT_EQ(At({bar.right, bar.bottom - 1}), kStatusActive) << "right of it";
    EXPECT_EQ(At({200, bar.bottom}), kStatusActive) << "below it";
    EXPECT_EQ(At({1, stripTop - 1}), kUntouched) << "above the strip";
    EXPECT_EQ(At({0, bar.bottom - 1}), kActiveBorder) << "the border stays on top";
    EXPECT_EQ(At({200, height - 1}), kActiveBorder);

    // The frame's own painting goes through the theme: border and strip around the bar.
    m_frame->RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_FRAME | RDW_UPDATENOW | RDW_ALLCHILDREN);
    EXPECT_EQ(At({0, 150}), kActiveBorder);
    EXPECT_EQ(At({1, bar.bottom - 1}), kStatusActive);
    std::string error;
    EXPECT_TRUE(m_host->SaveScreenshot(qvtest::BesideThisProgram("flat-theme-status-strip.png"), error)) << error;

    // Recording the activation comes first, because the painting takes the strip's colour from the
    // recorded state.
    EXPECT_TRUE(manager->OnNcActivate(m_frame, FALSE));
    PaintNonClient();
    EXPECT_EQ(At({1, bar.bottom - 1}), kStatusInactive);
}

TEST_F(FlatThemeFrame, AMaximisedFrameHasNoBorderStripsNorStatusBarStrip)
{
    ASSERT_NE(UseFlatTheme(), nullptr);
    MakeFrame(true);
    m_frame->ShowWindow(SW_MAXIMIZE);
    qvtest::DrainQueue();
    ASSERT_TRUE(m_frame->IsZoomed());
    const CRect bar = StatusBarInWindow();
    // Without a visible bar the missing strip would prove nothing, since there would be no bar to
    // draw it around.
    ASSERT_FALSE(bar.IsRectEmpty());
    PaintNonClient();
    // Read after maximising, as the probes at the right and bottom edges depend on the new size.
    const CSize size = WindowSize();
    EXPECT_EQ(At({0, 150}), kUntouched);
    EXPECT_EQ(At({size.cx - 1, 150}), kUntouched);
    EXPECT_EQ(At({200, size.cy - 1}), kUntouched);
    EXPECT_EQ(At({0, bar.top}), kUntouched);
    EXPECT_EQ(At({200, bar.bottom}), kUntouched);
}

TEST_F(FlatThemeFrame, RegionsAreSquareAndAMaximisedOrFixedFrameHasNone)
{
    CVisualManagerFlat* manager = UseFlatTheme();
    ASSERT_NE(manager, nullptr);
    MakeFrame();
    const HWND window = m_frame->m_hWnd;
    // TRUE means the theme dealt with the region. It is also returned below where the outcome is
    // no region at all, so each call is followed by a look at the window itself.
    ASSERT_TRUE(manager->OnSetWindowRegion(m_frame, CSize(400, 300)));
    const HRGN region = CreateRectRgn(0, 0, 0, 0);
    // GetWindowRgn copies into a region that must already exist, hence the empty one made above.
    // SIMPLEREGION means a single rectangle, which a shape with rounded corners would not be.
    ASSERT_EQ(GetWindowRgn(window, region), SIMPLEREGION);
    CRect box;
    GetRgnBox(region, &box);
    EXPECT_EQ(box, CRect(0, 0, 400, 300));
    // The corner the styled look rounds away belongs to the window.
    EXPECT_TRUE(InRegion(region, 0, 0));

    m_frame->ShowWindow(SW_MAXIMIZE);
    qvtest::DrainQueue();
    ASSERT_TRUE(manager->OnSetWindowRegion(m_frame, CSize(400, 300)));
    // ERROR is how GetWindowRgn reports a window without a region, so the rectangle set earlier is
    // gone.
    EXPECT_EQ(GetWindowRgn(window, region), ERROR);
    // Restored first, so that the missing region checked next is due to the removed sizing border
    // and not to the maximised state.
    m_frame->ShowWindow(SW_RESTORE);
    qvtest::DrainQueue();

    // No sizing border: no region either.
    m_frame->ModifyStyle(WS_THICKFRAME, 0);
    ASSERT_TRUE(manager->OnSetWindowRegion(m_frame, CSize(400, 300)));
    EXPECT_EQ(GetWindowRgn(window, region), ERROR);
    DeleteObject(region);

    EXPECT_FALSE(manager->OnSetWindowRegion(nullptr, CSize(400, 300)));
    EXPECT_FALSE(manager->OnNcActivate(nullptr, TRUE));
}

TEST_F(FlatThemeFrame, AtEightBitsAPixelTheFramesAreLeftToTheDefaultPainting)
{
    CVisualManagerFlat* manager = UseFlatTheme();
    ASSERT_NE(manager, nullptr);
    MakeFrame();
    platform::ScreenFormat format = platform::GetScreenFormat();
    format.bitsPerPixel = 8;
    platform::SetScreenFormat(format);
    // FALSE from both calls tells the caller that the theme did nothing and the default handling
    // applies.
    EXPECT_FALSE(manager->OnNcPaint(m_frame, {}, CRect()));
    EXPECT_FALSE(manager->OnSetWindowRegion(m_frame, CSize(400, 300)));
}

TEST_F(FlatThemeFrame, TheBordersAreAtLeastTheFlatBorderWide)
{
    CVisualManagerFlat* manager = UseFlatTheme();
    ASSERT_NE(manager, nullptr);
    // The style's frame picture is one pixel wide; at scale 3 the flat border is three.
    ASSERT_EQ(manager->CMFCVisualManagerOffice2007::GetSystemBorders(FALSE), CSize(1, 1));
    // The result is the larger of the styled border and the flat one: 1 against 1 here, 1 against
    // 3 once the scale is 3.
    EXPECT_EQ(manager->GetSystemBorders(FALSE), CSize(1, 1));
    // The scale holds until this object leaves scope, so every check below runs at 3.
    const uitest::InterfaceScale scale(3.0);
    EXPECT_EQ(manager->GetSystemBorders(FALSE), CSize(3, 3));
    // A frame with a ribbon keeps the styled look's.
    EXPECT_EQ(manager->GetSystemBorders(TRUE), manager->CMFCVisualManagerOffice2007::GetSystemBorders(TRUE));
}

TEST(FlatCaptionHeight, IsThirtyPixelsAtTheInterfaceScale)
{
    // Fractions are cut off, not rounded: 30 * 1.25 = 37.5 gives 37.
    const struct {
        double scale;
        int height;
    } cases[] = {{1.0, 30}, {1.25, 37}, {1.5, 45}, {2.0, 60}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.scale);
        const uitest::InterfaceScale scale(c.scale);
        EXPECT_EQ(CVisualManagerFlat::GetCaptionHeight(), c.height);
    }
}

TEST(FlatCaptionIconOverride, BelongsToTheCallingThread)
{
    // An arbitrary handle value that is only compared, never drawn or destroyed.
    const HICON icon = reinterpret_cast<HICON>(static_cast<std::uintptr_t>(0x1234));
    CVisualManagerFlat::SetCaptionIcon(icon);
    EXPECT_EQ(*CVisualManagerFlat::GetCaptionIconOverride(), icon);
    // Starts out as the icon, so the null checked afterwards can only have been read by the other
    // thread.
    HICON seenElsewhere = icon;
    std::thread([&seenElsewhere] { seenElsewhere = *CVisualManagerFlat::GetCaptionIconOverride(); }).join();
    EXPECT_EQ(seenElsewhere, nullptr);
    // Clears the override again, so later tests on this thread do not inherit it.
    CVisualManagerFlat::SetCaptionIcon(nullptr);
    EXPECT_EQ(*CVisualManagerFlat::GetCaptionIconOverride(), nullptr);
}

TEST_F(FlatThemeFrame, UpdateFlatColorsTakesTheCaptionFromTheMenuBarGradient)
{
    CVisualManagerFlat* manager = UseFlatTheme();
    ASSERT_NE(manager, nullptr);
    EXPECT_EQ(manager->GetCaptionColor(), kMenuBarLight);
    EXPECT_EQ(manager->GetMenuItemHighlightFillColor(), RGB(255, 230, 137));
    // The page buttons are framed in the caption colour at rest, else in the item border.
    for (const bool highlighted : {false, true}) {
        SCOPED_TRACE(highlighted);
        // The button covers pixels 2 to 17, as its right and bottom of 18 are exclusive. Magenta
        // left at (3, 3) shows that the frame is one pixel wide and the inside is not filled.
        mfctest::SurfaceDC target(20, 20, mfctest::kMagenta);
        CRect button(2, 2, 18, 18);
        manager->OnDrawOutlookPageButtonBorder(&target.dc, button, highlighted ? TRUE : FALSE, FALSE);
        const COLORREF frame = highlighted ? manager->GetMenuItemBorderColor() : kMenuBarLight;
        target.ExpectProbes({{2, 2, frame}, {17, 17, frame}, {2, 17, frame}, {3, 3, mfctest::kMagenta}});
    }
}

TEST_F(FlatThemeFrame, PopupMenusAreFlatWithTheGutterInTheBarBackground)
{
    CVisualManagerFlat* manager = UseFlatTheme();
    ASSERT_NE(manager, nullptr);
    // The same helper checks the theme with flat windows switched off, so both modes are held to
    // identical popup menus.
    ExpectFlatPopupMenu(*manager);
}

}

namespace {

using namespace flatthemetest;

TEST_F(FlatThemeFrame, AnMdiFrameWhoseActivationChangesRedrawsItsChildren)
{
    CVisualManagerFlat* manager = UseFlatTheme();
    ASSERT_NE(manager, nullptr);
    // An MFC frame deletes itself once its window is destroyed, so DestroyWindow at the end takes
    // the place of a delete.
    auto* frame = new CMDIFrameWndEx;
    ASSERT_TRUE(frame->Create(nullptr, L"MDI", WS_OVERLAPPEDWINDOW | WS_VISIBLE, RECT{100, 100, 500, 400}));
    qvtest::DrainQueue();
    const HWND client = frame->m_hWndMDIClient;
    ASSERT_NE(client, nullptr);
    // Validating the client first empties its update region, so whatever is invalid afterwards was
    // invalidated by OnNcActivate.
    const auto invalidAfter = [&](BOOL active) {
        ValidateRect(client, nullptr);
        EXPECT_TRUE(manager->OnNcActivate(frame, active));
        CRect update;
        return GetUpdateRect(client, &update, FALSE) != FALSE;
    };
    // The three calls build on each other: each compares with the activation the previous one
    // recorded, and the first relies on the frame starting out active. Reordering them changes the
    // expected results.
    EXPECT_TRUE(invalidAfter(FALSE)) << "active to inactive";
    EXPECT_FALSE(invalidAfter(FALSE)) << "unchanged";
    EXPECT_TRUE(invalidAfter(TRUE)) << "inactive to active";
    frame->DestroyWindow();
    qvtest::DrainQueue();
}

}
