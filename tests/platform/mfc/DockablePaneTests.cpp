// Dockable panes in a frame: the docking manager made from the program's class, the caption
// buttons, the close step with the frame's say, caption tips and the pane menu.
#include "platform/mfc/docking/CDockSite.h"
#include "platform/mfc/docking/CDockablePane.h"
#include "platform/mfc/docking/CDockingManager.h"
#include "platform/mfc/frames/CFrameImpl.h"
#include "platform/mfc/frames/CFrameWndEx.h"
#include "platform/mfc/core/CGlobalData.h"
#include "platform/mfc/bars/CMFCToolTipCtrl.h"
#include "platform/mfc/bars/CMenuImages.h"
#include "platform/mfc/core/CMenu.h"
#include "platform/mfc/docking/CPaneDialog.h"
#include "platform/mfc/docking/CPaneDivider.h"
#include "platform/mfc/docking/CPaneFrameWnd.h"
#include "platform/controls/DialogFunctions.h"
#include "platform/gdi/DeviceContextFunctions.h"
#include "platform/resources/ResourceModule.h"
#include "platform/mfc/bars/CTooltipManager.h"
#include "platform/mfc/core/CWinThread.h"
#include "platform/mfc/core/ReplaceableClasses.h"
#include "platform/controls/TooltipControl.h"
#include "platform/display/DisplayHeadless.h"
#include "platform/window/WindowPaint.h"
#include "tests/platform/mfc/DockingTestSupport.h"
#include "tests/platform/mfc/DrawingTestSupport.h"
#include "tests/TestProgramPaths.h"
#include "platform/window/InputFunctions.h"
#include "platform/window/MessageFunctions.h"
#include "tests/MenuScript.h"
#include "tests/platform/mfc/CurrentResourceModule.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

namespace dockable_pane_tests {

// ProgramDockingManager::AddPane compares a site's control id with this one to decide where the
// site goes. A site with another id lands in the library's lists.
constexpr UINT kOwnSiteId = 59417;
// Given to two windows on purpose, the bar in the own site and the dockable twin, so that a lookup
// by id shows which place is searched first.
constexpr UINT kBarId = 300;

using qvtest::DrainQueue;

// The replaceable classes outlive a single test, so tests call this at their start, and the
// fixture that registers its own manager calls it again at its end.
void UseLibraryClasses()
{
    qvtest::UseLibraryDockingClasses();
}

// --- The program's docking manager -----------------------------------------------------------------

// Keeps dock sites of its own, found before the library's lists, and docks report-like panes at
// the bottom with a height of its own.
class ProgramDockingManager : public CDockingManager {
public:
    static const CRuntimeClass kRuntimeClass;
    const CRuntimeClass* GetRuntimeClass() const override { return &kRuntimeClass; }

    // Own sites get the first try, and a site that refuses the pane or fails to dock it is passed
    // over. When none takes it, the library docks the pane as usual.
    BOOL DockPane(CBasePane* pane, UINT dockSiteId, LPCRECT rect) override
    {
        calls.push_back("DockPane");
        for (CDockSite* site : ownSites) {
            // A CBasePane that is not a CPane gives null here, which fails the condition below and
            // leaves the request to the library.
            auto* docked = dynamic_cast<CPane*>(pane);
            if (docked != nullptr && site->GetDockSiteID() == dockSiteId && site->CanAcceptPane(docked) &&
                docked->DockPane(site, rect, DM_RECT))
                return TRUE;
        }
        return CDockingManager::DockPane(pane, dockSiteId, rect);
    }
    // A site with the own id is kept here and never handed to the base class, so the library's
    // lists do not know it. That is why DockPane and FindPaneByID must search ownSites themselves.
    BOOL AddPane(CBasePane* pane, BOOL tail, BOOL autoHide, BOOL outerEdge) override
    {
        calls.push_back("AddPane");
        if (auto* site = dynamic_cast<CDockSite*>(pane); site != nullptr && site->GetDockSiteID() == kOwnSiteId) {
            ownSites.push_back(site);
            return TRUE;
        }
        return CDockingManager::AddPane(pane, tail, autoHide, outerEdge);
    }
    // Changes nothing in the result. It only records that the hit test came through the virtual
    // call.
    CBasePane* PaneFromPoint(CPoint point, int sensitivity, bool exact, const CRuntimeClass* runtimeClass,
                             BOOL visibleOnly, const CBasePane* ignore) const override
    {
        calls.push_back("PaneFromPoint");
        return CDockingManager::PaneFromPoint(point, sensitivity, exact, runtimeClass, visibleOnly, ignore);
    }
    // The own sites are searched before the library's lists, so the first match there wins over a
    // library pane with the same id: with two panes of id 300, the one docked in the own site is
    // returned.
    CBasePane* FindPaneByID(UINT id, BOOL searchMiniFrames) override
    {
        calls.push_back("FindPaneByID");
        for (CDockSite* site : ownSites) {
            for (CPane* pane : site->GetPaneList()) {
                if (static_cast<UINT>(pane->GetDlgCtrlID()) == id)
                    return pane;
            }
        }
        return CDockingManager::FindPaneByID(id, searchMiniFrames);
    }
    // The base class must run first, because the height is measured up from the bottom edge it has
    // worked out. With that edge at 600 the top becomes 480.
    BOOL AdjustRectToClientArea(CBasePane* pane, CRect& rect, DWORD alignment) override
    {
        calls.push_back("AdjustRectToClientArea");
        const BOOL result = CDockingManager::AdjustRectToClientArea(pane, rect, alignment);
        // An exact comparison: an alignment that combines the bottom flag with others keeps the
        // library's rectangle.
        if (alignment == CBRS_ALIGN_BOTTOM)
            rect.top = rect.bottom - kReportHeight;
        return result;
    }

    static constexpr int kReportHeight = 120;
    // Mutable because PaneFromPoint is const and still has to record its call. Names are added in
    // call order and may repeat.
    mutable std::vector<std::string> calls;
    // Filled by AddPane in the order the sites arrive, which is also the order in which they are
    // searched. The manager does not own them.
    std::vector<CDockSite*> ownSites;
};
// The class has to be creatable at run time, since the frame is given only this description and
// makes the manager from it.
const CRuntimeClass ProgramDockingManager::kRuntimeClass =
    CreatableRuntimeClassFor<ProgramDockingManager, CDockingManager>("ProgramDockingManager");

// Not a docking manager at all.
class NotADockingManager : public CObject {
public:
    // A valid, creatable runtime class, so that its refusal can only come from its ancestry and
    // not from a missing way to create it.
    static const CRuntimeClass kRuntimeClass;
    const CRuntimeClass* GetRuntimeClass() const override { return &kRuntimeClass; }
};
const CRuntimeClass NotADockingManager::kRuntimeClass =
    CreatableRuntimeClassFor<NotADockingManager, CObject>("NotADockingManager");

// Gives a test a visible 800 by 600 frame whose docking manager is a ProgramDockingManager with
// docking enabled on all sides.
class ProgramManagerTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        platform::ResetInputState();
        UseLibraryClasses();
        // Must come before the frame is made, as the frame takes its docking manager from the
        // class registered by then.
        SetReplaceableClass(ReplaceableClass::DockingManager, RuntimeClassOf<ProgramDockingManager>());
        // Not deleted by the fixture: an MFC frame window deletes itself once its window is
        // destroyed.
        m_frame = new CFrameWndEx;
        ASSERT_TRUE(m_frame->Create(nullptr, L"Frame", WS_POPUP | WS_VISIBLE, RECT{0, 0, 800, 600}));
        // The cast gives null if the frame made the library's manager instead, so the assertion
        // after it proves that the registered class was used.
        m_manager = dynamic_cast<ProgramDockingManager*>(m_frame->GetDockingManager());
        ASSERT_NE(m_manager, nullptr);
        ASSERT_TRUE(m_frame->EnableDocking(CBRS_ALIGN_ANY));
    }
    void TearDown() override
    {
        m_frame->DestroyWindow();
        // Lets the messages left over from the destruction run here, so that they do not reach the
        // next test's windows.
        DrainQueue();
        // Puts the library's manager back, otherwise frames made by later tests would get the
        // program's.
        UseLibraryClasses();
    }
    CFrameWndEx* m_frame = nullptr;
    ProgramDockingManager* m_manager = nullptr;
};

// Drives the operations through the frame or a base class pointer, never through
// ProgramDockingManager itself, so that an operation which is not virtual, or not forwarded by the
// frame, would miss the override and fail here.
TEST_F(ProgramManagerTest, TheFramesOperationsReachTheProgramsOverrides)
{
    // An own dock site, and a bar with the same id as a pane of the library's lists.
    CDockSite site;
    // The id is what sends this site to ownSites when the frame adds it.
    ASSERT_TRUE(site.Create(WS_CHILD | WS_VISIBLE, RECT{0, 0, 800, 30}, m_frame, CBRS_ALIGN_TOP, kOwnSiteId));
    EXPECT_TRUE(m_frame->AddPane(&site));
    EXPECT_EQ(m_manager->ownSites.size(), 1u);
    CPane bar;
    ASSERT_TRUE(bar.Create(nullptr, WS_CHILD | WS_VISIBLE | CBRS_TOP, RECT{0, 0, 200, 24}, m_frame, kBarId));
    bar.EnableDocking(CBRS_ALIGN_TOP);
    // The site id picks the own site in the override. The parent site checked next shows that the
    // pane really landed there and not in a library site.
    EXPECT_TRUE(m_frame->DockPane(&bar, kOwnSiteId));
    EXPECT_EQ(bar.GetParentDockSite(), &site);

    CDockablePane twin;
    // Same id as the bar, but docked without a site id, so it ends up in the library's lists.
    ASSERT_TRUE(twin.Create(L"Twin", m_frame, RECT{0, 0, 150, 150}, TRUE, kBarId, WS_CHILD | WS_VISIBLE | CBRS_LEFT));
    twin.EnableDocking(CBRS_ALIGN_LEFT);
    EXPECT_TRUE(m_frame->DockPane(&twin));
    CDockingManager* manager = m_frame->GetDockingManager();
    // Both panes answer to id 300. Getting the bar shows that the override ran, and that it looked
    // at the own sites before the base class.
    EXPECT_EQ(manager->FindPaneByID(kBarId), &bar);

    CRect twinRect;
    twin.GetWindowRect(&twinRect);
    // The centre of the docked twin is well inside it, so the result does not hang on sensitivity
    // or borders.
    EXPECT_EQ(manager->PaneFromPoint(twinRect.CenterPoint(), 0, true, nullptr), &twin);

    // A bottom docking takes the program's height.
    CDockablePane report;
    // Created 200 high, so a height of 120 after docking can only come from the override and not
    // from the pane's own size.
    ASSERT_TRUE(report.Create(L"Report", m_frame, RECT{0, 0, 300, 200}, TRUE, 401,
                              WS_CHILD | WS_VISIBLE | CBRS_BOTTOM));
    report.EnableDocking(CBRS_ALIGN_BOTTOM);
    EXPECT_TRUE(m_frame->DockPane(&report));
    CRect reportRect;
    report.GetWindowRect(&reportRect);
    EXPECT_EQ(reportRect.Height(), ProgramDockingManager::kReportHeight);
    // The bottom edge stays on the lower edge of the 600 high frame: the override moves only the
    // top, to 480.
    EXPECT_EQ(reportRect.bottom, 600);

    // The strings must match those the overrides push. One call is enough, because the library may
    // call an operation more often than the test does.
    for (const char* operation : {"AddPane", "DockPane", "FindPaneByID", "PaneFromPoint", "AdjustRectToClientArea"}) {
        SCOPED_TRACE(operation);
        EXPECT_NE(std::find(m_manager->calls.begin(), m_manager->calls.end(), operation), m_manager->calls.end());
    }
}

// Two kinds of mismatch are refused: a class that is no docking manager, and a real docking
// manager offered as a pane divider. The last check shows that a refused call leaves the earlier
// registration in place.
TEST(DockingManagerClass, AClassNotDerivedFromTheManagerIsRefused)
{
    UseLibraryClasses();
    EXPECT_THROW(SetReplaceableClass(ReplaceableClass::DockingManager, RuntimeClassOf<NotADockingManager>()),
                 std::invalid_argument);
    EXPECT_THROW(SetReplaceableClass(ReplaceableClass::PaneDivider, RuntimeClassOf<CDockingManager>()),
                 std::invalid_argument);
    EXPECT_EQ(GetReplaceableClass(ReplaceableClass::DockingManager), RuntimeClassOf<CDockingManager>());
}

// --- Caption, close step, tips and menu -------------------------------------------------------------

// A frame whose answers to the close step a test chooses.
class ClosingFrame : public CFrameWndEx {
public:
    // First half of the close step. The pane arrives in lParam, and a nonzero answer means that
    // the frame has dealt with the close, so OnCloseDockingPane is not asked and the pane stays as
    // it is.
    LRESULT OnPressCloseButton(WPARAM, LPARAM lParam) override
    {
        ++closeMessages;
        closedPane = reinterpret_cast<CBasePane*>(lParam);
        return answer;
    }
    // Second half, reached only after an answer of 0. It expects the same pane the message named,
    // so the message must have come first. FALSE keeps the pane visible.
    BOOL OnCloseDockingPane(CDockablePane* pane) override
    {
        ++closeQueries;
        EXPECT_EQ(pane, closedPane);
        return allow;
    }
    // The defaults, 0 and TRUE, let a pane close, so a test that does not care about the close
    // step need not set them.
    LRESULT answer = 0;
    BOOL allow = TRUE;
    int closeMessages = 0;
    int closeQueries = 0;
    CBasePane* closedPane = nullptr;
};

// A tip class of the program's, registered for the panes' kind.
class PaneTip : public CMFCToolTipCtrl {
public:
    // The runtime class is all this type adds, which is enough for IsKindOf to tell a registered
    // tip from the library's default one.
    static const CRuntimeClass kRuntimeClass;
    const CRuntimeClass* GetRuntimeClass() const override { return &kRuntimeClass; }
};
const CRuntimeClass PaneTip::kRuntimeClass = CreatableRuntimeClassFor<PaneTip, CMFCToolTipCtrl>("PaneTip");

// Records the tip texts it is asked for and what its menu showed; optionally renames the menu
// items or removes the disabled ones as the program's panes do.
class RecordingPane : public CDockablePane {
public:
    QV_DECLARE_MESSAGE_MAP()
    BOOL OnTipText(UINT id, NMHDR* header, LRESULT* result)
    {
        askedTips.push_back(id);
        // The text is a string literal, so the pointer stays valid after the handler returns. The
        // cast is needed because lpszText is not const.
        reinterpret_cast<NMTTDISPINFOW*>(header)->lpszText = const_cast<LPWSTR>(L"Pin");
        *result = 0;
        // TRUE ends the routing of the notification, so no handler further along can replace the
        // text.
        return TRUE;
    }
    // The order matters: rename, then remove, then record. The list in shown is thus the menu as
    // the user gets it, after the edits made here.
    BOOL OnBeforeShowPaneMenu(CMenu& menu) override
    {
        if (renameItems) {
            const std::pair<UINT, const wchar_t*> texts[] = {
                {ID_AFXBARRES_FLOATING, L"Float"}, {ID_AFXBARRES_DOCKING, L"Dock"},
                {ID_AFXBARRES_AUTOHIDE, L"Slide away"}, {ID_AFXBARRES_HIDE, L"Close pane"},
                {ID_AFXBARRES_TABBED, L"As a tab"}};
            // By position, as the program's panes walk their menus.
            for (UINT position = 0; position < menu.GetMenuItemCount(); ++position) {
                const UINT id = menu.GetMenuItemID(static_cast<int>(position));
                // ModifyMenu replaces the item's flags together with its text. Without carrying
                // these over, a greyed Docking item would come back enabled and change what the
                // arrow keys select.
                const UINT state = menu.GetMenuState(position, MF_BYPOSITION) & (MF_GRAYED | MF_DISABLED | MF_CHECKED);
                for (const auto& [command, text] : texts) {
                    if (command == id)
                        menu.ModifyMenu(position, MF_BYPOSITION | MF_STRING | state, command, text);
                }
            }
        }
        if (removeDisabled) {
            // The loop header has no increment because a removal moves the next item to the same
            // position. Stepping on after it would skip that item.
            for (UINT position = 0; position < menu.GetMenuItemCount();) {
                const UINT id = menu.GetMenuItemID(static_cast<int>(position));
                const bool disabled = (menu.GetMenuState(position, MF_BYPOSITION) & (MF_GRAYED | MF_DISABLED)) != 0;
                // Floating and Docking stay even when disabled. For a docked pane both Docking and
                // Tabbed are disabled, so only Tabbed goes and four of the five items remain.
                if (disabled && id != ID_AFXBARRES_FLOATING && id != ID_AFXBARRES_DOCKING)
                    menu.RemoveMenu(position, MF_BYPOSITION);
                else
                    ++position;
            }
        }
        // Cleared for each menu, so that a pane whose menu is opened repeatedly holds only the
        // latest one.
        shown.clear();
        for (UINT position = 0; position < menu.GetMenuItemCount(); ++position) {
            std::wstring text;
            menu.GetMenuString(position, text, MF_BYPOSITION);
            shown.push_back({menu.GetMenuItemID(static_cast<int>(position)), text,
                             (menu.GetMenuState(position, MF_BYPOSITION) & MF_GRAYED) == 0});
        }
        return CDockablePane::OnBeforeShowPaneMenu(menu);
    }
    // Receives the command chosen in the menu. The count of entries also shows how many menus have
    // ended since the list was last cleared.
    BOOL OnAfterShowPaneMenu(int command) override
    {
        afterCommands.push_back(command);
        return CDockablePane::OnAfterShowPaneMenu(command);
    }

    // The defaulted comparison lets a test compare whole menus, with order, ids, texts and enabled
    // states, in one expectation.
    struct Item {
        UINT id;
        std::wstring text;
        bool enabled;
        bool operator==(const Item&) const = default;
    };
    bool renameItems = false;
    bool removeDisabled = false;
    std::vector<UINT> askedTips;
    std::vector<Item> shown;
    std::vector<int> afterCommands;
};

// Takes tip text requests for the caption's button ids, from 1 to AFX_CONTROLBAR_BUTTONS_NUM.
// Messages not listed here go on to CDockablePane's map, without which the pane would lose its
// normal behaviour.
const MessageMap* RecordingPane::GetThisMessageMap()
{
    // Static, because the caller keeps using the returned map, and the map refers to these entries
    // after the function has returned.
    static constexpr MessageMapEntry entries[] = {
        NotifyRangeExEntry<static_cast<int>(TTN_NEEDTEXTW), 1, AFX_CONTROLBAR_BUTTONS_NUM, &RecordingPane::OnTipText>(),
    };
    static constexpr MessageMap map{&CDockablePane::GetThisMessageMap, entries};
    return &map;
}

// Docks a closable pane at the left of a ClosingFrame. Because the frame starts at 0,0,
// coordinates in the pane, the frame and the screen agree there, which the painting test relies
// on.
class PaneCaption : public ::testing::Test {
protected:
    void SetUp() override
    {
        platform::ResetInputState();
        platform::SetMenuPainter(std::make_shared<qvtest::FixedMenuPainter>());
        UseLibraryClasses();
        AfxInitTooltipManager();
        // Done before the pane is created, so that the registered class is already known when the
        // pane's caption tip is made.
        AfxGetTooltipManager()->SetTooltipParams(AFX_TOOLTIP_TYPE_DOCKBAR, RuntimeClassOf<PaneTip>(), nullptr);
        m_frame = new ClosingFrame;
        ASSERT_TRUE(m_frame->Create(nullptr, L"Frame", WS_POPUP | WS_VISIBLE, RECT{0, 0, 800, 600}));
        ::SetFocus(m_frame->m_hWnd);
        ASSERT_TRUE(m_frame->EnableDocking(CBRS_ALIGN_ANY));
        ASSERT_TRUE(m_pane.Create(L"Tools", m_frame, RECT{0, 0, 200, 300}, TRUE, 501, WS_CHILD | WS_VISIBLE | CBRS_LEFT));
        m_pane.EnableDocking(CBRS_ALIGN_LEFT);
        ASSERT_TRUE(m_frame->DockPane(&m_pane));
    }
    void TearDown() override
    {
        m_frame->DestroyWindow();
        DrainQueue();
        // Drops the registration for all kinds of tips, so that PaneTip is not used by windows of
        // later tests.
        AfxGetTooltipManager()->SetTooltipParams(AFX_TOOLTIP_TYPE_ALL, nullptr, nullptr);
        platform::SetMenuPainter(nullptr);
        platform::ResetInputState();
    }

    // The screen centre of the caption button with `hit`.
    POINT ButtonCentre(UINT hit) const
    {
        // Button rectangles are relative to the pane's window, caption included, so the window's
        // screen origin is added below. A missing button is reported and then treated as an empty
        // rectangle, which avoids a null access.
        const CMFCCaptionButton* button = m_pane.FindButtonByHit(hit);
        EXPECT_NE(button, nullptr);
        CRect window;
        m_pane.GetWindowRect(&window);
        const CRect rect = button != nullptr ? button->GetRect() : CRect{};
        return POINT{window.left + (rect.left + rect.right) / 2, window.top + (rect.top + rect.bottom) / 2};
    }
    // The pointer is moved onto the button before the click, as a real mouse would be. Draining
    // the queue makes the pane handle the input before the caller checks the outcome.
    void ClickButton(UINT hit)
    {
        const POINT centre = ButtonCentre(hit);
        qvtest::InjectMouse(platform::InputKind::MouseMove, centre);
        qvtest::InjectClick(centre);
        DrainQueue();
    }

    ClosingFrame* m_frame = nullptr;
    // A member and not a heap object: its window goes with the frame in TearDown, while the object
    // itself lives on until the fixture is destroyed.
    RecordingPane m_pane;
};

// Index 0 is the rightmost button, so each later one must lie to the left of the one before it.
TEST_F(PaneCaption, ButtonsLieRightToLeftAsCloseThenPinThenMenu)
{
    const auto& buttons = m_pane.GetCaptionButtons();
    ASSERT_EQ(buttons.size(), 3u);
    const UINT hits[] = {AFX_HTCLOSE, AFX_HTPIN, AFX_HTMENU};
    for (std::size_t index = 0; index < buttons.size(); ++index) {
        SCOPED_TRACE(index);
        EXPECT_EQ(buttons[index]->GetHit(), hits[index]);
        if (index > 0) {
            // On whole pixels this means right <= left of the neighbour: if the close button
            // starts at 180, the pin may end at 180 but not at 181. Touching is allowed,
            // overlapping is not.
            EXPECT_LT(buttons[index]->GetRect().right, buttons[index - 1]->GetRect().left + 1);
        }
        const POINT centre = ButtonCentre(hits[index]);
        // WM_NCHITTEST takes screen coordinates packed into lParam, which is what ButtonCentre
        // returns.
        EXPECT_EQ(m_pane.SendMessage(WM_NCHITTEST, 0, MAKELONG(centre.x, centre.y)), static_cast<LRESULT>(hits[index]));
    }
    // The caption lies above the client area, the buttons inside it.
    CRect window;
    CRect client;
    m_pane.GetWindowRect(&window);
    m_pane.GetClientRect(&client);
    // The whole difference between window and client height is the caption, so the pane has no
    // other border above or below.
    EXPECT_EQ(window.Height() - client.Height(), m_pane.GetCaptionHeight());
    EXPECT_LE(buttons[0]->GetRect().bottom, m_pane.GetCaptionHeight());
    // The close button keeps two pixels from the right edge: in a window 200 wide it ends at 198.
    EXPECT_EQ(buttons[0]->GetRect().right, window.Width() - 2);

    // Without the close option the pane has no close button.
    CDockablePane unclosable;
    // The control style lists floating and auto-hide but leaves out closing, so two buttons remain
    // instead of three.
    ASSERT_TRUE(unclosable.Create(L"Fixed", m_frame, RECT{0, 0, 100, 100}, TRUE, 502, WS_CHILD | WS_VISIBLE | CBRS_RIGHT,
                                  AFX_CBRS_REGULAR_TABS, AFX_CBRS_FLOAT | AFX_CBRS_AUTOHIDE));
    EXPECT_EQ(unclosable.FindButtonByHit(AFX_HTCLOSE), nullptr);
    EXPECT_EQ(unclosable.GetCaptionButtons().size(), 2u);
}

// Runs the rows one after another on the same pane. In the first the frame's answer of 1 ends the
// step with no query, in the other two the answer of 0 leaves the decision to OnCloseDockingPane.
TEST_F(PaneCaption, TheCloseButtonAsksTheFrameAndHidesOnlyWhenAllowed)
{
    struct Case {
        const char* what;
        LRESULT answer;
        BOOL allow;
        int expectedQueries;
        bool staysVisible;
    };
    const Case table[] = {
        {"the frame handles the close itself", 1, TRUE, 0, true},
        {"the frame leaves it and refuses", 0, FALSE, 1, true},
        {"the frame leaves it and allows", 0, TRUE, 1, false},
    };
    for (const Case& row : table) {
        SCOPED_TRACE(row.what);
        // A row that allows the close leaves the pane hidden, and a hidden pane has no button to
        // click, so it is shown again first.
        m_pane.ShowPane(TRUE, FALSE, FALSE);
        m_frame->answer = row.answer;
        m_frame->allow = row.allow;
        m_frame->closeMessages = 0;
        m_frame->closeQueries = 0;
        ClickButton(AFX_HTCLOSE);
        EXPECT_EQ(m_frame->closeMessages, 1);
        EXPECT_EQ(m_frame->closedPane, &m_pane);
        EXPECT_EQ(m_frame->closeQueries, row.expectedQueries);
        // IsVisible returns a BOOL, in which any nonzero value is true, so it is turned into a
        // bool before the comparison.
        EXPECT_EQ(m_pane.IsVisible() != FALSE, row.staysVisible);
    }
    // WM_CLOSE runs the same step instead of destroying the pane.
    m_pane.ShowPane(TRUE, FALSE, FALSE);
    // The frame still holds the last row's answers, 0 and TRUE, so this close is allowed and the
    // pane is hidden while its window stays alive.
    m_pane.SendMessage(WM_CLOSE);
    EXPECT_TRUE(::IsWindow(m_pane.m_hWnd));
    EXPECT_FALSE(m_pane.IsVisible());
}

TEST_F(PaneCaption, HoveringThePinAsksThePaneForTheTextOfButtonTwoThroughTheRegisteredTip)
{
    CToolTipCtrl* tip = m_pane.GetCaptionToolTip();
    ASSERT_NE(tip, nullptr);
    EXPECT_TRUE(tip->IsKindOf(RuntimeClassOf<PaneTip>()));

    qvtest::InjectMouse(platform::InputKind::MouseMove, ButtonCentre(AFX_HTPIN));
    DrainQueue();
    // Sends the tip's initial delay timer directly instead of waiting for it, which keeps the test
    // fast and independent of the clock.
    tip->SendMessage(WM_TIMER, platform::TooltipControl::kInitialTimer);
    // Has to be an assertion that stops the test, as calling back() on an empty vector is
    // undefined.
    ASSERT_FALSE(m_pane.askedTips.empty());
    EXPECT_EQ(m_pane.askedTips.back(), AFX_CAPTION_TIP_PIN);
    std::wstring text;
    tip->GetWindowText(text);
    // The text can only come from RecordingPane::OnTipText, so this closes the circle from
    // hovering over the pin to the window text of the tip.
    EXPECT_EQ(text, L"Pin");
}

TEST_F(PaneCaption, ThePaneMenuShowsItsCommandsAndHidesThePaneByKeys)
{
    struct Case {
        const char* what;
        bool rename;
        bool removeDisabled;
        std::vector<RecordingPane::Item> expected;
    };
    // The pane is docked in all three rows, which is why Docking and Tabbed are expected disabled.
    // Only the last row expects four items, since Tabbed is removed there.
    const Case table[] = {
        {"the library's texts",
         false,
         false,
         {{ID_AFXBARRES_FLOATING, L"Floating", true},
          {ID_AFXBARRES_DOCKING, L"Docking", false},
          {ID_AFXBARRES_AUTOHIDE, L"Auto Hide", true},
          {ID_AFXBARRES_HIDE, L"Hide", true},
          {ID_AFXBARRES_TABBED, L"Tabbed", false}}},
        {"the program's texts",
         true,
         false,
         {{ID_AFXBARRES_FLOATING, L"Float", true},
          {ID_AFXBARRES_DOCKING, L"Dock", false},
          {ID_AFXBARRES_AUTOHIDE, L"Slide away", true},
          {ID_AFXBARRES_HIDE, L"Close pane", true},
          {ID_AFXBARRES_TABBED, L"As a tab", false}}},
        {"disabled items removed but floating and docking",
         false,
         true,
         {{ID_AFXBARRES_FLOATING, L"Floating", true},
          {ID_AFXBARRES_DOCKING, L"Docking", false},
          {ID_AFXBARRES_AUTOHIDE, L"Auto Hide", true},
          {ID_AFXBARRES_HIDE, L"Hide", true}}},
    };
    // The same four keys fit all rows, as the arrow skips disabled items: the first Down selects
    // Floating, the second passes over Docking to the auto-hide item, the third reaches the hide
    // item, and Return runs it.
    for (const Case& row : table) {
        SCOPED_TRACE(row.what);
        m_pane.ShowPane(TRUE, FALSE, FALSE);
        m_pane.renameItems = row.rename;
        m_pane.removeDisabled = row.removeDisabled;
        // Emptied for each row, so that the size of 1 checked below counts this row's menu alone.
        m_pane.afterCommands.clear();
        // Floating is the first selectable item; Down twice more reaches Hide.
        qvtest::MenuScript script({[](HWND) { qvtest::InjectKey(VK_DOWN); },
                                   [](HWND) { qvtest::InjectKey(VK_DOWN); },
                                   [](HWND) { qvtest::InjectKey(VK_DOWN); },
                                   [](HWND) { qvtest::InjectKey(VK_RETURN); }});
        // The script has to exist before this click, since the menu takes its keys while it is
        // open. By the time the call returns the menu has ended and its command has run.
        ClickButton(AFX_HTMENU);
        EXPECT_EQ(m_pane.shown, row.expected);
        ASSERT_EQ(m_pane.afterCommands.size(), 1u);
        EXPECT_EQ(m_pane.afterCommands[0], static_cast<int>(ID_AFXBARRES_HIDE));
        EXPECT_FALSE(m_pane.IsVisible());
    }
}

TEST_F(PaneCaption, ThePaneMenuFloatsThePaneAndDocksItBack)
{
    // Taken before anything moves, because the end of the test compares the pane's final rectangle
    // with it.
    const CRect docked = [&] {
        CRect rect;
        m_pane.GetWindowRect(&rect);
        return rect;
    }();
    {
        // Floating is the first selectable item of a docked pane.
        qvtest::MenuScript script({[](HWND) { qvtest::InjectKey(VK_DOWN); },
                                   [](HWND) { qvtest::InjectKey(VK_RETURN); }});
        ClickButton(AFX_HTMENU);
    }
    ASSERT_TRUE(m_pane.IsFloating());
    CPaneFrameWnd* floating = m_pane.GetParentMiniFrame();
    ASSERT_NE(floating, nullptr);
    CRect frameRect;
    floating->GetWindowRect(&frameRect);
    // The new floating frame opens where the docked pane was, with the same top left corner.
    EXPECT_EQ(frameRect.TopLeft(), docked.TopLeft());
    {
        // Docking is the first selectable item of a floating pane.
        qvtest::MenuScript script({[](HWND) { qvtest::InjectKey(VK_DOWN); },
                                   [](HWND) { qvtest::InjectKey(VK_RETURN); }});
        // Opened at a point near the floating frame's top left corner and not through the caption
        // button, whose place is only worked out for the docked pane in the other tests.
        m_pane.ShowPaneMenu(CPoint{frameRect.left + 20, frameRect.top + 10});
        DrainQueue();
    }
    EXPECT_TRUE(m_pane.IsDocked());
    CRect back;
    m_pane.GetWindowRect(&back);
    // Docking back restores position and size exactly, not just the side of the frame.
    EXPECT_EQ(back, docked);
}

TEST_F(PaneCaption, TheCaptionIsPaintedInTheBarFaceWithItsTitleAndButtons)
{
    // RDW_FRAME is needed because the caption lies outside the client area, and RDW_UPDATENOW
    // paints before the call returns, so the pixels can be read straight away.
    m_frame->RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_FRAME | RDW_UPDATENOW | RDW_ALLCHILDREN | RDW_ERASE);
    // Screenshots are a feature of the headless display, so the test stops here if another host is
    // running.
    const auto host = std::dynamic_pointer_cast<platform::DisplayHeadless>(platform::GetDisplayHost());
    ASSERT_TRUE(host);
    std::string error;
    EXPECT_TRUE(host->SaveWindowScreenshot(m_frame->m_hWnd, qvtest::BesideThisProgram("dockable-pane.png"), error))
        << error;

    // The pane lies at the frame's left edge: its window coordinates are the frame's.
    const auto pixel = [&](int x, int y) {
        // Starts as a value that is no real colour, so a failed read cannot pass for a match.
        COLORREF colour = CLR_INVALID;
        EXPECT_TRUE(platform::ReadBackBufferPixel(m_frame->m_hWnd, POINT{x, y}, colour)) << x << "," << y;
        return colour;
    };
    const CGlobalData& data = GetGlobalData();
    EXPECT_EQ(pixel(1, 1), data.clrBarFace);
    // The close cross has ink at the centre of its button, the caption face around it.
    const CRect close = m_pane.FindButtonByHit(AFX_HTCLOSE)->GetRect();
    EXPECT_EQ(pixel(close.CenterPoint().x, close.CenterPoint().y), data.clrBarText);
    EXPECT_EQ(pixel(close.left, close.top), data.clrBarFace);

    // Each button shows its glyph in the bar text: the cross, the pin upright while docked, the
    // menu arrow pointing down.
    const struct {
        UINT hit;
        CMenuImages::IMAGES_IDS glyph;
    } glyphs[] = {
        {AFX_HTCLOSE, CMenuImages::IdClose},
        {AFX_HTPIN, CMenuImages::IdPinVert},
        {AFX_HTMENU, CMenuImages::IdArrowDown},
    };
    for (const auto& test : glyphs) {
        const CRect rect = m_pane.FindButtonByHit(test.hit)->GetRect();
        // The surface reaches from 0,0 to the button's right and bottom edges, so the glyph is
        // drawn at the same coordinates as in the pane and pixels compare without an offset.
        mfctest::SurfaceDC expected(rect.right, rect.bottom, data.clrBarFace);
        CMenuImages::Draw(&expected.dc, test.glyph, rect, data.clrBarText, 0);
        // Differences are counted and checked once per button, which reports one number instead of
        // a failure for each pixel.
        int differing = 0;
        for (int y = rect.top; y < rect.bottom; ++y) {
            for (int x = rect.left; x < rect.right; ++x)
                differing += pixel(x, y) != expected.surface.At(x, y) ? 1 : 0;
        }
        EXPECT_EQ(differing, 0) << "hit " << test.hit;
    }
}

// --- Pane dialogs -------------------------------------------------------------------------------

constexpr UINT kPaneTemplate = 310;
// The control id of the button in the pane's dialog template, and the command ApplyingFrame
// listens for.
constexpr UINT kApply = 1010;

// Counts the Apply commands its panes' controls send.
class ApplyingFrame : public CFrameWndEx {
public:
    QV_DECLARE_MESSAGE_MAP()
    void OnApply() { ++applied; }
    int applied = 0;
};

// Only the Apply command is handled here. Other messages fall through to CFrameWndEx's map.
const MessageMap* ApplyingFrame::GetThisMessageMap()
{
    static constexpr MessageMapEntry entries[] = {
        CommandEntry<kApply, &ApplyingFrame::OnApply>(),
    };
    static constexpr MessageMap map{&CFrameWndEx::GetThisMessageMap, entries};
    return &map;
}

class InitialisedPane : public CPaneDialog {
public:
    // The base call is kept because it runs the initial data exchange. Without it the count of
    // exchanges would stay at 0.
    BOOL OnInitDialog() override
    {
        ++initialised;
        return CPaneDialog::OnInitDialog();
    }
    // Counts the call and transfers nothing, as the test wants only to know that the exchange took
    // place once.
    void DoDataExchange(CDataExchange*) override { ++exchanges; }
    int initialised = 0;
    int exchanges = 0;
};

TEST(PaneDialog, TakesTheTemplatesSizeInitialisesAndRoutesCommandsToItsOwner)
{
    platform::ResetInputState();
    UseLibraryClasses();
    // The dialog template is looked up in the current resource module, so the test program must be
    // that module before the pane is created.
    const mfctest::CurrentResourceModule programModule(GetModuleHandleW(nullptr));
    auto* frame = new ApplyingFrame;
    ASSERT_TRUE(frame->Create(nullptr, L"Frame", WS_POPUP | WS_VISIBLE, RECT{0, 0, 800, 600}));
    ASSERT_TRUE(frame->EnableDocking(CBRS_ALIGN_ANY));
    {
        // The inner block ends the pane's life before the frame is destroyed below.
        InitialisedPane pane;
        ASSERT_TRUE(pane.Create(L"Measurements", frame, TRUE, kPaneTemplate, WS_CHILD | WS_VISIBLE | CBRS_LEFT, 601));
        EXPECT_EQ(pane.initialised, 1);
        EXPECT_EQ(pane.exchanges, 1);

        // 100 x 60 dialog units in pixels, by the dialog's own font.
        RECT expected{0, 0, 100, 60};
        // The size in pixels depends on the dialog's font, so it is worked out from the live
        // dialog and not written as a fixed number.
        ASSERT_TRUE(::MapDialogRect(pane.GetDialog()->m_hWnd, &expected));
        CSize minimum;
        pane.GetMinSize(minimum);
        EXPECT_EQ(minimum, CSize(expected.right, expected.bottom));
        // The fixed layout gives the template's size too, so docking has the right width to start
        // from.
        EXPECT_EQ(pane.CalcFixedLayout(FALSE, FALSE), minimum);

        pane.EnableDocking(CBRS_ALIGN_LEFT);
        ASSERT_TRUE(frame->DockPane(&pane));
        CRect rect;
        pane.GetWindowRect(&rect);
        // Only the width is compared: a pane docked at the left is stretched to the height of the
        // frame.
        EXPECT_EQ(rect.Width(), expected.right);

        CWnd* button = pane.GetDialog()->GetDlgItem(static_cast<int>(kApply));
        ASSERT_NE(button, nullptr);
        CRect buttonRect;
        button->GetWindowRect(&buttonRect);
        // A click on the real button, instead of a WM_COMMAND sent by hand, tests the whole way
        // from the control through the dialog and the pane to the frame's handler.
        qvtest::InjectMouse(platform::InputKind::MouseMove, buttonRect.CenterPoint());
        qvtest::InjectClick(buttonRect.CenterPoint());
        DrainQueue();
        EXPECT_EQ(frame->applied, 1);
    }
    frame->DestroyWindow();
    DrainQueue();
    platform::ResetInputState();
}

// A pane dialog that colours its dialog's statics red and its background blue.
class ColouringPane : public CPaneDialog {
public:
    QV_DECLARE_MESSAGE_MAP()
    ~ColouringPane() override
    {
        // The brushes belong to the pane, which lends m_red out on each colour request, so they
        // may be deleted only when the pane goes.
        DeleteObject(m_red);
        DeleteObject(m_blue);
    }
    // Answers for statics only. For other control types it returns no brush, which means that the
    // pane makes no choice.
    HBRUSH OnCtlColor(HDC, HWND, UINT type) { return type == CTLCOLOR_STATIC ? m_red : nullptr; }
    BOOL OnEraseBkgnd(HDC dc)
    {
        // Measures the dialog and not the pane, since the dialog's background is what is being
        // erased.
        CRect client;
        GetDialog()->GetClientRect(&client);
        FillRect(dc, &client, m_blue);
        // TRUE tells Windows that the background is done, so the default erase does not paint over
        // the blue.
        return TRUE;
    }

private:
    HBRUSH m_red = CreateSolidBrush(RGB(255, 0, 0));
    HBRUSH m_blue = CreateSolidBrush(RGB(0, 0, 255));
};

// These two entries are what sets this pane apart from a plain CPaneDialog. Everything else goes
// on to the base map.
const MessageMap* ColouringPane::GetThisMessageMap()
{
    static constexpr MessageMapEntry entries[] = {
        WindowMessageEntry<WM_CTLCOLOR, &ColouringPane::OnCtlColor>(),
        WindowMessageEntry<WM_ERASEBKGND, &ColouringPane::OnEraseBkgnd>(),
    };
    static constexpr MessageMap map{&CPaneDialog::GetThisMessageMap, entries};
    return &map;
}

// The pixels of the template's static and of the dialog's background beside it, once painted.
struct PanePaint {
    COLORREF inStatic;
    COLORREF background;
};

// Creates the pane, paints it at once and reads two pixels from the frame's back buffer. Plain and
// colouring panes go through the same steps, so a difference in the result comes from the pane's
// handlers.
PanePaint PaintedPane(CPaneDialog& pane, CWnd& frame)
{
    EXPECT_TRUE(pane.Create(L"Colours", &frame, TRUE, kPaneTemplate, WS_CHILD | WS_VISIBLE | CBRS_LEFT, 602));
    pane.SetWindowPos(nullptr, 0, 0, 300, 300, SWP_NOZORDER | SWP_NOACTIVATE);
    pane.RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW | RDW_ALLCHILDREN);
    // 1011 is the id of the static in the template.
    CWnd* label = pane.GetDialog()->GetDlgItem(1011);
    EXPECT_NE(label, nullptr);
    CRect labelRect;
    label->GetWindowRect(&labelRect);
    CRect dialogRect;
    pane.GetDialog()->GetWindowRect(&dialogRect);
    CRect frameRect;
    frame.GetWindowRect(&frameRect);
    // Window rectangles are in screen coordinates while the back buffer counts from the frame's
    // corner, so the frame's origin is subtracted: a label centre at 60 in a frame starting at 10
    // is read at 50.
    const CPoint inStatic{labelRect.CenterPoint().x - frameRect.left, labelRect.CenterPoint().y - frameRect.top};
    // Two pixels in from the dialog's left edge and level with the static, a spot beside the label
    // and not under it.
    const CPoint background{dialogRect.left + 2 - frameRect.left, inStatic.y};
    return {mfctest::BackBufferPixel(frame.m_hWnd, inStatic), mfctest::BackBufferPixel(frame.m_hWnd, background)};
}

TEST(PaneDialog, APaneThatChoosesControlColoursAndBackgroundAnswersForItsDialog)
{
    UseLibraryClasses();
    const mfctest::CurrentResourceModule programModule(GetModuleHandleW(nullptr));
    auto* frame = new ApplyingFrame;
    ASSERT_TRUE(frame->Create(nullptr, L"Frame", WS_POPUP | WS_VISIBLE, RECT{0, 0, 800, 600}));
    PanePaint plain{};
    PanePaint coloured{};
    {
        // The block destroys this pane before the next one is created in the same frame, at the
        // same place and with the same id, 602.
        CPaneDialog pane;
        plain = PaintedPane(pane, *frame);
    }
    {
        ColouringPane pane;
        coloured = PaintedPane(pane, *frame);
    }
    EXPECT_EQ(coloured.inStatic, RGB(255, 0, 0));
    EXPECT_EQ(coloured.background, RGB(0, 0, 255));
    // Without a handler of its own the dialog paints as it always did: the static shows the
    // dialog's background.
    EXPECT_NE(plain.inStatic, RGB(255, 0, 0));
    // Compares the two pixels with each other and not with a fixed colour, so the check holds
    // whatever the dialog's background colour is.
    EXPECT_EQ(plain.inStatic, plain.background);
    EXPECT_NE(plain.background, RGB(0, 0, 255));
    frame->DestroyWindow();
    DrainQueue();
}
}
