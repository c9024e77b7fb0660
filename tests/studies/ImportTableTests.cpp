// Every file of pydicom's test, character-set and palette folders stored in a fresh local store
// and imported through the loader of listed objects: what the store and the import make of it,
// and for accepted images their size, frames, bits, colour model and pixel values against the
// toolkit's own rendering (or pydicom's JPEG 2000 decoding).
#include "tests/studies/ImportTestSupport.h"

#include "core/dicomtext/ConvertFromIR.h"
#include "tests/CommandOutput.h"
#include "tests/imagedata/Jpeg2000Oracle.h"

#include <dcmtk/config/osconfig.h>
#include <dcmtk/dcmdata/dctk.h>
#include <dcmtk/dcmdata/dcrledrg.h>
#include <dcmtk/dcmimage/diregist.h>
#include <dcmtk/dcmimgle/dcmimage.h>
#include <dcmtk/dcmjpeg/djdecode.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <set>

namespace {

using namespace importtest;

// Row names are appended directly, so the closing slash is needed. The pydicom package has to be
// installed at this place.
const std::string kData = "/usr/lib/python3/dist-packages/pydicom/data/";

// The outcome decides how far the test body goes: StoreRefused ends before the import,
// RegistryOnly opens the study beforehand and looks for the object in it, Refused expects no open
// study afterwards, and Images goes on to geometry and pixel values.
enum class Outcome {
    StoreRefused,   // the store cannot read it: never reaches the import
    RegistryOnly,   // not an image: recorded in its (opened) study only
    Refused,        // an image the import refuses: nothing placed
    Images,         // images placed
};

// Names the source of the expected pixel values for an accepted image. Toolkit rows also have
// their size, frame count and colour model compared with DicomImage; Jpeg2000 and Unchecked rows
// skip that step. An Unchecked row must still deliver a valid first frame.
enum class Pixels {
    None,      // nothing to compare
    Toolkit,   // DicomImage's values
    Jpeg2000,  // pydicom's decoding through Pillow
    Unchecked, // accepted, values unchecked
};

// The defaults let a row for a file the store refuses consist of name and outcome. The two counts
// are read for the outcome Images only, and the reason appears in the trace of a failing row.
struct Row {
    const char* file; // below the data folder
    Outcome outcome;
    int images = 0;
    int frames = 0;   // of the first image
    Pixels pixels = Pixels::None;
    const char* why = "";
};

constexpr Outcome kStore = Outcome::StoreRefused;
constexpr Outcome kRegistry = Outcome::RegistryOnly;
constexpr Outcome kRefused = Outcome::Refused;
constexpr Outcome kImages = Outcome::Images;

// A row is a statement about one file, so a change in the store or the import that moves a file to
// another outcome has to be entered here. The accepted rows all name a pixel source other than
// None, because the test would otherwise compare the geometry and then find no expected values.
const Row kRows[] = {
    {"test_files/693_J2KI.dcm", kImages, 1, 1, Pixels::Jpeg2000},
    {"test_files/CT_small.dcm", kImages, 1, 1, Pixels::Toolkit},
    {"test_files/ExplVR_BigEnd.dcm", kImages, 1, 1, Pixels::Toolkit},
    {"test_files/ExplVR_BigEndNoMeta.dcm", kRegistry, 0, 0, Pixels::None, "an RT Ion Plan"},
    {"test_files/ExplVR_LitEndNoMeta.dcm", kRegistry, 0, 0, Pixels::None, "an RT Ion Plan"},
    {"test_files/GDCMJ2K_TextGBR.dcm", kImages, 1, 1, Pixels::Unchecked},
    {"test_files/J2K_pixelrep_mismatch.dcm", kImages, 1, 1, Pixels::Jpeg2000},
    {"test_files/JPEG-lossy.dcm", kImages, 1, 1, Pixels::Toolkit},
    {"test_files/JPEG2000-embedded-sequence-delimiter.dcm", kImages, 1, 1, Pixels::Unchecked},
    {"test_files/JPEG2000.dcm", kImages, 1, 1, Pixels::Jpeg2000},
    {"test_files/JPGExtended.dcm", kImages, 1, 1, Pixels::Toolkit},
    {"test_files/MR_small.dcm", kImages, 1, 1, Pixels::Toolkit},
    {"test_files/MR_small_RLE.dcm", kImages, 1, 1, Pixels::Toolkit},
    {"test_files/MR_small_bigendian.dcm", kImages, 1, 1, Pixels::Toolkit},
    {"test_files/MR_small_expb.dcm", kImages, 1, 1, Pixels::Toolkit},
    {"test_files/MR_small_implicit.dcm", kImages, 1, 1, Pixels::Toolkit},
    {"test_files/MR_small_jp2klossless.dcm", kImages, 1, 1, Pixels::Jpeg2000},
    {"test_files/MR_small_jpeg_ls_lossless.dcm", kImages, 1, 1, Pixels::Toolkit},
    {"test_files/MR_small_padded.dcm", kImages, 1, 1, Pixels::Toolkit},
    {"test_files/MR_truncated.dcm", kStore},
    {"test_files/README.txt", kStore},
    {"test_files/SC_jpeg_no_color_transform.dcm", kImages, 1, 1, Pixels::Toolkit},
    {"test_files/SC_jpeg_no_color_transform_2.dcm", kImages, 1, 1, Pixels::Toolkit},
    {"test_files/SC_rgb_dcmtk_+eb+cr.dcm", kImages, 1, 1, Pixels::Toolkit},
    {"test_files/SC_rgb_dcmtk_+eb+cy+n1.dcm", kImages, 1, 1, Pixels::Toolkit},
    {"test_files/SC_rgb_dcmtk_+eb+cy+n2.dcm", kImages, 1, 1, Pixels::Toolkit},
    {"test_files/SC_rgb_dcmtk_+eb+cy+np.dcm", kImages, 1, 1, Pixels::Toolkit},
    {"test_files/SC_rgb_dcmtk_+eb+cy+s2.dcm", kImages, 1, 1, Pixels::Toolkit},
    {"test_files/SC_rgb_dcmtk_+eb+cy+s4.dcm", kImages, 1, 1, Pixels::Toolkit},
    {"test_files/SC_rgb_gdcm_KY.dcm", kImages, 1, 1, Pixels::Jpeg2000},
    {"test_files/SC_rgb_jpeg.dcm", kStore},
    {"test_files/SC_rgb_jpeg_app14_dcmd.dcm", kImages, 1, 1, Pixels::Toolkit},
    {"test_files/SC_rgb_jpeg_dcmd.dcm", kImages, 1, 1, Pixels::Toolkit},
    {"test_files/SC_rgb_jpeg_dcmtk.dcm", kImages, 1, 1, Pixels::Toolkit},
    {"test_files/SC_rgb_jpeg_gdcm.dcm", kImages, 1, 1, Pixels::Toolkit},
    {"test_files/SC_rgb_jpeg_lossy_gdcm.dcm", kImages, 1, 1, Pixels::Toolkit},
    {"test_files/SC_rgb_rle.dcm", kImages, 1, 1, Pixels::Toolkit},
    {"test_files/SC_rgb_rle_16bit.dcm", kImages, 1, 1, Pixels::Toolkit},
    {"test_files/SC_rgb_rle_16bit_2frame.dcm", kImages, 1, 2, Pixels::Toolkit},
    {"test_files/SC_rgb_rle_2frame.dcm", kImages, 1, 2, Pixels::Toolkit},
    {"test_files/SC_rgb_rle_32bit.dcm", kRefused, 0, 0, Pixels::None, "32 bits allocated"},
    {"test_files/SC_rgb_rle_32bit_2frame.dcm", kRefused, 0, 0, Pixels::None, "32 bits allocated"},
    // Its 75 bytes of pixel data are kept in the stored data set: found in the object file.
    {"test_files/SC_rgb_small_odd.dcm", kImages, 1, 1, Pixels::Toolkit},
    {"test_files/SC_rgb_small_odd_jpeg.dcm", kImages, 1, 1, Pixels::Toolkit},
    {"test_files/SC_ybr_full_422_uncompressed.dcm", kImages, 1, 1, Pixels::Toolkit},
    {"test_files/UN_sequence.dcm", kStore},
    {"test_files/badVR.dcm", kRegistry, 0, 0, Pixels::None, "RT Dose is never an image"},
    {"test_files/empty_charset_LEI.dcm", kStore},
    {"test_files/image_dfl.dcm", kRefused, 0, 0, Pixels::None, "deflated syntax"},
    {"test_files/liver_1frame.dcm", kRefused, 0, 0, Pixels::None, "1 bit allocated"},
    {"test_files/liver_expb_1frame.dcm", kRefused, 0, 0, Pixels::None, "1 bit allocated"},
    {"test_files/meta_missing_tsyntax.dcm", kStore},
    {"test_files/nested_priv_SQ.dcm", kStore},
    {"test_files/no_meta.dcm", kStore},
    {"test_files/no_meta_group_length.dcm", kStore},
    {"test_files/priv_SQ.dcm", kStore},
    {"test_files/reportsi.dcm", kRegistry},
    {"test_files/reportsi_with_empty_number_tags.dcm", kRegistry},
    {"test_files/rtdose.dcm", kRegistry, 0, 0, Pixels::None, "RT Dose is never an image"},
    {"test_files/rtdose_1frame.dcm", kRegistry, 0, 0, Pixels::None, "RT Dose is never an image"},
    {"test_files/rtdose_expb.dcm", kRegistry, 0, 0, Pixels::None, "RT Dose is never an image"},
    {"test_files/rtdose_expb_1frame.dcm", kRegistry, 0, 0, Pixels::None, "RT Dose is never an image"},
    {"test_files/rtdose_rle.dcm", kRefused, 0, 0, Pixels::None, "every attribute of an unknown value representation: no pixel module"},
    {"test_files/rtdose_rle_1frame.dcm", kRefused, 0, 0, Pixels::None, "every attribute of an unknown value representation: no pixel module"},
    {"test_files/rtplan.dcm", kRegistry},
    {"test_files/rtplan.dump", kStore},
    {"test_files/rtplan_truncated.dcm", kStore},
    {"test_files/rtstruct.dcm", kRegistry},
    {"test_files/rtstruct.dump", kStore},
    {"test_files/test-SR.dcm", kRegistry},
    {"test_files/test1.json", kStore},
    {"test_files/test_PN.json", kStore},
    {"test_files/waveform_ecg.dcm", kRegistry},
    {"test_files/zipMR.gz", kStore},
    {"charset_files/FileInfo.txt", kStore},
    {"charset_files/chrArab.dcm", kImages, 1, 1, Pixels::Toolkit},
    {"charset_files/chrFren.dcm", kImages, 1, 1, Pixels::Toolkit},
    {"charset_files/chrFrenMulti.dcm", kImages, 1, 1, Pixels::Toolkit},
    {"charset_files/chrGerm.dcm", kImages, 1, 1, Pixels::Toolkit},
    {"charset_files/chrGreek.dcm", kImages, 1, 1, Pixels::Toolkit},
    {"charset_files/chrH31.dcm", kImages, 1, 1, Pixels::Toolkit},
    {"charset_files/chrH32.dcm", kImages, 1, 1, Pixels::Toolkit},
    {"charset_files/chrHbrw.dcm", kImages, 1, 1, Pixels::Toolkit},
    {"charset_files/chrI2.dcm", kImages, 1, 1, Pixels::Toolkit},
    {"charset_files/chrJapMulti.dcm", kRegistry, 0, 0, Pixels::None, "no Pixel Data"},
    {"charset_files/chrJapMultiExplicitIR6.dcm", kRegistry, 0, 0, Pixels::None, "no Pixel Data"},
    {"charset_files/chrKoreanMulti.dcm", kRegistry, 0, 0, Pixels::None, "no Pixel Data"},
    {"charset_files/chrRuss.dcm", kImages, 1, 1, Pixels::Toolkit},
    {"charset_files/chrSQEncoding.dcm", kStore},
    {"charset_files/chrSQEncoding1.dcm", kStore},
    {"charset_files/chrX1.dcm", kImages, 1, 1, Pixels::Toolkit},
    {"charset_files/chrX2.dcm", kImages, 1, 1, Pixels::Toolkit},
    // The palettes are stand-alone colour palettes without a patient or study: nothing to file.
    {"palettes/README.md", kStore},
    {"palettes/fall.dcm", kStore},
    {"palettes/hotiron.dcm", kStore},
    {"palettes/hotmetalblue.dcm", kStore},
    {"palettes/pet.dcm", kStore},
    {"palettes/pet20step.dcm", kStore},
    {"palettes/spring.dcm", kStore},
    {"palettes/summer.dcm", kStore},
    {"palettes/winter.dcm", kStore},
};

// The toolkit's JPEG-LS codec is not registered: it calls its own copy of the JPEG-LS library by
// names that the system's copy, which this program links, defines too, and the first one loaded
// takes the calls, with another parameter layout. JPEG-LS files are decoded by the toolkit's tool
// in a process of its own instead (ToolkitReadable).
void RegisterToolkitCodecs()
{
    // The initialiser of a local static runs once, however many rows call this function, so the
    // codecs are registered a single time per process.
    static const bool registered = [] {
        DJDecoderRegistration::registerCodecs();
        DcmRLEDecoderRegistration::registerCodecs();
        return true;
    }();
    (void)registered;
}

// The file for the toolkit to read: the file itself, or for JPEG-LS its decompressed copy, made
// by dcmdjpls in the test's home.
std::string ToolkitReadable(const std::string& path)
{
    DcmFileFormat file;
    // A file that does not load is handed back unchanged; the caller's DicomImage then reports the
    // failure through its status.
    if (file.loadFile(path.c_str()).bad())
        return path;
    // The syntax the file was read in decides, since it tells how the pixel data are encoded on
    // disk.
    const E_TransferSyntax syntax = file.getDataset()->getOriginalXfer();
    if (syntax != EXS_JPEGLSLossless && syntax != EXS_JPEGLSLossy)
        return path;
    const char* home = std::getenv("HOME");
    // MR_small_jpeg_ls_lossless.dcm becomes decompressed-MR_small_jpeg_ls_lossless.dcm. A Toolkit
    // row asks for the copy twice, once for the geometry and once for the pixels, and both calls
    // use the same path.
    const std::filesystem::path copy =
        std::filesystem::path(home != nullptr ? home : "/tmp") / ("decompressed-" + std::filesystem::path(path).filename().string());
    // The quotes keep each path one shell word, and the redirected error output ends up in the
    // failure message below.
    const std::string command = "dcmdjpls '" + path + "' '" + copy.string() + "' 2>&1";
    const std::string output = qvtest::CommandOutput(command);
    // An ASSERT cannot be used in a function that returns a value. If the copy is missing, the
    // test is marked as failed here and the caller's DicomImage fails as well.
    EXPECT_TRUE(std::filesystem::exists(copy)) << command << ": " << output;
    return copy.string();
}

// The toolkit's frames in the frame source's output form (no row padding): grey as unsigned
// samples with the stored bits in place, colour as blue, green, red.
std::vector<std::vector<std::uint8_t>> ToolkitFrames(const std::string& path, const ImageData::FrameGeometry& g,
                                                     std::int32_t bitsStored, bool isSigned)
{
    RegisterToolkitCodecs();
    // Without this flag the toolkit would apply the rescale slope and intercept, and the grey
    // values would no longer be the stored ones that the frame source delivers.
    DicomImage image(ToolkitReadable(path).c_str(), CIF_IgnoreModalityTransformation);
    std::vector<std::vector<std::uint8_t>> frames;
    // An empty result means that there are no expected values; the test turns that into a failure
    // for Toolkit rows.
    if (image.getStatus() != EIS_Normal)
        return frames;
    const std::size_t pixels = std::size_t(image.getWidth()) * image.getHeight();
    for (unsigned long f = 0; f < image.getFrameCount(); ++f) {
        std::vector<std::uint8_t> frame;
        if (!image.isMonochrome() && g.bitsAllocated == 16) {
            // The buffer belongs to the DicomImage and may be reused by the next call, so the
            // samples are copied into the frame before the loop goes on.
            const auto* rgb = static_cast<const Uint16*>(image.getOutputData(16, f));
            // Frames already collected are dropped too, so that a partial rendering is never taken
            // for the expected one.
            if (rgb == nullptr)
                return {};
            frame.resize(pixels * 6);
            for (std::size_t i = 0; i < pixels; ++i)
                for (std::size_t c = 0; c < 3; ++c) {
                    // Reverses the channel order and writes each sample low byte first. For pixel
                    // 1, c = 0 reads rgb[5], its blue, into bytes 6 and 7; c = 2 reads rgb[3], its
                    // red, into bytes 10 and 11.
                    const Uint16 sample = rgb[3 * i + 2 - c];
                    frame[6 * i + 2 * c] = std::uint8_t(sample);
                    frame[6 * i + 2 * c + 1] = std::uint8_t(sample >> 8);
                }
        } else if (!image.isMonochrome()) {
            const auto* rgb = static_cast<const std::uint8_t*>(image.getOutputData(8, f));
            if (rgb == nullptr)
                return {};
            frame.resize(pixels * 3);
            for (std::size_t i = 0; i < pixels; ++i) {
                // The toolkit delivers red, green, blue; the first and third bytes change places
                // and green stays in the middle.
                frame[3 * i] = rgb[3 * i + 2];
                frame[3 * i + 1] = rgb[3 * i + 1];
                frame[3 * i + 2] = rgb[3 * i];
            }
        } else {
            // The intermediate data are taken because getOutputData would pass grey values through
            // the display pipeline and scale them to the output depth. A second grey frame empties
            // the whole result, so a grey file with several frames cannot be a Toolkit row without
            // extending this branch.
            const DiPixel* inter = image.getInterData();
            if (inter == nullptr || f > 0)
                return {}; // the grey files here have one frame
            // 12 stored bits give the mask 0xFFF. The shift needs fewer than 32 bits stored, and
            // the offset below needs at least one when the samples are signed.
            const std::uint32_t mask = (1u << bitsStored) - 1;
            // Moves signed values into the unsigned range while keeping their order: with 12 bits
            // stored the offset is 2048, so -2048 becomes 0, -1 becomes 2047 and 2047 becomes
            // 4095. Unsigned values are not moved.
            const std::int64_t offset = isSigned ? (std::int64_t{1} << (bitsStored - 1)) : 0;
            const std::size_t bytes = g.bitsAllocated / 8;
            frame.resize(pixels * bytes);
            for (std::size_t i = 0; i < pixels; ++i) {
                std::int64_t value = 0;
                // The toolkit chooses the type of its intermediate data itself, and getData
                // returns an untyped pointer. Reading it through any type but the reported one
                // would take the wrong bytes for pixel i.
                switch (inter->getRepresentation()) {
                case EPR_Uint8: value = static_cast<const Uint8*>(inter->getData())[i]; break;
                case EPR_Sint8: value = static_cast<const Sint8*>(inter->getData())[i]; break;
                case EPR_Uint16: value = static_cast<const Uint16*>(inter->getData())[i]; break;
                case EPR_Sint16: value = static_cast<const Sint16*>(inter->getData())[i]; break;
                case EPR_Uint32: value = static_cast<const Uint32*>(inter->getData())[i]; break;
                case EPR_Sint32: value = static_cast<const Sint32*>(inter->getData())[i]; break;
                }
                // A value outside the stored bits wraps round: 4096 with 12 unsigned bits becomes
                // 0.
                const auto sample = static_cast<std::uint32_t>(value + offset) & mask;
                frame[bytes * i] = std::uint8_t(sample);
                // Grey samples take one byte or two, low byte first; with 8 bits allocated the
                // single byte above is the whole sample.
                if (bytes == 2)
                    frame[bytes * i + 1] = std::uint8_t(sample >> 8);
            }
        }
        frames.push_back(std::move(frame));
    }
    return frames;
}

// Differences beyond `tolerance` between the source's frame (rows of its stride) and the packed
// expected frame.
std::size_t CountDifferences(const ImageData::FrameData& frame, const ImageData::FrameGeometry& g,
                             const std::vector<std::uint8_t>& expected, int tolerance)
{
    // The bytes of a row that hold pixels: 100 colour pixels of 8 bits take 100 * 1 * 3 = 300,
    // whatever the stride of the source is.
    const std::size_t rowBytes = std::size_t(g.width) * (g.bitsAllocated / 8) * std::size_t(g.samplesPerPixel);
    // A wrong size counts as more differences than there are bytes. The added one keeps the result
    // above zero even when the expected frame is empty, so the caller's comparison with 0 fails.
    if (expected.size() != rowBytes * g.height)
        return expected.size() + 1;
    const auto* pixels = static_cast<const std::uint8_t*>(frame.pixels);
    // Source rows start at multiples of the stride and expected rows at multiples of rowBytes, so
    // padding at the end of a source row is never compared. The tolerance holds for bytes, not for
    // samples: with 16 bits, 0x00FF against 0x0100 has low bytes 255 apart and counts as a
    // difference although the samples differ by one.
    std::size_t differences = 0;
    for (std::size_t y = 0; y < g.height; ++y)
        for (std::size_t x = 0; x < rowBytes; ++x)
            if (std::abs(int(pixels[y * g.rowStride + x]) - int(expected[y * rowBytes + x])) > tolerance)
                ++differences;
    return differences;
}

// Patient's Name as the core decoder turns it into wide text with the file's character set.
std::wstring DecodedPatientName(const std::string& path)
{
    DcmFileFormat file;
    if (file.loadFile(path.c_str()).bad())
        return L"(unreadable)";
    OFString characterSet;
    OFString name;
    // The array form returns all values joined by backslashes. A file that switches between
    // character sets lists several of them, and the converter needs the whole list, not just the
    // first value.
    file.getDataset()->findAndGetOFStringArray(DCM_SpecificCharacterSet, characterSet);
    file.getDataset()->findAndGetOFStringArray(DCM_PatientName, name);
    // A file that names no character set is passed on as null rather than as an empty string.
    dcmcs::ConvertIRToUTF16x<wchar_t> converter(characterSet.empty() ? nullptr : characterSet.c_str());
    return std::wstring(converter.Convert(name.c_str(), EVR_PN));
}

// gtest builds a new fixture for each row, so a row starts with its own temporary store, no open
// studies and an empty request registry, and cannot see what an earlier row imported.
class ImportTable : public ImportFixture, public ::testing::WithParamInterface<Row> {};

TEST_P(ImportTable, FilesAsTheStoreAndTheImportTakeThem)
{
    const Row row = GetParam();
    const std::string path = kData + row.file;
    SCOPED_TRACE(row.why);
    const ObjectPtr object = Store(path);
    if (row.outcome == Outcome::StoreRefused) {
        EXPECT_FALSE(object) << "the store files it";
        return;
    }
    ASSERT_TRUE(object) << "the store refuses it";
    // The UIDs are read from the stored object, and the rest of the test uses them to address the
    // import, the open studies and the registry.
    const std::string studyUid = object->GetStudyInstanceUID();
    const std::string sopUid = object->GetSOPInstanceUID();
    // An object that is no image does not bring its study into the open studies. The study is
    // therefore opened from its store record before the import, which then has a registry to
    // record the object in.
    if (row.outcome == Outcome::RegistryOnly) {
        STUDY record;
        ASSERT_TRUE(guard.state->localStudies->FindStudyRecord(studyUid, record));
        ASSERT_TRUE(OpenStudies().OpenStudy(record, false));
    }

    CDICOMServices services(nullptr, nullptr);
    // The result is true for refused images too, so it does not tell whether anything was placed;
    // the lookups below do.
    EXPECT_TRUE(services.LoadStudyObjects(studyUid, {sopUid}, nullptr));
    EXPECT_FALSE(RequestedSeries::Instance().IsRequested(studyUid, "")) << "the registration is released";

    const StudyPtr study = OpenStudies().FindStudy(studyUid);
    const std::vector<ImagePtr> images = ImagesOf(studyUid);
    switch (row.outcome) {
    case Outcome::RegistryOnly:
        ASSERT_TRUE(study);
        EXPECT_TRUE(study->FindObject(sopUid)) << "recorded in the study's registry";
        EXPECT_TRUE(images.empty());
        // With start position 0, rfind can match only at the very beginning, which makes this a
        // prefix test. The rows of this folder have their patient name checked whether or not they
        // hold an image.
        if (std::string(row.file).rfind("charset_files/", 0) == 0) {
            EXPECT_EQ(study->GetPatientName(), DecodedPatientName(path));
        }
        return;
    case Outcome::Refused:
        EXPECT_FALSE(study) << "a study nothing was taken into is dropped";
        EXPECT_TRUE(images.empty());
        return;
    case Outcome::Images:
        break;
    // These rows have already returned above; the case is here so that the switch names each
    // enumerator.
    case Outcome::StoreRefused:
        return;
    }
    ASSERT_TRUE(study) << "the study enters the open studies with its first image";
    if (std::string(row.file).rfind("charset_files/", 0) == 0) {
        EXPECT_EQ(study->GetPatientName(), DecodedPatientName(path));
    }
    // Has to stop the test on a mismatch, since front() below is undefined for an empty list.
    ASSERT_EQ(images.size(), std::size_t(row.images));
    const ImagePtr& image = images.front();
    const auto source = image->GetFrameSource();
    ASSERT_TRUE(source);
    EXPECT_EQ(source->GetFrameCount(), row.frames);

    RegisterToolkitCodecs();
    DcmFileFormat file;
    // The reference values come from the pydicom file itself, not from the copy in the store, so a
    // change made while storing would show up as a difference.
    ASSERT_TRUE(file.loadFile(path.c_str()).good());
    DcmDataset& data = *file.getDataset();
    // An attribute the file lacks leaves its variable at the value set here, because the results
    // of the reads are not checked.
    Uint16 bitsStored = 0;
    Uint16 representation = 0;
    OFString photometric;
    data.findAndGetUint16(DCM_BitsStored, bitsStored);
    data.findAndGetUint16(DCM_PixelRepresentation, representation);
    data.findAndGetOFString(DCM_PhotometricInterpretation, photometric);
    const auto& g = source->geometry;
    // The registered codecs cover JPEG and RLE, which leaves no DicomImage to compare with for
    // JPEG 2000.
    if (row.pixels != Pixels::Jpeg2000 && row.pixels != Pixels::Unchecked) {
        DicomImage toolkit(ToolkitReadable(path).c_str(), CIF_IgnoreModalityTransformation);
        ASSERT_EQ(toolkit.getStatus(), EIS_Normal);
        EXPECT_EQ(g.width, toolkit.getWidth());
        EXPECT_EQ(g.height, toolkit.getHeight());
        EXPECT_EQ(unsigned(source->GetFrameCount()), toolkit.getFrameCount());
        EXPECT_EQ(g.samplesPerPixel == 1, bool(toolkit.isMonochrome()));
    }
    EXPECT_EQ(image->GetColumns(), std::int32_t(g.width));
    EXPECT_EQ(image->GetRows(), std::int32_t(g.height));
    // Samples that were shifted up in their word would have a higher top bit: 12 stored bits must
    // end at bit 11. Colour images are left out.
    if (g.samplesPerPixel == 1) {
        EXPECT_EQ(g.highBit + 1, bitsStored) << "the stored bits stay in place";
    }

    std::vector<std::vector<std::uint8_t>> expected;
    int tolerance = 0;
    if (row.pixels == Pixels::Toolkit) {
        const bool colour = g.samplesPerPixel == 3;
        // The sign matters for grey samples only, as the colour branches of ToolkitFrames apply no
        // offset.
        expected = ToolkitFrames(path, g, bitsStored, representation == 1 && !colour);
        // The toolkit's colour conversions round their own way.
        tolerance = colour ? 1 : 0;
        const std::string text = photometric.c_str();
        // Colour from JPEG goes through a conversion from YBR, and two decoders may round it
        // differently. The file name is looked at as well, because the photometric interpretation
        // of a JPEG file may not begin with YBR. Grey rows keep the tolerance 0 whatever their
        // compression.
        if (colour && (text.rfind("YBR", 0) == 0 || std::string(row.file).find("jpeg") != std::string::npos ||
                       std::string(row.file).find("JPEG") != std::string::npos))
            tolerance = 2;
    } else if (row.pixels == Pixels::Jpeg2000) {
        // The two paths lie in this row's temporary store, so rows do not share these files. The
        // tolerance stays 0, which means that the decoding must agree byte for byte.
        expected = qvtest::PydicomJpeg2000Frames(path, *source, raw.File("j2k.py"), raw.File("j2k.raw"));
    }
    // Expected values are missing either by intent, for an Unchecked row, or because the toolkit
    // or the Python decoding failed. The two checks make the second case a failure; without them
    // the row would pass with no pixel compared.
    if (expected.empty()) {
        EXPECT_NE(row.pixels, Pixels::Toolkit) << "no oracle";
        EXPECT_NE(row.pixels, Pixels::Jpeg2000) << "no oracle";
        // Accepted, values unchecked: the frame still decodes.
        EXPECT_TRUE(source->GetFrame(0).IsValid());
        return;
    }
    // Guards the loop, which uses the index of an expected frame to ask the source for the same
    // one.
    ASSERT_EQ(expected.size(), std::size_t(source->GetFrameCount()));
    for (std::size_t f = 0; f < expected.size(); ++f) {
        // Both frames of a two-frame file are compared, so a source that returned the first frame
        // twice would be noticed if the frames differ.
        const ImageData::FrameData frame = source->GetFrame(unsigned(f));
        ASSERT_TRUE(frame.IsValid());
        EXPECT_EQ(CountDifferences(frame, g, expected[f], tolerance), 0u) << "frame " << f;
    }
}

std::string RowName(const ::testing::TestParamInfo<Row>& info)
{
    // gtest allows only letters, digits and underscores in these names: SC_rgb_dcmtk_+eb+cr.dcm
    // becomes SC_rgb_dcmtk__eb_cr_dcm. The folder is left out and parameter names must be unique,
    // so two files that differ only in folder or punctuation would clash.
    std::string name;
    const std::string file = std::filesystem::path(info.param.file).filename().string();
    for (const char c : file)
        name += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
    return name;
}

// Makes one test of each row, so a single file can be picked with a filter on its name, such as
// one ending in /CT_small_dcm.
INSTANTIATE_TEST_SUITE_P(PydicomFiles, ImportTable, ::testing::ValuesIn(kRows), RowName);

// Every file of the three folders has its row, so that a file pydicom adds is noticed.
TEST(ImportTableRows, EveryFileHasARow)
{
    // The check goes one way: a file without a row fails, while a row without a file is not
    // reported here. Subfolders are not searched.
    std::set<std::string> listed;
    for (const Row& row : kRows)
        listed.insert(row.file);
    for (const char* folder : {"test_files", "charset_files", "palettes"})
        for (const auto& entry : std::filesystem::directory_iterator(kData + folder))
            if (entry.is_regular_file()) {
                // Built in the form the rows use, folder, slash and file name, since the lookup
                // compares whole strings. A missing row does not end the loop, so one run names
                // all new files.
                const std::string name = std::string(folder) + "/" + entry.path().filename().string();
                EXPECT_TRUE(listed.count(name)) << name;
            }
}

}
