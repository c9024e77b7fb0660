#pragma once
// The scene of the cine-thread tests: an application object whose main thread is the test's
// thread (bound to the notification manager, so that other threads can have it run the cine
// timer), a clock of the test's own for both threads, stand-in views that count their steps and
// stand-in windows that answer the draw thread's message as the test says.
#include "app/core/CQuenryApp.h"
#include "app/notify/NotificationManagerHolder.h"
#include "platform/mfc/core/CWnd.h"
#include "platform/resources/ResourceModule.h"
#include "platform/threads/Threads.h"
#include "platform/window/MessageFunctions.h"
#include "platform/window/WindowFunctions.h"
#include "settings/Profile.h"
#include "tests/MessageQueue.h"
#include "tests/WindowClassOnce.h"
#include "views/cine/CCineDrawThread.h"
#include "views/cine/CCineThread.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <future>
#include <memory>
#include <mutex>
#include <vector>

namespace cinethreadstest {

inline constexpr auto kLongEnough = std::chrono::seconds(10);

// The clock of both threads: the test sets every time they see.
inline std::atomic<std::uint32_t> g_now{1000};
inline std::uint32_t TestNow()
{
    return g_now.load();
}

// A view as the cine thread sees it: a distinct address whose steps are counted. The thread
// only hands the pointer back to the tick, which turns it back into the stand-in.
struct StandInView {
    std::atomic<int> steps{0};
    // Runs inside the step, on the cine thread, when set.
    std::function<void()> duringStep;

    CImageView* AsView() { return reinterpret_cast<CImageView*>(this); }
};

// The views stepped, in the order of their steps.
inline std::mutex g_stepsLock;
inline std::vector<StandInView*> g_stepOrder; // guarded by g_stepsLock

inline void StepStandIn(CImageView* view)
{
    auto* standIn = reinterpret_cast<StandInView*>(view);
    {
        const std::lock_guard lock(g_stepsLock);
        g_stepOrder.push_back(standIn);
    }
    if (standIn->duringStep)
        standIn->duringStep();
    ++standIn->steps;
}

// The makers the tests register: the threads on the test's clock and stand-in steps.
inline std::unique_ptr<ICineThread> MakeTestCineThread()
{
    return std::make_unique<CCineThread>(&TestNow, &StepStandIn);
}
inline std::unique_ptr<ICineDrawThread> MakeTestCineDrawThread()
{
    return std::make_unique<CCineDrawThread>(&TestNow);
}

// A window of the calling thread that answers the draw thread's message with `answer` and
// counts the messages; `duringSend` runs inside the answer when set.
class StandInWindow {
public:
    StandInWindow()
    {
        static LPCWSTR const kClass = qvtest::WindowClassOnce(L"CineThreadsStandInWindow", &Procedure);
        m_handle = CreateWindowExW(0, kClass, L"", WS_DISABLED, 0, 0, 0, 0, HWND_MESSAGE, nullptr, nullptr, nullptr);
        if (m_handle != nullptr)
            SetWindowLongPtrW(m_handle, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
    }
    ~StandInWindow()
    {
        if (m_handle != nullptr)
            DestroyWindow(m_handle);
    }
    StandInWindow(const StandInWindow&) = delete;
    StandInWindow& operator=(const StandInWindow&) = delete;

    HWND Handle() const { return m_handle; }
    // The window object the draw thread is given; a temporary of the calling thread.
    CWnd* Window() const { return CWnd::FromHandle(m_handle); }

    std::atomic<int> sends{0};
    std::atomic<LRESULT> answer{0};
    std::function<void()> duringSend;

private:
    static LRESULT Procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
    {
        if (message != kCineMessage)
            return DefWindowProcW(window, message, wParam, lParam);
        auto* self = reinterpret_cast<StandInWindow*>(GetWindowLongPtrW(window, GWLP_USERDATA));
        if (self == nullptr)
            return 0;
        if (self->duringSend)
            self->duringSend();
        ++self->sends;
        return self->answer.load();
    }

    HWND m_handle = nullptr;
};

// What the settings see of the application: kept for the whole process, so that the test's
// application objects may come and go.
class ProfileApplication final : public Profile::IApplication {
public:
    std::wstring GetProfileName() const override { return L"Quenry Vada\\Cine Thread Tests"; }
    bool IsPreReleaseBuild() const override { return false; }
};

class CineThreadsScene : public ::testing::Test {
protected:
    void SetUp() override
    {
        static ProfileApplication profile;
        Profile::RegisterApp(&profile);
        g_now = 1000;
        {
            const std::lock_guard lock(g_stepsLock);
            g_stepOrder.clear();
        }
        RegisterCineThreadMakers(nullptr, nullptr);
        NotificationManagerHolder::Get().BindCurrentThread();
        const HINSTANCE texts = AfxGetResourceHandle();
        application = std::make_unique<CQuenryApp>();
        AfxSetResourceHandle(texts);
    }
    void TearDown() override
    {
        application->StopCineThreads();
        RegisterCineThreadMakers(nullptr, nullptr);
        qvtest::DrainQueue();
        application.reset();
    }

    // Returns once the thread has handled every message posted to it before.
    static bool Flush(CWinThread& thread)
    {
        auto done = std::make_shared<std::promise<void>>();
        std::future<void> handled = done->get_future();
        NotificationManagerHolder::Get().PostToThread(
            thread.m_nThreadID, [done] { done->set_value(); }, true);
        return handled.wait_for(kLongEnough) == std::future_status::ready;
    }

    // The same while this thread serves what is sent to it, as a thread that owns windows of
    // the draw thread's set must.
    static bool FlushServing(CWinThread& thread)
    {
        auto done = std::make_shared<std::atomic<bool>>(false);
        NotificationManagerHolder::Get().PostToThread(
            thread.m_nThreadID, [done] { *done = true; }, true);
        return qvtest::PumpUntil([&] { return done->load(); });
    }

    // A tick at `time` of the test's clock, handled by the time this returns.
    static bool Tick(CCineThread& thread, std::uint32_t time)
    {
        return thread.PostThreadMessageW(kCineMessage, time, 0) != FALSE && Flush(thread);
    }

    std::vector<StandInView*> StepOrder()
    {
        const std::lock_guard lock(g_stepsLock);
        return g_stepOrder;
    }

    std::unique_ptr<CQuenryApp> application;
};

}
