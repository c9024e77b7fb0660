// The frame decoders on encapsulated data laid out in more than one way: frames spanning several
// items, item headers that announce more than they hold, damaged RLE headers, marker scans, and
// palette images whose indices are decoded into the frame's tail.
#include "imagedata/IJGEncoder.h"
#include "imagedata/ItemReader.h"
#include "imagedata/PixelDecoding.h"

#include "tests/imagedata/PixelDataFiles.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <fstream>
#include <string>

namespace {

using qvtest::AppendItem;
using qvtest::DecodeFrame;
using qvtest::DicomPixels;
using qvtest::NativeOracle;
using qvtest::PydicomFile;
using qvtest::ReadDicomPixels;
using qvtest::RunTool;
using qvtest::ScratchFolder;

bool IsBlack(const std::vector<std::uint8_t>& frame)
{
    return std::all_of(frame.begin(), frame.end(), [](std::uint8_t b) { return b == 0; });
}

// Copies compressed by the toolkit with 1 KiB fragments, so that the frame spans several items,
// decode as their one-item versions and as the native image.
TEST(FrameDecoders, FrameSpanningSeveralItemsDecodesAsOneItem)
{
    const std::string source = PydicomFile("MR_small.dcm");
    auto native = ReadDicomPixels(source);
    ASSERT_TRUE(native.has_value());
    const std::vector<std::uint8_t> expected = NativeOracle(*native, 0);
    ScratchFolder scratch("items");
    for (const char* tool : {"dcmcjpeg +e1", "dcmcjpls", "dcmcrle"}) {
        SCOPED_TRACE(tool);
        const std::string one = scratch.File("one.dcm");
        const std::string several = scratch.File("several.dcm");
        ASSERT_TRUE(RunTool(std::string(tool) + " '" + source + "' " + one));
        ASSERT_TRUE(RunTool(std::string(tool) + " +fs 1 '" + source + "' " + several));
        auto single = ReadDicomPixels(one);
        auto split = ReadDicomPixels(several);
        ASSERT_TRUE(single.has_value() && split.has_value());
        EXPECT_FALSE(single->format.multiItem);
        ASSERT_TRUE(split->format.multiItem);
        bool decoded = false;
        EXPECT_EQ(DecodeFrame(*single, 0, &decoded), expected);
        EXPECT_TRUE(decoded);
        EXPECT_EQ(DecodeFrame(*split, 0, &decoded), expected);
        EXPECT_TRUE(decoded);
    }
}

// One-item frames of every kind cut into three items at even offsets.
TEST(FrameDecoders, FrameCutIntoThreeItemsDecodesAsTheWhole)
{
    for (const char* file : {"MR_small_RLE.dcm", "MR_small_jpeg_ls_lossless.dcm", "MR_small_jp2klossless.dcm",
                             "JPGExtended.dcm", "SC_rgb_jpeg_dcmtk.dcm", "SC_rgb_rle.dcm"}) {
        SCOPED_TRACE(file);
        auto pixels = ReadDicomPixels(PydicomFile(file));
        ASSERT_TRUE(pixels.has_value());
        ASSERT_FALSE(pixels->format.multiItem);
        bool decoded = false;
        const std::vector<std::uint8_t> whole = DecodeFrame(*pixels, 0, &decoded);
        ASSERT_TRUE(decoded);
        const std::vector<std::uint8_t> value = pixels->frames[0];
        const std::size_t third = value.size() / 3 & ~std::size_t{1};
        std::vector<std::uint8_t> run;
        AppendItem(run, value.data(), third);
        AppendItem(run, value.data() + third, third);
        AppendItem(run, value.data() + 2 * third, value.size() - 2 * third);
        pixels->frames[0] = run;
        pixels->format.multiItem = true;
        EXPECT_EQ(DecodeFrame(*pixels, 0, &decoded), whole);
        EXPECT_TRUE(decoded);
    }
}

// An item header that announces more bytes than the run holds: nothing past the bytes is read
// (the sanitizer build reports any such read), and the JPEG paths show black.
TEST(FrameDecoders, ItemAnnouncingMoreThanItHoldsIsNeverReadPast)
{
    struct Case {
        const char* file;
        bool black;
    };
    const Case cases[] = {
        {"SC_rgb_jpeg_dcmtk.dcm", true},
        {"MR_small_jpeg_ls_lossless.dcm", true},
        {"MR_small_RLE.dcm", false},
        {"MR_small_jp2klossless.dcm", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        auto pixels = ReadDicomPixels(PydicomFile(c.file));
        ASSERT_TRUE(pixels.has_value());
        const std::vector<std::uint8_t> value = pixels->frames[0];
        // The header keeps the full length; half of the value follows.
        std::vector<std::uint8_t> run;
        AppendItem(run, value.data(), value.size());
        run.resize(8 + value.size() / 2);
        pixels->frames[0] = run;
        pixels->format.multiItem = true;
        bool decoded = true;
        const std::vector<std::uint8_t> output = DecodeFrame(*pixels, 0, &decoded);
        if (c.black) {
            EXPECT_FALSE(decoded);
            EXPECT_TRUE(IsBlack(output));
        }
    }
}

TEST(FrameDecoders, DamagedRleHeaderFails)
{
    auto pixels = ReadDicomPixels(PydicomFile("SC_rgb_rle.dcm"));
    ASSERT_TRUE(pixels.has_value());
    const std::vector<std::uint8_t> good = pixels->frames[0];
    struct Case {
        const char* name;
        std::size_t at;
        std::uint32_t value;
        std::size_t keep;
    };
    const Case cases[] = {
        {"no segments", 0, 0, good.size()},
        {"sixteen segments", 0, 16, good.size()},
        {"a segment beyond the frame", 8, std::uint32_t(good.size() + 10), good.size()},
        {"a header of 40 bytes", 0, 3, 40},
        // One segment per byte of each sample: three for 8-bit RGB. Another count would spread
        // the segments' bytes over the wrong samples.
        {"two segments for three samples", 0, 2, good.size()},
        {"four segments for three samples", 0, 4, good.size()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<std::uint8_t> damaged(good.begin(), good.begin() + std::ptrdiff_t(c.keep));
        for (int i = 0; i < 4; ++i)
            damaged[c.at + std::size_t(i)] = std::uint8_t(c.value >> (8 * i));
        std::vector<std::uint8_t> output(pixels->format.rowStride * std::size_t(pixels->format.rows));
        EXPECT_FALSE(ImageData::DecodeRle(damaged.data(), damaged.size(), pixels->format, output.data(), output.size()));
    }
}

// A JPEG-LS stream that does not end with its end-of-image marker is refused before it is
// decoded; the complete stream, with or without one padding byte, decodes.
TEST(FrameDecoders, JpegLsStreamWithoutItsEndIsRefused)
{
    const std::string source = PydicomFile("MR_small.dcm");
    auto native = ReadDicomPixels(source);
    ASSERT_TRUE(native.has_value());
    const std::vector<std::uint8_t> expected = NativeOracle(*native, 0);
    ScratchFolder scratch("jpls-cut");
    const std::string compressed = scratch.File("jpls.dcm");
    ASSERT_TRUE(RunTool("dcmcjpls '" + source + "' " + compressed));
    auto pixels = ReadDicomPixels(compressed);
    ASSERT_TRUE(pixels.has_value());
    ASSERT_FALSE(pixels->format.multiItem);
    std::vector<std::uint8_t> stream = pixels->frames[0];
    while (stream.size() >= 2 && !(stream[stream.size() - 2] == 0xFF && stream.back() == 0xD9))
        stream.pop_back();
    ASSERT_GT(stream.size(), 100u);
    struct Case {
        const char* name;
        std::size_t keep;  // bytes of the stream kept
        bool padded;       // a zero byte appended
        bool decodes;
    };
    const std::size_t n = stream.size();
    const Case cases[] = {
        {"whole", n, false, true},
        {"whole and padded", n, true, true},
        {"without the marker", n - 2, false, false},
        {"half the marker", n - 1, false, false},
        {"half the marker, padded", n - 1, true, false},
        {"a third", n / 3, false, false},
        {"two thirds, padded", 2 * n / 3, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<std::uint8_t> cut(stream.begin(), stream.begin() + std::ptrdiff_t(c.keep));
        if (c.padded)
            cut.push_back(0);
        for (const bool multiItem : {false, true}) {
            SCOPED_TRACE(multiItem ? "in two items" : "in one item");
            std::vector<std::uint8_t> value = cut;
            if (multiItem) {
                const std::size_t half = cut.size() / 2 & ~std::size_t{1};
                value.clear();
                AppendItem(value, cut.data(), half);
                AppendItem(value, cut.data() + half, cut.size() - half);
            }
            pixels->frames[0] = value;
            pixels->format.multiItem = multiItem;
            bool decoded = !c.decodes;
            const std::vector<std::uint8_t> output = DecodeFrame(*pixels, 0, &decoded);
            EXPECT_EQ(decoded, c.decodes);
            EXPECT_EQ(output == expected, c.decodes);
        }
    }
}

std::vector<std::uint8_t> Bytes(std::initializer_list<int> values)
{
    std::vector<std::uint8_t> bytes;
    for (const int v : values)
        bytes.push_back(std::uint8_t(v));
    return bytes;
}

TEST(FrameDecoders, JpegPrecisionIsFoundByWalkingTheMarkers)
{
    struct Case {
        const char* name;
        std::vector<std::uint8_t> bytes;
        bool multiItem;
        int precision;
    };
    const std::vector<std::uint8_t> sof0 = Bytes({0xFF, 0xC0, 0x00, 0x0B, 0x08, 0x00, 0x01, 0x00, 0x01, 0x01, 0x01, 0x11, 0x00});
    auto join = [](std::initializer_list<std::vector<std::uint8_t>> parts) {
        std::vector<std::uint8_t> all;
        for (const auto& p : parts)
            all.insert(all.end(), p.begin(), p.end());
        return all;
    };
    const std::vector<std::uint8_t> app0 = join({Bytes({0xFF, 0xE0, 0x00, 0x10}), std::vector<std::uint8_t>(14, 0x4A)});
    const Case cases[] = {
        {"APP0 of 16, then SOF0", join({Bytes({0xFF, 0xD8}), app0, sof0}), false, 8},
        {"no start of frame", join({Bytes({0xFF, 0xD8}), app0, Bytes({0xFF, 0xD9, 0x00, 0x00})}), false, 0},
        {"FF01 before SOF3", join({Bytes({0xFF, 0xD8, 0xFF, 0x01, 0xFF, 0xC3, 0x00, 0x0B, 0x10, 0, 1, 0, 1, 1})}), false, 16},
        {"FF02 stops the walk", join({Bytes({0xFF, 0xD8, 0xFF, 0x02}), sof0}), false, 0},
        {"12-bit SOF1", Bytes({0xFF, 0xD8, 0xFF, 0xC1, 0x00, 0x0B, 0x0C, 0, 1, 0, 1, 1}), false, 12},
        // The item's length bounds the scan: the SOF behind it is not reached.
        {"item shorter than its stream", join({Bytes({0xFE, 0xFF, 0x00, 0xE0, 0x04, 0, 0, 0, 0xFF, 0xD8}), sof0}), true, 0},
        // An item announcing 4,000 bytes of which 23 are present: scanned to its real end only.
        {"item announcing more than present", join({Bytes({0xFE, 0xFF, 0x00, 0xE0, 0xA0, 0x0F, 0, 0, 0xFF, 0xD8}), sof0}), true, 8},
        {"segment length past the end", Bytes({0xFF, 0xD8, 0xFF, 0xE1, 0xFF, 0xF0, 0x00}), false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(ImageData::FindJpegPrecision(c.bytes.data(), c.bytes.size(), c.multiItem), c.precision);
    }
}

// PALETTE COLOR images made from pydicom's hot iron palette, with 8- and 16-bit indices, stored
// natively and compressed by the toolkit: the decoders give the palette's colours, rows padded to
// a multiple of 4 bytes.
TEST(FrameDecoders, PaletteImagesDecodeToThePaletteColours)
{
    DcmFileFormat paletteFile;
    ASSERT_TRUE(paletteFile.loadFile((std::string(QV_PYDICOM_PALETTES) + "/hotiron.dcm").c_str()).good());
    const auto palette = qvtest::ReadPalette(*paletteFile.getDataset());
    ASSERT_TRUE(palette != nullptr);
    ASSERT_EQ(palette->entries.size(), 256u);
    const Uint16 columns = 10;  // rows of 30 colour bytes, padded to 32
    const Uint16 rows = 7;
    ScratchFolder scratch("palette");
    for (const int bits : {8, 16}) {
        std::vector<std::uint16_t> indices(std::size_t(columns) * rows);
        for (std::size_t i = 0; i < indices.size(); ++i)
            indices[i] = static_cast<std::uint16_t>((i * 37 + 5) % 256);
        DcmFileFormat file;
        DcmDataset& dataset = *file.getDataset();
        char uid[100];
        dataset.putAndInsertString(DCM_SOPClassUID, UID_SecondaryCaptureImageStorage);
        dataset.putAndInsertString(DCM_SOPInstanceUID, dcmGenerateUniqueIdentifier(uid, SITE_INSTANCE_UID_ROOT));
        dataset.putAndInsertString(DCM_PhotometricInterpretation, "PALETTE COLOR");
        dataset.putAndInsertUint16(DCM_SamplesPerPixel, 1);
        dataset.putAndInsertUint16(DCM_Rows, rows);
        dataset.putAndInsertUint16(DCM_Columns, columns);
        dataset.putAndInsertUint16(DCM_BitsAllocated, Uint16(bits));
        dataset.putAndInsertUint16(DCM_BitsStored, Uint16(bits));
        dataset.putAndInsertUint16(DCM_HighBit, Uint16(bits - 1));
        dataset.putAndInsertUint16(DCM_PixelRepresentation, 0);
        for (const DcmTagKey& key : {DCM_RedPaletteColorLookupTableDescriptor, DCM_GreenPaletteColorLookupTableDescriptor,
                                    DCM_BluePaletteColorLookupTableDescriptor, DCM_RedPaletteColorLookupTableData,
                                    DCM_GreenPaletteColorLookupTableData, DCM_BluePaletteColorLookupTableData}) {
            DcmElement* element = nullptr;
            ASSERT_TRUE(paletteFile.getDataset()->findAndGetElement(key, element, OFFalse, OFTrue).good());
            dataset.insert(element, true);
        }
        if (bits == 8) {
            std::vector<Uint8> bytes(indices.begin(), indices.end());
            dataset.putAndInsertUint8Array(DCM_PixelData, bytes.data(), bytes.size());
        } else {
            dataset.putAndInsertUint16Array(DCM_PixelData, indices.data(), indices.size());
        }
        const std::string native = scratch.File("native" + std::to_string(bits) + ".dcm");
        ASSERT_TRUE(file.saveFile(native.c_str(), EXS_LittleEndianExplicit).good());
        std::vector<std::uint8_t> expected(std::size_t(32) * rows, 0);
        for (std::size_t i = 0; i < indices.size(); ++i) {
            const auto& entry = palette->entries[indices[i]];
            std::uint8_t* pixel = &expected[(i / columns) * 32 + (i % columns) * 3];
            pixel[0] = entry.blue;
            pixel[1] = entry.green;
            pixel[2] = entry.red;
        }
        for (const char* tool : {"dcmcrle", "dcmcjpls"}) {
            SCOPED_TRACE(std::string(tool) + " " + std::to_string(bits));
            const std::string compressed = scratch.File(std::string(tool) + std::to_string(bits) + ".dcm");
            ASSERT_TRUE(RunTool(std::string(tool) + " " + native + " " + compressed));
            auto pixels = ReadDicomPixels(compressed);
            ASSERT_TRUE(pixels.has_value());
            ASSERT_EQ(pixels->format.rowStride, 32u);
            bool decoded = false;
            EXPECT_EQ(DecodeFrame(*pixels, 0, &decoded), expected);
            EXPECT_TRUE(decoded);
        }
    }
}

// The decoder follows the stream's precision, and colour of every depth comes out blue, green,
// red: 8-bit RGB from the toolkit's baseline stream, 16-bit RGB from a lossless stream.
TEST(FrameDecoders, JpegDecoderByPrecisionGivesBlueFirst)
{
    auto eight = ReadDicomPixels(PydicomFile("SC_rgb_jpeg_dcmtk.dcm"));
    auto twelve = ReadDicomPixels(PydicomFile("JPGExtended.dcm"));
    ASSERT_TRUE(eight.has_value() && twelve.has_value());

    const std::vector<std::uint16_t> rgb16 = {0x1111, 0x2222, 0xF333, 0x0004, 0x0005, 0x8006,
                                              0x7007, 0x0008, 0x0009, 0xFFFF, 0x0000, 0x1234};
    ImageData::IJGEncoder encoder;
    ASSERT_EQ(encoder.Create(4, 16, 1, 0), 0);
    std::unique_ptr<std::uint8_t[]> stream;
    std::size_t streamSize = 0;
    ASSERT_EQ(encoder.Encode(stream, streamSize, rgb16.data(), 24, 4, 3, 2, 2, 0), 0);
    DicomPixels sixteen;
    sixteen.frames.emplace_back(stream.get(), stream.get() + streamSize);
    sixteen.format.columns = 2;
    sixteen.format.rows = 2;
    sixteen.format.samplesPerPixel = 3;
    sixteen.format.bitsAllocated = 16;
    sixteen.format.bitsStored = 16;
    sixteen.format.highBit = 15;
    sixteen.format.photometric = 2;
    sixteen.format.encodingKind = 1;
    sixteen.format.rowStride = 12;

    struct Case {
        const char* name;
        DicomPixels* pixels;
        int precision;
    };
    for (const Case& c : {Case{"8-bit", &*eight, 8}, Case{"12-bit", &*twelve, 12}, Case{"16-bit", &sixteen, 16}}) {
        SCOPED_TRACE(c.name);
        const auto& format = c.pixels->format;
        std::vector<std::uint8_t> output(std::size_t(format.rowStride) * std::size_t(format.rows));
        int precision = 0;
        const auto& bytes = c.pixels->frames[0];
        EXPECT_TRUE(ImageData::DecodeJpeg(bytes.data(), bytes.size(), format, output.data(), output.size(), &precision));
        EXPECT_EQ(precision, c.precision);
        if (c.pixels == &sixteen) {
            std::vector<std::uint16_t> words(12);
            std::memcpy(words.data(), output.data(), 24);
            for (std::size_t pixel = 0; pixel < 4; ++pixel) {
                EXPECT_EQ(words[3 * pixel], rgb16[3 * pixel + 2]);
                EXPECT_EQ(words[3 * pixel + 1], rgb16[3 * pixel + 1]);
                EXPECT_EQ(words[3 * pixel + 2], rgb16[3 * pixel]);
            }
        }
    }
}

// JPEG 2000 frames the pipeline has no output form for stay black: palette images, colour
// deeper than 8 bits, and a stream whose size differs from the description.
TEST(FrameDecoders, Jpeg2000WithoutAnOutputFormFails)
{
    struct Case {
        const char* name;
        const char* file;
        int photometric;
        int bitsAllocated;
        int columns;
    };
    const Case cases[] = {
        {"palette", "MR_small_jp2klossless.dcm", 4, 16, 64},
        {"16-bit colour", "SC_rgb_gdcm_KY.dcm", 2, 16, 100},
        {"other width", "MR_small_jp2klossless.dcm", 1, 16, 32},
    };
    ImageData::PaletteTable palette;
    palette.entries.resize(2);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto pixels = ReadDicomPixels(PydicomFile(c.file));
        ASSERT_TRUE(pixels.has_value());
        auto format = pixels->format;
        format.photometric = c.photometric;
        format.bitsAllocated = c.bitsAllocated;
        format.columns = c.columns;
        format.palette = &palette;
        format.rowStride = std::uint32_t(c.columns * format.samplesPerPixel * 2);
        std::vector<std::uint8_t> output(std::size_t(format.rowStride) * std::size_t(format.rows) * 2);
        const auto& bytes = pixels->frames[0];
        EXPECT_FALSE(ImageData::DecodeJpeg2000(bytes.data(), bytes.size(), format, output.data(), output.size()));
    }
}

// The peak resident size of this process since the last reset, in bytes; the reset sets it to
// the present size.
std::uint64_t PeakResidentBytes()
{
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind("VmHWM:", 0) == 0)
            return std::stoull(line.substr(6)) * 1024;
    return 0;
}

bool ResetPeakResident()
{
    std::ofstream clear("/proc/self/clear_refs");
    clear << "5";
    clear.flush();
    return bool(clear);
}

// A codestream's size marker rewritten: the image height and the component count, with each
// component after the first described as a copy of the first one when `described`, else the
// count alone changed.
std::vector<std::uint8_t> WithSize(std::vector<std::uint8_t> codestream, std::uint32_t height, std::uint16_t components,
                                   bool described = true)
{
    const std::array<std::uint8_t, 4> start = {0xFF, 0x4F, 0xFF, 0x51};
    const auto at = std::search(codestream.begin(), codestream.end(), start.begin(), start.end());
    if (at == codestream.end())
        return {};
    const std::size_t siz = std::size_t(at - codestream.begin()) + 2;  // the size marker
    const auto put16 = [&](std::size_t offset, std::uint32_t value) {
        codestream[offset] = std::uint8_t(value >> 8);
        codestream[offset + 1] = std::uint8_t(value);
    };
    put16(siz + 10, height >> 16);
    put16(siz + 12, height & 0xFFFF);
    const std::size_t first = siz + 2 + 38;  // the first component's three bytes
    const std::vector<std::uint8_t> component(codestream.begin() + std::ptrdiff_t(first),
                                              codestream.begin() + std::ptrdiff_t(first + 3));
    const std::uint16_t had = std::uint16_t((codestream[siz + 2 + 36] << 8) | codestream[siz + 2 + 37]);
    put16(siz + 2 + 36, components);
    if (!described)
        return codestream;
    for (std::uint16_t c = had; c < components; ++c)
        codestream.insert(codestream.begin() + std::ptrdiff_t(first + 3), component.begin(), component.end());
    put16(siz + 2, 38 + 3u * components);
    return codestream;
}

// One changed field of a small file's size marker would make the decoder allocate the image it
// announces (gigabytes for the height below, one plane of the image per component): the frame is
// refused from its header with the mismatch named, before memory or time is spent.
TEST(FrameDecoders, Jpeg2000HeaderOfAnotherImageIsRefusedBeforeDecoding)
{
    auto pixels = ReadDicomPixels(PydicomFile("JPEG2000.dcm"));
    ASSERT_TRUE(pixels.has_value());
    const auto& original = pixels->frames[0];
    ASSERT_EQ(pixels->format.columns, 256);
    ASSERT_EQ(pixels->format.rows, 1024);
    struct Case {
        const char* name;
        std::uint32_t height;
        std::uint16_t components;
        bool described;
        const char* reason;
    };
    const Case cases[] = {
        {"height", 14418944, 1, true, "the codestream's image is 256 x 14418944, the data set's 256 x 1024"},
        {"three components", 1024, 3, true, "the codestream has 3 components, the data set 1"},
        {"a thousand components", 1024, 1000, true, "the codestream has 1000 components, the data set 1"},
        {"the count alone", 1024, 3, false, "the codestream has 3 components, the data set 1"},
    };
    const auto& format = pixels->format;
    std::vector<std::uint8_t> output(std::size_t(format.rowStride) * std::size_t(format.rows));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::vector<std::uint8_t> damaged = WithSize(original, c.height, c.components, c.described);
        ASSERT_FALSE(damaged.empty());
        ASSERT_TRUE(ResetPeakResident());
        const std::uint64_t before = PeakResidentBytes();
        ASSERT_GT(before, 0u);
        const auto started = std::chrono::steady_clock::now();
        std::string reason;
        EXPECT_FALSE(
            ImageData::DecodeJpeg2000(damaged.data(), damaged.size(), format, output.data(), output.size(), &reason));
        const auto took = std::chrono::steady_clock::now() - started;
        EXPECT_EQ(reason, c.reason);
        EXPECT_LE(PeakResidentBytes() - before, std::uint64_t{64} << 20);
        // A wide margin over the time a header takes, against a decoder that allocates first.
        EXPECT_LT(took, std::chrono::milliseconds(100));
    }
    // The undamaged frame, its size marker written back unchanged, decodes as before.
    const std::vector<std::uint8_t> rewritten = WithSize(original, 1024, 1);
    EXPECT_EQ(rewritten, original);
    std::string reason;
    EXPECT_TRUE(ImageData::DecodeJpeg2000(original.data(), original.size(), format, output.data(), output.size(), &reason))
        << reason;
    EXPECT_TRUE(reason.empty());
}

TEST(ItemReader, StepsOverHeadersInEitherByteOrderAndClipsLengths)
{
    std::vector<std::uint8_t> run;
    const std::vector<std::uint8_t> a = Bytes({1, 2, 3, 4});
    const std::vector<std::uint8_t> b = Bytes({5, 6});
    AppendItem(run, a.data(), a.size());
    const std::vector<std::uint8_t> bigEndianHeader = Bytes({0xFF, 0xFE, 0xE0, 0x00, 2, 0, 0, 0});
    run.insert(run.end(), bigEndianHeader.begin(), bigEndianHeader.end());
    run.insert(run.end(), b.begin(), b.end());
    const std::vector<std::uint8_t> liar = Bytes({0xFE, 0xFF, 0x00, 0xE0, 0xFF, 0xFF, 0, 0, 7});
    run.insert(run.end(), liar.begin(), liar.end());
    struct Case {
        std::size_t skip;
        std::vector<std::uint8_t> expected;
    };
    const Case cases[] = {{0, Bytes({1, 2, 3, 4, 5, 6, 7})}, {3, Bytes({4, 5, 6, 7})}, {5, Bytes({6, 7})}, {7, {}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.skip);
        ImageData::ItemReader reader;
        ASSERT_TRUE(reader.Start(run.data(), run.size(), c.skip, true));
        std::vector<std::uint8_t> got;
        for (auto piece = reader.Next(2); !piece.empty(); piece = reader.Next(2))
            got.insert(got.end(), piece.begin(), piece.end());
        EXPECT_EQ(got, c.expected);
    }
    ImageData::ItemReader reader;
    EXPECT_FALSE(reader.Start(run.data(), run.size(), 8, true));
    EXPECT_FALSE(reader.Start(a.data(), a.size(), 5, false));
    ASSERT_TRUE(reader.Start(a.data(), a.size(), 1, false));
    EXPECT_EQ(reader.Next().size(), 3u);
}

}
