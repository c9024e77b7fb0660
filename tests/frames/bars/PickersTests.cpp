// The layout and hanging-protocol pickers over fake layout and protocol managers: the groups and
// their order, expanded states kept in the settings, the layout pass, scrolling by the scroll bar
// and the wheel, the buttons' clicks, what a chosen item does (after its popup is gone), and the
// grid selector's button.
#include "app/state/Global_C.h"
#include "frames/bars/CGridSelectorDropDownButton.h"
#include "frames/bars/CHangingProtocolsDropDownButton.h"
#include "frames/bars/CLayoutsDropDownButton.h"
#include "frames/bars/CLayoutsPopupMenu.h"
#include "frames/docking/DockingBarsPaneServices.h"
#include "localstudies/Studies.h"
#include "platform/display/SystemInformation.h"
#include "platform/mfc/bars/CMFCPopupMenuBar.h"
#include "platform/mfc/bars/CMFCToolBar.h"
#include "platform/mfc/core/CGlobalData.h"
#include "platform/resources/ResourceIdentifiers.h"
#include "platform/window/MessageFunctions.h"
#include "settings/GeneralSwitchSettings.h"
#include "settings/ThumbnailPaneSettings.h"
#include "settings/ViewToolSettings.h"
#include "tests/frames/fakes/FakeImageView.h"
#include "ui/menus/MenuPayloadTable.h"
#include "tests/MenuScript.h"
#include "tests/app/FreshUserFolders.h"
#include "tests/frames/FrameTestSupport.h"
#include "tests/frames/bars/PickerFakes.h"
#include "tests/frames/main/FiledSampleObject.h"
#include "tests/frames/main/HangingProtocolFakes.h"
#include "tests/platform/mfc/PopupMenuInput.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace pickers_tests {

using pickerfakes::Activate;
using pickerfakes::FakeGrid;
using pickerfakes::FakeHeader;
using pickerfakes::Layout;
using pickerfakes::Protocol;
using pickerfakes::TheWorld;

// The main frame of the tests: it keeps every protocol name it is asked to apply.
class RecordingFrame : public framestest::TestFrame {
public:
    std::vector<std::wstring> protocolsToApply;

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        // The name arrives as a pointer in wParam, so it is copied while the message is being
        // handled. The message ends here with 0 and never reaches TestFrame, so no protocol is
        // really applied by the frame.
        if (message == CHangingProtocolsDropDownButton::kApplyProtocolMessage) {
            protocolsToApply.emplace_back(reinterpret_cast<const wchar_t*>(wParam));
            EXPECT_EQ(lParam, 0);
            return 0;
        }
        return TestFrame::WindowProc(message, wParam, lParam);
    }
};

// A group as the test sees it.
struct Shown {
    std::wstring title;
    bool expanded;
    std::vector<std::wstring> labels;
    // Member-wise equality lets a whole popup be compared in one EXPECT_EQ: group order, titles,
    // expanded states and label order all count.
    bool operator==(const Shown&) const = default;
};

// googletest finds this by argument-dependent lookup and uses it to print a group when a
// comparison fails. Narrow cuts each wide character down to one char, so only plain ASCII texts
// stay legible.
void PrintTo(const Shown& shown, std::ostream* out)
{
    *out << pickerfakes::FakePickerAreas::Narrow(shown.title) << (shown.expanded ? " expanded" : " collapsed") << " [";
    for (const std::wstring& label : shown.labels)
        *out << pickerfakes::FakePickerAreas::Narrow(label) << ";";
    *out << "]";
}

// Sets up a frame with a toolbar that holds both picker buttons, over fakes that answer from one
// World. A test fills the World and the settings first and opens a popup afterwards, because the
// groups are made from what is there at opening.
class Pickers : public framestest::FrameTest {
protected:
    void SetUp() override
    {
        FrameTest::SetUp();
        // The World has to exist before the fakes are made: the constructor of FakePickerAreas
        // takes the address of the World's pane, and TheWorld() dereferences the slot without
        // testing it.
        pickerfakes::WorldSlot() = std::make_unique<pickerfakes::World>();
        // Application state left by an earlier test is dropped before the maker is registered, so
        // that the next Global_C gets its protocol manager from this maker and not from an earlier
        // one.
        Global_C::Destroy();
        state::MemberMaker<state::HangingProtocols>::Register(
            [] { return std::make_unique<pickerfakes::FakePickerManager>(); });
        SetWorkingAreaServices(std::make_unique<pickerfakes::FakePickerAreas>());
        SetHangingProtocolServices(std::make_unique<pickerfakes::FakePickerProtocols>());
        // Gives each test the same start whatever was stored before: all groups expanded and
        // automatic placement on. Tests that need a collapsed group switch its setting off before
        // they open the popup.
        for (auto store : {&Settings::SetShowRecentLayouts, &Settings::SetShowFavouriteLayouts,
                           &Settings::SetShowOtherLayouts, &Settings::SetShowApplicableHangingProtocols,
                           &Settings::SetShowOtherHangingProtocols, &Settings::SetAllowAutoPlaceSeriecIntLayout})
            ASSERT_TRUE(store(true));
        ASSERT_TRUE(Settings::SetMainHangingsLast(false));

        m_frame = LoadFrameFrom<RecordingFrame>(128);
        ASSERT_NE(m_frame, nullptr);
        // The pickers' texts come from the language pack, the test frame's from the test's own.
        AfxSetResourceHandle(m_texts);
        ASSERT_TRUE(
            m_bar.CreateEx(m_frame, TBSTYLE_FLAT, WS_CHILD | WS_VISIBLE | CBRS_ALIGN_TOP, CRect(1, 1, 1, 1), 500));
        // The buttons are handed to the toolbar by pointer and are not deleted here; as in MFC,
        // the bar owns what is inserted. It keeps these very objects, so the two members stay good
        // for clicking and for comparing addresses while the bar has its buttons.
        m_layouts = new CLayoutsDropDownButton(ID_SELECT_VIEWS_LAYOUT, nullptr, -1, L"Layouts");
        m_protocols = new CHangingProtocolsDropDownButton(ID_HANGING_PROTOCOL, nullptr, -1, L"Protocols");
        ASSERT_GE(m_bar.InsertButton(m_layouts, 0), 0);
        ASSERT_GE(m_bar.InsertButton(m_protocols, 1), 0);
        // The bar was created before it had buttons and with an empty rectangle. It is now sized
        // to its content and the button positions are worked out, so that the popups open from
        // buttons that have a place.
        const CSize size = m_bar.CalcFixedLayout(FALSE, TRUE);
        m_bar.MoveWindow(0, 0, size.cx, size.cy);
        m_bar.AdjustLocations();
        qvtest::DrainQueue();
    }
    void TearDown() override
    {
        // Popups go first, while the toolbar, the frame and the fakes that they refer to are all
        // still alive.
        qvtest::CloseOpenPopups();
        // An ASSERT that fails early in SetUp leaves the bar without a window, and TearDown still
        // runs then.
        if (m_bar.GetSafeHwnd() != nullptr)
            m_bar.DestroyWindow();
        FrameTest::TearDown();
        SetHangingProtocolServices(nullptr);
        SetWorkingAreaServices(nullptr);
        // The studies are closed while the application state still exists; only then is the state
        // destroyed, and the maker is taken back after that so that no later instance is made with
        // the fake manager.
        Global_C::Instance().GetOpenStudies().RemoveAllStudies();
        Global_C::Destroy();
        state::MemberMaker<state::HangingProtocols>::Register(nullptr);
        // The World goes last because the fakes above read it. Grid and header destructors check
        // the slot before they take themselves off its lists, so one that is destroyed even later
        // does no harm.
        pickerfakes::WorldSlot().reset();
    }

    // Opens the button's popup as a click without delay does; its bar.
    CLayoutsDropDownBar* Open(CMFCToolBarMenuButton& button)
    {
        // These are EXPECTs because ASSERT cannot be used in a function that returns a value; a
        // failure comes back as null, which callers check. The returned bar belongs to the popup,
        // so it must not be used once the popup has closed.
        EXPECT_TRUE(button.OnClick(&m_bar, FALSE));
        qvtest::PumpWithPopups();
        auto* popup = dynamic_cast<CLayoutsPopupMenu*>(button.GetPopupMenu());
        EXPECT_NE(popup, nullptr);
        return popup != nullptr ? &popup->GetLayoutsBar() : nullptr;
    }
    // Copies the titles, states and labels out of the live windows. The cast to FakeGrid holds
    // because CreateLayoutsGrid of the fake areas makes no other kind of grid.
    static std::vector<Shown> GroupsOf(const CLayoutsDropDownBar& bar)
    {
        std::vector<Shown> shown;
        for (const auto& group : bar.GetGroups()) {
            auto& grid = static_cast<FakeGrid&>(group->GetGrid());
            shown.push_back({group->GetTitle(), group->GetHeader().IsExpanded(), grid.Labels()});
        }
        return shown;
    }
    static FakeGrid& GridOf(const CLayoutsDropDownBar& bar, std::size_t group)
    {
        // at() throws for a group that was not made, so a wrong group count ends the test instead
        // of reading past the end.
        return static_cast<FakeGrid&>(bar.GetGroups().at(group)->GetGrid());
    }
    static CPoint CentreOf(const CWnd& window)
    {
        CRect rect;
        window.GetWindowRect(&rect);
        return rect.CenterPoint();
    }
    // The screen centre of a grid's row.
    static CPoint RowCentre(const FakeGrid& grid, int row)
    {
        CRect rect;
        grid.GetWindowRect(&rect);
        // The row counts from the top of the visible part, since the grid adds its first row to
        // the clicked one itself. With rows of 100 pixels, row 1 is hit 150 pixels below the
        // grid's top. The row must be among the visible ones, or the point lies below the window.
        return CPoint{rect.CenterPoint().x, rect.top + row * grid.rowHeight + grid.rowHeight / 2};
    }
    static void Click(CPoint screen)
    {
        // The click goes in as input at a screen position, not as a call to the grid, so the way
        // from the popup down to the grid is tested too. Pumping lets the action and any closing
        // of the popup finish before the test looks at the results.
        qvtest::InjectClick(POINT{screen.x, screen.y});
        qvtest::PumpWithPopups();
    }
    static void SetLists(std::vector<Layout> recent, std::vector<Layout> favourites, std::vector<Layout> others)
    {
        TheWorld().lists[0] = std::move(recent);
        TheWorld().lists[1] = std::move(favourites);
        TheWorld().lists[2] = std::move(others);
    }
    // Named(3, L"R") gives R0, R1 and R2, none of them built in. A count of 0 gives an empty list
    // and so no group.
    static std::vector<Layout> Named(int count, const std::wstring& prefix)
    {
        std::vector<Layout> layouts;
        for (int i = 0; i < count; ++i)
            layouts.push_back({prefix + std::to_wstring(i)});
        return layouts;
    }

    RecordingFrame* m_frame = nullptr;
    CMFCToolBar m_bar;
    CLayoutsDropDownButton* m_layouts = nullptr;
    CHangingProtocolsDropDownButton* m_protocols = nullptr;
};

// --- The layouts popup ------------------------------------------------------------------------------------

TEST_F(Pickers, LayoutListsBecomeGroupsInOrderExpandedAsTheSettingsSay)
{
    // The recent list comes newest first from the manager and is shown so; an entry that names no
    // layout is left out; an empty list gives no group.
    SetLists({{L"Newest"}, {L"Older"}}, {}, {{L"Other 1"}, {L""}, {L"Other 2"}});
    // Must come before the popup is opened, as the expanded state is taken from the setting when
    // the group is made.
    ASSERT_TRUE(Settings::SetShowOtherLayouts(false));
    CLayoutsDropDownBar* bar = Open(*m_layouts);
    ASSERT_NE(bar, nullptr);
    // The empty favourites list leaves no gap: the other layouts, third among the manager's lists,
    // become group 1.
    EXPECT_EQ(GroupsOf(*bar), (std::vector<Shown>{{L"Recent layouts", true, {L"Newest", L"Older"}},
                                                  {L"Other layouts", false, {L"Other 1", L"Other 2"}}}));
    // The grids are made hidden and disabled, the headers visible, all under one identifier.
    const FakeGrid& grid = GridOf(*bar, 0);
    // createStyle holds the style passed to Create, so it still tells how the grid began although
    // the group has been shown since.
    EXPECT_EQ(grid.createStyle & (WS_VISIBLE | WS_DISABLED), static_cast<DWORD>(WS_DISABLED));
    EXPECT_EQ(grid.GetDlgCtrlID(), 111);
    EXPECT_EQ(TheWorld().headers.front()->GetDlgCtrlID(), 111);
    // The collapsed group's grid stays hidden; the expanded one is shown.
    EXPECT_TRUE(GridOf(*bar, 0).IsWindowVisible());
    EXPECT_FALSE(GridOf(*bar, 1).IsWindowVisible());

    // Beside the scroll bars, below the last header, the bar shows the bars' face colour.
    CWnd* popup = bar->GetParent();
    // Both windows are painted now, the popup before the bar that lies on it, so that the pixel
    // read below is not one from before the painting.
    popup->UpdateWindow();
    bar->UpdateWindow();
    CRect barRect;
    bar->GetWindowRect(&barRect);
    CRect popupRect;
    popup->GetWindowRect(&popupRect);
    COLORREF colour = 0;
    // The point is taken from the bar's screen rectangle and moved into the popup's window
    // coordinates. The right and bottom edges are exclusive, so this is the bar's last column and
    // its last row but one.
    const POINT corner{barRect.right - 1 - popupRect.left, barRect.bottom - 2 - popupRect.top};
    ASSERT_TRUE(m_host->ReadWindowPixel(popup->GetSafeHwnd(), corner, colour));
    EXPECT_EQ(colour, GetGlobalData().clrBarFace);
    // The picture is written only when the environment variable names a folder; an ordinary run
    // skips this.
    if (const char* folder = std::getenv("QV_SCREENSHOT_DIR")) {
        std::string error;
        EXPECT_TRUE(
            m_host->SaveWindowScreenshot(popup->GetSafeHwnd(), std::filesystem::path(folder) / "pickers.png", error))
            << error;
    }
}

TEST_F(Pickers, NoLayoutsGiveAnEmptyPopupThatStillOpens)
{
    CLayoutsDropDownBar* bar = Open(*m_layouts);
    ASSERT_NE(bar, nullptr);
    EXPECT_TRUE(bar->GetGroups().empty());
    // The height of 1 is the margin above the first header; without groups nothing is added to it.
    EXPECT_EQ(bar->CalcSize(FALSE), CSize(0, 1));
}

TEST_F(Pickers, TheEmbeddedAreasVariantsMakeAGroupFromTwoOn)
{
    framestest::FakeView view;
    // The embedded area is looked up from a view, so a view has to be active before its variants
    // can appear.
    Activate(view);
    SetLists({}, {}, {{L"Other"}});
    struct Case {
        int variants;
        std::vector<Shown> groups;
    };
    // One variant leaves no choice, so it gives no group even though the view does have an
    // embedded area. Two give a group ahead of the manager's lists. Their labels are empty
    // although the fake names its layouts "variant 0" and "variant 1".
    const Case cases[] = {
        {1, {{L"Other layouts", true, {L"Other"}}}},
        {2, {{L"Curved MPR", true, {L"", L""}}, {L"Other layouts", true, {L"Other"}}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.variants);
        TheWorld().embeddedVariants = c.variants;
        CLayoutsDropDownBar* bar = Open(*m_layouts);
        ASSERT_NE(bar, nullptr);
        EXPECT_EQ(GroupsOf(*bar), c.groups);
        if (c.variants == 2) {
            // Always expanded and kept in no setting.
            EXPECT_FALSE(bar->GetGroups()[0]->GetToggleCallback());
            Click(RowCentre(GridOf(*bar, 0), 1));
            // The index counts from zero, so the second row gives 1. The text has no " with
            // selection" at its end, which shows that no selection was passed. The list holds
            // nothing else because the case before clicks on no item.
            EXPECT_EQ(TheWorld().calls, (std::vector<std::string>{"variant 1"}));
        }
        // The popup has to be closed between cases: a click on a button whose popup is open closes
        // it instead of opening a new one.
        qvtest::CloseOpenPopups();
    }
}

TEST_F(Pickers, AToggleWritesItsSettingAndAReopenedPopupShowsIt)
{
    // One layout in each list makes the group index equal to the list index, which the cases below
    // rely on.
    SetLists({{L"R"}}, {{L"F"}}, {{L"O"}});
    struct Case {
        std::size_t group;
        bool (*setting)();
    };
    const Case cases[] = {
        {0, &Settings::GetShowRecentLayouts},
        {1, &Settings::GetShowFavouriteLayouts},
        {2, &Settings::GetShowOtherLayouts},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.group);
        CLayoutsDropDownBar* bar = Open(*m_layouts);
        ASSERT_NE(bar, nullptr);
        Click(CentreOf(bar->GetGroups()[c.group]->GetHeader().GetWindow()));
        EXPECT_FALSE(c.setting());
        EXPECT_FALSE(GridOf(*bar, c.group).IsWindowVisible());
        // The popup took the bar's new height.
        CRect popup;
        // Toggling resizes the open popup and does not replace it, so the same bar can be
        // measured. The bar's window is 2 pixels higher than the height from the layout pass, and
        // the popup adds its border above and below.
        bar->GetParent()->GetWindowRect(&popup);
        CRect inside;
        bar->GetWindowRect(&inside);
        EXPECT_EQ(inside.Height(), bar->GetHeight() + 2);
        EXPECT_EQ(popup.Height(), inside.Height() + 2 * CMFCPopupMenu::GetBorderWidth());
        qvtest::CloseOpenPopups();

        // The first bar went with its popup, so the pointer is fetched again. The new bar has
        // nothing but the setting to learn the collapsed state from.
        bar = Open(*m_layouts);
        ASSERT_NE(bar, nullptr);
        EXPECT_FALSE(GroupsOf(*bar)[c.group].expanded);
        // Expanding the group again also puts the setting back, so the next case starts with all
        // three groups expanded.
        Click(CentreOf(bar->GetGroups()[c.group]->GetHeader().GetWindow()));
        EXPECT_TRUE(c.setting());
        EXPECT_TRUE(GridOf(*bar, c.group).IsWindowVisible());
        qvtest::CloseOpenPopups();
    }
}

// --- Applying a layout ----------------------------------------------------------------------------------

TEST_F(Pickers, AChosenLayoutIsAppliedAfterItsPopupIsGone)
{
    framestest::FakeView view;
    Activate(view);
    SetLists({}, {{L"Built in", true}}, {{L"Stored"}});
    CLayoutsDropDownBar* bar = Open(*m_layouts);
    ASSERT_NE(bar, nullptr);
    // The window handle is kept because the bar object goes with its popup; afterwards only the
    // handle can still be asked about.
    const HWND barWindow = bar->GetSafeHwnd();
    // A real click on the thumbnail: the popup gives it to the bar, the bar to the grid.
    Click(RowCentre(GridOf(*bar, 0), 0));
    EXPECT_FALSE(::IsWindow(barWindow));
    // The flag is also false before any layout is applied, so this proves something only together
    // with the calls checked below, which show that the application took place.
    EXPECT_FALSE(TheWorld().popupOpenWhenApplied);
    EXPECT_EQ(m_layouts->GetPopupMenu(), nullptr);
    // A built-in layout is filled from the active view and not remembered as recent.
    EXPECT_EQ(TheWorld().calls,
              (std::vector<std::string>{"selection 19 of the active view", "apply Built in auto 1 selection view"}));

    // The automatic placement is read at each application.
    ASSERT_TRUE(Settings::SetAllowAutoPlaceSeriecIntLayout(false));
    // Cleared so that the second comparison sees the calls of the second click alone.
    TheWorld().calls.clear();
    bar = Open(*m_layouts);
    ASSERT_NE(bar, nullptr);
    Click(RowCentre(GridOf(*bar, 1), 0));
    // The view is still active, yet a layout that is not built in gets no selection. It is added
    // to the recent layouts after it has been applied.
    EXPECT_EQ(TheWorld().calls, (std::vector<std::string>{"apply Stored auto 0 selection none", "recent Stored"}));
}

// --- The layout pass --------------------------------------------------------------------------------------

TEST_F(Pickers, TheLayoutPassSharesTheScreenAreasHeightAmongTheGroups)
{
    // The default interface font gives headers of 16 pixels; 1024 - 3 x 16 - 7 = 969 for the
    // grids, at most 485, 727 and 969 in total down to the first, second and third group.
    struct Case {
        const char* name;
        int rows[3]; // 0: no such list
        bool expanded[3];
        RECT area;
        // One number for each group that is made, so fewer than three when a list is empty.
        std::vector<int> visible;
        // Stands last with a default so that the cases that use rows of 100 pixels can leave it
        // out of their braces.
        int rowHeight = 100;
    };
    // In the first case group one takes 4 rows, as 500 would pass 485; group two takes 3, reaching
    // 700 of 727; group three takes 2, reaching 900 of 969. With the first group collapsed the
    // second may use all 727 pixels and gets 7 rows. With only 200 pixels used by the first, the
    // second gets 5. An area of 60 or 40 pixels leaves 5 or -15 for the grids, and each group
    // still shows one row.
    const Case cases[] = {
        {"three full groups", {10, 10, 10}, {true, true, true}, {0, 0, 1280, 1024}, {4, 3, 2}},
        {"one group takes the whole height", {20, 0, 0}, {true, true, true}, {0, 0, 1280, 1024}, {9}},
        {"a collapsed group takes nothing", {10, 10, 10}, {false, true, true}, {0, 0, 1280, 1024}, {1, 7, 2}},
        {"a short first group leaves its room", {2, 10, 10}, {true, true, true}, {0, 0, 1280, 1024}, {2, 5, 2}},
        {"no room left shows one row each", {10, 10, 10}, {true, true, true}, {0, 0, 1280, 60}, {1, 1, 1}},
        {"an area lower than the headers", {10, 10, 10}, {true, true, true}, {0, 0, 1280, 40}, {1, 1, 1}},
        {"a screen area on another monitor", {10, 0, 0}, {true, true, true}, {1280, 0, 2560, 524}, {4}},
        // 5 x 97 = 485 meets the first limit: the row is taken; 7 x 97 = 679, 9 x 97 = 873.
        {"a row that meets the limit is taken", {10, 10, 10}, {true, true, true}, {0, 0, 1280, 1024}, {5, 2, 2}, 97},
    };
    // The scaled spacing and the system's scroll bar width are read here, not written as numbers,
    // because both differ between machines.
    const int spacing = static_cast<int>(2 * GetGlobalData().GetInterfaceScale());
    const int scrollWidth = GetSystemMetrics(SM_CXVSCROLL);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetLists(Named(c.rows[0], L"R"), Named(c.rows[1], L"F"), Named(c.rows[2], L"O"));
        ASSERT_TRUE(Settings::SetShowRecentLayouts(c.expanded[0]));
        ASSERT_TRUE(Settings::SetShowFavouriteLayouts(c.expanded[1]));
        ASSERT_TRUE(Settings::SetShowOtherLayouts(c.expanded[2]));
        // Area and row height must be set before opening: each fake grid copies the row height
        // when it is constructed, and the popup is laid out as it opens.
        TheWorld().screenArea = c.area;
        TheWorld().rowHeight = c.rowHeight;
        CLayoutsDropDownBar* bar = Open(*m_layouts);
        ASSERT_NE(bar, nullptr);
        std::vector<int> visible;
        // Runs along with the layout as the top of the next header. It starts at the margin of 1;
        // each group adds 16 for its header, 1 for spacing and the grid's height if expanded. In
        // the first case that is 1 + 3 x 17 + 900 = 952.
        int height = 1;
        for (const auto& group : bar->GetGroups()) {
            visible.push_back(group->GetVisibleRows());
            FakeGrid& grid = static_cast<FakeGrid&>(group->GetGrid());
            // Only the difference of the edges counts, so the area from 1280 to 2560 on the second
            // monitor gives the same width as one that starts at 0. The grid records the offered
            // width and answers with its own 100 pixels.
            EXPECT_EQ(grid.maxWidth, (c.area.right - c.area.left) - spacing - scrollWidth - 8);
            CRect header;
            group->GetHeader().GetWindow().GetWindowRect(&header);
            EXPECT_EQ(header.Height(), 16);
            EXPECT_EQ(header.Width(), FakeGrid::kWidth + scrollWidth - spacing + 8);
            // The scroll bar stands right of the grid, as high as its visible rows.
            bar->ScreenToClient(&header);
            CRect scrollBar;
            group->GetScrollBar().GetWindowRect(&scrollBar);
            bar->ScreenToClient(&scrollBar);
            EXPECT_EQ(header.TopLeft(), CPoint(1, height));
            if (group->GetHeader().IsExpanded()) {
                // The scroll bar ends exactly where the header does: 1 + 100 + scrollWidth -
                // spacing + 8 from the bar's left edge. The bar's own width, checked below, is one
                // pixel more, which leaves a margin on the right.
                EXPECT_EQ(scrollBar, CRect(CPoint(FakeGrid::kWidth - spacing + 9, height + 16),
                                           CSize(scrollWidth, group->GetVisibleRows() * c.rowHeight)));
            }
            height += 16 + 1 + (group->GetHeader().IsExpanded() ? grid.GetVisibleHeight() : 0);
        }
        EXPECT_EQ(visible, c.visible);
        EXPECT_EQ(bar->GetHeight(), height);
        EXPECT_EQ(bar->GetWidth(), FakeGrid::kWidth + scrollWidth - spacing + 10);
        qvtest::CloseOpenPopups();
    }
}

// --- Scrolling -----------------------------------------------------------------------------------------------

TEST_F(Pickers, TheScrollBarStepsByRowsAndPagesOfFiveWithinItsRange)
{
    SetLists(Named(20, L"R"), {}, Named(2, L"O"));
    CLayoutsDropDownBar* bar = Open(*m_layouts);
    ASSERT_NE(bar, nullptr);
    // 20 rows, 4 shown: positions 0 to 16.
    CLayoutsDropDownBar::Group& group = *bar->GetGroups()[0];
    ASSERT_EQ(group.GetVisibleRows(), 4);
    CScrollBarEx& scrollBar = group.GetScrollBar();
    EXPECT_TRUE(scrollBar.IsWindowEnabled());
    // Both rows of the second group are shown: nothing to scroll.
    EXPECT_FALSE(bar->GetGroups()[1]->GetScrollBar().IsWindowEnabled());
    struct Step {
        UINT code;
        UINT position;
        int expected;
    };
    // The steps build on each other, so their order matters. The fourth page goes from 15 to 16
    // and not to 20, and a line down at 16 stays there. Thumb codes carry an absolute position,
    // and 40 is cut to 16; the end code ignores its 7. The limiting must come from the bar, since
    // the fake's ScrollBy refuses a target outside the range and does not move at all.
    const Step steps[] = {
        {SB_PAGEDOWN, 0, 5},        {SB_PAGEDOWN, 0, 10},  {SB_PAGEDOWN, 0, 15}, {SB_PAGEDOWN, 0, 16},
        {SB_LINEDOWN, 0, 16},       {SB_LINEUP, 0, 15},    {SB_PAGEUP, 0, 10},   {SB_THUMBTRACK, 3, 3},
        {SB_THUMBPOSITION, 40, 16}, {SB_ENDSCROLL, 7, 16}, {SB_PAGEUP, 0, 11},
    };
    for (const Step& step : steps) {
        // Built as a scroll bar reports to its parent: the code in the low word, the thumb
        // position in the high word, and the control's window in lParam, which tells the bar which
        // group is meant.
        bar->SendMessage(WM_VSCROLL, MAKELONG(static_cast<WORD>(step.code), static_cast<WORD>(step.position)),
                         reinterpret_cast<LPARAM>(scrollBar.GetSafeHwnd()));
        EXPECT_EQ(scrollBar.GetScrollPos(), step.expected) << step.code;
        // Grid and scroll bar keep separate positions, so both are compared after each step to
        // show that they move together.
        EXPECT_EQ(GridOf(*bar, 0).firstRow, step.expected) << step.code;
    }
}

TEST_F(Pickers, TheWheelOverAGridScrollsItAndOverAHeaderLeavesItAlone)
{
    SetLists(Named(20, L"R"), {}, {});
    CLayoutsDropDownBar* bar = Open(*m_layouts);
    ASSERT_NE(bar, nullptr);
    CWnd* popup = bar->GetParent();
    CLayoutsDropDownBar::Group& group = *bar->GetGroups()[0];
    // The message goes to the popup, not to the bar or the grid, so it has to be passed on by the
    // point under the mouse. The distance stands in the high word of wParam, and lParam holds
    // screen coordinates.
    const auto wheel = [popup](short delta, CPoint screen) {
        popup->SendMessage(WM_MOUSEWHEEL, MAKELONG(0, static_cast<WORD>(delta)),
                           static_cast<LPARAM>(MAKELONG(static_cast<WORD>(screen.x), static_cast<WORD>(screen.y))));
    };
    const CPoint overGrid = CentreOf(GridOf(*bar, 0));
    // One notch of -120 moves one row down, so two give row 2, and the notch back below gives row
    // 1.
    wheel(-120, overGrid);
    wheel(-120, overGrid);
    EXPECT_EQ(GridOf(*bar, 0).firstRow, 2);
    EXPECT_EQ(group.GetScrollBar().GetScrollPos(), 2);
    wheel(120, overGrid);
    EXPECT_EQ(GridOf(*bar, 0).firstRow, 1);
    EXPECT_EQ(group.GetScrollBar().GetScrollPos(), 1);
    // The position of 1 must survive this: a wheel over the header may not scroll the group that
    // the header belongs to.
    wheel(-120, CentreOf(group.GetHeader().GetWindow()));
    EXPECT_EQ(GridOf(*bar, 0).firstRow, 1);
    EXPECT_EQ(group.GetScrollBar().GetScrollPos(), 1);
}

// --- The buttons -------------------------------------------------------------------------------------------------

TEST_F(Pickers, ADelayedClickOpensNothingAndASecondClickCloses)
{
    // No protocols are set, so the second button opens an empty popup; opening and closing work
    // the same with it.
    SetLists({{L"R"}}, {}, {});
    for (CMFCToolBarMenuButton* button :
         {static_cast<CMFCToolBarMenuButton*>(m_layouts), static_cast<CMFCToolBarMenuButton*>(m_protocols)}) {
        EXPECT_FALSE(button->OnClick(&m_bar, TRUE));
        EXPECT_EQ(button->GetPopupMenu(), nullptr);
        EXPECT_TRUE(button->OnClick(&m_bar, FALSE));
        ASSERT_NE(button->GetPopupMenu(), nullptr);
        EXPECT_TRUE(button->IsExclusive());
        EXPECT_TRUE(button->OnClick(&m_bar, FALSE));
        qvtest::PumpWithPopups();
        EXPECT_EQ(button->GetPopupMenu(), nullptr);
        EXPECT_EQ(CMFCPopupMenu::GetActiveMenu(), nullptr);
    }
}

TEST_F(Pickers, APickerPopupIsAChainOfItsOwnForTheMenuTexts)
{
    // The texts of a menu written before the picker opened go when it closes; those written while
    // it was open (a neighbouring menu about to replace it) stay for that menu.
    using menus::MenuPayloadKind;
    using menus::MenuPayloadTable;
    static int before = 0;
    static int during = 0;
    SetLists({{L"R"}}, {}, {});
    // Only the addresses of the two variables matter. The table gives back a number for each, and
    // looking that number up later shows whether the entry is still there.
    const menus::MenuPayloadNumber first = MenuPayloadTable::AddPointer(MenuPayloadKind::PointerChoice, &before);
    CLayoutsDropDownBar* bar = Open(*m_layouts);
    ASSERT_NE(bar, nullptr);
    EXPECT_NE(bar->GetPaneStyle() & CBRS_TOOLTIPS, 0U);
    const menus::MenuPayloadNumber second = MenuPayloadTable::AddPointer(MenuPayloadKind::PointerChoice, &during);
    EXPECT_TRUE(m_layouts->OnClick(&m_bar, FALSE));
    qvtest::PumpWithPopups();
    ASSERT_EQ(m_layouts->GetPopupMenu(), nullptr);
    EXPECT_EQ(MenuPayloadTable::FindPointer(MenuPayloadKind::PointerChoice, first), nullptr);
    EXPECT_EQ(MenuPayloadTable::FindPointer(MenuPayloadKind::PointerChoice, second), &during);
}

TEST_F(Pickers, TheMainFramesCommandsFindTheirPickerAndOpenIt)
{
    DockingBarsPaneServices services;
    EXPECT_EQ(services.FindDropDownButton(m_bar, ID_SELECT_VIEWS_LAYOUT, ToolbarDropDown::Layouts), m_layouts);
    EXPECT_EQ(services.FindDropDownButton(m_bar, ID_HANGING_PROTOCOL, ToolbarDropDown::HangingProtocols), m_protocols);
    // The identifier and the kind must both fit: here the identifier is on the bar but belongs to
    // the other picker, and in the next line the kind is right but no button has that identifier.
    EXPECT_EQ(services.FindDropDownButton(m_bar, ID_SELECT_VIEWS_LAYOUT, ToolbarDropDown::HangingProtocols), nullptr);
    EXPECT_EQ(services.FindDropDownButton(m_bar, ID_VIEWS_GRID, ToolbarDropDown::Layouts), nullptr);
    services.OpenDropDown(m_bar, *m_layouts);
    EXPECT_NE(dynamic_cast<CLayoutsPopupMenu*>(m_layouts->GetPopupMenu()), nullptr);
    EXPECT_EQ(services.GetGridSelectorButtonClass(), &CGridSelectorDropDownButton::kRuntimeClass);
}

TEST_F(Pickers, TheGridSelectorButtonBecomesAMenuItemInsideAPopup)
{
    CGridSelectorDropDownButton onToolbar;
    onToolbar.m_nID = ID_VIEWS_GRID;
    onToolbar.OnChangeParentWnd(&m_bar);
    EXPECT_TRUE(onToolbar.IsExclusive());
    EXPECT_EQ(onToolbar.m_nID, static_cast<UINT>(ID_VIEWS_GRID));
    // Without the working areas' grid selector there is no popup to open.
    EXPECT_FALSE(onToolbar.OnClick(&m_bar, FALSE));

    // This bar never gets a window; being passed as the new parent is enough to turn the button
    // into a menu item.
    CMFCPopupMenuBar popupBar;
    CGridSelectorDropDownButton inMenu;
    inMenu.m_nID = ID_VIEWS_GRID;
    inMenu.OnChangeParentWnd(&popupBar);
    EXPECT_EQ(inMenu.m_strText, L"View grid");
    // The button gives up its command identifier inside a menu, while on the toolbar above it kept
    // it.
    EXPECT_EQ(inMenu.m_nID, static_cast<UINT>(-1));
    EXPECT_TRUE(inMenu.m_bMenuMode && inMenu.m_bDrawDownArrow && inMenu.m_bText);
    EXPECT_FALSE(inMenu.m_bImage);
    EXPECT_FALSE(inMenu.IsExclusive());
    EXPECT_TRUE(inMenu.IsEmptyMenuAllowed());
}

// --- The hanging-protocols popup ----------------------------------------------------------------------

class PickersWithStudies : public Pickers {
protected:
    void SetUp() override
    {
        // The fresh folders must be in use before the local studies are opened below, or the test
        // would work on studies kept elsewhere.
        m_folder = apptest::UseFreshUserFolders("pickers");
        ASSERT_FALSE(m_folder.empty());
        Pickers::SetUp();
        int status = 0;
        ASSERT_TRUE(Global_C::Instance().GetLocalStudies()->Open(&status)) << status;
        // The World holds pointers into the fixture's own list, in list order, and that order is
        // the one the groups show.
        for (Protocol& protocol : m_list)
            TheWorld().protocols.push_back(&protocol);
    }
    void TearDown() override
    {
        // The base class goes first because it destroys the application state, and with it the
        // opened local studies, before their folder is left.
        Pickers::TearDown();
        apptest::LeaveUserFolders(m_folder);
    }

    std::filesystem::path m_folder;
    // B is switched off though it would fit, C does not fit, D was applied last to the study.
    Protocol m_list[4] = {
        {"A", "1.2.826.0.1.3680043.10.543.117.1"},
        {"B", "1.2.826.0.1.3680043.10.543.117.2", false},
        {"C", "1.2.826.0.1.3680043.10.543.117.3", true, false, false},
        {"D", "1.2.826.0.1.3680043.10.543.117.4"},
    };
};

const std::string kPickerStudy = studytest::kRoot + "117.1";

TEST_F(PickersWithStudies, FittingProtocolsComeFirstTheLastAppliedAtTheirHeadWhenAskedFor)
{
    // The study is filed in the local studies as well as opened, because the protocol applied last
    // is recorded there under the study's identifier.
    ASSERT_TRUE(protocolfakes::FileSampleObject(m_folder, Global_C::Instance().GetLocalStudies(), kPickerStudy,
                                                kPickerStudy + ".1.1", "P1"));
    ASSERT_TRUE(protocolfakes::OpenSampleStudy(kPickerStudy));
    Global_C::Instance().GetLocalStudies()->SetRecentHangingProtocol(kPickerStudy, m_list[3].uid);
    struct Case {
        bool last;
        std::vector<Shown> groups;
    };
    // A and D are enabled and fit; B fails on being enabled and C on fitting, so both fall to the
    // second group. With the setting on, D moves ahead of A, while the order of the others does
    // not change.
    const Case cases[] = {
        {false, {{L"Fitting hanging protocols", true, {L"A", L"D"}}, {L"Other hanging protocols", true, {L"B", L"C"}}}},
        {true, {{L"Fitting hanging protocols", true, {L"D", L"A"}}, {L"Other hanging protocols", true, {L"B", L"C"}}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.last);
        ASSERT_TRUE(Settings::SetMainHangingsLast(c.last));
        CLayoutsDropDownBar* bar = Open(*m_protocols);
        ASSERT_NE(bar, nullptr);
        EXPECT_EQ(GroupsOf(*bar), c.groups);
        // C has no preview.
        EXPECT_NE(GridOf(*bar, 1).items[0].preview, nullptr);
        EXPECT_EQ(GridOf(*bar, 1).items[1].preview, nullptr);
        qvtest::CloseOpenPopups();
    }
    // Covers both openings, as the flag starts true and is only ever cleared. The fake tests the
    // lock from a second thread because the mutex is recursive, and the thread that holds it could
    // always take it again.
    EXPECT_TRUE(TheWorld().lockedWhileFilling);
}

TEST_F(PickersWithStudies, WithoutOpenStudiesEveryProtocolIsAnOther)
{
    // No study has been opened, so the fake finds no protocol applicable, not even A and D. The
    // fitting group would be empty and is left out, and the list order is kept.
    CLayoutsDropDownBar* bar = Open(*m_protocols);
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(GroupsOf(*bar), (std::vector<Shown>{{L"Other hanging protocols", true, {L"A", L"B", L"C", L"D"}}}));
}

TEST_F(PickersWithStudies, AChosenProtocolReachesTheMainWindowByNameAndTheGroupsKeepTheirState)
{
    ASSERT_TRUE(protocolfakes::OpenSampleStudy(kPickerStudy));
    CLayoutsDropDownBar* bar = Open(*m_protocols);
    ASSERT_NE(bar, nullptr);
    // The header centres are read anew for each click, since collapsing or expanding a group can
    // move what lies below it. The first group ends up expanded, because its row is clicked next.
    Click(CentreOf(bar->GetGroups()[1]->GetHeader().GetWindow()));
    EXPECT_FALSE(Settings::GetShowOtherHangingProtocols());
    Click(CentreOf(bar->GetGroups()[0]->GetHeader().GetWindow()));
    EXPECT_FALSE(Settings::GetShowApplicableHangingProtocols());
    Click(CentreOf(bar->GetGroups()[0]->GetHeader().GetWindow()));
    EXPECT_TRUE(Settings::GetShowApplicableHangingProtocols());
    // The second row of the fitting group.
    Click(RowCentre(GridOf(*bar, 0), 1));
    // Exactly one name has arrived, so the three clicks on headers sent nothing to the frame.
    EXPECT_EQ(m_frame->protocolsToApply, (std::vector<std::wstring>{L"D"}));
    EXPECT_EQ(CMFCPopupMenu::GetActiveMenu(), nullptr);

    // The new popup takes its states from the settings: the first group was collapsed and expanded
    // again, the second only collapsed.
    bar = Open(*m_protocols);
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(GroupsOf(*bar), (std::vector<Shown>{{L"Fitting hanging protocols", true, {L"A", L"D"}},
                                                  {L"Other hanging protocols", false, {L"B", L"C"}}}));
}

}
