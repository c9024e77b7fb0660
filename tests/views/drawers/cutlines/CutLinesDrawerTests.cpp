// The cut lines of B's sagittal slices over A's axial view: where they lie (worked out from the
// files), their kinds and colours, their labels, the thinning of dense stacks, hidden kinds,
// sources that draw nothing, and the print cell's font and grey film.
#include "tests/views/drawers/cutlines/CutLinesScene.h"

#include <algorithm>
#include <cmath>

namespace cutlinestest {
namespace {

using CutLines = CutLinesScene;
using crossreferencetest::SlicePlacement;

std::wstring LabelOf(int seriesNumber, int number)
{
    return L"CT/" + std::to_wstring(seriesNumber) + L"/" + std::to_wstring(number);
}

// Dense sagittal slices 0.5 mm apart: about 1.5 pixels in the 400-pixel views.
SlicePlacement DenseSagittalSlice(int k)
{
    return {{-140.0 + 0.5 * k, -179.035797, -30.0}, {0, 1, 0}, {0, 0, -1}};
}

TEST_F(CutLines, BsSlicesCutAAlongVerticalLinesInTheirKindsWithTheirLabels)
{
    ASSERT_TRUE(ShowAAndB());
    ASSERT_TRUE(AttachToA({b.series}));
    drawertest::PixelTarget target(kPaneSize, kPaneSize);
    drawer.Paint(target.dc);

    ASSERT_EQ(drawer.lines.size(), 10u);
    // Largest number first as "last", the smallest next as "first", the rest ascending.
    const std::vector<int> order{9, 0, 1, 2, 3, 4, 5, 6, 7, 8};
    for (std::size_t i = 0; i < order.size(); ++i) {
        const int k = order[i];
        const auto x = CutXInA(102, k);
        ASSERT_TRUE(x);
        const RecordingDrawer::Line& line = drawer.lines[i];
        const COLORREF colour = i == 0 ? kLast : i == 1 ? kFirst : kOrdinary;
        EXPECT_EQ(line.colour, colour) << k;
        EXPECT_NEAR(line.a.x, *x, 1.0) << k;
        EXPECT_NEAR(line.b.x, *x, 1.0) << k;
        EXPECT_NE(line.a.y, line.b.y) << k;
        EXPECT_TRUE(ColourNear(target, *x, kPaneSize / 2, colour)) << k;
    }
    // Every label names the series and the image; each line has one at both ends here.
    for (const RecordingDrawer::Label& label : drawer.labels)
        EXPECT_EQ(label.text.rfind(L"CT/102/", 0), 0u);
    const auto hasLabel = [&](int number) {
        return std::count_if(drawer.labels.begin(), drawer.labels.end(),
                             [&](const auto& label) { return label.text == LabelOf(102, number); });
    };
    EXPECT_EQ(hasLabel(10), 2);
    EXPECT_EQ(hasLabel(1), 2);

    drawertest::SaveWhenAsked(target, "cutlines-a-with-b.png");
}

TEST_F(CutLines, ASourceParallelToTheViewDrawsNothing)
{
    ASSERT_TRUE(ShowAAndB());
    const auto parallel = WriteSeries(4, 103, [](int k) {
        SlicePlacement slice = AxialSlice(k);
        slice.position[2] += 0.7;
        return slice;
    });
    ASSERT_EQ(parallel.size(), 4u);
    ASSERT_TRUE(AttachToA({utility::downcast<odm::SeriesBase_C>(parallel.front()->GetSeries())}));
    drawertest::PixelTarget target(kPaneSize, kPaneSize);
    drawer.Paint(target.dc);
    EXPECT_TRUE(drawer.lines.empty());
    EXPECT_TRUE(drawer.labels.empty());
    EXPECT_EQ(target.CountOf(0), kPaneSize * kPaneSize);
}

TEST_F(CutLines, ASourceOfAnotherSeriesWithoutCorrelationDrawsNothing)
{
    ASSERT_TRUE(ShowAAndB());
    a.view->AddCutLineSource(b.series);
    ASSERT_TRUE(drawer.Attach(a.view));
    drawertest::PixelTarget target(kPaneSize, kPaneSize);
    drawer.Paint(target.dc);
    EXPECT_TRUE(drawer.lines.empty());
}

// A style of 4 hides that kind with its labels; the lines beside it are drawn as before.
struct HiddenKind {
    const wchar_t* setting;
    std::vector<int> drawnNumbers; // in painting order
};

TEST_F(CutLines, AHiddenKindTakesItsLabelsAndSuppressesNoNeighbour)
{
    const HiddenKind cases[] = {
        {L"LastCutlinesStyle", {1, 2, 3, 4, 5, 6, 7, 8, 9}},
        {L"FirstCutlinesStyle", {10, 2, 3, 4, 5, 6, 7, 8, 9}},
        {L"CutlinesStyle", {10, 1}},
    };
    ASSERT_TRUE(ShowAAndB());
    ASSERT_TRUE(AttachToA({b.series}));
    for (const HiddenKind& hidden : cases) {
        const IntSettingScope style(hidden.setting, 4);
        drawertest::PixelTarget target(kPaneSize, kPaneSize);
        drawer.Paint(target.dc);
        std::vector<int> drawn;
        for (const RecordingDrawer::Line& line : drawer.lines) {
            // The number of the slice the line belongs to, from its position.
            for (int k = 0; k < 10; ++k)
                if (const auto x = CutXInA(102, k); x && std::fabs(line.a.x - *x) <= 1.0)
                    drawn.push_back(k + 1);
        }
        EXPECT_EQ(drawn, hidden.drawnNumbers) << hidden.setting;
        for (int number = 1; number <= 10; ++number) {
            const bool shown = std::find(drawn.begin(), drawn.end(), number) != drawn.end();
            const bool labelled = std::any_of(drawer.labels.begin(), drawer.labels.end(),
                                              [&](const auto& label) { return label.text == LabelOf(102, number); });
            // A hidden line has no labels; a shown one keeps them where no earlier label covers
            // them, as the first line drawn always does.
            if (!shown) {
                EXPECT_FALSE(labelled) << hidden.setting << " " << number;
            } else if (number == drawn.front()) {
                EXPECT_TRUE(labelled) << hidden.setting << " " << number;
            }
        }
    }
}

TEST_F(CutLines, DenseLinesAreThinnedButFirstAndLastNeverAndLabelsDoNotOverlap)
{
    ASSERT_TRUE(ShowAAndB());
    const auto dense = WriteSeries(16, 104, &DenseSagittalSlice);
    ASSERT_EQ(dense.size(), 16u);
    ASSERT_TRUE(AttachToA({utility::downcast<odm::SeriesBase_C>(dense.front()->GetSeries())}));
    drawertest::PixelTarget target(kPaneSize, kPaneSize);
    drawer.Paint(target.dc);

    ASSERT_GE(drawer.lines.size(), 2u);
    ASSERT_LT(drawer.lines.size(), 16u);
    EXPECT_EQ(drawer.lines[0].colour, kLast);
    EXPECT_NEAR(drawer.lines[0].a.x, *CutXInA(104, 15), 1.0);
    EXPECT_EQ(drawer.lines[1].colour, kFirst);
    EXPECT_NEAR(drawer.lines[1].a.x, *CutXInA(104, 0), 1.0);
    // In the order last, first, then ascending: a line is drawn exactly when no line drawn
    // before it passes within 3 pixels (the lines are vertical: their x tells the distance).
    std::vector<double> order{*CutXInA(104, 15), *CutXInA(104, 0)};
    for (int k = 1; k < 15; ++k)
        order.push_back(*CutXInA(104, k));
    std::vector<long> drawn;
    std::vector<long> expected;
    for (const RecordingDrawer::Line& line : drawer.lines)
        drawn.push_back(line.a.x);
    for (std::size_t i = 0; i < order.size(); ++i) {
        const long x = static_cast<long>(order[i]);
        const bool near =
            std::any_of(expected.begin(), expected.end(), [&](long other) { return std::labs(other - x) < 3; });
        if (i < 2 || !near)
            expected.push_back(x);
    }
    EXPECT_EQ(drawn, expected);
    // The labels of lines so close cover each other: the later ones are left out.
    EXPECT_LT(drawer.labels.size(), 2 * drawer.lines.size());
    for (std::size_t i = 0; i < drawer.labels.size(); ++i)
        for (std::size_t j = 0; j < i; ++j) {
            const RECT& x = drawer.labels[i].box;
            const RECT& y = drawer.labels[j].box;
            const bool overlap = std::max(x.left, y.left) < std::min(x.right, y.right) &&
                                 std::max(x.top, y.top) < std::min(x.bottom, y.bottom);
            EXPECT_FALSE(overlap) << i << " " << j;
        }
}

TEST_F(CutLines, TwoSourcesAreThinnedIndependently)
{
    ASSERT_TRUE(ShowAAndB());
    const auto first = WriteSeries(16, 104, &DenseSagittalSlice);
    const auto second = WriteSeries(16, 105, &DenseSagittalSlice);
    ASSERT_EQ(first.size(), 16u);
    ASSERT_EQ(second.size(), 16u);
    const auto firstSeries = utility::downcast<odm::SeriesBase_C>(first.front()->GetSeries());
    ASSERT_TRUE(AttachToA({firstSeries}));
    drawertest::PixelTarget alone(kPaneSize, kPaneSize);
    drawer.Paint(alone.dc);
    const std::vector<RecordingDrawer::Line> linesAlone = drawer.lines;
    ASSERT_FALSE(linesAlone.empty());

    const auto secondSeries = utility::downcast<odm::SeriesBase_C>(second.front()->GetSeries());
    RegisterIdentity(secondSeries, a.series);
    a.view->AddCutLineSource(secondSeries);
    drawertest::PixelTarget both(kPaneSize, kPaneSize);
    drawer.Paint(both.dc);
    // The second source, on the very same planes, draws all the lines the first draws alone.
    ASSERT_EQ(drawer.lines.size(), 2 * linesAlone.size());
    for (std::size_t i = 0; i < linesAlone.size(); ++i) {
        EXPECT_EQ(drawer.lines[i].a.x, linesAlone[i].a.x);
        EXPECT_EQ(drawer.lines[linesAlone.size() + i].a.x, linesAlone[i].a.x);
    }
}

}
}
