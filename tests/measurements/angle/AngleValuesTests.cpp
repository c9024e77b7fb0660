// The angle drawn as the manager draws one on CT_small's slices: the vertex shows the angle in
// degrees with its "VALUE" in "deg", each free end the length of its arm; an arm of no length
// leaves the angle undefined ("???" once drawn, nothing while drawing); points that are no numbers
// show nothing and keep no value; the list text and the outline of each group.
#include "measurements/objects/CMeasurementAngle.h"
#include "tests/measurements/distance/DistanceScene.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace angle_values_tests {

using measurementtest::CreationDriver;

class AngleValues : public distancetest::DistanceScene {
protected:
    // An angle made by presses at the three points (millimetres from the image's centre).
    void Make(CMeasurementAngle& angle, const std::vector<zolib::Point2>& points)
    {
        CreationDriver driver(angle, view);
        for (const zolib::Point2& point : points)
            driver.Click(AtMillimetres(point.x, point.y));
        ASSERT_FALSE(driver.IsCreating());
        ASSERT_EQ(angle.GetGroupCount(), 3);
    }
};

TEST_F(AngleValues, TheVertexShowsTheAngleAndEachFreeEndItsArm)
{
    struct Row {
        const char* name;
        double arm;
        const wchar_t* armText;
    };
    const Row rows[] = {{"arms of 10 mm", 10, L"10.0 mm"}, {"arms of 5 mm", 5, L"5.00 mm"}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        CMeasurementAngle angle(nullptr);
        Make(angle, {{row.arm, 0}, {0, 0}, {0, row.arm}});
        // Points placed by the mouse lie within a rounding error of the lengths; whole millimetres
        // on the slice's plane make them exact, as a length of 9.9999 would read 10.00 mm.
        const double z = angle.GetGroup(1)->GetPoint(0).z;
        angle.GetGroup(0)->SetPoint(0, zolib::Point3{120 - row.arm, 140, z});
        angle.GetGroup(1)->SetPoint(0, zolib::Point3{120, 140, z});
        angle.GetGroup(2)->SetPoint(0, zolib::Point3{120, 140 - row.arm, z});
        ASSERT_TRUE(angle.RecomputeValues(view, 0));
        EXPECT_EQ(distancetest::TextOf(angle, 1), L"90.0 \u00B0");
        const auto vertex = distancetest::ValueOf(angle, 1);
        ASSERT_TRUE(vertex);
        EXPECT_NEAR(vertex->value, 90.0, 1e-9);
        EXPECT_EQ(vertex->label, L"deg");
        for (const std::int32_t end : {0, 2}) {
            EXPECT_EQ(distancetest::TextOf(angle, end), row.armText);
            const auto length = distancetest::ValueOf(angle, end);
            ASSERT_TRUE(length);
            EXPECT_NEAR(length->value, row.arm, 1e-9);
            EXPECT_EQ(length->label, L"mm");
        }
        std::wstring listed;
        ASSERT_TRUE(angle.GetValueText(listed, 0, 0));
        EXPECT_EQ(listed, L"90.0 \u00B0");
    }
}

TEST_F(AngleValues, ASecondArmOfNoLengthLeavesTheAngleUndefined)
{
    CMeasurementAngle angle(nullptr);
    CreationDriver driver(angle, view);
    driver.Press(AtMillimetres(10, 0));
    // While the first arm is drawn the vertex follows the mouse.
    EXPECT_EQ(angle.GetGroupCount(), 2);
    EXPECT_EQ(angle.GetHotPoint(), 1);
    driver.Click(AtMillimetres(0, 0));
    // The second arm's end starts at the vertex and follows the mouse from there.
    ASSERT_TRUE(driver.IsCreating());
    ASSERT_EQ(angle.GetGroupCount(), 3);
    EXPECT_EQ(angle.GetHotPoint(), 2);
    EXPECT_EQ(distancetest::TextOf(angle, 2), L"");
    EXPECT_EQ(distancetest::TextOf(angle, 1), L"");
    EXPECT_FALSE(distancetest::ValueOf(angle, 1));
    EXPECT_EQ(distancetest::TextOf(angle, 0), L"10.0 mm");

    // Put down where it started.
    EXPECT_EQ(driver.Press(AtMillimetres(0, 0)), 1);
    EXPECT_FALSE(driver.IsCreating());
    EXPECT_EQ(distancetest::TextOf(angle, 1), L"???");
    EXPECT_FALSE(distancetest::ValueOf(angle, 1));
    EXPECT_EQ(distancetest::TextOf(angle, 2), L"0.00 mm");
    EXPECT_EQ(distancetest::TextOf(angle, 0), L"10.0 mm");
    std::wstring listed;
    ASSERT_TRUE(angle.GetValueText(listed, 0, 0));
    EXPECT_EQ(listed, L"???");
}

TEST_F(AngleValues, PointsThatAreNoNumbersShowNoValueAndAreNotOutlined)
{
    CMeasurementAngle angle(nullptr);
    Make(angle, {{10, 0}, {0, 0}, {0, 10}});
    const zolib::Point3 kept = angle.GetGroup(0)->GetPoint(0);
    angle.GetGroup(0)->SetPoint(0, zolib::Point3{kept.x, std::nan(""), kept.z});
    EXPECT_FALSE(angle.RecomputeValues(view, 0));
    for (std::int32_t group = 0; group < 3; ++group) {
        SCOPED_TRACE(group);
        EXPECT_EQ(distancetest::TextOf(angle, group), L"");
        EXPECT_FALSE(distancetest::ValueOf(angle, group));
    }
    std::vector<zolib::Point2> outline;
    EXPECT_FALSE(angle.GetScreenPolyline(view, 0, 0, outline, 0));
    EXPECT_TRUE(outline.empty());
    // The arm without it still has its outline.
    EXPECT_TRUE(angle.GetScreenPolyline(view, 2, 0, outline, 0));
    EXPECT_EQ(outline.size(), 2u);
}

TEST_F(AngleValues, EachGroupOutlinesItsArmFromItsOwnPoint)
{
    CMeasurementAngle angle(nullptr);
    Make(angle, {{10, 0}, {0, 0}, {0, 10}});
    const POINT p0 = AtMillimetres(10, 0);
    const POINT p1 = AtMillimetres(0, 0);
    const POINT p2 = AtMillimetres(0, 10);
    struct Row {
        std::int32_t group;
        std::int32_t anchor;
        bool answer;
        std::vector<POINT> points;
    };
    const Row rows[] = {
        {0, 0, true, {p0, p1}}, {1, 0, true, {p1}}, {2, 0, true, {p2, p1}},
        {3, 0, true, {}},       {4, 0, false, {}},  {0, 1, false, {}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(testing::Message() << "group " << row.group << " anchor " << row.anchor);
        std::vector<zolib::Point2> outline;
        EXPECT_EQ(angle.GetScreenPolyline(view, row.group, row.anchor, outline, 0), row.answer);
        ASSERT_EQ(outline.size(), row.points.size());
        for (std::size_t i = 0; i < outline.size(); ++i) {
            EXPECT_EQ(outline[i].x, row.points[i].x);
            EXPECT_EQ(outline[i].y, row.points[i].y);
        }
    }
}

TEST_F(AngleValues, TheListTextNeedsAllThreePoints)
{
    CMeasurementAngle angle(nullptr);
    CreationDriver driver(angle, view);
    driver.Press(AtMillimetres(10, 0));
    std::wstring listed = L"kept";
    EXPECT_FALSE(angle.GetValueText(listed, 0, 0));
    EXPECT_EQ(listed, L"kept");
    EXPECT_FALSE(distancetest::LabelOf(angle, 2));
}

}
