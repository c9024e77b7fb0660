// The cine thread on the test's clock: which ticks it takes, the order in which it steps its
// views, its timer and clock, and a removal racing a step.
#include "tests/views/cinethreads/CineThreadsScene.h"

#include <thread>
#include <utility>

namespace cinethreadstest {
namespace {

class CineThread : public CineThreadsScene {
protected:
    // A cine thread started on the test's clock, as the application starts it.
    std::unique_ptr<CCineThread> StartThread()
    {
        auto thread = std::make_unique<CCineThread>(&TestNow, &StepStandIn);
        if (!thread->CreateThread())
            return nullptr;
        return thread;
    }
};

TEST_F(CineThread, TakesATickOnlyTenMillisecondsAfterTheLastOneTaken)
{
    struct Case {
        const char* name;
        std::uint32_t start;              // the clock when the thread is made
        std::vector<std::uint32_t> ticks; // the times posted, in order
        std::vector<bool> taken;
    };
    const Case cases[] = {
        {"after the start", 1000, {1009, 1010, 1019, 1020, 1035}, {false, true, false, true, true}},
        // The clock wraps at 32 bits: distances are unsigned differences across the wrap.
        {"across the wrap", 0xFFFFFFF8u, {1, 2, 11, 12}, {false, true, false, true}},
        {"a tick from before the last one taken is far after it", 5000, {5010, 5009}, {true, true}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        g_now = c.start;
        std::unique_ptr<CCineThread> thread = StartThread();
        ASSERT_NE(thread, nullptr);
        StandInView view;
        thread->AddView(view.AsView());
        int expected = 0;
        for (std::size_t index = 0; index < c.ticks.size(); ++index) {
            SCOPED_TRACE(c.ticks[index]);
            ASSERT_TRUE(Tick(*thread, c.ticks[index]));
            expected += c.taken[index] ? 1 : 0;
            EXPECT_EQ(view.steps.load(), expected);
        }
        thread->Quit();
    }
}

TEST_F(CineThread, StepsEachViewOnceATickByAddressAndViewsAheadJoinTheRunningTick)
{
    std::unique_ptr<CCineThread> thread = StartThread();
    ASSERT_NE(thread, nullptr);
    StandInView views[4];
    // Added out of order: the order of the steps is the order of the addresses.
    thread->AddView(views[2].AsView());
    thread->AddView(views[1].AsView());
    // During the step of views[1], one view joins ahead of it and one behind it.
    bool joined = false;
    views[1].duringStep = [&] {
        if (std::exchange(joined, true))
            return;
        thread->AddView(views[3].AsView());
        thread->AddView(views[0].AsView());
    };
    ASSERT_TRUE(Tick(*thread, 1010));
    EXPECT_EQ(StepOrder(), (std::vector<StandInView*>{&views[1], &views[2], &views[3]}));

    ASSERT_TRUE(Tick(*thread, 1020));
    EXPECT_EQ(StepOrder(),
              (std::vector<StandInView*>{&views[1], &views[2], &views[3], &views[0], &views[1], &views[2], &views[3]}));
    thread->Quit();
}

TEST_F(CineThread, TimerRunsWhileAViewIsThereAndTheClockStandsStillWithoutIt)
{
    std::unique_ptr<CCineThread> thread = StartThread();
    ASSERT_NE(thread, nullptr);
    // No view yet: the clock stands at the time the thread was made.
    EXPECT_EQ(thread->GetCineClock(), 1000u);
    g_now = 1100;
    EXPECT_EQ(thread->GetCineClock(), 1000u);

    StandInView first;
    StandInView second;
    thread->AddView(first.AsView());
    thread->AddView(second.AsView());
    EXPECT_EQ(thread->GetCineClock(), 1000u);
    g_now = 1150;
    EXPECT_EQ(thread->GetCineClock(), 1050u);
    EXPECT_EQ(thread->GetClock(), 1050u);

    // One view left: the timer keeps running.
    thread->RemoveView(first.AsView());
    g_now = 1160;
    EXPECT_EQ(thread->GetCineClock(), 1060u);
    // The last one gone, the timer stops and the clock stands.
    thread->RemoveView(second.AsView());
    g_now = 1400;
    EXPECT_EQ(thread->GetCineClock(), 1060u);
    // Stopping the idle timer again changes nothing.
    thread->StopTimer();
    EXPECT_EQ(thread->GetCineClock(), 1060u);

    // A view added starts it again, from where the clock stood.
    thread->AddView(first.AsView());
    EXPECT_EQ(thread->GetCineClock(), 1060u);
    g_now = 1425;
    EXPECT_EQ(thread->GetCineClock(), 1085u);

    // Quitting stops it for good.
    thread->Quit();
    g_now = 2000;
    EXPECT_EQ(thread->GetCineClock(), 1085u);
}

// A cine thread on the test's clock that tells the test when a removal waits for a running step.
class AnnouncingCineThread : public CCineThread {
public:
    AnnouncingCineThread() : CCineThread(&TestNow, &StepStandIn) {}

    [[nodiscard]] std::future<void> RemovalWaits() { return m_removalWaits.get_future(); }

protected:
    void OnRemovalWaitsForStep() override
    {
        if (!m_announced.exchange(true))
            m_removalWaits.set_value();
    }

private:
    std::promise<void> m_removalWaits;
    std::atomic<bool> m_announced{false};
};

TEST_F(CineThread, RemovingAViewWhileItsStepRunsReturnsOnlyAfterTheStep)
{
    auto thread = std::make_unique<AnnouncingCineThread>();
    ASSERT_TRUE(thread->CreateThread());
    std::future<void> removalWaits = thread->RemovalWaits();
    StandInView view;
    std::promise<void> entered;
    std::atomic<bool> removalWaited{false};
    std::atomic<bool> stepEnded{false};
    // The step holds on until the removal says it waits for the step; a removal that does not
    // wait never says so, and the step then ends only at the deadline.
    view.duringStep = [&] {
        entered.set_value();
        removalWaited = removalWaits.wait_for(kLongEnough) == std::future_status::ready;
        stepEnded = true;
    };
    thread->AddView(view.AsView());
    ASSERT_TRUE(thread->PostThreadMessageW(kCineMessage, 1010, 0));
    ASSERT_EQ(entered.get_future().wait_for(kLongEnough), std::future_status::ready);

    std::atomic<bool> removed{false};
    std::atomic<bool> stepEndedFirst{false};
    std::thread remover([&] {
        thread->RemoveView(view.AsView());
        stepEndedFirst = stepEnded.load();
        removed = true;
    });
    // The removal stops the idle timer on this, the main thread.
    EXPECT_TRUE(qvtest::PumpUntil([&] { return removed.load(); }));
    // A removal late past the pump still waits on this thread: serve it rather than hang in the join.
    while (!removed.load())
        qvtest::PumpUntil([&] { return removed.load(); });
    remover.join();
    EXPECT_TRUE(removalWaited.load()) << "the removal did not wait for the running step";
    EXPECT_TRUE(stepEndedFirst.load());
    // Gone: the next tick steps nothing.
    ASSERT_TRUE(Tick(*thread, 1020));
    EXPECT_EQ(view.steps.load(), 1);
    thread->Quit();
}

TEST_F(CineThread, QuitForgetsTheViewsAndEndsTheThreadOnce)
{
    std::unique_ptr<CCineThread> thread = StartThread();
    ASSERT_NE(thread, nullptr);
    StandInView view;
    thread->AddView(view.AsView());
    thread->Quit();
    EXPECT_EQ(WaitForSingleObject(thread->m_hThread, 0), WAIT_OBJECT_0);
    thread->Quit();
    // Quit at once after the start: the thread takes the quit however early it comes.
    for (int round = 0; round < 20; ++round) {
        std::unique_ptr<CCineThread> early = StartThread();
        ASSERT_NE(early, nullptr);
        early->Quit();
    }
    // A thread made but never started quits at once too.
    CCineThread unstarted(&TestNow, &StepStandIn);
    unstarted.Quit();
}

}
}
