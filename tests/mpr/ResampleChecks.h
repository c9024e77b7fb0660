#pragma once
// What the tests of sections over another view's rectangle check of a resampled section: its
// samples and validity mask against a reference volume read with DCMTK, point by point in
// patient space.
#include "mpr/sections/CSection.h"
#include "objectmodel/ImageList_C.h"
#include "tests/mpr/SectionScene.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <functional>
#include <optional>

namespace mprtest {

// Points closer than this (mm) to a face of the volume are left out of the checks: there the two
// sides of the rounding decide between a sample and the fill value.
inline constexpr double kFaceSlack = 1e-3;

// A list of its own over the same images: a section over it shares no cache item with the
// sections over the original list.
inline utility::intrusive_ptr<odm::ImageList_C> CopyOf(const utility::intrusive_ptr<odm::ImageList_C>& images)
{
    return utility::intrusive_ptr<odm::ImageList_C>(new odm::ImageList_C(images->GetImages()));
}

inline std::uint8_t MaskAt(const mpr::CSection& section, int column, int row)
{
    return section.GetMaskPixels()[static_cast<std::ptrdiff_t>(row) * section.GetMaskStride() + column];
}

// Whether every sample (and mask byte) of the section is 0.
inline bool IsAllZero(const mpr::CSection& section, bool mask)
{
    for (int row = 0; row < section.GetHeight(); ++row)
        for (int column = 0; column < section.GetWidth(); ++column)
            if (StoredAt(section, column, row) != 0 || (mask && MaskAt(section, column, row) != 0))
                return false;
    return true;
}

// The real value expected at a point, or nothing when the point lies outside the volume; with a
// negative slack only points at least that far inside count as inside.
using ExpectedValue = std::function<std::optional<double>(const zolib::Point3& point, double slack)>;

inline ExpectedValue PlainValue(const ReferenceVolume& reference)
{
    return [&reference](const zolib::Point3& point, double slack) { return reference.Sample(point, slack); };
}

struct MaskTally {
    int inside = 0;
    int outside = 0;
};

// Every sample well inside is the expected value within one stored unit and, with a mask, has
// mask 1; every sample well outside has mask 0. Answers how many of each were checked.
inline MaskTally ExpectSamplesFollow(const mpr::CSection& section, const ExpectedValue& expected, bool mask)
{
    MaskTally tally;
    int reported = 0;
    const double tolerance = section.ScaleToReal(1.0) + 1e-6;
    for (int row = 0; row < section.GetHeight(); ++row) {
        for (int column = 0; column < section.GetWidth(); ++column) {
            const zolib::Point3 point = SamplePoint(section, column, row);
            if (expected(point, -kFaceSlack)) {
                ++tally.inside;
                const double value = *expected(point, 1e-7);
                const double actual = RealAt(section, column, row);
                if (std::fabs(actual - value) > tolerance && reported++ < 10)
                    ADD_FAILURE() << "sample (" << column << ", " << row << "): " << actual << " instead of " << value;
                if (mask && MaskAt(section, column, row) != 1 && reported++ < 10)
                    ADD_FAILURE() << "mask (" << column << ", " << row << ") is 0 inside the volume";
            } else if (!expected(point, kFaceSlack)) {
                ++tally.outside;
                if (mask && MaskAt(section, column, row) != 0 && reported++ < 10)
                    ADD_FAILURE() << "mask (" << column << ", " << row << ") is 1 outside the volume";
            }
        }
    }
    return tally;
}

inline void ExpectNearPoint(const zolib::Point3& actual, const zolib::Point3& expected, double tolerance = 1e-6)
{
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

}
