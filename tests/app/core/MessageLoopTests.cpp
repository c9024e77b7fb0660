// The program's message loop on the test's own thread: idle throttling on a driven clock, the
// shortcut dispatcher's filter, and the redraw queue flushed after every message.
#include "tests/app/core/QueuedCalls.h"

#include "app/core/CQueuableRedrawWnd.h"
#include "app/core/CRedrawQueue.h"
#include "app/core/FrameThreadServices.h"
#include "app/core/HotKeyDispatcher.h"
#include "app/core/ProgramMessageLoop.h"
#include "core/threads/CQuenryThread.h"
#include "studies/ApplicationFrames.h"
#include "platform/base/SystemInfo.h"
#include "platform/mfc/core/CPaintDC.h"
#include "platform/mfc/core/CWinThread.h"
#include "platform/threads/Synchronization.h"
#include "platform/threads/Threads.h"
#include "platform/window/InputFunctions.h"
#include "platform/window/MessageFunctions.h"
#include "platform/window/PaintFunctions.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace {

// Runs the test's work inside a message. WM_APP + 2 serves beside it as a plain marker that is
// merely logged.
constexpr UINT kProbeMessage = WM_APP + 1;

// A view that counts its paints and erasures and runs the test's work for kProbeMessage.
class CProbeView : public CQueuableRedrawWnd {
    QV_DECLARE_MESSAGE_MAP()
public:
    int paints = 0;
    int erasures = 0;
    // Null unless a test or the fixture attaches a list; a second view made by a test therefore
    // leaves the fixture's log alone.
    std::vector<UINT>* log = nullptr;
    // Atomic because one test sets it on the loop's thread and polls it from another.
    std::atomic<bool> sawSystemTimer{false};
    std::function<void(CProbeView&, WPARAM)> work;
    std::function<void()> onPaint;

    void OnPaint()
    {
        // Needed although nothing is drawn: it validates the update region, without which WM_PAINT
        // would keep coming, and it triggers the erasing that OnEraseBkgnd counts.
        CPaintDC dc(this);
        ++paints;
        if (onPaint)
            onPaint();
        if (log != nullptr)
            log->push_back(WM_PAINT);
    }
    BOOL OnEraseBkgnd(HDC)
    {
        ++erasures;
        // Reports the background as erased, so the erase request does not stay pending and get
        // counted again.
        return TRUE;
    }
    LRESULT OnProbe(WPARAM w, LPARAM)
    {
        if (log != nullptr)
            log->push_back(kProbeMessage);
        if (work)
            work(*this, w);
        return 0;
    }
    LRESULT OnLogged(WPARAM, LPARAM)
    {
        // One handler serves several messages and receives just their parameters, so the number is
        // taken from the message being dispatched.
        if (GetCurrentMessage()->message == WM_SYSTIMER)
            sawSystemTimer = true;
        if (log != nullptr)
            log->push_back(GetCurrentMessage()->message);
        return 0;
    }
};

}

// Messages without an entry here go on to the map of the base class. The logged entries exist so
// that a test can tell a message that reached the window from one the loop dropped.
const MessageMap* CProbeView::GetThisMessageMap()
{
    static constexpr MessageMapEntry entries[] = {
        WindowMessageEntry<WM_PAINT, &CProbeView::OnPaint>(),
        WindowMessageEntry<WM_ERASEBKGND, &CProbeView::OnEraseBkgnd>(),
        MessageEntry<kProbeMessage, &CProbeView::OnProbe>(),
        MessageEntry<WM_KICKIDLE, &CProbeView::OnLogged>(),
        MessageEntry<WM_SYSTIMER, &CProbeView::OnLogged>(),
        MessageEntry<WM_KEYDOWN, &CProbeView::OnLogged>(),
        MessageEntry<WM_CHAR, &CProbeView::OnLogged>(),
        MessageEntry<WM_SYSKEYUP, &CProbeView::OnLogged>(),
        MessageEntry<WM_APP + 2, &CProbeView::OnLogged>(),
    };
    static constexpr MessageMap map{&CQueuableRedrawWnd::GetThisMessageMap, entries};
    return &map;
}

namespace {

// The driven clock: every read moves it on by the step and may run the test's hook.
struct DrivenClock {
    static inline DWORD now = 1000;
    static inline DWORD step = 0;
    static inline std::function<void()> onRead;
    static DWORD Read()
    {
        // The clock moves before the hook runs, so a hook that posts a message does so at the new
        // time. With a step of 50 two successive reads are already more than 41 ms apart; with 10
        // several reads are needed.
        now += step;
        if (onRead)
            onRead();
        return now;
    }
};

// A thread object whose loop is the program's, run on the calling thread.
class CLoopProbe : public CWinThread {
    QV_DECLARE_MESSAGE_MAP()
public:
    void OnTaskFinished(WPARAM, LPARAM) { RunQueuedCalls(); }

    // Belongs to the probe and not to Run, so a test can look at it from within a message and
    // after the loop has ended.
    CRedrawQueue queue;
    // Answers whether more idle work is wanted. FALSE ends the idle phase, TRUE asks for another
    // call with a higher count.
    std::function<BOOL(LONG)> idle = [](LONG) { return FALSE; };
    std::vector<LONG> idleCounts;
    std::vector<DWORD> idleTimes;

    // Binds the queue for the length of the loop and unbinds it afterwards. After a Run the thread
    // has no current queue, so a test that queues redraws without a loop relies on the binding
    // made in SetUp.
    int Run() override
    {
        SetCurrentRedrawQueue(&queue);
        RunProgramMessageLoop(*this);
        SetCurrentRedrawQueue(nullptr);
        return ExitInstance();
    }
    BOOL OnIdle(LONG count) override
    {
        idleCounts.push_back(count);
        // Takes the current value directly, because a call of Read would move the clock on and
        // might run the hook.
        idleTimes.push_back(DrivenClock::now);
        RunProgramIdle(count);
        return idle(count);
    }
};

}

const MessageMap* CLoopProbe::GetThisMessageMap()
{
    static constexpr MessageMapEntry entries[] = {
        ThreadMessageEntry<kTaskFinishedMessage, &CLoopProbe::OnTaskFinished>(),
    };
    static constexpr MessageMap map{&CWinThread::GetThisMessageMap, entries};
    return &map;
}

namespace {

// A dispatcher with one shortcut: the key F4. Its flags are set by the test.
class CStandInDispatcher : public CHotKeyInstance {
public:
    // These are static because the dispatcher object is created through the registered maker, and
    // the test holds no pointer to it.
    static inline int executed = 0;
    static inline bool swallowCurrent = false;
    static inline bool swallowAlt = false;
    // Kept from FilterMessage because SwallowCurrentMessage gets no argument and still has to let
    // WM_APP + 2 through.
    UINT last = 0;
    bool FilterMessage(const MSG& message) override
    {
        last = message.message;
        return message.message == WM_KEYDOWN && message.wParam == VK_F4;
    }
    void Execute() override { ++executed; }
    // The test's closing message is never swallowed.
    bool SwallowCurrentMessage() const override { return swallowCurrent && last != WM_APP + 2; }
    bool SwallowAltRelease() const override { return swallowAlt; }
};

class MessageLoop : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The thread object is replaced by the probe for one test and put back in TearDown, since
        // the thread itself goes on to run other tests.
        m_previousThread = AfxGetThread();
        platform::SetCurrentThreadObject(&probe);
        // Well past the last idle call any earlier test made on this thread.
        DrivenClock::now += 100000;
        DrivenClock::step = 50;
        DrivenClock::onRead = nullptr;
        SetLoopTickSource(&DrivenClock::Read);
        CStandInDispatcher::executed = 0;
        CStandInDispatcher::swallowCurrent = false;
        CStandInDispatcher::swallowAlt = false;
        RegisterHotKeyInstanceMaker([]() -> std::unique_ptr<CHotKeyInstance> { return std::make_unique<CStandInDispatcher>(); });
        DeleteHotKeyInstance();
        SetCurrentRedrawQueue(&probe.queue);
        // Visible from the start, as a hidden window would get no WM_PAINT. Creating it already
        // causes messages, which is why the counters and the log are cleared at the end of SetUp.
        ASSERT_TRUE(view.CreateEx(0, nullptr, L"view", WS_POPUP | WS_VISIBLE, 0, 0, 64, 48, nullptr, nullptr));
        view.log = &log;
        // Nothing of the creation is left to paint.
        ::UpdateWindow(view.m_hWnd);
        view.paints = 0;
        view.erasures = 0;
        log.clear();
    }
    void TearDown() override
    {
        // Some tests destroy the view themselves, so the handle may already be null.
        if (view.m_hWnd != nullptr)
            view.DestroyWindow();
        SetCurrentRedrawQueue(nullptr);
        SetLoopTickSource(nullptr);
        DrivenClock::onRead = nullptr;
        RegisterHotKeyInstanceMaker(nullptr);
        DeleteHotKeyInstance();
        platform::SetCurrentThreadObject(m_previousThread);
        // Takes whatever is still queued without dispatching it. A leftover WM_QUIT would
        // otherwise end the loop of the next test at once.
        MSG stale{};
        while (PeekMessageW(&stale, nullptr, 0, 0, PM_REMOVE)) {
        }
    }
    void Post(UINT message, WPARAM w = 0) { PostMessageW(view.m_hWnd, message, w, 0); }

    CLoopProbe probe;
    CProbeView view;
    std::vector<UINT> log;

private:
    CWinThread* m_previousThread = nullptr;
};

// Each case sends its requests from inside one message and expects a single paint. In the first
// case the erase asked for by the first request survives the later RDW_NOERASE, hence one erasure;
// the other two never ask for erasing and get none.
TEST_F(MessageLoop, RedrawsDuringAMessageArePaintedOnceAfterIt)
{
    struct Case {
        const char* what;
        std::vector<UINT> requests;
        int paints;
        int erasures;
    };
    const Case cases[] = {
        {"erase then no erase", {RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW, RDW_INVALIDATE | RDW_NOERASE | RDW_UPDATENOW}, 1, 1},
        {"a thousand requests", std::vector<UINT>(1000, RDW_INVALIDATE | RDW_UPDATENOW), 1, 0},
        {"invalidation alone waits for the queue's paint message", {RDW_INVALIDATE}, 1, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        view.paints = 0;
        view.erasures = 0;
        log.clear();
        // Stays at -1 if the work never runs, so the later comparison with 0 also proves that the
        // message arrived.
        int paintsDuringMessage = -1;
        view.work = [&](CProbeView& self, WPARAM) {
            for (UINT flags : c.requests)
                self.QueueRedraw(nullptr, nullptr, flags);
            paintsDuringMessage = self.paints;
            // A window has one entry however many requests it makes: after a thousand calls the
            // count is still 1.
            EXPECT_EQ(probe.queue.GetCount(), 1u);
            PostMessageW(self.m_hWnd, WM_APP + 2, 0, 0);
        };
        Post(kProbeMessage);
        // WM_APP + 2 comes after the flush; quitting then leaves the paint message, if any, to
        // the next round.
        probe.idle = [&](LONG) {
            PostQuitMessage(0);
            return FALSE;
        };
        probe.Run();
        ::UpdateWindow(view.m_hWnd);
        EXPECT_EQ(paintsDuringMessage, 0);
        EXPECT_EQ(view.paints, c.paints);
        EXPECT_EQ(view.erasures, c.erasures);
        EXPECT_EQ(view.GetPendingFlags(), 0u);
        EXPECT_EQ(probe.queue.GetCount(), 0u);
    }
}

// The worker thread has no redraw queue of its own, so the request goes straight to the window
// instead of being held back. It carries no RDW_UPDATENOW and so leaves an update region behind,
// which is what the last check looks for.
TEST_F(MessageLoop, ARedrawAskedOnAnotherThreadPaintsAtOnceOutsideTheQueue)
{
    std::thread worker([&] {
        view.QueueRedraw(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE);
    });
    // Joining first makes the following reads of the queue and the view free of a race.
    worker.join();
    EXPECT_EQ(probe.queue.GetCount(), 0u);
    EXPECT_EQ(view.GetPendingFlags(), 0u);
    RECT update{};
    EXPECT_TRUE(GetUpdateRect(view.m_hWnd, &update, FALSE));
}

TEST_F(MessageLoop, AWindowDestroyedWhileQueuedLeavesTheQueue)
{
    // Queued without a running loop, so the entry is still there when the window goes.
    view.QueueRedraw(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
    ASSERT_EQ(probe.queue.GetCount(), 1u);
    view.DestroyWindow();
    EXPECT_EQ(probe.queue.GetCount(), 0u);
    EXPECT_EQ(view.GetBoundQueue(), nullptr);
    probe.queue.Flush();   // nothing left that could reach the gone window
}

// The window object goes on another thread, its window let go first (no thread but its own
// may destroy it): the queue of the window's thread holds nothing of it afterwards.
TEST_F(MessageLoop, AWindowObjectDestroyedOnAnotherThreadLeavesTheQueue)
{
    auto* other = new CProbeView;
    ASSERT_TRUE(other->CreateEx(0, nullptr, L"other", WS_POPUP | WS_VISIBLE, 70, 0, 32, 32, nullptr, nullptr));
    other->QueueRedraw(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
    ASSERT_EQ(probe.queue.GetCount(), 1u);
    // Separates handle and object, so the destructor on the other thread has no window left to
    // destroy. The handle is kept and destroyed here at the end, on the thread that made it.
    const HWND handle = other->Detach();
    std::thread([other] { delete other; }).join();
    EXPECT_EQ(probe.queue.GetCount(), 0u);
    probe.queue.Flush();   // nothing left that could reach the gone object
    ::DestroyWindow(handle);
}

TEST_F(MessageLoop, AWindowQueuedByARepaintIsRepaintedInTheSameFlush)
{
    CProbeView second;
    ASSERT_TRUE(second.CreateEx(0, nullptr, L"second", WS_POPUP | WS_VISIBLE, 70, 0, 32, 32, nullptr, nullptr));
    ::UpdateWindow(second.m_hWnd);
    second.paints = 0;
    std::vector<const CWnd*> order;
    // The second window joins the queue while Flush is painting the first. One call of Flush must
    // go on until the queue is empty, giving the order view, second.
    view.onPaint = [&] {
        order.push_back(&view);
        second.QueueRedraw(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
    };
    second.onPaint = [&] { order.push_back(&second); };
    view.QueueRedraw(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
    probe.queue.Flush();
    EXPECT_EQ(order, (std::vector<const CWnd*>{&view, &second}));
    EXPECT_EQ(probe.queue.GetCount(), 0u);
    // The function refers to locals of this test, while the view belongs to the fixture and lives
    // longer.
    view.onPaint = nullptr;
    second.DestroyWindow();
}

TEST_F(MessageLoop, IdleCallsComeAtMostOncePer41MillisecondsWhileMessagesArriveEvery10)
{
    // Each read of the clock is 10 ms later and brings a message: the loop is never without one
    // for long, and never waits.
    DrivenClock::step = 10;
    DrivenClock::onRead = [&] { Post(WM_APP + 2); };
    // Always asks for more idle work, so it is the loop's throttle and not a missing request that
    // spaces the calls. The twentieth call ends the loop.
    probe.idle = [&](LONG) {
        if (probe.idleTimes.size() >= 20)
            PostQuitMessage(0);
        return TRUE;
    };
    probe.Run();
    ASSERT_GE(probe.idleTimes.size(), 10u);
    // The driven clock moves in steps of 10 here, so two recorded times differ by a multiple of 10
    // and the smallest gap that passes is 50.
    for (std::size_t i = 1; i < probe.idleTimes.size(); ++i)
        EXPECT_GE(probe.idleTimes[i] - probe.idleTimes[i - 1], 41u) << "idle call " << i;
}

TEST_F(MessageLoop, AfterIdleSaysNoOnlyACountedMessageStartsIdleAgain)
{
    DrivenClock::step = 50;
    std::thread poster;
    probe.idle = [&](LONG) {
        // The first idle call posts the timer message and ends the phase. If that message counted
        // as activity, a second call would quit the loop before WM_APP + 2 was logged.
        if (probe.idleCounts.size() == 1) {
            // The caret timer does not count as activity.
            Post(WM_SYSTIMER);
        } else {
            PostQuitMessage(0);
        }
        return FALSE;
    };
    // Once the loop has handled the timer message, another thread brings a counted one.
    view.work = nullptr;
    const HWND target = view.m_hWnd;
    DrivenClock::onRead = nullptr;
    poster = std::thread([target, this] {
        // After ten seconds the message is posted anyway, so a lost timer message makes the test
        // fail instead of leaving the loop waiting for ever.
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (!view.sawSystemTimer && std::chrono::steady_clock::now() < deadline)
            std::this_thread::yield();
        PostMessageW(target, WM_APP + 2, 0, 0);
    });
    probe.Run();
    poster.join();
    EXPECT_TRUE(view.sawSystemTimer);
    EXPECT_EQ(log, (std::vector<UINT>{WM_SYSTIMER, WM_APP + 2}));
    // Two separate phases, each starting again at 0; a continued phase would show 0 and 1.
    EXPECT_EQ(probe.idleCounts, (std::vector<LONG>{0, 0}));
}

TEST_F(MessageLoop, TheIdleCounterCountsPhasesNotCalls)
{
    DrivenClock::step = 50;
    // Compared as a difference, since the counter runs on across tests; the unsigned subtraction
    // also holds over a wrap.
    const DWORD before = GetIdleCounter();
    probe.idle = [&](LONG count) {
        if (count < 2)
            return TRUE;   // three calls in the phase
        // The third call overall ends the first phase and posts a message to start another. The
        // sixth reaches the quit, so six calls make two phases and the counter grows by 2.
        if (probe.idleCounts.size() == 3) {
            Post(WM_APP + 2);   // a second phase
            return FALSE;
        }
        PostQuitMessage(0);
        return FALSE;
    };
    probe.Run();
    EXPECT_EQ(probe.idleCounts, (std::vector<LONG>{0, 1, 2, 0, 1, 2}));
    EXPECT_EQ(GetIdleCounter() - before, 2u);
}

TEST_F(MessageLoop, TheShortcutDispatcherSeesEveryMessageFirst)
{
    // "handled" tells whether the message reaches the window, "executed" how often the shortcut
    // ran. A message can be kept from the window without running anything, as the swallowed key
    // and Alt's release show.
    struct Case {
        const char* what;
        UINT message;
        WPARAM key;
        bool swallowCurrent;
        bool swallowAlt;
        bool handled;
        int executed;
    };
    const Case cases[] = {
        {"a shortcut's key is carried out, not translated", WM_KEYDOWN, VK_F4, false, false, false, 1},
        {"another key goes through", WM_KEYDOWN, 'A', false, false, true, 0},
        {"a swallowed message is dropped", WM_KEYDOWN, 'A', true, false, false, 0},
        {"Alt's release is dropped while its flag is set", WM_SYSKEYUP, VK_MENU, false, true, false, 0},
        {"another key's release is not", WM_SYSKEYUP, 'A', false, true, true, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        log.clear();
        CStandInDispatcher::executed = 0;
        CStandInDispatcher::swallowCurrent = c.swallowCurrent;
        CStandInDispatcher::swallowAlt = c.swallowAlt;
        Post(c.message, c.key);
        // The kick-idle message goes nowhere.
        Post(WM_KICKIDLE);
        // Closes each case: its entry in the log shows that the loop got past the messages before
        // it, so one missing from the log was dropped and is not just late.
        Post(WM_APP + 2);
        probe.idle = [&](LONG) {
            PostQuitMessage(0);
            return FALSE;
        };
        probe.Run();
        // A translated key down would also bring a character.
        std::vector<UINT> expected;
        if (c.handled)
            expected.push_back(c.message);
        expected.push_back(WM_APP + 2);
        EXPECT_EQ(log, expected);
        EXPECT_EQ(CStandInDispatcher::executed, c.executed);
    }
}

TEST_F(MessageLoop, TheTaskMessageRunsQueuedCallsWhileTheThreadIsBusy)
{
    // Static so that the callback can reach it without a capture, and set to 0 again because it
    // keeps its value if the test is repeated in one process.
    static int ran = 0;
    ran = 0;
    ASSERT_TRUE(apptest::QueueCallToThisThread([](ULONG_PTR) { ++ran; }));
    int ranWhenBusy = -1;
    // The thread stays busy: every message brings the next, so no idle wait comes.
    view.work = [&](CProbeView& me, WPARAM round) {
        if (round == 0) {
            // Posted ahead of the next probe message, so the queued call has run by the time round
            // 1 reads the count.
            PostThreadMessageW(GetCurrentThreadId(), kTaskFinishedMessage, 0, 0);
            PostMessageW(me.m_hWnd, kProbeMessage, 1, 0);
        } else {
            ranWhenBusy = ran;
            PostQuitMessage(0);
        }
    };
    Post(kProbeMessage, 0);
    probe.idle = [](LONG) { return FALSE; };
    probe.Run();
    EXPECT_EQ(ranWhenBusy, 1);
}

// A frame as the idle processing finds it: the thread's main window.
class CIdleFrame : public CWnd, public IFrameWindow {
public:
    // Runs the work directly, as the test is already on the frame's thread.
    void RunInFrameThread(const std::function<void()>& work) override { work(); }
    HWND GetSafeHwnd() override { return m_hWnd; }
};

// Outside the test because the idle handler that fills it captures nothing.
std::vector<LONG> g_frameIdleCounts;

// The probe's own idle calls count 0, 1, 2 in both cases. The visible frame is handed the same
// three counts, the hidden one none.
TEST_F(MessageLoop, TheThreadsVisibleFrameGetsEachIdleCall)
{
    struct Case {
        const char* what;
        DWORD style;
        std::vector<LONG> frameCounts;
    };
    const Case cases[] = {
        {"visible", WS_POPUP | WS_VISIBLE, {0, 1, 2}},
        {"hidden", WS_POPUP, {}},
    };
    RegisterFrameIdleHandler([](IFrameWindow&, LONG count) { g_frameIdleCounts.push_back(count); });
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CIdleFrame frame;
        ASSERT_TRUE(frame.CreateEx(0, nullptr, L"frame", c.style, 0, 0, 40, 30, nullptr, nullptr));
        probe.m_pMainWnd = &frame;
        g_frameIdleCounts.clear();
        probe.idleCounts.clear();
        probe.idle = [](LONG count) {
            if (count < 2)
                return TRUE;
            PostQuitMessage(0);
            return FALSE;
        };
        probe.Run();
        // The frame is local to the round, so the pointer to it is cleared before the window goes.
        probe.m_pMainWnd = nullptr;
        frame.DestroyWindow();
        EXPECT_EQ(g_frameIdleCounts, c.frameCounts);
    }
    // Withdrawn so that the loops of later tests do not call this handler.
    RegisterFrameIdleHandler(nullptr);
}

}
