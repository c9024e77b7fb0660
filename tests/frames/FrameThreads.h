#pragma once
// Test frames on interface threads of their own, as the print and touch-mode frames run: each
// thread loads a test frame as its main window and runs the program's loop until the test stops
// it. The test's thread is the main thread that deletes the ended thread objects.
#include "app/core/CGuiThread.h"
#include "app/notify/NotificationManagerHolder.h"
#include "platform/threads/Synchronization.h"
#include "platform/window/MessageFunctions.h"
#include "tests/frames/FrameTestSupport.h"

#include <atomic>
#include <chrono>
#include <functional>
#include <memory>
#include <vector>

namespace framestest {

using qvtest::PumpUntil;

class CFrameGuiThread : public CGuiThread {
public:
    explicit CFrameGuiThread(int kind) : m_kind(kind) {}

    BOOL InitInstance() override
    {
        if (!CGuiThread::InitInstance())
            return FALSE;
        auto* frame = new TestFrame(m_kind);
        m_pMainWnd = frame;
        if (!frame->LoadFrame(128, WS_OVERLAPPEDWINDOW | WS_VISIBLE)) {
            m_pMainWnd = nullptr;
            started = true;
            return FALSE;
        }
        this->frame = frame;
        threadId = ::GetCurrentThreadId();
        started = true;
        return TRUE;
    }

    std::atomic<TestFrame*> frame{nullptr};
    std::atomic<DWORD> threadId{0};
    std::atomic<bool> started{false};

private:
    const int m_kind;
};

// The frame test with interface threads: the test's thread deletes them once they ended.
class FrameThreadTest : public FrameTest {
protected:
    void SetUp() override
    {
        FrameTest::SetUp();
        NotificationManagerHolder::Get().BindCurrentThread();
        m_receiver = std::make_unique<CGuiThread::CMainThreadNotificationReceiver>();
        NotificationManagerHolder::Get().Register(*m_receiver);
    }
    void TearDown() override
    {
        for (CFrameGuiThread* thread : m_threads)
            StopGuiThread(thread, false);
        PumpUntil([] { return GetGuiThreads().empty(); });
        qvtest::DrainQueue();
        m_receiver.reset();
        FrameTest::TearDown();
    }

    // The frame of a new interface thread, or null when it could not start.
    TestFrame* StartFrameThread(int kind = frames::kMainFrameKind)
    {
        auto* thread = new CFrameGuiThread(kind);
        if (!thread->CreateThread()) {
            delete thread;
            return nullptr;
        }
        m_threads.push_back(thread);
        if (!PumpUntil([thread] { return thread->started.load(); }))
            return nullptr;
        return thread->frame.load();
    }

    DWORD ThreadOf(TestFrame* frame) const
    {
        for (CFrameGuiThread* thread : m_threads) {
            if (thread->frame.load() == frame)
                return thread->threadId.load();
        }
        return 0;
    }

    std::vector<CFrameGuiThread*> m_threads;
    std::unique_ptr<CGuiThread::CMainThreadNotificationReceiver> m_receiver;
};

}
