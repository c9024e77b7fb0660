// The indicators' clock: where its hidden window is made (under the thread's main window, or
// message-only on a thread without one, where indicators must still turn), how each tick sets the
// clients' frames and calls their redraw callbacks, and when the timer stops and starts again.
// Each case runs on a thread of its own, so that it gets a timer of its own; ticks are sent as
// the timer's messages.
#include "ui/dialogs/animate/Animation.h"

#include "platform/controls/ControlClasses.h"
#include "platform/controls/DialogFunctions.h"
#include "platform/mfc/core/CWinThread.h"
#include "platform/mfc/core/CWnd.h"
#include "platform/window/MessageFunctions.h"
#include "platform/window/Messages.h"
#include "platform/window/InputFunctions.h"
#include "platform/window/WindowFunctions.h"
#include "platform/window/WindowGeometry.h"
#include "tests/HeadlessScreen.h"
#include "ui/dialogs/animate/Bitmap.h"
#include "ui/dialogs/animate/Timer.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace animationtests {
namespace {

using Animate::Animation;
using Animate::Bitmap;
using Animate::CWaiting;
using Animate::Timer;
using utility::intrusive_ptr;

// A waiting wheel that records the frame of every redraw it was asked for.
struct RecordingWheel {
    std::vector<int> frames;
    intrusive_ptr<Bitmap> bitmap;
    // Runs in the redraw callback, after the frame was recorded.
    std::function<void()> onRedraw;

    RecordingWheel()
    {
        bitmap = new CWaiting([this] {
            frames.push_back(bitmap->GetFrame());
            if (onRedraw)
                onRedraw();
        });
    }
};

// The thread's timer message, as the queue hands it to the timer window.
void SendTick()
{
    const HWND window = Timer::ForThisThread().GetWindowHandle();
    ASSERT_NE(window, nullptr);
    SendMessageW(window, WM_TIMER, Timer::kTimerId, 0);
}

void SendTicks(int count)
{
    for (int tick = 0; tick < count; ++tick)
        SendTick();
}

// Whether the window still had the clock's timer: KillTimer finds none once it was stopped.
bool HadTimer(HWND window)
{
    return KillTimer(window, Timer::kTimerId) != FALSE;
}

// Runs `body` on a new thread and waits for it; the thread's timer ends with it.
void RunOnOwnThread(const std::function<void()>& body)
{
    std::thread thread(body);
    thread.join();
}

class AnimationClock : public ::testing::Test {
protected:
    void SetUp() override
    {
        platform::RegisterControlClasses();
        m_screen = qvtest::UseHeadlessScreen();
    }
    void TearDown() override { qvtest::UseStandardHeadlessDisplay(); }

private:
    std::shared_ptr<platform::DisplayHeadless> m_screen;
};

// An interface thread's object with a main window, for the time of a case on that thread.
class ThreadWithMainWindow {
public:
    ThreadWithMainWindow()
    {
        platform::SetCurrentThreadObject(&m_thread);
        m_main.CreateEx(0, nullptr, L"main", WS_POPUP | WS_VISIBLE, 100, 100, 300, 200, nullptr, nullptr);
        m_thread.m_pMainWnd = &m_main;
    }
    ~ThreadWithMainWindow()
    {
        m_thread.m_pMainWnd = nullptr;
        if (m_main.GetSafeHwnd() != nullptr)
            m_main.DestroyWindow();
        platform::SetCurrentThreadObject(nullptr);
    }
    ThreadWithMainWindow(const ThreadWithMainWindow&) = delete;
    ThreadWithMainWindow& operator=(const ThreadWithMainWindow&) = delete;

    CWnd& Main() { return m_main; }

private:
    CWinThread m_thread;
    CWnd m_main;
};

TEST_F(AnimationClock, TurnsTheWheelUnderTheMainWindowOrWithoutOne)
{
    struct Case {
        const char* name;
        bool mainWindow;
    };
    const Case cases[] = {
        {"interface thread", true},
        // A child needs a parent: without a main window the clock has a message-only window.
        {"thread without main window", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RunOnOwnThread([&c] {
            std::unique_ptr<ThreadWithMainWindow> thread;
            if (c.mainWindow)
                thread = std::make_unique<ThreadWithMainWindow>();
            RecordingWheel wheel;
            const intrusive_ptr<Animation> animation = new Animation();
            animation->AddClient(wheel.bitmap);
            EXPECT_TRUE(wheel.bitmap->IsAnimated());

            const HWND window = Timer::ForThisThread().GetWindowHandle();
            ASSERT_NE(window, nullptr);
            EXPECT_TRUE(Timer::ForThisThread().IsRunning());
            EXPECT_FALSE(IsWindowVisible(window));
            RECT rect{};
            GetWindowRect(window, &rect);
            if (c.mainWindow) {
                EXPECT_EQ(GetParent(window), thread->Main().GetSafeHwnd());
                EXPECT_EQ(GetDlgCtrlID(window), static_cast<int>(Timer::kWindowId));
                // 20 x 20 at the main window's client origin.
                POINT origin{0, 0};
                ClientToScreen(thread->Main().GetSafeHwnd(), &origin);
                EXPECT_EQ(rect.left, origin.x);
                EXPECT_EQ(rect.top, origin.y);
                EXPECT_EQ(rect.right - rect.left, 20);
                EXPECT_EQ(rect.bottom - rect.top, 20);
            } else {
                EXPECT_EQ(GetParent(window), nullptr);
                // Message-only windows have no place on the screen.
                EXPECT_EQ(rect.right - rect.left, 0);
                EXPECT_EQ(rect.bottom - rect.top, 0);
            }

            SendTicks(3);
            EXPECT_EQ(wheel.frames, (std::vector<int>{1, 2, 3}));
            animation->RemoveClient(*wheel.bitmap);
        });
    }
}

TEST_F(AnimationClock, RemovingTheLastClientStopsTheTimerAtTheNextTick)
{
    RunOnOwnThread([] {
        RecordingWheel first;
        RecordingWheel second;
        const intrusive_ptr<Animation> animation = new Animation();
        animation->AddClient(first.bitmap);
        animation->AddClient(second.bitmap);
        SendTick();
        const HWND window = Timer::ForThisThread().GetWindowHandle();

        // One client gone: the other goes on turning and the clock keeps running.
        animation->RemoveClient(*first.bitmap);
        EXPECT_FALSE(first.bitmap->IsAnimated());
        EXPECT_TRUE(animation->HasClients());
        SendTick();
        EXPECT_EQ(first.frames, (std::vector<int>{1}));
        EXPECT_EQ(second.frames, (std::vector<int>{1, 2}));
        EXPECT_TRUE(Timer::ForThisThread().IsRunning());

        animation->RemoveClient(*second.bitmap);
        EXPECT_FALSE(animation->HasClients());
        SendTick();
        EXPECT_EQ(second.frames, (std::vector<int>{1, 2}));
        EXPECT_FALSE(Timer::ForThisThread().IsRunning());
        EXPECT_EQ(Timer::ForThisThread().GetCount(), 0u);
        EXPECT_FALSE(HadTimer(window));
        // The animation was let go by the timer: only this test holds it now.
        EXPECT_EQ(animation->use_count(), 1);
    });
}

TEST_F(AnimationClock, ClientRemovedInItsOwnRedrawIsLetGo)
{
    RunOnOwnThread([] {
        RecordingWheel wheel;
        const intrusive_ptr<Animation> animation = new Animation();
        wheel.onRedraw = [&] { animation->RemoveClient(*wheel.bitmap); };
        animation->AddClient(wheel.bitmap);
        SendTicks(3);
        EXPECT_EQ(wheel.frames, (std::vector<int>{1}));
        EXPECT_FALSE(Timer::ForThisThread().IsRunning());
        // Only the test holds the wheel now.
        EXPECT_EQ(wheel.bitmap->use_count(), 1);
    });
}

TEST_F(AnimationClock, EachAnimationCountsFromItsFirstClient)
{
    RunOnOwnThread([] {
        RecordingWheel early;
        RecordingWheel late;
        RecordingWheel again;
        const intrusive_ptr<Animation> first = new Animation();
        const intrusive_ptr<Animation> second = new Animation();
        first->AddClient(early.bitmap);
        SendTicks(2);
        second->AddClient(late.bitmap);
        SendTicks(2);
        EXPECT_EQ(early.frames, (std::vector<int>{1, 2, 3, 4}));
        EXPECT_EQ(late.frames, (std::vector<int>{1, 2}));

        // Emptied and filled again before a tick let it go: the animation starts over.
        second->RemoveClient(*late.bitmap);
        second->AddClient(again.bitmap);
        SendTick();
        EXPECT_EQ(late.frames, (std::vector<int>{1, 2}));
        EXPECT_EQ(again.frames, (std::vector<int>{1}));
        EXPECT_EQ(early.frames.back(), 5);

        first->RemoveClient(*early.bitmap);
        second->RemoveClient(*again.bitmap);
    });
}

TEST_F(AnimationClock, StartsAgainAfterStoppingAndAfterItsWindowWent)
{
    RunOnOwnThread([] {
        ThreadWithMainWindow thread;
        RecordingWheel wheel;
        const intrusive_ptr<Animation> animation = new Animation();
        animation->AddClient(wheel.bitmap);
        SendTicks(2);
        animation->RemoveClient(*wheel.bitmap);
        SendTick();
        ASSERT_FALSE(Timer::ForThisThread().IsRunning());

        // Stopped: the count starts from the beginning.
        animation->AddClient(wheel.bitmap);
        EXPECT_TRUE(Timer::ForThisThread().IsRunning());
        SendTicks(2);
        EXPECT_EQ(wheel.frames, (std::vector<int>{1, 2, 1, 2}));

        // The clock's window goes with the main window; the next registration makes it again.
        animation->RemoveClient(*wheel.bitmap);
        thread.Main().DestroyWindow();
        EXPECT_EQ(Timer::ForThisThread().GetWindowHandle(), nullptr);
        animation->AddClient(wheel.bitmap);
        const HWND window = Timer::ForThisThread().GetWindowHandle();
        ASSERT_NE(window, nullptr);
        EXPECT_TRUE(Timer::ForThisThread().IsRunning());
        EXPECT_TRUE(HadTimer(window));
        animation->RemoveClient(*wheel.bitmap);
    });
}

}
}
