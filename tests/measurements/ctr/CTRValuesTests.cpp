// What the cardiothoracic ratio measures and shows on CT_small and on copies of it: the labels of
// the widths in mm or px and the ratio's label, "VALUE" without a unit, the list text, a thoracic
// width of 0, stored points that are no numbers, where the label boxes go, the middle of the
// thoracic segment and the lines the segment ends give.
#include "measurements/MeasurementValues.h"
#include "measurements/objects/CMeasurementText.h"
#include "measurements/objects/LabelOrientation.h"
#include "measurements/objects/LineDrawing.h"
#include "platform/mfc/core/CDC.h"
#include "tests/measurements/ctr/CTRScene.h"
#include "tests/platform/gdi/GdiTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

namespace ctr_values_tests {

using ctrtest::CTRScene;
using ctrtest::ImagePtr;

// The ratio's entry in the group's value map. It is there only while the ratio is defined: the
// tests below find it missing for a thoracic width of 0 and for a point that is no number.
constexpr std::int32_t kValueKey = 6;

// Keeps two cases apart: "(none)" means the point has no label object, an empty string means the
// label exists but has nothing to show. The inner ends 1 and 2 give the first, an undefined value
// gives the second.
std::wstring LabelOf(const CMeasurement& ctr, std::int32_t point)
{
    const CMeasurementText* label = ctr.GetGroup(0)->FindExtraLabel(point);
    return label != nullptr ? label->GetText() : L"(none)";
}

class CTRValues : public CTRScene {
protected:
    void ImportBeforeMainFrame() override
    {
        // Pixel spacing, image position and image orientation all go, so no millimetres can be
        // derived and the widths fall back to pixels.
        unspaced = ImportCtSmallCopy({}, {"(0028,0030)", "(0020,0032)", "(0020,0037)"});
        ASSERT_TRUE(unspaced);
    }
    ImagePtr unspaced;
};

TEST_F(CTRValues, TheWidthsAreLabelledAtTheOuterEndsAndTheRatioAboveTheThorax)
{
    // The widths show three significant digits: 0.2 of 84.667 is 16.93 and reads 16.9, 0.8 of 128
    // is 102.4 and reads 102.
    const struct {
        const char* name;
        bool spaced;
        const wchar_t* d1;
        const wchar_t* d2;
        const wchar_t* d3;
    } rows[] = {
        // 0.1, 0.2 and 0.8 of 84.667 mm, or of 128 pixels.
        {"CT_small", true, L"8.47 mm", L"16.9 mm", L"67.7 mm"},
        {"no pixel spacing", false, L"12.8 px", L"25.6 px", L"102 px"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        view->Show(row.spaced ? image : unspaced, 0);
        const auto ctr = MakeCTR();
        EXPECT_EQ(LabelOf(*ctr, 0), row.d1);
        EXPECT_EQ(LabelOf(*ctr, 3), row.d2);
        EXPECT_EQ(LabelOf(*ctr, 5), row.d3);
        // The single-precision fractions make the ratio 0.37499999: two decimals of it.
        EXPECT_EQ(LabelOf(*ctr, 4), L"CTR = 0.37");
        EXPECT_EQ(LabelOf(*ctr, 1), L"(none)");
        EXPECT_EQ(LabelOf(*ctr, 2), L"(none)");
        const MeasurementValueMap& values = ctr->GetGroup(0)->GetValues();
        ASSERT_EQ(values.count(kValueKey), 1u);
        // The stored fractions put the ratio about 1e-8 below 0.375, which this tolerance admits
        // but which is enough to turn the two-decimal text from 0.38 into 0.37.
        EXPECT_NEAR(values.at(kValueKey).value, 0.375, 1e-7);
        EXPECT_EQ(values.at(kValueKey).label, L"1");
        std::wstring text;
        ASSERT_TRUE(ctr->GetValueText(text, 0, 0));
        EXPECT_EQ(text, L"0.37");
        double d1 = 0, d2 = 0, d3 = 0, ratio = 0;
        ASSERT_TRUE(ctr->ComputeValues(d1, d2, d3, ratio, view, 0));
        const double side = row.spaced ? ctrtest::kCtSmallSide : 128.0;
        // The widened single-precision fractions are off by up to about 2.5e-8, which over 128
        // pixels is some 3e-6, hence 1e-5 here. The ratio is checked against the returned widths
        // themselves, so only rounding in double remains there.
        EXPECT_NEAR(d1, 0.1 * side, 1e-5);
        EXPECT_NEAR(d2, 0.2 * side, 1e-5);
        EXPECT_NEAR(d3, 0.8 * side, 1e-5);
        EXPECT_NEAR(ratio, (d1 + d2) / d3, 1e-15);
    }
}

TEST_F(CTRValues, AThoracicWidthOfZeroLeavesTheRatioUndefined)
{
    const auto ctr = MakeCTR();
    CMeasurementPointGroup* group = ctr->GetGroup(0);
    // Both thoracic ends on one point make the divisor exactly 0, not merely small.
    group->SetPoint(5, group->GetPoint(4));
    ctr->RecomputeValues(view, 0);
    double d1 = 0, d2 = 0, d3 = 0, ratio = 0;
    // The call still succeeds, because all three widths can be measured. Only the ratio is
    // undefined, marked by the lowest finite double, so a caller has to check for that value as
    // well as for the result.
    ASSERT_TRUE(ctr->ComputeValues(d1, d2, d3, ratio, view, 0));
    EXPECT_EQ(d3, 0.0);
    EXPECT_EQ(ratio, -1.7976931348623157e308);
    EXPECT_EQ(LabelOf(*ctr, 5), L"0.00 mm");
    EXPECT_EQ(LabelOf(*ctr, 4), L"");
    EXPECT_EQ(group->GetValues().count(kValueKey), 0u);
    std::wstring text;
    EXPECT_FALSE(ctr->GetValueText(text, 0, 0));
}

TEST_F(CTRValues, StoredPointsThatAreNoNumbersAreNeitherMeasuredDrawnHitNorPlaced)
{
    const double rows[] = {std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::infinity(),
                           -std::numeric_limits<double>::infinity()};
    for (const double bad : rows) {
        SCOPED_TRACE(bad);
        const auto ctr = MakeCTR();
        CMeasurementPointGroup* group = ctr->GetGroup(0);
        const zolib::Point3 point = group->GetPoint(3);
        // Only x is spoiled. One bad coordinate in one point must be enough to void the
        // measurement.
        group->SetPoint(3, zolib::Point3{bad, point.y, point.z});
        ctr->RecomputeValues(view, 0);
        // Points 0, 1, 4 and 5 are still good, yet the labels of their widths are emptied too: the
        // ratio is measured as a whole or not at all.
        for (const std::int32_t anchor : {0, 3, 4, 5})
            EXPECT_EQ(LabelOf(*ctr, anchor), L"") << anchor;
        EXPECT_EQ(group->GetValues().count(kValueKey), 0u);
        double d1 = 0, d2 = 0, d3 = 0, ratio = 0;
        EXPECT_FALSE(ctr->ComputeValues(d1, d2, d3, ratio, view, 0));
        EXPECT_EQ(ratio, -1.7976931348623157e308);
        std::wstring text;
        EXPECT_FALSE(ctr->GetValueText(text, 0, 0));

        POINT screen{};
        // Projection is judged point by point, unlike the values: point 3 has no screen position
        // while point 0 keeps its own.
        EXPECT_FALSE(ctr->GetScreenPoint(3, 0, view, screen, 0));
        EXPECT_TRUE(ctr->GetScreenPoint(0, 0, view, screen, 0));
        EXPECT_EQ(ctr->HitTestPoint(POINT{176, 326}, view, 0), -1);
        zolib::Point3 anchor;
        EXPECT_FALSE(ctr->GetPointDefault(3, 0, view, anchor, 0));
        std::vector<zolib::Point2> polyline;
        EXPECT_FALSE(ctr->GetScreenPolyline(view, 0, 3, polyline, 0));
        EXPECT_TRUE(polyline.empty());
        CDC dc;
        gditest::MemorySurface surface(kCellSize, kCellSize);
        dc.Attach(surface.Dc());
        EXPECT_EQ(ctr->Draw(dc, view, LineDrawing::kDrawHot | measurements::kHitPoint), E_FAIL);
        // The surface is declared after dc and so destroyed first; detaching here keeps dc from
        // holding its handle beyond that.
        dc.Detach();
        // Every pixel is still white, so the drawing failed before its first stroke and left no
        // partial ratio behind.
        EXPECT_EQ(surface.Count(RGB(255, 255, 255)), kCellSize * kCellSize);
        // Nothing to move either.
        const zolib::Point3 end = group->GetPoint(0);
        std::int32_t flags = ctr->Grab(0);
        // Drag reports true although nothing moves, so its result does not tell whether a point
        // changed. The good end 0 stays put, and the bad point is neither repaired nor replaced.
        EXPECT_TRUE(ctr->Drag(ClientOf({0.45, 0.5}), view, flags));
        EXPECT_EQ(group->GetPoint(0), end);
        EXPECT_FALSE(std::isfinite(group->GetPoint(3).x));
    }
}

// Vertically the offset is the box height plus the margin: 14 + 7 = 21 upwards, or 8 + 5 = 13.
// Horizontally the box of point 0 starts at its anchor, those of 3 and 5 end at theirs (-40), and
// that of 4 is centred, where a width of 41 halves to 20 in whole pixels.
TEST_F(CTRValues, TheBoxesSitAboveTheirAnchorsBesideOrCentredAsTheyPointInwards)
{
    const auto ctr = MakeCTR();
    // A box of 40 x 14 pixels: a margin of 7 below it; one of 40 x 8 keeps the least margin 5.
    const struct {
        std::int32_t anchor;
        RECT box;
        int code;
        zolib::Point2 client; // the offset in client pixels before the view turns it
    } rows[] = {
        {0, {0, 0, 40, 14}, 0, {0, -21}},   {3, {0, 0, 40, 14}, 0, {-40, -21}}, {5, {0, 0, 40, 14}, 0, {-40, -21}},
        {4, {0, 0, 40, 14}, 0, {-20, -21}}, {0, {0, 0, 40, 8}, 0, {0, -13}},    {4, {0, 0, 41, 8}, 0, {-20, -13}},
        {0, {0, 0, 40, 14}, 2, {0, -21}},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(testing::Message() << row.anchor << " code " << row.code);
        view->SetOrientationCode(row.code);
        zolib::Point2 offset;
        ASSERT_TRUE(ctr->ComputeLabelPosition(row.box, 0, row.anchor, view, offset, 0));
        // The client offset is scaled first and turned second: -21 / 200 gives -0.105 before the
        // orientation code is applied.
        const zolib::Point2 expected = LabelOrientation::VectorFromView(row.code, row.client / 200.0);
        EXPECT_NEAR(offset.x, expected.x, 1e-12);
        EXPECT_NEAR(offset.y, expected.y, 1e-12);
    }
}

TEST_F(CTRValues, TheRatiosBoxHangsFromTheMiddleOfTheThoracicSegment)
{
    const auto ctr = MakeCTR();
    zolib::Point3 anchor;
    // For point 4 the default anchor is not the stored point near x = 0.1 but the middle near 0.5,
    // which is why its box is centred. Point 5 keeps its own position.
    ASSERT_TRUE(ctr->GetPointDefault(4, 0, view, anchor, 0));
    EXPECT_NEAR(anchor.x, (0.10000000149011612 + 0.89999997615814209) / 2, 1e-12);
    EXPECT_NEAR(anchor.y, 0.85000002384185791, 1e-12);
    ASSERT_TRUE(ctr->GetPointDefault(5, 0, view, anchor, 0));
    EXPECT_NEAR(anchor.x, 0.89999997615814209, 1e-12);
}

TEST_F(CTRValues, TheSegmentEndsGiveTheirSegmentFromTheBoxsPointAndTheMidlineNone)
{
    const auto ctr = MakeCTR();
    const auto client = Client(*ctr);
    // The order matters: the polyline starts at the label's own point, so 4 and 5 give the same
    // segment in opposite directions. Point 4 starts at the segment's end even though its box
    // hangs from the middle. A from of -1 marks points that give no line.
    const struct {
        std::int32_t anchor;
        int from;
        int to;
    } rows[] = {{0, 0, 1}, {3, 3, 2}, {4, 4, 5}, {5, 5, 4}, {1, -1, -1}, {2, -1, -1}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.anchor);
        std::vector<zolib::Point2> points;
        const bool given = ctr->GetScreenPolyline(view, 0, row.anchor, points, 0);
        if (row.from < 0) {
            EXPECT_FALSE(given);
            EXPECT_TRUE(points.empty());
            continue;
        }
        ASSERT_TRUE(given);
        ASSERT_EQ(points.size(), 2u);
        EXPECT_EQ(points[0], zolib::Point2(client[static_cast<std::size_t>(row.from)]));
        EXPECT_EQ(points[1], zolib::Point2(client[static_cast<std::size_t>(row.to)]));
    }
    std::vector<zolib::Point2> points;
    // A ratio has the single group 0, so group 1 is refused even for a point that otherwise gives
    // a segment.
    EXPECT_FALSE(ctr->GetScreenPolyline(view, 1, 0, points, 0));
}

}
