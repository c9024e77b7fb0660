// The layout pass of a docking frame: eight docked panes with their dividers (two at each
// edge), four bars in two rows of the top dock site and the client window, laid out again after
// the left pane's width changed. Beside it, one deferred-position batch placing the same windows
// at the same rectangles, the least any layout could cost.
#include "platform/mfc/docking/CDockablePane.h"
#include "platform/mfc/docking/CDockingManager.h"
#include "platform/mfc/frames/CFrameImpl.h"
#include "platform/mfc/frames/CFrameWndEx.h"
#include "platform/mfc/docking/CPaneDivider.h"
#include "platform/mfc/core/ReplaceableClasses.h"
#include "platform/window/WindowTree.h"

#include <benchmark/benchmark.h>

#include <array>
#include <memory>
#include <stdexcept>
#include <utility>
#include <vector>

namespace {

constexpr DWORD kEdges[] = {CBRS_ALIGN_LEFT, CBRS_ALIGN_RIGHT, CBRS_ALIGN_TOP, CBRS_ALIGN_BOTTOM};

class Bar : public CPane {
public:
    CSize CalcFixedLayout(BOOL, BOOL horizontal) override { return horizontal ? CSize{240, 26} : CSize{26, 240}; }
};

struct DockingFrame {
    CFrameWndEx* frame = nullptr;
    HWND client = nullptr;
    std::array<CDockablePane, 8> panes;
    std::array<Bar, 4> bars;
    // Every child of the frame at its rectangle after a layout with the left pane 200 or 201 wide.
    std::array<std::vector<std::pair<HWND, RECT>>, 2> placements;

    DockingFrame()
    {
        SetReplaceableClass(ReplaceableClass::FrameImplementation, RuntimeClassOf<CFrameImpl>());
        SetReplaceableClass(ReplaceableClass::DockingManager, RuntimeClassOf<CDockingManager>());
        SetReplaceableClass(ReplaceableClass::PaneDivider, RuntimeClassOf<CPaneDivider>());
        frame = new CFrameWndEx;
        if (!frame->Create(nullptr, L"Bench", WS_POPUP | WS_VISIBLE, RECT{0, 0, 1600, 1000}))
            throw std::runtime_error("the frame was not made");
        client = CreateWindowExW(0, AfxRegisterWndClass(0), L"", WS_CHILD | WS_VISIBLE, 0, 0, 10, 10, frame->m_hWnd,
                                 reinterpret_cast<HMENU>(static_cast<UINT_PTR>(AFX_IDW_PANE_FIRST)), nullptr, nullptr);
        frame->EnableDocking(CBRS_ALIGN_ANY);
        for (std::size_t index = 0; index < panes.size(); ++index) {
            CDockablePane& pane = panes[index];
            const DWORD edge = kEdges[index % 4];
            if (!pane.Create(L"Pane", frame, RECT{0, 0, 150, 120}, TRUE, static_cast<UINT>(700 + index),
                             WS_CHILD | WS_VISIBLE | edge))
                throw std::runtime_error("a pane was not made");
            pane.EnableDocking(edge);
            frame->DockPane(&pane);
        }
        // Two rows of two bars: the second of each row docks at the row's band.
        for (std::size_t index = 0; index < bars.size(); ++index) {
            Bar& bar = bars[index];
            if (!bar.Create(nullptr, WS_CHILD | WS_VISIBLE | CBRS_TOP, RECT{0, 0, 240, 26}, frame,
                            static_cast<UINT>(800 + index)))
                throw std::runtime_error("a bar was not made");
            bar.EnableDocking(CBRS_ALIGN_TOP);
            const RECT inRow{300, static_cast<LONG>(index / 2 * 26 + 2), 540, static_cast<LONG>(index / 2 * 26 + 28)};
            frame->DockPane(&bar, AFX_IDW_DOCKBAR_TOP, index % 2 == 1 ? &inRow : nullptr);
        }
        for (int state = 0; state < 2; ++state) {
            SetLeftWidth(200 + state);
            for (HWND child = ::GetWindow(frame->m_hWnd, GW_CHILD); child != nullptr;
                 child = ::GetWindow(child, GW_HWNDNEXT)) {
                RECT rect{};
                ::GetWindowRect(child, &rect);
                MapWindowPoints(nullptr, frame->m_hWnd, reinterpret_cast<POINT*>(&rect), 2);
                placements[static_cast<std::size_t>(state)].emplace_back(child, rect);
            }
        }
    }
    ~DockingFrame() { frame->DestroyWindow(); }

    void SetLeftWidth(int width)
    {
        panes[0].GetDefaultPaneDivider()->SetDockedSize(width);
        frame->RecalcLayout();
    }
};

void DockingFrameRecalcLayout(benchmark::State& state)
{
    DockingFrame fixture;
    int width = 200;
    for (auto _ : state) {
        width = width == 200 ? 201 : 200;
        fixture.SetLeftWidth(width);
    }
}
BENCHMARK(DockingFrameRecalcLayout);

void DeferredBatchOfTheSameRectangles(benchmark::State& state)
{
    DockingFrame fixture;
    std::size_t which = 0;
    for (auto _ : state) {
        which = 1 - which;
        const auto& placements = fixture.placements[which];
        HDWP batch = BeginDeferWindowPos(static_cast<int>(placements.size()));
        for (const auto& [window, rect] : placements)
            batch = DeferWindowPos(batch, window, nullptr, rect.left, rect.top, rect.right - rect.left,
                                   rect.bottom - rect.top, SWP_NOZORDER | SWP_NOACTIVATE);
        benchmark::DoNotOptimize(EndDeferWindowPos(batch));
    }
}
BENCHMARK(DeferredBatchOfTheSameRectangles);

}
