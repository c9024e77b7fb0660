// The frames' thread hooks as the application installs them: once by each starting interface
// thread, through the registered frame services, and removed when the thread ends.
#include "frames/generic/CGenericFrameWnd.h"
#include "platform/window/WindowClass.h"
#include "platform/window/WindowFunctions.h"
#include "platform/window/WindowTree.h"
#include "tests/frames/FrameThreads.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

namespace frame_thread_hooks_tests {

using framestest::TestFrame;

class FrameThreadHooks : public framestest::FrameThreadTest {
protected:
    void SetUp() override
    {
        FrameThreadTest::SetUp();
        frames::RegisterFrameServices();
    }
};

// The owner a new top-level window of the calling thread gets at creation.
HWND OwnerOfANewPopup()
{
    WNDCLASSW windowClass{};
    windowClass.lpfnWndProc = &DefWindowProcW;
    windowClass.lpszClassName = L"FrameTestsHookedPopup";
    RegisterClassW(&windowClass);
    const HWND popup =
        CreateWindowExW(0, windowClass.lpszClassName, L"", WS_POPUP, 0, 0, 40, 30, nullptr, nullptr, nullptr, nullptr);
    const HWND owner = GetWindow(popup, GW_OWNER);
    DestroyWindow(popup);
    return owner;
}

TEST_F(FrameThreadHooks, AStartingInterfaceThreadInstallsThemOnceAndItsEndRemovesThem)
{
    TestFrame* frame = StartFrameThread();
    ASSERT_NE(frame, nullptr);
    EXPECT_EQ(m_fakes.log.viewHooksInstalled, std::vector<bool>{true});

    // The window hook of the thread is in place: a new popup there belongs to the frame, whose
    // own working area is the last one it lists.
    HWND owner = nullptr;
    ASSERT_TRUE(frame->RunInFrameThread([&owner] { owner = OwnerOfANewPopup(); }, false));
    EXPECT_EQ(owner, frame->GetSafeHwnd());
    // The test's own thread never installed them.
    EXPECT_EQ(OwnerOfANewPopup(), nullptr);

    for (framestest::CFrameGuiThread* thread : std::exchange(m_threads, {}))
        StopGuiThread(thread, false);
    EXPECT_EQ(m_fakes.log.viewHooksInstalled, (std::vector<bool>{true, false}));
}

}
