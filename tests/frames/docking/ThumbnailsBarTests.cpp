// The thumbnails bar: the sizes it keeps for its palette, the arrangement it tells it, what it
// erases, the forwarded message, the palette's moves into the tools panel and back (first start,
// the stored mark, the pane menu, unpinning), and which frames let it close or auto-hide.
#include "frames/docking/CQuenryDockingManager.h"
#include "platform/display/SystemInformation.h"
#include "platform/gdi/BitmapFunctions.h"
#include "platform/gdi/DeviceContextFunctions.h"
#include "platform/gdi/GdiObjects.h"
#include "platform/mfc/core/CArchive.h"
#include "platform/mfc/core/CGlobalData.h"
#include "platform/mfc/core/CMemFile.h"
#include "platform/mfc/core/CMenu.h"
#include "platform/mfc/docking/CMFCAutoHideBar.h"
#include "platform/window/SystemMetrics.h"
#include "platform/window/WindowPaint.h"
#include "settings/Profile.h"
#include "tests/TestProgramPaths.h"
#include "tests/frames/docking/ThumbnailsBarFakes.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace thumbnails_bar_tests {

using thumbnailstest::FakeOf;
using thumbnailstest::FakePalette;
using thumbnailstest::kBlockFrame;
using thumbnailstest::ThumbnailsBarTest;

// With T = 64 and scale 1: two thumbnails of int(64 + 2) across.
constexpr int kAcross = 132;
// SetUp deletes the matching subkey before each case. Change the path here and there together, or
// a mark saved by one case decides where the palette lies in the next.
constexpr wchar_t kProfile[] = L"Tests\\ThumbnailsBar\\";
// For a load that must find nothing, so no case may save under it.
constexpr wchar_t kNothingStored[] = L"Tests\\ThumbnailsBarNothingStored\\";
// The frame's control identifier of its main bar.
constexpr UINT kMainBarId = 1000;

// The expected width when the blocks lie one under the other. With a 17 pixel scroll bar it is 17
// + 132 + 7 = 156. The scroll bar is asked of the system because its width differs between
// machines.
int VerticalWidth()
{
    return GetSystemMetrics(SM_CXVSCROLL) + kAcross + kBlockFrame.cx;
}

// The counterpart for blocks side by side: the horizontal scroll bar's height and the frame's cy
// take part. With a 17 pixel scroll bar it is 17 + 132 + 9 = 158.
int HorizontalHeight()
{
    return GetSystemMetrics(SM_CYHSCROLL) + kAcross + kBlockFrame.cy;
}

// Adds an empty stored state and the helpers that move the bar. The helpers work on m_bar, which
// only MakeFrame sets, so a case calls MakeFrame before DockAt or Float.
class ThumbnailsBar : public ThumbnailsBarTest {
protected:
    void SetUp() override
    {
        ThumbnailsBarTest::SetUp();
        // kAcross and the sizes built on it hold for scale 1 only. A fatal failure in SetUp keeps
        // the case's body from running, so another scale shows up here and not as a row of wrong
        // sizes.
        ASSERT_EQ(GetGlobalData().GetInterfaceScale(), 1.0);
        m_application.SetRegistryKey(L"Morvask Software");
        m_application.m_pszProfileName = framestest::TheTestApplication().GetProfileName();
        // Every case starts as on a first start: nothing a case before it stored for the bar.
        Profile::DeleteSubKey(L"Tests", L"ThumbnailsBar");
        Profile::DeleteSubKey(L"Tests", L"ThumbnailsBarNothingStored");
    }
    // Moves the bar from its edge to `alignment`.
    void DockAt(CGenericFrameWnd& frame, DWORD alignment)
    {
        // The bar leaves its present edge first, so that the next call docks it afresh at the new
        // one.
        m_bar->UndockPane();
        // A failed ASSERT returns from this helper only. The calling case runs on with the bar
        // undocked, so look for the first failure in the log.
        ASSERT_TRUE(m_bar->DockToFrameWindow(alignment));
        // Layout first, then the messages it leaves in the queue, so that the caller reads settled
        // sizes and arrangement.
        frame.RecalcLayout();
        qvtest::DrainQueue();
    }
    // The frame's side bar of the identifier, as its docking manager finds it.
    static CMFCAutoHideBar* SideBarOf(CGenericFrameWnd& frame, UINT id)
    {
        // FindSideBar belongs to the program's manager, hence the cast. A frame with no manager,
        // or one of another class, gives null, which the callers assert against.
        auto* manager = dynamic_cast<CQuenryDockingManager*>(frame.GetDockingManager());
        return manager != nullptr ? manager->FindSideBar(id) : nullptr;
    }
    void Float()
    {
        // The rectangle is 200 by 300, so its height is exactly the floating minimum that the size
        // cases expect.
        ASSERT_TRUE(m_bar->FloatPane(CRect{100, 100, 300, 400}, DM_RECT));
        qvtest::DrainQueue();
    }
};

// GetMinimumSize changes the size it is given and raises each side on its own: {500, 700} stays,
// while {20, 20} becomes 100 by the horizontal height. Floating outranks the horizontal flag, so
// {true, true} expects the same result as {false, true}.
TEST_F(ThumbnailsBar, TheMinimumSizeOnlyRaisesAndFollowsTheArrangement)
{
    ASSERT_NE(MakeFrame(), nullptr);
    const struct {
        bool horizontal;
        bool floating;
        CSize given;
        CSize expected;
    } cases[] = {
        {false, false, {0, 0}, {VerticalWidth(), 100}}, {true, false, {0, 0}, {100, HorizontalHeight()}},
        {true, true, {0, 0}, {VerticalWidth(), 300}},   {false, true, {0, 0}, {VerticalWidth(), 300}},
        {false, false, {500, 700}, {500, 700}},         {true, false, {20, 20}, {100, HorizontalHeight()}},
    };
    for (const auto& test : cases) {
        CSize size = test.given;
        m_bar->GetMinimumSize(size, test.horizontal, test.floating);
        EXPECT_EQ(size, test.expected) << test.horizontal << test.floating << test.given.cx;
    }
}

TEST_F(ThumbnailsBar, TheMinimumSizeAddsTheCaptionOnlyWhenDocked)
{
    framestest::TestFrame* frame = MakeFrame();
    ASSERT_NE(frame, nullptr);
    const int caption = m_bar->GetCaptionHeight();
    // With a caption of 0 the docked checks would pass even if the caption were never added.
    ASSERT_GT(caption, 0);
    CSize size;
    m_bar->GetMinSize(size);
    EXPECT_EQ(size, CSize(VerticalWidth(), 100 + caption)) << "docked at the right";

    // The caption lies above the client area at either edge, so it is the height that grows here
    // too, not the width.
    DockAt(*frame, CBRS_ALIGN_TOP);
    // The variable still holds the previous answer, whose width is at least 132 + 7 = 139.
    // Expecting 100 now shows that GetMinSize sets the size afresh, unlike GetMinimumSize, which
    // only raises it.
    m_bar->GetMinSize(size);
    EXPECT_EQ(size, CSize(100, HorizontalHeight() + caption)) << "docked at the top";

    Float();
    ASSERT_TRUE(m_bar->IsFloating());
    m_bar->GetMinSize(size);
    EXPECT_EQ(size, CSize(VerticalWidth(), 300));
    // A rectangle the bar is floated into is never smaller than that.
    CRect rect{10, 20, 60, 80};
    // The rectangle is changed in place and grows from its top left corner. It comes in 50 by 60,
    // so the bottom moves from 80 to 20 + 300 = 320.
    EXPECT_TRUE(m_bar->OnBeforeFloat(rect, DM_RECT));
    EXPECT_EQ(rect, CRect(10, 20, 10 + VerticalWidth(), 320));
}

// Follows the palette through three places of the bar. The fake counts each SetVertical call,
// which lets the case tell an arrangement that is unchanged from one that is told again.
TEST_F(ThumbnailsBar, TheSizeTellsThePaletteItsArrangementAndGivesItAtLeastTheMinimum)
{
    framestest::TestFrame* frame = MakeFrame();
    ASSERT_NE(frame, nullptr);
    ASSERT_NE(Palette(), nullptr);
    EXPECT_TRUE(Palette()->vertical);

    DockAt(*frame, CBRS_ALIGN_BOTTOM);
    EXPECT_FALSE(Palette()->vertical) << "docked at the bottom the blocks lie side by side";
    CRect placed;
    Palette()->GetWindowRect(&placed);
    // Into the bar's client coordinates, where the palette is expected to start at the origin.
    m_bar->ScreenToClient(&placed);
    EXPECT_EQ(placed.TopLeft(), CPoint(0, 0));
    EXPECT_GE(placed.Height(), HorizontalHeight());

    // Taken after docking at the bottom, so that only calls caused by the size message below would
    // show.
    const int changes = Palette()->arrangementChanges;
    // The message is sent directly with a client area of 400 by 10. The arrangement stays
    // horizontal, and the height of 10 has to be raised to the minimum.
    m_bar->SendMessage(WM_SIZE, SIZE_RESTORED, MAKELONG(400, 10));
    EXPECT_EQ(Palette()->arrangementChanges, changes) << "an unchanged arrangement is not told again";
    Palette()->GetWindowRect(&placed);
    EXPECT_EQ(placed.Height(), HorizontalHeight()) << "a low client area still gives the minimum";

    Float();
    EXPECT_TRUE(Palette()->vertical) << "floating, the blocks lie one under the other";
}

// Lets the bar erase into a bitmap filled with a marker colour, then probes which pixels changed.
// A second part checks the same strips on the frame as it is really painted.
TEST_F(ThumbnailsBar, OnlyTheStripsBesideThePaletteAreErased)
{
    ASSERT_NE(MakeFrame(), nullptr);
    CRect client;
    m_bar->GetClientRect(&client);
    // These bounds leave a strip on every side of the palette placed below. Its right edge is 50
    // and its bottom 80, so at least 11 pixels remain at the right and 21 at the bottom, enough
    // for the probes 3 pixels inside the client edge.
    ASSERT_GT(client.Width(), 60);
    ASSERT_GT(client.Height(), 100);
    const CRect palette{20, 30, 50, 80};
    Palette()->MoveWindow(palette);

    // Magenta reads the same in a 32-bit DIB as in a colour reference.
    constexpr std::uint32_t kUntouched = 0x00FF00FF;
    // The negative height makes the rows run from top to bottom, and 32 bits per pixel leave no
    // padding at the row ends. The probes below index the pixels on both assumptions.
    const BITMAPINFO info = platform::DibInfo(client.Width(), -client.Height(), 32);
    void* bits = nullptr;
    const platform::GdiHandle<HBITMAP> target(CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0));
    ASSERT_TRUE(target);
    auto* pixels = static_cast<std::uint32_t*>(bits);
    std::fill(pixels, pixels + client.Width() * client.Height(), kUntouched);
    const HDC dc = CreateCompatibleDC(nullptr);
    const HGDIOBJ previous = SelectObject(dc, target.Get());
    // A nonzero answer tells Windows that the background has been erased.
    EXPECT_NE(m_bar->SendMessage(WM_ERASEBKGND, reinterpret_cast<WPARAM>(dc), 0), 0);
    // The bitmap must be out of the device context before its handle deletes it, as GDI does not
    // delete a selected bitmap.
    SelectObject(dc, previous);
    DeleteDC(dc);

    const struct {
        CPoint point;
        bool erased;
    } probes[] = {
        {{35, 55}, false},               // under the palette
        {{5, 55}, true},                 // left
        {{client.right - 3, 55}, true},  // right
        {{35, 10}, true},                // top
        {{35, client.bottom - 3}, true}, // bottom
        {{5, 5}, true},                  // a corner
    };
    for (const auto& probe : probes) {
        // In a client 200 pixels wide the point {35, 10} is pixel 10 * 200 + 35 = 2035. The mask
        // drops the top byte, which carries no colour.
        const std::uint32_t pixel = pixels[probe.point.y * client.Width() + probe.point.x] & 0x00FFFFFF;
        EXPECT_EQ(pixel != kUntouched, probe.erased) << probe.point.x << "," << probe.point.y;
    }
    // The picture of the frame with the bar at the right and its palette inset.
    CWnd* frame = m_bar->GetDockSiteFrameWnd();
    ASSERT_NE(frame, nullptr);
    ::RedrawWindow(frame->m_hWnd, nullptr, nullptr,
                   RDW_FRAME | RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW);
    std::string error;
    EXPECT_TRUE(m_host->SaveWindowScreenshot(frame->m_hWnd, qvtest::BesideThisProgram("thumbnails-bar.png"), error))
        << error;
    // A paint of its own erases the strips beside the palette in the bar's face.
    CRect inFrame;
    Palette()->GetWindowRect(&inFrame);
    CRect frameRect;
    frame->GetWindowRect(&frameRect);
    // Both rectangles are in screen coordinates. The difference is counted from the corner of the
    // frame's whole window, caption and borders included, not from its client area.
    inFrame.OffsetRect(-frameRect.left, -frameRect.top);
    COLORREF strip = CLR_INVALID;
    // Five pixels left of the palette lies within the left strip, which is 20 pixels wide.
    ASSERT_TRUE(platform::ReadBackBufferPixel(frame->m_hWnd, POINT{inFrame.left - 5, inFrame.top + 5}, strip));
    EXPECT_EQ(strip, GetGlobalData().clrBarFace);
}

TEST_F(ThumbnailsBar, TheForwardedMessageReachesThePaletteAndWithoutOneAnswersZero)
{
    ASSERT_NE(MakeFrame(), nullptr);
    // The pointer stays good after the palette leaves the bar, because the move hands the same
    // object over to the fake panel.
    FakePalette* palette = Palette();
    // The bar passes on the wParam and also returns the palette's own answer.
    EXPECT_EQ(m_bar->SendMessage(frames::WM_THUMBNAILS_PALETTE_FORWARD, 0x4321, 0), thumbnailstest::kForwardAnswer);
    EXPECT_EQ(palette->forwarded, std::vector<WPARAM>{0x4321});

    m_bar->DockIntoToolsPanel(false);
    ASSERT_EQ(m_bar->GetPaletteWnd(), nullptr);
    EXPECT_EQ(m_bar->SendMessage(frames::WM_THUMBNAILS_PALETTE_FORWARD, 0x99, 0), 0);
    // Still the one message from before: while the palette lies in the panel, the bar does not
    // send the message after it.
    EXPECT_EQ(palette->forwarded.size(), 1U);
}

TEST_F(ThumbnailsBar, TheFrameForgetsItsMainBarWhenItGoesWhileThePaletteIsInThePanel)
{
    framestest::TestFrame* frame = MakeFrame();
    ASSERT_NE(frame, nullptr);
    m_bar->DockIntoToolsPanel(false);
    ASSERT_EQ(frame->GetMainThumbnailsBar(), m_bar);
    // The palette is not the bar's at this moment, so the frame has to forget the bar through the
    // bar's own going and not through the palette's.
    m_bar->DestroyWindow();
    m_bar = nullptr;
    // TearDown relies on this too: ReleaseThumbnailsPalette asks the frame for the main bar and,
    // on null, returns and leaves the palette with the fake panel.
    EXPECT_EQ(frame->GetMainThumbnailsBar(), nullptr);
}

// Palettes whose window cannot be made.
class RefusingPaletteServices final : public ThumbnailPaletteStandIn {
public:
    CThumbnailPaletteWnd* CreatePalette(CWnd&, bool) override { return nullptr; }
};

TEST_F(ThumbnailsBar, ABarWithoutAPaletteIsNotMadeAndLeavesNothingBehind)
{
    // MakeFrame will not do here, as it creates a bar with a working palette and expects it to
    // succeed. The refusing services must be in place before CreateThumbnailsBar is called.
    framestest::TestFrame* frame = LoadTestFrame(128, frames::kMainFrameKind);
    ASSERT_NE(frame, nullptr);
    SetThumbnailPaletteServices(std::make_unique<RefusingPaletteServices>());
    EXPECT_EQ(frame->CreateThumbnailsBar(false, true), nullptr);
    // A failed creation has to leave none of its traces: no main bar in the frame, no entry in the
    // palette list and no pane under the control identifier.
    EXPECT_EQ(frame->GetMainThumbnailsBar(), nullptr);
    EXPECT_TRUE(frame->GetThumbnailPalettes().empty());
    EXPECT_EQ(frame->GetDockingManager()->FindPaneByID(kMainBarId, TRUE), nullptr);
}

TEST_F(ThumbnailsBar, FirstStartPutsThePaletteIntoTheToolsPanel)
{
    ASSERT_NE(MakeFrame(), nullptr);
    // SetUp has emptied the section, yet the load answers TRUE in a main frame. The print frame's
    // case below expects FALSE with nothing stored.
    EXPECT_TRUE(m_bar->LoadState(kProfile));
    EXPECT_TRUE(PaletteInPage());
}

TEST_F(ThumbnailsBar, TheStoredMarkDecidesWhereThePaletteLies)
{
    ASSERT_NE(MakeFrame(), nullptr);
    // Has to name the section that SaveState and LoadState use when they are given the profile
    // alone, since the case reads and overwrites the mark there directly.
    const std::wstring section = m_bar->GetStateSection(kProfile, -1, static_cast<UINT>(-1));

    m_bar->SetRecentlyDockedInTB(true);
    ASSERT_TRUE(m_bar->SaveState(kProfile));
    // The fallback 7 is neither mark, so a missing value cannot pass for a stored one.
    EXPECT_EQ(Profile::ReadRegistryInt(section.c_str(), L"IsRecentlyDockedInTB", 7), 1U);
    EXPECT_TRUE(m_bar->LoadState(kProfile));
    EXPECT_TRUE(PaletteInPage());

    // A stored 0 (and any other value or type) brings it back to the bar, which shows.
    for (const int stored : {0, 2}) {
        ASSERT_TRUE(Profile::WriteRegistryInt(section.c_str(), L"IsRecentlyDockedInTB", stored));
        EXPECT_TRUE(m_bar->LoadState(kProfile));
        EXPECT_EQ(m_tools->held, nullptr) << stored;
        ASSERT_NE(Palette(), nullptr) << stored;
        EXPECT_EQ(Palette()->GetParent(), m_bar);
        EXPECT_FALSE(m_tools->pageShown);
        EXPECT_FALSE(m_bar->IsRecentlyDockedInTB());
        EXPECT_TRUE(m_bar->IsVisible());
        // Puts the palette back into the panel for the next pass. Without this the pass for 2
        // would begin with the palette already in the bar and would prove nothing.
        m_bar->DockIntoToolsPanel(false);
    }
}

TEST_F(ThumbnailsBar, OutsideTheMainFrameTheMarkIsClearedAndNothingMoves)
{
    ASSERT_NE(MakeFrame(frames::kDicomPrintFrameKind), nullptr);
    // Set beforehand, so that the cleared mark is the work of LoadState and not merely its
    // starting value.
    m_bar->SetRecentlyDockedInTB(true);
    EXPECT_FALSE(m_bar->LoadState(kNothingStored));
    EXPECT_FALSE(m_bar->IsRecentlyDockedInTB());
    EXPECT_NE(Palette(), nullptr);
    EXPECT_TRUE(m_bar->IsVisible());
}

// The pane menu as the class library builds it for a docked bar.
void FillPaneMenu(CMenu& menu)
{
    // The order of the items matters: the menu case reads the docking item at position 1 and
    // expects the added command at position 3.
    ASSERT_TRUE(menu.CreatePopupMenu());
    menu.AppendMenu(MF_STRING, ID_AFXBARRES_FLOATING, L"Floating");
    menu.AppendMenu(MF_STRING | MF_GRAYED | MF_CHECKED, ID_AFXBARRES_DOCKING, L"Docking");
    menu.AppendMenu(MF_STRING, ID_AFXBARRES_AUTOHIDE, L"Auto Hide");
    menu.AppendMenu(MF_STRING | MF_GRAYED, ID_AFXBARRES_HIDE, L"Hide");
    menu.AppendMenu(MF_STRING | MF_GRAYED, ID_AFXBARRES_TABBED, L"Tabbed");
}

std::vector<std::wstring> TextsOf(const CMenu& menu)
{
    std::vector<std::wstring> texts;
    for (UINT position = 0; position < menu.GetMenuItemCount(); ++position) {
        std::wstring text;
        menu.GetMenuString(position, text, MF_BYPOSITION);
        texts.push_back(text);
    }
    return texts;
}

TEST_F(ThumbnailsBar, ThePaneMenuOffersTheToolsPanelOnlyForTheMainPaletteWhileItsPageIsHidden)
{
    // Five items go in and three come out, with other texts. The greyed Hide and Tabbed items drop
    // out, while the docking item stays although it is greyed as well.
    const std::vector<std::wstring> standard{L"Pane Floating", L"Pane Docking", L"Pane Auto Hide"};
    std::vector<std::wstring> offered = standard;
    offered.emplace_back(L"Pane Dock Into Tools");
    const struct {
        const char* name;
        int kind;
        bool mainBar;
        bool pageShown;
        // A reference, so both lists must be complete before the table is built and must outlive
        // it.
        const std::vector<std::wstring>& expected;
    } cases[] = {
        {"main bar, page hidden", frames::kMainFrameKind, true, false, offered},
        {"main bar, page shown", frames::kMainFrameKind, true, true, standard},
        {"further bar", frames::kMainFrameKind, false, false, standard},
        {"print frame", frames::kDicomPrintFrameKind, true, false, standard},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.name);
        framestest::TestFrame* frame = MakeFrame(test.kind);
        ASSERT_NE(frame, nullptr);
        CImageThumbnailsBar* bar = test.mainBar ? m_bar : frame->CreateThumbnailsBar(false, false);
        ASSERT_NE(bar, nullptr);
        // Set by hand, without moving the palette: the fake panel's IsPageShown answers straight
        // from this flag.
        m_tools->pageShown = test.pageShown;
        CMenu menu;
        FillPaneMenu(menu);
        EXPECT_TRUE(bar->OnBeforeShowPaneMenu(menu));
        EXPECT_EQ(TextsOf(menu), test.expected);
        // The disabled docking item stays disabled, with its mark.
        EXPECT_NE(menu.GetMenuState(1, MF_BYPOSITION) & MF_GRAYED, 0U);
        EXPECT_NE(menu.GetMenuState(1, MF_BYPOSITION) & MF_CHECKED, 0U);
        // Only the list with the tools panel entry has four texts. The identifier is checked as
        // well, because the command is carried out by it and not by the text.
        if (test.expected.size() == 4) {
            EXPECT_EQ(menu.GetMenuItemID(3), frames::ID_DOCK_INTO_TOOLS_PANEL);
        }
        // The frame goes before the next pass, as MakeFrame replaces m_tools, whose window belongs
        // to this frame.
        frame->DestroyWindow();
        qvtest::DrainQueue();
        m_frames.clear();
    }
}

TEST_F(ThumbnailsBar, TheToolsPanelCommandMovesAFloatingOrAnAutoHiddenBarsPalette)
{
    for (const bool autoHidden : {false, true}) {
        SCOPED_TRACE(autoHidden ? "auto-hidden" : "floating");
        framestest::TestFrame* frame = MakeFrame();
        ASSERT_NE(frame, nullptr);
        if (autoHidden) {
            ASSERT_NE(m_bar->SetAutoHideMode(TRUE, CBRS_ALIGN_RIGHT), nullptr);
            ASSERT_TRUE(m_bar->IsAutoHideMode());
        } else {
            Float();
        }
        // Calls the hook with the chosen command directly, since no menu is shown and tracked in a
        // test.
        EXPECT_FALSE(m_bar->OnAfterShowPaneMenu(static_cast<int>(frames::ID_DOCK_INTO_TOOLS_PANEL)));
        EXPECT_TRUE(PaletteInPage());
        EXPECT_FALSE(m_bar->IsAutoHideMode());
        // Holds for both passes: the auto-hidden bar, which Float was never called for, also ends
        // up floating and hidden.
        EXPECT_TRUE(m_bar->IsFloating()) << "the bar waits hidden where it floated";
        // Must come before the frame is destroyed. Afterwards the panel has no window, and
        // GiveBackPalette in the next MakeFrame would pass over it.
        GetToolsPanelServices().ReleaseThumbnailsPalette(*m_tools->AsPanel());
        frame->DestroyWindow();
        qvtest::DrainQueue();
        m_frames.clear();
    }
}

TEST_F(ThumbnailsBar, UnpinningBesideTheAutoHiddenToolsPanelMovesThePaletteIntoIt)
{
    framestest::TestFrame* frame = MakeFrame();
    ASSERT_NE(frame, nullptr);
    CMFCAutoHideBar* left = SideBarOf(*frame, frames::kLeftSideBarId);
    ASSERT_NE(left, nullptr);
    ASSERT_EQ(m_tools->SetAutoHideMode(TRUE, CBRS_ALIGN_LEFT), left);
    // The tools panel has to be on the side bar already, for that is what turns the bar's own
    // unpinning into a move.
    ASSERT_EQ(left->GetFirstAHWindow(), m_tools.get());

    // MakeFrame docks the bar at the right, so it is first brought to the panel's side.
    DockAt(*frame, CBRS_ALIGN_LEFT);
    // Null although the request was carried out in its own way: the bar gets no side bar, because
    // its palette goes into the panel instead.
    EXPECT_EQ(m_bar->SetAutoHideMode(TRUE, CBRS_ALIGN_LEFT), nullptr);
    EXPECT_FALSE(m_bar->IsAutoHideMode());
    EXPECT_TRUE(PaletteInPage());
}

// The same meeting in the opposite order: here the bar is on the side bar first and the panel
// comes to it.
TEST_F(ThumbnailsBar, TheToolsPanelUnpinnedOntoTheBarsSideBarTakesItsPalette)
{
    framestest::TestFrame* frame = MakeFrame();
    ASSERT_NE(frame, nullptr);
    CMFCAutoHideBar* left = SideBarOf(*frame, frames::kLeftSideBarId);
    ASSERT_NE(left, nullptr);
    DockAt(*frame, CBRS_ALIGN_LEFT);
    ASSERT_EQ(m_bar->SetAutoHideMode(TRUE, CBRS_ALIGN_LEFT), left);
    ASSERT_EQ(left->GetFirstAHWindow(), m_bar);

    ASSERT_EQ(m_tools->SetAutoHideMode(TRUE, CBRS_ALIGN_LEFT), left);
    EXPECT_FALSE(m_bar->IsAutoHideMode());
    EXPECT_TRUE(PaletteInPage());
    // The panel is now first although it came second, and the bar's button is gone, so the bar has
    // left the side bar altogether.
    EXPECT_EQ(left->GetFirstAHWindow(), m_tools.get());
    EXPECT_EQ(left->FindButton(m_bar), nullptr);
}

TEST_F(ThumbnailsBar, UnpinningGoesOntoTheSideBarAtTheSidesAndNowhereAtTheTop)
{
    // Made without the tools panel, so that unpinning cannot end in a move of the palette.
    framestest::TestFrame* frame = MakeFrame(frames::kMainFrameKind, false);
    ASSERT_NE(frame, nullptr);
    CMFCAutoHideBar* right = SideBarOf(*frame, frames::kRightSideBarId);
    ASSERT_NE(right, nullptr);
    EXPECT_EQ(m_bar->SetAutoHideMode(TRUE, CBRS_ALIGN_RIGHT), right);
    // Asking again while hidden changes nothing and answers the side bar the bar is already on.
    EXPECT_EQ(m_bar->SetAutoHideMode(TRUE, CBRS_ALIGN_RIGHT), m_bar->GetAutoHideBar()) << "asked again";
    EXPECT_EQ(m_bar->SetAutoHideMode(FALSE, CBRS_ALIGN_RIGHT), nullptr);
    ASSERT_FALSE(m_bar->IsAutoHideMode());

    DockAt(*frame, CBRS_ALIGN_TOP);
    EXPECT_EQ(m_bar->SetAutoHideMode(TRUE, CBRS_ALIGN_TOP), nullptr);
    EXPECT_FALSE(m_bar->IsAutoHideMode());
    EXPECT_TRUE(m_bar->IsVisible());
    EXPECT_NE(Palette(), nullptr);
}

// Presses the pin of the bar's caption and lets go at `release` (screen), as the mouse does.
void PressPinAndRelease(CImageThumbnailsBar& bar, const std::function<CPoint(CPoint)>& release)
{
    const CMFCCaptionButton* pin = bar.FindButtonByHit(AFX_HTPIN);
    ASSERT_NE(pin, nullptr);
    CRect window;
    bar.GetWindowRect(&window);
    // The button's rectangle counts from the corner of the bar's window, so adding that corner
    // gives the screen position that WM_NCLBUTTONDOWN carries.
    const CPoint centre = window.TopLeft() + pin->GetRect().CenterPoint();
    bar.SendMessage(WM_NCLBUTTONDOWN, AFX_HTPIN, MAKELONG(centre.x, centre.y));
    CPoint client = release(centre);
    // WM_LBUTTONUP carries client coordinates, unlike the press. The pin lies in the caption above
    // the client area, so y can be negative: -10 is packed as the word 0xFFF6 and is right again
    // only when read as signed.
    bar.ScreenToClient(&client);
    bar.SendMessage(WM_LBUTTONUP, 0, MAKELONG(client.x, client.y));
}

TEST_F(ThumbnailsBar, APinPressReleasedOnThePinUnpinsAndElsewhereDoesNothing)
{
    framestest::TestFrame* frame = MakeFrame(frames::kMainFrameKind, false);
    ASSERT_NE(frame, nullptr);
    // Let go 60 pixels to the left of the pin's centre and 40 below it, which is off the button.
    PressPinAndRelease(*m_bar, [](CPoint pin) { return pin + CPoint{-60, 40}; });
    EXPECT_FALSE(m_bar->IsAutoHideMode());
    // Checked after both releases, for a capture left behind would keep drawing mouse input to the
    // bar.
    EXPECT_EQ(::GetCapture(), nullptr);

    PressPinAndRelease(*m_bar, [](CPoint pin) { return pin; });
    EXPECT_TRUE(m_bar->IsAutoHideMode());
    EXPECT_EQ(::GetCapture(), nullptr);
    m_bar->SetAutoHideMode(FALSE, CBRS_ALIGN_RIGHT);
}

// Closing and auto-hiding never go together in this table, and in the print frame neither bar may
// do either. The edge counts as well, as the last check shows.
TEST_F(ThumbnailsBar, OnlyFurtherBarsCloseAndOnlyTheMainFramesMainBarAutoHides)
{
    const struct {
        int kind;
        bool mainBar;
        bool closes;
        bool autoHides;
    } cases[] = {
        {frames::kMainFrameKind, true, false, true},
        {frames::kMainFrameKind, false, true, false},
        {frames::kDicomPrintFrameKind, true, false, false},
        {frames::kDicomPrintFrameKind, false, false, false},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(testing::Message() << test.kind << (test.mainBar ? " main" : " further"));
        framestest::TestFrame* frame = MakeFrame(test.kind, false);
        ASSERT_NE(frame, nullptr);
        // MakeFrame has already made the main bar, so this adds a second one to the same frame.
        CImageThumbnailsBar* bar = test.mainBar ? m_bar : frame->CreateThumbnailsBar(false, false);
        ASSERT_NE(bar, nullptr);
        EXPECT_EQ(bar->CanBeClosed() != FALSE, test.closes);
        EXPECT_EQ(bar->CanAutoHide() != FALSE, test.autoHides);
        frame->DestroyWindow();
        qvtest::DrainQueue();
        m_frames.clear();
    }
    // Docked at the top, even the main frame's main bar stays.
    framestest::TestFrame* frame = MakeFrame(frames::kMainFrameKind, false);
    ASSERT_NE(frame, nullptr);
    DockAt(*frame, CBRS_ALIGN_TOP);
    EXPECT_FALSE(m_bar->CanAutoHide());
}

TEST_F(ThumbnailsBar, ItsStoredBytesFollowThePaneDataAndAnyOtherValueCountsAsOne)
{
    // A stored layout may name the class.
    EXPECT_EQ(CRuntimeClass::FromName("CImageThumbnailsBar"), &CImageThumbnailsBar::kRuntimeClass);
    // Neither this bar nor the loaded ones get a window, as Serialize works on the object alone.
    CImageThumbnailsBar stored(true, 1);
    stored.SetRecentlyDockedInTB(true);
    CMemFile file;
    {
        // The inner scope closes the archive, which writes its buffer out to the file before the
        // bytes are taken from it.
        CArchive archive(&file, CArchive::store);
        stored.Serialize(archive);
    }
    const std::vector<BYTE> bytes = file.Detach();
    // The whole content is two bytes. The table below shows their order: first whether the palette
    // is the main one, then the mark.
    EXPECT_EQ(bytes, (std::vector<BYTE>{1, 1}));

    const struct {
        std::vector<BYTE> bytes;
        bool mainPalette;
        bool docked;
    } cases[] = {
        {{0, 0}, false, false},
        {{1, 0}, true, false},
        {{0, 1}, false, true},
        {{7, 200}, true, true},
    };
    for (const auto& test : cases) {
        CImageThumbnailsBar loaded;
        CMemFile source(test.bytes.data(), static_cast<UINT>(test.bytes.size()));
        CArchive archive(&source, CArchive::load);
        // Any byte other than 0 loads as true: {7, 200} sets both flags just as {1, 1} would.
        loaded.Serialize(archive);
        EXPECT_EQ(loaded.IsMainPalette(), test.mainPalette) << int(test.bytes[0]);
        EXPECT_EQ(loaded.IsRecentlyDockedInTB(), test.docked) << int(test.bytes[1]);
    }
}

TEST_F(ThumbnailsBar, ItsDescriptionNamesThePaletteBeforeThePaneFields)
{
    ASSERT_NE(MakeFrame(), nullptr);
    Json::Value state(Json::objectValue);
    ASSERT_TRUE(m_bar->WritePaneStateJson(state));
    // The expected values follow from MakeFrame, which creates the main bar, docks it at the right
    // and does not float it.
    EXPECT_TRUE(state["mainPalette"].asBool());
    EXPECT_EQ(state["paletteNumber"].asInt(), 1);
    EXPECT_EQ(state["alignment"].asString(), "Right");
    EXPECT_FALSE(state["floating"].asBool());
    EXPECT_EQ(m_bar->GetControlName(), L"ThumbnailsPane");
}

}
