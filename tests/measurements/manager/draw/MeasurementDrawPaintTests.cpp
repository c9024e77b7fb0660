// A paint of the image view draws its measurements through its measurements drawer and the
// state's manager; the records of what was drawn reach an automation client through the view's
// accessible description, and the lines are on the window.
#include "frames/generic/DrawContextSwitch.h"
#include "tests/measurements/manager/draw/DrawScene.h"

#include <gtest/gtest.h>

namespace drawmeasurementstest {
namespace {

using MeasurementDrawPaint = DrawScene;

TEST_F(MeasurementDrawPaint, APaintRecordsTheMeasurementsForAutomationClients)
{
    frames::EnableDrawContext();
    const auto first = MakeDistance({150, 150}, {350, 150});
    const auto second = MakeDistance({150, 300}, {350, 300});
    const auto third = MakeDistance({200, 380}, {300, 420});
    for (const MeasurementPtr& measurement : {MeasurementPtr(first), MeasurementPtr(second), MeasurementPtr(third)})
        manager->AddMeasurement(measurement);
    manager->GetEditState().SetSelected(Key(), second, 0);

    Paint();
    SaveWindow("manager-paints-measurements.png");

    const Json::Value context = Description(*view)["drawContext"];
    ASSERT_TRUE(context.isObject()) << context.toStyledString();
    ASSERT_EQ(context["annotations"].size(), 2u);
    EXPECT_EQ(context["annotations"][0]["UID"].asString(), UidOf(*third));
    EXPECT_EQ(context["annotations"][1]["UID"].asString(), UidOf(*first));
    ASSERT_EQ(context["highlightedAnnotation"].size(), 1u);
    EXPECT_EQ(context["highlightedAnnotation"][0]["UID"].asString(), UidOf(*second));
    for (const Json::Value& record : context["annotations"]) {
        EXPECT_EQ(record["type"].asString(), "DISTANCE");
        EXPECT_FALSE(record["drawPrimitives"].empty());
    }
    // The lines on the window, in their colour, between their ends.
    for (const POINT point : {POINT{250, 150}, POINT{250, 300}, POINT{250, 400}})
        EXPECT_EQ(WindowPixel(*view, point), kLineColour) << point.x << "," << point.y;

    // The next paint describes itself only: the selection ended, all three are stored records.
    manager->GetEditState().Clear();
    Paint();
    const Json::Value next = Description(*view)["drawContext"];
    EXPECT_EQ(next["annotations"].size(), 3u);
    EXPECT_FALSE(next.isMember("highlightedAnnotation"));
}

}
}
