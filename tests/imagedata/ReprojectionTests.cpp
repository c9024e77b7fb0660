/*
 * Checks how a Reprojection turns 32-bit sums into one 16-bit grey image, and how long that image
 * lives. One constructor scales the sums from low .. high onto 0 .. outputMaximum, and the other
 * copies pixels that are already 16-bit. The tests read the result back through GetFrame and
 * compare it row by row. The pool fixture also checks that the image buffers are no longer
 * accounted when a test ends.
 */
#include "PoolTestSupport.h"
#include "imagedata/Reprojection.h"
#include <cstring>
#include <limits>
#include <vector>

namespace ImageDataTests {
namespace {

using ImageData::FrameData;
using ImageData::Reprojection;
using utility::intrusive_ptr;

// `stride` is in bytes and the copy takes only `width` samples, leaving out the padding. Nothing
// is checked against the frame size, so the caller must have a valid frame and a row inside it.
std::vector<std::uint16_t> Row(const FrameData& frame, std::uint32_t width, std::uint32_t row, std::uint32_t stride)
{
    std::vector<std::uint16_t> samples(width);
    std::memcpy(samples.data(), static_cast<const std::uint8_t*>(frame.pixels) + std::size_t{row} * stride,
                width * sizeof(std::uint16_t));
    return samples;
}

TEST_F(PoolFixture, ReprojectionNormalizesSumsOntoTheOutputRange)
{
    constexpr std::int32_t kMin = std::numeric_limits<std::int32_t>::min();
    constexpr std::int32_t kMax = std::numeric_limits<std::int32_t>::max();
    struct Case {
        const char* name;
        std::vector<std::int32_t> values;
        std::int32_t low;
        std::int32_t high;
        std::int32_t outputMaximum;
        std::vector<std::uint16_t> expected;
    };
    // Scaling rounds down: 50 * 4095 / 100 = 2047.5 gives 2047, and 30 * 4095 / 100 = 1228.5 gives
    // 1228. Values are first limited to low .. high, so -10 counts as 0 and 150 as 100.
    const Case cases[] = {
        {"0, 50, 100 over 0 .. 100 onto 0 .. 4095", {0, 50, 100}, 0, 100, 4095, {0, 2047, 4095}},
        {"sums outside low .. high take the nearer bound", {-10, 150, 30}, 0, 100, 4095, {0, 4095, 1228}},
        {"high equal to low gives 0", {7, 7, 8}, 7, 7, 4095, {0, 0, 0}},
        {"high below low gives 0", {7, 5, 3}, 7, 3, 4095, {0, 0, 0}},
        {"an output maximum above 16 bits is 65535", {0, 1, 2}, 0, 2, 100000, {0, 32767, 65535}},
        {"a negative output maximum is 0", {0, 1, 2}, 0, 2, -5, {0, 0, 0}},
        // The difference of the extremes needs 33 bits: (0 - min) * 65535 / (2^32 - 1).
        {"the full 32-bit range", {kMin, 0, kMax}, kMin, kMax, 65535, {0, 32767, 65535}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The sums are packed here, so the input stride is 12 bytes, while the output has a stride
        // of its own.
        intrusive_ptr<Reprojection> reprojection(
            new Reprojection(3, 1, 3 * sizeof(std::int32_t), c.values.data(), c.low, c.high, c.outputMaximum));
        const ImageData::FrameGeometry& shape = reprojection->geometry;
        EXPECT_EQ(shape.width, 3u);
        EXPECT_EQ(shape.height, 1u);
        // Three samples of 2 bytes take 6 bytes, and the output rows are padded to 16.
        EXPECT_EQ(shape.rowStride, 16u);
        EXPECT_EQ(shape.samplesPerPixel, 1);
        EXPECT_EQ(shape.bitsAllocated, 16u);
        EXPECT_EQ(shape.highBit, 15);
        EXPECT_EQ(shape.photometric, 1);
        EXPECT_EQ(reprojection->GetRescaleSlope(), 1.0);
        EXPECT_EQ(reprojection->GetRescaleIntercept(), 0.0);
        EXPECT_FALSE(reprojection->IsLoading());
        const FrameData frame = reprojection->GetFrame(0);
        // Stops the test before Row would read through the pixels of an invalid frame.
        ASSERT_TRUE(frame.IsValid());
        EXPECT_EQ(frame.byteSize, 16u);
        EXPECT_EQ(frame.bitsPerPixel, 16);
        EXPECT_EQ(Row(frame, 3, 0, 16), c.expected);
    }
}

TEST_F(PoolFixture, ReprojectionReadsRowsAtTheGivenStride)
{
    // Two rows of two sums, five values apart; the values between are not part of the image.
    const std::vector<std::int32_t> values = {0, 10, -1, -1, -1, 20, 30, -1, -1, -1};
    // Mapping 0 .. 30 onto 0 .. 30 leaves the values unchanged, so only the addressing is tested.
    // Reading the rows as if packed would take -1, -1 for the second row and give 0, 0 instead of
    // 20, 30.
    intrusive_ptr<Reprojection> reprojection(new Reprojection(2, 2, 5 * sizeof(std::int32_t), values.data(), 0, 30, 30));
    const FrameData frame = reprojection->GetFrame(3);   // any index: the one image
    ASSERT_TRUE(frame.IsValid());
    EXPECT_EQ(Row(frame, 2, 0, 16), (std::vector<std::uint16_t>{0, 10}));
    EXPECT_EQ(Row(frame, 2, 1, 16), (std::vector<std::uint16_t>{20, 30}));
}

TEST_F(PoolFixture, ReprojectionFramesOutliveTheSourceAndClonesCopy)
{
    const std::vector<std::int32_t> values = {0, 50, 100};
    // 12 is the input stride in bytes, three 32-bit sums.
    intrusive_ptr<Reprojection> reprojection(new Reprojection(3, 1, 12, values.data(), 0, 100, 4095));
    // The frame is kept past the replacement of its source below, so it must hold on to the pixels
    // itself.
    const FrameData held = reprojection->GetFrame(0);
    EXPECT_EQ(reprojection->GetFrame(1).pixels, held.pixels) << "every index lends the same image";
    const intrusive_ptr<ImageData::Source> clone = reprojection->Clone();
    const FrameData cloned = clone->GetFrame(0);
    ASSERT_TRUE(cloned.IsValid());
    // The clone owns a separate copy of the image; its equal content is checked after the original
    // source has been replaced.
    EXPECT_NE(cloned.pixels, held.pixels);
    EXPECT_EQ(clone->geometry, reprojection->geometry);
    // The view replaces its source with a new projection while the old frame is still shown.
    reprojection = new Reprojection(3, 1, 12, values.data(), 0, 50, 10);
    EXPECT_EQ(Row(held, 3, 0, 16), (std::vector<std::uint16_t>{0, 2047, 4095}));
    EXPECT_EQ(Row(cloned, 3, 0, 16), (std::vector<std::uint16_t>{0, 2047, 4095}));
    // With high = 50 and maximum 10, the value 50 gives 10, and 100 is limited to 50 and gives 10
    // as well.
    EXPECT_EQ(Row(reprojection->GetFrame(0), 3, 0, 16), (std::vector<std::uint16_t>{0, 10, 10}));

    // A copy needs whole rows.
    const std::vector<std::uint16_t> pixels(8, 1);
    // Three 16-bit samples need 6 bytes, so a stride of 4 cannot hold a row and the frame is
    // invalid, as it is for null pixels. A stride of 16 matches the eight samples in `pixels` and
    // is accepted.
    EXPECT_FALSE(intrusive_ptr<Reprojection>(new Reprojection(3, 1, 4, pixels.data()))->GetFrame(0).IsValid());
    EXPECT_FALSE(intrusive_ptr<Reprojection>(new Reprojection(3, 1, 16, nullptr))->GetFrame(0).IsValid());
    EXPECT_TRUE(intrusive_ptr<Reprojection>(new Reprojection(3, 1, 16, pixels.data()))->GetFrame(0).IsValid());
}

}
}
