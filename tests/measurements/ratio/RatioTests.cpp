// The ratio of two lines on real image views of CT_small copies: each line's length as a
// percentage of the other's at its second end, the list text, lengths whose percentage is beyond
// an int (under the sanitizers), a line grabbed by its line code moving alone, and its drawing.
#include "measurements/objects/CMeasurementCobbAngle.h"
#include "measurements/objects/CMeasurementRatio.h"
#include "measurements/objects/MeasurementHitFlags.h"
#include "tests/measurements/cobb/TwoLineScene.h"

#include <json/value.h>

#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

namespace ratio_tests {

using twolinetest::LabelOf;
using twolinetest::PatientAt;
using twolinetest::ValueOf;

constexpr std::int32_t kValue = 6;

class Ratios : public twolinetest::TwoLineScene {
protected:
    utility::intrusive_ptr<CMeasurementRatio> MakeOnFirstSlice(const std::array<zolib::Point3, 4>& points)
    {
        return TwoLineScene::MakeOnFirstSlice<CMeasurementRatio>(points);
    }
};

TEST_F(Ratios, EachLineShowsItsLengthAsAPercentageOfTheOther)
{
    struct Row {
        const char* name;
        double lengthA;
        double lengthB;
        std::wstring textA;
        std::wstring textB;
    };
    const Row rows[] = {
        {"30 and 40 mm", 30, 40, L"75%", L"133%"},
        // 12.5 + 0.5 is cut to 13; 800.5 to 800.
        {"an eighth", 5, 40, L"13%", L"800%"},
        // 2^27 is 13421772800 percent, beyond an int: the digits all the same; 2^-27 gives 0.
        {"1024 mm against 2^-17 mm", 1024, 0x1p-17, L"13421772800%", L"0%"},
        // The lengths of the fault as it was found: 10^10 percent, eleven digits (the last ones
        // as the division rounds).
        {"1000 mm against 1e-5 mm", 1000, 1e-5, L"", L"0%"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // Line A along x, line B along y, both from points whose coordinates keep the lengths
        // exact.
        const double z = lines3dtest::kCtSmallZ;
        const auto ratio = MakeOnFirstSlice({zolib::Point3{0, 0, z}, zolib::Point3{row.lengthA, 0, z},
                                             zolib::Point3{0, 16, z}, zolib::Point3{0, 16 + row.lengthB, z}});
        if (row.textA.empty()) {
            const std::wstring text = LabelOf(*ratio, 1);
            EXPECT_EQ(text.size(), 12u);
            EXPECT_EQ(text.back(), L'%');
            EXPECT_TRUE(text.rfind(L"99999", 0) == 0 || text.rfind(L"10000", 0) == 0) << text;
        } else {
            EXPECT_EQ(LabelOf(*ratio, 1), row.textA);
        }
        EXPECT_EQ(LabelOf(*ratio, 3), row.textB);
        EXPECT_NEAR(ValueOf(*ratio, 1, kValue), row.lengthA / row.lengthB, 1e-9 * row.lengthA / row.lengthB);
        EXPECT_NEAR(ValueOf(*ratio, 3, kValue), row.lengthB / row.lengthA, 1e-9 * row.lengthB / row.lengthA);
        std::wstring list;
        ASSERT_TRUE(ratio->GetValueText(list, 0, 0));
        EXPECT_EQ(list, LabelOf(*ratio, 1) + L" ; " + row.textB);
    }
}

TEST_F(Ratios, ALineOfNoLengthGivesQuestionMarksOutsideTheCreation)
{
    const auto ratio = MakeOnFirstSlice({PatientAt(0, 0), PatientAt(30, 0), PatientAt(0, 10), PatientAt(0, 10)});
    EXPECT_EQ(LabelOf(*ratio, 1), L"???");
    EXPECT_EQ(LabelOf(*ratio, 3), L"???");
    EXPECT_EQ(ValueOf(*ratio, 1, kValue), kMissingMeasurementValue);
    EXPECT_EQ(ValueOf(*ratio, 3, kValue), kMissingMeasurementValue);
    std::wstring list;
    ASSERT_TRUE(ratio->GetValueText(list, 0, 0));
    EXPECT_EQ(list, L"??? ; ???");
    ratio->UpdateValues(view, true, measurements::kHitCreating);
    EXPECT_EQ(LabelOf(*ratio, 1), L"");
    EXPECT_EQ(LabelOf(*ratio, 3), L"");
}

TEST_F(Ratios, TheListTextTakesALabelWithAPercentSignElseTheValue)
{
    const auto ratio = MakeOnFirstSlice({PatientAt(0, 0), PatientAt(30, 0), PatientAt(0, 10), PatientAt(0, 50)});
    std::wstring list;
    // A value box edited to a text without a percent sign: the value speaks for the group.
    ratio->GetGroup(1)->SetExtraLabelText(L"heart", 0);
    ASSERT_TRUE(ratio->GetValueText(list, 0, 0));
    EXPECT_EQ(list, L"75% ; 133%");
    // A value read from an item that no int holds.
    SetMeasurementValue(ratio->GetGroup(3)->GetValues(), kValue, 3e9, nullptr, nullptr);
    ratio->GetGroup(3)->SetExtraLabelText(L"", 0);
    ASSERT_TRUE(ratio->GetValueText(list, 0, 0));
    EXPECT_EQ(list, L"75% ; 300000000000%");
    ratio->GetGroup(1)->SetExtraLabelText(L"about 3%", 0);
    SetMeasurementValue(ratio->GetGroup(3)->GetValues(), kValue, kMissingMeasurementValue, nullptr, nullptr);
    ASSERT_TRUE(ratio->GetValueText(list, 0, 0));
    EXPECT_EQ(list, L"about 3% ; ???");

    utility::intrusive_ptr<CMeasurementRatio> empty(new CMeasurementRatio(nullptr));
    EXPECT_FALSE(empty->GetValueText(list, 0, 0));
}

TEST_F(Ratios, PointsThatAreNoNumbersLeaveNoLabelAndNoValue)
{
    const auto ratio = MakeOnFirstSlice({PatientAt(0, 0), PatientAt(30, 0), PatientAt(0, 10), PatientAt(0, 50)});
    ASSERT_EQ(LabelOf(*ratio, 1), L"75%");
    ratio->GetGroup(2)->SetPoint(0, zolib::Point3{std::numeric_limits<double>::quiet_NaN(), 0, 0});
    EXPECT_FALSE(ratio->UpdateValues(view, true, 0));
    for (std::int32_t group = 0; group < 4; ++group) {
        EXPECT_TRUE(LabelOf(*ratio, group).empty() || LabelOf(*ratio, group) == L"(none)") << group;
        EXPECT_EQ(ValueOf(*ratio, group, kValue), kMissingMeasurementValue) << group;
    }
    std::wstring list;
    ASSERT_TRUE(ratio->GetValueText(list, 0, 0));
    EXPECT_EQ(list, L"??? ; ???");
}

TEST_F(Ratios, ALineGrabbedByItsCodeMovesAloneAndTheCobbAngleMovesWhole)
{
    const std::array<POINT, 4> clicks{POINT{200, 250}, POINT{300, 250}, POINT{200, 300}, POINT{300, 300}};
    ShowImage(stack[0]);
    utility::intrusive_ptr<CMeasurementRatio> ratio(new CMeasurementRatio(nullptr));
    Create(*ratio, clicks);
    utility::intrusive_ptr<CMeasurementCobbAngle> cobb(new CMeasurementCobbAngle(nullptr));
    Create(*cobb, clicks);
    const auto snapshotOf = [](CMeasurement& measurement, POINT at, CBaseView* on) {
        bool changed = false;
        std::int32_t hitFlags = 0;
        EXPECT_TRUE(measurement.HitTest(at, on, changed, hitFlags));
        std::vector<std::int32_t> indexes;
        for (const CMeasurement::SnapshotPoint& point : measurement.GetSnapshot())
            indexes.push_back(point.index);
        return indexes;
    };
    using Indexes = std::vector<std::int32_t>;
    EXPECT_EQ(snapshotOf(*ratio, POINT{250, 250}, view), (Indexes{0, 1}));
    EXPECT_EQ(ratio->GetHotPoint(), 4);
    EXPECT_EQ(snapshotOf(*ratio, POINT{250, 300}, view), (Indexes{2, 3}));
    EXPECT_EQ(ratio->GetHotPoint(), 6);
    // A point grabbed alone (P2: P3 carries line B's label).
    EXPECT_EQ(snapshotOf(*ratio, POINT{200, 300}, view), (Indexes{2}));
    EXPECT_EQ(snapshotOf(*cobb, POINT{250, 300}, view), (Indexes{0, 1, 2, 3}));

    // Line B is dragged 20 pixels down; line A stays.
    snapshotOf(*ratio, POINT{250, 300}, view);
    const zolib::Point3 a0 = ratio->GetGroup(0)->GetPoint(0);
    const zolib::Point3 b0 = ratio->GetGroup(2)->GetPoint(0);
    std::int32_t hitFlags = measurements::kHitSegment;
    ASSERT_TRUE(ratio->Drag(POINT{250, 320}, view, hitFlags));
    EXPECT_EQ(ratio->GetGroup(0)->GetPoint(0), a0);
    EXPECT_GT(zolib::Point3::Distance(ratio->GetGroup(2)->GetPoint(0), b0), 8.0); // 20 pixels: 8.47 mm
    EXPECT_EQ(LabelOf(*ratio, 1), L"100%");
}

TEST_F(Ratios, TheLinesCarryTheRatiosEndsWithoutCircles)
{
    twolinetest::LineStyleSetting setting(L"MeasurementLineStyleRatio");
    ShowImage(stack[0]);
    utility::intrusive_ptr<CMeasurementRatio> ratio(new CMeasurementRatio(nullptr));
    Create(*ratio, {POINT{200, 250}, POINT{300, 250}, POINT{200, 300}, POINT{300, 330}});
    const auto ends = [&](std::int32_t flags) {
        gditest::MemorySurface surface(512, 512);
        std::string text;
        for (const Json::Value& line : DrawRecorded(*ratio, flags, surface))
            text += twolinetest::EndsOf(line) + " ";
        return text;
    };
    // The default style 3: squares.
    EXPECT_EQ(ratio->GetLineEndType(), 1);
    EXPECT_EQ(ends(0), "Rectangle-Rectangle Rectangle-Rectangle ");
    // During a creation with P3 grabbed, P3 carries nothing.
    std::int32_t hitFlags = 0;
    ratio->SetHotPoint(3, hitFlags, 0);
    EXPECT_EQ(ends(measurements::kHitCreating), "Rectangle-Rectangle Rectangle-None ");
    setting.Set(1);
    EXPECT_EQ(ends(0), "Arrow-Arrow Arrow-Arrow ");
}

}
