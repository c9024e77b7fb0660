// The modal state across the top-level frames: the outermost begin disables the other frames,
// nested begins only count, and only the end that brings the count back to 0 enables what the
// outermost begin disabled, also when frames of several threads begin and end it at once.
#include "frames/generic/ModalAcrossFrames.h"

#include "app/core/ThreadWindows.h"
#include "frames/generic/CGenericFrameWnd.h"
#include "platform/window/InputFunctions.h"
#include "platform/window/WindowClass.h"
#include "platform/window/WindowFunctions.h"
#include "tests/frames/FrameTestSupport.h"
#include "tests/frames/FrameThreads.h"
#include "tests/frames/fakes/FakeImageView.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <future>
#include <string>
#include <thread>
#include <vector>

namespace modal_across_frames_tests {

using frames::ModalAcrossFrames;

// Three plain top-level windows standing for the frames A, B and C.
class ModalAcrossFramesTest : public framestest::FrameTest {
protected:
    void SetUp() override
    {
        FrameTest::SetUp();
        WNDCLASSW windowClass{};
        windowClass.lpfnWndProc = &DefWindowProcW;
        windowClass.lpszClassName = L"ModalAcrossFramesFrame";
        RegisterClassW(&windowClass);
        for (HWND& window : m_frames3)
            window = CreateWindowExW(0, L"ModalAcrossFramesFrame", L"", WS_OVERLAPPED | WS_VISIBLE, 0, 0, 50, 50,
                                     nullptr, nullptr, nullptr, nullptr);
        ASSERT_EQ(ModalAcrossFrames::Get().GetNestingCount(), 0);
    }
    void TearDown() override
    {
        while (ModalAcrossFrames::Get().GetNestingCount() > 0)
            ModalAcrossFrames::Get().End();
        for (HWND window : m_frames3)
            DestroyWindow(window);
        FrameTest::TearDown();
    }

    ModalAcrossFrames::FrameList List() const
    {
        return [this] { return std::vector<HWND>(std::begin(m_frames3), std::end(m_frames3)); };
    }
    std::vector<bool> Enabled() const
    {
        std::vector<bool> enabled;
        for (HWND window : m_frames3)
            enabled.push_back(IsWindowEnabled(window) != FALSE);
        return enabled;
    }

    HWND m_frames3[3]{};
};

TEST_F(ModalAcrossFramesTest, OnlyTheEndThatBringsTheCountToZeroEnablesTheOthers)
{
    const HWND a = m_frames3[0];
    const HWND b = m_frames3[1];
    ModalAcrossFrames& state = ModalAcrossFrames::Get();

    state.Begin(a, List());
    EXPECT_EQ(Enabled(), (std::vector<bool>{true, false, false}));
    EXPECT_EQ(state.GetOwnerWindow(), a);

    // B's begin finds the others disabled already: it only counts.
    state.Begin(b, List());
    EXPECT_EQ(state.GetNestingCount(), 2);
    EXPECT_EQ(Enabled(), (std::vector<bool>{true, false, false}));
    EXPECT_EQ(state.GetOwnerWindow(), a);

    state.End();
    EXPECT_EQ(Enabled(), (std::vector<bool>{true, false, false}));
    state.End();
    EXPECT_EQ(Enabled(), (std::vector<bool>{true, true, true}));
    EXPECT_EQ(state.GetOwnerWindow(), nullptr);

    // Later rounds keep working, and an end without a begin changes nothing.
    state.Begin(b, List());
    EXPECT_EQ(Enabled(), (std::vector<bool>{false, true, false}));
    state.End();
    state.End();
    EXPECT_EQ(state.GetNestingCount(), 0);
    EXPECT_EQ(Enabled(), (std::vector<bool>{true, true, true}));
}

TEST_F(ModalAcrossFramesTest, AFrameDisabledBeforeTheOutermostBeginStaysDisabled)
{
    EnableWindow(m_frames3[2], FALSE);
    ModalAcrossFrames::Get().Begin(m_frames3[0], List());
    ModalAcrossFrames::Get().End();
    EXPECT_EQ(Enabled(), (std::vector<bool>{true, true, false}));
}

TEST_F(ModalAcrossFramesTest, ConcurrentBeginsAndEndsOfTwoThreadsLeaveTheCountBalanced)
{
    constexpr int kPairs = 1000;
    std::atomic<int> finished{0};
    // While a thread's modal state is open the count includes it; a begin turned away because
    // the other thread was inside would leave the frames enabled under an open dialog.
    std::atomic<int> uncounted{0};
    const auto run = [&](HWND window) {
        for (int i = 0; i < kPairs; ++i) {
            ModalAcrossFrames::Get().Begin(window, List());
            if (ModalAcrossFrames::Get().GetNestingCount() < 1)
                ++uncounted;
            ModalAcrossFrames::Get().End();
        }
        ++finished;
    };
    // The windows belong to this thread, which serves what the workers send them meanwhile.
    std::thread first(run, m_frames3[1]);
    std::thread second(run, m_frames3[2]);
    const bool done = framestest::PumpUntil([&] { return finished.load() == 2; });
    first.join();
    second.join();
    ASSERT_TRUE(done);
    EXPECT_EQ(uncounted.load(), 0);
    EXPECT_EQ(ModalAcrossFrames::Get().GetNestingCount(), 0);
    EXPECT_EQ(ModalAcrossFrames::Get().GetOwnerWindow(), nullptr);
    EXPECT_EQ(Enabled(), (std::vector<bool>{true, true, true}));
}

// One thread's outermost begin is held inside the operation, after it counted and before it
// disables the frames, while this thread begins and ends a modal state of its own: both must be
// counted, or the frames would stay enabled under this thread's open dialog and the count would
// drift once the held begin is matched.
TEST_F(ModalAcrossFramesTest, ABeginAndEndOfAnotherThreadCountWhileTheOutermostBeginIsInside)
{
    ModalAcrossFrames& state = ModalAcrossFrames::Get();
    std::promise<void> inside;
    std::future<void> insideReached = inside.get_future();
    std::promise<void> release;
    std::shared_future<void> released = release.get_future().share();
    const ModalAcrossFrames::FrameList heldList = [&] {
        inside.set_value();
        released.wait_for(std::chrono::seconds(10));
        return std::vector<HWND>(std::begin(m_frames3), std::end(m_frames3));
    };
    std::atomic<bool> outermostDone{false};
    std::thread outermost([&] {
        state.Begin(m_frames3[0], heldList);
        outermostDone = true;
    });
    // The windows are this thread's: it serves what the other thread sends them meanwhile.
    const bool reached = framestest::PumpUntil(
        [&] { return insideReached.wait_for(std::chrono::seconds(0)) == std::future_status::ready; });
    int countAfterBegin = -1;
    int countAfterEnd = -1;
    if (reached) {
        state.Begin(m_frames3[1], List());
        countAfterBegin = state.GetNestingCount();
        state.End();
        countAfterEnd = state.GetNestingCount();
    }
    release.set_value();
    const bool done = framestest::PumpUntil([&] { return outermostDone.load(); });
    outermost.join();
    ASSERT_TRUE(reached);
    ASSERT_TRUE(done);
    EXPECT_EQ(countAfterBegin, 2);
    EXPECT_EQ(countAfterEnd, 1);
    EXPECT_EQ(state.GetNestingCount(), 1);
    EXPECT_EQ(state.GetOwnerWindow(), m_frames3[0]);
    EXPECT_EQ(Enabled(), (std::vector<bool>{true, false, false}));

    state.End();
    EXPECT_EQ(state.GetNestingCount(), 0);
    EXPECT_EQ(Enabled(), (std::vector<bool>{true, true, true}));
}

// A modal state that begins on one thread while another thread is still enabling the frames of
// the state it just ended: the frames end disabled under the new state's dialog, not in the
// state of whichever thread finished last. The second frame's enable handler begins the new
// state right in the middle of the other thread's enabling.
std::function<void(HWND, bool)> g_onFrameEnabled;

LRESULT FrameReportingEnable(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_ENABLE && g_onFrameEnabled)
        g_onFrameEnabled(window, wParam != FALSE);
    return DefWindowProcW(window, message, wParam, lParam);
}

TEST_F(ModalAcrossFramesTest, AStateBegunWhileTheLastOneIsStillEnablingTheFramesDisablesThem)
{
    WNDCLASSW windowClass{};
    windowClass.lpfnWndProc = &FrameReportingEnable;
    windowClass.lpszClassName = L"ModalAcrossFramesReportingFrame";
    RegisterClassW(&windowClass);
    for (HWND& window : m_frames3) {
        DestroyWindow(window);
        window = CreateWindowExW(0, L"ModalAcrossFramesReportingFrame", L"", WS_OVERLAPPED | WS_VISIBLE, 0, 0, 50, 50,
                                 nullptr, nullptr, nullptr, nullptr);
    }
    ModalAcrossFrames& state = ModalAcrossFrames::Get();
    const HWND a = m_frames3[0];
    const HWND b = m_frames3[1];
    bool begunInside = false;
    g_onFrameEnabled = [&](HWND window, bool enabled) {
        if (window == b && enabled && !begunInside) {
            begunInside = true;
            state.Begin(b, List());
        }
    };
    std::atomic<bool> ended{false};
    // The windows are this thread's: it serves the enable messages the other thread sends.
    std::thread other([&] {
        state.Begin(a, List());
        state.End();
        ended = true;
    });
    const bool done = framestest::PumpUntil([&] { return ended.load(); });
    other.join();
    g_onFrameEnabled = nullptr;
    ASSERT_TRUE(done);
    ASSERT_TRUE(begunInside);
    EXPECT_EQ(state.GetNestingCount(), 1);
    EXPECT_EQ(state.GetOwnerWindow(), b);
    EXPECT_EQ(Enabled(), (std::vector<bool>{false, true, false}));

    state.End();
    EXPECT_EQ(Enabled(), (std::vector<bool>{true, true, true}));
}

// Through the frames: a frame's outermost modal state disables the other top-level frames the
// program knows (here the print and touch-mode windows), and its end enables them.
HWND g_printWindow = nullptr;
HWND g_touchWindow = nullptr;

TEST_F(ModalAcrossFramesTest, AFramesModalStateDisablesTheOtherTopLevelFrames)
{
    framestest::TestFrame* frame = LoadTestFrame();
    ASSERT_NE(frame, nullptr);
    g_printWindow = m_frames3[1];
    g_touchWindow = m_frames3[2];
    RegisterDicomPrintWindowLookup([] { return g_printWindow; });
    RegisterTouchScreenWindowLookup([] { return g_touchWindow; });
    EXPECT_EQ(CGenericFrameWnd::ListTopLevelFrames(),
              (std::vector<HWND>{m_frames3[1], m_frames3[2], frame->GetSafeHwnd()}));

    frame->BeginModalState();
    frame->BeginModalState();
    EXPECT_EQ(ModalAcrossFrames::Get().GetNestingCount(), 1);
    EXPECT_EQ(ModalAcrossFrames::Get().GetOwnerWindow(), frame->GetSafeHwnd());
    EXPECT_EQ(Enabled(), (std::vector<bool>{true, false, false}));
    EXPECT_TRUE(IsWindowEnabled(frame->GetSafeHwnd()));
    frame->EndModalState();
    EXPECT_EQ(Enabled(), (std::vector<bool>{true, false, false}));
    frame->EndModalState();
    EXPECT_EQ(Enabled(), (std::vector<bool>{true, true, true}));

    RegisterDicomPrintWindowLookup(nullptr);
    RegisterTouchScreenWindowLookup(nullptr);
}

// What a frame's modal state does to its active view: a measurement being created in it is
// ended first, the view drops its mouse action, and the analysis ROI drawing modes repaint it.
class ActiveViewFrame : public framestest::TestFrame {
public:
    IFrameView* GetActiveView() override { return activeView; }
    IFrameView* activeView = nullptr;
};

class ModalStateOfTheActiveView : public framestest::FrameTest {};

TEST_F(ModalStateOfTheActiveView, EndsACreationAndRepaintsInTheDrawingModes)
{
    ActiveViewFrame* frame = LoadFrameFrom<ActiveViewFrame>(128);
    ASSERT_NE(frame, nullptr);
    framestest::FakeView view;
    view.sharedCalls = &m_fakes.log.measuringCalls;
    CMeasurementManager manager;
    const std::vector<std::string> begins{"modal state begins"};
    const std::vector<std::string> beginsAndRepaints{"modal state begins", "invalidate"};
    const std::vector<std::string> endsCreation{"end creation in every view", "leave measuring mode",
                                                "modal state begins"};
    struct Case {
        const char* name;
        bool activeView;
        bool manager;
        bool creating;
        int viewMode;
        std::vector<std::string> calls;
    };
    const Case cases[] = {
        {"no active view", false, true, true, 106, {}},
        {"a view mode of no drawing", true, true, false, 0, begins},
        {"creating a measurement", true, true, true, 20, endsCreation},
        {"creating, but no manager", true, false, true, 20, begins},
        {"freehand ROI", true, true, false, 106, beginsAndRepaints},
        {"ellipse ROI being dragged", true, true, false, 111, beginsAndRepaints},
        {"the mode below the ROI modes", true, true, false, 105, begins},
        {"ROI manipulation", true, true, false, 112, begins},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        frame->activeView = c.activeView ? &view : nullptr;
        m_fakes.log.measurementManager = c.manager ? &manager : nullptr;
        m_fakes.log.creatingInView = c.creating;
        frame->SetFrameViewMode(c.viewMode);
        m_fakes.log.measuringCalls.clear();

        frame->BeginModalState();
        EXPECT_EQ(m_fakes.log.measuringCalls, c.calls);
        frame->EndModalState();
    }
    frame->activeView = nullptr;
}
}
