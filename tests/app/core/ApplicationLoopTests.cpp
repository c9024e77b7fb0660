/*
 * Checks how the application object runs its thread's message loop: when the loop ends and with
 * which exit code, how a posted task message runs the calls queued to the thread, and how idle
 * calls are counted. The application object is shared by the whole test process, so the fixture
 * installs it as the thread's object, saves what the tests change and puts it back afterwards.
 * Cases that enter Run() do so in a child process, because Run() ends the process it is called in.
 */
#include "tests/app/core/AppTestSupport.h"
#include "tests/app/core/ChildProcess.h"
#include "tests/app/core/QueuedCalls.h"

#include "app/core/CRedrawQueue.h"
#include "app/core/ProgramMessageLoop.h"
#include "core/threads/CQuenryThread.h"
#include "platform/base/SystemInfo.h"
#include "platform/mfc/core/CWinThread.h"
#include "platform/threads/Synchronization.h"
#include "platform/threads/Threads.h"
#include "platform/window/MessageFunctions.h"

#include <gtest/gtest.h>

namespace {

// The application object as the interface thread's object, on the test's thread.
class ApplicationLoop : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_previousThread = AfxGetThread();
        platform::SetCurrentThreadObject(&app);
        m_previousSwitches = app.GetStartupSwitches();
        m_previousMainWnd = app.m_pMainWnd;
        // The tests start without a main window, which is the state that decides whether the loop
        // ends at once.
        app.m_pMainWnd = nullptr;
        // Nothing of an earlier test stays queued.
        MSG message;
        // Stops when the queue is empty or a WM_QUIT has been taken out, so a left-over quit
        // cannot end a later loop.
        while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE) && message.message != WM_QUIT) {
        }
    }
    void TearDown() override
    {
        SetCurrentRedrawQueue(nullptr);
        app.m_pMainWnd = m_previousMainWnd;
        app.SetStartupSwitches(m_previousSwitches);
        platform::SetCurrentThreadObject(m_previousThread);
    }

    static void StartedForAutomation(bool automation)
    {
        StartupSwitches switches;
        switches.automation = automation;
        apptest::TheApplication().SetStartupSwitches(switches);
    }

    CQuenryApp& app = apptest::TheApplication();

private:
    CWinThread* m_previousThread = nullptr;
    CWnd* m_previousMainWnd = nullptr;
    StartupSwitches m_previousSwitches;
};

// The loop ends the process through the shut-down, with the code WM_QUIT carried.
TEST_F(ApplicationLoop, WithoutAMainWindowTheLoopEndsAtOnceUnlessAnAutomationClientDrivesIt)
{
    // With no window and no quit the code is 0; started for automation, the loop goes on until the
    // posted WM_QUIT and exits with its code, 5.
    const struct {
        const char* name;
        bool automation;
        int quitCode;   // posted before the loop; -1: none
        int exitCode;
    } cases[] = {
        {"no window: ends at once", false, -1, 0},
        {"automation: waits for its quit", true, 5, 5},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const apptest::ChildEnd end = apptest::RunInChild([&] {
            StartedForAutomation(c.automation);
            if (c.quitCode >= 0)
                PostQuitMessage(c.quitCode);
            // The application is the interface thread's redraw queue while the loop runs.
            PostThreadMessageW(GetCurrentThreadId(), kTaskFinishedMessage, 0, 0);
            // The call runs once the loop handles the task message. If the redraw queue is not the
            // application by then, the child leaves with 9, a code neither case expects.
            apptest::QueueCallToThisThread([](ULONG_PTR) {
                if (GetCurrentRedrawQueue() != &apptest::TheApplication())
                    _exit(9);
            });
            apptest::TheApplication().Run();
        });
        ASSERT_TRUE(end.exited);
        EXPECT_EQ(end.exitCode, c.exitCode) << end.errorOutput;
    }
}

TEST_F(ApplicationLoop, TheTaskMessageRunsTheCallsQueuedToTheInterfaceThread)
{
    static int ran = 0;
    // The callback captures nothing, so the counter has to be static, and it is reset in case the
    // test runs again in the same process.
    ran = 0;
    ASSERT_TRUE(apptest::QueueCallToThisThread([](ULONG_PTR) { ++ran; }));
    ASSERT_TRUE(PostThreadMessageW(GetCurrentThreadId(), kTaskFinishedMessage, 0, 0));
    // One message, handled through the application's map; retrieving it waits for nothing.
    ASSERT_TRUE(app.PumpMessage());
    EXPECT_EQ(ran, 1);
}

TEST_F(ApplicationLoop, IdleCallsCountIdlePhases)
{
    const DWORD before = GetIdleCounter();
    // Three calls with rising counts are one idle phase and add 1 in total; a new call with 0
    // starts the next phase.
    app.OnIdle(0);
    app.OnIdle(1);
    app.OnIdle(2);
    EXPECT_EQ(GetIdleCounter(), before + 1);
    app.OnIdle(0);
    EXPECT_EQ(GetIdleCounter(), before + 2);
}

}
