/*
 * Checks how a Combination merges the frames of several sources into one by maximum, minimum or
 * mean. The tests mostly build sources whose samples are known, hand them over as a list, ask for
 * a frame and compare its samples with values worked out by hand. The first GetFrame can change
 * the output's depth, rescale and stored range, so a test reads the geometry after that call and
 * decodes the samples with it. Later tests cover cloning, the cached frame and how long a frame
 * lives once its combination has dropped it.
 */
#include "PoolTestSupport.h"
#include "ValueSourceTestSupport.h"
#include "FakeDicomObject.h"
#include "imagedata/Combination.h"
#include "imagedata/DICOM.h"
#include "imagedata/DicomFrameTableEntry.h"
#include "imagedata/DicomPixelDescription.h"
#include <functional>
#include <thread>

namespace ImageDataTests {
namespace {

using ImageData::Combination;
using ImageData::FrameData;
using ImageData::Source;
using utility::intrusive_ptr;
using SourceList = std::vector<intrusive_ptr<Source>>;

constexpr std::uint32_t kWidth = 4;
constexpr std::uint32_t kHeight = 2;

// Builds a source with one frame, index 0, whose samples all hold the same stored value. With
// uniform sources one number per case describes the whole result. The trailing width and height
// are there for the cases that need a size other than 4 x 2.
intrusive_ptr<ValueSource> Uniform(std::uint32_t bits, std::uint32_t value, double slope = 1.0, double intercept = 0.0,
                                   std::uint32_t width = kWidth, std::uint32_t height = kHeight)
{
    intrusive_ptr<ValueSource> source(new ValueSource(width, height, bits, slope, intercept));
    source->SetUniformFrame(0, value);
    return source;
}

// Every sample of a combined frame, row by row, read with the combination's geometry.
std::vector<std::uint32_t> SamplesOf(const FrameData& frame, const ImageData::FrameGeometry& shape)
{
    std::vector<std::uint32_t> samples;
    // The loops stop at the width, not at the row stride, so the padding bytes behind a row never
    // enter a comparison.
    for (std::uint32_t y = 0; y < shape.height; ++y)
        for (std::uint32_t x = 0; x < shape.width; ++x)
            samples.push_back(ValueAt(frame, shape, y, x));
    return samples;
}

// The vector has 8 entries, so comparing SamplesOf with it also fails when the output geometry is
// not 4 x 2 in total.
std::vector<std::uint32_t> Filled(std::uint32_t value) { return std::vector<std::uint32_t>(kWidth * kHeight, value); }

// The three values are out of order (10, 200, 50), which tells the modes apart from simply taking
// the first or last source. The maximum happens to be the middle source too, so case "maximum"
// alone does not prove a comparison took place; "minimum" and "mean" do that.
TEST_F(PoolFixture, CombinationModesOfThreeEightBitSources)
{
    struct Case {
        const char* name;
        std::int32_t mode;
        std::uint32_t expected;
    };
    const Case cases[] = {
        {"maximum", 1, 200},
        {"minimum", 2, 10},
        {"mean: 260 / 3 = 86.67 rounds to 87", 3, 87},
        // Modes outside 1 to 3 show the middle source (200) alone.
        {"mode 0", 0, 200},
        {"mode 4", 4, 200},
        {"mode -1", -1, 200},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // New sources and a new combination are made per case, because a combination keeps the
        // frame it has computed.
        const SourceList sources = {Uniform(8, 10), Uniform(8, 200), Uniform(8, 50)};
        intrusive_ptr<Combination> combination(new Combination(sources, c.mode));
        const FrameData frame = combination->GetFrame(7);   // any index: one frame
        ASSERT_TRUE(frame.IsValid());
        EXPECT_EQ(frame.bitsPerPixel, 8);
        EXPECT_EQ(frame.node, combination.get());
        EXPECT_EQ(combination->geometry.bitsAllocated, 8u);
        // A row needs 4 bytes but is aligned to 16, so two rows give the 32 bytes expected of the
        // frame.
        EXPECT_EQ(combination->geometry.rowStride, 16u);
        EXPECT_EQ(frame.byteSize, 32u);
        EXPECT_EQ(SamplesOf(frame, combination->geometry), Filled(c.expected));
        EXPECT_FALSE(combination->IsRescaleDiffering());
        // With equal rescales the flag makes no difference: both calls give the full 8-bit range 0
        // to 255, not the range 10 to 200 of the actual samples. The next test has cases where the
        // two differ.
        EXPECT_EQ(combination->GetLargestStoredValue(true), 255u);
        EXPECT_EQ(combination->GetSmallestStoredValue(true), 0u);
        EXPECT_EQ(combination->GetLargestStoredValue(false), 255u);
        EXPECT_EQ(combination->GetSmallestStoredValue(false), 0u);
        EXPECT_EQ(combination->GetMinimumValue(), -65536) << "no DICOM source: not determined";
        EXPECT_EQ(combination->GetMaximumValue(), 65536);
    }
}

// Stored values of sources with different rescales can't be compared directly: 255 at slope 1 is
// more than 100 at slope 2, which stands for 200. The combination therefore maps them to a common
// slope and intercept first, and widens the output to 16 bits when 8 bits have too few levels.
TEST_F(PoolFixture, CombinationBringsDifferingRescalesToOneScale)
{
    struct Case {
        const char* name;
        SourceList sources;
        std::int32_t mode;
        double slopeBeforeFrame;   // the middle source's until the first frame
        std::uint32_t bits;
        double slope;
        double intercept;
        // The largest stored value a source can reach on the common scale. It is cut down,
        // 65407.75 to 65407, whereas samples are rounded, 32703.87 to 32704.
        std::uint32_t largest;
        std::uint32_t expected;
    };
    // The mean case averages after the mapping: (32703.87 + 25650.1) / 2 = 29176.99, stored as
    // 29177. In the last case 200 at slope 0.5 stands for 100 and beats 40, although a common
    // slope of 1 leaves the output at 8 bits.
    const Case cases[] = {
        // highest = 2 * 255 = 510 > 255: 16-bit output with slope 511 / 65536; 255 at slope 1 is
        // 32703.87, 100 at slope 2 is 25650.1, 510 * 65536 / 511 = 65407.75.
        {"8-bit slopes 1 and 2, maximum", {Uniform(8, 255, 1.0), Uniform(8, 100, 2.0)}, 1, 2.0, 16, 511.0 / 65536, 0.0,
         65407, 32704},
        {"8-bit slopes 1 and 2, minimum", {Uniform(8, 255, 1.0), Uniform(8, 100, 2.0)}, 2, 2.0, 16, 511.0 / 65536, 0.0,
         65407, 25650},
        {"8-bit slopes 1 and 2, mean", {Uniform(8, 255, 1.0), Uniform(8, 100, 2.0)}, 3, 2.0, 16, 511.0 / 65536, 0.0,
         65407, 29177},
        // 16-bit, intercepts 0 and -1024: slope (65535 + 1024 + 1) / 65536; 1024 stands for 1024
        // and for 0, i.e. 2016.49 and 1008.25.
        {"16-bit intercepts 0 and -1024, maximum", {Uniform(16, 1024, 1.0, 0.0), Uniform(16, 1024, 1.0, -1024.0)}, 1,
         1.0, 16, 66560.0 / 65536, -1024.0, 65535, 2016},
        {"16-bit intercepts 0 and -1024, minimum", {Uniform(16, 1024, 1.0, 0.0), Uniform(16, 1024, 1.0, -1024.0)}, 2,
         1.0, 16, 66560.0 / 65536, -1024.0, 65535, 1008},
        // 8-bit slopes 1 and 0.5 stay within 255 levels: 8-bit output, slope 256 / 256.
        {"8-bit slopes 1 and 0.5 stay 8-bit", {Uniform(8, 40, 1.0), Uniform(8, 200, 0.5)}, 1, 0.5, 8, 1.0, 0.0, 255,
         100},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        intrusive_ptr<Combination> combination(new Combination(c.sources, c.mode));
        // This has to be read before GetFrame. Until then the slope is that of the middle source,
        // which is the second of two; the first frame replaces it with the common slope.
        EXPECT_DOUBLE_EQ(combination->GetRescaleSlope(), c.slopeBeforeFrame);
        const FrameData frame = combination->GetFrame(0);
        ASSERT_TRUE(frame.IsValid());
        EXPECT_TRUE(combination->IsRescaleDiffering());
        EXPECT_EQ(combination->geometry.bitsAllocated, c.bits);
        EXPECT_EQ(combination->geometry.highBit, static_cast<std::int32_t>(c.bits) - 1);
        // The stride is worked out from the output's depth, which may be 16 bits where the sources
        // have 8.
        EXPECT_EQ(combination->geometry.rowStride, ImageData::FrameGeometry::AlignedRowStride(kWidth, c.bits, 1));
        EXPECT_EQ(frame.bitsPerPixel, static_cast<std::int32_t>(c.bits));
        EXPECT_DOUBLE_EQ(combination->GetRescaleSlope(), c.slope);
        EXPECT_DOUBLE_EQ(combination->GetRescaleIntercept(), c.intercept);
        EXPECT_EQ(combination->GetLargestStoredValue(false), c.largest);
        EXPECT_EQ(combination->GetSmallestStoredValue(false), 0u);
        // With true the call gives the limit of the output's depth, with false the limit the
        // mapped sources can reach: 65535 against 65407 in the first cases.
        EXPECT_EQ(combination->GetLargestStoredValue(true), c.bits == 8 ? 255u : 65535u);
        EXPECT_EQ(SamplesOf(frame, combination->geometry), Filled(c.expected));
    }
}

// A source whose frame doesn't fit is skipped and the rest are still combined. In most of the
// cases that lend a frame the misfit holds the highest value, so under maximum a wrongly included
// source would show up in the result.
TEST_F(PoolFixture, CombinationLeavesOutFramesItCannotReadInPlace)
{
    struct Case {
        const char* name;
        // A function rather than a ready list, so that a case can prepare a source with statements
        // of its own before returning it, as the short frame does.
        std::function<SourceList()> sources;
        std::int32_t mode;
        bool lends;
        std::uint32_t expected;
    };
    // In the cases that lend a frame the middle source is 4 x 2 with 8 bits, and the sources that
    // differ in size or depth lie beside it. For the mean, 10 and 50 give 60 / 2 = 30; dividing by
    // all three sources would give 20, and including the 250 would give 103.
    const Case cases[] = {
        {"a narrower source", [] { return SourceList{Uniform(8, 10), Uniform(8, 50), Uniform(8, 250, 1, 0, 3)}; }, 1,
         true, 50},
        {"a taller source", [] { return SourceList{Uniform(8, 250, 1, 0, 4, 3), Uniform(8, 50), Uniform(8, 10)}; }, 1,
         true, 50},
        {"a 16-bit source among 8-bit ones", [] { return SourceList{Uniform(8, 10), Uniform(8, 50), Uniform(16, 9000)}; },
         1, true, 50},
        {"the mean counts only the sources combined",
         [] { return SourceList{Uniform(8, 10), Uniform(8, 50), Uniform(8, 250, 1, 0, 3)}; }, 3, true, 30},
        {"a frame shorter than its rows (no read past it)",
         [] {
             // One byte is missing from the last sample of the second row, and that is enough to
             // leave out the whole source, not just the row.
             intrusive_ptr<ValueSource> shortFrame = Uniform(8, 250);
             shortFrame->LendBytes(19);   // the second row needs 16 + 4
             return SourceList{Uniform(8, 10), Uniform(8, 50), shortFrame};
         },
         1, true, 50},
        {"a colour middle source", [] { return SourceList{Uniform(8, 10), new ValueSource(kWidth, kHeight, 8, 1, 0, 0, 3)}; },
         1, false, 0},
        {"a 32-bit middle source", [] { return SourceList{Uniform(32, 10), Uniform(32, 70)}; }, 1, false, 0},
        {"a middle source without frames is left out too",
         [] { return SourceList{Uniform(8, 10), new ValueSource(kWidth, kHeight, 8), Uniform(8, 70)}; }, 1, true, 70},
        {"no source with a frame", [] { return SourceList{new ValueSource(kWidth, kHeight, 8)}; }, 3, false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        intrusive_ptr<Combination> combination(new Combination(c.sources(), c.mode));
        const FrameData frame = combination->GetFrame(0);
        ASSERT_EQ(frame.IsValid(), c.lends);
        // Without a valid frame there are no samples to read, so the comparison is made only for
        // lending cases.
        if (c.lends) {
            EXPECT_EQ(SamplesOf(frame, combination->geometry), Filled(c.expected));
        }
    }
}

TEST_F(PoolFixture, CombinationReadsEachSourceWithItsOwnRowStride)
{
    // The second source's rows lie 64 bytes apart; read with the first one's 16 its second row
    // would come from the padding.
    intrusive_ptr<ValueSource> packed(new ValueSource(kWidth, kHeight, 8));
    // The two sources win in turn: 9 beats the odd values of this one and 1 never beats its even
    // values. The expected 9, 2, 9, 4 and so on thus needs correct reads from both sources in both
    // rows.
    packed->SetFrame(0, {1, 2, 3, 4, 5, 6, 7, 8});
    intrusive_ptr<ValueSource> padded(new ValueSource(kWidth, kHeight, 8, 1.0, 0.0, 64));
    padded->SetFrame(0, {9, 1, 9, 1, 9, 1, 9, 1});
    intrusive_ptr<Combination> combination(new Combination({packed, padded}, Combination::Maximum));
    const FrameData frame = combination->GetFrame(0);
    ASSERT_TRUE(frame.IsValid());
    EXPECT_EQ(combination->geometry.rowStride, 16u) << "the output keeps its own aligned stride";
    EXPECT_EQ(SamplesOf(frame, combination->geometry), (std::vector<std::uint32_t>{9, 2, 9, 4, 9, 6, 9, 8}));
}

TEST_F(PoolFixture, CombinationEmptyListAndNullEntries)
{
    // An empty list is a valid state: no frame, not loading and a stored range of 0 to 0. Its
    // clone must behave the same way.
    intrusive_ptr<Combination> empty(new Combination({}, Combination::Maximum));
    EXPECT_FALSE(empty->GetFrame(0).IsValid());
    EXPECT_FALSE(empty->IsLoading());
    EXPECT_EQ(empty->GetLargestStoredValue(false), 0u);
    EXPECT_EQ(empty->GetSmallestStoredValue(false), 0u);
    const intrusive_ptr<Source> clone = empty->Clone();
    ASSERT_NE(clone, nullptr);
    EXPECT_FALSE(clone->GetFrame(0).IsValid());

    // Minimum is the telling mode here. A null entry counted as zeros would pull the result from
    // 33 down to 0.
    intrusive_ptr<Combination> nulls(new Combination({nullptr, Uniform(8, 33), nullptr}, Combination::Minimum));
    const FrameData frame = nulls->GetFrame(0);
    ASSERT_TRUE(frame.IsValid());
    EXPECT_EQ(SamplesOf(frame, nulls->geometry), Filled(33));
}

// A source that is still loading is swapped for its clone if it has one. The swap has happened by
// the time IsLoading is asked, before any frame is requested.
TEST_F(PoolFixture, CombinationClonesLoadingSources)
{
    struct Case {
        const char* name;
        bool hasClone;
        std::uint32_t expected;
        bool loading;
    };
    const Case cases[] = {
        {"a loading source is replaced by its clone", true, 99, false},
        {"a loading source without a clone is kept itself", false, 77, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        intrusive_ptr<ValueSource> replaced = Uniform(8, 77);
        // Both the flag and the clone are set before the combination is built from the source.
        replaced->loading = true;
        if (c.hasClone)
            replaced->clone = Uniform(8, 99);
        intrusive_ptr<ValueSource> settled = Uniform(8, 5);
        intrusive_ptr<Combination> combination(new Combination({settled, replaced}, Combination::Maximum));
        EXPECT_EQ(combination->IsLoading(), c.loading);
        const FrameData frame = combination->GetFrame(0);
        ASSERT_TRUE(frame.IsValid());
        EXPECT_EQ(SamplesOf(frame, combination->geometry), Filled(c.expected));
        // One reference is the local variable, the other the combination's. The temporary list
        // passed to the constructor is gone by now.
        EXPECT_EQ(settled->use_count(), 2) << "a settled source is shared, not cloned";

        const intrusive_ptr<Source> clone = combination->Clone();
        const FrameData cloned = clone->GetFrame(0);
        ASSERT_TRUE(cloned.IsValid());
        // The first frame is still held here, so its buffer can't have been handed on to the
        // clone; different addresses mean separate buffers.
        EXPECT_NE(cloned.pixels, frame.pixels);
        EXPECT_EQ(SamplesOf(cloned, combination->geometry), Filled(c.expected));
    }
}

TEST_F(PoolFixture, CombinationCachesItsFrameUntilEvicted)
{
    ImageData::SetMemoryBudgets(64 * kMiB, 64 * kMiB, 0);   // nothing evicted but by the test
    intrusive_ptr<ValueSource> a = Uniform(8, 10);
    intrusive_ptr<ValueSource> b = Uniform(8, 20);
    intrusive_ptr<Combination> combination(new Combination({a, b}, Combination::Maximum));
    const FrameData first = combination->GetFrame(0);
    // The lend counts of both sources are added up, since a computation of the frame borrows from
    // the sources and a cached answer must not.
    const int lentByFirst = a->lent + b->lent;
    const FrameData again = combination->GetFrame(0);
    EXPECT_EQ(again.pixels, first.pixels);
    EXPECT_EQ(a->lent + b->lent, lentByFirst) << "the cached frame needs no source";
    // Release drops the combination's cached frame. The next GetFrame has to borrow from the
    // sources again.
    combination->Release();
    const FrameData recomputed = combination->GetFrame(0);
    // The test asks for more lends rather than an exact number, so it does not fix how often one
    // computation borrows.
    EXPECT_GT(a->lent + b->lent, lentByFirst);
    EXPECT_EQ(SamplesOf(recomputed, combination->geometry), Filled(20));
}

TEST_F(PoolFixture, CombinationFrameHeldOnOneThreadSurvivesARecomputationOnAnother)
{
    intrusive_ptr<ValueSource> a = Uniform(16, 1000);
    intrusive_ptr<ValueSource> b = Uniform(16, 3000);
    intrusive_ptr<Combination> combination(new Combination({a, b}, Combination::Mean));
    const FrameData held = combination->GetFrame(0);
    ASSERT_TRUE(held.IsValid());
    // Declared outside the thread because the lambda fills it by reference. It is read after join,
    // which makes the other thread's writes visible here without a lock.
    FrameData recomputed;
    std::thread other([&] {
        // The sources change, the cache is evicted and the frame computed again.
        a->SetUniformFrame(0, 5000);
        b->SetUniformFrame(0, 7000);
        combination->Release();
        recomputed = combination->GetFrame(0);
    });
    other.join();
    ASSERT_TRUE(recomputed.IsValid());
    // The held frame still occupies the old buffer, so the new one must have another address. The
    // means are (1000 + 3000) / 2 = 2000 in the old buffer and (5000 + 7000) / 2 = 6000 in the new
    // one.
    EXPECT_NE(recomputed.pixels, held.pixels);
    EXPECT_EQ(SamplesOf(held, combination->geometry), Filled(2000));
    EXPECT_EQ(SamplesOf(recomputed, combination->geometry), Filled(6000));
    combination = nullptr;   // the source goes too; the held frame keeps its buffer
    // Read straight from the pixels, because the geometry that SamplesOf needs went away with the
    // combination.
    EXPECT_EQ(static_cast<const std::uint16_t*>(held.pixels)[0], 2000);
}

// A native 8-bit MONOCHROME2 source of 4 x 2 pixels whose data set states its stored range.
intrusive_ptr<ImageData::DICOM> DicomSource(std::vector<std::uint8_t> pixels, std::int32_t smallest,
                                            std::int32_t largest)
{
    ImageData::DicomPixelDescription description;
    description.columns = kWidth;
    description.rows = kHeight;
    description.rowStride = kWidth;
    // A stored value v stands for 2v - 10, so stored 20 is real 30.
    description.rescaleSlope = 2.0;
    description.rescaleIntercept = -10.0;
    description.smallestStored = smallest;
    description.largestStored = largest;
    // The size is taken here, before the next statement moves the vector away; after the move it
    // could no longer be relied on.
    const ImageData::DicomFrameTableEntry frame{0, static_cast<std::uint32_t>(pixels.size())};
    return ImageData::DICOM::Create(new qvtest::FakeDicomObject(std::move(pixels)), nullptr, description, &frame, 1,
                                    nullptr, false);
}

TEST_F(PoolFixture, CombinationTakesTheStoredRangeOfItsDicomSources)
{
    // Stored 20 .. 180 and 5 .. 100 at slope 2 and intercept -10: real 30 .. 350 and 0 .. 190,
    // so the combined range is real 0 .. 350, stored 5 .. 180 in the common (equal) rescale.
    const intrusive_ptr<ImageData::DICOM> first = DicomSource({20, 40, 60, 80, 100, 120, 140, 180}, 20, 180);
    const intrusive_ptr<ImageData::DICOM> second = DicomSource({5, 100, 5, 100, 5, 100, 5, 100}, 5, 100);
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    intrusive_ptr<Combination> combination(new Combination({first, second}, Combination::Maximum));
    // The range is known before any frame is computed, and the same values are expected again
    // after GetFrame. It covers what the sources state, not what the result holds: the minimum is
    // 5 although the smallest combined sample below is 20.
    EXPECT_EQ(combination->GetMinimumValue(), 5);
    EXPECT_EQ(combination->GetMaximumValue(), 180);
    const FrameData frame = combination->GetFrame(0);
    ASSERT_TRUE(frame.IsValid());
    EXPECT_FALSE(combination->IsRescaleDiffering());
    EXPECT_DOUBLE_EQ(combination->GetRescaleSlope(), 2.0);
    EXPECT_DOUBLE_EQ(combination->GetRescaleIntercept(), -10.0);
    EXPECT_EQ(combination->GetMinimumValue(), 5);
    EXPECT_EQ(combination->GetMaximumValue(), 180);
    EXPECT_EQ(SamplesOf(frame, combination->geometry), (std::vector<std::uint32_t>{20, 100, 60, 100, 100, 120, 140, 180}));
}

}
}
