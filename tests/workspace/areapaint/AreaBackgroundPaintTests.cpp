// The working area's background, painted on a white surface and probed: the raised frames in
// the splitter gap with the luma-scaled face colours worked by hand, the splitter colour of the
// plain style, the width that leaves no room for further rings, the margin of a maximised pane,
// and a leaf root that draws nothing.
#include "frames/generic/LumaScaling.h"
#include "platform/gdi/SystemColors.h"
#include "platform/mfc/core/CGlobalData.h"
#include "tests/workspace/WindowCellViews.h"
#include "tests/workspace/WorkingAreaWindows.h"
#include "tests/workspace/areapaint/AreaPaintScene.h"
#include "workspace/panes/CMultipleViewPane.h"
#include "workspace/areas/CWorkingAreaWnd.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

using areapainttest::PaneScene;
using gditest::kWhite;

// The bar face (200, 100, 50) for one test: Y = 0.299 x 200 + 0.587 x 100 + 0.114 x 50 = 124.2,
// so scaling the luma by 0.75 or 1.25 takes or adds 31.05 on every channel, truncated.
constexpr COLORREF kFace = RGB(200, 100, 50);
constexpr COLORREF kShadow = RGB(168, 68, 18);
constexpr COLORREF kLight = RGB(231, 131, 81);

class BarFaceScope {
public:
    explicit BarFaceScope(COLORREF face) : m_saved(GetGlobalData().clrBarFace) { GetGlobalData().clrBarFace = face; }
    ~BarFaceScope() { GetGlobalData().clrBarFace = m_saved; }
    BarFaceScope(const BarFaceScope&) = delete;
    BarFaceScope& operator=(const BarFaceScope&) = delete;

private:
    COLORREF m_saved;
};

// A working area of 404 x 100 without scroll bars; with `split`, two panes side by side over a
// split at the middle.
class AreaBackground : public ::testing::Test {
protected:
    void MakeArea(int width, int height, bool split)
    {
        m_area = std::make_unique<workspacetest::WorkingAreaWindow<>>(RECT{0, 0, width, height});
        ASSERT_TRUE(m_area->created);
        CWorkingAreaWnd& area = **m_area;
        area.SetScrollBarsVisible(false);
        if (!split)
            return;
        const auto first = m_area->AddPane();
        const auto second = m_area->AddPane();
        ASSERT_NE(first.pane, nullptr);
        ASSERT_NE(second.pane, nullptr);
        const std::int32_t node = area.SetSplitNode({0.5}, {}, -1);
        const CWorkingAreaWnd::LayoutNode& layout = area.GetNode(node);
        ASSERT_EQ(layout.cells.size(), 1U);
        ASSERT_EQ(layout.cells[0].size(), 2U);
        const std::int32_t left = layout.cells[0][0];
        const std::int32_t right = layout.cells[0][1];
        area.SetLeafNode(first.id, left);
        area.SetLeafNode(second.id, right);
        area.SetRootNodeId(node);
    }
    std::unique_ptr<gditest::MemorySurface> Paint(int width, int height)
    {
        auto surface = std::make_unique<gditest::MemorySurface>(width, height);
        CDC dc;
        dc.Attach(surface->Dc());
        (**m_area).PaintBackground(dc);
        dc.Detach();
        return surface;
    }

    PaneScene m_scene{10, 10}; // the screen and the cells' views
    std::unique_ptr<workspacetest::WorkingAreaWindow<>> m_area;
};

TEST_F(AreaBackground, TheSplitterGapGetsRaisedFramesInTheStylesColours)
{
    const BarFaceScope face(kFace);
    struct GapCase {
        const char* what;
        int style;
        COLORREF splitterColour;
        int width;
        std::vector<gditest::Probe> probes; // along the row y = 50
    };
    // Width 4: cells (0, 0, 200, 100) and (204, 0, 404, 100), each grown by 1 for its 3D frame
    // and once more for the (4 - 1) / 2 = 1 further ring. Width 2: cells end at 201 and start
    // at 203; (2 - 1) / 2 = 0 further rings, so only the 3D frames fill the gap.
    const GapCase cases[] = {
        {"the default style",
         0,
         0,
         4,
         {{199, 50, kWhite},
          {200, 50, kLight},
          {201, 50, kFace},
          {202, 50, kFace},
          {203, 50, kShadow},
          {204, 50, kWhite}}},
        {"the plain style in red",
         1,
         RGB(255, 0, 0),
         4,
         {{199, 50, kWhite},
          {200, 50, RGB(255, 0, 0)},
          {201, 50, RGB(255, 0, 0)},
          {202, 50, RGB(255, 0, 0)},
          {203, 50, RGB(255, 0, 0)},
          {204, 50, kWhite}}},
        {"the narrowest width draws the 3D frames alone",
         0,
         0,
         2,
         {{200, 50, kWhite}, {201, 50, kLight}, {202, 50, kShadow}, {203, 50, kWhite}, {199, 50, kWhite}}},
    };
    for (const GapCase& test : cases) {
        SCOPED_TRACE(test.what);
        const workspacetest::PaneIntSettingScope style(L"SplitterStyle", test.style);
        const workspacetest::PaneIntSettingScope width(L"WindowSplitterWidth", test.width);
        const areapainttest::ColourSettingScope colour(L"SplitterColor", test.splitterColour);
        MakeArea(404, 100, true);
        const auto surface = Paint(404, 100);
        for (const gditest::Probe& probe : test.probes)
            EXPECT_EQ(surface->At(probe.x, probe.y), probe.expected) << probe.x << ", " << probe.y;
        // The cells' insides are the panes' to paint.
        EXPECT_EQ(surface->Count(kWhite, RECT{0, 0, 199, 100}), 199 * 100);
        m_area.reset();
    }
}

TEST_F(AreaBackground, ALeafRootDrawsNoFrames)
{
    MakeArea(300, 100, false);
    const auto surface = Paint(300, 100);
    EXPECT_EQ(surface->Count(kWhite), 300 * 100);
}

TEST_F(AreaBackground, AMaximisedPaneLeavesAMarginOfAtMostFiveAndHalfTheSide)
{
    const COLORREF margin = ScaleLuma(::GetSysColor(COLOR_APPWORKSPACE), 0.8);
    ASSERT_NE(margin, kWhite);
    struct MarginCase {
        const char* what;
        int width, height;
        std::vector<gditest::Probe> probes;
    };
    const MarginCase cases[] = {
        // 8 high: m = (5, 4, 295, 4), so the bands above and below meet.
        {"8 pixels high",
         300,
         8,
         {{150, 0, margin}, {150, 3, margin}, {150, 4, margin}, {150, 7, margin}, {4, 4, margin}, {295, 4, margin}}},
        {"30 pixels high",
         300,
         30,
         {{150, 4, margin},
          {150, 5, kWhite},
          {150, 24, kWhite},
          {150, 25, margin},
          {4, 15, margin},
          {5, 15, kWhite},
          {294, 15, kWhite},
          {295, 15, margin}}},
    };
    for (const MarginCase& test : cases) {
        SCOPED_TRACE(test.what);
        MakeArea(test.width, test.height, true);
        std::vector<CMultipleViewPane*> panes;
        (**m_area).GetPanes(panes);
        ASSERT_EQ(panes.size(), 2U);
        ASSERT_TRUE(panes[1]->SetGrid(1, 1));
        panes[0]->SelectView(-1);
        ASSERT_TRUE(panes[1]->SelectView(0));
        (**m_area).MaximizeSelectedPane();
        ASSERT_TRUE((**m_area).IsPaneMaximized());
        const auto surface = Paint(test.width, test.height);
        for (const gditest::Probe& probe : test.probes)
            EXPECT_EQ(surface->At(probe.x, probe.y), probe.expected) << probe.x << ", " << probe.y;
        m_area.reset();
    }
}

}
