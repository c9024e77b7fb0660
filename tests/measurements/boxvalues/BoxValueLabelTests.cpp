// The value label text of a box measurement on the mapped view of CT_small, whose pixel spacing
// makes the unit "cm": one line per value switch that is on, in a fixed order, "---" for what is
// undefined, nothing at all when every switch is off or the box is not shown; on an image without
// pixel spacing the unit is "px", the area's too; and the text put on the value box at corner B,
// empty while the box is still being drawn.
#include "measurements/objects/CMeasurementPointGroup.h"
#include "measurements/objects/CMeasurementSettings.h"
#include "measurements/objects/CMeasurementText.h"
#include "measurements/objects/MeasurementHitFlags.h"
#include "tests/measurements/boxvalues/BoxValuesScene.h"
#include "tests/views/frames/FramePhantom.h"

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

namespace boxvaluestest {
namespace valuelabel {

using Switches = std::array<bool, 6>;

class BoxValueLabel : public BoxValuesScene {
protected:
    void SetUp() override
    {
        BoxValuesScene::SetUp();
        if (HasFatalFailure())
            return;
        ASSERT_TRUE(box.PlaceBox(POINT{236, 236}, POINT{276, 276}, view));
    }

    // A map with every value of a box; the deviation's text as the kinds write it.
    static MeasurementValueMap FullMap()
    {
        MeasurementValueMap values;
        SetMeasurementValue(values, CMeasurement2DRectangle::kAreaKey, 1.5708, L"1.57", nullptr);
        SetMeasurementValue(values, CMeasurement2DRectangle::kPerimeterKey, 4.4429, L"4.44", nullptr);
        SetMeasurementValue(values, CMeasurement2DRectangle::kMinimumKey, -12, L"-12.00", nullptr);
        SetMeasurementValue(values, CMeasurement2DRectangle::kMaximumKey, 840, L"840.00", nullptr);
        SetMeasurementValue(values, CMeasurement2DRectangle::kMeanKey, 101.25, L"101.25", nullptr);
        SetMeasurementValue(values, CMeasurement2DRectangle::kDeviationKey, 7.5, L"7.50", nullptr);
        return values;
    }

    CountingBox box;
};

TEST_F(BoxValueLabel, EachSwitchGivesItsLineAndUndefinedValuesTheirDashes)
{
    MeasurementValueMap undefinedMinimum = FullMap();
    SetMeasurementValue(undefinedMinimum, CMeasurement2DRectangle::kMinimumKey, kMissingMeasurementValue, L"", nullptr);
    MeasurementValueMap nothing;
    struct Case {
        const char* name;
        Switches switches;
        MeasurementValueMap values;
        std::wstring expected;
    };
    const Case cases[] = {
        {"every switch off", {false, false, false, false, false, false}, FullMap(), L""},
        {"an undefined minimum", {false, false, true, false, false, false}, undefinedMinimum, L"Min: ---"},
        {"the area alone, in cm\u00B2", {true, false, false, false, false, false}, FullMap(), L"Area: 1.57 cm\u00B2"},
        {"no area and no perimeter", {true, true, false, false, false, false}, nothing, L"Area: ---\nPerimeter: ---"},
        // Each pixel value is its text, a blank and the converter's unit; only the ends are trimmed.
        {"every switch on",
         {true, true, true, true, true, true},
         FullMap(),
         L"Area: 1.57 cm\u00B2\nPerimeter: 4.44 cm\nMin: -12.00 \nMax: 840.00 \nMean: 101.25 \nSD: 7.50"},
        {"nothing defined",
         {true, true, true, true, true, true},
         nothing,
         L"Area: ---\nPerimeter: ---\nMin: ---\nMax: ---\nMean: ---\nSD: ---"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        box.SetValueSwitches(c.switches);
        EXPECT_EQ(box.BuildValueLabel(view, c.values, 0), c.expected);
    }
}

TEST_F(BoxValueLabel, OnAnImageWithoutPixelSpacingTheAreaIsInPixelsWithoutASquare)
{
    framestest::PhantomSpec spec;
    spec.frames = 1;
    spec.planeGeometry = false;
    const std::string path = framestest::WritePhantom(raw, "box-no-spacing.dcm", spec);
    ASSERT_FALSE(path.empty());
    const auto object = Store(path);
    ASSERT_TRUE(object);
    const std::vector<labeltest::ImagePtr> images = Load(object->GetStudyInstanceUID(), {object->GetSOPInstanceUID()});
    ASSERT_EQ(images.size(), 1u);
    seriesView->Show(images.front(), 0);
    CountingBox uncalibrated;
    ASSERT_TRUE(uncalibrated.PlaceBox(POINT{236, 236}, POINT{276, 276}, view));
    uncalibrated.SetValueSwitches({true, true, false, false, false, false});
    EXPECT_EQ(uncalibrated.BuildValueLabel(view, FullMap(), 0), L"Area: 1.57 px\nPerimeter: 4.44 px");
}

TEST_F(BoxValueLabel, ABoxNotShownOnTheViewHasNoText)
{
    // The view shows no image now: the box's points are not shown there.
    seriesView->Show(nullptr, 0);
    ASSERT_LT(box.GetVisiblePoints(view, 0), 1);
    EXPECT_EQ(box.BuildValueLabel(view, FullMap(), 0), L"");
}

TEST_F(BoxValueLabel, TheValueBoxAtCornerBShowsGroupZerosValuesButNotWhileTheBoxIsDrawn)
{
    CMeasurementPointGroup* group = box.GetGroup(0);
    ASSERT_NE(group, nullptr);
    group->GetValues() = FullMap();
    box.SetValueSwitches({true, true, false, false, false, false});
    ASSERT_TRUE(box.UpdateValueLabel(view, 0));
    CMeasurementText* valueBox = group->FindExtraLabel(1);
    ASSERT_NE(valueBox, nullptr);
    EXPECT_EQ(valueBox->GetText(), L"Area: 1.57 cm\u00B2\nPerimeter: 4.44 cm");
    EXPECT_EQ(group->FindExtraLabel(0), nullptr) << "corner A carries none";

    ASSERT_TRUE(box.UpdateValueLabel(view, measurements::kHitCreating));
    EXPECT_EQ(valueBox->GetText(), L"");
}

}
}
