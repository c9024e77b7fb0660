/*
 * Switches an interface thread to another visual look and puts the language pack's texts into
 * system menus. The look applied last is kept per thread, so a repeated request ends at once. A
 * change takes the thread's main frame out of full screen, adjusts who draws its border, applies
 * the look, repaints, notifies the program and only then returns to full screen.
 */
#include "frames/generic/CGenericFrameWnd.h"

#include "app/core/CQuenryApp.h"
#include "app/notify/NotificationCode.h"
#include "app/notify/NotificationManagerHolder.h"
#include "platform/controls/MenuFunctions.h"
#include "platform/mfc/core/CWinThread.h"
#include "platform/resources/ResourceIdentifiers.h"
#include "platform/resources/ResourceModule.h"
#include "platform/resources/StringTable.h"
#include "platform/window/NonClientArea.h"
#include "platform/window/PaintFunctions.h"
#include "platform/window/WindowTree.h"
#include "settings/CachedGetters.h"

#include <array>
#include <optional>
#include <utility>

namespace {

// RDW_UPDATENOW makes the repaint happen before RedrawWindow returns, and RDW_ALLCHILDREN carries
// it down to the child windows.
constexpr UINT kLookRedraw = RDW_FRAME | RDW_ERASE | RDW_INVALIDATE | RDW_ALLCHILDREN | RDW_UPDATENOW;

// The look each interface thread applied last; none before its first.
thread_local std::optional<int> t_threadLook;

BOOL RedrawTopLevelForLook(HWND window, LPARAM)
{
    ::RedrawWindow(window, nullptr, nullptr, kLookRedraw);
    // Returning FALSE would stop the enumeration at this window.
    return TRUE;
}

// The window commands of the system menu with the texts the language pack gives them.
constexpr std::array<std::pair<UINT, UINT>, 6> kSystemMenuTexts{{
    {SC_SIZE, IDS_SC_SIZE},
    {SC_MOVE, IDS_SC_MOVE},
    {SC_MINIMIZE, IDS_SC_MINIMIZE},
    {SC_MAXIMIZE, IDS_SC_MAXIMIZE},
    {SC_CLOSE, IDS_SC_CLOSE},
    {SC_RESTORE, IDS_SC_RESTORE},
}};

}

bool frames::DrawsOwnWindowFrame(int look)
{
    return Settings::GetFlatWindow() || look == kDarkLook;
}

void CGenericFrameWnd::ApplyThreadLook(int look)
{
    // An empty optional equals no number, so a thread's first call gets past this test whatever
    // the look.
    if (t_threadLook == look)
        return;
    // Recorded before the work starts, so a nested call with the same look returns immediately.
    t_threadLook = look;

    // Null when the thread's main window is of another kind; the look and the notification still
    // go ahead.
    auto* frame = dynamic_cast<CGenericFrameWnd*>(GetThreadMainWnd());
    int fullScreenMode = 0;
    if (frame != nullptr) {
        fullScreenMode = frame->GetFullScreenMode();
        if (fullScreenMode != 0)
            frame->SetFullScreenMode(0);
        if (frame->m_hWnd != nullptr) {
            // A frame that draws its own border needs the desktop window manager's non-client
            // rendering turned off.
            const DWORD policy = frames::DrawsOwnWindowFrame(look) ? DWMNCRP_DISABLED : DWMNCRP_ENABLED;
            DwmSetWindowAttribute(frame->m_hWnd, DWMWA_NCRENDERING_POLICY, &policy, sizeof(policy));
            // SWP_FRAMECHANGED makes Windows recalculate the non-client area although neither
            // place nor size changes.
            frame->SetWindowPos(nullptr, 0, 0, 0, 0,
                                SWP_FRAMECHANGED | SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
        }
    }

    ApplyVisualLook(look);

    if (frame != nullptr && frame->m_hWnd != nullptr && ::IsWindowVisible(frame->m_hWnd)) {
        ::RedrawWindow(frame->m_hWnd, nullptr, nullptr, kLookRedraw);
        EnumWindows(&RedrawTopLevelForLook, 0);
    }

    NotificationManagerHolder::Get().Send(NotificationCode::ApplicationLookChanged, static_cast<UINT_PTR>(look));

    if (frame != nullptr && fullScreenMode != 0)
        frame->SetFullScreenMode(fullScreenMode);
}

void CGenericFrameWnd::LocalizeSystemMenu(HMENU menu)
{
    if (menu == nullptr)
        return;
    const int count = ::GetMenuItemCount(menu);
    for (int index = 0; index < count; ++index) {
        const UINT command = ::GetMenuItemID(menu, index);
        for (const auto& [systemCommand, stringId] : kSystemMenuTexts) {
            if (command != systemCommand)
                continue;
            wchar_t text[256] = {};
            // A missing or empty text leaves the item with the wording it already has.
            if (::LoadStringW(AfxGetResourceHandle(), stringId, text, static_cast<int>(std::size(text))) <= 0 ||
                text[0] == L'\0')
                break;
            MENUITEMINFOW item{};
            item.cbSize = sizeof(item);
            item.fMask = MIIM_STRING;
            item.dwTypeData = text;
            ::SetMenuItemInfoW(menu, static_cast<UINT>(index), TRUE, &item);
            // Leaves the table loop only; the next menu item is still examined.
            break;
        }
    }
}
