// Tab groups of docked panes: a pane dropped on another makes a group of the target's class with
// the tab control of the process-wide class (swapped around one creation), tabs dragged off the
// strip float, tab tips ask the owner, overrides of labels and tab drawing show, and a group with
// one tab may hide its strip.
#include "platform/mfc/docking/CBaseTabbedPane.h"
#include "platform/mfc/docking/CDockablePane.h"
#include "platform/mfc/docking/CDockingManager.h"
#include "platform/mfc/frames/CFrameImpl.h"
#include "platform/mfc/frames/CFrameWndEx.h"
#include "platform/mfc/core/CGlobalData.h"
#include "platform/mfc/docking/CMFCTabCtrl.h"
#include "platform/mfc/bars/CMFCToolTipCtrl.h"
#include "platform/mfc/looks/CMFCVisualManager.h"
#include "platform/mfc/core/CDC.h"
#include "platform/mfc/docking/CPaneDivider.h"
#include "platform/mfc/docking/CPaneFrameWnd.h"
#include "platform/mfc/docking/CTabbedPane.h"
#include "platform/mfc/bars/CTooltipManager.h"
#include "platform/mfc/core/CWinThread.h"
#include "platform/mfc/core/ReplaceableClasses.h"
#include "platform/controls/TooltipControl.h"
#include "platform/display/DisplayHeadless.h"
#include "platform/window/InputFunctions.h"
#include "platform/window/MessageFunctions.h"
#include "platform/window/WindowPaint.h"
#include "tests/platform/mfc/DockingTestSupport.h"
#include "tests/platform/mfc/PaneDragInput.h"
#include "tests/MenuScript.h"
#include "tests/TestProgramPaths.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cwctype>
#include <string>
#include <vector>

namespace tabbed_pane_tests {

// Docks two panes at a frame, joins them into a tab group and checks what the group, its tab
// control and its tabs then do. The joining creates a group of the class set on the target pane,
// and that group, while it is being created, swaps in the tab control class the tests look for.
// Mouse input is injected and takes effect when the message queue is drained, so results are
// checked after that. The docking mode, tip classes and input state belong to the whole process
// and are put back for the next test.
constexpr COLORREF kTabInk = RGB(0, 128, 64);

using qvtest::DrainQueue;

void UseLibraryClasses()
{
    qvtest::UseLibraryDockingClasses();
}

// A tab control of the program's: labels in capitals, each tab filled in one colour.
class ProgramTabCtrl : public CMFCTabCtrl {
public:
    static const CRuntimeClass kRuntimeClass;
    const CRuntimeClass* GetRuntimeClass() const override { return &kRuntimeClass; }

    BOOL SetTabLabel(int tab, const std::wstring& label) override
    {
        // The label is stored in capitals, so reading it back gives them too: "Worklist" becomes
        // "WORKLIST". The label a tab gets when its pane joins does not come this way; a new group
        // still says "Studies".
        std::wstring upper = label;
        std::transform(upper.begin(), upper.end(), upper.begin(), [](wchar_t c) { return static_cast<wchar_t>(std::towupper(c)); });
        return CMFCTabCtrl::SetTabLabel(tab, upper);
    }
    void OnDrawTab(CDC* dc, CRect rect, int tab, BOOL active, BOOL highlighted) override
    {
        // Noted before the choice below, so the list shows that a tab was drawn whichever way it
        // is filled.
        drawnLabels.push_back(GetTabLabel(tab));
        if (inkTabs)
            dc->FillSolidRect(&rect, kTabInk);
        else
            CMFCTabCtrl::OnDrawTab(dc, rect, tab, active, highlighted);
    }
    bool inkTabs = false;
    std::vector<std::wstring> drawnLabels;
};
const CRuntimeClass ProgramTabCtrl::kRuntimeClass =
    CreatableRuntimeClassFor<ProgramTabCtrl, CMFCTabCtrl>("ProgramTabCtrl");

// A tabbed pane of the program's: its tab control class is swapped in for its own creation only;
// it answers tab tips and records the drag messages of its tabs.
class ProgramTabbedPane : public CTabbedPane {
public:
    static const CRuntimeClass kRuntimeClass;
    const CRuntimeClass* GetRuntimeClass() const override { return &kRuntimeClass; }
    QV_DECLARE_MESSAGE_MAP()

    int OnCreateProgram(CREATESTRUCTW* create)
    {
        // The class pointer is shared by all tabbed panes of the process. It is put back before
        // returning, also when creation fails, or later groups of other classes would get this tab
        // control too.
        const CRuntimeClass* previous = CTabbedPane::m_pTabWndRTC;
        CTabbedPane::m_pTabWndRTC = RuntimeClassOf<ProgramTabCtrl>();
        const int result = CBaseTabbedPane::OnCreate(create);
        CTabbedPane::m_pTabWndRTC = previous;
        return result;
    }
    LRESULT OnTabTip(WPARAM, LPARAM lParam)
    {
        // The sender passes its request by address and reads the text from it afterwards; tab 0
        // gets "Tip of tab 0".
        auto* info = reinterpret_cast<CMFCTabToolTipInfo*>(lParam);
        tipIndices.push_back(info->m_nTabIndex);
        tipControls.push_back(info->m_pTabWnd);
        info->m_strText = L"Tip of tab " + std::to_wstring(info->m_nTabIndex);
        return 0;
    }
    LRESULT OnTabDrag(WPARAM, LPARAM)
    {
        // Counting is all it does; the pane still floats when its tab is dragged off.
        ++dragMessages;
        return 0;
    }
    std::vector<int> tipIndices;
    std::vector<CMFCBaseTabCtrl*> tipControls;
    int dragMessages = 0;
};
const CRuntimeClass ProgramTabbedPane::kRuntimeClass =
    CreatableRuntimeClassFor<ProgramTabbedPane, CTabbedPane>("ProgramTabbedPane");

const MessageMap* ProgramTabbedPane::GetThisMessageMap()
{
    // The create entry here is found before the one of the base class, so the swap replaces the
    // usual creation step. The other two messages are registered ones, whose numbers are known
    // only at run time.
    static constexpr MessageMapEntry entries[] = {
        WindowMessageEntry<WM_CREATE, &ProgramTabbedPane::OnCreateProgram>(),
        RegisteredMessageEntry<&ProgramTabbedPane::OnTabTip>(AFX_WM_ON_GET_TAB_TOOLTIP),
        RegisteredMessageEntry<&ProgramTabbedPane::OnTabDrag>(AFX_WM_ON_TABGROUPMOUSEMOVE),
    };
    // Messages without an entry above go on to the map of CTabbedPane.
    static constexpr MessageMap map{&CTabbedPane::GetThisMessageMap, entries};
    return &map;
}

// Adds nothing but a runtime class of its own, by which a test can tell that a tab control's tip
// was made from the class set for tabs.
class TabTip : public CMFCToolTipCtrl {
public:
    static const CRuntimeClass kRuntimeClass;
    const CRuntimeClass* GetRuntimeClass() const override { return &kRuntimeClass; }
};
const CRuntimeClass TabTip::kRuntimeClass = CreatableRuntimeClassFor<TabTip, CMFCToolTipCtrl>("TabTip");

// Shows tabs of its own in a band across the middle of its window.
class TabBandPane : public CDockablePane {
public:
    void GetTabArea(CRect& top, CRect& bottom) const override
    {
        // Both areas are in screen coordinates. For a window from 100 to 400 down the screen the
        // middle is 250 and the band runs from 238 to 262. The second area is emptied, as there
        // are no tabs at the bottom.
        CRect window;
        GetWindowRect(&window);
        const LONG middle = (window.top + window.bottom) / 2;
        top = CRect{window.left, middle - kBand / 2, window.right, middle + kBand / 2};
        bottom.SetRectEmpty();
    }
    static constexpr LONG kBand = 24;
};

class TabbedPane : public ::testing::Test {
protected:
    void SetUp() override
    {
        platform::ResetInputState();
        UseLibraryClasses();
        AfxInitTooltipManager();
        // Set before a group exists, since the tab control's tip is of the class registered for
        // the tab kind.
        AfxGetTooltipManager()->SetTooltipParams(AFX_TOOLTIP_TYPE_TAB, RuntimeClassOf<TabTip>(), nullptr);
        // Not deleted by the fixture: a frame window deletes itself once its window is destroyed.
        m_frame = new CFrameWndEx;
        ASSERT_TRUE(m_frame->Create(nullptr, L"Frame", WS_POPUP | WS_VISIBLE, RECT{0, 0, 800, 600}));
        ASSERT_TRUE(m_frame->EnableDocking(CBRS_ALIGN_ANY));
        m_manager = m_frame->GetDockingManager();
        ASSERT_TRUE(m_first.Create(L"Studies", m_frame, RECT{0, 0, 200, 300}, TRUE, 601, WS_CHILD | WS_VISIBLE | CBRS_LEFT));
        ASSERT_TRUE(m_second.Create(L"Series", m_frame, RECT{0, 0, 200, 300}, TRUE, 602, WS_CHILD | WS_VISIBLE | CBRS_LEFT));
        // Frame and pane both have to allow docking before a pane can be docked.
        for (CDockablePane* pane : {&m_first, &m_second}) {
            pane->EnableDocking(CBRS_ALIGN_ANY);
            ASSERT_TRUE(m_frame->DockPane(pane));
        }
        // Gives the docked panes their final places, which the tests measure.
        m_frame->RecalcLayout();
    }
    void TearDown() override
    {
        // The frame goes while the pane objects, members of the fixture, still live, so their
        // windows end before they do.
        m_frame->DestroyWindow();
        // Messages still queued from this test must not be handled in the next one.
        DrainQueue();
        AfxGetTooltipManager()->SetTooltipParams(AFX_TOOLTIP_TYPE_ALL, nullptr, nullptr);
        platform::ResetInputState();
    }
    // Drops the second pane on the first as a tab, the first pane's group class being the
    // program's.
    ProgramTabbedPane* MakeGroup()
    {
        // The class is set on the pane that is dropped on; the dropped pane's own setting is not
        // touched.
        m_first.SetTabbedPaneRTC(RuntimeClassOf<ProgramTabbedPane>());
        CBaseTabbedPane* out = nullptr;
        CBaseTabbedPane* group = m_second.AttachToTabWnd(&m_first, DM_MOUSE, TRUE, &out);
        EXPECT_EQ(group, out);
        // Null when no group was made or it is of another class, which is why the tests check the
        // result first.
        return dynamic_cast<ProgramTabbedPane*>(group);
    }
    static POINT TabCentre(CMFCBaseTabCtrl* tabs, int tab)
    {
        CRect rect;
        EXPECT_TRUE(tabs->GetTabRect(tab, rect));
        // Tab rectangles are relative to the tab control, injected input to the screen.
        tabs->ClientToScreen(&rect);
        return POINT{(rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2};
    }

    CFrameWndEx* m_frame = nullptr;
    CDockingManager* m_manager = nullptr;
    CDockablePane m_first;
    CDockablePane m_second;
};

TEST_F(TabbedPane, DroppingAPaneOnAnotherMakesAGroupOfTheTargetsClassInItsPlace)
{
    CRect firstPlace;
    // Measured before the group exists, to compare with the group's place later.
    m_first.GetWindowRect(&firstPlace);
    ProgramTabbedPane* group = MakeGroup();
    ASSERT_NE(group, nullptr);
    m_frame->RecalcLayout();

    // The tab control of the swapped class, and the process-wide class is back.
    CMFCBaseTabCtrl* tabs = group->GetUnderlyingWindow();
    ASSERT_NE(tabs, nullptr);
    EXPECT_EQ(tabs->GetRuntimeClass(), RuntimeClassOf<ProgramTabCtrl>());
    // Null is what the pointer held before the group was created.
    EXPECT_EQ(CTabbedPane::m_pTabWndRTC, nullptr);

    ASSERT_EQ(tabs->GetTabsNum(), 2);
    // The pane dropped on comes first and the dropped one is added behind it as the active tab.
    EXPECT_EQ(tabs->GetTabWnd(0), &m_first);
    EXPECT_EQ(tabs->GetTabWnd(1), &m_second);
    EXPECT_EQ(tabs->GetTabLabel(0), L"Studies");
    EXPECT_EQ(tabs->GetActiveTab(), 1);
    EXPECT_TRUE(m_first.IsTabbed());
    EXPECT_EQ(m_second.GetParentTabbedPane(), group);
    EXPECT_FALSE(m_first.IsWindowVisible());
    EXPECT_TRUE(m_second.IsWindowVisible());
    // The caption follows the active tab; switching tabs switches it.
    std::wstring caption;
    group->GetWindowText(caption);
    EXPECT_EQ(caption, L"Series");
    tabs->SetActiveTab(0);
    group->GetWindowText(caption);
    EXPECT_EQ(caption, L"Studies");
    EXPECT_TRUE(m_first.IsWindowVisible());
    EXPECT_FALSE(m_second.IsWindowVisible());

    // The group lies where the first pane lay and is docked with its divider; the panes left
    // the manager's list, the group joined it.
    CRect groupPlace;
    group->GetWindowRect(&groupPlace);
    EXPECT_EQ(groupPlace, firstPlace);
    EXPECT_TRUE(group->IsDocked());
    // The manager lists the group in place of its panes, so code walking this list meets a tabbed
    // pane through its group.
    const auto& panes = m_manager->GetPaneList();
    EXPECT_NE(std::find(panes.begin(), panes.end(), group), panes.end());
    EXPECT_EQ(std::find(panes.begin(), panes.end(), &m_first), panes.end());
    EXPECT_EQ(std::find(panes.begin(), panes.end(), &m_second), panes.end());
    // A tab shows no caption of its own.
    EXPECT_EQ(m_first.GetCaptionHeight(), 0);
}

TEST_F(TabbedPane, DroppingAFloatingPaneOnADockedCaptionMakesTheGroup)
{
    const struct {
        const char* what;
        AFX_DOCK_TYPE mode;
    } modes[] = {{"immediate", DT_IMMEDIATE}, {"standard", DT_STANDARD}};
    for (const auto& mode : modes) {
        SCOPED_TRACE(mode.what);
        CDockingManager::SetDockingMode(mode.mode);
        // On the second round the pane still sits in the group the first round made and has to
        // leave it before it can float.
        if (CBaseTabbedPane* group = m_second.GetParentTabbedPane()) {
            ASSERT_TRUE(group->DetachPane(&m_second));
        }
        ASSERT_TRUE(m_second.FloatPane(CRect{400, 100, 600, 400}, DM_RECT));
        DrainQueue();
        CRect frame;
        m_second.GetParentMiniFrame(TRUE)->GetWindowRect(&frame);
        // A point on the floating frame's caption: 60 in from the left and about half the
        // caption's height down. With the frame's top at 100 and a caption of 20 it is 114 down
        // the screen.
        const POINT from{frame.left + 60, frame.top + 4 + m_second.GetParentMiniFrame(TRUE)->GetCaptionHeight() / 2};
        // Once the first pane is a tab, the group's window is the one lying in the dock, so its
        // place is the target.
        CRect first;
        (m_first.IsTabbed() ? static_cast<CWnd*>(m_first.GetParentTabbedPane()) : &m_first)->GetWindowRect(&first);
        // Clear of the frame's edge, where a drop docks at the edge instead.
        const POINT to{first.left + 100, first.top + m_first.GetCaptionHeight() / 2};
        qvtest::UserInput input;
        input.Move(from);
        input.Press(from);
        // A stop halfway lets the drag begin and the frame follow before the target is reached.
        input.Move(POINT{(from.x + to.x) / 2, (from.y + to.y) / 2});
        input.Move(to);
        input.Release(to);
        DrainQueue();
        // A capture still held would mean that the drag did not end with the release.
        EXPECT_EQ(GetCapture(), nullptr);
        ASSERT_TRUE(m_second.IsTabbed());
        EXPECT_FALSE(m_second.IsFloating());
        EXPECT_EQ(m_second.GetParentTabbedPane(), m_first.GetParentTabbedPane());
    }
    // The mode is set for the whole process, so later tests need the standard one back.
    CDockingManager::SetDockingMode(DT_STANDARD);
}

TEST_F(TabbedPane, DroppingAFloatingPaneOnADockedPanesTabAreaMakesTheGroupAsItsCaptionDoes)
{
    CDockingManager::SetDockingMode(DT_STANDARD);
    // A local object, so its window is destroyed at the end of the test, before the object goes
    // out of scope.
    TabBandPane target;
    ASSERT_TRUE(target.Create(L"Tabs", m_frame, RECT{0, 0, 200, 300}, TRUE, 603, WS_CHILD | WS_VISIBLE | CBRS_RIGHT));
    target.EnableDocking(CBRS_ALIGN_ANY);
    ASSERT_TRUE(m_frame->DockPane(&target));
    m_frame->RecalcLayout();
    // Across from the band's middle: below it, and in it.
    struct Case {
        const char* where;
        LONG below;
        bool tabbed;
    };
    // The miss comes first, as it leaves the pane out of any group, ready to float again. The band
    // reaches 12 to either side of its middle, so 24 below the middle is 12 beyond its edge.
    const Case cases[] = {
        {"below the band", TabBandPane::kBand, false},
        {"in the band", 0, true},
    };
    // One user for both drags, so that the second press makes no double click with the first.
    qvtest::UserInput input;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.where);
        ASSERT_TRUE(m_second.FloatPane(CRect{300, 100, 500, 400}, DM_RECT));
        DrainQueue();
        CRect frame;
        m_second.GetParentMiniFrame(TRUE)->GetWindowRect(&frame);
        const POINT from{frame.left + 60, frame.top + 4 + m_second.GetParentMiniFrame(TRUE)->GetCaptionHeight() / 2};
        // The target lies where the floating pane left room for it.
        CRect band;
        CRect none;
        // Asked again for each case, because the layout changes when the pane floats or docks.
        target.GetTabArea(band, none);
        const POINT to{(band.left + band.right) / 2, (band.top + band.bottom) / 2 + c.below};
        input.Move(from);
        input.Press(from);
        input.Move(POINT{(from.x + to.x) / 2, (from.y + to.y) / 2});
        input.Move(to);
        input.Release(to);
        DrainQueue();
        EXPECT_EQ(GetCapture(), nullptr);
        EXPECT_EQ(m_second.IsTabbed() != FALSE, c.tabbed);
        // The test for null comes first: with neither pane in a group both parents are null, and
        // comparing them alone would pass for a shared group.
        EXPECT_EQ(m_second.GetParentTabbedPane() != nullptr &&
                      m_second.GetParentTabbedPane() == target.GetParentTabbedPane(),
                  c.tabbed);
    }
    // The second pane belongs to the fixture and outlives the target, so it leaves their group
    // before the target's window goes.
    if (CBaseTabbedPane* group = m_second.GetParentTabbedPane()) {
        EXPECT_TRUE(group->DetachPane(&m_second));
    }
    target.DestroyWindow();
}

TEST_F(TabbedPane, AGroupClassThatIsNotATabbedPaneMakesNoGroup)
{
    // A dockable pane that is no tabbed pane cannot hold tabs. The attempt gives null and leaves
    // both panes docked as they were.
    m_first.SetTabbedPaneRTC(RuntimeClassOf<CDockablePane>());
    EXPECT_EQ(m_second.AttachToTabWnd(&m_first, DM_MOUSE), nullptr);
    EXPECT_TRUE(m_first.IsDocked());
    EXPECT_TRUE(m_second.IsDocked());
    EXPECT_FALSE(m_first.IsTabbed());
}

TEST_F(TabbedPane, DraggingATabOffTheStripTellsTheGroupAndFloatsThePane)
{
    ProgramTabbedPane* group = MakeGroup();
    ASSERT_NE(group, nullptr);
    m_frame->RecalcLayout();
    CMFCBaseTabCtrl* tabs = group->GetUnderlyingWindow();
    const POINT start = TabCentre(tabs, 1);
    qvtest::InjectMouse(platform::InputKind::MouseMove, start);
    qvtest::InjectMouse(platform::InputKind::ButtonDown, start, platform::MouseButton::Left);
    DrainQueue();
    // With the capture the tab control still gets the moves once the pointer has left its strip.
    EXPECT_EQ(::GetCapture(), tabs->m_hWnd);
    // Up into the window area, well past the drag distance.
    qvtest::InjectMouse(platform::InputKind::MouseMove, POINT{start.x, start.y - 80}, platform::MouseButton::Left);
    DrainQueue();
    // At least one, as the number of messages during a drag is not fixed.
    EXPECT_GE(group->dragMessages, 1);
    // Checked with the button still down: the pane floats during the drag, not at the release.
    EXPECT_TRUE(m_second.IsFloating());
    EXPECT_FALSE(m_second.IsTabbed());
    // The group remains with the one tab that is left.
    EXPECT_EQ(tabs->GetTabsNum(), 1);
    EXPECT_EQ(tabs->GetTabWnd(0), &m_first);
    // Ends the drag, so that no button stays down when the test is over.
    qvtest::InjectMouse(platform::InputKind::ButtonUp, POINT{start.x, start.y - 80}, platform::MouseButton::Left);
    DrainQueue();
}

TEST_F(TabbedPane, DetachingTheLastTabRemovesTheEmptyGroup)
{
    ProgramTabbedPane* group = MakeGroup();
    ASSERT_NE(group, nullptr);
    EXPECT_TRUE(group->DetachPane(&m_second));
    // The first detach leaves a group of one tab, this one an empty group, which goes away. The
    // group's pointer is not used after this.
    EXPECT_TRUE(group->DetachPane(&m_first));
    DrainQueue();
    const auto& panes = m_manager->GetPaneList();
    EXPECT_TRUE(std::none_of(panes.begin(), panes.end(), [](CBasePane* pane) { return dynamic_cast<CBaseTabbedPane*>(pane) != nullptr; }));
    EXPECT_TRUE(m_first.IsFloating());
    EXPECT_TRUE(m_second.IsFloating());
}

TEST_F(TabbedPane, HoveringATabAsksTheOwnerForItsTipAndTheTipOfTheTabKindShowsIt)
{
    ProgramTabbedPane* group = MakeGroup();
    ASSERT_NE(group, nullptr);
    m_frame->RecalcLayout();
    CMFCBaseTabCtrl* tabs = group->GetUnderlyingWindow();
    CToolTipCtrl* tip = tabs->GetToolTip();
    ASSERT_NE(tip, nullptr);
    EXPECT_TRUE(tip->IsKindOf(RuntimeClassOf<TabTip>()));

    qvtest::InjectMouse(platform::InputKind::MouseMove, TabCentre(tabs, 0));
    DrainQueue();
    // Sends the tip's first timer message by hand, so the test need not wait out the hover delay.
    tip->SendMessage(WM_TIMER, platform::TooltipControl::kInitialTimer);
    ASSERT_FALSE(group->tipIndices.empty());
    EXPECT_EQ(group->tipIndices.back(), 0);
    // The request names the control that asks, so an owner could tell several tab controls apart.
    EXPECT_EQ(group->tipControls.back(), tabs);
    std::wstring text;
    tip->GetWindowText(text);
    EXPECT_EQ(text, L"Tip of tab 0");
}

TEST_F(TabbedPane, OverridesOfTheLabelAndOfTabDrawingChangeWhatIsDrawn)
{
    ProgramTabbedPane* group = MakeGroup();
    ASSERT_NE(group, nullptr);
    m_frame->RecalcLayout();
    auto* tabs = dynamic_cast<ProgramTabCtrl*>(group->GetUnderlyingWindow());
    ASSERT_NE(tabs, nullptr);
    EXPECT_TRUE(tabs->SetTabLabel(0, L"Worklist"));
    EXPECT_EQ(tabs->GetTabLabel(0), L"WORKLIST");
    // The group has tabs 0 and 1, so index 5 is refused, and the override passes that answer on.
    EXPECT_FALSE(tabs->SetTabLabel(5, L"None"));

    tabs->inkTabs = true;
    // Drops what earlier painting noted; what is found below comes from the redraw that follows.
    tabs->drawnLabels.clear();
    // Paints before it returns, down to the tab control inside the group, so the pixels can be
    // read at once.
    m_frame->RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_FRAME | RDW_UPDATENOW | RDW_ALLCHILDREN | RDW_ERASE);
    EXPECT_NE(std::find(tabs->drawnLabels.begin(), tabs->drawnLabels.end(), L"WORKLIST"), tabs->drawnLabels.end());
    const auto host = std::dynamic_pointer_cast<platform::DisplayHeadless>(platform::GetDisplayHost());
    ASSERT_TRUE(host);
    std::string error;
    EXPECT_TRUE(host->SaveWindowScreenshot(m_frame->m_hWnd, qvtest::BesideThisProgram("tabbed-pane.png"), error)) << error;
    CRect tab;
    ASSERT_TRUE(tabs->GetTabRect(0, tab));
    tabs->ClientToScreen(&tab);
    COLORREF colour = CLR_INVALID;
    // Read from the frame's buffer at a screen position, hence the conversion of the tab's
    // rectangle above.
    ASSERT_TRUE(platform::ReadBackBufferPixel(m_frame->m_hWnd, tab.CenterPoint(), colour));
    EXPECT_EQ(colour, kTabInk);
}

TEST_F(TabbedPane, TheGroupIsDrawnWithItsTabsAndCaption)
{
    ProgramTabbedPane* group = MakeGroup();
    ASSERT_NE(group, nullptr);
    m_frame->RecalcLayout();
    CMFCBaseTabCtrl* tabs = group->GetUnderlyingWindow();
    tabs->EnableActiveTabCloseButton(TRUE);
    m_frame->RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_FRAME | RDW_UPDATENOW | RDW_ALLCHILDREN | RDW_ERASE);
    const auto host = std::dynamic_pointer_cast<platform::DisplayHeadless>(platform::GetDisplayHost());
    ASSERT_TRUE(host);
    std::string error;
    EXPECT_TRUE(host->SaveWindowScreenshot(m_frame->m_hWnd, qvtest::BesideThisProgram("tab-group.png"), error)) << error;
    // The active tab is raised in bar highlight, the other lies in bar face.
    CRect active;
    CRect other;
    ASSERT_TRUE(tabs->GetTabRect(1, active));
    ASSERT_TRUE(tabs->GetTabRect(0, other));
    tabs->ClientToScreen(&active);
    tabs->ClientToScreen(&other);
    const auto pixel = [&](int x, int y) {
        // Not a colour a theme entry can have, so a failed read cannot pass as a match.
        COLORREF colour = 0xFFFFFFFF;
        EXPECT_TRUE(platform::ReadBackBufferPixel(m_frame->m_hWnd, POINT{x, y}, colour)) << x << "," << y;
        return colour;
    };
    // Two pixels in from the corner, to read the tab's fill and not its outline. Tab 1 is the
    // active one, as the pane dropped last.
    EXPECT_EQ(pixel(active.left + 2, active.top + 2), GetGlobalData().clrBarHilite);
    EXPECT_EQ(pixel(other.left + 2, other.top + 2), GetGlobalData().clrBarFace);
}

TEST_F(TabbedPane, AGroupOfOneHiddenSingleTabShowsNoStrip)
{
    ProgramTabbedPane* group = MakeGroup();
    ASSERT_NE(group, nullptr);
    CMFCBaseTabCtrl* tabs = group->GetUnderlyingWindow();
    // Has no effect on the strip while there are two tabs; it counts once one of them leaves.
    tabs->HideSingleTab(TRUE);
    EXPECT_GT(tabs->GetTabsHeight(), 0);   // two tabs: the strip shows
    ASSERT_TRUE(group->DetachPane(&m_second));
    ASSERT_EQ(tabs->GetTabsNum(), 1);
    EXPECT_EQ(tabs->GetTabsHeight(), 0);
    EXPECT_TRUE(tabs->GetTabsRect().IsRectEmpty());
    CRect client;
    tabs->GetClientRect(&client);
    // Without a strip the page takes the whole client area but for the border on all four sides:
    // with a border of 1, a client of 200 by 300 leaves 198 by 298.
    client.DeflateRect(tabs->GetTabBorderSize(), tabs->GetTabBorderSize());
    EXPECT_EQ(tabs->GetWndArea(), client);
    CRect tab;
    // The call still succeeds, because the tab exists; that it is not shown is told by the empty
    // rectangle.
    EXPECT_TRUE(tabs->GetTabRect(0, tab));
    EXPECT_TRUE(tab.IsRectEmpty());
}

TEST_F(TabbedPane, TheActiveTabsCloseButtonRunsItsPanesCloseStep)
{
    ProgramTabbedPane* group = MakeGroup();
    ASSERT_NE(group, nullptr);
    m_frame->RecalcLayout();
    CMFCBaseTabCtrl* tabs = group->GetUnderlyingWindow();
    CRect before;
    // Measured before the button is enabled, so that the difference in width is the button's share
    // alone.
    ASSERT_TRUE(tabs->GetTabRect(1, before));
    tabs->EnableActiveTabCloseButton(TRUE);
    CRect after;
    ASSERT_TRUE(tabs->GetTabRect(1, after));
    // The active tab makes room for its button, the strip's height less 2.
    EXPECT_EQ(after.Width() - before.Width(), tabs->GetTabsHeight() - 2);
    CRect close = tabs->GetTabCloseButton();
    ASSERT_FALSE(close.IsRectEmpty());
    // The button ends 2 short of the tab's right edge, less the offset the current visual manager
    // asks for.
    EXPECT_EQ(close.right, after.right - 2 - CMFCVisualManager::GetInstance()->GetTabCloseButtonOffset(tabs));
    tabs->ClientToScreen(&close);
    // The pointer comes over the button first, as a user's would, and then clicks it.
    qvtest::InjectMouse(platform::InputKind::MouseMove, close.CenterPoint());
    qvtest::InjectClick(close.CenterPoint());
    DrainQueue();
    // Closing is judged by the pane no longer being visible; whether its window still exists is
    // left open.
    EXPECT_FALSE(m_second.IsWindowVisible());
}

}
