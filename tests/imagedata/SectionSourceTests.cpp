// The section and curved-reformation sources: what they take from their provider or
// constructor, the frames they lend and how long those live, and marking a value range of a
// section into a mask.
#include "core/geometry/Bitmap.h"
#include "imagedata/CPR.h"
#include "imagedata/Section.h"
#include "tests/imagedata/PoolTestSupport.h"
#include "tests/imagedata/SectionTestSupport.h"
#include <gtest/gtest.h>
#include <cstring>
#include <latch>
#include <thread>
#include <vector>

namespace ImageDataTests {
namespace {

using SectionPtr = utility::intrusive_ptr<ImageData::Section>;

// Fixture whose m_section is the single state behind every provider it hands out. Tests change its
// fields and set `pending` to make a source take up the change.
class SectionSourceTest : public PoolFixture {
protected:
    // A 4 × 3 section of 8-bit samples in rows of 16 bytes, every byte 1.
    void SetUp() override
    {
        PoolFixture::SetUp();
        m_section = std::make_shared<FakeSection>();
        // Leaves nextFill at 2, so the first computation writes 2 and the next 3. The byte found
        // in a frame thus tells which computation it came from.
        m_section->Fill(m_section->nextFill++);
    }
    // The provider passed in is a temporary, but its clones share m_section, so a change made
    // there after construction still reaches the source.
    SectionPtr MakeSource() { return SectionPtr(new ImageData::Section(FakeSectionProvider(m_section))); }

    std::shared_ptr<FakeSection> m_section;
};

TEST_F(SectionSourceTest, TheProvidersGeometryAndRescaleBecomeTheNodes)
{
    struct Case {
        std::int32_t bits;
        double slope;
        double expectedSlope;
    };
    // The second case has a slope of 0, which would map every sample to the same value; the source
    // must report 1 in its place.
    const Case cases[] = {{8, 2.5, 2.5}, {16, 0.0, 1.0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.bits);
        m_section->width = 5;
        m_section->bitsAllocated = c.bits;
        m_section->rowStride = 16;
        m_section->photometric = 0;
        m_section->slope = c.slope;
        m_section->intercept = -1024.0;
        // Fill sizes the buffer from rowStride and height, so it has to follow any change to them.
        m_section->Fill(0x42);
        const SectionPtr source = MakeSource();
        const ImageData::FrameGeometry& shape = source->geometry;
        EXPECT_EQ(shape.width, 5u);
        EXPECT_EQ(shape.height, 3u);
        EXPECT_EQ(shape.rowStride, 16u);
        EXPECT_EQ(shape.bitsAllocated, static_cast<std::uint32_t>(c.bits));
        EXPECT_EQ(shape.highBit, c.bits - 1);
        EXPECT_EQ(shape.samplesPerPixel, 1);
        EXPECT_EQ(shape.photometric, 0);
        EXPECT_EQ(source->GetRescaleSlope(), c.expectedSlope);
        EXPECT_EQ(source->GetRescaleIntercept(), -1024.0);
        EXPECT_FALSE(source->IsLoading());
        EXPECT_EQ(&source->CurrentPool(), &Pool::Get(PoolReference::Sources));

        // A section has one picture, and asking for index 7 must lend it just as index 0 does in
        // the other tests.
        const ImageData::FrameData frame = source->GetFrame(7);
        ASSERT_TRUE(frame.IsValid());
        // The size covers whole rows with their padding: 3 rows of 16 bytes make 48, for 8-bit and
        // 16-bit samples alike.
        EXPECT_EQ(frame.byteSize, 48u);
        EXPECT_EQ(frame.bitsPerPixel, c.bits);
        EXPECT_EQ(frame.node, source.get());
        // The frame must be a copy. The provider overwrites its own buffer on the next
        // computation, which would change a frame already lent.
        EXPECT_NE(frame.pixels, static_cast<const void*>(m_section->pixels.data()));
        EXPECT_TRUE(AllBytesAre(frame.pixels, 48, 0x42));
        // Nothing was pending, so neither making the source nor lending a frame may trigger a
        // computation.
        EXPECT_EQ(m_section->computeCount.load(), 0);
    }
}

TEST_F(SectionSourceTest, AnEmptyProviderLendsEmptyFramesUntilASectionIsPending)
{
    // The width and height stay at 4 and 3 in the provider. It is the empty flag alone that makes
    // the source report a size of 0 by 0, while the photometric value is still taken over.
    m_section->empty = true;
    m_section->photometric = 0;
    const SectionPtr source = MakeSource();
    EXPECT_EQ(source->geometry.width, 0u);
    EXPECT_EQ(source->geometry.height, 0u);
    EXPECT_EQ(source->geometry.photometric, 0);
    EXPECT_FALSE(source->GetFrame(0).IsValid());

    m_section->empty = false;
    m_section->pending = true;
    // Lending a frame with an update pending computes the section first and then takes its
    // geometry, so the size goes from 0 by 0 to 4 by 3 without a call to Refresh.
    const ImageData::FrameData frame = source->GetFrame(0);
    ASSERT_TRUE(frame.IsValid());
    EXPECT_EQ(m_section->computeCount.load(), 1);
    EXPECT_FALSE(m_section->pending.load());
    EXPECT_EQ(source->geometry.width, 4u);
    EXPECT_EQ(source->geometry.height, 3u);
    EXPECT_TRUE(AllBytesAre(frame.pixels, 48, 2));
}

// Refresh and GetFrame share the work of an update: Refresh takes only the geometry and rescale
// values and leaves `pending` set, so the costly computation waits until a frame is asked for.
TEST_F(SectionSourceTest, RefreshTakesThePendingGeometryWithoutComputing)
{
    const SectionPtr source = MakeSource();
    m_section->width = 8;
    m_section->slope = 3.0;
    m_section->pending = true;
    source->Refresh();
    EXPECT_EQ(source->geometry.width, 8u);
    EXPECT_EQ(source->GetRescaleSlope(), 3.0);
    EXPECT_EQ(m_section->computeCount.load(), 0);
    EXPECT_TRUE(m_section->pending.load());

    // The width of 8 still fits the 16-byte stride, so the frame stays at 48 bytes. The fill of 2
    // shows that this call ran the first computation.
    EXPECT_TRUE(AllBytesAre(source->GetFrame(0).pixels, 48, 2));
    EXPECT_EQ(m_section->computeCount.load(), 1);
}

// Three frames are held at once, one before any recomputation, one after a recomputation of equal
// size and one after a larger one. Equal size is the tempting case for reusing a buffer, which
// would turn the first frame's bytes from 1 to 2.
TEST_F(SectionSourceTest, ARecomputedSectionLeavesEarlierFramesAsTheyWere)
{
    const SectionPtr source = MakeSource();
    const ImageData::FrameData first = source->GetFrame(0);
    m_section->pending = true;
    const ImageData::FrameData same = source->GetFrame(0);   // same size, new content
    m_section->height = 5;
    m_section->pending = true;
    const ImageData::FrameData taller = source->GetFrame(0);

    ASSERT_TRUE(first.IsValid() && same.IsValid() && taller.IsValid());
    EXPECT_TRUE(AllBytesAre(first.pixels, 48, 1));
    EXPECT_TRUE(AllBytesAre(same.pixels, 48, 2));
    // 5 rows of 16 bytes make 80.
    EXPECT_EQ(taller.byteSize, 80u);
    EXPECT_TRUE(AllBytesAre(taller.pixels, 80, 3));
    EXPECT_EQ(source->geometry.height, 5u);
}

TEST_F(SectionSourceTest, FramesAndClonesOutliveTheSource)
{
    SectionPtr source = MakeSource();
    const ImageData::FrameData frame = source->GetFrame(0);
    const utility::intrusive_ptr<ImageData::Source> clone = source->Clone();
    ASSERT_TRUE(clone);
    // Copied by value because the source, and its geometry with it, is gone after the reset below.
    const ImageData::FrameGeometry shape = source->geometry;
    source.reset();

    EXPECT_TRUE(AllBytesAre(frame.pixels, 48, 1));
    const ImageData::FrameData cloned = clone->GetFrame(0);
    ASSERT_TRUE(cloned.IsValid());
    // The clone lends pixels of its own and does not share those of the original's frame.
    EXPECT_NE(cloned.pixels, frame.pixels);
    EXPECT_TRUE(AllBytesAre(cloned.pixels, 48, 1));
    EXPECT_EQ(clone->geometry, shape);
}

TEST_F(SectionSourceTest, TheCoverageMaskIsTheProviders)
{
    const SectionPtr withoutMask = MakeSource();
    EXPECT_EQ(withoutMask->GetCoverageMask(), nullptr);
    EXPECT_EQ(withoutMask->GetCoverageMaskStride(), 0);

    m_section->mask.assign(16 * 3, 1);
    m_section->maskStride = 16;
    const SectionPtr source = MakeSource();
    // Unlike the pixels, the mask is lent without a copy: the pointer is the provider's own, so it
    // is valid only while the provider's mask buffer stays in place.
    EXPECT_EQ(source->GetCoverageMask(), m_section->mask.data());
    EXPECT_EQ(source->GetCoverageMaskStride(), 16);
}

// A view holds a frame while the cine thread makes the section recompute: the held pixels must
// neither change nor go away.
TEST_F(SectionSourceTest, ConcurrentRecomputationLeavesHeldFramesIntact)
{
    constexpr int kRounds = 300;
    const SectionPtr source = MakeSource();
    // The two latches fix the order of the first phase: the viewer takes a frame, the cine thread
    // recomputes three times, and only then does the viewer look at its frame again. After that
    // both threads run freely against each other.
    std::latch held(1);
    std::latch recomputed(1);
    std::atomic<int> damaged{0};

    std::thread viewer([&] {
        const ImageData::FrameData frame = source->GetFrame(0);
        // Nothing has been recomputed at this point, since the cine thread still waits for `held`;
        // this is the content the frame has to keep to the end.
        const std::uint8_t value = static_cast<const std::uint8_t*>(frame.pixels)[0];
        held.count_down();
        recomputed.wait();
        if (!AllBytesAre(frame.pixels, frame.byteSize, value))
            damaged.fetch_add(1);
        for (int i = 0; i < kRounds; ++i) {
            const ImageData::FrameData current = source->GetFrame(0);
            // The expected fill is unknown here, and as an 8-bit counter it may wrap to zero, so
            // only the uniformity of the frame is checked. Mixed bytes would mean that it was
            // copied during a computation.
            const std::uint8_t first = static_cast<const std::uint8_t*>(current.pixels)[0];
            if (!AllBytesAre(current.pixels, current.byteSize, first))
                damaged.fetch_add(1);
        }
        if (!AllBytesAre(frame.pixels, frame.byteSize, value))
            damaged.fetch_add(1);
    });
    std::thread cine([&] {
        held.wait();
        for (int i = 0; i < 3; ++i) {
            // In this phase the viewer is blocked, so each of the three requests is computed by
            // the call that follows it.
            m_section->pending = true;
            source->GetFrame(0);
        }
        recomputed.count_down();
        for (int i = 0; i < kRounds; ++i) {
            m_section->pending = true;
            source->GetFrame(0);
        }
    });
    viewer.join();
    cine.join();
    EXPECT_EQ(damaged.load(), 0);
    // Only the first three computations are certain. Later a request may be set while the other
    // thread is computing and be cleared together with it, so the exact count varies from run to
    // run.
    EXPECT_GE(m_section->computeCount.load(), 3);
}

// Each case writes samples into 16-byte rows, marks a range and compares the whole bitmap.
// Positions count along the bitmap's rows, not the section's: the sample at x = 2, y = 1 lands at
// 1 × 6 + 2 = 8 in a bitmap 6 wide.
TEST_F(SectionSourceTest, MarkValueRangeMarksExactlyThePixelsInRange)
{
    struct Case {
        const char* name;
        std::int32_t bits;
        std::int32_t width;
        std::int32_t height;
        // Where it can, a case picks padding that lies within the range, so reading past the width
        // of a row would mark extra positions and show up.
        std::uint8_t padding;   // every byte beyond the samples of a row
        std::vector<unsigned> samples;
        int low;
        int high;
        int bitmapWidth;
        int bitmapHeight;
        std::vector<int> marked;   // bitmap positions set to 255; all others keep 7
    };
    // For samples of 255 and a range from 256 to 1000 nothing may be marked; clamping both bounds
    // to 255 would wrongly match them.
    const Case cases[] = {
        {"3 x 3 in range into a wider bitmap", 8, 3, 3, 50, std::vector<unsigned>(9, 50), 0, 100, 4, 3,
         {0, 1, 2, 4, 5, 6, 8, 9, 10}},
        {"8-bit bounds are inclusive", 8, 4, 2, 15, {9, 10, 20, 21, 0, 255, 15, 10}, 10, 20, 6, 3, {1, 2, 8, 9}},
        {"16-bit samples read as unsigned", 16, 3, 2, 2, {255, 256, 1000, 1001, 65535, 300}, 256, 1000, 3, 2,
         {1, 2, 5}},
        {"a range reaching below zero", 8, 2, 1, 0, {0, 3}, -5, 0, 2, 1, {0}},
        {"a range above every 8-bit sample", 8, 2, 1, 255, {255, 255}, 256, 1000, 2, 1, {}},
        {"low above high", 8, 2, 1, 5, {5, 5}, 6, 4, 2, 1, {}},
        {"32-bit samples qualify for nothing", 32, 2, 1, 0, {0, 0}, 0, 100, 2, 1, {}},
        {"a bitmap smaller than the section", 8, 4, 3, 5, std::vector<unsigned>(12, 5), 0, 10, 2, 2, {0, 1, 2, 3}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::size_t bytesPerSample = static_cast<std::size_t>(c.bits / 8);
        m_section->bitsAllocated = c.bits;
        m_section->width = c.width;
        m_section->height = c.height;
        m_section->rowStride = 16;
        // Writes the padding everywhere first; the loop below then overwrites only the bytes that
        // belong to samples.
        m_section->Fill(c.padding);
        for (int y = 0; y < c.height; ++y) {
            for (int x = 0; x < c.width; ++x) {
                const auto sample = static_cast<std::uint32_t>(c.samples[static_cast<std::size_t>(y * c.width + x)]);
                std::memcpy(&m_section->pixels[static_cast<std::size_t>(y) * 16 + static_cast<std::size_t>(x) * bytesPerSample],
                            &sample, bytesPerSample);   // little endian: the low bytes
            }
        }
        const SectionPtr source = MakeSource();
        zolib::Bitmap bitmap(c.bitmapWidth, c.bitmapHeight, false);
        // 7 is neither the mark nor zero, so a call that cleared the pixels out of range, and did
        // not leave them alone, would be noticed too.
        bitmap.Fill(7);
        source->MarkValueRange(c.low, c.high, bitmap);
        std::vector<int> found;
        for (int i = 0; i < c.bitmapWidth * c.bitmapHeight; ++i) {
            if (bitmap.GetAt(i) == 255)
                found.push_back(i);
            else
                EXPECT_EQ(bitmap.GetAt(i), 7) << "position " << i;
        }
        EXPECT_EQ(found, c.marked);
    }
}

// The provider still has 4 by 3 pixels of value 1, all within 0 to 255, so only the empty flag
// keeps them from being marked.
TEST_F(SectionSourceTest, MarkValueRangeOfAnEmptySectionMarksNothing)
{
    m_section->empty = true;
    const SectionPtr source = MakeSource();
    zolib::Bitmap bitmap(4, 4, true);
    source->MarkValueRange(0, 255, bitmap);
    for (int i = 0; i < 16; ++i)
        EXPECT_EQ(bitmap.GetAt(i), 0);
}

// Needs no shared section: a CPR source gets its pixels and geometry directly through its
// constructor, and no provider is involved.
class CurvedReformationTest : public PoolFixture {};

TEST_F(CurvedReformationTest, TheSourceLendsItsOwnCopyWithTheGivenGeometry)
{
    std::vector<std::uint8_t> pixels(2 * 16);
    // The values run from 1 to 94 without repeating, so a shifted or swapped row would fail the
    // comparison, which a uniform fill could not reveal.
    for (std::size_t i = 0; i < pixels.size(); ++i)
        pixels[i] = static_cast<std::uint8_t>(i * 3 + 1);
    // After the pixels come width 5, height 2, stride 16, 3 samples per pixel, 8 bits, photometric
    // 2, slope and intercept. A row uses 5 × 3 = 15 of its 16 bytes.
    utility::intrusive_ptr<ImageData::Source> source(new ImageData::CPR(pixels.data(), 5, 2, 16, 3, 8, 2, 1.5, -7.0));
    EXPECT_EQ(source->geometry.width, 5u);
    EXPECT_EQ(source->geometry.height, 2u);
    EXPECT_EQ(source->geometry.rowStride, 16u);
    EXPECT_EQ(source->geometry.samplesPerPixel, 3);
    EXPECT_EQ(source->geometry.highBit, 7);
    EXPECT_EQ(source->geometry.photometric, 2);
    EXPECT_EQ(source->GetRescaleSlope(), 1.5);
    EXPECT_EQ(source->GetRescaleIntercept(), -7.0);
    EXPECT_FALSE(source->IsLoading());
    // This source accounts for its memory in the Processing pool, whereas a Section source uses
    // the Sources pool.
    EXPECT_EQ(&source->CurrentPool(), &Pool::Get(PoolReference::Processing));

    const ImageData::FrameData frame = source->GetFrame(3);
    ASSERT_TRUE(frame.IsValid());
    EXPECT_NE(frame.pixels, static_cast<void*>(pixels.data()));
    EXPECT_EQ(frame.byteSize, 32u);
    // Counts all the samples of a pixel: 3 × 8 = 24.
    EXPECT_EQ(frame.bitsPerPixel, 24);
    EXPECT_EQ(std::memcmp(frame.pixels, pixels.data(), pixels.size()), 0);

    const utility::intrusive_ptr<ImageData::Source> clone = source->Clone();
    source.reset();
    EXPECT_EQ(std::memcmp(frame.pixels, pixels.data(), pixels.size()), 0);   // outlives its source
    const ImageData::FrameData cloned = clone->GetFrame(0);
    ASSERT_TRUE(cloned.IsValid());
    EXPECT_NE(cloned.pixels, frame.pixels);
    EXPECT_EQ(std::memcmp(cloned.pixels, pixels.data(), pixels.size()), 0);
    EXPECT_EQ(clone->GetRescaleIntercept(), -7.0);
}

TEST_F(CurvedReformationTest, NoPixelsOrNoRowsLendAnEmptyFrame)
{
    std::uint8_t byte = 9;
    const utility::intrusive_ptr<ImageData::Source> withoutPixels(new ImageData::CPR(nullptr, 4, 4, 16, 1, 8, 1, 1.0, 0.0));
    // The buffer is a single byte although the stride is 16, which is valid because a height of 0
    // leaves no rows to copy.
    const utility::intrusive_ptr<ImageData::Source> withoutRows(new ImageData::CPR(&byte, 4, 0, 16, 1, 8, 1, 1.0, 0.0));
    EXPECT_FALSE(withoutPixels->GetFrame(0).IsValid());
    EXPECT_FALSE(withoutRows->GetFrame(0).IsValid());
    // Cloning a source without pixels must still give a usable source, one that lends an empty
    // frame as well.
    EXPECT_FALSE(withoutPixels->Clone()->GetFrame(0).IsValid());
}

}
}
