// The section lines drawn in the 2D views: colours and widths, the gaps at crossings, the dashes
// beyond the handles, the slab, the handles, the centre dot, the direction arrows and the order in
// which the lines are drawn over one another.
#include "mpr/lines/SectionLine.h"
#include "mpr/lines/SectionLineTracker.h"
#include "mpr/lines/SectionLineViewGeometry.h"
#include "mpr/neighbours/CurvedReformation.h"
#include "mpr/sections/CSection.h"
#include "tests/WindowScreenshot.h"
#include "tests/mpr/lines/SectionLineDrawScene.h"
#include "workspace/embedded/COrthogonaler.h"
#include "workspace/segments/CSegment.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <numbers>
#include <optional>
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
        crossings.reserve(crossingsX.size());
        for (const double x : crossingsX)
            crossings.emplace_back(x, row.y + 0.5);
        LineOf(owner).Draw(picture.dc, view, crossings);
    }
    // The coverage summed over a row's pixels from x0 to x1, or over a column's from y0 to y1.
    static double RowSum(const LinePicture& picture, int y, int x0, int x1, COLORREF colour)
    {
        double sum = 0.0;
        for (int x = x0; x <= x1; ++x)
            sum += Coverage(picture, x, y, colour);
        return sum;
    }
    static double ColumnSum(const LinePicture& picture, int x, int y0, int y1, COLORREF colour)
    {
        double sum = 0.0;
        for (int y = y0; y <= y1; ++y)
            sum += Coverage(picture, x, y, colour);
        return sum;
    }
    // The section view's line made anew, so that it reads the settings again.
    void RegisterAgain(CSectionView* owner)
    {
        Tracker()->RemoveSection(&owner->GetSectionObject());
        Tracker()->SetSectionView(owner, false);
        ASSERT_NE(Tracker()->FindLine(&owner->GetSectionObject()), nullptr);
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
    // Two gaps can share a far end only where both are cut at the line's last end.
    const mpr::SectionLineSegment own = SnappedSegment(coronal, *imageView);
    const bool rightwards = own.first.x < own.second.x;
    const std::vector<double> sharingLastEnd = rightwards ? std::vector<double>{r + 10, r - 3}
                                                          : std::vector<double>{l - 10, l + 3};
    const std::vector<std::pair<double, double>> firstOfThemCut =
        rightwards ? std::vector<std::pair<double, double>>{{l, r - 5}}
                   : std::vector<std::pair<double, double>>{{l + 5, r}};
    const struct {
        const char* what;
        std::optional<int> stored; // the stored gap size; none: the default of 15
        std::vector<double> crossings;
        std::vector<std::pair<double, double>> shown;
    } cases[] = {
        {"no crossing", {}, {}, {{l, r}}},
        {"one crossing: 2 x 15 pixels", {}, {m}, {{l, m - 15}, {m + 15, r}}},
        {"a gap over the first end hides it", {}, {l + 5}, {{l + 20, r}}},
        {"a gap over the last end hides it", {}, {r - 3}, {{l, r - 18}}},
        {"a crossing beyond the end still cuts the line", {}, {r + 10}, {{l, r - 5}}},
        {"crossings far off the line give no gaps", {}, {l - 100, r + 100}, {{l, r}}},
        {"overlapping gaps merge", {}, {m - 10, m + 12}, {{l, m - 25}, {m + 27, r}}},
        {"a gap inside another", {}, {m, m + 1}, {{l, m - 15}, {m + 16, r}}},
        {"the same crossing twice", {}, {m, m}, {{l, m - 15}, {m + 15, r}}},
        {"a second gap cut to the same far end is dropped", {}, sharingLastEnd, firstOfThemCut},
        {"neighbours that only touch", {}, {m - 15, m + 15}, {{l, m - 30}, {m + 30, r}}},
        {"separate gaps", {}, {m - 40, m + 40}, {{l, m - 55}, {m - 25, m + 25}, {m + 55, r}}},
        {"a gap size of 5", 5, {m}, {{l, m - 5}, {m + 5, r}}},
        {"a gap size of 0 draws no gaps", 0, {m}, {{l, r}}},
        {"a negative gap size draws no gaps", -5, {m}, {{l, r}}},
        {"a gap size above 64 is 64", 100, {m}, {{l, m - 64}, {m + 64, r}}},
    };
    const std::vector<double> indicators = IndicatorsOf(coronal, *imageView);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        std::optional<StoredSetting> gap;
        if (c.stored)
            gap.emplace(L"SectionLineGapSize", *c.stored);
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
            dashes.emplace_back(start, std::min(start + 16.0, to));
        return dashes;
    };
    const auto join = [](const std::vector<std::vector<std::pair<double, double>>>& parts) {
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
            shown.emplace_back(std::minmax(a + sign * from, a + sign * to));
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

TEST_F(SectionLineDrawing, AHoveredSlabIsFilledAtHalfItsOpacityWithTheHoveredEdgeTwoPixelsAndOpaque)
{
    SetSlab(axial, 1, 20.0);
    ASSERT_DOUBLE_EQ(LineOf(axial).GetThickness(), 20.0);
    Activate(*coronal);
    const Row row = RowOf(axial, *coronal);
    const double plusY = PixelSegment(axial, *coronal, 10.0).first.y;
    const double minusY = PixelSegment(axial, *coronal, -10.0).first.y;
    ASSERT_GT(std::fabs(plusY - row.y), 6.0) << "the edges lie clear of the line";
    // A column inside the handles, clear of the sagittal line and the gaps at its crossing.
    const int x = static_cast<int>(CrossingX(sagittal, *coronal)) - 30;
    const int bandY = static_cast<int>(std::lround((row.y + plusY) / 2));
    // How much of the colour a 1-pixel edge at alpha a adds over the rows about it, with no fill.
    const auto edgeSum = [&](const LinePicture& picture, double edgeY) {
        return ColumnSum(picture, x, static_cast<int>(edgeY) - 3, static_cast<int>(edgeY) + 3, kColourA);
    };
    const struct {
        const char* what;
        std::int32_t state;
        bool filled;
        double edgeAlpha; // of the edges, as a share of 255; 0 no edges
    } cases[] = {
        {"the plus edge hovered", 48, true, 1.0},    {"the minus edge hovered", 80, true, 1.0},
        {"the band hovered", 16, false, 96.0 / 255}, {"the line hovered", 1, false, 96.0 / 255},
        {"nothing hovered: no slab", 0, false, 0.0},
    };
    std::optional<double> plusEdgeWhenWide;
    std::optional<double> plusEdgeWhenNarrow;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        LineOf(axial).SetState(c.state);
        const SIZE size = ClientSize(*coronal);
        LinePicture picture(size.cx, size.cy, kBackground);
        DrawLines(picture, *coronal);
        picture.SaveWhenAsked("slab-" + std::to_string(c.state));
        // The band: the colour over the background at alpha opacity / 2 = 48.
        const COLORREF band = picture.At(x, bandY);
        const int alpha = c.filled ? 48 : 0;
        EXPECT_NEAR(GetRValue(band), GetRValue(kColourA) * alpha / 255.0, 2.0);
        EXPECT_NEAR(GetGValue(band), GetGValue(kColourA) * alpha / 255.0, 2.0);
        EXPECT_NEAR(GetBValue(band), GetBValue(kColourA) * alpha / 255.0, 2.0);
        if (c.filled) {
            // Opaque edges: the pixel nearest each is the colour itself (the 2-pixel edge covers
            // one whole pixel at least; the 1-pixel one one at least half).
            const double hoveredY = c.state == 48 ? plusY : minusY;
            EXPECT_GE(Coverage(picture, x, static_cast<int>(std::lround(hoveredY)), kColourA), 0.97);
            const double plus = edgeSum(picture, plusY);
            (c.state == 48 ? plusEdgeWhenWide : plusEdgeWhenNarrow) = plus;
        } else {
            EXPECT_NEAR(edgeSum(picture, plusY), c.edgeAlpha, 0.05);
            EXPECT_NEAR(edgeSum(picture, minusY), c.edgeAlpha, 0.05);
        }
    }
    // Hovered, the plus edge is a pixel wider than when the minus edge is hovered (over the same
    // fill, which the extra half pixel on the band's side shows through less).
    ASSERT_TRUE(plusEdgeWhenWide && plusEdgeWhenNarrow);
    EXPECT_NEAR(*plusEdgeWhenWide - *plusEdgeWhenNarrow, 1.0, 0.15);

    // The stored opacity sets the fill; one beyond a byte's range is held to it.
    const struct {
        int stored;
        int fillAlpha;
    } opacities[] = {{200, 100}, {0, 0}, {400, 127}, {-20, 0}};
    LineOf(axial).SetState(48);
    for (const auto& c : opacities) {
        SCOPED_TRACE(c.stored);
        const StoredSetting opacity(L"SectionSlabOpacity", c.stored);
        const SIZE size = ClientSize(*coronal);
        LinePicture picture(size.cx, size.cy, kBackground);
        DrawLines(picture, *coronal);
        const COLORREF band = picture.At(x, bandY);
        EXPECT_NEAR(GetRValue(band), GetRValue(kColourA) * c.fillAlpha / 255.0, 2.0);
        EXPECT_NEAR(GetBValue(band), GetBValue(kColourA) * c.fillAlpha / 255.0, 2.0);
    }

    // Edges that are not hovered show at their own alpha or the stored opacity, whichever is more.
    const struct {
        int stored;
        double edgeAlpha;
    } edgeOpacities[] = {{200, 200.0 / 255}, {40, 96.0 / 255}};
    LineOf(axial).SetState(16);
    for (const auto& c : edgeOpacities) {
        SCOPED_TRACE(c.stored);
        const StoredSetting opacity(L"SectionSlabOpacity", c.stored);
        const SIZE size = ClientSize(*coronal);
        LinePicture picture(size.cx, size.cy, kBackground);
        DrawLines(picture, *coronal);
        EXPECT_NEAR(edgeSum(picture, plusY), c.edgeAlpha, 0.05);
        EXPECT_NEAR(edgeSum(picture, minusY), c.edgeAlpha, 0.05);
    }

    // A slab is drawn from a thickness of 2 on: the hovered edge's picture differs from the
    // line's own only then.
    LineOf(axial).SetState(48);
    const SIZE size = ClientSize(*coronal);
    LinePicture bare(size.cx, size.cy, kBackground);
    SetSlab(axial, 0, 0.0);
    LineOf(axial).SetState(48);
    DrawLines(bare, *coronal);
    const struct {
        double thickness;
        bool drawn;
    } thicknesses[] = {{2.0, true}, {1.5, false}};
    for (const auto& c : thicknesses) {
        SCOPED_TRACE(c.thickness);
        SetSlab(axial, 1, c.thickness);
        ASSERT_DOUBLE_EQ(LineOf(axial).GetThickness(), c.thickness);
        LineOf(axial).SetState(48);
        LinePicture picture(size.cx, size.cy, kBackground);
        DrawLines(picture, *coronal);
        bool differs = false;
        for (int py = 0; py < size.cy && !differs; ++py)
            for (int px = 0; px < size.cx && !differs; ++px)
                differs = picture.At(px, py) != bare.At(px, py);
        EXPECT_EQ(differs, c.drawn);
    }
    LineOf(axial).SetState(0);
}

TEST_F(SectionLineDrawing, WhileItsOwnerIsActiveOtherViewsShowTheSlabEdgesThinAtTheSlabOpacity)
{
    SetSlab(axial, 1, 20.0);
    const int x = static_cast<int>(CrossingX(sagittal, *coronal)) - 30;
    const double plusY = PixelSegment(axial, *coronal, 10.0).first.y;
    const double minusY = PixelSegment(axial, *coronal, -10.0).first.y;
    const struct {
        const char* what;
        CBaseView* active;
        std::optional<int> stored; // the stored slab opacity; none: the default of 96
        double thickness;
        double edgeAlpha;
    } cases[] = {
        {"the owner active", axial, {}, 20.0, 96.0 / 255},
        {"the owner active, opacity 200", axial, 200, 20.0, 200.0 / 255},
        {"the owner active, opacity 40", axial, 40, 20.0, 40.0 / 255},
        {"the owner active, a slab of 2", axial, {}, 2.0, -1.0},
        {"the owner active, a slab of 1.5: none", axial, {}, 1.5, 0.0},
        {"another view active", imageView, {}, 20.0, 0.0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        SetSlab(axial, 1, c.thickness);
        ASSERT_DOUBLE_EQ(LineOf(axial).GetThickness(), c.thickness);
        std::optional<StoredSetting> opacity;
        if (c.stored)
            opacity.emplace(L"SectionSlabOpacity", *c.stored);
        Activate(*c.active);
        const SIZE size = ClientSize(*coronal);
        LinePicture picture(size.cx, size.cy, kBackground);
        DrawLines(picture, *coronal);
        // A thin slab's edges lie on the line itself: only whether they were drawn is told.
        if (c.edgeAlpha >= 0) {
            for (const double edgeY : {plusY, minusY})
                EXPECT_NEAR(
                    ColumnSum(picture, x, static_cast<int>(edgeY) - 3, static_cast<int>(edgeY) + 3, kColourA),
                    c.edgeAlpha, 0.05);
        }
        EXPECT_EQ(LineOf(axial).AreSlabEdgesShown(), c.edgeAlpha != 0);
    }
}

TEST_F(SectionLineDrawing, HandlesAreRingsWhenFreeDotsInALinkedPairAndAbsentForA3DSection)
{
    // Pixels of the column through a handle from 8 above the line down to the one above it.
    const Row row = RowOf(coronal, *imageView);
    CSegment* viewSegment = imageView->GetSegment();
    ASSERT_NE(viewSegment, nullptr);
    const std::int32_t flagsBefore = viewSegment->GetLinkFlags();
    const struct {
        const char* what;
        bool orthogonal;
        std::int32_t linkFlags;
        std::int32_t state;
        bool cursorOverView;
        bool threeD;
        bool inGap;
        double expected;
        double ringRadius; // where the ring crosses the column above the handle; 0 no ring
    } cases[] = {
        // A ring of 9 with a 1-pixel pen crosses the column once, 4 to 5 pixels from the centre.
        {"free: a ring of 9", false, 0, 0, true, false, false, 1.0, 4.5},
        // A ring of 10 with a 2-pixel pen, and half a pixel of the 2-pixel line.
        {"free, line hovered under the cursor: a ring of 10", false, 0, 1, true, false, false, 2.5, 5.0},
        {"free, line hovered, the cursor elsewhere: a ring of 9", false, 0, 1, false, false, false, 1.5, 4.5},
        {"free, a handle hovered: a ring of 9", false, 0, 2, true, false, false, 1.5, 4.5},
        // A filled circle of 4: from 2 above the centre to the line's edge.
        {"orthogonal in a linked pair: a dot of 4", true, 0x3, 0, true, false, false, 1.5, 0.0},
        {"orthogonal outside a linked pair: none", true, 0x1, 0, true, false, false, 0.0, 0.0},
        {"a 3D section: none", false, 0, 0, true, true, false, 0.0, 0.0},
        {"a handle in a gap: none", false, 0, 0, true, false, true, 0.0, 0.0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        SetOrthogonal(c.orthogonal);
        viewSegment->SetLinkFlags(c.linkFlags);
        coronal->GetSectionObject().Set3DSection(c.threeD);
        MoveTo(c.cursorOverView ? static_cast<CBaseView&>(*imageView) : *axial, {2, 2});
        Activate(*imageView);
        LineOf(coronal).SetState(c.state);
        const auto [first, second] = HandlesOf(coronal, *imageView);
        const SIZE size = ClientSize(*imageView);
        LinePicture picture(size.cx, size.cy, kBackground);
        if (c.inGap)
            DrawWithCrossings(picture, coronal, *imageView, row, {first, second});
        else
            LineOf(coronal).Draw(picture.dc, *imageView, {});
        for (const double handle : {first, second}) {
            const int x = static_cast<int>(std::lround(handle));
            EXPECT_NEAR(ColumnSum(picture, x, row.y - 8, row.y - 1, kColourC), c.expected, 0.2) << "at x " << x;
            if (c.ringRadius > 0) {
                // The ring's weight lies at its radius above the line's centre (row y + 0.5).
                double weight = 0.0;
                double moment = 0.0;
                for (int y = row.y - 8; y <= row.y - 2; ++y) {
                    const double covered = Coverage(picture, x, y, kColourC);
                    weight += covered;
                    moment += covered * (row.y + 0.5 - (y + 0.5));
                }
                ASSERT_GT(weight, 0.5);
                EXPECT_NEAR(moment / weight, c.ringRadius, 0.3) << "at x " << x;
            }
        }
    }
    coronal->GetSectionObject().Set3DSection(false);
    viewSegment->SetLinkFlags(flagsBefore);
    LineOf(coronal).SetState(0);
    // Outside the active view no handles are drawn.
    Activate(*axial);
    const SIZE size = ClientSize(*imageView);
    LinePicture picture(size.cx, size.cy, kBackground);
    DrawLines(picture, *imageView);
    const auto [first, second] = HandlesOf(coronal, *imageView);
    EXPECT_NEAR(ColumnSum(picture, static_cast<int>(std::lround(first)), row.y - 8, row.y - 1, kColourC), 0.0, 0.05);
}

TEST_F(SectionLineDrawing, DirectionArrowsStandAtTheIndicatorsUnlessTheyAreOffOrInAGap)
{
    const struct {
        const char* what;
        int position; // the stored setting; -1 the default of 80
        bool gapAtFirst;
        CBaseView* active;
        bool first;
        bool second;
    } cases[] = {
        {"the default of 80", -1, false, imageView, true, true},
        {"80 stored", 80, false, imageView, true, true},
        {"40 stored: nearer the middle", 40, false, imageView, true, true},
        {"0: no arrows", 0, false, imageView, false, false},
        {"a gap over the first indicator", -1, true, imageView, false, true},
        {"outside the active view, whole", -1, false, axial, true, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        std::optional<StoredSetting> position;
        if (c.position >= 0)
            position.emplace(L"SectionDirectionIndicatorPosition", c.position);
        RegisterAgain(coronal);
        Activate(*c.active);
        const Row row = RowOf(coronal, *imageView);
        const mpr::SectionLineSegment segment = PixelSegment(coronal, *imageView, 0.0);
        const auto withDirection = LineOf(coronal).GetSegment(*imageView, true, 0.0, true);
        ASSERT_TRUE(withDirection);
        const zolib::Point2 direction = withDirection->direction;
        ASSERT_NEAR(std::fabs(direction.y), 1.0, 1e-9) << "the coronal owner looks across the axial row";
        const double expectedFraction = (c.position >= 0 ? c.position : 80) * 0.005;
        const std::vector<double> indicators = IndicatorsOf(coronal, *imageView);
        const SIZE size = ClientSize(*imageView);
        LinePicture picture(size.cx, size.cy, kBackground);
        DrawWithCrossings(picture, coronal, *imageView, row,
                          c.gapAtFirst ? std::vector<double>{indicators[0]} : std::vector<double>{});
        picture.SaveWhenAsked("arrows-" + std::to_string(c.position) + (c.gapAtFirst ? "-gap" : ""));
        const double length = std::fabs(segment.second.x - segment.first.x);
        for (std::size_t i = 0; i < 2; ++i) {
            const bool expected = i == 0 ? c.first : c.second;
            if (c.position != 0) {
                const double middle = (segment.first.x + segment.second.x) / 2;
                EXPECT_NEAR(std::fabs(indicators[i] - middle), length * expectedFraction, 1.0);
            }
            // The shaft along the direction from the indicator: 1 pixel at alpha 160 past the
            // barbs' reach, and nothing beyond its 20 pixels.
            const int x = static_cast<int>(std::lround(indicators[i]));
            const auto rowAlong = [&](double along) {
                return static_cast<int>(std::lround(row.y + 0.5 + direction.y * along));
            };
            for (const double along : {12.0, 18.0})
                EXPECT_NEAR(RowSum(picture, rowAlong(along), x - 3, x + 3, kColourC), expected ? 160.0 / 255 : 0.0,
                            0.08)
                    << "indicator " << i << ", " << along << " along";
            EXPECT_LT(RowSum(picture, rowAlong(23), x - 3, x + 3, kColourC), 0.02) << "indicator " << i;
            // The barbs, 9 pixels at 30 degrees: to either side 6 and 8 pixels along, none at 11.
            for (const double along : {6.0, 8.0}) {
                const int barbY = rowAlong(along);
                EXPECT_EQ(RowSum(picture, barbY, x - 6, x - 2, kColourC) > 0.2, expected)
                    << "indicator " << i << ", " << along << " along";
                EXPECT_EQ(RowSum(picture, barbY, x + 2, x + 6, kColourC) > 0.2, expected)
                    << "indicator " << i << ", " << along << " along";
            }
            EXPECT_LT(RowSum(picture, rowAlong(11), x - 8, x - 2, kColourC), 0.02) << "indicator " << i;
            EXPECT_LT(RowSum(picture, rowAlong(11), x + 2, x + 8, kColourC), 0.02) << "indicator " << i;
        }
        position.reset();
        RegisterAgain(coronal);
    }
}

TEST_F(SectionLineDrawing, TheCentreDotMarksTheOrthogonalCentreOfAHoveredLineInAnABOrCView)
{
    COrthogonaler* group = axial->GetOrthogonalGroup();
    ASSERT_NE(group, nullptr);
    // The pixel below and right of the centre: a quarter of the dot of 2 about the centre covers
    // it, and the hovered line of 2 pixels half of it where no gap hides the line there.
    const double quarterDot = std::numbers::pi / 4;
    const struct {
        const char* what;
        bool orthogonal;
        std::int32_t state;
        int gapSize; // -1 the default
        CBaseView* active;
        double covered;
    } cases[] = {
        {"orthogonal, hovered, in the active axial view", true, 1, -1, axial, quarterDot},
        {"a handle hovered", true, 2, -1, axial, quarterDot},
        {"free mode", false, 1, -1, axial, 0.0},
        {"idle", true, 0, -1, axial, 0.0},
        {"no gaps: the line, no dot", true, 1, 0, axial, 0.5},
        {"the axial view not active", true, 1, -1, imageView, 0.0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        std::optional<StoredSetting> gap;
        if (c.gapSize >= 0)
            gap.emplace(L"SectionLineGapSize", c.gapSize);
        SetOrthogonal(c.orthogonal);
        Activate(*c.active);
        LineOf(coronal).SetState(c.state);
        const mpr::SectionLineViewGeometry geometry(*axial);
        ASSERT_TRUE(geometry.IsUsable());
        const zolib::Point2 centre = geometry.ToPixels(geometry.ToImage(group->GetCentre()));
        const SIZE size = ClientSize(*axial);
        LinePicture picture(size.cx, size.cy, kBackground);
        DrawLines(picture, *axial);
        const Row row = RowOf(coronal, *axial);
        ASSERT_NEAR(centre.y, row.y + 0.5, 1e-6) << "the centre lies on the line's edge";
        const POINT beside = PixelAt(centre + zolib::Point2{0.5, 0.5});
        EXPECT_NEAR(Coverage(picture, beside.x, beside.y, kColourC), c.covered, 0.2);
    }
    LineOf(coronal).SetState(0);
}

TEST_F(SectionLineDrawing, HoveredLinesAndTheActiveViewsOwnThickLineComeOverTheOthers)
{
    // Where the coronal and the sagittal line cross in the axial view, the one drawn last shows.
    const mpr::SectionLineSegment horizontal = SnappedSegment(coronal, *axial);
    const mpr::SectionLineSegment vertical = SnappedSegment(sagittal, *axial);
    const POINT crossing{static_cast<LONG>(vertical.first.x), static_cast<LONG>(horizontal.first.y)};
    const struct {
        const char* what;
        CBaseView* active;
        std::int32_t coronalState;
        std::int32_t sagittalState;
        double coronalSlab; // 0 none
        COLORREF shown;
    } cases[] = {
        {"idle: by kind, B over C", imageView, 0, 0, 0.0, kColourB},
        {"the coronal line hovered", imageView, 1, 0, 0.0, kColourC},
        {"the sagittal line hovered", imageView, 0, 1, 0.0, kColourB},
        {"a handle over a line", imageView, 2, 1, 0.0, kColourC},
        {"the active view's own line with a slab of 10", coronal, 0, 0, 10.0, kColourC},
        {"a slab of 2 is no slab for the order", coronal, 0, 0, 2.0, kColourB},
        {"the slab of a line that is not the active view's", sagittal, 0, 0, 10.0, kColourB},
        {"both on the band: by kind", coronal, 16, 16, 10.0, kColourB},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        if (c.coronalSlab > 0)
            SetSlab(coronal, 1, c.coronalSlab);
        else
            SetSlab(coronal, 0, 1.0);
        ASSERT_DOUBLE_EQ(LineOf(coronal).GetThickness(), c.coronalSlab);
        Activate(*c.active);
        LineOf(coronal).SetState(c.coronalState);
        LineOf(sagittal).SetState(c.sagittalState);
        const SIZE size = ClientSize(*axial);
        LinePicture picture(size.cx, size.cy, kBackground);
        DrawLines(picture, *axial);
        EXPECT_EQ(picture.At(crossing.x, crossing.y), c.shown);

        // The order itself, as the tracker sorts the lines.
        const mpr::SectionLineDrawOrder order(dynamic_cast<CSectionView*>(c.active) != nullptr
                                                  ? &dynamic_cast<CSectionView*>(c.active)->GetSectionObject()
                                                  : nullptr);
        const bool coronalFirst = order(&LineOf(coronal), &LineOf(sagittal));
        EXPECT_EQ(coronalFirst, c.shown == kColourB);
        EXPECT_NE(coronalFirst, order(&LineOf(sagittal), &LineOf(coronal))) << "a strict order";
        EXPECT_FALSE(order(&LineOf(coronal), &LineOf(coronal)));
    }
    LineOf(coronal).SetState(0);
    LineOf(sagittal).SetState(0);
}
TEST_F(SectionLineDrawing, EachViewsPaintDrawsItsLinesOverItsPicture)
{
    Activate(*axial);
    const struct {
        const char* what;
        CBaseView* view;
        CSectionView* owner;
        CSectionView* crossedBy;
        COLORREF colour;
        bool gapped;
    } cases[] = {
        {"the coronal line in the image view", imageView, coronal, sagittal, kColourC, false},
        {"the sagittal line in the image view", imageView, sagittal, coronal, kColourB, false},
        {"the coronal line in the active axial view", axial, coronal, sagittal, kColourC, true},
        {"the sagittal line in the active axial view", axial, sagittal, coronal, kColourB, true},
        {"the axial line in the coronal view", coronal, axial, sagittal, kColourA, false},
        {"the sagittal line in the coronal view", coronal, sagittal, axial, kColourB, false},
        {"the axial line in the sagittal view", sagittal, axial, coronal, kColourA, false},
        {"the coronal line in the sagittal view", sagittal, coronal, axial, kColourC, false},
    };
    for (CBaseView* view : Views())
        ::RedrawWindow(view->GetSafeHwnd(), nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
    qvtest::SaveWhenAsked(pane->GetSafeHwnd(), "section-lines-painted.png");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const mpr::SectionLineSegment segment = SnappedSegment(c.owner, *c.view);
        // Inside the handles, clear of the arrows, the handles and the crossing's gap.
        for (const double fraction : {0.3, 0.4, 0.6, 0.7}) {
            const POINT at = PixelAt(segment.first + (segment.second - segment.first) * fraction);
            EXPECT_EQ(qvtest::ScreenPixel(c.view->GetSafeHwnd(), at), c.colour) << "at " << fraction;
        }
        // At the crossing the line shows, or in the active view the picture under the gap.
        const mpr::SectionLineSegment other = SnappedSegment(c.crossedBy, *c.view);
        const bool horizontal = segment.first.y == segment.second.y;
        const POINT crossing = horizontal
                                   ? POINT{static_cast<LONG>(other.first.x) + 3, static_cast<LONG>(segment.first.y)}
                                   : POINT{static_cast<LONG>(segment.first.x), static_cast<LONG>(other.first.y) + 3};
        EXPECT_EQ(qvtest::ScreenPixel(c.view->GetSafeHwnd(), crossing) == c.colour, !c.gapped);
    }
}
}
}
