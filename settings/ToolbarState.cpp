#include "settings/ToolbarState.h"

#include "settings/CachedGetters.h"
#include "settings/CommandTable.h"
#include "settings/Profile.h"
#include "settings/SettingsCache.h"

#include "platform/base/Utf8.h"

#include <cstdio>
#include <mutex>
#include <string>

namespace Settings {
namespace {

constexpr const wchar_t* kToolBars = L"Settings\\ToolBars";

// Touched only under the settings lock.
MainToolbarDockingState g_dockingState;
const CacheResetStep g_forgetDockingState{[] { g_dockingState = MainToolbarDockingState{}; }};

}

bool GetQuickAccessToolbarButtons(std::vector<UINT>& commands)
{
    const std::string text = platform::WideToUtf8(Profile::ReadString(kToolBars, L"Quick Access Toolbar"));
    constexpr const char* kSeparators = ",|";
    commands.clear();
    std::size_t position = 0;
    while ((position = text.find_first_not_of(kSeparators, position)) != std::string::npos) {
        std::size_t end = text.find_first_of(kSeparators, position);
        if (end == std::string::npos)
            end = text.size();
        const UINT command = FindCommandId(text.substr(position, end - position));
        // Only the separator right behind a name counts; further ones merely delimit.
        const char separator = end < text.size() ? text[end] : '\0';
        position = end < text.size() ? end + 1 : end;
        if (IsExcludedToolbarCommand(command))
            continue;
        if (command != 0)
            commands.push_back(command);
        if (separator == '|' && !commands.empty())
            commands.push_back(0);
    }
    std::vector<UINT> collapsed;
    for (const UINT command : commands) {
        if (command == 0 && !collapsed.empty() && collapsed.back() == 0)
            continue;
        collapsed.push_back(command);
    }
    commands.swap(collapsed);
    return !commands.empty();
}

void SaveQuickAccessToolbarButtons(const std::vector<int>& commands)
{
    std::string text;
    int previous = -1;
    for (const int command : commands) {
        std::string name;
        if (command != 0 && command != -1 && GetCommandName(static_cast<UINT>(command), name)) {
            if (previous == 0)
                text += '|';
            else if (previous != -1)
                text += ',';
            text += name;
        }
        previous = command;
    }
    Profile::WriteString(kToolBars, L"Quick Access Toolbar", platform::Utf8ToWide(text).c_str());
}

MainToolbarDockingState GetMainToolbarDockingState()
{
    std::lock_guard lock(GetSettingsLock());
    if (g_dockingState.DockCode == 0) {
        const std::string text = platform::WideToUtf8(Profile::ReadString(kToolBars, L"MainToolbarDockingState"));
        g_dockingState = MainToolbarDockingState{2, 0, 0};
        const std::vector<int> numbers = ParseIntegerList(text, "|");
        if (numbers.size() == 3 && numbers[0] >= 1 && numbers[0] <= 5)
            g_dockingState = MainToolbarDockingState{numbers[0], numbers[1], numbers[2]};
    }
    return g_dockingState;
}

void SetMainToolbarDockingState(const MainToolbarDockingState& state)
{
    std::lock_guard lock(GetSettingsLock());
    g_dockingState = state;
    wchar_t text[64];
    std::swprintf(text, 64, L"%d|%d|%d", state.DockCode, state.Top, state.Left);
    Profile::WriteString(kToolBars, L"MainToolbarDockingState", text);
}

}
