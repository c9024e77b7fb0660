// The cine draw thread on the test's clock, sending to windows of the test's thread: which
// windows stay in its set, and its end while it is sending to the thread that ends it.
#include "tests/views/cinethreads/CineThreadsScene.h"

#include <algorithm>
#include <array>
#include <utility>

namespace cinethreadstest {
namespace {

class CineDrawThread : public CineThreadsScene {
protected:
    std::unique_ptr<CCineDrawThread> StartThread()
    {
        auto thread = std::make_unique<CCineDrawThread>(&TestNow);
        if (!thread->CreateThread())
            return nullptr;
        return thread;
    }

    // One pass of the draw thread 10 ms after the last one, done by the time this returns; its
    // sends are served here meanwhile.
    static bool Pass(CCineDrawThread& thread)
    {
        g_now += kCineTickMilliseconds;
        return thread.PostThreadMessageW(kCineMessage, 0, 0) != FALSE && FlushServing(thread);
    }
};

TEST_F(CineDrawThread, AWindowAnsweringOneLeavesTheSetUnlessTheSetChangedDuringTheSend)
{
    std::unique_ptr<CCineDrawThread> thread = StartThread();
    ASSERT_NE(thread, nullptr);
    StandInWindow leaving;
    StandInWindow changing;
    StandInWindow staying;
    StandInWindow added;
    ASSERT_NE(leaving.Handle(), nullptr);
    leaving.answer = 1;
    changing.answer = 1;
    // While `changing` answers, a window joins: the set changed during the send, so it stays.
    bool joined = false;
    changing.duringSend = [&] {
        if (!std::exchange(joined, true))
            thread->AddView(added.Window());
    };
    thread->AddView(leaving.Window());
    thread->AddView(changing.Window());
    thread->AddView(staying.Window());

    for (int pass = 1; pass <= 3; ++pass) {
        SCOPED_TRACE(pass);
        ASSERT_TRUE(Pass(*thread));
    }
    // Sent once, dropped at its answer.
    EXPECT_EQ(leaving.sends.load(), 1);
    // Kept at its first answer, as the set changed meanwhile; dropped at its second.
    EXPECT_EQ(changing.sends.load(), 2);
    // A pass that finds the set changed skips the rest of its copy's windows, so a window may
    // miss the pass in which the set changed.
    EXPECT_GE(staying.sends.load(), 2);
    EXPECT_GE(added.sends.load(), 1);
    thread->Quit();
}

TEST_F(CineDrawThread, APassSendsNoMoreToItsCopyOnceTheSetChanged)
{
    std::unique_ptr<CCineDrawThread> thread = StartThread();
    ASSERT_NE(thread, nullptr);
    std::array<StandInWindow, 3> windows;
    StandInWindow added;
    // The pass sends in the order of the handles: the first window's send changes the set.
    std::array<StandInWindow*, 3> order{&windows[0], &windows[1], &windows[2]};
    std::sort(order.begin(), order.end(), [](auto* a, auto* b) { return a->Handle() < b->Handle(); });
    bool joined = false;
    order[0]->duringSend = [&] {
        if (!std::exchange(joined, true))
            thread->AddView(added.Window());
    };
    for (StandInWindow* window : order)
        thread->AddView(window->Window());

    ASSERT_TRUE(Pass(*thread));
    // The copy is out of date after the first send: a window removed meanwhile may be gone.
    EXPECT_EQ(order[0]->sends.load(), 1);
    EXPECT_EQ(order[1]->sends.load(), 0);
    EXPECT_EQ(order[2]->sends.load(), 0);
    EXPECT_EQ(added.sends.load(), 0);
    // The next pass copies the set anew and sends to every window of it.
    ASSERT_TRUE(Pass(*thread));
    EXPECT_EQ(order[0]->sends.load(), 2);
    EXPECT_EQ(order[1]->sends.load(), 1);
    EXPECT_EQ(order[2]->sends.load(), 1);
    EXPECT_EQ(added.sends.load(), 1);
    thread->Quit();
}

TEST_F(CineDrawThread, PassesCloserThanTenMillisecondsAreDropped)
{
    std::unique_ptr<CCineDrawThread> thread = StartThread();
    ASSERT_NE(thread, nullptr);
    StandInWindow window;
    thread->AddView(window.Window());
    g_now += 9;
    ASSERT_TRUE(thread->PostThreadMessageW(kCineMessage, 0, 0));
    ASSERT_TRUE(FlushServing(*thread));
    EXPECT_EQ(window.sends.load(), 0);
    g_now += 1;
    ASSERT_TRUE(thread->PostThreadMessageW(kCineMessage, 0, 0));
    EXPECT_TRUE(qvtest::PumpUntil([&] { return window.sends.load() == 1; }));
    thread->Quit();
}

TEST_F(CineDrawThread, QuitWhileTheThreadSendsToAWindowOfTheQuittingThreadCompletes)
{
    std::unique_ptr<CCineDrawThread> thread = StartThread();
    ASSERT_NE(thread, nullptr);
    StandInWindow window;
    thread->AddView(window.Window());
    g_now += kCineTickMilliseconds;
    ASSERT_TRUE(thread->PostThreadMessageW(kCineMessage, 0, 0));
    // The send waits in this thread's queue, not served yet.
    const auto deadline = std::chrono::steady_clock::now() + kLongEnough;
    while ((GetQueueStatus(QS_SENDMESSAGE) & QS_SENDMESSAGE) == 0 && std::chrono::steady_clock::now() < deadline)
        MsgWaitForMultipleObjectsEx(0, nullptr, 100, QS_SENDMESSAGE, MWMO_INPUTAVAILABLE);
    ASSERT_NE(GetQueueStatus(QS_SENDMESSAGE) & QS_SENDMESSAGE, 0u);
    ASSERT_EQ(window.sends.load(), 0);

    thread->Quit();
    // The quit served the send while it waited, and the thread has ended.
    EXPECT_EQ(window.sends.load(), 1);
    EXPECT_EQ(WaitForSingleObject(thread->m_hThread, 0), WAIT_OBJECT_0);
}

TEST_F(CineDrawThread, AWindowRemovedWhileItAnswersThePassesSendReturnsAndGetsNoMore)
{
    // A view that stops cine while it shows its frame removes its window from inside the send:
    // the removal must not wait for the send it is answering.
    std::unique_ptr<CCineDrawThread> thread = StartThread();
    ASSERT_NE(thread, nullptr);
    StandInWindow window;
    StandInWindow after;
    bool removed = false;
    window.duringSend = [&] {
        thread->RemoveView(window.Window());
        removed = true;
    };
    thread->AddView(window.Window());
    thread->AddView(after.Window());
    ASSERT_TRUE(Pass(*thread));
    EXPECT_TRUE(removed);
    EXPECT_EQ(window.sends.load(), 1);
    // The removal changed the set: later passes leave the removed window out.
    ASSERT_TRUE(Pass(*thread));
    ASSERT_TRUE(Pass(*thread));
    EXPECT_EQ(window.sends.load(), 1);
    EXPECT_GE(after.sends.load(), 1);
    thread->Quit();
}

TEST_F(CineDrawThread, RemovingAWindowWaitsForTheSendUnderWayAndItGetsNoMore)
{
    std::unique_ptr<CCineDrawThread> thread = StartThread();
    ASSERT_NE(thread, nullptr);
    StandInWindow window;
    thread->AddView(window.Window());
    g_now += kCineTickMilliseconds;
    ASSERT_TRUE(thread->PostThreadMessageW(kCineMessage, 0, 0));
    const auto deadline = std::chrono::steady_clock::now() + kLongEnough;
    while ((GetQueueStatus(QS_SENDMESSAGE) & QS_SENDMESSAGE) == 0 && std::chrono::steady_clock::now() < deadline)
        MsgWaitForMultipleObjectsEx(0, nullptr, 100, QS_SENDMESSAGE, MWMO_INPUTAVAILABLE);

    // The removal returns once the send it found under way was served, here.
    thread->RemoveView(window.Window());
    EXPECT_EQ(window.sends.load(), 1);
    g_now += kCineTickMilliseconds;
    ASSERT_TRUE(thread->PostThreadMessageW(kCineMessage, 0, 0));
    ASSERT_TRUE(FlushServing(*thread));
    EXPECT_EQ(window.sends.load(), 1);
    thread->Quit();
}

}
}
