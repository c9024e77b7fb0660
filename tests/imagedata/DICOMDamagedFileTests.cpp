// Damaged copies of pydicom's files, made by a seeded generator, through the store's import and
// the decoding of their first frame: each copy is refused with a reason or loads. None may end
// the program, read outside what it was given (the sanitizer build reports that), or take long.
#include "core/diagnostics/LogFile.h"
#include "localstudies/DicomdirMedia.h"
#include "tests/imagedata/DicomSourceFixture.h"
#include "tests/imagedata/PixelDataFiles.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <fstream>
#include <iterator>
#include <random>
#include <sstream>
#include <string>
#include <vector>

namespace {

using qvtest::PydicomFile;

// Small files of every encoding the store and the decoders meet, in three groups that run as
// processes of their own: native in each byte order, odd sizes and objects without pixels;
// compressed (RLE, JPEG baseline, JPEG-LS, JPEG 2000, several frames); deflated and a DICOMDIR.
const std::vector<const char*> kNativeFiles = {
    "MR_small.dcm", "MR_small_bigendian.dcm", "MR_small_implicit.dcm", "SC_rgb_small_odd.dcm",
    "test-SR.dcm",  "priv_SQ.dcm",
};
const std::vector<const char*> kCompressedFiles = {
    "MR_small_RLE.dcm",      "MR_small_jpeg_ls_lossless.dcm", "MR_small_jp2klossless.dcm",
    "JPEG-lossy.dcm",        "SC_rgb_jpeg_dcmtk.dcm",         "SC_rgb_rle_2frame.dcm",
};
const std::vector<const char*> kOtherFiles = {
    "image_dfl.dcm",   "dicomdirtests/DICOMDIR",         "rtdose_rle_1frame.dcm",
    "UN_sequence.dcm", "SC_jpeg_no_color_transform.dcm", "JPEG2000.dcm",
};
constexpr int kCopiesPerFile = 17;

std::string ReadFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Damages `bytes` in one of the ways real files are damaged and says how, so that a failing
// copy can be made again.
std::string Damage(std::string& bytes, std::mt19937& random)
{
    const auto below = [&](std::size_t bound) { return bound == 0 ? 0 : std::size_t(random() % bound); };
    std::ostringstream how;
    switch (random() % 6) {
    case 0: {  // a few bytes anywhere
        const int count = 1 + int(random() % 4);
        how << "bytes";
        for (int i = 0; i < count; ++i) {
            const std::size_t at = below(bytes.size());
            bytes[at] = char(random());
            how << " @" << at;
        }
        break;
    }
    case 1: {  // a length-sized field made extreme: huge, negative, odd, flipped or zero
        static const std::uint32_t kValues[] = {0xFFFFFFFFu, 0x7FFFFFF0u, 0xFFFFFFFEu, 0x00010001u,
                                                0x0000FFFFu, 0x00000001u, 0x00000000u, 0x01000000u};
        const std::uint32_t value = kValues[random() % std::size(kValues)];
        const std::size_t width = random() % 2 == 0 ? 2 : 4;
        const std::size_t at = below(bytes.size() >= width ? bytes.size() - width + 1 : 0);
        for (std::size_t i = 0; i < width && at + i < bytes.size(); ++i)
            bytes[at + i] = char(value >> (8 * i));
        how << "length " << std::hex << value << std::dec << " (" << width << " bytes) @" << at;
        break;
    }
    case 2: {  // cut short
        const std::size_t at = 1 + below(bytes.size() - 1);
        bytes.resize(at);
        how << "cut @" << at;
        break;
    }
    case 3: {  // two bytes swapped, as by a wrong byte order
        const std::size_t at = below(bytes.size() - 1);
        std::swap(bytes[at], bytes[at + 1]);
        how << "swap @" << at;
        break;
    }
    case 4: {  // a run zeroed or filled
        const std::size_t at = below(bytes.size());
        const std::size_t length = std::min<std::size_t>(1 + below(64), bytes.size() - at);
        const char fill = random() % 2 == 0 ? '\0' : char(0xFF);
        bytes.replace(at, length, length, fill);
        how << "run of " << length << " @" << at;
        break;
    }
    default: {  // bytes of the pixel data, which mostly lies in the file's last part
        const std::size_t start = bytes.size() * 6 / 10;
        const int count = 1 + int(random() % 8);
        how << "tail bytes";
        for (int i = 0; i < count; ++i) {
            const std::size_t at = start + below(bytes.size() - start);
            bytes[at] = char(random());
            how << " @" << at;
        }
        break;
    }
    }
    return how.str();
}

// Each file's copies through media reading, import, description and the first frame's decoding.
void RefusedCleanlyOrLoaded(const std::vector<const char*>& files, std::uint32_t seed)
{
    qvtest::SourceBudgets budgets;
    qvtest::TemporaryStore store;
    ASSERT_TRUE(store.IsOpen());
    std::mt19937 random(seed);
    int refused = 0;
    int loaded = 0;
    int decoded = 0;
    for (const char* name : files) {
        const std::string original = ReadFile(PydicomFile(name));
        ASSERT_GT(original.size(), 16u) << name;
        for (int copy = 0; copy < kCopiesPerFile; ++copy) {
            std::string bytes = original;
            const std::string how = Damage(bytes, random);
            SCOPED_TRACE(std::string(name) + ", copy " + std::to_string(copy) + ": " + how);
            const std::string path = store.File("damaged.dcm");
            std::ofstream(path, std::ios::binary | std::ios::trunc).write(bytes.data(), std::streamsize(bytes.size()));

            // As the media a store lists beside its own studies.
            LocalStudies::DicomdirMedia media;
            const LocalStudies::DicomdirMedia::Status status = media.Read(path);
            EXPECT_TRUE(status == LocalStudies::DicomdirMedia::Status::Read || !media.GetError().empty());

            // As an object imported, described and shown.
            std::string reason;
            const auto source = qvtest::MakeStoredSource(store, path, &reason);
            if (!source) {
                EXPECT_FALSE(reason.empty());
                ++refused;
                continue;
            }
            ++loaded;
            const ImageData::FrameData frame = source->GetFrame(0);
            decoded += frame.IsValid() ? 1 : 0;
            source->DropRawFrames(-1);
        }
    }
    // The damage leaves enough copies whole enough to show for the decoding to be tried.
    EXPECT_EQ(refused + loaded, int(files.size()) * kCopiesPerFile);
    EXPECT_GT(decoded, int(files.size()) * kCopiesPerFile / 8) << refused << " refused, " << loaded << " loaded";
}

// A stored JPEG 2000 object whose codestream announces an image taller than the data set's
// (one changed byte of the size marker's height): its frame comes out black, the log names the
// mismatch, and the store and the source go on.
TEST(DamagedJpeg2000Header, FrameFailsWithTheMismatchNamedInTheLog)
{
    std::string bytes = ReadFile(PydicomFile("JPEG2000.dcm"));
    const std::size_t start = bytes.find("\xFF\x4F\xFF\x51");
    ASSERT_NE(start, std::string::npos);
    // Ysiz, big-endian, after the marker, its length, the capabilities and Xsiz: 1024 becomes
    // 0x00DC0400, 14,418,944 rows.
    ASSERT_EQ(bytes.substr(start + 12, 4), std::string("\x00\x00\x04\x00", 4));
    bytes[start + 13] = char(0xDC);
    qvtest::SourceBudgets budgets;
    qvtest::TemporaryStore store;
    ASSERT_TRUE(store.IsOpen());
    const std::string path = store.File("tall.dcm");
    std::ofstream(path, std::ios::binary | std::ios::trunc).write(bytes.data(), std::streamsize(bytes.size()));
    std::string reason;
    const auto source = qvtest::MakeStoredSource(store, path, &reason);
    ASSERT_TRUE(source) << reason;

    const std::string logPath = store.File("decode.log");
    eventlog::logger& log = eventlog::TheLogger();
    ASSERT_TRUE(log.Open(logPath, eventlog::logger::Mode::Truncate, eventlog::logger::Stamp::Seconds));
    const ImageData::FrameData frame = source->GetFrame(0);
    log.Close();
    ASSERT_TRUE(frame.IsValid());
    const auto* pixels = static_cast<const std::uint8_t*>(frame.pixels);
    EXPECT_TRUE(std::all_of(pixels, pixels + frame.byteSize, [](std::uint8_t b) { return b == 0; }));
    EXPECT_NE(ReadFile(logPath).find("frame 0 not decoded: the codestream's image is 256 x 14418944, the data set's "
                                     "256 x 1024"),
              std::string::npos)
        << ReadFile(logPath);
    // The store goes on: the undamaged file is filed and shown beside it.
    const auto whole = qvtest::MakeStoredSource(store, PydicomFile("JPEG2000.dcm"), &reason);
    ASSERT_TRUE(whole) << reason;
    const ImageData::FrameData shown = whole->GetFrame(0);
    ASSERT_TRUE(shown.IsValid());
    const auto* shownPixels = static_cast<const std::uint8_t*>(shown.pixels);
    EXPECT_FALSE(std::all_of(shownPixels, shownPixels + shown.byteSize, [](std::uint8_t b) { return b == 0; }));
}

TEST(DamagedNativeFiles, EveryCopyIsRefusedCleanlyOrLoads) { RefusedCleanlyOrLoaded(kNativeFiles, 31); }
TEST(DamagedCompressedFiles, EveryCopyIsRefusedCleanlyOrLoads) { RefusedCleanlyOrLoaded(kCompressedFiles, 32); }
TEST(DamagedOtherFiles, EveryCopyIsRefusedCleanlyOrLoads) { RefusedCleanlyOrLoaded(kOtherFiles, 33); }

}  // namespace
