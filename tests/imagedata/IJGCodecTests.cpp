// The JPEG decoders and encoder over the toolkit's IJG builds: resumable decoding, row pitch,
// result codes, the colour reading of marker-less streams, and encoded streams read back by the
// decoders and by the toolkit's dcmdjpeg.
#include "imagedata/IJGDecoder.h"
#include "imagedata/IJGEncoder.h"

#include "tests/imagedata/PixelDataFiles.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numeric>

namespace {

using ImageData::IJGDecoder;
using ImageData::IJGDecoder12Bit;
using ImageData::IJGDecoder16Bit;
using ImageData::IJGDecoder8Bit;
using ImageData::IJGEncoder;
using ImageData::JpegInfo;
using qvtest::PydicomFile;
using qvtest::ReadDicomPixels;
using qvtest::RunTool;
using qvtest::ScratchFolder;

// Returns the first frame of a pydicom sample file as stored. GoogleTest's fatal assertions need a
// function returning void, so a failure is only recorded here and the result is empty; callers
// that go on to index the stream check for that first.
std::vector<std::uint8_t> JpegOf(const std::string& file)
{
    auto pixels = ReadDicomPixels(PydicomFile(file));
    EXPECT_TRUE(pixels.has_value());
    if (!pixels || pixels->frames.empty())
        return {};
    return pixels->frames[0];
}

// Decodes a whole stream in one call.
std::vector<std::uint8_t> DecodeWhole(IJGDecoder& decoder, const std::vector<std::uint8_t>& stream, std::size_t size,
                                      unsigned alignment = 1)
{
    // The fill value makes bytes the decoder never wrote stand out in later comparisons. The size
    // has to include any row padding, because a buffer that is too short fails with -5.
    std::vector<std::uint8_t> output(size, 0xAB);
    EXPECT_EQ(decoder.Init(), 0);
    EXPECT_EQ(decoder.Decode(stream.data(), stream.size(), output.data(), output.size(), alignment), 0);
    return output;
}

TEST(IJGDecoder, StreamInTwoPiecesSuspendsThenGivesTheSamePixels)
{
    const std::vector<std::uint8_t> stream = JpegOf("SC_rgb_jpeg_dcmtk.dcm");  // 100 x 100, 3 components
    ASSERT_FALSE(stream.empty());
    const std::size_t size = 100 * 100 * 3;
    IJGDecoder8Bit whole(1, 3);
    const std::vector<std::uint8_t> expected = DecodeWhole(whole, stream, size);
    // The cuts fall inside the two-byte start marker, early in the stream, in its middle, and two
    // bytes before its end. Even with only two bytes held back the first call must report -1, more
    // input needed, and not success.
    for (const std::size_t cut : {std::size_t(1), std::size_t(20), stream.size() / 2, stream.size() - 2}) {
        SCOPED_TRACE(cut);
        // Separate heap blocks, so that a read across the cut would show.
        const std::vector<std::uint8_t> first(stream.begin(), stream.begin() + std::ptrdiff_t(cut));
        const std::vector<std::uint8_t> second(stream.begin() + std::ptrdiff_t(cut), stream.end());
        IJGDecoder8Bit decoder(1, 3);
        ASSERT_EQ(decoder.Init(), 0);
        std::vector<std::uint8_t> output(size, 0xAB);
        EXPECT_EQ(decoder.Decode(first.data(), first.size(), output.data(), output.size(), 1), -1);
        // Only the remaining bytes are passed, not the stream from its start, so the decoder has
        // to carry over by itself whatever it had not used up. The output buffer is the same one,
        // as rows from the first call may already be in it.
        EXPECT_EQ(decoder.Decode(second.data(), second.size(), output.data(), output.size(), 1), 0);
        EXPECT_EQ(output, expected);
    }
}

TEST(IJGDecoder, RowsArePaddedToTheAlignmentWithZeroes)
{
    const std::vector<std::uint8_t> stream = JpegOf("SC_rgb_small_odd_jpeg.dcm");  // 3 x 3, rows of 9 bytes
    ASSERT_FALSE(stream.empty());
    IJGDecoder8Bit packedDecoder(1, 3);
    const std::vector<std::uint8_t> packed = DecodeWhole(packedDecoder, stream, 27);
    struct Case {
        unsigned alignment;
        std::size_t pitch;
    };
    // The pitch is the row of 9 bytes rounded up to a multiple of the alignment: 12 for 4 and 16
    // for 16. Alignments 0 and 1 both leave the rows packed.
    for (const Case c : {Case{0, 9}, Case{1, 9}, Case{4, 12}, Case{16, 16}}) {
        SCOPED_TRACE(c.alignment);
        IJGDecoder8Bit decoder(1, 3);
        const std::vector<std::uint8_t> output = DecodeWhole(decoder, stream, 3 * c.pitch, c.alignment);
        for (std::size_t row = 0; row < 3; ++row) {
            EXPECT_TRUE(std::equal(packed.begin() + std::ptrdiff_t(row * 9), packed.begin() + std::ptrdiff_t(row * 9 + 9),
                                   output.begin() + std::ptrdiff_t(row * c.pitch)));
            // The last row is padded too, so the output takes 3 x pitch bytes, for example 36 with
            // alignment 4. The buffer was filled with 0xAB, so a zero here was written by the
            // decoder.
            for (std::size_t pad = 9; pad < c.pitch; ++pad)
                EXPECT_EQ(output[row * c.pitch + pad], 0);
        }
        IJGDecoder8Bit allocating(1, 3);
        ASSERT_EQ(allocating.Init(), 0);
        std::unique_ptr<std::uint8_t[]> allocated;
        std::size_t allocatedSize = 0;
        // The allocating variant finds the size itself and must give the same bytes, padding
        // included.
        ASSERT_EQ(allocating.DecodeAllocating(stream.data(), stream.size(), allocated, allocatedSize, c.alignment), 0);
        ASSERT_EQ(allocatedSize, 3 * c.pitch);
        EXPECT_TRUE(std::equal(output.begin(), output.end(), allocated.get()));
    }
}

TEST(IJGDecoder, OutputOneByteShortWritesNoRow)
{
    const std::vector<std::uint8_t> stream = JpegOf("SC_rgb_jpeg_dcmtk.dcm");
    IJGDecoder8Bit decoder(1, 3);
    ASSERT_EQ(decoder.Init(), 0);
    // 29999 bytes would hold 99 full rows, yet none may be written: the size is checked for the
    // whole image before the first row goes out.
    std::vector<std::uint8_t> output(100 * 100 * 3 - 1, 0xAB);
    EXPECT_EQ(decoder.Decode(stream.data(), stream.size(), output.data(), output.size(), 1), -5);
    EXPECT_TRUE(std::all_of(output.begin(), output.end(), [](std::uint8_t b) { return b == 0xAB; }));
}

TEST(IJGDecoder, LibraryErrorDestroysTheDecompressorUntilInit)
{
    const std::vector<std::uint8_t> twelveBit = JpegOf("JPGExtended.dcm");
    const std::vector<std::uint8_t> eightBit = JpegOf("SC_rgb_jpeg_dcmtk.dcm");
    IJGDecoder8Bit decoder(1, 1);
    // Large enough for the 1024 x 256 image at two bytes per sample, so the refusal below comes
    // from the sample depth and not from a short buffer.
    std::vector<std::uint8_t> output(1024 * 256 * 2);
    EXPECT_EQ(decoder.Decode(eightBit.data(), eightBit.size(), output.data(), output.size(), 1), -4);  // no Init
    ASSERT_EQ(decoder.Init(), 0);
    // The 8-bit build refuses 12-bit samples.
    EXPECT_EQ(decoder.Decode(twelveBit.data(), twelveBit.size(), output.data(), output.size(), 1), -3);
    // After a library error a valid stream gets -4, the code for a decoder without Init, and not
    // -3. One more Init makes the same object usable again.
    EXPECT_EQ(decoder.Decode(eightBit.data(), eightBit.size(), output.data(), output.size(), 1), -4);
    ASSERT_EQ(decoder.Init(), 0);
    EXPECT_EQ(decoder.Decode(eightBit.data(), eightBit.size(), output.data(), output.size(), 1), 0);
    // A null stream shares the code -4, so that code alone does not tell a caller that Init is
    // missing.
    EXPECT_EQ(decoder.Decode(nullptr, 0, output.data(), output.size(), 1), -4);
    // Bytes that are no JPEG stream at all.
    const std::vector<std::uint8_t> noise(64, 0x42);
    ASSERT_EQ(decoder.Init(), 0);
    EXPECT_EQ(decoder.Decode(noise.data(), noise.size(), output.data(), output.size(), 1), -3);
}

TEST(IJGDecoder, HeaderGivesSizeComponentsAndColourSpace)
{
    struct Case {
        const char* file;
        int hint;
        JpegInfo expected;
        int colorModel;
    };
    // The colour space is how the stored samples are read, 2 for RGB and 3 for YCbCr, while the
    // colour model describes the decoded pixels. It is therefore 2 for the three-component files
    // under either hint, and 1 for the grey one.
    const Case cases[] = {
        {"SC_rgb_jpeg_dcmtk.dcm", 3, {3, 3, 100, 100, 1}, 2},
        {"SC_rgb_jpeg_lossy_gdcm.dcm", 2, {3, 2, 100, 100, 1}, 2},   // no marker, 1, 2, 3: the hint decides
        {"SC_rgb_jpeg_lossy_gdcm.dcm", 3, {3, 3, 100, 100, 1}, 2},
        {"SC_jpeg_no_color_transform.dcm", 2, {3, 2, 256, 256, 1}, 2},  // no marker, 0, 1, 2: the hint decides
        {"SC_jpeg_no_color_transform.dcm", 3, {3, 3, 256, 256, 1}, 2},
        {"JPGExtended.dcm", 1, {1, 1, 1024, 256, 2}, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.file) + " hint " + std::to_string(c.hint));
        const std::vector<std::uint8_t> stream = JpegOf(c.file);
        std::unique_ptr<IJGDecoder> decoder;
        // Two bytes per sample call for the 12-bit build; the 8-bit build would refuse the stream.
        if (c.expected.bytesPerSample == 1)
            decoder = std::make_unique<IJGDecoder8Bit>(1, c.hint);
        else
            decoder = std::make_unique<IJGDecoder12Bit>(1, c.hint);
        ASSERT_EQ(decoder->Init(), 0);
        JpegInfo info;
        // The first 10 bytes hold no frame header yet.
        EXPECT_EQ(decoder->ReadHeader(stream.data(), 10, info), -1);
        // Goes on from byte 10 instead of starting over: the header is read resumably, just like
        // the pixel data, and the first bytes must not be passed twice.
        ASSERT_EQ(decoder->ReadHeader(stream.data() + 10, stream.size() - 10, info), 0);
        EXPECT_EQ(info.componentCount, c.expected.componentCount);
        EXPECT_EQ(info.colorSpace, c.expected.colorSpace);
        EXPECT_EQ(info.height, c.expected.height);
        EXPECT_EQ(info.width, c.expected.width);
        EXPECT_EQ(info.bytesPerSample, c.expected.bytesPerSample);
        EXPECT_EQ(decoder->GetColorModel(), c.colorModel);
    }
}

// Marker-less RGB streams (identifiers 1, 2, 3 and 0, 1, 2) read with each hint: hint 2 keeps
// the samples as stored (as the default dcmdjpeg does), hint 3 converts them from YCbCr (as
// dcmdjpeg +cg does).
TEST(IJGDecoder, HintDecidesMarkerlessStreamsWithoutRgbIdentifiers)
{
    ScratchFolder scratch("hint");
    struct Case {
        const char* file;
        int hint;
        const char* tool;
    };
    const Case cases[] = {
        {"SC_rgb_jpeg_lossy_gdcm.dcm", 2, "dcmdjpeg"},
        {"SC_rgb_jpeg_lossy_gdcm.dcm", 3, "dcmdjpeg +cg"},
        {"SC_jpeg_no_color_transform.dcm", 2, "dcmdjpeg"},
        {"SC_jpeg_no_color_transform.dcm", 3, "dcmdjpeg +cg"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.file) + " " + c.tool);
        const std::string path = PydicomFile(c.file);
        // The hint goes into the name because each source file is used twice; without it the
        // second result would overwrite the first.
        const std::string plain = scratch.File(std::to_string(c.hint) + c.file);
        ASSERT_TRUE(RunTool(std::string(c.tool) + " '" + path + "' " + plain));
        auto expected = ReadDicomPixels(plain);
        ASSERT_TRUE(expected.has_value());
        const std::vector<std::uint8_t> stream = JpegOf(c.file);
        IJGDecoder8Bit decoder(1, c.hint);
        const std::vector<std::uint8_t> output = DecodeWhole(decoder, stream, expected->frames[0].size());
        // An exact match is asked for, with no tolerance, so a wrong choice of colour conversion
        // cannot pass as rounding.
        EXPECT_EQ(output, expected->frames[0]);
    }
}

// A ramp holding every 16-bit value once.
std::vector<std::uint16_t> Ramp16()
{
    // 256 x 256 gives exactly the 65536 values from 0 to 65535, so the loss of any bit of a sample
    // changes the image.
    std::vector<std::uint16_t> ramp(256 * 256);
    std::iota(ramp.begin(), ramp.end(), std::uint16_t{0});
    return ramp;
}

TEST(IJGEncoder, LosslessSixteenBitImageDecodesUnchanged)
{
    const std::vector<std::uint16_t> ramp = Ramp16();
    IJGEncoder encoder;
    ASSERT_EQ(encoder.Create(4, 16, 1, 0), 0);
    ASSERT_EQ(encoder.Compressor()->BitsPerSample(), 16);
    struct Case {
        std::size_t rowStride;  // 0: packed
    };
    // Strides 0 and 512 describe the same layout, 256 samples of 2 bytes. With 600 each row is
    // followed by 88 bytes of 0xEE, which must not reach the stream. One encoder serves all three
    // cases, so it must also be reusable after an image.
    for (const Case c : {Case{0}, Case{512}, Case{600}}) {
        SCOPED_TRACE(c.rowStride);
        std::vector<std::uint8_t> input(c.rowStride == 0 ? ramp.size() * 2 : c.rowStride * 256, 0xEE);
        const std::size_t stride = c.rowStride == 0 ? 512 : c.rowStride;
        for (std::size_t row = 0; row < 256; ++row)
            std::memcpy(input.data() + row * stride, ramp.data() + row * 256, 512);
        std::unique_ptr<std::uint8_t[]> stream;
        std::size_t streamSize = 0;
        ASSERT_EQ(encoder.Encode(stream, streamSize, input.data(), input.size(), 2, 1, 256, 256, c.rowStride), 0);
        ASSERT_GT(streamSize, 4u);
        EXPECT_EQ(stream[streamSize - 2], 0xFF);  // the stream ends at its end-of-image marker
        EXPECT_EQ(stream[streamSize - 1], 0xD9);
        IJGDecoder16Bit decoder(1, 1);
        ASSERT_EQ(decoder.Init(), 0);
        std::vector<std::uint16_t> output(ramp.size());
        ASSERT_EQ(decoder.Decode(stream.get(), streamSize, reinterpret_cast<std::uint8_t*>(output.data()),
                                 output.size() * 2, 1),
                  0);
        EXPECT_EQ(output, ramp);
    }
}

TEST(IJGEncoder, CompressorByModeAndDepth)
{
    IJGEncoder encoder;
    std::unique_ptr<std::uint8_t[]> stream;
    std::size_t streamSize = 0;
    const std::vector<std::uint8_t> pixels(64, 7);
    // Without a compressor from Create there is nothing to encode with, and the result is -4.
    EXPECT_EQ(encoder.Encode(stream, streamSize, pixels.data(), pixels.size(), 2, 1, 8, 8, 0), -4);
    struct Case {
        int mode;
        int bitsAllocated;
        int bitsPerSample;
    };
    // The lossy modes use the 12-bit compressor even when 16 bits are allocated, as in {2, 16,
    // 12}. Only mode 4, the lossless one, gets a 16-bit compressor. Each Create replaces the
    // compressor of the one before.
    const Case cases[] = {{0, 8, 8}, {2, 16, 12}, {4, 8, 8}, {4, 12, 12}, {4, 16, 16}, {3, 12, 12}};
    for (const Case c : cases) {
        SCOPED_TRACE(std::to_string(c.mode) + "/" + std::to_string(c.bitsAllocated));
        ASSERT_EQ(encoder.Create(c.mode, c.bitsAllocated, c.mode == 4 ? 1 : 90, 0), 0);
        EXPECT_EQ(encoder.Compressor()->BitsPerSample(), c.bitsPerSample);
    }
    // 16-bit samples exist only in the lossless process.
    for (int mode = 0; mode < 4; ++mode) {
        // Built directly, because Create does not pair these modes with 16 bits. The constructor
        // accepts the mode, and the refusal comes from Encode as -7.
        ImageData::IJGCompress16bit compressor(1, 0, mode);
        const std::vector<std::uint16_t> words(64, 7);
        EXPECT_EQ(compressor.Encode(stream, streamSize, words.data(), 128, 2, 1, 8, 8, 0), -7);
    }
}

// Every mode of the 8- and 12-bit compressors gives a stream the decoders read back, lossless
// exactly and lossy close by.
TEST(IJGEncoder, EveryModeDecodesBack)
{
    std::vector<std::uint8_t> grey8(64 * 64);
    std::vector<std::uint16_t> grey12(64 * 64);
    for (std::size_t i = 0; i < grey8.size(); ++i) {
        // The values rise smoothly to 63 x 2 + 63 = 189, and in 12 bits to 63 x 30 + 63 x 20 =
        // 3150, so neither wraps around. A wrap would add sharp edges, which lossy coding
        // reproduces badly, and could break the limits below.
        grey8[i] = static_cast<std::uint8_t>((i % 64) * 2 + (i / 64));
        grey12[i] = static_cast<std::uint16_t>(((i % 64) * 30 + (i / 64) * 20) & 0xFFF);
    }
    for (int bits : {8, 12}) {
        for (int mode = 0; mode <= 4; ++mode) {
            SCOPED_TRACE(std::to_string(bits) + " bits, mode " + std::to_string(mode));
            IJGEncoder encoder;
            ASSERT_EQ(encoder.Create(mode, bits, mode == 4 ? 1 : 95, 0), 0);
            std::unique_ptr<std::uint8_t[]> stream;
            std::size_t streamSize = 0;
            const void* pixels = bits == 8 ? static_cast<const void*>(grey8.data()) : grey12.data();
            // The input size is passed as 0 here and the call still succeeds, so the extent is
            // taken from the image dimensions and the sample size.
            ASSERT_EQ(encoder.Encode(stream, streamSize, pixels, 0, 2, 1, 64, 64, 0), 0);
            std::unique_ptr<IJGDecoder> decoder;
            if (bits == 8)
                decoder = std::make_unique<IJGDecoder8Bit>(1, 1);
            else
                decoder = std::make_unique<IJGDecoder12Bit>(1, 1);
            ASSERT_EQ(decoder->Init(), 0);
            std::vector<std::uint8_t> output(64 * 64 * std::size_t(bits == 8 ? 1 : 2));
            ASSERT_EQ(decoder->Decode(stream.get(), streamSize, output.data(), output.size(), 1), 0);
            int largest = 0;
            for (std::size_t i = 0; i < grey8.size(); ++i) {
                // Decoded 12-bit samples take two bytes, low byte first.
                const int decoded = bits == 8 ? output[i] : output[2 * i] | (output[2 * i + 1] << 8);
                const int original = bits == 8 ? grey8[i] : grey12[i];
                largest = std::max(largest, std::abs(decoded - original));
            }
            // The lossy limits are of similar weight in both depths: 4 of 255 and 40 of 4095,
            // between one and two percent of the range.
            EXPECT_LE(largest, mode == 4 ? 0 : (bits == 8 ? 4 : 40));
        }
    }
}

// The exporters' stream: 8-bit RGB, baseline, quality 92, read back by the toolkit's dcmdjpeg
// from an object written around it.
TEST(IJGEncoder, BaselineRgbStreamDecodesThroughDcmdjpeg)
{
    // Both sides are multiples of 16, so the image divides into whole blocks even with halved
    // chroma and no edge padding affects the result.
    const Uint16 columns = 64;
    const Uint16 rows = 48;
    std::vector<std::uint8_t> rgb(std::size_t(columns) * rows * 3);
    for (std::size_t y = 0; y < rows; ++y)
        for (std::size_t x = 0; x < columns; ++x) {
            std::uint8_t* pixel = &rgb[(y * columns + x) * 3];
            // The largest values are 252, 235 and 238, so no channel wraps and the picture stays
            // smooth.
            pixel[0] = static_cast<std::uint8_t>(x * 4);
            pixel[1] = static_cast<std::uint8_t>(y * 5);
            pixel[2] = static_cast<std::uint8_t>(128 + (x + y));
        }
    IJGEncoder encoder;
    ASSERT_EQ(encoder.Create(0, 8, 92, 0), 0);
    std::unique_ptr<std::uint8_t[]> stream;
    std::size_t streamSize = 0;
    ASSERT_EQ(encoder.Encode(stream, streamSize, rgb.data(), rgb.size(), 4, 3, columns, rows, 0), 0);

    DcmFileFormat file;
    DcmDataset& dataset = *file.getDataset();
    char uid[100];
    dataset.putAndInsertString(DCM_SOPClassUID, UID_SecondaryCaptureImageStorage);
    dataset.putAndInsertString(DCM_SOPInstanceUID, dcmGenerateUniqueIdentifier(uid, SITE_INSTANCE_UID_ROOT));
    // The dataset describes the compressed form, in which the RGB input has become YCbCr. From
    // this entry dcmdjpeg knows to convert back, which is why its output can be compared with the
    // RGB bytes.
    dataset.putAndInsertString(DCM_PhotometricInterpretation, "YBR_FULL_422");
    dataset.putAndInsertUint16(DCM_SamplesPerPixel, 3);
    dataset.putAndInsertUint16(DCM_PlanarConfiguration, 0);
    dataset.putAndInsertUint16(DCM_Rows, rows);
    dataset.putAndInsertUint16(DCM_Columns, columns);
    dataset.putAndInsertUint16(DCM_BitsAllocated, 8);
    dataset.putAndInsertUint16(DCM_BitsStored, 8);
    dataset.putAndInsertUint16(DCM_HighBit, 7);
    dataset.putAndInsertUint16(DCM_PixelRepresentation, 0);
    auto* sequence = new DcmPixelSequence(DCM_PixelSequenceTag);
    // The first item of an encapsulated pixel sequence is the offset table. It may be empty but
    // has to come before the frame data.
    sequence->insert(new DcmPixelItem(DCM_PixelItemTag));
    DcmOffsetList offsets;
    // A fragment size of 0 puts the whole frame into a single fragment.
    ASSERT_TRUE(sequence->storeCompressedFrame(offsets, stream.get(), Uint32(streamSize), 0).good());
    auto* pixelData = new DcmPixelData(DCM_PixelData);
    // The pixel element takes over the sequence, and the dataset then takes over the element, so
    // neither is deleted here. The file is saved in this same transfer syntax, which means the
    // stream is written without recoding.
    pixelData->putOriginalRepresentation(EXS_JPEGProcess1, nullptr, sequence);
    dataset.insert(pixelData);
    ScratchFolder scratch("encode");
    ASSERT_TRUE(file.saveFile(scratch.File("encoded.dcm").c_str(), EXS_JPEGProcess1).good());
    ASSERT_TRUE(RunTool("dcmdjpeg " + scratch.File("encoded.dcm") + " " + scratch.File("plain.dcm")));
    auto plain = ReadDicomPixels(scratch.File("plain.dcm"));
    ASSERT_TRUE(plain.has_value());
    ASSERT_EQ(plain->frames[0].size(), rgb.size());
    double total = 0;
    int largest = 0;
    for (std::size_t i = 0; i < rgb.size(); ++i) {
        const int difference = std::abs(int(plain->frames[0][i]) - int(rgb[i]));
        total += difference;
        largest = std::max(largest, difference);
    }
    // The average catches a shift over the whole image, such as swapped channels, while the wider
    // limit on the largest difference allows for single samples that suffer from lossy colour
    // coding.
    EXPECT_LT(total / double(rgb.size()), 2.0);
    EXPECT_LT(largest, 24);
}

}
