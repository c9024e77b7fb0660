// The voxel volume over stacks whose voxels the test knows: ramp phantoms (value linear in the
// column, the row and the position along the stack, so trilinear sampling reproduces the ramp
// up to the truncation) in both sample sizes and both stack directions, and pydicom's two CT
// stacks with their real pixels. Covers the sample convention (one sample at each pixel centre of
// the image the transform maps, so that a slice's own geometry gives the slice back), the mask,
// the lists that give no cube, frames that cannot be had, the queries of the first slice and
// sampling from two threads.
#include "objectmodel/VoxelVolume.h"

#include "objectmodel/ImagePlaneGeometry.h"
#include "tests/objectmodel/ListTestImages.h"
#include "tests/objectmodel/NativeDicomSource.h"
#include "tests/objectmodel/TestFiles.h"

#include <dcmtk/config/osconfig.h>
#include <dcmtk/dcmdata/dctk.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

// Named, so that the names here meet no test of the cube built in the same batch.
namespace voxelvolumetest {
namespace {

using ImagePtr = utility::intrusive_ptr<odm::Image>;
using ListPtr = utility::intrusive_ptr<odm::ImageList_C>;
using zolib::Point3;

// The transform of a width x height image (unit (0, 0) at the outer corner of its first pixel,
// (1, 1) at that of its last) whose pixel centres put sample (0, 0) on `first`, the last sample
// of the first row on `lastOfRow` and the last of the first column on `lastOfColumn`; width and
// height of 2 or more. Unit z along the normal of the plane.
zolib::Transformation3 SampleFrame(int width, int height, const Point3& first, const Point3& lastOfRow,
                                   const Point3& lastOfColumn)
{
    const Point3 u = (lastOfRow - first) * (double(width) / (width - 1));
    const Point3 v = (lastOfColumn - first) * (double(height) / (height - 1));
    const Point3 n = Point3::Cross(u, v).Normalized();
    const Point3 o = first - u * (0.5 / width) - v * (0.5 / height);
    const double m[16] = {u.x, v.x, n.x, o.x, u.y, v.y, n.y, o.y, u.z, v.z, n.z, o.z, 0, 0, 0, 1};
    return zolib::Transformation3(m);
}

// The slice's own geometry as the image carries it, and a plane built as sections build theirs
// with the same size, spacings, centre and directions.
struct SliceGeometries {
    ImagePlaneGeometry own;
    ImagePlaneGeometry centred;
};

SliceGeometries GeometriesOf(const odm::Image& image, double columnSpacing, double rowSpacing)
{
    SliceGeometries g;
    EXPECT_TRUE(image.CopyPlaneGeometry(g.own));
    const Point3 centre = g.own.ImageToPatient({0.5, 0.5});
    EXPECT_TRUE(g.centred.SetCentered(image.GetColumns(), image.GetRows(), columnSpacing, rowSpacing, centre,
                                      g.own.GetRowDirection(), g.own.GetColumnDirection()));
    return g;
}

ImagePtr MakeSliceImage(int columns, int rows, int bits, const std::vector<std::uint32_t>& samples,
                        const Point3& firstPixel, double columnSpacing, double rowSpacing, double slope = 1.0,
                        double intercept = 0.0)
{
    auto image = listtest::MakeImage();
    image->SetColumns(columns);
    image->SetRows(rows);
    auto geometry = std::make_unique<ImagePlaneGeometry>();
    EXPECT_TRUE(geometry->SetFromPositionAndOrientation(columns, rows, columnSpacing, rowSpacing, firstPixel, {1, 0, 0},
                                                        {0, 1, 0}));
    image->SetPlaneGeometry(std::move(geometry));
    qvtest::SourceShape shape;
    shape.columns = columns;
    shape.rows = rows;
    shape.bitsAllocated = bits;
    shape.bitsStored = bits;
    shape.slope = slope;
    shape.intercept = intercept;
    image->SetFrameSource(qvtest::MakeSource(shape, samples));
    return image;
}

// Axial slices of 9 x 7 pixels, 0.8 mm between columns and 0.6 mm between rows; voxel value
// a i + b j + c z / 2.5 + d for column i, row j and slice position z.
struct RampStack {
    int bits;
    double a, b, c, d;
    std::vector<double> positions; // in list order
    static constexpr int kColumns = 9;
    static constexpr int kRows = 7;
    static constexpr double kColumnSpacing = 0.8;
    static constexpr double kRowSpacing = 0.6;
    inline static const Point3 kCorner{-20, 10, 0};

    double ValueAt(const Point3& p) const
    {
        return a * (p.x - kCorner.x) / kColumnSpacing + b * (p.y - kCorner.y) / kRowSpacing + c * p.z / 2.5 + d;
    }
    Point3 PixelCentre(double i, double j, double z) const
    {
        return {kCorner.x + i * kColumnSpacing, kCorner.y + j * kRowSpacing, z};
    }
    std::vector<std::uint32_t> Samples(double z) const
    {
        std::vector<std::uint32_t> samples;
        for (int j = 0; j < kRows; ++j)
            for (int i = 0; i < kColumns; ++i)
                samples.push_back(static_cast<std::uint32_t>(std::lround(ValueAt(PixelCentre(i, j, z)))));
        return samples;
    }
    ListPtr MakeList() const
    {
        std::vector<ImagePtr> images;
        for (double z : positions)
            images.push_back(
                MakeSliceImage(kColumns, kRows, bits, Samples(z), PixelCentre(0, 0, z), kColumnSpacing, kRowSpacing));
        return ListPtr(new odm::ImageList_C(images));
    }
};

// A volume with the list and normalized list it borrows.
struct Volume {
    ListPtr list;
    odm::NormalizedImageList normalized;
    std::unique_ptr<odm::VoxelVolume> volume;

    explicit Volume(ListPtr images)
        : list(std::move(images)), normalized(list), volume(std::make_unique<odm::VoxelVolume>(list, normalized))
    {
    }

    template <typename Sample>
    std::vector<Sample> Resample(int width, int height, const zolib::Transformation3& unit,
                                 std::vector<std::uint8_t>* mask = nullptr, bool* sampled = nullptr)
    {
        // Rows padded by three samples, which must stay as they are.
        const int rowLength = width + 3;
        std::vector<Sample> out(static_cast<std::size_t>(rowLength * height), static_cast<Sample>(0xA5A5));
        if (mask)
            mask->assign(static_cast<std::size_t>(width * height), 7);
        const bool done =
            volume->SampleThroughTransform(width, height, out.data(), rowLength * static_cast<int>(sizeof(Sample)),
                                           mask ? mask->data() : nullptr, width, unit);
        if (sampled)
            *sampled = done;
        else
            EXPECT_TRUE(done);
        for (int r = 0; r < height; ++r)
            for (int k = width; k < rowLength; ++k)
                EXPECT_EQ(out[static_cast<std::size_t>(r * rowLength + k)], static_cast<Sample>(0xA5A5));
        // Drop the padding.
        std::vector<Sample> samples;
        for (int r = 0; r < height; ++r)
            samples.insert(samples.end(), out.begin() + r * rowLength, out.begin() + r * rowLength + width);
        return samples;
    }
};

struct StackCase {
    const char* name;
    RampStack stack;
};

const StackCase kStackCases[] = {
    {"8-bit rising", {8, 3, 5, 11, 2, {0, 2.5, 5, 7.5, 10, 12.5}}},
    {"8-bit falling", {8, 3, 5, 11, 2, {12.5, 10, 7.5, 5, 2.5, 0}}},
    // Above 32767, where a signed sample would turn negative.
    {"16-bit rising", {16, 301, 507, 1103, 40000, {0, 2.5, 5, 7.5, 10, 12.5}}},
    {"16-bit falling", {16, 301, 507, 1103, 40000, {12.5, 10, 7.5, 5, 2.5, 0}}},
};

template <typename Sample>
void ExpectSlicesReproduced(const RampStack& stack)
{
    Volume v(stack.MakeList());
    ASSERT_TRUE(v.volume->HasCube());
    EXPECT_EQ(v.volume->GetBytesPerSample(), stack.bits / 8);
    for (std::size_t s = 0; s < stack.positions.size(); ++s) {
        const double z = stack.positions[s];
        SCOPED_TRACE(testing::Message() << "slice at " << z);
        const SliceGeometries g =
            GeometriesOf(*v.list->GetImages()[s], RampStack::kColumnSpacing, RampStack::kRowSpacing);
        const std::vector<std::uint32_t> expected = stack.Samples(z);
        for (const ImagePlaneGeometry* geometry : {&g.own, &g.centred}) {
            SCOPED_TRACE(geometry == &g.own ? "own geometry" : "centred geometry");
            const std::vector<Sample> out =
                v.Resample<Sample>(RampStack::kColumns, RampStack::kRows, geometry->GetImageToPatient());
            for (std::size_t k = 0; k < expected.size(); ++k)
                ASSERT_EQ(out[k], expected[k])
                    << "column " << k % RampStack::kColumns << " row " << k / RampStack::kColumns;
        }
    }
}

TEST(VoxelVolume, PlanesOnTheSlicesGiveTheSlicesSampleForSample)
{
    for (const StackCase& c : kStackCases) {
        SCOPED_TRACE(c.name);
        if (c.stack.bits == 8)
            ExpectSlicesReproduced<std::uint8_t>(c.stack);
        else
            ExpectSlicesReproduced<std::uint16_t>(c.stack);
    }
}

// Planes centred on a slice's centre with its spacings and directions but fewer pixels: each
// sample lies on the slice pixel under its centre, and a single column or row lies in the
// middle of the plane, not on its edge.
TEST(VoxelVolume, SmallerCentredPlanesLieOnTheSlicesPixels)
{
    struct Case {
        int width;
        int height;
    };
    const Case cases[] = {{1, 1}, {1, RampStack::kRows}, {RampStack::kColumns, 1}, {3, 5}, {2, 2}};
    const RampStack& stack = kStackCases[2].stack;
    Volume v(stack.MakeList());
    const double z = 5;
    const std::vector<std::uint32_t> slice = stack.Samples(z);
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.width << " x " << c.height);
        ImagePlaneGeometry geometry;
        ASSERT_TRUE(geometry.SetCentered(c.width, c.height, RampStack::kColumnSpacing, RampStack::kRowSpacing,
                                         stack.PixelCentre(4, 3, z), {1, 0, 0}, {0, 1, 0}));
        std::vector<std::uint8_t> mask;
        const std::vector<std::uint16_t> out =
            v.Resample<std::uint16_t>(c.width, c.height, geometry.GetImageToPatient(), &mask);
        // The plane's pixel (0, 0) sits over slice pixel (firstColumn, firstRow); for an even
        // size the centre falls between two pixels, so the samples are their means.
        const double firstColumn = 4 - (c.width - 1) / 2.0;
        const double firstRow = 3 - (c.height - 1) / 2.0;
        for (int r = 0; r < c.height; ++r) {
            for (int col = 0; col < c.width; ++col) {
                const std::size_t k = static_cast<std::size_t>(r * c.width + col);
                const double i = firstColumn + col;
                const double j = firstRow + r;
                EXPECT_EQ(mask[k], 1);
                if (i == std::floor(i) && j == std::floor(j)) {
                    EXPECT_EQ(out[k],
                              slice[static_cast<std::size_t>(j) * RampStack::kColumns + static_cast<std::size_t>(i)])
                        << "column " << col << " row " << r;
                } else {
                    EXPECT_LE(std::fabs(out[k] - stack.ValueAt(stack.PixelCentre(i, j, z))), 1.0 + 1e-6)
                        << "column " << col << " row " << r;
                }
            }
        }
    }
}

template <typename Sample>
void ExpectObliquePlaneOnTheRamp(const RampStack& stack)
{
    Volume v(stack.MakeList());
    // A plane of normal (1, 1, 1) / sqrt(3) through the volume's centre, built as sections build
    // theirs, wholly inside the volume.
    const Point3 centre = stack.PixelCentre(4, 3, 6.25);
    const Point3 normal = Point3(1, 1, 1).Normalized();
    const Point3 row = Point3::Cross(normal, {0, 0, 1}).Normalized();
    const Point3 column = Point3::Cross(normal, row).Normalized();
    const int width = 6;
    const int height = 5;
    ImagePlaneGeometry geometry;
    ASSERT_TRUE(geometry.SetCentered(width, height, 0.5, 0.5, centre, row, column));
    std::vector<std::uint8_t> mask;
    const std::vector<Sample> out = v.Resample<Sample>(width, height, geometry.GetImageToPatient(), &mask);
    for (int r = 0; r < height; ++r) {
        for (int col = 0; col < width; ++col) {
            // Sample (col, r) lies on the centre of pixel (col, r).
            const Point3 p = geometry.ImageToPatient({(col + 0.5) / width, (r + 0.5) / height});
            const double actual = out[static_cast<std::size_t>(r * width + col)];
            EXPECT_LE(std::fabs(actual - stack.ValueAt(p)), 1.0 + 1e-6) << "column " << col << " row " << r;
            EXPECT_EQ(mask[static_cast<std::size_t>(r * width + col)], 1);
        }
    }
}

TEST(VoxelVolume, ObliquePlanesFollowTheRampWithinTheTruncation)
{
    for (const StackCase& c : kStackCases) {
        SCOPED_TRACE(c.name);
        if (c.stack.bits == 8)
            ExpectObliquePlaneOnTheRamp<std::uint8_t>(c.stack);
        else
            ExpectObliquePlaneOnTheRamp<std::uint16_t>(c.stack);
    }
}

TEST(VoxelVolume, MaskMarksTheSamplesInsideAndTheRestTakeTheFillValue)
{
    const RampStack stack = kStackCases[3].stack;
    Volume v(stack.MakeList());
    // An axial plane at z = 5 from 1.25 columns left of the first to 1.75 right of the last,
    // half a column apart, so that no sample falls on the volume's edge.
    const int width = 23;
    const int height = 5;
    const auto unit =
        SampleFrame(width, height, stack.PixelCentre(-1.25, 1, 5), stack.PixelCentre(-1.25 + 0.5 * (width - 1), 1, 5),
                    stack.PixelCentre(-1.25, 1 + (height - 1), 5));
    std::vector<std::uint8_t> mask;
    const std::vector<std::uint16_t> out = v.Resample<std::uint16_t>(width, height, unit, &mask);
    for (int r = 0; r < height; ++r) {
        for (int col = 0; col < width; ++col) {
            const double i = -1.25 + 0.5 * col;
            const bool inside = i >= 0 && i <= RampStack::kColumns - 1;
            const std::size_t k = static_cast<std::size_t>(r * width + col);
            EXPECT_EQ(mask[k], inside ? 1 : 0) << "column " << col << " row " << r;
            if (inside) {
                EXPECT_LE(std::fabs(out[k] - stack.ValueAt(stack.PixelCentre(i, 1 + r, 5))), 1.0 + 1e-6);
            } else {
                EXPECT_EQ(out[k], 0);
            }
        }
    }
}

// ---- Lists that give no cube, frames that cannot be had.

struct NoCubeCase {
    const char* name;
    std::function<std::vector<ImagePtr>()> images;
};

std::vector<ImagePtr> RampImages(const std::vector<double>& positions)
{
    RampStack stack{16, 1, 1, 1, 0, positions};
    const ListPtr list = stack.MakeList();
    return list->GetImages();
}

TEST(VoxelVolume, ListsThatFormNoCubeSampleNothing)
{
    const NoCubeCase cases[] = {
        {"empty list", [] { return std::vector<ImagePtr>{}; }},
        {"one slice", [] { return RampImages({3}); }},
        {"two slices at one position",
         [] {
             return RampImages({3, 3});
         }},
        {"a slice without plane geometry",
         [] {
             auto images = RampImages({0, 2, 4});
             images[1]->SetPlaneGeometry(nullptr);
             return images;
         }},
        {"a slice of another size",
         [] {
             auto images = RampImages({0, 2});
             images.push_back(MakeSliceImage(8, 7, 16, {}, {-20, 10, 4}, 0.8, 0.6));
             return images;
         }},
        {"32 bits allocated",
         [] {
             return std::vector<ImagePtr>{MakeSliceImage(4, 4, 32, {}, {0, 0, 0}, 1, 1),
                                          MakeSliceImage(4, 4, 32, {}, {0, 0, 2}, 1, 1)};
         }},
    };
    for (const NoCubeCase& c : cases) {
        SCOPED_TRACE(c.name);
        Volume v(ListPtr(new odm::ImageList_C(c.images())));
        EXPECT_FALSE(v.volume->HasCube());
        EXPECT_EQ(v.volume->GetBytesPerSample(), 0);
        EXPECT_FALSE(v.volume->HasEvenSlices());
        EXPECT_EQ(v.volume->GetSliceSpacing(), 0.0);
        EXPECT_EQ(v.volume->GetCorner(0), Point3());
        EXPECT_EQ(v.volume->GetCorner(7), Point3());
        // The slices are kept all the same.
        EXPECT_EQ(v.volume->GetSliceCount(), static_cast<int>(v.list->size()));
        bool sampled = true;
        const auto out =
            v.Resample<std::uint16_t>(4, 3, SampleFrame(4, 3, {0, 0, 1}, {3, 0, 1}, {0, 2, 1}), nullptr, &sampled);
        EXPECT_FALSE(sampled);
        for (std::uint16_t sample : out)
            ASSERT_EQ(sample, 0xA5A5);
    }
}

TEST(VoxelVolume, SlicesWhoseFramesCannotBeHadSampleNothing)
{
    struct Case {
        const char* name;
        ImagePtr lastSlice;
    };
    auto noFrames = MakeSliceImage(RampStack::kColumns, RampStack::kRows, 16, {}, {-20, 10, 5}, 0.8, 0.6);
    // A source that states its stored range but holds no object, so it lends no frame.
    noFrames->SetFrameSource(listtest::MakeSource(1.0, 0.0, 16, 0, 100));
    auto smallFrames = MakeSliceImage(RampStack::kColumns, RampStack::kRows, 16, {}, {-20, 10, 5}, 0.8, 0.6);
    // The image says 9 x 7 while its pixel data holds 4 x 4 samples.
    qvtest::SourceShape small;
    small.columns = 4;
    small.rows = 4;
    smallFrames->SetFrameSource(qvtest::MakeSource(small, std::vector<std::uint32_t>(16, 9)));
    for (const Case& c : {Case{"no frame", noFrames}, Case{"a frame smaller than the image", smallFrames}}) {
        SCOPED_TRACE(c.name);
        std::vector<ImagePtr> images = RampImages({0, 2.5});
        images.push_back(c.lastSlice);
        Volume v(ListPtr(new odm::ImageList_C(images)));
        ASSERT_TRUE(v.volume->HasCube());
        bool sampled = true;
        std::vector<std::uint8_t> mask;
        const auto out = v.Resample<std::uint16_t>(5, 4, SampleFrame(5, 4, {-19, 11, 1}, {-16, 11, 1}, {-19, 13, 1}),
                                                   &mask, &sampled);
        EXPECT_FALSE(sampled);
        for (std::uint16_t sample : out)
            ASSERT_EQ(sample, 0xA5A5);
        for (std::uint8_t m : mask)
            ASSERT_EQ(m, 7);
    }
}

TEST(VoxelVolume, SamplingRefusesAnEmptySizeOrBuffer)
{
    Volume v(kStackCases[0].stack.MakeList());
    const auto unit = SampleFrame(4, 4, {-19, 11, 1}, {-16, 11, 1}, {-19, 13, 1});
    std::uint8_t out[16] = {};
    EXPECT_FALSE(v.volume->SampleThroughTransform(0, 4, out, 4, nullptr, 0, unit));
    EXPECT_FALSE(v.volume->SampleThroughTransform(4, 0, out, 4, nullptr, 0, unit));
    EXPECT_FALSE(v.volume->SampleThroughTransform(4, 4, nullptr, 4, nullptr, 0, unit));
    EXPECT_TRUE(v.volume->SampleThroughTransform(4, 4, out, 4, nullptr, 0, unit));
}

// ---- Queries.

TEST(VoxelVolume, FirstSliceAnswersStoredRangeAndRescale)
{
    std::vector<ImagePtr> images;
    images.push_back(MakeSliceImage(3, 2, 16, {7, 900, 40, 41000, 5, 6}, {0, 0, 0}, 1, 1, 1.5, -1024));
    images.emplace_back(nullptr);
    images.push_back(MakeSliceImage(3, 2, 16, {1, 2, 3, 4, 5, 60000}, {0, 0, 2}, 1, 1, 1.5, -1024));
    Volume v(ListPtr(new odm::ImageList_C(images)));
    EXPECT_EQ(v.volume->GetMinStoredValue(), 5);
    EXPECT_EQ(v.volume->GetMaxStoredValue(), 41000);
    EXPECT_DOUBLE_EQ(v.volume->GetRescaleSlope(), 1.5);
    EXPECT_DOUBLE_EQ(v.volume->GetRescaleIntercept(), -1024);
    // The empty entry is no slice; the others keep the list's order.
    ASSERT_EQ(v.volume->GetSliceCount(), 2);
    EXPECT_EQ(v.volume->GetSlice(0), images[0]);
    EXPECT_EQ(v.volume->GetSlice(1), images[2]);
    EXPECT_EQ(v.volume->GetSlice(2), nullptr);
    EXPECT_EQ(v.volume->GetSlice(-1), nullptr);

    Volume empty(ListPtr(new odm::ImageList_C()));
    EXPECT_EQ(empty.volume->GetMinStoredValue(), 0xFFFF);
    EXPECT_EQ(empty.volume->GetMaxStoredValue(), 0);
    EXPECT_EQ(empty.volume->GetRescaleSlope(), 1.0);
    EXPECT_EQ(empty.volume->GetRescaleIntercept(), 0.0);
    EXPECT_EQ(empty.volume->GetSlice(0), nullptr);

    odm::NormalizedImageList none;
    const odm::VoxelVolume withoutList(nullptr, none);
    EXPECT_EQ(withoutList.GetSliceCount(), 0);
    EXPECT_FALSE(withoutList.HasCube());
}

TEST(VoxelVolume, EvenSlicesAndTheirSpacingComeFromTheCube)
{
    struct Case {
        std::vector<double> positions;
        bool even;
        double spacing;
    };
    const Case cases[] = {
        {{0, 2.5, 5, 7.5}, true, 2.5},
        {{7.5, 5, 2.5, 0}, true, 2.5},
        // Every gap within a tenth of the mean gap of 2.
        {{0, 2.1, 4.0, 6.0}, true, 1.9},
        {{0, 2, 3, 7, 8}, false, 0.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.positions.size() << " slices ending at " << c.positions.back());
        Volume v(ListPtr(new odm::ImageList_C(RampImages(c.positions))));
        ASSERT_TRUE(v.volume->HasCube());
        EXPECT_EQ(v.volume->HasEvenSlices(), c.even);
        EXPECT_NEAR(v.volume->GetSliceSpacing(), c.spacing, 1e-9);
    }
}

TEST(VoxelVolume, CornersAreThePixelCentresOfTheEndSlices)
{
    const RampStack& stack = kStackCases[1].stack;
    Volume v(stack.MakeList());
    std::vector<Point3> expected;
    for (double z : {0.0, 12.5})
        for (double j : {0, RampStack::kRows - 1})
            for (double i : {0, RampStack::kColumns - 1})
                expected.push_back(stack.PixelCentre(i, j, z));
    std::vector<bool> found(expected.size(), false);
    for (int index = 0; index < 8; ++index) {
        const Point3 corner = v.volume->GetCorner(index);
        const auto match = std::find_if(expected.begin(), expected.end(),
                                        [&](const Point3& p) { return Point3::DistanceSquared(p, corner) < 1e-12; });
        ASSERT_NE(match, expected.end()) << "corner " << index;
        found[static_cast<std::size_t>(match - expected.begin())] = true;
    }
    EXPECT_EQ(std::count(found.begin(), found.end(), true), 8);
    // Corners 0 to 3 lie on one end slice, 4 to 7 on the other.
    EXPECT_NE(v.volume->GetCorner(0).z, v.volume->GetCorner(4).z);
    EXPECT_EQ(v.volume->GetCorner(8), Point3());
    EXPECT_EQ(v.volume->GetCorner(-1), Point3());
}

TEST(VoxelVolume, TwoThreadsSampleOneVolumeAsOneDoes)
{
    const RampStack& stack = kStackCases[2].stack;
    Volume v(stack.MakeList());
    const int width = 40;
    const int height = 30;
    auto planeAt = [&](int k) {
        const double z = 0.3 + 0.5 * k;
        return SampleFrame(width, height, stack.PixelCentre(0, 0, z), stack.PixelCentre(8, 0, z + 1),
                           stack.PixelCentre(0, 6, z));
    };
    const int planes = 16;
    std::vector<std::vector<std::uint16_t>> alone;
    alone.reserve(planes);
    for (int k = 0; k < planes; ++k)
        alone.push_back(v.Resample<std::uint16_t>(width, height, planeAt(k)));
    std::vector<std::vector<std::uint16_t>> together[2];
    bool sampled[2][planes] = {};
    auto work = [&](int thread) {
        for (int k = 0; k < planes; ++k) {
            std::vector<std::uint16_t> out(static_cast<std::size_t>(width * height));
            sampled[thread][k] =
                v.volume->SampleThroughTransform(width, height, out.data(), width * 2, nullptr, 0, planeAt(k));
            together[thread].push_back(std::move(out));
        }
    };
    std::thread first(work, 0);
    std::thread second(work, 1);
    first.join();
    second.join();
    for (int thread = 0; thread < 2; ++thread) {
        for (int k = 0; k < planes; ++k) {
            EXPECT_TRUE(sampled[thread][k]);
            EXPECT_EQ(together[thread][static_cast<std::size_t>(k)], alone[static_cast<std::size_t>(k)])
                << "thread " << thread << " plane " << k;
        }
    }
}

// ---- pydicom's CT stacks.

struct CtSlice {
    ImagePtr image;
    std::vector<std::uint32_t> samples;
    Point3 firstPixel;
    double columnSpacing = 0;
    double rowSpacing = 0;
    int columns = 0;
    int rows = 0;
};

bool ReadCtSlice(const std::string& path, CtSlice& out)
{
    DcmFileFormat file;
    if (file.loadFile(path.c_str()).bad())
        return false;
    DcmDataset& data = *file.getDataset();
    Float64 position[3];
    Float64 spacing[2];
    Float64 slope = 1;
    Float64 intercept = 0;
    Uint16 rows = 0;
    Uint16 columns = 0;
    const Uint16* pixels = nullptr;
    unsigned long count = 0;
    for (unsigned long i = 0; i < 3; ++i)
        if (data.findAndGetFloat64(DCM_ImagePositionPatient, position[i], i).bad())
            return false;
    for (unsigned long i = 0; i < 2; ++i)
        if (data.findAndGetFloat64(DCM_PixelSpacing, spacing[i], i).bad())
            return false;
    (void)data.findAndGetFloat64(DCM_RescaleSlope, slope);
    (void)data.findAndGetFloat64(DCM_RescaleIntercept, intercept);
    if (data.findAndGetUint16(DCM_Rows, rows).bad() || data.findAndGetUint16(DCM_Columns, columns).bad() ||
        data.findAndGetUint16Array(DCM_PixelData, pixels, &count).bad() || count < std::size_t{rows} * columns)
        return false;
    out.samples.assign(pixels, pixels + std::size_t{rows} * columns);
    out.firstPixel = {position[0], position[1], position[2]};
    // Pixel Spacing gives the distance between rows first.
    out.rowSpacing = spacing[0];
    out.columnSpacing = spacing[1];
    out.columns = columns;
    out.rows = rows;
    out.image = MakeSliceImage(columns, rows, 16, out.samples, out.firstPixel, out.columnSpacing, out.rowSpacing, slope,
                               intercept);
    return true;
}

TEST(VoxelVolume, PydicomCtStacksGiveTheirSlicesBack)
{
    struct Case {
        const char* folder;
        std::vector<const char*> files;
        bool even;
    };
    const Case cases[] = {
        // Five slices 2.5 mm apart with z falling.
        {"dicomdirtests/98892001/CT5N/", {"2062", "2392", "2693", "3023", "3353"}, true},
        // Four slices, the first 202.5 mm before three 1.25 mm apart.
        {"dicomdirtests/77654033/CT2/", {"17106", "17136", "17166", "17196"}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.folder);
        std::vector<CtSlice> slices(c.files.size());
        std::vector<ImagePtr> images;
        for (std::size_t k = 0; k < c.files.size(); ++k) {
            ASSERT_TRUE(ReadCtSlice(objectmodeltest::PydicomFile(std::string(c.folder) + c.files[k]), slices[k]));
            images.push_back(slices[k].image);
        }
        Volume v(ListPtr(new odm::ImageList_C(images)));
        ASSERT_TRUE(v.volume->HasCube());
        EXPECT_EQ(v.volume->HasEvenSlices(), c.even);
        if (c.even) {
            EXPECT_NEAR(v.volume->GetSliceSpacing(), 2.5, 1e-4);
        }
        for (std::size_t k = 0; k < slices.size(); ++k) {
            SCOPED_TRACE(testing::Message() << "slice " << k);
            const CtSlice& s = slices[k];
            EXPECT_EQ(v.volume->GetSlice(static_cast<int>(k)), s.image);
            const SliceGeometries g = GeometriesOf(*s.image, s.columnSpacing, s.rowSpacing);
            for (const ImagePlaneGeometry* geometry : {&g.own, &g.centred}) {
                SCOPED_TRACE(geometry == &g.own ? "own geometry" : "centred geometry");
                const std::vector<std::uint16_t> out =
                    v.Resample<std::uint16_t>(s.columns, s.rows, geometry->GetImageToPatient());
                for (std::size_t i = 0; i < s.samples.size(); ++i)
                    ASSERT_EQ(out[i], s.samples[i]) << "sample " << i;
            }
        }
    }
}

}
}
