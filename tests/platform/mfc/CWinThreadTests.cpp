// Thread objects: creation on a new thread with their flags, the idle-message test and the
// loop's idle phases over a scripted queue, and the per-thread tooltip manager.
#include "platform/mfc/core/CWinThread.h"

#include "platform/base/SystemInfo.h"
#include "platform/mfc/bars/CTooltipManager.h"
#include "platform/threads/Threads.h"
#include "platform/window/InputFunctions.h"
#include "platform/window/MessageFunctions.h"
#include "platform/window/PaintFunctions.h"
#include "platform/window/WindowFunctions.h"
#include "tests/OwnedHandle.h"
#include "tests/WindowClassOnce.h"

#include <gtest/gtest.h>

#include <atomic>
#include <functional>
#include <string>
#include <utility>
#include <memory>
#include <vector>

namespace {

// A thread object that runs its loop on the test's own thread and stops once the queue is empty
// (instead of waiting for more), recording its idle calls. The first idle call runs the test's
// script, which queues what the loop then handles.
class ScriptedLoop : public CWinThread {
public:
    explicit ScriptedLoop(std::function<void()> script = {}) : m_script(std::move(script)) {}

    BOOL PumpMessage() override
    {
        MSG waiting;
        if (!PeekMessageW(&waiting, nullptr, 0, 0, PM_NOREMOVE))
            return FALSE;
        return CWinThread::PumpMessage();
    }
    BOOL OnIdle(LONG count) override
    {
        idleCalls.push_back(count);
        if (m_script)
            std::exchange(m_script, {})();
        return FALSE;
    }
    std::vector<LONG> idleCalls;

private:
    std::function<void()> m_script;
};

LRESULT QuietProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_PAINT) {
        PAINTSTRUCT paint{};
        BeginPaint(window, &paint);
        EndPaint(window, &paint);
        return 0;
    }
    return DefWindowProcW(window, message, wParam, lParam);
}

HWND QuietWindow()
{
    return CreateWindowExW(0, qvtest::WindowClassOnce(L"QvQuietWindow", QuietProcedure), L"", WS_POPUP | WS_VISIBLE,
                           0, 0, 50, 50, nullptr, nullptr, nullptr, nullptr);
}

void Drain()
{
    MSG message;
    while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE))
        DispatchMessageW(&message);
}

MSG MouseMove(POINT at)
{
    MSG message{};
    message.message = WM_MOUSEMOVE;
    message.pt = at;
    return message;
}

TEST(IdleMessages, PaintCaretBlinkAndARepeatedMoveDoNotEndIdle)
{
    CWinThread thread;
    struct Case {
        const char* name;
        UINT message;
        bool idle;
    };
    const Case cases[] = {
        {"paint", WM_PAINT, false},      {"caret blink", WM_SYSTIMER, false}, {"timer", WM_TIMER, true},
        {"key", WM_KEYDOWN, true},       {"posted command", WM_USER + 5, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MSG message{};
        message.message = c.message;
        EXPECT_EQ(thread.IsIdleMessage(&message) != FALSE, c.idle);
    }

    MSG first = MouseMove({10, 20});
    EXPECT_TRUE(thread.IsIdleMessage(&first));
    MSG same = MouseMove({10, 20});
    EXPECT_FALSE(thread.IsIdleMessage(&same));
    MSG moved = MouseMove({11, 20});
    EXPECT_TRUE(thread.IsIdleMessage(&moved));
    MSG nonClient = MouseMove({11, 20});
    nonClient.message = WM_NCMOUSEMOVE;
    EXPECT_TRUE(thread.IsIdleMessage(&nonClient));
}

TEST(IdleMessages, TheLoopStartsANewIdlePhaseOnlyAfterMessagesThatCount)
{
    const HWND window = QuietWindow();
    ASSERT_NE(window, nullptr);
    struct Case {
        const char* name;
        bool restarts;
    };
    const Case cases[] = {{"paint", false},       {"caret blink", false}, {"repeated move", false},
                          {"move elsewhere", true}, {"timer", true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Drain();
        const std::string name = c.name;
        if (name == "repeated move") {
            // A posted move carries the position the queue stamps on it; the move before this
            // one went through a loop of its own.
            ScriptedLoop([window] { PostMessageW(window, WM_MOUSEMOVE, 0, 0); }).Run();
        } else if (name == "move elsewhere") {
            MSG before = MouseMove(POINT{-30000, -30000});
            ScriptedLoop().IsIdleMessage(&before);
        }
        ScriptedLoop loop([window, name] {
            if (name == "paint")
                InvalidateRect(window, nullptr, TRUE);
            else if (name == "caret blink")
                PostMessageW(window, WM_SYSTIMER, 0, 0);
            else if (name == "timer")
                PostMessageW(window, WM_TIMER, 1, 0);
            else
                PostMessageW(window, WM_MOUSEMOVE, 0, 0);
        });
        // The first idle phase queues the message; a second phase follows it only when the
        // message counts. The loop ends when the queue is empty and no idle call is due.
        loop.Run();
        EXPECT_EQ(loop.idleCalls, c.restarts ? (std::vector<LONG>{0, 0}) : (std::vector<LONG>{0}));
    }
    DestroyWindow(window);
}

TEST(IdleMessages, IdleCallsCountUpWithinAPhase)
{
    class CountingLoop : public ScriptedLoop {
    public:
        BOOL OnIdle(LONG count) override
        {
            idleCalls.push_back(count);
            return count < 2;
        }
    } loop;
    Drain();
    loop.Run();
    EXPECT_EQ(loop.idleCalls, (std::vector<LONG>{0, 1, 2}));
}

// The thread message that asks a GUI thread to run its queued calls, in a thread's map.
constexpr UINT kRunQueuedCalls = WM_USER + 14;

class ThreadMessageLoop : public ScriptedLoop {
public:
    QV_DECLARE_MESSAGE_MAP()
    void OnRunQueuedCalls(WPARAM wParam, LPARAM lParam) { received.push_back({wParam, lParam}); }
    std::vector<std::pair<WPARAM, LPARAM>> received;
};

const MessageMap* ThreadMessageLoop::GetThisMessageMap()
{
    static constexpr MessageMapEntry entries[] = {
        ThreadMessageEntry<kRunQueuedCalls, &ThreadMessageLoop::OnRunQueuedCalls>(),
    };
    static constexpr MessageMap map{&CWinThread::GetThisMessageMap, entries};
    return &map;
}

TEST(ThreadMessages, PostedThreadMessagesReachTheThreadsMessageMap)
{
    Drain();
    ThreadMessageLoop loop;
    ASSERT_TRUE(PostThreadMessageW(GetCurrentThreadId(), kRunQueuedCalls, 3, 4));
    // A thread message no entry handles is dropped on the way.
    ASSERT_TRUE(PostThreadMessageW(GetCurrentThreadId(), WM_USER + 15, 5, 6));
    ASSERT_TRUE(PostThreadMessageW(GetCurrentThreadId(), kRunQueuedCalls, 7, 8));
    loop.Run();
    const std::vector<std::pair<WPARAM, LPARAM>> expected = {{3, 4}, {7, 8}};
    EXPECT_EQ(loop.received, expected);
    // The loop's current message is the last one it retrieved.
    EXPECT_EQ(AfxGetCurrentMessage()->message, kRunQueuedCalls);
    EXPECT_EQ(AfxGetCurrentMessage()->wParam, 7u);
}

// A thread that records where its start ran, and how it ended.
class RecordingThread : public CWinThread {
public:
    RecordingThread(std::atomic<int>* destroyed, BOOL start) : m_destroyed(destroyed), m_start(start) {}
    ~RecordingThread() override
    {
        if (m_destroyed != nullptr)
            ++*m_destroyed;
    }
    BOOL InitInstance() override
    {
        initThread = GetCurrentThreadId();
        ownThreadObject = AfxGetThread() == this;
        if (m_start)
            PostQuitMessage(11);
        return m_start;
    }
    int ExitInstance() override { return m_start ? CWinThread::ExitInstance() : 23; }
    std::atomic<DWORD> initThread{0};
    std::atomic<bool> ownThreadObject{false};

private:
    std::atomic<int>* m_destroyed;
    BOOL m_start;
};

TEST(ThreadObjects, WithoutAutoDeleteTheObjectOutlivesItsThread)
{
    auto thread = std::make_unique<RecordingThread>(nullptr, TRUE);
    ASSERT_TRUE(thread->CreateThread(CREATE_SUSPENDED));
    thread->m_bAutoDelete = FALSE;
    ASSERT_NE(thread->m_hThread, nullptr);
    ASSERT_NE(thread->m_nThreadID, 0u);
    EXPECT_EQ(thread->ResumeThread(), 1u);
    ASSERT_EQ(WaitForSingleObject(thread->m_hThread, 10000), WAIT_OBJECT_0);

    // InitInstance ran on the new thread, as its thread object; the loop ended with the code of
    // the quit message.
    EXPECT_EQ(thread->initThread, thread->m_nThreadID);
    EXPECT_NE(thread->initThread, GetCurrentThreadId());
    EXPECT_TRUE(thread->ownThreadObject);
    DWORD exitCode = 0;
    ASSERT_TRUE(GetExitCodeThread(thread->m_hThread, &exitCode));
    EXPECT_EQ(exitCode, 11u);
}

TEST(ThreadObjects, WithAutoDeleteTheObjectGoesWithItsThread)
{
    std::atomic<int> destroyed{0};
    auto* thread = new RecordingThread(&destroyed, FALSE);
    ASSERT_TRUE(thread->CreateThread(CREATE_SUSPENDED));
    HANDLE handle = nullptr;
    ASSERT_TRUE(DuplicateHandle(GetCurrentProcess(), thread->m_hThread, GetCurrentProcess(), &handle, 0, FALSE,
                                DUPLICATE_SAME_ACCESS));
    qvtest::OwnedHandle ending(handle);
    thread->ResumeThread();
    ASSERT_EQ(WaitForSingleObject(ending, 10000), WAIT_OBJECT_0);
    EXPECT_EQ(destroyed, 1);
    // A start that failed ends through ExitInstance, whose code the thread ends with.
    DWORD exitCode = 0;
    ASSERT_TRUE(GetExitCodeThread(ending, &exitCode));
    EXPECT_EQ(exitCode, 23u);
}

UINT Worker(LPVOID parameter)
{
    *static_cast<DWORD*>(parameter) = GetCurrentThreadId();
    return 42;
}

TEST(ThreadObjects, AfxBeginThreadRunsTheWorkerAtItsPriority)
{
    DWORD ranOn = 0;
    CWinThread* thread = AfxBeginThread(&Worker, &ranOn, THREAD_PRIORITY_BELOW_NORMAL, 0, CREATE_SUSPENDED);
    ASSERT_NE(thread, nullptr);
    thread->m_bAutoDelete = FALSE;
    std::unique_ptr<CWinThread> owned(thread);
    EXPECT_EQ(thread->GetThreadPriority(), THREAD_PRIORITY_BELOW_NORMAL);
    thread->ResumeThread();
    ASSERT_EQ(WaitForSingleObject(thread->m_hThread, 10000), WAIT_OBJECT_0);
    EXPECT_EQ(ranOn, thread->m_nThreadID);
    DWORD exitCode = 0;
    ASSERT_TRUE(GetExitCodeThread(thread->m_hThread, &exitCode));
    EXPECT_EQ(exitCode, 42u);
}

// A thread class made by its run-time class.
class CreatableThread : public CWinThread {
public:
    static const CRuntimeClass kRuntimeClass;
    const CRuntimeClass* GetRuntimeClass() const override { return &kRuntimeClass; }
    BOOL InitInstance() override
    {
        startedOn = GetCurrentThreadId();
        return FALSE;
    }
    std::atomic<DWORD> startedOn{0};
};
const CRuntimeClass CreatableThread::kRuntimeClass =
    CreatableRuntimeClassFor<CreatableThread, CWinThread>("CreatableThread");

TEST(ThreadObjects, AfxBeginThreadMakesTheThreadObjectFromItsClass)
{
    CWinThread* started = AfxBeginThread(RuntimeClassOf<CreatableThread>(), THREAD_PRIORITY_BELOW_NORMAL, 0,
                                         CREATE_SUSPENDED);
    ASSERT_NE(started, nullptr);
    started->m_bAutoDelete = FALSE;
    std::unique_ptr<CWinThread> owned(started);
    auto* thread = dynamic_cast<CreatableThread*>(started);
    ASSERT_NE(thread, nullptr);
    EXPECT_EQ(thread->GetThreadPriority(), THREAD_PRIORITY_BELOW_NORMAL);
    thread->ResumeThread();
    ASSERT_EQ(WaitForSingleObject(thread->m_hThread, 10000), WAIT_OBJECT_0);
    EXPECT_EQ(thread->startedOn, thread->m_nThreadID);

    // A class that is no thread, or none, starts nothing.
    EXPECT_EQ(AfxBeginThread(RuntimeClassOf<CCmdTarget>()), nullptr);
    EXPECT_EQ(AfxBeginThread(static_cast<const CRuntimeClass*>(nullptr)), nullptr);
}

// Each GUI thread has a tooltip manager of its own; ending the thread deletes only its own.
class TooltipThread : public CWinThread {
public:
    BOOL InitInstance() override
    {
        AfxInitTooltipManager();
        manager = AfxGetTooltipManager();
        CMFCToolTipInfo info;
        info.m_bBoldLabel = FALSE;
        manager->SetTooltipParams(AFX_TOOLTIP_TYPE_ALL, nullptr, &info);
        return FALSE;
    }
    CTooltipManager* manager = nullptr;
};

TEST(ThreadObjects, EachThreadHasItsOwnTooltipManager)
{
    AfxInitTooltipManager();
    CTooltipManager* mine = AfxGetTooltipManager();
    ASSERT_NE(mine, nullptr);
    CMFCToolTipInfo info;
    info.m_nMaxDescrWidth = 200;
    mine->SetTooltipParams(AFX_TOOLTIP_TYPE_TOOLBAR | AFX_TOOLTIP_TYPE_TAB, nullptr, &info);

    TooltipThread other;
    other.m_bAutoDelete = FALSE;
    ASSERT_TRUE(other.CreateThread());
    ASSERT_EQ(WaitForSingleObject(other.m_hThread, 10000), WAIT_OBJECT_0);
    EXPECT_NE(other.manager, nullptr);
    EXPECT_NE(other.manager, mine);

    // The other thread's end left this thread's manager as it was.
    EXPECT_EQ(AfxGetTooltipManager(), mine);
    ASSERT_NE(mine->GetTooltipParams(AFX_TOOLTIP_TYPE_TAB), nullptr);
    EXPECT_EQ(mine->GetTooltipParams(AFX_TOOLTIP_TYPE_TAB)->m_nMaxDescrWidth, 200);
    EXPECT_EQ(mine->GetTooltipParams(AFX_TOOLTIP_TYPE_DEFAULT), nullptr);
    EXPECT_EQ(mine->GetTooltipParams(AFX_TOOLTIP_TYPE_TAB | AFX_TOOLTIP_TYPE_TOOLBAR), nullptr);
    AfxDeleteTooltipManager();
    EXPECT_EQ(AfxGetTooltipManager(), nullptr);
}

}
