/*
 * Checks how a Normalized node brings images with different rescales or depths onto one common
 * 16-bit output scale. FixedProvider plays the list: it hands the node a ValueSource with a few
 * hand-written samples and the numbers in an Answers. A test fills Answers, builds source and node
 * through MakeSource and MakeNormalized, then compares the node's geometry, scale, and the pixels
 * read back by SamplesOf with values worked out by hand. The tests keep their own pointer to the
 * source, so they can change its state after the node exists and count the frames it lent.
 */
#include "PoolTestSupport.h"
#include "ValueSourceTestSupport.h"
#include "imagedata/Normalized.h"
#include <cmath>
#include <functional>
#include <limits>

namespace ImageDataTests {
namespace {

using ImageData::FrameData;
using ImageData::Normalized;
using utility::intrusive_ptr;

// What the normalized list tells the node about one image and the list.
struct Answers {
    // The defaults describe a list that needs no mapping for a 16-bit image: equal slopes, equal
    // intercepts and 16 common bits. A test that wants a normalizing node has to break one of
    // these, by setting maximumSlope to 2, for instance, or by using an 8-bit source.
    double minimumValue = 0;
    double maximumValue = 0;
    double minimumStored = 0;
    double maximumStored = 0;
    // The rescale of this one image; the minimum and maximum slopes and intercepts further down
    // span the whole list, and a difference between them marks the list as mixed.
    double slope = 1;
    double intercept = 0;
    // The real values that outputs 0 and 65535 stand for. They set the scale, while commonMinimum
    // and commonMaximum feed the smallest and largest stored values reported without the full
    // range.
    double commonLow = 0;
    double commonHigh = 0;
    double commonMinimum = 0;
    double commonMaximum = 0;
    double minimumSlope = 1;
    double maximumSlope = 1;
    double minimumIntercept = 0;
    double maximumIntercept = 0;
    std::uint32_t commonBits = 16;
};

// Gives constant answers, whatever the source holds, so a test can state ranges that its samples
// do not reach. Nothing here checks that answers and source agree; each test must keep them
// consistent itself.
class FixedProvider final : public Normalized::Provider {
public:
    FixedProvider(intrusive_ptr<ImageData::Source> source, const Answers& answers)
        : m_source(std::move(source)), m_answers(answers)
    {
    }
    // The clone copies the answers but shares the source, so frames lent to either one count in
    // the same ValueSource.
    intrusive_ptr<Normalized::Provider> Clone() const override { return new FixedProvider(m_source, m_answers); }
    intrusive_ptr<ImageData::Source> GetSource() const override { return m_source; }
    double GetMinimumValue() const override { return m_answers.minimumValue; }
    double GetMaximumValue() const override { return m_answers.maximumValue; }
    double GetMinimumStored() const override { return m_answers.minimumStored; }
    double GetMaximumStored() const override { return m_answers.maximumStored; }
    double GetRescaleSlope() const override { return m_answers.slope; }
    double GetRescaleIntercept() const override { return m_answers.intercept; }
    double GetCommonLow() const override { return m_answers.commonLow; }
    double GetCommonHigh() const override { return m_answers.commonHigh; }
    double GetCommonMinimum() const override { return m_answers.commonMinimum; }
    double GetCommonMaximum() const override { return m_answers.commonMaximum; }
    double GetMinimumSlope() const override { return m_answers.minimumSlope; }
    double GetMaximumSlope() const override { return m_answers.maximumSlope; }
    double GetMinimumIntercept() const override { return m_answers.minimumIntercept; }
    double GetMaximumIntercept() const override { return m_answers.maximumIntercept; }
    std::uint32_t GetCommonBits() const override { return m_answers.commonBits; }

private:
    intrusive_ptr<ImageData::Source> m_source;
    Answers m_answers;
};

// The height follows from the number of samples, so that number must be a multiple of width: {1,
// 2} at the default width of 2 gives one row, and eight samples at width 4 give two.
intrusive_ptr<ValueSource> MakeSource(std::uint32_t bits, std::vector<std::uint32_t> samples, double slope = 1.0,
                                      double intercept = 0.0, std::uint32_t width = 2)
{
    // Taken before the samples are moved into the frame below, after which their size can no
    // longer be relied on.
    const auto height = static_cast<std::uint32_t>(samples.size() / width);
    intrusive_ptr<ValueSource> source(new ValueSource(width, height, bits, slope, intercept));
    source->SetFrame(0, std::move(samples));
    return source;
}

intrusive_ptr<Normalized> MakeNormalized(const intrusive_ptr<ValueSource>& source, const Answers& answers)
{
    return intrusive_ptr<Normalized>(new Normalized(new FixedProvider(source, answers)));
}

// Flattens a frame row by row, so that it compares directly with a literal list. The shape must
// describe the frame being read, because depth and stride come from there and not from a separate
// check.
std::vector<std::uint32_t> SamplesOf(const FrameData& frame, const ImageData::FrameGeometry& shape)
{
    std::vector<std::uint32_t> samples;
    for (std::uint32_t y = 0; y < shape.height; ++y)
        for (std::uint32_t x = 0; x < shape.width * static_cast<std::uint32_t>(shape.samplesPerPixel); ++x)
            samples.push_back(ValueAt(frame, shape, y, x));
    return samples;
}

// With 16-bit samples in a list of 16 common bits, one slope and one intercept, the node stays out
// of the way: same geometry, scale 1, offset 0, and the source's own frame.
TEST_F(PoolFixture, NormalizedPassesFramesOfAHomogeneousListThrough)
{
    Answers answers;
    answers.minimumValue = -1024;
    answers.maximumValue = 3071;
    answers.minimumStored = 0;
    // The fraction shows that the reported maximum is cut off and not rounded: 4095.9 must come
    // back as 4095.
    answers.maximumStored = 4095.9;
    answers.slope = answers.minimumSlope = answers.maximumSlope = 1.0;
    answers.intercept = answers.minimumIntercept = answers.maximumIntercept = -1024;
    answers.commonLow = -1024;
    answers.commonHigh = 3071;
    answers.commonMinimum = -1024;
    // Again cut off, to 2000. The common minimum of -1024 lies below zero and is reported as 0.
    answers.commonMaximum = 2000.7;
    auto source = MakeSource(16, {0, 1, 4095, 77}, 1.0, -1024);
    // A padding value in the source makes the geometry comparison also prove that padding is left
    // unmapped here.
    source->geometry.paddingValue = 5;
    {
        auto node = MakeNormalized(source, answers);
        EXPECT_FALSE(node->IsNormalizing());
        EXPECT_EQ(node->geometry, source->geometry);
        EXPECT_EQ(node->GetScale(), 1.0);
        EXPECT_EQ(node->GetOffset(), 0.0);
        EXPECT_EQ(node->GetMaximumStored(), 4095);
        EXPECT_EQ(node->GetMinimumStored(), 0);
        // Without the full range: the list's largest real value, clamped to 0 .. 65536.
        EXPECT_EQ(node->GetLargestStored(false), 2000u);
        EXPECT_EQ(node->GetSmallestStored(false), 0u);
        const FrameData frame = node->GetFrame(0);
        ASSERT_TRUE(frame.IsValid());
        EXPECT_EQ(frame.node, source.get()) << "the image's own frame is lent";
        EXPECT_EQ(SamplesOf(frame, node->geometry), (std::vector<std::uint32_t>{0, 1, 4095, 77}));
        source->loading = true;
        EXPECT_FALSE(node->IsLoading()) << "a passed-through frame reports its own state";
    }
}

TEST_F(PoolFixture, NormalizedMapsStoredValuesOntoTheCommonRange)
{
    // Output v stands for commonLow + v * (commonHigh - commonLow) / 65535; each image's stored
    // range maps linearly onto the output values of its real range (rounded to nearest).
    struct Case {
        const char* name;
        std::uint32_t bits;
        Answers answers;
        std::vector<std::uint32_t> samples;
        std::vector<std::uint32_t> expected;
        std::uint32_t largest;   // the list's largest real value in output units
    };
    // Stored 0 .. 4095 covers the lower half of the common range 0 .. 8190, so the factor is 65535
    // / 8190, about 8.002: stored 2048 gives 16387.8, rounded to 16388.
    Answers slopeOne;
    slopeOne.minimumValue = 0;
    slopeOne.maximumValue = 4095;
    slopeOne.maximumStored = 4095;
    slopeOne.commonHigh = 8190;
    slopeOne.commonMaximum = 8190;
    slopeOne.maximumSlope = 2;
    // Same list, but this image's slope of 2 stretches it over the whole common range. The factor
    // doubles to about 16.004, and stored 4095 reaches 65535.
    Answers slopeTwo = slopeOne;
    slopeTwo.slope = 2;
    slopeTwo.maximumValue = 8190;
    // Slopes and intercepts agree here, so the depth of 8 bits against 16 common bits is what
    // makes the node normalize. The factor is 65535 / 255 = 257, which also turns the largest real
    // value 200 into 51400.
    Answers eightBit;
    eightBit.maximumValue = 255;
    eightBit.maximumStored = 255;
    eightBit.commonHigh = 255;
    eightBit.commonMaximum = 200;
    // Slopes are made equal again, leaving the intercepts as the difference. Stored 1000 is real
    // 0, which lies 1000 above the common low: 1000 * 65535 / 5095 = 12862.6, rounded to 12863.
    Answers intercepts = slopeOne;
    intercepts.maximumSlope = 1;
    intercepts.intercept = -1000;
    intercepts.minimumIntercept = -1000;
    intercepts.minimumValue = -1000;
    intercepts.maximumValue = 3095;
    intercepts.commonLow = -1000;
    intercepts.commonHigh = 4095;
    intercepts.commonMaximum = 4095;
    const Case cases[] = {
        // 4095 * 65535 / 8190 is 32767.5: either neighbour is right.
        {"slope 1 in a list of slopes 1 and 2", 16, slopeOne, {0, 1, 2048, 4095}, {0, 8, 16388, 0}, 65535},
        {"slope 2 in a list of slopes 1 and 2", 16, slopeTwo, {0, 1, 2048, 4095}, {0, 16, 32776, 65535}, 65535},
        {"8-bit image in a 16-bit list with equal rescale", 8, eightBit, {0, 1, 51, 255}, {0, 257, 13107, 65535},
         51400},
        {"intercepts -1000 and 0 over a 5095-wide range", 16, intercepts, {0, 1000, 4095, 2},
         {0, 12863, 52672, 26}, 65535},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto source = MakeSource(c.bits, c.samples, c.answers.slope, c.answers.intercept);
        auto node = MakeNormalized(source, c.answers);
        ASSERT_TRUE(node->IsNormalizing());
        EXPECT_EQ(node->geometry.bitsAllocated, 16u);
        EXPECT_EQ(node->geometry.highBit, 15);
        EXPECT_EQ(node->geometry.rowStride, 4u) << "two 16-bit samples per row";
        EXPECT_EQ(node->GetMaximumStored(), 65535);
        EXPECT_EQ(node->GetMinimumStored(), 0);
        EXPECT_EQ(node->GetLargestStored(true), 65535u);
        EXPECT_EQ(node->GetSmallestStored(true), 0u);
        EXPECT_EQ(node->GetLargestStored(false), c.largest);
        EXPECT_EQ(node->GetBitsPerPixel(), 16u);
        EXPECT_EQ(node->GetBytesPerPixel(), 2u);
        // Offset and scale lead from an output value back to the real one: 0 gives commonLow and
        // 65535 gives commonHigh.
        EXPECT_DOUBLE_EQ(node->GetOffset(), c.answers.commonLow);
        EXPECT_DOUBLE_EQ(node->GetScale(), (c.answers.commonHigh - c.answers.commonLow) / 65535);
        const FrameData frame = node->GetFrame(0);
        ASSERT_TRUE(frame.IsValid());
        EXPECT_EQ(frame.node, node.get());
        EXPECT_EQ(frame.bitsPerPixel, 16);
        EXPECT_EQ(frame.byteSize, 8u);
        std::vector<std::uint32_t> samples = SamplesOf(frame, node->geometry);
        // An expected 0 beside stored 4095 marks the tie at 32767.5. Both 32767 and 32768 pass the
        // check, then the sample is set to 0 so that the comparison of the whole list still holds.
        if (c.samples[3] == 4095 && c.expected[3] == 0) {
            EXPECT_NEAR(samples[3], 32767.5, 0.5);
            samples[3] = 0;
        }
        EXPECT_EQ(samples, c.expected);
    }
}

// Each case takes away something the linear mapping divides by or starts from. The results must
// still be fixed numbers, for pixels as well as for padding.
TEST_F(PoolFixture, NormalizedDegenerateRangesGiveDefinedValues)
{
    struct Case {
        const char* name;
        Answers answers;
        std::uint32_t expected;   // every pixel
        std::int32_t padding;     // the mapped padding value of stored 7
    };
    // One stored value (7) standing for the real value 100 in a list spanning 0 .. 1000: every
    // pixel is 100 on the common scale, 100 * 65535 / 1000 = 6553.5.
    Answers flat;
    flat.minimumValue = flat.maximumValue = 100;
    flat.minimumStored = flat.maximumStored = 7;
    flat.commonHigh = 1000;
    flat.maximumSlope = 2;
    // A list whose common range is one value has no finite scale: output values count real
    // units from the common low, here 0 for the one real value there is.
    Answers oneValue = flat;
    oneValue.commonLow = oneValue.commonHigh = 100;
    // Widens the stored range to 7 .. 9, so that the common range is the one without width in this
    // case.
    oneValue.maximumStored = 9;
    // Real extremes that are not numbers leave nothing to map: 0.
    Answers notANumber = flat;
    notANumber.minimumValue = std::numeric_limits<double>::quiet_NaN();
    const Case cases[] = {
        {"equal smallest and largest stored value", flat, 6554, 6553},
        {"common low equal to common high", oneValue, 0, 0},
        {"real extremes that are not numbers", notANumber, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto source = MakeSource(16, {7, 7, 7, 7});
        // The padding equals the pixel value on purpose: both map to 6553.5, but pixels round to
        // 6554 while padding is cut to 6553.
        source->geometry.paddingValue = 7;
        auto node = MakeNormalized(source, c.answers);
        ASSERT_TRUE(node->IsNormalizing());
        // Finite and not zero, so that a caller can both multiply and divide by the scale.
        EXPECT_TRUE(std::isfinite(node->GetScale()));
        EXPECT_NE(node->GetScale(), 0.0);
        EXPECT_EQ(node->geometry.paddingValue, c.padding);
        EXPECT_EQ(node->geometry.paddingRangeLimit, -1);
        const FrameData frame = node->GetFrame(0);
        ASSERT_TRUE(frame.IsValid());
        EXPECT_EQ(SamplesOf(frame, node->geometry), std::vector<std::uint32_t>(4, c.expected));
    }
}

TEST_F(PoolFixture, NormalizedPaddingMovesWithThePixels)
{
    // Stored 0 .. 4095 of a slope-2 image onto 0 .. 65535: factor 65535 / 4095.
    Answers answers;
    answers.maximumValue = 8190;
    answers.maximumStored = 4095;
    answers.slope = 2;
    answers.commonHigh = 8190;
    answers.maximumSlope = 2;
    struct Case {
        const char* name;
        std::int32_t padding;
        std::int32_t limit;
        std::int32_t mappedPadding;
        std::int32_t mappedLimit;
    };
    // A value of -1 means no padding or no limit and must not be mapped. Stored 100 gives 100 *
    // 65535 / 4095 = 1600.4, cut to 1600; the range end 4095 lands exactly on 65535.
    const Case cases[] = {
        {"no padding stays none", -1, -1, -1, -1},
        {"a padding value is mapped and truncated", 100, -1, 1600, -1},
        {"a padding range moves both ends", 0, 4095, 0, 65535},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto source = MakeSource(16, {0, 1});
        // Padding is set before the node is built, because the checks read the node's geometry
        // directly, with no call in between that could update it.
        source->geometry.paddingValue = c.padding;
        source->geometry.paddingRangeLimit = c.limit;
        auto node = MakeNormalized(source, answers);
        EXPECT_EQ(node->geometry.paddingValue, c.mappedPadding);
        EXPECT_EQ(node->geometry.paddingRangeLimit, c.mappedLimit);
    }
}

TEST_F(PoolFixture, NormalizedWithoutProviderOrSourceLendsNothing)
{
    Answers answers;
    // Differing slopes would call for normalizing, so the expected false for the second node comes
    // from its missing source and not from a uniform list.
    answers.maximumSlope = 2;
    const intrusive_ptr<Normalized> nodes[] = {
        intrusive_ptr<Normalized>(new Normalized(nullptr)),
        intrusive_ptr<Normalized>(new Normalized(new FixedProvider(nullptr, answers))),
    };
    for (const intrusive_ptr<Normalized>& node : nodes) {
        EXPECT_FALSE(node->GetFrame(0).IsValid());
        EXPECT_FALSE(node->IsLoading());
        EXPECT_FALSE(node->IsNormalizing());
        // Cloning must still give a node, one that lends nothing just like its origin.
        const intrusive_ptr<ImageData::Source> clone = node->Clone();
        ASSERT_NE(clone, nullptr);
        EXPECT_FALSE(clone->GetFrame(0).IsValid());
    }
}

TEST_F(PoolFixture, NormalizedRefusesSourceFramesItCannotRead)
{
    Answers answers;
    answers.maximumValue = answers.maximumStored = 255;
    answers.commonHigh = 255;
    answers.maximumSlope = 2;
    struct Case {
        const char* name;
        std::function<void(ValueSource&)> spoil;
    };
    const Case cases[] = {
        // The frame is allocated exactly this short: any read past it is reported.
        {"a frame shorter than its rows", [](ValueSource& source) { source.LendBytes(23); }},
        {"a frame of another depth than the source's geometry",
         [](ValueSource& source) { source.geometry.bitsAllocated = 8; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto source = MakeSource(16, std::vector<std::uint32_t>(8, 200), 1.0, 0.0, 4);
        // The node is built on an intact source and the damage comes afterwards, so the refusal
        // has to happen when the frame is requested.
        auto node = MakeNormalized(source, answers);
        c.spoil(*source);
        EXPECT_FALSE(node->GetFrame(0).IsValid());
    }
    // 32-bit samples are not converted.
    auto wide = MakeSource(32, {1, 2});
    EXPECT_FALSE(MakeNormalized(wide, answers)->GetFrame(0).IsValid());
}

// Follows one cached frame through reuse, replacement, release and cloning. The source's lent
// counter tells a cached answer from a computed one, so the order of the calls matters.
TEST_F(PoolFixture, NormalizedCachesOneFrameAndHeldFramesSurviveItsReplacement)
{
    ImageData::SetMemoryBudgets(64 * kMiB, 64 * kMiB, 0);   // nothing evicted but by the test
    Answers answers;
    answers.maximumValue = answers.maximumStored = 255;
    answers.commonHigh = 255;
    // An 8-bit source against the default 16 common bits makes the node normalize; each stored
    // value is multiplied by 257.
    auto source = MakeSource(8, {1, 2, 3, 4});
    source->SetFrame(1, {5, 6, 7, 8});
    auto node = MakeNormalized(source, answers);
    ASSERT_TRUE(node->IsNormalizing());
    source->loading = true;
    // A normalizing node passes on the loading state of its source, unlike the passed-through case
    // above.
    EXPECT_TRUE(node->IsLoading());

    const FrameData first = node->GetFrame(0);
    const FrameData again = node->GetFrame(0);
    EXPECT_EQ(again.pixels, first.pixels) << "the cached frame is lent again";
    EXPECT_EQ(source->lent, 1);
    const FrameData second = node->GetFrame(1);   // replaces the cached frame
    EXPECT_EQ(source->lent, 2);
    // The first frame is still held, so its pixels must outlive their replacement in the cache: 1
    // .. 4 times 257.
    EXPECT_EQ(SamplesOf(first, node->geometry), (std::vector<std::uint32_t>{257, 514, 771, 1028}));
    EXPECT_EQ(SamplesOf(second, node->geometry), (std::vector<std::uint32_t>{1285, 1542, 1799, 2056}));
    // Drops the node's cached frame, while the frame held here keeps its pixels. The next request
    // must go to the source again.
    node->Release();
    EXPECT_EQ(SamplesOf(second, node->geometry), (std::vector<std::uint32_t>{1285, 1542, 1799, 2056}));
    EXPECT_NE(node->GetFrame(1).pixels, nullptr);
    EXPECT_EQ(source->lent, 3) << "an evicted frame is computed again";

    const intrusive_ptr<ImageData::Source> clone = node->Clone();
    const FrameData cloned = clone->GetFrame(0);
    ASSERT_TRUE(cloned.IsValid());
    // The first frame is still held and its memory cannot have been reused, so a different address
    // proves that the clone has pixels of its own.
    EXPECT_NE(cloned.pixels, first.pixels);
    EXPECT_EQ(SamplesOf(cloned, node->geometry), SamplesOf(first, node->geometry));
}

}
}
