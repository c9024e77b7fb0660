/*
 * Checks the measurement, region and structure settings: their defaults, their limits and the
 * conversions from percent. Most rows run through RunStoredCases, and the remaining tests look at
 * what the cache keeps between two reads. A changed stored value shows up only after ResetCache,
 * unless the value cached before it counts as unread.
 */
#include "settings/MeasurementToolSettings.h"

#include "settings/SettingsCache.h"

#include "tests/settings/SettingCatalogue.h"
#include "tests/settings/SettingsTestSupport.h"

#include <gtest/gtest.h>

namespace {

using namespace qvtest;

class MeasurementTools : public EmptyProfile {
protected:
    void SetUp() override
    {
        EmptyProfile::SetUp();
        Settings::ResetCache();
    }
};

TEST_F(MeasurementTools, StoredValuesAndWhatTheGettersMakeOfThem)
{
    // Opacity is stored in percent and returned on a scale of 0 to 255: 40 gives 40 * 255 / 100 =
    // 102, and 1 gives 2.55, rounded to 3. Values outside 0 to 100 end at the nearer limit, and
    // even 0x7FFFFFFF gives 255 instead of an overflowed product. Line styles behave differently:
    // 7 and -2 are not clamped but give -1.
    const StoredCase cases[] = {
        {"MeasurementLineStyleRatio", Missing(), std::int64_t(3)},
        {"MeasurementLineStyleRatio", Dword(2), std::int64_t(2)},
        {"MeasurementLineStyleRatio", Dword(7), std::int64_t(-1)},
        {"MeasurementLineStyleRatio", Dword(-2), std::int64_t(-1)},
        {"MeasurementLineStyleAngle", Missing(), std::int64_t(4)},
        {"MeasurementLineStyleDistance", Dword(0), std::int64_t(0)},
        {"MeasurementTextBackroundOpacity", Missing(), std::int64_t(102)},
        {"MeasurementTextBackroundOpacity", Dword(40), std::int64_t(102)},
        {"MeasurementTextBackroundOpacity", Dword(100), std::int64_t(255)},
        {"MeasurementTextBackroundOpacity", Dword(150), std::int64_t(255)},
        {"MeasurementTextBackroundOpacity", Dword(-5), std::int64_t(0)},
        {"MeasurementTextBackroundOpacity", Dword(0x7FFFFFFF), std::int64_t(255)},
        {"MeasurementTextBackroundOpacity", Dword(1), std::int64_t(3)},
        {"RoiSelectMouseMoveSensitivityPx", Missing(), std::int64_t(5)},
        {"RoiSelectMouseMoveSensitivityPx", Dword(0), std::int64_t(1)},
        {"RoiSelectMouseMoveSensitivityPx", Dword(25), std::int64_t(20)},
        {"RoiSelectMouseMoveSensitivityPx", Dword(-4), std::int64_t(1)},
        {"StructuresDefault3DMaxResolution", Dword(2), std::int64_t(4)},
        {"StructuresDefault3DMaxResolution", Dword(1024), std::int64_t(512)},
        {"StructuresDefault3DMaxResolution", Missing(), std::int64_t(64)},
        {"StructuresAlwaysSimplifyNumber", Dword(3), std::int64_t(3)},
        {"StructuresAlwaysSimplifyNumber", Dword(0), std::int64_t(3)},
        {"StructuresAlwaysSimplifyNumber", Dword(2000), std::int64_t(1000)},
        {"StructuresSimplifyQuantitativePolygonVertexNumber", Missing(), std::int64_t(200)},
        {"ROISimplifyReduceVertices", Dword(5), std::int64_t(1)},
        {"RoiSegmentationUseUpperThreshold", Missing(), std::int64_t(1)},
        {"PointSelectionApproachIntervalsCount", Missing(), std::int64_t(5)},
        {"PointSelectionApproachMaxDistance", Missing(), 10.0},
        {"PointSelectionApproachMaxDistance", Sz(L"7.5"), 7.5},
        {"CorrelationsSMIterations", Dword(20), std::int64_t(20)},
        {"CorrelationsSMVertices", Missing(), std::int64_t(100)},
        {"ProbeTool", Qword(2), std::int64_t(1)},
    };
    RunStoredCases(cases);
}

TEST_F(MeasurementTools, LineStylesOutsideTheCodesAreReadAgain)
{
    // The 7 gives -1, which the cache does not keep as a result, so the 2 stored next is read
    // without a reset. That 2 is a valid code and stays cached, which hides the 1 stored last.
    PutStored(L"Settings", L"MeasurementLineStyleRatio", Dword(7));
    EXPECT_EQ(Settings::GetMeasurementLineStyleRatio(), -1);
    PutStored(L"Settings", L"MeasurementLineStyleRatio", Dword(2));
    EXPECT_EQ(Settings::GetMeasurementLineStyleRatio(), 2);
    PutStored(L"Settings", L"MeasurementLineStyleRatio", Dword(1));
    EXPECT_EQ(Settings::GetMeasurementLineStyleRatio(), 2);

    // Structure counts are clamped on return: a setter's value too.
    EXPECT_TRUE(Settings::SetStructuresAlwaysSimplifyNumber(5000));
    // The setter accepted 5000, and the getter cuts it to the upper limit of 1000.
    EXPECT_EQ(Settings::GetStructuresAlwaysSimplifyNumber(), 1000);
}

// The replacement of zero or less has to come before the clamping: clamped first, 0 would become 1
// instead of 15. A small positive value such as 0.5 is only raised to 1.
TEST(BrushRadius, ZeroOrLessGivesFifteenThenOneToFifty)
{
    const struct {
        double stored;
        double radius;
    } cases[] = {{-1.0, 15.0}, {0.0, 15.0}, {0.5, 1.0}, {1.0, 1.0}, {20.0, 20.0}, {50.0, 50.0}, {80.0, 50.0}};
    for (const auto& test : cases) {
        SCOPED_TRACE(test.stored);
        EXPECT_EQ(Settings::BrushRadius(test.stored), test.radius);
    }
}

TEST_F(MeasurementTools, PolygonReductionIsAShare)
{
    // With nothing stored the share is one half. The stored number is a percentage, so 25 becomes
    // 0.25.
    EXPECT_DOUBLE_EQ(Settings::GetStructuresPolygonReduction(), 0.5);
    PutStored(L"Settings\\Structures", L"PolygonReduction", Dword(25));
    Settings::ResetCache();
    EXPECT_DOUBLE_EQ(Settings::GetStructuresPolygonReduction(), 0.25);
}

TEST_F(MeasurementTools, ApproachSelectionIsOffWhileItsIndicationIsOff)
{
    // With the indication on, the stored 1 would not be suppressed and there would be nothing to
    // check.
    if (Settings::GetExperimentalCurrentPointApproachIndication())
        GTEST_SKIP() << "the approach indication is switched on in this build";
    PutStored(L"Settings", L"PointSelectionApproach", Dword(1));
    EXPECT_FALSE(Settings::GetPointSelectionApproach());
    EXPECT_TRUE(Settings::SetPointSelectionApproach(true)); // the setter's value is cached
    EXPECT_TRUE(Settings::GetPointSelectionApproach());
    Settings::ResetCache();
    // The reset drops the setter's value, and the getter again ties the setting to the indication.
    EXPECT_FALSE(Settings::GetPointSelectionApproach());
}

}
