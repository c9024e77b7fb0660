// Moving the working area's splitters by injected input: the hit test along both axes, the drag
// with its preview and limits, the release that writes the split, the release that writes
// nothing, Escape, and the double click that spreads a node's splits evenly.
#include "frames/neighbours/ViewTypes.h"
#include "tests/workspace/WindowCellViews.h"
#include "tests/workspace/splitters/SplitterScene.h"
#include "workspace/panes/CMultipleViewPane.h"
#include "workspace/areas/CWorkingAreaWnd.h"
#include "workspace/segments/I3DView.h"
#include "workspace/splitters/CSplitterPreviewWnd.h"

#include <gtest/gtest.h>

namespace {

using splittertest::SplitterScene;
using State = CWorkingAreaWnd::CSplitterHandler::State;

class SplitterDrag : public SplitterScene {};

bool Same(const RECT& a, const RECT& b)
{
    return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

TEST_F(SplitterDrag, OnlyThePointsStrictlyInsideTheGapHit)
{
    MakeArea(404, 300);
    const std::int32_t root = MakeSplitRoot({0.5}, {});
    struct Case {
        int x;
        bool hits;
    };
    for (const Case& c : {Case{200, false}, Case{201, true}, Case{202, true}, Case{203, true}, Case{204, false}}) {
        SCOPED_TRACE(c.x);
        CWorkingAreaWnd::SplitterHit hit;
        EXPECT_EQ(Area().HitTestSplitter(POINT{c.x, 150}, hit), c.hits);
        EXPECT_EQ(hit.columnSplitter, c.hits ? 0 : -1);
        EXPECT_EQ(hit.rowSplitter, -1);
        if (c.hits) {
            EXPECT_EQ(hit.nodeId, root);
            EXPECT_TRUE(Same(hit.columnSplitterRect, RECT{200, 0, 204, 300}));
            EXPECT_TRUE(Same(hit.dragLimits, RECT{0, 0, 404, 300}));
            EXPECT_EQ(hit.startPoint.x, c.x);
        }
    }
    // Outside the layout rectangle the hit is reset.
    CWorkingAreaWnd::SplitterHit outside;
    EXPECT_FALSE(Area().HitTestSplitter(POINT{202, 300}, outside));
    EXPECT_EQ(outside.nodeId, -1);
}

TEST_F(SplitterDrag, ADragOfFiftyPixelsReleasesAtTheMovedSplitter)
{
    MakeArea(404, 300);
    const std::int32_t root = MakeSplitRoot({0.5}, {});
    Press(POINT{202, 100});
    EXPECT_EQ(Handler().GetState(), State::Dragging);
    EXPECT_EQ(::GetCapture(), Area().GetSafeHwnd());
    Move(POINT{252, 130});
    // The first pop-up shows the dragged splitter on the screen; no row rectangle.
    CWnd* line = Handler().GetPreviewWindow(0);
    ASSERT_NE(line, nullptr);
    EXPECT_TRUE(Same(Handler().GetPreviewRect(0), RECT{350, 80, 354, 380}));
    EXPECT_TRUE(Same(Handler().GetPreviewRect(1), RECT{}));
    RECT shown{};
    line->GetWindowRect(&shown);
    EXPECT_TRUE(Same(shown, RECT{350, 80, 354, 380}));
    EXPECT_TRUE(line->IsWindowVisible());
    const std::int32_t passes = Area().GetLayoutPassCount();
    Release(POINT{252, 130});
    EXPECT_EQ(Handler().GetState(), State::Idle);
    EXPECT_EQ(::GetCapture(), nullptr);
    EXPECT_EQ(Handler().GetPreviewWindow(0), nullptr);
    ASSERT_EQ(Area().GetNode(root).columnSplits.size(), 1U);
    EXPECT_DOUBLE_EQ(Area().GetNode(root).columnSplits[0], 252.0 / 404.0);
    EXPECT_EQ(Area().GetLayoutPassCount(), passes + 1);
}

TEST_F(SplitterDrag, ADragBeyondTheNeighbourStopsAtItsFarEdge)
{
    MakeArea(404, 300);
    // Cells of 99, 99 and 198 pixels: the first splitter lies from 99 to 103, its neighbour
    // ends at 202.
    const std::int32_t root = MakeSplitRoot({0.25, 0.5}, {});
    Press(POINT{101, 100});
    ASSERT_EQ(Handler().GetState(), State::Dragging);
    EXPECT_TRUE(Same(Area().GetSplitterHit().dragLimits, RECT{0, 0, 202, 300}));
    Move(POINT{300, 100});
    EXPECT_TRUE(Same(Handler().GetPreviewRect(0), RECT{298, 80, 302, 380}));
    Release(POINT{300, 100});
    EXPECT_DOUBLE_EQ(Area().GetNode(root).columnSplits[0], 200.0 / 404.0);
    EXPECT_DOUBLE_EQ(Area().GetNode(root).columnSplits[1], 0.5);

    // Beyond the node's left edge: the splitter stops there and the split keeps the splitter's
    // right half. 200 / 404 of 396 puts the splitter at 196 to 200.
    Press(POINT{198, 100});
    ASSERT_EQ(Handler().GetState(), State::Dragging);
    Move(POINT{1, 100});
    EXPECT_TRUE(Same(Handler().GetPreviewRect(0), RECT{100, 80, 104, 380}));
    Release(POINT{1, 100});
    EXPECT_DOUBLE_EQ(Area().GetNode(root).columnSplits[0], 2.0 / 404.0);
}

TEST_F(SplitterDrag, AReleaseAtTheStartWritesNothingAndLaysNothingOut)
{
    MakeArea(404, 300);
    const std::int32_t root = MakeSplitRoot({0.5}, {0.5});
    const std::int32_t passes = Area().GetLayoutPassCount();
    for (const POINT point : {POINT{202, 60}, POINT{100, 149}, POINT{202, 149}}) {
        SCOPED_TRACE(point.x * 1000 + point.y);
        Press(point);
        EXPECT_EQ(Handler().GetState(), State::Dragging);
        Move(POINT{point.x + 30, point.y + 20});
        Move(point);
        Release(point);
        EXPECT_EQ(Handler().GetState(), State::Idle);
    }
    EXPECT_DOUBLE_EQ(Area().GetNode(root).columnSplits[0], 0.5);
    EXPECT_DOUBLE_EQ(Area().GetNode(root).rowSplits[0], 0.5);
    EXPECT_EQ(Area().GetLayoutPassCount(), passes);
}

TEST_F(SplitterDrag, ARowSplitterTakesTheUpperHalfOfItsWidth)
{
    MakeArea(400, 404);
    const std::int32_t root = MakeSplitRoot({}, {0.5});
    Press(POINT{100, 202});
    Move(POINT{100, 222});
    EXPECT_TRUE(Same(Handler().GetPreviewRect(0), RECT{}));
    EXPECT_TRUE(Same(Handler().GetPreviewRect(1), RECT{100, 300, 500, 304}));
    Release(POINT{100, 222});
    EXPECT_DOUBLE_EQ(Area().GetNode(root).rowSplits[0], 222.0 / 404.0);
}

// With an odd splitter width the column keeps the left half of the splitter before its split
// and the row the upper half; at the node's first edge both count from the splitter's far side.
TEST_F(SplitterDrag, AnOddSplitterWidthSplitsTheAxesByTheirOwnHalves)
{
    const workspacetest::PaneIntSettingScope width(L"WindowSplitterWidth", 5);
    struct Case {
        const char* what;
        bool columns;
        int moveBy;
        double split;
    };
    // 405 pixels with split 0.5 and width 5: cells of 200, the splitter from 200 to 205.
    const Case cases[] = {
        {"column +20", true, 20, 222.0 / 405.0},
        {"row +20", false, 20, 223.0 / 405.0},
        {"column to the left edge", true, -300, 3.0 / 405.0},
        {"row to the top edge", false, -300, 3.0 / 405.0},
        {"column to the right edge", true, 300, 402.0 / 405.0},
        {"row to the bottom edge", false, 300, 403.0 / 405.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        MakeArea(c.columns ? 405 : 300, c.columns ? 300 : 405);
        const std::int32_t root = c.columns ? MakeSplitRoot({0.5}, {}) : MakeSplitRoot({}, {0.5});
        const POINT start = c.columns ? POINT{202, 100} : POINT{100, 202};
        const POINT end = c.columns ? POINT{202 + c.moveBy, 100} : POINT{100, 202 + c.moveBy};
        Press(start);
        ASSERT_EQ(Handler().GetState(), State::Dragging);
        const RECT& splitter =
            c.columns ? Area().GetSplitterHit().columnSplitterRect : Area().GetSplitterHit().rowSplitterRect;
        EXPECT_EQ(c.columns ? splitter.left : splitter.top, 200);
        EXPECT_EQ(c.columns ? splitter.right : splitter.bottom, 205);
        Move(end);
        Release(end);
        const CWorkingAreaWnd::LayoutNode& node = Area().GetNode(root);
        EXPECT_DOUBLE_EQ(c.columns ? node.columnSplits[0] : node.rowSplits[0], c.split);
        TearDown();
    }
}

TEST_F(SplitterDrag, EscapeRestoresTheSplit)
{
    MakeArea(404, 300);
    const std::int32_t root = MakeSplitRoot({0.5}, {});
    const std::int32_t passes = Area().GetLayoutPassCount();
    Press(POINT{202, 100});
    Move(POINT{300, 100});
    ASSERT_EQ(::GetFocus(), Area().GetSafeHwnd());
    Key(VK_ESCAPE);
    EXPECT_EQ(Handler().GetState(), State::Idle);
    EXPECT_EQ(::GetCapture(), nullptr);
    EXPECT_EQ(Handler().GetPreviewWindow(0), nullptr);
    Release(POINT{300, 100});
    EXPECT_DOUBLE_EQ(Area().GetNode(root).columnSplits[0], 0.5);
    EXPECT_EQ(Area().GetLayoutPassCount(), passes);
}

TEST_F(SplitterDrag, LosingTheCaptureOrACancelEndsTheDragWithoutWriting)
{
    MakeArea(404, 300);
    const std::int32_t root = MakeSplitRoot({0.5}, {});
    Press(POINT{202, 100});
    Area().SendMessage(WM_CANCELMODE, 0, 0);
    EXPECT_EQ(Handler().GetState(), State::Idle);
    Press(POINT{202, 100});
    ASSERT_EQ(Handler().GetState(), State::Dragging);
    CWnd other;
    ASSERT_TRUE(other.CreateEx(0, AfxRegisterWndClass(0), L"", WS_POPUP, RECT{0, 0, 10, 10}, nullptr, 0));
    ::SetCapture(other.GetSafeHwnd());
    EXPECT_EQ(Handler().GetState(), State::Idle);
    ::ReleaseCapture();
    other.DestroyWindow();
    Release(POINT{300, 100});
    EXPECT_DOUBLE_EQ(Area().GetNode(root).columnSplits[0], 0.5);
}

TEST_F(SplitterDrag, ADoubleClickOnACrossingSpreadsBothAxes)
{
    MakeArea(400, 300);
    const std::int32_t root = MakeSplitRoot({0.2, 0.7}, {0.3});
    // The first column splitter: 0.2 of 392 is 78, so 78 to 82; the row splitter 0.3 of 296,
    // 88 to 92.
    CWorkingAreaWnd::SplitterHit hit;
    ASSERT_TRUE(Area().HitTestSplitter(POINT{80, 90}, hit));
    ASSERT_EQ(hit.columnSplitter, 0);
    ASSERT_EQ(hit.rowSplitter, 0);
    const std::int32_t passes = Area().GetLayoutPassCount();
    DoubleClick(POINT{80, 90});
    const CWorkingAreaWnd::LayoutNode& node = Area().GetNode(root);
    ASSERT_EQ(node.columnSplits.size(), 2U);
    EXPECT_DOUBLE_EQ(node.columnSplits[0], 1.0 / 3.0);
    EXPECT_DOUBLE_EQ(node.columnSplits[1], 2.0 / 3.0);
    EXPECT_DOUBLE_EQ(node.rowSplits[0], 0.5);
    EXPECT_EQ(Area().GetLayoutPassCount(), passes + 1);
    // Already even: nothing changes, nothing is laid out.
    DoubleClick(POINT{132, 150});
    EXPECT_EQ(Area().GetLayoutPassCount(), passes + 1);
}

TEST_F(SplitterDrag, ANestedNodeIsHitInsideItsCell)
{
    MakeArea(404, 300);
    const std::int32_t root = MakeSplitRoot({0.5}, {});
    // The right cell splits into two rows.
    const std::int32_t right = Area().GetNode(root).cells[0][1];
    Area().SetSplitNode({}, {0.5}, right);
    CWorkingAreaWnd::SplitterHit hit;
    // The right cell is 204 to 404; its rows 148 each, the splitter 148 to 152.
    ASSERT_TRUE(Area().HitTestSplitter(POINT{300, 150}, hit));
    EXPECT_EQ(hit.nodeId, right);
    EXPECT_EQ(hit.columnSplitter, -1);
    EXPECT_EQ(hit.rowSplitter, 0);
    EXPECT_TRUE(Same(hit.rowSplitterRect, RECT{204, 148, 404, 152}));
    EXPECT_TRUE(Same(hit.dragLimits, RECT{204, 0, 404, 300}));
    EXPECT_FALSE(Area().HitTestSplitter(POINT{100, 150}, hit));
}

}

namespace {

// A 3D view that counts the still copies it paints.
class SnapshotView final : public workspacetest::WindowCellView, public I3DView {
public:
    explicit SnapshotView(workspacetest::CellViewJournal& journal)
        : WindowCellView(journal, frames::ToKind(frames::ViewType::ThreeD))
    {
    }
    void MarkForNewRendering() override {}
    bool IsFusionAvailable() const override { return false; }
    void PaintSnapshot() override { ++snapshots; }

    int snapshots = 0;
};

TEST_F(SplitterDrag, APressLetsEvery3DViewPaintAStillCopyFirst)
{
    MakeArea(404, 300);
    MakeSplitRoot({0.5}, {});
    CMultipleViewPane* pane = Area().FindPane(1);
    ASSERT_NE(pane, nullptr);
    workspacetest::CellViewJournal journal;
    SnapshotView* view = workspacetest::WindowCellView::MakeViewIn(new SnapshotView(journal), *pane, journal);
    ASSERT_NE(view, nullptr);
    ASSERT_TRUE(pane->ReplaceView(0, view, true, false));
    // Off a splitter too: the press comes before the hit test.
    Press(POINT{300, 100});
    Release(POINT{300, 100});
    EXPECT_EQ(Handler().GetState(), State::Idle);
    Press(POINT{202, 100});
    EXPECT_EQ(Handler().GetState(), State::Dragging);
    Release(POINT{202, 100});
    EXPECT_EQ(view->snapshots, 2);
    // The view goes with the area, and tells the journal.
    TearDown();
}

}
