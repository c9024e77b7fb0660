// The hand-over of frames between a thread that steps the view, as the cine thread does, and the
// view's own thread, which shows them: the two meet on semaphores with timeouts, and the frames
// arrive in order.
#include "tests/views/cine/CineScene.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <semaphore>
#include <thread>

namespace cinetest {
namespace {

using CineHandOver = CineScene;

constexpr auto kMeetingTimeout = std::chrono::seconds(20);

TEST_F(CineHandOver, FramesComputedOnAnotherThreadAreShownInOrder)
{
    ASSERT_TRUE(ShowPhantom());
    view->SetCineSpeed(100);
    g_clock = 0;
    view->PlayCineForward(false);
    ASSERT_TRUE(view->IsCineRunning());

    std::binary_semaphore tick{0};
    std::binary_semaphore ticked{0};
    std::atomic<bool> done{false};
    std::atomic<int> prepared{0};
    CImageView* stepped = view.get();
    std::thread cineThread([&] {
        while (tick.try_acquire_for(kMeetingTimeout) && !done.load()) {
            stepped->OnCineTick();
            if (stepped->GetCineState().preparedFrame.load() != nullptr)
                ++prepared;
            ticked.release();
        }
    });
    bool met = true;
    for (int k = 1; k <= 6 && met; ++k) {
        SCOPED_TRACE("tick " + std::to_string(k));
        g_clock = static_cast<std::uint32_t>(100 * k);
        tick.release();
        met = ticked.try_acquire_for(kMeetingTimeout);
        ASSERT_TRUE(met) << "the stepping thread did not answer";
        // The view's thread asks while the other side may step again: only the slot is shared.
        EXPECT_TRUE(view->IsCinePlaying());
        EXPECT_EQ((view->OnCineFrameMessage(0, 0)), 0);
        EXPECT_EQ(view->GetCineFrame(), k % 4);
        EXPECT_LE(std::abs(CentreGrey() - GreyOfFrame(k % 4)), 1);
    }
    done = true;
    tick.release();
    cineThread.join();
    EXPECT_EQ(prepared.load(), 6);
    EXPECT_EQ(view->GetCineState().preparedFrame.load(), nullptr);
}

}
}
