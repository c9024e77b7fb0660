// 300 update requests routed through a command target's message map (what an idle update pass
// asks of a frame), beside the same 300 handlers found through a std::unordered_map.
#include "platform/mfc/core/CCmdTarget.h"
#include "platform/mfc/core/CCmdUI.h"

#include <benchmark/benchmark.h>

#include <array>
#include <unordered_map>
#include <utility>

namespace {

// Runs the same 300 handlers by two routes and counts how many enable their command. Each command
// id has its own instance of CUpdateTarget::OnUpdate, which reports to the CCmdUI it is given;
// CCountingCmdUI just adds to a counter, so no control is touched. UpdateEntries turns the id
// range into a table at compile time for OnCmdMsg to route through, while the other benchmark
// fills its hash map before the timed loop.
constexpr UINT kFirstCommand = 0x8000;
constexpr std::size_t kCommands = 300;

class CUpdateTarget : public CCmdTarget {
public:
    QV_DECLARE_MESSAGE_MAP()
    template <UINT Id>
    void OnUpdate(CCmdUI* commandUI)
    {
        // Even ids disable and odd ids enable: 0x8000 gives FALSE, 0x8001 TRUE, so a full pass
        // adds 150 to the counter.
        commandUI->Enable((Id & 1) != 0);
    }
};

class CCountingCmdUI final : public CCmdUI {
public:
    int enabled = 0;
    void Enable(BOOL on) override
    {
        enabled += on ? 1 : 0;
        // Set here because this override does not call the base Enable.
        m_bEnableChanged = TRUE;
    }
};

template <std::size_t... I>
constexpr std::array<MessageMapEntry, sizeof...(I)> UpdateEntries(std::index_sequence<I...>)
{
    // Expands in index order, from 0x8000 to 0x812B (0x8000 + 299).
    return {UpdateCommandUIEntry<kFirstCommand + static_cast<UINT>(I),
                                 &CUpdateTarget::OnUpdate<kFirstCommand + static_cast<UINT>(I)>>()...};
}

}

const MessageMap* CUpdateTarget::GetThisMessageMap()
{
    static constexpr auto entries = UpdateEntries(std::make_index_sequence<kCommands>());
    static constexpr MessageMap map{&CCmdTarget::GetThisMessageMap, entries};
    return &map;
}

namespace {

void MessageMapUpdatePass(benchmark::State& state)
{
    CUpdateTarget target;
    CCountingCmdUI commandUI;
    for (auto _ : state) {
        for (UINT i = 0; i < kCommands; ++i) {
            commandUI.m_nID = kFirstCommand + i;
            target.OnCmdMsg(commandUI.m_nID, CN_UPDATE_COMMAND_UI, &commandUI, nullptr);
        }
    }
    benchmark::DoNotOptimize(commandUI.enabled);
}
BENCHMARK(MessageMapUpdatePass);

void UnorderedMapUpdatePass(benchmark::State& state)
{
    CUpdateTarget target;
    CCountingCmdUI commandUI;
    using Handler = void (CUpdateTarget::*)(CCmdUI*);
    std::unordered_map<UINT, Handler> handlers;
    [&]<std::size_t... I>(std::index_sequence<I...>) {
        (handlers.emplace(kFirstCommand + static_cast<UINT>(I),
                          &CUpdateTarget::OnUpdate<kFirstCommand + static_cast<UINT>(I)>),
         ...);
    }(std::make_index_sequence<kCommands>());
    for (auto _ : state) {
        for (UINT i = 0; i < kCommands; ++i) {
            commandUI.m_nID = kFirstCommand + i;
            // In the call below found->second is taken before .* applies, and the parentheses are
            // needed because a call binds tighter than .*.
            if (const auto found = handlers.find(commandUI.m_nID); found != handlers.end())
                (target.*found->second)(&commandUI);
        }
    }
    benchmark::DoNotOptimize(commandUI.enabled);
}
BENCHMARK(UnorderedMapUpdatePass);

}
