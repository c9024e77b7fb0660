// The load status of an image over an object of a temporary local store that is loaded on
// demand: the image counts as loaded once its frame, its overlay plane and its VOI LUT are
// present, whatever else of the object is still to come.
#include "TestFiles.h"
#include "TestImage.h"

#include "core/events/AllertableWait.h"
#include "core/events/handler_pack.h"
#include "imagedata/VoiLutData.h"
#include "objectmodel/COverlayForEmbeddedImages.h"
#include "objectmodel/Image.h"
#include "objectmodel/OverlayPlane.h"
#include "objectmodel/Series.h"
#include "tests/imagedata/DicomSourceFixture.h"

#include <dcmtk/config/osconfig.h>
#include <dcmtk/dcmdata/dctk.h>

#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

using LocalStudies::ByteRangeRecord;
using LocalStudies::OnDemandLoadStatus;
using objectmodeltest::PydicomFile;
using qvtest::TestImage;

namespace {

constexpr std::uint16_t kOverlayGroup = 0x6000;
constexpr std::uint16_t kOverlaySize = 128;    // 128 x 128 bits: 2 KiB, left in the object file
constexpr std::uint16_t kLutEntries = 2048;    // 4 KiB of LUT Data, left in the object file

// MR_small (64 x 64, 16 bits) with an overlay plane and a VOI LUT whose values are large enough
// for the store to leave them in the object file.
bool WriteTestFile(const std::string& path)
{
    DcmFileFormat file;
    if (file.loadFile(PydicomFile("MR_small.dcm").c_str()).bad())
        return false;
    DcmDataset& data = *file.getDataset();
    data.putAndInsertUint16(DcmTagKey(kOverlayGroup, 0x0010), kOverlaySize);
    data.putAndInsertUint16(DcmTagKey(kOverlayGroup, 0x0011), kOverlaySize);
    data.putAndInsertString(DcmTagKey(kOverlayGroup, 0x0040), "G");
    const Sint16 origin[2] = {1, 1};
    data.putAndInsertSint16Array(DcmTagKey(kOverlayGroup, 0x0050), origin, 2);
    data.putAndInsertUint16(DcmTagKey(kOverlayGroup, 0x0100), 1);
    data.putAndInsertUint16(DcmTagKey(kOverlayGroup, 0x0102), 0);
    // One bit per overlay pixel, packed into 16-bit words: 128 x 128 / 16 = 1024 words, or 2048
    // bytes. 0x8001 sets the lowest and highest bit of each word.
    std::vector<Uint16> bits(kOverlaySize * kOverlaySize / 16, 0x8001);
    data.putAndInsertUint16Array(DcmTag(kOverlayGroup, 0x3000, EVR_OW), bits.data(), bits.size());

    DcmItem* lut = nullptr;
    // Item number -2 asks DCMTK to append a new item, creating the sequence if it is missing.
    if (data.findOrCreateSequenceItem(DCM_VOILUTSequence, lut, -2).bad() || lut == nullptr)
        return false;
    // Number of entries, first stored value mapped, bits per entry: the 2048 entries cover inputs
    // 0 to 2047.
    const Uint16 descriptor[3] = {kLutEntries, 0, 16};
    lut->putAndInsertUint16Array(DcmTag(DCM_LUTDescriptor, EVR_US), descriptor, 3);
    std::vector<Uint16> entries(kLutEntries);
    // A linear ramp that stays within 16 bits: the last entry is 2047 * 32 = 65504.
    for (std::size_t i = 0; i < entries.size(); ++i)
        entries[i] = static_cast<Uint16>(i * 32);
    lut->putAndInsertUint16Array(DcmTag(DCM_LUTData, EVR_OW), entries.data(), entries.size());
    return file.saveFile(path.c_str(), EXS_LittleEndianExplicit).good();
}

// An image over a stored object as the import makes it, with the three byte ranges it needs.
struct StoredImage {
    utility::intrusive_ptr<LocalStudies::DicomObject> object;
    utility::intrusive_ptr<TestImage> image;
    // The tests pass these ranges to AddLoadedRange to play the part of a loader, and compare them
    // with the image's missing ranges.
    ByteRangeRecord frame;
    ByteRangeRecord overlay;
    ByteRangeRecord lut;
};

// Expects object and image to be set. A failed ASSERT returns from this helper but not from the
// calling test, so the tests look at HasFatalFailure afterwards.
void AddLutPreset(StoredImage& out)
{
    // The path leads to LUT Data (0028,3006) in item 0 of the VOI LUT Sequence (0028,3010). The
    // same handle supplies the offset and length recorded in out.lut.
    const auto lutData = out.object->GetElementData({0x0028, 0x3006}, {{{0x0028, 0x3010}, 0}});
    ASSERT_TRUE(lutData) << "the LUT Data stays in the object file";
    const auto dataset = out.object->GetDataset(true);
    ASSERT_TRUE(dataset);
    DcmItem* item = nullptr;
    ASSERT_TRUE(dataset->GetDcmDataset()->findAndGetSequenceItem(DCM_VOILUTSequence, item, 0).good());
    ImageData::WindowLevelPreset preset;
    preset.shape = ImageData::WindowLevelPreset::kShapeData;
    preset.voiLutData = ImageDataLut::VoiLutData::CreateFromItem(out.object, lutData, *item, {}, "stored");
    ASSERT_TRUE(preset.voiLutData);
    out.image->AddWindowLevelPreset(preset);
    out.lut = {lutData->Fragment(0).offset, lutData->Fragment(0).offset, lutData->Fragment(0).length};
}

// Builds the parts in dependency order: the stored object, its frame source, the image over both,
// then the overlay plane and the preset, which are added to the image. With withLutPreset false,
// out.lut keeps its initial value until a test calls AddLutPreset itself.
void MakeStoredImage(qvtest::TemporaryStore& store, const std::string& path, StoredImage& out,
                     bool withLutPreset = true)
{
    out.object = store.Add(path);
    ASSERT_TRUE(out.object);
    const auto input = qvtest::DescribeStoredObject(*out.object);
    ASSERT_TRUE(input);
    const auto source = qvtest::CreateSource(*out.object, *input);
    ASSERT_TRUE(source);
    const auto frames = source->GetFrameByteRanges();
    ASSERT_EQ(frames.size(), 1u);
    out.frame = frames[0];

    out.image = TestImage::Make(out.object);
    EXPECT_EQ(out.image->GetSopClassUid(), "1.2.840.10008.5.1.4.1.1.4") << "MR Image Storage, read from the object";
    out.image->SetFrameSource(source);

    odm::OverlayPlane plane;
    plane.group = kOverlayGroup;
    plane.rows = plane.columns = kOverlaySize;
    plane.hasRows = plane.hasColumns = plane.hasOrigin = true;
    plane.originRow = plane.originColumn = 1;
    // The element handle gives the place of the bits in the object file. The plane and out.overlay
    // take the same offset and length, so the range a test delivers is the one the plane needs.
    plane.dataElement = out.object->GetElementData({kOverlayGroup, 0x3000});
    ASSERT_TRUE(plane.dataElement) << "the overlay bits stay in the object file";
    plane.dataOffset = plane.dataElement->Fragment(0).offset;
    plane.dataLength = plane.dataElement->Fragment(0).length;
    out.image->GetEmbeddedOverlays()->AddPlane(plane);
    out.overlay = {plane.dataOffset, plane.dataOffset, plane.dataLength};

    if (withLutPreset)
        AddLutPreset(out);
}

}

// Each round withholds one of the three parts until last, so a status that ignored one of them
// would turn 0 too early in that part's round.
TEST(DICOMImageLoadState, AnImageIsLoadedOnceItsFrameOverlayAndLutArePresentWhileItsObjectStillLoads)
{
    qvtest::TemporaryStore store;
    ASSERT_TRUE(store.IsOpen());
    const std::string path = store.File("overlay-and-lut.dcm");
    ASSERT_TRUE(WriteTestFile(path));

    // The values index parts[] below, so both must keep the order frame, overlay, LUT.
    enum Part { Frame, Overlay, Lut };
    const Part lastParts[] = {Frame, Overlay, Lut};
    for (Part last : lastParts) {
        SCOPED_TRACE(last == Frame ? "frame last" : last == Overlay ? "overlay last" : "LUT last");
        StoredImage stored;
        MakeStoredImage(store, path, stored);
        if (HasFatalFailure())
            return;
        stored.object->SetOnDemandLoadStatus(OnDemandLoadStatus::Waiting);
        EXPECT_EQ(stored.image->GetOnDemandLoadStatus(), 1) << "nothing delivered";

        // The file's preamble and header: needed by no part of the image.
        stored.object->AddLoadedRange({0, 0, 132});
        const ByteRangeRecord parts[3] = {stored.frame, stored.overlay, stored.lut};
        for (int part = 0; part < 3; ++part) {
            if (part != last)
                stored.object->AddLoadedRange(parts[part]);
        }
        EXPECT_EQ(stored.image->GetOnDemandLoadStatus(), 1);
        {
            // GetMissingRanges is read under the image's lock; the block releases it before the
            // last range is added.
            std::lock_guard guard(stored.image->GetLock());
            EXPECT_EQ(stored.image->GetMissingRanges(), std::vector<ByteRangeRecord>{parts[last]});
        }
        stored.object->AddLoadedRange(parts[last]);
        EXPECT_EQ(stored.image->GetOnDemandLoadStatus(), 0);
        // The object itself is still waiting, so the 0 above comes from the image's own ranges and
        // not from a finished object.
        EXPECT_EQ(stored.object->GetOnDemandLoadStatus(), OnDemandLoadStatus::Waiting);
    }
}

// Asks for the status once before the preset exists, so an image that kept its first list of
// missing ranges would go on answering 0.
TEST(DICOMImageLoadState, APresetAddedAfterTheFirstQuestionBringsItsLutIntoTheMissingRanges)
{
    qvtest::TemporaryStore store;
    ASSERT_TRUE(store.IsOpen());
    const std::string path = store.File("late-lut.dcm");
    ASSERT_TRUE(WriteTestFile(path));
    StoredImage stored;
    MakeStoredImage(store, path, stored, false);
    if (HasFatalFailure())
        return;
    stored.object->SetOnDemandLoadStatus(OnDemandLoadStatus::Waiting);
    stored.object->AddLoadedRange(stored.frame);
    stored.object->AddLoadedRange(stored.overlay);
    // The file holds a LUT, but no preset refers to it yet, so frame and overlay suffice.
    EXPECT_EQ(stored.image->GetOnDemandLoadStatus(), 0);

    // The loaded ranges stay as they were: only the new preset's table is missing.
    AddLutPreset(stored);
    if (HasFatalFailure())
        return;
    EXPECT_EQ(stored.image->GetOnDemandLoadStatus(), 1);
    stored.object->AddLoadedRange(stored.lut);
    EXPECT_EQ(stored.image->GetOnDemandLoadStatus(), 0);
}

TEST(DICOMImageLoadState, TheStoredObjectsStatusChangeOnALoaderThreadReachesTheSeriesHere)
{
    qvtest::TemporaryStore store;
    ASSERT_TRUE(store.IsOpen());
    const auto object = store.Add(PydicomFile("CT_small.dcm"));
    ASSERT_TRUE(object);
    const utility::intrusive_ptr<odm::Series> series(new odm::Series());
    const auto image = TestImage::Make(object, series);

    // Filled by the handler without a lock, which holds only while the handler runs on this
    // thread; the thread id is recorded to check just that.
    std::vector<std::pair<DWORD, odm::Image*>> seen;
    events::handler_pack listener;
    listener.Connect(series.get(), series->OnDemandLoadStatusChanged, [&](utility::intrusive_ptr<odm::Image> reported) {
        seen.emplace_back(GetCurrentThreadId(), reported.get());
    });

    // This thread keeps serving its queued calls while the loader thread emits.
    std::atomic<bool> emitted{false};
    const utility::intrusive_ptr<events::detail::_AllertableWait> wait(
        new events::detail::_AllertableWait([&] { return emitted.load(); }));
    std::thread loader([&] {
        object->SetOnDemandLoadStatus(OnDemandLoadStatus::Waiting);
        // Set after the status change returns and before Wake, so the woken thread finds the
        // condition true and the emission already made.
        emitted = true;
        wait->Wake();
    });
    // Waiting comes before join because a thread blocked in join would serve no queued calls, and
    // the handler could not run here.
    wait->Wait();
    loader.join();
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].first, GetCurrentThreadId());
    EXPECT_EQ(seen[0].second, image.get());
    listener.UnsubscribeAll();
}
