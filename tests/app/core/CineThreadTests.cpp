#include "app/core/CQuenryApp.h"

#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <thread>
#include <vector>

namespace {

// Counts what is made, started, stopped and forwarded over every stand-in.
struct CineCounts {
    std::atomic<int> made{0};
    std::atomic<int> started{0};
    std::atomic<int> belowNormal{0};
    std::atomic<int> stopped{0};
    std::atomic<int> forwarded{0};
    // Set when a thread is stopped twice or used after its stop.
    std::atomic<bool> misuse{false};
};
CineCounts g_counts;

template <class Base>
class StandInThread : public Base {
public:
    BOOL CreateThread() override
    {
        ++g_counts.started;
        return TRUE;
    }
    BOOL SetThreadPriority(int priority) override
    {
        // Windows priorities are relative to the normal one, which is 0, so a negative value means
        // below normal.
        if (priority < 0)
            ++g_counts.belowNormal;
        return TRUE;
    }
    void Quit() override
    {
        // The exchange returns the earlier value in one step, so even two simultaneous calls
        // cannot both pass as the first.
        if (m_stopped.exchange(true))
            g_counts.misuse = true;
        ++g_counts.stopped;
    }

protected:
    void Forwarded() { ++g_counts.forwarded; }
    std::atomic<bool> m_stopped{false};
};

class StandInCine final : public StandInThread<ICineThread> {
public:
    void AddView(CImageView*) override { Forwarded(); }
    void RemoveView(CImageView*) override { Forwarded(); }
    void StartTimer() override { Forwarded(); }
    void StopTimer() override { Forwarded(); }
    std::uint64_t GetClock() override
    {
        Forwarded();
        // Any value but 0 would do: the tests expect 0 from the application when there is no
        // thread to ask.
        return 40;
    }
};

class StandInCineDraw final : public StandInThread<ICineDrawThread> {
public:
    BOOL PostThreadMessageW(UINT, WPARAM, LPARAM) override
    {
        Forwarded();
        return TRUE;
    }
    void AddView(CWnd*) override { Forwarded(); }
    void RemoveView(CWnd*) override { Forwarded(); }
};

// Each test's application lives on a thread of its own, so that the process's application object
// stays the thread object of the main thread.
template <class Body>
void OnOwnThread(Body body)
{
    // Joined at once, so the body may refer to the caller's variables. An ASSERT that fails in the
    // body leaves only the body, not the test.
    std::thread(body).join();
}

class CineThreads : public ::testing::Test {
protected:
    void SetUp() override
    {
        g_counts.made = g_counts.started = g_counts.belowNormal = g_counts.stopped = g_counts.forwarded = 0;
        g_counts.misuse = false;
        RegisterCineThreadMakers(
            []() -> std::unique_ptr<ICineThread> {
                ++g_counts.made;
                return std::make_unique<StandInCine>();
            },
            []() -> std::unique_ptr<ICineDrawThread> {
                ++g_counts.made;
                return std::make_unique<StandInCineDraw>();
            });
    }
    void TearDown() override { RegisterCineThreadMakers(nullptr, nullptr); }
};

TEST_F(CineThreads, MadeOnFirstUseAndNoneAfterTheStop)
{
    OnOwnThread([] {
    CQuenryApp application;
    ICineThread* cine = application.GetCineThread();
    ASSERT_NE(cine, nullptr);
    EXPECT_EQ(application.GetCineThread(), cine);
    EXPECT_EQ(application.GetCineClock(), 40u);
    application.RegisterCineView(nullptr);
    application.PokeCineDrawThread(1045, 0, 0);
    // GetCineThread made the first thread and the poke made the second; the repeated getter made
    // none.
    EXPECT_EQ(g_counts.made.load(), 2);
    EXPECT_EQ(g_counts.started.load(), 2);
    EXPECT_EQ(g_counts.belowNormal.load(), 2);
    // The three are the clock, the registered view and the poke; the getters forward nothing.
    EXPECT_EQ(g_counts.forwarded.load(), 3);

    application.StopCineThreads();
    EXPECT_EQ(g_counts.stopped.load(), 2);
    EXPECT_EQ(application.GetCineThread(), nullptr);
    EXPECT_EQ(application.GetCineDrawThread(), nullptr);
    EXPECT_EQ(application.GetCineClock(), 0u);
    application.RegisterCineView(nullptr);
    application.UnregisterCineView(nullptr);
    application.StartCineTimer();
    application.StopCineTimerIfIdle();
    application.PokeCineDrawThread(1045, 0, 0);
    application.AddCineWindow(nullptr);
    application.RemoveCineWindow(nullptr);
    EXPECT_EQ(g_counts.forwarded.load(), 3);
    EXPECT_EQ(g_counts.made.load(), 2);
    application.StopCineThreads();
    EXPECT_EQ(g_counts.stopped.load(), 2);
    EXPECT_FALSE(g_counts.misuse.load());
    });
}

TEST_F(CineThreads, WithoutAMakerThereIsNoThreadAndNothingHappens)
{
    RegisterCineThreadMakers(nullptr, nullptr);
    OnOwnThread([] {
        CQuenryApp application;
        EXPECT_EQ(application.GetCineThread(), nullptr);
        EXPECT_EQ(application.GetCineDrawThread(), nullptr);
        application.AddCineWindow(nullptr);
        EXPECT_EQ(application.GetCineClock(), 0u);
        application.StopCineThreads();
    });
}

TEST_F(CineThreads, GettersRacingTheStopGetALiveThreadOrNone)
{
    for (int round = 0; round < 20; ++round) {
        // Called again for each round, so that the counts of one round do not run into the next.
        SetUp();
        OnOwnThread([] {
        CQuenryApp application;
        std::atomic<bool> go{false};
        std::vector<std::thread> callers;
        for (int caller = 0; caller < 8; ++caller) {
            // Even callers use the cine thread and odd ones the draw thread, so both are first
            // made under contention. The number is captured by value because the loop goes on
            // changing it.
            callers.emplace_back([&application, &go, caller] {
                // Everyone spins until the flag is set, so that the callers and the stopper begin
                // as close together as possible.
                while (!go.load()) {
                }
                for (int call = 0; call < 200; ++call) {
                    if (caller % 2 == 0)
                        application.StartCineTimer();
                    else
                        application.PokeCineDrawThread(1045, 0, 0);
                }
            });
        }
        std::thread stopper([&application, &go] {
            while (!go.load()) {
            }
            application.StopCineThreads();
        });
        go = true;
        for (std::thread& caller : callers)
            caller.join();
        stopper.join();
        // Whatever was made before the stop was stopped exactly once; nothing came after it.
        EXPECT_LE(g_counts.made.load(), 2);
        EXPECT_EQ(g_counts.stopped.load(), g_counts.made.load());
        EXPECT_EQ(application.GetCineThread(), nullptr);
        });
    }
    EXPECT_FALSE(g_counts.misuse.load());
}

}
