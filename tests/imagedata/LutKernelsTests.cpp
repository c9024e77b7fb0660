/*
 * Runs Lut::Apply on frames built here and checks which formats it accepts and what it writes. A
 * descriptor, mostly from Formats, gives the LUT; a TestFrame owns a buffer and describes it as a
 * LutFrame; Apply maps the source to the target, and the result is compared with GetValue or with
 * numbers worked by hand. Target TestFrames start filled with 0xCD, so a write into the row
 * padding or by a refused call can be seen.
 */
#include "imagedata/Data.h"
#include "imagedata/FrameData.h"
#include "imagedata/HistogramLut.h"
#include "imagedata/WindowShapeLuts.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <vector>

namespace {

using namespace ImageDataLut;

// A frame in a buffer of its own, rows padded by 16 bytes so that a kernel writing past a row
// shows.
struct TestFrame {
    // For 5 x 4 pixels of three 8-bit samples the stride is 15 + 16 = 31 bytes and the frame 124
    // bytes, stored in 16 words of 8 bytes. The frame reports 124, not the rounded 128.
    TestFrame(std::uint32_t width, std::uint32_t height, int bits, int samples, std::uint8_t fill = 0xCD)
    {
        const std::uint32_t stride = width * static_cast<std::uint32_t>(samples * bits / 8) + 16;
        words.assign((std::size_t{stride} * height + 7) / 8, 0);
        std::memset(words.data(), fill, words.size() * 8);
        // Points into the vector above, so a copied TestFrame would still refer to the buffer of
        // the one it was copied from.
        frame = LutFrame{words.data(), std::uint64_t{stride} * height, width, height, stride, samples, bits};
    }
    std::uint8_t* Row(std::uint32_t y) const { return static_cast<std::uint8_t*>(frame.pixels) + std::size_t{y} * frame.rowStride; }
    // Covers the padding and the rounded end as well, so comparing two results finds a changed
    // byte anywhere in the buffer.
    std::vector<std::uint8_t> Bytes() const
    {
        const auto* bytes = reinterpret_cast<const std::uint8_t*>(words.data());
        return std::vector<std::uint8_t>(bytes, bytes + words.size() * 8);
    }

    std::vector<std::uint64_t> words; // 8-byte aligned
    LutFrame frame;
};

// Fields without a parameter keep their defaults; a test that needs inversion sets it afterwards.
LinearLutDescriptor Formats(int inputBits, int inputSamples, int outputBits, int outputSamples, int outputMax,
                            double width, double centre)
{
    LinearLutDescriptor d;
    d.inputBits = inputBits;
    d.inputSamples = inputSamples;
    d.outputBits = outputBits;
    d.outputSamples = outputSamples;
    d.outputMax = outputMax;
    d.width = width;
    d.centre = centre;
    return d;
}

void FillPattern(TestFrame& frame)
{
    const auto& f = frame.frame;
    const std::uint32_t samples = f.width * static_cast<std::uint32_t>(f.samplesPerPixel);
    for (std::uint32_t y = 0; y < f.height; ++y) {
        for (std::uint32_t x = 0; x < samples; ++x) {
            // Unsigned arithmetic wraps, which spreads neighbouring samples over the range of
            // values. At x = 0, y = 1 this is 40503 >> 7 = 316, stored as 316 in 16 bits and as 60
            // in 8 bits.
            const std::uint32_t value = (x * 2654435761u + y * 40503u) >> 7;
            if (f.bitsPerSample == 16)
                reinterpret_cast<std::uint16_t*>(frame.Row(y))[x] = static_cast<std::uint16_t>(value);
            else
                frame.Row(y)[x] = static_cast<std::uint8_t>(value);
        }
    }
}

// What a per-sample table must produce, worked with GetValue one sample at a time.
void ExpectLookedUp(const TestFrame& source, const TestFrame& target, const Lut& lut)
{
    const auto& s = source.frame;
    const auto& t = target.frame;
    const std::uint32_t samples = s.width * static_cast<std::uint32_t>(s.samplesPerPixel);
    // The bytes written for one source sample, not for one pixel: 16-bit grey to 8 bits x 4 gives
    // 32 / 8 / 1 = 4, and three 8-bit samples to three 16-bit ones give 48 / 8 / 3 = 2.
    const int targetBytes = t.bitsPerSample * t.samplesPerPixel / 8 / s.samplesPerPixel;
    for (std::uint32_t y = 0; y < s.height; ++y) {
        for (std::uint32_t x = 0; x < samples; ++x) {
            const std::uint32_t in = s.bitsPerSample == 16 ? reinterpret_cast<const std::uint16_t*>(source.Row(y))[x]
                                                           : source.Row(y)[x];
            // Starts at zero because the copy fills only the first one, two or four bytes. Reading
            // them as the low bytes holds on a little-endian machine.
            std::uint32_t out = 0;
            std::memcpy(&out, target.Row(y) + std::size_t{x} * static_cast<std::size_t>(targetBytes),
                        static_cast<std::size_t>(targetBytes));
            ASSERT_EQ(out, lut.GetValue(in)) << "row " << y << ", sample " << x;
        }
        // The padding after the row is untouched.
        ASSERT_EQ(target.Row(y)[t.rowStride - 1], 0xCD) << "row " << y;
    }
}

TEST(LutKernels, FormatChecks)
{
    struct Case {
        const char* what;
        LinearLutDescriptor descriptor;
        std::uint32_t sourceWidth, sourceHeight;
        int sourceBits, sourceSamples;
        std::uint32_t targetWidth, targetHeight;
        int targetBits, targetSamples;
        bool accepted;
    };
    // For the target the bytes of a pixel count, not how they are divided: 8 bits x 4 and one
    // 32-bit sample both take a 4-byte entry, and 8 bits x 2 take a 16-bit one, but 8 bits x 3 do
    // not fit. The source must have the bits and samples its table is for.
    const Case cases[] = {
        {"8-bit grey into 8 bits x 4", Formats(8, 1, 8, 4, 1530, 256, 128), 5, 4, 8, 1, 5, 4, 8, 4, true},
        {"8-bit grey into one 32-bit sample", Formats(8, 1, 8, 4, 1530, 256, 128), 5, 4, 8, 1, 5, 4, 32, 1, true},
        {"8-bit grey into 8 bits x 3", Formats(8, 1, 8, 4, 1530, 256, 128), 5, 4, 8, 1, 5, 4, 8, 3, false},
        {"16-bit grey into 8 bits x 4", Formats(16, 1, 8, 4, 1530, 900, 400), 5, 4, 16, 1, 5, 4, 8, 4, true},
        {"16-bit RGB into 8 bits x 4", Formats(16, 1, 8, 4, 1530, 900, 400), 5, 4, 16, 3, 5, 4, 8, 4, false},
        {"8-bit RGB per sample", Formats(8, 3, 8, 3, 255, 100, 50), 5, 4, 8, 3, 5, 4, 8, 3, true},
        {"8-bit RGB into grey with a per-sample table", Formats(8, 3, 8, 3, 255, 100, 50), 5, 4, 8, 3, 5, 4, 8, 1, false},
        {"8-bit RGB to grey", Formats(8, 3, 8, 1, 255, 100, 50), 5, 4, 8, 3, 5, 4, 8, 1, true},
        {"8-bit grey into an RGB-to-grey table", Formats(8, 3, 8, 1, 255, 100, 50), 5, 4, 8, 1, 5, 4, 8, 1, false},
        {"8-bit grey into 8 bits x 2", Formats(8, 1, 16, 1, 4095, 100, 50), 5, 4, 8, 1, 5, 4, 8, 2, true},
        {"16-bit to 8-bit", Formats(16, 1, 8, 1, 255, 900, 400), 5, 4, 16, 1, 5, 4, 8, 1, true},
        {"16-bit into 16-bit with a 16-to-8 table", Formats(16, 1, 8, 1, 255, 900, 400), 5, 4, 16, 1, 5, 4, 16, 1, false},
        {"8-bit source into a 16-bit-input table", Formats(16, 1, 16, 1, 65535, 900, 400), 5, 4, 8, 1, 5, 4, 16, 1, false},
        {"heights differ", Formats(16, 1, 16, 1, 65535, 900, 400), 5, 4, 16, 1, 5, 3, 16, 1, false},
        {"widths differ", Formats(8, 1, 8, 1, 255, 100, 50), 5, 4, 8, 1, 6, 4, 8, 1, false},
        {"empty source", Formats(8, 1, 8, 1, 255, 100, 50), 0, 4, 8, 1, 0, 4, 8, 1, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const auto lut = c.descriptor.GetLut();
        // Without a table every Apply would be refused, and the cases expecting a refusal would
        // pass for the wrong reason.
        ASSERT_NE(lut->GetTable(), nullptr);
        TestFrame source(c.sourceWidth, c.sourceHeight, c.sourceBits, c.sourceSamples, 3);
        TestFrame target(c.targetWidth, c.targetHeight, c.targetBits, c.targetSamples);
        const auto before = target.Bytes();
        EXPECT_EQ(lut->Apply(source.frame, target.frame), c.accepted);
        if (!c.accepted) {
            // The formats must be checked before anything is written: a refused call leaves even
            // the padding as it was.
            EXPECT_EQ(target.Bytes(), before);
        }
    }
    // A buffer shorter than its rows, or no buffer, is no frame.
    const auto lut = Formats(8, 1, 8, 1, 255, 100, 50).GetLut();
    TestFrame source(8, 8, 8, 1);
    TestFrame target(8, 8, 8, 1);
    LutFrame shortTarget = target.frame;
    // The stride is 24, so the last row's pixels end at 7 * 24 + 8 = 176 of 192 bytes. Taking off
    // 17 leaves 175, one byte too few; taking off 16 would remove only the padding.
    shortTarget.byteSize -= 17;
    EXPECT_FALSE(lut->Apply(source.frame, shortTarget));
    LutFrame noBuffer = source.frame;
    noBuffer.pixels = nullptr;
    EXPECT_FALSE(lut->Apply(noBuffer, target.frame));
}

TEST(LutKernels, SplitAndSerialPathsGiveTheSameResults)
{
    struct Case {
        const char* what;
        LinearLutDescriptor descriptor;
        std::uint32_t width, height;
        int sourceBits, samples, targetBits, targetSamples;
    };
    // The sizes are chosen so that the cases take the different paths named in their texts, with
    // pairs such as 512 and 511 columns lying on either side of a limit.
    const Case cases[] = {
        // 2048 x 2048 reaches the threshold of splitting over threads, 2047 x 2048 does not.
        {"16 to 8 bits at the threshold, blocks", Formats(16, 1, 8, 1, 255, 30000, 20000), 2048, 2048, 16, 1, 8, 1},
        {"16 to 8 bits below the threshold", Formats(16, 1, 8, 1, 255, 30000, 20000), 2047, 2048, 16, 1, 8, 1},
        {"16-bit extended grey at the threshold", Formats(16, 1, 8, 4, 1530, 30000, 20000), 2048, 2048, 16, 1, 8, 4},
        {"16 to 8 bits, blocks of 64 rows", Formats(16, 1, 8, 1, 255, 30000, 20000), 512, 512, 16, 1, 8, 1},
        {"16 to 8 bits, one look-up", Formats(16, 1, 8, 1, 255, 30000, 20000), 511, 512, 16, 1, 8, 1},
        {"16 to 16 bits, rows in chunks", Formats(16, 1, 16, 1, 4095, 30000, 20000), 512, 512, 16, 1, 16, 1},
        {"16 to 16 bits, in order", Formats(16, 1, 16, 1, 4095, 30000, 20000), 511, 512, 16, 1, 16, 1},
        {"16-bit extended grey, blocks", Formats(16, 1, 8, 4, 1530, 30000, 20000), 512, 512, 16, 1, 8, 4},
        {"16-bit extended grey, one look-up", Formats(16, 1, 8, 4, 1530, 30000, 20000), 511, 512, 16, 1, 8, 4},
        // 1000 rows in block mode: fifteen blocks of 64 rows and one of 40.
        {"1000 rows in blocks", Formats(16, 1, 8, 1, 255, 5000, 30000), 300, 1000, 16, 1, 8, 1},
        {"8 to 16 bits, three samples, split", Formats(8, 3, 16, 3, 65535, 100, 60), 300, 300, 8, 3, 16, 3},
        {"8 to 8 bits, whole frame", Formats(8, 1, 8, 1, 255, 100, 60), 700, 500, 8, 1, 8, 1},
        {"8-bit extended grey, split", Formats(8, 1, 8, 4, 1530, 100, 60), 600, 500, 8, 1, 8, 4},
    };
    // Only the results are checked, not which path was taken. If a limit in the kernels moves, the
    // sizes above must move with it, or a path goes untested without a failure.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const auto lut = c.descriptor.GetLut();
        ASSERT_NE(lut->GetTable(), nullptr);
        TestFrame source(c.width, c.height, c.sourceBits, c.samples);
        FillPattern(source);
        TestFrame target(c.width, c.height, c.targetBits, c.targetSamples);
        ASSERT_TRUE(lut->Apply(source.frame, target.frame));
        // An ASSERT in this helper ends the helper and not the test, so the remaining cases still
        // run after a mismatch.
        ExpectLookedUp(source, target, *lut);
    }
    // The two sizes around the threshold agree row for row on the columns they share.
    const auto lut = Formats(16, 1, 8, 1, 255, 30000, 20000).GetLut();
    TestFrame wide(512, 512, 16, 1);
    TestFrame narrow(511, 512, 16, 1);
    FillPattern(wide);
    // Copied row by row because the strides differ: 512 * 2 + 16 = 1040 bytes against 511 * 2 + 16
    // = 1038.
    for (std::uint32_t y = 0; y < 512; ++y)
        std::memcpy(narrow.Row(y), wide.Row(y), 511 * 2);
    TestFrame wideOut(512, 512, 8, 1);
    TestFrame narrowOut(511, 512, 8, 1);
    ASSERT_TRUE(lut->Apply(wide.frame, wideOut.frame));
    ASSERT_TRUE(lut->Apply(narrow.frame, narrowOut.frame));
    for (std::uint32_t y = 0; y < 512; ++y)
        ASSERT_EQ(std::memcmp(wideOut.Row(y), narrowOut.Row(y), 511), 0) << y;
}

TEST(LutKernels, RgbToGreyIndexesByTheMeanOfThePixel)
{
    struct Case {
        int outputBits;
        int outputMax;
    };
    // Both cases have the maximum 255, so the same grey values are expected once in 8-bit and once
    // in 16-bit entries.
    for (const Case c : {Case{8, 255}, Case{16, 255}}) {
        SCOPED_TRACE(c.outputBits);
        auto descriptor = Formats(8, 3, c.outputBits, 1, c.outputMax, 256, 128);
        descriptor.inverted = true; // every entry differs from its neighbours
        const auto lut = descriptor.GetLut();
        ASSERT_NE(lut->GetTable(), nullptr);
        TestFrame source(2, 1, 8, 3);
        const std::uint8_t pixels[6] = {10, 20, 33, 249, 251, 252};
        std::memcpy(source.Row(0), pixels, 6);
        TestFrame target(2, 1, c.outputBits, 1);
        ASSERT_TRUE(lut->Apply(source.frame, target.frame));
        // Zeroed first, as the copies below fill one or two of the four bytes.
        std::uint32_t first = 0;
        std::uint32_t second = 0;
        std::memcpy(&first, target.Row(0), static_cast<std::size_t>(c.outputBits / 8));
        std::memcpy(&second, target.Row(0) + c.outputBits / 8, static_cast<std::size_t>(c.outputBits / 8));
        EXPECT_EQ(first, lut->GetValue(21)); // (10 + 20 + 33) / 3 = 21
        EXPECT_NE(lut->GetValue(21), lut->GetValue(22));
        EXPECT_EQ(second, lut->GetValue(250)); // 752 / 3, rounded down
        // The mean is 250.67, which would round to 251. Only because the entries 250 and 251
        // differ does the check above tell rounding down from rounding to nearest; the pair 21 and
        // 22 does the same for the first pixel.
        EXPECT_NE(lut->GetValue(250), lut->GetValue(251));
    }
}

TEST(LutKernels, LuminanceMappingKeepsTheColour)
{
    // Without value counts the histogram kind shows its window linearly: width 256, centre 128
    // is the identity.
    HistogramLutDescriptor descriptor;
    descriptor.inputBits = 8;
    descriptor.inputSamples = 3;
    descriptor.outputBits = 8;
    descriptor.outputSamples = 3;
    descriptor.outputMax = 255;
    descriptor.width = 256;
    descriptor.centre = 128;
    const auto lut = descriptor.GetLut();
    // The formats alone would also suit a table applied to each sample, as in the linear RGB cases
    // above, so the class of the table is checked.
    ASSERT_NE(dynamic_cast<const LutRGBIntensity*>(lut->GetTable()), nullptr);
    // Changes only the descriptor used for the next look-up; the LUT already obtained stays
    // uninverted.
    descriptor.inverted = true;
    const auto inverse = descriptor.GetLut();
    ASSERT_NE(dynamic_cast<const InverseLutRGBIntensity*>(inverse->GetTable()), nullptr);
    for (std::uint32_t i = 0; i < 256; ++i)
        ASSERT_EQ(inverse->GetValue(i), i); // the inverse class inverts when it applies

    TestFrame source(64, 64, 8, 3);
    FillPattern(source);
    TestFrame target(64, 64, 8, 3);
    TestFrame inverted(64, 64, 8, 3);
    ASSERT_TRUE(lut->Apply(source.frame, target.frame));
    ASSERT_TRUE(inverse->Apply(source.frame, inverted.frame));
    for (std::uint32_t y = 0; y < 64; ++y) {
        for (std::uint32_t x = 0; x < 64 * 3; ++x) {
            const int in = source.Row(y)[x];
            const int out = target.Row(y)[x];
            // The identity may lose one in the scaling of the pixel but must not gain: 100 may
            // come out as 100 or 99. A sample of 0 has to stay 0, since -1 cannot occur in a byte.
            ASSERT_TRUE(out == in || out == in - 1) << y << "," << x << ": " << in << " -> " << out;
            // Measured against the forward result and not the source, so both classes must round
            // alike: 100 shown as 99 has to give 156 when inverted.
            ASSERT_EQ(inverted.Row(y)[x], 255 - out);
        }
    }
}

TEST(LutKernels, FramesLentByNodesCarryTheirFormat)
{
    ImageData::Data sourceNode(ManagedMemory::PoolReference::Processing);
    ImageData::Data targetNode(ManagedMemory::PoolReference::Processing);
    sourceNode.geometry.width = 3;
    sourceNode.geometry.height = 2;
    // In bytes: 16 make eight 16-bit samples, so the second source row starts at index 8 of the
    // array, where 3000 stands.
    sourceNode.geometry.rowStride = 16;
    sourceNode.geometry.bitsAllocated = 16;
    sourceNode.geometry.samplesPerPixel = 1;
    // The target takes over the stride of 16 bytes too, so its second row starts at index 16; only
    // the sample size differs.
    targetNode.geometry = sourceNode.geometry;
    targetNode.geometry.bitsAllocated = 8;
    alignas(16) std::uint16_t sourcePixels[16] = {0, 1000, 2000, 0, 0, 0, 0, 0, 3000, 4000, 65535};
    alignas(16) std::uint8_t targetPixels[32] = {};
    const ImageData::FrameData source(&sourceNode, sourcePixels, sizeof sourcePixels, 16, nullptr);
    const ImageData::FrameData target(&targetNode, targetPixels, sizeof targetPixels, 8, nullptr);
    const auto lut = Formats(16, 1, 8, 1, 255, 4001, 2000).GetLut();
    ASSERT_TRUE(lut->Apply(source, target));
    // The window runs from 0 to 4000, so 1000 lies at a quarter: 63.75 gives 64. Likewise 2000
    // gives 127.5, shown as 128, and 3000 gives 191.25, shown as 191.
    const std::uint8_t expected[] = {0, 64, 128, 191, 255};
    const std::uint8_t got[] = {targetPixels[0], targetPixels[1], targetPixels[2], targetPixels[16], targetPixels[17]};
    EXPECT_EQ(std::vector<std::uint8_t>(got, got + 5), std::vector<std::uint8_t>(expected, expected + 5));
    // The third pixel of the second row holds 65535, far above the window, and must stop at the
    // maximum instead of wrapping.
    EXPECT_EQ(targetPixels[18], 255);
    // A frame without its node has no format.
    const ImageData::FrameData orphan(nullptr, targetPixels, sizeof targetPixels, 8, nullptr);
    // Size and sample format come from the node, so with a null node Apply must refuse even though
    // the buffer itself is usable.
    EXPECT_FALSE(lut->Apply(source, orphan));
}

}
