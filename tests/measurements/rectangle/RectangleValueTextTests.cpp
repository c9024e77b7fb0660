// The rectangle's area as a short text on the mapped view of CT_small (0.661468 mm pixels): nothing
// before it has two corners, its text left as it was while it is being drawn, the computed area
// while there is one, else the area worked out from the corners, and "???" for no area.
#include "measurements/objects/MeasurementHitFlags.h"
#include "tests/measurements/CreationDriver.h"
#include "tests/measurements/rectangle/RectangleScene.h"

#include <gtest/gtest.h>

#include <cwchar>
#include <iterator>
#include <string>

namespace rectangle_value_text_tests {

using ellipsetest::MappedClientOf;

// Image points (0.2, 0.3) and (0.8, 0.7).
const POINT kCornerA = MappedClientOf({0.2, 0.3});
const POINT kCornerB = MappedClientOf({0.8, 0.7});

std::wstring AreaText(double area, const wchar_t* unit)
{
    wchar_t text[64];
    std::swprintf(text, std::size(text), L"%.2lf %ls", area, unit);
    return text;
}

class RectangleValueText : public ellipsetest::EllipseScene {
protected:
    std::wstring ValueText(CMeasurement& measurement, std::int32_t flags = 0)
    {
        std::wstring text = L"unchanged";
        EXPECT_TRUE(measurement.GetValueText(text, 0, flags));
        return text;
    }
};

TEST_F(RectangleValueText, WithoutTwoCornersThereIsNoTextAndWhileDrawnTheTextStays)
{
    utility::intrusive_ptr<CMeasurementRectangle> rectangle(new CMeasurementRectangle(nullptr));
    std::wstring text = L"unchanged";
    EXPECT_FALSE(rectangle->GetValueText(text, 0, 0)) << "no groups";
    measurementtest::CreationDriver(*rectangle, view).PlaceCursor(kCornerA);
    rectangle->BeginCreation(view);
    ASSERT_EQ(rectangle->GetPointCount(), 1);
    EXPECT_FALSE(rectangle->GetValueText(text, 0, 0)) << "one corner";
    EXPECT_EQ(text, L"unchanged");

    const auto made = rectangletest::MakeRectangle(view, kCornerA, kCornerB);
    EXPECT_EQ(ValueText(*made, measurements::kHitCreating), L"unchanged");
}

TEST_F(RectangleValueText, TheAreaIsTheComputedOneElseWorkedOutFromTheCorners)
{
    // 0.6 and 0.4 of 128 pixels of 0.0661468 cm.
    const double area = 0.6 * 128 * 0.0661468 * (0.4 * 128 * 0.0661468);
    const auto rectangle = rectangletest::MakeRectangle(view, kCornerA, kCornerB);
    ASSERT_GT(GetMeasurementValue(rectangle->GetGroup(0)->GetValues(), CMeasurement2DRectangle::kAreaKey), 0)
        << "computed when the second corner was placed";
    EXPECT_EQ(ValueText(*rectangle), AreaText(area, L"cm\u00B2"));
    SetMeasurementValue(rectangle->GetGroup(0)->GetValues(), CMeasurement2DRectangle::kAreaKey, 1.5, nullptr, "cm2");
    EXPECT_EQ(ValueText(*rectangle), L"1.50 cm\u00B2");

    // As read from an item that kept no values, drawn either way round.
    for (const bool reversed : {false, true}) {
        SCOPED_TRACE(reversed);
        const auto stored = reversed ? rectangletest::MakeRectangle(view, kCornerB, kCornerA)
                                     : rectangletest::MakeRectangle(view, kCornerA, kCornerB);
        stored->GetGroup(0)->GetValues().clear();
        EXPECT_EQ(ValueText(*stored), AreaText(area, L"cm\u00B2"));
    }
    // A rectangle without width has no area, computed or not.
    EXPECT_EQ(ValueText(*rectangletest::MakeRectangle(view, kCornerA, POINT{kCornerA.x, kCornerB.y})), L"???");
}
}
