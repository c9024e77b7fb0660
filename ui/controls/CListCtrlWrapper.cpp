#include "ui/controls/CListCtrlWrapper.h"

#include "platform/controls/ListViewMessages.h"
#include "platform/gdi/BrushFunctions.h"
#include "platform/gdi/DeviceContextFunctions.h"
#include "platform/gdi/SystemColors.h"
#include "platform/mfc/controls/CListCtrl.h"
#include "platform/mfc/core/CGlobalData.h"
#include "platform/window/MessageFunctions.h"
#include "platform/window/PaintFunctions.h"
#include "platform/window/ScrollBarValues.h"
#include "platform/display/SystemInformation.h"
#include "platform/window/SystemMetrics.h"
#include "platform/window/InputFunctions.h"
#include "platform/window/WindowFunctions.h"
#include "platform/window/WindowGeometry.h"
#include "platform/window/WindowStyleBits.h"
#include "platform/window/WindowTree.h"
#include "ui/controls/ControlColorQueries.h"
#include "ui/controls/NonClientBorder.h"
#include "ui/controls/WrapperLayout.h"

#include <algorithm>

const CRuntimeClass CListCtrlWrapper::kRuntimeClass =
    RuntimeClassFor<CListCtrlWrapper, CScrolledControlWrapper>("CListCtrlWrapper");

namespace {

using platform::StyleOf;

// A list made inside a wrapper whose window came first.
const CScrolledControlWrapper::HostedKind kListKind{
    nullptr, WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | LVS_REPORT | LVS_SINGLESEL | LVS_ALIGNLEFT,
    CScrolledControlWrapper::CornerFill::WindowBackground, 0, CListCtrlWrapper::kVerticalBarId};

// Whether the scroll state says the direction needs scrolling.
bool NeedsListScrolling(const SCROLLINFO& info)
{
    return info.nMax - info.nMin >= static_cast<int>(info.nPage);
}

bool SameListScrollState(const SCROLLINFO& a, const SCROLLINFO& b)
{
    return a.nMin == b.nMin && a.nMax == b.nMax && a.nPage == b.nPage && a.nPos == b.nPos;
}
}

const MessageMap* CListCtrlWrapper::GetThisMessageMap()
{
    static constexpr MessageMapEntry entries[] = {
        WindowMessageEntry<WM_HSCROLL, &CListCtrlWrapper::OnHScroll>(),
        WindowMessageEntry<WM_VSCROLL, &CListCtrlWrapper::OnVScroll>(),
    };
    static constexpr MessageMap map{&CScrolledControlWrapper::GetThisMessageMap, entries};
    return &map;
}

CListCtrlWrapper::CListCtrlWrapper(CListCtrl* list, bool* wrappedFlag)
    : CScrolledControlWrapper(list, kListKind, wrappedFlag), m_list(list)
{
}

CListCtrlWrapper::~CListCtrlWrapper() = default;

void CListCtrlWrapper::Attach()
{
    Wrap();
}

BOOL CListCtrlWrapper::CreateHosted(DWORD style, const CRect& rect, UINT id)
{
    return m_list != nullptr && m_list->Create(style, rect, this, id) ? TRUE : FALSE;
}

HFONT CListCtrlWrapper::GetFallbackFont() const
{
    return static_cast<HFONT>(GetGlobalData().fontRegular.GetSafeHandle());
}

void CListCtrlWrapper::OnWrapLaidOut()
{
    SyncScrollBars();
}

void CListCtrlWrapper::Layout()
{
    RecalcLayout();
}

void CListCtrlWrapper::RecalcLayout()
{
    if (!WindowsExist())
        return;
    const HWND list = m_list->GetSafeHwnd();

    CRect client;
    GetClientRect(&client);
    CRect provisional = client;
    if (client.Width() != m_clientRect.Width())
        provisional.right -= GetSystemMetrics(SM_CXVSCROLL);
    if (client.Height() != m_clientRect.Height())
        provisional.bottom -= GetSystemMetrics(SM_CYHSCROLL);
    // Moving the list makes it measure its scroll ranges for that size. At an unchanged size the
    // list keeps its place: its own bars already follow what it holds, and a trip to the full
    // client rectangle and back would repaint it at every timer tick.
    if (client != m_clientRect && provisional != m_listRect)
        ::SetWindowPos(list, nullptr, provisional.left, provisional.top, provisional.Width(), provisional.Height(),
                       SWP_SHOWWINDOW | SWP_NOACTIVATE | SWP_NOREDRAW | SWP_NOZORDER);

    const DWORD listStyle = StyleOf(list);
    const bool hasHorizontal = (listStyle & WS_HSCROLL) != 0;
    const bool hasVertical = (listStyle & WS_VSCROLL) != 0;
    auto horizontalNeeded = [&] {
        SCROLLINFO info{sizeof(SCROLLINFO), SIF_ALL, 0, 0, 0, 0, 0};
        return hasHorizontal && ::GetScrollInfo(list, SB_HORZ, &info) && NeedsListScrolling(info);
    };
    CRect final = client;
    const bool horizontal = horizontalNeeded();
    if (horizontal)
        final.bottom -= GetSystemMetrics(SM_CYHSCROLL);
    SCROLLINFO verticalInfo{sizeof(SCROLLINFO), SIF_ALL, 0, 0, 0, 0, 0};
    if (hasVertical && ::GetScrollInfo(list, SB_VERT, &verticalInfo) && NeedsListScrolling(verticalInfo)) {
        final.right -= GetSystemMetrics(SM_CXVSCROLL);
        if (!horizontal && horizontalNeeded())
            final.bottom -= GetSystemMetrics(SM_CYHSCROLL);
    }
    ::SetWindowPos(list, nullptr, final.left, final.top, final.Width(), final.Height(),
                   SWP_SHOWWINDOW | SWP_NOACTIVATE | SWP_NOZORDER);

    // The list may have changed its bars for its new size.
    const DWORD settledStyle = StyleOf(list);
    const bool showHorizontal = (settledStyle & WS_HSCROLL) != 0;
    const bool showVertical = (settledStyle & WS_VSCROLL) != 0;
    if (client == m_clientRect && final == m_listRect && IsShownByLayout(GetHorizontalBar()) == showHorizontal &&
        IsShownByLayout(GetVerticalBar()) == showVertical)
        return;
    m_clientRect = client;
    m_listRect = final;

    const int barWidth = GetSystemMetrics(SM_CXVSCROLL);
    const int barHeight = GetSystemMetrics(SM_CYHSCROLL);
    const int verticalBottom = showHorizontal ? client.bottom - barHeight : client.bottom;
    const int horizontalRight = showVertical ? client.right - barWidth : client.right;
    auto place = [](CScrollBarEx& bar, bool show, const CRect& rect) {
        if (show) {
            ::SetWindowPos(bar.GetSafeHwnd(), nullptr, rect.left, rect.top, rect.Width(), rect.Height(),
                           SWP_SHOWWINDOW | SWP_NOACTIVATE | SWP_NOZORDER);
            ::RedrawWindow(bar.GetSafeHwnd(), nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
        } else {
            ::ShowWindow(bar.GetSafeHwnd(), SW_HIDE);
        }
    };
    place(GetVerticalBar(), showVertical, CRect(client.right - barWidth, client.top, client.right, verticalBottom));
    place(GetHorizontalBar(), showHorizontal,
          CRect(client.left, client.bottom - barHeight, horizontalRight, client.bottom));
    if (showHorizontal || showVertical) {
        for (const int bar : {SB_VERT, SB_HORZ}) {
            SCROLLINFO info{sizeof(SCROLLINFO), SIF_RANGE | SIF_PAGE | SIF_POS, 0, 0, 0, 0, 0};
            if (!::GetScrollInfo(list, bar, &info))
                continue;
            info.fMask = SIF_RANGE | SIF_PAGE | SIF_POS;
            (bar == SB_VERT ? GetVerticalBar() : GetHorizontalBar()).SetScrollInfo(&info, TRUE);
        }
    }

    const CRect corner(final.right, final.bottom, client.right, client.bottom);
    if (!corner.IsRectEmpty()) {
        ::SetWindowPos(GetCornerBox().GetSafeHwnd(), nullptr, corner.left, corner.top, corner.Width(), corner.Height(),
                       SWP_SHOWWINDOW | SWP_NOACTIVATE | SWP_NOZORDER);
    } else {
        ::ShowWindow(GetCornerBox().GetSafeHwnd(), SW_HIDE);
    }
    Invalidate();
    m_list->Invalidate();
}

void CListCtrlWrapper::SyncScrollBars()
{
    if (!WindowsExist())
        return;
    const HWND list = m_list->GetSafeHwnd();
    const DWORD style = StyleOf(list);
    if (IsShownByLayout(GetHorizontalBar()) != ((style & WS_HSCROLL) != 0) ||
        IsShownByLayout(GetVerticalBar()) != ((style & WS_VSCROLL) != 0))
        RecalcLayout();
    for (const int bar : {SB_VERT, SB_HORZ}) {
        CScrollBarEx& skinned = bar == SB_VERT ? GetVerticalBar() : GetHorizontalBar();
        SCROLLINFO listInfo{sizeof(SCROLLINFO), SIF_RANGE | SIF_PAGE | SIF_POS, 0, 0, 0, 0, 0};
        if (!::GetScrollInfo(list, bar, &listInfo))
            listInfo = SCROLLINFO{sizeof(SCROLLINFO), SIF_RANGE | SIF_PAGE | SIF_POS, 0, 0, 0, 0, 0};
        SCROLLINFO barInfo{sizeof(SCROLLINFO), SIF_RANGE | SIF_PAGE | SIF_POS, 0, 0, 0, 0, 0};
        skinned.GetScrollInfo(&barInfo, SIF_RANGE | SIF_PAGE | SIF_POS);
        if (SameListScrollState(listInfo, barInfo))
            continue;
        listInfo.fMask = SIF_RANGE | SIF_PAGE | SIF_POS;
        skinned.SetScrollInfo(&listInfo, TRUE);
    }
}

LRESULT CListCtrlWrapper::EnsureVisible(int item, BOOL partialOk)
{
    if (m_list == nullptr || m_list->GetSafeHwnd() == nullptr)
        return FALSE;
    // The list's own procedure, not its object's: the object routes this message here.
    const LRESULT answer = m_list->DefWindowProc(LVM_ENSUREVISIBLE, static_cast<WPARAM>(item), partialOk);
    SyncScrollBars();
    CScrollBarEx& horizontalBar = GetHorizontalBar();
    if (partialOk || m_hWnd == nullptr || horizontalBar.GetSafeHwnd() == nullptr || !IsShownByLayout(horizontalBar))
        return answer;
    CRect client;
    GetClientRect(&client);
    const int visibleBottom = client.bottom - GetSystemMetrics(SM_CYHSCROLL);
    CRect bounds(LVIR_BOUNDS, 0, 0, 0);
    if (m_list->DefWindowProc(LVM_GETITEMRECT, static_cast<WPARAM>(item), reinterpret_cast<LPARAM>(&bounds)) == 0)
        return answer;
    POINT corners[2] = {{bounds.left, bounds.top}, {bounds.right, bounds.bottom}};
    MapWindowPoints(m_list->GetSafeHwnd(), m_hWnd, corners, 2);
    bounds.SetRect(corners[0].x, corners[0].y, corners[1].x, corners[1].y);
    if (bounds.bottom > visibleBottom) {
        const int by = std::max(bounds.Height(), bounds.bottom - visibleBottom);
        m_list->DefWindowProc(LVM_SCROLL, 0, by);
        SyncScrollBars();
    }
    return answer;
}

void CListCtrlWrapper::ScrollFromBar(bool horizontal, UINT code)
{
    if (m_list == nullptr || m_list->GetSafeHwnd() == nullptr)
        return;
    const int bar = horizontal ? SB_HORZ : SB_VERT;
    SCROLLINFO info{sizeof(SCROLLINFO), SIF_ALL, 0, 0, 0, 0, 0};
    ::GetScrollInfo(m_list->GetSafeHwnd(), bar, &info);
    CRect client;
    m_list->GetClientRect(&client);
    const int page = static_cast<int>(info.nPage);
    const int line = horizontal ? kHorizontalLine : 1;
    int position = info.nPos;
    switch (code) {
    case SB_LINEUP:
        position -= line;
        break;
    case SB_LINEDOWN:
        position += line;
        break;
    case SB_PAGEUP:
        position -= page - 1;
        break;
    case SB_PAGEDOWN:
        position += page - 1;
        break;
    case SB_TOP:
        position = info.nMin;
        break;
    case SB_BOTTOM:
        position = platform::ScrollLimit(platform::ScrollBarValues{info.nMin, info.nMax, page, info.nPos});
        break;
    case SB_ENDSCROLL:
        SyncScrollBars();
        break;
    case SB_THUMBPOSITION:
    case SB_THUMBTRACK: {
        // While the thumb is held, and when it is let go, the bar's track position is where
        // the thumb is.
        SCROLLINFO thumb{sizeof(SCROLLINFO), SIF_TRACKPOS, 0, 0, 0, 0, 0};
        CScrollBarEx& skinned = horizontal ? GetHorizontalBar() : GetVerticalBar();
        if (skinned.GetScrollInfo(&thumb, SIF_TRACKPOS))
            position = thumb.nTrackPos;
        break;
    }
    default:
        break;
    }
    // A list too small to show one row or column has no page to measure a step by.
    if (position != info.nPos && page > 0) {
        // The share of the page in pixels of the client, multiplied before it is divided: as a
        // binary fraction the share may fall short, and a horizontal step, whose page is the
        // client width, would lose a pixel when truncated.
        const long long extent = horizontal ? client.Width() : client.Height();
        int pixels = static_cast<int>(static_cast<long long>(position - info.nPos) * extent / page);
        // A report list counts its vertical positions in rows and takes the pixels of LVM_SCROLL
        // to the nearest row; its client height also holds the header, so a share of it lands
        // rows away from the position asked for. Whole rows of the row height land on it.
        if (!horizontal && (m_list->GetStyle() & LVS_TYPEMASK) == LVS_REPORT) {
            CRect row(LVIR_BOUNDS, 0, 0, 0);
            if (m_list->DefWindowProc(LVM_GETITEMRECT, 0, reinterpret_cast<LPARAM>(&row)) != 0 && row.Height() > 0)
                pixels = (position - info.nPos) * row.Height();
        }
        m_list->SendMessage(LVM_SCROLL, horizontal ? static_cast<WPARAM>(pixels) : 0,
                            horizontal ? 0 : static_cast<LPARAM>(pixels));
        SyncScrollBars();
    } else if (position != info.nPos) {
        SyncScrollBars();
    }
    m_list->SetFocus();
}

void CListCtrlWrapper::OnHScroll(UINT code, UINT position, HWND bar)
{
    if (bar != nullptr && bar == GetHorizontalBar().GetSafeHwnd())
        ScrollFromBar(true, code);
    else
        CWnd::OnHScroll(code, position, bar);
}

void CListCtrlWrapper::OnVScroll(UINT code, UINT position, HWND bar)
{
    if (bar != nullptr && bar == GetVerticalBar().GetSafeHwnd())
        ScrollFromBar(false, code);
    else
        CWnd::OnVScroll(code, position, bar);
}

COLORREF CListCtrlWrapper::GetBorderInnerColor()
{
    if (m_list != nullptr && m_list->GetSafeHwnd() != nullptr && !m_list->IsWindowEnabled()) {
        bool alternativeAccent = false;
        if (const COLORREF surface = GetControlSurfaceColor(this, alternativeAccent); surface != kNoControlColor)
            return surface;
    }
    return WindowBackgroundColor(this);
}

LRESULT CListCtrlWrapper::ForwardNotify(WPARAM wParam, LPARAM lParam)
{
    const auto* header = reinterpret_cast<const NMHDR*>(lParam);
    const HWND list = m_list != nullptr ? m_list->GetSafeHwnd() : nullptr;
    // The list passes its header's notifications on in the header's name; the parent hears them
    // as it would from an unwrapped list, and its answer goes back to the header.
    const auto listHeader =
        list != nullptr ? reinterpret_cast<HWND>(::SendMessageW(list, LVM_GETHEADER, 0, 0)) : nullptr;
    const bool fromList = header != nullptr && list != nullptr &&
                          (header->hwndFrom == list || (listHeader != nullptr && header->hwndFrom == listHeader));
    // The rest are the class library's: the wrapper's own procedure would send them here again.
    if (!fromList)
        return CWnd::WindowProc(WM_NOTIFY, wParam, lParam); // NOLINT(bugprone-parent-virtual-call): see above
    if (header->hwndFrom == list &&
        (header->code == LVN_INSERTITEM || header->code == LVN_DELETEITEM || header->code == LVN_DELETEALLITEMS))
        RecalcLayout();
    // The record still names the list, so the parent's object offers it to the list's object
    // first; reflecting it here as well would run the list's own handlers twice.
    const HWND parent = ::GetParent(m_hWnd);
    if (parent == nullptr)
        return 0;
    return ::SendMessageW(parent, WM_NOTIFY, static_cast<WPARAM>(GetDlgCtrlID()), lParam);
}
