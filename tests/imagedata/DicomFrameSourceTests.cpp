// The DICOM frame source over phantoms served from memory: output geometry and rescale, the
// lent and decoded paths, the caches, eviction, the stored-range scans and palette expansion.
#include "imagedata/DICOM.h"
#include "imagedata/ReleaseDataFragment.h"

#include "DicomSourceFixture.h"
#include "FakeDicomObject.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstdint>
#include <cstring>
#include <thread>
#include <vector>

namespace {

using ImageData::DICOM;
using ImageData::DicomFrameTableEntry;
using ImageData::DicomPixelDescription;
using ImageData::FrameData;
using utility::intrusive_ptr;

// A grey 16-bit phantom: `frames` frames of columns x rows samples stored one after the other.
struct Phantom {
    DicomPixelDescription description;
    std::vector<std::uint8_t> file;
    std::vector<DicomFrameTableEntry> table;
    intrusive_ptr<qvtest::FakeDicomObject> object;
    intrusive_ptr<DICOM> source;

    Phantom(int columns, int rows, int frames, int bitsStored, int highBit, int pixelRepresentation,
            const std::vector<std::uint16_t>& samples)
    {
        description.columns = columns;
        description.rows = rows;
        description.rowStride = 2 * columns;
        description.bitsAllocatedRounded = 16;
        description.bitsAllocated = 16;
        description.bitsStored = bitsStored;
        description.highBit = highBit;
        description.pixelRepresentation = pixelRepresentation;
        description.frameCount = frames;
        const std::size_t frameBytes = std::size_t(columns) * rows * 2;
        file.resize(frameBytes * frames);
        if (!samples.empty())
            std::memcpy(file.data(), samples.data(), std::min(file.size(), samples.size() * 2));
        for (int f = 0; f < frames; ++f)
            table.push_back({std::uint64_t(f) * frameBytes, std::uint32_t(frameBytes)});
    }

    DICOM& Make()
    {
        object = intrusive_ptr<qvtest::FakeDicomObject>(new qvtest::FakeDicomObject(file));
        source = DICOM::Create(object, qvtest::MakeLocation({{0, std::uint32_t(file.size())}}), description,
                               table.data(), table.size(), nullptr, false);
        EXPECT_TRUE(source);
        return *source;
    }

    ~Phantom()
    {
        // Cached encoded frames keep their source: the image drops them when it lets go.
        if (source)
            source->DropRawFrames(-1);
    }
};

std::uint16_t SampleAt(const FrameData& frame, std::size_t index)
{
    std::uint16_t value = 0;
    std::memcpy(&value, static_cast<const std::uint8_t*>(frame.pixels) + 2 * index, 2);
    return value;
}

std::vector<std::uint16_t> Ramp(std::size_t count, std::uint16_t start)
{
    std::vector<std::uint16_t> values(count);
    for (std::size_t i = 0; i < count; ++i)
        values[i] = static_cast<std::uint16_t>(start + i);
    return values;
}

TEST(DicomFrameSource, RescaleMakesOutputValuesGiveTheDataSetsRealValues)
{
    struct Case {
        int pixelRepresentation;
        int bitsStored;
        int highBit;
        double slope;
        double intercept;
        double expectedSlope;
        double expectedIntercept;
    };
    const Case cases[] = {
        {1, 12, 11, 1.0, 0.0, 1.0, -2048.0},         // signed values offset by 2^11
        {0, 12, 15, 1.0, 0.0, 1.0 / 16, 0.0},        // stored bits at the top: 4 bits below them
        {1, 12, 15, 2.0, -1000.0, 0.125, -5096.0},   // both: -1000 - 32768 x 0.125
        {0, 16, 15, 0.5, 10.0, 0.5, 10.0},           // nothing to adjust
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "signed " << c.pixelRepresentation << " stored " << c.bitsStored
                                        << " high bit " << c.highBit);
        Phantom phantom(2, 2, 1, c.bitsStored, c.highBit, c.pixelRepresentation, {});
        phantom.description.rescaleSlope = c.slope;
        phantom.description.rescaleIntercept = c.intercept;
        DICOM& source = phantom.Make();
        EXPECT_DOUBLE_EQ(source.GetRescaleSlope(), c.expectedSlope);
        EXPECT_DOUBLE_EQ(source.GetRescaleIntercept(), c.expectedIntercept);
        EXPECT_EQ(source.geometry.bitsAllocated, 16u);
    }
}

TEST(DicomFrameSource, SignedFramesComeOutOffsetAndGiveBackTheirRealValues)
{
    qvtest::SourceBudgets budgets;
    // Signed 12-bit values -5, 0, 7 and -2048 stored in 16-bit words with their sign extended.
    const std::vector<std::uint16_t> stored = {0xFFFB, 0, 7, 0xF800};
    Phantom phantom(2, 2, 1, 12, 11, 1, stored);
    phantom.description.rescaleSlope = 2.0;
    phantom.description.rescaleIntercept = -10.0;
    DICOM& source = phantom.Make();
    const FrameData frame = source.GetFrame(0);
    ASSERT_TRUE(frame.IsValid());
    const int real[] = {-5, 0, 7, -2048};
    for (std::size_t i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(SampleAt(frame, i), std::uint16_t(real[i] + 2048));
        EXPECT_DOUBLE_EQ(source.GetRescaleIntercept() + source.GetRescaleSlope() * SampleAt(frame, i),
                         2.0 * real[i] - 10.0);
    }
}

TEST(DicomFrameSource, StoredRangeScansFollowTheCornerRule)
{
    constexpr int kSide = 8;
    struct Case {
        const char* what;
        int pixelRepresentation;
        std::uint16_t corner[4];  // first and last of the first row, first and last of the last
        std::uint16_t inner[3];   // values written at three inner pixels, the rest lie in 100..4000
        std::int32_t minimum, maximum;
        std::int32_t datasetMinimum, datasetMaximum;
    };
    const Case cases[] = {
        {"saturated corners are a frame", 0, {0xFFFF, 0xFFFF, 0xFFFF, 0xFFFF}, {100, 4000, 2000}, 100, 4000, 100, 4000},
        {"one corner not saturated", 0, {0xFFFF, 0xFFFF, 2000, 0xFFFF}, {100, 4000, 2000}, 100, 0xFFFF, 100, 0xFFFF},
        {"zeros with a smallest value of 10", 0, {0xFFFF, 0xFFFF, 0xFFFF, 0xFFFF}, {0, 10, 4000}, 0, 4000, 0, 4000},
        {"zeros with a smallest value of 100", 0, {0xFFFF, 0xFFFF, 0xFFFF, 0xFFFF}, {0, 100, 4000}, 100, 4000, 100, 4000},
        {"saturated corners near a bright image", 0, {0xFFFF, 0xFFFF, 0xFFFF, 0xFFFF}, {100, 0xFFF5, 2000}, 100, 0xFFFF, 100, 0xFFFF},
        {"signed data with zeros", 1, {0x9000, 0x9000, 0x9000, 0x9000}, {0, 0x8100, 0x8400}, 0, 0x9000, -0x8000, 0x1000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<std::uint16_t> samples(kSide * kSide);
        for (std::size_t i = 0; i < samples.size(); ++i)
            samples[i] = static_cast<std::uint16_t>(c.pixelRepresentation == 1 ? 0x8100 + i : 100 + 61 * i);
        samples[0] = c.corner[0];
        samples[kSide - 1] = c.corner[1];
        samples[kSide * (kSide - 1)] = c.corner[2];
        samples[kSide * kSide - 1] = c.corner[3];
        samples[9] = c.inner[0];
        samples[10] = c.inner[1];
        samples[11] = c.inner[2];
        // Signed samples are stored as the data set holds them: output minus 0x8000.
        if (c.pixelRepresentation == 1)
            for (auto& s : samples)
                s = static_cast<std::uint16_t>(s - 0x8000);
        Phantom phantom(kSide, kSide, 1, 16, 15, c.pixelRepresentation, samples);
        DICOM& source = phantom.Make();
        source.ScanStoredRange();
        EXPECT_EQ(source.GetStoredMinimum(), c.minimum);
        EXPECT_EQ(source.GetStoredMaximum(), c.maximum);
        EXPECT_EQ(source.GetDatasetMinimum(), c.datasetMinimum);
        EXPECT_EQ(source.GetDatasetMaximum(), c.datasetMaximum);
    }
}

TEST(DicomFrameSource, StoredRangeComesFromTheDataSetOrTheDepthWithoutReadingPixels)
{
    struct Case {
        const char* what;
        int pixelRepresentation;
        int bitsStored;
        int highBit;
        std::int32_t smallest, largest;  // the data set's; unknown markers when absent
        std::int32_t minimum, maximum, datasetMinimum, datasetMaximum;
    };
    const Case cases[] = {
        {"signed 12-bit range from the data set", 1, 12, 11, -100, 200, 1948, 2248, -100, 200},
        {"unsigned range from the data set", 0, 12, 11, 10, 20, 10, 20, 10, 20},
        {"signed 8-bit range in a 16-bit word", 1, 8, 7, -3, 3, 0, 255, 0, 255},
        {"unsigned 12-bit without a range", 0, 12, 11, -65536, 65536, 0, 0xFFF, 0, 0xFFF},
        {"signed 12-bit without a range", 1, 12, 11, -65536, 65536, 0, 0xFFF, -2048, 2047},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Phantom phantom(4, 4, 1, c.bitsStored, c.highBit, c.pixelRepresentation, {});
        phantom.description.smallestStored = c.smallest;
        phantom.description.largestStored = c.largest;
        DICOM& source = phantom.Make();
        source.ScanStoredRange();
        EXPECT_EQ(source.GetStoredMinimum(), c.minimum);
        EXPECT_EQ(source.GetStoredMaximum(), c.maximum);
        EXPECT_EQ(source.GetDatasetMinimum(), c.datasetMinimum);
        EXPECT_EQ(source.GetDatasetMaximum(), c.datasetMaximum);
        EXPECT_DOUBLE_EQ(source.GetMinimumValue(), source.GetRescaleIntercept() + source.GetRescaleSlope() * c.minimum);
        EXPECT_DOUBLE_EQ(source.GetMaximumValue(), source.GetRescaleIntercept() + source.GetRescaleSlope() * c.maximum);
    }
}

TEST(DicomFrameSource, WithoutAnObjectTheRangeIsProvisionalUntilReset)
{
    Phantom phantom(4, 4, 1, 12, 11, 0, {});
    phantom.description.rescaleSlope = 2.0;
    phantom.description.rescaleIntercept = 5.0;
    auto source = DICOM::Create(nullptr, nullptr, phantom.description, nullptr, 0, nullptr, false);
    ASSERT_TRUE(source);
    EXPECT_DOUBLE_EQ(source->GetMaximumValue(), 5.0 + 2.0 * 4096);
    EXPECT_DOUBLE_EQ(source->GetMinimumValue(), 5.0);
    EXPECT_EQ(source->GetDatasetMaximum(), 4096);
    source->ResetStoredRange();
    EXPECT_EQ(source->GetStoredMaximum(), DICOM::kUnknownMaximum);
    EXPECT_EQ(source->GetDatasetMaximum(), DICOM::kUnknownMaximum);
}

TEST(DicomFrameSource, IndicesOutsideTheFramesGiveFrameZero)
{
    qvtest::SourceBudgets budgets;
    Phantom phantom(4, 4, 3, 12, 11, 0, Ramp(48, 1));
    DICOM& source = phantom.Make();
    for (const unsigned index : {unsigned(-1), 3u, 1000u}) {
        SCOPED_TRACE(index);
        const FrameData frame = source.GetFrame(index);
        ASSERT_TRUE(frame.IsValid());
        EXPECT_EQ(SampleAt(frame, 0), 1);
        EXPECT_EQ(SampleAt(frame, 15), 16);
    }
}

TEST(DicomFrameSource, TheLastFrameIsKeptAndAnotherFrameDecodesAnew)
{
    qvtest::SourceBudgets budgets;
    Phantom phantom(4, 4, 3, 12, 11, 0, Ramp(48, 1));
    DICOM& source = phantom.Make();
    const FrameData first = source.GetFrame(1);
    ASSERT_TRUE(first.IsValid());
    EXPECT_EQ(first.byteSize, 4u * 4 * 2 + 1) << "one spare byte";
    EXPECT_EQ(first.bitsPerPixel, 16);
    EXPECT_EQ(SampleAt(first, 0), 17);
    const int reads = phantom.object->reads;
    const FrameData again = source.GetFrame(1);
    EXPECT_EQ(again.pixels, first.pixels) << "the same buffer, not decoded again";
    const FrameData other = source.GetFrame(2);
    EXPECT_NE(other.pixels, first.pixels);
    EXPECT_EQ(SampleAt(other, 0), 33);
    const FrameData back = source.GetFrame(1);
    EXPECT_NE(back.pixels, first.pixels) << "decoded again into a new buffer";
    EXPECT_EQ(std::memcmp(back.pixels, first.pixels, 32), 0);
    EXPECT_EQ(phantom.object->reads, reads + 1) << "the encoded bytes of a multi-frame image stay cached";
}

TEST(DicomFrameSource, ASingleFrameImageKeepsOnlyItsDecodedFrame)
{
    qvtest::SourceBudgets budgets;
    Phantom phantom(4, 4, 1, 12, 11, 0, Ramp(16, 1));
    DICOM& source = phantom.Make();
    ASSERT_TRUE(source.GetFrame(0).IsValid());
    const int reads = phantom.object->reads;
    ASSERT_TRUE(source.GetRawFrame(0).IsValid());
    EXPECT_EQ(phantom.object->reads, reads + 1) << "the raw-frame cache was emptied after the decode";
}

TEST(DicomFrameSource, NativeFullWidthGreyIsLentStraightFromTheStoredBytes)
{
    qvtest::SourceBudgets budgets;
    Phantom phantom(4, 4, 2, 16, 15, 0, Ramp(32, 1000));
    DICOM& source = phantom.Make();
    const FrameData frame = source.GetFrame(1);
    ASSERT_TRUE(frame.IsValid());
    EXPECT_EQ(SampleAt(frame, 0), 1016);
    EXPECT_NE(dynamic_cast<ImageData::ReleaseDataFragment*>(frame.hook), nullptr) << "the encoded bytes themselves";
    EXPECT_EQ(source.GetRawFrame(1).pixels, frame.pixels);
}

TEST(DicomFrameSource, UnreadableOrUndecodableFramesAreBlack)
{
    qvtest::SourceBudgets budgets;
    {
        SCOPED_TRACE("bytes not present");
        Phantom phantom(4, 4, 1, 12, 11, 0, Ramp(16, 1));
        DICOM& source = phantom.Make();
        phantom.object->loaded = false;
        const FrameData frame = source.GetFrame(0);
        ASSERT_TRUE(frame.IsValid());
        for (std::size_t i = 0; i < 16; ++i)
            EXPECT_EQ(SampleAt(frame, i), 0) << i;
    }
    {
        SCOPED_TRACE("a JPEG frame without a start-of-frame marker");
        Phantom phantom(4, 4, 1, 12, 11, 0, Ramp(16, 0x0102));
        phantom.description.encodingKind = 1;
        DICOM& source = phantom.Make();
        const FrameData frame = source.GetFrame(0);
        ASSERT_TRUE(frame.IsValid());
        for (std::size_t i = 0; i < 16; ++i)
            EXPECT_EQ(SampleAt(frame, i), 0) << i;
    }
}

TEST(DicomFrameSource, FramesOfKindsNotDecodedHereAreBlackAndVideoCountsAsMultiFrame)
{
    qvtest::SourceBudgets budgets;
    struct Case {
        int kind;
        int frames;
        bool multiFrame;
    };
    const Case cases[] = {{0, 1, false}, {0, 2, true}, {4, 1, true}, {6, 1, true}, {2, 3, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "kind " << c.kind << ", " << c.frames << " frames");
        Phantom phantom(4, 4, c.frames, 12, 11, 0, Ramp(16 * std::size_t(c.frames), 1));
        phantom.description.encodingKind = c.kind;
        DICOM& source = phantom.Make();
        EXPECT_EQ(source.IsMultiFrame(), c.multiFrame);
        if (c.kind == 4 || c.kind == 6) {
            EXPECT_FALSE(source.GetRawFrame(0).IsValid()) << "video bytes are not frames";
            const FrameData frame = source.GetFrame(0);
            ASSERT_TRUE(frame.IsValid());
            for (std::size_t i = 0; i < 16; ++i)
                EXPECT_EQ(SampleAt(frame, i), 0) << i;
        }
    }
}

TEST(DicomFrameSource, FrameByteRangesListTheFrameTable)
{
    Phantom phantom(4, 4, 3, 12, 11, 0, {});
    DICOM& source = phantom.Make();
    const auto ranges = source.GetFrameByteRanges();
    ASSERT_EQ(ranges.size(), 3u);
    for (std::size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(ranges[i].offset, 32u * i);
        EXPECT_EQ(ranges[i].secondOffset, 32u * i);
        EXPECT_EQ(ranges[i].length, 32u);
    }
    EXPECT_TRUE(DICOM::Create(nullptr, nullptr, phantom.description, nullptr, 0, nullptr, false)->GetFrameByteRanges().empty());
}

TEST(DicomFrameSource, APlaceholderLendsNothing)
{
    const auto source = DICOM::Create(nullptr, nullptr, DICOM::PlaceholderDescription(), nullptr, 0, nullptr, false);
    ASSERT_TRUE(source);
    EXPECT_EQ(source->geometry.width, 1u);
    EXPECT_EQ(source->geometry.height, 1u);
    EXPECT_EQ(source->geometry.photometric, 0);
    EXPECT_FALSE(source->GetFrame(0).IsValid());
    EXPECT_FALSE(source->IsLoading());
    EXPECT_FALSE(source->Clone());
}

TEST(DicomFrameSource, PaletteImagesBecomePaddedEightBitColour)
{
    qvtest::SourceBudgets budgets;
    ImageData::PaletteTable palette;
    palette.firstMapped = 10;
    for (std::uint8_t i = 0; i < 4; ++i)
        palette.entries.push_back({std::uint8_t(10 + i), std::uint8_t(20 + i), std::uint8_t(30 + i), 0});
    struct Case {
        const char* what;
        int bits;
        int pixelRepresentation;
        std::vector<std::int32_t> indices;  // five pixels of one row
        std::vector<int> entries;           // the palette entry each one shows
    };
    const Case cases[] = {
        {"8-bit indices", 8, 0, {0, 10, 12, 13, 250}, {0, 0, 2, 3, 3}},
        {"16-bit indices", 16, 0, {11, 9, 13, 14, 60000}, {1, 0, 3, 3, 3}},
        {"signed 16-bit indices", 16, 1, {-5, 11, 12, 30000, -30000}, {0, 1, 2, 3, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        DicomPixelDescription description;
        description.columns = 5;
        description.rows = 2;
        description.bitsAllocated = description.bitsStored = c.bits;
        description.bitsAllocatedRounded = c.bits;
        description.highBit = c.bits - 1;
        description.rowStride = 5 * c.bits / 8;
        description.photometric = 4;
        description.pixelRepresentation = c.pixelRepresentation;
        std::vector<std::uint8_t> file(std::size_t(description.rowStride) * 2);
        for (std::size_t row = 0; row < 2; ++row)
            for (std::size_t x = 0; x < 5; ++x) {
                const auto value = static_cast<std::uint16_t>(c.indices[x]);
                std::memcpy(file.data() + row * std::size_t(description.rowStride) + x * std::size_t(c.bits / 8), &value,
                            std::size_t(c.bits / 8));
            }
        const DicomFrameTableEntry table[] = {{0, std::uint32_t(file.size())}};
        EXPECT_FALSE(DICOM::Create(nullptr, nullptr, description, table, 1, nullptr, false)) << "no palette";
        intrusive_ptr<qvtest::FakeDicomObject> object(new qvtest::FakeDicomObject(file));
        const auto source = DICOM::Create(object, nullptr, description, table, 1, &palette, false);
        ASSERT_TRUE(source);
        const auto& g = source->geometry;
        EXPECT_EQ(g.samplesPerPixel, 3);
        EXPECT_EQ(g.photometric, 2);
        EXPECT_EQ(g.bitsAllocated, 8u);
        EXPECT_EQ(g.highBit, 7);
        EXPECT_EQ(g.rowStride, 16u) << "15 bytes padded to a multiple of 4";
        const FrameData frame = source->GetFrame(0);
        ASSERT_TRUE(frame.IsValid());
        const auto* pixels = static_cast<const std::uint8_t*>(frame.pixels);
        for (std::size_t row = 0; row < 2; ++row) {
            for (std::size_t x = 0; x < 5; ++x) {
                const auto& entry = palette.entries[std::size_t(c.entries[x])];
                const std::uint8_t* pixel = pixels + row * 16 + 3 * x;
                EXPECT_EQ(pixel[0], entry.blue) << x;
                EXPECT_EQ(pixel[1], entry.green) << x;
                EXPECT_EQ(pixel[2], entry.red) << x;
            }
            EXPECT_EQ(pixels[row * 16 + 15], 0) << "padding";
        }
    }
}

TEST(DicomFrameSource, EvictionKeepsAFrameSomeoneHoldsAndFreesOneNobodyHolds)
{
    qvtest::SourceBudgets budgets;
    Phantom phantom(4, 4, 3, 12, 11, 0, Ramp(48, 1));
    DICOM& source = phantom.Make();
    const std::uint64_t before = source.AccountedBytes();
    FrameData held = source.GetFrame(0);
    const void* pixels = held.pixels;
    EXPECT_EQ(source.AccountedBytes(), before + 33);
    source.Release();
    EXPECT_EQ(source.GetFrame(0).pixels, pixels) << "a held frame stays the last frame";
    held.Reset();
    source.Release();
    EXPECT_EQ(source.AccountedBytes(), before) << "a frame nobody holds is freed";
}

TEST(DicomFrameSource, EncodedFramesAreEvictedWithTheSourcePoolWhileHeldOnesStayIntact)
{
    qvtest::SourceBudgets budgets;
    Phantom phantom(64, 64, 4, 16, 15, 0, Ramp(4 * 64 * 64, 0));
    DICOM& source = phantom.Make();
    const FrameData held = source.GetRawFrame(0);
    ASSERT_TRUE(held.IsValid());
    // Room for about one and a half encoded frames: reading the next ones evicts the oldest.
    ManagedMemory::Pool::Get(ManagedMemory::PoolReference::Sources).limit = 12 * 1024;
    ManagedMemory::Pool::Get(ManagedMemory::PoolReference::Processing).limit = 0;
    ASSERT_TRUE(source.GetRawFrame(1).IsValid());
    ASSERT_TRUE(source.GetRawFrame(2).IsValid());
    const int reads = phantom.object->reads;
    ASSERT_TRUE(source.GetRawFrame(0).IsValid());
    EXPECT_EQ(phantom.object->reads, reads + 1) << "frame 0 was evicted and read again";
    for (std::size_t i = 0; i < 64 * 64; ++i)
        ASSERT_EQ(SampleAt(held, i), std::uint16_t(i)) << "a held frame stays valid after its eviction";
}

TEST(DicomFrameSource, ConcurrentRequestsShareOneCacheEntryPerFrame)
{
    qvtest::SourceBudgets budgets;
    Phantom phantom(32, 32, 4, 12, 11, 0, Ramp(4 * 32 * 32, 0));
    DICOM& source = phantom.Make();
    std::atomic<int> wrong{0};
    std::vector<std::thread> threads;
    for (int t = 0; t < 6; ++t) {
        threads.emplace_back([&, t] {
            for (int round = 0; round < 40; ++round) {
                const unsigned index = unsigned(t + round) % 4;
                const FrameData frame = source.GetFrame(index);
                if (!frame.IsValid() || SampleAt(frame, 5) != std::uint16_t((index * 1024 + 5) & 0xFFF))
                    ++wrong;
                if (round % 7 == 0)
                    source.DropRawFrames(int(index));
            }
        });
    }
    for (auto& thread : threads)
        thread.join();
    EXPECT_EQ(wrong.load(), 0);
    const FrameData a = source.GetRawFrame(2);
    EXPECT_EQ(source.GetRawFrame(2).pixels, a.pixels) << "one entry per frame";
}

}
