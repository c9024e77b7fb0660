// The cut lines of B's sagittal slices over A's axial view: where they lie (worked out from the
// files), their kinds and colours, their labels and shadows, the numbers of unnumbered images,
// the thinning of dense stacks, hidden kinds and sources that draw nothing.
#include "tests/views/drawers/cutlines/CutLinesScene.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>
#include <utility>

namespace cutlinestest {
namespace {

using CutLines = CutLinesScene;
using crossreferencetest::SlicePlacement;

std::wstring LabelOf(int seriesNumber, int number)
{
    return L"CT/" + std::to_wstring(seriesNumber) + L"/" + std::to_wstring(number);
}

// Dense sagittal slices 0.5 mm apart: about 2.3 pixels in the 400-pixel views, where A's image
// of 128 pixels of 0.661468 mm (84.7 mm) is shown about 396 pixels wide.
SlicePlacement DenseSagittalSlice(int k)
{
    return {{-140.0 + 0.5 * k, -179.035797, -30.0}, {0, 1, 0}, {0, 0, -1}};
}

constexpr COLORREF kGreyFilm = RGB(128, 128, 128);

// The labels of the drawn lines as the rules place them, in painting order: at A, then at B, each
// beside its end and off the line by the steeper axis, a label covering an earlier one left out.
std::vector<RecordingDrawer::Label> ExpectedLabels(RecordingDrawer& drawer, CDC& dc,
                                                   const std::vector<std::wstring>& texts,
                                                   const std::vector<COLORREF>& colours)
{
    std::vector<RecordingDrawer::Label> expected;
    for (std::size_t i = 0; i < drawer.lines.size(); ++i) {
        const RecordingDrawer::Line& line = drawer.lines[i];
        const SIZE size = drawer.MeasureLabel(dc, texts[i]);
        for (const auto& [at, other] : {std::pair{line.a, line.b}, std::pair{line.b, line.a}}) {
            RECT box{at.x, at.y, at.x + size.cx, at.y + size.cy};
            LONG dx = 0;
            LONG dy = 0;
            const LONG across = std::labs(other.x - at.x);
            const LONG down = std::labs(other.y - at.y);
            if (down > across) {
                dx = 1 - size.cx / 2;
                dy = other.y > at.y ? 2 - size.cy : size.cy / 2 - 2;
            } else if (across > down) {
                dx = other.x > at.x ? -size.cx - 1 : 3;
                dy = 1 - size.cy / 2;
            }
            box = {box.left + dx, box.top + dy, box.right + dx, box.bottom + dy};
            const bool covered = std::any_of(expected.begin(), expected.end(), [&](const auto& earlier) {
                const RECT& e = earlier.box;
                return std::max(e.left, box.left) < std::min(e.right, box.right) &&
                       std::max(e.top, box.top) < std::min(e.bottom, box.bottom);
            });
            if (!covered)
                expected.push_back({box, texts[i], colours[i]});
        }
    }
    return expected;
}

void ExpectSameLabels(const std::vector<RecordingDrawer::Label>& actual,
                      const std::vector<RecordingDrawer::Label>& expected)
{
    ASSERT_EQ(actual.size(), expected.size());
    for (std::size_t i = 0; i < actual.size(); ++i) {
        SCOPED_TRACE(testing::Message() << "label " << i);
        EXPECT_EQ(actual[i].text, expected[i].text);
        EXPECT_EQ(actual[i].colour, expected[i].colour);
        EXPECT_EQ(actual[i].box.left, expected[i].box.left);
        EXPECT_EQ(actual[i].box.top, expected[i].box.top);
        EXPECT_EQ(actual[i].box.right, expected[i].box.right);
        EXPECT_EQ(actual[i].box.bottom, expected[i].box.bottom);
    }
}

// The painted lines as the numbers of their slices (k + 1) of the series, found by their x.
std::vector<int> DrawnSlices(const RecordingDrawer& drawer, int seriesNumber, int count,
                             const std::function<std::optional<double>(int, int)>& cutX)
{
    std::vector<int> drawn;
    for (const RecordingDrawer::Line& line : drawer.lines)
        for (int k = 0; k < count; ++k)
            if (const auto x = cutX(seriesNumber, k); x && std::fabs(line.a.x - *x) <= 1.0)
                drawn.push_back(k + 1);
    return drawn;
}

TEST_F(CutLines, BsSlicesCutAAlongVerticalLinesInTheirKindsWithTheirLabels)
{
    ASSERT_TRUE(ShowAAndB());
    ASSERT_TRUE(AttachToA({b.series}));
    drawertest::PixelTarget target(kPaneSize, kPaneSize);
    target.dc.FillSolidRect(0, 0, kPaneSize, kPaneSize, kGreyFilm);
    drawer.Paint(target.dc);

    ASSERT_EQ(drawer.lines.size(), 10u);
    // Largest number first as "last", the smallest next as "first", the rest ascending.
    const std::vector<int> order{9, 0, 1, 2, 3, 4, 5, 6, 7, 8};
    std::vector<std::wstring> texts;
    std::vector<COLORREF> colours;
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
        texts.push_back(LabelOf(102, k + 1));
        colours.push_back(colour);
    }
    // Lines 23 pixels apart with labels wider than that: roughly every other line keeps its
    // labels, each in its line's colour.
    const auto expected = ExpectedLabels(drawer, target.dc, texts, colours);
    EXPECT_LT(expected.size(), 2 * drawer.lines.size());
    EXPECT_GT(expected.size(), 4u);
    ExpectSameLabels(drawer.labels, expected);

    // On the film the line's shadow shows black one pixel right and down.
    const RecordingDrawer::Line& last = drawer.lines.front();
    const int middle = (last.a.y + last.b.y) / 2;
    EXPECT_EQ(target.At(last.a.x, middle), drawertest::PixelOf(kLast));
    EXPECT_EQ(target.At(last.a.x + 1, middle + 1), 0u);
    drawertest::SaveWhenAsked(target, "cutlines-a-with-b.png");
}

// A label is drawn over its dark shadow, one pixel right and down: with A's image at half its
// size the lines end inside the view, and so do their labels (the first, "last"'s, in blue).
TEST_F(CutLines, ALabelIsDrawnOverADarkShadow)
{
    ASSERT_TRUE(ShowAAndB());
    ASSERT_TRUE(AttachToA({b.series}));
    a.view->SetZoom(a.view->GetZoom() / 2);
    drawertest::PixelTarget target(kPaneSize, kPaneSize);
    target.dc.FillSolidRect(0, 0, kPaneSize, kPaneSize, kGreyFilm);
    drawer.Paint(target.dc);
    ASSERT_FALSE(drawer.labels.empty());
    const RecordingDrawer::Label& label = drawer.labels.front();
    ASSERT_GE(label.box.left, 0);
    ASSERT_GE(label.box.top, 0);
    ASSERT_LT(label.box.right + 1, kPaneSize);
    ASSERT_LT(label.box.bottom + 1, kPaneSize);
    // Away from the lines (whose own shadows are black) only the label's shadow is dark: the
    // text itself is blue over the grey film, its edges blended with the film.
    const auto dark = [](std::uint32_t pixel) {
        return (pixel & 0xFF) < 64 && ((pixel >> 8) & 0xFF) < 64 && ((pixel >> 16) & 0xFF) < 64;
    };
    const auto nearALine = [&](int x) {
        return std::any_of(drawer.lines.begin(), drawer.lines.end(),
                           [&](const auto& line) { return std::abs(x - line.a.x) <= 2; });
    };
    int shadow = 0;
    for (int y = label.box.top + 1; y <= label.box.bottom; ++y)
        for (int x = label.box.left + 1; x <= label.box.right; ++x)
            if (!nearALine(x) && dark(target.At(x, y)))
                ++shadow;
    EXPECT_GT(shadow, 0);
}

// B's slice 0 and, as slice 1, an image whose plane meets A's plane through two of its opposite
// corners: its rows tilt up as much as its columns tilt down, from a first corner in A's plane.
SlicePlacement SagittalThenDiagonal(int k)
{
    if (k == 0)
        return {{-140.0, -179.035797, -30.0}, {0, 1, 0}, {0, 0, -1}};
    const double e = std::sqrt(1.0 - 0.36 - 0.2025);
    return {{-150.0, -170.0, -75.699997}, {0.8, 0, 0.6}, {0.45, e, -0.6}};
}

TEST_F(CutLines, SourcesThatDrawNothing)
{
    struct Case {
        const char* name;
        std::function<SlicePlacement(int)> place;
        bool registered;
    };
    const Case cases[] = {
        {"a source parallel to the view",
         [](int k) {
             SlicePlacement slice = AxialSlice(k);
             slice.position[2] += 0.7;
             return slice;
         },
         true},
        {"another series without correlation", &SagittalSlice, false},
        {"an image met by the view plane at four edges", &SagittalThenDiagonal, true},
    };
    ASSERT_TRUE(ShowAAndB());
    int seriesNumber = 110;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto images = WriteSeries(2, ++seriesNumber, c.place);
        ASSERT_EQ(images.size(), 2u);
        const auto source = utility::downcast<odm::SeriesBase_C>(images.front()->GetSeries());
        if (c.registered)
            RegisterIdentity(source, a.series);
        while (a.view->GetCutLineSourceCount() > 0)
            a.view->RemoveCutLineSourceAt(0);
        a.view->AddCutLineSource(source);
        if (drawer.GetView() == nullptr) {
            ASSERT_TRUE(drawer.Attach(a.view));
        }
        drawertest::PixelTarget target(kPaneSize, kPaneSize);
        drawer.Paint(target.dc);
        EXPECT_TRUE(drawer.lines.empty());
        EXPECT_TRUE(drawer.labels.empty());
        EXPECT_EQ(target.CountOf(0), kPaneSize * kPaneSize);
    }
}

// A style of 4 hides that kind with its labels; the lines beside it are drawn as before, also in
// a dense stack where a hidden line would have thinned its neighbours.
TEST_F(CutLines, AHiddenKindTakesItsLabelsAndSuppressesNoNeighbour)
{
    struct Case {
        int seriesNumber;
        const wchar_t* setting;
        std::vector<int> drawnSlices; // in painting order
    };
    const Case cases[] = {
        {102, L"LastCutlinesStyle", {1, 2, 3, 4, 5, 6, 7, 8, 9}},
        {102, L"FirstCutlinesStyle", {10, 2, 3, 4, 5, 6, 7, 8, 9}},
        {102, L"CutlinesStyle", {10, 1}},
        // 16 slices 2.3 pixels apart, their x truncated: 86, 89, 91, 93, 96, 98, 100, 103, 105,
        // 107, 110, 112, 114, 117, 119, 121 (all shown: 16, 1, 2, 4, 5, 7, 8, 10, 11, 13, 14).
        {104, L"LastCutlinesStyle", {1, 2, 4, 5, 7, 8, 10, 11, 13, 14}},
        {104, L"FirstCutlinesStyle", {16, 2, 4, 5, 7, 8, 10, 11, 13, 14}},
        {104, L"CutlinesStyle", {16, 1}},
        // Six slices whose first two and last two lie 2 pixels apart, at x 86, 88, 93, 99, 104,
        // 106 (all shown: 6, 1, 3, 4): a hidden end line leaves its neighbour in.
        {103, L"LastCutlinesStyle", {1, 3, 4, 5}},
        {103, L"FirstCutlinesStyle", {6, 2, 3, 4}},
        {103, L"CutlinesStyle", {6, 1}},
    };
    ASSERT_TRUE(ShowAAndB());
    const auto dense = WriteSeries(16, 104, &DenseSagittalSlice);
    ASSERT_EQ(dense.size(), 16u);
    const auto crowded = WriteSeries(6, 103, [](int k) {
        const double offsets[] = {0, 0.4, 1.5, 2.6, 3.7, 4.1};
        SlicePlacement slice = DenseSagittalSlice(0);
        slice.position[0] += offsets[k];
        return slice;
    });
    ASSERT_EQ(crowded.size(), 6u);
    const std::map<int, std::pair<crossreferencetest::SeriesPtr, int>> sources{
        {102, {b.series, 10}},
        {103, {utility::downcast<odm::SeriesBase_C>(crowded.front()->GetSeries()), 6}},
        {104, {utility::downcast<odm::SeriesBase_C>(dense.front()->GetSeries()), 16}},
    };
    ASSERT_TRUE(drawer.Attach(a.view));
    for (const auto& [number, source] : sources)
        RegisterIdentity(source.first, a.series);
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.seriesNumber << " " << c.setting);
        while (a.view->GetCutLineSourceCount() > 0)
            a.view->RemoveCutLineSourceAt(0);
        const auto& [source, count] = sources.at(c.seriesNumber);
        a.view->AddCutLineSource(source);
        const IntSettingScope style(c.setting, 4);
        drawertest::PixelTarget target(kPaneSize, kPaneSize);
        drawer.Paint(target.dc);
        const std::vector<int> drawn =
            DrawnSlices(drawer, c.seriesNumber, count, [this](int series, int k) { return CutXInA(series, k); });
        EXPECT_EQ(drawn, c.drawnSlices);
        for (int number = 1; number <= count; ++number) {
            const bool shown = std::find(drawn.begin(), drawn.end(), number) != drawn.end();
            const bool labelled = std::any_of(drawer.labels.begin(), drawer.labels.end(), [&](const auto& label) {
                return label.text == LabelOf(c.seriesNumber, number);
            });
            // A hidden line has no labels; a shown one keeps them where no earlier label covers
            // them, as the first line drawn always does.
            if (!shown) {
                EXPECT_FALSE(labelled) << number;
            } else if (number == drawn.front()) {
                EXPECT_TRUE(labelled) << number;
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

    // Last (16) and first (1), then ascending, each drawn unless a drawn line's end lies under 3
    // pixels away (x truncated as in the hidden-kind table: 89 is 3 from 86, 91 is 2 from 89).
    const std::vector<int> expected{16, 1, 2, 4, 5, 7, 8, 10, 11, 13, 14};
    EXPECT_EQ(DrawnSlices(drawer, 104, 16, [this](int series, int k) { return CutXInA(series, k); }), expected);
    ASSERT_GE(drawer.lines.size(), 2u);
    EXPECT_EQ(drawer.lines[0].colour, kLast);
    EXPECT_EQ(drawer.lines[1].colour, kFirst);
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

// Two slices 0.4 mm apart (x 86 and 88, 2 pixels; 0.5 mm would give 86 and 89, just not
// closer than 3): "last" and "first" are never thinned, whatever their numbers. Images without numbers are numbered by their serials plus one, shown after "#", which
// need not follow the list's order.
TEST_F(CutLines, TwoCloseSlicesAreBothDrawnAsLastAndFirst)
{
    struct Case {
        const char* name;
        int seriesNumber;
        bool numbered;
        std::int32_t ordering; // of the series' image list
    };
    constexpr std::int32_t kAscending = odm::SeriesBase_C::kOrderInstance;
    constexpr std::int32_t kDescending = odm::SeriesBase_C::kOrderInstance + 1;
    const Case cases[] = {
        {"numbered", 106, true, kAscending},
        {"numbered, listed the other way", 107, true, kDescending},
        {"unnumbered", 108, false, kAscending},
        {"unnumbered, listed against the serials", 109, false, kDescending},
    };
    ASSERT_TRUE(ShowAAndB());
    ASSERT_TRUE(drawer.Attach(a.view));
    // One of the unnumbered rows must have its serials against the list's order, or the place in
    // the list would give the same numbers' order.
    bool serialsAgainstTheList = false;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto images = WriteSeries(
            2, c.seriesNumber,
            [](int k) {
                SlicePlacement slice = DenseSagittalSlice(0);
                slice.position[0] += 0.4 * k;
                return slice;
            },
            c.numbered);
        ASSERT_EQ(images.size(), 2u);
        const auto source = utility::downcast<odm::SeriesBase_C>(images.front()->GetSeries());
        source->SetOrdering(c.ordering);
        RegisterIdentity(source, a.series);
        while (a.view->GetCutLineSourceCount() > 0)
            a.view->RemoveCutLineSourceAt(0);
        a.view->AddCutLineSource(source);
        const auto list = source->GetImageList();
        ASSERT_TRUE(list);
        ASSERT_EQ(list->size(), 2u);
        struct Expected {
            int number;
            std::optional<double> x;
        };
        std::vector<Expected> byNumber;
        for (int k = 0; k < 2; ++k) {
            const int number = c.numbered ? k + 1 : odm::Image::GetSerial(images[static_cast<std::size_t>(k)]) + 1;
            byNumber.push_back({number, CutXInA(c.seriesNumber, k)});
            ASSERT_TRUE(byNumber.back().x);
        }
        if (!c.numbered && odm::Image::GetSerial(list->GetAt(0)) > odm::Image::GetSerial(list->GetAt(1)))
            serialsAgainstTheList = true;
        std::sort(byNumber.begin(), byNumber.end(), [](auto& x, auto& y) { return x.number > y.number; });
        drawertest::PixelTarget target(kPaneSize, kPaneSize);
        drawer.Paint(target.dc);
        ASSERT_EQ(drawer.lines.size(), 2u);
        const COLORREF colours[] = {kLast, kFirst};
        for (std::size_t i = 0; i < 2; ++i) {
            EXPECT_EQ(drawer.lines[i].colour, colours[i]) << i;
            EXPECT_NEAR(drawer.lines[i].a.x, *byNumber[i].x, 1.0) << i;
        }
        const std::wstring prefix = L"CT/" + std::to_wstring(c.seriesNumber) + (c.numbered ? L"/" : L"/#");
        const auto expected =
            ExpectedLabels(drawer, target.dc,
                           {prefix + std::to_wstring(byNumber[0].number), prefix + std::to_wstring(byNumber[1].number)},
                           {kLast, kFirst});
        ExpectSameLabels(drawer.labels, expected);
    }
    EXPECT_TRUE(serialsAgainstTheList);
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
