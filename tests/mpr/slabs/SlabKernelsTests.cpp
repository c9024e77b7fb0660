// Slabs through phantoms of constant slices whose every value is known, and through the CT
// volume against the trilinear oracle read with DCMTK.
#include "mpr/sections/SlabKernels.h"

#include "core/geometry/Plane.h"
#include "core/geometry/Point3.h"
#include "imagedata/CacheItem.h"
#include "imagedata/CacheKey.h"
#include "imagedata/CacheManager.h"
#include "objectmodel/ImageList_C.h"
#include "objectmodel/ImagePlaneGeometry.h"
#include "objectmodel/NormalizedImageList.h"
#include "objectmodel/VoxelVolume.h"
#include "tests/mpr/CtVolumeFixture.h"

#include <dcmtk/config/osconfig.h>
#include <dcmtk/dcmdata/dcdeftag.h>
#include <dcmtk/dcmdata/dcfilefo.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace mprtest {
namespace {

using mpr::CalculateSlab;
using mpr::ComputeSlabRange;
using mpr::ComputeSlabStep;
using mpr::SlabRange;
using mpr::SlabRequest;
using zolib::Point3;

TEST(SlabRange, IsTheThicknessInsideTheVolumeOnTheTenthMillimetreGrid)
{
    struct Case {
        const char* name;
        double d;
        double thickness;
        double lo;
        double hi;
        double start;
        double end;
    };
    // Depths are values of d in n.p + d = 0, so a volume with n.p from lo to hi covers d from -hi
    // to -lo. The ends are rounded inwards to tenths and 0.01 is added to the end: 10.04 with 1.0
    // gives 9.54 to 10.54, then 9.6 and 10.5 + 0.01. The margin lets a loop with depth < end still
    // reach the last tenth. In the last row the volume covers 8 to 12, so start 14 lies past end
    // 12.01 and the range is empty.
    const Case cases[] = {
        {"inside", 10.04, 1.0, -50.0, 50.0, 9.6, 10.51},
        {"trimmed at the near side", 49.5, 4.0, -50.0, 50.0, 47.5, 50.01},
        {"trimmed at the far side", -49.5, 4.0, -50.0, 50.0, -50.0, -47.49},
        {"plane beyond the volume", 15.0, 2.0, -12.0, -8.0, 14.0, 12.01},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const SlabRange range = ComputeSlabRange(c.d, c.thickness, c.lo, c.hi);
        EXPECT_NEAR(range.start, c.start, 1e-9);
        EXPECT_NEAR(range.end, c.end, 1e-9);
    }
}

TEST(SlabRange, StepsAreTheSpacingOnTheGridAndNeverBelowATenth)
{
    struct Case {
        double spacing;
        double step;
    };
    // Halves go up, so 0.75 gives 0.8 and 1.25 gives 1.3. Spacings that would round to zero,
    // negative ones and NaN all give 0.1, because a loop over depths that adds a zero or negative
    // step would never reach its end.
    const Case cases[] = {
        {0.49, 0.5},
        {0.74, 0.7},
        {0.75, 0.8},
        {1.25, 1.3},
        {0.661, 0.7},
        {0.05, 0.1},
        {0.04, 0.1},
        {0.01, 0.1},
        {0.0, 0.1},
        {-2.0, 0.1},
        {std::numeric_limits<double>::quiet_NaN(), 0.1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.spacing);
        EXPECT_NEAR(ComputeSlabStep(c.spacing), c.step, 1e-12);
    }
}

TEST(SlabRange, ThinOrUnreadableThicknessesArePlainPlanes)
{
    struct Case {
        std::int32_t mode;
        double thickness;
        bool slab;
    };
    // 0.2 is the smallest thickness that counts, and only with a mode other than kSlabNone. A NaN
    // thickness must come out as no slab; ordered comparisons with NaN are false, so the condition
    // has to accept thicknesses of at least 0.2 rather than reject smaller ones.
    const Case cases[] = {
        {mpr::kSlabMaximum, 0.19, false},
        {mpr::kSlabMaximum, 0.2, true},
        {mpr::kSlabNone, 5.0, false},
        {mpr::kSlabAverage, -1.0, false},
        {mpr::kSlabMinimum, std::numeric_limits<double>::quiet_NaN(), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.mode << " " << c.thickness);
        EXPECT_EQ(mpr::IsSlab(c.mode, c.thickness), c.slab);
    }
}

// A volume ready to sample: the series' list, its normalized list and the voxel volume.
struct SampledVolume {
    // Members are destroyed in reverse order, so the voxel volume goes first, then the normalized
    // list it was built from, then the list. If no list was found all three stay null, which is
    // why the tests check voxels before use.
    utility::intrusive_ptr<odm::ImageList_C> list;
    std::unique_ptr<odm::NormalizedImageList> normalized;
    std::unique_ptr<odm::VoxelVolume> voxels;

    Point3 FirstCorner() const { return voxels->GetCorner(0); }
    Point3 SecondCorner() const { return voxels->GetCorner(6); }
    // The smallest and largest n.p over the box corners.
    void DepthRange(const Point3& normal, double& lo, double& hi) const
    {
        // The range starts inverted so that the first corner sets both ends. The negated maximum
        // is used because numeric_limits<double>::min() is the smallest positive normal value, not
        // the most negative one.
        lo = std::numeric_limits<double>::max();
        hi = -lo;
        for (int i = 0; i < 8; ++i) {
            const double depth = Point3::Dot(voxels->GetCorner(i), normal);
            lo = std::min(lo, depth);
            hi = std::max(hi, depth);
        }
    }
};

// The plane of a slab: unit normal, image axes, size and sampling spacing.
struct SlabPlane {
    // The three vectors are expected to be of unit length and perpendicular: the helpers below
    // multiply right and up by spacing to get the step between samples, and Project lands on the
    // plane only for a unit normal.
    Point3 normal;
    Point3 right;
    Point3 up;
    int width = 0;
    int height = 0;
    double spacing = 1.0;
};

// Samples of one section buffer, 16-bit or 8-bit, rows padded.
struct Image {
    int width = 0;
    int height = 0;
    int bytes = 0;
    int stride = 0;
    std::vector<std::uint8_t> pixels;

    // Rows are rounded up to 16 bytes: 4 samples of 1 byte take 16, and 127 samples of 2 bytes
    // take 256 instead of 254. Code that steps by width instead of stride therefore writes in the
    // wrong place and is noticed.
    Image(int w, int h, int b) : width(w), height(h), bytes(b), stride((w * b + 15) / 16 * 16)
    {
        // The filler marks bytes that have not been written, so a test can tell that row padding
        // was left alone.
        pixels.assign(static_cast<std::size_t>(stride) * h, 0xAB);
    }
    unsigned At(int column, int row) const
    {
        const std::uint8_t* line = pixels.data() + static_cast<std::size_t>(row) * stride;
        if (bytes == 1)
            return line[column];
        std::uint16_t value = 0;
        std::memcpy(&value, line + 2 * column, 2);
        return value;
    }
};

// A test imports a series, turns it into a SampledVolume with Sample, then runs a slab with
// RunSlab and compares it with known values or with SampleDirectly. GoogleTest builds a new
// fixture for each test, so the cache starts empty and the section and mask counts cover that test
// alone.
class SlabFixture : public CtVolumeFixture {
protected:
    // A stack of 8 x 8 axial slices with 1 mm pixels, slice k at z = 8 + k mm holding values[k]
    // in every pixel, 8 or 16 bits allocated, unsigned, no rescale.
    importtest::SeriesPtr ImportPhantom(int bits, const std::vector<unsigned>& values)
    {
        DcmFileFormat source;
        if (source.loadFile(kCtSmall.c_str()).bad()) {
            // ADD_FAILURE with a null return, since the fatal ASSERT macros can only be used in
            // functions returning void.
            ADD_FAILURE() << "cannot read " << kCtSmall;
            return nullptr;
        }
        // The bit depth is part of the study, series and instance UIDs, so the 8-bit and 16-bit
        // phantoms are separate studies.
        const std::string root = "1.2.826.0.1.3680043.9.7433.53." + std::to_string(bits) + ".";
        const std::string studyUid = root + "1";
        std::vector<std::string> uids;
        for (std::size_t k = 0; k < values.size(); ++k) {
            DcmFileFormat file(source);
            DcmDataset& data = *file.getDataset();
            const std::string sopUid = root + "3." + std::to_string(k + 1);
            // The backslash separates the values of a multi-valued DICOM element: slice k = 2 is
            // placed at x = 0, y = 0, z = 10.
            const std::string ipp = "0\\0\\" + std::to_string(8 + static_cast<int>(k));
            data.putAndInsertString(DCM_StudyInstanceUID, studyUid.c_str());
            data.putAndInsertString(DCM_SeriesInstanceUID, (root + "2").c_str());
            data.putAndInsertString(DCM_SOPInstanceUID, sopUid.c_str());
            // The file header repeats the SOP Instance UID and has to agree with the data set, or
            // the copy would still announce the source file's instance.
            file.getMetaInfo()->putAndInsertString(DCM_MediaStorageSOPInstanceUID, sopUid.c_str());
            data.putAndInsertString(DCM_InstanceNumber, std::to_string(k + 1).c_str());
            data.putAndInsertString(DCM_ImagePositionPatient, ipp.c_str());
            data.putAndInsertString(DCM_ImageOrientationPatient, "1\\0\\0\\0\\1\\0");
            data.putAndInsertString(DCM_SliceLocation, std::to_string(8 + static_cast<int>(k)).c_str());
            data.putAndInsertString(DCM_PixelSpacing, "1\\1");
            data.putAndInsertString(DCM_SliceThickness, "1");
            data.putAndInsertString(DCM_RescaleSlope, "1");
            data.putAndInsertString(DCM_RescaleIntercept, "0");
            data.putAndInsertUint16(DCM_Rows, 8);
            data.putAndInsertUint16(DCM_Columns, 8);
            data.putAndInsertUint16(DCM_BitsAllocated, static_cast<Uint16>(bits));
            data.putAndInsertUint16(DCM_BitsStored, static_cast<Uint16>(bits));
            data.putAndInsertUint16(DCM_HighBit, static_cast<Uint16>(bits - 1));
            data.putAndInsertUint16(DCM_PixelRepresentation, 0);
            // These elements describe the grey values of the source image and would not fit the
            // constant slices.
            data.findAndDeleteElement(DCM_WindowCenter);
            data.findAndDeleteElement(DCM_WindowWidth);
            data.findAndDeleteElement(DCM_SmallestImagePixelValue);
            data.findAndDeleteElement(DCM_LargestImagePixelValue);
            if (bits == 8) {
                const std::vector<Uint8> pixels(64, static_cast<Uint8>(values[k]));
                data.putAndInsertUint8Array(DCM_PixelData, pixels.data(), 64);
            } else {
                const std::vector<Uint16> pixels(64, static_cast<Uint16>(values[k]));
                data.putAndInsertUint16Array(DCM_PixelData, pixels.data(), 64);
            }
            const std::string path = raw.File("phantom-" + std::to_string(bits) + "-" + std::to_string(k) + ".dcm");
            // Loading goes by the UIDs of the stored objects and starts only after every slice has
            // been stored; one failed store gives up the whole phantom.
            const auto object = WriteAndStore(file, path);
            if (!object)
                return nullptr;
            uids.push_back(object->GetSOPInstanceUID());
        }
        return LoadOnlySeries(studyUid, uids);
    }

    // Builds the chain from list to normalized list to voxel volume, where each step needs the one
    // before. Returning by value moves or elides the pointers, so the objects they own stay at
    // their addresses.
    static SampledVolume Sample(const importtest::SeriesPtr& series)
    {
        SampledVolume volume;
        volume.list = VolumeListOf(series);
        if (!volume.list)
            return volume;
        volume.normalized = std::make_unique<odm::NormalizedImageList>(volume.list);
        volume.voxels = std::make_unique<odm::VoxelVolume>(volume.list, *volume.normalized);
        return volume;
    }

    // The plain key of the plane at `depth` (plane n.p + depth = 0), centred on the projection
    // of the box's two opposite corners.
    static Section::CacheKey PlainKey(const SampledVolume& volume, const SlabPlane& plane, double depth, int bytes)
    {
        // The mode and its parameter keep their defaults, which makes this the key of a single
        // plane rather than of a slab. IsCached finds a slice only if the kernel built a matching
        // key for it, so the size, the axes per sample and the centre have to be derived alike on
        // both sides.
        Section::CacheKey key;
        key.imageList = odm::MakeImageListHandle(volume.list);
        key.width = plane.width;
        key.height = plane.height;
        key.bytesPerPixel = bytes;
        key.rowAxis = plane.right * plane.spacing;
        key.columnAxis = plane.up * -plane.spacing;
        key.centre =
            (Project(volume.FirstCorner(), plane.normal, depth) + Project(volume.SecondCorner(), plane.normal, depth)) *
            0.5;
        return key;
    }

    static Point3 Project(const Point3& point, const Point3& normal, double depth)
    {
        // Moves the point along the normal until n.p + depth = 0. With normal (0, 0, -1), z = 8
        // and depth 9.6, n.p is -8, the sum is 1.6, and subtracting 1.6 times the normal gives z =
        // 9.6.
        return point - normal * (Point3::Dot(point, normal) + depth);
    }

    // The request of the slab of `mode` around the plane at depth d into `output` (and `mask`).
    SlabRequest MakeRequest(std::int32_t mode, const SampledVolume& volume, const SlabPlane& plane, double d,
                            double thickness, Image& output, Image* mask)
    {
        double lo = 0.0;
        double hi = 0.0;
        volume.DepthRange(plane.normal, lo, hi);
        const SlabRange range = ComputeSlabRange(d, thickness, lo, hi);
        SlabRequest request;
        // The request is given plain pointers to the output, the mask, the voxel volume, the
        // scratch geometry and the cache, so all of these have to live until CalculateSlab
        // returns.
        request.output = output.pixels.data();
        request.outputStride = output.stride;
        request.mask = mask ? mask->pixels.data() : nullptr;
        request.maskStride = mask ? mask->stride : 0;
        request.start = range.start;
        request.end = range.end;
        request.plane = zolib::Plane(plane.normal.x, plane.normal.y, plane.normal.z, d);
        request.key = PlainKey(volume, plane, d, output.bytes);
        // Mode and thickness turn the plain key of the middle plane into the key of the slab, so
        // the combined image is not taken for the single plane at the same depth.
        request.key.mode = mode;
        request.key.modeParameter = thickness;
        request.geometry = &m_scratch;
        request.rowSpacing = plane.spacing;
        request.columnSpacing = plane.spacing;
        request.rowDirection = plane.right;
        request.up = plane.up;
        request.volume = volume.voxels.get();
        request.firstCorner = volume.FirstCorner();
        request.secondCorner = volume.SecondCorner();
        request.cache = &cache;
        return request;
    }

    bool RunSlab(std::int32_t mode, const SampledVolume& volume, const SlabPlane& plane, double d, double thickness,
                 Image& output, Image* mask = nullptr)
    {
        SlabRequest request = MakeRequest(mode, volume, plane, d, thickness, output, mask);
        return CalculateSlab(mode, request);
    }

    // The plain plane at `depth` sampled straight through the voxel volume, with its mask.
    static void SampleDirectly(const SampledVolume& volume, const SlabPlane& plane, double depth, Image& output,
                               Image& mask)
    {
        // Being static, this helper cannot touch the fixture's cache, so reference images do not
        // add to the section or mask counts. The column direction is -up, as in PlainKey, so that
        // both describe the same samples. A failed ASSERT leaves only this helper; the calling
        // test goes on.
        const Section::CacheKey key = PlainKey(volume, plane, depth, output.bytes);
        ImagePlaneGeometry geometry;
        ASSERT_TRUE(geometry.SetCentered(plane.width, plane.height, plane.spacing, plane.spacing, key.centre,
                                         plane.right, plane.up * -1.0));
        ASSERT_TRUE(volume.voxels->SampleThroughTransform(plane.width, plane.height, output.pixels.data(),
                                                          output.stride, mask.pixels.data(), mask.stride,
                                                          geometry.GetImageToPatient()));
    }

    bool IsCached(const SampledVolume& volume, const SlabPlane& plane, double depth, int bytes)
    {
        return cache.FindSection(PlainKey(volume, plane, depth, bytes)) != nullptr;
    }

    Section::CacheManager cache;
    ImagePlaneGeometry m_scratch;
};

// The phantom's plane: normal -z, so a plane's d is its z.
const SlabPlane kPhantomPlane{{0, 0, -1}, {-1, 0, 0}, {0, 1, 0}, 4, 4, 1.0};

TEST_F(SlabFixture, EightBitSlicesCombineByMaximumMinimumAndHalfEvenMean)
{
    const SampledVolume volume = Sample(ImportPhantom(8, {1, 2, 3, 4, 5}));
    ASSERT_TRUE(volume.voxels && volume.voxels->HasCube());
    ASSERT_EQ(volume.voxels->GetBytesPerSample(), 1);
    struct Case {
        const char* name;
        std::int32_t mode;
        double d;
        double thickness;
        unsigned expected;
    };
    // With a spacing of 1 the step is 1.0, and d = 8.5 with thickness 1.0 takes the depths 8 and
    // 9, so values 1 and 2 with mean 1.5, rounded to 2. At 9.5 the mean is 2.5 and also gives 2,
    // where rounding halves up would give 3. At 9.04 with 0.2 the range is 9.0 to 9.11 and holds
    // the slice at 9 alone.
    const Case cases[] = {
        {"mean of 1 and 2 rounds to even", mpr::kSlabAverage, 8.5, 1.0, 2},
        {"mean of 2 and 3 rounds to even", mpr::kSlabAverage, 9.5, 1.0, 2},
        {"mean of 1, 2 and 3", mpr::kSlabAverage, 9.0, 2.0, 2},
        {"maximum of 1 and 2", mpr::kSlabMaximum, 8.5, 1.0, 2},
        {"minimum of 1 and 2", mpr::kSlabMinimum, 8.5, 1.0, 1},
        {"maximum of 2, 3, 4 and 5", mpr::kSlabMaximum, 10.5, 3.0, 5},
        {"minimum of 2, 3, 4 and 5", mpr::kSlabMinimum, 10.5, 3.0, 2},
        {"one slice by maximum", mpr::kSlabMaximum, 9.04, 0.2, 2},
        {"one slice by minimum", mpr::kSlabMinimum, 9.04, 0.2, 2},
        {"one slice by mean", mpr::kSlabAverage, 9.04, 0.2, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Image output(4, 4, 1);
        ASSERT_TRUE(RunSlab(c.mode, volume, kPhantomPlane, c.d, c.thickness, output));
        for (int row = 0; row < 4; ++row)
            for (int column = 0; column < 4; ++column)
                ASSERT_EQ(output.At(column, row), c.expected) << column << "," << row;
        // The padding after each row is the caller's and stays untouched.
        EXPECT_EQ(output.pixels[4], 0xAB);
    }
}

TEST_F(SlabFixture, SixteenBitSlicesCompareAsUnsignedValues)
{
    const SampledVolume volume = Sample(ImportPhantom(16, {40000, 30000, 40000, 30000, 65535}));
    ASSERT_TRUE(volume.voxels && volume.voxels->HasCube());
    ASSERT_EQ(volume.voxels->GetBytesPerSample(), 2);
    struct Case {
        const char* name;
        std::int32_t mode;
        double d;
        double thickness;
        unsigned expected;
    };
    // Read as signed, 40000 would be -25536 and lose against 30000, so the extremes would swap.
    // The sums 70000 and 95535 do not fit in 16 bits, so the mean needs a wider accumulator; 95535
    // / 2 = 47767.5 goes to the even 47768.
    const Case cases[] = {
        {"maximum of 40000 and 30000", mpr::kSlabMaximum, 8.5, 1.0, 40000},
        {"minimum of 40000 and 30000", mpr::kSlabMinimum, 8.5, 1.0, 30000},
        {"mean of 40000 and 30000", mpr::kSlabAverage, 8.5, 1.0, 35000},
        {"mean of 30000 and 65535 rounds to even", mpr::kSlabAverage, 11.5, 1.0, 47768},
        {"maximum up to 65535", mpr::kSlabMaximum, 11.0, 2.0, 65535},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Image output(4, 4, 2);
        ASSERT_TRUE(RunSlab(c.mode, volume, kPhantomPlane, c.d, c.thickness, output));
        for (int row = 0; row < 4; ++row)
            for (int column = 0; column < 4; ++column)
                ASSERT_EQ(output.At(column, row), c.expected) << column << "," << row;
    }
}

TEST_F(SlabFixture, SlicesLieOneRoundedStepApartAndAreSharedByEveryMode)
{
    const SampledVolume volume = Sample(ImportPhantom(8, {1, 2, 3, 4, 5}));
    ASSERT_TRUE(volume.voxels);
    SlabPlane plane = kPhantomPlane;
    plane.spacing = 0.49; // a step of 0.5
    Image output(4, 4, 1);
    ASSERT_TRUE(RunSlab(mpr::kSlabMaximum, volume, plane, 10.04, 1.0, output));
    // The range is 9.6 to 10.51, so steps of 0.5 give 9.6 and 10.1, while 10.6 is past the end.
    // Slices are counted from the start of the range; none is placed at d = 10.04 itself.
    EXPECT_TRUE(IsCached(volume, plane, 9.6, 1));
    EXPECT_TRUE(IsCached(volume, plane, 10.1, 1));
    EXPECT_FALSE(IsCached(volume, plane, 10.6, 1));
    EXPECT_FALSE(IsCached(volume, plane, 9.1, 1));
    EXPECT_EQ(cache.GetSectionCount(), 2u);
    EXPECT_EQ(cache.GetMaskCount(), 0u);

    // The other modes over the same depths sample nothing new.
    ASSERT_TRUE(RunSlab(mpr::kSlabMinimum, volume, plane, 10.04, 1.0, output));
    ASSERT_TRUE(RunSlab(mpr::kSlabAverage, volume, plane, 10.04, 1.0, output));
    EXPECT_EQ(cache.GetSectionCount(), 2u);
}

TEST_F(SlabFixture, ASpacingFarBelowATenthStillEndsOnTheTenthGrid)
{
    const SampledVolume volume = Sample(ImportPhantom(8, {1, 2, 3, 4, 5}));
    ASSERT_TRUE(volume.voxels);
    SlabPlane plane = kPhantomPlane;
    plane.spacing = 0.01;
    plane.width = 2;
    plane.height = 2;
    Image output(2, 2, 1);
    ASSERT_TRUE(RunSlab(mpr::kSlabAverage, volume, plane, 10.0, 1.0, output));
    // 9.5, 9.6, ... 10.5.
    EXPECT_EQ(cache.GetSectionCount(), 11u);
    // The keys are built from the literal depths 9.5 and 10.5, so the slices must not drift off
    // the grid over ten steps of an inexact 0.1.
    EXPECT_TRUE(IsCached(volume, plane, 9.5, 1));
    EXPECT_TRUE(IsCached(volume, plane, 10.5, 1));
}

TEST_F(SlabFixture, APlaneOutsideTheVolumeGivesTheOutsideValueInEveryMode)
{
    const SampledVolume volume = Sample(ImportPhantom(8, {1, 2, 3, 4, 5}));
    ASSERT_TRUE(volume.voxels);
    // The slab around z = 15 holds no slice depth of the volume (z 8 .. 12): each mode takes the
    // single plane at its start, z = 14.
    Image outside(4, 4, 1);
    Image outsideMask(4, 4, 1);
    SampleDirectly(volume, kPhantomPlane, 14.0, outside, outsideMask);
    for (const std::int32_t mode : {mpr::kSlabMaximum, mpr::kSlabMinimum, mpr::kSlabAverage}) {
        SCOPED_TRACE(mode);
        Image output(4, 4, 1);
        Image mask(4, 4, 1);
        // The range comes out as start 14.0 and end 12.01, so a plain loop over depths would run
        // zero times and leave the output unset; the single plane has to fill both output and
        // mask.
        ASSERT_TRUE(RunSlab(mode, volume, kPhantomPlane, 15.0, 2.0, output, &mask));
        for (int row = 0; row < 4; ++row)
            for (int column = 0; column < 4; ++column) {
                ASSERT_EQ(mask.At(column, row), 0u);
                ASSERT_EQ(output.At(column, row), outside.At(column, row));
            }
    }
    EXPECT_EQ(cache.GetSectionCount(), 1u);
    EXPECT_EQ(cache.GetMaskCount(), 1u);
}

TEST_F(SlabFixture, WithoutAVoxelVolumeOrAKnownModeNoSliceIsMade)
{
    const SampledVolume volume = Sample(ImportPhantom(8, {1, 2, 3, 4, 5}));
    ASSERT_TRUE(volume.voxels);
    struct Case {
        const char* name;
        std::int32_t mode;
        bool withVolume;
    };
    const Case cases[] = {
        {"no voxel volume", mpr::kSlabMaximum, false},
        {"no voxel volume, mean", mpr::kSlabAverage, false},
        {"mode 4", 4, true},
        {"mode 0", mpr::kSlabNone, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Image output(4, 4, 1);
        Image mask(4, 4, 1);
        // The slab itself is a proper one with the depths 8, 9 and 10, so the absent volume or the
        // mode is the sole reason for the refusal.
        SlabRequest request = MakeRequest(c.mode, volume, kPhantomPlane, 9.0, 2.0, output, &mask);
        if (!c.withVolume)
            request.volume = nullptr;
        EXPECT_FALSE(CalculateSlab(c.mode, request));
        // The cache is shared by all rows and stays at zero, so the refusal has to come before any
        // slice is stored.
        EXPECT_EQ(cache.GetSectionCount(), 0u);
        EXPECT_EQ(cache.GetMaskCount(), 0u);
    }
    // A voxel volume of the wrong sample size would overrun the slices' buffers.
    Image wide(4, 4, 2);
    EXPECT_FALSE(RunSlab(mpr::kSlabMaximum, volume, kPhantomPlane, 9.0, 2.0, wide));
    EXPECT_EQ(cache.GetSectionCount(), 0u);
}

// The oblique slab's mask is 1 only where every slice's plane lay inside the volume.
TEST_F(SlabFixture, TheMaskOfASlabIsZeroWhereAnySliceLeftTheVolume)
{
    const SampledVolume volume = Sample(ImportPhantom(8, {1, 2, 3, 4, 5}));
    ASSERT_TRUE(volume.voxels);
    // Tilted about the y axis: the slices near the start cut only part of the box.
    SlabPlane plane;
    plane.normal = Point3{0.6, 0.0, -0.8};
    plane.up = {0, 1, 0};
    // normal x up = (0.8, 0, 0.6), perpendicular to both and already of unit length as 0.64 + 0.36
    // = 1; normalizing only removes rounding.
    plane.right = Point3::Cross(plane.normal, plane.up).Normalized();
    // Half-millimetre samples, so that the strip each slice cuts is seen to shift from slice to
    // slice, not only to widen and narrow about the centre.
    plane.width = 24;
    plane.height = 8;
    plane.spacing = 0.5;
    double lo = 0.0;
    double hi = 0.0;
    volume.DepthRange(plane.normal, lo, hi);
    // Half the depth range around its middle: every slice cuts a different strip of the box.
    const double d = -(lo + hi) / 2.0;
    const double thickness = (hi - lo) / 2.0;
    const SlabRange range = ComputeSlabRange(d, thickness, lo, hi);
    Image expected(plane.width, plane.height, 1);
    std::fill(expected.pixels.begin(), expected.pixels.end(), 1);
    std::vector<Image> masks;
    // This walk has to visit the same depths as the slab: from start, in steps of the rounded
    // spacing, while below end. A different step or end condition would combine other strips.
    for (double depth = range.start; depth < range.end; depth += ComputeSlabStep(plane.spacing)) {
        Image slice(plane.width, plane.height, 1);
        Image mask(plane.width, plane.height, 1);
        SampleDirectly(volume, plane, depth, slice, mask);
        // The masks hold 0 or 1 per sample, so the AND leaves 1 only where every slice was inside.
        // It runs over the row padding as well, which At does not read when the images are
        // compared.
        for (std::size_t i = 0; i < expected.pixels.size(); ++i)
            expected.pixels[i] &= mask.pixels[i];
        masks.push_back(mask);
    }
    // With three or more slices and a result that differs from both end slices, a slab that kept
    // just its first or its last mask could not pass.
    ASSERT_GE(masks.size(), 3u);
    const auto differs = [&](const Image& mask) {
        for (int row = 0; row < plane.height; ++row)
            for (int column = 0; column < plane.width; ++column)
                if (mask.At(column, row) != expected.At(column, row))
                    return true;
        return false;
    };
    // Counts the samples inside every slice by adding up the ones; a count of zero would let an
    // all-zero mask pass.
    int inside = 0;
    for (int row = 0; row < plane.height; ++row)
        for (int column = 0; column < plane.width; ++column)
            inside += static_cast<int>(expected.At(column, row));
    // Neither the first nor the last slice alone, nor nothing at all.
    ASSERT_TRUE(differs(masks.front()) && differs(masks.back()) && inside > 0) << inside;

    for (const std::int32_t mode : {mpr::kSlabMaximum, mpr::kSlabAverage}) {
        SCOPED_TRACE(mode);
        Image output(plane.width, plane.height, 1);
        Image mask(plane.width, plane.height, 1);
        ASSERT_TRUE(RunSlab(mode, volume, plane, d, thickness, output, &mask));
        for (int row = 0; row < plane.height; ++row)
            for (int column = 0; column < plane.width; ++column)
                ASSERT_EQ(mask.At(column, row), expected.At(column, row)) << column << "," << row;
    }
}

// The CT volume's axial plane through its centre: sampled at the CT spacing over the box.
SlabPlane CtAxialPlane()
{
    // An odd size puts sample 63 exactly on the centre of the plane: (63 + 0.5) / 127 = 0.5.
    return SlabPlane{{0, 0, 1}, {-1, 0, 0}, {0, 1, 0}, 127, 127, kCtPixelSpacing};
}

// The stored value the oracle gives at one sample of the plain plane at `depth`: the real value
// turned back into the volume's stored scale and truncated like the cube; none outside.
std::optional<double> ReferenceStored(const ReferenceVolume& reference, const SampledVolume& volume,
                                      const SlabPlane& plane, double depth, int column, int row)
{
    const Point3 centre =
        (volume.FirstCorner() - plane.normal * (Point3::Dot(volume.FirstCorner(), plane.normal) + depth) +
         volume.SecondCorner() - plane.normal * (Point3::Dot(volume.SecondCorner(), plane.normal) + depth)) *
        0.5;
    // Each sample at the centre of its pixel of the image centred on `centre`.
    const Point3 corner =
        centre - plane.right * (plane.width * plane.spacing / 2.0) + plane.up * (plane.height * plane.spacing / 2.0);
    const Point3 alongRow = plane.right * (plane.width * plane.spacing);
    const Point3 alongColumn = plane.up * -(plane.height * plane.spacing);
    const Point3 point =
        corner + alongRow * ((column + 0.5) / plane.width) + alongColumn * ((row + 0.5) / plane.height);
    const std::optional<double> real = reference.Sample(point, 1e-6);
    if (!real)
        return std::nullopt;
    // Undoes real = stored * slope + intercept, since the slab buffers hold stored values.
    const double stored = (*real - volume.voxels->GetRescaleIntercept()) / volume.voxels->GetRescaleSlope();
    // Without the small addition a value such as 99.9999999999 that stands for 100 would be cut to
    // 99.
    return std::floor(stored + 1e-9);
}

TEST_F(SlabFixture, ATenMillimetreSlabOfTheCtVolumeIsTheExtremeOrMeanOfItsSlices)
{
    const SampledVolume volume = Sample(ImportCtVolume());
    ASSERT_TRUE(volume.voxels && volume.voxels->HasCube());
    const ReferenceVolume reference = ReadCtReference();
    ASSERT_EQ(reference.slices.size(), static_cast<std::size_t>(kCtSlices));
    const SlabPlane plane = CtAxialPlane();
    double lo = 0.0;
    double hi = 0.0;
    volume.DepthRange(plane.normal, lo, hi);
    const double d = -(lo + hi) / 2.0;
    const double thickness = 10.0;
    const SlabRange range = ComputeSlabRange(d, thickness, lo, hi);
    const double step = 0.7; // the CT spacing 0.661 on the tenth grid
    std::vector<double> depths;
    for (double depth = range.start; depth < range.end; depth += step)
        depths.push_back(depth);
    // Fourteen steps of 0.7 cover 9.8 mm and fit into the slab; a fifteenth would need 10.5 mm.
    ASSERT_EQ(depths.size(), 15u); // 10 mm from a tenth inside, every 0.7 mm

    // The oracle's combined samples, sample by sample; samples outside any slice skipped.
    struct Expected {
        int column;
        int row;
        double maximum;
        double minimum;
        double mean;
    };
    std::vector<Expected> expected;
    for (int row = 0; row < plane.height; row += 3)
        for (int column = 0; column < plane.width; column += 3) {
            // The start values lie outside the range of 16-bit samples, so the first slice
            // replaces both.
            Expected e{column, row, -1e9, 1e9, 0.0};
            bool inside = true;
            for (const double depth : depths) {
                const std::optional<double> value = ReferenceStored(reference, volume, plane, depth, column, row);
                if (!value) {
                    inside = false;
                    break;
                }
                e.maximum = std::max(e.maximum, *value);
                e.minimum = std::min(e.minimum, *value);
                e.mean += *value;
            }
            if (!inside)
                continue;
            // Halves to even (the default rounding).
            e.mean = std::nearbyint(e.mean / static_cast<double>(depths.size()));
            expected.push_back(e);
        }
    // Taking every third row and column of 127 gives at most 43 x 43 = 1849 samples. The lower
    // bound guards against a comparison that passes because most of them were skipped.
    ASSERT_GT(expected.size(), 1000u);

    struct Mode {
        std::int32_t mode;
        // A pointer to member picks the field to compare, so one loop serves the three modes.
        double Expected::*value;
    };
    for (const Mode m : {Mode{mpr::kSlabMaximum, &Expected::maximum}, Mode{mpr::kSlabMinimum, &Expected::minimum},
                         Mode{mpr::kSlabAverage, &Expected::mean}}) {
        SCOPED_TRACE(m.mode);
        Image output(plane.width, plane.height, 2);
        ASSERT_TRUE(RunSlab(m.mode, volume, plane, d, thickness, output));
        int exact = 0;
        for (const Expected& e : expected) {
            const double value = output.At(e.column, e.row);
            // One unit is allowed: when the interpolated value lies next to a whole number, the
            // cube and the oracle can truncate to different sides. The count of exact hits keeps
            // that from hiding an offset of one everywhere.
            ASSERT_NEAR(value, e.*m.value, 1.0) << e.column << "," << e.row;
            exact += static_cast<int>(value == e.*m.value);
        }
        // Off by one only where truncation met a rounding difference.
        EXPECT_GT(exact, static_cast<int>(expected.size() * 9 / 10));
    }
    // The three modes share their fifteen slices.
    EXPECT_EQ(cache.GetSectionCount(), depths.size());
}

TEST_F(SlabFixture, ASlabHoldingOneSliceIsThatSliceInEveryMode)
{
    const SampledVolume volume = Sample(ImportCtVolume());
    ASSERT_TRUE(volume.voxels && volume.voxels->HasCube());
    const SlabPlane plane = CtAxialPlane();
    double lo = 0.0;
    double hi = 0.0;
    volume.DepthRange(plane.normal, lo, hi);
    // Between 0.1 and 0.3 mm thick around a depth 0.04 past the tenth grid: one slice depth.
    const double depth = std::round(-(lo + hi) / 2.0 * 10.0) / 10.0 + 0.3;
    Image slice(plane.width, plane.height, 2);
    Image sliceMask(plane.width, plane.height, 1);
    SampleDirectly(volume, plane, depth, slice, sliceMask);
    for (const std::int32_t mode : {mpr::kSlabMaximum, mpr::kSlabMinimum, mpr::kSlabAverage}) {
        SCOPED_TRACE(mode);
        Image output(plane.width, plane.height, 2);
        // The slab runs from depth - 0.06 to depth + 0.14, rounded inwards to depth and depth +
        // 0.1, plus the 0.01 margin. The next slice would lie 0.7 further on, past the end, so the
        // one at depth is the only one.
        ASSERT_TRUE(RunSlab(mode, volume, plane, depth + 0.04, 0.2, output));
        for (int row = 0; row < plane.height; ++row)
            for (int column = 0; column < plane.width; ++column)
                ASSERT_EQ(output.At(column, row), slice.At(column, row)) << column << "," << row;
    }
    // All three modes took the slice from one cached section, and the direct sampling above added
    // none.
    EXPECT_EQ(cache.GetSectionCount(), 1u);
}
}
}
