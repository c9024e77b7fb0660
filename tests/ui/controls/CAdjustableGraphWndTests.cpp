// The adjustable graph of a fusion's two histograms: the ends placed on the common value axis,
// the curves built from the counts, the handles picked when they overlap, drags clamped to the
// histograms' extent and sent to the active fusion view, the end-of-drag message, histograms
// from damaged series, and the curves' colours drawn on the headless screen.
#include "ui/controls/CAdjustableGraphWnd.h"

#include "platform/gdi/SystemColors.h"
#include "tests/ui/UiNeighbourFakes.h"
#include "tests/ui/controls/SkinnedControlFixture.h"
#include "ui/neighbours/Frames.h"
#include "ui/neighbours/Registration.h"
#include "ui/neighbours/ToolsPanel.h"
#include "ui/neighbours/Views.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <cstdint>
#include <vector>

namespace graphtest {

// The client area of the graph windows: a graph area of (4, 8, 204, 51), 200 x 43 pixels.
constexpr RECT kGraphPlace{10, 10, 218, 70};
constexpr int kAreaLeft = 4;
constexpr int kAreaBottom = 51;

struct SentRange {
    bool base;
    int low;
    int high;
    bool operator==(const SentRange&) const = default;
};

// What the stand-ins of the frame, view and registration subsystems answer and record.
CWnd* g_activeView = nullptr;
CWnd* g_fusionView = nullptr;
CWnd* g_fusionPage = nullptr;
std::optional<FusionColorTable> g_colourTable;
std::vector<SentRange> g_sent;

AdjustableGraph::HistogramSource Counts(int minimum, std::vector<std::int32_t> counts)
{
    const int maximum = minimum + static_cast<int>(counts.size());
    return {minimum, maximum, [counts](std::int64_t index) {
                return index >= 0 && index < static_cast<std::int64_t>(counts.size())
                           ? counts[static_cast<std::size_t>(index)]
                           : 1;
            }};
}

AdjustableGraph::HistogramSource Flat(int minimum, int maximum)
{
    return Counts(minimum, std::vector<std::int32_t>(static_cast<std::size_t>(maximum - minimum), 1));
}

// A parent that counts the graph's end-of-drag messages.
class GraphParent : public skintest::ColourParent {
public:
    GraphParent() : ColourParent(RGB(255, 255, 255)) {}
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (message == CAdjustableGraphWnd::kDragEndedMessage && wParam == 0 && lParam == 0)
            ++dragEnds;
        return ColourParent::WindowProc(message, wParam, lParam);
    }
    int dragEnds = 0;
};

class AdjustableGraphTest : public skintest::SkinnedControlTest {
protected:
    void SetUp() override
    {
        SkinnedControlTest::SetUp();
        m_graphParent = ReplaceParent(std::make_unique<GraphParent>());
        ASSERT_NE(m_graphParent, nullptr);
        g_sent.clear();
        g_colourTable.reset();
        g_fusionPage = nullptr;
        g_activeView = m_parent.get();
        g_fusionView = m_parent.get();
        uitest::Neighbours().threadActiveView = [] { return g_activeView; };
        uitest::Neighbours().isFusionView = [](CWnd* window) { return window == g_fusionView; };
        uitest::Neighbours().isFusionPage = [](CWnd* window) { return window == g_fusionPage; };
        uitest::Neighbours().fusionColorMap = [](CWnd*) { return g_colourTable; };
        uitest::Neighbours().baseRange = [](CWnd* view, int low, int high) {
            EXPECT_EQ(view, g_fusionView);
            g_sent.push_back({true, low, high});
        };
        uitest::Neighbours().fusionRange = [](CWnd* view, int low, int high) {
            EXPECT_EQ(view, g_fusionView);
            g_sent.push_back({false, low, high});
        };
        ASSERT_TRUE(m_graph.Create(m_parent.get(), kGraphPlace, 60));
        m_graph.ShowWindow(SW_SHOW);
    }
    void TearDown() override
    {
        m_graph.DestroyWindow();
        uitest::Neighbours().threadActiveView = nullptr;
        uitest::Neighbours().isFusionView = nullptr;
        uitest::Neighbours().isFusionPage = nullptr;
        uitest::Neighbours().fusionColorMap = nullptr;
        uitest::Neighbours().baseRange = nullptr;
        uitest::Neighbours().fusionRange = nullptr;
        SkinnedControlTest::TearDown();
    }

    void Load(const AdjustableGraph::HistogramSource& base, const AdjustableGraph::HistogramSource& fusion,
              int baseLow = INT_MIN, int baseHigh = INT_MIN, int fusionLow = INT_MIN, int fusionHigh = INT_MIN)
    {
        m_graph.SetHistograms(&base, &fusion);
        m_graph.SetRanges(baseLow, baseHigh, fusionLow, fusionHigh);
    }
    void Send(UINT message, int x, int y)
    {
        ::SendMessageW(m_graph.GetSafeHwnd(), message, message == WM_LBUTTONDOWN ? MK_LBUTTON : 0,
                       static_cast<LPARAM>(static_cast<WORD>(x) | static_cast<DWORD>(static_cast<WORD>(y)) << 16));
    }
    COLORREF GraphPixel(int x, int y)
    {
        ::RedrawWindow(m_graph.GetSafeHwnd(), nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
        return Pixel(m_graph.GetSafeHwnd(), POINT{x, y});
    }

    GraphParent* m_graphParent = nullptr;
    CAdjustableGraphWnd m_graph;
};

// Two histograms over 0..100 on a 200-pixel area: 2 pixels per value, the low ends from 4, the
// high ends without the area's left margin.
TEST_F(AdjustableGraphTest, EndsArePlacedFromTheExtentAndTheRanges)
{
    Load(Flat(0, 60), Flat(20, 100));
    EXPECT_DOUBLE_EQ(m_graph.GetScale(), 2.0);
    EXPECT_EQ(m_graph.GetBaseModel().GetLowEnd(), 4);
    EXPECT_EQ(m_graph.GetBaseModel().GetHighEnd(), 120);
    EXPECT_EQ(m_graph.GetFusionModel().GetLowEnd(), 44);
    EXPECT_EQ(m_graph.GetFusionModel().GetHighEnd(), 200);
    EXPECT_EQ(m_graph.GetSmallestPixel(), 4);
    EXPECT_EQ(m_graph.GetLargestPixel(), 200);

    // The same value 50 as both ends: the high end lies 4 pixels left of the low end.
    Load(Flat(0, 60), Flat(20, 100), 50, 50, 30, 90);
    EXPECT_EQ(m_graph.GetBaseModel().GetLowEnd(), 104);
    EXPECT_EQ(m_graph.GetBaseModel().GetHighEnd(), 100);
    EXPECT_EQ(m_graph.GetFusionModel().GetLowEnd(), 64);
    EXPECT_EQ(m_graph.GetFusionModel().GetHighEnd(), 180);
    // Handles: the base's at the top of the window, the fusion's at the area's bottom.
    EXPECT_EQ(skintest::SidesOf(m_graph.GetBaseModel().GetLowHandle()), (skintest::Sides{101, 0, 107, 7}));
    EXPECT_EQ(skintest::SidesOf(m_graph.GetFusionModel().GetHighHandle()), (skintest::Sides{177, 51, 183, 58}));
}

// Per column the largest logarithm of the counts of the values that fall into it: at half a
// pixel per value values 9 and 10 share column 5; at about four pixels per value value 10
// covers the columns 40 to 43. Counts below 1 read as 1, so that their columns lie on the
// bottom instead of taking the logarithm of 0 or of a negative count.
TEST_F(AdjustableGraphTest, CurvesTakeTheLargestLogarithmPerColumn)
{
    struct Case {
        int values;
        std::int32_t otherCount;              // of every value but 10
        std::vector<std::size_t> peakColumns; // curve indices holding log(1000)
    };
    const Case cases[] = {
        {400, 1, {9}},
        {50, 1, {44, 45, 46, 47}},
        {50, 0, {44, 45, 46, 47}},
        {50, -3, {44, 45, 46, 47}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.values << " values, others counted " << c.otherCount);
        std::vector<std::int32_t> counts(static_cast<std::size_t>(c.values), c.otherCount);
        counts[10] = 1000;
        Load(Counts(0, counts), Flat(0, c.values));
        const std::vector<double>& curve = m_graph.GetBaseModel().GetCurve();
        ASSERT_EQ(curve.size(), 200u);
        std::vector<std::size_t> peaks;
        for (std::size_t x = 0; x < curve.size(); ++x) {
            if (curve[x] != 0.0) {
                EXPECT_DOUBLE_EQ(curve[x], std::log(1000.0)) << x;
                peaks.push_back(x);
            }
        }
        EXPECT_EQ(peaks, c.peakColumns);
        EXPECT_DOUBLE_EQ(m_graph.GetBaseModel().GetVerticalScale(), 43 / std::log(1000.0));
    }
}

// Handles on top of each other: near the right end of the axis the low one is taken (it can
// move left), near the left end the high one; halfway between the axis ends (4 and 200), the low.
TEST_F(AdjustableGraphTest, OverlappingHandlesPickTheOneWithRoomToMove)
{
    struct Case {
        int low;
        int high;
        int x;
        std::uint32_t selected;
    };
    const Case cases[] = {
        {98, 100, 200, AdjustableGraph::Common::kLowSelected},
        {0, 2, 4, AdjustableGraph::Common::kHighSelected},
        {49, 51, 102, AdjustableGraph::Common::kLowSelected},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.x);
        Load(Flat(0, 100), Flat(0, 100), c.low, c.high, 0, 100);
        Send(WM_MOUSEMOVE, c.x, 3);
        EXPECT_TRUE(m_graph.IsBaseModelCurrent());
        EXPECT_EQ(m_graph.GetBaseModel().GetFlags(), c.selected);
        Send(WM_MOUSEMOVE, 100, 30);
        EXPECT_TRUE(m_graph.IsEmptyModelCurrent());
        EXPECT_EQ(m_graph.GetBaseModel().GetFlags(), 0u);
    }
}

// Dragged far beyond the window both ways, each end stays between the other end and the
// extent of the two histograms; every step goes to the fusion view; the end of the drag is told
// to the parent once.
TEST_F(AdjustableGraphTest, DragsStayWithinTheHistogramsAndTheOtherEnd)
{
    Load(Flat(0, 60), Flat(20, 100), 10, 50, 30, 90);
    // The base's low handle is at 24; grabbed at its middle the grab offset is 3.
    Send(WM_MOUSEMOVE, 24, 3);
    Send(WM_LBUTTONDOWN, 24, 3);
    ASSERT_TRUE(m_graph.GetBaseModel().IsDragging());
    Send(WM_MOUSEMOVE, 300, 3);
    EXPECT_EQ(m_graph.GetBaseModel().GetLowEnd(), m_graph.GetBaseModel().GetHighEnd());
    Send(WM_MOUSEMOVE, -100, 3);
    EXPECT_EQ(m_graph.GetBaseModel().GetLowEnd(), m_graph.GetSmallestPixel());
    Send(WM_LBUTTONUP, -100, 3);
    EXPECT_TRUE(m_graph.IsEmptyModelCurrent());
    EXPECT_FALSE(m_graph.GetBaseModel().IsDragging());

    // The fusion's high handle is at 180 below the graph.
    Send(WM_MOUSEMOVE, 180, 54);
    EXPECT_TRUE(m_graph.IsFusionModelCurrent());
    Send(WM_LBUTTONDOWN, 180, 54);
    Send(WM_MOUSEMOVE, 1000, 54);
    EXPECT_EQ(m_graph.GetFusionModel().GetHighEnd(), m_graph.GetLargestPixel());
    Send(WM_MOUSEMOVE, -50, 54);
    EXPECT_EQ(m_graph.GetFusionModel().GetHighEnd(), m_graph.GetFusionModel().GetLowEnd());
    Send(WM_LBUTTONUP, -50, 54);

    const std::vector<SentRange> expected{{true, 48, 50}, {true, 0, 50}, {false, 30, 100}, {false, 30, 32}};
    EXPECT_EQ(g_sent, expected);
    EXPECT_EQ(m_graphParent->dragEnds, 2);
    // A leave after the drag has ended tells nothing more.
    ::SendMessageW(m_graph.GetSafeHwnd(), WM_MOUSELEAVE, 0, 0);
    EXPECT_EQ(m_graphParent->dragEnds, 2);
}

TEST_F(AdjustableGraphTest, LeavingWhileDraggingEndsTheDragOnce)
{
    Load(Flat(0, 100), Flat(0, 100), 10, 50, 30, 90);
    Send(WM_MOUSEMOVE, 24, 3);
    Send(WM_LBUTTONDOWN, 24, 3);
    Send(WM_MOUSEMOVE, 40, 3);
    ::SendMessageW(m_graph.GetSafeHwnd(), WM_MOUSELEAVE, 0, 0);
    EXPECT_EQ(m_graphParent->dragEnds, 1);
    EXPECT_TRUE(m_graph.IsEmptyModelCurrent());
    Send(WM_LBUTTONUP, 40, 3);
    EXPECT_EQ(m_graphParent->dragEnds, 1);
}

TEST_F(AdjustableGraphTest, WithoutAnActiveFusionViewHoverAndDragDoNothing)
{
    struct Case {
        const char* name;
        bool viewActive;
    };
    const Case cases[] = {{"no active view", false}, {"active view is no fusion view", true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        g_activeView = c.viewActive ? m_parent.get() : nullptr;
        g_fusionView = nullptr;
        Load(Flat(0, 100), Flat(0, 100), 10, 50, 30, 90);
        Send(WM_MOUSEMOVE, 24, 3);
        EXPECT_TRUE(m_graph.IsEmptyModelCurrent());
        Send(WM_LBUTTONDOWN, 24, 3);
        Send(WM_MOUSEMOVE, 100, 3);
        Send(WM_LBUTTONUP, 100, 3);
        EXPECT_EQ(m_graph.GetBaseModel().GetLowEnd(), 24);
        EXPECT_TRUE(g_sent.empty());
        EXPECT_EQ(m_graphParent->dragEnds, 0);
    }
}

// Histograms from damaged or degenerate series: a single value (no extent), one claiming
// 2^25 values (taken as none: its counts are never read), and a window narrower than its
// margins. None faults; nothing is drawn but the face.
TEST_F(AdjustableGraphTest, DegenerateHistogramsAndAreasCauseNoFault)
{
    int countsRead = 0;
    const AdjustableGraph::HistogramSource huge{0, 1 << 25, [&countsRead](std::int64_t) {
                                                    ++countsRead;
                                                    return 5;
                                                }};
    const AdjustableGraph::HistogramSource single{7, 7, [](std::int64_t) { return 3; }};
    Load(huge, single, 0, 100, 7, 7);
    EXPECT_EQ(countsRead, 0);
    EXPECT_TRUE(m_graph.GetBaseModel().GetCounts().empty());
    EXPECT_EQ(m_graph.GetBaseModel().GetMaximum(), 0);
    EXPECT_TRUE(m_graph.GetFusionModel().GetCounts().empty());
    EXPECT_EQ(GraphPixel(100, kAreaBottom), GetSysColor(COLOR_BTNFACE));
    Send(WM_MOUSEMOVE, 4, 3);
    Send(WM_LBUTTONDOWN, 4, 3);
    Send(WM_MOUSEMOVE, 50, 3);
    Send(WM_LBUTTONUP, 50, 3);

    // Both of one value: the common axis spans 0 values, counted as one.
    Load(single, single);
    EXPECT_DOUBLE_EQ(m_graph.GetScale(), 200.0);
    EXPECT_EQ(m_graph.GetBaseModel().GetLowEnd(), 4);

    ASSERT_TRUE(m_graph.SetWindowPos(nullptr, 0, 0, 6, 20, SWP_NOMOVE | SWP_NOZORDER));
    Load(Flat(0, 100), Flat(0, 100));
    EXPECT_TRUE(m_graph.GetBaseModel().GetCurve().empty());
    Send(WM_MOUSEMOVE, 3, 3);
    Send(WM_LBUTTONDOWN, 3, 3);
    Send(WM_MOUSEMOVE, 1, 3);
    Send(WM_LBUTTONUP, 1, 3);
    GraphPixel(2, 2);
}

// Counts all 1 give flat curves along the area's bottom (scale 1), each in its colour from the
// fusion page's colour map: the base in entry 0, the fusion in entry 255; red without a map.
TEST_F(AdjustableGraphTest, FlatCurvesLieOnTheAreaBottomInTheColourMapsColours)
{
    Load(Flat(0, 50), Flat(50, 100));
    EXPECT_DOUBLE_EQ(m_graph.GetBaseModel().GetVerticalScale(), 1.0);
    EXPECT_EQ(GraphPixel(50, kAreaBottom), RGB(255, 0, 0));
    EXPECT_EQ(GraphPixel(150, kAreaBottom), RGB(255, 0, 0));

    FusionColorTable table{};
    table[0] = 0x00302010;   // blue 10, green 20, red 30
    table[255] = 0x00A0B0C0; // blue C0, green B0, red A0
    g_colourTable = table;
    g_fusionPage = m_parent.get();
    EXPECT_EQ(GraphPixel(50, kAreaBottom), RGB(0x30, 0x20, 0x10));
    EXPECT_EQ(GraphPixel(150, kAreaBottom), RGB(0xA0, 0xB0, 0xC0));
    EXPECT_EQ(GraphPixel(50, kAreaBottom - 1), GetSysColor(COLOR_BTNFACE));
    EXPECT_EQ(GraphPixel(kAreaLeft + 50, 30), GetSysColor(COLOR_BTNFACE));
}

// Two bell-shaped histograms over 0..100 on the common axis of 2 pixels a value from x = 4.
// Each curve runs between its range's ends and is scaled to the 43 rows of the area, so each
// peak reaches the area's top row (y 8): the base's (range 10..60, ends 24 and 120, 0.96 pixels
// a value) at value 30 in its column 29, x 53; the fusion's (range 40..95, ends 84 and 190, 1.06
// pixels a value) at value 70 in its column 75, x 159. The base's handles hang from the
// window's top, its low one filled as the pointer is over it; the fusion's stand on the area's
// bottom, outlined.
TEST_F(AdjustableGraphTest, BellShapedCurvesPeakAtTheirValuesAndTheHandlesMarkTheRanges)
{
    constexpr COLORREF kBase = RGB(0xC0, 0, 0);
    constexpr COLORREF kFusion = RGB(0, 0, 0xC0);
    FusionColorTable table{};
    table[0] = 0x00C00000;
    table[255] = 0x000000C0;
    g_colourTable = table;
    g_fusionPage = m_parent.get();
    std::vector<std::int32_t> base(100);
    std::vector<std::int32_t> fusion(100);
    for (int v = 0; v < 100; ++v) {
        base[static_cast<std::size_t>(v)] =
            static_cast<std::int32_t>(1 + 5000 * std::exp(-(v - 30) * (v - 30) / 200.0));
        fusion[static_cast<std::size_t>(v)] =
            static_cast<std::int32_t>(1 + 500 * std::exp(-(v - 70) * (v - 70) / 50.0));
    }
    Load(Counts(0, base), Counts(0, fusion), 10, 60, 40, 95);
    Send(WM_MOUSEMOVE, 24, 3);
    const COLORREF face = GetSysColor(COLOR_BTNFACE);
    struct Probe {
        const char* what;
        int x;
        int y;
        COLORREF expected;
    };
    const Probe probes[] = {
        {"the base's peak, value 30", 53, 8, kBase},
        {"the base's column after the peak", 54, 8, face},
        {"the fusion's peak, value 70", 159, 8, kFusion},
        {"the fusion's column after the peak", 160, 8, face},
        {"the top row between the peaks", 104, 8, face},
        {"the base's low handle, filled", 24, 2, kBase},
        {"the base's high handle's top edge", 120, 0, kBase},
        {"inside the base's high handle", 120, 3, face},
        {"the fusion's low handle's bottom edge", 84, 58, kFusion},
        {"inside the fusion's low handle", 84, 55, face},
        {"the fusion's high handle's bottom edge", 190, 58, kFusion},
        {"inside the fusion's high handle", 190, 55, face},
    };
    for (const Probe& probe : probes) {
        SCOPED_TRACE(testing::Message() << probe.what << " at (" << probe.x << ", " << probe.y << ")");
        EXPECT_EQ(GraphPixel(probe.x, probe.y), probe.expected) << std::hex;
    }
    uitest::PaintWhole(m_parent->GetSafeHwnd());
    Save("adjustable-graph.png");
}

}
