#include "ui/controls/CListCtrlEx.h"

#include "platform/access/AccessibleFunctions.h"
#include "platform/mfc/core/CRect.h"
#include "platform/controls/TooltipMessages.h"
#include "platform/mfc/core/WindowMessageEntries.h"
#include "platform/window/InputFunctions.h"
#include "platform/window/MessageFunctions.h"
#include "platform/window/WindowFunctions.h"
#include "platform/window/WindowGeometry.h"
#include "ui/controls/CHeaderCtrlEx.h"
#include "ui/controls/CLabelToolTipCtrl.h"
#include "ui/controls/CListCtrlWrapper.h"

#include <utility>

const CRuntimeClass CListCtrlEx::kRuntimeClass = RuntimeClassFor<CListCtrlEx, CListCtrl>("CListCtrlEx");

std::atomic<int> CListCtrlEx::s_lastClickedItem{-1};

const MessageMap* CListCtrlEx::GetThisMessageMap()
{
    static constexpr MessageMapEntry entries[] = {
        WindowMessageEntry<WM_CREATE, &CListCtrlEx::OnCreate>(),
        WindowMessageEntry<WM_HSCROLL, &CListCtrlEx::OnHScroll>(),
        WindowMessageEntry<WM_VSCROLL, &CListCtrlEx::OnVScroll>(),
        WindowMessageEntry<WM_LBUTTONDOWN, &CListCtrlEx::OnLButtonDown>(),
        WindowMessageEntry<WM_PAINT, &CListCtrlEx::OnPaint>(),
        WindowMessageEntry<WM_ERASEBKGND, &CListCtrlEx::OnEraseBkgnd>(),
        WindowMessageEntry<WM_MOUSEMOVE, &CListCtrlEx::OnMouseMove>(),
        WindowMessageEntry<WM_MOUSELEAVE, &CListCtrlEx::OnMouseLeave>(),
        WindowMessageEntry<WM_DESTROY, &CListCtrlEx::OnDestroy>(),
        WindowMessageEntry<WM_NCHITTEST, &CListCtrlEx::OnNcHitTest>(),
    };
    static constexpr MessageMap map{&CListCtrl::GetThisMessageMap, entries};
    return &map;
}

CListCtrlEx::CListCtrlEx()
    : m_header(std::make_unique<CHeaderCtrlEx>()), m_wrapper(std::make_unique<CListCtrlWrapper>(this, &m_wrapped))
{
}

CListCtrlEx::~CListCtrlEx()
{
    // The windows go while every member they reach is still alive.
    RemoveLabelTip();
    if (m_hWnd != nullptr)
        DestroyWindow();
    else if (m_wrapper->GetSafeHwnd() != nullptr)
        m_wrapper->DestroyWindow();
}

void CListCtrlEx::ClearSelection()
{
    for (const int item : GetSelectedItems())
        SetItemState(item, 0, LVIS_SELECTED);
}

std::vector<int> CListCtrlEx::GetSelectedItems() const
{
    std::vector<int> selected;
    if (m_hWnd == nullptr)
        return selected;
    for (int item = GetNextItem(-1, LVNI_SELECTED); item >= 0; item = GetNextItem(item, LVNI_SELECTED))
        selected.push_back(item);
    return selected;
}

void CListCtrlEx::SetSortedColumnHighlight(bool highlight)
{
    m_sortedColumnTint = highlight;
}

BOOL CListCtrlEx::ModifyStyle(DWORD remove, DWORD add, UINT flags)
{
    // The wrapper keeps WS_CHILD, WS_CLIPCHILDREN and WS_CLIPSIBLINGS; the list its child,
    // clipping and frame bits, which the wrapper's layout relies on.
    constexpr DWORD kWrapperRemovable = 0xB9FFFFFF;
    constexpr DWORD kListChangeable = 0xBB3BFFFF;
    if (m_wrapper->GetSafeHwnd() != nullptr)
        m_wrapper->ModifyStyle(remove & kWrapperRemovable, add, flags);
    return CListCtrl::ModifyStyle(remove & kListChangeable, add & kListChangeable, flags);
}

int CListCtrlEx::GetColumnCount() const
{
    if (m_hWnd == nullptr)
        return 0;
    const auto header = reinterpret_cast<HWND>(::SendMessageW(m_hWnd, LVM_GETHEADER, 0, 0));
    if (header != nullptr)
        return static_cast<int>(::SendMessageW(header, HDM_GETITEMCOUNT, 0, 0));
    // A list made with LVS_NOCOLUMNHEADER has no header window here and keeps its columns
    // itself: counted from the list, or such a list would paint no cell at all.
    LVCOLUMNW column{};
    column.mask = LVCF_WIDTH;
    int count = 0;
    while (::SendMessageW(m_hWnd, LVM_GETCOLUMNW, static_cast<WPARAM>(count), reinterpret_cast<LPARAM>(&column)) != 0)
        ++count;
    return count;
}

BOOL CListCtrlEx::CreateEx(DWORD exStyle, LPCWSTR className, LPCWSTR windowName, DWORD style, int x, int y, int width,
                           int height, HWND parent, HMENU idOrMenu, LPVOID parameter)
{
    m_wrapOnTakeover = false;
    if (!CListCtrl::CreateEx(exStyle, className, windowName, style, x, y, width, height, parent, idOrMenu, parameter))
        return FALSE;
    m_wrapper->Attach();
    return TRUE;
}

BOOL CListCtrlEx::DestroyWindow()
{
    RemoveLabelTip();
    const BOOL destroyed = m_hWnd != nullptr ? CListCtrl::DestroyWindow() : FALSE;
    if (m_wrapper->GetSafeHwnd() != nullptr)
        m_wrapper->DestroyWindow();
    return destroyed;
}

void CListCtrlEx::SetEditableColumns(std::vector<bool> columns, bool restricted)
{
    m_editableColumns = std::move(columns);
    m_restrictedEditing = restricted;
}

void CListCtrlEx::SetColumnWidthLimits(int minimum, int maximum)
{
    m_minColumnWidth = minimum;
    m_maxColumnWidth = maximum;
}

void CListCtrlEx::SetEmptyText(std::wstring text, bool show)
{
    m_emptyText = std::move(text);
    m_showEmptyText = show;
    if (m_hWnd != nullptr)
        Invalidate();
}

void CListCtrlEx::SetCheckedItemColors(COLORREF textBackground, COLORREF text)
{
    m_checkedTextBackground = textBackground;
    m_checkedText = text;
}

void CListCtrlEx::SetUncheckedItemColors(COLORREF textBackground, COLORREF text)
{
    m_uncheckedTextBackground = textBackground;
    m_uncheckedText = text;
}

void CListCtrlEx::SetHighlightedItemColors(COLORREF textBackground, COLORREF text)
{
    m_highlightedTextBackground = textBackground;
    m_highlightedText = text;
}

CImageList* CListCtrlEx::GetCheckBoxImages()
{
    return m_checkBoxImages.GetSafeHandle() != nullptr ? &m_checkBoxImages : nullptr;
}

void CListCtrlEx::DestroyOwnToolTip()
{
    // The list view makes label tips of its own; this list shows its own tip instead. Giving
    // the list view none, even before it made one, keeps it from making one later.
    const HWND own = GetToolTips();
    SetToolTips(nullptr);
    if (own != nullptr)
        ::DestroyWindow(own);
}

void CListCtrlEx::TakeOverWindow()
{
    const auto header = reinterpret_cast<HWND>(::SendMessageW(m_hWnd, LVM_GETHEADER, 0, 0));
    if (header != nullptr && m_header->GetSafeHwnd() == nullptr)
        m_header->SubclassWindow(header);
    m_header->SetColumnsResizable(m_columnsResizable);
    m_lastSortKeyApplied = -1;
    ApplySortArrow();
    DestroyOwnToolTip();
    m_wrapper->Attach();
}

void CListCtrlEx::PreSubclassWindow()
{
    CListCtrl::PreSubclassWindow();
    if (!m_wrapOnTakeover)
        return;
    m_wrapOnTakeover = false;
    TakeOverWindow();
}

int CListCtrlEx::OnCreate(CREATESTRUCTW*)
{
    if (Default() == -1)
        return -1;
    TakeOverWindow();
    return 0;
}

void CListCtrlEx::OnDestroy()
{
    RemoveLabelTip();
    Default();
}

LRESULT CListCtrlEx::OnNcHitTest(CPoint point)
{
    if (m_wrapped) {
        CRect client;
        GetClientRect(&client);
        POINT local = point;
        ScreenToClient(&local);
        if (client.PtInRect(local))
            return HTCLIENT;
    }
    return Default();
}

void CListCtrlEx::OnHScroll(UINT, UINT, HWND bar)
{
    if (CWnd::GetFocus() != this)
        SetFocus();
    const int before = GetScrollPos(SB_HORZ);
    Default();
    // Without items the list view moves no rows, so nothing repaints the columns' backgrounds.
    if (GetItemCount() == 0 && bar == nullptr && GetScrollPos(SB_HORZ) != before)
        Invalidate(FALSE);
    m_wrapper->SyncScrollBars();
}

void CListCtrlEx::OnVScroll(UINT, UINT, HWND)
{
    if (CWnd::GetFocus() != this)
        SetFocus();
    Default();
    m_wrapper->SyncScrollBars();
}

void CListCtrlEx::KeepFocusedItem(const NMLISTVIEW& change)
{
    if (change.iItem < 0 || (change.uChanged & LVIF_STATE) == 0)
        return;
    const bool was = (change.uOldState & LVIS_FOCUSED) != 0;
    const bool is = (change.uNewState & LVIS_FOCUSED) != 0;
    if (was && !is)
        m_focusedItem = -1;
    else if (is && !was)
        m_focusedItem = change.iItem;
}

LRESULT CListCtrlEx::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_ENABLE: {
        const LRESULT result = CListCtrl::WindowProc(message, wParam, lParam);
        if (m_wrapper->GetSafeHwnd() != nullptr)
            m_wrapper->EnableWindow(wParam != 0);
        Invalidate();
        return result;
    }
    case WM_NCCALCSIZE:
        // No non-client area while wrapped: neither the border nor the list's own bars show.
        if (m_wrapped)
            return 0;
        break;
    case WM_NCPAINT:
        if (m_wrapped)
            return 0;
        if ((GetExStyle() & WS_EX_CLIENTEDGE) != 0) {
            HRGN inner = DrawOwnBorder(reinterpret_cast<HRGN>(wParam));
            return CListCtrl::WindowProc(message, reinterpret_cast<WPARAM>(inner), lParam);
        }
        break;
    case WM_KEYDOWN: {
        const int before = GetNextItem(-1, LVNI_FOCUSED);
        const LRESULT result = CListCtrl::WindowProc(message, wParam, lParam);
        const int after = GetNextItem(-1, LVNI_FOCUSED);
        m_focusedItem = after;
        if (after != before && after >= 0 && after < GetItemCount())
            EnsureVisible(after, FALSE);
        else
            m_wrapper->SyncScrollBars();
        return result;
    }
    case WM_LBUTTONUP:
        RelayToLabelTip(message, wParam, lParam);
        break;
    case WM_KEYUP: {
        const LRESULT result = CListCtrl::WindowProc(message, wParam, lParam);
        m_wrapper->SyncScrollBars();
        return result;
    }
    case WM_MOUSEWHEEL: {
        const LRESULT result = CListCtrl::WindowProc(message, wParam, lParam);
        m_wrapper->SyncScrollBars();
        POINT cursor{};
        ::GetCursorPos(&cursor);
        ScreenToClient(&cursor);
        UpdateHotItem(CPoint(cursor));
        return result;
    }
    case LVM_SETEXTENDEDLISTVIEWSTYLE: {
        const LRESULT result = CListCtrl::WindowProc(message, wParam, lParam);
        UpdateCheckBoxImages();
        return result;
    }
    case LVM_INSERTCOLUMNW:
    case LVM_DELETECOLUMN: {
        const LRESULT result = CListCtrl::WindowProc(message, wParam, lParam);
        m_wrapper->RecalcLayout();
        return result;
    }
    case LVM_SETITEMCOUNT: {
        const LRESULT result = CListCtrl::WindowProc(message, wParam, lParam);
        m_wrapper->RecalcLayout();
        m_wrapper->SyncScrollBars();
        return result;
    }
    case LVM_ENSUREVISIBLE:
        // The wrapper runs the list's default processing itself, so this does not come back.
        if (m_wrapper->GetSafeHwnd() != nullptr)
            return m_wrapper->EnsureVisible(static_cast<int>(wParam), static_cast<BOOL>(lParam));
        break;
    case WM_NOTIFY: {
        const auto* header = reinterpret_cast<const NMHDR*>(lParam);
        if (header != nullptr && header->code == HDN_ITEMCHANGEDW && header->hwndFrom == m_header->GetSafeHwnd()) {
            const LRESULT result = CListCtrl::WindowProc(message, wParam, lParam);
            m_wrapper->RecalcLayout();
            m_wrapper->SyncScrollBars();
            return result;
        }
        break;
    }
    default:
        break;
    }
    return CListCtrl::WindowProc(message, wParam, lParam);
}

BOOL CListCtrlEx::OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result)
{
    if (message == WM_NOTIFY && lParam != 0) {
        auto* header = reinterpret_cast<NMHDR*>(lParam);
        if (header->hwndFrom == m_hWnd) {
            switch (header->code) {
            case NM_CUSTOMDRAW: {
                // A cell's stage on its way to the owner: a derived list's own reflected handler
                // answers it first, as it answers the paint's and the items' stages; without one
                // the owner does.
                if (m_sendingCustomDraw)
                    return ReflectChildNotify(message, wParam, lParam, result);
                if ((GetStyle() & LVS_TYPEMASK) != LVS_REPORT)
                    break;
                const LRESULT answer = OnCustomDraw(*reinterpret_cast<NMLVCUSTOMDRAW*>(lParam));
                if (result != nullptr)
                    *result = answer;
                return TRUE;
            }
            case LVN_ENDLABELEDITW:
                m_suppressEdit = false;
                break;
            case LVN_ITEMCHANGED:
                KeepFocusedItem(*reinterpret_cast<const NMLISTVIEW*>(lParam));
                break;
            default:
                break;
            }
        }
    }
    return CListCtrl::OnChildNotify(message, wParam, lParam, result);
}

HRESULT CListCtrlEx::get_accChildCount(LONG* count)
{
    return CListCtrl::get_accChildCount(count);
}

HRESULT CListCtrlEx::get_accChild(VARIANT child, IDispatch** object)
{
    const HRESULT answer = CListCtrl::get_accChild(child, object);
    if (SUCCEEDED(answer) && object != nullptr && *object != nullptr)
        return answer;
    // The list's accessible children are its items; one past them stands for the header.
    if (child.vt == VT_I4 && child.lVal == GetItemCount() + 1 && m_header->GetSafeHwnd() != nullptr &&
        object != nullptr) {
        void* header = nullptr;
        if (SUCCEEDED(AccessibleObjectFromWindow(m_header->GetSafeHwnd(), OBJID_WINDOW, IID_IAccessible, &header))) {
            *object = static_cast<IDispatch*>(static_cast<IAccessible*>(header));
            return S_OK;
        }
    }
    return answer;
}
