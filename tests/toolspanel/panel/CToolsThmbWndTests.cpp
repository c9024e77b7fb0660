// The Thumbnails page of the real tools panel in the application's main frame on a headless
// screen, with the main thumbnails bar and the thumbnails' own palette showing two open studies: the page takes the bar's palette once,
// keeps it while hidden and fills itself with it; it gives it back to the bar, or lets it go
// with itself when the bar holds another; the tab strip's detach floats the bar under the
// cursor holding the palette and lets the held button drag it on; automation clients read the
// page and select it.
#include "frames/docking/CGenericPaneFrameWnd.h"
#include "frames/docking/CImageThumbnailsBar.h"
#include "frames/neighbours/ThumbnailPalettes.h"
#include "platform/access/Accessible.h"
#include "platform/window/InputFunctions.h"
#include "tests/platform/mfc/PaneDragInput.h"
#include "tests/toolspanel/panel/OpenSampleStudies.h"
#include "tests/toolspanel/pane/ToolsPaneScene.h"
#include "toolspanel/panel/CToolsTabCtrl.h"
#include "thumbnails/ThumbnailServices.h"
#include "thumbnails/windows/CThumbnailPaletteWnd.h"
#include "toolspanel/panel/CToolsThmbWnd.h"

#include <gtest/gtest.h>

#include <string>

namespace thumbnails_page_tests {

using P = CToolsGenericDlg;

CRect WindowRectOf(HWND window)
{
    CRect rect;
    ::GetWindowRect(window, &rect);
    return rect;
}

// The thumbnails' own answers, counting the palette's moves into a page.
class CountingPalettes final : public thumbnails::PaletteServices {
public:
    CImageThumbnailsBar::OwnedPalette MoveToToolsPage(CThumbnailPaletteWnd& palette, CWnd& page) override
    {
        ++movesToPage;
        return thumbnails::PaletteServices::MoveToToolsPage(palette, page);
    }
    int movesToPage = 0;
};

// The main frame at its first start, which puts the palette into the Thumbnails page, with two
// studies open in it.
class ThumbnailsPage : public panetest::ToolsPaneScene {
protected:
    void SetUp() override
    {
        ToolsPaneScene::SetUp();
        CDockingManager::SetDockingMode(DT_SMART);
        ASSERT_TRUE(LoadFrame());
        LayOut();
        m_bar = m_frame->GetMainThumbnailsBar();
        ASSERT_NE(m_bar, nullptr);
        ASSERT_NE(Page(), nullptr);
        m_studies.Open();
        auto* palette = dynamic_cast<CThumbnailPaletteWnd*>(Page()->GetPalette());
        ASSERT_NE(palette, nullptr);
        GetThumbnailPaletteServices().UpdateStudies(*palette, false);
        ASSERT_TRUE(m_studies.ShownBy(*palette));
    }
    void TearDown() override
    {
        CDockingManager::SetDockingMode(DT_STANDARD);
        ToolsPaneScene::TearDown();
    }

    CToolsThmbWnd* Page() const { return Panel()->GetThumbnailsPage(); }
    CWnd* BarsPaletteWindow() const
    {
        CThumbnailPaletteWnd* palette = m_bar->GetPaletteWnd();
        return palette != nullptr ? GetThumbnailPaletteServices().GetWindowOf(*palette) : nullptr;
    }
    // The palette lies in the bar, the bar docked and shown, the page empty.
    void PutThePaletteInTheBar()
    {
        m_bar->UndockFromToolsPanel();
        qvtest::DrainQueue();
        ASSERT_FALSE(Page()->HasPalette());
        ASSERT_NE(BarsPaletteWindow(), nullptr);
        ASSERT_FALSE(m_bar->IsRecentlyDockedInTB());
    }
    // Whether the palette window lies in the page, filling it, with the bar empty and marked.
    ::testing::AssertionResult HostedInThePage(CWnd* palette) const
    {
        if (!Page()->HasPalette() || Page()->GetPalette() != palette)
            return ::testing::AssertionFailure() << "the page does not host it";
        if (palette->GetParent() != Page())
            return ::testing::AssertionFailure() << "not the page's child";
        if (m_bar->GetPaletteWnd() != nullptr || !m_bar->IsRecentlyDockedInTB())
            return ::testing::AssertionFailure() << "the bar still holds a palette or is not marked";
        CRect page;
        Page()->GetClientRect(&page);
        CRect rect;
        palette->GetClientRect(&rect);
        if (rect.Size() != page.Size())
            return ::testing::AssertionFailure() << "palette " << rect.Width() << "x" << rect.Height() << ", page "
                                                 << page.Width() << "x" << page.Height();
        return ShowsTheStudies(palette);
    }
    // The palette keeps its studies' blocks through every move.
    ::testing::AssertionResult ShowsTheStudies(CWnd* palette) const
    {
        auto* thumbnails = dynamic_cast<CThumbnailPaletteWnd*>(palette);
        if (thumbnails == nullptr)
            return ::testing::AssertionFailure() << "not the thumbnails' palette";
        return m_studies.ShownBy(*thumbnails);
    }
    ::testing::AssertionResult BackInTheBar(CWnd* palette) const
    {
        if (Page()->HasPalette())
            return ::testing::AssertionFailure() << "the page still hosts one";
        if (BarsPaletteWindow() != palette || palette->GetParent() != m_bar)
            return ::testing::AssertionFailure() << "the bar does not hold it as its child";
        if (m_bar->IsRecentlyDockedInTB())
            return ::testing::AssertionFailure() << "the bar is still marked";
        return ShowsTheStudies(palette);
    }
    LRESULT Detach() { return Page()->SendMessage(CToolsThmbWnd::DetachMessage(), 0, 0); }
    // The user presses on the selected Thumbnails tab, drags it out of the strip and lets go.
    void DragTheThumbnailsTabOut()
    {
        Panel()->SelectThumbnailsPage();
        qvtest::DrainQueue();
        CToolsTabCtrl& strip = *Panel()->GetTabCtrl();
        ASSERT_TRUE(strip.HasTab(P::kThumbnailsPage));
        CRect tab = strip.GetTabRect(P::kThumbnailsPage);
        strip.ClientToScreen(&tab);
        const POINT pressed = tab.CenterPoint();
        m_input.Move(pressed);
        m_input.Press(pressed);
        qvtest::DrainQueue();
        const POINT out{WindowRectOf(strip.GetSafeHwnd()).right + 200, pressed.y + 60};
        m_input.Move(out);
        qvtest::DrainQueue();
        m_input.Release(out);
        qvtest::DrainQueue();
    }
    CGenericPaneFrameWnd* Floating() const
    {
        return dynamic_cast<CGenericPaneFrameWnd*>(m_bar->GetParentMiniFrame(TRUE));
    }

    // Made before the frame, whose bar makes and deletes its palette through them.
    toolstest::OpenSampleStudies m_studies;
    CountingPalettes m_palettes;
    const app::ServiceOverride<ThumbnailPaletteServices> m_realPalettes = OverrideThumbnailPaletteServices(m_palettes);
    CImageThumbnailsBar* m_bar = nullptr;
    qvtest::UserInput m_input;
};

TEST_F(ThumbnailsPage, ThePageHostsThePaletteFillingItAndFollowingItsSize)
{
    wchar_t className[64] = {};
    ::GetClassNameW(Page()->GetSafeHwnd(), className, 64);
    EXPECT_NE(std::wstring(className), L"");
    EXPECT_EQ(Page()->GetDlgCtrlID(), 1);
    CWnd* palette = Page()->GetPalette();
    ASSERT_NE(palette, nullptr) << "the first start puts the palette into the page";
    EXPECT_TRUE(HostedInThePage(palette));

    Page()->SetWindowPos(nullptr, 0, 0, 170, 420, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    CRect rect;
    palette->GetWindowRect(&rect);
    Page()->ScreenToClient(&rect);
    EXPECT_EQ(qvtest::RectText(rect), "0,0,170,420");
    // The palette covers the page: its background is never erased.
    EXPECT_EQ(Page()->SendMessage(WM_ERASEBKGND, 0, 0), 1);
}

TEST_F(ThumbnailsPage, ShowingTwiceTakesThePaletteOnceAndHidingKeepsIt)
{
    ASSERT_NO_FATAL_FAILURE(PutThePaletteInTheBar());
    CWnd* palette = BarsPaletteWindow();
    m_palettes.movesToPage = 0;
    Page()->ShowWindow(SW_HIDE);
    Page()->ShowWindow(SW_SHOW);
    EXPECT_TRUE(HostedInThePage(palette));
    EXPECT_EQ(m_palettes.movesToPage, 1);
    Page()->ShowWindow(SW_HIDE);
    EXPECT_TRUE(HostedInThePage(palette)) << "hiding keeps it";
    Page()->ShowWindow(SW_SHOW);
    EXPECT_TRUE(HostedInThePage(palette));
    EXPECT_TRUE(Page()->AttachPalette()) << "one hosted already";
    EXPECT_TRUE(HostedInThePage(palette));
    EXPECT_EQ(m_palettes.movesToPage, 1) << "taken once";

    EXPECT_TRUE(Page()->ReleasePalette());
    EXPECT_TRUE(BackInTheBar(palette));
    EXPECT_TRUE(Page()->ReleasePalette()) << "nothing to give back";
    EXPECT_TRUE(BackInTheBar(palette));
    // A second show notice while the page is still shown takes nothing: the page takes the
    // palette only as it comes into view.
    Page()->SendMessage(WM_SHOWWINDOW, TRUE, 0);
    EXPECT_EQ(m_palettes.movesToPage, 1);
    EXPECT_TRUE(BackInTheBar(palette));
}

TEST_F(ThumbnailsPage, ABarHoldingAnotherPaletteLeavesTheHostedOneInThePage)
{
    CWnd* palette = Page()->GetPalette();
    ASSERT_NE(palette, nullptr);
    m_bar->SetPaletteWnd(CImageThumbnailsBar::OwnedPalette(GetThumbnailPaletteServices().CreatePalette(*m_bar, false)));
    CWnd* other = BarsPaletteWindow();
    ASSERT_NE(other, nullptr);
    EXPECT_FALSE(Page()->ReleasePalette());
    EXPECT_EQ(Page()->GetPalette(), palette);
    EXPECT_EQ(palette->GetParent(), Page());
    EXPECT_EQ(BarsPaletteWindow(), other);

    // Nor does a detach tear the thumbnails out: the bar stays where it is with its own palette
    // and the Thumbnails tab comes back, selected, with the hosted palette in its page.
    EXPECT_EQ(Detach(), 0);
    EXPECT_FALSE(m_bar->IsFloating());
    EXPECT_EQ(Page()->GetPalette(), palette);
    EXPECT_EQ(BarsPaletteWindow(), other);
    ASSERT_NO_FATAL_FAILURE(DragTheThumbnailsTabOut());
    CToolsTabCtrl& strip = *Panel()->GetTabCtrl();
    EXPECT_TRUE(strip.HasTab(P::kThumbnailsPage));
    EXPECT_EQ(strip.GetSelectedPage(), P::kThumbnailsPage);
    EXPECT_FALSE(m_bar->IsFloating());
    EXPECT_EQ(Page()->GetPalette(), palette);
    EXPECT_EQ(palette->GetParent(), Page());
}

TEST_F(ThumbnailsPage, ADestroyedPageGivesThePaletteBackOrLetsItGoWhenTheBarHoldsAnother)
{
    for (const bool barHoldsAnother : {false, true}) {
        SCOPED_TRACE(barHoldsAnother ? "the bar holds another" : "the bar is empty");
        ASSERT_NO_FATAL_FAILURE(PutThePaletteInTheBar());
        CWnd* palette = BarsPaletteWindow();
        CToolsThmbWnd page;
        ASSERT_TRUE(page.Create(WS_CHILD | WS_VISIBLE, CRect(0, 0, 150, 300), Panel(), 77));
        EXPECT_TRUE(page.AttachPalette());
        ASSERT_EQ(page.GetPalette(), palette);
        const HWND paletteWindow = palette->GetSafeHwnd();
        CWnd* other = nullptr;
        if (barHoldsAnother) {
            m_bar->SetPaletteWnd(
                CImageThumbnailsBar::OwnedPalette(GetThumbnailPaletteServices().CreatePalette(*m_bar, false)));
            other = BarsPaletteWindow();
        }
        page.DestroyWindow();
        EXPECT_FALSE(page.HasPalette());
        if (barHoldsAnother) {
            EXPECT_EQ(::IsWindow(paletteWindow), FALSE) << "the hosted palette went with the page";
            EXPECT_EQ(BarsPaletteWindow(), other);
        } else {
            EXPECT_TRUE(BackInTheBar(palette));
        }
    }
}

TEST_F(ThumbnailsPage, TheDetachFloatsTheBarUnderTheCursorWithThePaletteAndTheHeldButtonDragsIt)
{
    CWnd* palette = Page()->GetPalette();
    ASSERT_NE(palette, nullptr);
    ASSERT_FALSE(m_bar->IsFloating());
    // The user pressed on the Thumbnails tab and drags it out of the strip, the button held.
    const CRect strip = WindowRectOf(Panel()->GetTabCtrl()->GetSafeHwnd());
    const POINT pressed{strip.CenterPoint().x, strip.top + 10};
    m_input.Move(pressed);
    m_input.Press(pressed);
    qvtest::DrainQueue();
    ReleaseCapture();
    ASSERT_LT(::GetKeyState(VK_LBUTTON), 0);
    const POINT out{pressed.x + 300, pressed.y + 100};
    const POINT further{out.x + 40, out.y + 25};

    // Each move goes in once the drag has taken the one before, so that none is folded into the
    // next.
    CRect atOut;
    bool observed = false;
    qvtest::DragObserver observer;
    observer.moveNumber = 1;
    observer.atMove = [&] {
        observer.moveNumber = 1;
        observer.atMove = [&] {
            atOut = WindowRectOf(Floating()->GetSafeHwnd());
            m_input.Move(further);
            m_input.Release(further);
        };
        m_input.Move(POINT{out.x + 20, out.y + 10});
    };
    observer.beforeRelease = [&] {
        observed = true;
        CGenericPaneFrameWnd* floating = Floating();
        ASSERT_NE(floating, nullptr);
        EXPECT_TRUE(m_bar->IsFloating());
        EXPECT_TRUE(floating->IsWindowVisible());
        EXPECT_EQ(GetCapture(), floating->GetSafeHwnd());
        EXPECT_TRUE(BackInTheBar(palette));
        const CRect now = WindowRectOf(floating->GetSafeHwnd());
        EXPECT_EQ(now.TopLeft() - atOut.TopLeft(), CSize(further.x - out.x, further.y - out.y))
            << "it follows the pointer";
    };
    m_input.Move(out);
    EXPECT_EQ(Detach(), 1);
    EXPECT_TRUE(observed);
    EXPECT_EQ(GetCapture(), nullptr);
    EXPECT_TRUE(m_bar->IsFloating());
    EXPECT_TRUE(BackInTheBar(palette));
    EXPECT_EQ(palette->GetParent(), m_bar);
}

TEST_F(ThumbnailsPage, TheThumbnailsTabDraggedOutOfTheStripFloatsTheBarThatFollowsTheHeldButton)
{
    CWnd* palette = Page()->GetPalette();
    ASSERT_NE(palette, nullptr);
    Panel()->SelectThumbnailsPage();
    qvtest::DrainQueue();
    CToolsTabCtrl& strip = *Panel()->GetTabCtrl();
    ASSERT_TRUE(strip.HasTab(P::kThumbnailsPage));
    CRect tab = strip.GetTabRect(P::kThumbnailsPage);
    strip.ClientToScreen(&tab);
    const POINT pressed = tab.CenterPoint();
    m_input.Move(pressed);
    m_input.Press(pressed);
    qvtest::DrainQueue();

    // Out of the strip the tab leaves it, and the floating bar takes over the held button: each
    // move goes in once the one before is taken.
    const CRect stripRect = WindowRectOf(strip.GetSafeHwnd());
    const POINT out{stripRect.right + 200, pressed.y + 60};
    const POINT further{out.x + 30, out.y + 20};
    const POINT last{further.x + 25, further.y + 35};
    CRect atFurther;
    bool observed = false;
    qvtest::DragObserver observer;
    observer.moveNumber = 1;
    observer.atMove = [&] {
        observer.moveNumber = 1;
        observer.atMove = [&] {
            observer.moveNumber = 1;
            observer.atMove = [&] {
                ASSERT_NE(Floating(), nullptr);
                atFurther = WindowRectOf(Floating()->GetSafeHwnd());
                m_input.Release(last);
            };
            m_input.Move(last);
        };
        m_input.Move(further);
    };
    observer.beforeRelease = [&] {
        observed = true;
        ASSERT_NE(Floating(), nullptr);
        EXPECT_EQ(GetCapture(), Floating()->GetSafeHwnd());
        EXPECT_TRUE(BackInTheBar(palette));
        EXPECT_FALSE(strip.HasTab(P::kThumbnailsPage)) << "the tab is gone";
        EXPECT_EQ(WindowRectOf(Floating()->GetSafeHwnd()).TopLeft() - atFurther.TopLeft(),
                  CSize(last.x - further.x, last.y - further.y));
    };
    m_input.Move(out);
    qvtest::DrainQueue();
    EXPECT_TRUE(observed);
    EXPECT_EQ(GetCapture(), nullptr);
    ASSERT_TRUE(m_bar->IsFloating());
    EXPECT_TRUE(Floating()->IsWindowVisible());
    EXPECT_TRUE(BackInTheBar(palette));
    EXPECT_FALSE(Panel()->IsThumbnailsPageVisible());
    EXPECT_NE(strip.GetSelectedPage(), P::kThumbnailsPage);
}

TEST_F(ThumbnailsPage, ADetachWithoutAHeldButtonLeavesTheBarUnderTheCursor)
{
    CWnd* palette = Page()->GetPalette();
    ASSERT_NE(palette, nullptr);
    const POINT cursor{900, 300};
    m_input.Move(cursor);
    qvtest::DrainQueue();
    ASSERT_GE(::GetKeyState(VK_LBUTTON), 0);
    EXPECT_EQ(Detach(), 1);
    CGenericPaneFrameWnd* floating = Floating();
    ASSERT_NE(floating, nullptr);
    EXPECT_TRUE(floating->IsWindowVisible());
    EXPECT_EQ(GetCapture(), nullptr) << "no drag";
    CRect client;
    floating->GetClientRect(&client);
    const CRect frame = WindowRectOf(floating->GetSafeHwnd());
    EXPECT_EQ(frame.left, cursor.x - client.Width() / 2);
    EXPECT_EQ(frame.top, cursor.y - CToolsThmbWnd::kDetachGripOffset);
    EXPECT_TRUE(BackInTheBar(palette));
}

TEST_F(ThumbnailsPage, WithoutAMainFrameOrItsThumbnailsBarTheDetachAnswersNothingDetached)
{
    CWnd* palette = Page()->GetPalette();
    ASSERT_NE(palette, nullptr);
    m_application.m_pMainWnd = nullptr;
    EXPECT_EQ(Detach(), 0);
    m_application.m_pMainWnd = m_frame;
    EXPECT_TRUE(HostedInThePage(palette));
    EXPECT_FALSE(m_bar->IsFloating());

    // The bar goes while the palette lies in the page: the page keeps it, and goes with it.
    const HWND paletteWindow = palette->GetSafeHwnd();
    m_bar->DestroyWindow();
    m_bar = nullptr;
    qvtest::DrainQueue();
    ASSERT_EQ(m_frame->GetMainThumbnailsBar(), nullptr);
    EXPECT_EQ(Detach(), 0);
    EXPECT_EQ(Page()->GetPalette(), palette);
    EXPECT_FALSE(Page()->ReleasePalette()) << "no bar to take it";
    EXPECT_EQ(Page()->GetPalette(), palette);
    // Dragged out of the strip, the Thumbnails tab comes back selected, its page holding on.
    ASSERT_NO_FATAL_FAILURE(DragTheThumbnailsTabOut());
    EXPECT_TRUE(Panel()->GetTabCtrl()->HasTab(P::kThumbnailsPage));
    EXPECT_EQ(Panel()->GetTabCtrl()->GetSelectedPage(), P::kThumbnailsPage);
    EXPECT_EQ(Page()->GetPalette(), palette);
    Page()->DestroyWindow();
    EXPECT_EQ(::IsWindow(paletteWindow), FALSE);
}

TEST_F(ThumbnailsPage, AutomationReadsThePageAndItsPaletteAndSelectsIt)
{
    const platform::ComRef<IAccessible> object = toolstest::ClientObjectOf(Page()->GetSafeHwnd());
    ASSERT_TRUE(object);
    EXPECT_EQ(toolstest::ReadAccessibleText(*object.Get(), &IAccessible::get_accName).text, L"ToolsTab.Thumbnails");
    LONG count = 0;
    ASSERT_EQ(object->get_accChildCount(&count), S_OK);
    EXPECT_EQ(count, 1) << "the hosted palette";
    IDispatch* child = nullptr;
    EXPECT_EQ(object->get_accChild(platform::VariantOfLong(1), &child), S_OK);
    EXPECT_NE(child, nullptr);
    if (child != nullptr)
        child->Release();

    VARIANT text{};
    text.vt = VT_BSTR;
    EXPECT_EQ(object->accSelect(SELFLAG_TAKESELECTION, text), E_INVALIDARG);
    EXPECT_EQ(object->accSelect(SELFLAG_TAKESELECTION, platform::VariantOfLong(2)), E_INVALIDARG);

    // The palette in the panel with its tab hidden: selecting shows and selects the tab.
    Panel()->GetTabCtrl()->HidePage(P::kThumbnailsPage);
    ASSERT_FALSE(Panel()->IsThumbnailsPageVisible());
    EXPECT_EQ(object->accSelect(SELFLAG_TAKEFOCUS, platform::VariantOfLong(CHILDID_SELF)), S_OK);
    EXPECT_FALSE(Panel()->IsThumbnailsPageVisible()) << "without the take-selection flag nothing happens";
    EXPECT_EQ(object->accSelect(SELFLAG_TAKESELECTION, platform::VariantOfLong(CHILDID_SELF)), S_OK);
    EXPECT_TRUE(Panel()->IsThumbnailsPageVisible());
    EXPECT_EQ(Panel()->GetTabCtrl()->GetSelectedPage(), P::kThumbnailsPage);

    // The palette in its bar: selecting moves the thumbnails into the panel first.
    ASSERT_NO_FATAL_FAILURE(PutThePaletteInTheBar());
    CWnd* palette = BarsPaletteWindow();
    ASSERT_EQ(object->get_accChildCount(&count), S_OK);
    EXPECT_EQ(count, 0);
    ASSERT_FALSE(Panel()->IsThumbnailsPageVisible());
    EXPECT_EQ(object->accSelect(SELFLAG_TAKESELECTION, platform::VariantOfLong(CHILDID_SELF)), S_OK);
    qvtest::DrainQueue();
    EXPECT_TRUE(HostedInThePage(palette));
    EXPECT_TRUE(Panel()->IsThumbnailsPageVisible());
    EXPECT_EQ(Panel()->GetTabCtrl()->GetSelectedPage(), P::kThumbnailsPage);
}

}
