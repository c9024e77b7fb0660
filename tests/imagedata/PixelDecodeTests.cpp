// Frames of pydicom's test files decoded through the frame decoders and the final conversion,
// each compared with an oracle brought to the output form: the native MR_small, the toolkit's
// own decompression (dcmdjpeg, dcmdrle), the toolkit's colour rendering, or pydicom's decoding
// through the imaging library.
#include "tests/imagedata/PixelDataFiles.h"

#include <dcmtk/dcmimgle/dcmimage.h>

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <iterator>
#include <sstream>

namespace {

using qvtest::DecodeFrame;
using qvtest::DicomPixels;
using qvtest::NativeOracle;
using qvtest::PydicomFile;
using qvtest::ReadDicomPixels;
using qvtest::RunTool;
using qvtest::ScratchFolder;

// Selects where a case's expected bytes come from. A new value also needs a branch in the test's
// switch; without one the expected buffer stays empty and the size check fails.
enum class Oracle { NativeMrSmall, StoredPlus8000, Dcmdjpeg, Dcmdrle, ToolkitColour, Pydicom };

// Largest difference of two byte buffers read as samples of sampleBytes each; -1 when the sizes
// differ.
int LargestDifference(const std::vector<std::uint8_t>& a, const std::vector<std::uint8_t>& b, int sampleBytes)
{
    // A negative result can't be mistaken for a difference, but it does pass an upper limit, so
    // callers have to check for it separately.
    if (a.size() != b.size())
        return -1;
    int largest = 0;
    // Samples are compared as whole little-endian values. The bytes FF 00 and 00 01 are 255 and
    // 256 and differ by 1, where a comparison byte by byte would report 255. An odd byte left at
    // the end is skipped.
    for (std::size_t i = 0; i + std::size_t(sampleBytes) <= a.size(); i += std::size_t(sampleBytes)) {
        const int x = sampleBytes == 1 ? a[i] : a[i] | (a[i + 1] << 8);
        const int y = sampleBytes == 1 ? b[i] : b[i] | (b[i + 1] << 8);
        largest = std::max(largest, std::abs(x - y));
    }
    return largest;
}

// The toolkit's 8-bit colour rendering, turned to blue, green, red rows.
std::vector<std::uint8_t> ToolkitColour(const std::string& path, const DicomPixels& pixels)
{
    DicomImage image(path.c_str());
    EXPECT_EQ(image.getStatus(), EIS_Normal);
    // The buffer belongs to the image object, so it is copied while that object lives. The default
    // arguments ask for the first frame with interleaved samples.
    const auto* rgb = static_cast<const std::uint8_t*>(image.getOutputData(8));
    std::vector<std::uint8_t> output(std::size_t(pixels.format.rowStride) * std::size_t(pixels.format.rows));
    if (rgb == nullptr)
        return output;
    // Source and target share one index, which holds because an 8-bit colour frame that isn't a
    // palette frame has a rowStride of exactly 3 × columns.
    for (std::size_t i = 0; i < std::size_t(pixels.format.columns) * std::size_t(pixels.format.rows); ++i) {
        output[3 * i] = rgb[3 * i + 2];
        output[3 * i + 1] = rgb[3 * i + 1];
        output[3 * i + 2] = rgb[3 * i];
    }
    return output;
}

// pydicom's decoding of the first frame through the imaging library, with the precision and
// sign of the code stream's first component.
constexpr const char* kPydicomScript = R"(
import io, sys
import pydicom
from pydicom.encaps import generate_pixel_data_frame
from PIL import Image
ds = pydicom.dcmread(sys.argv[1])
frame = next(generate_pixel_data_frame(ds.PixelData))
siz = frame.find(b'\xff\x51')
ssiz = frame[siz + 40]
open(sys.argv[2], 'wb').write(Image.open(io.BytesIO(frame)).tobytes())
print((ssiz & 0x7f) + 1, ssiz >> 7)
)";

// Runs the script above and brings its two results to the output form. The script reads the
// component byte 40 bytes after the start of the SIZ marker: 0x8F there means 15 + 1 = 16 bits and
// signed. A failed run is recorded as a test failure but doesn't stop the function, which then
// returns a frame of zeros.
std::vector<std::uint8_t> PydicomOracle(const std::string& path, const DicomPixels& pixels)
{
    ScratchFolder scratch("j2k");
    {
        // The inner block closes the stream, so the script is completely on disk before Python
        // starts.
        std::ofstream script(scratch.File("decode.py"));
        script << kPydicomScript;
    }
    // Pixels go to one file, and precision and sign arrive through standard output in another. The
    // file path is quoted for the shell.
    const std::string command = "/usr/bin/python3 " + scratch.File("decode.py") + " '" + path + "' " +
                                scratch.File("pixels.raw") + " > " + scratch.File("info.txt") + " 2>/dev/null";
    EXPECT_EQ(std::system(command.c_str()), 0) << command;
    std::ifstream info(scratch.File("info.txt"));
    // The zeros stay in place when the script printed nothing, and the signed branch with its
    // shift by precision - 1 is then skipped.
    int precision = 0;
    int isSigned = 0;
    info >> precision >> isSigned;
    std::ifstream raw(scratch.File("pixels.raw"), std::ios::binary);
    std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(raw)), std::istreambuf_iterator<char>());
    const auto& format = pixels.format;
    std::vector<std::uint8_t> output(std::size_t(format.rowStride) * std::size_t(format.rows));
    const std::size_t count = std::size_t(format.columns) * std::size_t(format.rows);
    if (format.samplesPerPixel == 3) {
        EXPECT_EQ(bytes.size(), 3 * count);
        for (std::size_t i = 0; i < count && 3 * i + 2 < bytes.size(); ++i) {
            output[3 * i] = bytes[3 * i + 2];
            output[3 * i + 1] = bytes[3 * i + 1];
            output[3 * i + 2] = bytes[3 * i];
        }
        return output;
    }
    EXPECT_EQ(bytes.size(), 2 * count);
    // The imaging library shows signed components offset by half their range; the pipeline keeps
    // the stored bits offset by 2^highBit.
    const std::uint32_t stored = ((1u << format.bitsStored) - 1) << (format.highBit - format.bitsStored + 1);
    // The second condition stops the loop at the end of short data, as the size check above only
    // records the failure.
    for (std::size_t i = 0; i < count && 2 * i + 1 < bytes.size(); ++i) {
        std::int64_t value = bytes[2 * i] | (bytes[2 * i + 1] << 8);
        // Takes off the library's offset and adds the pipeline's. With precision 16 and high bit
        // 13, a stored 0 is shown as 32768 and becomes 32768 - 32768 + 8192 = 8192.
        if (isSigned != 0)
            value = value - (std::int64_t{1} << (precision - 1)) + (std::int64_t{1} << format.highBit);
        // The value can be negative here. The conversion to unsigned wraps modulo 2^32, which
        // keeps the low bits that the mask selects.
        const auto out = static_cast<std::uint32_t>(value) & stored;
        output[2 * i] = std::uint8_t(out);
        output[2 * i + 1] = std::uint8_t(out >> 8);
    }
    return output;
}

// The file name is relative to pydicom's folder, and the tolerance counts in sample values, not
// bytes.
struct DecodeCase {
    const char* file;
    Oracle oracle;
    int tolerance;
};

// For each case the file is read, decompressed by a toolkit tool if its oracle needs that, and
// compared frame by frame. A failed ASSERT ends the whole test, leaving later cases unrun, while a
// mismatch in the comparison lets the remaining frames and files go on.
TEST(PixelDecode, EveryFrameMatchesItsOracle)
{
    // Only the cases compared with the toolkit's colour rendering may differ, by 1; all others
    // must match exactly.
    const DecodeCase cases[] = {
        {"MR_small.dcm", Oracle::NativeMrSmall, 0},
        {"MR_small_implicit.dcm", Oracle::NativeMrSmall, 0},
        {"MR_small_bigendian.dcm", Oracle::NativeMrSmall, 0},
        {"MR_small_padded.dcm", Oracle::NativeMrSmall, 0},
        {"MR_small_RLE.dcm", Oracle::NativeMrSmall, 0},
        {"MR_small_jpeg_ls_lossless.dcm", Oracle::NativeMrSmall, 0},
        {"MR_small_jp2klossless.dcm", Oracle::NativeMrSmall, 0},
        {"CT_small.dcm", Oracle::StoredPlus8000, 0},
        {"JPEG-lossy.dcm", Oracle::Dcmdjpeg, 0},
        {"JPGExtended.dcm", Oracle::Dcmdjpeg, 0},
        {"SC_rgb_jpeg_dcmtk.dcm", Oracle::Dcmdjpeg, 0},
        {"SC_rgb_dcmtk_+eb+cr.dcm", Oracle::Dcmdjpeg, 0},
        {"SC_rgb_dcmtk_+eb+cy+n1.dcm", Oracle::Dcmdjpeg, 0},
        {"SC_rgb_dcmtk_+eb+cy+n2.dcm", Oracle::Dcmdjpeg, 0},
        {"SC_rgb_dcmtk_+eb+cy+np.dcm", Oracle::Dcmdjpeg, 0},
        {"SC_rgb_dcmtk_+eb+cy+s2.dcm", Oracle::Dcmdjpeg, 0},
        {"SC_rgb_dcmtk_+eb+cy+s4.dcm", Oracle::Dcmdjpeg, 0},
        {"SC_jpeg_no_color_transform_2.dcm", Oracle::Dcmdjpeg, 0},
        {"SC_rgb_jpeg_app14_dcmd.dcm", Oracle::Dcmdjpeg, 0},
        {"SC_rgb_jpeg_gdcm.dcm", Oracle::Dcmdjpeg, 0},
        // RGB, no marker, identifiers 1, 2, 3: taken as RGB, as the default dcmdjpeg does.
        {"SC_rgb_jpeg_lossy_gdcm.dcm", Oracle::Dcmdjpeg, 0},
        {"SC_rgb_small_odd_jpeg.dcm", Oracle::Dcmdjpeg, 0},
        // RGB, no marker, identifiers 0, 1, 2: taken as RGB too, not as the library would guess.
        {"SC_jpeg_no_color_transform.dcm", Oracle::Dcmdjpeg, 0},
        {"SC_rgb_rle.dcm", Oracle::Dcmdrle, 0},
        {"SC_rgb_rle_2frame.dcm", Oracle::Dcmdrle, 0},
        {"SC_rgb_rle_16bit.dcm", Oracle::Dcmdrle, 0},
        {"SC_rgb_rle_16bit_2frame.dcm", Oracle::Dcmdrle, 0},
        {"SC_ybr_full_422_uncompressed.dcm", Oracle::ToolkitColour, 1},
        {"SC_rgb_small_odd.dcm", Oracle::ToolkitColour, 1},
        {"JPEG2000.dcm", Oracle::Pydicom, 0},
        {"693_J2KI.dcm", Oracle::Pydicom, 0},
        {"SC_rgb_gdcm_KY.dcm", Oracle::Pydicom, 0},
    };
    // Read once and shared by the MR_small cases, which hold the same image in different
    // encodings.
    auto reference = ReadDicomPixels(PydicomFile("MR_small.dcm"));
    ASSERT_TRUE(reference.has_value());
    ScratchFolder scratch("decode");
    for (const DecodeCase& c : cases) {
        SCOPED_TRACE(c.file);
        const std::string path = PydicomFile(c.file);
        auto pixels = ReadDicomPixels(path);
        ASSERT_TRUE(pixels.has_value());
        std::optional<DicomPixels> decompressed;
        const std::string plain = scratch.File(std::string(c.file) + ".native.dcm");
        if (c.oracle == Oracle::Dcmdjpeg || c.oracle == Oracle::Dcmdrle) {
            const std::string tool = c.oracle == Oracle::Dcmdjpeg ? "dcmdjpeg" : "dcmdrle";
            ASSERT_TRUE(RunTool(tool + " '" + path + "' " + plain));
            decompressed = ReadDicomPixels(plain);
            ASSERT_TRUE(decompressed.has_value());
            // The decompressed file is indexed with the same frame number below, so the counts
            // have to agree first.
            ASSERT_EQ(decompressed->frames.size(), pixels->frames.size());
        }
        const int sampleBytes = pixels->format.bitsAllocated == 8 ? 1 : 2;
        for (std::size_t frame = 0; frame < pixels->frames.size(); ++frame) {
            SCOPED_TRACE(frame);
            bool decoded = false;
            const std::vector<std::uint8_t> output = DecodeFrame(*pixels, frame, &decoded);
            ASSERT_TRUE(decoded);
            std::vector<std::uint8_t> expected;
            switch (c.oracle) {
            case Oracle::NativeMrSmall:
                expected = NativeOracle(*reference, 0);
                break;
            case Oracle::StoredPlus8000:
                // Adding 0x8000 moves the signed range to 0 to 65535: -1000 becomes 31768, or
                // 0x7C18, and is written as 18 7C. The values span the whole element, so this fits
                // files with a single frame.
                for (std::size_t i = 0; i < pixels->signedStored.size(); ++i) {
                    const auto value = static_cast<std::uint16_t>(pixels->signedStored[i] + 0x8000);
                    expected.push_back(std::uint8_t(value));
                    expected.push_back(std::uint8_t(value >> 8));
                }
                break;
            case Oracle::Dcmdjpeg:
            case Oracle::Dcmdrle:
                expected = NativeOracle(*decompressed, frame);
                break;
            case Oracle::ToolkitColour:
                expected = ToolkitColour(path, *pixels);
                break;
            case Oracle::Pydicom:
                expected = PydicomOracle(path, *pixels);
                break;
            }
            EXPECT_LE(LargestDifference(output, expected, sampleBytes), c.tolerance);
            // Buffers of different size give -1, which the upper limit above would accept, so this
            // second check is what catches them.
            EXPECT_GE(LargestDifference(output, expected, sampleBytes), 0);
        }
    }
}

}
