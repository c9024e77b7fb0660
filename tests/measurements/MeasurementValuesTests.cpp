// The value map of a measurement: values with their shown texts and the texts kept in the entry's
// label (the unit), and what a key without a value reads as.
#include "measurements/MeasurementValues.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <string>

namespace {

// The text is cut at its first backslash: the part before it becomes the label, the rest the shown
// text. Without a backslash the whole text is the label and the number itself is shown, with two
// decimals and padded to five characters.
TEST(MeasurementValues, ATextSetsTheLabelOrSplitsIntoLabelAndShownText)
{
    struct Case {
        const char* name;
        double value;
        const wchar_t* text;
        const wchar_t* label;
        const wchar_t* shown;
    };
    // In the negative case, the double nearest to -0.005 lies slightly further from zero than
    // -0.005, so rounding to two decimals gives -0.01 and not -0.00.
    const Case cases[] = {
        {"width five pads with a blank", 2.5, L"Area", L"Area", L" 2.50"},
        {"five characters need no blank", 12.5, L"Area", L"Area", L"12.50"},
        {"rounded to two decimals", 3.14159, L"Mean", L"Mean", L" 3.14"},
        {"negative", -0.005, L"Min", L"Min", L"-0.01"},
        {"empty text: an empty label", 1.0, L"", L"", L" 1.00"},
        {"label and shown text", 0.5, L"Ratio\\1:2", L"Ratio", L"1:2"},
        {"a trailing backslash shows nothing", 7.0, L"Mean\\", L"Mean", L""},
        {"only the first backslash splits", 1.0, L"a\\b\\c", L"a", L"b\\c"},
        {"a leading backslash: no label", 1.0, L"\\shown", L"", L"shown"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MeasurementValueMap map;
        SetMeasurementValueWithText(map, 3, c.value, c.text);
        ASSERT_EQ(map.size(), 1u);
        EXPECT_EQ(map.at(3).label, c.label);
        EXPECT_EQ(GetMeasurementValueText(map, 3), std::wstring(c.shown));
        // The number is kept whatever the text.
        EXPECT_EQ(GetMeasurementValue(map, 3), c.value);
    }
}

// Key 4 first gets a shown text of its own, then a plain label. The second write must drop "one"
// as well, so that the text falls back to the number. Key 4 goes in before key 2, which makes the
// order check at the end meaningful.
TEST(MeasurementValues, SettingAgainReplacesTheEntryAndLeavesTheOthers)
{
    MeasurementValueMap map;
    SetMeasurementValueWithText(map, 4, 1.0, L"Mean\\one");
    SetMeasurementValueWithText(map, 2, 5.0, L"Min");
    SetMeasurementValueWithText(map, 4, 2.0, L"Mean");
    ASSERT_EQ(map.size(), 2u);
    EXPECT_EQ(GetMeasurementValue(map, 4), 2.0);
    EXPECT_EQ(GetMeasurementValueText(map, 4), std::wstring(L" 2.00"));
    EXPECT_EQ(map.at(4).label, L"Mean");
    EXPECT_EQ(GetMeasurementValue(map, 2), 5.0);
    // Kept in key order.
    EXPECT_EQ(map.begin()->first, 2);
}

// A stored -DBL_MAX reads as the same number as a missing key; only the optional text tells the
// two apart, which the last part of this test relies on.
TEST(MeasurementValues, AKeyWithoutValueReadsAsTheMostNegativeDoubleAndNoText)
{
    MeasurementValueMap map;
    SetMeasurementValueWithText(map, 1, 1.0, L"Size");
    EXPECT_EQ(GetMeasurementValue(map, 0), -1.7976931348623157e308);
    EXPECT_EQ(GetMeasurementValue(map, 0), -DBL_MAX);
    EXPECT_FALSE(GetMeasurementValueText(map, 0).has_value());
    EXPECT_FALSE(GetMeasurementValueText(MeasurementValueMap{}, 1).has_value());
    // The extreme values themselves still print in full.
    SetMeasurementValueWithText(map, 5, -DBL_MAX, L"Huge");
    // 313 characters: the minus sign, 309 digits before the point, the point and two decimals. A
    // fixed buffer sized for everyday values would cut this off.
    const std::wstring shown = *GetMeasurementValueText(map, 5);
    EXPECT_EQ(shown.size(), 313u);
    EXPECT_TRUE(shown.starts_with(L"-17976931348623157")) << std::string(shown.begin(), shown.end());
    EXPECT_TRUE(shown.ends_with(L".00"));
}

TEST(MeasurementValues, CopyingReplacesTheWholeMapAndSelfCopyKeepsIt)
{
    MeasurementValueMap source;
    SetMeasurementValueWithText(source, 0, 10.0, L"Length\\10 mm");
    SetMeasurementValueWithText(source, 6, 45.0, L"Angle");
    MeasurementValueMap target;
    // Key 3 exists only in the target, so its absence after the assignment proves that the map is
    // replaced and not merged.
    SetMeasurementValueWithText(target, 3, 1.0, L"Max");
    target = source;
    ASSERT_EQ(target.size(), 2u);
    EXPECT_EQ(GetMeasurementValue(target, 3), kMissingMeasurementValue);
    EXPECT_EQ(GetMeasurementValueText(target, 0), std::wstring(L"10 mm"));
    EXPECT_EQ(target.at(6).label, L"Angle");

    // The reference names target itself, so the assignment below is a self-copy; spelled target =
    // target, it can draw a compiler warning.
    MeasurementValueMap& alias = target;
    target = alias;
    ASSERT_EQ(target.size(), 2u);
    EXPECT_EQ(GetMeasurementValue(target, 0), 10.0);
    EXPECT_EQ(GetMeasurementValueText(target, 6), std::wstring(L"45.00"));
    EXPECT_EQ(target.at(0).label, L"Length");
}

}
