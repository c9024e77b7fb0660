// The floating pane frame over the real tools panel of the main frame: the thumbnails bar dragged
// onto the panel's tab strip shows the Thumbnails tab and the highlight of that tab and the page
// area, and a release takes the bar into the page; leaving first hides the tab again; a double
// click on the caption puts a bar torn out of the panel back; with no pane under the pointer the
// smart-docking markers stand on the panel's side facing the working area.
#include "frames/docking/CGenericPaneFrameWnd.h"
#include "frames/docking/CImageThumbnailsBar.h"
#include "frames/docking/CSmartDockingHighlighterWndEx.h"
#include "platform/gdi/GdiHandle.h"
#include "platform/gdi/RegionFunctions.h"
#include "platform/mfc/docking/CSmartDockingGroupGuidesManager.h"
#include "platform/mfc/docking/CSmartDockingManager.h"
#include "platform/window/PaintFunctions.h"
#include "tests/TestProgramPaths.h"
#include "tests/platform/mfc/PaneDragInput.h"
#include "tests/toolspanel/pane/ToolsPaneScene.h"
#include "toolspanel/panel/CToolsTabCtrl.h"
#include "toolspanel/panel/CToolsThmbWnd.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace generic_pane_frame_over_panel_tests {

using qvtest::SteppedDrag;

// Gives the whole window in screen coordinates, borders and caption included, so results for
// different windows can be compared or subtracted directly.
CRect WindowRectOf(HWND window)
{
    CRect rect;
    ::GetWindowRect(window, &rect);
    return rect;
}

// The main frame at its first start, smart docking on, and its main thumbnails bar taken out of
// the panel's Thumbnails page and floating over the working area.
class FrameOverPanel : public panetest::ToolsPaneScene {
protected:
    // The base scene comes first, and the docking mode is set before the frame loads. A failed
    // ASSERT leaves this method at once, so the tests can rely on m_bar being set and floating.
    void SetUp() override
    {
        ToolsPaneScene::SetUp();
        CDockingManager::SetDockingMode(DT_SMART);
        ASSERT_TRUE(LoadFrame());
        LayOut();
        m_bar = m_frame->GetMainThumbnailsBar();
        ASSERT_NE(m_bar, nullptr);
        ASSERT_TRUE(m_bar->IsRecentlyDockedInTB()) << "the first start puts the palette in the panel";
        // Hands the palette back to the bar and hides the tab; the two asserts below pin that as
        // the state each test starts from.
        m_bar->UndockFromToolsPanel();
        ASSERT_NE(m_bar->GetPaletteWnd(), nullptr);
        ASSERT_FALSE(Panel()->IsThumbnailsPageVisible());
        ASSERT_TRUE(m_bar->FloatPane(CRect{700, 200, 900, 600}, DM_RECT));
        // Handles the messages that floating posted before the frame is looked up and its
        // visibility checked.
        qvtest::DrainQueue();
        ASSERT_NE(Floating(), nullptr);
        ASSERT_TRUE(Floating()->IsWindowVisible());
    }
    void TearDown() override
    {
        // The mode is a static setting of the docking manager and would carry over into later
        // tests of the same process.
        CDockingManager::SetDockingMode(DT_STANDARD);
        ToolsPaneScene::TearDown();
    }

    // Looks the frame up afresh on each call, because docking and floating the bar again may put
    // it into another frame. Null when the bar's parent is not a frame of this type, for instance
    // while it is docked.
    CGenericPaneFrameWnd* Floating() const
    {
        return dynamic_cast<CGenericPaneFrameWnd*>(m_bar->GetParentMiniFrame(TRUE));
    }
    // A screen point to grab the frame by: 60 pixels in from the left, half way down the caption.
    // With the frame's top at 200, a top border of 4 and a caption of 20, y is 200 + 4 + 10 = 214.
    // The bar must be floating, since the frame is used without a null check.
    POINT FloatingCaption() const
    {
        CGenericPaneFrameWnd* frame = Floating();
        const CRect rect = WindowRectOf(frame->GetSafeHwnd());
        CRect border;
        frame->CalcBorderSize(border);
        return POINT{rect.left + 60, rect.top + border.top + frame->GetCaptionHeight() / 2};
    }
    // A point of the panel's tab strip below its tabs.
    POINT OnTheStrip() const
    {
        // The point is 40 pixels above the strip's bottom, so it lies below the tabs only while
        // the strip is clearly longer than they are.
        const CRect strip = WindowRectOf(Panel()->GetTabCtrl()->GetSafeHwnd());
        return POINT{strip.CenterPoint().x, strip.bottom - 40};
    }
    // A point 500 pixels to the right of the tools pane at its mid-height, where neither the strip
    // nor the page is under the pointer.
    POINT Away() const
    {
        const CRect pane = WindowRectOf(Pane()->GetSafeHwnd());
        return POINT{pane.right + 500, pane.CenterPoint().y};
    }
    // Whether the palette lies in the Thumbnails page and the bar, marked, is hidden.
    bool PaletteInPage() const
    {
        // The palette has one holder at a time, so the page must have it and the bar must not. A
        // false answer tells only that one of the conditions fails; tests expecting false check
        // the bar's own state as well.
        const CToolsThmbWnd* page = Panel()->GetThumbnailsPage();
        return page != nullptr && page->GetPalette() != nullptr && m_bar->GetPaletteWnd() == nullptr &&
               m_bar->IsRecentlyDockedInTB() && !m_bar->IsVisible() && Panel()->IsThumbnailsPageVisible();
    }

    // Taken from the main frame in SetUp and not deleted here.
    CImageThumbnailsBar* m_bar = nullptr;
    qvtest::UserInput m_input;
};

TEST_F(FrameOverPanel, TheBarOverTheTabStripShowsTheTabWithTheHighlightOfTabAndPageAndDropsIntoThePage)
{
    // Kept from before the drop and used again after it: the frame is expected to be hidden by the
    // drop, not destroyed.
    CGenericPaneFrameWnd* floating = Floating();
    // Filled in by the check during the drag, so that the window's destruction can be tested once
    // the highlight object is gone. IsWindow is also false for null, so it is the count of checked
    // steps that shows the handle was really taken.
    HWND highlightWindow = nullptr;
    const auto highlightShown = [&] {
        // A failed ASSERT in here leaves only the lambda; the drag itself runs on to its release.
        ASSERT_TRUE(Panel()->IsThumbnailsPageVisible());
        CSmartDockingHighlighterWndEx* highlight = floating->GetDropHighlight();
        ASSERT_NE(highlight, nullptr);
        highlightWindow = highlight->GetSafeHwnd();
        const CRect dialog = WindowRectOf(Panel()->GetSafeHwnd());
        // The highlight window is as large as the whole dialog; its window region decides which
        // part of it shows.
        EXPECT_EQ(qvtest::RectText(WindowRectOf(highlightWindow)), qvtest::RectText(dialog));
        // The tab, and the page area cut where the strip begins, in the dialog's coordinates.
        const CRect tab = Panel()->GetThumbnailsTabRect();
        ASSERT_FALSE(tab.IsRectEmpty());
        // The page area comes in the dialog's client coordinates and is converted to the screen,
        // where the tab's rectangle already is.
        CRect area = Panel()->GetPageAreaRect();
        Panel()->ClientToScreen(&area);
        ASSERT_EQ(Panel()->GetTabPlacement(), CToolsTabCtrl::kTabsRight)
            << "docked left, the tabs face the working area";
        // Holds only for tabs on the right, hence the assert before it. An area from 10 to 260
        // with a tab starting at 240 is cut to 10 to 240.
        area.right = tab.left;
        // GetWindowRgn copies into a region that must already exist, so an empty one is made
        // first. It returns ERROR when the window has no region, which would mean an uncut
        // highlight.
        const platform::GdiHandle<HRGN> shape(CreateRectRgn(0, 0, 0, 0));
        ASSERT_NE(GetWindowRgn(highlightWindow, shape.Get()), ERROR);
        const platform::GdiHandle<HRGN> expected(CreateRectRgn(0, 0, 0, 0));
        // Window regions count from the window's top left corner, so the dialog's origin is
        // subtracted. With the dialog at (100, 50), a tab at (290, 60) starts at (190, 10) in the
        // region.
        const platform::GdiHandle<HRGN> tabPart(CreateRectRgn(tab.left - dialog.left, tab.top - dialog.top,
                                                              tab.right - dialog.left, tab.bottom - dialog.top));
        const platform::GdiHandle<HRGN> areaPart(CreateRectRgn(area.left - dialog.left, area.top - dialog.top,
                                                               area.right - dialog.left, area.bottom - dialog.top));
        CombineRgn(expected.Get(), tabPart.Get(), areaPart.Get(), RGN_OR);
        // Whatever lies in one and not the other.
        const platform::GdiHandle<HRGN> difference(CreateRectRgn(0, 0, 0, 0));
        // The XOR of two regions is empty exactly when they cover the same pixels, however each
        // was put together.
        EXPECT_EQ(CombineRgn(difference.Get(), shape.Get(), expected.Get(), RGN_XOR), NULLREGION);
        // The strip below the tab is left out.
        const POINT strip = OnTheStrip();
        EXPECT_FALSE(PtInRegion(shape.Get(), strip.x - dialog.left, strip.y - dialog.top));
        std::string error;
        // The picture is for looking at; the test checks only that it could be written.
        EXPECT_TRUE(m_screen->SaveScreenshot(qvtest::BesideThisProgram("tools-panel-thumbnails-drop.png"), error))
            << error;
    };
    // The first step has no check but is still counted, which is why two are expected below. The
    // release comes at the last point, here on the strip.
    SteppedDrag drag(m_input, {{Away(), {}}, {OnTheStrip(), highlightShown}});
    drag.Run(FloatingCaption());
    EXPECT_EQ(drag.Checked(), 2u);

    EXPECT_TRUE(PaletteInPage());
    EXPECT_FALSE(m_bar->IsTabbed()) << "not a tab of the tools pane";
    EXPECT_EQ(Panel()->GetTabCtrl()->GetSelectedPage(), frames::kThumbnailsToolsPage);
    EXPECT_FALSE(floating->IsWindowVisible());
    EXPECT_EQ(floating->GetDropHighlight(), nullptr);
    EXPECT_FALSE(::IsWindow(highlightWindow));
}

TEST_F(FrameOverPanel, MovingAwayFirstHidesTheTabShownForTheDrop)
{
    CGenericPaneFrameWnd* floating = Floating();
    SteppedDrag drag(m_input, {{OnTheStrip(),
                                [&] {
                                    EXPECT_TRUE(Panel()->IsThumbnailsPageVisible());
                                    EXPECT_NE(floating->GetDropHighlight(), nullptr);
                                }},
                               {Away(), [&] {
                                    EXPECT_FALSE(Panel()->IsThumbnailsPageVisible());
                                    EXPECT_EQ(floating->GetDropHighlight(), nullptr);
                                }}});
    // The release falls away from the panel, so the bar must end as SetUp left it: floating,
    // unmarked and with its own palette.
    drag.Run(FloatingCaption());
    EXPECT_EQ(drag.Checked(), 2u);
    EXPECT_TRUE(m_bar->IsFloating());
    EXPECT_NE(m_bar->GetPaletteWnd(), nullptr);
    EXPECT_FALSE(m_bar->IsRecentlyDockedInTB());
    EXPECT_FALSE(Panel()->IsThumbnailsPageVisible());
}

TEST_F(FrameOverPanel, ASecondThumbnailsBarNeverShowsTheTabOrTheHighlight)
{
    CImageThumbnailsBar* second = m_frame->CreateThumbnailsBar(true, false);
    ASSERT_NE(second, nullptr);
    ASSERT_FALSE(second->IsMainPalette());
    // The new bar may come up docked or floating; the drag needs it in a frame of its own.
    if (!second->IsFloating()) {
        ASSERT_TRUE(second->FloatPane(CRect{700, 200, 900, 600}, DM_RECT));
    }
    qvtest::DrainQueue();
    auto* floating = dynamic_cast<CGenericPaneFrameWnd*>(second->GetParentMiniFrame(TRUE));
    ASSERT_NE(floating, nullptr);
    const auto untouched = [&] {
        EXPECT_FALSE(Panel()->IsThumbnailsPageVisible());
        EXPECT_EQ(floating->GetDropHighlight(), nullptr);
    };
    // Asked as the library asks over the tools pane.
    EXPECT_FALSE(floating->OnShowPreDockingHint(OnTheStrip()));
    untouched();

    const CRect pane = WindowRectOf(Pane()->GetSafeHwnd());
    // The last step, and so the release, is on the tools pane's own caption, where the library may
    // dock the bar.
    const POINT paneCaption{pane.left + 40, pane.top + Pane()->GetCaptionHeight() / 2};
    const CRect frame = WindowRectOf(floating->GetSafeHwnd());
    CRect border;
    floating->CalcBorderSize(border);
    SteppedDrag drag(m_input, {{OnTheStrip(), untouched}, {paneCaption, untouched}});
    // The grab point is worked out here because FloatingCaption() speaks of the main bar's frame.
    drag.Run(POINT{frame.left + 60, frame.top + border.top + floating->GetCaptionHeight() / 2});
    EXPECT_EQ(drag.Checked(), 2u);
    // The library may have docked the bar, and its frame gone with that.
    EXPECT_FALSE(Panel()->IsThumbnailsPageVisible());
    EXPECT_FALSE(second->IsRecentlyDockedInTB());
    EXPECT_NE(m_bar->GetPaletteWnd(), nullptr) << "the main bar keeps its palette";
}

TEST_F(FrameOverPanel, AReleaseWithCtrlHeldLeavesTheBarFloatingAndHidesTheTab)
{
    const struct {
        const char* what;
        bool releasedAway;
    } cases[] = {
        {"Ctrl held on the strip, released away", true},
        {"Ctrl held, released on the strip", false},
    };
    // The keys go to the active window, and the drag reads them from its thread.
    m_frame->SetActiveWindow();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        CGenericPaneFrameWnd* floating = Floating();
        ASSERT_NE(floating, nullptr);
        const auto highlightShown = [&] {
            EXPECT_TRUE(Panel()->IsThumbnailsPageVisible());
            EXPECT_NE(floating->GetDropHighlight(), nullptr);
        };
        // A step's check runs as the next move is taken: Ctrl goes down before the second move.
        const POINT strip = OnTheStrip();
        // The bar reaches the strip without Ctrl, so the tab and highlight come up first. The
        // second point is one pixel further on, which gives a move made with Ctrl already down.
        std::vector<SteppedDrag::Step> steps{{strip, [&] { m_input.Key(VK_CONTROL, true); }},
                                             {POINT{strip.x + 1, strip.y}, highlightShown}};
        if (c.releasedAway)
            steps.push_back({Away(), [&] {
                                 // A negative value means the key is down as far as this thread's
                                 // handled input goes.
                                 EXPECT_TRUE(GetKeyState(VK_CONTROL) < 0);
                                 EXPECT_NE(floating->GetDropHighlight(), nullptr) << "Ctrl keeps the highlight";
                             }});
        SteppedDrag drag(m_input, steps);
        drag.Run(FloatingCaption());
        // Ctrl is let go only after Run has made the release, and before the next case, which must
        // begin without it.
        m_input.Key(VK_CONTROL, false);
        qvtest::DrainQueue();
        EXPECT_EQ(drag.Checked(), steps.size());
        EXPECT_FALSE(m_bar->IsRecentlyDockedInTB());
        EXPECT_NE(m_bar->GetPaletteWnd(), nullptr);
        EXPECT_FALSE(Panel()->IsThumbnailsPageVisible());
        EXPECT_EQ(floating->GetDropHighlight(), nullptr);
        EXPECT_TRUE(m_bar->IsFloating());
    }
}

TEST_F(FrameOverPanel, ADoubleClickPutsABarTornOutOfThePanelBackAndDocksAnyOtherAtItsLastPlace)
{
    const struct {
        const char* what;
        bool fromPanel;
    } cases[] = {
        {"floated from its place", false},
        {"torn out of the panel", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The first case ends with the bar docked, so it is floated again for the second.
        if (!m_bar->IsFloating()) {
            ASSERT_TRUE(m_bar->FloatPane(CRect{700, 200, 900, 600}, DM_RECT));
            qvtest::DrainQueue();
        }
        // Sets the mark directly instead of tearing the bar out of the panel, so the two cases
        // differ in nothing but this mark.
        m_bar->SetRecentlyDockedInTB(c.fromPanel);
        m_input.DoubleClick(FloatingCaption());
        qvtest::DrainQueue();
        EXPECT_EQ(PaletteInPage(), c.fromPanel);
        EXPECT_EQ(m_bar->IsDocked() != FALSE, !c.fromPanel);
    }
}

TEST_F(FrameOverPanel, WithNoPaneUnderThePointerTheMarkersStandOnThePanelsWorkingAreaSide)
{
    CSmartDockingManager* smart = m_frame->GetDockingManager()->GetSmartDockingManager();
    ASSERT_NE(smart, nullptr);
    CSmartDockingGroupGuidesManager* group = smart->GetCentralGroup();
    ASSERT_NE(group, nullptr);
    const CRect dialog = WindowRectOf(Panel()->GetSafeHwnd());
    // Doubling the dialog's width to the right puts the centre of the widened rectangle on the
    // dialog's right edge. A dialog from 0 to 300 becomes 0 to 600, and markers 100 wide stand
    // from 250 to 350.
    CRect widened = dialog;
    widened.right += dialog.Width();
    // Only the size is used, as the window has not been placed yet.
    const CRect size = WindowRectOf(group->GetWindow().GetSafeHwnd());
    const CRect expected{
        CPoint{(widened.left + widened.right - size.Width()) / 2, (widened.top + widened.bottom - size.Height()) / 2},
        size.Size()};
    // Beside the panel, off its right guide, and beyond the widened rectangle.
    const POINT beside{dialog.right + 60, dialog.CenterPoint().y + 150};
    const POINT beyond{widened.right + 40, dialog.CenterPoint().y + 150};
    const auto markers = [&] {
        ASSERT_TRUE(group->GetWindow().IsWindowVisible());
        EXPECT_EQ(qvtest::RectText(WindowRectOf(group->GetWindow().GetSafeHwnd())), qvtest::RectText(expected));
        std::string sides;
        // Builds one digit per central guide in the order left, right, top, bottom, so "0100"
        // means that the right guide alone is shown.
        for (int side = CSmartDockingManager::sdCLEFT; side <= CSmartDockingManager::sdCBOTTOM; ++side)
            sides += group->GetGuide(side)->IsVisible() ? '1' : '0';
        EXPECT_EQ(sides, "0100");
    };
    // Returning to the first point shows that the markers come back after being hidden, at the
    // same place.
    SteppedDrag drag(
        m_input,
        {{beside, markers}, {beyond, [&] { EXPECT_FALSE(group->GetWindow().IsWindowVisible()); }}, {beside, markers}});
    drag.Run(FloatingCaption());
    EXPECT_EQ(drag.Checked(), 3u);
    EXPECT_TRUE(m_bar->IsFloating()) << "released off the guides";
}

}
