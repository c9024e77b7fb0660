// The window menus and system menus of top-level windows.
#include "platform/controls/MenuFunctions.h"

#include "platform/base/LastError.h"
#include "platform/controls/MenuStore.h"
#include "platform/controls/PopupMenuLoop.h"
#include "platform/window/NonClientArea.h"
#include "platform/window/WindowGone.h"
#include "platform/window/WindowFunctions.h"

#include <vector>

namespace {

// The six window commands, in the order windows show them.
struct SystemCommand {
    UINT id;
    LPCWSTR text;
};
constexpr SystemCommand kSystemCommands[] = {
    {SC_RESTORE, L"&Restore"},   {SC_MOVE, L"&Move"},         {SC_SIZE, L"&Size"},
    {SC_MINIMIZE, L"Mi&nimize"}, {SC_MAXIMIZE, L"Ma&ximize"}, {SC_CLOSE, L"&Close\tAlt+F4"},
};

HMENU BuildSystemMenu()
{
    const HMENU menu = CreatePopupMenu();
    for (const SystemCommand& command : kSystemCommands) {
        if (command.id == SC_CLOSE)
            AppendMenuW(menu, MF_SEPARATOR, 0, nullptr);
        AppendMenuW(menu, MF_STRING, command.id, command.text);
    }
    SetMenuDefaultItem(menu, SC_CLOSE, FALSE);
    return menu;
}

// A window's menu and system menu go with it, as its handle does.
void DestroyMenusOf(HWND window)
{
    auto& store = platform::MenuStore::Instance();
    std::vector<HMENU> menus;
    {
        std::lock_guard guard(store.Lock());
        for (auto* map : {&store.windowMenus, &store.systemMenus}) {
            if (const auto found = map->find(window); found != map->end()) {
                menus.push_back(found->second);
                map->erase(found);
            }
        }
    }
    for (const HMENU menu : menus)
        DestroyMenu(menu);
}

void WatchWindowsGoing()
{
    [[maybe_unused]] static const bool watching = [] {
        platform::SetWindowGoneHandler(&DestroyMenusOf);
        return true;
    }();
}

}

BOOL SetMenu(HWND window, HMENU menu)
{
    WatchWindowsGoing();
    if (!IsWindow(window)) {
        SetLastError(ERROR_INVALID_WINDOW_HANDLE);
        return FALSE;
    }
    auto& store = platform::MenuStore::Instance();
    std::lock_guard guard(store.Lock());
    if (menu == nullptr) {
        store.windowMenus.erase(window);
        return TRUE;
    }
    if (store.FindOrFail(menu) == nullptr)
        return FALSE;
    store.windowMenus[window] = menu;
    return TRUE;
}

HMENU GetMenu(HWND window)
{
    auto& store = platform::MenuStore::Instance();
    std::lock_guard guard(store.Lock());
    const auto found = store.windowMenus.find(window);
    return found != store.windowMenus.end() && IsWindow(window) ? found->second : nullptr;
}

HMENU GetSystemMenu(HWND window, BOOL revert)
{
    platform::InstallSystemMenuHandler();
    WatchWindowsGoing();
    if (!IsWindow(window)) {
        SetLastError(ERROR_INVALID_WINDOW_HANDLE);
        return nullptr;
    }
    if ((static_cast<DWORD>(GetWindowLongPtrW(window, GWL_STYLE)) & WS_SYSMENU) == 0)
        return nullptr;
    auto& store = platform::MenuStore::Instance();
    HMENU stale = nullptr;
    {
        std::lock_guard guard(store.Lock());
        const auto found = store.systemMenus.find(window);
        if (found != store.systemMenus.end()) {
            if (!revert && store.Find(found->second) != nullptr)
                return found->second;
            stale = found->second;
            store.systemMenus.erase(found);
        }
    }
    if (stale != nullptr)
        DestroyMenu(stale);
    const HMENU menu = BuildSystemMenu();
    std::lock_guard guard(store.Lock());
    store.systemMenus[window] = menu;
    return menu;
}

bool platform::IsSystemMenu(HMENU menu)
{
    auto& store = MenuStore::Instance();
    std::lock_guard guard(store.Lock());
    for (const auto& [window, systemMenu] : store.systemMenus) {
        if (systemMenu == menu)
            return true;
    }
    return false;
}
