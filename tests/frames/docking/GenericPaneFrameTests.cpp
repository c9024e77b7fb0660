// The flat floating frame with a fake tools panel: the thumbnails bar dragged onto the panel's
// caption, the Thumbnails tab and the highlight shown over the tab and the page area, the drop
// into the page and the tab hidden again when the drag leaves or is cancelled; the sides the
// tools pane shares; the smart-docking markers on the panel's side; the double click on the
// caption; the border at whole scales, the border style, the shadows and their resizing, and the
// close button with its accessible place.
#include "app/automation/AccessiblePaneFacts.h"
#include "frames/docking/CGenericPaneFrameWnd.h"
#include "frames/docking/CSmartDockingHighlighterWndEx.h"
#include "platform/access/Variant.h"
#include "platform/gdi/GdiHandle.h"
#include "platform/gdi/RegionFunctions.h"
#include "platform/mfc/bars/CMFCToolBar.h"
#include "platform/mfc/core/ReplaceableClasses.h"
#include "platform/mfc/docking/CSmartDockingGroupGuidesManager.h"
#include "platform/mfc/docking/CSmartDockingInfo.h"
#include "platform/mfc/docking/CSmartDockingManager.h"
#include "platform/window/HookFunctions.h"
#include "platform/window/InputFunctions.h"
#include "platform/window/PaintFunctions.h"
#include "platform/window/WindowFunctions.h"
#include "settings/GeneralSwitchSettings.h"
#include "tests/TestProgramPaths.h"
#include "tests/frames/docking/ThumbnailsBarFakes.h"
#include "tests/platform/mfc/PaneDragInput.h"
#include "tests/ui/controls/InterfaceScale.h"
#include "ui/dialogs/CFlatWindowShadow.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace generic_pane_frame_tests {

using qvtest::SteppedDrag;
using thumbnailstest::ThumbnailsBarTest;
using Side = CFlatWindowShadowOwner::ShadowSide;

// The width of the fake panel's tab strip.
constexpr int kTabStrip = 22;

CRect WindowRectOf(HWND window)
{
    CRect rect;
    ::GetWindowRect(window, &rect);
    return rect;
}

// Records the messages of one window that come through its thread's queue (posted, not sent).
class PostedMessages {
public:
    explicit PostedMessages(HWND window) : m_window(window)
    {
        s_current = this;
        m_hook = SetWindowsHookExW(WH_GETMESSAGE, &PostedMessages::Hook, nullptr, GetCurrentThreadId());
    }
    ~PostedMessages()
    {
        UnhookWindowsHookEx(m_hook);
        s_current = nullptr;
    }
    PostedMessages(const PostedMessages&) = delete;
    PostedMessages& operator=(const PostedMessages&) = delete;

    int Count(UINT message) const
    {
        int count = 0;
        for (const UINT seen : m_seen)
            count += seen == message ? 1 : 0;
        return count;
    }

private:
    static LRESULT Hook(int code, WPARAM wParam, LPARAM lParam)
    {
        const auto* message = reinterpret_cast<const MSG*>(lParam);
        if (s_current != nullptr && code >= 0 && wParam == PM_REMOVE && message != nullptr &&
            message->hwnd == s_current->m_window)
            s_current->m_seen.push_back(message->message);
        return CallNextHookEx(nullptr, code, wParam, lParam);
    }

    HWND m_window;
    HHOOK m_hook = nullptr;
    std::vector<UINT> m_seen;
    inline static PostedMessages* s_current = nullptr;
};

// The frame services of the viewer (smart docking of its own, the close-button query of the
// accessible panes), smart docking on, and the fake tools panel docked at the left taking the
// main thumbnails bar, with its tab strip along its right edge and the Thumbnails tab at the
// strip's top.
class GenericPaneFrame : public ThumbnailsBarTest {
protected:
    void SetUp() override
    {
        ThumbnailsBarTest::SetUp();
        frames::RegisterFrameServices();
        CDockingManager::SetDockingMode(DT_SMART);
        ASSERT_TRUE(Settings::GetFlatWindow());
        ASSERT_EQ(Settings::GetFlatWindowBorderSize(), 1);
    }
    void TearDown() override
    {
        CDockingManager::SetDockingMode(DT_STANDARD);
        ThumbnailsBarTest::TearDown();
        SetReplaceableClass(ReplaceableClass::SmartDocking, nullptr);
        CSmartDockingInfo::Get().m_bIsAlphaMarkers = FALSE;
        RegisterPaneFrameCloseButtonQuery(nullptr);
        platform::ResetInputState();
    }

    // A main frame with the panel at the left and the main bar floating at `floating`.
    void MakeScene(const CRect& floating = CRect{300, 120, 500, 420})
    {
        ASSERT_NE(MakeFrame(), nullptr);
        m_tools->acceptsMainBar = true;
        CRect client;
        m_tools->GetClientRect(&client);
        m_tools->thumbnailsTab = CRect{client.right - kTabStrip, 2, client.right, 2 + kTabStrip};
        m_tools->pageArea = CRect{0, 1, client.right, client.bottom - 1};
        ASSERT_TRUE(m_bar->FloatPane(floating, DM_RECT));
        qvtest::DrainQueue();
        ASSERT_NE(Floating(), nullptr);
    }
    CGenericPaneFrameWnd* Floating() const
    {
        return dynamic_cast<CGenericPaneFrameWnd*>(m_bar->GetParentMiniFrame(TRUE));
    }
    POINT FloatingCaption() const { return CaptionOf(Floating()); }
    static POINT CaptionOf(CGenericPaneFrameWnd* frame)
    {
        const CRect rect = WindowRectOf(frame->GetSafeHwnd());
        CRect border;
        frame->CalcBorderSize(border);
        return POINT{rect.left + 60, rect.top + border.top + frame->GetCaptionHeight() / 2};
    }
    POINT ToolsCaption() const
    {
        const CRect rect = WindowRectOf(m_tools->GetSafeHwnd());
        return POINT{rect.left + 40, rect.top + m_tools->GetCaptionHeight() / 2};
    }
    // A point of the working area, far from every pane.
    POINT Away() const
    {
        const CRect rect = WindowRectOf(m_tools->GetSafeHwnd());
        return POINT{rect.right + 250, rect.CenterPoint().y + 60};
    }
    // `toolBar` made in the scene's frame and floating in a frame of this class at `place`.
    CGenericPaneFrameWnd* FloatToolBar(CMFCToolBar& toolBar, const CRect& place)
    {
        EXPECT_TRUE(toolBar.CreateEx(m_tools->frame, TBSTYLE_FLAT, WS_CHILD | WS_VISIBLE | CBRS_ALIGN_TOP,
                                     CRect(1, 1, 1, 1), AFX_IDW_TOOLBAR + 5));
        toolBar.m_pMiniFrameRTC = &CGenericPaneFrameWnd::kRuntimeClass;
        toolBar.EnableDocking(CBRS_ALIGN_ANY);
        EXPECT_TRUE(toolBar.FloatPane(place, DM_RECT));
        qvtest::DrainQueue();
        return dynamic_cast<CGenericPaneFrameWnd*>(toolBar.GetParentMiniFrame(TRUE));
    }
    CSmartDockingManager* Smart() const { return m_tools->frame->GetDockingManager()->GetSmartDockingManager(); }

    qvtest::UserInput m_input;
};

TEST_F(GenericPaneFrame, TheBarDraggedOntoThePanelsCaptionShowsTheTabAndTheHighlightOfTabAndPageAndDropsIntoThePage)
{
    MakeScene();
    CGenericPaneFrameWnd* floating = Floating();
    ASSERT_GT(m_tools->GetCaptionHeight(), 0);
    const CRect panel = WindowRectOf(m_tools->GetSafeHwnd());
    CRect tab = m_tools->thumbnailsTab;
    m_tools->ClientToScreen(&tab);
    CRect page = m_tools->pageArea;
    m_tools->ClientToScreen(&page);

    HWND highlightWindow = nullptr;
    const auto highlightShown = [&] {
        EXPECT_TRUE(m_tools->pageShown) << "the Thumbnails tab shows for the drop";
        EXPECT_FALSE(m_tools->pageSelected);
        CSmartDockingHighlighterWndEx* highlight = floating->GetDropHighlight();
        ASSERT_NE(highlight, nullptr);
        EXPECT_TRUE(::IsWindowVisible(highlight->GetSafeHwnd()));
        EXPECT_EQ(qvtest::RectText(WindowRectOf(highlight->GetSafeHwnd())), qvtest::RectText(panel));
        EXPECT_EQ(::GetWindow(highlight->GetSafeHwnd(), GW_OWNER), m_tools->frame->GetSafeHwnd());
        const platform::GdiHandle<HRGN> shape(CreateRectRgn(0, 0, 0, 0));
        ASSERT_EQ(GetWindowRgn(highlight->GetSafeHwnd(), shape.Get()), COMPLEXREGION);
        // Screen probes, tested in the highlight's coordinates: the tab, the page area up to the
        // strip, and the strip below the tab, which is left out.
        const struct {
            const char* what;
            POINT at;
            bool inside;
        } probes[] = {
            {"the tab's corner", {tab.left, tab.top}, true},
            {"the tab's last pixel", {tab.right - 1, tab.bottom - 1}, true},
            {"the page's corner", {page.left, page.top}, true},
            {"the page beside the strip", {tab.left - 1, page.bottom - 1}, true},
            {"the strip below the tab", {tab.left, tab.bottom}, false},
            {"the caption above the page", {page.left + 5, page.top - 1}, false},
        };
        for (const auto& probe : probes) {
            SCOPED_TRACE(probe.what);
            EXPECT_EQ(PtInRegion(shape.Get(), probe.at.x - panel.left, probe.at.y - panel.top) != FALSE, probe.inside);
        }
        highlightWindow = highlight->GetSafeHwnd();
        EXPECT_NE(m_bar->GetPaletteWnd(), nullptr) << "nothing moves before the release";
    };
    bool looked = false;
    SteppedDrag drag(
        m_input,
        {{Away(), {}},
         {ToolsCaption(), [&] {
              looked = true;
              highlightShown();
              std::string error;
              EXPECT_TRUE(m_host->SaveScreenshot(qvtest::BesideThisProgram("thumbnails-drop-highlight.png"), error))
                  << error;
          }}});
    drag.Run(FloatingCaption());
    EXPECT_TRUE(looked);
    EXPECT_EQ(drag.Checked(), 2u);

    EXPECT_TRUE(PaletteInPage());
    EXPECT_TRUE(m_bar->IsRecentlyDockedInTB());
    EXPECT_TRUE(m_tools->pageSelected) << "the page the bar went into is selected";
    EXPECT_TRUE(m_bar->IsFloating()) << "not docked onto the panel as a tab";
    EXPECT_FALSE(floating->IsWindowVisible()) << "the frame goes with its only pane";
    EXPECT_EQ(floating->GetDropHighlight(), nullptr);
    EXPECT_FALSE(::IsWindow(highlightWindow)) << "the highlight's window goes with the drop";
}

TEST_F(GenericPaneFrame, LeavingThePanelOrCancellingTheDragHidesTheTabAgainAndTheBarStaysFloating)
{
    MakeScene();
    CGenericPaneFrameWnd* floating = Floating();
    const auto tabShown = [&] {
        EXPECT_TRUE(m_tools->pageShown);
        EXPECT_NE(floating->GetDropHighlight(), nullptr);
    };
    const auto tabGone = [&] {
        EXPECT_FALSE(m_tools->pageShown);
        EXPECT_EQ(floating->GetDropHighlight(), nullptr);
    };
    {
        SCOPED_TRACE("moved away before the release");
        SteppedDrag drag(m_input, {{ToolsCaption(), tabShown}, {Away(), tabGone}});
        drag.Run(FloatingCaption());
        EXPECT_EQ(drag.Checked(), 2u);
        EXPECT_TRUE(m_bar->IsFloating());
        EXPECT_NE(m_bar->GetPaletteWnd(), nullptr);
        EXPECT_FALSE(m_bar->IsRecentlyDockedInTB());
        EXPECT_TRUE(floating->IsWindowVisible());
    }
    {
        SCOPED_TRACE("Esc on the caption");
        const POINT onCaption = ToolsCaption();
        const POINT stillOnCaption{onCaption.x + 1, onCaption.y};
        SteppedDrag drag(m_input, {{onCaption,
                                    [&] {
                                        tabShown();
                                        m_input.Key(VK_ESCAPE, true);
                                    }},
                                   {stillOnCaption, tabGone}});
        drag.Run(FloatingCaption());
        EXPECT_EQ(drag.Checked(), 2u);
        tabGone();
        EXPECT_TRUE(m_bar->IsFloating());
        EXPECT_NE(m_bar->GetPaletteWnd(), nullptr);
        m_input.Key(VK_ESCAPE, false);
    }
    {
        SCOPED_TRACE("the frame cancelled");
        SteppedDrag drag(m_input, {{ToolsCaption(),
                                    [&] {
                                        tabShown();
                                        floating->SendMessage(WM_CANCELMODE);
                                        tabGone();
                                    }},
                                   {Away(), {}}});
        drag.Run(FloatingCaption());
        EXPECT_TRUE(m_bar->IsFloating());
        EXPECT_NE(m_bar->GetPaletteWnd(), nullptr);
    }
}

// Refuses, while it lives, every owned tool popup the thread makes (the drop highlight's kind).
class RefusedToolPopups {
public:
    RefusedToolPopups() { m_hook = SetWindowsHookExW(WH_CBT, &RefusedToolPopups::Hook, nullptr, GetCurrentThreadId()); }
    ~RefusedToolPopups() { UnhookWindowsHookEx(m_hook); }
    RefusedToolPopups(const RefusedToolPopups&) = delete;
    RefusedToolPopups& operator=(const RefusedToolPopups&) = delete;

private:
    static LRESULT Hook(int code, WPARAM wParam, LPARAM lParam)
    {
        if (code == HCBT_CREATEWND) {
            const CREATESTRUCTW* create = reinterpret_cast<const CBT_CREATEWNDW*>(lParam)->lpcs;
            if ((create->dwExStyle & WS_EX_TOOLWINDOW) != 0 && (create->style & WS_POPUP) != 0)
                return 1;
        }
        return CallNextHookEx(nullptr, code, wParam, lParam);
    }

    HHOOK m_hook = nullptr;
};

TEST_F(GenericPaneFrame, AHighlightThatCannotBeMadeLeavesTheTabHidden)
{
    MakeScene();
    CGenericPaneFrameWnd* floating = Floating();
    std::optional<RefusedToolPopups> refused;
    bool looked = false;
    SteppedDrag drag(m_input, {{Away(), [&] { refused.emplace(); }}, {ToolsCaption(), [&] {
                                                                          looked = true;
                                                                          EXPECT_FALSE(m_tools->pageShown);
                                                                          EXPECT_EQ(floating->GetDropHighlight(),
                                                                                    nullptr);
                                                                          refused.reset();
                                                                      }}});
    drag.Run(FloatingCaption());
    EXPECT_TRUE(looked);
    EXPECT_FALSE(m_tools->pageShown);
    EXPECT_EQ(m_tools->held, nullptr) << "no drop without a highlight";
}

TEST_F(GenericPaneFrame, TheMarkersBesideThePanelAreForAPaneThatCanDockOnItsSide)
{
    const struct {
        const char* what;
        DWORD barSides;
        bool offered;
    } cases[] = {
        {"any side", CBRS_ALIGN_ANY, true},
        {"left only", CBRS_ALIGN_LEFT, false},
        {"right only", CBRS_ALIGN_RIGHT, true},
        {"top and bottom only", CBRS_ALIGN_TOP | CBRS_ALIGN_BOTTOM, false},
    };
    MakeScene(CRect{260, 300, 460, 600});
    m_tools->tabPlacement = frames::kToolsTabsRight;
    const CRect panel = WindowRectOf(m_tools->GetSafeHwnd());
    const CPoint near{panel.right + 30, panel.CenterPoint().y};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        m_bar->EnableDocking(c.barSides);
        CRect place{1, 2, 3, 4};
        DWORD alignment = CBRS_ALIGN_TOP;
        CDockablePane* target = Floating()->GetCentralGroupTarget(near, place, alignment);
        EXPECT_EQ(target == m_tools.get(), c.offered);
        if (c.offered) {
            EXPECT_EQ(alignment, static_cast<DWORD>(CBRS_ALIGN_RIGHT));
        } else {
            EXPECT_EQ(target, nullptr);
            EXPECT_EQ(alignment, static_cast<DWORD>(CBRS_ALIGN_TOP)) << "the pane's own sides are left alone";
            EXPECT_EQ(qvtest::RectText(place), qvtest::RectText(CRect{1, 2, 3, 4}));
        }
    }
}

TEST_F(GenericPaneFrame, ThePanelTakesTheBarOnlyWhenTheyShareADockingSide)
{
    const struct {
        const char* what;
        DWORD panelSides;
        DWORD barSides;
        bool accepts;
        bool offered;
    } cases[] = {
        {"both any side", CBRS_ALIGN_ANY, CBRS_ALIGN_ANY, true, true},
        {"left and right against any", CBRS_ALIGN_LEFT | CBRS_ALIGN_RIGHT, CBRS_ALIGN_ANY, true, true},
        {"left and right against top and bottom", CBRS_ALIGN_LEFT | CBRS_ALIGN_RIGHT,
         CBRS_ALIGN_TOP | CBRS_ALIGN_BOTTOM, true, false},
        {"a panel that takes no bar", CBRS_ALIGN_ANY, CBRS_ALIGN_ANY, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        MakeScene();
        m_tools->acceptsMainBar = c.accepts;
        m_tools->EnableDocking(c.panelSides);
        m_bar->EnableDocking(c.barSides);
        CGenericPaneFrameWnd* floating = Floating();
        bool looked = false;
        SteppedDrag drag(m_input, {{ToolsCaption(), [&] {
                                        looked = true;
                                        EXPECT_EQ(m_tools->pageShown, c.offered);
                                        EXPECT_EQ(floating->GetDropHighlight() != nullptr, c.offered);
                                    }}});
        drag.Run(FloatingCaption());
        EXPECT_TRUE(looked);
        EXPECT_EQ(PaletteInPage(), c.offered);
        EXPECT_FALSE(m_bar->IsTabbed()) << "never a tab of the panel";
        GiveBackPalette();
        m_tools->frame->DestroyWindow();
        qvtest::DrainQueue();
        m_frames.clear();
    }
}

TEST_F(GenericPaneFrame, WithNoPaneUnderThePointerTheMarkersStandOnThePanelsSideFacingItsTabs)
{
    const struct {
        const char* what;
        DWORD dockedAt;
        int tabPlacement;
        const char* sides; // left, right, top, bottom
        int guide;
    } cases[] = {
        {"docked left, tabs right", CBRS_ALIGN_LEFT, frames::kToolsTabsRight, "0100", CSmartDockingManager::sdCRIGHT},
        {"docked right, tabs left", CBRS_ALIGN_RIGHT, frames::kToolsTabsLeft, "1000", CSmartDockingManager::sdCLEFT},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        MakeScene(CRect{260, 300, 460, 600});
        if (c.dockedAt != CBRS_ALIGN_LEFT) {
            m_tools->UndockPane();
            ASSERT_TRUE(m_tools->DockToFrameWindow(c.dockedAt));
            m_tools->frame->RecalcLayout();
            qvtest::DrainQueue();
        }
        m_tools->tabPlacement = c.tabPlacement;
        const CRect panel = WindowRectOf(m_tools->GetSafeHwnd());
        CRect widened = panel;
        if (c.tabPlacement == frames::kToolsTabsRight)
            widened.right += panel.Width();
        else
            widened.left -= panel.Width();
        // Beside the panel over the working area (on the group's side guide, which stands on
        // the panel's edge), and beyond the widened rectangle.
        const int inside = c.tabPlacement == frames::kToolsTabsRight ? panel.right + 30 : panel.left - 30;
        const int beyond = c.tabPlacement == frames::kToolsTabsRight ? widened.right + 30 : widened.left - 30;
        const POINT near{inside, panel.CenterPoint().y};
        const POINT far{beyond, panel.CenterPoint().y};
        CSmartDockingManager* smart = Smart();
        ASSERT_NE(smart, nullptr);
        CSmartDockingGroupGuidesManager* group = smart->GetCentralGroup();
        ASSERT_NE(group, nullptr);
        const CRect size = WindowRectOf(group->GetWindow().GetSafeHwnd());
        const CRect expected{CPoint{(widened.left + widened.right - size.Width()) / 2,
                                    (widened.top + widened.bottom - size.Height()) / 2},
                             size.Size()};
        const auto markersBesideThePanel = [&] {
            ASSERT_TRUE(group->GetWindow().IsWindowVisible());
            EXPECT_EQ(qvtest::RectText(WindowRectOf(group->GetWindow().GetSafeHwnd())), qvtest::RectText(expected));
            std::string sides;
            for (int side = CSmartDockingManager::sdCLEFT; side <= CSmartDockingManager::sdCBOTTOM; ++side)
                sides += group->GetGuide(side)->IsVisible() ? '1' : '0';
            EXPECT_EQ(sides, c.sides);
        };
        SteppedDrag drag(m_input, {{near, markersBesideThePanel},
                                   {far, [&] { EXPECT_FALSE(group->GetWindow().IsWindowVisible()); }},
                                   {near, [&] {
                                        markersBesideThePanel();
                                        EXPECT_EQ(smart->GetHighlightedGuideNo(), c.guide);
                                    }}});
        drag.Run(FloatingCaption());
        EXPECT_EQ(drag.Checked(), 3u);
        // Released on the guide: docked beside the panel, on the side its tabs face.
        ASSERT_TRUE(m_bar->IsDocked());
        const CRect bar = WindowRectOf(m_bar->GetSafeHwnd());
        const CRect after = WindowRectOf(m_tools->GetSafeHwnd());
        if (c.tabPlacement == frames::kToolsTabsRight)
            EXPECT_GE(bar.left, after.right);
        else
            EXPECT_LE(bar.right, after.left);
        GiveBackPalette();
        m_tools->frame->DestroyWindow();
        qvtest::DrainQueue();
        m_frames.clear();
    }
}

TEST_F(GenericPaneFrame, ADoubleClickOnTheCaptionPutsABarFromThePanelBackAndDocksAnyOtherWhereItLay)
{
    const struct {
        const char* what;
        bool fromPanel;
    } cases[] = {
        {"torn out of the panel", true},
        {"floated from its edge", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        MakeScene();
        m_bar->SetRecentlyDockedInTB(c.fromPanel);
        m_input.DoubleClick(FloatingCaption());
        qvtest::DrainQueue();
        EXPECT_EQ(PaletteInPage(), c.fromPanel);
        EXPECT_EQ(m_bar->IsDocked() != FALSE, !c.fromPanel);
        if (!c.fromPanel) {
            EXPECT_EQ(m_bar->GetCurrentAlignment(), static_cast<DWORD>(CBRS_ALIGN_RIGHT)) << "its last place";
        }
        GiveBackPalette();
        m_tools->frame->DestroyWindow();
        qvtest::DrainQueue();
        m_frames.clear();
    }
}

TEST_F(GenericPaneFrame, ADoubleClickOnTheCaptionOfAnyOtherPaneDocksItWhereItLay)
{
    MakeScene();
    CDockablePane plain;
    plain.m_pMiniFrameRTC = &CGenericPaneFrameWnd::kRuntimeClass;
    ASSERT_TRUE(plain.Create(L"Plain", m_tools->frame, RECT{0, 0, 150, 200}, TRUE, 906,
                             WS_CHILD | WS_VISIBLE | CBRS_LEFT, AFX_CBRS_REGULAR_TABS,
                             AFX_CBRS_FLOAT | AFX_CBRS_RESIZE));
    plain.EnableDocking(CBRS_ALIGN_ANY);
    ASSERT_TRUE(m_tools->frame->DockPane(&plain));
    m_tools->frame->RecalcLayout();
    qvtest::DrainQueue();
    ASSERT_TRUE(plain.IsDocked());
    const DWORD dockedAt = plain.GetCurrentAlignment();
    ASSERT_TRUE(plain.FloatPane(CRect{600, 150, 760, 400}, DM_RECT));
    qvtest::DrainQueue();
    auto* frame = dynamic_cast<CGenericPaneFrameWnd*>(plain.GetParentMiniFrame(TRUE));
    ASSERT_NE(frame, nullptr);

    m_input.DoubleClick(CaptionOf(frame));
    qvtest::DrainQueue();
    EXPECT_TRUE(plain.IsDocked());
    EXPECT_EQ(plain.GetCurrentAlignment(), dockedAt) << "its last place";
    EXPECT_FALSE(m_tools->pageShown);
    EXPECT_TRUE(m_bar->IsFloating()) << "the thumbnails bar is left alone";
    plain.DestroyWindow();
}

TEST_F(GenericPaneFrame, TheBorderIsTheFlatSizeTimesTheWholeScaleAndTheLibrarysThreeStays)
{
    MakeScene();
    CGenericPaneFrameWnd* floating = Floating();
    CGenericPaneFrameWnd empty;
    CMFCToolBar toolBar;
    CGenericPaneFrameWnd* toolFrame = FloatToolBar(toolBar, CRect{520, 80, 620, 130});
    ASSERT_NE(toolFrame, nullptr);
    const struct {
        double scale;
        CGenericPaneFrameWnd* frame;
        int width;
    } cases[] = {
        {1.0, floating, 1}, {1.5, floating, 1}, // the factor is truncated
        {2.0, floating, 2}, {2.75, floating, 2},
        {2.0, &empty, 3},   {2.0, toolFrame, 3}, // an empty frame and a toolbar's keep the library's narrow border
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.scale);
        const uitest::InterfaceScale scale(c.scale);
        CRect border;
        c.frame->CalcBorderSize(border);
        EXPECT_EQ(border, CRect(c.width, c.width, c.width, c.width));
    }
    toolBar.DestroyWindow();
}

TEST_F(GenericPaneFrame, ItsWindowLosesTheBorderStyleAndItsShadowsFollowItsVisibility)
{
    ASSERT_NE(MakeFrame(), nullptr);
    auto* frame = new CGenericPaneFrameWnd;
    frame->m_bAutoDelete = TRUE;
    ASSERT_TRUE(frame->CreateEx(0, L"Loose", WS_POPUP | WS_BORDER, CRect{200, 150, 400, 350}, m_tools->frame));
    EXPECT_EQ(frame->GetStyle() & WS_BORDER, 0U);
    EXPECT_EQ(frame->GetShadow(Side::Left), nullptr) << "no shadow before it shows";

    frame->ShowWindow(SW_SHOWNOACTIVATE);
    const CFlatWindowShadow* left = frame->GetShadow(Side::Left);
    ASSERT_NE(left, nullptr);
    EXPECT_TRUE(::IsWindowVisible(left->GetSafeHwnd()));
    EXPECT_EQ(WindowRectOf(left->GetSafeHwnd()).right, 200);
    frame->SetWindowPos(nullptr, 250, 150, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    EXPECT_EQ(WindowRectOf(left->GetSafeHwnd()).right, 250) << "moved with the frame";
    frame->ShowWindow(SW_HIDE);
    for (const Side side : {Side::Left, Side::Top, Side::Right, Side::Bottom}) {
        SCOPED_TRACE(static_cast<int>(side));
        EXPECT_FALSE(::IsWindowVisible(frame->GetShadow(side)->GetSafeHwnd()));
    }
    frame->ShowWindow(SW_SHOWNOACTIVATE);
    const HWND shadow = left->GetSafeHwnd();
    frame->DestroyWindow();
    EXPECT_FALSE(::IsWindow(shadow)) << "the shadows go with the frame";
}

TEST_F(GenericPaneFrame, AFloatingToolbarsShadowsDoNotResizeItWhereAPanesDo)
{
    MakeScene();
    CMFCToolBar toolBar;
    CGenericPaneFrameWnd* toolFrame = FloatToolBar(toolBar, CRect{520, 80, 620, 130});
    ASSERT_NE(toolFrame, nullptr);

    const struct {
        const char* what;
        CGenericPaneFrameWnd* frame;
        bool resizes;
    } cases[] = {
        {"the toolbar's frame", toolFrame, false},
        {"the thumbnails bar's frame", Floating(), true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(c.frame->GetResizeHitCode(HTLEFT), c.resizes ? static_cast<UINT>(HTLEFT) : 0U);
        EXPECT_EQ(c.frame->GetResizeHitCode(HTBOTTOMRIGHT), c.resizes ? static_cast<UINT>(HTBOTTOMRIGHT) : 0U);
        const CFlatWindowShadow* shadow = c.frame->GetShadow(Side::Left);
        ASSERT_NE(shadow, nullptr);
        ASSERT_TRUE(::IsWindowVisible(shadow->GetSafeHwnd()));
        const CRect before = WindowRectOf(c.frame->GetSafeHwnd());
        const CRect onShadow = WindowRectOf(shadow->GetSafeHwnd());
        const POINT from{onShadow.CenterPoint().x, before.CenterPoint().y};
        // Each step is served before the next: the press gives the frame the capture, which
        // then takes the move and the release.
        m_input.Move(from);
        m_input.Press(from);
        qvtest::DrainQueue();
        EXPECT_EQ(c.frame->IsResizing(), c.resizes);
        m_input.Move(POINT{from.x - 40, from.y});
        qvtest::DrainQueue();
        m_input.Release(POINT{from.x - 40, from.y});
        qvtest::DrainQueue();
        CRect after = WindowRectOf(c.frame->GetSafeHwnd());
        EXPECT_EQ(after.left, c.resizes ? before.left - 40 : before.left);
        EXPECT_EQ(after.right, before.right);
        EXPECT_FALSE(c.frame->IsResizing());
    }
    toolBar.DestroyWindow();
}

TEST_F(GenericPaneFrame, TheCloseButtonPostsCloseToThePaneAndIsWhereTheAccessiblePaneReportsIt)
{
    MakeScene();
    CImageThumbnailsBar* further = m_tools->frame->CreateThumbnailsBar(false, false);
    ASSERT_NE(further, nullptr);
    ASSERT_TRUE(further->CanBeClosed());
    ASSERT_TRUE(further->FloatPane(CRect{420, 60, 620, 360}, DM_RECT));
    qvtest::DrainQueue();
    auto* floating = dynamic_cast<CGenericPaneFrameWnd*>(further->GetParentMiniFrame(TRUE));
    ASSERT_NE(floating, nullptr);
    CRect close;
    ASSERT_TRUE(CGenericPaneFrameWnd::GetCaptionButtonRect(floating, HTCLOSE, close));
    CRect none;
    EXPECT_FALSE(CGenericPaneFrameWnd::GetCaptionButtonRect(m_tools.get(), HTCLOSE, none)) << "no floating frame";
    EXPECT_FALSE(CGenericPaneFrameWnd::GetCaptionButtonRect(floating, HTMAXBUTTON, none)) << "no such button";
    // The accessible panes read the same button through the query the frame services register.
    const std::optional<RECT> reported = GetPaneFrameCloseButton(floating);
    ASSERT_TRUE(reported.has_value());
    EXPECT_EQ(qvtest::RectText(*reported), qvtest::RectText(close));
    EXPECT_FALSE(GetPaneFrameCloseButton(m_tools.get()).has_value());

    const CRect window = WindowRectOf(floating->GetSafeHwnd());
    CRect onScreen = close;
    onScreen.OffsetRect(window.left, window.top);
    const HWND barWindow = further->GetSafeHwnd();
    PostedMessages posted(barWindow);
    m_input.Move(onScreen.CenterPoint());
    m_input.Press(onScreen.CenterPoint());
    qvtest::DrainQueue();
    m_input.Release(onScreen.CenterPoint());
    qvtest::DrainQueue();
    EXPECT_EQ(posted.Count(WM_CLOSE), 1);
    // A further bar closed by the user goes, and its frame with it.
    EXPECT_FALSE(::IsWindow(barWindow));
}

}
