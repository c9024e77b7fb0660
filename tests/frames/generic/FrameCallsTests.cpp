// Work run on a frame's thread from anywhere: directly on the frame's own thread, sent with a
// wait that keeps serving the caller's windows, posted; and chains that visit frames in turn.
#include "frames/generic/CGenericFrameWnd.h"
#include "platform/threads/Synchronization.h"
#include "platform/window/HookFunctions.h"
#include "platform/window/MessageFunctions.h"
#include "platform/window/WindowClass.h"
#include "platform/window/WindowFunctions.h"
#include "studies/ApplicationFrames.h"
#include "tests/frames/FrameThreads.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <future>
#include <memory>
#include <mutex>
#include <thread>
#include <utility>
#include <vector>

namespace frame_calls_tests {

using framestest::FrameThreadTest;
using framestest::PumpUntil;
using framestest::TestFrame;

constexpr UINT kPing = WM_APP + 71;

// A frame whose object outlives its window, so that a test can still call it once the window
// is gone.
class KeptFrame : public TestFrame {
protected:
    void PostNcDestroy() override {}
};

// Counts the marshalled-call messages the calling thread's windows are sent.
class MarshalledMessageCounter {
public:
    MarshalledMessageCounter()
    {
        s_count = 0;
        m_hook = SetWindowsHookExW(WH_CALLWNDPROC, &Hook, nullptr, GetCurrentThreadId());
    }
    ~MarshalledMessageCounter() { UnhookWindowsHookEx(m_hook); }
    MarshalledMessageCounter(const MarshalledMessageCounter&) = delete;
    MarshalledMessageCounter& operator=(const MarshalledMessageCounter&) = delete;
    static int Count() { return s_count; }

private:
    static LRESULT Hook(int code, WPARAM wParam, LPARAM lParam)
    {
        if (reinterpret_cast<const CWPSTRUCT*>(lParam)->message == frames::WM_RUN_IN_FRAME_THREAD)
            ++s_count;
        return CallNextHookEx(nullptr, code, wParam, lParam);
    }
    static inline int s_count = 0;
    HHOOK m_hook = nullptr;
};

// A window of the test's thread that answers kPing with 7 and counts the pings.
class PingWindow {
public:
    PingWindow()
    {
        WNDCLASSW windowClass{};
        windowClass.lpfnWndProc = &Procedure;
        windowClass.lpszClassName = L"FrameCallsPing";
        RegisterClassW(&windowClass);
        m_window =
            CreateWindowExW(0, L"FrameCallsPing", L"", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
        s_pings = 0;
    }
    ~PingWindow() { DestroyWindow(m_window); }
    PingWindow(const PingWindow&) = delete;
    PingWindow& operator=(const PingWindow&) = delete;
    HWND Get() const { return m_window; }
    static int Pings() { return s_pings; }

private:
    static LRESULT Procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
    {
        if (message == kPing) {
            ++s_pings;
            return 7;
        }
        return DefWindowProcW(window, message, wParam, lParam);
    }
    static inline std::atomic<int> s_pings{0};
    HWND m_window = nullptr;
};

class FrameCalls : public FrameThreadTest {
protected:
    // A kept frame loaded on the test's thread and then destroyed; null when it did not load.
    std::unique_ptr<KeptFrame> DestroyedFrame()
    {
        auto frame = std::make_unique<KeptFrame>();
        m_application.m_pMainWnd = frame.get();
        const bool loaded = frame->LoadFrame(128, WS_OVERLAPPEDWINDOW) != FALSE;
        m_application.m_pMainWnd = nullptr;
        if (!loaded)
            return nullptr;
        frame->DestroyWindow();
        return frame;
    }
};

TEST_F(FrameCalls, OnTheFramesOwnThreadTheCallRunsWithoutAMessage)
{
    TestFrame* frame = LoadTestFrame();
    ASSERT_NE(frame, nullptr);
    const MarshalledMessageCounter counter;
    DWORD ranOn = 0;
    EXPECT_TRUE(frame->RunInFrameThread([&] { ranOn = GetCurrentThreadId(); }, false));
    EXPECT_EQ(ranOn, GetCurrentThreadId());
    EXPECT_EQ(MarshalledMessageCounter::Count(), 0);
}

TEST_F(FrameCalls, AnEmptyCallableIsRefusedOnEitherThread)
{
    TestFrame* own = LoadTestFrame();
    TestFrame* other = StartFrameThread();
    ASSERT_NE(own, nullptr);
    ASSERT_NE(other, nullptr);
    const MarshalledMessageCounter counter;
    EXPECT_THROW(own->RunInFrameThread(std::function<void()>(), false), std::bad_function_call);
    EXPECT_THROW(other->RunInFrameThread(std::function<void()>(), false), std::bad_function_call);
    EXPECT_THROW(other->RunInFrameThread(std::function<void()>(), true), std::bad_function_call);
    EXPECT_EQ(MarshalledMessageCounter::Count(), 0);
}

TEST_F(FrameCalls, FromAnotherThreadTheCallRunsThereWhileTheCallersWindowStillAnswers)
{
    TestFrame* frame = StartFrameThread();
    ASSERT_NE(frame, nullptr);
    const PingWindow caller;
    DWORD ranOn = 0;
    LRESULT answer = 0;
    // The frame's thread sends to the caller's window during the call: the caller must serve
    // it while it waits, or both threads would wait for each other.
    EXPECT_TRUE(frame->RunInFrameThread(
        [&] {
            ranOn = GetCurrentThreadId();
            answer = SendMessageW(caller.Get(), kPing, 0, 0);
        },
        false));
    EXPECT_EQ(ranOn, ThreadOf(frame));
    EXPECT_NE(ranOn, GetCurrentThreadId());
    EXPECT_EQ(answer, 7);
    EXPECT_EQ(PingWindow::Pings(), 1);
}

TEST_F(FrameCalls, TheStudyLoadersInterfaceRunsTheCallOnTheFramesThread)
{
    TestFrame* frame = StartFrameThread();
    ASSERT_NE(frame, nullptr);
    IFrameWindow& window = *frame;
    std::atomic<DWORD> ranOn{0};
    // The loader's worker is no interface thread.
    std::thread worker([&] { window.RunInFrameThread([&] { ranOn = GetCurrentThreadId(); }); });
    worker.join();
    EXPECT_EQ(ranOn.load(), ThreadOf(frame));
}

TEST_F(FrameCalls, AnAsynchronousCallReturnsBeforeItRuns)
{
    TestFrame* frame = StartFrameThread();
    ASSERT_NE(frame, nullptr);
    HANDLE release = CreateEventW(nullptr, TRUE, FALSE, nullptr);
    HANDLE ran = CreateEventW(nullptr, TRUE, FALSE, nullptr);
    std::atomic<DWORD> ranOn{0};
    // The call waits until the caller was let go: a caller that waited for it would never be.
    EXPECT_TRUE(frame->RunInFrameThread(
        [&] {
            WaitForSingleObject(release, 10000);
            ranOn = GetCurrentThreadId();
            SetEvent(ran);
        },
        true));
    EXPECT_EQ(WaitForSingleObject(ran, 0), WAIT_TIMEOUT);
    SetEvent(release);
    EXPECT_EQ(WaitForSingleObject(ran, 10000), WAIT_OBJECT_0);
    EXPECT_EQ(ranOn.load(), ThreadOf(frame));
    CloseHandle(release);
    CloseHandle(ran);
}

TEST_F(FrameCalls, ASynchronousCallToADestroyedFrameFailsAtOnce)
{
    const std::unique_ptr<KeptFrame> frame = DestroyedFrame();
    ASSERT_NE(frame, nullptr);

    std::atomic<bool> ran{false};
    auto call = std::async(std::launch::async, [&] { return frame->RunInFrameThread([&] { ran = true; }, false); });
    ASSERT_EQ(call.wait_for(std::chrono::seconds(10)), std::future_status::ready) << "the caller waits forever";
    EXPECT_FALSE(call.get());
    EXPECT_FALSE(ran);
}

TEST_F(FrameCalls, ACallPostedBeforeTheFrameIsDestroyedNeverRunsAndIsFreed)
{
    auto frame = std::make_unique<KeptFrame>();
    m_application.m_pMainWnd = frame.get();
    ASSERT_TRUE(frame->LoadFrame(128, WS_OVERLAPPEDWINDOW));
    qvtest::DrainQueue();
    auto captured = std::make_shared<int>(0);
    bool ran = false;
    EXPECT_TRUE(frame->RunInFrameThread([&ran, captured] { ran = true; }, true));
    EXPECT_EQ(captured.use_count(), 2);
    m_application.m_pMainWnd = nullptr;
    frame->DestroyWindow();
    qvtest::DrainQueue();
    EXPECT_FALSE(ran);
    // The record and its copy of the callable went with the window.
    EXPECT_EQ(captured.use_count(), 1);
}

TEST_F(FrameCalls, AnAsynchronousCallToAFrameWithoutAWindowFailsAndKeepsNothing)
{
    const std::unique_ptr<KeptFrame> frame = DestroyedFrame();
    ASSERT_NE(frame, nullptr);

    auto captured = std::make_shared<int>(0);
    bool ran = false;
    EXPECT_FALSE(frame->RunInFrameThread([&ran, captured] { ran = true; }, true));
    // Nothing was left for the frame to free at its end.
    EXPECT_EQ(captured.use_count(), 1);
    qvtest::DrainQueue();
    EXPECT_FALSE(ran);
}

// A callable's captures may own objects whose destructors post further calls to the same frame.
struct PostsAgainWhenFreed {
    CGenericFrameWnd* frame;
    ~PostsAgainWhenFreed()
    {
        frame->RunInFrameThread([] {}, true);
    }
};

// A caller that read the frame's window just before the frame's thread destroyed it posts to a
// dead window: the record it could not post is freed outside the lock of the frame's records.
TEST_F(FrameCalls, ACallThatCannotBePostedIsFreedOutsideTheLockOfTheRecords)
{
    auto frame = std::make_unique<KeptFrame>();
    m_application.m_pMainWnd = frame.get();
    ASSERT_TRUE(frame->LoadFrame(128, WS_OVERLAPPEDWINDOW));
    m_application.m_pMainWnd = nullptr;
    const HWND dead = frame->GetSafeHwnd();
    frame->DestroyWindow();
    ASSERT_FALSE(IsWindow(dead));
    frame->m_hWnd = dead;

    const PostsAgainWhenFreed capture{frame.get()};
    std::promise<bool> posted;
    std::future<bool> answer = posted.get_future();
    std::thread poster([&] { posted.set_value(frame->RunInFrameThread([capture] { (void)capture; }, true)); });
    if (answer.wait_for(std::chrono::seconds(10)) != std::future_status::ready) {
        // The poster waits on the lock it holds: leave it, and the frame it waits in.
        poster.detach();
        frame.release();
        FAIL() << "the unposted record was freed under the records' lock";
    }
    poster.join();
    EXPECT_FALSE(answer.get());
    frame->m_hWnd = nullptr;
}

TEST_F(FrameCalls, FramesAreVisitedInTurnEachOnItsThread)
{
    TestFrame* first = StartFrameThread();
    TestFrame* second = StartFrameThread();
    TestFrame* third = StartFrameThread();
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    ASSERT_NE(third, nullptr);
    const std::vector<CGenericFrameWnd*> frames{first, second, third};

    struct Visit {
        CGenericFrameWnd* frame;
        DWORD thread;
    };
    std::mutex lock;
    std::vector<Visit> tested;
    std::vector<Visit> acted;
    const auto record = [&lock](std::vector<Visit>& into, CGenericFrameWnd& frame) {
        const std::lock_guard guard(lock);
        into.push_back({&frame, GetCurrentThreadId()});
    };
    const CGenericFrameWnd::FrameAction action = [&](CGenericFrameWnd& frame) { record(acted, frame); };

    struct Case {
        const char* name;
        CGenericFrameWnd* failsOn;
        bool result;
        std::size_t tests;
        std::size_t actions;
    };
    const Case cases[] = {
        {"the second frame fails", second, false, 2, 0},
        {"every frame passes", nullptr, true, 3, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        tested.clear();
        acted.clear();
        const CGenericFrameWnd::FrameTest test = [&](CGenericFrameWnd& frame) {
            record(tested, frame);
            return &frame != c.failsOn;
        };
        EXPECT_EQ(first->RunOnFramesInTurn(frames, test, {third, first}, action), c.result);
        ASSERT_EQ(tested.size(), c.tests);
        for (std::size_t i = 0; i < tested.size(); ++i) {
            EXPECT_EQ(tested[i].frame, frames[i]);
            EXPECT_EQ(tested[i].thread, ThreadOf(static_cast<TestFrame*>(frames[i])));
        }
        ASSERT_EQ(acted.size(), c.actions);
        if (c.actions == 2) {
            EXPECT_EQ(acted[0].frame, third);
            EXPECT_EQ(acted[0].thread, ThreadOf(third));
            EXPECT_EQ(acted[1].frame, first);
            EXPECT_EQ(acted[1].thread, ThreadOf(first));
        }
    }
}

}
