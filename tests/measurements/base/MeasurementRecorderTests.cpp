// The JSON description of painted measurements: the keys a measurement writes under the painter's
// record, the nesting of scopes, the scope a thread makes for itself, and the threads kept apart.
#include "measurements/objects/CMeasurementRecorder.h"
#include "platform/base/Utf8.h"
#include "tests/measurements/TestMeasurementKind.h"

#include <json/value.h>

#include <gtest/gtest.h>

#include <thread>

namespace {

using measurementtest::TestMeasurementKind;

// What the manager does for each measurement it paints for automation clients: a scope around
// the measurement, its record appended to the draw context's list, and the label code adding its
// own key to whatever the current object is.
void PaintRecorded(Json::Value& drawContext, const CMeasurement& measurement)
{
    CMeasurementRecorder scope;
    Json::Value& element = drawContext["measurements"].append(Json::Value(Json::objectValue));
    CMeasurementRecorder::Describe(element, measurement);
    EXPECT_TRUE(CMeasurementRecorder::IsActive());
    CMeasurementRecorder::GetCurrentJson()["texts"] = Json::Value(Json::arrayValue);
}

TEST(MeasurementRecorder, DescribesEachPaintedMeasurementUnderTheDrawContext)
{
    TestMeasurementKind distance(frames::DISTANCE);
    TestMeasurementKind angle(frames::ANGLE);
    angle.Lock();
    Json::Value drawContext(Json::objectValue);
    PaintRecorded(drawContext, distance);
    PaintRecorded(drawContext, angle);
    EXPECT_FALSE(CMeasurementRecorder::IsActive());

    const Json::Value& list = drawContext["measurements"];
    ASSERT_EQ(list.size(), 2U);
    EXPECT_EQ(list[0]["UID"].asString(), platform::WideToUtf8(distance.GetUID()));
    EXPECT_EQ(list[0]["type"].asString(), "DISTANCE");
    EXPECT_FALSE(list[0]["locked"].asBool());
    EXPECT_EQ(list[1]["UID"].asString(), platform::WideToUtf8(angle.GetUID()));
    EXPECT_EQ(list[1]["type"].asString(), "ANGLE");
    EXPECT_TRUE(list[1]["locked"].asBool());
    // The label code's key went to the measurement's own record.
    for (const Json::Value& element : list)
        EXPECT_TRUE(element["texts"].isArray());
}

TEST(MeasurementRecorder, OnlyTheInnermostScopeIsWritten)
{
    TestMeasurementKind measurement;
    Json::Value outerRecord(Json::objectValue);
    CMeasurementRecorder outer;
    CMeasurementRecorder::Describe(outerRecord, measurement);
    {
        CMeasurementRecorder inner;
        EXPECT_FALSE(CMeasurementRecorder::IsActive());
        Json::Value& own = CMeasurementRecorder::GetCurrentJson();
        EXPECT_NE(&own, &outerRecord);
        own["inner"] = 1;
        EXPECT_EQ(&CMeasurementRecorder::GetCurrentJson(), &own);
    }
    EXPECT_TRUE(CMeasurementRecorder::IsActive());
    EXPECT_EQ(&CMeasurementRecorder::GetCurrentJson(), &outerRecord);
    EXPECT_FALSE(outerRecord.isMember("inner"));
}

TEST(MeasurementRecorder, AThreadWithoutAScopeGetsOneUntilTheNextScope)
{
    std::thread([] {
        EXPECT_FALSE(CMeasurementRecorder::IsActive());
        Json::Value& implicitValue = CMeasurementRecorder::GetCurrentJson();
        implicitValue["kept"] = true;
        EXPECT_EQ(&CMeasurementRecorder::GetCurrentJson(), &implicitValue);
        {
            // The thread's own scope gives way: the new scope is the only one.
            CMeasurementRecorder scope;
            EXPECT_FALSE(CMeasurementRecorder::GetCurrentJson().isMember("kept"));
            TestMeasurementKind measurement;
            Json::Value record(Json::objectValue);
            CMeasurementRecorder::Describe(record, measurement);
            EXPECT_TRUE(CMeasurementRecorder::IsActive());
        }
        EXPECT_FALSE(CMeasurementRecorder::IsActive());
        // The scope the thread made went for good: the next one made for it starts empty, and
        // goes with the thread at its end.
        Json::Value& again = CMeasurementRecorder::GetCurrentJson();
        EXPECT_FALSE(again.isMember("kept"));
        again["last"] = 1;
    }).join();
}

TEST(MeasurementRecorder, ScopesOfOneThreadAreNotSeenOnAnother)
{
    TestMeasurementKind measurement;
    Json::Value record(Json::objectValue);
    CMeasurementRecorder scope;
    CMeasurementRecorder::Describe(record, measurement);
    bool activeThere = true;
    std::thread([&activeThere] { activeThere = CMeasurementRecorder::IsActive(); }).join();
    EXPECT_FALSE(activeThere);
    EXPECT_TRUE(CMeasurementRecorder::IsActive());
}

}
