/*
 * Checks what a frame does for its views and threads: finding a free cell, suspending a running
 * cine, flushing section-line repaints, attaching the magnifier and finding the frame of a
 * window's thread. The tests set up fake panes and views, call the frame and read back what the
 * fakes recorded. Several of those objects live on a test's stack, so pointers to them are taken
 * back before they go.
 */
#include "frames/generic/CGenericFrameWnd.h"
#include "tests/frames/FrameTestSupport.h"
#include "tests/frames/fakes/FakeImageView.h"

#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

namespace frame_services_tests {

using framestest::FrameTest;
using framestest::TestFrame;

class FrameServices : public FrameTest {};

TEST_F(FrameServices, TheFreeCellIsTheFirstUnusedCellOfARegularGrid)
{
    TestFrame* frame = LoadTestFrame();
    ASSERT_NE(frame, nullptr);
    framestest::FakeWorkingArea* area = framestest::AsFake(frame->GetWorkingArea());
    ASSERT_NE(area, nullptr);
    framestest::FakeView first;
    framestest::FakeView second;
    framestest::FakeView third;
    // In the third case the last cell is free, yet nothing is found: cell 0 is in use, cell 1 has
    // no view, and the search stops there without reaching cell 2.
    const struct {
        const char* name;
        int gridType;
        std::vector<IFrameView*> views;
        std::vector<bool> inUse;
        IFrameView* expected; // null: none found
    } cases[] = {
        {"the second cell is free", 4, {&first, &second, &third}, {true, false, false}, &second},
        {"every cell is in use", 4, {&first, &second}, {true, true}, nullptr},
        {"a cell without a view ends the search", 4, {&first, nullptr, &third}, {true, false, false}, nullptr},
        {"another grid type is not searched", 0, {&first}, {false}, nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        framestest::FakePane pane;
        pane.gridType = c.gridType;
        pane.views = c.views;
        pane.inUse = c.inUse;
        area->activePane = &pane;
        const frames::FreeCell cell = frame->FindFreeCell(area);
        EXPECT_EQ(cell.notFound, c.expected == nullptr);
        EXPECT_EQ(cell.view, c.expected);
        // The searched pane is reported even when it has no free cell, so success has to be read
        // from notFound or the view, not from the pane.
        EXPECT_EQ(cell.pane, &pane);
        // The pane dies with this iteration, so the area must not keep its address. The last check
        // after the loop also relies on there being no active pane.
        area->activePane = nullptr;
    }
    EXPECT_TRUE(frame->FindFreeCell(nullptr).notFound);
    EXPECT_EQ(frame->FindFreeCell(area).pane, nullptr);
}

TEST_F(FrameServices, OnlyARunningCineIsSuspendedAndTheHolderResumesIt)
{
    TestFrame* frame = LoadTestFrame();
    ASSERT_NE(frame, nullptr);
    const struct {
        const char* name;
        bool playing;
        bool running;
        std::vector<std::string> calls;
    } cases[] = {
        {"playing and running", true, true, {"suspend, timing reset", "resume"}},
        {"playing, not running", true, false, {}},
        {"stopped", false, true, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        framestest::FakeImageView view;
        view.cinePlaying = c.playing;
        view.cineRunning = c.running;
        {
            // The holder's destructor resumes the cine, so the inner scope must end before the
            // recorded calls are compared. The view is declared outside it and outlives the
            // holder.
            const frames::ResumeCineOnExit holder = frame->SuspendCineOfView(&view);
            EXPECT_EQ(holder.GetView(), c.calls.empty() ? nullptr : &view);
        }
        EXPECT_EQ(view.cineCalls, c.calls);
    }
    framestest::FakeView notAnImageView;
    EXPECT_EQ(frame->SuspendCineOfView(&notAnImageView).GetView(), nullptr);
    EXPECT_EQ(frame->SuspendCineOfView(nullptr).GetView(), nullptr);
}

TEST_F(FrameServices, SectionLineRepaintsAreFlushedOnce)
{
    TestFrame* frame = LoadTestFrame();
    ASSERT_NE(frame, nullptr);
    framestest::FakeView view;
    frame->MarkSectionLineRepaint(frame->GetSafeHwnd(), &view);
    frame->MarkSectionLineRepaint(frame->GetSafeHwnd(), &view);
    EXPECT_TRUE(frame->AreSectionLinesDirty());
    // Reset after the marking, so that the count holds just the paints of the flush.
    frame->paints = 0;

    frame->FlushSectionLineRepaints();
    EXPECT_FALSE(frame->AreSectionLinesDirty());
    EXPECT_EQ(view.redraws, 1);
    // The window is repainted at once, not when the queue is next served.
    EXPECT_GT(frame->paints, 0);

    // With nothing marked since the last flush, a second one must neither redraw the view nor
    // paint the window.
    frame->paints = 0;
    frame->FlushSectionLineRepaints();
    EXPECT_EQ(view.redraws, 1);
    EXPECT_EQ(frame->paints, 0);
}

TEST_F(FrameServices, TheMagnifierFollowsAViewOnlyWhenTheFrameHasOne)
{
    TestFrame* frame = LoadTestFrame();
    ASSERT_NE(frame, nullptr);
    framestest::FakeView view;
    frame->UpdateMagnifier(&view, true);
    EXPECT_TRUE(m_fakes.log.magnifierAttachments.empty());

    CMagnifierCursor magnifier;
    m_fakes.log.magnifier = &magnifier;
    frame->UpdateMagnifier(&view, false);
    ASSERT_EQ(m_fakes.log.magnifierAttachments.size(), 1u);
    EXPECT_EQ(m_fakes.log.magnifierAttachments[0].first, &view);
    EXPECT_FALSE(m_fakes.log.magnifierAttachments[0].second);
    EXPECT_EQ(frame->GetMagnifierCursor(), &magnifier);
    // The magnifier tells the frame when it goes; another magnifier going leaves the frame's own.
    CMagnifierCursor other;
    frame->ForgetMagnifier(&other);
    EXPECT_EQ(frame->GetMagnifierCursor(), &magnifier);
    frame->ForgetMagnifier(&magnifier);
    // The magnifier is a local of this test, so the fakes' log must let go of it too.
    m_fakes.log.magnifier = nullptr;
    EXPECT_EQ(frame->GetMagnifierCursor(), nullptr);
}

TEST_F(FrameServices, TheFrameOfAWindowsThreadIsTheMainFrameOnItsThreadOnly)
{
    TestFrame* frame = LoadTestFrame();
    ASSERT_NE(frame, nullptr);
    EXPECT_EQ(CGenericFrameWnd::GetThreadMainWnd(), frame);
    EXPECT_EQ(CGenericFrameWnd::GetFrameOfWindowThread(frame->GetMenuBar().GetSafeHwnd()), frame);
    EXPECT_EQ(CGenericFrameWnd::GetFrameOfWindowThread(nullptr), nullptr);

    // A window of another thread has no frame: that thread runs neither the main frame nor the
    // touch-mode frame.
    HWND other = nullptr;
    // Starts as the frame, so that the null expected at the end can only come from the lookup in
    // the thread.
    CWnd* otherFrame = frame;
    std::thread([&] {
        CWnd window;
        ASSERT_TRUE(window.Create(nullptr, L"Other", WS_POPUP, RECT{0, 0, 10, 10}, nullptr, 0));
        other = window.GetSafeHwnd();
        otherFrame = CGenericFrameWnd::GetFrameOfWindowThread(other);
        window.DestroyWindow();
    }).join();
    // A failed assertion inside the thread leaves just the lambda; this check makes sure the
    // window was really created there.
    EXPECT_NE(other, nullptr);
    EXPECT_EQ(otherFrame, nullptr);
}

}
