/*
 * Runs small synthetic frames through a filter stage and checks the samples, the chosen kernel and
 * the cached state that come out. A phantom stage supplies the pixels, a record or view supplies
 * the filter kind and level, and GetFrame on the last stage pulls the result through the chain.
 * Expected values come either from hand arithmetic or from a property of the kernels, such as
 * uniform frames staying unchanged. Stages are linked by plain pointers through SetInput, so the
 * tests unlink them before the stages go out of scope.
 */
#include "PhantomStage.h"
#include "PoolTestSupport.h"
#include "StageTestSupport.h"
#include "TestViewProvider.h"
#include "imagedata/DataProperties.h"
#include "imagedata/Filter.h"
#include "imagedata/FilterKernelList.h"
#include "imagedata/Rotate.h"
#include "imagedata/StageId.h"

#include <gtest/gtest.h>

#include <memory>

namespace ImageDataTests {
namespace {

using ImageData::DataProperties;
using ImageData::Filter;
using ImageData::FilterKernelList;
using ImageData::FrameData;

// A record asking for one filter kind and level.
DataProperties FilterRecord(std::uint32_t kind, std::int32_t level)
{
    DataProperties record;
    record.processing.SetFilter(kind, level);
    return record;
}

// A phantom followed by a filter stage built from a record.
struct FilterChain {
    FilterChain(const Phantom& phantom, std::uint32_t kind, std::int32_t level)
        : input(phantom), filter(nullptr, FilterRecord(kind, level))
    {
        filter.SetInput(&input);
    }
    // Unlinks the filter while both stages are still alive, before the members are destroyed.
    ~FilterChain() { filter.SetInput(nullptr); }

    // Declared before `filter`, so it is constructed first and destroyed last; the stage being
    // read outlives its reader.
    PhantomStage input;
    Filter filter;
};

// A repeatable hash of the sample position, so a failing case fails the same way on each run. The
// unsigned products wrap by design, and the offsets 17 and 3 keep row 0 and channel 0 from
// contributing zero. `range` must not be 0; with 256 or 65536 the remainder is simply the low 8 or
// 16 bits.
std::uint32_t PseudoRandom(std::uint32_t x, std::uint32_t y, std::int32_t s, std::uint32_t range)
{
    std::uint32_t v = x * 2654435761u ^ (y + 17) * 40503u ^ static_cast<std::uint32_t>(s + 3) * 9973u;
    v ^= v >> 13;
    v *= 0x5bd1e995u;
    v ^= v >> 15;
    return v % range;
}

class FilterTest : public StageFixture {};

// Kernels are compared by address, so a selection has to return the list's own entry, not a copy
// with equal coefficients.
TEST_F(FilterTest, KernelSelection)
{
    const FilterKernelList& smoothing = FilterKernelList::Smoothing();
    const FilterKernelList& sharpening = FilterKernelList::Sharpening();
    EXPECT_EQ(Filter::GetSmoothLevelCount(), 10u);
    EXPECT_EQ(Filter::GetSharpenLevelCount(), 10u);
    struct Case {
        const char* name;
        std::uint32_t kind;
        std::int32_t level;
        const std::int16_t* expected;
    };
    // Levels run from 0 to 9. Larger ones are held at 9, so 10 and 12 both give the last entry,
    // while a negative level gives no kernel instead of entry 0. When both kind bits are set,
    // smoothing wins.
    const Case cases[] = {
        {"smoothing level 0", Filter::kSmoothing, 0, smoothing.GetEntry(0)},
        {"smoothing level 12 takes the last entry", Filter::kSmoothing, 12, smoothing.GetEntry(9)},
        {"smoothing level -1 selects nothing", Filter::kSmoothing, -1, nullptr},
        {"both bits smooth", Filter::kSmoothing | Filter::kSharpening, 3, smoothing.GetEntry(3)},
        {"sharpening level 7", Filter::kSharpening, 7, sharpening.GetEntry(7)},
        {"sharpening level 10 takes the last entry", Filter::kSharpening, 10, sharpening.GetEntry(9)},
        {"no kind", 0, 2, nullptr},
        {"bits outside the filter bits", 0x20, 2, nullptr},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Filter::SelectKernel(c.kind, c.level), c.expected) << c.name;
        // The stage has no input here: its kernel is settled at construction from the record alone
        // and must agree with the static selection.
        const Filter stage(nullptr, FilterRecord(c.kind, c.level));
        EXPECT_EQ(stage.GetKernel(), c.expected) << c.name;
        EXPECT_EQ(stage.GetStageType(), static_cast<std::int32_t>(ImageData::kFilterStage));
    }
    // Entries as the lists give them: size, divisor, then the first coefficients.
    const std::int16_t* entry = smoothing.GetEntry(3);
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(entry[0], 5);
    EXPECT_EQ(entry[1], 64);
    // Coefficients start at index 2 in row order, so the centre of a 5 x 5 kernel is row 2, column
    // 2: 2 x 5 + 2 = 12 places further on.
    EXPECT_EQ(entry[2 + 12], 8);   // the centre of 0 1 2 1 0 / ... / 2 6 8 6 2
    entry = sharpening.GetEntry(5);
    ASSERT_NE(entry, nullptr);
    // In a 3 x 3 entry the centre is the fifth coefficient, index 2 + 4 = 6. With four corners of
    // -2 and four edges of -1 the sum is 16 - 8 - 4 = 4, which equals the divisor.
    EXPECT_EQ(entry[1], 4);
    EXPECT_EQ(entry[2], -2);       // corner
    EXPECT_EQ(entry[3], -1);       // edge
    EXPECT_EQ(entry[6], 16);       // centre
}

// The coefficients of every entry sum to its divisor, and the border is replicated, so a uniform
// frame comes out unchanged, at both depths and every channel count the kit filters.
TEST_F(FilterTest, EveryKernelLeavesUniformFramesUnchanged)
{
    struct Depth {
        std::uint32_t bits;
        std::uint32_t value;
    };
    // The 16-bit value lies above the signed 16-bit range, and sums before the division are far
    // larger: the centre weight 16 of sharpening level 5 alone gives 16 x 60001 = 960016. A sum or
    // sample held in too narrow a type would change the result.
    for (const Depth depth : {Depth{8, 201}, Depth{16, 60001}}) {
        for (const std::int32_t samples : {1, 3, 4}) {
            const Phantom phantom = Phantom::Make(7, 6, samples, depth.bits,
                                                  [&](std::uint32_t, std::uint32_t, std::int32_t s) {
                                                      // Each channel is uniform but differs from the
                                                      // others, for example 201, 200, 199 and 198, so a
                                                      // filter that mixed neighbouring channels would be
                                                      // noticed.
                                                      return depth.value - static_cast<std::uint32_t>(s);
                                                  });
            for (const std::uint32_t kind : {Filter::kSmoothing, Filter::kSharpening}) {
                for (std::int32_t level = 0; level < 10; ++level) {
                    FilterChain chain(phantom, kind, level);
                    // Without a kernel the stage passes its input through, and the comparison
                    // below would succeed without any filtering.
                    ASSERT_NE(chain.filter.GetKernel(), nullptr);
                    FrameData out;
                    chain.filter.GetFrame(out);
                    ASSERT_TRUE(out.IsValid());
                    EXPECT_EQ(Phantom::SamplesOf(chain.filter.geometry, out.pixels), phantom.Samples())
                        << "bits " << depth.bits << " samples " << samples << " kind " << kind << " level "
                        << level;
                }
            }
        }
    }
}

TEST_F(FilterTest, SharpeningABrightPixel)
{
    struct Case {
        const char* name;
        std::int32_t level;
        std::uint32_t bits;
        std::uint32_t centre;
        std::uint32_t expectedCentre;
        // Expected at each of the 24 pixels other than the centre, whether or not the kernel
        // reaches the bright pixel from there.
        std::uint32_t expectedNeighbour;
    };
    // The results show both clipping limits. At level 7 the centre gives 900, which is cut to 255
    // in 8 bits but kept in 16. At level 0 the centre gives 40 x 3200 / 32 = 4000, and a neighbour
    // gives -3200 / 32 = -100, which becomes 0.
    const Case cases[] = {
        {"level 7, 8-bit: 9 x 100 saturates, neighbours go negative and clip", 7, 8, 100, 255, 0},
        {"level 7, 16-bit: 9 x 100 fits", 7, 16, 100, 900, 0},
        {"level 0, 16-bit: 40 x 3200 / 32, neighbours -3200 / 32 clip", 0, 16, 3200, 4000, 0},
        {"level 9, 16-bit: 17 x 1000", 9, 16, 1000, 17000, 0},
    };
    for (const Case& c : cases) {
        const Phantom phantom = Phantom::Make(5, 5, 1, c.bits, [&](std::uint32_t x, std::uint32_t y, std::int32_t) {
            return x == 2 && y == 2 ? c.centre : 0u;
        });
        FilterChain chain(phantom, Filter::kSharpening, c.level);
        FrameData out;
        chain.filter.GetFrame(out);
        ASSERT_TRUE(out.IsValid()) << c.name;
        const ImageData::FrameGeometry& g = chain.filter.geometry;
        EXPECT_EQ(Phantom::SampleOf(g, out.pixels, 2, 2, 0), c.expectedCentre) << c.name;
        for (std::uint32_t y = 0; y < 5; ++y) {
            for (std::uint32_t x = 0; x < 5; ++x) {
                if (x != 2 || y != 2) {
                    EXPECT_EQ(Phantom::SampleOf(g, out.pixels, x, y, 0), c.expectedNeighbour) << c.name;
                }
            }
        }
    }
}

// A smoothing example worked by hand: level 0 (0 1 0 / 1 4 1 / 0 1 0, divisor 8) on a single
// bright pixel of 80, and on a vertical edge where the replicated border decides the first row.
TEST_F(FilterTest, SmoothingSpreadsABrightPixel)
{
    const Phantom phantom = Phantom::Make(3, 3, 1, 8, [](std::uint32_t x, std::uint32_t y, std::int32_t) {
        return x == 1 && y == 1 ? 80u : 0u;
    });
    FilterChain chain(phantom, Filter::kSmoothing, 0);
    FrameData out;
    chain.filter.GetFrame(out);
    ASSERT_TRUE(out.IsValid());
    // The centre keeps 4 x 80 / 8 = 40 and its four direct neighbours get 1 x 80 / 8 = 10. The
    // corners see the bright pixel only through the zero diagonal weights. Replicated border
    // samples are 0 here, so they add nothing.
    EXPECT_EQ(Phantom::SamplesOf(chain.filter.geometry, out.pixels),
              (std::vector<std::uint32_t>{0, 10, 0, 10, 40, 10, 0, 10, 0}));
}

// The kernels are symmetric and the border is replicated, so filtering and turning commute.
TEST_F(FilterTest, FilteringCommutesWithEveryOrientation)
{
    // The comparison is exact, not within a tolerance: for a given pixel both orders sum the same
    // terms, so division and clipping start from the same number. The loops cover 2 depths, 2
    // kinds, 10 levels and 8 orientations, 320 comparisons in all.
    for (const std::uint32_t bits : {8u, 16u}) {
        const std::uint32_t range = bits == 8 ? 256 : 65536;
        // Unequal sides make a quarter turn visible in the geometry, since 7 x 5 becomes 5 x 7.
        const Phantom phantom = Phantom::Make(7, 5, 1, bits, [&](std::uint32_t x, std::uint32_t y, std::int32_t s) {
            return PseudoRandom(x, y, s, range);
        });
        for (const std::uint32_t kind : {Filter::kSmoothing, Filter::kSharpening}) {
            for (std::int32_t level = 0; level < 10; ++level) {
                for (std::int32_t code = 0; code < 8; ++code) {
                    // One record configures the four stages of both chains, so the order of the
                    // stages is the only difference between them.
                    DataProperties record = FilterRecord(kind, level);
                    record.geometry = phantom.geometry;
                    record.SetOrientation(code);

                    // Filter, then turn.
                    PhantomStage first(phantom);
                    Filter filterFirst(nullptr, record);
                    ImageData::Rotate turnSecond(nullptr, record);
                    filterFirst.SetInput(&first);
                    turnSecond.SetInput(&filterFirst);
                    FrameData a;
                    turnSecond.GetFrame(a);

                    // Turn, then filter.
                    PhantomStage second(phantom);
                    ImageData::Rotate turnFirst(nullptr, record);
                    Filter filterSecond(nullptr, record);
                    turnFirst.SetInput(&second);
                    filterSecond.SetInput(&turnFirst);
                    FrameData b;
                    filterSecond.GetFrame(b);

                    ASSERT_TRUE(a.IsValid() && b.IsValid());
                    // Checked before the samples because 7 x 5 and 5 x 7 frames both hold 35
                    // samples, so the list length alone would not reveal a wrong shape.
                    ASSERT_EQ(turnSecond.geometry.width, filterSecond.geometry.width);
                    EXPECT_EQ(Phantom::SamplesOf(turnSecond.geometry, a.pixels),
                              Phantom::SamplesOf(filterSecond.geometry, b.pixels))
                        << "bits " << bits << " kind " << kind << " level " << level << " code " << code;
                    // The frames are released first, then each stage is unlinked from the one it
                    // reads, starting at the end of the chain.
                    a.Reset();
                    b.Reset();
                    filterSecond.SetInput(nullptr);
                    turnFirst.SetInput(nullptr);
                    turnSecond.SetInput(nullptr);
                    filterFirst.SetInput(nullptr);
                }
            }
        }
    }
}

// Frames the stage cannot filter are shown as they are: the output is the input frame itself.
TEST_F(FilterTest, UnfilterableFramesPassThrough)
{
    struct Case {
        const char* name;
        std::uint32_t kind;
        std::int32_t level;
        std::int32_t samples;
        std::uint32_t bits;
    };
    // The first two cases have no kernel. The other three do have one, but their sample count or
    // depth is not one the stage filters.
    const Case cases[] = {
        {"no kernel: level below 0", Filter::kSmoothing, -1, 1, 8},
        {"no kernel: no kind", 0, 0, 1, 16},
        {"two samples per pixel", Filter::kSmoothing, 2, 2, 8},
        {"five samples per pixel", Filter::kSharpening, 2, 5, 8},
        {"32-bit samples", Filter::kSmoothing, 2, 1, 32},
    };
    for (const Case& c : cases) {
        // The largest sample is 3 x 7 + 2 = 23, which fits either depth. The 32-bit case starts as
        // a 16-bit phantom and is converted below.
        Phantom phantom = Phantom::Make(4, 3, c.samples, c.bits == 32 ? 16 : c.bits,
                                        [](std::uint32_t x, std::uint32_t y, std::int32_t) { return x * 7 + y; });
        // Geometry and bytes are changed together: the stride is recomputed for 32-bit samples and
        // the buffer resized to three such rows. The fill value is arbitrary, since only the
        // identity of the frame is tested.
        if (c.bits == 32) {
            phantom.geometry.bitsAllocated = 32;
            phantom.geometry.rowStride = ImageData::FrameGeometry::AlignedRowStride(4, 32, 1);
            phantom.bytes.assign(std::size_t{phantom.geometry.rowStride} * 3, 0x21);
        }
        FilterChain chain(phantom, c.kind, c.level);
        FrameData in;
        chain.input.GetFrame(in);
        FrameData out;
        chain.filter.GetFrame(out);
        EXPECT_EQ(out.pixels, in.pixels) << c.name;
        // Passing a frame through counts as a computed result, unlike having no input at all.
        EXPECT_TRUE(chain.filter.IsComputed()) << c.name;
        EXPECT_EQ(chain.filter.geometry, phantom.geometry) << c.name;
    }
}

TEST_F(FilterTest, EmptyInputsGiveEmptyFrames)
{
    // A stage with no input must return an empty frame and stay uncomputed, so the missing result
    // is not taken for a finished one.
    Filter alone(nullptr, FilterRecord(Filter::kSmoothing, 1));
    FrameData out;
    alone.GetFrame(out);
    EXPECT_FALSE(out.IsValid());
    EXPECT_FALSE(alone.IsComputed());

    Filter filter(nullptr, FilterRecord(Filter::kSmoothing, 1));
    TestStage empty(ManagedMemory::PoolReference::Processing, 2, 2);
    empty.fail = true;
    filter.SetInput(&empty);
    filter.GetFrame(out);
    EXPECT_FALSE(out.IsValid());
    // `empty` is declared after `filter` and so is destroyed first; the filter has to let go of it
    // here.
    filter.SetInput(nullptr);
}

TEST_F(FilterTest, FollowsTheViewAndSavesItsState)
{
    TestViewProvider view;
    view.processing.SetFilter(Filter::kSharpening, 4);
    const Phantom phantom = Phantom::Make(3, 3, 1, 8, [](std::uint32_t x, std::uint32_t, std::int32_t) { return x; });
    PhantomStage input(phantom);
    Filter filter(nullptr, view);
    filter.SetInput(&input);
    EXPECT_EQ(filter.GetKernel(), FilterKernelList::Sharpening().GetEntry(4));

    FrameData out;
    // The frame is computed up front so that the checks below can tell a kept result from a
    // dropped one. Releasing `out` must not by itself undo the computed state.
    filter.GetFrame(out);
    out.Reset();
    EXPECT_TRUE(filter.IsComputed());
    EXPECT_FALSE(filter.UpdateFromProvider(view)) << "nothing changed";
    EXPECT_TRUE(filter.IsComputed());

    // Orientation and the background flag share the processing settings with the filter, but
    // changing them must not cost a recomputation.
    view.processing.SetOrientation(nullptr, false, false);
    view.processing.flags |= ImageData::ImageProcessingType::kAnatomicBackground;
    EXPECT_FALSE(filter.UpdateFromProvider(view)) << "only the filter bits and level count";

    // Only the kind changes, the level stays at 4. That is enough to report a change, drop the
    // cached frame and select from the other list.
    view.processing.SetFilter(Filter::kSmoothing, 4);
    EXPECT_TRUE(filter.UpdateFromProvider(view));
    EXPECT_FALSE(filter.IsComputed());
    EXPECT_FALSE(filter.HasCachedFrame());
    EXPECT_EQ(filter.GetKernel(), FilterKernelList::Smoothing().GetEntry(4));

    // Now only the level changes, from 4 to 6, which must be noticed as well.
    view.processing.SetFilter(Filter::kSmoothing, 6);
    EXPECT_TRUE(filter.UpdateFromProvider(view));
    EXPECT_EQ(filter.GetKernel(), FilterKernelList::Smoothing().GetEntry(6));

    DataProperties record;
    filter.SaveState(record);
    EXPECT_TRUE(record.HasStage(ImageData::kStageFilter));
    // Both start at values other than the expected ones, so a read that left them untouched would
    // fail the checks. The saved level is 6, the last one taken from the view, not the 4 used at
    // construction.
    std::uint32_t kind = 0;
    std::int32_t level = 0;
    record.processing.GetFilter(kind, level);
    EXPECT_EQ(kind, Filter::kSmoothing);
    EXPECT_EQ(level, 6);
    filter.SetInput(nullptr);
}

}
}
