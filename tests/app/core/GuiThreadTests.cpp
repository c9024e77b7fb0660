// Extra interface threads: their start, their notifications, and the hand-over of the ended
// thread to the main thread (the test's thread), which deletes it.
#include "tests/app/core/AppTestSupport.h"
#include "app/core/CGuiThread.h"
#include "app/core/FrameThreadServices.h"
#include "app/core/GuiThreadSlot.h"
#include "app/core/ThreadWindows.h"
#include "app/notify/NotificationManagerHolder.h"
#include "core/threads/CQuenryThread.h"
#include "core/threads/CQuenryThreadManager.h"
#include "platform/base/SystemInfo.h"
#include "platform/mfc/bars/CTooltipManager.h"
#include "platform/mfc/core/CWnd.h"
#include "platform/mfc/core/WindowMessageEntries.h"
#include "platform/threads/Synchronization.h"
#include "platform/threads/Threads.h"
#include "platform/threads/WaitConstants.h"
#include "platform/window/MessageFunctions.h"
#include "platform/window/WindowFunctions.h"
#include "tests/MessageQueue.h"
#include "tests/app/ReceiverMapTable.h"

#include <gtest/gtest.h>

#include <atomic>
#include <functional>
#include <thread>

namespace {

constexpr UINT kAskTooltipManager = WM_APP + 5;

// The frame of a probe thread: closing it ends its thread, as a frame does.
class CProbeFrame : public CWnd {
    QV_DECLARE_MESSAGE_MAP()
public:
    void OnDestroy()
    {
        PostQuitMessage(0);
        Default();
    }
    LRESULT OnAskTooltipManager(WPARAM, LPARAM) { return reinterpret_cast<LRESULT>(AfxGetTooltipManager()); }
};

}

const MessageMap* CProbeFrame::GetThisMessageMap()
{
    static constexpr MessageMapEntry entries[] = {
        WindowMessageEntry<WM_DESTROY, &CProbeFrame::OnDestroy>(),
        MessageEntry<kAskTooltipManager, &CProbeFrame::OnAskTooltipManager>(),
    };
    static constexpr MessageMap map{&CWnd::GetThisMessageMap, entries};
    return &map;
}

namespace {

// What a probe thread leaves behind once deleted.
struct ProbeRecord {
    std::atomic<bool> started{false};
    std::atomic<bool> endedSeen{false};     // OnThreadEnded ran
    std::atomic<bool> deleted{false};
    std::atomic<bool> endedBeforeDeletion{false};
    std::atomic<DWORD> deletingThread{0};
    std::atomic<CTooltipManager*> tooltips{nullptr};
    std::atomic<HWND> frame{nullptr};
};

class CProbeGuiThread : public CGuiThread {
public:
    ProbeRecord& record;
    bool useApplicationsWindow = false;
    std::function<void()> onStart;   // on the new thread, before its loop
    CProbeFrame frame;
    // The process-wide pointer a subclass keeps to its running thread.
    static inline std::atomic<CProbeGuiThread*> running{nullptr};

    explicit CProbeGuiThread(ProbeRecord& r) : record(r) {}
    ~CProbeGuiThread() override
    {
        record.endedBeforeDeletion = record.endedSeen.load();
        record.deletingThread = GetCurrentThreadId();
        record.deleted = true;
    }
    BOOL InitInstance() override
    {
        if (!CGuiThread::InitInstance())
            return FALSE;
        record.tooltips = AfxGetTooltipManager();
        if (useApplicationsWindow) {
            m_pMainWnd = apptest::TheApplication().m_pMainWnd;
        } else {
            if (!frame.CreateEx(0, nullptr, L"probe frame", WS_POPUP | WS_VISIBLE, 0, 0, 80, 60, nullptr, nullptr))
                return FALSE;
            m_pMainWnd = &frame;
            record.frame = frame.m_hWnd;
        }
        if (onStart)
            onStart();
        record.started = true;
        return TRUE;
    }
    void OnThreadEnded() override
    {
        CProbeGuiThread* self = this;
        running.compare_exchange_strong(self, nullptr);
        record.endedSeen = true;
    }
};

using qvtest::PumpUntil;

class GuiThreads : public ::testing::Test {
protected:
    void SetUp() override
    {
        apptest::TheApplication();
        NotificationManagerHolder::Get().BindCurrentThread();
        receiver = std::make_unique<CGuiThread::CMainThreadNotificationReceiver>();
        NotificationManagerHolder::Get().Register(*receiver);
    }
    void TearDown() override { receiver.reset(); }

    CProbeGuiThread* Start(ProbeRecord& record, bool useApplicationsWindow = false,
                           std::function<void()> onStart = nullptr)
    {
        auto* thread = new CProbeGuiThread(record);
        thread->useApplicationsWindow = useApplicationsWindow;
        thread->onStart = std::move(onStart);
        CProbeGuiThread::running = thread;
        if (!thread->CreateThread()) {
            delete thread;
            return nullptr;
        }
        EXPECT_TRUE(PumpUntil([&] { return record.started.load(); }));
        return thread;
    }

    std::unique_ptr<CGuiThread::CMainThreadNotificationReceiver> receiver;
};

TEST_F(GuiThreads, TheMapHoldsTheCodesOfItsRow)
{
    ProbeRecord record;
    CProbeGuiThread thread(record);
    qvtest::ExpectOwnNotificationCodes("CGuiThread", thread.GetNotificationMap());
}

TEST_F(GuiThreads, AThreadEndedByItsFrameIsDeletedOnTheMainThreadAfterItsPointerIsCleared)
{
    ProbeRecord record;
    CProbeGuiThread* thread = Start(record);
    ASSERT_NE(thread, nullptr);
    EXPECT_EQ(GetGuiThreads(), std::vector<CGuiThread*>{thread});
    PostMessageW(record.frame.load(), WM_CLOSE, 0, 0);
    ASSERT_TRUE(PumpUntil([&] { return record.deleted.load(); }));
    EXPECT_TRUE(record.endedBeforeDeletion);
    EXPECT_EQ(record.deletingThread, GetCurrentThreadId());
    EXPECT_EQ(CProbeGuiThread::running.load(), nullptr);
    EXPECT_TRUE(GetGuiThreads().empty());
}

TEST_F(GuiThreads, StoppingTwiceReturnsOnceTheThreadHasEnded)
{
    ProbeRecord record;
    CProbeGuiThread* thread = Start(record);
    ASSERT_NE(thread, nullptr);
    StopGuiThread(thread, true);
    EXPECT_FALSE(IsWindow(record.frame.load()));
    // Ended, not yet deleted: the receiver's notification waits in this thread's queue.
    ASSERT_FALSE(record.deleted);
    StopGuiThread(thread, true);
    ASSERT_TRUE(PumpUntil([&] { return record.deleted.load(); }));
}

TEST_F(GuiThreads, EachThreadOwnsItsTooltipManagerAndEndingOneLeavesTheOther)
{
    ProbeRecord first;
    ProbeRecord second;
    CProbeGuiThread* one = Start(first);
    CProbeGuiThread* two = Start(second);
    ASSERT_NE(one, nullptr);
    ASSERT_NE(two, nullptr);
    ASSERT_NE(first.tooltips.load(), nullptr);
    ASSERT_NE(second.tooltips.load(), nullptr);
    EXPECT_NE(first.tooltips.load(), second.tooltips.load());
    EXPECT_TRUE(one->OwnsTooltipManager());

    StopGuiThread(one, false);
    ASSERT_TRUE(PumpUntil([&] { return first.deleted.load(); }));
    EXPECT_EQ(reinterpret_cast<CTooltipManager*>(SendMessageW(second.frame.load(), kAskTooltipManager, 0, 0)),
              second.tooltips.load());
    StopGuiThread(two, false);
    ASSERT_TRUE(PumpUntil([&] { return second.deleted.load(); }));
}

// A task whose completion notes the thread it ran on.
class CNotingTask : public CQuenryThread {
public:
    std::atomic<DWORD> completedOn{0};

protected:
    LONG Run() override { return 7; }
    void OnCompleted() override { completedOn = GetCurrentThreadId(); }
};

TEST_F(GuiThreads, ATaskStartedOnAGuiThreadCompletesThere)
{
    // Completions find their task through the process's task manager.
    std::unique_ptr<CQuenryThreadManager> manager;
    if (CQuenryThreadManager::GetInstance() == nullptr) {
        manager = std::make_unique<CQuenryThreadManager>();
        CQuenryThreadManager::SetInstance(manager.get());
    }
    struct ManagerReset {
        bool own;
        ~ManagerReset()
        {
            if (own)
                CQuenryThreadManager::SetInstance(nullptr);
        }
    } reset{manager != nullptr};
    CNotingTask task;
    ProbeRecord record;
    std::atomic<DWORD> guiThread{0};
    CProbeGuiThread* thread = Start(record, false, [&] {
        guiThread = GetCurrentThreadId();
        ASSERT_TRUE(task.Start(0));
    });
    ASSERT_NE(thread, nullptr);
    ASSERT_TRUE(PumpUntil([&] { return task.completedOn.load() != 0; }));
    EXPECT_EQ(task.completedOn.load(), guiThread.load());
    EXPECT_EQ(task.GetResult(), 7);
    StopGuiThread(thread, false);
    ASSERT_TRUE(PumpUntil([&] { return record.deleted.load(); }));
}

TEST_F(GuiThreads, ACloseRequestLeavesTheApplicationsWindowOpen)
{
    class CClosingProbe : public CWnd {
    public:
        bool closed = false;
        LRESULT WindowProc(UINT message, WPARAM w, LPARAM l) override
        {
            if (message == WM_CLOSE)
                closed = true;
            return CWnd::WindowProc(message, w, l);
        }
    };
    CClosingProbe main;
    ASSERT_TRUE(main.CreateEx(0, nullptr, L"main", WS_POPUP, 0, 0, 80, 60, nullptr, nullptr));
    apptest::TheApplication().m_pMainWnd = &main;
    ProbeRecord record;
    CProbeGuiThread* thread = Start(record, true);
    ASSERT_NE(thread, nullptr);
    StopGuiThread(thread, true);
    ASSERT_TRUE(PumpUntil([&] { return record.deleted.load(); }));
    apptest::TheApplication().m_pMainWnd = nullptr;
    EXPECT_FALSE(main.closed);
    EXPECT_TRUE(IsWindow(main.m_hWnd));
    main.DestroyWindow();
}

// The frames' hooks as a recording stand-in: which thread installed and removed them.
std::atomic<DWORD> g_hooksInstalledOn{0};
std::atomic<DWORD> g_hooksRemovedOn{0};

TEST_F(GuiThreads, TheFrameHooksComeAndGoWithTheThread)
{
    g_hooksInstalledOn = 0;
    g_hooksRemovedOn = 0;
    RegisterFrameThreadHooks([] { g_hooksInstalledOn = GetCurrentThreadId(); },
                             [] { g_hooksRemovedOn = GetCurrentThreadId(); });
    ProbeRecord record;
    CProbeGuiThread* thread = Start(record);
    ASSERT_NE(thread, nullptr);
    const DWORD threadId = thread->m_nThreadID;
    EXPECT_EQ(g_hooksInstalledOn.load(), threadId);
    EXPECT_EQ(g_hooksRemovedOn.load(), 0u);
    StopGuiThread(thread, false);
    EXPECT_EQ(g_hooksRemovedOn.load(), threadId);
    ASSERT_TRUE(PumpUntil([&] { return record.deleted.load(); }));
    RegisterFrameThreadHooks(nullptr, nullptr);
}

}

// --- The application's slots of the running print and touch-mode threads --------------------------

TEST_F(GuiThreads, TheSlotsAnswerTheThreadsWindowsAndForgetAThreadThatEndedOnItsOwn)
{
    ProbeRecord print;
    ProbeRecord touch;
    CProbeGuiThread* printThread = Start(print);
    CProbeGuiThread* touchThread = Start(touch);
    ASSERT_NE(printThread, nullptr);
    ASSERT_NE(touchThread, nullptr);
    EXPECT_EQ(GetDicomPrintMainWindow(), nullptr);
    GetDicomPrintThreadSlot().Put(printThread);
    GetTouchModeThreadSlot().Put(touchThread);
    EXPECT_EQ(GetDicomPrintMainWindow(), print.frame.load());
    EXPECT_EQ(GetTouchScreenMainWindow(), touch.frame.load());
    // The frame objects are named with their windows, on any thread.
    for (GuiThreadSlot* slot : {&GetDicomPrintThreadSlot(), &GetTouchModeThreadSlot()}) {
        ASSERT_NE(slot->GetMainWindowObject(), nullptr);
        EXPECT_EQ(slot->GetMainWindowObject()->GetSafeHwnd(), slot->GetMainWindow());
    }

    // The print thread ends by its frame: its slot empties before its object goes.
    PostMessageW(print.frame.load(), WM_CLOSE, 0, 0);
    ASSERT_TRUE(PumpUntil([&] { return print.deleted.load(); }));
    EXPECT_EQ(GetDicomPrintThreadSlot().Peek(), nullptr);
    EXPECT_EQ(GetDicomPrintMainWindow(), nullptr);
    EXPECT_EQ(GetDicomPrintThreadSlot().GetMainWindowObject(), nullptr);
    EXPECT_EQ(GetTouchModeThreadSlot().Peek(), touchThread);

    // Taken out, it is no longer answered, and a second take finds nothing.
    EXPECT_EQ(GetTouchModeThreadSlot().Take(), touchThread);
    EXPECT_EQ(GetTouchModeThreadSlot().Take(), nullptr);
    EXPECT_EQ(GetTouchScreenMainWindow(), nullptr);
    EXPECT_EQ(GetTouchModeThreadSlot().GetMainWindowObject(), nullptr);
    StopGuiThread(touchThread, false);
    ASSERT_TRUE(PumpUntil([&] { return touch.deleted.load(); }));
}

TEST(GuiThreadSlot, ForgettingAnotherThreadLeavesTheSlotAndOfRacingTakersOneGetsTheThread)
{
    ProbeRecord first;
    ProbeRecord second;
    CProbeGuiThread one(first);
    CProbeGuiThread two(second);
    GuiThreadSlot slot;
    EXPECT_EQ(slot.GetMainWindow(), nullptr);
    slot.Put(&one);
    // A thread without a main window answers none.
    EXPECT_EQ(slot.GetMainWindow(), nullptr);
    slot.Forget(&two);
    EXPECT_EQ(slot.Peek(), &one);
    slot.Forget(&one);
    EXPECT_EQ(slot.Peek(), nullptr);

    for (int round = 0; round < 200; ++round) {
        slot.Put(&one);
        std::atomic<int> taken{0};
        std::thread racer([&] { taken += slot.Take() == &one ? 1 : 0; });
        taken += slot.Take() == &one ? 1 : 0;
        racer.join();
        ASSERT_EQ(taken.load(), 1) << "round " << round;
    }
}
