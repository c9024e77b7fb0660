#include "ui/controls/COptionsPageSeparator.h"

#include "platform/controls/StaticMessages.h"
#include "platform/mfc/core/CDC.h"
#include "platform/resources/DialogStyles.h"
#include "platform/mfc/core/CGlobalData.h"
#include "platform/mfc/core/CMemDC.h"
#include "platform/mfc/core/CPaintDC.h"
#include "platform/window/ControlMessages.h"
#include "platform/window/PaintFunctions.h"

#include <string>

const CRuntimeClass COptionsPageSeparator::kRuntimeClass =
    RuntimeClassFor<COptionsPageSeparator, CStaticEx>("COptionsPageSeparator");

namespace {
// The distance of an option page's headers from its left edge.
constexpr int kHeaderLeftMargin = 9;
}

const MessageMap* COptionsPageSeparator::GetThisMessageMap()
{
    static constexpr MessageMapEntry entries[] = {
        WindowMessageEntry<WM_CREATE, &COptionsPageSeparator::OnCreate>(),
        WindowMessageEntry<WM_ERASEBKGND, &COptionsPageSeparator::OnEraseBkgnd>(),
        WindowMessageEntry<WM_PAINT, &COptionsPageSeparator::OnPaint>(),
    };
    static constexpr MessageMap map{&CWnd::GetThisMessageMap, entries};
    return &map;
}

COptionsPageSeparator::~COptionsPageSeparator() = default;

void COptionsPageSeparator::SetPlacement(const CRect& placement)
{
    m_placement = placement;
    m_placementPending = true;
}

void COptionsPageSeparator::SetUpHeader()
{
    ModifyStyleEx(WS_EX_STATICEDGE, 0);
    const DWORD style = GetStyle();
    SetWindowLongPtrW(m_hWnd, GWL_STYLE, static_cast<LONG_PTR>((style & ~SS_TYPEMASK) | SS_OWNERDRAW));
    SetWindowPos(nullptr, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);
    RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_FRAME | RDW_ALLCHILDREN | RDW_UPDATENOW | RDW_ERASE);
}

void COptionsPageSeparator::PreSubclassWindow()
{
    CStaticEx::PreSubclassWindow();
    SetUpHeader();
}

int COptionsPageSeparator::OnCreate(CREATESTRUCTW* create)
{
    if (CStaticEx::OnCreate(create) == -1)
        return -1;
    SetUpHeader();
    return 0;
}

BOOL COptionsPageSeparator::OnEraseBkgnd(HDC)
{
    return TRUE;
}

void COptionsPageSeparator::OnPaint()
{
    CPaintDC dc(this);
    CRect client;
    GetClientRect(&client);
    if (m_placementPending && (m_placement.left != m_placement.right || m_placement.top != m_placement.bottom)) {
        m_placementPending = false;
        const int width = client.Width() + kHeaderLeftMargin - m_placement.left;
        m_placement.right = client.Width() + kHeaderLeftMargin;
        m_placement.bottom = m_placement.top + client.Height();
        MoveWindow(m_placement.left, m_placement.top, width, client.Height(), TRUE);
        GetClientRect(&client);
    }
    DRAWITEMSTRUCT item{};
    item.CtlType = ODT_STATIC;
    item.CtlID = static_cast<UINT>(GetDlgCtrlID());
    item.itemID = 0;
    item.itemAction = ODA_DRAWENTIRE;
    item.itemState = IsWindowEnabled() ? 0 : ODS_DISABLED;
    item.hwndItem = m_hWnd;
    item.hDC = dc.GetSafeHdc();
    item.rcItem = client;
    DrawItem(&item);
}

void COptionsPageSeparator::DrawItem(DRAWITEMSTRUCT* item)
{
    if (item == nullptr || item->hDC == nullptr)
        return;
    CDC target;
    target.Attach(item->hDC);
    const CRect rect(item->rcItem);
    {
        CMemDC memory(target, rect);
        CDC& dc = memory.GetDC();
        if (memory.IsMemDC())
            dc.BitBlt(rect.left, rect.top, rect.Width(), rect.Height(), &target, rect.left, rect.top, SRCCOPY);
        DrawHeader(dc, rect, (item->itemState & ODS_DISABLED) != 0);
    }
    target.Detach();
}

void COptionsPageSeparator::DrawHeader(CDC& dc, const CRect& rect, bool disabled)
{
    dc.FillSolidRect(CRect(rect.left, rect.top, rect.right, rect.bottom - 1), kBandColor);
    dc.FillSolidRect(CRect(rect.left, rect.bottom - 1, rect.right, rect.bottom), kLineColor);
    std::wstring text;
    GetWindowText(text);
    CGlobalData& global = GetGlobalData();
    const HGDIOBJ previousFont = dc.SelectObject(global.fontBold.GetSafeHandle());
    const int previousMode = dc.SetBkMode(TRANSPARENT);
    const COLORREF previousColour = dc.SetTextColor(disabled ? kDisabledCaptionColor : kCaptionColor);
    const int inset = static_cast<int>(6 * global.GetInterfaceScale());
    CRect caption = rect;
    caption.DeflateRect(inset, 0);
    dc.DrawText(text, &caption, DT_NOPREFIX | DT_SINGLELINE | DT_VCENTER);
    dc.SetTextColor(previousColour);
    dc.SetBkMode(previousMode);
    dc.SelectObject(previousFont);
}
