// The 3D view's square sections: the side fit for a texture, the square over the polygon where
// the plane cuts the volume box (against the reference reslice), the zero square of a plane
// that misses the box, and the private item no other section finds.
#include "imagedata/CacheManager.h"
#include "mpr/sections/SectionOrientation.h"
#include "mpr/sections/SquareSectionSize.h"
#include "objectmodel/Image.h"
#include "objectmodel/ImageList_C.h"
#include "objectmodel/Volume_C.h"
#include "tests/mpr/SectionScene.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

namespace mprtest {
namespace {

using SquareSections = SectionScene;

TEST(SquareSectionSide, TheLargerImageSideRoundedUpToAMultipleOfFourOrAPowerOfTwoLessTwo)
{
    struct Case {
        std::int32_t columns, rows;
        bool lowResolution, powerOfTwo;
        std::int32_t side;
    };
    const Case cases[] = {
        {512, 512, false, false, 510}, {512, 512, false, true, 510}, // already a power of two
        {500, 300, false, false, 498}, {500, 300, false, true, 510}, // 500 -> 512
        {300, 500, false, false, 498},                               // rows count as well as columns
        {512, 512, true, false, 126},                                // a quarter: 128
        {200, 200, true, false, 62},                                 // a quarter is 50: at least 64
        {130, 130, false, false, 130},                               // 130 -> 132
        {130, 130, false, true, 254},                                // 132 -> 256
        {20, 20, false, true, 62},                                   // 20 -> 32 is below 64
        {16, 16, false, true, 14},                                   // a power of two stays, even below 64
        {0, 0, false, false, -2},                                    // no pixels: no side
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.columns) + " x " + std::to_string(c.rows) + (c.lowResolution ? " low" : "") +
                     (c.powerOfTwo ? " power of two" : ""));
        const mpr::SquareSide options = (c.lowResolution ? mpr::SquareSide::LowResolution : mpr::SquareSide::Full) |
                                        (c.powerOfTwo ? mpr::SquareSide::PowerOfTwo : mpr::SquareSide::Full);
        EXPECT_EQ(mpr::SquareSectionSide(c.columns, c.rows, options), c.side);
    }
}

// The fixture's slices are 128 x 128: 126 plain and as a power of two (128 is one), 62 at low
// resolution (a quarter is 32, raised to 64).
TEST_F(SquareSections, AnAxialSquareOfTheVolumeFollowsTheReferenceOverItsGeometry)
{
    const auto series = ImportCtVolume();
    ASSERT_TRUE(series);
    const ReferenceVolume reference = ReadCtReference();
    ASSERT_EQ(reference.slices.size(), static_cast<std::size_t>(kCtSlices));
    struct Case {
        const char* name;
        bool lowResolution, powerOfTwo;
        std::int32_t side;
    };
    const Case cases[] = {
        {"plain", false, false, 126},
        {"power of two", false, true, 126},
        {"low resolution", true, false, 62},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        mpr::CSection section;
        Bind(section, series);
        section.Set3DSection(true);
        section.SetLowResolution(c.lowResolution);
        section.SetStandardOrientation(mpr::kOrientationAxial);
        section.SetPlane(mpr::MakeStandardSectionPlane(mpr::kOrientationAxial,
                                                       reference.slices[20].position + zolib::Point3{0.0, 0.0, 0.4}));
        ASSERT_TRUE(section.CalculateSquare(c.powerOfTwo));
        EXPECT_FALSE(section.IsDirty());
        ASSERT_EQ(section.GetWidth(), c.side);
        ASSERT_EQ(section.GetHeight(), c.side);
        ASSERT_NE(section.GetCachedPixels(), nullptr);
        EXPECT_EQ(section.GetCachedStride(), (2 * c.side + 15) / 16 * 16);
        // The square covers the cut polygon: the whole slice area lies inside it, so the reference
        // finds most samples inside the volume; each is one stored unit off at most.
        const int compared = CompareWithReference(section, reference, section.ScaleToReal(1.0) + 1e-6);
        EXPECT_GT(compared, c.side * c.side * 9 / 10);
        // Rows run along right, columns along minus up; the spacings are those of the square.
        const ImagePlaneGeometry& geometry = section.GetPlaneGeometry();
        EXPECT_NEAR(zolib::Point3::Dot(geometry.GetRowDirection(), section.GetRight()), 1.0, 1e-9);
        EXPECT_NEAR(zolib::Point3::Dot(geometry.GetColumnDirection(), section.GetUp()), -1.0, 1e-9);
        EXPECT_NEAR(section.GetRowPixelSpacing(), section.GetColumnPixelSpacing(), 1e-9);
        zolib::Point3 lowest;
        zolib::Point3 highest;
        section.GetVolumeObject()->GetBounds(lowest, highest);
        const double span = std::max(std::fabs(highest.x - lowest.x), std::fabs(highest.y - lowest.y));
        EXPECT_NEAR(section.GetRowPixelSpacing() * c.side, span, 1e-6);
        // Computing again while clean changes nothing.
        const std::uint8_t* pixels = section.GetCachedPixels();
        EXPECT_TRUE(section.CalculateSquare(c.powerOfTwo));
        EXPECT_EQ(section.GetCachedPixels(), pixels);
    }
}

TEST_F(SquareSections, APlaneThatMissesTheBoxGivesAZeroSquareOverTheProjectedBox)
{
    const auto series = ImportCtVolume();
    ASSERT_TRUE(series);
    mpr::CSection section;
    Bind(section, series);
    section.Set3DSection(true);
    section.SetStandardOrientation(mpr::kOrientationAxial);
    zolib::Point3 lowest;
    zolib::Point3 highest;
    section.GetVolumeObject()->GetBounds(lowest, highest);
    section.SetPlane(
        mpr::MakeStandardSectionPlane(mpr::kOrientationAxial, {0.0, 0.0, std::max(lowest.z, highest.z) + 50.0}));
    ASSERT_TRUE(section.CalculateSquare(false));
    EXPECT_FALSE(section.IsDirty());
    ASSERT_EQ(section.GetWidth(), 126);
    ASSERT_NE(section.GetCachedPixels(), nullptr);
    for (int row = 0; row < section.GetHeight(); ++row)
        for (int column = 0; column < section.GetWidth(); ++column)
            ASSERT_EQ(StoredAt(section, column, row), 0u) << column << ", " << row;
    // Both box corners, seen in the plane, lie within the square.
    const ImagePlaneGeometry& geometry = section.GetPlaneGeometry();
    ASSERT_TRUE(geometry.IsValid());
    for (const zolib::Point3& corner : {lowest, highest}) {
        const zolib::Point2 at = geometry.PatientToImage(corner);
        EXPECT_GE(at.x, -1e-9);
        EXPECT_LE(at.x, 1.0 + 1e-9);
        EXPECT_GE(at.y, -1e-9);
        EXPECT_LE(at.y, 1.0 + 1e-9);
    }
}

// Squares that cannot be computed answer false and keep nothing of a geometry from before.
TEST_F(SquareSections, ASquareWithoutSideOrSpacingIsRefused)
{
    const auto series = ImportCtVolume();
    ASSERT_TRUE(series);
    zolib::Point3 lowest;
    zolib::Point3 highest;
    {
        mpr::CSection probe;
        Bind(probe, series);
        probe.GetVolumeObject()->GetBounds(lowest, highest);
    }
    const zolib::Point3 diagonal = (highest - lowest).Normalized();

    struct Case {
        const char* name;
        // A plane beside the box facing along its diagonal: both box corners project onto one
        // point, so the zero square spans nothing.
        bool alongDiagonal;
        // A first image without pixels: no side.
        bool noPixels;
    };
    const Case cases[] = {
        {"a plane beside the box facing along its diagonal", true, false},
        {"a first image without columns and rows", false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        mpr::CSection section;
        Bind(section, series);
        section.Set3DSection(true);
        section.SetStandardOrientation(mpr::kOrientationAxial);
        section.SetPlane(mpr::MakeStandardSectionPlane(mpr::kOrientationAxial, section.GetVolumeObject()->GetCenter()));
        ASSERT_TRUE(section.CalculateSquare(false));
        ASSERT_TRUE(section.GetPlaneGeometry().IsValid());
        const std::int32_t side = section.GetWidth();

        const utility::intrusive_ptr<odm::Image> first = section.GetImageList()->GetFirst();
        const std::int32_t columns = first->GetColumns();
        const std::int32_t rows = first->GetRows();
        if (c.noPixels) {
            first->SetColumns(0);
            first->SetRows(0);
            section.MarkDirty();
        }
        if (c.alongDiagonal) {
            section.SetStandardOrientation(mpr::kOrientationFree);
            section.SetPlane(zolib::Plane(highest + diagonal * 50.0, diagonal));
        }
        const std::size_t sections = Cache().GetSectionCount();
        EXPECT_FALSE(section.CalculateSquare(false));
        EXPECT_TRUE(section.IsDirty());
        EXPECT_EQ(Cache().GetSectionCount(), sections);
        if (c.alongDiagonal) {
            EXPECT_FALSE(section.GetPlaneGeometry().IsValid());
            ASSERT_NE(section.GetCachedPixels(), nullptr);
            for (int row = 0; row < section.GetHeight(); ++row)
                for (int column = 0; column < section.GetWidth(); ++column)
                    ASSERT_EQ(StoredAt(section, column, row), 0u) << column << ", " << row;
        }
        if (c.noPixels) {
            // The size stays what it was: no side below 1 is ever taken.
            EXPECT_EQ(section.GetWidth(), side);
            EXPECT_EQ(section.GetHeight(), side);
            first->SetColumns(columns);
            first->SetRows(rows);
        }
    }
}

TEST_F(SquareSections, TheSquaresItemStaysPrivate)
{
    const auto series = ImportCtVolume();
    ASSERT_TRUE(series);
    const std::size_t before = Cache().GetSectionCount();
    mpr::CSection section;
    Bind(section, series);
    section.Set3DSection(true);
    section.SetStandardOrientation(mpr::kOrientationAxial);
    section.SetPlane(mpr::MakeStandardSectionPlane(mpr::kOrientationAxial, section.GetVolumeObject()->GetCenter()));
    ASSERT_TRUE(section.CalculateSquare(false));
    EXPECT_EQ(Cache().GetSectionCount(), before);
    EXPECT_EQ(Cache().FindSection(mpr::MakePrivateCacheKey(126, 126, 2)), nullptr);
    EXPECT_EQ(Cache().FindSection(section.GetImageItem()->GetKey()), nullptr);

    // A second square of the same plane computes an item of its own.
    mpr::CSection other;
    Bind(other, series);
    other.Set3DSection(true);
    other.SetStandardOrientation(mpr::kOrientationAxial);
    other.SetPlane(section.GetPlane());
    ASSERT_TRUE(other.CalculateSquare(false));
    EXPECT_NE(other.GetImageItem(), section.GetImageItem());
    EXPECT_EQ(Cache().GetSectionCount(), before);
}

TEST_F(SquareSections, WhatCannotBeSquaredAnswersFalse)
{
    {
        SCOPED_TRACE("no images");
        mpr::CSection section;
        EXPECT_FALSE(section.CalculateSquare(false));
        EXPECT_EQ(section.GetImageItem(), nullptr);
    }
    const auto series = ImportCtVolume();
    ASSERT_TRUE(series);
    zolib::Point3 lowest;
    zolib::Point3 highest;
    {
        mpr::CSection probe;
        Bind(probe, series);
        probe.GetVolumeObject()->GetBounds(lowest, highest);
    }
    {
        // A plane that touches the box in one corner only: a cut without extent.
        SCOPED_TRACE("a corner");
        mpr::CSection section;
        Bind(section, series);
        section.Set3DSection(true);
        const zolib::Point3 normal = zolib::Point3{1.0, 1.0, 1.0}.Normalized();
        const zolib::Point3 corner{std::min(lowest.x, highest.x), std::min(lowest.y, highest.y),
                                   std::min(lowest.z, highest.z)};
        section.SetPlane(zolib::Plane(corner, normal));
        EXPECT_FALSE(section.CalculateSquare(false));
        EXPECT_TRUE(section.IsDirty());
        ASSERT_NE(section.GetCachedPixels(), nullptr);
        for (int row = 0; row < section.GetHeight(); ++row)
            for (int column = 0; column < section.GetWidth(); ++column)
                ASSERT_EQ(StoredAt(section, column, row), 0u) << column << ", " << row;
    }
}

}
}
