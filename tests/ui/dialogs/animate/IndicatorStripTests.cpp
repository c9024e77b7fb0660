// The pictures of the indicators probed where their parts must be, at angles and radii worked
// out by hand from the wheel's geometry; the cache's recency; blending and the percentage.
#include "platform/gdi/Text.h"
#include "platform/mfc/core/CDC.h"
#include "tests/platform/mfc/DrawingTestSupport.h"
#include "tests/ui/dialogs/animate/IndicatorTestSupport.h"
#include "ui/dialogs/animate/Bitmap.h"
#include "ui/dialogs/animate/BitmapsCache.h"
#include "ui/dialogs/animate/StripGenerators.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <numbers>
#include <thread>
#include <vector>

namespace indicatortest {

namespace {

// A 60 x 60 wheel of 12 frames: smaller side 60, ring radius 20, hole radius 14; segment j runs
// from 30j - 3 to 30j + 21 degrees (clockwise from +x on the screen), so 30j + 9 is its middle.
constexpr int kSide = 60;
constexpr int kFrames = 12;
constexpr double kRingMiddle = 17.0;

constexpr std::uint32_t kBackdrop = 0x5A000000;
constexpr std::uint32_t kCurrent = 0xFFFFFFFF;
constexpr std::uint32_t kPrevious = 0xFFC8C8C8;
constexpr std::uint32_t kBeforePrevious = 0xFF969696;
constexpr std::uint32_t kOther = 0xFF646464;

struct StripPoint {
    int x;
    int y;
};

// The pixel of frame `frame` at `radius` from the frame's centre, `degrees` clockwise from +x.
StripPoint AtAngle(int frame, double degrees, double radius)
{
    const double radians = degrees * std::numbers::pi / 180.0;
    const double x = kSide / 2.0 + radius * std::cos(radians);
    const double y = frame * kSide + kSide / 2.0 + radius * std::sin(radians);
    return {static_cast<int>(std::floor(x)), static_cast<int>(std::floor(y))};
}

double SegmentMiddle(int segment)
{
    return segment * 30.0 + 9.0;
}

struct OwnedStrip {
    explicit OwnedStrip(HBITMAP made) : bitmap(made) {}
    ~OwnedStrip()
    {
        if (bitmap != nullptr)
            DeleteObject(bitmap);
    }
    OwnedStrip(const OwnedStrip&) = delete;
    OwnedStrip& operator=(const OwnedStrip&) = delete;
    HBITMAP bitmap;
};

}

TEST_F(Indicators, WheelFramesLightTheirSegmentAndDimTheOnesBefore)
{
    const OwnedStrip strip(Animate::GenerateWaitingStrip(kSide, kSide, kFrames));
    ASSERT_NE(strip.bitmap, nullptr);
    BITMAP description{};
    ASSERT_EQ(GetObjectW(strip.bitmap, sizeof description, &description), static_cast<int>(sizeof description));
    EXPECT_EQ(description.bmWidth, kSide);
    EXPECT_EQ(description.bmHeight, kSide * kFrames);

    const struct {
        int frame;
        int segment;
        std::uint32_t expected;
    } cases[] = {
        {0, 0, kCurrent}, {0, 11, kPrevious}, {0, 10, kBeforePrevious}, {0, 9, kOther}, {0, 1, kOther}, {0, 5, kOther},
        {3, 3, kCurrent}, {3, 2, kPrevious},  {3, 1, kBeforePrevious},  {3, 0, kOther}, {3, 4, kOther}, {3, 11, kOther},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "frame " << c.frame << ", segment " << c.segment);
        const StripPoint point = AtAngle(c.frame, SegmentMiddle(c.segment), kRingMiddle);
        EXPECT_EQ(StripPixel(strip.bitmap, point.x, point.y), c.expected) << std::hex;
    }

    for (const int frame : {0, 3}) {
        SCOPED_TRACE(testing::Message() << "frame " << frame);
        // The hole inside the ring and the rim outside it show only the backdrop (radius 29).
        const StripPoint hole = AtAngle(frame, 45.0, 9.0);
        EXPECT_EQ(StripPixel(strip.bitmap, hole.x, hole.y), kBackdrop) << std::hex;
        const StripPoint centre = AtAngle(frame, 0.0, 0.0);
        EXPECT_EQ(StripPixel(strip.bitmap, centre.x, centre.y), kBackdrop) << std::hex;
        const StripPoint rim = AtAngle(frame, 100.0, 25.0);
        EXPECT_EQ(StripPixel(strip.bitmap, rim.x, rim.y), kBackdrop) << std::hex;
        // The frame's corners lie beyond the disc.
        EXPECT_EQ(StripPixel(strip.bitmap, 0, frame * kSide), 0u) << std::hex;
        EXPECT_EQ(StripPixel(strip.bitmap, kSide - 1, frame * kSide + kSide - 1), 0u) << std::hex;
    }
}

TEST_F(Indicators, FailedSignIsARingWithAStrokeAndADot)
{
    // Smaller side 60: ring radius 22.5, pen 3.6 wide; the stroke runs from 12.4 above the
    // centre to 3.4 below it (round caps reach 1.8 further), the dot from 10.1 to 11.1 below.
    const OwnedStrip sign(Animate::GenerateFailedSign(kSide, kSide));
    ASSERT_NE(sign.bitmap, nullptr);
    constexpr std::uint32_t kSignBackdrop = 0xB4000000;
    const struct {
        const char* part;
        int x;
        int y;
        std::uint32_t expected;
    } probes[] = {
        {"ring, right", 52, 30, kCurrent},
        {"ring, top", 30, 7, kCurrent},
        {"inside the ring", 45, 30, kSignBackdrop},
        {"stroke", 30, 22, kCurrent},
        {"between stroke and dot", 30, 36, kSignBackdrop},
        {"dot", 30, 40, kCurrent},
        {"beside the stroke", 36, 24, kSignBackdrop},
        {"beyond the disc", 0, 0, 0},
    };
    for (const auto& probe : probes) {
        SCOPED_TRACE(probe.part);
        EXPECT_EQ(StripPixel(sign.bitmap, probe.x, probe.y), probe.expected) << std::hex;
    }
}

TEST_F(Indicators, CacheAnswersNothingForEmptySizesAndUnknownKinds)
{
    Animate::BitmapsCache cache;
    EXPECT_EQ(cache.Lookup(Animate::Kind::Waiting, CRect(0, 0, 0, 64), 12).get(), nullptr);
    EXPECT_EQ(cache.Lookup(Animate::Kind::Waiting, CRect(10, 10, 5, 40), 12).get(), nullptr);
    EXPECT_EQ(cache.Lookup(static_cast<Animate::Kind>(2), CRect(0, 0, 64, 64), 1).get(), nullptr);
    EXPECT_EQ(cache.GetSize(), 0u);
    // The same kind and size at another place is the same strip.
    const Animate::BitmapsCache::Handle first = cache.Lookup(Animate::Kind::Failed, CRect(0, 0, 64, 64), 1);
    ASSERT_NE(first.get(), nullptr);
    EXPECT_EQ(cache.Lookup(Animate::Kind::Failed, CRect(100, 7, 164, 71), 1).get(), first.get());
    EXPECT_NE(cache.Lookup(Animate::Kind::Waiting, CRect(0, 0, 64, 64), 12).get(), first.get());
    EXPECT_EQ(cache.GetSize(), 2u);
}

TEST_F(Indicators, TheHundredAndFirstSizeEvictsTheLeastRecentlyDrawn)
{
    Animate::BitmapsCache cache;
    const auto sized = [](int i) { return CRect(0, 0, 8 + i, 8); };
    std::vector<Animate::BitmapsCache::Handle> held;
    for (int i = 0; i < 100; ++i)
        held.push_back(cache.Lookup(Animate::Kind::Failed, sized(i), 1));
    ASSERT_EQ(cache.GetSize(), 100u);
    // Size 0 drawn again: size 1 is now the least recently drawn.
    EXPECT_EQ(cache.Lookup(Animate::Kind::Failed, sized(0), 1).get(), held[0].get());
    const Animate::BitmapsCache::Handle newest = cache.Lookup(Animate::Kind::Failed, sized(100), 1);
    ASSERT_NE(newest.get(), nullptr);
    EXPECT_EQ(cache.GetSize(), 100u);
    EXPECT_EQ(cache.Lookup(Animate::Kind::Failed, sized(0), 1).get(), held[0].get());
    EXPECT_EQ(cache.Lookup(Animate::Kind::Failed, sized(100), 1).get(), newest.get());
    // Made again: a strip of its own, while its old holder still has the evicted one.
    const Animate::BitmapsCache::Handle remade = cache.Lookup(Animate::Kind::Failed, sized(1), 1);
    ASSERT_NE(remade.get(), nullptr);
    EXPECT_NE(remade.get(), held[1].get());
    EXPECT_EQ(held[1].use_count(), 1);
}

TEST_F(Indicators, EachThreadHasACacheOfItsOwn)
{
    Animate::BitmapsCache* mine = &Animate::BitmapsCache::ForThisThread();
    Animate::BitmapsCache* other = nullptr;
    std::thread([&other] { other = &Animate::BitmapsCache::ForThisThread(); }).join();
    EXPECT_EQ(&Animate::BitmapsCache::ForThisThread(), mine);
    EXPECT_NE(other, mine);
}

TEST_F(Indicators, DrawBlendsTheCurrentFrameOverTheBackground)
{
    mfctest::SurfaceDC target(100, 100, mfctest::kWhite);
    Animate::CWaiting wheel({});
    // Frame 15 of 12 is frame 3.
    wheel.SetFrame(15);
    const CRect rect(20, 10, 20 + kSide, 10 + kSide);
    wheel.Draw(&target.dc, rect);
    const auto at = [&](double degrees, double radius) {
        const StripPoint point = AtAngle(0, degrees, radius);
        return POINT{rect.left + point.x, rect.top + point.y};
    };
    // 0x5A black over white: 255 x (255 - 90) / 255.
    constexpr COLORREF kShaded = RGB(165, 165, 165);
    const struct {
        const char* part;
        POINT point;
        COLORREF expected;
    } probes[] = {
        {"current segment", at(SegmentMiddle(3), kRingMiddle), RGB(255, 255, 255)},
        {"segment before", at(SegmentMiddle(2), kRingMiddle), RGB(200, 200, 200)},
        {"segment before that", at(SegmentMiddle(1), kRingMiddle), RGB(150, 150, 150)},
        {"other segment", at(SegmentMiddle(0), kRingMiddle), RGB(100, 100, 100)},
        {"centre", at(0.0, 0.0), kShaded},
        {"corner of the rectangle", POINT{rect.left, rect.top}, mfctest::kWhite},
        {"outside the rectangle", POINT{5, 5}, mfctest::kWhite},
    };
    for (const auto& probe : probes) {
        SCOPED_TRACE(probe.part);
        EXPECT_EQ(target.surface.At(probe.point.x, probe.point.y), probe.expected) << std::hex;
    }
}

TEST_F(Indicators, PercentageOnlyOnLargeIndicatorsWithARealTotal)
{
    const Animate::Progress half{1, 2};
    const Animate::Progress none{0, 0};
    const Animate::Progress single{1, 1};
    const Animate::Progress large{50, 100};
    const struct {
        const char* name;
        int width;
        int height;
        const Animate::Progress* progress;
        bool drawn;
    } cases[] = {
        {"no progress", 200, 200, nullptr, false},     {"total 0", 200, 200, &none, false},
        {"total 1", 200, 200, &single, false},         {"total 2", 200, 200, &half, true},
        {"smaller side 119", 119, 200, &large, false}, {"smaller side 120", 200, 120, &large, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Drawn with and without the progress: only the text may differ.
        mfctest::SurfaceDC plain(c.width, c.height, mfctest::kWhite);
        mfctest::SurfaceDC labelled(c.width, c.height, mfctest::kWhite);
        Animate::CWaiting wheel({});
        const CRect rect(0, 0, c.width, c.height);
        wheel.Draw(&plain.dc, rect);
        wheel.Draw(&labelled.dc, rect, c.progress);
        int differing = 0;
        for (int y = 0; y < c.height; ++y)
            for (int x = 0; x < c.width; ++x)
                differing += plain.surface.At(x, y) != labelled.surface.At(x, y) ? 1 : 0;
        EXPECT_EQ(differing > 0, c.drawn) << differing << " pixels differ";
        if (c.drawn) {
            // White text centred on the wheel's dark hole.
            const RECT middle{c.width / 4, c.height / 3, 3 * c.width / 4, 2 * c.height / 3};
            EXPECT_GT(labelled.surface.Count(RGB(255, 255, 255), middle),
                      plain.surface.Count(RGB(255, 255, 255), middle));
        }
    }
}

TEST_F(Indicators, EachDrawnFrameLightsItsOwnSegmentBesideTheFailedSign)
{
    // Every frame of a 64-pixel wheel in a row, the failed sign after them, and a large wheel
    // with its percentage, on the dark grey of an image view.
    constexpr int kCell = 64;
    mfctest::SurfaceDC target(13 * kCell, kCell + 160, RGB(40, 40, 40));
    Animate::CWaiting wheel({});
    for (int frame = 0; frame < Animate::CWaiting::kFrames; ++frame) {
        wheel.SetFrame(frame);
        wheel.Draw(&target.dc, CRect(frame * kCell, 0, (frame + 1) * kCell, kCell));
    }
    Animate::CFailed failed;
    failed.Draw(&target.dc, CRect(12 * kCell, 0, 13 * kCell, kCell));
    const Animate::Progress progress{37, 100};
    wheel.SetFrame(0);
    wheel.Draw(&target.dc, CRect(0, kCell, 160, kCell + 160), &progress);
    failed.Draw(&target.dc, CRect(200, kCell, 360, kCell + 160));
    mfctest::SaveWhenAsked(target, "indicator-strips.png");
    // A 64-pixel wheel: ring from radius 14.9 to 21.3, so 18 lies inside it. In cell n segment n
    // is the current one, opaque white; segment n + 6, across the wheel, is one of the others,
    // opaque (100, 100, 100).
    const auto at = [](int cell, double degrees) {
        const double radians = degrees * std::numbers::pi / 180.0;
        return POINT{static_cast<int>(std::floor(cell * kCell + kCell / 2.0 + 18.0 * std::cos(radians))),
                     static_cast<int>(std::floor(kCell / 2.0 + 18.0 * std::sin(radians)))};
    };
    for (int cell = 0; cell < Animate::CWaiting::kFrames; ++cell) {
        SCOPED_TRACE(testing::Message() << "cell " << cell);
        const POINT current = at(cell, SegmentMiddle(cell));
        EXPECT_EQ(target.surface.At(current.x, current.y), RGB(255, 255, 255)) << std::hex;
        const POINT across = at(cell, SegmentMiddle((cell + 6) % kFrames));
        EXPECT_EQ(target.surface.At(across.x, across.y), RGB(100, 100, 100)) << std::hex;
    }
    // The failed sign in the last cell: its ring (radius 24) at the right and its stroke above the
    // centre, both white.
    EXPECT_EQ(target.surface.At(12 * kCell + 32 + 24, 32), RGB(255, 255, 255)) << std::hex;
    EXPECT_EQ(target.surface.At(12 * kCell + 32, 26), RGB(255, 255, 255)) << std::hex;
}

}
