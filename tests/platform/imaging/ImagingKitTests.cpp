/*
 * Checks that the loop form is settled once to match the processor, and that resizing and
 * filtering write the same bytes with several threads as with one. The thread count is shared
 * state set through free functions, so the threaded tests use a fixture that puts it back. Each of
 * them runs the same work at count 1 and count 4 and compares whole buffers, with sizes on both
 * sides of the split threshold.
 */
#include "platform/imaging/ImagingKit.h"

#include "platform/imaging/ImageFilter.h"
#include "platform/imaging/ImageResize.h"
#include "platform/imaging/ProcessorFeatures.h"
#include "platform/imaging/RowBands.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <thread>
#include <vector>

namespace {

TEST(ImagingKit, TheLoopFormIsFixedOnceAndFollowsTheProcessor)
{
    const ImagingCodePath first = InitImagingKit();
    EXPECT_EQ(InitImagingKit(), first);
    // Compares two booleans, so it fails both when AVX2 is present but not chosen and when it is
    // chosen but absent.
    EXPECT_EQ(first == ImagingCodePath::Avx2, HasAvx2());
    EXPECT_EQ(ImagingKitUsesAvx2(), HasAvx2());
}

// Restores the default single thread after each test.
class ImagingThreads : public ::testing::Test {
protected:
    // GoogleTest calls this even after a fatal assertion ends a test early, so a count of 4 cannot
    // leak into later tests.
    void TearDown() override { SetImagingThreadCount(1); }
};

TEST_F(ImagingThreads, CountsAreClampedToTheHardwareThreads)
{
    // hardware_concurrency may return 0 when the number is unknown, hence the lower limit of 1.
    const int hardware = std::max(1, static_cast<int>(std::thread::hardware_concurrency()));
    struct Case {
        int asked;
        int expected;
    };
    const Case cases[] = {{0, 1}, {-5, 1}, {1, 1}, {hardware, hardware}, {hardware + 7, hardware}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.asked);
        SetImagingThreadCount(c.asked);
        EXPECT_EQ(GetImagingThreadCount(), c.expected);
    }
}

// The seed fixes the samples for one build, but standard libraries may implement the distribution
// differently, so literal sample values should not be expected from it.
std::vector<std::uint16_t> Noise(std::size_t count, unsigned seed)
{
    std::mt19937 random(seed);
    std::uniform_int_distribution<int> sample(0, 65535);
    std::vector<std::uint16_t> samples(count);
    for (std::uint16_t& s : samples)
        s = static_cast<std::uint16_t>(sample(random));
    return samples;
}

constexpr int kSide = 2048;

// Regions of a 2048 x 2048 target: whole; small enough to stay on the calling thread; 1024
// columns by one row less than and exactly the rows that make the split size; an odd band of
// rows that four threads cannot share evenly.
constexpr int kSplitRows = static_cast<int>(imaging::kSplitSamples / 1024);
// The fourth region halves kSplitRows on either side of row 1000 and reaches the exact split size
// only while kSplitRows is even. The last has 1023 rows, which leaves 3 over when divided by four.
const ResizeRegion kRegions[] = {
    {0, kSide, 0, kSide},
    {100, 200, 300, 400},
    {0, 1024, 0, kSplitRows - 1},
    {512, 1536, 1000 - kSplitRows / 2, 1000 + kSplitRows / 2},
    {3, 2045, 7, 1030},
};
TEST_F(ImagingThreads, SplitResizesGiveTheBytesOfOneThread)
{
    const std::vector<std::uint16_t> source = Noise(std::size_t{kSide} * kSide, 3);
    std::vector<std::uint8_t> table(65536);
    // Keeps bits 24 to 31 of the product, which scatters neighbouring inputs: 0, 1 and 2 map to 0,
    // 158 and 60.
    for (std::size_t v = 0; v < table.size(); ++v)
        table[v] = static_cast<std::uint8_t>((v * 2654435761u) >> 24);
    ResizePlan plan;
    // An enlargement with a shift, so that rows and columns read different source rows.
    ASSERT_TRUE(plan.Build({kSide, kSide, kSide, kSide, 1, 1.37, 1.21, -40.5, -13.25}, ResizeInterpolation::Cubic));
    const std::size_t stride16 = kSide * sizeof(std::uint16_t);
    for (const ResizeRegion& region : kRegions) {
        SCOPED_TRACE(::testing::Message() << region.firstColumn << ".." << region.endColumn << " x "
                                          << region.firstRow << ".." << region.endRow);
        std::vector<std::uint16_t> one(std::size_t{kSide} * kSide, 7), four(one);
        std::vector<std::uint8_t> mappedOne(std::size_t{kSide} * kSide, 7), mappedFour(mappedOne);
        SetImagingThreadCount(1);
        plan.Run(source.data(), stride16, one.data(), stride16, region);
        plan.RunMapped(source.data(), stride16, table.data(), mappedOne.data(), kSide, region);
        // The count is clamped to the hardware threads, so a smaller machine compares fewer than
        // four.
        SetImagingThreadCount(4);
        plan.Run(source.data(), stride16, four.data(), stride16, region);
        plan.RunMapped(source.data(), stride16, table.data(), mappedFour.data(), kSide, region);
        EXPECT_TRUE(one == four);
        EXPECT_TRUE(mappedOne == mappedFour);
        // The region was written, and nothing outside it.
        EXPECT_NE(one[std::size_t(region.firstRow) * kSide + std::size_t(region.firstColumn)], 7);
        // A region touching the top or bottom border has no row beyond it to inspect.
        if (region.firstRow > 0) {
            EXPECT_EQ(four[std::size_t(region.firstRow - 1) * kSide + std::size_t(region.firstColumn)], 7);
        }
        if (region.endRow < kSide) {
            EXPECT_EQ(mappedFour[std::size_t(region.endRow) * kSide + std::size_t(region.firstColumn)], 7);
        }
    }
}

TEST_F(ImagingThreads, SplitFiltersGiveTheBytesOfOneThread)
{
    // A 5 x 5 sharpening kernel with negative coefficients, so that sums saturate both ways.
    const std::int16_t coefficients[25] = {-1, -1, -1, -1, -1, -1, 2, 2,  2, -1, -1, 2, 17,
                                           2,  -1, -1, 2,  2,  2, -1, -1, -1, -1, -1, -1};
    // The coefficients add up to 8 * 2 + 17 - 16 = 17, the same as the last member; keep the two
    // in step when editing the kernel.
    const FilterKernel kernel{5, 5, coefficients, 17};
    struct Case {
        int width;
        int height;
    };
    // Whole, below the split size, just across it.
    const Case cases[] = {{kSide, kSide}, {300, 200}, {1024, kSplitRows + 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.width << " x " << c.height);
        const std::size_t count = std::size_t(c.width) * std::size_t(c.height);
        const std::vector<std::uint16_t> source = Noise(count, 5);
        std::vector<std::uint16_t> one(count), four(count);
        const std::size_t stride = std::size_t(c.width) * 2;
        SetImagingThreadCount(1);
        ASSERT_TRUE(FilterImage16(c.width, c.height, 1, source.data(), stride, one.data(), stride, kernel));
        SetImagingThreadCount(4);
        ASSERT_TRUE(FilterImage16(c.width, c.height, 1, source.data(), stride, four.data(), stride, kernel));
        EXPECT_TRUE(one == four);
    }
}

}
