// The stored-thumbnail writer: an image queued once and a cancelled one dropped, the stored
// thumbnails of an image whose object defers them, nothing queued once stopped, the window's
// destroy handler joining the writer's thread, and the writes of a completion on a loader thread
// left to this thread. The tests meet the writer on the wake it gives its waiters, never on its
// own.
#include "tests/thumbnails/planning/PlanningScene.h"

#include "tests/studies/LoaderTestSupport.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

namespace planningtest {
namespace {

using ThumbnailWriter = PlanningScene;

std::vector<ImagePtr> Queued(CThumbnailPaletteWnd& palette)
{
    std::lock_guard guard(palette.m_writerMutex);
    return {palette.m_writerQueue.begin(), palette.m_writerQueue.end()};
}

// False when the writer has not made the stored thumbnails of `count` images within 20 seconds.
[[nodiscard]] bool WaitForWrites(CThumbnailPaletteWnd& palette, std::uint64_t count)
{
    std::unique_lock lock(palette.m_writerMutex);
    return palette.m_writtenWake.wait_for(lock, std::chrono::seconds(20),
                                          [&] { return palette.m_imagesWritten >= count; });
}

std::vector<ImagePtr> LeftForTheWriter(CThumbnailPaletteWnd& palette)
{
    std::lock_guard guard(palette.m_planLock);
    return palette.m_writesAfterPlanLock;
}

// The image's own object loaded on a thread of its own (as the loader's workers do), with the
// image as the current object task's: the completion hands the image on for its stored
// thumbnails.
void CompleteImageObjectOnAnotherThread(CThumbnailPaletteWnd& palette, const ImagePtr& image)
{
    {
        std::lock_guard guard(palette.m_planLock);
        palette.m_currentObjectTask.m_image = image;
    }
    std::thread([&palette] { palette.OnImageObjectLoaded(std::make_shared<std::atomic<bool>>(false)); }).join();
}

// A thread standing in for the writer keeps the queue as the palette leaves it.
TEST_F(ThumbnailWriter, AnImageIsQueuedOnceAndACancelledOneIsDropped)
{
    loadertest::Gate held;
    palette->m_writerThread = std::thread([&held] { held.Pass(); });
    const ImagePtr first = images[0];
    const ImagePtr second = images[1];
    palette->QueueThumbnailWrite(first);
    palette->QueueThumbnailWrite(second);
    palette->QueueThumbnailWrite(first);
    EXPECT_EQ(Queued(*palette), (std::vector<ImagePtr>{first, second}));
    palette->CancelThumbnailWrite(first);
    palette->CancelThumbnailWrite(images[2]);
    EXPECT_EQ(Queued(*palette), (std::vector<ImagePtr>{second}));
    EXPECT_EQ(palette->m_writerIndex.size(), 1u);

    held.Open();
    palette->StopThumbnailWriter();
    EXPECT_FALSE(palette->m_writerThread.joinable());
    palette->QueueThumbnailWrite(first);
    EXPECT_EQ(Queued(*palette), (std::vector<ImagePtr>{second})) << "nothing is queued once stopped";
    palette->StopPlannedLoading();
    EXPECT_TRUE(Queued(*palette).empty());
}

TEST_F(ThumbnailWriter, TheWriterMakesTheDeferredStoredThumbnails)
{
    const ImagePtr image = images[0];
    StoredOf(image).SetDeferredThumbnails(true);
    ASSERT_EQ(CThumbItemInfo(image).GetLoadStatus(), 1) << "the cell waits for its stored thumbnail";
    palette->QueueThumbnailWrite(image);
    ASSERT_TRUE(palette->m_writerThread.joinable());
    ASSERT_TRUE(WaitForWrites(*palette, 1));
    EXPECT_EQ(CThumbItemInfo(image).GetLoadStatus(), 0);
    EXPECT_EQ(StoredOf(image).GetThumbnailCount(), 1u);
}

// A writer that ends only once it has seen the stop: the destroy handler must wait for its end.
TEST_F(ThumbnailWriter, TheDestroyHandlerJoinsTheWriter)
{
    std::atomic<bool> ended{false};
    palette->m_writerThread = std::thread([this, &ended] {
        {
            std::unique_lock lock(palette->m_writerMutex);
            palette->m_writerWake.wait(lock, [this] { return palette->m_writerStop.load(); });
        }
        ended = true;
    });
    palette->DestroyWindow();
    EXPECT_TRUE(palette->m_writerStop);
    EXPECT_TRUE(ended) << "the writer was joined, not left running";
    EXPECT_FALSE(palette->m_writerThread.joinable());
}

// An object read on demand whose thumbnails are deferred: the planning hands its image to the
// writer once the image's own object has loaded.
TEST_F(ThumbnailWriter, AnImageLoadedOnDemandIsHandedToTheWriter)
{
    const ImagePtr image = images[0];
    StoredOf(image).SetDeferredThumbnails(true);
    StoredOf(image).SetOnDemandLoadStatus(OnDemandLoadStatus::Waiting);
    const blocklayouttest::GridPtr grid = SeriesGrid(0);
    SetItems(grid, {CThumbItemInfo(image), WaveformItem(Waiting())});
    Plan(grid, 0);
    Plan(grid, 1);
    ASSERT_TRUE(loader->WaitForLoads(1)) << "the waveform's object after the image's";
    ASSERT_EQ(StoredOf(image).GetOnDemandLoadStatus(), OnDemandLoadStatus::Loaded);
    ASSERT_TRUE(WaitForWrites(*palette, 1));
    EXPECT_EQ(CThumbItemInfo(image).GetLoadStatus(), 0) << "the writer made the stored thumbnail";
    // Counted once the writer has done all it will: any dispatch still posted has run, and the
    // writer was joined.
    qvtest::DrainQueue();
    palette->StopThumbnailWriter();
    EXPECT_EQ(palette->m_imagesWritten + Queued(*palette).size(), 1u) << "written once and not queued again";
    EXPECT_EQ(StoredOf(image).GetThumbnailCount(), 1u) << "once";
}

// A completion on a loader thread starts no writer and queues nothing: once it leaves the planning
// lock it must not touch a palette that a cancel may free meanwhile. The dispatch it posted queues
// the image on this thread.
TEST_F(ThumbnailWriter, AnImageLoadedOnAnotherThreadIsQueuedByThePostedDispatch)
{
    const ImagePtr image = images[0];
    StoredOf(image).SetDeferredThumbnails(true);
    palette->DispatchPlannedTasks(); // Gives the completions the window to post to.
    CompleteImageObjectOnAnotherThread(*palette, image);
    EXPECT_FALSE(palette->m_writerThread.joinable()) << "no writer started on the loader's thread";
    EXPECT_TRUE(Queued(*palette).empty());
    EXPECT_EQ(LeftForTheWriter(*palette), std::vector<ImagePtr>{image});
    {
        std::lock_guard guard(palette->m_planLock);
        EXPECT_TRUE(palette->m_dispatchPosted);
    }

    qvtest::DrainQueue();
    EXPECT_TRUE(LeftForTheWriter(*palette).empty());
    ASSERT_TRUE(palette->m_writerThread.joinable()) << "the posted dispatch started the writer";
    ASSERT_TRUE(WaitForWrites(*palette, 1));
    EXPECT_EQ(CThumbItemInfo(image).GetLoadStatus(), 0);
}

// The palette closes before the posted dispatch arrives: cancel-all drops what the completion
// left, the dispatch that comes later finds nothing, and no writer is started.
TEST_F(ThumbnailWriter, TheCancelAllDropsTheWritesACompletionLeft)
{
    const ImagePtr image = images[0];
    StoredOf(image).SetDeferredThumbnails(true);
    palette->DispatchPlannedTasks();
    CompleteImageObjectOnAnotherThread(*palette, image);
    ASSERT_EQ(LeftForTheWriter(*palette), std::vector<ImagePtr>{image});

    palette->CancelAllPlannedLoading();
    EXPECT_TRUE(LeftForTheWriter(*palette).empty());
    {
        std::lock_guard guard(palette->m_planLock);
        EXPECT_FALSE(palette->m_dispatchPosted) << "the next completion may post again";
    }
    qvtest::DrainQueue();
    EXPECT_FALSE(palette->m_writerThread.joinable());
    EXPECT_TRUE(Queued(*palette).empty());
    EXPECT_EQ(CThumbItemInfo(image).GetLoadStatus(), 1) << "its stored thumbnail is still missing";
}
}
}
