/*
 * The wheel handler posts the turn to the window holding the list, then lets the list handle it
 * too. GetHolder finds that window starting from GetPlacedWindow, because a wrapper, once it
 * exists, stands between the list and its holder.
 */
#include "browser/list/CListCtrlPlus.h"

#include "platform/window/MessageFunctions.h"
#include "platform/window/WindowFunctions.h"
#include "ui/controls/CListCtrlWrapper.h"

const CRuntimeClass CListCtrlPlus::kRuntimeClass = RuntimeClassFor<CListCtrlPlus, CListCtrlEx>("CListCtrlPlus");

const MessageMap* CListCtrlPlus::GetThisMessageMap()
{
    static constexpr MessageMapEntry entries[] = {
        WindowMessageEntry<WM_MOUSEWHEEL, &CListCtrlPlus::OnMouseWheel>(),
    };
    static constexpr MessageMap map{&CListCtrlEx::GetThisMessageMap, entries};
    return &map;
}

CListCtrlPlus::CListCtrlPlus() = default;
CListCtrlPlus::~CListCtrlPlus() = default;

HWND CListCtrlPlus::GetPlacedWindow()
{
    const HWND wrapper = GetWrapper().GetSafeHwnd();
    return wrapper != nullptr ? wrapper : GetSafeHwnd();
}

HWND CListCtrlPlus::GetHolder()
{
    const HWND placed = GetPlacedWindow();
    return placed != nullptr ? ::GetParent(placed) : nullptr;
}

BOOL CListCtrlPlus::OnMouseWheel(UINT, short delta, CPoint)
{
    // Only the program's own windows know what the forwarded turn means.
    const HWND holder = GetHolder();
    // The sign survives the widening: a delta of -120 reads as -120 again once wParam is cast to a
    // signed type, not as 65416.
    if (holder != nullptr && CWnd::FromHandlePermanent(holder) != nullptr)
        ::PostMessageW(holder, kWheelForwardMessage, static_cast<WPARAM>(static_cast<INT_PTR>(delta)), 0);
    return static_cast<BOOL>(Default());
}
