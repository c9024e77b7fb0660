// The DICOM frame source over objects of a temporary local store, made at test time with the
// toolkit: frames shorter than their geometry, frames split over several items, palette colour
// images, and objects whose bytes are still to come.
#include "imagedata/DICOM.h"
#include "imagedata/ReleaseDataFragment.h"

#include "DicomSourceFixture.h"
#include "PixelDataFiles.h"

#include <dcmtk/config/osconfig.h>
#include <dcmtk/dcmdata/dctk.h>
#include <dcmtk/dcmimage/diregist.h>
#include <dcmtk/dcmimgle/dcmimage.h>

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace {

using ImageData::FrameData;
using qvtest::PydicomFile;
using qvtest::RunTool;

// Writes a secondary-capture image with the given pixel module and pixel bytes.
bool WriteImage(const std::string& path, int columns, int rows, int bitsAllocated, int bitsStored, int highBit,
                int pixelRepresentation, const char* photometric, const std::vector<std::uint8_t>& bytes,
                const std::function<void(DcmDataset&)>& extra = {})
{
    DcmFileFormat file;
    DcmDataset& d = *file.getDataset();
    // One buffer serves all the UIDs, because putAndInsertString copies the text before the next
    // UID overwrites it.
    char uid[100];
    d.putAndInsertString(DCM_SOPClassUID, UID_SecondaryCaptureImageStorage);
    // Generated anew on each call, so that images written by one test are separate objects to the
    // store.
    d.putAndInsertString(DCM_SOPInstanceUID, dcmGenerateUniqueIdentifier(uid, SITE_INSTANCE_UID_ROOT));
    d.putAndInsertString(DCM_StudyInstanceUID, dcmGenerateUniqueIdentifier(uid, SITE_STUDY_UID_ROOT));
    d.putAndInsertString(DCM_SeriesInstanceUID, dcmGenerateUniqueIdentifier(uid, SITE_SERIES_UID_ROOT));
    d.putAndInsertString(DCM_PatientID, "QV-SOURCE");
    d.putAndInsertString(DCM_PatientName, "Source^Test");
    d.putAndInsertString(DCM_Modality, "OT");
    d.putAndInsertUint16(DCM_SamplesPerPixel, 1);
    d.putAndInsertString(DCM_PhotometricInterpretation, photometric);
    d.putAndInsertUint16(DCM_Rows, Uint16(rows));
    d.putAndInsertUint16(DCM_Columns, Uint16(columns));
    d.putAndInsertUint16(DCM_BitsAllocated, Uint16(bitsAllocated));
    d.putAndInsertUint16(DCM_BitsStored, Uint16(bitsStored));
    d.putAndInsertUint16(DCM_HighBit, Uint16(highBit));
    d.putAndInsertUint16(DCM_PixelRepresentation, Uint16(pixelRepresentation));
    // Runs after the pixel module is filled in and before the pixel data goes in, so a caller can
    // add attributes or replace those set above. An empty function tests false and is skipped.
    if (extra)
        extra(d);
    // Anything over 8 bits allocated is written as OW, samples packed at 12 bits included.
    auto* pixelData = new DcmPixelData(DcmTag(DCM_PixelData, bitsAllocated > 8 ? EVR_OW : EVR_OB));
    pixelData->putUint8Array(bytes.data(), static_cast<unsigned long>(bytes.size()));
    // The data set takes ownership of the element, so it must not be deleted here.
    d.insert(pixelData, true);
    return file.saveFile(path.c_str(), EXS_LittleEndianExplicit).good();
}

// Copies the first count bytes without looking at the frame's byteSize, so the caller must know
// that the frame holds that many.
std::vector<std::uint8_t> FrameBytes(const FrameData& frame, std::size_t count)
{
    const auto* pixels = static_cast<const std::uint8_t*>(frame.pixels);
    return {pixels, pixels + count};
}

// Gives each test a temporary store of its own. Sources made through Source() are also held by the
// fixture, so they are still there for TearDown when the test's own pointers are gone, even after
// a failed ASSERT left the test early.
class StoredSource : public ::testing::Test {
protected:
    qvtest::SourceBudgets m_budgets;
    qvtest::TemporaryStore m_store;

    void SetUp() override { ASSERT_TRUE(m_store.IsOpen()); }

    // The source over a file of the store, with its raw-frame cache dropped at the end.
    utility::intrusive_ptr<ImageData::DICOM> Source(const std::string& path)
    {
        std::string reason;
        // A failure is recorded with its reason, but null is still returned, so each test has to
        // assert the pointer before using it.
        auto source = qvtest::MakeStoredSource(m_store, path, &reason);
        EXPECT_TRUE(source) << path << ": " << reason;
        if (source)
            m_sources.push_back(source);
        return source;
    }
    void TearDown() override
    {
        // Runs before the members are destroyed, so the raw frames are dropped and the sources
        // released while the store still exists.
        for (const auto& source : m_sources)
            source->DropRawFrames(-1);
        m_sources.clear();
    }

    // Declared after the store, so it would also be destroyed before it.
    std::vector<utility::intrusive_ptr<ImageData::DICOM>> m_sources;
};

// Cuts the pixel element of an uncompressed image short and checks, signed and unsigned, that the
// source fills the gap instead of reading past the element or lending the short bytes.
TEST_F(StoredSource, FramesShorterThanTheirGeometryDecodeThePresentBytesAndZerosForTheRest)
{
    // Leaves out 62 of the 8192 bytes, which is the last 31 samples. The number is even, so the
    // cut falls between two 16-bit samples.
    constexpr std::size_t kKept = 8130;
    auto pixels = qvtest::ReadDicomPixels(PydicomFile("MR_small.dcm"));
    ASSERT_TRUE(pixels);
    ASSERT_EQ(pixels->frames[0].size(), 8192u);

    // The signed original cut short, and an unsigned copy of it, which would be lent as stored.
    DcmFileFormat file;
    ASSERT_TRUE(file.loadFile(PydicomFile("MR_small.dcm").c_str()).good());
    ASSERT_TRUE(file.getDataset()->putAndInsertUint8Array(DCM_PixelData, pixels->frames[0].data(), kKept).good());
    const std::string signedPath = m_store.File("cut_signed.dcm");
    ASSERT_TRUE(file.saveFile(signedPath.c_str(), EXS_LittleEndianExplicit).good());
    const std::string unsignedPath = m_store.File("cut_unsigned.dcm");
    std::filesystem::copy_file(signedPath, unsignedPath);
    // Only the pixel representation and the instance UID change, so both files hold the same short
    // pixel bytes. The UID of its own keeps the copy from being taken for the same object in the
    // store.
    ASSERT_TRUE(RunTool("dcmodify -nb -m \"(0028,0103)=0\" -m \"(0008,0018)=1.2.826.0.1.3680043.2.1143.77.1\" " + unsignedPath));

    for (const int pixelRepresentation : {1, 0}) {
        SCOPED_TRACE(pixelRepresentation == 1 ? "signed" : "unsigned");
        const auto source = Source(pixelRepresentation == 1 ? signedPath : unsignedPath);
        ASSERT_TRUE(source);
        // Confirms that the stored range is really short, without which the checks below would
        // prove nothing about missing bytes.
        ASSERT_EQ(source->GetFrameByteRanges().at(0).length, kKept) << "the element's own length";
        // Read afresh in each pass, because the lines below alter it. The gap is filled with zeros
        // before the oracle converts the samples, so a missing sample counts as a stored 0. In the
        // signed pass that is not the same as a 0 in the lent frame.
        qvtest::DicomPixels expected = *qvtest::ReadDicomPixels(PydicomFile("MR_small.dcm"));
        expected.format.pixelRepresentation = pixelRepresentation;
        std::fill(expected.frames[0].begin() + kKept, expected.frames[0].end(), 0);
        const FrameData frame = source->GetFrame(0);
        ASSERT_TRUE(frame.IsValid());
        EXPECT_EQ(frame.byteSize, 8193u) << "a full frame, not the short fragment";
        EXPECT_EQ(dynamic_cast<ImageData::ReleaseDataFragment*>(frame.hook), nullptr) << "never lent as stored";
        EXPECT_EQ(FrameBytes(frame, 8192), qvtest::NativeOracle(expected, 0));
    }
}

// Samples packed 12 bits each into a little-endian bit stream, as stored with bits allocated 12.
std::vector<std::uint8_t> PackTwelveBit(const std::vector<std::uint16_t>& samples)
{
    // Rounded up to whole bytes with one to spare while the bits are set. Sample k takes bits 12k
    // to 12k + 11, lowest first, so sample 1 starts at bit 4 of byte 1 and shares that byte with
    // sample 0.
    std::vector<std::uint8_t> packed((samples.size() * 12 + 7) / 8 + 1);
    for (std::size_t k = 0; k < samples.size(); ++k)
        for (int bit = 0; bit < 12; ++bit)
            if ((samples[k] >> bit) & 1u)
                packed[(12 * k + std::size_t(bit)) / 8] |= std::uint8_t(1u << ((12 * k + std::size_t(bit)) % 8));
    // Drops the spare byte. The 1024 samples used below come to exactly 1536 bytes.
    packed.resize(samples.size() * 12 / 8);
    return packed;
}

// Checks two things at once: that bits above the ten stored ones are masked off, and that a packed
// value cut short is read no further than its end.
TEST_F(StoredSource, PackedTwelveBitImagesWithTenStoredBitsReadOnlyTheirOwnBytes)
{
    // Large enough (1,536 bytes) that the store leaves the value in the object file.
    constexpr int kSide = 32;
    std::vector<std::uint16_t> samples(kSide * kSide);
    // The value sits in bits 0 to 9, and every third sample also has bit 11 set as a trap. Pixel
    // 30 gives 86 plus 2048, stored as 2134, and must be read as 86.
    for (std::size_t i = 0; i < samples.size(); ++i)
        samples[i] = static_cast<std::uint16_t>(((i * 37) & 0x3FF) | (i % 3 == 0 ? 0x800 : 0));  // bit 11 is not stored
    const std::vector<std::uint8_t> packed = PackTwelveBit(samples);
    ASSERT_EQ(packed.size(), 1536u);
    struct Case {
        const char* what;
        std::size_t bytes;
    };
    // The cut falls inside a sample: 1300 bytes are 10,400 bits, and sample 866 starts at bit
    // 10,392. Its lower 8 bits are present and its upper 4 must read as zero.
    const Case cases[] = {{"whole", 1536}, {"cut to 1,300 bytes", 1300}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string path = m_store.File(std::string("packed") + std::to_string(c.bytes) + ".dcm");
        ASSERT_TRUE(WriteImage(path, kSide, kSide, 12, 10, 9, 0, "MONOCHROME2",
                               std::vector<std::uint8_t>(packed.begin(), packed.begin() + std::ptrdiff_t(c.bytes))));
        const auto source = Source(path);
        ASSERT_TRUE(source);
        // Samples stored in 12 bits are given out in 16-bit words, which is why the loop below
        // steps by two bytes.
        EXPECT_EQ(source->geometry.bitsAllocated, 16u);
        const FrameData frame = source->GetFrame(0);
        ASSERT_TRUE(frame.IsValid());
        // The bytes present decode as in the whole image, the missing ones as zero bytes.
        std::vector<std::uint8_t> padded = packed;
        std::fill(padded.begin() + std::ptrdiff_t(c.bytes), padded.end(), 0);
        for (std::size_t i = 0; i < samples.size(); ++i) {
            unsigned expected = 0;
            // Undoes the packing bit by bit from the zero-filled copy, independently of the
            // source's own unpacking.
            for (int bit = 0; bit < 12; ++bit)
                expected |= unsigned((padded[(12 * i + std::size_t(bit)) / 8] >> ((12 * i + std::size_t(bit)) % 8)) & 1u) << bit;
            std::uint16_t value = 0;
            // Copied rather than read through a cast pointer, so that neither alignment nor
            // aliasing matters.
            std::memcpy(&value, static_cast<const std::uint8_t*>(frame.pixels) + 2 * i, 2);
            ASSERT_EQ(value, expected & 0x3FF) << i;
        }
    }
}

// Encodes the same image twice with each tool, once in one item and once split into several. A
// decoder that took just the first item of a frame would fail on the second file.
TEST_F(StoredSource, FramesSplitOverSeveralItemsDecodeAsTheirOneItemVersions)
{
    const std::string original = PydicomFile("MR_small.dcm");
    struct Case {
        const char* tool;
    };
    const Case cases[] = {{"dcmcjpeg"}, {"dcmcjpls"}, {"dcmcrle"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tool);
        const std::string whole = m_store.File(std::string(c.tool) + "_whole.dcm");
        const std::string split = m_store.File(std::string(c.tool) + "_split.dcm");
        ASSERT_TRUE(RunTool(std::string(c.tool) + " '" + original + "' " + whole));
        // A second copy under a UID of its own, so that the store keeps both.
        ASSERT_TRUE(RunTool(std::string(c.tool) + " +fs 1 '" + original + "' " + split));
        // Changes the UID after encoding, leaving the compressed items as they are.
        ASSERT_TRUE(RunTool("dcmodify -nb -m \"(0008,0018)=1.2.826.0.1.3680043.2.1143.77.2\" " + split));
        const auto one = Source(whole);
        const auto several = Source(split);
        ASSERT_TRUE(one && several);
        const FrameData a = one->GetFrame(0);
        const FrameData b = several->GetFrame(0);
        ASSERT_TRUE(a.IsValid() && b.IsValid());
        EXPECT_EQ(FrameBytes(a, 8192), FrameBytes(b, 8192));
        // Compared with the uncompressed original as well, since the two decoded frames could
        // agree and both be wrong.
        auto native = qvtest::ReadDicomPixels(original);
        ASSERT_TRUE(native);
        EXPECT_EQ(FrameBytes(b, 8192), qvtest::NativeOracle(*native, 0)) << "lossless";
    }
}

// Shortens the frame's recorded length while the file stays whole. The source must respect that
// length and not follow the item header past it.
TEST_F(StoredSource, AnItemAnnouncingMoreBytesThanTheFrameHoldsDecodesBlack)
{
    const std::string split = m_store.File("split.dcm");
    ASSERT_TRUE(RunTool("dcmcjpeg +fs 1 '" + PydicomFile("MR_small.dcm") + "' " + split));
    // Done step by step instead of through Source(), because the frame table has to be altered
    // between describing the object and creating the source.
    const auto object = m_store.Add(split);
    ASSERT_TRUE(object);
    auto input = qvtest::DescribeStoredObject(*object);
    ASSERT_TRUE(input);
    // Makes sure that the frame takes the path for several items. With a single item the shortened
    // length would test something else.
    ASSERT_EQ(input->description.multiItem, 1);
    ASSERT_GT(input->pixelData->m_fragments.size(), 3u) << "several items";
    // The run ends 100 bytes early: its last item header claims bytes the frame does not hold.
    input->frameTable.at(0).length -= 100;
    const auto source = qvtest::CreateSource(*object, *input);
    ASSERT_TRUE(source);
    const FrameData frame = source->GetFrame(0);
    // Broken data still gives a valid frame of full size, not a missing one.
    ASSERT_TRUE(frame.IsValid());
    // Every lent byte is zero, although this image is signed. This differs from a short
    // uncompressed frame, whose missing samples are stored zeros and go through the conversion.
    EXPECT_EQ(FrameBytes(frame, 8192), std::vector<std::uint8_t>(8192, 0));
}

// A PALETTE COLOR image with the hot iron palette and the given indices.
bool WritePaletteImage(const std::string& path, int columns, int rows, int bits, const std::vector<std::uint8_t>& indices)
{
    DcmFileFormat palette;
    if (palette.loadFile((std::string(QV_PYDICOM_PALETTES) + "/hotiron.dcm").c_str()).bad())
        return false;
    DcmDataset& source = *palette.getDataset();
    // bits serves as both allocated and stored bits. The lambda borrows the palette's data set by
    // reference, which is sound because WriteImage calls it before returning.
    return WriteImage(path, columns, rows, bits, bits, bits - 1, 0, "PALETTE COLOR", indices, [&](DcmDataset& d) {
        for (const DcmTagKey& key :
             {DCM_RedPaletteColorLookupTableDescriptor, DCM_GreenPaletteColorLookupTableDescriptor,
              DCM_BluePaletteColorLookupTableDescriptor, DCM_RedPaletteColorLookupTableData,
              DCM_GreenPaletteColorLookupTableData, DCM_BluePaletteColorLookupTableData}) {
            DcmElement* element = nullptr;
            // The element found still belongs to the palette file, and insert takes ownership of
            // what it is given. Without the clone, both data sets would delete the same element.
            if (source.findAndGetElement(key, element).good())
                d.insert(static_cast<DcmElement*>(element->clone()), true);
        }
    });
}

// Renders palette images, native and compressed, and compares them with DCMTK's rendering of the
// native file. The odd width forces a padding byte into each row, so a mix-up of row length and
// stride shows.
TEST_F(StoredSource, PaletteColourImagesShowThePalettesColoursInPaddedRows)
{
    constexpr int kColumns = 17;  // 51 bytes of colour per row, padded to 52
    constexpr int kRows = 64;  // over 1 KiB of indices, which the store leaves in the object file
    struct Case {
        const char* what;
        int bits;
        const char* tool;  // empty: native
    };
    const Case cases[] = {
        {"8-bit native", 8, ""},       {"16-bit native", 16, ""},       {"8-bit RLE", 8, "dcmcrle"},
        {"16-bit RLE", 16, "dcmcrle"}, {"8-bit JPEG-LS", 8, "dcmcjpls"}, {"16-bit JPEG-LS", 16, "dcmcjpls"},
    };
    int serial = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<std::uint8_t> indices;
        for (int y = 0; y < kRows; ++y) {
            for (int x = 0; x < kColumns; ++x) {
                // 16-bit indices reach beyond the palette's 256 entries: those show its last.
                const unsigned value = c.bits == 8 ? unsigned(x * 15 + y * 3) & 0xFF : unsigned((x + kColumns * y) * 3) % 700;
                // Low byte first, as in the little-endian file. For 16 bits the last pixel has
                // index 461, written as 205 and 1, which lies beyond the palette's 256 entries.
                indices.push_back(std::uint8_t(value));
                if (c.bits == 16)
                    indices.push_back(std::uint8_t(value >> 8));
            }
        }
        // The serial number rises here, once for each case, and the encoded file below reuses it,
        // so the names in the store do not clash.
        const std::string native = m_store.File("palette" + std::to_string(++serial) + ".dcm");
        ASSERT_TRUE(WritePaletteImage(native, kColumns, kRows, c.bits, indices));
        std::string path = native;
        if (*c.tool != '\0') {
            path = m_store.File("palette" + std::to_string(serial) + "_encoded.dcm");
            ASSERT_TRUE(RunTool(std::string(c.tool) + " " + native + " " + path));
        }
        const auto source = Source(path);
        ASSERT_TRUE(source);
        const auto& g = source->geometry;
        // 17 pixels of 3 bytes make 51, rounded up to a multiple of 4.
        EXPECT_EQ(g.rowStride, 52u);
        EXPECT_EQ(g.samplesPerPixel, 3);
        EXPECT_EQ(g.photometric, 2);

        // Opened from the native file even for the compressed cases, so an error in decoding
        // cannot enter the expected colours. The object owns the buffer that getOutputData returns
        // and has to outlive the loops below.
        DicomImage toolkit(native.c_str());
        ASSERT_EQ(toolkit.getStatus(), EIS_Normal);
        const auto* rgb = static_cast<const std::uint8_t*>(toolkit.getOutputData(8));
        ASSERT_NE(rgb, nullptr);
        const FrameData frame = source->GetFrame(0);
        ASSERT_TRUE(frame.IsValid());
        const auto* pixels = static_cast<const std::uint8_t*>(frame.pixels);
        for (int y = 0; y < kRows; ++y) {
            for (int x = 0; x < kColumns; ++x) {
                const std::uint8_t* ours = pixels + std::size_t(y) * 52 + 3 * std::size_t(x);
                // The toolkit's rows follow each other without padding, 51 bytes apart, while the
                // source's are 52 apart. Its samples run red, green, blue and the source's the
                // other way round, hence the index 2 - s. A difference of 1 is accepted.
                const std::uint8_t* theirs = rgb + 3 * (std::size_t(y) * kColumns + std::size_t(x));
                for (int s = 0; s < 3; ++s)
                    ASSERT_NEAR(ours[s], theirs[2 - s], 1) << "pixel " << x << ", " << y << ", sample " << s;
            }
            // Byte 51 is the one padding byte of the row. It must be zero and not hold a leftover
            // or the start of the next row.
            EXPECT_EQ(pixels[std::size_t(y) * 52 + 51], 0) << "padding of row " << y;
        }
    }
}

// Follows the value range through a load: the first request under Waiting gives a provisional
// range, which then stays until ResetStoredRange.
TEST_F(StoredSource, WhileTheObjectIsIncompleteTheRangeIsProvisionalUntilReset)
{
    // The object itself is needed here to change its load status, so the source is built by hand
    // and added to m_sources for TearDown.
    const auto object = m_store.Add(PydicomFile("CT_small.dcm"));
    ASSERT_TRUE(object);
    const auto input = qvtest::DescribeStoredObject(*object);
    ASSERT_TRUE(input);
    const auto source = qvtest::CreateSource(*object, *input);
    ASSERT_TRUE(source);
    m_sources.push_back(source);
    // Has to come before the first request for the range, because that request settles the range
    // that is kept.
    object->SetOnDemandLoadStatus(LocalStudies::OnDemandLoadStatus::Waiting);
    // The description's intercept goes with the stored signed values, as the last range check
    // below uses it with the largest stored sample directly.
    const double slope = input->description.rescaleSlope;
    const double intercept = input->description.rescaleIntercept;
    // Signed 16-bit: the provisional 2^16 lies 2^15 above the offset form's zero.
    EXPECT_DOUBLE_EQ(source->GetMaximumValue(), intercept + slope * 65536.0);
    object->SetOnDemandLoadStatus(LocalStudies::OnDemandLoadStatus::Loaded);
    EXPECT_DOUBLE_EQ(source->GetMaximumValue(), intercept + slope * 65536.0) << "kept until reset";
    // Once the object is loaded, this call is what makes the next request look at the real pixels.
    source->ResetStoredRange();
    auto pixels = qvtest::ReadDicomPixels(PydicomFile("CT_small.dcm"));
    ASSERT_TRUE(pixels);
    const std::int16_t largest = *std::max_element(pixels->signedStored.begin(), pixels->signedStored.end());
    EXPECT_DOUBLE_EQ(source->GetMaximumValue(), intercept + slope * largest) << "scanned from the pixels";

    EXPECT_FALSE(source->IsLoading());
    // A replaced object counts as loading again, although it had been fully loaded before.
    object->SetOnDemandLoadStatus(LocalStudies::OnDemandLoadStatus::Replaced);
    EXPECT_TRUE(source->IsLoading());
}

}

// Compares the described padding with a sample actually lent, instead of with a formula, so the
// test holds the two to the same form whatever that form is.
TEST_F(StoredSource, ThePaddingValueIsDescribedInTheFormTheFramesAreLentIn)
{
    // Two pixels: the padding value, then another value. Whatever the pixel module, the frame's
    // sample at a padding pixel is the padding value the source describes, so that the stages
    // after it find the padding where it is.
    struct Case {
        const char* what;
        int bitsStored;
        int highBit;
        int pixelRepresentation;
        std::int32_t padding; // as the data set gives it
        std::int32_t other;
        std::int32_t limit; // -1: none
    };
    // The values cover both ends of the conversion: an unsigned 0, the top value 4095 of 12
    // unsigned bits, and negative values at both bit depths. The other sample always differs from
    // the padding.
    const Case cases[] = {
        {"unsigned 16 of 16", 16, 15, 0, 0, 1000, -1},
        {"signed 16 of 16", 16, 15, 1, -2000, 40, -1},
        {"signed 16 of 16, with a range limit", 16, 15, 1, -2000, 40, -1024},
        {"signed 12 of 16", 12, 11, 1, -2000, 40, -1},
        {"unsigned 12 of 16", 12, 11, 0, 4095, 40, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const auto stored = [&c](std::int32_t value) {
            // Keeps the low bitsStored bits of the two's complement form. With 12 bits, -2000 is
            // stored as 2096 and the bits above are zero, so the source has to take the sign from
            // bit 11.
            return static_cast<std::uint16_t>(static_cast<std::uint32_t>(value) & ((1u << c.bitsStored) - 1));
        };
        const std::uint16_t samples[] = {stored(c.padding), stored(c.other)};
        std::vector<std::uint8_t> bytes(sizeof(samples));
        std::memcpy(bytes.data(), samples, sizeof(samples));
        // The loop variable is a reference into the array, so the pointer difference is the case's
        // index and gives each file its own name.
        const std::string path = m_store.File(std::string("padding-") + std::to_string(&c - cases) + ".dcm");
        ASSERT_TRUE(WriteImage(path, 2, 1, 16, c.bitsStored, c.highBit, c.pixelRepresentation, "MONOCHROME2", bytes,
                               [&c](DcmDataset& d) {
                                   // The two take the pixels' own representation.
                                   const auto put = [&d, &c](const DcmTagKey& tag, std::int32_t value) {
                                       // The value and the limit must be inserted in the
                                       // representation of the pixels. A negative number put in as
                                       // unsigned would be a different padding.
                                       if (c.pixelRepresentation == 1)
                                           d.putAndInsertSint16(tag, Sint16(value));
                                       else
                                           d.putAndInsertUint16(tag, Uint16(value));
                                   };
                                   put(DCM_PixelPaddingValue, c.padding);
                                   if (c.limit != -1)
                                       put(DCM_PixelPaddingRangeLimit, c.limit);
                               }));
        const auto source = Source(path);
        ASSERT_TRUE(source);
        const FrameData frame = source->GetFrame(0);
        ASSERT_TRUE(frame.IsValid());
        std::uint16_t lent[2] = {};
        std::memcpy(lent, frame.pixels, sizeof(lent));
        // For the signed 16-bit cases, the rule of moving by half the range puts both sides at
        // 30768.
        EXPECT_EQ(source->geometry.paddingValue, std::int32_t{lent[0]});
        // Guards against a source that gives every sample the same value, which would pass the
        // check above.
        EXPECT_NE(source->geometry.paddingValue, std::int32_t{lent[1]});
        if (c.limit == -1) {
            // The marker for no limit must not be moved along with the padding. With 16 signed
            // bits it would turn into 32767 and look like a real limit.
            EXPECT_EQ(source->geometry.paddingRangeLimit, -1);
        } else {
            // The limit moves with the value: the two keep their distance.
            EXPECT_EQ(source->geometry.paddingRangeLimit - source->geometry.paddingValue, c.limit - c.padding);
        }
    }
}
