// The working area's window lifecycle: one pane when it is made, nothing left when it goes, the
// area emptied, shown and hidden as a whole, the analyses area's frame remembered once, and the
// pane and view queries.
#include "app/notify/NotificationCode.h"
#include "app/notify/NotificationManagerHolder.h"
#include "platform/display/SystemInformation.h"
#include "platform/mfc/core/CRect.h"
#include "platform/mfc/core/CWinApp.h"
#include "platform/resources/ResourceIdentifiers.h"
#include "platform/resources/StringTable.h"
#include "settings/LayoutStoreValues.h"
#include "settings/Profile.h"
#include "settings/SettingsCache.h"
#include "tests/HeadlessScreen.h"
#include "tests/MessageQueue.h"
#include "tests/frames/NotificationRecorder.h"
#include "tests/workspace/WindowCellViews.h"
#include "tests/workspace/WorkingAreaWindows.h"
#include "workspace/panes/CMultipleViewPane.h"
#include "workspace/areas/CWorkingAreaFrameWnd.h"
#include "workspace/areas/CWorkingAreaWnd.h"
#include "workspace/segments/IColorPaletteView.h"
#include "tests/workspace/WorkspaceNeighbourFakes.h"
#include "workspace/services/WorkspaceWorkingAreaServices.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace {

using LifecycleAreaWindow = workspacetest::WorkingAreaWindow<>;
using AreasChanged = framestest::NotificationRecorder<NotificationCode::WorkingAreasChanged>;

// The cell views of the panes, and the working areas the measurement tools were told to let go.
class LifecycleServices final : public workspacetest::CellViewServices {
public:
    explicit LifecycleServices(workspacetest::CellViewJournal& journal) : CellViewServices(journal) {}
    // The stored addresses are only compared and counted, so an entry may outlast its area without
    // harm.
    void ReleaseWorkingArea(CWorkingAreaWnd& area) override { released.push_back(&area); }
    std::vector<CWorkingAreaWnd*> released;
};

// The areas are locals of the test bodies, so they are destroyed before TearDown runs, while the
// fake neighbours are still installed. Declaring m_journal before m_services also keeps the
// journal alive until the fixture has let go of the services built on it.
class WorkingAreaLifecycle : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_screen = qvtest::UseHeadlessScreen();
        m_services = std::make_shared<LifecycleServices>(m_journal);
        workspacetest::UseWorkspaceNeighbours(m_services);
    }
    void TearDown() override
    {
        // Passing null takes the services out of the workspace again, so the next test does not
        // record into this fixture's journal.
        workspacetest::UseWorkspaceNeighbours(nullptr);
        qvtest::DrainQueue();
        qvtest::UseStandardHeadlessDisplay();
    }

    // The pointers do not own the panes: after ResetPanes, DestroyPaneById or the end of the
    // window, a list fetched earlier is stale and has to be fetched again.
    static std::vector<CMultipleViewPane*> PanesOf(const CWorkingAreaWnd& area)
    {
        std::vector<CMultipleViewPane*> panes;
        area.GetPanes(panes);
        return panes;
    }

    std::shared_ptr<platform::DisplayHeadless> m_screen;
    workspacetest::CellViewJournal m_journal;
    std::shared_ptr<LifecycleServices> m_services;
};

TEST_F(WorkingAreaLifecycle, ANewAreaHoldsOnePaneOfOneCellAndAnnouncesItself)
{
    // The recorder has to exist before the area, because the one announcement expected below is
    // sent while the area's window is being made.
    AreasChanged changes;
    LifecycleAreaWindow area;
    ASSERT_TRUE(area.created);
    const std::vector<CMultipleViewPane*> panes = PanesOf(*area);
    // A fatal check, since front() on an empty list would be undefined.
    ASSERT_EQ(panes.size(), 1U);
    EXPECT_EQ(panes.front()->GetColumns(), 1);
    EXPECT_EQ(panes.front()->GetRows(), 1);
    const CWorkingAreaWnd::LayoutNode& root = area->GetNode(area->GetRootNodeId());
    // The root is itself a leaf here: one node that names pane 1 directly, with no split above it.
    EXPECT_EQ(root.paneId, 1);
    EXPECT_EQ(area->FindPane(1), panes.front());
    EXPECT_EQ(area->GetNodes().size(), 1U);
    ASSERT_EQ(changes.received.size(), 1U);
    // The first value sent with the notification is the area's address as an integer, which tells
    // a listener which area changed.
    EXPECT_EQ(changes.received.front().first, reinterpret_cast<UINT_PTR>(area.get()));
    // Registered: a notification it handles reaches it.
    EXPECT_EQ(NotificationManagerHolder::Get().Send(NotificationCode::OptionsChanged), 0);
    // Nothing is erased: the panes cover the area.
    EXPECT_EQ(area->SendMessage(WM_ERASEBKGND, 0, 0), 1);
    // The image scroll bar takes the right strip, the full height of the area.
    CRect client;
    area->GetClientRect(&client);
    EXPECT_EQ(area->ScrollStripExtent().cx, GetSystemMetrics(SM_CXVSCROLL));
    EXPECT_EQ(area->ScrollStripExtent().cy, client.Height());
}

TEST_F(WorkingAreaLifecycle, TheGoneWindowTakesItsPanesAndNodesAndUnregisters)
{
    LifecycleAreaWindow area;
    ASSERT_TRUE(area.created);
    area.AddPane();
    area.AddPane();
    area->MaximizeSelectedPane();
    // Made only after the panes were added and maximised, so the single entry expected below can
    // come only from the destruction.
    AreasChanged changes;
    ASSERT_TRUE(area->DestroyWindow());
    // The C++ object outlives its window, so these queries run on an area without a handle and
    // must find its pane list, its nodes and its maximised id already cleared.
    EXPECT_TRUE(PanesOf(*area).empty());
    EXPECT_TRUE(area->GetNodes().empty());
    EXPECT_EQ(area->GetMaximizedPaneId(), -1);
    ASSERT_EQ(changes.received.size(), 1U);
    // No longer registered: nobody answers the options change.
    EXPECT_EQ(NotificationManagerHolder::Get().Send(NotificationCode::OptionsChanged), 1);
}

TEST_F(WorkingAreaLifecycle, ResetWithoutAPaneLeavesTheAreaEmptyAndWithOneMakesAFreshRoot)
{
    LifecycleAreaWindow area;
    ASSERT_TRUE(area.created);
    area->ResetPanes(false);
    EXPECT_TRUE(PanesOf(*area).empty());
    EXPECT_TRUE(area->GetNodes().empty());
    // Root id 0 has no node behind it in an empty area. GetPaneByOrder is asked with this same id
    // below and must answer null instead of failing.
    EXPECT_EQ(area->GetRootNodeId(), 0);
    EXPECT_EQ(area->FindPaneWithSelection(), nullptr);
    std::vector<CWorkingAreaWnd::RelativePaneRect> rects;
    area->GetRelativePaneRects(rects);
    EXPECT_TRUE(rects.empty());
    EXPECT_EQ(area->GetFirstView(), nullptr);
    // GetPaneByOrder takes its position through a variable, not a constant, hence the named n.
    std::int32_t n = 0;
    EXPECT_EQ(area->GetPaneByOrder(area->GetRootNodeId(), n), nullptr);
    // Emptying an empty area again changes nothing.
    area->ResetPanes(false);
    EXPECT_EQ(area->GetRootNodeId(), 0);

    area->ResetPanes(true);
    const std::vector<CMultipleViewPane*> panes = PanesOf(*area);
    ASSERT_EQ(panes.size(), 1U);
    EXPECT_EQ(area->GetNodes().size(), 1U);
    EXPECT_EQ(area->GetNode(area->GetRootNodeId()).paneId, 2); // ids are never handed out twice
    // The first pane's id finds nothing although a pane exists again, so an id kept from before
    // the reset cannot reach the new pane by accident.
    EXPECT_EQ(area->FindPane(1), nullptr);
}

TEST_F(WorkingAreaLifecycle, PanesByOrderWalkTheLeavesDepthFirstRowByRow)
{
    LifecycleAreaWindow area;
    ASSERT_TRUE(area.created);
    // A root of two columns whose right cell is split into two rows. The lower right pane has the
    // lowest id, so that the walk is seen to follow the tree and not the ids.
    const LifecycleAreaWindow::MadePane lowerRight = area.AddPane();
    // The first AddPane hands back the pane made with the window, so the ids are 1 for the lower
    // right, 2 for the left and 3 for the upper right pane. The walk must give 2, 3, 1.
    const LifecycleAreaWindow::MadePane left = area.AddPane();
    const LifecycleAreaWindow::MadePane upperRight = area.AddPane();
    ASSERT_NE(upperRight.pane, nullptr);
    // The first list holds the column splits and the second the row splits, as fractions of the
    // node; -1 asks for a new node. One column split at 0.5 gives one row of two cells.
    const std::int32_t root = area->SetSplitNode({0.5}, {}, -1);
    area->SetRootNodeId(root);
    // cells is indexed by row, then by column. The ids are copied because the calls below go on
    // changing the tree.
    const std::vector<std::int32_t> columns = area->GetNode(root).cells[0];
    area->SetLeafNode(left.id, columns[0]);
    // The right cell turns from an empty place into a split of its own, with one column and two
    // rows. Its children are therefore cells[0][0] and cells[1][0], not two entries of one row.
    area->SetSplitNode({}, {0.5}, columns[1]);
    const CWorkingAreaWnd::LayoutNode& right = area->GetNode(columns[1]);
    area->SetLeafNode(upperRight.id, right.cells[0][0]);
    area->SetLeafNode(lowerRight.id, right.cells[1][0]);

    const CMultipleViewPane* expected[] = {left.pane, upperRight.pane, lowerRight.pane, nullptr};
    for (std::int32_t k = 0; k < 4; ++k) {
        // The walk counts in n, so each round starts from a fresh copy of k. Positions 0, 1 and 2
        // are the three leaves, and 3 lies past the last one and gives null.
        std::int32_t n = k;
        EXPECT_EQ(area->GetPaneByOrder(root, n), expected[k]) << k;
    }
    // Below the right cell only its two leaves count.
    std::int32_t n = 1;
    // The count starts at the node passed in: position 1 below the right cell is the lower right
    // pane, which is position 2 from the root.
    EXPECT_EQ(area->GetPaneByOrder(columns[1], n), lowerRight.pane);
    // A node that is not in the tree gives nothing and counts nothing.
    n = 0;
    EXPECT_EQ(area->GetPaneByOrder(9999, n), nullptr);
    EXPECT_EQ(n, 0);

    // The palettes answer only while they are shown.
    n = 2;
    EXPECT_EQ(area->GetPaletteByOrder(root, n), nullptr);
    // Settings are read through a cache, so a value written to the profile takes effect only after
    // ResetCache. The checks up to the clean-up are non-fatal, so a failure cannot leave the
    // palette switched on for later tests.
    Profile::WriteInt(L"Settings\\WorkingArea\\ColorPalette", L"ShowColorPalette", 1);
    Settings::ResetCache();
    n = 2;
    EXPECT_EQ(area->GetPaletteByOrder(root, n), area->GetColorPalette(lowerRight.pane, false));
    // Without this the comparison above would also hold if both sides were null.
    EXPECT_NE(area->GetColorPalette(lowerRight.pane, false), nullptr);
    Profile::DeleteValue(L"Settings\\WorkingArea\\ColorPalette", L"ShowColorPalette");
    Settings::ResetCache();
}

TEST_F(WorkingAreaLifecycle, TheFirstViewIsTheFirstCellOfTheLowestPaneWithOne)
{
    LifecycleAreaWindow area;
    ASSERT_TRUE(area.created);
    const std::vector<CMultipleViewPane*> panes = PanesOf(*area);
    ASSERT_EQ(panes.size(), 1U);
    // Two columns in one row, so that the first cell can be told from a second one.
    ASSERT_TRUE(panes.front()->SetGrid(2, 1));
    // Guards the next comparison, which would pass with null on both sides.
    ASSERT_NE(panes.front()->GetView(0), nullptr);
    EXPECT_EQ(area->GetFirstView(), panes.front()->GetView(0));
}

TEST_F(WorkingAreaLifecycle, HidingTellsThePanesReleasesTheMeasurementsAndAnnouncesIt)
{
    LifecycleAreaWindow area;
    ASSERT_TRUE(area.created);
    area->ShowWindow(SW_SHOW);
    area.AddPane();
    // The first AddPane returned the pane the area already had; this one makes a second, so the
    // loops below check more than one pane.
    const LifecycleAreaWindow::MadePane second = area.AddPane();
    ASSERT_NE(second.pane, nullptr);
    AreasChanged changes;

    area->ShowWorkingArea(false);
    EXPECT_FALSE(area->IsWindowVisible());
    for (CMultipleViewPane* pane : PanesOf(*area))
        EXPECT_TRUE(pane->IsHidden());
    // Exactly one release for this area, not one for each of its panes.
    EXPECT_EQ(m_services->released, std::vector<CWorkingAreaWnd*>{area.get()});
    EXPECT_EQ(changes.received.size(), 1U);

    area->ShowWorkingArea(true);
    EXPECT_TRUE(area->IsWindowVisible());
    for (CMultipleViewPane* pane : PanesOf(*area))
        EXPECT_FALSE(pane->IsHidden());
    EXPECT_EQ(m_services->released.size(), 1U); // showing releases nothing
    // The total is two: one announcement for hiding and one for showing.
    EXPECT_EQ(changes.received.size(), 2U);
}

TEST_F(WorkingAreaLifecycle, ClosingTheAnalysesAreaStoresItsFrameAndRetitlesItOnce)
{
    // The real services build the frame here, not the fixture's fakes, because the area has to sit
    // in a real frame window with a position and a title.
    WorkspaceWorkingAreaServices services;
    const RECT placed{120, 80, 520, 380};
    CWorkingAreaFrameWnd* frame =
        services.CreateWorkingAreaFrame(nullptr, L"Analyses", WS_OVERLAPPEDWINDOW | WS_VISIBLE, placed, nullptr);
    ASSERT_NE(frame, nullptr);
    // The handle is kept because the clean-up destroys the window through it and not through the
    // frame pointer.
    const HWND window = frame->GetSafeHwnd();
    CWorkingAreaWnd& area = *frame->GetWorkingArea();
    ASSERT_EQ(services.GetFrameWorkingArea(*frame), &area);
    area.SetQAWorkingArea(true);
    ASSERT_TRUE(area.IsQAWorkingArea());
    // A stored rectangle that differs from the frame's on every side, so the checks below show
    // that closing overwrote it.
    Settings::SetLayoutsQAWorkingArea(RECT{1, 2, 3, 4});

    area.CloseQAWorkingArea();
    RECT stored{};
    ASSERT_TRUE(Settings::GetLayoutsQAWorkingArea(stored));
    RECT frameRect{};
    frame->GetWindowRect(&frameRect);
    EXPECT_EQ(stored.left, frameRect.left);
    EXPECT_EQ(stored.top, frameRect.top);
    EXPECT_EQ(stored.right, frameRect.right);
    EXPECT_EQ(stored.bottom, frameRect.bottom);
    EXPECT_EQ(frameRect.left, placed.left);
    // Closing clears the mark, and that is what turns the second close further down into a no-op.
    EXPECT_FALSE(area.IsQAWorkingArea());
    const std::wstring workingArea = LoadStringText(IDS_WORKING_AREA);
    // An empty resource text would make the title checks below say very little.
    ASSERT_FALSE(workingArea.empty());
    std::wstring title;
    frame->GetWindowText(title);
    EXPECT_EQ(title, workingArea);
    EXPECT_EQ(frame->GetTitle(), workingArea);

    // A second close does nothing more.
    frame->SetWindowText(L"Renamed");
    // The frame now stands at 200, 200. Had the second close stored it again, the left edge read
    // back would be 200 and not 120.
    frame->SetWindowPos(nullptr, 200, 200, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    area.CloseQAWorkingArea();
    frame->GetWindowText(title);
    EXPECT_EQ(title, L"Renamed");
    ASSERT_TRUE(Settings::GetLayoutsQAWorkingArea(stored));
    EXPECT_EQ(stored.left, placed.left);

    ::DestroyWindow(window);
    // Removes the stored rectangle so that later tests start without one.
    Profile::DeleteValue(L"Layouts", L"QAWorkingArea");
}

TEST_F(WorkingAreaLifecycle, AnAreaNotMarkedForAnalysesKeepsItsFrameAsItIs)
{
    WorkspaceWorkingAreaServices services;
    CWorkingAreaFrameWnd* frame =
        services.CreateWorkingAreaFrame(nullptr, L"Other", WS_OVERLAPPEDWINDOW, RECT{0, 0, 300, 200}, nullptr);
    ASSERT_NE(frame, nullptr);
    const HWND window = frame->GetSafeHwnd();
    // Seeded so that an unwanted store would show: the frame's left edge is 0, the seed's is 1.
    Settings::SetLayoutsQAWorkingArea(RECT{1, 2, 3, 4});
    frame->GetWorkingArea()->CloseQAWorkingArea();
    std::wstring title;
    frame->GetWindowText(title);
    EXPECT_EQ(title, L"Other");
    RECT stored{};
    ASSERT_TRUE(Settings::GetLayoutsQAWorkingArea(stored));
    EXPECT_EQ(stored.left, 1);
    ::DestroyWindow(window);
    Profile::DeleteValue(L"Layouts", L"QAWorkingArea");
}

}
