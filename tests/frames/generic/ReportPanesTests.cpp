// The report edit panes of a frame: one pane per structured report, at most 21 in the process,
// placed by the remembered placement or as tabs of the active one; the double click between
// docked and floating; the close button of a pane or a group, whose panes are destroyed only
// after the close message returned; PDF and voice reports.
#include "frames/generic/FrameDialogList.h"
#include "frames/generic/ReportPaneIds.h"
#include "frames/generic/ReportPanePlacement.h"
#include "platform/gdi/DeviceContextFunctions.h"
#include "platform/gdi/SystemColors.h"
#include "platform/mfc/docking/CPaneFrameWnd.h"
#include "platform/resources/ResourceIdentifiers.h"
#include "platform/resources/StringTable.h"
#include "platform/window/MessageBox.h"
#include "platform/window/WindowFunctions.h"
#include "platform/window/PaintFunctions.h"
#include "platform/window/WindowPaint.h"
#include "platform/window/WindowTree.h"
#include "settings/ReportDockingPaneState.h"
#include "tests/TestProgramPaths.h"
#include "tests/frames/FrameTestSupport.h"
#include "tests/frames/ReportPaneFakes.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <deque>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

namespace {

using frames::ReportClass;
using frames::ReportReference;
using framestest::FrameTest;
using framestest::ReportFakes;
using framestest::TestFrame;
using framestest::WindowRectOf;

// The docking position and height keep their defaults. Width and height are sizes, not edges:
// Floating(100, 80, 300, 200) is the rectangle from (100, 80) to (400, 280).
Settings::ReportDockingPaneState Floating(int left, int top, int width, int height)
{
    Settings::ReportDockingPaneState placement;
    placement.IsDocked = false;
    placement.FloatingLeft = left;
    placement.FloatingTop = top;
    placement.FloatingWidth = width;
    placement.FloatingHeight = height;
    return placement;
}

// Position 0 is the top edge and 1 the bottom edge. A docked placement also carries a floating
// rectangle, which is where a double click sends the pane.
Settings::ReportDockingPaneState Docked(int position, int height)
{
    Settings::ReportDockingPaneState placement = Floating(100, 80, 300, 200);
    placement.IsDocked = true;
    placement.DockingPosition = position;
    placement.DockingHeight = height;
    return placement;
}

class ReportPanes : public FrameTest {
protected:
    // The recorded message boxes outlive a single test, so they are cleared here and again in
    // TearDown to keep the counts exact.
    void SetUp() override
    {
        FrameTest::SetUp();
        platform::ClearRecordedMessageBoxCalls();
    }
    void TearDown() override
    {
        // The frames close their tool windows first, then the queue is drained so that posted
        // deletion messages still find their frame before the base class tears it down.
        for (TestFrame* frame : m_reportFrames)
            frame->CloseToolWindows();
        qvtest::DrainQueue();
        FrameTest::TearDown();
        platform::ClearRecordedMessageBoxCalls();
    }

    // A test frame that starts with `placement` remembered.
    TestFrame* FrameWith(const Settings::ReportDockingPaneState& placement)
    {
        // The placement is stored before the frame is loaded, because the frame takes it over when
        // it starts.
        Settings::SetReportDockingPaneState(placement, Settings::ReportFrame::Main);
        TestFrame* frame = LoadTestFrame();
        // Only a loaded frame is recorded for TearDown; on failure the caller gets null and has to
        // check for it.
        if (frame != nullptr)
            m_reportFrames.push_back(frame);
        return frame;
    }

    // The fixture owns the report, and the returned reference stays usable until the test ends.
    Report_C& NewReport(ReportClass kind, std::string identity, std::string study = "1.2.840.1")
    {
        return m_reports.emplace_back(kind, std::move(identity), std::move(study));
    }

    // Destroys the frame's window, which takes the frame object with it.
    void DestroyReportFrame(TestFrame* frame)
    {
        // Both lists have to forget the frame before DestroyWindow deletes it, or the teardown
        // would work on a dead pointer.
        std::erase(m_reportFrames, frame);
        std::erase(m_frames, frame);
        frame->DestroyWindow();
    }

    // The index follows the order of opening and must be below the number of panes; it is not
    // checked here.
    static CDockablePane* Pane(TestFrame& frame, std::size_t index)
    {
        auto pane = frame.GetReportEditPanes().begin();
        std::advance(pane, index);
        return *pane;
    }

    ReportFakes m_fakes;
    // A deque, because emplace_back leaves references to the existing elements valid. The panes
    // and the tests hold on to these reports while more are added, which a growing vector would
    // break.
    std::deque<Report_C> m_reports;
    std::vector<TestFrame*> m_reportFrames;
};

TEST_F(ReportPanes, TheSameStructuredReportTwiceGivesOnePaneAndOneIdentifier)
{
    TestFrame* frame = FrameWith(Floating(100, 80, 300, 200));
    ASSERT_NE(frame, nullptr);
    Report_C& report = NewReport(ReportClass::Structured, "SR 1");
    // Another object of the same document: the identifying text decides.
    Report_C& sameDocument = NewReport(ReportClass::Structured, "SR 1");

    frame->OpenReport(ReportReference(&report));
    ASSERT_EQ(frame->GetReportEditPanes().size(), 1u);
    CDockablePane* pane = Pane(*frame, 0);
    // Every test expects the first pane to get kFirst, so a test that left an identifier in use
    // would make later ones fail.
    EXPECT_EQ(pane->GetDlgCtrlID(), frames::ReportPaneIds::kFirst);
    EXPECT_EQ(frame->GetActiveReportPane(), pane);
    EXPECT_EQ(m_fakes.log.owners, std::vector<CWnd*>{frame});
    // OpenReport leaves the editor window unmade; only the explicit request further down makes
    // one.
    EXPECT_EQ(m_fakes.log.editorsMade, 0);
    EXPECT_EQ(report.references, 1) << "the pane's";
    // The masks require these bits to be set and leave the other style bits open.
    EXPECT_EQ(pane->GetStyle() & 0x56000000u, 0x56000000u);
    EXPECT_EQ(pane->GetPaneStyle() & 0x8240u, 0x8240u);
    EXPECT_EQ(pane->GetControlBarStyle(), AFX_DEFAULT_PANE_STYLE);
    EXPECT_EQ(pane->GetEnabledAlignment(), static_cast<DWORD>(CBRS_ALIGN_TOP | CBRS_ALIGN_BOTTOM))
        << "it docks at the top and the bottom only";
    std::wstring caption;
    pane->GetWindowText(caption);
    EXPECT_EQ(caption, L"SR 1");

    // One call passes another object with the same text and one passes the original object. Both
    // must find the existing pane, and neither may leave an additional reference behind.
    frame->OpenReport(ReportReference(&sameDocument));
    frame->OpenReport(ReportReference(&report));
    EXPECT_EQ(frame->GetReportEditPanes().size(), 1u);
    EXPECT_EQ(m_fakes.log.panesMade, 1);
    EXPECT_EQ(sameDocument.references, 0);
    // The next identifier is still the second one.
    const int next = frames::AllocateReportPaneId();
    // Taking an identifier shows how many are in use: had one of the repeated opens used one up,
    // this would be kFirst + 2. It is released at once so that the probe changes nothing.
    EXPECT_EQ(next, frames::ReportPaneIds::kFirst + 1);
    frames::ReleaseReportPaneId(next);

    // Closing by study destroys the pane directly, so the count is right without draining the
    // queue, unlike after the close button.
    frame->CloseReportPanesOfStudy("");
    EXPECT_EQ(m_fakes.log.panesDeleted, 1);
    EXPECT_EQ(report.references, 0);
    EXPECT_EQ(frame->GetActiveReportPane(), nullptr);

    // Asked for one with its editor, the pane makes its editor window.
    CDockablePane* withEditor = frame->CreateReportPane(ReportReference(&report), frames::ReportEditor::With);
    ASSERT_NE(withEditor, nullptr);
    EXPECT_EQ(m_fakes.log.editorsMade, 1);
    EXPECT_EQ(frame->GetActiveReportPane(), withEditor);
    // Hiding with Destroyed also clears the active pane and releases the report.
    frame->HideReportPane(withEditor, frames::HiddenReportPane::Destroyed);
    EXPECT_EQ(frame->GetActiveReportPane(), nullptr);
    EXPECT_EQ(report.references, 0);
}

TEST_F(ReportPanes, TheTwentySecondPaneIsRefusedAndTheFreedIdentifierComesBack)
{
    TestFrame* frame = FrameWith(Docked(1, 120));
    ASSERT_NE(frame, nullptr);
    // These take the identifiers 39000 to 39020, which is the whole range.
    for (int index = 0; index < 21; ++index)
        frame->OpenReport(ReportReference(&NewReport(ReportClass::Structured, "SR " + std::to_string(index))));
    ASSERT_EQ(frame->GetReportEditPanes().size(), 21u);
    EXPECT_TRUE(platform::RecordedMessageBoxCalls().empty());

    Report_C& oneTooMany = NewReport(ReportClass::Structured, "SR 21");
    frame->OpenReport(ReportReference(&oneTooMany));
    EXPECT_EQ(frame->GetReportEditPanes().size(), 21u);
    // The refused report must not keep a reference, since no pane exists that would release it
    // later.
    EXPECT_EQ(oneTooMany.references, 0);
    const std::vector<platform::MessageBoxCall> calls = platform::RecordedMessageBoxCalls();
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].text, LoadStringText(IDS_TOO_MANY_REPORTS));
    // Only the icon bits are compared; the buttons and other flags of the box are left open.
    EXPECT_EQ(calls[0].style & MB_ICONMASK, static_cast<UINT>(MB_ICONWARNING));

    // Two panes close; the next pane takes the lower of the two freed identifiers.
    const int sixth = Pane(*frame, 5)->GetDlgCtrlID();
    // The identifiers are read before the closing, because the pane objects are gone afterwards.
    const int third = Pane(*frame, 2)->GetDlgCtrlID();
    // The last check means something only if the third pane has the lower number, here 39002
    // against 39005.
    ASSERT_LT(third, sixth);
    // Panes are closed by report rather than by position, so removing the sixth does not change
    // which one the next call finds.
    ASSERT_TRUE(frame->CloseReportPanesFor(ReportReference(&m_reports[5]), nullptr));
    ASSERT_TRUE(frame->CloseReportPanesFor(ReportReference(&m_reports[2]), nullptr));
    EXPECT_EQ(frame->GetReportEditPanes().size(), 19u);
    frame->OpenReport(ReportReference(&oneTooMany));
    ASSERT_EQ(frame->GetReportEditPanes().size(), 20u);
    // A new pane goes to the end of the list whatever number it gets, so back() is the one just
    // opened.
    EXPECT_EQ(frame->GetReportEditPanes().back()->GetDlgCtrlID(), third);
}

TEST_F(ReportPanes, APaneWhoseWindowCannotBeMadeGivesItsIdentifierBack)
{
    TestFrame* frame = FrameWith(Floating(100, 80, 300, 200));
    ASSERT_NE(frame, nullptr);
    // The pane object is still made and only its window fails, which is why one deletion is
    // expected although the list stays empty.
    m_fakes.log.paneWindowFails = true;
    Report_C& report = NewReport(ReportClass::Structured, "SR 1");
    frame->OpenReport(ReportReference(&report));
    EXPECT_TRUE(frame->GetReportEditPanes().empty());
    EXPECT_EQ(m_fakes.log.panesDeleted, 1);
    EXPECT_EQ(report.references, 0);
    // The identifier was taken before the window failed; if it were not returned, this probe would
    // give kFirst + 1.
    const int next = frames::AllocateReportPaneId();
    EXPECT_EQ(next, frames::ReportPaneIds::kFirst);
    frames::ReleaseReportPaneId(next);
}

TEST_F(ReportPanes, TheFirstPaneFollowsThePlacementAndTheNextBecomeItsTabs)
{
    TestFrame* frame = FrameWith(Floating(100, 80, 300, 200));
    ASSERT_NE(frame, nullptr);
    frame->OpenReport(ReportReference(&NewReport(ReportClass::Structured, "SR 1")));
    CDockablePane* first = Pane(*frame, 0);
    CPaneFrameWnd* floating = first->GetParentMiniFrame(TRUE);
    ASSERT_NE(floating, nullptr);
    // The placement's 300 by 200 at (100, 80) ends at 400 and 280.
    EXPECT_EQ(WindowRectOf(*floating), CRect(100, 80, 400, 280));

    frame->OpenReport(ReportReference(&NewReport(ReportClass::Structured, "SR 2")));
    ASSERT_EQ(frame->GetReportEditPanes().size(), 2u);
    CDockablePane* second = Pane(*frame, 1);
    // The second pane turns the single one into a tab group. From here on the floating frame is
    // asked of the group, which now stands between the panes and the frame.
    CBaseTabbedPane* group = second->GetParentTabbedPane();
    ASSERT_NE(group, nullptr);
    EXPECT_EQ(first->GetParentTabbedPane(), group);
    ASSERT_NE(group->GetParentMiniFrame(TRUE), nullptr) << "the group floats where the first pane floated";
    EXPECT_EQ(WindowRectOf(*group->GetParentMiniFrame(TRUE)), CRect(100, 80, 400, 280));
    const HWND floatingGroup = group->GetParentMiniFrame(TRUE)->GetSafeHwnd();
    ::RedrawWindow(floatingGroup, nullptr, nullptr,
                   RDW_FRAME | RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW);
    std::string error;
    // The window was redrawn at once just before, so the picture shows the finished group. It is
    // saved beside the test program.
    EXPECT_TRUE(
        m_host->SaveWindowScreenshot(floatingGroup, qvtest::BesideThisProgram("report-panes-floating.png"), error))
        << error;

    // A third joins the same floating group, which stays where it was.
    frame->OpenReport(ReportReference(&NewReport(ReportClass::Structured, "SR 3")));
    ASSERT_EQ(frame->GetReportEditPanes().size(), 3u);
    EXPECT_EQ(Pane(*frame, 2)->GetParentTabbedPane(), group);
    // The third pane must join the existing group instead of wrapping it in another one.
    EXPECT_EQ(group->GetTabbedPanes().size(), 3u);
    ASSERT_NE(group->GetParentMiniFrame(TRUE), nullptr);
    EXPECT_EQ(WindowRectOf(*group->GetParentMiniFrame(TRUE)), CRect(100, 80, 400, 280));

    // The active pane is a tab of the floating group: closing it remembers the group's floating
    // frame, not a docked place.
    ASSERT_EQ(frame->GetActiveReportPane(), first);
    frame->CloseReportPanesOfStudy("");
    // The placement is read after the closing, because closing the active pane is what updates it.
    // Opening the second and third pane left the first one active.
    const Settings::ReportDockingPaneState& placement = frame->GetReportPanePlacement();
    EXPECT_FALSE(placement.IsDocked);
    EXPECT_EQ(frames::FloatingRectOf(placement), CRect(100, 80, 400, 280));
    frame->OpenReport(ReportReference(&NewReport(ReportClass::Structured, "SR 4")));
    ASSERT_EQ(frame->GetReportEditPanes().size(), 1u);
    EXPECT_NE(Pane(*frame, 0)->GetParentMiniFrame(TRUE), nullptr) << "the next pane floats again";
}

TEST_F(ReportPanes, ADamagedFloatingPlacementStillPutsThePaneOnTheScreen)
{
    const struct {
        const char* what;
        Settings::ReportDockingPaneState placement;
    } cases[] = {
        {"no size", Floating(100, 80, 0, 0)},
        {"negative size", Floating(100, 80, -300, -200)},
        {"on no monitor", Floating(5000, -4000, 300, 200)},
    };
    // The test display is taken to be 800 by 600, so a rectangle at (5000, -4000) lies completely
    // outside it.
    const CRect screen(0, 0, 800, 600);
    for (const auto& test : cases) {
        SCOPED_TRACE(test.what);
        TestFrame* frame = FrameWith(test.placement);
        ASSERT_NE(frame, nullptr);
        frame->OpenReport(ReportReference(&NewReport(ReportClass::Structured, test.what)));
        ASSERT_EQ(frame->GetReportEditPanes().size(), 1u);
        CPaneFrameWnd* floating = frame->GetReportEditPanes().front()->GetParentMiniFrame(TRUE);
        ASSERT_NE(floating, nullptr);
        const CRect rect = WindowRectOf(*floating);
        EXPECT_GT(rect.Width(), 0);
        EXPECT_GT(rect.Height(), 0);
        CRect common;
        // IntersectRect returns false when the rectangles have nothing in common. Some overlap is
        // enough here; the pane need not lie completely on the screen.
        EXPECT_TRUE(common.IntersectRect(&rect, &screen)) << rect.left << "," << rect.top;
        // The pane is closed before the next round, so each placement is tried on a frame's first
        // pane.
        frame->CloseReportPanesOfStudy("");
    }
}

TEST_F(ReportPanes, ADockedPlacementDocksTheFirstPaneAtItsEdge)
{
    struct Case {
        int position;
        DWORD edge;
    };
    for (const Case test : {Case{0, CBRS_ALIGN_TOP}, Case{1, CBRS_ALIGN_BOTTOM}}) {
        SCOPED_TRACE(test.position);
        TestFrame* frame = FrameWith(Docked(test.position, 120));
        ASSERT_NE(frame, nullptr);
        frame->OpenReport(ReportReference(&NewReport(ReportClass::Structured, "SR " + std::to_string(test.position))));
        // Each round has a new frame with a single pane, so front and back are the same.
        CDockablePane* pane = frame->GetReportEditPanes().back();
        // A pane without a floating frame around it is docked.
        EXPECT_EQ(pane->GetParentMiniFrame(TRUE), nullptr);
        EXPECT_EQ(pane->GetCurrentAlignment(), test.edge);
        // The height comes from DockingHeight, not from the floating height of 200.
        EXPECT_EQ(WindowRectOf(*pane).Height(), 120);
        frame->CloseReportPanesOfStudy("");
    }
}

TEST_F(ReportPanes, ClosingAGroupOfThreeDestroysThemOnlyAfterTheCloseMessage)
{
    TestFrame* frame = FrameWith(Docked(1, 120));
    ASSERT_NE(frame, nullptr);
    // The first pane docks at the bottom, and the next two become tabs beside it.
    for (const char* identity : {"SR 1", "SR 2", "SR 3"})
        frame->OpenReport(ReportReference(&NewReport(ReportClass::Structured, identity)));
    ASSERT_EQ(frame->GetReportEditPanes().size(), 3u);
    CBaseTabbedPane* group = Pane(*frame, 0)->GetParentTabbedPane();
    ASSERT_NE(group, nullptr);
    ASSERT_EQ(group->GetTabbedPanes().size(), 3u);
    // The pointers are copied because closing empties the frame's list, while the pane objects
    // live on until their deletion messages are handled.
    const std::vector<CDockablePane*> panes(frame->GetReportEditPanes().begin(), frame->GetReportEditPanes().end());
    ::RedrawWindow(frame->GetSafeHwnd(), nullptr, nullptr,
                   RDW_FRAME | RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW);
    std::string error;
    EXPECT_TRUE(
        m_host->SaveWindowScreenshot(frame->GetSafeHwnd(), qvtest::BesideThisProgram("report-panes-docked.png"), error))
        << error;
    // The group draws in the button face right above the bottom edge; the empty MDI client above
    // it does not.
    const CRect frameRect = WindowRectOf(*frame);
    // The probe points count from the frame window's upper left corner, so the group's screen
    // rectangle is moved by the frame's position.
    const CRect groupRect = WindowRectOf(*group) - frameRect.TopLeft();
    EXPECT_EQ(group->GetCurrentAlignment(), static_cast<DWORD>(CBRS_ALIGN_BOTTOM));
    EXPECT_EQ(groupRect.Height(), 120);
    const COLORREF face = GetSysColor(COLOR_BTNFACE);
    const struct {
        const char* where;
        POINT point;
        bool isFace;
    } probes[] = {
        {"inside the group", {groupRect.CenterPoint().x, groupRect.CenterPoint().y}, true},
        {"above the group", {groupRect.CenterPoint().x, groupRect.top - 20}, false},
    };
    // The second point, 20 pixels above the group, guards against a frame that is filled with the
    // button face everywhere, in which case the first probe alone would prove nothing.
    for (const auto& probe : probes) {
        SCOPED_TRACE(probe.where);
        COLORREF colour = CLR_INVALID;
        ASSERT_TRUE(platform::ReadBackBufferPixel(frame->GetSafeHwnd(), probe.point, colour));
        EXPECT_EQ(colour == face, probe.isFace) << std::hex << colour;
    }

    // The group's own close button, as the caption's button runs it.
    group->OnPressCloseButton();
    // The group's code is still running when the button handler returns to it, so deleting the
    // panes there would pull the objects out from under it.
    EXPECT_EQ(m_fakes.log.panesDeleted, 0) << "nothing is destroyed inside the close message";
    EXPECT_TRUE(frame->GetReportEditPanes().empty());
    EXPECT_EQ(frame->GetActiveReportPane(), nullptr);
    // The panes are hidden but still exist, so calling IsVisible through the copied pointers is
    // valid.
    for (CDockablePane* pane : panes)
        EXPECT_FALSE(pane->IsVisible());

    // Draining delivers the posted deletion messages, one for each of the three panes.
    qvtest::DrainQueue();
    EXPECT_EQ(m_fakes.log.panesDeleted, 3);
    for (const Report_C& report : m_reports)
        EXPECT_EQ(report.references, 0);
    const int next = frames::AllocateReportPaneId();
    EXPECT_EQ(next, frames::ReportPaneIds::kFirst) << "every identifier came back";
    frames::ReleaseReportPaneId(next);

    // The frame lays out and docks again without the group that went.
    frame->RecalcLayout();
    // If the frame's layout still held the deleted group, laying out and docking here would run
    // into it.
    frame->OpenReport(ReportReference(&NewReport(ReportClass::Structured, "SR 4")));
    ASSERT_EQ(frame->GetReportEditPanes().size(), 1u);
    // A single pane docks directly, without a tab group around it.
    EXPECT_EQ(Pane(*frame, 0)->GetParentTabbedPane(), nullptr);
    EXPECT_EQ(Pane(*frame, 0)->GetCurrentAlignment(), static_cast<DWORD>(CBRS_ALIGN_BOTTOM));
    ::RedrawWindow(frame->GetSafeHwnd(), nullptr, nullptr,
                   RDW_FRAME | RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW);
}

TEST_F(ReportPanes, TheCloseButtonOfOnePaneClosesItAndLeavesOtherPanesAlone)
{
    TestFrame* frame = FrameWith(Floating(100, 80, 300, 200));
    ASSERT_NE(frame, nullptr);
    frame->OpenReport(ReportReference(&NewReport(ReportClass::Structured, "SR 1")));
    CDockablePane* pane = Pane(*frame, 0);

    // A pane that is no report pane is left to the class library.
    auto* other = new CDockablePane;
    // The other pane belongs to the same frame but is not in its list of report panes, so the
    // handler has to look the pointer up before acting on it.
    ASSERT_TRUE(other->Create(L"Other", frame, CRect(0, 0, 100, 100), TRUE, 4711, WS_CHILD | WS_VISIBLE | CBRS_LEFT));
    // A result of zero tells the class library that the message was not handled and that its own
    // closing should go on.
    EXPECT_EQ(frame->SendMessage(AFX_WM_ON_PRESS_CLOSE_BUTTON, 0, reinterpret_cast<LPARAM>(other)), 0);
    EXPECT_EQ(frame->GetReportEditPanes().size(), 1u);
    other->DestroyWindow();
    delete other;

    CPaneFrameWnd* floating = pane->GetParentMiniFrame(TRUE);
    ASSERT_NE(floating, nullptr);
    // The handle is kept because the floating frame's object goes away with its pane; a handle can
    // still be tested afterwards.
    const HWND floatingWindow = floating->GetSafeHwnd();
    // A nonzero result reports the message as handled, which keeps the library from closing the
    // pane a second time.
    EXPECT_NE(frame->SendMessage(AFX_WM_ON_PRESS_CLOSE_BUTTON, 0, reinterpret_cast<LPARAM>(pane)), 0);
    EXPECT_FALSE(::IsWindowVisible(floatingWindow)) << "hidden at once";
    EXPECT_TRUE(frame->GetReportEditPanes().empty());
    EXPECT_EQ(frame->GetActiveReportPane(), nullptr) << "the last pane closed";
    EXPECT_EQ(m_fakes.log.panesDeleted, 0);
    qvtest::DrainQueue();
    EXPECT_EQ(m_fakes.log.panesDeleted, 1);
    EXPECT_FALSE(::IsWindow(floatingWindow)) << "its floating frame went with it";
}

TEST_F(ReportPanes, TheCloseButtonOfAFloatingFrameClosesItsReportPanes)
{
    // A single pane sits in the floating frame directly, while two sit in a tab group inside it,
    // so the frame's closing has to find report panes at both depths.
    for (const int panes : {1, 2}) {
        SCOPED_TRACE(panes);
        // The counters would otherwise add up over the two rounds.
        m_fakes.log = {};
        TestFrame* frame = FrameWith(Floating(100, 80, 300, 200));
        ASSERT_NE(frame, nullptr);
        Report_C& report = NewReport(ReportClass::Structured, "SR 1");
        frame->OpenReport(ReportReference(&report));
        if (panes == 2)
            frame->OpenReport(ReportReference(&NewReport(ReportClass::Structured, "SR 2")));
        ASSERT_EQ(frame->GetReportEditPanes().size(), static_cast<std::size_t>(panes));
        CDockablePane* first = Pane(*frame, 0);
        // The floating frame is asked of the outermost bar: the group if there is one, else the
        // pane itself.
        CBasePane* floats = first;
        if (CBaseTabbedPane* group = first->GetParentTabbedPane())
            floats = group;
        CPaneFrameWnd* floating = floats->GetParentMiniFrame(TRUE);
        ASSERT_NE(floating, nullptr);
        const HWND floatingWindow = floating->GetSafeHwnd();

        // This closes the floating frame itself rather than a pane, so the panes must be taken
        // over from inside its close handling.
        floating->CloseMiniFrame();
        EXPECT_TRUE(frame->GetReportEditPanes().empty());
        EXPECT_FALSE(::IsWindowVisible(floatingWindow));
        EXPECT_EQ(m_fakes.log.panesDeleted, 0);
        qvtest::DrainQueue();
        EXPECT_EQ(m_fakes.log.panesDeleted, panes);
        EXPECT_FALSE(::IsWindow(floatingWindow));

        // Opened again, the report shows in a new pane on the screen.
        frame->OpenReport(ReportReference(&report));
        ASSERT_EQ(frame->GetReportEditPanes().size(), 1u);
        // The closed panes have returned their identifiers by now, so the reopened report gets the
        // first one again instead of the next.
        EXPECT_EQ(Pane(*frame, 0)->GetDlgCtrlID(), frames::ReportPaneIds::kFirst);
        EXPECT_TRUE(::IsWindowVisible(Pane(*frame, 0)->GetSafeHwnd()));
        // The reopened pane is closed so that the next round starts with no identifier in use.
        frame->CloseReportPanesOfStudy("");
    }
}

TEST_F(ReportPanes, ClosedPanesAndVoiceDialogsGoWithTheirFrame)
{
    const struct {
        const char* what;
        Settings::ReportDockingPaneState placement;
        int panes;
    } cases[] = {
        {"a floating pane", Floating(100, 80, 300, 200), 1},
        {"a docked group of three", Docked(1, 120), 3},
        {"a floating group of two", Floating(100, 80, 300, 200), 2},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.what);
        m_fakes.log = {};
        TestFrame* frame = FrameWith(test.placement);
        ASSERT_NE(frame, nullptr);
        for (int index = 0; index < test.panes; ++index)
            frame->OpenReport(ReportReference(&NewReport(ReportClass::Structured, "SR " + std::to_string(index))));
        // A voice report opens a dialog and no pane, so the pane count stays as it was while the
        // dialog count goes up.
        frame->OpenReport(ReportReference(&NewReport(ReportClass::Voice, "Voice")));
        ASSERT_EQ(frame->GetReportEditPanes().size(), static_cast<std::size_t>(test.panes));
        ASSERT_EQ(m_fakes.log.dialogsMade, 1);

        // A deletion message for a pane that was never closed deletes nothing.
        CDockablePane* first = Pane(*frame, 0);
        // The message carries a bare pointer, so the frame must act only on panes that are waiting
        // for deletion. An open pane is not, and the result is zero.
        EXPECT_EQ(frame->SendMessage(frames::WM_DELETEREPORTPANE, 0, reinterpret_cast<LPARAM>(first)), 0);
        EXPECT_EQ(m_fakes.log.panesDeleted, 0);
        ASSERT_EQ(frame->GetReportEditPanes().size(), static_cast<std::size_t>(test.panes));

        // For grouped panes the close button belongs to the group, and pressing it closes every
        // tab.
        CBasePane* pressed = first;
        if (CBaseTabbedPane* group = first->GetParentTabbedPane())
            pressed = group;
        EXPECT_NE(frame->SendMessage(AFX_WM_ON_PRESS_CLOSE_BUTTON, 0, reinterpret_cast<LPARAM>(pressed)), 0);
        EXPECT_TRUE(frame->GetReportEditPanes().empty());
        // The panes have left the list but are not deleted yet, so at this moment only the frame
        // still knows of them.
        EXPECT_EQ(m_fakes.log.panesDeleted, 0);

        // The frame goes before its deletion messages arrive.
        DestroyReportFrame(frame);
        // The queue has not been drained, so these deletions come from the destruction of the
        // frame, which clears out the waiting panes and its dialog.
        EXPECT_EQ(m_fakes.log.panesDeleted, test.panes);
        EXPECT_EQ(m_fakes.log.dialogsDeleted, 1);
        EXPECT_TRUE(frames::FrameDialogList::Instance().TakeDialogsOf(frame, "").empty());
        qvtest::DrainQueue();
        // A second deletion of a pane would show up here as a count above the number of panes.
        EXPECT_EQ(m_fakes.log.panesDeleted, test.panes) << "the late messages delete nothing";
        // The reports of the earlier rounds are still in the fixture, so they are checked again as
        // well.
        for (const Report_C& report : m_reports)
            EXPECT_EQ(report.references, 0);
        const int next = frames::AllocateReportPaneId();
        EXPECT_EQ(next, frames::ReportPaneIds::kFirst);
        frames::ReleaseReportPaneId(next);
    }
}

TEST_F(ReportPanes, ADoubleClickFloatsADockedPaneAndTabsAFloatingOneToADockedPane)
{
    TestFrame* frame = FrameWith(Docked(1, 120));
    ASSERT_NE(frame, nullptr);
    frame->OpenReport(ReportReference(&NewReport(ReportClass::Structured, "SR 1")));
    CDockablePane* docked = Pane(*frame, 0);
    ASSERT_EQ(docked->GetParentMiniFrame(TRUE), nullptr);

    // Docked: it floats at the remembered floating rectangle.
    frame->ToggleReportPaneDocking(docked);
    // The rectangle comes from the floating values that Docked() fills in alongside the docked
    // ones.
    ASSERT_NE(docked->GetParentMiniFrame(TRUE), nullptr);
    EXPECT_EQ(WindowRectOf(*docked->GetParentMiniFrame(TRUE)), CRect(100, 80, 400, 280));
    // Floating with no docked report pane: it docks at the remembered edge and height.
    frame->ToggleReportPaneDocking(docked);
    ASSERT_EQ(docked->GetParentMiniFrame(TRUE), nullptr);
    EXPECT_EQ(docked->GetCurrentAlignment(), static_cast<DWORD>(CBRS_ALIGN_BOTTOM));
    EXPECT_EQ(WindowRectOf(*docked).Height(), 120);
    // The placement is recorded before the pane moves, so after docking it still describes the
    // floating state. That is why the next pane floats.
    EXPECT_FALSE(frame->GetReportPanePlacement().IsDocked) << "remembered while it floated";

    // A second pane placed while no pane is active floats; its double click makes it a tab of
    // the docked one, and the group becomes the active report pane.
    frame->RememberReportPanePlacement(nullptr);
    frame->OpenReport(ReportReference(&NewReport(ReportClass::Structured, "SR 2")));
    CDockablePane* floating = Pane(*frame, 1);
    ASSERT_NE(floating->GetParentMiniFrame(TRUE), nullptr);
    // The docked "SR 1" is found first, so the pane joins it as a tab instead of docking
    // separately at the remembered edge.
    frame->ToggleReportPaneDocking(floating);
    CBaseTabbedPane* group = floating->GetParentTabbedPane();
    ASSERT_NE(group, nullptr);
    EXPECT_EQ(docked->GetParentTabbedPane(), group);
    EXPECT_EQ(group->GetParentMiniFrame(TRUE), nullptr);
    // The active pane is the new group here, not one of its tabs, so code that reads it must
    // accept both kinds.
    EXPECT_EQ(frame->GetActiveReportPane(), group);
}

TEST_F(ReportPanes, TheTabsOfAFloatingGroupAreNoDockedPaneToJoin)
{
    // Top edge and 140 differ from the bottom edge and 120 of the other tests, so the result shows
    // that these values were really used.
    Settings::ReportDockingPaneState placement = Floating(100, 80, 300, 200);
    placement.DockingPosition = 0;
    placement.DockingHeight = 140;
    TestFrame* frame = FrameWith(placement);
    ASSERT_NE(frame, nullptr);
    frame->OpenReport(ReportReference(&NewReport(ReportClass::Structured, "SR 1")));
    frame->OpenReport(ReportReference(&NewReport(ReportClass::Structured, "SR 2")));
    CBaseTabbedPane* group = Pane(*frame, 0)->GetParentTabbedPane();
    ASSERT_NE(group, nullptr);
    // The two tabs have a parent group but no docked place. A search that looked only at the
    // panes' direct parents could take them for docked.
    ASSERT_NE(group->GetParentMiniFrame(TRUE), nullptr);

    // A pane opened while none is active floats on its own; its double click finds no docked
    // report pane and docks it at the remembered edge and height.
    frame->RememberReportPanePlacement(nullptr);
    frame->OpenReport(ReportReference(&NewReport(ReportClass::Structured, "SR 3")));
    CDockablePane* single = Pane(*frame, 2);
    ASSERT_NE(single->GetParentMiniFrame(TRUE), nullptr);
    frame->ToggleReportPaneDocking(single);
    EXPECT_EQ(single->GetParentMiniFrame(TRUE), nullptr);
    // With nothing docked to join, the pane stands alone at the edge instead of becoming the
    // floating group's third tab.
    EXPECT_EQ(single->GetParentTabbedPane(), nullptr);
    EXPECT_EQ(single->GetCurrentAlignment(), static_cast<DWORD>(CBRS_ALIGN_TOP));
    EXPECT_EQ(WindowRectOf(*single).Height(), 140);
    EXPECT_EQ(group->GetTabbedPanes().size(), 2u) << "the floating group keeps its tabs";
}

TEST_F(ReportPanes, ClosingAStudyClosesOnlyItsPanes)
{
    TestFrame* frame = FrameWith(Docked(1, 120));
    ASSERT_NE(frame, nullptr);
    // Two reports share study 1.2.1, one belongs to 1.2.2 and one carries no study; the pair is
    // separated by another pane, so the closing has to skip over one while it removes.
    frame->OpenReport(ReportReference(&NewReport(ReportClass::Structured, "SR A1", "1.2.1")));
    frame->OpenReport(ReportReference(&NewReport(ReportClass::Structured, "SR B", "1.2.2")));
    frame->OpenReport(ReportReference(&NewReport(ReportClass::Structured, "SR A2", "1.2.1")));
    frame->OpenReport(ReportReference(&NewReport(ReportClass::Structured, "SR ?", "")));
    ASSERT_EQ(frame->GetReportEditPanes().size(), 4u);
    CDockablePane* kept = Pane(*frame, 1);

    frame->CloseReportPanesOfStudy("1.2.1");
    // Four less two leaves the pane of study 1.2.2 and the one without a study, which must not
    // count as a match.
    ASSERT_EQ(frame->GetReportEditPanes().size(), 2u);
    EXPECT_EQ(Pane(*frame, 0), kept);
    EXPECT_EQ(m_fakes.log.panesDeleted, 2);
    EXPECT_EQ(m_reports[0].references, 0);
    // The surviving pane still holds its reference to the report.
    EXPECT_EQ(m_reports[1].references, 1);
    // The first pane was the active one; the last remaining takes its place.
    EXPECT_EQ(frame->GetActiveReportPane(), Pane(*frame, 1));
}

TEST_F(ReportPanes, APdfReportOpensOutsideAndAVoiceReportInANewDialogEachTime)
{
    TestFrame* frame = FrameWith(Floating(100, 80, 300, 200));
    ASSERT_NE(frame, nullptr);
    Report_C& pdf = NewReport(ReportClass::Pdf, "PDF");
    frame->OpenReport(ReportReference(&pdf));
    EXPECT_EQ(m_fakes.log.pdfsOpened, 1);
    EXPECT_TRUE(frame->GetReportEditPanes().empty());
    EXPECT_EQ(m_fakes.log.dialogsMade, 0);
    // A report of another class is ignored: it opens neither a pane nor a dialog.
    frame->OpenReport(ReportReference(&NewReport(ReportClass::Other, "Other")));
    EXPECT_EQ(m_fakes.log.panesMade + m_fakes.log.dialogsMade, 0);

    Report_C& voice = NewReport(ReportClass::Voice, "Voice", "1.2.5");
    frame->OpenReport(ReportReference(&voice));
    // Voice reports are not matched against open ones, so the same report gives a second dialog.
    frame->OpenReport(ReportReference(&voice));
    m_fakes.log.dialogWindowFails = true;
    frame->OpenReport(ReportReference(&voice));
    // The third dialog object counts although its window fails, because it is made before the
    // window is.
    EXPECT_EQ(m_fakes.log.dialogsMade, 3);
    EXPECT_TRUE(frame->GetReportEditPanes().empty());

    // Taking the dialogs removes them from the shared list, so the test has to destroy them itself
    // at the end.
    std::vector<frames::FrameDialog> dialogs = frames::FrameDialogList::Instance().TakeDialogsOf(frame, "1.2.5");
    ASSERT_EQ(dialogs.size(), 3u);
    const CRect frameRect = WindowRectOf(*frame);
    // Only the first two have a window; the third was opened with the failure switched on.
    for (std::size_t index = 0; index < 2; ++index) {
        CWnd* dialog = dialogs[index].dialog;
        ASSERT_TRUE(::IsWindow(dialog->GetSafeHwnd()));
        EXPECT_TRUE(dialog->IsWindowVisible());
        // The frame is the dialog's owner and not its parent, so the dialog is a separate window
        // that stays above the frame.
        EXPECT_EQ(::GetWindow(dialog->GetSafeHwnd(), GW_OWNER), frame->GetSafeHwnd());
        const CRect rect = WindowRectOf(*dialog);
        // Halving an odd width or height rounds, so the centres may differ by one pixel.
        EXPECT_LE(std::abs(rect.CenterPoint().x - frameRect.CenterPoint().x), 1);
        EXPECT_LE(std::abs(rect.CenterPoint().y - frameRect.CenterPoint().y), 1);
    }
    EXPECT_EQ(dialogs[2].dialog->GetSafeHwnd(), nullptr) << "its window could not be made: left hidden";
    // The list is moved in because this call ends the dialogs' lives, including the one without a
    // window.
    frames::DestroyFrameDialogs(std::move(dialogs));
    EXPECT_EQ(m_fakes.log.dialogsDeleted, 3);
    // Each of the three dialogs held the same report, so zero shows that each of them released it.
    EXPECT_EQ(voice.references, 0);
}

}
