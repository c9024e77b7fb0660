// The stored-thumbnail writer: an image queued once and a cancelled one dropped, the stored
// thumbnails of an image whose object defers them, nothing queued once stopped, and the window's
// destroy handler joining the writer's thread.
#include "tests/thumbnails/planning/PlanningScene.h"

#include "tests/studies/LoaderTestSupport.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

namespace planningtest {
namespace {

using ThumbnailWriter = PlanningScene;

std::vector<ImagePtr> Queued(CThumbnailPaletteWnd& palette)
{
    std::lock_guard guard(palette.m_writerMutex);
    return {palette.m_writerQueue.begin(), palette.m_writerQueue.end()};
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

TEST_F(ThumbnailWriter, TheWriterMakesTheDeferredStoredThumbnailsAndTheDestroyHandlerJoinsIt)
{
    const ImagePtr image = images[0];
    StoredOf(image).SetDeferredThumbnails(true);
    ASSERT_EQ(CThumbItemInfo(image).GetLoadStatus(), 1) << "the cell waits for its stored thumbnail";
    palette->QueueThumbnailWrite(image);
    ASSERT_TRUE(palette->m_writerThread.joinable());
    // The writer tells nobody; the stored thumbnail is what it leaves.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (CThumbItemInfo(image).GetLoadStatus() != 0 && std::chrono::steady_clock::now() < deadline)
        std::this_thread::yield();
    EXPECT_EQ(CThumbItemInfo(image).GetLoadStatus(), 0);

    palette->DestroyWindow();
    EXPECT_TRUE(palette->m_writerStop);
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
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (CThumbItemInfo(image).GetLoadStatus() != 0 && std::chrono::steady_clock::now() < deadline)
        std::this_thread::yield();
    EXPECT_EQ(CThumbItemInfo(image).GetLoadStatus(), 0) << "the writer made the stored thumbnail";
}

}
}
