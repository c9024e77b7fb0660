// Where a pane puts its cells and their views: the cell rectangles of the regular and the strip
// grids worked by hand, the frame metrics of the settings and the image scale, the magnifying
// glass's thin frame, the view windows placed inside their frames, the cine held while the views
// move, and the views of some modes drawn again.
#include "frames/neighbours/ViewTypes.h"
#include "platform/mfc/core/CWnd.h"
#include "tests/ImageScaleScope.h"
#include "tests/workspace/WindowCellViews.h"
#include "workspace/panes/CMultipleViewPane.h"
#include "workspace/segments/ISegmentView.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

using frames::ToKind;
using frames::ViewType;

namespace panecellrecttest {

using workspacetest::PaneHost;
using workspacetest::PaneIntSettingScope;
using workspacetest::WindowCellView;

// Edges in the order left, top, right, bottom, with right and bottom exclusive as usual for
// `RECT`. Comparing text makes a failed check print both rectangles readably.
std::string CellRectText(const RECT& r)
{
    return "(" + std::to_string(r.left) + ", " + std::to_string(r.top) + ", " + std::to_string(r.right) + ", " +
           std::to_string(r.bottom) + ")";
}

std::string CellRectOf(const CMultipleViewPane& pane, std::int32_t column, std::int32_t row, std::int32_t columnSpan,
                       std::int32_t rowSpan, std::int32_t columns, std::int32_t rows, std::int32_t gridType)
{
    // Starts as a rectangle that no case expects, so "(0, 0, 0, 0)" proves that `GetCellRect`
    // wrote an empty rectangle and did not just leave its output alone.
    RECT out{1, 1, 1, 1};
    pane.GetCellRect(out, column, row, columnSpan, rowSpan, columns, rows, gridType);
    return CellRectText(out);
}

// The view window's rectangle in the pane's client coordinates (the pane sits at the origin of
// the host, which sits at the origin of the screen).
std::string ViewRectOf(const ISegmentView* view)
{
    RECT r{};
    view->GetWnd()->GetWindowRect(&r);
    return CellRectText(r);
}

// The spacing is taken once at the left and once at the top, and the rest is divided among the
// cells. What does not divide evenly goes out one pixel at a time, beginning with the first cell.
TEST(PaneCellRect, RegularCellsShareTheRemainderPixelsFromTheFirstOn)
{
    const PaneIntSettingScope spacing(L"WindowFrameSpaceWidth", 2);
    struct Case {
        int width, height;
        std::int32_t column, row, columnSpan, rowSpan, columns, rows;
        const char* expected;
    };
    // Width 302 less spacing 2 leaves 300, so three columns get 100 each. Width 303 leaves 301:
    // the first column runs from 2 to 103 and the others keep 100. Height 101 leaves 99 for two
    // rows, split 50 and 49. A span of two columns covers 2 to 202. Zero columns or zero rows give
    // an empty rectangle, so nothing is divided by zero.
    const Case cases[] = {
        {302, 100, 0, 0, 1, 1, 3, 1, "(2, 2, 102, 100)"},   {302, 100, 1, 0, 1, 1, 3, 1, "(102, 2, 202, 100)"},
        {302, 100, 2, 0, 1, 1, 3, 1, "(202, 2, 302, 100)"}, {303, 100, 0, 0, 1, 1, 3, 1, "(2, 2, 103, 100)"},
        {303, 100, 1, 0, 1, 1, 3, 1, "(103, 2, 203, 100)"}, {303, 100, 2, 0, 1, 1, 3, 1, "(203, 2, 303, 100)"},
        {302, 101, 0, 0, 1, 1, 1, 2, "(2, 2, 302, 52)"},    {302, 101, 0, 1, 1, 1, 1, 2, "(2, 52, 302, 101)"},
        {302, 100, 0, 0, 2, 1, 3, 1, "(2, 2, 202, 100)"},   {302, 100, 1, 0, 1, 1, 0, 1, "(0, 0, 0, 0)"},
        {302, 100, 0, 0, 1, 1, 3, 0, "(0, 0, 0, 0)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.width << " x " << c.height << " cell " << c.column << ", " << c.row
                                        << " of " << c.columns << " x " << c.rows);
        PaneHost host;
        CMultipleViewPane* pane = host.MakePane(0, 0, c.width, c.height);
        ASSERT_NE(pane, nullptr);
        EXPECT_EQ(
            CellRectOf(*pane, c.column, c.row, c.columnSpan, c.rowSpan, c.columns, c.rows, CMultipleViewPane::REGULAR),
            c.expected);
    }
}

// Cell 0 is the large one in each strip grid, and the remaining cells share the strip on the side
// that the type names. Four columns therefore mean one large cell and three small ones.
TEST(PaneCellRect, StripGridsPutOneLargeCellBesideAStripOfSmallOnes)
{
    struct Case {
        const char* name;
        int width, height, spacing;
        std::int32_t gridType;
        std::vector<const char*> expected; // cells 0 to 3 of four columns
    };
    // A side strip is as wide as one small cell is high, which makes the cells square: 300 / 3 =
    // 100, leaving 100 to 400 for the large cell. It may take at most half the width: at 150 by
    // 600 the square would be 200 wide, so the strip stops at 75. Spacing 2 shifts the whole
    // layout by 2 and divides what is left, 400 by 300. Top and bottom strips work the same way
    // with width and height exchanged.
    const Case cases[] = {
        {"left, strip as wide as a third of the height",
         400,
         300,
         0,
         CMultipleViewPane::LEFT_VIEWS,
         {"(100, 0, 400, 300)", "(0, 0, 100, 100)", "(0, 100, 100, 200)", "(0, 200, 100, 300)"}},
        {"left, strip half the width",
         150,
         600,
         0,
         CMultipleViewPane::LEFT_VIEWS,
         {"(75, 0, 150, 600)", "(0, 0, 75, 200)", "(0, 200, 75, 400)", "(0, 400, 75, 600)"}},
        {"left with spacing 2",
         402,
         302,
         2,
         CMultipleViewPane::LEFT_VIEWS,
         {"(102, 2, 402, 302)", "(2, 2, 102, 102)", "(2, 102, 102, 202)", "(2, 202, 102, 302)"}},
        {"right",
         400,
         300,
         0,
         CMultipleViewPane::RIGHT_VIEWS,
         {"(0, 0, 300, 300)", "(300, 0, 400, 100)", "(300, 100, 400, 200)", "(300, 200, 400, 300)"}},
        {"top",
         300,
         400,
         0,
         CMultipleViewPane::TOP_VIEWS,
         {"(0, 100, 300, 400)", "(0, 0, 100, 100)", "(100, 0, 200, 100)", "(200, 0, 300, 100)"}},
        {"bottom",
         300,
         400,
         0,
         CMultipleViewPane::BOTTOM_VIEWS,
         {"(0, 0, 300, 300)", "(0, 300, 100, 400)", "(100, 300, 200, 400)", "(200, 300, 300, 400)"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const PaneIntSettingScope spacing(L"WindowFrameSpaceWidth", c.spacing);
        PaneHost host;
        CMultipleViewPane* pane = host.MakePane(0, 0, c.width, c.height);
        ASSERT_NE(pane, nullptr);
        for (std::int32_t column = 0; column < 4; ++column) {
            SCOPED_TRACE(column);
            // The column alone picks the cell, even where the strip stacks its cells vertically;
            // row stays 0 and rows 1.
            EXPECT_EQ(CellRectOf(*pane, column, 0, 1, 1, 4, 1, c.gridType),
                      c.expected[static_cast<std::size_t>(column)]);
        }
    }
}

// The cell and the 2 by 2 grid are valid here, so the empty rectangle comes from the type alone,
// whether it is too large or negative.
TEST(PaneCellRect, AnUnknownGridTypeHasNoCells)
{
    PaneHost host;
    CMultipleViewPane* pane = host.MakePane(0, 0, 300, 300);
    ASSERT_NE(pane, nullptr);
    EXPECT_EQ(CellRectOf(*pane, 0, 0, 1, 1, 2, 2, 5), "(0, 0, 0, 0)");
    EXPECT_EQ(CellRectOf(*pane, 0, 0, 1, 1, 2, 2, -1), "(0, 0, 0, 0)");
}

// Each field begins at -1, which no case expects, so an output that `GetFrameMetrics` fails to
// write shows up as a mismatch. The braces in the cases follow this order: gap, total, then the
// six frame widths.
struct PaneMetrics {
    std::int32_t gap = -1, total = -1, normal = -1, selected = -1, pinned = -1, section = -1, crop = -1, qa = -1;
    bool operator==(const PaneMetrics&) const = default;
};

// Lets GoogleTest print the named values on a failure instead of the raw bytes of the struct.
std::ostream& operator<<(std::ostream& out, const PaneMetrics& m)
{
    return out << "gap " << m.gap << " total " << m.total << " widths " << m.normal << " " << m.selected << " "
               << m.pinned << " " << m.section << " " << m.crop << " " << m.qa;
}

PaneMetrics MetricsOf(const CMultipleViewPane& pane)
{
    PaneMetrics m;
    pane.GetFrameMetrics(m.gap, &m.total, &m.normal, &m.selected, &m.pinned, &m.section, &m.crop, &m.qa);
    return m;
}

// The total is the largest of the six frame widths and the section line widths. With the defaults
// the frames are 1 but the total is 2, because of the line widths.
TEST(PaneFrameMetrics, TheWidthsAreScaledByTheImageScaleAndTheLineWidthsAreNot)
{
    struct Case {
        const char* name;
        double scale;
        const wchar_t* setting;
        int value;
        PaneMetrics expected;
    };
    // Scaling applies to the frame widths only and drops the fraction: a pinned width of 3 at
    // scale 1.5 is 4.5 and becomes 4, while a width of 1 stays 1. A line width of 5 at scale 2
    // still gives a total of 5, not 10, and a spacing of 3 stays 3. Scale 0.5 gives the same
    // result as scale 1.
    const Case cases[] = {
        {"defaults", 1.0, nullptr, 0, {0, 2, 1, 1, 1, 1, 1, 1}},
        {"scale 2", 2.0, nullptr, 0, {0, 2, 2, 2, 2, 2, 2, 2}},
        {"scale 3", 3.0, nullptr, 0, {0, 3, 3, 3, 3, 3, 3, 3}},
        {"scale below 1 counts as 1", 0.5, nullptr, 0, {0, 2, 1, 1, 1, 1, 1, 1}},
        {"spacing is never scaled", 2.0, L"WindowFrameSpaceWidth", 3, {3, 2, 2, 2, 2, 2, 2, 2}},
        {"a wide normal frame", 1.0, L"WindowFrameWidth", 4, {0, 4, 4, 1, 1, 1, 1, 1}},
        {"scaled widths truncate", 1.5, L"PinnedWindowFrameWidth", 3, {0, 4, 1, 1, 4, 1, 1, 1}},
        {"a wide quantitative-analysis frame", 1.0, L"FrameQAWidth", 5, {0, 5, 1, 1, 1, 1, 1, 5}},
        {"a line width above the frames", 2.0, L"FrameMPRWidth_B", 5, {0, 5, 2, 2, 2, 2, 2, 2}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const qvtest::ImageScaleScope scale(c.scale);
        // Filled only for cases that name a setting, and ended with each round so that no value
        // reaches the next case.
        std::optional<PaneIntSettingScope> setting;
        if (c.setting != nullptr)
            setting.emplace(c.setting, c.value);
        // The pane has no window here, so the metrics have to be available before one is created.
        const CMultipleViewPane pane(0, 0);
        EXPECT_EQ(MetricsOf(pane), c.expected);
        std::int32_t gapOnly = -1;
        // Only the gap is passed by reference; the other outputs are pointers, and a caller may
        // give null for those it does not want.
        pane.GetFrameMetrics(gapOnly, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr);
        EXPECT_EQ(gapOnly, c.expected.gap);
    }
}

// A view window whose magnifying glass is a pane of the test's choice.
class PaneMagnifierHostView : public CWnd, public ISegmentView {
public:
    ISegmentPane* GetPane() const override { return nullptr; }
    PinState GetPinState() const override { return PinState::NotPinned; }
    bool IsSelectedInPane() const override { return false; }
    std::int32_t GetViewKind() const override { return ToKind(ViewType::Image); }
    ISegmentView* GetHostView() const override { return nullptr; }
    bool IsEmpty() const override { return true; }
    bool HasWindow() const override { return m_hWnd != nullptr; }
    bool IsVisible() const override { return m_hWnd != nullptr && IsWindowVisible(); }
    void Invalidate(BOOL) override {}
    CSegment* GetSegment() const override { return nullptr; }
    const ISegmentPane* GetMagnifierPane() const override { return magnifier; }

    // Not owned. It is null until the test names a pane, so at first no pane counts as this view's
    // magnifying glass.
    const ISegmentPane* magnifier = nullptr;
};

// Being a child window of the view is not enough to count as its glass. Until the view names this
// pane it has the ordinary metrics, spacing 3 and total 2. Afterwards the spacing is 0 and the
// total 1, so the section line widths no longer count either.
TEST(PaneFrameMetrics, TheMagnifyingGlassOfItsViewHasAThinFrameAndNoSpacing)
{
    const PaneIntSettingScope spacing(L"WindowFrameSpaceWidth", 3);
    PaneMagnifierHostView view;
    CMultipleViewPane glass(0, 0);
    PaneHost host;
    ASSERT_TRUE(view.Create(nullptr, L"", WS_CHILD | WS_VISIBLE, RECT{0, 0, 200, 200}, &host.window, 7));
    ASSERT_TRUE(glass.Create(nullptr, L"", WS_CHILD | WS_VISIBLE, RECT{10, 10, 110, 110}, &view, 1));
    EXPECT_EQ(MetricsOf(glass), (PaneMetrics{3, 2, 1, 1, 1, 1, 1, 1})) << "the view's glass is another pane";
    view.magnifier = &glass;
    EXPECT_EQ(MetricsOf(glass), (PaneMetrics{0, 1, 1, 1, 1, 1, 1, 1}));
    // Takes the windows of `view` and `glass` down with their parent, so neither object still has
    // a window when its destructor runs.
    host.window.DestroyWindow();
}

// A pane of 302 by 100 with three cells in one row, each 100 wide at spacing 2, and recording
// views in them. Cell n holds the view that the journal calls n + 1.
class PanePlacement : public ::testing::Test {
protected:
    void SetUp() override
    {
        host.UseCellViewServices();
        pane = host.MakePane(0, 0, 302, 100);
        ASSERT_NE(pane, nullptr);
        ASSERT_TRUE(pane->SetGrid(3, 1));
    }

    // Null when the cell has no view or one that does not record, so tests may use it directly
    // only for cells of the recording grid.
    WindowCellView* ViewAt(std::int32_t cell) const { return dynamic_cast<WindowCellView*>(pane->GetView(cell)); }

    // Declared before `host`, so the spacing is already set when the pane is laid out and outlasts
    // the host.
    PaneIntSettingScope spacing{L"WindowFrameSpaceWidth", 2};
    PaneHost host;
    CMultipleViewPane* pane = nullptr;
};

TEST_F(PanePlacement, EachViewSitsInsideItsFrameShortOfTheSpacing)
{
    // Spacing 2 and the widest frame 2 (the section line widths): 100-pixel cells from x = 2.
    EXPECT_EQ(ViewRectOf(pane->GetView(0)), "(4, 4, 98, 96)");
    // The second cell is (102, 2, 202, 100). The frame takes 2 from each side, and the right and
    // bottom give up another 2 for the spacing: 102 + 2 = 104, 202 - 4 = 198 and 100 - 4 = 96.
    EXPECT_EQ(ViewRectOf(pane->GetView(1)), "(104, 4, 198, 96)");
    EXPECT_EQ(ViewRectOf(pane->GetView(2)), "(204, 4, 298, 96)");
    for (std::int32_t cell = 0; cell < 3; ++cell)
        EXPECT_TRUE(pane->GetView(cell)->IsVisible());

    // At 303 wide the cells start at 2, 103 and 203. The first view grows to end at 99, and the
    // others keep their size but move one pixel to the right.
    pane->MoveWindow(0, 0, 303, 100, FALSE);
    pane->RedrawView(-1, false);
    EXPECT_EQ(ViewRectOf(pane->GetView(0)), "(4, 4, 99, 96)") << "the first cell takes the extra pixel";
    EXPECT_EQ(ViewRectOf(pane->GetView(2)), "(205, 4, 299, 96)");

    pane->GetView(1)->GetWnd()->ShowWindow(SW_HIDE);
    pane->PlaceView(1, true);
    EXPECT_TRUE(pane->GetView(1)->IsVisible()) << "placing shows a hidden view";
    EXPECT_EQ(ViewRectOf(pane->GetView(1)), "(105, 4, 199, 96)");
}

// At 8 by 5 each cell is only 2 wide and 3 high, less than the 6 that frame and spacing take in
// each direction. The view's size must stop at zero instead of turning negative; where the empty
// window sits is not checked.
TEST_F(PanePlacement, TooSmallACellLeavesItsViewWithoutArea)
{
    pane->MoveWindow(0, 0, 8, 5, FALSE);
    pane->RedrawViews(false);
    RECT r{};
    pane->GetView(0)->GetWnd()->GetWindowRect(&r);
    EXPECT_EQ(r.right - r.left, 0);
    EXPECT_EQ(r.bottom - r.top, 0);
}

// Only the view with both flags set is suspended and resumed. View 2 merely plays and view 3
// merely runs, so neither is touched. The resume comes after the suspend, which keeps the pair
// balanced.
TEST_F(PanePlacement, PlayingAndRunningCineIsHeldWhileTheViewsMove)
{
    ViewAt(0)->cinePlaying = true;
    ViewAt(0)->cineRunning = true;
    ViewAt(1)->cinePlaying = true;
    ViewAt(2)->cineRunning = true;
    host.journal.calls.clear();
    pane->RedrawViews(true);
    EXPECT_EQ(host.journal.calls, (std::vector<std::string>{"suspend cine 1", "resume cine 1"}));
}

// The kinds are changed after the grid was built, so the pane has to ask each view for its kind at
// the time of the call.
TEST_F(PanePlacement, OnlyTheViewsWhoseModeLiesWithinTheMaskAreDrawnAgain)
{
    ViewAt(0)->kind = ToKind(ViewType::Image);
    ViewAt(1)->kind = ToKind(ViewType::Section);
    ViewAt(2)->kind = ToKind(ViewType::Analysis);
    struct Case {
        std::uint32_t mask;
        std::vector<std::string> expected;
    };
    // Going from 0xB to 0x1F adds the bits 0x4 and 0x10, which brings in the section view. The
    // analysis view comes in only with 0xFFFF. Mask 0 matches no view at all, so it does not mean
    // "all".
    const Case cases[] = {
        {0xB, {"invalidate 1"}},
        {0x1F, {"invalidate 1", "invalidate 2"}},
        {0x400, {}},
        {0, {}},
        {0xFFFF, {"invalidate 1", "invalidate 2", "invalidate 3"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << std::hex << c.mask);
        host.journal.calls.clear();
        pane->RedrawViewsOfMode(c.mask);
        EXPECT_EQ(host.journal.calls, c.expected);
    }
}

// Cells count from 0 and journal numbers from 1, so redrawing cell 1 must leave the single entry
// for view 2.
TEST_F(PanePlacement, RedrawingOneViewPlacesAndInvalidatesItAlone)
{
    host.journal.calls.clear();
    pane->RedrawView(1, false);
    EXPECT_EQ(host.journal.calls, (std::vector<std::string>{"invalidate 2"}));
    host.journal.calls.clear();
    // The grid has cells 0 to 2, so 3 is the first index past its end. Both calls have to return
    // without touching a view.
    pane->RedrawView(3, true);
    pane->PlaceView(-1, true);
    EXPECT_TRUE(host.journal.calls.empty()) << "no such cell, and nothing selected";
}

}
