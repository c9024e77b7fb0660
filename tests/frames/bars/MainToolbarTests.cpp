// The main toolbar: the buttons a command list gives, its images, its layout along an edge and in
// columns, the dragging rule, the own dock sites, its creation from a pack and its docking state.
#include "frames/bars/CCloseStudyDropDownButton.h"
#include "frames/bars/CGridSelectorDropDownButton.h"
#include "frames/bars/CHangingProtocolsDropDownButton.h"
#include "frames/bars/CLayoutsDropDownButton.h"
#include "frames/bars/CMainToolbar.h"
#include "frames/bars/CMainToolbarDockSite.h"
#include "frames/bars/MainToolbarButtonTable.h"
#include "frames/docking/CAutoHidePaneFrameWnd.h"
#include "frames/generic/CGenericFrameWnd.h"
#include "platform/mfc/bars/CMFCToolBarButton.h"
#include "platform/mfc/core/CGlobalData.h"
#include "platform/mfc/docking/CDockSite.h"
#include "platform/mfc/docking/CPaneFrameWnd.h"
#include "platform/resources/ResourceIdentifiers.h"
#include "settings/Profile.h"
#include "settings/ToolbarState.h"
#include "tests/TestProgramPaths.h"
#include "tests/frames/FrameTestSupport.h"
#include "tests/frames/MainFrameTestSupport.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <typeinfo>
#include <vector>

namespace {

using framestest::FrameTest;

// A command that no table row names and toolbar 402 does not list.
constexpr UINT kUnlistedCommand = 41001;

// The main toolbar of a test frame, made from the English pack.
class MainToolbar : public FrameTest {
protected:
    // The resource handle is set before the toolbar is made, because CreateMainToolbar reads the
    // current module and returns null when a needed text is not there.
    void SetUp() override
    {
        FrameTest::SetUp();
        m_frame = LoadTestFrame();
        ASSERT_NE(m_frame, nullptr);
        AfxSetResourceHandle(m_texts);
        m_bar = CMainToolbar::CreateMainToolbar(*m_frame);
        ASSERT_NE(m_bar, nullptr);
    }
    // The window is destroyed before the object is deleted, and both before the base class takes
    // down the frame. If SetUp stopped early the pointer is null, and deleting null does nothing.
    void TearDown() override
    {
        if (m_bar != nullptr && ::IsWindow(m_bar->GetSafeHwnd()) != FALSE)
            m_bar->DestroyWindow();
        delete m_bar;
        FrameTest::TearDown();
    }

    // Reads the commands back from the bar in button order. A separator appears as 0, the same
    // value that stands for it in the lists passed in.
    std::vector<UINT> Commands() const
    {
        std::vector<UINT> commands;
        for (int i = 0; i < m_bar->GetCount(); ++i)
            commands.push_back(m_bar->GetItemID(i));
        return commands;
    }

    framestest::TestFrame* m_frame = nullptr;
    CMainToolbar* m_bar = nullptr;
};

TEST_F(MainToolbar, AListBecomesTheButtonsOfTheTable)
{
    // The list mixes kept commands, removed ones, a command unknown to the table and trailing
    // separators. Three of its 14 entries disappear, which leaves 11 buttons at indexes 0 to 10.
    const std::vector<UINT> list = {ID_OPEN_STUDY,
                                    ID_REPORTS,
                                    ID_SEND_STUDY,
                                    0,
                                    ID_CLOSE_PAT,
                                    ID_VIEWS_GRID,
                                    ID_SELECT_VIEWS_LAYOUT,
                                    ID_HANGING_PROTOCOL,
                                    ID_KOS,
                                    0,
                                    ID_PAN_IMG,
                                    kUnlistedCommand,
                                    0,
                                    0};
    ASSERT_TRUE(m_bar->SetMainToolbarButtons(list));
    const std::vector<UINT> shown = {ID_OPEN_STUDY,
                                     0,
                                     ID_CLOSE_PAT,
                                     ID_VIEWS_GRID,
                                     ID_SELECT_VIEWS_LAYOUT,
                                     ID_HANGING_PROTOCOL,
                                     0,
                                     ID_PAN_IMG,
                                     kUnlistedCommand,
                                     0,
                                     0};
    ASSERT_EQ(Commands(), shown) << "the removed command, the removed rows and ID_KOS are gone";

    // The type is held by reference because std::type_info cannot be copied.
    const struct {
        int index;
        const std::type_info& type;
        const wchar_t* text;
    } cases[] = {
        {0, typeid(CMFCToolBarButton), L"Open"},
        {2, typeid(CCloseStudyDropDownButton), L"Close"},
        {3, typeid(CGridSelectorDropDownButton), L"Grid"},
        {4, typeid(CLayoutsDropDownButton), L"Layout"},
        {5, typeid(CHangingProtocolsDropDownButton), L"Hanging Protocol"},
        {7, typeid(CMFCToolBarButton), L" "}, // a command without a row has no text
        {8, typeid(CMFCToolBarButton), L" "},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.index);
        const CMFCToolBarButton* button = m_bar->GetButton(c.index);
        // Applied to the object, typeid gives the button's actual class, so a class derived from
        // the expected one would fail here too.
        EXPECT_EQ(typeid(*button), c.type);
        EXPECT_EQ(button->m_strText, c.text);
    }
    EXPECT_TRUE(m_bar->GetButton(1)->IsVisible());
    EXPECT_TRUE(m_bar->GetButton(6)->IsVisible());
    // Trailing separators stay in the button list and are only hidden. That is why the command
    // list above still ends with two zeros.
    EXPECT_FALSE(m_bar->GetButton(9)->IsVisible()) << "trailing separators are hidden";
    EXPECT_FALSE(m_bar->GetButton(10)->IsVisible());
    EXPECT_TRUE(m_bar->GetExclusiveRowMode());
    std::wstring title;
    m_bar->GetWindowText(title);
    EXPECT_EQ(title, L"Main Toolbar");
}

TEST_F(MainToolbar, ASeparatorAloneStaysTheFirstButtonAndRemovedCommandsAreKnown)
{
    // Hiding runs from the end towards the front and leaves index 0 alone. With two separators,
    // index 1 is hidden and index 0 stays visible.
    ASSERT_TRUE(m_bar->SetMainToolbarButtons({0, 0}));
    ASSERT_EQ(m_bar->GetCount(), 2);
    EXPECT_TRUE(m_bar->GetButton(0)->IsVisible()) << "the walk stops at the second button";
    EXPECT_FALSE(m_bar->GetButton(1)->IsVisible());
    EXPECT_TRUE(IsRemovedToolbarCommand(ID_REPORTS));
    EXPECT_FALSE(IsRemovedToolbarCommand(ID_NEW_REPORT));
    EXPECT_FALSE(frames::FindMainToolbarButtonRow(ID_SEND_STUDY).kept);
    // A command without a row of its own counts as kept, which is why the unlisted command got a
    // button in the test above.
    EXPECT_TRUE(frames::FindMainToolbarButtonRow(kUnlistedCommand).kept);
}

TEST_F(MainToolbar, ButtonsTakeTheirImagesFromToolbar402)
{
    // The English pack's toolbar 402 lists ID_EDIT_COPY, ID_PAN_IMG, ID_A_ZOOM_IMG, ... and, after
    // the eight view tools, the main toolbar's own commands from ID_OPEN_STUDY on.
    ASSERT_TRUE(m_bar->SetMainToolbarButtons(
        {ID_A_ZOOM_IMG, ID_PAN_IMG, ID_OPEN_STUDY, ID_PATIENT_PRINT, kUnlistedCommand, 0}));
    // The image number is the command's place in toolbar 402, counted from 0, not its place on the
    // bar. ID_OPEN_STUDY follows the eight view tools at 0 to 7 and so gets 8, although it is the
    // third button here.
    EXPECT_EQ(m_bar->GetButton(0)->GetImage(), 2);
    EXPECT_EQ(m_bar->GetButton(1)->GetImage(), 1);
    EXPECT_EQ(m_bar->GetButton(2)->GetImage(), 8);
    EXPECT_EQ(m_bar->GetButton(3)->GetImage(), 18);
    EXPECT_EQ(m_bar->GetButton(4)->GetImage(), 0) << "a command 402 does not list shows image 0";
}

TEST_F(MainToolbar, LoadingImagesKeepsTheButtons)
{
    const std::vector<UINT> list = {ID_OPEN_STUDY, 0, ID_CLOSE_PAT, ID_ENLARGE_VIEW};
    ASSERT_TRUE(m_bar->SetMainToolbarButtons(list));
    m_bar->LoadImages(403); // the large set falls back to 402's list
    EXPECT_EQ(Commands(), list);
    // The drop-down must still be an object of its own class. Loading images may not put plain
    // buttons with the same ids in its place.
    EXPECT_NE(dynamic_cast<CCloseStudyDropDownButton*>(m_bar->GetButton(2)), nullptr);
}

TEST_F(MainToolbar, AStretchedLayoutSpansItsEdge)
{
    ASSERT_TRUE(m_bar->SetMainToolbarButtons({ID_OPEN_STUDY, 0, ID_CLOSE_PAT, ID_ENLARGE_VIEW, ID_REDUCE_VIEW}));
    // A stretched bar asks for a length of at least 32767, MFC's usual value for "as long as the
    // edge allows". The thickness is a real measure.
    const CSize horizontal = m_bar->CalcLayout(LM_STRETCH | LM_HORZ, 300);
    EXPECT_GE(horizontal.cx, 32767);
    EXPECT_GT(horizontal.cy, 0);
    // Without LM_HORZ the bar stands upright, so height is the stretched direction and width the
    // thickness.
    const CSize vertical = m_bar->CalcLayout(LM_STRETCH, 300);
    EXPECT_GE(vertical.cy, 32767);
    EXPECT_GT(vertical.cx, 0);
    // Without stretching and with no length given, neither side may come out negative.
    const CSize unstretched = m_bar->CalcLayout(LM_HORZ, 0);
    EXPECT_GE(unstretched.cx, 0);
    EXPECT_GE(unstretched.cy, 0);
}

TEST_F(MainToolbar, DockedAtTheLeftOfALowFrameItShowsColumnsWithoutLeadingOrDoubleSeparators)
{
    // A height of 180 leaves too few rows for the eleven entries below, which forces the bar to
    // break into columns.
    m_frame->MoveWindow(0, 0, 400, 180);
    ASSERT_TRUE(m_bar->DockPane(m_bar->GetOwnDockSite(1), nullptr, DM_RECT));
    // The default list with a doubled separator in the middle.
    ASSERT_TRUE(
        m_bar->SetMainToolbarButtons({ID_OPEN_STUDY, ID_CLOSE_PAT, 0, ID_VIEWS_GRID, ID_SELECT_VIEWS_LAYOUT,
                                      ID_HANGING_PROTOCOL, 0, 0, ID_ENLARGE_VIEW, ID_REDUCE_VIEW, ID_PATIENT_PRINT}));
    // Layout and posted messages run several times, so that a change of size in one pass can take
    // effect in the next.
    for (int pass = 0; pass < 3; ++pass) {
        m_frame->RecalcLayout();
        qvtest::DrainQueue();
    }
    // Setting the buttons and laying out the frame must leave the bar in the left site, or the
    // column checks would look at the wrong shape.
    ASSERT_EQ(m_bar->GetParentDockSite(), m_bar->GetOwnDockSite(1));
    CRect client;
    m_bar->GetClientRect(&client);
    // Compares the height with eleven full rows, one for each entry of the list, separators
    // included.
    ASSERT_LT(client.Height(), 11 * m_bar->GetRowHeight()) << "the frame is too low for one column";

    // The placed buttons column by column, in order.
    std::vector<std::vector<const CMFCToolBarButton*>> columns;
    // No placed button is expected at a negative x, so -1 makes the first one open a column. After
    // that, each change of the left edge opens the next.
    int lastLeft = -1;
    for (int i = 0; i < m_bar->GetCount(); ++i) {
        const CMFCToolBarButton* button = m_bar->GetButton(i);
        // Hidden buttons have an empty rectangle and belong to no column.
        if (button->Rect().IsRectEmpty())
            continue;
        EXPECT_LE(button->Rect().bottom, client.bottom) << "button " << i << " fits the bar";
        if (button->Rect().left != lastLeft) {
            columns.emplace_back();
            lastLeft = button->Rect().left;
        }
        columns.back().push_back(button);
    }
    ASSERT_GE(columns.size(), 2u);
    int separators = 0;
    for (std::size_t c = 0; c < columns.size(); ++c) {
        SCOPED_TRACE(c);
        EXPECT_FALSE(columns[c].front()->IsSeparator()) << "no separator starts a column";
        for (std::size_t k = 1; k < columns[c].size(); ++k) {
            EXPECT_FALSE(columns[c][k]->IsSeparator() && columns[c][k - 1]->IsSeparator())
                << "no separator follows another";
            // Buttons in a column touch: each starts on the row where the one above ends, so a
            // dropped separator leaves no gap.
            EXPECT_EQ(columns[c][k]->Rect().top, columns[c][k - 1]->Rect().bottom);
        }
        for (const CMFCToolBarButton* button : columns[c])
            separators += button->IsSeparator() ? 1 : 0;
    }
    // The list has three separators, two of them side by side, so at most two can remain. There
    // are fewer when a column break falls on one.
    EXPECT_LE(separators, 2);
    // The bar is exactly as wide as its columns.
    CRect window;
    m_bar->GetWindowRect(&window);
    // The last column's right edge has to fit inside the bar's window, so the width grew with the
    // number of columns.
    EXPECT_GE(window.Width(), columns.back().front()->Rect().right);

    ::RedrawWindow(m_frame->GetSafeHwnd(), nullptr, nullptr,
                   RDW_FRAME | RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW);
    // A separator left visible is drawn: its middle row is not the bar face everywhere.
    for (int i = 0; i < m_bar->GetCount(); ++i) {
        const CMFCToolBarButton* button = m_bar->GetButton(i);
        if (!button->IsSeparator() || button->Rect().IsRectEmpty())
            continue;
        SCOPED_TRACE(i);
        // A copy of the button's rectangle is moved from the bar's client area to the screen and
        // then to the frame window's corner, because the pixels are read from the frame window.
        CRect rect = button->Rect();
        m_bar->ClientToScreen(&rect);
        CRect frameWindow;
        m_frame->GetWindowRect(&frameWindow);
        rect.OffsetRect(-frameWindow.left, -frameWindow.top);
        // The search covers the separator's whole rectangle and stops at the first pixel that
        // differs from the bar's face colour.
        bool drawn = false;
        for (int x = rect.left; x < rect.right && !drawn; ++x) {
            for (int y = rect.top; y < rect.bottom && !drawn; ++y) {
                COLORREF colour = 0;
                ASSERT_TRUE(m_host->ReadWindowPixel(m_frame->GetSafeHwnd(), POINT{x, y}, colour));
                drawn = colour != GetGlobalData().clrBarFace;
            }
        }
        EXPECT_TRUE(drawn);
    }
    // The picture is written only when the environment variable names a folder. A normal run
    // leaves no file behind.
    if (const char* folder = std::getenv("QV_SCREENSHOT_DIR")) {
        std::string error;
        EXPECT_TRUE(m_host->SaveWindowScreenshot(m_frame->GetSafeHwnd(),
                                                 std::filesystem::path(folder) / "main-toolbar-columns.png", error))
            << error;
    }
}

TEST_F(MainToolbar, DockedAtTheLeftItKeepsItsTextLabels)
{
    ASSERT_TRUE(m_bar->DockPane(m_bar->GetOwnDockSite(1), nullptr, DM_RECT));
    ASSERT_TRUE(m_bar->SetMainToolbarButtons({ID_OPEN_STUDY, 0, ID_VIEWS_GRID}));
    // The bar must stand upright here, or the labels would be checked on an ordinary horizontal
    // bar.
    ASSERT_FALSE(m_bar->IsHorizontal());
    m_bar->EnableTextLabels(TRUE);
    m_bar->AdjustLayout();
    for (int i = 0; i < m_bar->GetCount(); ++i) {
        SCOPED_TRACE(i);
        const CMFCToolBarButton* button = m_bar->GetButton(i);
        // Separators never carry a label, so they are expected to have the flag off while the
        // other buttons have it on.
        EXPECT_EQ(button->m_bText, button->IsSeparator() ? FALSE : TRUE);
    }
}

TEST_F(MainToolbar, ItDocksOnlyInItsOwnSitesAndInAutoHideStrips)
{
    // The rule holds from both sides: the bar accepts its own sites, and these sites accept this
    // bar but refuse an ordinary toolbar.
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        CMainToolbarDockSite* site = m_bar->GetOwnDockSite(i);
        ASSERT_NE(site, nullptr);
        EXPECT_TRUE(m_bar->CanBeDocked(site));
        EXPECT_TRUE(site->CanAcceptPane(m_bar));
        CMFCToolBar other;
        EXPECT_FALSE(site->CanAcceptPane(&other));
    }
    // This order gives the site indexes used in the other tests: 0 top, 1 left, 2 bottom, 3 right.
    const DWORD edges[] = {CBRS_ALIGN_TOP, CBRS_ALIGN_LEFT, CBRS_ALIGN_BOTTOM, CBRS_ALIGN_RIGHT};
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(m_bar->GetOwnDockSite(i)->GetCurrentAlignment(), edges[i]);

    // An ordinary dock site on the same frame is refused although its edge matches. Null is
    // refused as well.
    CDockSite plain;
    ASSERT_TRUE(plain.Create(WS_CHILD, CRect{}, m_frame, CBRS_ALIGN_TOP, 0));
    EXPECT_FALSE(m_bar->CanBeDocked(&plain));
    EXPECT_FALSE(m_bar->CanBeDocked(nullptr));
    plain.DestroyWindow();

    CAutoHidePaneFrameWnd* strip = GetAutoHideFrame(CBRS_ALIGN_TOP, m_frame);
    ASSERT_NE(strip, nullptr);
    // The same class of site as the plain one above. Only its parent, the auto-hide strip, makes
    // the bar accept it.
    CDockSite inStrip;
    ASSERT_TRUE(inStrip.Create(WS_CHILD, CRect{}, strip, CBRS_ALIGN_TOP, 0));
    EXPECT_TRUE(m_bar->CanBeDocked(&inStrip));
    inStrip.DestroyWindow();
}

// The dragging rule, worked by hand: offset 10 throughout.
TEST(MainToolbarDragging, ChangesBetweenDockedAndFloatingAsWorkedByHand)
{
    using frames::MainToolbarDragState;
    // Fills in what the rule needs for a docked bar and leaves the floating fields at their
    // defaults.
    const auto docked = [](CPoint cursor, CRect virtualRect, CRect site, bool horizontal) {
        MainToolbarDragState state;
        state.offset = 10;
        state.cursor = cursor;
        state.virtualRect = virtualRect;
        state.docked = true;
        state.site = site;
        state.siteHorizontal = horizontal;
        return state;
    };
    // For a floating bar near its target the reach is the offset times a share of the bar. Held at
    // x 395 with the bar from 380 to 580, the share is 185 / 200, so the reach is 9.25 and a
    // distance of 5 is close enough.
    const auto floating = [](CPoint cursor, CRect bar, bool hasTarget, CRect target) {
        MainToolbarDragState state;
        state.offset = 10;
        state.cursor = cursor;
        state.bar = bar;
        state.hasTarget = hasTarget;
        state.target = target;
        return state;
    };
    const CRect top(0, 0, 1000, 40);
    const CRect left(0, 0, 40, 600);
    // For a docked bar the numbers count from the site inflated by the offset. The top site's left
    // edge 0 becomes -10, and twice the offset beyond that is -30: a bar at -30 stays docked, one
    // at -31 changes. At the left site the lower limit is 600 + 10 + 20 = 630, so 620 stays and
    // 650 changes.
    const struct {
        const char* name;
        MainToolbarDragState state;
        bool change;
    } cases[] = {
        {"docked, the cursor inside the inflated site", docked({500, 45}, {0, 0, 1000, 40}, top, true), false},
        {"docked, the bar away from the site", docked({500, 100}, {0, 200, 300, 240}, top, true), true},
        {"docked, sticking out left by exactly twice the offset", docked({500, 100}, {-30, 30, 270, 70}, top, true),
         false},
        {"docked, sticking out left by more", docked({500, 100}, {-31, 30, 269, 70}, top, true), true},
        {"docked at the left, sticking out below by more", docked({100, 300}, {10, 590, 50, 650}, left, false), true},
        {"docked at the left, within the ends", docked({100, 300}, {10, 500, 50, 620}, left, false), false},
        {"floating, no target", floating({500, 20}, {400, 10, 600, 50}, false, {}), false},
        {"floating, the cursor inside the target", floating({500, 20}, {400, 10, 600, 50}, true, top), true},
        // left of the target: distance 5, ratio (580 - 395) / 200 = 0.925 -> 9.25 >= 5
        {"floating, left of the target and near", floating({395, 20}, {380, 10, 580, 50}, true, {400, 0, 800, 40}),
         true},
        // distance 15, ratio (570 - 385) / 200 = 0.925 -> 9.25 < 15
        {"floating, left of the target and far", floating({385, 20}, {370, 10, 570, 50}, true, {400, 0, 800, 40}),
         false},
        // right: distance 5, ratio (405 - 300) / 200 = 0.525 -> 5.25 >= 5
        {"floating, right of the target and near", floating({405, 20}, {300, 10, 500, 50}, true, {0, 0, 400, 40}),
         true},
        // distance 8, ratio 0.54 -> 5.4 < 8
        {"floating, right of the target and far", floating({408, 20}, {300, 10, 500, 50}, true, {0, 0, 400, 40}),
         false},
        // above: distance 5, ratio (120 - 95) / 40 = 0.625 -> 6.25 >= 5
        {"floating, above the target", floating({500, 95}, {400, 80, 600, 120}, true, {0, 100, 1000, 140}), true},
        // below: distance 6, ratio (46 - 30) / 40 = 0.4 -> 4 < 6
        {"floating, below the target", floating({500, 46}, {400, 30, 600, 70}, true, top), false},
        // beside a target no wider than the offset: no case applies
        {"floating, beside a narrow target", floating({10, 20}, {0, 10, 200, 50}, true, {0, 0, 5, 40}), true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(frames::IsMainToolbarStateChange(c.state), c.change);
    }
}

// A pack whose toolbar 402 is there but whose customise text is not.
class MainToolbarPack : public FrameTest {};

// The toolbar resource alone is not enough: creation fails as a whole and gives null, so a caller
// has to check the result.
TEST_F(MainToolbarPack, TheMainToolbarIsNotMadeFromAPackWithoutTheCustomiseText)
{
    framestest::TestFrame* frame = LoadTestFrame();
    ASSERT_NE(frame, nullptr);
    const std::filesystem::path path = qvtest::BesideThisProgram(QV_MAIN_TOOLBAR_TEST_PACK);
    const HMODULE pack = LoadLibraryExW(path.wstring().c_str(), nullptr, LOAD_LIBRARY_AS_DATAFILE);
    ASSERT_NE(pack, nullptr) << path;
    AfxSetResourceHandle(pack);
    EXPECT_EQ(CMainToolbar::CreateMainToolbar(*frame), nullptr);
    // As long as the handle names the pack the library must stay loaded, so the handle is changed
    // first.
    AfxSetResourceHandle(m_texts);
    FreeLibrary(pack);
}

// The docking state: every case stores it, so the suite runs alone.
class MainToolbarDockingState : public MainToolbar {
protected:
    // Starts from FrameTest's SetUp and not from MainToolbar's, because the screen has to be in
    // place before the frame is made. The inherited TearDown still destroys the bar.
    void SetUp() override
    {
        FrameTest::SetUp();
        UseScreen({{{0, 0, 1600, 900}, {0, 0, 1600, 900}, true}});
        m_frame = LoadTestFrame();
        ASSERT_NE(m_frame, nullptr);
        AfxSetResourceHandle(m_texts);
        m_bar = CMainToolbar::CreateMainToolbar(*m_frame);
        ASSERT_NE(m_bar, nullptr);
        ASSERT_TRUE(m_bar->SetMainToolbarButtons({ID_OPEN_STUDY, 0, ID_ENLARGE_VIEW}));
    }
};

TEST_F(MainToolbarDockingState, AFloatingBarIsStoredAndFloatsThereAgain)
{
    // The stored values differ from the expected ones in all three fields, so each of them has to
    // be overwritten by the save.
    Settings::SetMainToolbarDockingState({2, 7, 8});
    ASSERT_TRUE(m_bar->FloatPane(CRect(900, 50, 1100, 100), DM_RECT, true));
    CPaneFrameWnd* floating = m_bar->GetParentMiniFrame(TRUE);
    ASSERT_NE(floating, nullptr);
    // The floating window is moved after floating, so the saved corner must come from the window's
    // real position.
    floating->MoveWindow(900, 50, 200, 60);
    m_bar->SaveMainToolbarDockingState();
    const Settings::MainToolbarDockingState stored = Settings::GetMainToolbarDockingState();
    EXPECT_EQ(stored.DockCode, 1);
    EXPECT_EQ(stored.Top, 50);
    EXPECT_EQ(stored.Left, 900);
    // The text form is code, top, left: the top comes before the left, unlike the usual x and y
    // order.
    EXPECT_EQ(Profile::ReadString(L"Settings\\ToolBars", L"MainToolbarDockingState"), L"1|50|900");

    // The bar is docked again first, so that the floating window found afterwards can only come
    // from applying the stored state.
    ASSERT_TRUE(m_bar->DockPane(m_bar->GetOwnDockSite(0), nullptr, DM_RECT));
    ASSERT_EQ(m_bar->GetParentMiniFrame(TRUE), nullptr);
    m_bar->ApplyMainToolbarDockingState();
    // Asked for again, because docking ended the earlier floating window and the old pointer may
    // no longer be used.
    floating = m_bar->GetParentMiniFrame(TRUE);
    ASSERT_NE(floating, nullptr);
    CRect placed;
    floating->GetWindowRect(&placed);
    EXPECT_EQ(placed.left, 900);
    EXPECT_EQ(placed.top, 50);

    // Above and left of (600, 400) the stored corner and that point span the window.
    Settings::SetMainToolbarDockingState({1, 40, 100});
    ASSERT_TRUE(m_bar->DockPane(m_bar->GetOwnDockSite(0), nullptr, DM_RECT));
    m_bar->ApplyMainToolbarDockingState();
    floating = m_bar->GetParentMiniFrame(TRUE);
    ASSERT_NE(floating, nullptr);
    floating->GetWindowRect(&placed);
    EXPECT_EQ(placed.left, 100);
    EXPECT_EQ(placed.top, 40);
}

TEST_F(MainToolbarDockingState, ADockedBarIsStoredByItsOwnSite)
{
    // A floating corner is stored first, so the loop can show that saving a docked bar changes
    // only the code.
    Settings::SetMainToolbarDockingState({1, 50, 900});
    // The stored code is the site's index plus 2, since 1 stands for floating: top 2, left 3,
    // bottom 4, right 5.
    const struct {
        int site;
        int place;
    } cases[] = {{3, 5}, {1, 3}, {2, 4}, {0, 2}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.place);
        ASSERT_TRUE(m_bar->DockPane(m_bar->GetOwnDockSite(c.site), nullptr, DM_RECT));
        m_bar->SaveMainToolbarDockingState();
        const Settings::MainToolbarDockingState stored = Settings::GetMainToolbarDockingState();
        EXPECT_EQ(stored.DockCode, c.place);
        EXPECT_EQ(stored.Top, 50) << "the floating place is kept";
        EXPECT_EQ(stored.Left, 900);
    }
    // Restoring a docked place docks in that site.
    Settings::SetMainToolbarDockingState({5, 50, 900});
    // Code 5 leads back to site 3, the right edge. The bar was last docked at the top, so staying
    // where it was would fail.
    m_bar->ApplyMainToolbarDockingState();
    EXPECT_EQ(m_bar->GetParentDockSite(), m_bar->GetOwnDockSite(3));
}

TEST_F(MainToolbarDockingState, ABarInNoOwnSiteIsStoredAtTheTop)
{
    // Code 4 is neither the left site's 3 nor the expected 2, so both a skipped save and a save of
    // the former site would be noticed.
    Settings::SetMainToolbarDockingState({4, 1, 2});
    CMainToolbarDockSite* left = m_bar->GetOwnDockSite(1);
    ASSERT_TRUE(m_bar->DockPane(left, nullptr, DM_RECT));
    // The own sites do not list it any more: no site names the place.
    left->RemovePane(m_bar);
    // The bar still counts as docked, so the save takes the docked path, finds it in none of the
    // four sites and falls back to the top.
    ASSERT_TRUE(m_bar->IsDocked());
    m_bar->SaveMainToolbarDockingState();
    EXPECT_EQ(Settings::GetMainToolbarDockingState().DockCode, 2);
}

}

namespace {

// The main frame made as the program makes it, with the bars' own services: its main toolbar is
// this one, in its own top site, with the buttons of the stored list.
class MainToolbarInMainFrame : public framestest::MainFrameTest {
protected:
    // The services are registered and the texts selected before a test loads the frame, because
    // the frame makes its toolbar by itself while it is being loaded.
    void SetUp() override
    {
        MainFrameTest::SetUp();
        frames::RegisterFrameServices();
        AfxSetResourceHandle(m_texts);
    }
};

TEST_F(MainToolbarInMainFrame, TheMainFrameGetsTheMainToolbar)
{
    CMainFrame* frame = LoadMainFrame();
    ASSERT_NE(frame, nullptr);
    // The frame hands out its toolbar as a general type. The cast shows that it is this toolbar
    // and not another kind.
    auto* bar = dynamic_cast<CMainToolbar*>(frame->GetMainToolBar());
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(bar->GetParentDockSite(), bar->GetOwnDockSite(0));
    ASSERT_GT(bar->GetCount(), 0);
    EXPECT_FALSE(bar->GetMainToolbarCommands().empty());
    // Separators report 0 here, and that value must not count as a removed command either.
    for (int i = 0; i < bar->GetCount(); ++i)
        EXPECT_FALSE(IsRemovedToolbarCommand(bar->GetItemID(i)));
    ::RedrawWindow(frame->GetSafeHwnd(), nullptr, nullptr,
                   RDW_FRAME | RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW);
    if (const char* folder = std::getenv("QV_SCREENSHOT_DIR")) {
        std::string error;
        EXPECT_TRUE(m_host->SaveWindowScreenshot(frame->GetSafeHwnd(),
                                                 std::filesystem::path(folder) / "main-frame-toolbar.png", error))
            << error;
    }
}

}
