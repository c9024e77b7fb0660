// The process-wide cache of rendered texts: trimmed to 1024 texts by dropping those released
// longest ago, never a text in use, and one bitmap per text when several threads render it.
#include "tests/views/drawers/DrawerTestSupport.h"

#include <gtest/gtest.h>

#include <latch>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace drawertest {
namespace {

// The drawer's bitmap, rendered by painting it once; null when it has none.
HBITMAP RenderedBitmapOf(TestTextDrawer& drawer, PixelTarget& target)
{
    RECT size{};
    drawer.GetSize(size, &target.dc);
    drawer.DrawAt(&target.dc, size);
    return drawer.GetSharedText() != nullptr ? drawer.GetSharedText()->bitmap.Get() : nullptr;
}

bool Exists(HBITMAP bitmap)
{
    return GetObjectType(bitmap) == OBJ_BITMAP;
}

TEST(SharedTextCache, ReleasedTextsBeyond1024GoOldestFirstAndTextsInUseStay)
{
    TextSettingsScope settings;
    constexpr int kTexts = 1100;
    constexpr int kInUse = 5;
    PixelTarget target(300, 40);
    std::vector<std::unique_ptr<TestTextDrawer>> drawers;
    std::vector<HBITMAP> bitmaps;
    for (int i = 0; i < kTexts; ++i) {
        drawers.push_back(std::make_unique<TestTextDrawer>(L"text number " + std::to_wstring(i)));
        bitmaps.push_back(RenderedBitmapOf(*drawers.back(), target));
        ASSERT_NE(bitmaps.back(), nullptr) << i;
    }
    // The first few stay in use; the others are released in order.
    for (int i = kInUse; i < kTexts; ++i)
        drawers[static_cast<std::size_t>(i)].reset();

    constexpr int kDropped = kTexts - 1024;
    int alive = 0;
    for (int i = 0; i < kTexts; ++i) {
        SCOPED_TRACE(i);
        const bool dropped = i >= kInUse && i < kInUse + kDropped;
        EXPECT_EQ(Exists(bitmaps[static_cast<std::size_t>(i)]), !dropped);
        alive += Exists(bitmaps[static_cast<std::size_t>(i)]) ? 1 : 0;
    }
    EXPECT_EQ(alive, 1024);

    // A kept text is found again with its bitmap; the texts in use are released idle, and a
    // flush deletes every bitmap.
    auto again = std::make_unique<TestTextDrawer>(L"text number " + std::to_wstring(kTexts - 1));
    EXPECT_EQ(RenderedBitmapOf(*again, target), bitmaps.back());
    again.reset();
    drawers.clear();
    EXPECT_TRUE(Exists(bitmaps.front()));
    views::CTextDrawer::FlushSharedTexts();
    for (const HBITMAP bitmap : bitmaps)
        EXPECT_FALSE(Exists(bitmap));
}

TEST(SharedTextCache, EightThreadsRenderingTheSameTextsKeepOneBitmapEachAndLeakNoHandle)
{
    TextSettingsScope settings;
    constexpr int kThreads = 8;
    constexpr int kKeys = 50;
    {
        // Whatever the drawing makes once per process (stock objects) is made before counting.
        PixelTarget warm(300, 40);
        TestTextDrawer drawer(L"warming up");
        RenderedBitmapOf(drawer, warm);
    }
    views::CTextDrawer::FlushSharedTexts();
    const DWORD handlesBefore = GetGuiResources(nullptr, GR_GDIOBJECTS);
    std::vector<std::vector<HBITMAP>> seen(kThreads, std::vector<HBITMAP>(kKeys, nullptr));
    std::latch start(kThreads);
    std::latch rendered(kThreads);
    std::latch release(1);
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t) {
        threads.emplace_back([&, t] {
            // A thread's first drawer gives the thread's font cache its font, which makes every
            // shared bitmap stale: the drawers are made before any thread renders.
            std::vector<std::unique_ptr<TestTextDrawer>> drawers;
            for (int k = 0; k < kKeys; ++k)
                drawers.push_back(std::make_unique<TestTextDrawer>(L"threaded key " + std::to_wstring(k)));
            {
                PixelTarget target(300, 40);
                start.arrive_and_wait();
                for (int k = 0; k < kKeys; ++k)
                    seen[static_cast<std::size_t>(t)][static_cast<std::size_t>(k)] =
                        RenderedBitmapOf(*drawers[static_cast<std::size_t>(k)], target);
            }
            rendered.count_down();
            // Every thread still holds its drawers while the bitmaps are compared.
            release.wait();
            drawers.clear();
        });
    }
    rendered.wait();
    for (int k = 0; k < kKeys; ++k) {
        SCOPED_TRACE(k);
        ASSERT_NE(seen[0][static_cast<std::size_t>(k)], nullptr);
        for (int t = 1; t < kThreads; ++t)
            EXPECT_EQ(seen[static_cast<std::size_t>(t)][static_cast<std::size_t>(k)],
                      seen[0][static_cast<std::size_t>(k)]);
    }
    release.count_down();
    for (std::thread& thread : threads)
        thread.join();
    // The threads' font caches went with the threads; the bitmaps go with the flush.
    views::CTextDrawer::FlushSharedTexts();
    EXPECT_EQ(GetGuiResources(nullptr, GR_GDIOBJECTS), handlesBefore);
}

}
}
