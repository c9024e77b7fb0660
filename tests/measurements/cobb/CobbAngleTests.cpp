// The Cobb angle on real image views of CT_small copies: made press by press as the manager makes
// it, labelled at the end of line 1 nearer to where the lines cross (worked by hand in patient
// millimetres), with the distance of lines on slices 3 mm apart, and drawn with circles at the
// converging ends (the primitives it records, pixel probes on a memory DC and a screenshot).
#include "measurements/objects/CMeasurementCobbAngle.h"
#include "measurements/objects/CMeasurementSettings.h"
#include "measurements/objects/MeasurementHitFlags.h"
#include "platform/display/DisplayHeadless.h"
#include "platform/display/DisplayHost.h"
#include "platform/mfc/core/CClientDC.h"
#include "tests/TestProgramPaths.h"
#include "tests/measurements/cobb/TwoLineScene.h"
#include "tests/platform/gdi/GdiTestSupport.h"

#include <json/value.h>

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <numbers>
#include <string>
#include <vector>

namespace cobb_angle_tests {

using twolinetest::EndsOf;
using twolinetest::LabelOf;
using twolinetest::PatientAt;
using twolinetest::ValueOf;

constexpr std::int32_t kSize = 0;
constexpr std::int32_t kValue = 6;
constexpr COLORREF kGrey = RGB(128, 128, 128);
// atan(1 / 10) in degrees: the lines (0, 0)-(10, 0) and (0, 5)-(10, 6).
const double kTenthSlope = std::atan(0.1) * 180.0 / std::numbers::pi;

class CobbAngles : public twolinetest::TwoLineScene {
protected:
    utility::intrusive_ptr<CMeasurementCobbAngle> MakeOnFirstSlice(const std::array<zolib::Point3, 4>& points)
    {
        return TwoLineScene::MakeOnFirstSlice<CMeasurementCobbAngle>(points);
    }
};

TEST_F(CobbAngles, TheLabelHangsAtTheEndOfLineOneNearerToTheCrossing)
{
    struct Row {
        const char* name;
        std::array<zolib::Point3, 4> points;
        std::int32_t carrier;
        std::wstring text;
        double angle;
        double distance; // the missing value: no "SIZE"
    };
    const Row rows[] = {
        // y = 0 and y = 5 + x / 10 cross at (-50, 0): P0 is nearer.
        {"crossing before line 1",
         {PatientAt(0, 0), PatientAt(10, 0), PatientAt(0, 5), PatientAt(10, 6)},
         0,
         L"5.7 \u00B0",
         kTenthSlope,
         kMissingMeasurementValue},
        {"line 1 the other way",
         {PatientAt(10, 0), PatientAt(0, 0), PatientAt(0, 5), PatientAt(10, 6)},
         1,
         L"5.7 \u00B0",
         kTenthSlope,
         kMissingMeasurementValue},
        // y = 5 - (x - 20) / 10 meets y = 0 at (70, 0), beyond P1; the angle folds to 5.7.
        {"crossing beyond line 1",
         {PatientAt(0, 0), PatientAt(10, 0), PatientAt(20, 5), PatientAt(30, 4)},
         1,
         L"5.7 \u00B0",
         kTenthSlope,
         kMissingMeasurementValue},
        // Parallel lines cross nowhere: the image's corner stands for the crossing, P0 lies nearer
        // to it, and the view's plane geometry adds the lines' distance.
        {"parallel",
         {PatientAt(0, 0), PatientAt(10, 0), PatientAt(0, 5), PatientAt(10, 5)},
         0,
         L"5.00 mm, 0.0 \u00B0",
         0.0,
         5.0},
        {"parallel, line 1 the other way",
         {PatientAt(10, 0), PatientAt(0, 0), PatientAt(0, 5), PatientAt(10, 5)},
         1,
         L"5.00 mm, 0.0 \u00B0",
         0.0,
         5.0},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const auto cobb = MakeOnFirstSlice(row.points);
        ASSERT_EQ(cobb->GetGroupCount(), 4);
        for (std::int32_t group = 0; group < 4; ++group) {
            SCOPED_TRACE(group);
            if (group == row.carrier) {
                EXPECT_EQ(LabelOf(*cobb, group), row.text);
                EXPECT_NEAR(ValueOf(*cobb, group, kValue), row.angle, 1e-9);
                if (row.distance == kMissingMeasurementValue)
                    EXPECT_EQ(ValueOf(*cobb, group, kSize), kMissingMeasurementValue);
                else
                    EXPECT_NEAR(ValueOf(*cobb, group, kSize), row.distance, 1e-9);
            } else {
                EXPECT_TRUE(LabelOf(*cobb, group).empty() || LabelOf(*cobb, group) == L"(none)");
                EXPECT_EQ(ValueOf(*cobb, group, kValue), kMissingMeasurementValue);
                EXPECT_EQ(ValueOf(*cobb, group, kSize), kMissingMeasurementValue);
            }
        }
        std::wstring list;
        ASSERT_TRUE(cobb->GetValueText(list, 0, 0));
        EXPECT_EQ(list, row.text);
    }
}

TEST_F(CobbAngles, OnAViewThatGivesNoneOfItsPointsTheLabelGoesToTheEndOfLineOne)
{
    // The lines cross before P0, so the label would hang at P0 on the slice that holds them.
    const auto cobb = MakeOnFirstSlice({PatientAt(0, 0), PatientAt(10, 0), PatientAt(0, 5), PatientAt(10, 6)});
    ASSERT_EQ(LabelOf(*cobb, 0), L"5.7 \u00B0");
    // Slice 1 lies 5 mm away: the view places no point, yet the angle is measured in patient space.
    ShowImage(stack[1]);
    ASSERT_LT(cobb->GetVisiblePoints(view, 0), 1);
    EXPECT_TRUE(cobb->RecomputeValues(view, 0));
    EXPECT_EQ(LabelOf(*cobb, 1), L"5.7 \u00B0");
    EXPECT_NEAR(ValueOf(*cobb, 1, kValue), kTenthSlope, 1e-9);
    EXPECT_TRUE(LabelOf(*cobb, 0).empty() || LabelOf(*cobb, 0) == L"(none)");
    EXPECT_EQ(ValueOf(*cobb, 0, kValue), kMissingMeasurementValue);
}

TEST_F(CobbAngles, LinesOnSlicesThreeMillimetresApartShowTheirDistanceBeforeTheAngle)
{
    ShowImage(pair[0]);
    utility::intrusive_ptr<CMeasurementCobbAngle> cobb(new CMeasurementCobbAngle(nullptr));
    measurementtest::CreationDriver driver(*cobb, view);
    // Line 1 along a row on the first slice.
    EXPECT_NE(driver.Click({200, 250}) & measurements::kHitCreating, 0);
    EXPECT_EQ(cobb->GetGroupCount(), 2);
    EXPECT_EQ(cobb->GetHotPoint(), 1);
    EXPECT_EQ(driver.Click({300, 250}), 1);
    EXPECT_EQ(cobb->GetHotPoint(), -1);
    EXPECT_TRUE(driver.IsCreating());
    // One line gives no angle yet.
    double distance = 0;
    double second = 0;
    double angle = 0;
    EXPECT_FALSE(cobb->ComputeLengthsAndAngle(distance, second, angle, view, 0));
    EXPECT_EQ(distance, -1);
    EXPECT_EQ(second, -1);
    EXPECT_EQ(angle, -1);
    // An image of another series does not take line 2.
    ShowImage(farCopy);
    EXPECT_EQ(driver.Press({200, 300}), -1);
    EXPECT_EQ(cobb->GetGroupCount(), 2);
    EXPECT_TRUE(driver.IsCreating());
    // Line 2 on the slice 3 mm on, rising a tenth: it passes above line 1 without meeting it.
    ShowImage(pair[1]);
    EXPECT_EQ(driver.Click({200, 300}), 1);
    EXPECT_EQ(cobb->GetGroupCount(), 4);
    EXPECT_EQ(cobb->GetHotPoint(), 3);
    // While line 2 has no length yet the angle is not shown.
    for (std::int32_t group = 0; group < 4; ++group)
        EXPECT_TRUE(LabelOf(*cobb, group).empty() || LabelOf(*cobb, group) == L"(none)") << group;
    EXPECT_EQ(driver.Click({300, 310}), 1);
    EXPECT_FALSE(driver.IsCreating());

    // The lines lie in parallel planes 3 mm apart, so their distance is exactly that.
    EXPECT_EQ(cobb->GetGroup(0)->GetImage(), pair[0]);
    EXPECT_EQ(cobb->GetGroup(3)->GetImage(), pair[1]);
    EXPECT_EQ(LabelOf(*cobb, 0), L"3.00 mm, 5.7 \u00B0");
    EXPECT_NEAR(ValueOf(*cobb, 0, kSize), 3.0, 1e-9);
    EXPECT_NEAR(ValueOf(*cobb, 0, kValue), kTenthSlope, 1e-9);
    std::wstring list;
    ASSERT_TRUE(cobb->GetValueText(list, 0, 0));
    EXPECT_EQ(list, L"3.00 mm, 5.7 \u00B0");
}

TEST_F(CobbAngles, OnAnImageWithoutGeometryParallelLinesShowOnlyTheirAngle)
{
    ShowImage(flat);
    struct Row {
        const char* name;
        std::array<POINT, 4> clicks;
        std::int32_t carrier;
    };
    // The crossing stands at the image's top-left corner, client (156, 156).
    const Row rows[] = {
        {"line 1 to the right", {POINT{200, 250}, POINT{300, 250}, POINT{200, 300}, POINT{300, 300}}, 0},
        {"line 1 to the left", {POINT{300, 250}, POINT{200, 250}, POINT{200, 300}, POINT{300, 300}}, 1},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        utility::intrusive_ptr<CMeasurementCobbAngle> cobb(new CMeasurementCobbAngle(nullptr));
        Create(*cobb, row.clicks);
        ASSERT_EQ(cobb->GetGroupCount(), 4);
        EXPECT_EQ(LabelOf(*cobb, row.carrier), L"0.0 \u00B0");
        EXPECT_EQ(ValueOf(*cobb, row.carrier, kValue), 0.0);
        EXPECT_EQ(ValueOf(*cobb, row.carrier, kSize), kMissingMeasurementValue);
    }
}

TEST_F(CobbAngles, ALineOfNoLengthGivesQuestionMarksAndNoValue)
{
    const auto cobb = MakeOnFirstSlice({PatientAt(0, 0), PatientAt(10, 0), PatientAt(0, 5), PatientAt(0, 5)});
    // No direction, no crossing: the corner again, and P0 nearer to it.
    EXPECT_EQ(LabelOf(*cobb, 0), L"???");
    for (std::int32_t group = 0; group < 4; ++group)
        EXPECT_EQ(ValueOf(*cobb, group, kValue), kMissingMeasurementValue) << group;
    std::wstring list;
    ASSERT_TRUE(cobb->GetValueText(list, 0, 0));
    EXPECT_EQ(list, L"???");
    // During a creation nothing is shown.
    cobb->UpdateValues(view, true, measurements::kHitCreating);
    EXPECT_TRUE(LabelOf(*cobb, 0).empty());
    EXPECT_FALSE(cobb->GetValueText(list, 0, 0));
}

TEST_F(CobbAngles, PointsThatAreNoNumbersLeaveNoLabelNoValueAndNothingDrawn)
{
    const auto cobb = MakeOnFirstSlice({PatientAt(0, 0), PatientAt(10, 0), PatientAt(0, 5), PatientAt(10, 6)});
    ASSERT_EQ(LabelOf(*cobb, 0), L"5.7 \u00B0");
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double infinity = std::numeric_limits<double>::infinity();
    for (const zolib::Point3& bad : {zolib::Point3{nan, 0, 0}, zolib::Point3{0, infinity, 0}}) {
        cobb->GetGroup(1)->SetPoint(0, bad);
        EXPECT_FALSE(cobb->UpdateValues(view, true, 0));
        for (std::int32_t group = 0; group < 4; ++group) {
            EXPECT_TRUE(LabelOf(*cobb, group).empty() || LabelOf(*cobb, group) == L"(none)") << group;
            EXPECT_EQ(ValueOf(*cobb, group, kValue), kMissingMeasurementValue) << group;
        }
        std::wstring list;
        EXPECT_FALSE(cobb->GetValueText(list, 0, 0));
        std::vector<zolib::Point2> outline;
        EXPECT_FALSE(cobb->GetScreenPolyline(view, 0, 0, outline, 0));
        gditest::MemorySurface surface(512, 512, kGrey);
        const Json::Value lines = DrawRecorded(*cobb, 0, surface);
        // Line 2 alone is drawn.
        ASSERT_EQ(lines.size(), 1u);
        EXPECT_EQ(lines[0]["ends"][0]["x"].asInt(), OnFirstSlice(0, 5).x);
    }
}

TEST_F(CobbAngles, TheConvergingEndsCarryCirclesAndTheOthersTheConfiguredEnd)
{
    ShowImage(stack[0]);
    struct Row {
        const char* name;
        std::array<POINT, 4> clicks;
        std::int32_t flags;
        std::string line1;
        std::string line2;
    };
    const Row rows[] = {
        // Both lines point right: (P0, P2) 50 pixels apart, (P1, P3) 80.
        {"same way",
         {POINT{200, 250}, POINT{300, 250}, POINT{200, 300}, POINT{300, 330}},
         0,
         "Ellipse-Diamond",
         "Ellipse-Diamond"},
        // Opposite ways: (P0, P3) 80 apart, (P1, P2) 50.
        {"opposite ways",
         {POINT{200, 250}, POINT{300, 250}, POINT{300, 300}, POINT{200, 330}},
         0,
         "Diamond-Ellipse",
         "Ellipse-Diamond"},
        // Equally far apart: the second pair.
        {"a tie",
         {POINT{200, 250}, POINT{300, 250}, POINT{200, 300}, POINT{300, 300}},
         0,
         "Diamond-Ellipse",
         "Diamond-Ellipse"},
        // Line 1 of 5 pixels: one diamond and nothing else, its circle included.
        {"a short line",
         {POINT{200, 250}, POINT{205, 250}, POINT{200, 300}, POINT{300, 330}},
         0,
         "Diamond-None",
         "Ellipse-Diamond"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        utility::intrusive_ptr<CMeasurementCobbAngle> cobb(new CMeasurementCobbAngle(nullptr));
        Create(*cobb, row.clicks);
        gditest::MemorySurface surface(512, 512, kGrey);
        const Json::Value lines = DrawRecorded(*cobb, row.flags, surface);
        ASSERT_EQ(lines.size(), 2u);
        EXPECT_EQ(EndsOf(lines[0]), row.line1);
        EXPECT_EQ(EndsOf(lines[1]), row.line2);
        EXPECT_EQ(lines[0]["style"].asString(), lines[1]["style"].asString());
        EXPECT_EQ(lines[0]["ends"][0]["x"].asInt(), row.clicks[0].x);
        EXPECT_EQ(lines[1]["ends"][1]["y"].asInt(), row.clicks[3].y);
    }
}

TEST_F(CobbAngles, TheHotOrActiveCobbAngleIsDrawnThreeTimesAsWide)
{
    ShowImage(stack[0]);
    utility::intrusive_ptr<CMeasurementCobbAngle> cobb(new CMeasurementCobbAngle(nullptr));
    Create(*cobb, {POINT{200, 250}, POINT{300, 250}, POINT{200, 300}, POINT{300, 330}});
    gditest::MemorySurface surface(512, 512, kGrey);
    const int width = DrawRecorded(*cobb, 0, surface)[0]["width"].asInt();
    ASSERT_GT(width, 0);
    // Hot or active, with state bit 1 or 4; either alone is not enough.
    const struct {
        std::int32_t flags;
        int factor;
    } rows[] = {{0x2000 | 0x1, 3}, {0x4000 | 0x4, 3}, {0x2000, 1}, {0x1, 1}};
    for (const auto& row : rows) {
        const Json::Value lines = DrawRecorded(*cobb, row.flags, surface);
        ASSERT_EQ(lines.size(), 2u);
        EXPECT_EQ(lines[0]["width"].asInt(), row.factor * width) << std::hex << row.flags;
        EXPECT_EQ(lines[1]["width"].asInt(), row.factor * width) << std::hex << row.flags;
    }
}

TEST_F(CobbAngles, ACircleAndADiamondShowWhereTheyShouldOnTheSurfaceAndTheScreen)
{
    ShowImage(stack[0]);
    utility::intrusive_ptr<CMeasurementCobbAngle> cobb(new CMeasurementCobbAngle(nullptr));
    const std::array<POINT, 4> clicks{POINT{200, 250}, POINT{300, 250}, POINT{200, 300}, POINT{300, 330}};
    Create(*cobb, clicks);
    gditest::MemorySurface surface(512, 512, kGrey);
    Json::Value texts;
    const Json::Value lines = DrawRecorded(*cobb, 0, surface, &texts);
    ASSERT_EQ(lines.size(), 2u);
    const int size = lines[0]["endSize"].asInt();
    ASSERT_EQ(size, 5);
    // The label hangs at P0, the end of line 1 nearer to where the lines cross on the left.
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_EQ(texts[0]["text"].asString(), "16.7 \u00B0");
    EXPECT_EQ(texts[0]["measurementAnchorPoint"]["x"].asDouble(), 200.0);
    EXPECT_EQ(texts[0]["measurementAnchorPoint"]["y"].asDouble(), 250.0);
    // Above the line's right of the point: the circle passes (3, -4) and (4, -3) from its centre,
    // the diamond's edges keep |dx| + |dy| = 5 and miss the corner box.
    const auto cornerInk = [&](POINT point) {
        return 9 - surface.Count(kGrey, RECT{point.x + 3, point.y - 5, point.x + 6, point.y - 2});
    };
    EXPECT_GT(cornerInk(clicks[0]), 0); // circle at P0
    EXPECT_GT(cornerInk(clicks[2]), 0); // circle at P2
    EXPECT_EQ(cornerInk(clicks[1]), 0); // diamond at P1
    // The diamond's top corner, which no circle of the same size reaches at one pixel in.
    EXPECT_NE(surface.At(clicks[1].x, clicks[1].y - size), kGrey);
    EXPECT_EQ(surface.At(clicks[0].x, clicks[0].y - size - 2), kGrey);
    // Half-way along line 1, in its colour.
    EXPECT_EQ(surface.At(250, 250), cobb->GetSettings().GetColorForView(view));

    // The same drawing in the view's own window, kept as a screenshot.
    {
        CClientDC dc(view);
        EXPECT_EQ(cobb->Draw(dc, view, 0), S_OK);
    }
    const auto display = std::dynamic_pointer_cast<platform::DisplayHeadless>(platform::GetDisplayHost());
    ASSERT_TRUE(display);
    // The view fills the pane at the host's top-left corner.
    const HWND top = host.window.m_hWnd;
    COLORREF colour = 0;
    ASSERT_TRUE(display->ReadWindowPixel(top, POINT{250, 250}, colour));
    EXPECT_EQ(colour, cobb->GetSettings().GetColorForView(view));
    std::string error;
    EXPECT_TRUE(display->SaveWindowScreenshot(top, qvtest::BesideThisProgram("measurements-cobb-angle.png"), error))
        << error;
}

TEST_F(CobbAngles, ALineOnAnotherSliceIsDottedWithoutMarksAndTheGrabbedEndCarriesNone)
{
    ShowImage(pair[0]);
    utility::intrusive_ptr<CMeasurementCobbAngle> cobb(new CMeasurementCobbAngle(nullptr));
    measurementtest::CreationDriver driver(*cobb, view);
    driver.Click({200, 250});
    driver.Click({300, 250});
    ShowImage(pair[1]);
    driver.Click({200, 300});
    driver.MoveTo({300, 330});
    gditest::MemorySurface surface(512, 512, kGrey);
    // Line 2 is being drawn: P3 follows the mouse and carries nothing.
    Json::Value lines = DrawRecorded(*cobb, driver.GetFlags(), surface);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0]["style"].asString(), "Dot");
    EXPECT_EQ(EndsOf(lines[0]), "None-None");
    EXPECT_EQ(lines[1]["style"].asString(), "Solid");
    EXPECT_EQ(EndsOf(lines[1]), "Diamond-None");
    driver.Click({300, 330});
    lines = DrawRecorded(*cobb, 0, surface);
    ASSERT_EQ(lines.size(), 2u);
    // Not every end is on this slice: no circles.
    EXPECT_EQ(EndsOf(lines[1]), "Diamond-Diamond");
}

TEST_F(CobbAngles, TheOutlineStartsAtEachGroupsPointAndGoesToItsLinePartner)
{
    ShowImage(stack[0]);
    utility::intrusive_ptr<CMeasurementCobbAngle> cobb(new CMeasurementCobbAngle(nullptr));
    const std::array<POINT, 4> clicks{POINT{200, 250}, POINT{300, 250}, POINT{200, 300}, POINT{300, 330}};
    Create(*cobb, clicks);
    const std::size_t partners[] = {1, 0, 3, 2};
    for (std::int32_t group = 0; group < 4; ++group) {
        std::vector<zolib::Point2> outline;
        ASSERT_TRUE(cobb->GetScreenPolyline(view, group, 0, outline, 0)) << group;
        ASSERT_EQ(outline.size(), 2u);
        EXPECT_EQ(outline[0], zolib::Point2(clicks[static_cast<std::size_t>(group)])) << group;
        EXPECT_EQ(outline[1], zolib::Point2(clicks[partners[group]])) << group;
    }
    std::vector<zolib::Point2> outline;
    EXPECT_FALSE(cobb->GetScreenPolyline(view, 0, 1, outline, 0));
    EXPECT_FALSE(cobb->GetScreenPolyline(view, 4, 0, outline, 0));
    EXPECT_TRUE(outline.empty());
    // Line codes: 4 on line 1, 6 on line 2, nothing in the gap between P1 and P2.
    EXPECT_EQ(cobb->HitTestPoint(POINT{250, 250}, view, 0), 4);
    EXPECT_EQ(cobb->HitTestPoint(POINT{250, 315}, view, 0), 6);
    EXPECT_EQ(cobb->HitTestPoint(POINT{250, 276}, view, 0), -1);
    EXPECT_EQ(cobb->HitTestPoint(POINT{300, 331}, view, 0), 3);
}

TEST_F(CobbAngles, TheValuesFollowAPointThatIsMoved)
{
    const auto cobb = MakeOnFirstSlice({PatientAt(0, 0), PatientAt(10, 0), PatientAt(0, 5), PatientAt(10, 6)});
    ASSERT_EQ(LabelOf(*cobb, 0), L"5.7 \u00B0");
    // P3 moved so that line 2 rises a half.
    cobb->GetGroup(3)->SetPoint(0, PatientAt(10, 10));
    std::int32_t out = -1;
    cobb->GetHitFlags(out, view, 0);
    EXPECT_EQ(LabelOf(*cobb, 0), L"5.7 \u00B0");
    cobb->GetHitFlags(out, view, measurements::kHitPoint);
    EXPECT_EQ(LabelOf(*cobb, 0), L"26.6 \u00B0");
}

TEST_F(CobbAngles, TheLineStyleSettingChoosesTheEnds)
{
    twolinetest::LineStyleSetting setting(L"MeasurementLineStyleCobbsAngle");
    utility::intrusive_ptr<CMeasurementCobbAngle> cobb(new CMeasurementCobbAngle(nullptr));
    EXPECT_EQ(cobb->GetLineEndType(), 2); // the default 4: a diamond
    const struct {
        int style;
        std::int32_t end;
    } rows[] = {{0, 0}, {1, 4}, {2, 5}, {3, 1}, {9, 2}};
    for (const auto& row : rows) {
        setting.Set(row.style);
        EXPECT_EQ(cobb->GetLineEndType(), row.end) << row.style;
    }
}

}
