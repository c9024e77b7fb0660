#pragma once
// The process-wide caption cache as a test finds it: empty, its settings stamps matching the
// default caption colour and style, and its clock one the test moves by hand. Everything goes
// back to the real clock and the default settings when the test ends.
#include "settings/DynamicTextFonts.h"
#include "settings/DynamicTexts.h"
#include "settings/SettingsCache.h"
#include "thumbnails/model/BitsCacheClock.h"
#include "thumbnails/model/ThumbsBitsCache.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstddef>
#include <memory>
#include <string>

namespace cachetest {

using Thumbs::BitsCache;
using namespace std::chrono_literals;

// The hand-moved clock. Only the test's own thread moves it, and only while no other thread
// reads it.
struct ManualClock {
    static inline std::chrono::steady_clock::time_point now = std::chrono::steady_clock::time_point(1h);
    static std::chrono::steady_clock::time_point Now() noexcept { return now; }
};

inline constexpr Settings::Colour kDefaultCaptionColour = 0xFFFFFF;

inline void StoreDefaultCaptionSettings()
{
    Settings::SetDynamicTextFontColor(kDefaultCaptionColour);
    EXPECT_TRUE(Settings::SetDynamicTextStyle(0));
}

// A rectangle of `width` x `height` away from the origin, so that only its size can make a key.
inline RECT CaptionRect(int width, int height)
{
    return RECT{7, 11, 7 + width, 11 + height};
}

// Bytes told apart by their address; `size` of them, each `fill`.
inline BitsCache::Bits Bytes(std::size_t size = 16, unsigned char fill = 0)
{
    auto bytes = std::make_shared<std::byte[]>(size);
    for (std::size_t i = 0; i < size; ++i)
        bytes[i] = std::byte{fill};
    return bytes;
}

class CaptionCacheScope : public ::testing::Test {
protected:
    void SetUp() override
    {
        Thumbs::detail::SetBitsCacheClock(&ManualClock::Now);
        ManualClock::now = std::chrono::steady_clock::time_point(1h);
        StoreDefaultCaptionSettings();
        // A find notes the settings an earlier test of this process may have left different.
        (void)cache.Find(L"", RECT{});
        cache.Clear();
    }
    void TearDown() override
    {
        cache.Clear();
        Thumbs::detail::SetBitsCacheClock(nullptr);
        StoreDefaultCaptionSettings();
        Settings::ResetCache();
    }

    static void Advance(std::chrono::steady_clock::duration step) { ManualClock::now += step; }

    BitsCache& cache = BitsCache::Instance();
};

}
