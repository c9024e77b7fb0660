// The layout of a working area split 4 x 4 into 16 panes, beside moving the same 16 pane windows
// straight to the rectangles the layout gave them. The layout walks the tree, works out every
// cell's rectangle, moves each pane and its palette, lets each pane lay its cells out and
// redraws the area's background; the comparison shows what that costs on top of the moves.
#include <benchmark/benchmark.h>

#include "bench/imagedata/AlternateTiming.h"
#include "platform/mfc/core/CWnd.h"
#include "tests/HeadlessScreen.h"
#include "workspace/panes/CMultipleViewPane.h"
#include "workspace/areas/CWorkingAreaWnd.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

namespace {

constexpr std::int32_t kLayoutSide = 4;
constexpr std::size_t kLayoutPaneCount = kLayoutSide * kLayoutSide;

struct LayoutRig {
    LayoutRig() : screen(qvtest::UseHeadlessScreen()), area(0, 0)
    {
        if (!owner.CreateEx(0, nullptr, L"owner", WS_POPUP | WS_VISIBLE, 0, 0, 800, 600, nullptr, nullptr))
            return;
        area.SetScrollBarsVisible(false);
        if (!area.Create(nullptr, L"WorkingArea", WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN, RECT{0, 0, 800, 600}, &owner,
                         1))
            return;
        const std::int32_t root = area.SetEvenSplitNode(kLayoutSide - 1, kLayoutSide - 1, -1);
        const CWorkingAreaWnd::LayoutNode& node = area.GetNode(root);
        std::vector<std::int32_t> cells;
        for (const std::vector<std::int32_t>& row : node.cells)
            cells.insert(cells.end(), row.begin(), row.end());
        if (cells.size() != kLayoutPaneCount)
            return;
        // The window came with its first pane; the others are made here.
        std::vector<std::int32_t> ids;
        if (area.FindPane(1) != nullptr)
            ids.push_back(1);
        while (ids.size() < kLayoutPaneCount) {
            CMultipleViewPane* pane = nullptr;
            const std::int32_t id = area.CreatePane(pane);
            if (id == -1)
                return;
            ids.push_back(id);
        }
        for (std::size_t i = 0; i < kLayoutPaneCount; ++i)
            area.SetLeafNode(ids[i], cells[i]);
        area.SetRootNodeId(root);
        area.RecalcLayout(false, false, true);
        area.GetPanes(panes);
        for (CMultipleViewPane* pane : panes) {
            RECT rect{};
            pane->GetWindowRect(&rect);
            area.ScreenToClient(&rect);
            rects.push_back(rect);
        }
        ready = panes.size() == kLayoutPaneCount;
    }
    LayoutRig(const LayoutRig&) = delete;
    LayoutRig& operator=(const LayoutRig&) = delete;

    void MovePanes() const
    {
        for (std::size_t i = 0; i < panes.size(); ++i) {
            const RECT& rect = rects[i];
            panes[i]->SetWindowPos(nullptr, rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top,
                                   SWP_NOZORDER | SWP_NOACTIVATE);
        }
    }

    std::shared_ptr<platform::DisplayHeadless> screen;
    CWnd owner;
    CWorkingAreaWnd area;
    std::vector<CMultipleViewPane*> panes;
    std::vector<RECT> rects;
    bool ready = false;
};

LayoutRig& TheLayoutRig()
{
    static LayoutRig rig;
    return rig;
}

// Both in each iteration: their mean times in microseconds and the ratio of the layout to the
// direct moves.
void RecalcLayoutPerDirectMoves(benchmark::State& state)
{
    LayoutRig& rig = TheLayoutRig();
    if (!rig.ready) {
        state.SkipWithError("the working area made no 16 panes");
        return;
    }
    QvBench::Alternate(
        state, "layout", "moves",
        [&rig] {
            rig.area.RecalcLayout(false, false, true);
            return true;
        },
        [&rig] {
            rig.MovePanes();
            return true;
        });
}

}

BENCHMARK(RecalcLayoutPerDirectMoves)->Unit(benchmark::kMicrosecond);
