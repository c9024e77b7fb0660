#include "settings/ToolBoxState.h"

#include "platform/display/CenterWindow.h"
#include "platform/window/WindowGeometry.h"
#include "settings/Profile.h"
#include "settings/SettingsCache.h"
#include "settings/WindowPlacement.h"

#include <map>

namespace Settings {
namespace {

constexpr const wchar_t* kToolBox = L"Settings\\ToolBox";

// The tools panel calls these from the interface thread only; the settings lock still guards
// them, because ResetCache may run on another thread.
struct ItemCaches {
    std::map<std::wstring, bool> docked;
    std::map<std::wstring, bool> expanded;
    std::map<std::wstring, int> orderNumbers;
    bool selectedTabLoaded = false;
    std::wstring selectedTab;
    bool tabsOrderLoaded = false;
    std::vector<std::wstring> tabsOrder;
};

ItemCaches& TheCaches()
{
    static ItemCaches caches;
    return caches;
}

const CacheResetStep g_forgetItems{[] { TheCaches() = ItemCaches{}; }};
// Kept across ResetCache: its setter keeps it current.
CachedValue<int> g_tabsOrderLocked{-1, CacheLifetime::Process};

std::wstring ItemKey(const std::wstring& item)
{
    return std::wstring(kToolBox) + L"\\" + item;
}

bool ReadFlag(std::map<std::wstring, bool> ItemCaches::*cache, const std::wstring& item, const wchar_t* entry)
{
    std::lock_guard guard(GetSettingsLock());
    auto& flags = TheCaches().*cache;
    if (const auto found = flags.find(item); found != flags.end())
        return found->second;
    const bool flag = Profile::ReadInt(ItemKey(item).c_str(), entry, 1) == 1;
    flags.emplace(item, flag);
    return flag;
}

void WriteFlag(std::map<std::wstring, bool> ItemCaches::*cache, const std::wstring& item, const wchar_t* entry,
               bool flag)
{
    std::lock_guard guard(GetSettingsLock());
    (TheCaches().*cache)[item] = flag;
    Profile::WriteInt(ItemKey(item).c_str(), entry, flag ? 1 : 0);
}

}

bool GetToolBoxDockState(const std::wstring& item)
{
    return ReadFlag(&ItemCaches::docked, item, L"DockState");
}

void SetToolBoxDockState(const std::wstring& item, bool docked)
{
    WriteFlag(&ItemCaches::docked, item, L"DockState", docked);
}

bool GetToolBoxExpandState(const std::wstring& item)
{
    return ReadFlag(&ItemCaches::expanded, item, L"ExpandState");
}

void SetToolBoxExpandState(const std::wstring& item, bool expanded)
{
    WriteFlag(&ItemCaches::expanded, item, L"ExpandState", expanded);
}

int GetToolBoxOrderNumber(const std::wstring& item)
{
    std::lock_guard guard(GetSettingsLock());
    auto& numbers = TheCaches().orderNumbers;
    if (const auto found = numbers.find(item); found != numbers.end())
        return found->second;
    const auto number = static_cast<int>(Profile::ReadInt(ItemKey(item).c_str(), L"OrderNumber", -1));
    numbers.emplace(item, number);
    return number;
}

void SetToolBoxOrderNumber(const std::wstring& item, int orderNumber)
{
    std::lock_guard guard(GetSettingsLock());
    TheCaches().orderNumbers[item] = orderNumber;
    Profile::WriteInt(ItemKey(item).c_str(), L"OrderNumber", orderNumber);
}

void GetToolBoxPosition(const std::wstring& item, HWND window)
{
    WINDOWPLACEMENT placement{};
    placement.length = sizeof placement;
    if (!GetWindowPlacement(window, &placement))
        return;
    if (!DecodeWindowPlacement(Profile::ReadString(ItemKey(item).c_str(), L"Position", L""), placement)) {
        platform::CenterWindow(window);
        return;
    }
    RECT& place = placement.rcNormalPosition;
    if (!IsCornerOnMonitor(place) && !GetPrimaryPlacementArea(place))
        return;
    // The stored flags decide, not the show command: the panel shows the window itself later.
    constexpr UINT kShownFlags = WPF_SETMINPOSITION | WPF_ASYNCWINDOWPLACEMENT;
    const UINT visibility = (placement.flags & kShownFlags) == kShownFlags ? SWP_SHOWWINDOW : SWP_HIDEWINDOW;
    SetWindowPos(window, nullptr, place.left, place.top, 0, 0, SWP_NOSIZE | SWP_NOZORDER | visibility);
}

void SetToolBoxPosition(const std::wstring& item, HWND window)
{
    WINDOWPLACEMENT placement{};
    placement.length = sizeof placement;
    // A window that is gone has no placement to keep; the stored one stays.
    if (!GetWindowPlacement(window, &placement))
        return;
    Profile::WriteString(ItemKey(item).c_str(), L"Position", EncodeWindowPlacement(placement).c_str());
}

std::wstring GetToolBoxSelectedTab()
{
    std::lock_guard guard(GetSettingsLock());
    ItemCaches& caches = TheCaches();
    if (!caches.selectedTabLoaded) {
        caches.selectedTab = Profile::ReadString(kToolBox, L"SelectedTab", L"");
        caches.selectedTabLoaded = true;
    }
    return caches.selectedTab;
}

void SetToolBoxSelectedTab(const std::wstring& page)
{
    std::lock_guard guard(GetSettingsLock());
    ItemCaches& caches = TheCaches();
    caches.selectedTab = page;
    caches.selectedTabLoaded = true;
    Profile::WriteString(kToolBox, L"SelectedTab", page.c_str());
}

void GetToolBoxTabsOrder(std::vector<std::wstring>& pages)
{
    std::lock_guard guard(GetSettingsLock());
    ItemCaches& caches = TheCaches();
    if (!caches.tabsOrderLoaded) {
        const std::wstring text = Profile::ReadString(kToolBox, L"TabsOrder", L"") + L"|";
        caches.tabsOrder.clear();
        std::size_t start = 0;
        for (std::size_t bar = text.find(L'|'); bar != std::wstring::npos; bar = text.find(L'|', start)) {
            if (bar > start)
                caches.tabsOrder.push_back(text.substr(start, bar - start));
            start = bar + 1;
        }
        caches.tabsOrderLoaded = true;
    }
    pages = caches.tabsOrder;
}

void SetToolBoxTabsOrder(const std::vector<std::wstring>& pages)
{
    std::wstring text;
    for (std::size_t i = 0; i < pages.size(); ++i) {
        if (i > 0)
            text += L'|';
        text += pages[i];
    }
    std::lock_guard guard(GetSettingsLock());
    ItemCaches& caches = TheCaches();
    caches.tabsOrder = pages;
    caches.tabsOrderLoaded = true;
    Profile::WriteString(kToolBox, L"TabsOrder", text.c_str());
}

bool GetToolBoxTabsOrderLocked()
{
    if (g_tabsOrderLocked.IsUnread())
        g_tabsOrderLocked.Store(Profile::ReadInt(kToolBox, L"TabsOrderLocked", 0) != 0 ? 1 : 0);
    return g_tabsOrderLocked.Load() != 0;
}

void SetToolBoxTabsOrderLocked(bool locked)
{
    g_tabsOrderLocked.Store(locked ? 1 : 0);
    Profile::WriteInt(kToolBox, L"TabsOrderLocked", locked ? 1 : 0);
}

}
