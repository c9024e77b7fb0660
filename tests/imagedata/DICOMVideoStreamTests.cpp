// The data stream of video objects: MPEG objects written at test time with the toolkit's
// pixel-sequence API (an empty offset table and items of made-up bytes), filed in a temporary
// local store and given their frame source as the import does.
#include "imagedata/DICOM.h"
#include "imagedata/DICOMDataStream.h"

#include "tests/imagedata/DicomSourceFixture.h"

#include <dcmtk/config/osconfig.h>
#include <dcmtk/dcmdata/dcpixel.h>
#include <dcmtk/dcmdata/dcpixseq.h>
#include <dcmtk/dcmdata/dcpxitem.h>
#include <dcmtk/dcmdata/dctk.h>

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace {

using ImageData::DICOMDataStream;

constexpr std::size_t kItemBytes = 200000; // more than the probed 128 KiB, several pages

std::vector<std::uint8_t> FillerBytes(std::size_t count)
{
    std::vector<std::uint8_t> bytes(count);
    std::uint32_t state = 2463534242u;
    for (auto& byte : bytes) {
        state ^= state << 13;
        state ^= state >> 17;
        state ^= state << 5;
        byte = static_cast<std::uint8_t>(state);
    }
    return bytes;
}

// Filler bytes starting with `head`.
std::vector<std::uint8_t> ItemStartingWith(std::vector<std::uint8_t> head)
{
    std::vector<std::uint8_t> bytes = FillerBytes(kItemBytes);
    std::copy(head.begin(), head.end(), bytes.begin());
    return bytes;
}

// Four junk bytes, then 188-byte packets whose sync bytes are the only 0x47 at packet starts.
std::vector<std::uint8_t> TransportItem()
{
    std::vector<std::uint8_t> bytes = FillerBytes(kItemBytes);
    bytes[0] = 0x00;
    bytes[1] = 0x01;
    bytes[2] = 0x02;
    bytes[3] = 0x03;
    for (std::size_t at = 4; at < bytes.size(); at += 188)
        bytes[at] = 0x47;
    return bytes;
}

// A multi-frame video object under `syntax` whose Pixel Data holds an empty offset table and
// the given items.
bool WriteVideoObject(const std::string& path, E_TransferSyntax syntax, const std::vector<std::vector<std::uint8_t>>& items)
{
    DcmFileFormat file;
    DcmDataset& data = *file.getDataset();
    char uid[100];
    bool ok = data.putAndInsertString(DCM_SOPClassUID, UID_VideoEndoscopicImageStorage).good() &&
              data.putAndInsertString(DCM_SOPInstanceUID, dcmGenerateUniqueIdentifier(uid, SITE_INSTANCE_UID_ROOT)).good() &&
              data.putAndInsertString(DCM_StudyInstanceUID, dcmGenerateUniqueIdentifier(uid, SITE_STUDY_UID_ROOT)).good() &&
              data.putAndInsertString(DCM_SeriesInstanceUID, dcmGenerateUniqueIdentifier(uid, SITE_SERIES_UID_ROOT)).good() &&
              data.putAndInsertString(DCM_PatientID, "VIDEO").good() &&
              data.putAndInsertString(DCM_Modality, "ES").good() &&
              data.putAndInsertUint16(DCM_SamplesPerPixel, 3).good() &&
              data.putAndInsertString(DCM_PhotometricInterpretation, "YBR_PARTIAL_420").good() &&
              data.putAndInsertUint16(DCM_PlanarConfiguration, 0).good() &&
              data.putAndInsertString(DCM_NumberOfFrames, "25").good() &&
              data.putAndInsertUint16(DCM_Rows, 48).good() && data.putAndInsertUint16(DCM_Columns, 64).good() &&
              data.putAndInsertUint16(DCM_BitsAllocated, 8).good() &&
              data.putAndInsertUint16(DCM_BitsStored, 8).good() && data.putAndInsertUint16(DCM_HighBit, 7).good() &&
              data.putAndInsertUint16(DCM_PixelRepresentation, 0).good();
    if (!ok)
        return false;
    auto* pixelData = new DcmPixelData(DCM_PixelData);
    auto* sequence = new DcmPixelSequence(DCM_PixelSequenceTag);
    sequence->insert(new DcmPixelItem(DcmTag(DCM_Item, EVR_OB)));
    for (const auto& bytes : items) {
        auto* item = new DcmPixelItem(DcmTag(DCM_Item, EVR_OB));
        if (item->putUint8Array(bytes.data(), static_cast<Uint32>(bytes.size())).bad()) {
            delete item;
            delete sequence;
            delete pixelData;
            return false;
        }
        sequence->insert(item);
    }
    pixelData->putOriginalRepresentation(syntax, nullptr, sequence);
    if (data.insert(pixelData).bad()) {
        delete pixelData;
        return false;
    }
    return file.saveFile(path.c_str(), syntax).good();
}

struct VideoStreamFixture : ::testing::Test {
    // The object filed in the store with its source, as the import builds it.
    struct Stored {
        utility::intrusive_ptr<LocalStudies::DicomObject> object;
        std::optional<qvtest::DicomSourceInput> input;
        utility::intrusive_ptr<ImageData::DICOM> source;
    };

    Stored Store(const std::string& name, E_TransferSyntax syntax, const std::vector<std::vector<std::uint8_t>>& items)
    {
        Stored stored;
        const std::string path = store.File(name);
        if (!WriteVideoObject(path, syntax, items)) {
            ADD_FAILURE() << "cannot write " << path;
            return stored;
        }
        stored.object = store.Add(path);
        if (!stored.object) {
            ADD_FAILURE() << "cannot store " << path;
            return stored;
        }
        std::string reason;
        stored.input = qvtest::DescribeStoredObject(*stored.object, &reason);
        if (stored.input)
            stored.source = qvtest::CreateSource(*stored.object, *stored.input);
        return stored;
    }

    // Reads the stream from its position to the end in blocks of `block` bytes; evicts the
    // source after every block when `evict` is set.
    static std::vector<std::uint8_t> ReadToEnd(DICOMDataStream& stream, DWORD block, ImageData::DICOM* evict = nullptr)
    {
        std::vector<std::uint8_t> all;
        std::vector<std::uint8_t> buffer(block);
        for (;;) {
            DWORD read = 0;
            if (stream.Read(buffer.data(), block, FALSE, &read) != S_OK) {
                ADD_FAILURE() << "read failed after " << all.size() << " bytes";
                break;
            }
            if (read == 0)
                break;
            all.insert(all.end(), buffer.begin(), buffer.begin() + read);
            if (evict != nullptr)
                evict->Release();
        }
        return all;
    }

    qvtest::SourceBudgets budgets;
    qvtest::TemporaryStore store;
};

TEST_F(VideoStreamFixture, StreamKindAndStartFollowTheFirstBytes)
{
    ASSERT_TRUE(store.IsOpen());
    struct Case {
        const char* name;
        E_TransferSyntax syntax;
        std::vector<std::uint8_t> item;
        GUID subtype;
        std::uint32_t skip;
    };
    const Case cases[] = {
        {"mpeg2-transport.dcm", EXS_MPEG2MainProfileAtMainLevel, TransportItem(), MEDIASUBTYPE_MPEG2_TRANSPORT, 4},
        {"mpeg2-program.dcm", EXS_MPEG2MainProfileAtMainLevel, ItemStartingWith({0x00, 0x00, 0x01, 0xBA}),
         MEDIASUBTYPE_MPEG2_PROGRAM, 0},
        {"mpeg2-video.dcm", EXS_MPEG2MainProfileAtHighLevel, ItemStartingWith({0x00, 0x00, 0x01, 0xB3}),
         MEDIASUBTYPE_MPEG2_VIDEO, 0},
        // MPEG-4 streams are left to the player to recognise, whatever their bytes.
        {"mpeg4-transport.dcm", EXS_MPEG4HighProfileLevel4_1, TransportItem(), kGenericStreamSubtype, 0},
        {"mpeg4-program.dcm", EXS_MPEG4BDcompatibleHighProfileLevel4_1, ItemStartingWith({0x00, 0x00, 0x01, 0xBA}),
         kGenericStreamSubtype, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Stored stored = Store(c.name, c.syntax, {c.item});
        ASSERT_TRUE(stored.source);
        ASSERT_EQ(stored.input->pixelData->m_fragments.size(), 2u);
        const DicomServices::DicomFragment item = stored.input->pixelData->Fragment(1);
        ASSERT_EQ(item.length, c.item.size());

        const auto stream = stored.source->GetDataStream();
        ASSERT_TRUE(stream);
        EXPECT_TRUE(stream->MediaType().majortype == MEDIATYPE_Stream);
        EXPECT_TRUE(stream->MediaType().subtype == c.subtype);
        EXPECT_EQ(stream->BaseOffset(), item.offset + c.skip);
        EXPECT_EQ(stream->Size(), static_cast<LONGLONG>(item.length - c.skip));
        // The source keeps its stream and hands out the same one.
        EXPECT_EQ(stored.source->GetDataStream(), stream);

        const std::vector<std::uint8_t> expected(c.item.begin() + c.skip, c.item.end());
        EXPECT_EQ(ReadToEnd(*stream, 40000), expected);
    }
}

TEST_F(VideoStreamFixture, VideoInSeveralItemsHasNoStream)
{
    ASSERT_TRUE(store.IsOpen());
    const std::string path = store.File("two-items.dcm");
    const std::vector<std::uint8_t> program = ItemStartingWith({0x00, 0x00, 0x01, 0xBA});
    ASSERT_TRUE(WriteVideoObject(path, EXS_MPEG2MainProfileAtMainLevel, {program, program}));
    const auto object = store.Add(path);
    ASSERT_TRUE(object);
    std::string reason;
    EXPECT_FALSE(qvtest::DescribeStoredObject(*object, &reason)); // the import drops such an image

    // A source made anyway, with the three value ranges as its video bytes.
    const auto ranges = object->GetElementData({0x7FE0, 0x0010});
    ASSERT_TRUE(ranges);
    ASSERT_EQ(ranges->m_fragments.size(), 3u);
    ImageData::DicomPixelDescription description;
    description.columns = 64;
    description.rows = 48;
    description.samplesPerPixel = 3;
    description.rowStride = 3 * 64;
    description.photometric = 3;
    description.encodingKind = 4;
    description.frameCount = 25;
    const ImageData::DicomFrameTableEntry entry{ranges->Fragment(1).offset, ranges->Fragment(1).length};
    const auto source = ImageData::DICOM::Create(object, ranges, description, &entry, 1, nullptr, false);
    ASSERT_TRUE(source);
    source->SetVideoRanges(ranges, false);
    EXPECT_FALSE(source->GetDataStream());

    // The ranges are replaced: offset table and the first item alone make a stream.
    const auto first = utility::intrusive_ptr<LocalStudies::ElementValueLocation>(new LocalStudies::ElementValueLocation());
    first->m_tag = ranges->m_tag;
    first->m_unit = ranges->m_unit;
    first->m_fragments = {ranges->Fragment(0), ranges->Fragment(1)};
    source->SetVideoRanges(first, false);
    const auto stream = source->GetDataStream();
    ASSERT_TRUE(stream);
    EXPECT_TRUE(stream->MediaType().subtype == MEDIASUBTYPE_MPEG2_PROGRAM);
    EXPECT_EQ(ReadToEnd(*stream, 65536), program);
}

TEST_F(VideoStreamFixture, ReadsGoOnInOrderAcrossEvictionsAndPositions)
{
    ASSERT_TRUE(store.IsOpen());
    const std::vector<std::uint8_t> item = ItemStartingWith({0x00, 0x00, 0x01, 0xB3});
    Stored stored = Store("evicted.dcm", EXS_MPEG2MainProfileAtMainLevel, {item});
    ASSERT_TRUE(stored.source);
    const auto stream = stored.source->GetDataStream();
    ASSERT_TRUE(stream);

    // Blocks that straddle page boundaries, the source evicted between every two of them.
    EXPECT_EQ(ReadToEnd(*stream, 30001, stored.source.get()), item);

    const auto size = static_cast<LONGLONG>(item.size());
    EXPECT_EQ(stream->SetPointer(size), S_OK);
    EXPECT_EQ(stream->SetPointer(size + 1), S_FALSE);
    ASSERT_EQ(stream->SetPointer(65530), S_OK);
    std::vector<std::uint8_t> buffer(20);
    DWORD read = 0;
    ASSERT_EQ(stream->Read(buffer.data(), 20, FALSE, &read), S_OK);
    EXPECT_EQ(buffer, std::vector<std::uint8_t>(item.begin() + 65530, item.begin() + 65550));

    // The player's reader may let go after the source is gone: the stream still reads.
    stored.source = nullptr;
    ASSERT_EQ(stream->SetPointer(100000), S_OK);
    ASSERT_EQ(stream->Read(buffer.data(), 20, FALSE, &read), S_OK);
    EXPECT_EQ(buffer, std::vector<std::uint8_t>(item.begin() + 100000, item.begin() + 100020));
}

TEST_F(VideoStreamFixture, OnlyVideoObjectsHaveAStream)
{
    ASSERT_TRUE(store.IsOpen());
    std::string reason;
    const auto source = qvtest::MakeStoredSource(store, std::string(QV_PYDICOM_TEST_FILES) + "/MR_small.dcm", &reason);
    ASSERT_TRUE(source) << reason;
    // Even given value ranges of the right shape, a native image is not played.
    const auto ranges = utility::intrusive_ptr<LocalStudies::ElementValueLocation>(new LocalStudies::ElementValueLocation());
    ranges->m_fragments = {{0, 0}, {0, 128}};
    source->SetVideoRanges(ranges, false);
    EXPECT_FALSE(source->GetDataStream());
}

}
