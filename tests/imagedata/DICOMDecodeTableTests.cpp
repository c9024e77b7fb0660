// Every frame of pydicom's sample files through the DICOM frame source, read from a temporary
// local store, against an oracle brought to the output form (unsigned with the stored bits in
// place, colour as blue, green, red): the native file, the toolkit's decompressors, the
// toolkit's colour rendering, or pydicom's own JPEG 2000 decoding.
#include "imagedata/DICOM.h"

#include "DicomSourceFixture.h"
#include "Jpeg2000Oracle.h"
#include "PixelDataFiles.h"

#include <dcmtk/config/osconfig.h>
#include <dcmtk/dcmdata/dctk.h>
#include <dcmtk/dcmimage/diregist.h>
#include <dcmtk/dcmimgle/dcmimage.h>

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

using qvtest::PydicomFile;
using qvtest::RunTool;

// Compares decoded frames byte by byte with frames obtained by a second route, one parameterised
// test per table row. A row names a file and the oracle for it; the test imports the file, picks
// the helper that builds the expected frames, and walks both sets in step. The helpers return an
// empty list when they cannot read their input, and the test treats that as a failure, so a
// missing tool or file never passes as a match. Refused rows end early, after the reason has been
// checked. Rows share no state, since each test makes its own store and source.
enum class Oracle {
    NativeMrSmall,   // equals the native MR_small
    StoredPlus8000,  // the toolkit's signed stored values plus 0x8000
    Dcmdjpeg,        // the file after dcmdjpeg
    Dcmdrle,         // the file after dcmdrle
    ToolkitColour,   // DicomImage's colour output, within one step
    Pydicom,         // pydicom's JPEG 2000 decoding
    Refused,         // the importer refuses the object: no source
};

// The file name serves twice: it locates the sample, and it becomes the test's name, so it must
// stay distinct after the name generator below has cut and cleaned it.
struct Row {
    const char* file;
    Oracle oracle;
};

const Row kRows[] = {
    {"MR_small.dcm", Oracle::NativeMrSmall},
    {"MR_small_implicit.dcm", Oracle::NativeMrSmall},
    {"MR_small_bigendian.dcm", Oracle::NativeMrSmall},
    {"MR_small_padded.dcm", Oracle::NativeMrSmall},
    {"MR_small_RLE.dcm", Oracle::NativeMrSmall},
    {"MR_small_jpeg_ls_lossless.dcm", Oracle::NativeMrSmall},
    {"MR_small_jp2klossless.dcm", Oracle::NativeMrSmall},
    {"CT_small.dcm", Oracle::StoredPlus8000},
    {"JPEG-lossy.dcm", Oracle::Dcmdjpeg},
    {"JPGExtended.dcm", Oracle::Dcmdjpeg},
    {"SC_rgb_jpeg_dcmtk.dcm", Oracle::Dcmdjpeg},
    {"SC_rgb_dcmtk_+eb+cr.dcm", Oracle::Dcmdjpeg},
    {"SC_rgb_dcmtk_+eb+cy+n1.dcm", Oracle::Dcmdjpeg},
    {"SC_rgb_dcmtk_+eb+cy+n2.dcm", Oracle::Dcmdjpeg},
    {"SC_rgb_dcmtk_+eb+cy+np.dcm", Oracle::Dcmdjpeg},
    {"SC_rgb_dcmtk_+eb+cy+s2.dcm", Oracle::Dcmdjpeg},
    {"SC_rgb_dcmtk_+eb+cy+s4.dcm", Oracle::Dcmdjpeg},
    {"SC_jpeg_no_color_transform_2.dcm", Oracle::Dcmdjpeg},
    {"SC_rgb_jpeg_app14_dcmd.dcm", Oracle::Dcmdjpeg},
    {"SC_rgb_jpeg_gdcm.dcm", Oracle::Dcmdjpeg},
    // RGB without a marker, identifiers 1, 2, 3: it stays RGB, as with plain dcmdjpeg.
    {"SC_rgb_jpeg_lossy_gdcm.dcm", Oracle::Dcmdjpeg},
    {"SC_rgb_small_odd_jpeg.dcm", Oracle::Dcmdjpeg},
    // RGB, no marker, identifiers 0, 1, 2: it stays RGB as well.
    {"SC_jpeg_no_color_transform.dcm", Oracle::Dcmdjpeg},
    {"SC_rgb_rle.dcm", Oracle::Dcmdrle},
    {"SC_rgb_rle_2frame.dcm", Oracle::Dcmdrle},
    {"SC_rgb_rle_16bit.dcm", Oracle::Dcmdrle},
    {"SC_rgb_rle_16bit_2frame.dcm", Oracle::Dcmdrle},
    {"SC_ybr_full_422_uncompressed.dcm", Oracle::ToolkitColour},
    {"SC_rgb_small_odd.dcm", Oracle::ToolkitColour},
    {"JPEG2000.dcm", Oracle::Pydicom},
    {"693_J2KI.dcm", Oracle::Pydicom},
    {"SC_rgb_gdcm_KY.dcm", Oracle::Pydicom},
    {"liver_1frame.dcm", Oracle::Refused},
    {"rtdose.dcm", Oracle::Refused},
    {"SC_rgb_rle_32bit.dcm", Oracle::Refused},
};

// The output frames of a native file, brought to the output form independently of the source.
std::vector<std::vector<std::uint8_t>> NativeFrames(const std::string& path)
{
    // An unreadable file gives an empty list, not an assertion: GoogleTest's ASSERT macros need a
    // function returning void, so the caller has to check.
    std::vector<std::vector<std::uint8_t>> frames;
    auto pixels = qvtest::ReadDicomPixels(path);
    if (!pixels)
        return frames;
    for (std::size_t f = 0; f < pixels->frames.size(); ++f)
        frames.push_back(qvtest::NativeOracle(*pixels, f));
    return frames;
}

// Shifts signed 16-bit samples into unsigned range, keeping their order: -32768 becomes 0, 0
// becomes 32768 and 32767 becomes 65535. All samples go into one frame, so this oracle suits only
// single-frame files.
std::vector<std::vector<std::uint8_t>> StoredPlus8000Frames(const std::string& path)
{
    auto pixels = qvtest::ReadDicomPixels(path);
    if (!pixels)
        return {};
    std::vector<std::uint8_t> frame;
    for (const std::int16_t value : pixels->signedStored) {
        // The sum is computed as int, so it cannot overflow before it is narrowed: -2000 gives
        // 30768, or 0x7830, stored as the bytes 0x30, 0x78.
        const auto output = static_cast<std::uint16_t>(value + 0x8000);
        frame.push_back(std::uint8_t(output));
        frame.push_back(std::uint8_t(output >> 8));
    }
    return {frame};
}

std::vector<std::vector<std::uint8_t>> ToolkitColourFrames(const std::string& path)
{
    DicomImage image(path.c_str());
    if (image.getStatus() != EIS_Normal)
        return {};
    std::vector<std::vector<std::uint8_t>> frames;
    const std::size_t pixels = std::size_t(image.getWidth()) * image.getHeight();
    for (unsigned long f = 0; f < image.getFrameCount(); ++f) {
        const auto* rgb = static_cast<const std::uint8_t*>(image.getOutputData(8, f));
        // One frame that cannot be rendered discards those already collected, so a partial result
        // is never compared.
        if (rgb == nullptr)
            return {};
        // The rendered buffer belongs to the DicomImage and is reused by later calls, so each
        // frame is copied out, with red and blue exchanged on the way: red 10, green 20, blue 30
        // is stored as 30, 20, 10.
        std::vector<std::uint8_t> frame(pixels * 3);
        for (std::size_t i = 0; i < pixels; ++i) {
            frame[3 * i] = rgb[3 * i + 2];
            frame[3 * i + 1] = rgb[3 * i + 1];
            frame[3 * i + 2] = rgb[3 * i];
        }
        frames.push_back(std::move(frame));
    }
    return frames;
}

class DecodeTable : public ::testing::TestWithParam<Row> {};

TEST_P(DecodeTable, EveryFrameEqualsItsOracle)
{
    const Row row = GetParam();
    qvtest::SourceBudgets budgets;
    // Declared before the source, so the source is destroyed first and the store it was made from
    // last.
    qvtest::TemporaryStore store;
    ASSERT_TRUE(store.IsOpen());
    const std::string path = PydicomFile(row.file);
    std::string reason;
    const auto source = qvtest::MakeStoredSource(store, path, &reason);
    // Must come before the check that a source exists, because here its absence is the expected
    // result. The text of the reason is checked too, so a refusal on other grounds fails.
    if (row.oracle == Oracle::Refused) {
        EXPECT_FALSE(source) << "the importer accepts only 8, 12 and 16 bits allocated";
        EXPECT_NE(reason.find("bits allocated"), std::string::npos) << reason;
        return;
    }
    ASSERT_TRUE(source) << reason;

    std::vector<std::vector<std::uint8_t>> expected;
    // Zero demands identical bytes; only the toolkit's colour rendering relaxes this.
    int tolerance = 0;
    switch (row.oracle) {
    case Oracle::NativeMrSmall:
        // Reads MR_small.dcm whatever file the row names, so every encoding of that image is held
        // to the same pixels.
        expected = NativeFrames(PydicomFile("MR_small.dcm"));
        break;
    case Oracle::StoredPlus8000:
        expected = StoredPlus8000Frames(path);
        break;
    case Oracle::Dcmdjpeg: {
        const std::string native = store.File("native.dcm");
        ASSERT_TRUE(RunTool("dcmdjpeg '" + path + "' " + native));
        expected = NativeFrames(native);
        break;
    }
    case Oracle::Dcmdrle: {
        const std::string native = store.File("native.dcm");
        ASSERT_TRUE(RunTool("dcmdrle '" + path + "' " + native));
        expected = NativeFrames(native);
        break;
    }
    case Oracle::ToolkitColour:
        expected = ToolkitColourFrames(path);
        tolerance = 1;
        break;
    case Oracle::Pydicom:
        expected = qvtest::PydicomJpeg2000Frames(path, *source, store.File("j2k.py"), store.File("j2k.raw"));
        break;
    // Never reached, as these rows have returned above; it keeps the switch complete.
    case Oracle::Refused:
        break;
    }
    // Without this check an empty oracle could leave the loop below with nothing to compare.
    ASSERT_FALSE(expected.empty()) << "no oracle";
    ASSERT_EQ(expected.size(), std::size_t(source->GetFrameCount()));

    const auto& g = source->geometry;
    // Counts whole rows including any padding, and the oracle's frame must have exactly this size.
    // The helpers that pack rows tightly therefore fit only images whose stride equals the packed
    // row length.
    const std::size_t frameBytes = std::size_t(g.rowStride) * g.height;
    for (std::size_t f = 0; f < expected.size(); ++f) {
        SCOPED_TRACE("frame " + std::to_string(f));
        const ImageData::FrameData frame = source->GetFrame(unsigned(f));
        ASSERT_TRUE(frame.IsValid());
        // The delivered buffer may be larger than the image; bytes past frameBytes are not
        // compared.
        ASSERT_GE(frame.byteSize, frameBytes);
        ASSERT_EQ(expected[f].size(), frameBytes);
        const auto* pixels = static_cast<const std::uint8_t*>(frame.pixels);
        std::size_t mismatches = 0;
        // Starts one past the last index, so the first mismatch always replaces it.
        std::size_t first = frameBytes;
        for (std::size_t i = 0; i < frameBytes; ++i) {
            // With a tolerance of 1, 200 against 201 passes and 200 against 202 counts as a
            // mismatch.
            if (std::abs(int(pixels[i]) - int(expected[f][i])) > tolerance) {
                ++mismatches;
                first = std::min(first, i);
            }
        }
        EXPECT_EQ(mismatches, 0u) << "first difference at byte " << first << ": " << int(pixels[first % frameBytes])
                                  << " against " << int(expected[f][first % frameBytes]);
    }
    source->DropRawFrames(-1);
}

INSTANTIATE_TEST_SUITE_P(PydicomFiles, DecodeTable, ::testing::ValuesIn(kRows),
                         [](const ::testing::TestParamInfo<Row>& row) {
                             std::string name;
                             // GoogleTest accepts only letters, digits and underscores here and
                             // needs unique names. The name stops at the first dot and other
                             // characters become underscores: SC_rgb_dcmtk_+eb+cy+n1.dcm gives
                             // SC_rgb_dcmtk__eb_cy_n1. Files differing only in punctuation or
                             // after the first dot would collide.
                             for (const char* c = row.param.file; *c != '\0' && *c != '.'; ++c)
                                 name += std::isalnum(static_cast<unsigned char>(*c)) ? *c : '_';
                             return name;
                         });

}
