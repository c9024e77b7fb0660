// The section lines drawn in the 2D views: colours and widths, the gaps at crossings, the dashes
// beyond the handles, the slab, the handles, the centre dot, the direction arrows and the order in
// which the lines are drawn over one another.
#include "mpr/lines/SectionLine.h"
#include "mpr/lines/SectionLineTracker.h"
#include "mpr/sections/CSection.h"
#include "tests/mpr/lines/SectionLineDrawScene.h"
#include "workspace/embedded/COrthogonaler.h"
#include "workspace/segments/CSegment.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace mprtest {
namespace {

class SectionLineDrawing : public SectionLineDrawScene {
protected:
    // A horizontal line's row and the x of its ends as drawn.
    struct Row {
        int y;
        double from;
        double to;
    };
    static Row RowOf(CSectionView* owner, CBaseView& view)
    {
        const mpr::SectionLineSegment segment = SnappedSegment(owner, view);
        EXPECT_EQ(segment.first.y, segment.second.y) << "the line runs along a row";
        return {static_cast<int>(segment.first.y), std::min(segment.first.x, segment.second.x),
                std::max(segment.first.x, segment.second.x)};
    }
    // The x of the handles and indicators of a horizontal line, lower first.
    static std::pair<double, double> HandlesOf(CSectionView* owner, CBaseView& view)
    {
        const auto handles = LineOf(owner).GetHandles(view, true);
        EXPECT_TRUE(handles.has_value());
        if (!handles)
            return {0.0, 0.0};
        return std::minmax(handles->handles[0].x, handles->handles[1].x);
    }
    static std::vector<double> IndicatorsOf(CSectionView* owner, CBaseView& view)
    {
        const auto handles = LineOf(owner).GetHandles(view, true);
        EXPECT_TRUE(handles.has_value());
        if (!handles)
            return {};
        return {handles->indicators[0].x, handles->indicators[1].x};
    }
    // The x where the vertical line of `other` crosses the row in the view, unsnapped as the
    // tracker finds it.
    static double CrossingX(CSectionView* other, CBaseView& view) { return PixelSegment(other, view).first.x; }
    // The line drawn alone, with the crossings given as x along its row.
    static void DrawWithCrossings(LinePicture& picture, CSectionView* owner, CBaseView& view, const Row& row,
                                  const std::vector<double>& crossingsX)
    {
        std::vector<zolib::Point2> crossings;
        for (const double x : crossingsX)
            crossings.push_back({x, row.y + 0.5});
        LineOf(owner).Draw(picture.dc, view, crossings);
    }
    void SetOrthogonal(bool keep)
    {
        COrthogonaler* group = axial->GetOrthogonalGroup();
        ASSERT_NE(group, nullptr);
        group->SetKeepOrthogonal(keep);
    }
};

TEST_F(SectionLineDrawing, OutsideTheActiveViewEachLineIsWholeOnePixelWideAndInItsKindsColour)
{
    // The image view is the active view; in the section views every line is drawn whole.
    const struct {
        const char* what;
        CSectionView* view;
        CSectionView* owner;
        COLORREF colour;
    } cases[] = {
        {"the coronal line in the axial view", axial, coronal, kColourC},
        {"the sagittal line in the axial view", axial, sagittal, kColourB},
        {"the axial line in the coronal view", coronal, axial, kColourA},
        {"the sagittal line in the coronal view", coronal, sagittal, kColourB},
        {"the axial line in the sagittal view", sagittal, axial, kColourA},
        {"the coronal line in the sagittal view", sagittal, coronal, kColourC},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const SIZE size = ClientSize(*c.view);
        LinePicture picture(size.cx, size.cy, kBackground);
        ASSERT_TRUE(picture.IsValid());
        DrawLines(picture, *c.view);
        const mpr::SectionLineSegment segment = SnappedSegment(c.owner, *c.view);
        const bool horizontal = segment.first.y == segment.second.y;
        EXPECT_TRUE(horizontal || segment.first.x == segment.second.x) << "an axis-parallel line";
        EXPECT_EQ(segment.first.x, std::floor(segment.first.x)) << "on whole pixels";
        EXPECT_EQ(segment.first.y, std::floor(segment.first.y)) << "on whole pixels";
        // Through the middle, where the other line crosses, too: no gap outside the active view;
        // clear of the arrows' barbs.
        for (const double fraction : {0.03, 0.3, 0.45, 0.55, 0.7, 0.97}) {
            const POINT at = PixelAt(segment.first + (segment.second - segment.first) * fraction);
            EXPECT_EQ(picture.At(at.x, at.y), c.colour) << "at " << fraction;
            EXPECT_NEAR(WidthAcross(picture, at, horizontal, c.colour), 1.0, 0.02) << "at " << fraction;
        }
    }
}

TEST_F(SectionLineDrawing, TheActiveViewGapsALineAtItsCrossingsUnlessItIsHoveredOutsideAnABOrCView)
{
    const struct {
        const char* what;
        CBaseView* active;
        CBaseView* drawn;
        std::int32_t state;
        bool gapped;
        double width;
    } cases[] = {
        {"idle in the active image view", imageView, imageView, 0, true, 1.0},
        {"line hovered in the active image view", imageView, imageView, 1, false, 2.0},
        {"handle hovered in the active image view", imageView, imageView, 2, false, 2.0},
        {"slab band hovered in the active image view", imageView, imageView, 16, false, 1.0},
        {"idle in the active axial view", axial, axial, 0, true, 1.0},
        {"hovered in the active axial view, an A view", axial, axial, 1, true, 2.0},
        {"hovered, drawn in the axial view while the image view is active", imageView, axial, 1, false, 1.0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Activate(*c.active);
        LineOf(coronal).SetState(c.state);
        const SIZE size = ClientSize(*c.drawn);
        LinePicture picture(size.cx, size.cy, kBackground);
        DrawLines(picture, *c.drawn);
        const Row row = RowOf(coronal, *c.drawn);
        const double crossing = CrossingX(sagittal, *c.drawn);
        // The crossing and a stretch inside the handles, clear of the arrows and handles.
        std::vector<std::pair<double, double>> shown{{crossing - 25, crossing + 25}};
        if (c.gapped)
            shown = {{crossing - 25, crossing - 15}, {crossing + 15, crossing + 25}};
        ExpectRowCovered(picture, row.y, static_cast<int>(crossing) - 24, static_cast<int>(crossing) + 24, shown,
                         kColourC, {crossing});
        EXPECT_NEAR(WidthAcross(picture, {static_cast<LONG>(crossing) - 20, row.y}, true, kColourC), c.width, 0.05);
    }
    LineOf(coronal).SetState(0);
}

TEST_F(SectionLineDrawing, GapsAreCutAtTheEndsDroppedOffTheLineAndMergedWhereTheyOverlap)
{
    // In orthogonal mode nothing is dashed; outside a linked pair no handles are drawn either.
    SetOrthogonal(true);
    const Row row = RowOf(coronal, *imageView);
    const double l = row.from;
    const double r = row.to;
    const double m = (l + r) / 2;
    const struct {
        const char* what;
        int gapSize; // 0: the default of 15
        std::vector<double> crossings;
        std::vector<std::pair<double, double>> shown;
    } cases[] = {
        {"no crossing", 0, {}, {{l, r}}},
        {"one crossing: 2 x 15 pixels", 0, {m}, {{l, m - 15}, {m + 15, r}}},
        {"a gap over the first end hides it", 0, {l + 5}, {{l + 20, r}}},
        {"a gap over the last end hides it", 0, {r - 3}, {{l, r - 18}}},
        {"a crossing beyond the end still cuts the line", 0, {r + 10}, {{l, r - 5}}},
        {"crossings far off the line give no gaps", 0, {l - 100, r + 100}, {{l, r}}},
        {"overlapping gaps merge", 0, {m - 10, m + 12}, {{l, m - 25}, {m + 27, r}}},
        {"a gap inside another", 0, {m, m + 1}, {{l, m - 15}, {m + 16, r}}},
        {"the same crossing twice", 0, {m, m}, {{l, m - 15}, {m + 15, r}}},
        {"neighbours that only touch", 0, {m - 15, m + 15}, {{l, m - 30}, {m + 30, r}}},
        {"separate gaps", 0, {m - 40, m + 40}, {{l, m - 55}, {m - 25, m + 25}, {m + 55, r}}},
        {"a gap size of 5", 5, {m}, {{l, m - 5}, {m + 5, r}}},
        {"a gap size of 0 draws no gaps", -1, {m}, {{l, r}}},
        {"a gap size above 64 is 64", 100, {m}, {{l, m - 64}, {m + 64, r}}},
    };
    const std::vector<double> indicators = IndicatorsOf(coronal, *imageView);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        std::optional<StoredSetting> gap;
        if (c.gapSize != 0)
            gap.emplace(L"SectionLineGapSize", c.gapSize < 0 ? 0 : c.gapSize);
        const SIZE size = ClientSize(*imageView);
        LinePicture picture(size.cx, size.cy, kBackground);
        DrawWithCrossings(picture, coronal, *imageView, row, c.crossings);
        ExpectRowCovered(picture, row.y, 0, size.cx - 1, c.shown, kColourC, indicators);
    }
}

TEST_F(SectionLineDrawing, OutsideTheHandlesAFreeLineIsDashedSixteenOnFourOffAtEitherWidth)
{
    // Along the line from its first end: t, with the row's x = a + sign * t.
    const mpr::SectionLineSegment segment = SnappedSegment(coronal, *imageView);
    const double a = segment.first.x;
    const double sign = segment.second.x > segment.first.x ? 1.0 : -1.0;
    const double length = std::fabs(segment.second.x - segment.first.x);
    const auto t = [a, sign](double x) { return (x - a) * sign; };
    const auto [h1, h2] = HandlesOf(coronal, *imageView);
    const double e = std::min(t(h1), t(h2));
    const double f = std::max(t(h1), t(h2));
    const double crossing = t(CrossingX(sagittal, *imageView));
    // A dashed stretch starts with a dash where it starts, in the line's direction.
    const auto dashed = [](double from, double to) {
        std::vector<std::pair<double, double>> dashes;
        for (double start = from; start < to; start += 20.0)
            dashes.push_back({start, std::min(start + 16.0, to)});
        return dashes;
    };
    const auto join = [](std::vector<std::vector<std::pair<double, double>>> parts) {
        std::vector<std::pair<double, double>> all;
        for (const auto& part : parts)
            all.insert(all.end(), part.begin(), part.end());
        return all;
    };
    const struct {
        const char* what;
        bool orthogonal;
        std::int32_t state;
        std::vector<std::pair<double, double>> shown; // in t
    } cases[] = {
        {"free, idle: dashed beyond each handle, gapped at the crossing", false, 0,
         join({dashed(0, e), {{e, crossing - 15}, {crossing + 15, f}}, dashed(f, length)})},
        // Hovered in the image view: no gap, and the dash counts in widths of the 2-pixel pen.
        {"free, hovered, 2 pixels wide", false, 1, join({dashed(0, e), {{e, f}}, dashed(f, length)})},
        {"orthogonal: nothing dashed", true, 0, {{0, crossing - 15}, {crossing + 15, length}}},
    };
    std::vector<double> skipped = IndicatorsOf(coronal, *imageView);
    skipped.push_back(CrossingX(sagittal, *imageView));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        SetOrthogonal(c.orthogonal);
        LineOf(coronal).SetState(c.state);
        const SIZE size = ClientSize(*imageView);
        LinePicture picture(size.cx, size.cy, kBackground);
        DrawLines(picture, *imageView);
        std::vector<std::pair<double, double>> shown;
        for (const auto& [from, to] : c.shown)
            shown.push_back(std::minmax(a + sign * from, a + sign * to));
        // The handles' circles meet the row too, and two stretches meet at each handle (their
        // smoothed ends overlap there); those pixels are left out.
        std::vector<double> notProbed = skipped;
        for (const double handle : {h1, h2})
            for (const double side : {-4.5, 0.0, 4.5})
                notProbed.push_back(handle + side);
        ExpectRowCovered(picture, static_cast<int>(segment.first.y), 0, size.cx - 1, shown, kColourC, notProbed);
        picture.SaveWhenAsked(std::string("dashes-") + (c.orthogonal ? "orthogonal" : "free") +
                              std::to_string(c.state));
    }
    LineOf(coronal).SetState(0);
}

}
}
