// The series selection button outlives neither its load nor its waiting picture: a load that
// completes on a loader thread after the button went touches only the block it shares with the
// button, and an animation step after the button went reaches nothing.
#include "browser/series/CSeriesSelectionCtrl.h"
#include "browser/series/SeriesLoadBlock.h"
#include "objectmodel/SeriesBase_C.h"
#include "tests/MenuScript.h"
#include "tests/browser/series/SeriesButtonScene.h"

#include <gtest/gtest.h>

#include <memory>
#include <thread>

namespace {

// A loader that queues nothing and keeps the callback record, as a worker holds it while it
// calls back.
struct HeldLoader {
    std::shared_ptr<OnDemandLoad::detail::Task::Callback> callback;
    int requests = 0;

    browser::SeriesLoadRequester Requester()
    {
        return [this](const browser::SeriesRef& series, OnDemandLoad::CompletionCallback done) {
            ++requests;
            callback = std::make_shared<OnDemandLoad::detail::Task::Callback>();
            callback->function = std::move(done);
            browser::SeriesLoadTask task;
            task.callback = callback;
            task.series = series;
            return task;
        };
    }
    // The completion on a thread of its own, as a loader worker runs it.
    void CompleteOnLoaderThread()
    {
        std::thread worker([record = callback] { record->function(); });
        worker.join();
    }
};

}

TEST(SeriesLoadBlock, OneLoadAtATimeClearedByItsCompletionAndIgnoredOnceDetached)
{
    const browser::SeriesRef series = odm::SeriesBase_C::Create(nullptr);
    HeldLoader loader;
    auto block = std::make_shared<browser::SeriesLoadBlock>();
    ASSERT_TRUE(block->Request(series, loader.Requester()));
    EXPECT_TRUE(block->IsPending());
    EXPECT_FALSE(block->Request(series, loader.Requester())) << "one load at a time";
    EXPECT_EQ(loader.requests, 1);
    loader.CompleteOnLoaderThread();
    EXPECT_FALSE(block->IsPending()) << "the completion clears the pending load";

    ASSERT_TRUE(block->Request(series, loader.Requester()));
    const browser::SeriesLoadTask detached = block->Detach();
    EXPECT_FALSE(detached.IsEmpty());
    ASSERT_TRUE(block->Request(series, loader.Requester())) << "a new load after the detach";
    std::thread late([record = detached.callback] { record->function(); });
    late.join();
    EXPECT_TRUE(block->IsPending()) << "the detached load's completion leaves the newer one";
    loader.CompleteOnLoaderThread();
    EXPECT_FALSE(block->IsPending());
}

// Under the sanitizer build a write into the destroyed button would be reported here.
TEST(SeriesLoadBlock, ALoadCompletedAfterItsOwnerWentTouchesOnlyTheBlock)
{
    const browser::SeriesRef series = odm::SeriesBase_C::Create(nullptr);
    HeldLoader loader;
    {
        auto block = std::make_shared<browser::SeriesLoadBlock>();
        ASSERT_TRUE(block->Request(series, loader.Requester()));
        // What the button's destructor does: the load is let go without waiting.
        const browser::SeriesLoadTask released = block->Detach();
    }
    ASSERT_TRUE(loader.callback);
    loader.CompleteOnLoaderThread();
    loader.callback.reset();
}

TEST(SeriesSelectionButton, AnAnimationStepAfterTheButtonWentReachesNothing)
{
    utility::intrusive_ptr<Animate::Bitmap> bitmap;
    {
        CSeriesSelectionCtrl button;
        bitmap = button.GetWaitingBitmap();
        ASSERT_TRUE(bitmap);
        EXPECT_EQ(button.GetWaitingBitmap(), bitmap) << "made once";
        EXPECT_TRUE(button.IsWaiting());
        EXPECT_TRUE(bitmap->IsAnimated()) << "a client of the animation";
    }
    EXPECT_FALSE(bitmap->IsAnimated()) << "removed from the animation before the button went";
    bitmap->Redraw();
}

namespace seriesbuttontest {

// A load the button asked the loader for while its menu was open is still running when the
// button goes: its worker is inside the placeholder's load, or already holds the completion
// callback. Either way the load ends on its worker afterwards, and the sanitizer build reports
// any write into the destroyed button. An animation step after that reaches nothing: the
// provider is not asked.
TEST_F(SeriesButtonScene, ALoadRunningWhenTheButtonGoesEndsOnItsWorkerAndLaterStepsReachNothing)
{
    DoeOpenStudies& studies = Open({""});
    const SeriesPtr scout = studies.Series("", 4);
    const SeriesPtr other = studies.Series("", 5);
    struct Case {
        const char* name;
        bool inCompletion; // else inside the load
    };
    const Case cases[] = {{"inside the load", false}, {"holding the completion", true}};
    int index = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (index++ > 0)
            MakeButton();
        browsertest::MakeLoading(other, "1.2.826.0.1.3680043.10.543.207.2" + std::to_string(index));
        Fill({scout, other}, scout);
        if (c.inCompletion)
            loader.HoldCompletions();
        qvtest::MenuScript script({[&](HWND) {
            SendAnimationStep();
            if (c.inCompletion) {
                loader.Permit();
                loader.WaitInCompletion();
            } else {
                loader.WaitForArrival();
            }
            qvtest::InjectKey(VK_ESCAPE);
        }});
        ClickButton();
        ASSERT_EQ(loader.Requested().back(), other);
        ASSERT_TRUE(button->HasPendingLoad());
        const utility::intrusive_ptr<Animate::Bitmap> bitmap = button->GetWaitingBitmap();
        ASSERT_TRUE(bitmap->IsAnimated());
        const int callsBefore = *providerCalls;
        ASSERT_GT(callsBefore, 0);

        DestroyButton();
        EXPECT_FALSE(bitmap->IsAnimated()) << "the picture left the animation with its button";
        if (c.inCompletion) {
            loader.ReleaseCompletions();
            loader.WaitForCompletion();
        } else {
            // Let go by its requester, the load ends without calling back.
            loader.Permit();
            loader.WaitForRunningTasks();
        }
        EXPECT_FALSE(other->HasVirtualImages()) << "the load ran to its end";

        SendAnimationStep();
        bitmap->Redraw();
        EXPECT_EQ(*providerCalls, callsBefore) << "no step reached the button";
    }
}

}
