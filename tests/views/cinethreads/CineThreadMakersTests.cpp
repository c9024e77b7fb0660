// The cine threads as the application makes and ends them through the registered makers, with
// the main thread's real timer driving the steps.
#include "tests/views/cinethreads/CineThreadsScene.h"

#include "views/cine/CineThreadMakers.h"

namespace cinethreadstest {
namespace {

using CineThreadMakers = CineThreadsScene;

TEST_F(CineThreadMakers, TheViewsMakersMakeTheThreadsTheApplicationHandsOut)
{
    views::RegisterCineThreadMakersOfViews();
    ICineThread* cine = application->GetCineThread();
    ICineDrawThread* draw = application->GetCineDrawThread();
    auto* cineThread = dynamic_cast<CCineThread*>(cine);
    auto* drawThread = dynamic_cast<CCineDrawThread*>(draw);
    ASSERT_NE(cineThread, nullptr);
    ASSERT_NE(drawThread, nullptr);
    EXPECT_EQ(application->GetCineThread(), cine);
    EXPECT_EQ(application->GetCineDrawThread(), draw);
    EXPECT_EQ(cineThread->GetThreadPriority(), THREAD_PRIORITY_BELOW_NORMAL);
    EXPECT_EQ(drawThread->GetThreadPriority(), THREAD_PRIORITY_BELOW_NORMAL);
    EXPECT_FALSE(cineThread->m_bAutoDelete);
    EXPECT_FALSE(drawThread->m_bAutoDelete);

    application->StopCineThreads();
    EXPECT_EQ(WaitForSingleObject(cineThread->m_hThread, 0), WAIT_OBJECT_0);
    EXPECT_EQ(WaitForSingleObject(drawThread->m_hThread, 0), WAIT_OBJECT_0);
    EXPECT_EQ(application->GetCineThread(), nullptr);
    EXPECT_EQ(application->GetCineDrawThread(), nullptr);
}

TEST_F(CineThreadMakers, TheTimerStepsTheViewsAndTheDrawThreadSendsToTheirWindows)
{
    RegisterCineThreadMakers(&MakeTestCineThread, &MakeTestCineDrawThread);
    StandInView view;
    StandInWindow window;
    application->RegisterCineView(view.AsView());
    application->AddCineWindow(window.Window());
    auto* cine = dynamic_cast<CCineThread*>(application->GetCineThread());
    ASSERT_NE(cine, nullptr);
    // The clock runs while a view is registered.
    g_now += 50;
    EXPECT_EQ(application->GetCineClock(), 1050u);

    // The main thread's timer posts ticks of the clock, each step pokes the draw thread, and
    // its pass sends to the window here.
    EXPECT_TRUE(qvtest::PumpUntil([&] { return view.steps.load() >= 1 && window.sends.load() >= 1; }));

    // Without views and windows the timer stops and the clock stands.
    application->UnregisterCineView(view.AsView());
    application->RemoveCineWindow(window.Window());
    g_now += 100;
    EXPECT_EQ(application->GetCineClock(), 1050u);

    application->StopCineThreads();
    EXPECT_EQ(WaitForSingleObject(cine->m_hThread, 0), WAIT_OBJECT_0);
    EXPECT_EQ(application->GetCineThread(), nullptr);
    application->RegisterCineView(view.AsView());
    EXPECT_EQ(application->GetCineClock(), 0u);
}

}
}
