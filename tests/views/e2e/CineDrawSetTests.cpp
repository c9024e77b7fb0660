// The draw thread's window set as playing views use it: every tick of a view adds its window
// again, and that must not cost a window its frame in the pass running beside the tick.
#include "tests/views/cinethreads/CineThreadsScene.h"

namespace cinethreadstest {
namespace {

using CineDrawSet = CineThreadsScene;

TEST_F(CineDrawSet, AWindowAddedAgainDuringAPassStillGetsItsFrame)
{
    auto thread = std::make_unique<CCineDrawThread>(&TestNow);
    ASSERT_TRUE(thread->CreateThread());
    StandInWindow first;
    StandInWindow second;
    ASSERT_NE(first.Handle(), nullptr);
    ASSERT_NE(second.Handle(), nullptr);
    // While a window is being sent to, both views tick and add their windows again, which are
    // in the set already: the set does not change, so the pass goes on to the other window.
    const auto tickBoth = [&] {
        thread->AddView(first.Window());
        thread->AddView(second.Window());
    };
    first.duringSend = tickBoth;
    second.duringSend = tickBoth;
    thread->AddView(first.Window());
    thread->AddView(second.Window());

    for (int pass = 1; pass <= 3; ++pass) {
        SCOPED_TRACE(pass);
        g_now += kCineTickMilliseconds;
        ASSERT_TRUE(thread->PostThreadMessageW(kCineMessage, 0, 0));
        ASSERT_TRUE(FlushServing(*thread));
        EXPECT_EQ(first.sends.load(), pass);
        EXPECT_EQ(second.sends.load(), pass);
    }
    thread->Quit();
}

}
}
