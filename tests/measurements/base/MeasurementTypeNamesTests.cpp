// The names of the measurement types: stored, settings and display names, by type code.
#include "frames/neighbours/MeasurementTypes.h"
#include "measurements/objects/CMeasurement.h"
#include "settings/MeasurementKindNames.h"
#include "tests/measurements/TestMeasurementKind.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// One row of expected names for a type code. The three names are independent of each other: AREA
// is stored as "AREA" but its settings name is "Density area".
struct TypeNamesCase {
    std::int32_t type;
    const char* stored;
    const char* settings;
    // Zero means the type has no string resource; its display name is then empty, except for
    // INTERVAL.
    UINT displayResource;
};

// The codes through frames::MeasurementType, so that a renumbered code shows here.
constexpr TypeNamesCase kTypeNames[] = {
    {frames::ANGLE, "ANGLE", "Angle", 12190},
    {frames::DISTANCE, "DISTANCE", "Distance", 12191},
    {frames::AREA, "AREA", "Density area", 12192},
    {frames::MARKER, "MARKER", "Marker", 12193},
    {frames::ELLIPSE_MARKER, "ELLIPSE_MARKER", "EllipseMarker", 12210},
    {frames::TEXT, "TEXT", "Text", 12194},
    {frames::RECTANGLE, "RECTANGLE", "Rectangle", 12195},
    {frames::ELLIPSE, "ELLIPSE", "Ellipse", 12196},
    {frames::PROFILE, "PROFILE", "Density profile", 12197},
    {frames::PROBE, "PROBE", "Spot density", 12201},
    {frames::COBB, "COBB", "Cobb's angle", 12202},
    {frames::CTR, "CTR", "CTR", 13700},
    {frames::RATIO, "RATIO", "Ratio", 12583},
    {frames::UNKNOWN, "UNKNOWN", "Unknown", 12199},
    {frames::NONE, "NONE", "None", 0},
    {frames::INTERVAL, "INTERVAL", "INTERVAL", 0},
    {frames::VALUE_RATIO, "VALUE_RATIO", "ValueRatio", 19175},
    {frames::ELLIPSE_RATIO, "ELLIPSE_RATIO", "EllipseRatio", 61328},
    {frames::RECTANGLE_RATIO, "RECTANGLE_RATIO", "RectangleRatio", 61330},
    {99, "UNKNOWN", "None", 0},
    {-1, "UNKNOWN", "None", 0},
};

// Walks the table through the static lookups, which need no measurement object. The last two rows,
// 99 and -1, pin the fallback for codes outside the list: stored as "UNKNOWN", yet "None" in the
// settings and without a display name.
TEST(MeasurementTypeNames, EveryCodeHasItsStoredSettingsAndDisplayNames)
{
    for (const TypeNamesCase& c : kTypeNames) {
        SCOPED_TRACE(c.type);
        EXPECT_EQ(CMeasurement::GetStoredTypeName(c.type), c.stored);
        EXPECT_EQ(CMeasurement::GetSettingsTypeName(c.type), c.settings);
        // The settings sections and the measurements agree on every name the settings know.
        if (c.type >= 0 && c.type <= frames::RECTANGLE_RATIO) {
            // Codes such as 99 and -1 stay out of this comparison, so only the table fixes their
            // settings name.
            EXPECT_EQ(CMeasurement::GetSettingsTypeName(c.type), Settings::GetMeasurementKindName(c.type));
        }
        EXPECT_EQ(CMeasurement::GetTypeDisplayNameResource(c.type), c.displayResource);

        const std::wstring display = CMeasurement::GetTypeDisplayName(c.type);
        // Must come before the test for zero: INTERVAL has resource 0 too, but shows its literal
        // name instead of an empty one.
        if (c.type == frames::INTERVAL) {
            EXPECT_EQ(display, L"INTERVAL");
        } else if (c.displayResource == 0) {
            EXPECT_TRUE(display.empty());
        } else {
            // Only the presence of a text is checked, not its wording, so rewording or translating
            // the resource does not break the test.
            EXPECT_FALSE(display.empty()) << "no text for resource " << c.displayResource;
        }
    }
}

TEST(MeasurementTypeNames, MemberFormsNameTheMeasurementsOwnType)
{
    measurementtest::TestMeasurementKind distance(frames::DISTANCE);
    EXPECT_EQ(distance.GetStoredTypeName(), "DISTANCE");
    EXPECT_EQ(distance.GetDisplayName(), CMeasurement::GetTypeDisplayName(frames::DISTANCE));
    // An object can carry a code outside the list; its member forms then give the same fallbacks
    // as the static ones.
    measurementtest::TestMeasurementKind outside(99);
    EXPECT_EQ(outside.GetStoredTypeName(), "UNKNOWN");
    EXPECT_TRUE(outside.GetDisplayName().empty());
}

}
