#include "frames/generic/CGenericFrameWnd.h"

#include "app/core/CQuenryApp.h"
#include "frames/generic/CSubclassMDIClientAreaWnd.h"
#include "frames/neighbours/ViewBase.h"
#include "frames/neighbours/WorkingAreas.h"
#include "frames/roles/IFrameWorkingArea.h"
#include "platform/mfc/core/CWnd.h"
#include "platform/window/HookFunctions.h"
#include "platform/window/WindowClass.h"
#include "platform/window/WindowFunctions.h"
#include "platform/window/WindowStyleBits.h"
#include "platform/window/WindowTree.h"
#include "ui/controls/SubclassFactory.h"

#include <algorithm>
#include <array>
#include <string_view>
#include <vector>
#include <utility>

namespace {

// The frame hooks of the calling interface thread; null while not installed.
thread_local HHOOK t_cbtHook = nullptr;
thread_local HHOOK t_callWindowProcedureHook = nullptr;

bool IsChildWindow(HWND window)
{
    return (platform::StyleOf(window) & WS_CHILD) != 0;
}

HWND TopLevelOf(HWND window)
{
    while (window != nullptr && IsChildWindow(window))
        window = ::GetParent(window);
    return window;
}

CGenericFrameWnd* ThreadFrame()
{
    return dynamic_cast<CGenericFrameWnd*>(GetThreadFrameWnd());
}

// The top-level frame of the last working area the frame lists, embedded ones included; null
// when it lists none or `skip` is that frame.
HWND LastWorkingAreaFrame(CGenericFrameWnd& frame, HWND skip)
{
    std::vector<IFrameWorkingArea*> areas;
    frame.GetWorkingAreas(areas, true);
    for (auto area = areas.rbegin(); area != areas.rend(); ++area) {
        if (*area == nullptr)
            continue;
        CWnd* window = (*area)->GetAreaWindow();
        const HWND top = TopLevelOf(window != nullptr ? window->GetSafeHwnd() : nullptr);
        if (top != nullptr && top != skip)
            return top;
    }
    return nullptr;
}

bool IsFlatWindowShadow(HWND window)
{
    std::array<wchar_t, 64> name{};
    const int length = GetClassNameW(window, name.data(), static_cast<int>(name.size()));
    return std::wstring_view(name.data(), static_cast<std::size_t>(std::max(length, 0))) == L"FlatWindowShadow";
}

// The top-level windows owned by `owner`, from the bottom of the z-order upwards.
std::vector<HWND> OwnedBottomUp(HWND owner, bool skipShadows)
{
    struct Search {
        HWND owner;
        bool skipShadows;
        std::vector<HWND> owned;
    } search{owner, skipShadows, {}};
    EnumWindows(
        [](HWND window, LPARAM data) -> BOOL {
            auto& found = *reinterpret_cast<Search*>(data);
            if (::GetWindow(window, GW_OWNER) == found.owner && !(found.skipShadows && IsFlatWindowShadow(window)))
                found.owned.push_back(window);
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&search));
    std::reverse(search.owned.begin(), search.owned.end());
    return search.owned;
}

void GiveOwner(const std::vector<HWND>& windows, HWND owner)
{
    for (HWND window : windows)
        ::SetWindowLongPtrW(window, GWLP_HWNDPARENT, reinterpret_cast<LONG_PTR>(owner));
}

// New top-level windows of the thread belong to the frame of the most recently listed screen,
// unless a modal state has that frame disabled.
LRESULT CallWindowProcedureHook(int code, WPARAM wParam, LPARAM lParam)
{
    const auto* call = reinterpret_cast<const CWPSTRUCT*>(lParam);
    if (code == HC_ACTION && call != nullptr && call->message == WM_CREATE && !IsChildWindow(call->hwnd)) {
        CGenericFrameWnd* frame = ThreadFrame();
        const auto* create = reinterpret_cast<const CREATESTRUCTW*>(call->lParam);
        const HWND parent = create != nullptr ? create->hwndParent : nullptr;
        if (frame != nullptr && (parent == nullptr || parent == frame->m_hWnd)) {
            const HWND owner = LastWorkingAreaFrame(*frame, nullptr);
            const CWnd* ownerObject = owner != nullptr ? CWnd::FromHandlePermanent(owner) : nullptr;
            const bool modalDisabled = ownerObject != nullptr && (ownerObject->m_nFlags & WF_MODALDISABLE) != 0;
            if (owner != nullptr && owner != call->hwnd && !modalDisabled)
                ::SetWindowLongPtrW(call->hwnd, GWLP_HWNDPARENT, reinterpret_cast<LONG_PTR>(owner));
        }
    }
    return CallNextHookEx(t_callWindowProcedureHook, code, wParam, lParam);
}

// An extra-screen frame that is activated hands the windows it owns to its own owner, so that
// they stay with the screen the user works on.
LRESULT ComputerBasedTrainingHook(int code, WPARAM wParam, LPARAM lParam)
{
    if (code == HCBT_ACTIVATE) {
        const auto activated = reinterpret_cast<HWND>(wParam);
        if (activated != nullptr && !IsChildWindow(activated) &&
            GetWorkingAreaServices().IsExtraScreenFrame(activated) && ThreadFrame() != nullptr)
            CGenericFrameWnd::ReownWindows(activated, nullptr);
    }
    return CallNextHookEx(t_cbtHook, code, wParam, lParam);
}

}

void CGenericFrameWnd::InstallThreadHooks()
{
    GetViewBaseServices().InstallViewMouseHooks(true);
    const DWORD thread = ::GetCurrentThreadId();
    if (t_cbtHook == nullptr)
        t_cbtHook = SetWindowsHookExW(WH_CBT, &ComputerBasedTrainingHook, nullptr, thread);
    if (t_callWindowProcedureHook == nullptr)
        t_callWindowProcedureHook = SetWindowsHookExW(WH_CALLWNDPROC, &CallWindowProcedureHook, nullptr, thread);
}

void CGenericFrameWnd::RemoveThreadHooks()
{
    GetViewBaseServices().InstallViewMouseHooks(false);
    if (t_cbtHook != nullptr)
        UnhookWindowsHookEx(std::exchange(t_cbtHook, nullptr));
    if (t_callWindowProcedureHook != nullptr)
        UnhookWindowsHookEx(std::exchange(t_callWindowProcedureHook, nullptr));
}

void CGenericFrameWnd::ReownWindows(HWND oldOwner, HWND newOwner)
{
    if (oldOwner == nullptr)
        return;
    if (newOwner == nullptr)
        newOwner = ::GetWindow(oldOwner, GW_OWNER);
    if (newOwner == nullptr) {
        if (CGenericFrameWnd* frame = ThreadFrame())
            newOwner = frame->m_hWnd;
    }
    if (newOwner == nullptr || newOwner == oldOwner)
        return;
    GiveOwner(OwnedBottomUp(oldOwner, false), newOwner);
}

void CGenericFrameWnd::HandOwnedWindowsTo(CWnd* newOwner)
{
    const HWND target = newOwner != nullptr ? newOwner->GetSafeHwnd() : nullptr;
    if (target == nullptr)
        return;
    HWND oldOwner = LastWorkingAreaFrame(*this, target);
    if (oldOwner == nullptr)
        oldOwner = m_hWnd;
    if (oldOwner == nullptr || oldOwner == target)
        return;
    // The drop shadows of a flat frame stay with the frame they shade.
    GiveOwner(OwnedBottomUp(oldOwner, true), target);
}

CSubclassMDIClientAreaWnd* CGenericFrameWnd::SubclassMDIClient(HWND client)
{
    // Null for a null or dead window: the factory makes no subclass then.
    return SubclassOnce<CSubclassMDIClientAreaWnd>(client);
}
