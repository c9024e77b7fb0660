#include "ui/controls/CListBoxAdv.h"

#include "platform/controls/ListBoxMessages.h"
#include "platform/gdi/GdiHandle.h"
#include "platform/gdi/RegionFunctions.h"
#include "platform/gdi/SystemColors.h"
#include "platform/mfc/core/CClientDC.h"
#include "platform/mfc/core/CGlobalData.h"
#include "platform/mfc/core/TrackMouseLeave.h"
#include "platform/mfc/core/CRect.h"
#include "platform/window/MessageFunctions.h"
#include "platform/window/PaintFunctions.h"
#include "platform/window/WindowFunctions.h"
#include "platform/window/WindowGeometry.h"
#include "ui/controls/drawing/CMemoryDC.h"

#include <algorithm>
#include <string>

const CRuntimeClass CListBoxAdv::kRuntimeClass = RuntimeClassFor<CListBoxAdv, CListBoxEx>("CListBoxAdv");

// The list box's own create and destroy handling stays in the chain: it attaches and forgets the
// list-box subclass.
const MessageMap* CListBoxAdv::GetThisMessageMap()
{
    static constexpr MessageMapEntry entries[] = {
        WindowMessageEntry<WM_MOUSEMOVE, &CListBoxAdv::OnMouseMove>(),
        WindowMessageEntry<WM_MOUSELEAVE, &CListBoxAdv::OnMouseLeave>(),
        ControlReflectEntry<LBN_SELCHANGE, &CListBoxAdv::OnSelectionChange>(),
        ControlReflectEntry<LBN_SELCANCEL, &CListBoxAdv::OnSelectionChange>(),
        WindowMessageEntry<WM_ERASEBKGND, &CListBoxAdv::OnEraseBkgnd>(),
        WindowMessageEntry<WM_MOUSEWHEEL, &CListBoxAdv::OnMouseWheel>(),
    };
    static constexpr MessageMap map{&CListBoxEx::GetThisMessageMap, entries};
    return &map;
}

namespace {

constexpr int kTextInset = 10;
constexpr int kSeparatorInset = 5;
constexpr int kIdealWidthPadding = 20;
constexpr int kIdealMargin = 6;
constexpr UINT kRowTextFormat = DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX | DT_END_ELLIPSIS;

}

CListBoxAdv::CListBoxAdv() = default;
CListBoxAdv::~CListBoxAdv() = default;

BOOL CListBoxAdv::Create(DWORD style, const RECT& rect, CWnd* parent, UINT id)
{
    // The rows are drawn one below the other at their own heights with one selection; the
    // wrapper's skinned bar is the only scroll bar.
    constexpr DWORD kRemoved =
        WS_HSCROLL | LBS_DISABLENOSCROLL | LBS_EXTENDEDSEL | LBS_MULTICOLUMN | LBS_OWNERDRAWFIXED | LBS_MULTIPLESEL;
    constexpr DWORD kAdded =
        WS_CHILD | WS_VSCROLL | LBS_NOINTEGRALHEIGHT | LBS_HASSTRINGS | LBS_OWNERDRAWVARIABLE | LBS_NOTIFY;
    if (!CListBoxEx::Create((style & ~kRemoved) | kAdded, rect, parent, id))
        return FALSE;
    if (GetWrapper().GetSafeHwnd() != nullptr)
        GetWrapper().ModifyStyleEx(WS_EX_CLIENTEDGE, 0, SWP_FRAMECHANGED);
    return TRUE;
}

int CListBoxAdv::SetCurSel(int index)
{
    const int answer = CListBoxEx::SetCurSel(index);
    RedrawSelection();
    return answer;
}

bool CListBoxAdv::IsSeparator(int index) const
{
    return GetTextLen(index) == 0 && GetItemData(index) == 0;
}

CSize CListBoxAdv::GetIdealSize(Margin margin)
{
    CClientDC dc(this);
    CGlobalData& global = GetGlobalData();
    const HFONT previous = dc.SelectObject(&global.fontRegular);
    int width = 0;
    int height = 0;
    const int count = GetCount();
    for (int index = 0; index < count; ++index) {
        RECT row{};
        if (GetItemRect(index, &row) != LB_ERR)
            height += row.bottom - row.top;
        if (IsSeparator(index))
            continue;
        std::wstring text;
        GetText(index, text);
        RECT measured{};
        ::DrawTextW(dc.GetSafeHdc(), text.c_str(), static_cast<int>(text.size()), &measured,
                    DT_CALCRECT | DT_NOPREFIX | DT_SINGLELINE | DT_VCENTER);
        width = std::max(width, static_cast<int>(measured.right - measured.left));
    }
    if (previous != nullptr)
        dc.SelectObject(previous);
    if (width != 0)
        width += kIdealWidthPadding + (margin == Margin::With ? kIdealMargin : 0);
    return CSize(width, height);
}

void CListBoxAdv::MeasureItem(MEASUREITEMSTRUCT* item)
{
    if (item == nullptr)
        return;
    const int index = static_cast<int>(item->itemID);
    if (index >= 0 && index < GetCount() && IsSeparator(index)) {
        item->itemHeight = kSeparatorHeight;
        return;
    }
    item->itemHeight = static_cast<UINT>(GetGlobalData().GetTextHeight() * 7 / 3);
}

void CListBoxAdv::DrawItem(DRAWITEMSTRUCT* item)
{
    if (item == nullptr || static_cast<int>(item->itemID) < 0)
        return;
    const int index = static_cast<int>(item->itemID);
    const CRect row(item->rcItem);
    CGlobalData& global = GetGlobalData();

    const int saved = ::SaveDC(item->hDC);
    ::IntersectClipRect(item->hDC, row.left, row.top, row.right, row.bottom);
    CDC target;
    target.Attach(item->hDC);
    {
        CMemoryDC memory(&target);
        memory.FillSolidRect(&row, ::GetSysColor(COLOR_BTNFACE));
        memory.SetBkMode(TRANSPARENT);
        if (IsSeparator(index)) {
            CRect band(row.left + kSeparatorInset, 0, row.right - kSeparatorInset, 0);
            band.top = row.top + (row.bottom - row.top) / 2 - 1;
            band.bottom = band.top + 2;
            memory.Draw3dRect(&band, global.clrBarHilite, global.clrBarShadow);
        } else {
            const bool selected = index == m_drawnSelection;
            const bool hot = index == m_hotRow;
            COLORREF fill = ::GetSysColor(COLOR_BTNFACE);
            if (selected)
                fill = hot ? kSelectedHotColor : kSelectedColor;
            else if (hot)
                fill = kHotColor;
            memory.FillSolidRect(&row, fill);
            std::wstring text;
            GetText(index, text);
            const HFONT previous = memory.SelectObject(&global.fontRegular);
            ::SetTextColor(memory.GetSafeHdc(), global.clrWindowText);
            CRect textArea = row;
            textArea.DeflateRect(kTextInset, 0);
            ::DrawTextW(memory.GetSafeHdc(), text.c_str(), static_cast<int>(text.size()), &textArea, kRowTextFormat);
            if (previous != nullptr)
                memory.SelectObject(previous);
        }
    }
    target.Detach();
    ::RestoreDC(item->hDC, saved);
}

void CListBoxAdv::RedrawRow(int index, bool erase)
{
    RECT row{};
    if (index < 0 || GetItemRect(index, &row) == LB_ERR)
        return;
    ::RedrawWindow(m_hWnd, &row, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | (erase ? RDW_ERASE : 0u));
}

void CListBoxAdv::RedrawSelection()
{
    const int current = GetCurSel();
    if (current == m_drawnSelection)
        return;
    const int previous = m_drawnSelection;
    m_drawnSelection = current;
    RedrawRow(current, true);
    RedrawRow(previous, true);
}

void CListBoxAdv::OnSelectionChange()
{
    RedrawSelection();
}

void CListBoxAdv::OnMouseMove(UINT, CPoint point)
{
    Default();
    int hot = -1;
    BOOL outside = TRUE;
    const int nearest = static_cast<int>(ItemFromPoint(point, outside));
    RECT row{};
    if (!outside && GetItemRect(nearest, &row) != LB_ERR && CRect(row).PtInRect(point))
        hot = nearest;
    if (!m_tracking)
        m_tracking = platform::TrackMouseLeave(m_hWnd) != FALSE;
    if (hot == m_hotRow)
        return;
    RECT old{};
    if (m_hotRow >= 0 && GetItemRect(m_hotRow, &old) != LB_ERR)
        InvalidateRect(&old, TRUE);
    if (hot >= 0)
        InvalidateRect(&row, TRUE);
    m_hotRow = hot;
    UpdateWindow();
}

void CListBoxAdv::OnMouseLeave()
{
    m_tracking = false;
    // Cleared before the redraw, which would otherwise paint the row hot once more.
    const int previous = m_hotRow;
    m_hotRow = -1;
    RedrawRow(previous, true);
    Default();
}

BOOL CListBoxAdv::OnEraseBkgnd(HDC dc)
{
    RECT client{};
    GetClientRect(&client);
    platform::GdiHandle<HRGN> uncovered(::CreateRectRgn(client.left, client.top, client.right, client.bottom));
    const int count = GetCount();
    for (int index = 0; index < count; ++index) {
        RECT row{};
        if (GetItemRect(index, &row) == LB_ERR)
            continue;
        platform::GdiHandle<HRGN> covered(::CreateRectRgn(row.left, row.top, row.right, row.bottom));
        ::CombineRgn(uncovered.Get(), uncovered.Get(), covered.Get(), RGN_DIFF);
    }
    ::FillRgn(dc, uncovered.Get(), ::GetSysColorBrush(COLOR_BTNFACE));
    return TRUE;
}

BOOL CListBoxAdv::OnMouseWheel(UINT, short, CPoint point)
{
    const MSG* current = GetCurrentMessage();
    const WPARAM wParam = current != nullptr ? current->wParam : 0;
    const LPARAM lParam = current != nullptr ? current->lParam : 0;
    RECT window{};
    GetWindowRect(&window);
    if ((GetStyle() & WS_VSCROLL) != 0 && CRect(window).PtInRect(point))
        Default();
    // The page beside the list hears the wheel too, wherever it turned.
    if (const HWND parent = ::GetParent(m_hWnd); parent != nullptr)
        ::SendMessageW(parent, WM_MOUSEWHEEL, wParam, lParam);
    return FALSE;
}
