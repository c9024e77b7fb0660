// The object ratio's values on real image views with their pixels loaded (16-bit phantoms written
// with DCMTK at test time, whose values the tests know): A's statistics over B's as percentages,
// the Hounsfield rules of a CT phantom (values counted from air, the deviation as it is, none
// below air), a region of no area, a frame smaller than the image it was measured on, and the
// value boxes' texts.
#include "measurements/objects/MeasurementHitFlags.h"
#include "measurements/objects/RegionRatio.h"
#include "measurements/objects/RegionValueKeys.h"
#include "objectmodel/SuvConverter.h"
#include "tests/measurements/ellipsestats/EllipsePhantom.h"
#include "tests/measurements/objectratio/ObjectRatioScene.h"
#include "tests/objectmodel/ValueUnitSettings.h"
#include "views/drawers/ResourceText.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <functional>
#include <string>

namespace objectratio_values_tests {

using bridgetest::ImagePtr;
using objectratiotest::KindName;
using objectratiotest::kKinds;
using objectratiotest::MakeOnPixels;

constexpr std::int32_t kArea = measurements::kRegionAreaKey;
constexpr std::int32_t kPerimeter = measurements::kRegionPerimeterKey;
constexpr std::int32_t kMinimum = measurements::kRegionMinimumKey;
constexpr std::int32_t kMaximum = measurements::kRegionMaximumKey;
constexpr std::int32_t kMean = measurements::kRegionMeanKey;
constexpr std::int32_t kDeviation = measurements::kRegionDeviationKey;

// The label line of each ratio in the English pack, and the key it shows.
struct LabelLine {
    std::int32_t key;
    const wchar_t* name;
};
constexpr LabelLine kLabelLines[] = {{kArea, L"Area: "},   {kPerimeter, L"Perimeter: "}, {kMinimum, L"Min: "},
                                     {kMaximum, L"Max: "}, {kMean, L"Mean: "},           {kDeviation, L"SD: "}};

std::wstring LineOf(std::int32_t key, const std::wstring& number)
{
    for (const LabelLine& line : kLabelLines)
        if (line.key == key)
            return line.name + number;
    return {};
}

const MeasurementValueMap& Values(const CMeasurementObjectRatio& ratio)
{
    return ratio.GetGroup(0)->GetValues();
}

class ObjectRatioValues : public densityareavaluestest::DensityAreaValuesScene {
protected:
    // A 16-bit phantom of 128 x 128 pixels of 0.5 mm, with the rescale intercept when given.
    ImagePtr ImportPhantom(const std::string& name, const std::function<std::uint16_t(int, int)>& value,
                           const std::string& intercept = {}, int side = 128)
    {
        framestest::PhantomSpec phantom;
        phantom.frames = 1;
        phantom.columns = side;
        phantom.rows = side;
        phantom.value = [value](int, int x, int y) { return value(x, y); };
        phantom.pixelSpacing = "0.5\\0.5";
        phantom.rescaleIntercept = intercept;
        const std::string path = framestest::WritePhantom(raw, name, phantom);
        return path.empty() ? nullptr : ImportPath(path);
    }

    // The view showing the phantom; null when it was not made or not shown.
    CImageView* ShowPhantom(const ImagePtr& image) { return image ? Show(image) : nullptr; }

    // The CT phantom: stored values 1024 above Hounsfield units. Columns 0 to 9 are -1024 HU
    // (below air), 10 to 29 alternate -550 and -450 (mean -500, deviation 50), 40 to 59 alternate
    // -775 and -725 (mean -750, deviation 25).
    ImagePtr ImportCtPhantom()
    {
        ImagePtr image = ImportPhantom(
            "object-ratio-ct.dcm",
            [](int x, int y) -> std::uint16_t {
                const bool odd = (x + y) % 2 != 0;
                if (x < 10)
                    return 0;
                if (x < 30)
                    return odd ? 574 : 474;
                if (x >= 40 && x < 60)
                    return odd ? 299 : 249;
                return 1024;
            },
            "-1024");
        // Its values are in Hounsfield units, as a CT image's are.
        if (image)
            image->SetRescaleType("HU");
        return image;
    }
};

TEST_F(ObjectRatioValues, IdenticalRegionsGiveOneHundredPercentForEveryValueAlsoWhereBothAreZero)
{
    // Zero left of column 64, varied values right of it.
    CImageView* view = ShowPhantom(ImportPhantom("object-ratio-same.dcm", [](int x, int y) -> std::uint16_t {
        return x < 64 ? 0 : 100 + (7 * x + 3 * y) % 50;
    }));
    ASSERT_NE(view, nullptr);
    const struct {
        const char* name;
        zolib::Point2 from;
        zolib::Point2 to;
    } rows[] = {
        {"zero pixels", {10, 10}, {40, 30}},
        {"varied pixels", {70, 20}, {110, 60}},
    };
    for (const std::int32_t type : kKinds) {
        for (const auto& row : rows) {
            SCOPED_TRACE(testing::Message() << KindName(type) << ", " << row.name);
            const auto ratio = MakeOnPixels(type, view, row.from, row.to, row.from, row.to);
            ASSERT_TRUE(ratio->UpdateValues(view, true, 0));
            const std::wstring label = objectratiotest::BoxText(*ratio, 0, 1);
            EXPECT_EQ(label.rfind(L"A\n", 0), 0u) << label;
            for (const LabelLine& line : kLabelLines) {
                ASSERT_EQ(Values(*ratio).count(line.key), 1u) << line.key;
                EXPECT_EQ(Values(*ratio).at(line.key).value, 1.0) << line.key;
                EXPECT_NE(label.find(LineOf(line.key, L"100.00 %")), std::wstring::npos) << label;
            }
        }
    }
}

TEST_F(ObjectRatioValues, ARegionBWithoutAreaGivesNoAreaRatio)
{
    CImageView* view =
        ShowPhantom(ImportPhantom("object-ratio-flat.dcm", [](int, int) -> std::uint16_t { return 100; }));
    ASSERT_NE(view, nullptr);
    for (const std::int32_t type : kKinds) {
        SCOPED_TRACE(KindName(type));
        // B is one line of no height.
        const auto ratio = MakeOnPixels(type, view, {10, 10}, {30, 30}, {50, 40}, {70, 40});
        ASSERT_TRUE(ratio->UpdateValues(view, true, 0));
        EXPECT_EQ(Values(*ratio).count(kArea), 0u);
        const std::wstring label = objectratiotest::BoxText(*ratio, 0, 1);
        EXPECT_NE(label.find(LineOf(kArea, L"??? %")), std::wstring::npos) << label;
        // The perimeter of a line is twice its length: A's 4 x 10 mm over B's 2 x 10 mm.
        ASSERT_EQ(Values(*ratio).count(kPerimeter), 1u);
        if (type == frames::RECTANGLE_RATIO) {
            EXPECT_NEAR(Values(*ratio).at(kPerimeter).value, 2.0, 1e-9);
        }
    }
}

TEST_F(ObjectRatioValues, OnACtImageValuesCountFromAirAndTheDeviationAsItIs)
{
    CImageView* view = ShowPhantom(ImportCtPhantom());
    ASSERT_NE(view, nullptr);
    for (const std::int32_t type : kKinds) {
        SCOPED_TRACE(KindName(type));
        // A over columns 10 to 29, B over 40 to 59, of the same rows.
        const auto ratio = MakeOnPixels(type, view, {10, 20}, {30, 40}, {40, 20}, {60, 40});
        ASSERT_TRUE(ratio->UpdateValues(view, true, 0));
        const MeasurementValueMap& values = Values(*ratio);
        // Means of -500 and -750 HU lie 500 and 250 above air.
        ASSERT_EQ(values.count(kMean), 1u);
        EXPECT_NEAR(values.at(kMean).value, 2.0, 1e-9);
        EXPECT_EQ(values.at(kMean).label, L"%");
        // Extremes -450 over -725 and -550 over -775 HU.
        EXPECT_NEAR(values.at(kMaximum).value, 550.0 / 275.0, 1e-9);
        EXPECT_NEAR(values.at(kMinimum).value, 450.0 / 225.0, 1e-9);
        // Deviations of 50 and 25 HU: a spread does not move with the scale's zero, which would
        // give 1050 / 1025.
        ASSERT_EQ(values.count(kDeviation), 1u);
        EXPECT_NEAR(values.at(kDeviation).value, 2.0, 1e-6);
        const std::wstring label = objectratiotest::BoxText(*ratio, 0, 1);
        EXPECT_NE(label.find(LineOf(kMean, L"200.00 %")), std::wstring::npos) << label;
        EXPECT_NE(label.find(LineOf(kDeviation, L"200.00 %")), std::wstring::npos) << label;
    }
}

TEST_F(ObjectRatioValues, AMinimumBelowAirGivesNoMinimumRatio)
{
    CImageView* view = ShowPhantom(ImportCtPhantom());
    ASSERT_NE(view, nullptr);
    for (const std::int32_t type : kKinds) {
        SCOPED_TRACE(KindName(type));
        // A takes in columns 0 to 9, at -1024 HU; B lies at -775 to -725 HU.
        const auto ratio = MakeOnPixels(type, view, {0, 20}, {30, 40}, {40, 20}, {60, 40});
        ASSERT_TRUE(ratio->UpdateValues(view, true, 0));
        EXPECT_EQ(Values(*ratio).count(kMinimum), 0u);
        EXPECT_EQ(Values(*ratio).count(kMaximum), 1u);
        const std::wstring label = objectratiotest::BoxText(*ratio, 0, 1);
        EXPECT_NE(label.find(LineOf(kMinimum, L"??? %")), std::wstring::npos) << label;
    }
}

TEST_F(ObjectRatioValues, AFrameSmallerThanTheImageMeasuredIsNotReadPast)
{
    CImageView* view = ShowPhantom(ImportPhantom(
        "object-ratio-512.dcm", [](int, int) -> std::uint16_t { return 100; }, {}, 512));
    ASSERT_NE(view, nullptr);
    for (const std::int32_t type : kKinds) {
        SCOPED_TRACE(KindName(type));
        const auto ratio = MakeOnPixels(type, view, {100, 100}, {300, 300}, {300, 300}, {500, 400});
        ASSERT_TRUE(ratio->UpdateValues(view, true, 0));
        EXPECT_EQ(Values(*ratio).count(kMean), 1u) << "on its own image's pixels";

        // The pixels of another, smaller frame (an image that took its place): the heap block holds
        // exactly its rows, so the sanitizers see any read past it.
        ellipsestatstest::EllipsePhantom small(measurements::kPixelFormat16, 128, 128);
        small.Fill(7);
        EXPECT_TRUE(ratio->ComputeStatistics(small.Frame(), view, true, 0));
        // 200 x 200 over 200 x 100 pixels.
        ASSERT_EQ(Values(*ratio).count(kArea), 1u);
        EXPECT_NEAR(Values(*ratio).at(kArea).value, 2.0, 1e-9);
        for (const std::int32_t key : {kMinimum, kMaximum, kMean, kDeviation})
            EXPECT_EQ(Values(*ratio).count(key), 0u) << key;
    }
}

TEST_F(ObjectRatioValues, BsValueBoxReadsBAndWhileTheRatioIsMadeBothAreEmpty)
{
    CImageView* view =
        ShowPhantom(ImportPhantom("object-ratio-boxes.dcm", [](int x, int) -> std::uint16_t { return 100 + x; }));
    ASSERT_NE(view, nullptr);
    const auto ratio = MakeOnPixels(frames::RECTANGLE_RATIO, view, {10, 10}, {30, 30}, {50, 50}, {70, 70});
    ASSERT_TRUE(ratio->UpdateValues(view, true, 0));
    EXPECT_TRUE(ratio->UpdateValueLabel(view, 0));
    EXPECT_EQ(objectratiotest::BoxText(*ratio, 1, 1), L"B");
    EXPECT_EQ(objectratiotest::BoxText(*ratio, 0, 1).rfind(L"A\n", 0), 0u);
    EXPECT_TRUE(ratio->UpdateValueLabel(view, measurements::kHitCreating));
    EXPECT_EQ(objectratiotest::BoxText(*ratio, 1, 1), L"");
    EXPECT_EQ(objectratiotest::BoxText(*ratio, 0, 1), L"");
}

TEST_F(ObjectRatioValues, WithoutBothRegionsNoRatioIsComputed)
{
    CImageView* view =
        ShowPhantom(ImportPhantom("object-ratio-half.dcm", [](int, int) -> std::uint16_t { return 100; }));
    ASSERT_NE(view, nullptr);
    const POINT a0 = objectratiotest::ClientOfPixel(view, {10, 10});
    const POINT a1 = objectratiotest::ClientOfPixel(view, {30, 30});
    const POINT b0 = objectratiotest::ClientOfPixel(view, {50, 50});
    const struct {
        const char* name;
        std::vector<POINT> clicks;
    } rows[] = {{"A only", {a0, a1}}, {"B's first corner only", {a0, a1, b0}}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        objectratiotest::RatioPtr ratio(new CMeasurementObjectRatio(nullptr, frames::RECTANGLE_RATIO));
        measurementtest::CreationDriver driver(*ratio, view);
        for (const POINT& click : row.clicks)
            driver.Press(click);
        ASSERT_TRUE(driver.IsCreating());
        // Values a previous computation left are removed.
        SetMeasurementValue(ratio->GetGroup(0)->GetValues(), kMean, 1.5, nullptr, "PCNT");
        EXPECT_FALSE(ratio->ComputeStatistics(measurements::PixelStatisticsFrame{}, view, true, 0));
        EXPECT_TRUE(Values(*ratio).empty());
        EXPECT_EQ(ratio->HitTestPoint(a0, view, 0), -1);
    }
}

// The ratio of two values as the view shows them, by the rules of the image's units.
TEST(RegionRatio, TheUnitRulesOfTwoValues)
{
    odm::SuvConverter hounsfield;
    hounsfield.SetRescaleTypeUnit("HU");
    odm::SuvConverter none;
    const double missing = kMissingMeasurementValue;
    const struct {
        const char* name;
        std::int32_t key;
        double a;
        double b;
        odm::SuvConverter* units;
        double ratio;
    } rows[] = {
        {"a plain quotient", kMean, 3, 2, &none, 1.5},
        {"no units at all", kMean, 3, 2, nullptr, 1.5},
        {"equal within 1e-6", kMean, 2, 2 + 5e-7, nullptr, 1.0},
        {"both zero", kMean, 0, 0, nullptr, 1.0},
        {"A zero", kMean, 0, 2, nullptr, missing},
        {"B zero", kArea, 2, 0, nullptr, missing},
        {"A missing", kMean, missing, 2, nullptr, missing},
        {"B not a number", kMean, 2, std::nan(""), nullptr, missing},
        {"HU means from air", kMean, -500, -750, &hounsfield, 2.0},
        {"HU maxima from air", kMaximum, 0, -500, &hounsfield, 2.0},
        {"HU minimum below air", kMinimum, -1001, -500, &hounsfield, missing},
        {"HU minimum below air in B", kMinimum, -500, -1024, &hounsfield, missing},
        {"HU at air is zero above it", kMean, -1000, -500, &hounsfield, missing},
        {"HU deviations as they are", kDeviation, 50, 25, &hounsfield, 2.0},
        {"HU areas as they are", kArea, 50, 25, &hounsfield, 2.0},
        {"HU missing stays missing", kMean, missing, -500, &hounsfield, missing},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        const double ratio = measurements::ComputeRegionRatio(row.key, row.a, row.b, row.units);
        if (row.ratio == missing)
            EXPECT_EQ(ratio, missing);
        else
            EXPECT_NEAR(ratio, row.ratio, 1e-12);
    }
}

// Values shown in SUV are the image's values times its factor: a CT image's SUV values are no
// Hounsfield units and are not counted from air.
TEST(RegionRatio, ValuesShownInSuvAreScaledAndNotCountedFromAir)
{
    const valueunittest::ValueUnitSettings shownInSuv(true, true);
    odm::SuvConverter units;
    units.SetRescaleTypeUnit("HU");
    units.SetFactor(2.0, odm::SuvConverter::FactorCondition::AnyUnit);
    units.Evaluate();
    ASSERT_EQ(units.GetChosenUnit().kind, odm::SuvConverter::kSuv);
    EXPECT_NEAR(measurements::ComputeRegionRatio(kMean, -500, -750, &units), 1000.0 / 1500.0, 1e-12);
    // Equal within 1e-6 only after the factor: 2 and 2 + 1.2e-6 are two values.
    EXPECT_NE(measurements::ComputeRegionRatio(kMean, 1.0, 1.0 + 6e-7, &units), 1.0);
    EXPECT_EQ(measurements::ComputeRegionRatio(kMean, 1.0, 1.0 + 6e-7, nullptr), 1.0);

    // A PET image in counts with every SUV parameter: the SUV unit exists, but a vendor factor
    // given only for Bq/ml leaves the factor 0, and the view shows the values unscaled.
    odm::SuvConverter noFactor;
    noFactor.SetHalfLife(6586.2);
    noFactor.SetTotalDose(3.5e8);
    noFactor.SetPatientWeight(70.0);
    noFactor.SetReferenceDate(2459000);
    noFactor.SetReferenceTime(400000000);
    noFactor.SetInjectionTime(360000000);
    noFactor.SetUnitsUnit("CNTS");
    noFactor.SetFactor(0.8, odm::SuvConverter::FactorCondition::OnlyForBqml);
    noFactor.Evaluate();
    ASSERT_EQ(noFactor.GetChosenUnit().kind, odm::SuvConverter::kSuv);
    ASSERT_EQ(noFactor.GetFactor(), 0.0);
    EXPECT_EQ(noFactor.ToSuv(3.0), 3.0);
    EXPECT_NEAR(measurements::ComputeRegionRatio(kMean, 3.0, 2.0, &noFactor), 1.5, 1e-12);
}
}

namespace objectratio_values_tests {

TEST(RegionRatio, AnUnknownRatioStandsWhereTheNumberWouldInAnyFormat)
{
    const struct {
        const char* name;
        const wchar_t* format;
        const wchar_t* expected;
    } rows[] = {
        {"the English pack's", L"\nArea: %.2lf %s", L"\nArea: ??? %"},
        {"a width and a percent sign first", L"%% %8.2f %s", L"% ??? %"},
        {"an unknown letter first", L"%q %e %s", L"%q ??? %"},
        // The unit's conversion takes the first argument, the number, which is not shown: the line
        // reads as it does with a known ratio.
        {"the unit first", L"%s: %.2lf", L"%s: %.2lf"},
        {"a width taken from the arguments", L"%*.2lf %s", L"%*.2lf %s"},
        {"no conversion", L"Area", L"Area"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(measurements::FormatUnknownRatio(row.format), row.expected);
    }
    EXPECT_EQ(measurements::FormatUnknownRatio(L"%s: %.2lf"),
              views::resourcetext::FormatText(L"%s: %.2lf", {12.5, L"%"}));
}

}
