// A synchronous call whose frame goes while the call waits on it: the window layer releases the
// caller, and the call reports that it did not run instead of waiting for it.
#include "frames/generic/CGenericFrameWnd.h"
#include "platform/threads/Synchronization.h"
#include "platform/window/MessageFunctions.h"
#include "tests/frames/FrameTestSupport.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <future>
#include <memory>
#include <thread>

namespace frame_calls_to_a_going_frame_tests {

using framestest::FrameTest;
using framestest::TestFrame;

// A frame object that outlives its window.
class KeptFrame : public TestFrame {
protected:
    void PostNcDestroy() override {}
};

class FrameCallsToAGoingFrame : public FrameTest {};

TEST_F(FrameCallsToAGoingFrame, ACallWhoseFrameGoesWhileItWaitsFailsAtOnce)
{
    std::unique_ptr<KeptFrame> frame;
    const HANDLE made = CreateEventW(nullptr, TRUE, FALSE, nullptr);
    ASSERT_NE(made, nullptr);
    std::atomic<bool> loaded{false};
    std::atomic<bool> sawTheCall{false};
    // The frame's thread makes the frame, waits until the call arrives, and without serving it
    // destroys the frame's window and ends.
    std::thread owner([&] {
        frame = std::make_unique<KeptFrame>();
        loaded = frame->LoadFrame(128, WS_OVERLAPPEDWINDOW) != FALSE;
        SetEvent(made);
        if (!loaded)
            return;
        sawTheCall = MsgWaitForMultipleObjects(0, nullptr, FALSE, 10000, QS_SENDMESSAGE) == WAIT_OBJECT_0;
        frame->DestroyWindow();
    });
    ASSERT_EQ(WaitForSingleObject(made, 10000), WAIT_OBJECT_0);
    CloseHandle(made);
    if (!loaded) {
        owner.join();
        FAIL() << "the frame could not be made";
    }

    std::atomic<bool> ran{false};
    auto call = std::async(std::launch::async, [&] { return frame->RunInFrameThread([&] { ran = true; }, false); });
    owner.join();
    EXPECT_TRUE(sawTheCall) << "the frame went before the call reached it";
    ASSERT_EQ(call.wait_for(std::chrono::seconds(10)), std::future_status::ready) << "the caller waits forever";
    EXPECT_FALSE(call.get());
    EXPECT_FALSE(ran);
}

}
