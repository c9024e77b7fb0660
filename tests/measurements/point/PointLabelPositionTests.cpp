// Where a one-point measurement puts its label boxes on CT_small's mapped view (512 x 512 client
// pixels, the image 200 zoom pixels wide): the box of w x h is widened by 2d on every side
// (d = 2 zoom), so W = w + 8 zoom and H = h + 8 zoom. An annotation's box sits just above its
// point, offset (0, -H); another kind's box goes left of the point (-W) only when it would cross
// the right edge, and below it (0) only when the point lies less than H below the top. The
// offset is a vector of the view's image coordinates: client pixels / (200 zoom), turned back
// through the view's orientation. The annotation's user label is placed the same way.
#include "tests/measurements/point/PointScene.h"

#include <gtest/gtest.h>

namespace {

using pointtest::ProbeKind;

// A label box of 60 x 20 pixels, given at an offset as the boxes give it.
constexpr RECT kPointLabelBox{5, 7, 65, 27};

struct LabelCase {
    const char* name;
    std::int32_t type;
    double zoom;
    int orientation;
    POINT point;
    zolib::Point2 expected;
};

class PointLabelPosition : public pointtest::PointScene {
protected:
    // The default offset of the box for a measurement of the type placed at the client point.
    bool Offset(const LabelCase& c, zolib::Point2& offset)
    {
        view->zoom = c.zoom;
        view->SetOrientationCode(c.orientation);
        utility::intrusive_ptr<CMeasurement> measurement;
        if (c.type == frames::TEXT)
            measurement = utility::intrusive_ptr<CMeasurement>(new pointtest::AnnotationUnderTest());
        else
            measurement = utility::intrusive_ptr<CMeasurement>(new ProbeKind(c.type));
        if (!PlaceAt(*measurement, c.point))
            return false;
        return measurement->ComputeLabelPosition(kPointLabelBox, 0, 0, view, offset, 0);
    }
};

TEST_F(PointLabelPosition, TheBoxGoesAboveThePointOrWhereTheViewHasRoom)
{
    // At zoom 1: W = 68, H = 28, and a pixel is 1 / 200 of the image; at zoom 2: W = 76,
    // H = 36, a pixel 1 / 400.
    const LabelCase cases[] = {
        {"annotation above", frames::TEXT, 1, 0, {300, 200}, {0, -0.14}},
        {"annotation near the top stays above", frames::TEXT, 1, 0, {300, 10}, {0, -0.14}},
        {"annotation near the right edge stays above", frames::TEXT, 1, 0, {500, 200}, {0, -0.14}},
        {"annotation at zoom 2", frames::TEXT, 2, 0, {300, 200}, {0, -0.09}},
        // Turned a quarter: client up is the image's -x.
        {"annotation on a turned view", frames::TEXT, 1, 2, {300, 200}, {-0.14, 0}},
        {"probe above", frames::PROBE, 1, 0, {300, 200}, {0, -0.14}},
        {"probe crossing the right edge goes left", frames::PROBE, 1, 0, {445, 200}, {-0.34, -0.14}},
        {"probe ending on the right edge stays", frames::PROBE, 1, 0, {444, 200}, {0, -0.14}},
        {"probe near the top goes below", frames::PROBE, 1, 0, {300, 27}, {0, 0}},
        {"probe one box below the top stays above", frames::PROBE, 1, 0, {300, 28}, {0, -0.14}},
        {"probe in the top right corner", frames::PROBE, 1, 0, {460, 20}, {-0.34, 0}},
        {"probe at zoom 2 near the top", frames::PROBE, 2, 0, {300, 35}, {0, 0}},
        {"probe at zoom 2 crossing the right edge", frames::PROBE, 2, 0, {437, 100}, {-0.19, -0.09}},
    };
    for (const LabelCase& c : cases) {
        zolib::Point2 offset{9, 9};
        ASSERT_TRUE(Offset(c, offset)) << c.name;
        EXPECT_NEAR(offset.x, c.expected.x, 1e-9) << c.name;
        EXPECT_NEAR(offset.y, c.expected.y, 1e-9) << c.name;
    }
}

TEST_F(PointLabelPosition, NoPlaceForAnotherGroupWithoutGroupsOrWithoutAViewMapping)
{
    ProbeKind probe;
    zolib::Point2 offset;
    EXPECT_FALSE(probe.ComputeLabelPosition(kPointLabelBox, 0, 0, view, offset, 0));
    ASSERT_TRUE(PlaceAt(probe, POINT{300, 200}));
    EXPECT_FALSE(probe.ComputeLabelPosition(kPointLabelBox, 1, 0, view, offset, 0));
    EXPECT_FALSE(probe.ComputeLabelPosition(kPointLabelBox, 0, 0, nullptr, offset, 0));
    // A point the view does not know has no place beside it.
    EXPECT_FALSE(probe.ComputeLabelPosition(kPointLabelBox, 0, 3, view, offset, 0));
    EXPECT_TRUE(probe.ComputeLabelPosition(kPointLabelBox, 0, 0, view, offset, 0));
}

TEST_F(PointLabelPosition, TheUserLabelOfAnAnnotationSitsAboveItsPoint)
{
    pointtest::AnnotationUnderTest annotation;
    zolib::Point2 offset{9, 9};
    EXPECT_FALSE(annotation.PlaceLabel(kPointLabelBox, view, offset));
    ASSERT_TRUE(PlaceAt(annotation, POINT{300, 200}));

    // Before the user typed a text, the box is placed as a short text would be, and no label
    // is left behind.
    ASSERT_TRUE(annotation.PlaceLabel(kPointLabelBox, view, offset));
    EXPECT_EQ(annotation.GetGroup(0)->GetMainLabel(), nullptr);
    EXPECT_NEAR(offset.x, 0, 1e-9);
    EXPECT_LT(offset.y, -8.0 / 200);

    // Without a view to place it on the placement fails, and no label is left behind either.
    EXPECT_FALSE(annotation.PlaceLabel(kPointLabelBox, nullptr, offset));
    EXPECT_EQ(annotation.GetGroup(0)->GetMainLabel(), nullptr);

    // With its text the given box is placed: H = 20 + 8 pixels above the point, no value box in
    // the way.
    annotation.SetLabelText(L"Note");
    offset = zolib::Point2{9, 9};
    ASSERT_TRUE(annotation.PlaceLabel(kPointLabelBox, view, offset));
    EXPECT_NEAR(offset.x, 0, 1e-9);
    EXPECT_NEAR(offset.y, -0.14, 1e-9);
}

}
