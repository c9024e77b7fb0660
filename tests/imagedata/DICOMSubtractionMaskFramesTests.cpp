#include "imagedata/DICOM.h"
#include "imagedata/SubtractionMask.h"
#include "imagedata/SubtractionMasksGroup.h"
#include "tests/imagedata/DicomSourceFixture.h"

#include "PhantomFrameSource.h"
#include "SubtractionChain.h"

#include <dcmtk/config/osconfig.h>
#include <dcmtk/dcmdata/dcdeftag.h>
#include <dcmtk/dcmdata/dcfilefo.h>

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace {

using ImageData::SubtractionMask;
using ImageData::SubtractionMasksGroup;
using ImageDataTests::Entry;
using ImageDataTests::SampleAt;
using ImageDataTests::SubtractionChain;

constexpr std::int32_t kTenFrames = 10;
constexpr Uint16 kTenFrameRows = 3;
constexpr Uint16 kTenFrameColumns = 4;
// Twelve stored bits: the subtraction's zero level is 2048.
constexpr std::uint32_t kTwelveBitZero = 2048;

// Frame n (1-based) holds 100 × n in every sample.
constexpr std::uint32_t TenFrameValue(std::int32_t number)
{
    return 100u * static_cast<std::uint32_t>(number);
}

// MR_small made a ten-frame, 12-bit unsigned image of 4 × 3 pixels whose frames tell apart.
utility::intrusive_ptr<ImageData::DICOM> TenFrameSource(qvtest::TemporaryStore& store)
{
    DcmFileFormat file;
    const std::string path = std::string(QV_PYDICOM_TEST_FILES) + "/MR_small.dcm";
    if (file.loadFile(path.c_str()).bad())
        return nullptr;
    DcmDataset& data = *file.getDataset();
    delete data.remove(DCM_SmallestImagePixelValue);
    delete data.remove(DCM_LargestImagePixelValue);
    data.putAndInsertUint16(DCM_Rows, kTenFrameRows);
    data.putAndInsertUint16(DCM_Columns, kTenFrameColumns);
    data.putAndInsertUint16(DCM_BitsStored, 12);
    data.putAndInsertUint16(DCM_HighBit, 11);
    data.putAndInsertUint16(DCM_PixelRepresentation, 0);
    data.putAndInsertString(DCM_NumberOfFrames, std::to_string(kTenFrames).c_str());
    std::vector<Uint16> pixels;
    for (std::int32_t number = 1; number <= kTenFrames; ++number)
        pixels.insert(pixels.end(), std::size_t{kTenFrameRows} * kTenFrameColumns,
                      static_cast<Uint16>(TenFrameValue(number)));
    data.putAndInsertUint16Array(DCM_PixelData, pixels.data(), static_cast<unsigned long>(pixels.size()));
    std::string reason;
    auto source = qvtest::SaveAsStoredSource(store, file, "1.2.826.0.1.3680043.8.498.77.1", "ten-frames.dcm", &reason);
    EXPECT_TRUE(source) << reason;
    return source;
}

std::unique_ptr<SubtractionMask> TimeIntervalEntry(std::int32_t live, std::int32_t offset)
{
    auto entry = std::make_unique<SubtractionMask>();
    entry->SetOperation("TID");
    entry->SetLiveFrame(live);
    entry->SetTidOffset(offset);
    return entry;
}

// The ten-frame source in a store of its own.
class DicomSubtractionMaskFrames : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(store.IsOpen());
        source = TenFrameSource(store);
        ASSERT_TRUE(source);
        ASSERT_EQ(source->GetFrameCount(), kTenFrames);
    }

    qvtest::SourceBudgets budgets;
    qvtest::TemporaryStore store;
    utility::intrusive_ptr<ImageData::DICOM> source;
};

// Mask or live frame numbers outside the image name no frame: the selector would lend the first
// frame for them, which no entry chose. Such an entry has no usable mask and shows the black
// frame; numbers at both ends of the image are subtracted as named.
TEST_F(DicomSubtractionMaskFrames, FramesOutsideTheImageGiveTheBlackFrame)
{
    constexpr std::int32_t kLiveFrame = 5;
    const std::uint32_t live = TenFrameValue(kLiveFrame);
    struct Case {
        const char* name;
        std::unique_ptr<SubtractionMask> entry;
        std::uint32_t expected;
    };
    Case cases[] = {
        {"frame 0", Entry(kLiveFrame, {0}), 0},
        {"frame -1", Entry(kLiveFrame, {-1}), 0},
        {"frame 11", Entry(kLiveFrame, {11}), 0},
        {"last frame", Entry(kLiveFrame, {10}), kTwelveBitZero + TenFrameValue(10) - live},
        {"first frame", Entry(kLiveFrame, {1}), kTwelveBitZero + TenFrameValue(1) - live},
        {"averaged inside", Entry(kLiveFrame, {2, 4}),
         kTwelveBitZero + (TenFrameValue(2) + TenFrameValue(4)) / 2 - live},
        {"averaged, last one outside", Entry(kLiveFrame, {2, 11}), 0},
        {"averaged, first one outside", Entry(kLiveFrame, {0, 2}), 0},
        {"time interval, mask frame 1", TimeIntervalEntry(kLiveFrame, 4), kTwelveBitZero + TenFrameValue(1) - live},
        {"time interval, mask frame 0", TimeIntervalEntry(kLiveFrame, 5), 0},
        {"time interval, mask frame -2", TimeIntervalEntry(kLiveFrame, 7), 0},
        {"live frame 0", Entry(0, {1}), 0},
        {"live frame 11", Entry(11, {1}), 0},
        {"live frame 12", Entry(12, {1}), 0},
        {"live frame 10", Entry(10, {1}), kTwelveBitZero + TenFrameValue(1) - TenFrameValue(10)},
    };
    for (Case& c : cases) {
        SCOPED_TRACE(c.name);
        SubtractionMasksGroup group(kTenFrames);
        group.AddMask(std::move(c.entry));
        SubtractionChain chain(source, &group, 0, true);
        ASSERT_EQ(chain.selector->GetSourceFrameCount(), kTenFrames);
        const ImageData::FrameData frame = chain.Output();
        ASSERT_TRUE(frame.IsValid());
        EXPECT_EQ(SampleAt(frame, chain.stage->geometry, 0, 0), c.expected);
        EXPECT_EQ(SampleAt(frame, chain.stage->geometry, kTenFrameRows - 1, kTenFrameColumns - 1), c.expected);
    }
}

// The mask made for one entry is kept for the next entry with the same mask frames; an entry
// whose live frame the image lacks must not reuse it.
TEST_F(DicomSubtractionMaskFrames, ALiveFrameOutsideTheImageIgnoresTheKeptMask)
{
    SubtractionMasksGroup group(kTenFrames);
    group.AddMask(Entry(5, {1}));
    group.AddMask(Entry(11, {1}));
    SubtractionChain chain(source, &group, 0, true);
    const ImageData::FrameData subtracted = chain.Output();
    ASSERT_TRUE(subtracted.IsValid());
    EXPECT_EQ(SampleAt(subtracted, chain.stage->geometry, 0, 0), kTwelveBitZero + TenFrameValue(1) - TenFrameValue(5));

    chain.ShowEntry(1);
    const ImageData::FrameData black = chain.Output();
    ASSERT_TRUE(black.IsValid());
    EXPECT_EQ(SampleAt(black, chain.stage->geometry, 0, 0), 0u);
    EXPECT_EQ(SampleAt(black, chain.stage->geometry, kTenFrameRows - 1, kTenFrameColumns - 1), 0u);
}
}
