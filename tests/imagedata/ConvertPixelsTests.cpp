// The final conversion of every decoding path, on frames whose values the tests know: signed
// and masked samples, packed 12-bit samples, YBR pixels, planes, short stored frames and
// unsupported depths.
#include "imagedata/PixelDecodeFormat.h"
#include "imagedata/PixelDecoding.h"

#include "tests/imagedata/PixelDataFiles.h"

#include <gtest/gtest.h>

namespace {

using ImageData::ConvertPixels;
using ImageData::PixelDecodeFormat;
using ImageData::PixelSource;

// Describes a one-sample-per-pixel image. Fields not set here keep their defaults, and the colour
// tests overwrite what they need afterwards.
PixelDecodeFormat Grey(int columns, int rows, int bitsAllocated, int bitsStored, int highBit, int pixelRepresentation)
{
    PixelDecodeFormat format;
    format.columns = columns;
    format.rows = rows;
    format.bitsAllocated = bitsAllocated;
    format.bitsStored = bitsStored;
    format.highBit = highBit;
    format.pixelRepresentation = pixelRepresentation;
    // The stride counts output bytes. Packed 12-bit samples therefore get 2 bytes each, since they
    // come out as 16-bit words; only 8-bit samples stay at 1.
    format.rowStride = std::uint32_t(columns * (bitsAllocated == 8 ? 1 : 2));
    return format;
}

// Writes each word low byte first, whatever the byte order of the host: 0x0123 becomes 0x23, 0x01.
std::vector<std::uint8_t> Words(std::initializer_list<std::uint16_t> words)
{
    std::vector<std::uint8_t> bytes;
    for (const std::uint16_t w : words) {
        bytes.push_back(std::uint8_t(w));
        bytes.push_back(std::uint8_t(w >> 8));
    }
    return bytes;
}

// Signed samples are shifted up by half their range, which amounts to flipping the sign bit, so
// that their order survives as unsigned numbers. Bits outside the stored ones are cleared, but the
// stored ones are not moved down.
TEST(ConvertPixels, SignedAndMaskedSamplesBecomeUnsignedWithTheirBitsInPlace)
{
    struct Case {
        const char* name;
        int bitsAllocated, bitsStored, highBit, pixelRepresentation;
        std::vector<std::uint8_t> stored;
        std::vector<std::uint8_t> expected;
    };
    // Signed 12 of 16 bits, 0xF800: the mask leaves 0x0800, and flipping the sign bit at bit 11
    // gives 0x0000. With high bit 15 the stored bits are 4 to 15, so 0x123F loses its low four
    // bits and stays at 0x1230.
    const Case cases[] = {
        {"16 signed", 16, 16, 15, 1, Words({0x8000, 0x0000, 0x7FFF, 0xFFFF}), Words({0x0000, 0x8000, 0xFFFF, 0x7FFF})},
        {"16 unsigned", 16, 16, 15, 0, Words({0x8000, 0x0001}), Words({0x8000, 0x0001})},
        {"12 of 16 unsigned", 16, 12, 11, 0, Words({0xF123, 0x0FFF}), Words({0x0123, 0x0FFF})},
        {"12 of 16 signed", 16, 12, 11, 1, Words({0x0800, 0x07FF, 0xFFFF, 0xF800}), Words({0x0000, 0x0FFF, 0x07FF, 0x0000})},
        {"12 of 16 high bit 15", 16, 12, 15, 0, Words({0x123F, 0xFFFF}), Words({0x1230, 0xFFF0})},
        {"8 signed", 8, 8, 7, 1, {0x80, 0x00, 0x7F, 0xFF}, {0x00, 0x80, 0xFF, 0x7F}},
        {"6 of 8 signed", 8, 6, 5, 1, {0x20, 0x1F, 0xFF}, {0x00, 0x3F, 0x1F}},
        {"6 of 8 unsigned", 8, 6, 5, 0, {0xC5, 0x3F}, {0x05, 0x3F}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The image is one row with as many columns as the bytes hold samples, so cases may differ
        // in length.
        const int samples = int(c.stored.size()) / (c.bitsAllocated / 8);
        PixelDecodeFormat format = Grey(samples, 1, c.bitsAllocated, c.bitsStored, c.highBit, c.pixelRepresentation);
        // For 8 and 16 allocated bits the result must be the same for stored and for decoded
        // input. The same format object serves all four calls, so no call may leave something in
        // it that changes the next.
        for (const PixelSource kind : {PixelSource::Stored, PixelSource::Decoded}) {
            // The fill value makes a byte the conversion failed to write visible.
            std::vector<std::uint8_t> output(c.stored.size(), 0xCC);
            ConvertPixels(c.stored.data(), c.stored.size(), output.data(), output.size(), kind, format);
            EXPECT_EQ(output, c.expected);
            // In place.
            std::vector<std::uint8_t> inPlace = c.stored;
            ConvertPixels(inPlace.data(), inPlace.size(), inPlace.data(), inPlace.size(), kind, format);
            EXPECT_EQ(inPlace, c.expected);
        }
    }
}

// Padding values must follow the shift that signed samples get, or they would no longer match the
// padding pixels in the output.
TEST(ConvertPixels, PaddingValuesMoveWithTheSamplesOnEveryCall)
{
    struct Case {
        int bitsAllocated, bitsStored, highBit, pixelRepresentation;
        std::int32_t padding, limit;
        std::int32_t expectedPadding, expectedLimit;
    };
    // Signed 16 bits add 32768: -2000 becomes 30768. A limit of -1 comes back unchanged in that
    // case, not as 32767. Signed 8 bits add 128, turning -128 and 127 into 0 and 255, and 12
    // stored bits add 2048.
    const Case cases[] = {
        {16, 16, 15, 1, -2000, -1, 30768, -1},
        {16, 16, 15, 0, 0, 100, 0, 100},
        {8, 8, 7, 1, -128, 127, 0, 255},
        {16, 12, 11, 1, -2048, 2047, 0, 0x0FFF},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.padding);
        PixelDecodeFormat format = Grey(2, 1, c.bitsAllocated, c.bitsStored, c.highBit, c.pixelRepresentation);
        format.paddingValue = c.padding;
        format.paddingRangeLimit = c.limit;
        std::vector<std::uint8_t> frame(4);
        // The output values must be derived from the input fields on every call. If a call shifted
        // its own earlier result, the second one would give 30768 + 32768 = 63536.
        for (int call = 0; call < 3; ++call) {
            ConvertPixels(frame.data(), frame.size(), frame.data(), frame.size(), PixelSource::Decoded, format);
            EXPECT_EQ(format.outputPaddingValue, c.expectedPadding);
            EXPECT_EQ(format.outputPaddingRangeLimit, c.expectedLimit);
        }
    }
}

// Two samples share three bytes. From 0x23, 0x01, 0x45 the first takes 0x23 and the low half of
// 0x01, giving 0x123; the second takes the high half of 0x01 and 0x45, giving 0x450.
TEST(ConvertPixels, PackedTwelveBitSamplesAreUnpacked)
{
    struct Case {
        const char* name;
        int bitsStored, highBit, pixelRepresentation, columns;
        std::vector<std::uint8_t> packed;
        std::vector<std::uint8_t> expected;
    };
    // In the signed case the bytes unpack to 0x800 and 0x7FF before the sign bit is flipped. In
    // the 10-bit case 0x967 loses its top two bits and becomes 0x167.
    const Case cases[] = {
        {"four samples", 12, 11, 0, 4, {0x23, 0x01, 0x45, 0x67, 0x89, 0xAB}, Words({0x123, 0x450, 0x967, 0xAB8})},
        {"a remainder of two", 12, 11, 0, 2, {0x23, 0x01, 0x45}, Words({0x123, 0x450})},
        {"signed", 12, 11, 1, 2, {0x00, 0xF8, 0x7F}, Words({0x000, 0xFFF})},  // -2048, 2047
        // Fewer stored bits: unpacked, then the bits above highBit cleared.
        {"10 of 12", 10, 9, 0, 4, {0x23, 0x01, 0x45, 0x67, 0x89, 0xAB}, Words({0x123, 0x050, 0x167, 0x2B8})},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PixelDecodeFormat format = Grey(c.columns, 1, 12, c.bitsStored, c.highBit, c.pixelRepresentation);
        std::vector<std::uint8_t> output(c.expected.size(), 0xCC);
        ConvertPixels(c.packed.data(), c.packed.size(), output.data(), output.size(), PixelSource::Stored, format);
        EXPECT_EQ(output, c.expected);
        // In place in a buffer of the output size.
        std::vector<std::uint8_t> inPlace(c.expected.size(), 0);
        std::copy(c.packed.begin(), c.packed.end(), inPlace.begin());
        // The input size is the packed one and the output size the unpacked one. Six bytes grow to
        // eight in the same buffer, so the first pair's output, bytes 0 to 3, covers byte 3, which
        // belongs to the second pair; packed bytes must be read before they are overwritten.
        ConvertPixels(inPlace.data(), c.packed.size(), inPlace.data(), inPlace.size(), PixelSource::Stored, format);
        EXPECT_EQ(inPlace, c.expected);
    }
}

TEST(ConvertPixels, ColourComesOutBlueGreenRed)
{
    struct Case {
        const char* name;
        int photometric, planar, columns;
        std::vector<std::uint8_t> stored;
        std::vector<std::uint8_t> expected;
    };
    // YBR 76, 85, 255 is a nearly pure red: the red formula gives 76 + 1.402 * 127 = 254.05, while
    // green and blue end at 0. In YBR_FULL_422 the four stored bytes are two luminances followed
    // by the shared Cb and Cr.
    const Case cases[] = {
        {"RGB", 2, 0, 2, {1, 2, 3, 4, 5, 6}, {3, 2, 1, 6, 5, 4}},
        {"RGB planes", 2, 1, 2, {1, 4, 2, 5, 3, 6}, {3, 2, 1, 6, 5, 4}},
        {"YBR_FULL grey", 3, 0, 1, {128, 128, 128}, {128, 127, 128}},
        {"YBR_FULL", 3, 0, 2, {128, 128, 128, 76, 85, 255}, {128, 127, 128, 0, 0, 254}},
        // Planes are taken apart before the formulas run.
        {"YBR_FULL planes", 3, 1, 2, {128, 76, 128, 85, 128, 255}, {128, 127, 128, 0, 0, 254}},
        // Two pixels share Cb and Cr.
        {"YBR_FULL_422", 5, 0, 2, {128, 76, 128, 128}, {128, 127, 128, 76, 75, 76}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PixelDecodeFormat format = Grey(c.columns, 1, 8, 8, 7, 0);
        format.samplesPerPixel = 3;
        format.photometric = c.photometric;
        format.planarConfiguration = c.planar;
        // Grey counted one byte per pixel; three interleaved samples need three.
        format.rowStride = std::uint32_t(3 * c.columns);
        std::vector<std::uint8_t> output(c.expected.size(), 0xCC);
        ConvertPixels(c.stored.data(), c.stored.size(), output.data(), output.size(), PixelSource::Stored, format);
        EXPECT_EQ(output, c.expected);
        // YBR_FULL_422 is left out because its 4 stored bytes become 6, so a buffer of the stored
        // size can't take the output.
        if (c.photometric != 5) {
            std::vector<std::uint8_t> inPlace = c.stored;
            ConvertPixels(inPlace.data(), inPlace.size(), inPlace.data(), inPlace.size(), PixelSource::Stored, format);
            EXPECT_EQ(inPlace, c.expected);
        }
    }
    // 16-bit RGB words are exchanged whole.
    PixelDecodeFormat format = Grey(1, 1, 16, 16, 15, 0);
    format.samplesPerPixel = 3;
    format.photometric = 2;
    format.rowStride = 6;
    const std::vector<std::uint8_t> stored = Words({0x0102, 0x0304, 0x0506});
    std::vector<std::uint8_t> output(6);
    ConvertPixels(stored.data(), stored.size(), output.data(), output.size(), PixelSource::Stored, format);
    // The words change places but keep their own byte order. Reversing the six bytes instead would
    // turn 0x0506 into 0x0605.
    EXPECT_EQ(output, Words({0x0506, 0x0304, 0x0102}));
}

TEST(ConvertPixels, UnsupportedDepthsGiveAZeroFrame)
{
    for (const int bits : {1, 4, 32}) {
        SCOPED_TRACE(bits);
        PixelDecodeFormat format = Grey(4, 2, bits, bits, bits - 1, 0);
        // Room for four 32-bit samples per row, so two rows fill the 32 bytes of the output at
        // each depth tried.
        format.rowStride = 16;
        std::vector<std::uint8_t> stored(32, 0x5A);
        // Neither the input nor the output starts at zero, so both a plain copy and a call that
        // returns without writing would fail.
        std::vector<std::uint8_t> output(32, 0xFF);
        ConvertPixels(stored.data(), stored.size(), output.data(), output.size(), PixelSource::Stored, format);
        EXPECT_TRUE(std::all_of(output.begin(), output.end(), [](std::uint8_t b) { return b == 0; }));
    }
}

// MR_small's 8,192 bytes of pixel data cut to 8,130: the bytes present convert as in the full
// frame, the missing ones as zero bytes, and nothing past the cut is read.
TEST(ConvertPixels, ShortStoredFrameTakesMissingBytesAsZero)
{
    auto pixels = qvtest::ReadDicomPixels(qvtest::PydicomFile("MR_small.dcm"));
    ASSERT_TRUE(pixels.has_value());
    const std::vector<std::uint8_t> full = pixels->frames[0];
    ASSERT_EQ(full.size(), 8192u);
    for (const int representation : {1, 0}) {
        SCOPED_TRACE(representation);
        // Both representations are run on the same bytes, overriding what the file states. For
        // signed samples a missing zero does not come out as zero, since its sign bit is flipped;
        // the expected frame is therefore made by converting a zero-filled input.
        pixels->format.pixelRepresentation = representation;
        // A vector of its own with exactly 8130 bytes, so reading on would leave the allocation
        // instead of finding the rest of the full frame.
        const std::vector<std::uint8_t> cut(full.begin(), full.begin() + 8130);
        std::vector<std::uint8_t> zeroFilled = cut;
        zeroFilled.resize(full.size(), 0);
        std::vector<std::uint8_t> expected(full.size());
        ConvertPixels(zeroFilled.data(), zeroFilled.size(), expected.data(), expected.size(), PixelSource::Stored,
                      pixels->format);
        std::vector<std::uint8_t> output(full.size(), 0xCC);
        ConvertPixels(cut.data(), cut.size(), output.data(), output.size(), PixelSource::Stored, pixels->format);
        EXPECT_EQ(output, expected);
        std::vector<std::uint8_t> whole(full.size());
        ConvertPixels(full.data(), full.size(), whole.data(), whole.size(), PixelSource::Stored, pixels->format);
        // Only the part that was present can match the full frame; the tail is covered by the
        // comparison above.
        EXPECT_TRUE(std::equal(output.begin(), output.begin() + 8130, whole.begin()));
    }
    // A packed frame with 10 of 12 bits stored, one byte short.
    PixelDecodeFormat packed = Grey(4, 1, 12, 10, 9, 0);
    const std::vector<std::uint8_t> stored = {0x23, 0x01, 0x45, 0x67, 0x89};
    std::vector<std::uint8_t> output(8, 0xCC);
    ConvertPixels(stored.data(), stored.size(), output.data(), output.size(), PixelSource::Stored, packed);
    // The last sample has just the high half of 0x89 left. With its missing byte taken as zero it
    // becomes 0x008, while the third, 0x967, is complete and masked to 0x167.
    EXPECT_EQ(output, Words({0x123, 0x050, 0x167, 0x008}));
}

}
