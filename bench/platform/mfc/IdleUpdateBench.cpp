// One idle pass of the main thread: a bar asks its frame for the state of 300 commands, and the
// frame, which has no handler of its own, routes each request to the application's 300 update
// handlers. Beside it, the same 300 handlers called through a hash map by command id, the least
// any routing could cost.
#include "platform/mfc/core/CCmdUI.h"
#include "platform/mfc/frames/CFrameWnd.h"
#include "platform/mfc/core/CWinApp.h"

#include <benchmark/benchmark.h>

#include <array>
#include <unordered_map>
#include <utility>

namespace {

constexpr UINT kIdleFirstCommand = 33000;
constexpr std::size_t kIdleCommandCount = 300;

class BenchApp : public CWinApp {
public:
    QV_DECLARE_MESSAGE_MAP()
    BenchApp() : CWinApp(L"Idle Benchmark") {}

    template <std::size_t Index>
    void OnUpdateCommand(CCmdUI* item)
    {
        item->Enable((Index & 1) == 0);
        ++updates;
    }

    std::size_t updates = 0;
};

template <std::size_t... Index>
constexpr std::array<MessageMapEntry, sizeof...(Index)> IdleUpdateEntries(std::index_sequence<Index...>)
{
    return {UpdateCommandUIEntry<kIdleFirstCommand + static_cast<UINT>(Index), &BenchApp::OnUpdateCommand<Index>>()...};
}

const MessageMap* BenchApp::GetThisMessageMap()
{
    static constexpr auto entries = IdleUpdateEntries(std::make_index_sequence<kIdleCommandCount>());
    static constexpr MessageMap map{&CWinApp::GetThisMessageMap, entries};
    return &map;
}

// A command-state item that only notes what it was told, as a bar button would.
class StateItem : public CCmdUI {
public:
    void Enable(BOOL on) override
    {
        enabled = on;
        m_bEnableChanged = TRUE;
    }
    BOOL enabled = TRUE;
};

// Asks its frame for the state of every command at each idle update.
class CommandBar : public CWnd {
public:
    QV_DECLARE_MESSAGE_MAP()
    LRESULT OnIdleUpdateCmdUI(WPARAM, LPARAM)
    {
        CFrameWnd* frame = GetParentFrame();
        for (std::size_t index = 0; index < kIdleCommandCount; ++index) {
            StateItem item;
            item.m_nID = kIdleFirstCommand + static_cast<UINT>(index);
            item.m_nIndex = static_cast<UINT>(index);
            item.m_pOther = this;
            item.DoUpdate(frame, FALSE);
            benchmark::DoNotOptimize(item.enabled);
        }
        return 0;
    }
};

const MessageMap* CommandBar::GetThisMessageMap()
{
    static constexpr MessageMapEntry entries[] = {
        MessageEntry<WM_IDLEUPDATECMDUI, &CommandBar::OnIdleUpdateCmdUI>(),
    };
    static constexpr MessageMap map{&CWnd::GetThisMessageMap, entries};
    return &map;
}

void IdlePassThroughMessageMaps(benchmark::State& state)
{
    BenchApp application;
    auto* frame = new CFrameWnd;
    if (!frame->Create(nullptr, L"Bench", WS_OVERLAPPEDWINDOW | WS_VISIBLE, RECT{0, 0, 400, 300})) {
        state.SkipWithError("the frame cannot be created");
        return;
    }
    application.m_pMainWnd = frame;
    CommandBar bar;
    bar.Create(nullptr, L"", WS_VISIBLE, RECT{0, 0, 400, 24}, frame, 1);
    for (auto _ : state)
        application.OnIdle(0);
    if (application.updates != kIdleCommandCount * static_cast<std::size_t>(state.iterations()))
        state.SkipWithError("not every request reached its handler");
    state.SetItemsProcessed(static_cast<std::int64_t>(application.updates));
    bar.DestroyWindow();
    frame->DestroyWindow();
}
BENCHMARK(IdlePassThroughMessageMaps);

template <std::size_t... Index>
std::unordered_map<UINT, void (BenchApp::*)(CCmdUI*)> IdleHandlerTable(std::index_sequence<Index...>)
{
    return {{kIdleFirstCommand + static_cast<UINT>(Index), &BenchApp::OnUpdateCommand<Index>}...};
}

void SameHandlersThroughAHashMap(benchmark::State& state)
{
    BenchApp application;
    const auto handlers = IdleHandlerTable(std::make_index_sequence<kIdleCommandCount>());
    for (auto _ : state) {
        for (std::size_t index = 0; index < kIdleCommandCount; ++index) {
            StateItem item;
            item.m_nID = kIdleFirstCommand + static_cast<UINT>(index);
            const auto found = handlers.find(item.m_nID);
            if (found != handlers.end())
                (application.*(found->second))(&item);
            benchmark::DoNotOptimize(item.enabled);
        }
    }
    state.SetItemsProcessed(static_cast<std::int64_t>(application.updates));
}
BENCHMARK(SameHandlersThroughAHashMap);

}
