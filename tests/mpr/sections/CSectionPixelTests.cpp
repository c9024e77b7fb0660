// Sections of the CT volume against a reference reslice computed here from the slices read with
// DCMTK: trilinear in double precision in patient space, at the centre of every pixel of the
// section's plane geometry.
#include "mpr/sections/SectionOrientation.h"
#include "tests/mpr/SectionScene.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace mprtest {
namespace {

using PixelProbes = SectionScene;

TEST_F(PixelProbes, AnAxialSectionAtASlicePositionIsThatSlice)
{
    const auto series = ImportCtVolume();
    ASSERT_TRUE(series);
    const ReferenceVolume reference = ReadCtReference();
    ASSERT_EQ(reference.slices.size(), static_cast<std::size_t>(kCtSlices));
    for (const int k : {0, 17, 63}) {
        SCOPED_TRACE("slice " + std::to_string(k));
        const ReferenceSlice& slice = reference.slices[static_cast<std::size_t>(k)];
        mpr::CSection section;
        Bind(section, series);
        section.SetStandardOrientation(mpr::kOrientationAxial);
        section.SetPlane(mpr::MakeStandardSectionPlane(mpr::kOrientationAxial, slice.position));
        ASSERT_TRUE(section.Calculate(0, 0.0, nullptr, nullptr));
        EXPECT_EQ(section.GetBytesPerSample(), 2);
        ASSERT_EQ(section.GetWidth(), kCtSize);
        ASSERT_EQ(section.GetHeight(), kCtSize);
        // Every sample lies on a pixel centre of the slice and is that pixel's value exactly.
        int reported = 0;
        for (int row = 0; row < kCtSize; ++row) {
            for (int column = 0; column < kCtSize; ++column) {
                const zolib::Point3 offset = SamplePoint(section, column, row) - slice.position;
                const double u = zolib::Point3::Dot(offset, slice.rowDirection) / slice.columnSpacing;
                const double v = zolib::Point3::Dot(offset, slice.columnDirection) / slice.rowSpacing;
                const int i = static_cast<int>(std::lround(u));
                const int j = static_cast<int>(std::lround(v));
                const bool onPixel = std::fabs(u - i) < 1e-6 && std::fabs(v - j) < 1e-6 && i >= 0 && i < kCtSize &&
                                     j >= 0 && j < kCtSize;
                if (!onPixel) {
                    if (reported++ < 10)
                        ADD_FAILURE() << "sample (" << column << ", " << row << ") lies at pixel (" << u << ", " << v
                                      << ")";
                    continue;
                }
                if (RealAt(section, column, row) != slice.At(i, j) && reported++ < 10)
                    ADD_FAILURE() << "sample (" << column << ", " << row << "): " << RealAt(section, column, row)
                                  << " instead of " << slice.At(i, j);
            }
        }
    }
}

TEST_F(PixelProbes, SagittalCoronalAndObliqueSectionsFollowTheReference)
{
    const auto series = ImportCtVolume();
    ASSERT_TRUE(series);
    const ReferenceVolume reference = ReadCtReference();
    ASSERT_FALSE(reference.slices.empty());
    mpr::CSection probe;
    Bind(probe, series);
    const zolib::Point3 centre = probe.GetVolumeObject()->GetCenter();

    struct Case {
        const char* name;
        std::int32_t orientation;
        zolib::Plane plane;
    };
    const zolib::Point3 oblique = zolib::Point3{1.0, 1.0, 1.0}.Normalized();
    const Case cases[] = {
        {"sagittal", mpr::kOrientationSagittal, mpr::MakeStandardSectionPlane(mpr::kOrientationSagittal, centre)},
        {"coronal", mpr::kOrientationCoronal, mpr::MakeStandardSectionPlane(mpr::kOrientationCoronal, centre)},
        {"oblique", mpr::kOrientationFree, zolib::Plane(centre, oblique)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        mpr::CSection section;
        Bind(section, series);
        section.SetStandardOrientation(c.orientation);
        section.SetPlane(c.plane);
        ASSERT_TRUE(section.Calculate(0, 0.0, nullptr, nullptr));
        EXPECT_GT(CompareWithReference(section, reference, section.ScaleToReal(1.0) + 1e-6), 1000);
    }
}

// CT5N's slices run with z decreasing in instance order; CT2's gaps are uneven, so its sampling
// spacing is the larger pixel spacing.
TEST_F(PixelProbes, TheDicomdirSeriesFollowTheReference)
{
    struct Case {
        const char* name;
        importtest::SeriesPtr series;
        ReferenceVolume reference;
    };
    const Case cases[] = {
        {"CT5N", ImportCT5N(), ReadCT5NReference()},
        {"CT2", ImportCT2(), ReadCT2Reference()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const importtest::SeriesPtr& series = c.series;
        ASSERT_TRUE(series);
        const ReferenceVolume& reference = c.reference;
        ASSERT_FALSE(reference.slices.empty());
        mpr::CSection section;
        Bind(section, series);
        section.SetStandardOrientation(mpr::kOrientationCoronal);
        section.SetPlane(
            mpr::MakeStandardSectionPlane(mpr::kOrientationCoronal, section.GetVolumeObject()->GetCenter()));
        ASSERT_TRUE(section.Calculate(0, 0.0, nullptr, nullptr));
        EXPECT_GT(CompareWithReference(section, reference, section.ScaleToReal(1.0) + 1e-6), 10);
    }
}

}
}
