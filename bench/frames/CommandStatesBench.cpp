// One idle pass over the main frame's command states: every command of the main frame's menu
// (frame resource 128, read from the English pack at run time) and of its main toolbar asked
// for its state with a CCmdUI routed through the frame, beside the same update handlers called
// directly, found once beforehand through the same routing. The ratio shows what the routing
// (the command targets asked in turn, the map look-ups) costs on top of the handlers' own work.
#include "frames/main/CMainFrame.h"
#include "platform/controls/MenuFunctions.h"
#include "platform/display/DisplayHeadless.h"
#include "platform/mfc/core/CCmdUI.h"
#include "platform/mfc/core/CMenu.h"
#include "platform/mfc/core/CWinApp.h"
#include "platform/mfc/core/MessageMap.h"
#include "platform/resources/ResourceModule.h"
#include "settings/Profile.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace {

class BenchApplication final : public Profile::IApplication {
public:
    std::wstring GetProfileName() const override { return L"Quenry Vada\\Frame Benchmarks"; }
    bool IsPreReleaseBuild() const override { return false; }
};

// A command to update: its menu and position when it is a menu item, else a toolbar button.
struct CommandItem {
    UINT id = 0;
    CMenu* menu = nullptr;
    UINT index = 0;
};

// The commands of the menu and its popups, separators and popups themselves left out.
void CollectMenuCommands(HMENU menu, std::vector<CommandItem>& items)
{
    const int count = GetMenuItemCount(menu);
    for (int position = 0; position < count; ++position) {
        if (HMENU popup = GetSubMenu(menu, position)) {
            CollectMenuCommands(popup, items);
            continue;
        }
        const UINT id = GetMenuItemID(menu, position);
        if (id != 0 && id != static_cast<UINT>(-1))
            items.push_back({id, CMenu::FromHandle(menu), static_cast<UINT>(position)});
    }
}

// A command whose update handler was found: the target that has it and its map entry.
struct ResolvedCommand {
    CommandItem item;
    AFX_CMDHANDLERINFO handler;
};

class CommandStatesBench {
public:
    CommandStatesBench()
    {
        static BenchApplication application;
        Profile::RegisterApp(&application);
        static const auto host = platform::UseHeadlessDisplay({{{0, 0, 800, 600}, {0, 0, 800, 600}, true}});
        const std::filesystem::path pack =
            std::filesystem::read_symlink("/proc/self/exe").parent_path() / QV_ENGLISH_PACK;
        m_pack = LoadLibraryExW(pack.wstring().c_str(), nullptr, LOAD_LIBRARY_AS_DATAFILE);
        if (m_pack == nullptr) {
            error = "the English pack is missing";
            return;
        }
        AfxSetResourceHandle(m_pack);
        m_menu = LoadMenuW(m_pack, MAKEINTRESOURCEW(128));
        if (m_menu == nullptr) {
            error = "frame resource 128 has no menu";
            return;
        }
        CollectMenuCommands(m_menu, items);
        menuCommands = items.size();
        std::vector<UINT> toolbar;
        frame.GetMainToolbarCommands(toolbar);
        for (UINT id : toolbar) {
            if (id != 0) // a separator
                items.push_back({id, nullptr, 0});
        }
        for (const CommandItem& item : items) {
            ResolvedCommand resolved{item, {}};
            CCmdUI probe;
            probe.m_nID = item.id;
            if (frame.OnCmdMsg(item.id, static_cast<int>(CN_UPDATE_COMMAND_UI), &probe, &resolved.handler) &&
                resolved.handler.pEntry != nullptr)
                handlers.push_back(resolved);
        }
    }
    ~CommandStatesBench()
    {
        if (m_menu != nullptr)
            DestroyMenu(m_menu);
        AfxSetResourceHandle(nullptr);
        if (m_pack != nullptr)
            FreeLibrary(m_pack);
    }

    CWinApp application{L"Frame Benchmarks"};
    CMainFrame frame;
    std::vector<CommandItem> items;
    std::size_t menuCommands = 0;
    std::vector<ResolvedCommand> handlers;
    std::string error;

private:
    HMODULE m_pack = nullptr;
    HMENU m_menu = nullptr;
};

CommandStatesBench& TheCommandStatesBench()
{
    static CommandStatesBench bench;
    return bench;
}

void PrepareCommandUI(CCmdUI& cmdUI, const CommandItem& item)
{
    cmdUI.m_nID = item.id;
    cmdUI.m_pMenu = item.menu;
    cmdUI.m_nIndex = item.index;
    cmdUI.m_bEnableChanged = FALSE;
    cmdUI.m_bContinueRouting = FALSE;
}

// The idle pass as the frame runs it: each command's CCmdUI routed through the frame's targets.
void RunRoutedPass(CommandStatesBench& bench, CCmdUI& cmdUI)
{
    for (const CommandItem& item : bench.items) {
        PrepareCommandUI(cmdUI, item);
        benchmark::DoNotOptimize(cmdUI.DoUpdate(&bench.frame, TRUE));
    }
}

// The same update handlers called straight through their map entries, without the routing.
void RunDirectPass(CommandStatesBench& bench, CCmdUI& cmdUI)
{
    for (const ResolvedCommand& command : bench.handlers) {
        PrepareCommandUI(cmdUI, command.item);
        const MessageMapArguments arguments{WM_COMMAND, 0, 0, command.item.id, &cmdUI};
        LRESULT result = 0;
        benchmark::DoNotOptimize(command.handler.pEntry->call(*command.handler.pTarget, arguments, result));
    }
}

bool BenchReady(benchmark::State& state)
{
    const std::string& error = TheCommandStatesBench().error;
    if (!error.empty())
        state.SkipWithError(error.c_str());
    return error.empty();
}

void BM_CommandStatesRouted(benchmark::State& state)
{
    if (!BenchReady(state))
        return;
    CommandStatesBench& bench = TheCommandStatesBench();
    CCmdUI cmdUI;
    for (auto _ : state)
        RunRoutedPass(bench, cmdUI);
    state.counters["commands"] = static_cast<double>(bench.items.size());
    state.counters["menu commands"] = static_cast<double>(bench.menuCommands);
    state.counters["with handler"] = static_cast<double>(bench.handlers.size());
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(bench.items.size()));
}

void BM_CommandStatesDirect(benchmark::State& state)
{
    if (!BenchReady(state))
        return;
    CommandStatesBench& bench = TheCommandStatesBench();
    CCmdUI cmdUI;
    for (auto _ : state)
        RunDirectPass(bench, cmdUI);
    state.counters["with handler"] = static_cast<double>(bench.handlers.size());
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(bench.handlers.size()));
}

// Both passes in each iteration, timed apart: the counter "ratio" is the routed pass's time over
// the direct one's.
void BM_CommandStatesRatio(benchmark::State& state)
{
    if (!BenchReady(state))
        return;
    CommandStatesBench& bench = TheCommandStatesBench();
    using Clock = std::chrono::steady_clock;
    Clock::duration routed{};
    Clock::duration direct{};
    CCmdUI cmdUI;
    for (auto _ : state) {
        const Clock::time_point start = Clock::now();
        RunRoutedPass(bench, cmdUI);
        const Clock::time_point middle = Clock::now();
        RunDirectPass(bench, cmdUI);
        routed += middle - start;
        direct += Clock::now() - middle;
    }
    state.counters["ratio"] = direct.count() > 0 ? static_cast<double>(routed.count()) / direct.count() : 0.0;
    state.counters["commands"] = static_cast<double>(bench.items.size());
}

BENCHMARK(BM_CommandStatesRouted);
BENCHMARK(BM_CommandStatesDirect);
BENCHMARK(BM_CommandStatesRatio);

}
