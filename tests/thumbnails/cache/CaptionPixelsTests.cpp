// The caption pixels a grid blends over a cell: rendered once and cached, copied from the cache
// afterwards, and neither rendered nor asked of the cache when the caption's bitmap cannot have
// the rectangle's size.
#include "tests/thumbnails/cache/CaptionCacheScope.h"

#include "platform/base/LastError.h"
#include "platform/gdi/DeviceContextFunctions.h"
#include "thumbnails/model/CachedBitmap.h"
#include "thumbnails/model/CaptionPixels.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <functional>

namespace cachetest {
namespace {

using Thumbs::CachedBitmap;
using Thumbs::PrepareCaptionPixels;

using CaptionPixels = CaptionCacheScope;

// Renders by filling the section with one value, and counts its calls; answers `drawn`.
struct FillRenderer {
    std::uint32_t value;
    int calls = 0;
    bool drawn = true;
    bool operator()(const CachedBitmap& bitmap)
    {
        ++calls;
        auto* pixels = static_cast<std::uint32_t*>(bitmap.GetBits());
        for (int i = 0; i < bitmap.GetWidth() * bitmap.GetHeight(); ++i)
            pixels[i] = value;
        return drawn;
    }
};

bool AllPixelsAre(const CachedBitmap& bitmap, std::uint32_t value)
{
    const auto* pixels = static_cast<const std::uint32_t*>(bitmap.GetBits());
    for (int i = 0; i < bitmap.GetWidth() * bitmap.GetHeight(); ++i)
        if (pixels[i] != value)
            return false;
    return true;
}

TEST_F(CaptionPixels, AMissIsRenderedAndCachedAndAHitIsCopiedWithoutRendering)
{
    const RECT rect = CaptionRect(20, 6);
    CachedBitmap bitmap;
    FillRenderer render{0x80FF8040};
    ASSERT_TRUE(PrepareCaptionPixels(bitmap, nullptr, L"Series 1", rect, std::ref(render)));
    EXPECT_EQ(render.calls, 1);
    EXPECT_EQ(bitmap.GetWidth(), 20);
    EXPECT_EQ(bitmap.GetHeight(), 6);
    EXPECT_TRUE(AllPixelsAre(bitmap, 0x80FF8040));

    // The cache holds a copy: pixels drawn over the section later do not reach it.
    const BitsCache::Bits cached = cache.Find(L"Series 1", rect);
    ASSERT_NE(cached, nullptr);
    EXPECT_NE(static_cast<const void*>(cached.get()), bitmap.GetBits());
    std::memset(bitmap.GetBits(), 0, 20 * 6 * 4);

    CachedBitmap other;
    FillRenderer second{0x01020304};
    ASSERT_TRUE(PrepareCaptionPixels(other, nullptr, L"Series 1", rect, std::ref(second)));
    EXPECT_EQ(second.calls, 0);
    EXPECT_TRUE(AllPixelsAre(other, 0x80FF8040));

    // Another caption in the same bitmap is rendered anew.
    ASSERT_TRUE(PrepareCaptionPixels(other, nullptr, L"Series 2", rect, std::ref(second)));
    EXPECT_EQ(second.calls, 1);
    EXPECT_TRUE(AllPixelsAre(other, 0x01020304));
    EXPECT_EQ(cache.GetCount(), 2u);
}

// A caption whose rendering failed is not drawn and not kept: the next draw renders it again.
TEST_F(CaptionPixels, ACaptionThatCouldNotBeRenderedIsNotCached)
{
    const RECT rect = CaptionRect(20, 6);
    CachedBitmap bitmap;
    FillRenderer failing{0x80FF8040, 0, false};
    EXPECT_FALSE(PrepareCaptionPixels(bitmap, nullptr, L"Series 1", rect, std::ref(failing)));
    EXPECT_EQ(failing.calls, 1);
    EXPECT_EQ(cache.Find(L"Series 1", rect), nullptr);
    EXPECT_EQ(cache.GetCount(), 0u);

    FillRenderer render{0x01020304};
    EXPECT_TRUE(PrepareCaptionPixels(bitmap, nullptr, L"Series 1", rect, std::ref(render)));
    EXPECT_EQ(render.calls, 1);
    EXPECT_TRUE(AllPixelsAre(bitmap, 0x01020304));
    EXPECT_NE(cache.Find(L"Series 1", rect), nullptr);
}

// Without a bitmap of the rectangle's size the caption's pixels would be copied past the end of a
// smaller section or rendered into one of another size; the caption is skipped instead. A cache
// it does not ask keeps even the entries that a changed caption colour would have dropped.
TEST_F(CaptionPixels, NoBitmapOfTheRectanglesSizeMeansNoCaptionAndAnUntouchedCache)
{
    HDC gone = CreateCompatibleDC(nullptr);
    ASSERT_NE(gone, nullptr);
    ASSERT_TRUE(DeleteDC(gone));
    struct Case {
        const char* what;
        HDC dc;
        RECT rect;
    };
    const Case cases[] = {
        {"a 3-pixel cell's caption without height", nullptr, RECT{1, 1, 2, 1}},
        {"a caption without width", nullptr, RECT{4, 0, 4, 12}},
        {"a section that cannot be made", gone, CaptionRect(20, 6)},
        {"a section too large", nullptr, CaptionRect(70000, 70000)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const BitsCache::Bits kept = Bytes();
        cache.Add(L"Series 1", c.rect, kept);
        cache.Add(L"Series 2", CaptionRect(20, 6), Bytes());
        Settings::SetDynamicTextFontColor(0x0000FF);

        CachedBitmap bitmap;
        ASSERT_TRUE(bitmap.Create(CaptionRect(8, 3), nullptr, 32));
        const HBITMAP held = bitmap.GetBitmap();
        FillRenderer render{0xFFFFFFFF};
        EXPECT_FALSE(PrepareCaptionPixels(bitmap, c.dc, L"Series 1", c.rect, std::ref(render)));
        EXPECT_EQ(render.calls, 0);
        EXPECT_EQ(bitmap.GetBitmap(), held);
        EXPECT_EQ(bitmap.GetWidth(), 8);
        EXPECT_EQ(cache.GetCount(), 2u);

        // The colour change is seen by the next find that is made.
        EXPECT_EQ(cache.Find(L"Series 1", c.rect), nullptr);
        StoreDefaultCaptionSettings();
        (void)cache.Find(L"", RECT{});
        cache.Clear();
    }
}

// A section of the caption's size made at another depth is kept by Create, but holds fewer bytes
// than a 32-bit caption: nothing is copied into it.
TEST_F(CaptionPixels, ASectionOfTheSizeAtAnotherDepthTakesNoCaption)
{
    CachedBitmap bitmap;
    ASSERT_TRUE(bitmap.Create(CaptionRect(20, 6), nullptr, 24));
    cache.Add(L"Series 1", CaptionRect(20, 6), Bytes());
    FillRenderer render{0xFFFFFFFF};
    EXPECT_FALSE(PrepareCaptionPixels(bitmap, nullptr, L"Series 1", CaptionRect(20, 6), std::ref(render)));
    EXPECT_EQ(render.calls, 0);
    EXPECT_EQ(bitmap.GetBitsPerPixel(), 24);
    cache.Clear();
}

// The rows with ink bound what a grid blends: the top-down rows holding any non-zero word, from a
// render and from a hit alike. A hit copies only those rows; a caption of zero words has none.
TEST_F(CaptionPixels, TheInkRowsAreThoseWithAnyNonZeroWord)
{
    constexpr int kWidth = 5;
    constexpr int kHeight = 8;
    const RECT rect = CaptionRect(kWidth, kHeight);
    // Top-down rows 2 and 4 hold ink, row 3 between them none; the section keeps its rows
    // bottom-up, so top-down row r is memory row kHeight - 1 - r. A lone alpha byte is ink too.
    const auto render = [&](const CachedBitmap& bitmap) {
        auto* pixels = static_cast<std::uint32_t*>(bitmap.GetBits());
        std::memset(pixels, 0, kWidth * kHeight * 4);
        pixels[(kHeight - 1 - 2) * kWidth + 4] = 0x00000001u;
        pixels[(kHeight - 1 - 4) * kWidth] = 0x01000000u;
        return true;
    };
    CachedBitmap bitmap;
    Thumbs::CaptionInkRows ink;
    ASSERT_TRUE(PrepareCaptionPixels(bitmap, nullptr, L"Series 1", rect, render, &ink));
    EXPECT_EQ(ink.first, 2);
    EXPECT_EQ(ink.last, 5);

    CachedBitmap other;
    ASSERT_TRUE(other.Create(rect, nullptr, 32));
    auto* pixels = static_cast<std::uint32_t*>(other.GetBits());
    std::fill(pixels, pixels + kWidth * kHeight, 0xDEADBEEFu);
    Thumbs::CaptionInkRows hit;
    FillRenderer unused{0xFFFFFFFF};
    ASSERT_TRUE(PrepareCaptionPixels(other, nullptr, L"Series 1", rect, std::ref(unused), &hit));
    EXPECT_EQ(unused.calls, 0);
    EXPECT_EQ(hit.first, 2);
    EXPECT_EQ(hit.last, 5);
    for (int row = 0; row < kHeight; ++row) {
        SCOPED_TRACE(row);
        const std::uint32_t* memoryRow = pixels + (kHeight - 1 - row) * kWidth;
        if (row < 2 || row >= 5) {
            EXPECT_EQ(memoryRow[0], 0xDEADBEEFu);
            continue;
        }
        EXPECT_EQ(memoryRow[0], row == 4 ? 0x01000000u : 0u);
        EXPECT_EQ(memoryRow[4], row == 2 ? 0x00000001u : 0u);
    }

    Thumbs::CaptionInkRows none{1, 1};
    FillRenderer blank{0};
    ASSERT_TRUE(PrepareCaptionPixels(bitmap, nullptr, L"Series 2", rect, std::ref(blank), &none));
    EXPECT_EQ(none.first, none.last);
    cache.Clear();
}
}
}
