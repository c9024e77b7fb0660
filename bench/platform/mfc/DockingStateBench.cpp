// The saved docking state of a frame arranged as a user would leave it: two rows of bars, a pane
// docked left, one floating, one auto-hidden and a tab pair. Saving it (every pane's section and
// the layout value) and loading and applying it, beside writing and reading the layout's bytes as
// one registry value directly, the least any saved state could cost.
#include "platform/mfc/docking/CBaseTabbedPane.h"
#include "platform/mfc/docking/CDockablePane.h"
#include "platform/mfc/docking/CDockingManager.h"
#include "platform/mfc/frames/CFrameImpl.h"
#include "platform/mfc/frames/CFrameWndEx.h"
#include "platform/mfc/docking/CPaneDivider.h"
#include "platform/mfc/core/CWinAppEx.h"
#include "platform/mfc/core/ReplaceableClasses.h"
#include "platform/window/MessageFunctions.h"
#include "tests/platform/registry/RegistryTestSupport.h"

#include <benchmark/benchmark.h>

#include <array>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace docking_state_bench {

// Times the docking manager's SaveState, then LoadState with SetDockState, and finally bare
// profile writes and reads of the layout value alone. Each benchmark constructs a BenchApp, which
// sets where the profile lives, and then an ArrangedFrame, whose constructor builds the whole
// arrangement before timing starts. All of them save under the same layout id in the private
// registry, which is prepared during static initialization and without which no frame is built.
constexpr UINT kLayoutId = 1;
// The section and value name have to lead to what SaveState writes for kLayoutId, because the
// direct benchmark fetches its bytes from there.
constexpr LPCWSTR kLayoutSection = L"Workspace\\DockingManager-1";
constexpr LPCWSTR kLayoutValue = L"DockingPaneAndPaneDividers";

// The registry of this run lives in a folder of its own, removed at the end.
const bool kPrivateRegistry = qvtest::PrepareRegistryEnvironment(nullptr);

class BenchApp : public CWinAppEx {
public:
    BenchApp() : CWinAppEx(L"Docking State Bench")
    {
        SetRegistryKey(L"QvDockStateBench");
        m_pszProfileName = L"Layouts";
    }
};

struct ArrangedFrame {
    CFrameWndEx* frame = nullptr;
    std::array<CPane, 4> bars;
    std::array<CDockablePane, 5> panes;

    ArrangedFrame()
    {
        if (!kPrivateRegistry)
            throw std::runtime_error("no private registry");
        // The three classes are registered before the frame is constructed, so whatever it makes
        // through this registry is of these types.
        SetReplaceableClass(ReplaceableClass::FrameImplementation, RuntimeClassOf<CFrameImpl>());
        SetReplaceableClass(ReplaceableClass::DockingManager, RuntimeClassOf<CDockingManager>());
        SetReplaceableClass(ReplaceableClass::PaneDivider, RuntimeClassOf<CPaneDivider>());
        frame = new CFrameWndEx;
        if (!frame->Create(nullptr, L"Bench", WS_POPUP | WS_VISIBLE, RECT{0, 0, 1600, 1000}))
            throw std::runtime_error("the frame was not made");
        frame->EnableDocking(CBRS_ALIGN_ANY);
        for (std::size_t index = 0; index < bars.size(); ++index) {
            if (!bars[index].Create(nullptr, WS_CHILD | WS_VISIBLE | CBRS_TOP, RECT{0, 0, 240, 26}, frame,
                                    static_cast<UINT>(700 + index)))
                throw std::runtime_error("a bar was not made");
            bars[index].EnableDocking(CBRS_ALIGN_TOP);
            // Bars 1 and 3 are docked with this rectangle to join the row of the bar before them;
            // bars 0 and 2 pass null. The integer division comes first: index 1 gives top 2 and
            // bottom 28, index 3 gives top 28 and bottom 54.
            const RECT inRow{300, static_cast<LONG>(index / 2 * 26 + 2), 540, static_cast<LONG>(index / 2 * 26 + 28)};
            frame->DockPane(&bars[index], AFX_IDW_DOCKBAR_TOP, index % 2 == 1 ? &inRow : nullptr);
        }
        const DWORD edges[] = {CBRS_ALIGN_LEFT, CBRS_ALIGN_RIGHT, CBRS_ALIGN_BOTTOM, CBRS_ALIGN_RIGHT, CBRS_ALIGN_RIGHT};
        for (std::size_t index = 0; index < panes.size(); ++index) {
            if (!panes[index].Create(L"Pane", frame, RECT{0, 0, 180, 140}, TRUE, static_cast<UINT>(800 + index),
                                     WS_CHILD | WS_VISIBLE | edges[index]))
                throw std::runtime_error("a pane was not made");
            panes[index].EnableDocking(CBRS_ALIGN_ANY);
            panes[index].DockToFrameWindow(edges[index]);
        }
        // Every pane is docked at an edge first and then three are changed: pane 1 leaves the
        // right edge to float, pane 2 hides at the bottom and pane 4 joins pane 3 as a tab. Pane 0
        // stays docked left. The layout is recalculated once after that, before any state is
        // saved.
        panes[1].FloatPane(CRect{400, 300, 640, 520}, DM_SHOW);
        panes[2].SetAutoHideMode(TRUE, CBRS_ALIGN_BOTTOM);
        panes[4].AttachToTabWnd(&panes[3], DM_MOUSE);
        frame->RecalcLayout();
    }
    // The destructor body runs before the members are destroyed, so the frame's child windows go
    // while the bar and pane objects still exist.
    ~ArrangedFrame() { frame->DestroyWindow(); }
    // A copy would hold the same frame pointer and call DestroyWindow on it a second time.
    ArrangedFrame(const ArrangedFrame&) = delete;
    ArrangedFrame& operator=(const ArrangedFrame&) = delete;
};

void BM_SaveDockingState(benchmark::State& state)
{
    // The application is declared before the frame and so is destroyed after it; the frame is
    // built and torn down while the application exists.
    BenchApp application;
    ArrangedFrame arranged;
    for (auto _ : state)
        benchmark::DoNotOptimize(arranged.frame->GetDockingManager()->SaveState(nullptr, kLayoutId));
}
BENCHMARK(BM_SaveDockingState);

void BM_LoadAndApplyDockingState(benchmark::State& state)
{
    BenchApp application;
    ArrangedFrame arranged;
    CDockingManager* manager = arranged.frame->GetDockingManager();
    // One save outside the timed loop gives every LoadState below something to read.
    if (!manager->SaveState(nullptr, kLayoutId)) {
        state.SkipWithError("the state was not saved");
        return;
    }
    for (auto _ : state) {
        // Each iteration reads the state again before applying it, so the time covers both steps.
        if (!manager->LoadState(nullptr, kLayoutId)) {
            state.SkipWithError("the state was not loaded");
            break;
        }
        manager->SetDockState();
    }
}
BENCHMARK(BM_LoadAndApplyDockingState);

// The same bytes as one value, written and read back straight through the profile.
void BM_WriteAndReadLayoutValueDirectly(benchmark::State& state)
{
    BenchApp application;
    // Declared outside the inner block so that the bytes outlive the frame, which is gone before
    // timing starts.
    std::vector<BYTE> bytes;
    {
        ArrangedFrame arranged;
        arranged.frame->GetDockingManager()->SaveState(nullptr, kLayoutId);
        application.GetProfileBinary(kLayoutSection, kLayoutValue, bytes);
    }
    std::vector<BYTE> read;
    for (auto _ : state) {
        application.WriteProfileBinary(kLayoutSection, kLayoutValue, bytes.data(), static_cast<UINT>(bytes.size()));
        application.GetProfileBinary(kLayoutSection, kLayoutValue, read);
        benchmark::DoNotOptimize(read.data());
    }
    // The size depends on what SaveState produced, so it is reported beside the time.
    state.counters["bytes"] = static_cast<double>(bytes.size());
}
BENCHMARK(BM_WriteAndReadLayoutValueDirectly);

}
