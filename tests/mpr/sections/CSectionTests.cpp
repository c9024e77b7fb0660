// A section's computation through the application's section cache: when it computes, what it
// shares, what it refuses, and its geometry, values and frame style.
#include "mpr/sections/SectionOrientation.h"
#include "mpr/sections/SlabKernels.h"
#include "objectmodel/Image.h"
#include "objectmodel/ImageList_C.h"
#include "objectmodel/VoxelVolume.h"
#include "settings/GeneralColourSettings.h"
#include "settings/PaneFrameSettings.h"
#include "settings/SectionLineSettings.h"
#include "tests/mpr/SectionScene.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <latch>
#include <limits>
#include <thread>
#include <vector>

namespace mprtest {
namespace {

// A phantom series written at test time: 8 x 8 slices of one value, unsigned, no rescale.
struct PhantomSpec {
    const char* name;                  // keeps the UIDs and files of each phantom apart
    int bits = 16;                     // bits allocated and stored
    const char* pixelSpacing = "1\\1"; // row spacing \\ column spacing
    std::vector<double> depths;        // z of each slice
    bool positioned = true;            // false: no position nor orientation
    int samples = 1;                   // 3: colour (RGB, interleaved)
};

// Fixture for the tests that need series and the section cache. It adds ImportPhantom to what
// SectionScene offers, so a test can choose spacings, depths and pixel formats that the CT series
// do not have.
class Sections : public SectionScene {
protected:
    // Uses the file kCtSmall as a template: each depth gets a copy whose identity, geometry and
    // pixel elements are overwritten, then written and stored under its own path. The stored
    // instances are then loaded as one series by their UIDs. Returns null when the template cannot
    // be read or an instance cannot be stored, so callers assert on the result before using it.
    importtest::SeriesPtr ImportPhantom(const PhantomSpec& spec)
    {
        DcmFileFormat source;
        if (source.loadFile(kCtSmall.c_str()).bad()) {
            ADD_FAILURE() << "cannot read " << kCtSmall;
            return nullptr;
        }
        // The counter goes up before use, so the first phantom's root ends in "52.1.": its study
        // is root + "1", its series root + "2" and its instances root + "3.1", "3.2" and so on. A
        // second phantom in the same test gets "52.2." and cannot merge with the first.
        const std::string root = "1.2.826.0.1.3680043.9.7433.52." + std::to_string(++m_phantoms) + ".";
        const std::string studyUid = root + "1";
        std::vector<std::string> uids;
        for (std::size_t k = 0; k < spec.depths.size(); ++k) {
            // A new copy for each slice, so nothing set or deleted for one slice carries over to
            // the next.
            DcmFileFormat file(source);
            DcmDataset& data = *file.getDataset();
            const std::string sopUid = root + "3." + std::to_string(k + 1);
            data.putAndInsertString(DCM_StudyInstanceUID, studyUid.c_str());
            data.putAndInsertString(DCM_SeriesInstanceUID, (root + "2").c_str());
            data.putAndInsertString(DCM_SOPInstanceUID, sopUid.c_str());
            // The file's meta header repeats the instance UID, and DICOM requires it to equal the
            // one in the dataset. Changing the dataset alone would leave the template's UID in the
            // header.
            file.getMetaInfo()->putAndInsertString(DCM_MediaStorageSOPInstanceUID, sopUid.c_str());
            data.putAndInsertString(DCM_InstanceNumber, std::to_string(k + 1).c_str());
            if (spec.positioned) {
                const std::string ipp = "0\\0\\" + std::to_string(spec.depths[k]);
                data.putAndInsertString(DCM_ImagePositionPatient, ipp.c_str());
                data.putAndInsertString(DCM_ImageOrientationPatient, "1\\0\\0\\0\\1\\0");
                data.putAndInsertString(DCM_SliceLocation, std::to_string(spec.depths[k]).c_str());
            } else {
                // Not writing a position is not enough: an element the template carries would stay
                // in the copy and place the slice, so all three are deleted.
                data.findAndDeleteElement(DCM_ImagePositionPatient);
                data.findAndDeleteElement(DCM_ImageOrientationPatient);
                data.findAndDeleteElement(DCM_SliceLocation);
            }
            data.putAndInsertString(DCM_PixelSpacing, spec.pixelSpacing);
            data.putAndInsertString(DCM_SliceThickness, "1");
            data.putAndInsertString(DCM_RescaleSlope, "1");
            data.putAndInsertString(DCM_RescaleIntercept, "0");
            data.putAndInsertUint16(DCM_Rows, 8);
            data.putAndInsertUint16(DCM_Columns, 8);
            data.putAndInsertUint16(DCM_BitsAllocated, static_cast<Uint16>(spec.bits));
            data.putAndInsertUint16(DCM_BitsStored, static_cast<Uint16>(spec.bits));
            // The high bit is counted from zero: 15 for 16 stored bits, 7 for 8.
            data.putAndInsertUint16(DCM_HighBit, static_cast<Uint16>(spec.bits - 1));
            data.putAndInsertUint16(DCM_PixelRepresentation, 0);
            data.putAndInsertUint16(DCM_SamplesPerPixel, static_cast<Uint16>(spec.samples));
            if (spec.samples == 3) {
                data.putAndInsertString(DCM_PhotometricInterpretation, "RGB");
                data.putAndInsertUint16(DCM_PlanarConfiguration, 0);
            }
            // Window and smallest or largest pixel values taken over from the template would
            // describe its pixels and not the constant ones written below.
            data.findAndDeleteElement(DCM_WindowCenter);
            data.findAndDeleteElement(DCM_WindowWidth);
            data.findAndDeleteElement(DCM_SmallestImagePixelValue);
            data.findAndDeleteElement(DCM_LargestImagePixelValue);
            // The buffer is 64 pixels x samples x bytes a sample: 128 bytes for 16-bit grey, 64 x
            // 3 x 8 / 8 = 192 for 8-bit RGB. With each byte 0x11, a 16-bit sample reads 0x1111 in
            // either byte order and is never zero.
            const std::vector<Uint8> pixels(static_cast<std::size_t>(64 * spec.samples * spec.bits / 8), 0x11);
            data.putAndInsertUint8Array(DCM_PixelData, pixels.data(), static_cast<unsigned long>(pixels.size()));
            const std::string path = raw.File(std::string(spec.name) + "-" + std::to_string(k) + ".dcm");
            const auto object = WriteAndStore(file, path);
            if (!object)
                return nullptr;
            uids.push_back(object->GetSOPInstanceUID());
        }
        return LoadOnlySeries(studyUid, uids);
    }

private:
    // Phantoms imported so far by this fixture object. GoogleTest makes a new object for each
    // test, so the numbering starts again at 1 in each.
    int m_phantoms = 0;
};

// An axial section of the series through its volume's centre, computed.
void ComputeAxial(mpr::CSection& section, const importtest::SeriesPtr& series, std::int32_t mode = 0,
                  double thickness = 0.0)
{
    // Binding comes first because the plane is built from the centre of the bound list's volume
    // object. The checks in this helper are EXPECTs in a void function, so a failed computation is
    // reported but the calling test goes on.
    Bind(section, series);
    section.SetStandardOrientation(mpr::kOrientationAxial);
    section.SetPlane(mpr::MakeStandardSectionPlane(mpr::kOrientationAxial, section.GetVolumeObject()->GetCenter()));
    EXPECT_TRUE(section.Calculate(mode, thickness, nullptr, nullptr));
}

// Reads the image pixel by pixel through StoredAt and stops at the first value that is not zero.
// An image without rows or columns also gives true, so the result alone does not show that there
// is an image.
bool AllZero(const mpr::CSection& section)
{
    for (int row = 0; row < section.GetHeight(); ++row)
        for (int column = 0; column < section.GetWidth(); ++column)
            if (StoredAt(section, column, row) != 0)
                return false;
    return true;
}

TEST_F(Sections, StandardOrientationsForceTheirAxesAndTheImageCoversTheBox)
{
    const auto series = ImportCtVolume();
    ASSERT_TRUE(series);
    struct Case {
        std::int32_t orientation;
        zolib::Point3 up;
        zolib::Point3 right;
        int width;
        int height;
    };
    // The box is 128 x 0.661468 = 84.67 mm across (pixel edges) and 63 x 1.25 mm deep (the
    // slices' planes).
    const int depthSamples = static_cast<int>(63 * kCtSliceGap / kCtPixelSpacing + 0.5);
    // depthSamples comes to 119: 78.75 mm / 0.661468 mm = 119.05, and adding 0.5 before the cut to
    // int rounds to the nearest. Axial images show the square slices, so both their sides are
    // kCtSize; the other two have depth along their height.
    const Case cases[] = {
        {mpr::kOrientationAxial, {0, 1, 0}, {-1, 0, 0}, kCtSize, kCtSize},
        {mpr::kOrientationSagittal, {0, 0, 1}, {0, -1, 0}, kCtSize, depthSamples},
        {mpr::kOrientationCoronal, {0, 0, 1}, {-1, 0, 0}, kCtSize, depthSamples},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.orientation);
        mpr::CSection section;
        Bind(section, series);
        section.SetStandardOrientation(c.orientation);
        section.SetPlane(mpr::MakeStandardSectionPlane(c.orientation, section.GetVolumeObject()->GetCenter()));
        ASSERT_TRUE(section.Calculate(0, 0.0, nullptr, nullptr));
        EXPECT_NEAR(section.GetUp().x, c.up.x, 1e-12);
        EXPECT_NEAR(section.GetUp().y, c.up.y, 1e-12);
        EXPECT_NEAR(section.GetUp().z, c.up.z, 1e-12);
        EXPECT_NEAR(section.GetRight().x, c.right.x, 1e-12);
        EXPECT_NEAR(section.GetRight().y, c.right.y, 1e-12);
        EXPECT_NEAR(section.GetRight().z, c.right.z, 1e-12);
        EXPECT_EQ(section.GetWidth(), c.width);
        // The height may be one row off, which leaves room for a different rounding of the depth
        // at the box's ends. The width has to match exactly.
        EXPECT_NEAR(section.GetHeight(), c.height, 1);
        // Slices are evenly spaced: the smallest of the pixel spacings and the slice gap.
        EXPECT_NEAR(section.GetSamplingSpacing(), kCtPixelSpacing, 1e-9);
        EXPECT_NEAR(section.GetRowPixelSpacing(), kCtPixelSpacing, 1e-9);
        EXPECT_NEAR(section.GetColumnPixelSpacing(), kCtPixelSpacing, 1e-9);
        EXPECT_FALSE(section.IsDirty());
    }
}

TEST_F(Sections, UnevenSlicesSampleAtTheLargerPixelSpacing)
{
    const auto series = ImportCT2();
    ASSERT_TRUE(series);
    mpr::CSection section;
    ComputeAxial(section, series);
    ASSERT_NE(section.GetVolume(), nullptr);
    ASSERT_FALSE(section.GetVolume()->HasEvenSlices());
    const auto first = VolumeListOf(series)->GetFirst();
    // With uneven gaps there is no single slice gap to compare with, so the expected step comes
    // from the pixel spacings of the volume list's first image alone.
    EXPECT_DOUBLE_EQ(section.GetSamplingSpacing(), std::max(first->GetRowSpacing(), first->GetColumnSpacing()));

    // Pixels of 0.5 x 0.8 mm, where the smallest spacing and the larger pixel spacing differ.
    struct Case {
        PhantomSpec phantom;
        bool even;
        double spacing;
    };
    // Worked through: gaps of 1 mm give min(0.5, 0.8, 1) = 0.5, and gaps of 0.3 mm give 0.3. The
    // gaps 1, 2, 1 are uneven, so the step is max(0.5, 0.8) = 0.8; taking the smallest spacing
    // there would give 0.5 and fail.
    const Case cases[] = {
        {{"even1mm", 16, "0.5\\0.8", {8, 9, 10, 11}}, true, 0.5},
        {{"even03mm", 16, "0.5\\0.8", {8, 8.3, 8.6, 8.9}}, true, 0.3},
        {{"uneven", 16, "0.5\\0.8", {8, 9, 11, 12}}, false, 0.8},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.phantom.name);
        const auto phantom = ImportPhantom(c.phantom);
        ASSERT_TRUE(phantom);
        mpr::CSection spaced;
        ComputeAxial(spaced, phantom);
        ASSERT_NE(spaced.GetVolume(), nullptr);
        EXPECT_EQ(spaced.GetVolume()->HasEvenSlices(), c.even);
        // A tolerance is needed because depths such as 8.3 have no exact binary form, so 8.3 - 8
        // is not exactly 0.3.
        EXPECT_NEAR(spaced.GetSamplingSpacing(), c.spacing, 1e-9);
    }
}

// Along a box thinner than half a sample the image is one sample high.
TEST_F(Sections, ABoxThinnerThanHalfASampleIsOneSampleAcross)
{
    const auto phantom = ImportPhantom({"single", 16, "1\\1", {8}});
    ASSERT_TRUE(phantom);
    for (const std::int32_t orientation : {mpr::kOrientationSagittal, mpr::kOrientationCoronal}) {
        SCOPED_TRACE(orientation);
        mpr::CSection section;
        Bind(section, phantom);
        section.SetStandardOrientation(orientation);
        section.SetPlane(mpr::MakeStandardSectionPlane(orientation, section.GetVolumeObject()->GetCenter()));
        section.Calculate(0, 0.0, nullptr, nullptr);
        // A single slice has no gap, so the box has no depth and a plain division would give 0
        // rows. The width is untouched by this: 8 pixels of 1 mm at a step of 1 mm.
        EXPECT_EQ(section.GetWidth(), 8);
        EXPECT_EQ(section.GetHeight(), 1);
    }
}

TEST_F(Sections, SectionsOfOnePlaneShareOneItemAndMovingOneLeavesTheOther)
{
    const auto series = ImportCtVolume();
    ASSERT_TRUE(series);
    mpr::CSection first;
    mpr::CSection second;
    ComputeAxial(first, series);
    ComputeAxial(second, series);
    ASSERT_NE(first.GetCachedPixels(), nullptr);
    // Equal pointers prove sharing, where equal pixels would also be true of two separate
    // computations. The count of one shows that the second section added nothing to the cache.
    EXPECT_EQ(first.GetCachedPixels(), second.GetCachedPixels());
    EXPECT_EQ(Cache().GetSectionCount(), 1u);

    // The bytes are copied out before the second section moves. A pointer comparison alone would
    // miss the case where the shared buffer is overwritten in place.
    const std::vector<std::uint8_t> before(first.GetCachedPixels(),
                                           first.GetCachedPixels() + first.GetCachedStride() * first.GetHeight());
    zolib::Plane moved = second.GetPlane();
    moved.PassThrough(second.GetVolumeObject()->GetCenter() + zolib::Point3{0, 0, 10 * kCtSliceGap});
    second.SetPlane(moved);
    ASSERT_TRUE(second.Calculate(0, 0.0, nullptr, nullptr));
    EXPECT_NE(second.GetCachedPixels(), first.GetCachedPixels());
    EXPECT_TRUE(std::equal(before.begin(), before.end(), first.GetCachedPixels()));

    // A copy binds the same images but holds nothing until it computes; then it shares again.
    mpr::CSection copy(first);
    EXPECT_TRUE(copy.IsDirty());
    EXPECT_EQ(copy.GetCachedPixels(), nullptr);
    EXPECT_FALSE(copy.GetPlaneGeometry().IsValid());
    EXPECT_EQ(copy.GetImageList(), first.GetImageList());
    copy.GetVolume();
    ASSERT_TRUE(copy.Calculate(0, 0.0, nullptr, nullptr));
    EXPECT_EQ(copy.GetCachedPixels(), first.GetCachedPixels());
}

TEST_F(Sections, ACleanOrFrozenSectionComputesNothingAndKeepsItsItem)
{
    const auto series = ImportCtVolume();
    ASSERT_TRUE(series);
    mpr::CSection section;
    ComputeAxial(section, series);
    const std::uint8_t* pixels = section.GetCachedPixels();
    ASSERT_NE(pixels, nullptr);

    // The cache lets the item go; the section still holds it and is not dirty.
    Cache().Clear();
    // True here means that there was nothing to do. The count staying at zero afterwards shows
    // that the section neither computed nor put its held item back into the cache.
    EXPECT_TRUE(section.Calculate(0, 0.0, nullptr, nullptr));
    EXPECT_EQ(section.GetCachedPixels(), pixels);
    EXPECT_EQ(Cache().GetSectionCount(), 0u);

    mpr::CSection frozen;
    Bind(frozen, series);
    // Frozen before the plane is set, so the new plane brings no depth range with it. Calculate
    // then returns true although the section is dirty and has no pixels: a true result does not by
    // itself promise an image.
    frozen.SetFrozen(true);
    frozen.SetPlane(section.GetPlane());
    EXPECT_FALSE(frozen.IsDepthRangeValid());
    EXPECT_TRUE(frozen.Calculate(0, 0.0, nullptr, nullptr));
    EXPECT_EQ(frozen.GetCachedPixels(), nullptr);
    EXPECT_TRUE(frozen.IsDirty());
}

TEST_F(Sections, ThicknessesBelowTheSlabMinimumComputeThePlainPlane)
{
    const auto series = ImportCtVolume();
    ASSERT_TRUE(series);
    mpr::CSection plain;
    ComputeAxial(plain, series);
    struct Case {
        double thickness;
        bool slab;
    };
    // 0.19 and 0.2 stand on either side of the minimum, and 0.2 itself already counts as a slab.
    // NaN and negative thicknesses fall back to the plain plane.
    const Case cases[] = {
        {0.19, false}, {std::numeric_limits<double>::quiet_NaN(), false}, {-3.0, false}, {0.2, true}, {5.0, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.thickness);
        mpr::CSection section;
        ComputeAxial(section, series, 1, c.thickness);
        // The plain item is already in the cache, so a thickness that is too small must yield that
        // very pointer even though mode 1 was asked for. A real slab must have an item of its own.
        EXPECT_EQ(section.GetCachedPixels() == plain.GetCachedPixels(), !c.slab);
    }
}

TEST_F(Sections, WhatCannotBeComputedKeepsNoItem)
{
    mpr::CSection empty;
    EXPECT_FALSE(empty.Calculate(0, 0.0, nullptr, nullptr));
    EXPECT_EQ(empty.GetCachedPixels(), nullptr);
    // Without an image the range is inverted, minimum 65535 above maximum 0, so it cannot be
    // mistaken for the range of real pixels.
    EXPECT_EQ(empty.GetMinStoredValue(), 0xFFFF);
    EXPECT_EQ(empty.GetMaxStoredValue(), 0);

    mpr::CSection none;
    none.SetImageList(utility::intrusive_ptr<odm::ImageList_C>(new odm::ImageList_C), true);
    // An empty list is not bound at all: the section still reports no list.
    EXPECT_EQ(none.GetImageList(), nullptr);
    EXPECT_FALSE(none.Calculate(0, 0.0, nullptr, nullptr));
    EXPECT_EQ(none.GetCachedPixels(), nullptr);

    mpr::CSection nullFirst;
    // This list is not empty, but its one entry is null, so a check of the length alone would let
    // it through.
    nullFirst.SetImageList(utility::intrusive_ptr<odm::ImageList_C>(new odm::ImageList_C({nullptr})), true);
    EXPECT_FALSE(nullFirst.Calculate(0, 0.0, nullptr, nullptr));
    EXPECT_EQ(nullFirst.GetCachedPixels(), nullptr);

    // Lists it cannot sample: no one- or two-byte samples, or no bounds.
    const struct {
        PhantomSpec phantom;
        bool geometric;
    } lists[] = {
        {{"colour", 8, "1\\1", {8, 9, 10}, true, 3}, true},
        {{"nowhere", 16, "1\\1", {8, 9, 10}, false}, false},
    };
    for (const auto& c : lists) {
        SCOPED_TRACE(c.phantom.name);
        const auto series = ImportPhantom(c.phantom);
        ASSERT_TRUE(series);
        mpr::CSection section;
        section.SetImageList(c.geometric ? series->GetGeometricImageList() : series->GetImageList(), true);
        // The plane is given by its coefficients and not through a volume's centre, since the list
        // without positions has no bounds to take a centre from.
        section.SetPlane(zolib::Plane(0.0, 0.0, 1.0, -9.0));
        EXPECT_FALSE(section.Calculate(0, 0.0, nullptr, nullptr));
        EXPECT_EQ(section.GetCachedPixels(), nullptr);
        EXPECT_TRUE(section.IsDirty());
    }
    // Covers all the sections above: none of the refusals left an entry that a later section could
    // find.
    EXPECT_EQ(Cache().GetSectionCount(), 0u);
}

// A section computed over one series and then given a list it cannot sample shows nothing of
// the old series: it is dirty, holds no item and does not compute.
TEST_F(Sections, ABoundSectionGivenAListItCannotSampleDropsItsImage)
{
    const auto ct = ImportCtVolume();
    ASSERT_TRUE(ct);
    struct Case {
        const char* what;
        PhantomSpec phantom;
        bool geometric; // bind the geometric list; else the plain one
    };
    const Case cases[] = {
        {"colour: three bytes a pixel", {"rgb", 8, "1\\1", {8, 9, 10}, true, 3}, true},
        {"no bounds", {"unplaced", 16, "1\\1", {8, 9, 10}, false}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const auto other = ImportPhantom(c.phantom);
        ASSERT_TRUE(other);
        const auto list = c.geometric ? other->GetGeometricImageList() : other->GetImageList();
        ASSERT_TRUE(list);
        // The list must hold images, so that the refusal below comes from what they are and not
        // from an empty list.
        ASSERT_FALSE(list->empty());
        mpr::CSection section;
        ComputeAxial(section, ct);
        ASSERT_NE(section.GetCachedPixels(), nullptr);
        // The checks that follow come before Calculate, so the old item has to go when the list is
        // bound. If it went only at the next computation, the section would show the CT series
        // under the new list until then.
        section.SetImageList(list, true);
        EXPECT_TRUE(section.IsDirty());
        EXPECT_EQ(section.GetCachedPixels(), nullptr);
        EXPECT_FALSE(section.Calculate(0, 0.0, nullptr, nullptr));
        EXPECT_EQ(section.GetCachedPixels(), nullptr);
    }
}

TEST_F(Sections, WithoutAVoxelVolumeTheSectionShowsAZeroImageNoOtherSectionFinds)
{
    const auto series = ImportCtVolume();
    ASSERT_TRUE(series);
    mpr::CSection unbuilt;
    // The false argument binds the list without building its voxel volume. The volume object still
    // gives a centre for the plane, but there are no samples to compute from.
    unbuilt.SetImageList(VolumeListOf(series), false);
    unbuilt.SetStandardOrientation(mpr::kOrientationAxial);
    unbuilt.SetPlane(mpr::MakeStandardSectionPlane(mpr::kOrientationAxial, unbuilt.GetVolumeObject()->GetCenter()));
    // The failure leaves a zero image to show and keeps the section dirty, so a later call tries
    // again. This differs from a list that cannot be sampled, where no item is kept at all.
    EXPECT_FALSE(unbuilt.Calculate(0, 0.0, nullptr, nullptr));
    ASSERT_NE(unbuilt.GetCachedPixels(), nullptr);
    EXPECT_TRUE(AllZero(unbuilt));
    EXPECT_TRUE(unbuilt.IsDirty());
    EXPECT_EQ(Cache().GetSectionCount(), 0u);

    // A slab mode that is none of the three gives the same.
    mpr::CSection unknownMode;
    Bind(unknownMode, series);
    unknownMode.SetPlane(unbuilt.GetPlane());
    // The thickness of 2.0 matters: it is above the slab minimum of 0.2, so the mode is really
    // consulted. A thinner one would compute the plain plane and never reach the unknown mode 7.
    EXPECT_FALSE(unknownMode.Calculate(7, 2.0, nullptr, nullptr));
    EXPECT_TRUE(AllZero(unknownMode));
    EXPECT_EQ(Cache().GetSectionCount(), 0u);

    mpr::CSection built;
    // Same series and same plane as the section without a volume. Had that zero image been
    // published, this section would have found it and shown zeros.
    ComputeAxial(built, series);
    EXPECT_NE(built.GetCachedPixels(), unbuilt.GetCachedPixels());
    EXPECT_FALSE(AllZero(built));
}

TEST_F(Sections, ADegeneratePlaneGivesAZeroImageAndStaysDirty)
{
    const auto series = ImportCtVolume();
    ASSERT_TRUE(series);
    const double nan = std::numeric_limits<double>::quiet_NaN();
    // One plane for each way to be degenerate: a normal of length zero, a normal with a NaN, and a
    // sound normal with an infinite distance.
    const zolib::Plane planes[] = {zolib::Plane(0.0, 0.0, 0.0, 0.0), zolib::Plane(nan, 0.0, 1.0, 0.0),
                                   zolib::Plane(0.0, 0.0, 1.0, std::numeric_limits<double>::infinity())};
    for (const zolib::Plane& plane : planes) {
        mpr::CSection section;
        Bind(section, series);
        section.SetPlane(plane);
        EXPECT_FALSE(section.IsDepthRangeValid());
        EXPECT_FALSE(section.Calculate(0, 0.0, nullptr, nullptr));
        EXPECT_TRUE(section.IsDirty());
        // The list is fine here and only the plane is not, so the section holds a zero image of
        // its own, and the count below shows that it is not published.
        ASSERT_NE(section.GetCachedPixels(), nullptr);
        EXPECT_TRUE(AllZero(section));
    }
    EXPECT_EQ(Cache().GetSectionCount(), 0u);
}

TEST_F(Sections, ValuesConvertThroughTheRescale)
{
    const auto series = ImportCtVolume();
    ASSERT_TRUE(series);
    mpr::CSection section;
    ComputeAxial(section, series);
    // The made volume keeps CT_small's rescale. Its samples are signed 16-bit: the normalized
    // samples count up from the real value of the lowest one, -32768.
    const double s = kCtSlope;
    // Stored 0 stands for the raw sample -32768, so the intercept moves down by 32768 slopes.
    // Stored 32768 is then raw 0, and its real value is kCtIntercept again.
    const double i = kCtIntercept + kCtSlope * -32768.0;
    EXPECT_DOUBLE_EQ(section.GetRescaleSlope(), s);
    EXPECT_DOUBLE_EQ(section.GetRescaleIntercept(), i);
    EXPECT_DOUBLE_EQ(section.StoredToReal(100.0), s * 100.0 + i);
    EXPECT_DOUBLE_EQ(section.RealToStored(section.StoredToReal(1234.0)), 1234.0);
    // Scaling uses the slope without the intercept, as suits a difference between two values and
    // not a value itself. In ApplyRescale the first flag turns the slope on and the second the
    // intercept.
    EXPECT_DOUBLE_EQ(section.ScaleToReal(40.0), s * 40.0);
    EXPECT_DOUBLE_EQ(section.ScaleToStored(s * 40.0), 40.0);
    EXPECT_DOUBLE_EQ(section.ApplyRescale(10.0, true, false), s * 10.0);
    EXPECT_DOUBLE_EQ(section.ApplyRescale(10.0, false, true), 10.0 + i);
    EXPECT_DOUBLE_EQ(section.ApplyRescale(10.0, true, true), s * 10.0 + i);
    EXPECT_LE(section.StoredToReal(section.GetMinStoredValue()), section.StoredToReal(section.GetMaxStoredValue()));

    mpr::CSection unbound;
    // With no images bound there is no rescale, and the value comes back unchanged.
    EXPECT_DOUBLE_EQ(unbound.StoredToReal(5.0), 5.0);
}

TEST(SectionFrameStyle, KindsTakeTheirSettings)
{
    struct Case {
        std::int32_t kind;
        COLORREF colour;
        std::int32_t width;
    };
    // Kinds 2 and 3 are crossed against the letters: 2 takes the C settings and 3 the B settings.
    // Kinds 4 and 0 have colours of their own but share the common frame width.
    const Case cases[] = {
        {1, Settings::GetFrameMPRColorA(), Settings::GetFrameMPRWidthA()},
        {2, Settings::GetFrameMPRColorC(), Settings::GetFrameMPRWidthC()},
        {3, Settings::GetFrameMPRColorB(), Settings::GetFrameMPRWidthB()},
        {4, Settings::GetCPRTransversalIntersection(), Settings::GetFrameMPRWidth()},
        {0, Settings::GetSectionColor(), Settings::GetFrameMPRWidth()},
    };
    // The defaults differ, so a swapped kind shows.
    EXPECT_NE(Settings::GetFrameMPRColorB(), Settings::GetFrameMPRColorC());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        mpr::CSection section;
        section.SetSectionKind(c.kind);
        COLORREF colour = 0;
        std::int32_t width = 0;
        section.GetFrameStyle(colour, width);
        EXPECT_EQ(colour, c.colour);
        EXPECT_EQ(width, c.width);
    }
}

// Two threads compute sections of the volume through the one cache while a third closes and
// clears: the sanitizer build sees every access.
TEST_F(Sections, TwoThreadsComputeThroughTheOneCache)
{
    const auto series = ImportCtVolume();
    ASSERT_TRUE(series);
    const std::string studyUid = kCtStudyUid;
    // Counts the two workers and this thread, so none starts before all three have arrived and the
    // clearing overlaps the computing.
    std::latch start(3);
    // Captures the series and the latch by reference, so both threads have to be joined before
    // this function returns.
    const auto compute = [&](int offset) {
        start.arrive_and_wait();
        for (int round = 0; round < 6; ++round) {
            mpr::CSection section;
            Bind(section, series);
            // Even rounds are axial, with steps of 0, 2 and 1 slice gaps plus the thread's offset,
            // so both threads compute the planes at 1 and 2 gaps. Odd rounds are coronal, and a
            // shift along z leaves a coronal plane where it is, so there both threads ask for the
            // same plane each time.
            section.SetStandardOrientation(round % 2 == 0 ? mpr::kOrientationAxial : mpr::kOrientationCoronal);
            const zolib::Point3 point =
                section.GetVolumeObject()->GetCenter() + zolib::Point3{0, 0, (offset + round % 3) * kCtSliceGap};
            section.SetPlane(mpr::MakeStandardSectionPlane(section.GetStandardOrientation(), point));
            EXPECT_TRUE(section.Calculate(0, 0.0, nullptr, nullptr));
            // The other thread may have emptied the cache by now; the section must hold its item
            // by itself.
            EXPECT_NE(section.GetCachedPixels(), nullptr);
        }
    };
    std::thread first(compute, 0);
    std::thread second(compute, 1);
    start.arrive_and_wait();
    for (int round = 0; round < 6; ++round) {
        Global_C::Instance().GetSectionCache()->RemoveStudy(studyUid);
        Cache().Clear();
    }
    first.join();
    second.join();
}

TEST_F(Sections, WhileTheImagesLoadTheSectionShowsAZeroImageNoOtherSectionFinds)
{
    const auto series = ImportCtVolume();
    ASSERT_TRUE(series);
    const utility::intrusive_ptr<odm::ImageList_C> images = VolumeListOf(series);
    HoldImages(images, LocalStudies::OnDemandLoadStatus::Waiting);
    const auto compute = [&](mpr::CSection& section) {
        section.SetImageList(images, true);
        section.SetStandardOrientation(mpr::kOrientationAxial);
        section.SetPlane(mpr::MakeStandardSectionPlane(mpr::kOrientationAxial, section.GetVolumeObject()->GetCenter()));
        return section.Calculate(0, 0.0, nullptr, nullptr);
    };

    mpr::CSection loading;
    // Waiting counts as success: Calculate returns true and the section becomes clean, though the
    // image is all zeros. Without a voxel volume the same zeros come with false and a dirty
    // section.
    EXPECT_TRUE(compute(loading));
    ASSERT_NE(loading.GetCachedPixels(), nullptr);
    EXPECT_TRUE(AllZero(loading));
    EXPECT_FALSE(loading.IsDirty());
    EXPECT_EQ(Cache().GetSectionCount(), 0u);
    mpr::CSection second;
    EXPECT_TRUE(compute(second));
    EXPECT_NE(second.GetCachedPixels(), loading.GetCachedPixels());
    EXPECT_EQ(Cache().GetSectionCount(), 0u);

    // Loaded: the section computes once it is marked dirty, and publishes its image.
    HoldImages(images, LocalStudies::OnDemandLoadStatus::Loaded);
    // A changed load status does not mark the section dirty by itself, so this call does nothing
    // and the zeros stay until MarkDirty.
    EXPECT_TRUE(loading.Calculate(0, 0.0, nullptr, nullptr));
    EXPECT_TRUE(AllZero(loading)) << "a clean section computes nothing";
    loading.MarkDirty();
    EXPECT_TRUE(loading.Calculate(0, 0.0, nullptr, nullptr));
    EXPECT_FALSE(AllZero(loading));
    EXPECT_EQ(Cache().GetSectionCount(), 1u);
    mpr::CSection after;
    EXPECT_TRUE(compute(after));
    // The image went into the cache once it was computed from loaded images, so a new section on
    // the same plane takes that item.
    EXPECT_EQ(after.GetCachedPixels(), loading.GetCachedPixels());

    // The same image as that of a section that never saw the images loading.
    mpr::CSection reference;
    ComputeAxial(reference, series);
    ASSERT_EQ(reference.GetCachedStride(), loading.GetCachedStride());
    EXPECT_EQ(std::memcmp(reference.GetCachedPixels(), loading.GetCachedPixels(),
                          static_cast<std::size_t>(loading.GetCachedStride()) * loading.GetHeight()),
              0);
}

TEST_F(Sections, APlainSectionAtADepthOfASlabTakesTheSlabsSlice)
{
    const auto series = ImportCtVolume();
    ASSERT_TRUE(series);
    mpr::CSection slab;
    Bind(slab, series);
    slab.SetStandardOrientation(mpr::kOrientationAxial);
    const zolib::Point3 centre = slab.GetVolumeObject()->GetCenter();
    slab.SetPlane(mpr::MakeStandardSectionPlane(mpr::kOrientationAxial, centre));
    ASSERT_TRUE(slab.Calculate(mpr::kSlabMaximum, 5.0, nullptr, nullptr));
    // Taken after the slab is computed, as the baseline: a plain section that had to compute its
    // own image would raise it by one.
    const std::size_t cached = Cache().GetSectionCount();
    // The slab's image and its slices, one rounded step apart.
    ASSERT_GT(cached, 2u);

    // The slab's first slice is the plane whose coefficient d is the start of its range.
    const zolib::Plane plane = slab.GetPlane();
    const mpr::SlabRange range = mpr::ComputeSlabRange(plane.D(), 5.0, slab.GetDepthMinimum(), slab.GetDepthMaximum());
    mpr::CSection plain;
    Bind(plain, series);
    plain.SetStandardOrientation(mpr::kOrientationAxial);
    // Keeps the slab's normal and replaces only d with the start of the range, so the plane lies
    // exactly at the depth of a slice the slab has already published.
    plain.SetPlane(zolib::Plane(plane.A(), plane.B(), plane.C(), range.start));
    ASSERT_TRUE(plain.Calculate(0, 0.0, nullptr, nullptr));
    // An unchanged count together with a cached item means that the slice was found and not
    // computed again.
    EXPECT_EQ(Cache().GetSectionCount(), cached);
    EXPECT_TRUE(plain.GetImageItem()->IsCached());
}
// The application state without the section cache member.
class SectionsWithoutTheCache : public CtVolumeFixture {
protected:
    // Instance creates the application state, and nothing here gives it a section cache. The test
    // checks that with GetSectionCache before relying on it.
    SectionsWithoutTheCache() { Global_C::Instance(); }
    ~SectionsWithoutTheCache() override
    {
        // Existing is asked, so a state that is already gone is not created again just to be torn
        // down. The studies are closed while the state is still there; Destroy then takes it away.
        if (Global_C* state = Global_C::Existing(); state != nullptr)
            state->GetOpenStudies().RemoveAllStudies();
        Global_C::Destroy();
    }
};

// Without the application's cache nothing a section computes outlives the section: a slab's
// slices are not kept anywhere, so nothing holds the images once the section is gone.
TEST_F(SectionsWithoutTheCache, ASlabKeepsNoSliceOnceTheSectionIsGone)
{
    ASSERT_EQ(mpr::GetSectionCache(), nullptr);
    const auto series = ImportCtVolume();
    ASSERT_TRUE(series);
    const auto list = VolumeListOf(series);
    ASSERT_TRUE(list);
    // The baseline includes the reference held by the local variable list, so the later count is
    // equal only if the sections left no reference behind.
    const std::int32_t holders = list->use_count();
    for (const std::int32_t mode : {mpr::kSlabMaximum, mpr::kSlabMinimum, mpr::kSlabAverage}) {
        SCOPED_TRACE(mode);
        {
            // The inner block ends the section's life before the count is read. While it lives,
            // the section itself may hold the list, and the comparison would say nothing about its
            // slices.
            mpr::CSection section;
            ComputeAxial(section, series, mode, 5.0);
            EXPECT_NE(section.GetCachedPixels(), nullptr);
            EXPECT_FALSE(AllZero(section));
        }
        // Checked after each mode, so a slice kept by one of the three kinds of slab is reported
        // under that mode's trace.
        EXPECT_EQ(list->use_count(), holders);
    }
}
}
}
