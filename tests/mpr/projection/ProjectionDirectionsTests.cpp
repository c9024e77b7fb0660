// The 36 directions of a rotating projection as the job walks them (0, 5, ..., 175 degrees) and
// their mirror images (180 to 355 degrees), checked on phantoms with one bright spot: in every
// direction the bright samples of the spot's row lie where the spot projects.
//
// The spot is 2 x 2 voxels: the nearest-neighbour resize that shrinks a slanted line to its
// physical width drops up to one line sample in four, never two neighbours, so a single voxel
// vanishes from some directions while two neighbouring line positions always leave one.
#include "mpr/projection/CCalcMIP.h"
#include "mpr/projection/COffsetLine.h"
#include "mpr/projection/CSimpleMIP.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <memory>
#include <numbers>
#include <vector>

namespace {

struct Direction {
    std::int32_t caseNumber;
    std::int32_t thetaDegrees;
};

// The accumulator standing for phi (0 to 175 degrees).
Direction DirectionOf(std::int32_t phi)
{
    if (phi <= 45)
        return {1, phi};
    if (phi <= 90)
        return {2, 90 - phi};
    if (phi <= 135)
        return {3, phi - 90};
    return {4, 180 - phi};
}

// A size x size slice with a spot x spot bright square whose top-left voxel is (x0, y0).
struct Phantom {
    std::int32_t size;
    std::int32_t x0;
    std::int32_t y0;
    std::int32_t spot = 2;
};

// Where the spot's centre projects in a row of `width` output pixels, along (cos phi, sin phi)
// with x to the right and y downward, 1 mm pixels. The slice's line of `projected` pixels lies
// centred in the row, starting at (width - projected) / 2 truncated.
double ExpectedColumn(const Phantom& phantom, double phiDegrees, std::int32_t width, std::int32_t projected)
{
    const double phi = phiDegrees * std::numbers::pi / 180.0;
    const double half = phantom.size / 2.0;
    const double centre = phantom.spot / 2.0;
    const double along = (phantom.x0 + centre - half) * std::cos(phi) + (phantom.y0 + centre - half) * std::sin(phi);
    const std::int32_t lineStart = (width - projected) / 2;
    const double lineCentre = static_cast<double>(lineStart) + projected / 2.0;
    return lineCentre + along - 0.5;
}

// The mean column of the row's largest samples.
double BrightestColumn(const std::vector<unsigned short>& row)
{
    const unsigned short largest = *std::max_element(row.begin(), row.end());
    double sum = 0.0;
    int count = 0;
    for (std::size_t x = 0; x < row.size(); ++x) {
        if (row[x] == largest) {
            sum += static_cast<double>(x);
            ++count;
        }
    }
    return sum / count;
}

// Within one and a half columns: the shear moves each sample by up to half a row, the rise of a
// short line is rounded to whole rows (on 16 x 16 at 5 degrees 2 rows instead of 1.6), and the
// resize picks the nearest sample. A wrong case, angle or side is off by many columns.
constexpr double kColumnTolerance = 1.5;
// A single voxel shows at one line position: within one column, the shear's half row and the
// nearest-neighbour pick no longer averaging over two.
constexpr double kSingleVoxelTolerance = 1.0;

TEST(ProjectionDirections, BrightVoxelProjectsAlongEveryDirectionAndItsOpposite)
{
    // The single voxels may vanish from a direction (see above); where they show, they show
    // within one column of where they project. Not on 16 x 16: there the rounded rise of the
    // 5 degree line alone moves a voxel near the edge by more than a column.
    const Phantom phantoms[] = {{16, 3, 11},    {33, 25, 4},     {64, 10, 50},  {64, 61, 0},
                                {33, 25, 4, 1}, {64, 10, 50, 1}, {64, 61, 0, 1}};
    constexpr std::int32_t kSlices = 3;
    constexpr std::int32_t kBrightSlice = 1;
    for (const Phantom& phantom : phantoms) {
        SCOPED_TRACE(testing::Message() << phantom.size << " x " << phantom.size << ", spot " << phantom.spot
                                        << " at voxel (" << phantom.x0 << ", " << phantom.y0 << ")");
        const double tolerance = phantom.spot == 1 ? kSingleVoxelTolerance : kColumnTolerance;
        std::int32_t shown = 0;
        const std::int32_t n = phantom.size;
        std::vector<unsigned short> dark(static_cast<std::size_t>(n) * n, 10);
        std::vector<unsigned short> bright = dark;
        for (std::int32_t dy = 0; dy < phantom.spot; ++dy)
            for (std::int32_t dx = 0; dx < phantom.spot; ++dx)
                bright[static_cast<std::size_t>(phantom.y0 + dy) * n + phantom.x0 + dx] = 4000;
        const std::int32_t width = static_cast<std::int32_t>(std::sqrt(2.0) * n + 0.5);
        const std::vector<COffsetLine> lines = CSimpleMIP::BuildOffsetLines(n, 9);
        for (std::int32_t j = 0; j < 36; ++j) {
            const std::int32_t phi = 5 * j;
            SCOPED_TRACE(testing::Message() << "frame " << j << " (" << phi << " degrees)");
            const Direction direction = DirectionOf(phi);
            const COffsetLine& line = lines.at(static_cast<std::size_t>(direction.thetaDegrees / 5 + 1));
            CCalcMIP<unsigned short> accumulator(0, 0);
            ASSERT_TRUE(accumulator.Init(width, kSlices, direction.caseNumber, line.offsets.get(), line.angle, 1.0, n,
                                         n, 1.0, 1.0));
            std::vector<unsigned short> buffer(accumulator.GetLineBufferSamples());
            for (std::int32_t k = 0; k < kSlices; ++k) {
                const std::vector<unsigned short>& slice = k == kBrightSlice ? bright : dark;
                ASSERT_TRUE(
                    accumulator.AddSlice(n, n, slice.data(), n, n, 0, 0, k, buffer.data(), buffer.size() * 2, 0));
            }
            std::vector<unsigned short> frame(static_cast<std::size_t>(width) * kSlices);
            std::vector<unsigned short> mirrored(frame.size());
            ASSERT_TRUE(accumulator.CopyResult(frame.data(), ResultMirror::No));
            ASSERT_TRUE(accumulator.CopyResult(mirrored.data(), ResultMirror::Yes));
            const auto rowOf = [width](const std::vector<unsigned short>& image, std::int32_t k) {
                return std::vector<unsigned short>(image.begin() + k * width, image.begin() + (k + 1) * width);
            };
            const std::vector<unsigned short> row = rowOf(frame, kBrightSlice);
            const bool showsSpot = *std::max_element(row.begin(), row.end()) == 4000;
            if (phantom.spot > 1) {
                ASSERT_TRUE(showsSpot);
            }
            shown += showsSpot ? 1 : 0;
            const std::int32_t projected = accumulator.GetProjectedWidth();
            if (showsSpot) {
                EXPECT_NEAR(BrightestColumn(row), ExpectedColumn(phantom, phi, width, projected), tolerance);
            }
            // Frame 36 + j looks from the opposite side.
            const std::vector<unsigned short> opposite = rowOf(mirrored, kBrightSlice);
            // Mirroring puts the line's centre at width - 1 - that column.
            const std::int32_t lineStart = (width - projected) / 2;
            const double lineCentre = static_cast<double>(lineStart) + projected / 2.0 - 0.5;
            const double mirroredCentre = width - 1 - lineCentre;
            if (showsSpot) {
                EXPECT_NEAR(BrightestColumn(opposite),
                            ExpectedColumn(phantom, phi + 180.0, width, projected) - lineCentre + mirroredCentre,
                            tolerance);
            }
            std::vector<unsigned short> reversed = row;
            std::reverse(reversed.begin(), reversed.end());
            EXPECT_EQ(opposite, reversed);
            // The other slices' rows hold no trace of the spot.
            for (std::int32_t k = 0; k < kSlices; ++k) {
                if (k != kBrightSlice) {
                    EXPECT_EQ(*std::max_element(frame.begin() + k * width, frame.begin() + (k + 1) * width), 10);
                }
            }
        }
        // Most directions keep even a single voxel; one that vanished everywhere proves nothing.
        EXPECT_GT(shown, 18);
    }
}

}
