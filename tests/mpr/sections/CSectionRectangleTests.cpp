// The rectangle form of a section: the cache items it finds, creates, publishes and drops, slabs
// over another view's rectangle, and corners and sizes it cannot compute with.
#include "imagedata/CacheItem.h"
#include "mpr/sections/SlabKernels.h"
#include "objectmodel/Volume_C.h"
#include "tests/mpr/ResampleChecks.h"
#include "tests/objectmodel/MappedCorrelation.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <optional>
#include <vector>

namespace mprtest {
namespace {

using namespace correlationtest;

using RectangleForm = SectionScene;

// An axial section through the centre of the series' volume, computed.
void ComputeCentralAxial(mpr::CSection& section, const importtest::SeriesPtr& series)
{
    Bind(section, series);
    section.SetStandardOrientation(mpr::kOrientationAxial);
    section.SetPlane(zolib::Plane(section.GetVolumeObject()->GetCenter(), {0.0, 0.0, 1.0}));
    ASSERT_TRUE(section.Calculate(0, 0.0, nullptr, nullptr));
}

TEST_F(RectangleForm, APlaneBesideTheVolumeGivesAZeroImageAndMaskKeptOutOfTheCache)
{
    const auto series = ImportCtVolume();
    ASSERT_TRUE(series);
    mpr::CSection reference;
    ComputeCentralAxial(reference, series);
    mpr::CSection fused;
    fused.SetSecondaryOutput(1);
    ASSERT_TRUE(fused.ResampleLikeSectionView(&reference, ShiftCorrelation({0.0, 0.0, 1000.0}),
                                              CopyOf(VolumeListOf(series)), 0, 0.0));
    EXPECT_FALSE(fused.IsDirty());
    ASSERT_NE(fused.GetCachedPixels(), nullptr);
    ASSERT_NE(fused.GetMaskPixels(), nullptr);
    EXPECT_TRUE(IsAllZero(fused, true));
    EXPECT_FALSE(fused.GetImageItem()->IsCached());
}

TEST_F(RectangleForm, RepeatingAResampleFindsBothItemsAndSamplesNothing)
{
    const auto series = ImportCtVolume();
    ASSERT_TRUE(series);
    mpr::CSection reference;
    ComputeCentralAxial(reference, series);
    const auto images = CopyOf(VolumeListOf(series));
    mpr::CSection fused;
    fused.SetSecondaryOutput(1);
    ASSERT_TRUE(fused.ResampleLikeSectionView(&reference, ShiftCorrelation({10.0, 0.0, 0.0}), images, 0, 0.0));
    const utility::intrusive_ptr<Section::CacheItem> image = fused.GetImageItem();
    ASSERT_TRUE(image);
    EXPECT_TRUE(image->IsCached());
    const std::uint8_t* mask = fused.GetMaskPixels();
    ASSERT_NE(mask, nullptr);
    const std::size_t sections = Cache().GetSectionCount();
    const std::size_t masks = Cache().GetMaskCount();
    // A mark no sampling of the volume would leave: found again, it is still there.
    const std::uint16_t mark = 0xBEEF;
    std::memcpy(image->GetPixels(), &mark, sizeof mark);

    ASSERT_TRUE(fused.ResampleLikeSectionView(&reference, ShiftCorrelation({10.0, 0.0, 0.0}), images, 0, 0.0));
    EXPECT_FALSE(fused.IsDirty());
    EXPECT_EQ(fused.GetImageItem().get(), image.get());
    EXPECT_EQ(fused.GetMaskPixels(), mask);
    EXPECT_EQ(Cache().GetSectionCount(), sections);
    EXPECT_EQ(Cache().GetMaskCount(), masks);
    EXPECT_EQ(StoredAt(fused, 0, 0), mark);
}

// An image item found without its mask is shown by whoever found it: the mask wanted later is
// computed together with a new image item, which replaces the found one in the cache, and the
// found one keeps what it held.
TEST_F(RectangleForm, AFoundImageWithoutItsMaskIsNeverWritten)
{
    const auto series = ImportCtVolume();
    ASSERT_TRUE(series);
    const ReferenceVolume volume = ReadCtReference();
    ASSERT_FALSE(volume.slices.empty());
    mpr::CSection reference;
    ComputeCentralAxial(reference, series);
    const auto images = CopyOf(VolumeListOf(series));
    mpr::CSection fused;
    fused.SetSecondaryOutput(0);
    ASSERT_TRUE(fused.ResampleLikeSectionView(&reference, ShiftCorrelation({10.0, 0.0, 0.0}), images, 0, 0.0));
    const utility::intrusive_ptr<Section::CacheItem> found = fused.GetImageItem();
    ASSERT_TRUE(found);
    ASSERT_TRUE(found->IsCached());
    ASSERT_EQ(fused.GetMaskPixels(), nullptr);
    const std::size_t sections = Cache().GetSectionCount();
    const std::size_t masks = Cache().GetMaskCount();
    const std::uint16_t mark = 0xBEEF;
    std::memcpy(found->GetPixels(), &mark, sizeof mark);

    fused.SetSecondaryOutput(1);
    ASSERT_TRUE(fused.ResampleLikeSectionView(&reference, ShiftCorrelation({10.0, 0.0, 0.0}), images, 0, 0.0));
    EXPECT_FALSE(fused.IsDirty());
    ASSERT_TRUE(fused.GetImageItem());
    EXPECT_NE(fused.GetImageItem().get(), found.get());
    std::uint16_t kept = 0;
    std::memcpy(&kept, found->GetPixels(), sizeof kept);
    EXPECT_EQ(kept, mark);
    EXPECT_NE(StoredAt(fused, 0, 0), mark);
    ASSERT_NE(fused.GetMaskPixels(), nullptr);
    EXPECT_GT(ExpectSamplesFollow(fused, PlainValue(volume), true).outside, 100);
    EXPECT_TRUE(fused.GetImageItem()->IsCached());
    EXPECT_FALSE(found->IsCached());
    EXPECT_EQ(Cache().GetSectionCount(), sections);
    EXPECT_EQ(Cache().GetMaskCount(), masks + 1);
}

TEST_F(RectangleForm, WithTheMaskSwitchOffAnEarlierMaskIsDroppedAndNoneComputed)
{
    const auto series = ImportCtVolume();
    ASSERT_TRUE(series);
    mpr::CSection reference;
    ComputeCentralAxial(reference, series);
    const auto images = CopyOf(VolumeListOf(series));
    mpr::CSection fused;
    fused.SetSecondaryOutput(1);
    ASSERT_TRUE(fused.ResampleLikeSectionView(&reference, IdentityCorrelation(), images, 0, 0.0));
    ASSERT_NE(fused.GetMaskPixels(), nullptr);
    const std::size_t masks = Cache().GetMaskCount();

    fused.SetSecondaryOutput(0);
    ASSERT_TRUE(fused.ResampleLikeSectionView(&reference, ShiftCorrelation({5.0, 0.0, 0.0}), images, 0, 0.0));
    EXPECT_EQ(fused.GetMaskPixels(), nullptr);
    EXPECT_EQ(fused.GetMaskStride(), 0);
    EXPECT_EQ(Cache().GetMaskCount(), masks);
    EXPECT_TRUE(fused.GetImageItem()->IsCached());
}

TEST_F(RectangleForm, WhileTheImagesLoadTheSamplesStayTheSectionsOwn)
{
    const auto series = ImportCtVolume();
    ASSERT_TRUE(series);
    const ReferenceVolume volume = ReadCtReference();
    ASSERT_FALSE(volume.slices.empty());
    mpr::CSection reference;
    ComputeCentralAxial(reference, series);
    const auto images = CopyOf(VolumeListOf(series));
    HoldImages(images, LocalStudies::OnDemandLoadStatus::Waiting);
    for (const std::int32_t mode : {mpr::kSlabNone, mpr::kSlabMaximum}) {
        SCOPED_TRACE(mode);
        const std::size_t sections = Cache().GetSectionCount();
        mpr::CSection fused;
        fused.SetSecondaryOutput(1);
        ASSERT_TRUE(fused.ResampleLikeSectionView(&reference, IdentityCorrelation(), images, mode, 4.0));
        EXPECT_FALSE(fused.GetImageItem()->IsCached());
        // Neither the image nor a slab's slices entered the cache.
        EXPECT_EQ(Cache().GetSectionCount(), sections);
    }

    HoldImages(images, LocalStudies::OnDemandLoadStatus::Loaded);
    mpr::CSection fused;
    fused.SetSecondaryOutput(1);
    ASSERT_TRUE(fused.ResampleLikeSectionView(&reference, IdentityCorrelation(), images, 0, 0.0));
    EXPECT_TRUE(fused.GetImageItem()->IsCached());
    EXPECT_GT(ExpectSamplesFollow(fused, PlainValue(volume), true).inside, 1000);
}

// Every slab slice lies at a depth of the 0.1 mm grid one rounded sampling step from the last,
// within the slab and the volume; the slab's sample is the largest of the volume's values at the
// pixel's point moved along the normal to those depths.
ExpectedValue MaximumOverDepths(const ReferenceVolume& volume, const zolib::Plane& plane, double spacing,
                                double thickness)
{
    const double d = plane.D();
    const double step = std::max(0.1, std::round(spacing * 10.0) / 10.0);
    std::vector<double> depths;
    for (double depth = std::ceil((d - thickness / 2.0) * 10.0) / 10.0;
         depth < std::floor((d + thickness / 2.0) * 10.0) / 10.0 + 0.01; depth += step)
        depths.push_back(depth);
    EXPECT_GT(depths.size(), 4u);
    const zolib::Point3 normal = plane.GetNormal();
    return [&volume, depths, normal, d](const zolib::Point3& point, double slack) -> std::optional<double> {
        std::optional<double> largest;
        for (const double depth : depths) {
            const std::optional<double> value = volume.Sample(point + normal * (d - depth), slack);
            if (!value)
                return std::nullopt;
            largest = largest ? std::max(*largest, *value) : *value;
        }
        return largest;
    };
}

TEST_F(RectangleForm, AMaximumSlabOverARectangleIsTheLargestOfItsSlices)
{
    const auto series = ImportCtVolume();
    ASSERT_TRUE(series);
    const ReferenceVolume volume = ReadCtReference();
    ASSERT_FALSE(volume.slices.empty());
    struct Case {
        const char* name;
        zolib::Point3 normal;
        zolib::Point3 shift;
        bool leaves;
    };
    const Case cases[] = {
        {"axial", {0.0, 0.0, 1.0}, {}, false},
        // The rectangle no longer lies over the middle of the volume.
        {"axial shifted along a row", {0.0, 0.0, 1.0}, {10.0, 0.0, 0.0}, true},
        // Two opposite corners of the box lie at one depth along this normal.
        {"between sagittal and coronal", zolib::Point3{1.0, -1.0, 0.0}.Normalized(), {}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        mpr::CSection reference;
        Bind(reference, series);
        reference.SetPlane(zolib::Plane(reference.GetVolumeObject()->GetCenter(), c.normal));
        ASSERT_TRUE(reference.Calculate(0, 0.0, nullptr, nullptr));
        mpr::CSection fused;
        fused.SetSecondaryOutput(1);
        ASSERT_TRUE(
            fused.ResampleLikeSectionView(&reference, ShiftCorrelation(c.shift), CopyOf(VolumeListOf(series)), 1, 6.0));
        EXPECT_FALSE(fused.IsDirty());
        EXPECT_TRUE(fused.GetImageItem()->IsCached());
        const MaskTally tally = ExpectSamplesFollow(
            fused, MaximumOverDepths(volume, fused.GetPlane(), reference.GetSamplingSpacing(), 6.0), true);
        EXPECT_GT(tally.inside, 1000);
        if (c.leaves) {
            EXPECT_GT(tally.outside, 100);
        }
    }
}

// The application state without the section cache member.
class RectangleFormWithoutTheCache : public CtVolumeFixture {
protected:
    RectangleFormWithoutTheCache() { Global_C::Instance(); }
    ~RectangleFormWithoutTheCache() override
    {
        if (Global_C* state = Global_C::Existing(); state != nullptr)
            state->GetOpenStudies().RemoveAllStudies();
        Global_C::Destroy();
    }
};

TEST_F(RectangleFormWithoutTheCache, ItComputesIntoItemsOfItsOwn)
{
    ASSERT_EQ(mpr::GetSectionCache(), nullptr);
    const auto series = ImportCtVolume();
    ASSERT_TRUE(series);
    const ReferenceVolume volume = ReadCtReference();
    ASSERT_FALSE(volume.slices.empty());
    const auto list = VolumeListOf(series);
    // The series' own volume, which the resampling asks for its bounds, holds the list for as
    // long as the series lives.
    ASSERT_TRUE(series->GetVolume());
    const std::int32_t holders = list->use_count();
    for (const std::int32_t mode : {mpr::kSlabNone, mpr::kSlabMaximum}) {
        SCOPED_TRACE(mode);
        {
            mpr::CSection reference;
            ComputeCentralAxial(reference, series);
            mpr::CSection fused;
            fused.SetSecondaryOutput(1);
            ASSERT_TRUE(fused.ResampleLikeSectionView(&reference, ShiftCorrelation({10.0, 0.0, 0.0}), list, mode, 0.5));
            EXPECT_FALSE(fused.GetImageItem()->IsCached());
            if (mode == mpr::kSlabNone) {
                EXPECT_GT(ExpectSamplesFollow(fused, PlainValue(volume), true).inside, 1000);
            }
        }
        // Nothing the sections computed holds the images once they are gone.
        EXPECT_EQ(list->use_count(), holders);
    }
}

TEST_F(RectangleForm, CornersThatCoincideGiveZeroItemsOutOfTheCacheAndFalse)
{
    const auto series = ImportCtVolume();
    ASSERT_TRUE(series);
    mpr::CSection section;
    Bind(section, series);
    const zolib::Point3 centre = section.GetVolumeObject()->GetCenter();
    section.SetPlane(zolib::Plane(centre, {0.0, 0.0, 1.0}));
    const zolib::Point3 a = centre + zolib::Point3{-20.0, -20.0, 0.0};
    const zolib::Point3 m = centre + zolib::Point3{20.0, -20.0, 0.0};
    const zolib::Point3 b = centre + zolib::Point3{20.0, 20.0, 0.0};
    struct Case {
        const char* name;
        zolib::Point3 a, b, m;
    };
    const Case cases[] = {
        {"A on M", m, b, m},
        {"B on M", a, m, m},
        {"all three on one point", centre, centre, centre},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        section.SetSecondaryOutput(1);
        EXPECT_FALSE(section.CalculateInRectangle(64, 48, c.a, c.b, c.m, 0.0, 0.0, 0, 0.0));
        EXPECT_TRUE(section.IsDirty());
        EXPECT_FALSE(section.GetPlaneGeometry().IsValid());
        ASSERT_NE(section.GetCachedPixels(), nullptr);
        ASSERT_NE(section.GetMaskPixels(), nullptr);
        EXPECT_TRUE(IsAllZero(section, true));
        EXPECT_FALSE(section.GetImageItem()->IsCached());
    }
    // The same section computes over a proper rectangle afterwards.
    EXPECT_TRUE(section.CalculateInRectangle(64, 48, a, b, m, 0.0, 0.0, 0, 0.0));
    EXPECT_TRUE(section.GetImageItem()->IsCached());
}

TEST_F(RectangleForm, ASizeBelowOnePixelCreatesNoItem)
{
    const auto series = ImportCtVolume();
    ASSERT_TRUE(series);
    mpr::CSection section;
    Bind(section, series);
    const zolib::Point3 centre = section.GetVolumeObject()->GetCenter();
    section.SetPlane(zolib::Plane(centre, {0.0, 0.0, 1.0}));
    section.SetSecondaryOutput(1);
    const zolib::Point3 a = centre + zolib::Point3{-20.0, -20.0, 0.0};
    const zolib::Point3 m = centre + zolib::Point3{20.0, -20.0, 0.0};
    const zolib::Point3 b = centre + zolib::Point3{20.0, 20.0, 0.0};
    const std::size_t sections = Cache().GetSectionCount();
    struct Case {
        std::int32_t width;
        std::int32_t height;
    };
    for (const Case& c : {Case{0, 48}, Case{64, 0}, Case{-3, -3}}) {
        SCOPED_TRACE(std::to_string(c.width) + " x " + std::to_string(c.height));
        EXPECT_FALSE(section.CalculateInRectangle(c.width, c.height, a, b, m, 0.0, 0.0, 0, 0.0));
        EXPECT_EQ(section.GetCachedPixels(), nullptr);
        EXPECT_EQ(Cache().GetSectionCount(), sections);
    }
}

}
}
