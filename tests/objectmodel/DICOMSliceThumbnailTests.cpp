// Thumbnails of concrete images over objects of a temporary local store: the size rule, the
// values a thumbnail holds, subtracted kinds from a mask group, and thumbnails already stored.
#include "objectmodel/Slice_C.h"

#include "dicom/DicomThumbnail.h"
#include "imagedata/SubtractionMask.h"
#include "imagedata/SubtractionMasksGroup.h"
#include "objectmodel/Series.h"
#include "settings/Profile.h"
#include "settings/SettingsCache.h"
#include "tests/imagedata/DicomSourceFixture.h"
#include "tests/objectmodel/SigTemporaryConfig.h"
#include "tests/objectmodel/TestFiles.h"

#include <dcmtk/config/osconfig.h>
#include <dcmtk/dcmdata/dctk.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <functional>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace {

using LocalStudies::DicomThumbnail;

// This class by itself is enough for the 128 edge and for averaging, even when the series has no
// modality.
constexpr const char* kDigitalMammographyForPresentation = "1.2.840.10008.5.1.4.1.1.1.2";

// A 16-bit unsigned grey phantom whose values a function of column, row and frame gives.
struct Phantom {
    // The defaults describe an image outside projection radiography, so a test has to choose a
    // class or modality to get the special rules.
    std::string sopClass = UID_SecondaryCaptureImageStorage;
    std::string modality = "OT";
    Uint16 columns = 64;
    Uint16 rows = 64;
    int frames = 1;
    double intercept = 0;
    // Left empty, no padding element is written at all, which differs from a padding value of 0.
    std::optional<Uint16> padding;
    std::function<Uint16(int x, int y, int frame)> value = [](int, int, int) { return Uint16(0); };
};

// The thumbnail's pixels as 16-bit values, row by row.
std::vector<std::uint16_t> Values(const DicomThumbnail& thumbnail)
{
    // Pixels are held as bytes, two for each value, so a 64 x 64 thumbnail of 8192 bytes gives
    // 4096 values.
    std::vector<std::uint16_t> values(thumbnail.Pixels().size() / 2);
    std::memcpy(values.data(), thumbnail.Pixels().data(), values.size() * 2);
    return values;
}

// Tests here share one setting, "ThumbnailsSize", which lies outside the fixture object. It is
// therefore put back to absent both before and after each test, so that no test depends on what
// another one left.
class SliceThumbnails : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_store.IsOpen());
        SetThumbnailsSize(std::nullopt);
    }
    void TearDown() override { SetThumbnailsSize(std::nullopt); }

    // An empty size removes the entry, so that the default applies. A failed assertion returns
    // from this helper alone: the calling test goes on, though it is marked as failed.
    static void SetThumbnailsSize(std::optional<int> size)
    {
        if (size)
            ASSERT_TRUE(Profile::WriteInt(L"Settings", L"ThumbnailsSize", *size));
        else
            Profile::DeleteValue(L"Settings", L"ThumbnailsSize");
        // Settings are read through a cache. Without this reset a size written just now could go
        // unnoticed, and a case would run with the size of the case before it.
        Settings::ResetCache();
    }

    // A copy of a pydicom file with an instance UID of its own, so that each copy is a new object.
    std::string FreshCopy(const std::string& name)
    {
        DcmFileFormat file;
        if (file.loadFile(objectmodeltest::PydicomFile(name).c_str()).bad())
            return {};
        char uid[100];
        // The generator fills the buffer and also returns it, so the same UID can be reused for
        // the meta header in the next statement.
        file.getDataset()->putAndInsertString(DCM_SOPInstanceUID, dcmGenerateUniqueIdentifier(uid, SITE_INSTANCE_UID_ROOT));
        // The meta header repeats the instance UID of the data set; the two must agree for the
        // file to be consistent.
        file.getMetaInfo()->putAndInsertString(DCM_MediaStorageSOPInstanceUID, uid);
        const std::string path = m_store.File("copy" + std::to_string(++m_files) + ".dcm");
        // Saving in the transfer syntax the file was read with leaves the pixel data in its
        // encoding. A failure gives an empty path, which MakeSlice turns into null.
        return file.saveFile(path.c_str(), file.getDataset()->getOriginalXfer()).good() ? path : std::string();
    }

    // Writes the phantom as an uncompressed file and returns its path, or an empty string when
    // saving fails. One buffer serves for the three UIDs in turn, which works because the data set
    // copies each string as it is inserted.
    std::string Write(const Phantom& phantom)
    {
        DcmFileFormat file;
        DcmDataset& d = *file.getDataset();
        char uid[100];
        d.putAndInsertString(DCM_SOPClassUID, phantom.sopClass.c_str());
        d.putAndInsertString(DCM_SOPInstanceUID, dcmGenerateUniqueIdentifier(uid, SITE_INSTANCE_UID_ROOT));
        d.putAndInsertString(DCM_StudyInstanceUID, dcmGenerateUniqueIdentifier(uid, SITE_STUDY_UID_ROOT));
        d.putAndInsertString(DCM_SeriesInstanceUID, dcmGenerateUniqueIdentifier(uid, SITE_SERIES_UID_ROOT));
        d.putAndInsertString(DCM_PatientID, "THUMB-PHANTOM");
        d.putAndInsertString(DCM_Modality, phantom.modality.c_str());
        d.putAndInsertString(DCM_PhotometricInterpretation, "MONOCHROME2");
        d.putAndInsertUint16(DCM_SamplesPerPixel, 1);
        d.putAndInsertUint16(DCM_Rows, phantom.rows);
        d.putAndInsertUint16(DCM_Columns, phantom.columns);
        d.putAndInsertUint16(DCM_BitsAllocated, 16);
        d.putAndInsertUint16(DCM_BitsStored, 16);
        d.putAndInsertUint16(DCM_HighBit, 15);
        d.putAndInsertUint16(DCM_PixelRepresentation, 0);
        // The conversion writes six decimals: -1024 becomes "-1024.000000", 12 characters, within
        // the 16 that a decimal string may have.
        d.putAndInsertString(DCM_RescaleIntercept, std::to_string(phantom.intercept).c_str());
        d.putAndInsertString(DCM_RescaleSlope, "1");
        // A phantom of one frame is written without the element, as an ordinary single-frame
        // object.
        if (phantom.frames > 1)
            d.putAndInsertString(DCM_NumberOfFrames, std::to_string(phantom.frames).c_str());
        if (phantom.padding)
            d.putAndInsertUint16(DCM_PixelPaddingValue, *phantom.padding);
        // The first factor is widened so that the product is computed as size_t. Four frames of 48
        // x 48 need 9216 values.
        std::vector<Uint16> pixels(std::size_t(phantom.columns) * phantom.rows * std::size_t(phantom.frames));
        std::size_t at = 0;
        // The loop order is the layout of the pixel data: columns run fastest, then rows, then
        // frames. Value (x, y, f) lands at (f * rows + y) * columns + x.
        for (int f = 0; f < phantom.frames; ++f)
            for (int y = 0; y < phantom.rows; ++y)
                for (int x = 0; x < phantom.columns; ++x)
                    pixels[at++] = phantom.value(x, y, f);
        d.putAndInsertUint16Array(DCM_PixelData, pixels.data(), static_cast<unsigned long>(pixels.size()));
        const std::string path = m_store.File("phantom" + std::to_string(++m_files) + ".dcm");
        return file.saveFile(path.c_str(), EXS_LittleEndianExplicit).good() ? path : std::string();
    }

    // The image over a filed object with the frame source the importer gives it; null when a
    // step fails.
    utility::intrusive_ptr<Slice_C> MakeSlice(const std::string& path, const std::string& seriesModality = "",
                                              const std::function<void(qvtest::DicomSourceInput&)>& adjust = {})
    {
        // An empty path is how FreshCopy and Write report failure, so their results can be passed
        // straight in and the test needs one check, on the slice.
        if (path.empty())
            return nullptr;
        const auto object = m_store.Add(path);
        if (!object)
            return nullptr;
        auto input = qvtest::DescribeStoredObject(*object);
        if (!input)
            return nullptr;
        // The change has to come before the source is created, since the source is built from this
        // description.
        if (adjust)
            adjust(*input);
        const auto source = qvtest::CreateSource(*object, *input);
        if (!source)
            return nullptr;
        utility::intrusive_ptr<odm::Series> series(new odm::Series());
        // The series modality is set apart from the Modality element in the file. A test can thus
        // leave it empty and let the SOP class decide alone.
        series->SetModality(seriesModality);
        auto slice = Slice_C::Create(object, series);
        slice->SetFrameSource(source);
        return slice;
    }

    // Members are built in this order and destroyed in reverse, so the configuration folder is
    // there before the store opens and goes after it.
    qvtest::TemporaryConfigFolder m_config;
    qvtest::TemporaryStore m_store;
    qvtest::SourceBudgets m_budgets;
    // Numbers the files of both FreshCopy and Write, so that no two files of a test get the same
    // name.
    int m_files = 0;
};

TEST_F(SliceThumbnails, EdgeLengthFollowsClassModalityAndSetting)
{
    enum class Image { Ct, MammographyClass, MgSeries };
    struct Case {
        const char* name;
        // The expected length of both sides: the images used are square, so neither side is
        // shortened to keep the proportions.
        Image image;
        std::optional<int> setting;
        std::int32_t edge;
    };
    // "ThumbnailsSize" reads as 64 when absent and is clamped to 32..128: above 64 every image
    // gets 128; otherwise projection radiography 128 and anything else 64.
    const Case cases[] = {
        {"CT, default", Image::Ct, std::nullopt, 64},
        {"mammography class, default", Image::MammographyClass, std::nullopt, 128},
        {"MG series, default", Image::MgSeries, std::nullopt, 128},
        {"CT, 100", Image::Ct, 100, 128},
        {"mammography class, 100", Image::MammographyClass, 100, 128},
        {"CT, 300 reads as 128", Image::Ct, 300, 128},
        {"CT, 10 reads as 32", Image::Ct, 10, 64},
        {"MG series, 10 reads as 32", Image::MgSeries, 10, 128},
        {"CT, 64", Image::Ct, 64, 64},
        {"CT, 65", Image::Ct, 65, 128},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The setting has to be in place before EnsureThumbnails runs, as the edge length is
        // chosen there.
        SetThumbnailsSize(c.setting);
        Phantom phantom;
        phantom.columns = phantom.rows = 256;
        phantom.value = [](int x, int y, int) { return Uint16(x + y); };
        utility::intrusive_ptr<Slice_C> slice;
        // The two mammography cases separate the conditions. One has the class and an empty series
        // modality; the other keeps the secondary capture class and has "MG" on the series. Either
        // one alone must lead to 128.
        switch (c.image) {
        case Image::Ct:
            slice = MakeSlice(FreshCopy("CT_small.dcm"), "CT");
            break;
        case Image::MammographyClass:
            phantom.sopClass = kDigitalMammographyForPresentation;
            phantom.modality = "MG";
            slice = MakeSlice(Write(phantom), "");
            break;
        case Image::MgSeries:
            phantom.modality = "MG";
            slice = MakeSlice(Write(phantom), "MG");
            break;
        }
        ASSERT_TRUE(slice);
        slice->EnsureThumbnails(0);
        const auto object = slice->GetDicomObject();
        const auto thumbnail = object->FindThumbnail(0, DicomThumbnail::kPlain);
        ASSERT_TRUE(thumbnail);
        EXPECT_EQ(thumbnail->width, c.edge);
        EXPECT_EQ(thumbnail->height, c.edge);
        EXPECT_EQ(thumbnail->bitsPerPixel, 16);
        // Without a mask group only the plain kind is made.
        EXPECT_EQ(object->GetThumbnailCount(), 1u);
    }
}

// Reducing 100 to 64 is not a whole-number ratio, so source and target pixels do not line up. A
// constant image must still come through without any change, at the borders too.
TEST_F(SliceThumbnails, ConstantPhantomGivesAConstantThumbnail)
{
    Phantom phantom;
    phantom.columns = 100;
    phantom.rows = 100;
    phantom.intercept = -1024;
    phantom.value = [](int, int, int) { return Uint16(1000); };
    const auto slice = MakeSlice(Write(phantom), "CT");
    ASSERT_TRUE(slice);
    const auto thumbnail = slice->BuildThumbnail(0, DicomThumbnail::kPlain, 64, false);
    ASSERT_TRUE(thumbnail);
    EXPECT_EQ(thumbnail->width, 64);
    EXPECT_EQ(thumbnail->height, 64);
    EXPECT_EQ(thumbnail->slope, 1.0);
    // The pixels keep stored values: 1000 stays 1000 and the intercept is not applied. The range
    // below is in modality values instead, 1000 - 1024 = -24.
    for (const std::uint16_t value : Values(*thumbnail))
        ASSERT_EQ(value, 1000);
    // The value range is that of the stored data, in modality values.
    EXPECT_DOUBLE_EQ(thumbnail->smallest, -24.0);
    EXPECT_DOUBLE_EQ(thumbnail->largest, -24.0);
}

TEST_F(SliceThumbnails, RampGivesAMonotonicThumbnail)
{
    Phantom phantom;
    phantom.columns = 128;
    phantom.rows = 32;
    phantom.intercept = -1024;
    phantom.value = [](int x, int, int) { return Uint16(10 * x); };
    const auto slice = MakeSlice(Write(phantom), "CT");
    ASSERT_TRUE(slice);
    const auto thumbnail = slice->BuildThumbnail(0, DicomThumbnail::kPlain, 64, false);
    ASSERT_TRUE(thumbnail);
    // Width-limited: 128 x 32 shrinks to 64 x 16.
    ASSERT_EQ(thumbnail->width, 64);
    ASSERT_EQ(thumbnail->height, 16);
    const std::vector<std::uint16_t> values = Values(*thumbnail);
    for (int y = 0; y < thumbnail->height; ++y) {
        SCOPED_TRACE(y);
        const std::uint16_t* row = values.data() + std::size_t(y) * 64;
        // Two source columns fall on each thumbnail column. The first covers values 0 and 10, the
        // last 1260 and 1270; the bounds leave room for one more source column on either side, so
        // the test does not fix how a pixel is picked.
        EXPECT_LE(row[0], 20);
        EXPECT_GE(row[63], 1250);
        // The comparison is strict, so a column used twice fails as well as one out of order.
        for (int x = 1; x < 64; ++x)
            ASSERT_LT(row[x - 1], row[x]) << "column " << x;
    }
    EXPECT_DOUBLE_EQ(thumbnail->smallest, -1024.0);
    // The last column stores 10 * 127 = 1270, which the thumbnail itself need not contain: the
    // range is taken from the source, not from the reduced pixels.
    EXPECT_DOUBLE_EQ(thumbnail->largest, 1270.0 - 1024.0);
}

TEST_F(SliceThumbnails, ProjectionRadiographyIsSupersampled)
{
    // A one-pixel checkerboard halved: averaged it is mid-grey, picked it stays 0 or 1000.
    struct Case {
        const char* name;
        const char* sopClass;
        std::optional<Uint16> padding;
        bool averaged;
    };
    const Case cases[] = {
        {"mammography", kDigitalMammographyForPresentation, std::nullopt, true},
        {"mammography with padding", kDigitalMammographyForPresentation, Uint16(4000), false},
        {"secondary capture", UID_SecondaryCaptureImageStorage, std::nullopt, false},
    };
    // At this setting each class gets an edge of 128, so all three cases halve 256 exactly and
    // differ just in how they are sampled.
    SetThumbnailsSize(128);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Phantom phantom;
        phantom.sopClass = c.sopClass;
        phantom.columns = phantom.rows = 256;
        // The padding value 4000 occurs in no pixel, as the pattern holds 0 and 1000. Its mere
        // presence in the data set is what turns averaging off.
        phantom.padding = c.padding;
        // Any 2 x 2 block holds two zeros and two values of 1000, so its average is 500, in the
        // middle of the range counted as mid-grey below.
        phantom.value = [](int x, int y, int) { return Uint16((x + y) % 2 == 0 ? 0 : 1000); };
        const auto slice = MakeSlice(Write(phantom), "");
        ASSERT_TRUE(slice);
        slice->EnsureThumbnails(0);
        const auto thumbnail = slice->GetDicomObject()->FindThumbnail(0, DicomThumbnail::kPlain);
        ASSERT_TRUE(thumbnail);
        ASSERT_EQ(thumbnail->width, 128);
        const std::vector<std::uint16_t> values = Values(*thumbnail);
        const auto midGrey = std::count_if(values.begin(), values.end(), [](std::uint16_t v) { return v > 300 && v < 700; });
        // Of 128 x 128 = 16384 values more than 14745 must be mid-grey, which leaves room for
        // other results along the borders. Without averaging not a single one may be.
        if (c.averaged)
            EXPECT_GT(midGrey, static_cast<long>(values.size() * 9 / 10));
        else
            EXPECT_EQ(midGrey, 0);
    }
}

// The slice must have its mask group before EnsureThumbnails is called; with it, one call for a
// frame makes three thumbnails instead of one.
TEST_F(SliceThumbnails, MaskGroupBringsSubtractedKindsForEveryFrame)
{
    constexpr int kFrames = 4;
    Phantom phantom;
    phantom.sopClass = "1.2.840.10008.5.1.4.1.1.12.1";   // X-ray angiography
    phantom.modality = "XA";
    phantom.columns = phantom.rows = 48;
    phantom.frames = kFrames;
    // Each frame adds 100 to a ramp: subtracting frame 1 leaves 100 x (frame - 1) everywhere.
    phantom.value = [](int x, int y, int f) { return Uint16(500 + x + y + 100 * f); };
    const auto slice = MakeSlice(Write(phantom), "XA");
    ASSERT_TRUE(slice);
    auto group = std::make_unique<ImageData::SubtractionMasksGroup>(kFrames);
    for (int f = 0; f < kFrames; ++f) {
        auto mask = std::make_unique<ImageData::SubtractionMask>();
        // Frame numbers inside a mask start at 1, while the frames passed to EnsureThumbnails
        // start at 0. Entry f therefore describes live frame f + 1.
        mask->SetLiveFrame(f + 1);
        ASSERT_TRUE(mask->SetMaskFrames(std::vector<std::int32_t>{1}));
        // The fraction is chosen to tell the conversions apart: cutting it off gives -2, while
        // rounding to nearest or down would give -3.
        mask->SetColumnShift(-2.75);
        group->AddMask(std::move(mask));
    }
    slice->SetSubtractionMasks(std::move(group));

    for (int f = 0; f < kFrames; ++f)
        slice->EnsureThumbnails(f);
    const auto object = slice->GetDicomObject();
    // Four frames with three kinds each make 12.
    EXPECT_EQ(object->GetThumbnailCount(), std::uint32_t(3 * kFrames));
    // Holding references keeps the first thumbnails alive. The pointer comparison at the end would
    // otherwise prove little, as a new thumbnail could be placed at a freed address.
    std::vector<utility::intrusive_ptr<DicomThumbnail>> made;
    for (int f = 0; f < kFrames; ++f) {
        for (const std::int32_t kind :
             {DicomThumbnail::kPlain, DicomThumbnail::kSubtracted, DicomThumbnail::kSubtractedWithBackground}) {
            SCOPED_TRACE("frame " + std::to_string(f) + " kind " + std::to_string(kind));
            const auto thumbnail = object->FindThumbnail(f, kind);
            ASSERT_TRUE(thumbnail);
            made.push_back(thumbnail);
            EXPECT_EQ(thumbnail->kind, kind);
            // The frames are 48 wide, so small images are enlarged to the edge length and not left
            // at their own size.
            EXPECT_EQ(thumbnail->width, 64);
            EXPECT_LE(thumbnail->smallest, thumbnail->largest);
            // A plain thumbnail has no mask, so the fields checked further down apply to the
            // subtracted kinds alone.
            if (kind == DicomThumbnail::kPlain) {
                EXPECT_EQ(thumbnail->maskFrames.size(), 0u);
                continue;
            }
            EXPECT_EQ(thumbnail->liveFrame, f + 1);
            EXPECT_EQ(thumbnail->maskFrames, std::vector<std::int32_t>{1});
            EXPECT_EQ(thumbnail->columnShift, -2);   // towards zero
            EXPECT_EQ(thumbnail->rowShift, 0);
            EXPECT_EQ(thumbnail->maskOperation, 0);
        }
    }
    // A second round adds nothing and keeps the thumbnails made.
    for (int f = 0; f < kFrames; ++f)
        slice->EnsureThumbnails(f);
    EXPECT_EQ(object->GetThumbnailCount(), std::uint32_t(3 * kFrames));
    std::size_t i = 0;
    // The loops repeat the order in which `made` was filled; the running index relies on that.
    for (int f = 0; f < kFrames; ++f)
        for (const std::int32_t kind :
             {DicomThumbnail::kPlain, DicomThumbnail::kSubtracted, DicomThumbnail::kSubtractedWithBackground})
            EXPECT_EQ(object->FindThumbnail(f, kind).get(), made[i++].get());
}

TEST_F(SliceThumbnails, TimeIntervalMaskIsDescribedAsOne)
{
    // The description keeps the operation, so that a view comparing it with its group's entry
    // recognises the thumbnail of a time-interval mask.
    Phantom phantom;
    phantom.frames = 3;
    phantom.value = [](int x, int, int f) { return Uint16(x + 10 * f); };
    const auto slice = MakeSlice(Write(phantom), "XA");
    ASSERT_TRUE(slice);
    auto group = std::make_unique<ImageData::SubtractionMasksGroup>(3);
    auto mask = std::make_unique<ImageData::SubtractionMask>();
    ASSERT_TRUE(mask->SetOperation("TID"));
    mask->SetLiveFrame(3);
    // No mask frame is set here. It follows from the offset: live frame 3 minus 2 gives frame 1,
    // which the description must list.
    mask->SetTidOffset(2);
    mask->SetRowShift(1e12);   // beyond 32 bits
    group->AddMask(std::move(mask));
    slice->SetSubtractionMasks(std::move(group));
    // The 0 selects the first entry of the mask group, not a live frame: the thumbnail made
    // describes live frame 3.
    const auto thumbnail = slice->BuildThumbnail(0, DicomThumbnail::kSubtracted, 64, false);
    ASSERT_TRUE(thumbnail);
    EXPECT_EQ(thumbnail->maskOperation, 1);
    EXPECT_EQ(thumbnail->liveFrame, 3);
    EXPECT_EQ(thumbnail->tidOffset, 2);
    EXPECT_EQ(thumbnail->maskFrames, std::vector<std::int32_t>{1});
    // A shift that does not fit is neither wrapped nor limited to the largest value. It becomes
    // the smallest 32-bit number, although the shift itself is positive.
    EXPECT_EQ(thumbnail->rowShift, std::numeric_limits<std::int32_t>::min());
}

TEST_F(SliceThumbnails, FramesOfAnImageOfOneFrameAreNumberedAsTheObjectsFrames)
{
    // An image made of frame 2 of a three-frame object (as each frame of an enhanced object is):
    // its thumbnail is the object's frame 2, where views look for it.
    Phantom phantom;
    phantom.frames = 3;
    phantom.value = [](int, int, int f) { return Uint16(100 * (f + 1)); };
    const auto slice = MakeSlice(Write(phantom), "CT", [](qvtest::DicomSourceInput& input) {
        // The first frame counts from 0, so 2 is the third frame. Description and frame table are
        // narrowed together, to one frame and one entry.
        input.description.firstFrame = 2;
        input.description.frameCount = 1;
        input.frameTable = {input.frameTable.at(2)};
    });
    ASSERT_TRUE(slice);
    // The slice counts its own frames, so its single frame is 0. The object files the result under
    // 0 + 2.
    slice->EnsureThumbnails(0);
    const auto object = slice->GetDicomObject();
    EXPECT_FALSE(object->FindThumbnail(0, DicomThumbnail::kPlain));
    const auto thumbnail = object->FindThumbnail(2, DicomThumbnail::kPlain);
    ASSERT_TRUE(thumbnail);
    // Frame index 2 was written as 100 * (2 + 1) = 300; a value of 100 would mean that the
    // object's first frame had been read.
    for (const std::uint16_t value : Values(*thumbnail))
        ASSERT_EQ(value, 300);
}

TEST_F(SliceThumbnails, StoredThumbnailsAreLeftAlone)
{
    const auto slice = MakeSlice(FreshCopy("CT_small.dcm"), "CT");
    ASSERT_TRUE(slice);
    const auto object = slice->GetDicomObject();
    const Uint16 pixels[4] = {1, 2, 3, 4};
    utility::intrusive_ptr<DicomThumbnail> stored(new DicomThumbnail(0, 0, 4));
    // A 2 x 2 thumbnail is far from the 64 x 64 that would be made for this image, so the test
    // also shows that a stored size is not checked against the size rule.
    ASSERT_TRUE(stored->Fill(DicomThumbnail::kPlain, 2, 2, 16, 0, 0, 1.0, 1, 4, pixels, 4));
    object->AddThumbnail(0, DicomThumbnail::kPlain, stored);
    slice->EnsureThumbnails(0);
    EXPECT_EQ(object->FindThumbnail(0, DicomThumbnail::kPlain).get(), stored.get());
    EXPECT_EQ(object->GetThumbnailCount(), 1u);
}

TEST_F(SliceThumbnails, FailuresGiveNoThumbnail)
{
    Phantom phantom;
    phantom.frames = 2;
    phantom.value = [](int x, int, int f) { return Uint16(x + f); };
    const auto withMasks = MakeSlice(Write(phantom), "XA");
    const auto withoutMasks = MakeSlice(FreshCopy("CT_small.dcm"), "CT");
    ASSERT_TRUE(withMasks && withoutMasks);
    auto group = std::make_unique<ImageData::SubtractionMasksGroup>(2);
    auto mask = std::make_unique<ImageData::SubtractionMask>();
    // The group's one entry has live frame 2. Asking for index 0 succeeds and index 1 fails,
    // although the object has two frames: subtracted kinds are looked up by entry.
    mask->SetLiveFrame(2);
    ASSERT_TRUE(mask->SetMaskFrames(std::vector<std::int32_t>{1}));
    group->AddMask(std::move(mask));
    withMasks->SetSubtractionMasks(std::move(group));

    struct Case {
        const char* name;
        // Plain pointers are enough, because the two slices above own the images for longer than
        // the table exists.
        Slice_C* slice;
        std::int32_t frame;
        std::int32_t kind;
        bool made;
    };
    const Case cases[] = {
        {"plain", withoutMasks.get(), 0, DicomThumbnail::kPlain, true},
        {"subtracted without a mask group", withoutMasks.get(), 0, DicomThumbnail::kSubtracted, false},
        {"with background without a mask group", withoutMasks.get(), 0, DicomThumbnail::kSubtractedWithBackground, false},
        {"subtracted, entry 0", withMasks.get(), 0, DicomThumbnail::kSubtracted, true},
        {"subtracted, no entry 1", withMasks.get(), 1, DicomThumbnail::kSubtracted, false},
        {"plain of frame 1", withMasks.get(), 1, DicomThumbnail::kPlain, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(bool(c.slice->BuildThumbnail(c.frame, c.kind, 64, false)), c.made);
    }

    // Without a frame source nothing is made, and nothing is handed to the object.
    withoutMasks->ReleaseFrameSource();
    EXPECT_FALSE(withoutMasks->BuildThumbnail(0, DicomThumbnail::kPlain, 64, false));
    withoutMasks->EnsureThumbnails(0);
    // A count of 0 also shows that the successful "plain" case above merely returned its
    // thumbnail: BuildThumbnail does not add to the object, EnsureThumbnails does.
    EXPECT_EQ(withoutMasks->GetDicomObject()->GetThumbnailCount(), 0u);
}

}
