// The main frame's bars as the application makes them: the menu bar at the top, the main toolbar
// with its default buttons and text labels below it, and the status bar at the bottom, checked by
// their rectangles and by pixel probes of the picture, which is saved as a PNG for a look at it.
#include "app/tools/CExternalTool.h"
#include "app/tools/CExternalToolsInstance.h"
#include "frames/bars/CMFCRibbonSpacer.h"
#include "frames/bars/CMainToolbar.h"
#include "frames/bars/CQuenryMenuBar.h"
#include "frames/bars/CQuenryStatusBar.h"
#include "frames/bars/CQuickAccessMainDockSite.h"
#include "frames/main/CMainFrame.h"
#include "frames/neighbours/BarsPanes.h"
#include "platform/mfc/bars/CMFCRibbonButtonsGroup.h"
#include "platform/gdi/DeviceContextFunctions.h"
#include "platform/mfc/bars/CMFCToolBarButton.h"
#include "platform/resources/ResourceIdentifiers.h"
#include "platform/window/WindowPaint.h"
#include "settings/CachedGetters.h"
#include "settings/Profile.h"
#include "tests/MessageQueue.h"
#include "tests/SolidPicture.h"
#include "tests/TestProgramPaths.h"
#include "tests/frames/main/ApplicationMainFrameTest.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace main_frame_bars_screenshot_tests {

using framestest::RectInFrame;

COLORREF PixelAt(HWND frame, POINT point)
{
    COLORREF colour = CLR_INVALID;
    EXPECT_TRUE(platform::ReadBackBufferPixel(frame, point, colour)) << point.x << "," << point.y;
    return colour;
}

// Whether some pixel of `rect` (frame picture coordinates) differs from `background`.
bool DrawsSomethingIn(HWND frame, const CRect& rect, COLORREF background)
{
    for (LONG y = rect.top; y < rect.bottom; ++y) {
        for (LONG x = rect.left; x < rect.right; ++x) {
            if (PixelAt(frame, {x, y}) != background)
                return true;
        }
    }
    return false;
}

// An element's rectangle, given in its bar's client coordinates, in the frame's picture.
CRect ElementInFrame(const CWnd& bar, CRect rect, HWND frame)
{
    POINT origin{0, 0};
    ::ClientToScreen(bar.GetSafeHwnd(), &origin);
    RECT frameRect{};
    ::GetWindowRect(frame, &frameRect);
    rect.OffsetRect(origin.x - frameRect.left, origin.y - frameRect.top);
    return rect;
}

// The main frame made through the application's step with the frames' own bars, shown the first
// time and drawn.
class MainFrameBarsScreenshot : public framestest::ApplicationMainFrameTest {
protected:
    CMainFrame* CreateAndShowAsTheApplicationDoes()
    {
        CMainFrame* frame = CreateAsTheApplicationDoes();
        if (frame == nullptr)
            return nullptr;
        frame->ShowFirstTime();
        Redraw(*frame);
        return frame;
    }
    static void Redraw(CMainFrame& frame)
    {
        qvtest::DrainQueue();
        ::RedrawWindow(frame.GetSafeHwnd(), nullptr, nullptr,
                       RDW_FRAME | RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW);
    }
};

TEST_F(MainFrameBarsScreenshot, TheBarsLieInOrderWithTheirDefaultElements)
{
    // Text labels are read once, when the toolbar is made.
    ASSERT_TRUE(Settings::SetShowTextOnToolbar(true));
    CMainFrame* frame = CreateAndShowAsTheApplicationDoes();
    ASSERT_NE(frame, nullptr);
    const HWND window = frame->GetSafeHwnd();
    std::string error;
    EXPECT_TRUE(m_host->SaveWindowScreenshot(window, qvtest::BesideThisProgram("main-frame-bars.png"), error)) << error;

    CQuenryMenuBar& menuBar = frame->GetMenuBar();
    auto* toolbar = dynamic_cast<CMainToolbar*>(frame->GetMainToolBar());
    ASSERT_NE(toolbar, nullptr) << "the frames' own main toolbar";
    CQuenryStatusBar& statusBar = frame->GetStatusBar();
    ASSERT_NE(::IsWindowVisible(menuBar.GetSafeHwnd()), FALSE);
    ASSERT_NE(::IsWindowVisible(toolbar->GetSafeHwnd()), FALSE);
    ASSERT_NE(::IsWindowVisible(statusBar.GetSafeHwnd()), FALSE);

    // Top to bottom inside the frame's client area: the menu bar, the toolbar, the status bar.
    const CRect menu = RectInFrame(menuBar.GetSafeHwnd(), window);
    const CRect tools = RectInFrame(toolbar->GetSafeHwnd(), window);
    const CRect status = RectInFrame(statusBar.GetSafeHwnd(), window);
    CRect inside;
    ::GetClientRect(window, &inside);
    inside = ElementInFrame(*frame, inside, window);
    EXPECT_EQ(menu.top, inside.top);
    EXPECT_EQ(menu.left, inside.left);
    EXPECT_LE(menu.bottom, tools.top);
    EXPECT_LT(tools.bottom, status.top);
    EXPECT_EQ(status.bottom, inside.bottom);
    EXPECT_EQ(status.left, inside.left);
    EXPECT_EQ(status.right, inside.right);

    // The toolbar: the default list, eight commands and two separators, with text labels.
    EXPECT_NE(toolbar->AreTextLabels(), FALSE);
    const std::vector<UINT> defaults = {32987, 33012, 0, 33336, 32905, 33335, 0, 32906, 32907, 32939};
    std::vector<UINT> shown;
    std::vector<CRect> buttons;
    for (int i = 0; i < toolbar->GetCount(); ++i) {
        if (toolbar->GetButton(i)->IsVisible() == FALSE)
            continue;
        shown.push_back(toolbar->GetButton(i)->IsSeparator() != FALSE ? 0u : toolbar->GetItemID(i));
        CRect rect;
        toolbar->GetItemRect(i, &rect);
        buttons.push_back(ElementInFrame(*toolbar, rect, window));
    }
    EXPECT_EQ(shown, defaults);
    ASSERT_EQ(buttons.size(), defaults.size());
    for (std::size_t i = 1; i < buttons.size(); ++i) {
        EXPECT_LE(buttons[i - 1].right, buttons[i].left) << "one row, left to right, at " << i;
        EXPECT_EQ(buttons[i].top, buttons[0].top) << i;
    }

    // The status bar's extended elements from the right: the two panel buttons, a spacer, the nine
    // view-setting buttons, a spacer and the scope combo.
    ASSERT_EQ(statusBar.GetExCount(), 5);
    auto* panels = dynamic_cast<CMFCRibbonButtonsGroup*>(statusBar.GetExElement(4));
    auto* viewSettings = dynamic_cast<CMFCRibbonButtonsGroup*>(statusBar.GetExElement(2));
    ASSERT_NE(panels, nullptr);
    ASSERT_NE(viewSettings, nullptr);
    ASSERT_NE(dynamic_cast<CMFCRibbonSpacer*>(statusBar.GetExElement(3)), nullptr);
    ASSERT_NE(dynamic_cast<CMFCRibbonSpacer*>(statusBar.GetExElement(1)), nullptr);
    EXPECT_EQ(statusBar.GetExElement(0)->GetID(), static_cast<UINT>(ID_STATUSBAR_SCOPE));
    ASSERT_EQ(panels->GetCount(), 2);
    ASSERT_EQ(viewSettings->GetCount(), 9);
    std::vector<CRect> fromTheRight;
    for (int i = panels->GetCount() - 1; i >= 0; --i)
        fromTheRight.push_back(panels->GetButton(i)->GetRect());
    const CRect innerSpacer = statusBar.GetExElement(3)->GetRect();
    fromTheRight.push_back(innerSpacer);
    for (int i = viewSettings->GetCount() - 1; i >= 0; --i)
        fromTheRight.push_back(viewSettings->GetButton(i)->GetRect());
    const CRect outerSpacer = statusBar.GetExElement(1)->GetRect();
    fromTheRight.push_back(outerSpacer);
    const CRect scope = statusBar.GetExElement(0)->GetRect();
    fromTheRight.push_back(scope);
    CRect statusClient;
    statusBar.GetClientRect(&statusClient);
    EXPECT_LE(fromTheRight.front().right, statusClient.right);
    for (std::size_t i = 0; i < fromTheRight.size(); ++i) {
        EXPECT_FALSE(fromTheRight[i].IsRectEmpty()) << i;
        if (i > 0) {
            EXPECT_LE(fromTheRight[i].right, fromTheRight[i - 1].left) << "from the right, at " << i;
        }
    }
    EXPECT_EQ(innerSpacer.Width(), 6);
    EXPECT_EQ(outerSpacer.Width(), 8);

    // Pixel probes. The menu bar draws its item texts at the left and only its background at the
    // right end.
    const LONG menuRow = (menu.top + menu.bottom) / 2;
    const COLORREF menuBackground = PixelAt(window, {menu.right - 4, menuRow});
    EXPECT_TRUE(
        DrawsSomethingIn(window, {menu.left + 4, menu.top + 2, menu.left + 60, menu.bottom - 2}, menuBackground))
        << "the first menu texts";
    EXPECT_FALSE(
        DrawsSomethingIn(window, {menu.right - 200, menuRow - 2, menu.right - 2, menuRow + 2}, menuBackground));

    // The toolbar: beyond its last button only the background; every separator column draws its
    // line; every command draws its text label in the lower part of its button.
    const LONG toolsRow = (tools.top + tools.bottom) / 2;
    const COLORREF toolsBackground = PixelAt(window, {tools.right - 4, toolsRow});
    EXPECT_FALSE(
        DrawsSomethingIn(window, {buttons.back().right + 2, buttons.back().top, tools.right - 2, buttons.back().bottom},
                         toolsBackground))
        << "nothing after the last button";
    for (std::size_t i = 0; i < buttons.size(); ++i) {
        const CRect& button = buttons[i];
        if (defaults[i] == 0) {
            EXPECT_TRUE(
                DrawsSomethingIn(window, {button.left, button.top, button.right, button.bottom}, toolsBackground))
                << "the separator at " << i;
        } else {
            const CRect label{button.left + 2, button.bottom - 16, button.right - 2, button.bottom - 2};
            EXPECT_TRUE(DrawsSomethingIn(window, label, toolsBackground)) << "the text label of " << defaults[i];
        }
    }

    // The status bar: its empty left part and both spacers show only its background; the scope
    // combo draws its field.
    const LONG statusRow = (status.top + status.bottom) / 2;
    const COLORREF statusBackground = PixelAt(window, {status.left + 8, statusRow});
    const CRect scopeInFrame = ElementInFrame(statusBar, scope, window);
    EXPECT_FALSE(DrawsSomethingIn(window, {status.left + 4, statusRow - 3, scopeInFrame.left - 4, statusRow + 3},
                                  statusBackground))
        << "no mode text shown";
    for (const CRect& spacer : {innerSpacer, outerSpacer}) {
        const CRect probe = ElementInFrame(statusBar, spacer, window);
        EXPECT_FALSE(
            DrawsSomethingIn(window, {probe.left, statusRow - 3, probe.right, statusRow + 3}, statusBackground))
            << "a spacer at " << probe.left;
    }
    EXPECT_TRUE(DrawsSomethingIn(window, scopeInFrame, statusBackground)) << "the scope combo";
}

// With one external tool configured, the View menu's commands show the quick-access and the
// external-tools toolbars in the frame's top site for the quick bars (the tools panel offers no
// site of its own here): below the main toolbar, above the working area, each drawing its button.
class MainFrameQuickBarsScreenshot : public MainFrameBarsScreenshot {
protected:
    void SetUp() override
    {
        MainFrameBarsScreenshot::SetUp();
        std::filesystem::create_directories(m_folder);
        const std::wstring section = std::wstring(kExternalToolsSection) + L"\\Notes";
        ASSERT_TRUE(Profile::WriteString(section.c_str(), L"Command", L"notes %patientid%"));
        ASSERT_TRUE(Profile::WriteString(section.c_str(), L"Image",
                                         qvtest::WriteSolidPicture(m_folder / "notes.png", 16, 16).c_str()));
        CExternalToolsInstance::DeleteInstance();
    }
    void TearDown() override
    {
        MainFrameBarsScreenshot::TearDown();
        CExternalToolsInstance::DeleteInstance();
        Profile::DeleteSubKey(L"Settings", L"ExternalTools");
        std::filesystem::remove_all(m_folder);
    }
    const std::filesystem::path m_folder = qvtest::BesideThisProgram("main-frame-quick-bars");
};

TEST_F(MainFrameQuickBarsScreenshot, TheViewCommandsShowBothBarsInTheFramesTopQuickSite)
{
    CMainFrame* frame = CreateAndShowAsTheApplicationDoes();
    ASSERT_NE(frame, nullptr);
    const HWND window = frame->GetSafeHwnd();
    ASSERT_NE(frame->GetQuickAccessToolBar(), nullptr);
    ASSERT_NE(frame->GetExternalToolsBar(), nullptr);
    auto* quickAccess = dynamic_cast<CPane*>(GetBarsPaneServices().GetQuickAccessPane(*frame->GetQuickAccessToolBar()));
    CMFCToolBar* externalTools = GetBarsPaneServices().GetToolBarOf(*frame->GetExternalToolsBar());
    ASSERT_NE(quickAccess, nullptr);
    ASSERT_NE(externalTools, nullptr);

    // Both docked at once in the top site; the external-tools bar waits hidden for its command.
    for (CPane* bar : {quickAccess, static_cast<CPane*>(externalTools)}) {
        ASSERT_NE(bar->GetParentDockSite(), nullptr) << bar->GetControlName().c_str();
        EXPECT_NE(dynamic_cast<CQuickAccessMainDockSite*>(bar->GetParentDockSite()), nullptr);
        EXPECT_EQ(bar->GetParentDockSite()->GetDockSiteID(), frames::kQuickAccessMainTopSiteId);
    }
    EXPECT_NE(::IsWindowVisible(quickAccess->GetSafeHwnd()), FALSE);
    EXPECT_EQ(::IsWindowVisible(externalTools->GetSafeHwnd()), FALSE);

    // The quick-access command hides the bar and shows it again in its place; the external-tools
    // command shows that bar.
    frame->SendMessage(WM_COMMAND, ID_WINDOWS_CONTEXTBAR_SMALL);
    Redraw(*frame);
    EXPECT_EQ(::IsWindowVisible(quickAccess->GetSafeHwnd()), FALSE);
    frame->SendMessage(WM_COMMAND, ID_WINDOWS_CONTEXTBAR_SMALL);
    frame->SendMessage(WM_COMMAND, ID_VIEW_EXTERNAL_TOOLS);
    frame->RecalcLayout();
    Redraw(*frame);
    std::string error;
    EXPECT_TRUE(m_host->SaveWindowScreenshot(window, qvtest::BesideThisProgram("main-frame-quick-bars.png"), error))
        << error;
    ASSERT_NE(::IsWindowVisible(quickAccess->GetSafeHwnd()), FALSE);
    ASSERT_NE(::IsWindowVisible(externalTools->GetSafeHwnd()), FALSE);
    EXPECT_EQ(quickAccess->GetParentDockSite()->GetDockSiteID(), frames::kQuickAccessMainTopSiteId);
    EXPECT_EQ(externalTools->GetParentDockSite()->GetDockSiteID(), frames::kQuickAccessMainTopSiteId);

    const CRect mainToolbar = RectInFrame(frame->GetMainToolBar()->GetSafeHwnd(), window);
    const CRect workingArea = RectInFrame(frame->m_hWndMDIClient, window);
    for (CMFCToolBar* bar : {static_cast<CMFCToolBar*>(dynamic_cast<CMFCToolBar*>(quickAccess)), externalTools}) {
        ASSERT_NE(bar, nullptr);
        SCOPED_TRACE(bar->GetControlName().c_str());
        const CRect shown = RectInFrame(bar->GetSafeHwnd(), window);
        EXPECT_FALSE(shown.IsRectEmpty());
        EXPECT_GE(shown.top, mainToolbar.bottom) << "below the main toolbar";
        EXPECT_LE(shown.bottom, workingArea.top) << "above the working area";
        // Its first button draws more than the bar's background.
        ASSERT_GT(bar->GetCount(), 0);
        CRect button;
        bar->GetItemRect(0, &button);
        const CRect inFrame = ElementInFrame(*bar, button, window);
        const COLORREF background = PixelAt(window, {shown.right - 2, (shown.top + shown.bottom) / 2});
        EXPECT_TRUE(DrawsSomethingIn(window, inFrame, background));
    }
}
}
