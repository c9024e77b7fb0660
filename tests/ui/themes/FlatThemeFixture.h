#pragma once
// The flat theme installed on the test's own thread over a test style: VERSION 2007 with prefix
// "FT_", the menu-bar light gradient (the caption colour) and a status-bar background picture of
// two states, each one colour. A 400 x 300 frame at (100, 100) with the library's own frame
// implementation, optionally with a status bar; its non-client area is filled with kUntouched
// before the theme paints it, so a probe tells what the theme left alone.
#include "platform/display/DisplayHeadless.h"
#include "platform/gdi/RegionFunctions.h"
#include "platform/mfc/bars/CMFCPopupMenuBar.h"
#include "platform/mfc/bars/CMFCStatusBar.h"
#include "platform/mfc/core/ReplaceableClasses.h"
#include "platform/mfc/docking/CMFCCaptionButton.h"
#include "platform/mfc/frames/CFrameImpl.h"
#include "platform/mfc/frames/CFrameWndEx.h"
#include "platform/window/NonClientArea.h"
#include "platform/window/PaintFunctions.h"
#include "platform/window/WindowGeometry.h"
#include "tests/HeadlessScreen.h"
#include "tests/MessageQueue.h"
#include "tests/platform/mfc/DockingTestSupport.h"
#include "tests/platform/mfc/DrawingTestSupport.h"
#include "tests/platform/mfc/StyleModuleSupport.h"
#include "ui/themes/CVisualManagerFlat.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace flatthemetest {

inline constexpr COLORREF kUntouched = mfctest::kMagenta;
inline constexpr COLORREF kMenuBarLight = RGB(221, 232, 246);
inline constexpr COLORREF kStatusActive = RGB(20, 160, 60);
inline constexpr COLORREF kStatusInactive = RGB(160, 60, 20);
inline constexpr COLORREF kActiveBorder = RGB(26, 129, 216);
// The styled look's frame picture, one pixel wide on each side.
inline constexpr COLORREF kStyledBorder = RGB(90, 40, 90);

inline std::string FlatThemeStyle()
{
    mfctest::StyleTextBuilder style;
    style.Add("VERSION", "NUMBER", "2007").Add("VERSION", "ID_PREFIX", "FT_");
    style.Add("BARS/MENUBAR", "GradientLight", mfctest::StyleColourText(kMenuBarLight))
        .Add("BARS/STATUSBAR/BACK", "SIZE", "4, 4")
        .Add("BARS/STATUSBAR/BACK", "CORNERS", "1, 1, 1, 1")
        .Add("MAINWND/BORDER", "SIZE", "3, 3")
        .Add("MAINWND/BORDER", "CORNERS", "1, 1, 1, 1")
        .Add("MAINWND/BORDER", "SIDES", "1, 1, 1, 1");
    return style.Text();
}

inline mfctest::StylePictures FlatThemePictures()
{
    return {
        {L"FT_IDB_OFFICE2007_STATUSBAR_BACK",
         striptest::PngOf(4, 8,
                          [](int, int y) { return mfctest::OpaqueArgb(y < 4 ? kStatusActive : kStatusInactive); })},
        {L"FT_IDB_OFFICE2007_MAINBORDER",
         striptest::PngOf(3, 6, [](int, int) { return mfctest::OpaqueArgb(kStyledBorder); })},
    };
}

class FlatThemeFrame : public mfctest::StyleTest {
protected:
    void SetUp() override
    {
        StyleTest::SetUp();
        m_host = qvtest::UseHeadlessScreen();
        ASSERT_TRUE(m_host);
        qvtest::UseLibraryDockingClasses();
    }
    void TearDown() override
    {
        CloseFrame();
        CMFCVisualManager::SetDefaultManager(nullptr);
        qvtest::DrainQueue();
        StyleTest::TearDown();
    }

    // The thread's flat theme, reading the test style.
    CVisualManagerFlat* UseFlatTheme()
    {
        CMFCVisualManager::SetDefaultManager(nullptr);
        m_module.SelectBlue();
        CMFCVisualManager::SetDefaultManager(&CVisualManagerFlat::kRuntimeClass);
        auto* manager = dynamic_cast<CVisualManagerFlat*>(CMFCVisualManager::GetInstance());
        EXPECT_TRUE(manager != nullptr && manager->IsStyleLoaded());
        return manager;
    }

    void MakeFrame(bool withStatusBar = false)
    {
        m_frame = new CFrameWndEx;
        ASSERT_TRUE(
            m_frame->Create(nullptr, L"Flat theme", WS_OVERLAPPEDWINDOW | WS_VISIBLE, RECT{100, 100, 500, 400}));
        if (withStatusBar) {
            m_statusBar = std::make_unique<CMFCStatusBar>();
            ASSERT_TRUE(m_statusBar->Create(m_frame));
            m_frame->RecalcLayout();
        }
        m_frame->SetActiveWindow();
        qvtest::DrainQueue();
    }
    void CloseFrame()
    {
        if (m_frame != nullptr && IsWindow(m_frame->m_hWnd))
            m_frame->DestroyWindow();
        m_frame = nullptr;
        m_statusBar.reset();
        qvtest::DrainQueue();
    }

    CSize WindowSize() const
    {
        CRect window;
        m_frame->GetWindowRect(&window);
        return window.Size();
    }
    // The status bar in window coordinates; empty without one.
    CRect StatusBarInWindow() const
    {
        if (m_statusBar == nullptr)
            return {};
        CRect window;
        m_frame->GetWindowRect(&window);
        CRect bar;
        m_statusBar->GetWindowRect(&bar);
        bar.OffsetRect(-window.left, -window.top);
        return bar;
    }

    // The whole window filled with kUntouched, then the theme's non-client painting.
    void PaintNonClient()
    {
        const HDC dc = GetWindowDC(m_frame->m_hWnd);
        const CSize size = WindowSize();
        mfctest::FillSolid(dc, RECT{0, 0, size.cx, size.cy}, kUntouched);
        ReleaseDC(m_frame->m_hWnd, dc);
        std::vector<CMFCCaptionButton*> buttons;
        for (const LRESULT hit : {HTCLOSE, HTMAXBUTTON, HTMINBUTTON})
            if (CMFCCaptionButton* button = m_frame->GetFrameImpl()->FindCaptionButton(static_cast<UINT>(hit)))
                buttons.push_back(button);
        EXPECT_TRUE(CMFCVisualManager::GetInstance()->OnNcPaint(m_frame, buttons, CRect()));
    }
    static bool InRegion(HRGN region, int x, int y)
    {
        const HRGN pixel = CreateRectRgn(x, y, x + 1, y + 1);
        const int kind = CombineRgn(pixel, pixel, region, RGN_AND);
        DeleteObject(pixel);
        return kind != NULLREGION && kind != ERROR;
    }
    COLORREF At(POINT point) const { return mfctest::BackBufferPixel(m_frame->m_hWnd, point); }

    // A popup menu's bar filled flat: the menu light, the gutter (one wider than the bar's) in
    // the bar background, no separator line beside it.
    static void ExpectFlatPopupMenu(CVisualManagerFlat& manager)
    {
        CMFCPopupMenuBar bar;
        const int gutter = bar.GetGutterWidth() + 1;
        ASSERT_LT(gutter, 100);
        ASSERT_NE(manager.GetMenuLightColor(), manager.GetBarBackgroundColor());
        mfctest::SurfaceDC target(120, 40, kUntouched);
        const CRect client(0, 0, 120, 40);
        manager.OnFillBarBackground(&target.dc, &bar, client, client);
        target.ExpectProbes({
            {0, 0, manager.GetBarBackgroundColor()},
            {gutter - 1, 39, manager.GetBarBackgroundColor()},
            {gutter, 20, manager.GetMenuLightColor()},
            {gutter + 1, 20, manager.GetMenuLightColor()},
            {119, 39, manager.GetMenuLightColor()},
        });
        // Without its side bar the menu is one colour.
        bar.m_bDisableSideBarInXPMode = TRUE;
        mfctest::SurfaceDC plain(120, 40, kUntouched);
        manager.OnFillBarBackground(&plain.dc, &bar, client, client);
        plain.ExpectProbes({{0, 0, manager.GetMenuLightColor()}, {119, 39, manager.GetMenuLightColor()}});
    }

    std::shared_ptr<platform::DisplayHeadless> m_host;
    mfctest::StyleModule m_module{FlatThemeStyle(), FlatThemePictures()};
    CFrameWndEx* m_frame = nullptr;
    std::unique_ptr<CMFCStatusBar> m_statusBar;
};

}
