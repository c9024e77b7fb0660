// The roll-up's messages: background, wheel, the page menu, showing and hiding, and the
// scrolling procedure that lets the user pull the page by a sub-dialog's empty spots.
#include "toolspanel/rollup/CToolsRollupCtrl.h"

#include "app/core/LanguagePacks.h"
#include "platform/gdi/SystemCursors.h"
#include "platform/resources/ImageResources.h"
#include "platform/mfc/bars/CContextMenuManager.h"
#include "platform/mfc/core/CGlobalData.h"
#include "platform/mfc/core/CMenu.h"
#include "platform/mfc/core/CPaintDC.h"
#include "platform/resources/ResourceIdentifiers.h"
#include "platform/window/InputFunctions.h"
#include "platform/window/MessageFunctions.h"
#include "toolspanel/base/CToolsRollUpSubDialog.h"

namespace {

// A wheel notch of 120 moves the stack by 30 pixels.
constexpr int kWheelDeltaPerPixel = 4;

void SetResizeCursor()
{
    SetCursor(LoadCursorW(nullptr, IDC_SIZENS));
}

int CursorOrdinate()
{
    POINT cursor{};
    GetCursorPos(&cursor);
    return cursor.y;
}

}

void CToolsRollupCtrl::OnSize(UINT, int, int)
{
    RecalcLayout();
}

BOOL CToolsRollupCtrl::OnEraseBkgnd(HDC dc)
{
    CRect client;
    GetClientRect(&client);
    FillRect(dc, &client, static_cast<HBRUSH>(GetGlobalData().brBarFace.GetSafeHandle()));
    return TRUE;
}

// The groups paint themselves; beginning the paint erases the background between and below
// them, and nothing else is drawn.
void CToolsRollupCtrl::OnPaint()
{
    CPaintDC paint(this);
}

BOOL CToolsRollupCtrl::OnMouseWheel(UINT, short delta, CPoint point)
{
    CRect window;
    GetWindowRect(&window);
    if (!window.PtInRect(point))
        return static_cast<BOOL>(Default());
    m_scrollPos += delta / kWheelDeltaPerPixel;
    RecalcLayout();
    return TRUE;
}

void CToolsRollupCtrl::OnContextMenu(CWnd*, CPoint)
{
    CMenu menu;
    if (!menu.CreatePopupMenu())
        return;
    if (!BuildPageMenu(menu)) {
        menu.DestroyMenu();
        return;
    }
    POINT cursor{};
    GetCursorPos(&cursor);
    const UINT command = TrackPopupMenuOfApplication(menu.GetSafeHmenu(), cursor.x, cursor.y, this);
    menu.DestroyMenu();
    if (GetSafeHwnd() != nullptr)
        RunPageMenuCommand(command);
}

bool CToolsRollupCtrl::BuildPageMenu(CMenu& menu) const
{
    menu.AppendMenu(MF_STRING, kExpandAllCommand, LoadResourceStringPart(IDS_TOOLSROLLUPDA, -1).c_str());
    menu.AppendMenu(MF_STRING, kCollapseAllCommand, LoadResourceStringPart(IDS_TOOLSROLLUPCA, -1).c_str());
    menu.AppendMenu(MF_SEPARATOR, 0, nullptr);
    bool listed = false;
    for (int i = 0; i < GetEntryCount(); ++i) {
        const RollupEntry& entry = *m_entries[static_cast<std::size_t>(i)];
        if (entry.m_caption.empty() || !entry.m_subDialog->IsCollapsible())
            continue;
        menu.AppendMenu(MF_STRING | (entry.m_expanded ? MF_CHECKED : MF_UNCHECKED),
                        kFirstGroupCommand + static_cast<UINT>(i), entry.m_caption.c_str());
        listed = true;
    }
    return listed;
}

void CToolsRollupCtrl::RunPageMenuCommand(UINT command)
{
    if (command == kCollapseAllCommand || command == kExpandAllCommand) {
        SetAllExpanded(command == kExpandAllCommand);
        RedrawWindow();
        return;
    }
    if (command >= kFirstGroupCommand && command < kFirstGroupCommand + static_cast<UINT>(GetEntryCount())) {
        const int index = static_cast<int>(command - kFirstGroupCommand);
        SetExpanded(index, !IsExpanded(index), true);
    }
}

// Child windows hear nothing when their parent is shown or hidden; the sub-dialogs of a page
// register, unregister and refresh on this.
void CToolsRollupCtrl::OnShowWindow(BOOL show, UINT status)
{
    for (const auto& entry : m_entries)
        entry->m_subDialog->SendMessage(WM_SHOWWINDOW, static_cast<WPARAM>(show), static_cast<LPARAM>(status));
    Default();
}

INT_PTR CToolsRollupCtrl::ScrollingProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    const auto* entry = reinterpret_cast<const RollupEntry*>(GetWindowLongPtrW(window, GWLP_USERDATA));
    auto* page = reinterpret_cast<CToolsRollupCtrl*>(GetWindowLongPtrW(window, DWLP_USER));
    if (entry == nullptr || page == nullptr)
        return FALSE;
    const DLGPROC saved = entry->m_savedDialogProc;
    if (page->ScrollingMessage(window, message, wParam)) {
        SetWindowLongPtrW(window, DWLP_MSGRESULT, TRUE);
        return TRUE;
    }
    return saved != nullptr ? saved(window, message, wParam, lParam) : FALSE;
}

// True when the message was answered here and goes no further.
bool CToolsRollupCtrl::ScrollingMessage(HWND window, UINT message, WPARAM wParam)
{
    CRect client;
    GetClientRect(&client);
    if (m_contentHeight <= client.Height())
        return false;
    switch (message) {
    case WM_SETCURSOR:
        // Over one of the sub-dialog's controls the control's own cursor stays.
        if (reinterpret_cast<HWND>(wParam) != window)
            return false;
        SetResizeCursor();
        return true;
    case WM_LBUTTONDOWN:
    case WM_MBUTTONDOWN:
        m_dragY = CursorOrdinate();
        ::SetCapture(window);
        SetFocus();
        return false;
    case WM_MOUSEMOVE:
        if ((wParam == MK_LBUTTON || wParam == MK_MBUTTON) && ::GetCapture() == window) {
            const int y = CursorOrdinate();
            m_scrollPos += y - m_dragY;
            RecalcLayout();
            m_dragY = y;
        } else {
            SetResizeCursor();
        }
        return false;
    case WM_LBUTTONUP:
    case WM_MBUTTONUP:
        if (::GetCapture() == window)
            ::ReleaseCapture();
        return false;
    default:
        return false;
    }
}
