#include "imagedata/DataProperties.h"
#include "imagedata/FrameSelector.h"
#include "imagedata/Graph.h"
#include "imagedata/MemoryBudgets.h"
#include "imagedata/StageId.h"
#include "imagedata/Subtraction.h"

#include "PhantomFrameSource.h"
#include "PoolTestSupport.h"
#include "SubtractionChain.h"
#include "TestViewProvider.h"

#include <gtest/gtest.h>

#include <barrier>
#include <cstdint>
#include <memory>
#include <random>
#include <thread>
#include <vector>

namespace {

using ImageData::DataProperties;
using ImageData::FrameData;
using ImageData::FrameSelector;
using ImageData::Graph;
using ImageData::IntensityCurve;
using ImageData::Subtraction;
using ImageData::SubtractionMask;
using ImageData::SubtractionMasksGroup;
using ImageDataTests::Entry;
using ImageDataTests::PhantomFrameSource;
using ImageDataTests::PoolFixture;
using ImageDataTests::SampleAt;
using ImageDataTests::SubtractionChain;

// Frame 1 (1-based) is the mask, frame 2 the live frame; every sample of a frame alike.
SubtractionMasksGroup MaskOneLiveTwo()
{
    SubtractionMasksGroup group;
    group.AddMask(Entry(2, {1}));
    return group;
}

// Forward curve F(x) = 2x over the 12-bit range; inverse I(x) = floor(x / 2) over 16 bits.
IntensityCurve DoublingCurve()
{
    IntensityCurve curve;
    curve.Init(0, 4095, 0, 8190, 1);
    curve.AddSample(8190);
    return curve;
}

IntensityCurve HalvingCurve()
{
    IntensityCurve curve;
    curve.Init(0, 65534, 0, 32767, 1);
    curve.AddSample(32767);
    return curve;
}

class SubtractionTest : public PoolFixture {};

TEST_F(SubtractionTest, SixOutputRulesAroundTheZeroLevel)
{
    const IntensityCurve forward = DoublingCurve();
    const IntensityCurve inverse = HalvingCurve();
    struct Case {
        const char* name;
        std::uint32_t bits;
        std::int32_t highBit;
        bool background;
        bool curves;
        std::uint32_t mask;
        std::uint32_t live;
        std::uint32_t expected;
    };
    const Case cases[] = {
        {"8-bit, live brighter, background", 8, 7, true, false, 100, 150, 78},
        {"8-bit, live brighter, no background", 8, 7, false, false, 100, 150, 128},
        {"8-bit, mask brighter, background", 8, 7, true, false, 150, 100, 178},
        {"8-bit, mask brighter, no background", 8, 7, false, false, 150, 100, 178},
        {"8-bit, clamped high, background", 8, 7, true, false, 255, 0, 255},
        {"8-bit, clamped high, no background", 8, 7, false, false, 255, 0, 255},
        {"8-bit, clamped low", 8, 7, true, false, 0, 255, 0},
        {"12-bit, background", 16, 11, true, false, 1000, 1500, 1548},
        {"12-bit, no background", 16, 11, false, false, 1000, 1500, 2048},
        {"12-bit, mask brighter", 16, 11, false, false, 4000, 0, 6048},
        {"12-bit, clamped low", 16, 11, true, false, 0, 4095, 0},
        {"16-bit, clamped high", 16, 15, true, false, 65535, 0, 65535},
        // Through the curves: F doubles, I halves; the zero level is 2048.
        {"curves, background", 16, 11, true, true, 1000, 1500, 524},         // I[-1000 + 2048]
        {"curves, no background", 16, 11, false, true, 1000, 1500, 1024},    // I[0 + 2048]
        {"curves, mask brighter", 16, 11, false, true, 1500, 1000, 1524},    // I[1000 + 2048]
        {"curves, wrapped index", 16, 11, true, true, 0, 4095, 29697},       // I[(-8190 + 2048) mod 65536]
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        utility::intrusive_ptr<PhantomFrameSource> source(new PhantomFrameSource(5, 3, c.bits, 1, c.highBit));
        source->AddUniformFrame(c.mask);
        source->AddUniformFrame(c.live);
        const SubtractionMasksGroup group = MaskOneLiveTwo();
        SubtractionChain chain(source, &group, 0, c.background, c.curves ? &forward : nullptr,
                               c.curves ? &inverse : nullptr);
        const FrameData frame = chain.Output();
        ASSERT_TRUE(frame.IsValid());
        const auto& shape = chain.stage->geometry;
        EXPECT_EQ(SampleAt(frame, shape, 0, 0), c.expected);
        EXPECT_EQ(SampleAt(frame, shape, 2, 4), c.expected);
        EXPECT_EQ(chain.stage->GetMinValue(), static_cast<std::int32_t>(c.expected) < 32767 ? static_cast<std::int32_t>(c.expected) : 32767);
        EXPECT_EQ(chain.stage->GetMaxValue(), static_cast<std::int32_t>(c.expected));
        EXPECT_TRUE(chain.stage->IsComputed());
    }
}

// Every sample of a colour pixel is subtracted alike, the second and third included.
TEST_F(SubtractionTest, ColourSamplesAreSubtractedAlike)
{
    utility::intrusive_ptr<PhantomFrameSource> source(new PhantomFrameSource(2, 1, 8, 3));
    source->AddFrame({100, 200, 50, 10, 20, 30});   // mask
    source->AddFrame({150, 100, 50, 0, 40, 30});    // live
    const SubtractionMasksGroup group = MaskOneLiveTwo();
    SubtractionChain chain(source, &group, 0, false);
    const FrameData frame = chain.Output();
    ASSERT_TRUE(frame.IsValid());
    const std::uint32_t expected[] = {128, 228, 128, 138, 128, 128};
    for (std::size_t i = 0; i < 6; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(SampleAt(frame, chain.stage->geometry, 0, i), expected[i]);
    }
}

// Mask frames 3 and 5 (1-based) are frames 2 and 4: samples 10 and 13 average to 11 with a
// truncating division (rounding would give 12); the live frame 1 is 0 throughout.
TEST_F(SubtractionTest, MaskFramesAverageWithTruncation)
{
    for (std::uint32_t bits : {8u, 16u}) {
        SCOPED_TRACE(bits);
        utility::intrusive_ptr<PhantomFrameSource> source(new PhantomFrameSource(4, 2, bits, 1, 7));
        for (std::uint32_t value : {0u, 50u, 10u, 90u, 13u})
            source->AddUniformFrame(value);
        SubtractionMasksGroup group;
        group.AddMask(Entry(1, {3, 5}));
        SubtractionChain chain(source, &group, 0, true);
        const FrameData frame = chain.Output();
        ASSERT_TRUE(frame.IsValid());
        EXPECT_EQ(SampleAt(frame, chain.stage->geometry, 1, 3), 128u + 11u);
    }
}

// A row shift of 2.7 and a column shift of -1.2 move by 2 rows and +1 column: output (y, x)
// reads the mask at (y + 2, x + 1); the last two rows and the last column have no mask (0).
TEST_F(SubtractionTest, MaskShiftIsTruncatedTowardZero)
{
    constexpr std::uint32_t kWidth = 5;
    constexpr std::uint32_t kHeight = 4;
    utility::intrusive_ptr<PhantomFrameSource> source(new PhantomFrameSource(kWidth, kHeight, 8));
    std::vector<std::uint32_t> mask;
    for (std::uint32_t y = 0; y < kHeight; ++y)
        for (std::uint32_t x = 0; x < kWidth; ++x)
            mask.push_back(10 * y + x + 1);
    source->AddFrame(mask);
    source->AddUniformFrame(0);
    SubtractionMasksGroup group;
    group.AddMask(Entry(2, {1}, -1.2, 2.7));
    SubtractionChain chain(source, &group, 0, true);
    const FrameData frame = chain.Output();
    ASSERT_TRUE(frame.IsValid());
    for (std::uint32_t y = 0; y < kHeight; ++y)
        for (std::uint32_t x = 0; x < kWidth; ++x) {
            SCOPED_TRACE(testing::Message() << "row " << y << " column " << x);
            const bool inside = y + 2 < kHeight && x + 1 < kWidth;
            EXPECT_EQ(SampleAt(frame, chain.stage->geometry, y, x), 128 + (inside ? 10 * (y + 2) + (x + 1) + 1 : 0));
        }
}

// The prepared mask survives entry changes that keep its frames and shift, invalidation and
// eviction; a different shift or a new group prepares it again.
TEST_F(SubtractionTest, MaskIsPreparedOnlyWhenItsFramesOrShiftChange)
{
    utility::intrusive_ptr<PhantomFrameSource> source(new PhantomFrameSource(3, 3, 8));
    for (std::uint32_t value : {40u, 10u, 20u, 30u})
        source->AddUniformFrame(value);
    SubtractionMasksGroup group;
    group.AddMask(Entry(2, {1}));
    group.AddMask(Entry(3, {1}));
    group.AddMask(Entry(4, {1}, 1.0, 0.0));
    SubtractionChain chain(source, &group, 0, true);
    EXPECT_EQ(SampleAt(chain.Output(), chain.stage->geometry, 0, 0), 128u + 30u);
    EXPECT_EQ(chain.stage->GetMaskPreparationCount(), 1u);

    chain.ShowEntry(1);
    EXPECT_EQ(SampleAt(chain.Output(), chain.stage->geometry, 0, 0), 128u + 20u);
    EXPECT_EQ(chain.stage->GetMaskPreparationCount(), 1u);

    chain.stage->Release();
    chain.stage->Invalidate();
    EXPECT_EQ(SampleAt(chain.Output(), chain.stage->geometry, 0, 0), 128u + 20u);
    EXPECT_EQ(chain.stage->GetMaskPreparationCount(), 1u);

    chain.ShowEntry(2);   // same frame, shifted one column
    EXPECT_EQ(SampleAt(chain.Output(), chain.stage->geometry, 0, 1), 128u + 40u - 30u);
    EXPECT_EQ(SampleAt(chain.Output(), chain.stage->geometry, 0, 0), 128u - 30u);
    EXPECT_EQ(chain.stage->GetMaskPreparationCount(), 2u);

    chain.stage->SetMasksGroup(&group);
    chain.stage->Invalidate();
    chain.Output();
    EXPECT_EQ(chain.stage->GetMaskPreparationCount(), 3u);
}

// Without a usable mask the output is a zero-filled frame; layouts the subtraction does not
// handle show the live frame unchanged.
TEST_F(SubtractionTest, FramesWithoutUsableMaskOrLayout)
{
    SubtractionMasksGroup withEmptyEntry;
    withEmptyEntry.AddMask(Entry(2, {}));
    const SubtractionMasksGroup plain = MaskOneLiveTwo();
    struct Case {
        const char* name;
        const SubtractionMasksGroup* group;
        std::int32_t entry;
        std::uint32_t bits;
        std::int32_t samples;
        std::uint32_t expected;
    };
    const Case cases[] = {
        {"no group", nullptr, 0, 8, 1, 0},
        {"no entry", &plain, -1, 8, 1, 0},
        {"entry out of range", &plain, 1, 8, 1, 0},
        {"entry without mask frames", &withEmptyEntry, 0, 8, 1, 0},
        {"32-bit samples: live frame", &plain, 0, 32, 1, 77},
        {"two samples: live frame", &plain, 0, 8, 2, 77},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        utility::intrusive_ptr<PhantomFrameSource> source(new PhantomFrameSource(3, 2, c.bits, c.samples));
        source->AddUniformFrame(9);
        source->AddUniformFrame(77);
        SubtractionChain chain(source, c.group, c.entry, true);
        const FrameData frame = chain.Output();
        ASSERT_TRUE(frame.IsValid());
        EXPECT_EQ(SampleAt(frame, chain.stage->geometry, 1, 2), c.expected);
        EXPECT_TRUE(chain.stage->IsComputed());
    }
}

// A source that cannot tell its frame count still has its mask frames read; a number below 1
// names no frame of any source.
TEST_F(SubtractionTest, SourcesWithoutAFrameCountKeepTheirMasks)
{
    utility::intrusive_ptr<PhantomFrameSource> phantom(new PhantomFrameSource(3, 2, 8));
    for (std::uint32_t value : {30u, 10u, 60u})
        phantom->AddUniformFrame(value);
    struct Case {
        std::int32_t mask;
        std::uint32_t expected;
    };
    const Case cases[] = {{3, 128 + 60 - 10}, {1, 128 + 30 - 10}, {0, 0}, {4, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mask);
        SubtractionMasksGroup group;
        group.AddMask(Entry(2, {c.mask}));
        SubtractionChain chain(phantom, &group, 0, true);
        EXPECT_EQ(chain.selector->GetSourceFrameCount(), -1);
        const FrameData frame = chain.Output();
        ASSERT_TRUE(frame.IsValid());
        EXPECT_EQ(SampleAt(frame, chain.stage->geometry, 1, 2), c.expected);
    }
}

TEST_F(SubtractionTest, CurveTablesAreBuiltOnUseAndDroppedOnEviction)
{
    const IntensityCurve forward = DoublingCurve();
    const IntensityCurve inverse = HalvingCurve();
    utility::intrusive_ptr<PhantomFrameSource> source(new PhantomFrameSource(3, 2, 16, 1, 11));
    source->AddUniformFrame(1500);
    source->AddUniformFrame(1000);
    const SubtractionMasksGroup group = MaskOneLiveTwo();
    // Budgets that hold both tables, so that only the explicit Release drops them.
    ImageData::SetMemoryBudgets(64 * ImageDataTests::kMiB, 64 * ImageDataTests::kMiB, 64 * ImageDataTests::kMiB);
    SubtractionChain chain(source, &group, 0, true, &forward, &inverse);
    EXPECT_FALSE(chain.stage->HasTables());
    EXPECT_EQ(SampleAt(chain.Output(), chain.stage->geometry, 0, 0), 1524u);
    EXPECT_TRUE(chain.stage->HasTables());
    chain.stage->Release();
    EXPECT_FALSE(chain.stage->HasTables());
    EXPECT_FALSE(chain.stage->HasCachedFrame());
    EXPECT_EQ(SampleAt(chain.Output(), chain.stage->geometry, 0, 0), 1524u);
    EXPECT_TRUE(chain.stage->HasTables());

    // One curve alone is not used.
    SubtractionChain forwardOnly(source, &group, 0, true, &forward, nullptr);
    EXPECT_EQ(SampleAt(forwardOnly.Output(), forwardOnly.stage->geometry, 0, 0), 2048u + 500u);
    EXPECT_FALSE(forwardOnly.stage->HasTables());
}

TEST_F(SubtractionTest, SavesItsStateIntoTheRecordAndIsRebuiltFromIt)
{
    const IntensityCurve forward = DoublingCurve();
    const IntensityCurve inverse = HalvingCurve();
    utility::intrusive_ptr<PhantomFrameSource> source(new PhantomFrameSource(3, 2, 16, 1, 11));
    source->AddUniformFrame(1500);
    source->AddUniformFrame(1000);
    SubtractionMasksGroup group = MaskOneLiveTwo();
    group.AddMask(Entry(1, {2}));
    SubtractionChain chain(source, &group, 1, false, &forward, &inverse);
    EXPECT_EQ(chain.stage->GetStageType(), ImageData::kSubtractionStage);
    EXPECT_EQ(chain.stage->GetLiveFrame(1), 0u);
    EXPECT_EQ(chain.stage->GetLiveFrame(0), 1u);
    EXPECT_EQ(chain.stage->GetLiveFrame(5), 0u);
    EXPECT_FALSE(chain.stage->SetEntry(1));
    EXPECT_EQ(chain.stage->GetSubtractionIntercept(), 0.0);

    DataProperties record;
    chain.stage->SaveState(record);
    EXPECT_TRUE(record.HasStage(ImageData::kSubtractionStage));
    EXPECT_EQ(record.subtractionMasks, chain.stage->GetMasksGroup());
    EXPECT_EQ(record.frameIndex, 1);
    EXPECT_FALSE(record.anatomicBackground);
    ASSERT_TRUE(record.forwardCurve.has_value());
    ASSERT_TRUE(record.inverseCurve.has_value());
    EXPECT_EQ(record.forwardCurve->GetPoints(), forward.GetPoints());
    EXPECT_TRUE(record.processing.IsSubtracted());
    EXPECT_EQ(record.processing.flags & ImageData::ImageProcessingType::kSubtractImageMasks,
              ImageData::ImageProcessingType::kSubtractImageMasks);

    SubtractionChain rebuilt(source, record.subtractionMasks, record.frameIndex, record.anatomicBackground,
                             &*record.forwardCurve, &*record.inverseCurve);
    // Entry 1: mask frame 2 (1000), live frame 1 (1500), no background: I[0 + 2048].
    EXPECT_EQ(SampleAt(rebuilt.Output(), rebuilt.stage->geometry, 0, 0), 1024u);
}

// The view's frame is an image frame: the stage finds the entry that shows it live, else the
// entry whose first mask it is, and moves the view's frame index to that entry.
TEST_F(SubtractionTest, ConstructionFromTheViewFindsTheEntryOfItsFrame)
{
    SubtractionMasksGroup stored;
    stored.AddMask(Entry(3, {1}));
    stored.AddMask(Entry(4, {1}));
    stored.AddMask(Entry(5, {2}));
    const IntensityCurve forward = DoublingCurve();
    struct Case {
        unsigned viewFrame;
        std::int32_t entry;
        unsigned viewFrameAfter;
    };
    const Case cases[] = {
        {3, 1, 1},   // live frame 4
        {2, 0, 0},   // live frame 3
        {1, 2, 2},   // first mask of entry 2
        {0, 0, 0},   // first mask of entries 0 and 1: the first of them
        {7, -1, 0},  // no entry
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.viewFrame);
        ImageDataTests::TestDisplayedImage image;
        image.assignedMasks = &stored;
        image.firstCurve = &forward;
        ImageDataTests::TestViewProvider view;
        view.image = &image;
        view.imageMasks = true;
        view.anatomicBackground = true;
        view.currentFrame = c.viewFrame;
        Subtraction stage(nullptr, view);
        EXPECT_EQ(stage.GetEntry(), c.entry);
        EXPECT_EQ(view.currentFrame, c.viewFrameAfter);
        ASSERT_NE(stage.GetMasksGroup(), nullptr);
        EXPECT_TRUE(*stage.GetMasksGroup() == stored);
        EXPECT_TRUE(stage.GetAnatomicBackground());
        ASSERT_NE(stage.GetForwardCurve(), nullptr);
        EXPECT_EQ(stage.GetInverseCurve(), nullptr);
    }
}

TEST_F(SubtractionTest, UpdateFromTheViewTakesChangedMasksAndBackground)
{
    SubtractionMasksGroup first = MaskOneLiveTwo();
    SubtractionMasksGroup second;
    second.AddMask(Entry(1, {2}));
    ImageDataTests::TestDisplayedImage image;
    image.assignedMasks = &first;
    ImageDataTests::TestViewProvider view;
    view.image = &image;
    view.imageMasks = true;
    view.currentFrame = 1;
    Subtraction stage(nullptr, view);
    EXPECT_FALSE(stage.GetAnatomicBackground());

    EXPECT_FALSE(stage.UpdateFromProvider(view));
    EXPECT_EQ(view.subtractionUnavailableCalls, 1);   // nothing computed yet

    image.assignedMasks = &second;
    EXPECT_TRUE(stage.UpdateFromProvider(view));
    EXPECT_TRUE(*stage.GetMasksGroup() == second);

    view.anatomicBackground = true;
    EXPECT_TRUE(stage.UpdateFromProvider(view));
    EXPECT_TRUE(stage.GetAnatomicBackground());

    // The view's own group is used with view masks; a stage without a group takes none.
    ImageDataTests::TestViewProvider plain;
    Subtraction empty(nullptr, plain);
    plain.viewMasks = true;
    plain.anatomicBackground = empty.GetAnatomicBackground();
    plain.processing.UseViewMasks(second);
    EXPECT_FALSE(empty.UpdateFromProvider(plain));
    EXPECT_EQ(empty.GetMasksGroup(), nullptr);
}

// Threads compute one 16-bit subtraction stage with curves while budgets far below the tables'
// size evict the stage, its tables and its mask selector on every allocation. Every frame seen
// has the single-thread values; under the thread sanitizer a lock-order inversion between the
// memory lock and the stage's locks, or a mask freed under a reader, is reported.
TEST_F(SubtractionTest, ConcurrentComputationWithCurvesUnderEviction)
{
    ImageData::SetMemoryBudgets(4 * ImageDataTests::kKiB, 4 * ImageDataTests::kKiB, ImageDataTests::kKiB);
    const IntensityCurve forward = DoublingCurve();
    const IntensityCurve inverse = HalvingCurve();
    utility::intrusive_ptr<PhantomFrameSource> source(new PhantomFrameSource(16, 8, 16, 1, 11));
    for (std::uint32_t value : {1500u, 1000u, 1200u})
        source->AddUniformFrame(value);
    SubtractionMasksGroup group;
    group.AddMask(Entry(2, {1, 3}));   // mask (1500 + 1200) / 2 = 1350 against live 1000
    {
        SubtractionChain chain(source, &group, 0, true, &forward, &inverse);
        constexpr std::uint32_t kExpected = (2 * 1350 - 2 * 1000 + 2048) / 2;
        // The stage's geometry is rewritten by every computation; the output has the source's.
        const ImageData::FrameGeometry shape = source->geometry;
        constexpr int kThreads = 4;
        constexpr int kRounds = 60;
        std::atomic<int> seen{0};
        {
            std::barrier start(kThreads);
            std::vector<std::jthread> threads;
            threads.reserve(kThreads);
            for (int t = 0; t < kThreads; ++t)
                threads.emplace_back([&, t] {
                    std::minstd_rand random(static_cast<unsigned>(t + 3));
                    start.arrive_and_wait();
                    for (int round = 0; round < kRounds; ++round) {
                        switch (random() % 4) {
                        case 0:
                            chain.stage->Invalidate();
                            break;
                        case 1:
                            chain.stage->Release();
                            break;
                        default: {
                            const FrameData frame = chain.Output();
                            if (frame.IsValid()) {
                                EXPECT_EQ(SampleAt(frame, shape, 0, 0), kExpected);
                                EXPECT_EQ(SampleAt(frame, shape, 7, 15), kExpected);
                                ++seen;
                            }
                            break;
                        }
                        }
                    }
                });
        }
        EXPECT_GT(seen.load(), 0);
    }
}

}
