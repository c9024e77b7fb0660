/*
 * Checks the conversion of planar YCbCr pictures to BGR pixels and a vertical 1-2-1 deinterlacing
 * filter. Colours are compared with values worked by hand, first on one pixel, then on a 4 x 2
 * picture that shows which luma samples share a chroma pair. Bytes beyond a row are set to 9 and
 * must keep that value. Both functions return false for unusable arguments, and the target must
 * then be unchanged as a whole.
 */
#include "platform/imaging/VideoConversion.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <vector>

namespace {

using Bgr = std::array<int, 3>;

// Reads three bytes in memory order, blue first, and widens them to int, so that they compare with
// the expected numbers and print as such on failure.
Bgr PixelAt(const std::uint8_t* pixel)
{
    return {pixel[0], pixel[1], pixel[2]};
}

// Values worked by hand with the integer formula, e.g. (81, 90, 240): 76284 * 65 = 4958460;
// R = (4958460 + 104595 * 112 + 32768) >> 16 = 16705868 >> 16 = 254; the green sum
// 4958460 - 53281 * 112 + 25690 * 38 + 32768 = -24 and the blue sum
// 4958460 - 132186 * 38 + 32768 = -31840 shift to -1 and clamp to 0.
TEST(VideoConversion, ConvertsStudioRangeToFullRangeBgr)
{
    struct Case {
        int y, cb, cr;
        Bgr bgr;
    };
    // In (50, 200, 60) blue is 76284 * 34 + 132186 * 72 + 32768 = 12143816, which shifts down to
    // 185. Red falls below zero and clamps to 0. The 235 row reaches exactly 255, the top of the
    // output range.
    const Case cases[] = {
        {16, 128, 128, {0, 0, 0}},      {235, 128, 128, {255, 255, 255}}, {81, 90, 240, {0, 0, 254}},
        {128, 128, 128, {130, 130, 130}}, {50, 200, 60, {185, 67, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.y << "," << c.cb << "," << c.cr);
        const auto y = static_cast<std::uint8_t>(c.y), cb = static_cast<std::uint8_t>(c.cb),
                   cr = static_cast<std::uint8_t>(c.cr);
        for (int bytes : {3, 4}) {
            // One pixel needs three or four of the five bytes. The last one is never part of the
            // pixel and catches a write past it.
            std::uint8_t pixel[5] = {9, 9, 9, 9, 9};
            ASSERT_TRUE(ConvertYCbCrToBgr(ChromaFormat::Yuv444, {&y, 1, &cb, 1, &cr, 1}, 1, 1, pixel, 4, bytes));
            EXPECT_EQ(PixelAt(pixel), c.bgr) << bytes << " bytes";
            // The four-byte form sets its fourth byte to 0, while the three-byte form has to leave
            // that byte alone.
            EXPECT_EQ(pixel[3], bytes == 4 ? 0 : 9);
            EXPECT_EQ(pixel[4], 9);
        }
    }
}

// Grey luma 128 under two chroma pairs, worked by hand: (Cb 90, Cr 240) gives B, G, R
// (54, 54, 255), (Cb 200, Cr 60) gives (255, 157, 22).
const Bgr kFirstPair = {54, 54, 255};
// For this pair blue and red pass the limits on opposite sides of the grey: blue saturates at 255,
// and red falls to 1464116 >> 16 = 22.
const Bgr kSecondPair = {255, 157, 22};

TEST(VideoConversion, EachChromaSampleServesExactlyTheLumaItCovers)
{
    // The luma is the same everywhere, so differences between pixels can come only from the chroma
    // sample used for them.
    const std::uint8_t y[8] = {128, 128, 128, 128, 128, 128, 128, 128};
    struct Case {
        const char* name;
        ChromaFormat format;
        std::vector<std::uint8_t> cb, cr; // 2 samples a row
        int chromaRows;
        std::array<Bgr, 8> expected;       // 4 x 2 pixels, row by row
    };
    const Bgr a = kFirstPair, b = kSecondPair;
    // The 4:2:0 case has a single chroma row that serves both luma rows. In the 4:2:2 case the
    // second chroma row is the first one reversed, so using row 0 twice would fail on the lower
    // four pixels.
    const Case cases[] = {
        {"4:2:0, one pair per 2 x 2 block", ChromaFormat::Yuv420, {90, 200}, {240, 60}, 1, {a, a, b, b, a, a, b, b}},
        {"4:2:2, one pair per 2 x 1 block", ChromaFormat::Yuv422, {90, 200, 200, 90}, {240, 60, 60, 240}, 2,
         {a, a, b, b, b, b, a, a}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        constexpr int kStride = 14; // a row of 12 bytes and 2 left alone
        std::vector<std::uint8_t> target(kStride * 2, 9);
        ASSERT_TRUE(ConvertYCbCrToBgr(c.format, {y, 4, c.cb.data(), 2, c.cr.data(), 2}, 4, 2, target.data(), kStride,
                                      3));
        for (int i = 0; i < 8; ++i)
            EXPECT_EQ(PixelAt(&target[(i / 4) * kStride + (i % 4) * 3]), c.expected[std::size_t(i)]) << "pixel " << i;
        // Byte 12 is the first one after the upper row and byte 27 the last one of the buffer, so
        // both gaps of two bytes are probed.
        EXPECT_EQ(target[12], 9);
        EXPECT_EQ(target[kStride + 13], 9);
    }
}

TEST(VideoConversion, ANegativeStridePutsTheTopRowLastInMemory)
{
    // Top row black, bottom row white.
    const std::uint8_t y[8] = {16, 16, 16, 16, 235, 235, 235, 235};
    const std::uint8_t chroma[2] = {128, 128};
    for (int bytes : {3, 4}) {
        SCOPED_TRACE(bytes);
        // A row of four pixels is followed by four spare bytes: the stride is 16 for three bytes a
        // pixel and 20 for four.
        const int stride = 4 * bytes + 4;
        std::vector<std::uint8_t> target(static_cast<std::size_t>(stride) * 2, 9);
        // With a negative stride the target pointer names the top row, which is the last one in
        // memory, and later rows go towards lower addresses. Passing the start of the buffer
        // instead would put the second row in front of it.
        ASSERT_TRUE(ConvertYCbCrToBgr(ChromaFormat::Yuv420, {y, 4, chroma, 2, chroma, 2}, 4, 2,
                                      target.data() + stride, -stride, bytes));
        for (int x = 0; x < 4; ++x) {
            EXPECT_EQ(PixelAt(&target[std::size_t(x * bytes)]), (Bgr{255, 255, 255})) << x;
            EXPECT_EQ(PixelAt(&target[std::size_t(stride + x * bytes)]), (Bgr{0, 0, 0})) << x;
            if (bytes == 4) {
                EXPECT_EQ(target[std::size_t(x * 4 + 3)], 0);
                EXPECT_EQ(target[std::size_t(stride + x * 4 + 3)], 0);
            }
        }
        // The spare bytes still follow the pixels of a row, since only the order of the rows is
        // reversed and not the order within one.
        EXPECT_EQ(target[std::size_t(4 * bytes)], 9);
        EXPECT_EQ(target[std::size_t(stride + 4 * bytes)], 9);
    }
}

TEST(VideoConversion, UnusablePicturesWriteNothing)
{
    std::vector<std::uint8_t> luma(64, 100), chroma(64, 128);
    // A valid 8 x 8 picture in 4:2:0: chroma rows hold 8 / 2 = 4 samples. The cases change one
    // property of it, so the refusal has one cause.
    const YCbCrPlanes good{luma.data(), 8, chroma.data(), 4, chroma.data(), 4};
    struct Case {
        const char* name;
        ChromaFormat format;
        YCbCrPlanes planes;
        int width, height;
        bool nullTarget;
        std::ptrdiff_t targetStride;
        int bytes;
    };
    YCbCrPlanes noCb = good;
    noCb.cb = nullptr;
    // A luma stride of 7 is one short of the 8 samples in a row, and the chroma stride of 3 below
    // is one short of 4.
    YCbCrPlanes shortLuma = good;
    shortLuma.yStride = 7;
    YCbCrPlanes shortChroma = good;
    shortChroma.crStride = 3;
    // Four bytes a pixel are refused for 4:2:2 only; the tests above use them with 4:4:4 and
    // 4:2:0. In the last case the offset of the eighth luma row, 7 * (PTRDIFF_MAX / 2), does not
    // fit a ptrdiff_t.
    const Case cases[] = {
        {"no Cb plane", ChromaFormat::Yuv420, noCb, 8, 8, false, 24, 3},
        {"no target", ChromaFormat::Yuv420, good, 8, 8, true, 24, 3},
        {"zero width", ChromaFormat::Yuv420, good, 0, 8, false, 24, 3},
        {"negative height", ChromaFormat::Yuv420, good, 8, -2, false, 24, 3},
        {"luma stride short of a row", ChromaFormat::Yuv420, shortLuma, 8, 8, false, 24, 3},
        {"chroma stride short of a row", ChromaFormat::Yuv420, shortChroma, 8, 8, false, 24, 3},
        {"target stride short of a row", ChromaFormat::Yuv420, good, 8, 8, false, 23, 3},
        {"bottom-up target stride short of a row", ChromaFormat::Yuv420, good, 8, 8, false, -23, 3},
        {"odd 4:2:0 width", ChromaFormat::Yuv420, good, 7, 8, false, 24, 3},
        {"odd 4:2:0 height", ChromaFormat::Yuv420, good, 8, 7, false, 24, 3},
        {"odd 4:2:2 width", ChromaFormat::Yuv422, good, 7, 8, false, 24, 3},
        {"two bytes a pixel", ChromaFormat::Yuv444, {luma.data(), 8, chroma.data(), 8, chroma.data(), 8}, 8, 8, false,
         24, 2},
        {"4:2:2 into four bytes", ChromaFormat::Yuv422, good, 8, 8, false, 32, 4},
        {"rows beyond the address range", ChromaFormat::Yuv444,
         {luma.data(), PTRDIFF_MAX / 2, chroma.data(), 8, chroma.data(), 8}, 8, 8, false, 32, 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<std::uint8_t> target(512, 9);
        // For a bottom-up target the start lies in the middle of the buffer. If the picture were
        // accepted, its later rows would reach back 7 * 23 = 161 bytes and stay inside, so the
        // comparison below could report the writes.
        std::uint8_t* start = c.nullTarget ? nullptr : target.data() + (c.targetStride < 0 ? 256 : 0);
        EXPECT_FALSE(ConvertYCbCrToBgr(c.format, c.planes, c.width, c.height, start, c.targetStride, c.bytes));
        EXPECT_EQ(target, std::vector<std::uint8_t>(512, 9));
    }
}

TEST(Deinterlace, InnerRowsWeighTheirNeighboursOneTwoOne)
{
    struct Case {
        const char* name;
        std::vector<int> rows;     // one sample per row, repeated over the width
        std::vector<int> expected;
    };
    // The first and last rows lack a neighbour and are copied, so one or two rows come out
    // unchanged. In the second case (0 + 2 x 0 + 3) >> 2 is 0, where rounding would give 1.
    const Case cases[] = {
        // (10 + 2 x 20 + 40) >> 2 = 22; (20 + 2 x 40 + 80) >> 2 = 45.
        {"four rows", {10, 20, 40, 80}, {10, 22, 45, 80}},
        {"truncated, not rounded", {0, 0, 3, 255, 255}, {0, 0, 65, 192, 255}},
        {"one row", {77}, {77}},
        {"two rows", {1, 250}, {1, 250}},
    };
    constexpr int kWidth = 3;
    constexpr int kSourceStride = 5;
    constexpr int kTargetStride = 4;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const int height = static_cast<int>(c.rows.size());
        // The source padding of 200 would change the sums if it were read as samples. Source and
        // target strides differ, so mixing them up shows as well.
        std::vector<std::uint8_t> source(std::size_t(height) * kSourceStride, 200);
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < kWidth; ++x)
                source[std::size_t(y * kSourceStride + x)] = static_cast<std::uint8_t>(c.rows[std::size_t(y)]);
        std::vector<std::uint8_t> target(std::size_t(height) * kTargetStride, 9);
        ASSERT_TRUE(DeinterlaceTriangle8(source.data(), kSourceStride, target.data(), kTargetStride, kWidth, height));
        for (int y = 0; y < height; ++y) {
            for (int x = 0; x < kWidth; ++x)
                EXPECT_EQ(target[std::size_t(y * kTargetStride + x)], c.expected[std::size_t(y)]) << x << "," << y;
            EXPECT_EQ(target[std::size_t(y * kTargetStride + kWidth)], 9) << "padding of row " << y;
        }
    }
}

TEST(Deinterlace, UnusablePlanesWriteNothing)
{
    std::vector<std::uint8_t> source(64, 1), target(64, 9);
    EXPECT_FALSE(DeinterlaceTriangle8(nullptr, 8, target.data(), 8, 8, 8));
    EXPECT_FALSE(DeinterlaceTriangle8(source.data(), 8, nullptr, 8, 8, 8));
    EXPECT_FALSE(DeinterlaceTriangle8(source.data(), 8, target.data(), 8, 0, 8));
    EXPECT_FALSE(DeinterlaceTriangle8(source.data(), 8, target.data(), 8, 8, -1));
    // A stride of 7 is too short for a width of 8. The negative stride in the next call is refused
    // although its size would do, unlike in ConvertYCbCrToBgr, which accepts bottom-up targets.
    EXPECT_FALSE(DeinterlaceTriangle8(source.data(), 7, target.data(), 8, 8, 8));
    EXPECT_FALSE(DeinterlaceTriangle8(source.data(), 8, target.data(), -8, 8, 8));
    // One comparison covers all the calls above, because they share the target and nothing resets
    // it between them.
    EXPECT_EQ(target, std::vector<std::uint8_t>(64, 9));
}

}
