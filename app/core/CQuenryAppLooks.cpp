/*
 * Names the looks, stores the chosen one and applies it thread by thread. SetApplicationLook
 * writes the setting and then notifies up to three main windows, skipping those that don't exist.
 * ApplyVisualLook affects the calling thread's record only, kept in t_threadLook, so a repeated
 * request installs nothing.
 */
#include "app/core/CQuenryApp.h"

#include "app/core/DialogFramework.h"
#include "app/core/ThreadWindows.h"
#include "platform/mfc/core/CWnd.h"
#include "platform/resources/StringTable.h"
#include "platform/window/MessageFunctions.h"
#include "platform/window/WindowFunctions.h"
#include "settings/GeneralTextSettings.h"
#include "settings/MammographyDisplaySettings.h"

#include <algorithm>
#include <array>

namespace {

constexpr std::array<int, 4> kAvailableLooks{1, 5, 2, 3};

// The look the calling thread shows now; 0 before any was applied.
thread_local int t_threadLook = 0;

void SendLookChange(HWND window)
{
    if (window != nullptr && IsWindow(window))
        SendMessageW(window, WM_APPLICATION_LOOK_CHANGED, 0, 0);
}

}

std::span<const int> CQuenryApp::GetAvailableLooks()
{
    return kAvailableLooks;
}

bool CQuenryApp::IsLookAvailable(int look)
{
    return std::find(kAvailableLooks.begin(), kAvailableLooks.end(), look) != kAvailableLooks.end();
}

std::wstring CQuenryApp::GetLookName(int look)
{
    switch (look) {
    case 2:
        return LoadStringText(IDS_APP_LOOK_SILVER);
    case 3:
        return LoadStringText(IDS_APP_LOOK_AQUA);
    // Look 4 has a name although kAvailableLooks leaves it out: IsLookAvailable(4) is false, while
    // GetLookName(4) still answers its text.
    case 4:
        return LoadStringText(IDS_APP_LOOK_OBSIDIAN);
    case 5:
        return LoadStringText(IDS_APP_LOOK_DARK);
    default:
        return LoadStringText(IDS_APP_LOOK_BLUE);
    }
}

int CQuenryApp::GetThreadLook()
{
    return IsMammoThread() ? Settings::GetMammoLook() : Settings::GetApplicationLook();
}

void CQuenryApp::SetApplicationLook(int look)
{
    // Stored before the messages go out: SendMessageW returns only once the window has handled the
    // message, and a handler that asks GetThreadLook must find the new value.
    Settings::SetApplicationLook(look);
    SendLookChange(m_pMainWnd != nullptr ? m_pMainWnd->GetSafeHwnd() : nullptr);
    SendLookChange(GetDicomPrintMainWindow());
    SendLookChange(GetTouchScreenMainWindow());
}

void ApplyVisualLook(int look)
{
    // The record starts at 0, so a thread's first call with a look from 1 to 5 gets past this
    // test.
    if (look == t_threadLook)
        return;
    t_threadLook = look;
    if (IThemeInstaller* installer = GetThemeInstaller())
        installer->InstallTheme(look);
}

bool IsDarkVisualManager()
{
    IThemeInstaller* installer = GetThemeInstaller();
    return installer != nullptr && installer->IsDarkVisualManager();
}
