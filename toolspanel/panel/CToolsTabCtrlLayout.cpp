// Where the strip and its pages go, how the tabs are drawn, and the click that selects one.
#include "toolspanel/panel/CToolsTabCtrl.h"

#include "platform/mfc/controls/CImageList.h"
#include "platform/mfc/core/CBrush.h"
#include "platform/mfc/core/CGlobalData.h"
#include "platform/mfc/core/CPaintDC.h"
#include "platform/gdi/SystemCursors.h"
#include "platform/resources/ImageResources.h"
#include "platform/display/SystemInformation.h"
#include "platform/window/SystemMetrics.h"
#include "platform/window/WindowClass.h"

#include <algorithm>

namespace {

// Tabs are at most four times as long as they are wide.
constexpr int kLongestTabInWidths = 4;
// The first tab starts this far below the strip's top; tabs are this far apart.
constexpr int kTabGap = 2;

int SystemBorder()
{
    return GetSystemMetrics(SM_CXBORDER);
}

}

BOOL CToolsTabCtrl::Create(DWORD style, const CRect& rect, UINT id)
{
    const LPCWSTR windowClass = AfxRegisterWndClass(CS_HREDRAW | CS_VREDRAW, LoadCursorW(nullptr, IDC_ARROW));
    return CWnd::Create(windowClass, L"", style | WS_CHILD, rect, m_owner, id);
}

CRect CToolsTabCtrl::PageArea() const
{
    CRect area = m_pageArea;
    if (area.IsRectEmpty() && m_owner != nullptr && m_owner->GetSafeHwnd() != nullptr)
        m_owner->GetClientRect(&area);
    return area;
}

void CToolsTabCtrl::RecalcLayout()
{
    const CRect area = PageArea();
    const int border = SystemBorder();
    // Every page is as wide as the widest one, so switching pages keeps the panel's width.
    int pageWidth = 0;
    for (const PageRecord& record : m_pages) {
        if (record.window == nullptr || record.window->GetSafeHwnd() == nullptr)
            continue;
        CRect client;
        record.window->GetClientRect(&client);
        pageWidth = std::max(pageWidth, client.Width());
    }
    const int stripWidth = m_thickness + 3;
    const bool right = m_placement == kTabsRight;
    const int pageLeft = right ? area.left + border + 2 : area.left + m_thickness + 5;
    const int stripLeft = right ? area.left + pageWidth + 4 : area.left;
    const int pageTop = area.top + border + 1;
    const int pageHeight = std::max(0, area.Height() - 2 * border - 2);
    for (const PageRecord& record : m_pages)
        if (record.window != nullptr && record.window->GetSafeHwnd() != nullptr)
            record.window->SetWindowPos(nullptr, pageLeft, pageTop, pageWidth, pageHeight,
                                        SWP_NOZORDER | SWP_NOACTIVATE);
    if (m_hWnd == nullptr)
        return;
    SetWindowPos(nullptr, stripLeft, area.top, stripWidth, area.Height(), SWP_NOZORDER | SWP_NOACTIVATE);
    Invalidate();
}

int CToolsTabCtrl::GetRequiredWidth() const
{
    if (m_hWnd == nullptr || m_owner == nullptr || m_owner->GetSafeHwnd() == nullptr)
        return 0;
    CRect strip;
    GetWindowRect(&strip);
    if (m_placement == kTabsRight) {
        m_owner->ScreenToClient(&strip);
        return strip.right;
    }
    // With the tabs on the left, the pages end the panel: one past the furthest right edge of a
    // tabbed page; without one, the strip alone.
    int width = strip.Width();
    for (const PageRecord& record : m_pages) {
        if (!record.hasTab || record.window == nullptr || record.window->GetSafeHwnd() == nullptr)
            continue;
        CRect page;
        record.window->GetWindowRect(&page);
        width = std::max(width, static_cast<int>(page.right - strip.left + 1));
    }
    return width;
}

void CToolsTabCtrl::PlaceTabsLeft()
{
    m_placement = kTabsLeft;
    RecalcLayout();
}

void CToolsTabCtrl::PlaceTabsRight()
{
    m_placement = kTabsRight;
    RecalcLayout();
}

int CToolsTabCtrl::TabLength(int tabCount) const
{
    if (tabCount <= 0 || m_hWnd == nullptr)
        return 0;
    CRect client;
    GetClientRect(&client);
    const int fitting = (client.Height() - 2 * tabCount - 10) / tabCount;
    return std::max(0, std::min(kLongestTabInWidths * m_thickness, fitting));
}

CRect CToolsTabCtrl::GetTabRect(int page) const
{
    const int tabCount =
        static_cast<int>(std::count_if(m_pages.begin(), m_pages.end(), [](const PageRecord& r) { return r.hasTab; }));
    const int length = TabLength(tabCount);
    if (length == 0)
        return CRect();
    int index = 0;
    for (const PageRecord& record : m_pages) {
        if (!record.hasTab)
            continue;
        if (record.page == page) {
            // A tab is as wide as the strip was made for; the strip's 3 further pixels stay its
            // face.
            const int top = kTabGap + index * (length + kTabGap);
            return CRect(0, top, m_thickness, top + length);
        }
        ++index;
    }
    return CRect();
}

int CToolsTabCtrl::HitTestTab(CPoint point) const
{
    for (const PageRecord& record : m_pages) {
        const CRect tab = GetTabRect(record.page);
        if (!tab.IsRectEmpty() && tab.PtInRect(point))
            return record.page;
    }
    return -1;
}

BOOL CToolsTabCtrl::OnEraseBkgnd(HDC)
{
    // The paint fills the whole client area.
    return TRUE;
}

void CToolsTabCtrl::OnPaint()
{
    CPaintDC dc(this);
    CRect client;
    GetClientRect(&client);
    const CGlobalData& global = GetGlobalData();
    dc.FillSolidRect(&client, global.clrBtnFace);
    CBrush frame(global.clrBtnText);
    for (const PageRecord& record : m_pages) {
        const CRect tab = GetTabRect(record.page);
        if (tab.IsRectEmpty())
            continue;
        if (record.page == m_selected) {
            dc.FillSolidRect(&tab, global.clrWindow);
            dc.FrameRect(&tab, &frame);
        }
        if (m_images == nullptr || record.image < 0)
            continue;
        IMAGEINFO info{};
        if (m_images->GetImageInfo(record.image, &info) == FALSE)
            continue;
        const int width = info.rcImage.right - info.rcImage.left;
        const int height = info.rcImage.bottom - info.rcImage.top;
        const POINT at{tab.left + (tab.Width() - width) / 2, tab.top + (tab.Height() - height) / 2};
        m_images->Draw(&dc, record.image, at, ILD_TRANSPARENT);
    }
}

void CToolsTabCtrl::OnLButtonDown(UINT, CPoint point)
{
    const int page = HitTestTab(point);
    if (page != -1 && page != m_selected)
        SelectTab(page);
}
