#include "platform/base/SystemInfo.h"
#include "platform/window/MessageFunctions.h"
#include "platform/window/SendWithDeadline.h"
#include "platform/window/WindowFunctions.h"
#include "tests/WindowClassOnce.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <future>
#include <memory>
#include <stdexcept>
#include <thread>

using platform::DeadlineSendStatus;
using platform::SendWithDeadline;

namespace {

// A thread that owns one window and pumps its messages until it is told to quit.
class WindowThread {
public:
    WindowThread()
    {
        std::promise<std::pair<HWND, DWORD>> made;
        auto ready = made.get_future();
        m_thread = std::thread([this, &made] {
            const HWND window = CreateWindowExW(0, qvtest::WindowClassOnce(L"QvDeadlineSend", DefWindowProcW),
                                                L"Worker", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, nullptr,
                                                nullptr);
            made.set_value({window, GetCurrentThreadId()});
            MSG message;
            while (GetMessageW(&message, nullptr, 0, 0) > 0)
                DispatchMessageW(&message);
            DestroyWindow(window);
        });
        std::tie(window, threadId) = ready.get();
    }
    ~WindowThread() { Stop(); }

    void Stop()
    {
        if (!m_thread.joinable())
            return;
        PostThreadMessageW(threadId, WM_QUIT, 0, 0);
        m_thread.join();
    }

    HWND window = nullptr;
    DWORD threadId = 0;

private:
    std::thread m_thread;
};

constexpr DWORD kGenerous = 10000;   // a deadline only a hang would reach

}

TEST(SendWithDeadline, RunsTheCallOnTheWindowsThread)
{
    WindowThread worker;
    DWORD ranOn = 0;
    const auto answer = SendWithDeadline(worker.window, [&ranOn] {
        ranOn = GetCurrentThreadId();
        return LRESULT{42};
    }, kGenerous);
    EXPECT_EQ(answer.status, DeadlineSendStatus::Done);
    EXPECT_EQ(answer.result, 42);
    EXPECT_EQ(ranOn, worker.threadId);
}

TEST(SendWithDeadline, AThrowingCallFailsAndTheThreadGoesOn)
{
    WindowThread worker;
    const auto failed = SendWithDeadline(worker.window, []() -> LRESULT { throw std::runtime_error("no"); },
                                         kGenerous);
    EXPECT_EQ(failed.status, DeadlineSendStatus::Failed);
    const auto next = SendWithDeadline(worker.window, [] { return LRESULT{7}; }, kGenerous);
    EXPECT_EQ(next.status, DeadlineSendStatus::Done);
    EXPECT_EQ(next.result, 7);
}

TEST(SendWithDeadline, ABusyThreadCostsTheDeadlineAndTheLateCallWritesOnlyWhatItOwns)
{
    WindowThread worker;
    // The worker is held inside a first call until the test lets it go.
    std::promise<void> release;
    std::shared_future<void> released = release.get_future().share();
    std::promise<void> entered;
    std::thread holder([&] {
        SendWithDeadline(worker.window, [&entered, released] {
            entered.set_value();
            released.wait();
            return LRESULT{0};
        }, kGenerous);
    });
    entered.get_future().wait();

    auto lateResult = std::make_shared<std::promise<LRESULT>>();
    auto lateDone = lateResult->get_future();
    const auto answer = SendWithDeadline(worker.window, [lateResult] {
        lateResult->set_value(5);
        return LRESULT{5};
    }, 50);
    EXPECT_EQ(answer.status, DeadlineSendStatus::TimedOut);

    release.set_value();
    holder.join();
    ASSERT_EQ(lateDone.wait_for(std::chrono::seconds(10)), std::future_status::ready) << "the late call still runs";
    EXPECT_EQ(lateDone.get(), 5);
}

TEST(SendWithDeadline, AWindowOrThreadThatIsGoneAnswersSo)
{
    EXPECT_EQ(SendWithDeadline(nullptr, [] { return LRESULT{1}; }, kGenerous).status,
              DeadlineSendStatus::WindowGone);

    WindowThread worker;
    const HWND window = worker.window;
    worker.Stop();
    std::atomic<bool> ran{false};
    EXPECT_EQ(SendWithDeadline(window, [&ran] {
        ran = true;
        return LRESULT{1};
    }, kGenerous).status, DeadlineSendStatus::WindowGone);
    EXPECT_FALSE(ran);
}

TEST(WindowSnapshot, ReadsTheRecordWithoutASend)
{
    WindowThread worker;
    platform::WindowSnapshot snapshot;
    ASSERT_TRUE(platform::ReadWindowSnapshot(worker.window, snapshot));
    EXPECT_EQ(snapshot.className, L"QvDeadlineSend");
    EXPECT_EQ(snapshot.text, L"Worker");
    EXPECT_EQ(snapshot.style & WS_POPUP, WS_POPUP);
    EXPECT_EQ(snapshot.threadId, worker.threadId);
    worker.Stop();
    EXPECT_FALSE(platform::ReadWindowSnapshot(worker.window, snapshot));
}
