// The ratio's text: "A/B:??? %" while the chosen statistic has no ratio (no regions, or a
// quantity the ratio does not compare), else the statistic's name and the ratio in percent; the
// label boxes of regions A and B show their letter and that text above their own, as a paint of
// the view records them.
#include "frames/generic/DrawContextSwitch.h"
#include "measurements/manager/ValueRatioAnswers.h"
#include "measurements/objects/RegionValueKeys.h"
#include "platform/base/Utf8.h"
#include "platform/gdi/Png.h"
#include "platform/mfc/core/CDC.h"
#include "platform/resources/StringTable.h"
#include "tests/TestProgramPaths.h"
#include "tests/measurements/valueratioanswers/ValueRatioScene.h"
#include "tests/platform/gdi/GdiTestSupport.h"

#include <json/value.h>

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

namespace valueratioanswerstest {
namespace {

constexpr wchar_t kNoRatio[] = L"A/B:??? %";

// The text with the statistic's name and the percentage as "%5.2lf" writes it.
std::wstring RatioText(UINT name, const wchar_t* percent)
{
    return L"A/B: " + LoadStringText(name) + L": " + percent + L" %";
}

using ValueRatioAnswersText = ValueRatioScene;

TEST_F(ValueRatioAnswersText, WithoutARatioTheTextIsTheUndefinedOne)
{
    const MeasurementPtr a = AddEllipse({200, 200}, {260, 240});
    const MeasurementPtr b = AddEllipse({200, 300}, {260, 340});
    struct Case {
        const char* what;
        std::vector<MeasurementPtr> regions;
        int statistic;
    };
    const Case cases[] = {
        {"no region", {}, measurements::kRegionMeanKey},
        {"A alone", {a}, measurements::kRegionAreaKey},
        // The mapped views lend no pixels: the regions have sizes but no pixel statistics.
        {"both regions, the mean of no pixels", {a, b}, measurements::kRegionMeanKey},
        // The setting also names the quantities 6 (value) and 7 (slab), which the ratio does not
        // compare and which have no name among its statistics.
        {"both regions, the quantity value", {a, b}, 6},
        {"both regions, the quantity slab", {a, b}, 7},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Ratio().Stop();
        const ShownStatistic shown(c.statistic);
        ASSERT_EQ(Settings::GetValueRatio(), c.statistic);
        ASSERT_NO_FATAL_FAILURE(PickRegions(c.regions));
        EXPECT_EQ(manager->FormatValueRatioText(), kNoRatio);
        EXPECT_EQ(measurements::GetValueRatioServices().FormatValueRatioText(), kNoRatio);
    }
}

TEST_F(ValueRatioAnswersText, AStatisticWithARatioShowsItsNameAndThePercentage)
{
    // Equal shapes give equal sizes and perimeters; half the height, half the area.
    const MeasurementPtr a = AddEllipse({200, 200}, {280, 280});
    const MeasurementPtr same = AddEllipse({300, 200}, {380, 280});
    const MeasurementPtr half = AddEllipse({200, 300}, {280, 340});
    struct Case {
        const char* what;
        MeasurementPtr b;
        int statistic;
        UINT name;
        const wchar_t* percent;
    };
    const Case cases[] = {
        {"equal sizes", same, measurements::kRegionAreaKey, IDS_VALUERATIO_SIZE, L"100.00"},
        {"equal perimeters", same, measurements::kRegionPerimeterKey, IDS_VALUERATIO_PERIMETER, L"100.00"},
        {"twice the size", half, measurements::kRegionAreaKey, IDS_VALUERATIO_SIZE, L"200.00"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_FALSE(LoadStringText(c.name).empty());
        Ratio().Stop();
        const ShownStatistic shown(c.statistic);
        ASSERT_NO_FATAL_FAILURE(PickRegions({a, c.b}));
        const std::wstring expected = RatioText(c.name, c.percent);
        EXPECT_EQ(manager->FormatValueRatioText(), expected);
        EXPECT_EQ(measurements::GetValueRatioServices().FormatValueRatioText(), expected);
    }
}

TEST_F(ValueRatioAnswersText, TheLabelBoxesOfTheRegionsShowTheirLetterAndTheRatio)
{
    frames::EnableDrawContext();
    const ShownStatistic shown(measurements::kRegionAreaKey);
    const MeasurementPtr a = AddEllipse({160, 160}, {240, 240});
    const MeasurementPtr b = AddEllipse({160, 320}, {240, 360});
    const MeasurementPtr neither = AddEllipse({320, 240}, {400, 320});
    ASSERT_NO_FATAL_FAILURE(PickRegions({a, b}));
    const std::string ratio = platform::WideToUtf8(manager->FormatValueRatioText());
    ASSERT_EQ(ratio, platform::WideToUtf8(RatioText(IDS_VALUERATIO_SIZE, L"200.00")));

    ratioView->GetViewJson().removeMember("drawContext");
    gditest::MemorySurface surface(kCellSize, kCellSize, RGB(255, 255, 255));
    CDC dc;
    dc.Attach(surface.Dc());
    manager->DrawMeasurements(dc, ratioView);
    dc.Detach();
    std::string error;
    EXPECT_TRUE(platform::WritePng(surface.Bitmap(), qvtest::BesideThisProgram("value-ratio-labels.png"),
                                   platform::PngAlpha::Opaque, error))
        << error;

    // The label texts each measurement's record holds, by UID.
    std::map<std::string, std::vector<std::string>> texts;
    for (const Json::Value& record : ratioView->GetViewJson()["drawContext"]["annotations"])
        for (const Json::Value& text : record["texts"])
            texts[record["UID"].asString()].push_back(text["text"].asString());
    struct Case {
        const char* what;
        const MeasurementPtr& measurement;
        std::string prefix; // empty: no label starts with a letter and the ratio
    };
    const Case cases[] = {
        {"region A", a, "A\n" + ratio + "\n"},
        {"region B", b, "B\n" + ratio + "\n"},
        {"neither", neither, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::vector<std::string>& shownTexts = texts[platform::WideToUtf8(c.measurement->GetUID())];
        ASSERT_FALSE(shownTexts.empty());
        int withRatio = 0;
        for (const std::string& text : shownTexts)
            withRatio += text.find(ratio) != std::string::npos ? 1 : 0;
        if (c.prefix.empty()) {
            EXPECT_EQ(withRatio, 0);
            continue;
        }
        EXPECT_EQ(withRatio, 1);
        int prefixed = 0;
        for (const std::string& text : shownTexts)
            // The letter and the ratio come above the measurement's own text.
            prefixed += text.rfind(c.prefix, 0) == 0 && text.size() > c.prefix.size() ? 1 : 0;
        EXPECT_EQ(prefixed, 1);
    }
}

TEST(ValueRatioAnswersWithoutManager, TheTextIsEmptyAndTheTipRowsDoNothing)
{
    if (Global_C::Existing() != nullptr)
        Global_C::Destroy();
    measurements::ValueRatioAnswers answers;
    EXPECT_EQ(answers.FormatValueRatioText(), L"");
    answers.UpdateValueRatioTip(nullptr, nullptr);
    answers.HideValueRatioTip(nullptr);
}

}
}
