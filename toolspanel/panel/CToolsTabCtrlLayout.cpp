// Where the strip and its pages go: the two sides, one page placed beside the strip, all pages
// stretched to the owner's page area, the tabs' size and the width the panel needs.
#include "toolspanel/panel/CToolsTabCtrl.h"

#include "platform/display/SystemInformation.h"
#include "platform/window/SystemMetrics.h"
#include "platform/window/WindowFunctions.h"

#include <algorithm>

namespace {

// Tabs are at most four times as long as they are thick.
constexpr int kLongestTabInThicknesses = 4;

int SystemBorder()
{
    return GetSystemMetrics(SM_CXBORDER);
}

// True only for a non-null object whose window exists, so a page record that has no window yet or
// any more is passed over by the callers.
bool HasWindow(const CWnd* window)
{
    return window != nullptr && window->GetSafeHwnd() != nullptr;
}

}

// The set area wins while it is not empty; otherwise the owner's whole client area is used.
// Without an owner window the empty rectangle comes back as it is.
CRect CToolsTabCtrl::PageArea() const
{
    CRect area = m_pageArea;
    if (area.IsRectEmpty() && HasWindow(m_owner))
        m_owner->GetClientRect(&area);
    return area;
}

// The owner's client coordinates are the ones SetWindowPos expects for a child. Without an owner
// window the result stays in screen coordinates.
CRect CToolsTabCtrl::RectInOwner() const
{
    CRect rect;
    GetWindowRect(&rect);
    if (HasWindow(m_owner))
        m_owner->ScreenToClient(&rect);
    return rect;
}

// Pages without a tab count too, and with no page window the result is 0.
int CToolsTabCtrl::WidestPage() const
{
    int widest = 0;
    for (const ToolsTabPage& record : m_pages) {
        if (!HasWindow(record.window))
            continue;
        CRect client;
        record.window->GetClientRect(&client);
        widest = std::max(widest, static_cast<int>(client.Width()));
    }
    return widest;
}

// Takes the vertical extent from the strip, so the strip must already have its height. A null or
// window-less page skips the first half, but the strip is still moved. With a thickness of 24, a
// border of 1 and a widest page of 200, tabs on the left give a strip over 0 to 27 and a page from
// 29; tabs on the right give a page over 3 to 203 and a strip over 204 to 231.
void CToolsTabCtrl::PlacePage(CWnd* window)
{
    if (m_hWnd == nullptr)
        return;
    const int border = SystemBorder();
    const CRect strip = RectInOwner();
    if (HasWindow(window)) {
        CRect client;
        window->GetClientRect(&client);
        const int left = m_placement == kTabsLeft ? m_thickness + 5 : border + 2;
        const int top = strip.top + border + 1;
        const int bottom = strip.bottom - border - 1;
        window->SetWindowPos(nullptr, left, top, client.Width(), std::max(0, bottom - top),
                             SWP_NOZORDER | SWP_NOACTIVATE | SWP_NOREDRAW);
    }
    // The strip follows the widest page, so that switching pages keeps the panel's width.
    const int left = m_placement == kTabsLeft ? 0 : WidestPage() + 4;
    const CRect wanted(left, strip.top, left + m_thickness + 3, strip.bottom);
    if (wanted != strip)
        SetWindowPos(nullptr, wanted.left, wanted.top, wanted.Width(), wanted.Height(), SWP_NOZORDER | SWP_NOACTIVATE);
}

// The widest width is read before any page is resized, and then every page gets it. An area 500
// high with a border of 1 gives pages 496 high, starting 2 below the area's top and leaving 2 free
// at its bottom.
void CToolsTabCtrl::RecalcLayout()
{
    if (m_hWnd == nullptr || GetItemCount() == 0)
        return;
    const CRect area = PageArea();
    const int border = SystemBorder();
    const int left = m_placement == kTabsLeft ? m_thickness + 5 : border + 2;
    const int width = WidestPage();
    const int height = std::max(0, static_cast<int>(area.Height()) - 2 * border - 2);
    for (const ToolsTabPage& record : m_pages)
        if (HasWindow(record.window))
            record.window->SetWindowPos(nullptr, left, area.top + border + 1, width, height,
                                        SWP_NOZORDER | SWP_NOACTIVATE);
    // Only the vertical extent changes here; the horizontal place and width stay as PlacePage or
    // PlaceTabsLeft left them.
    const CRect strip = RectInOwner();
    SetWindowPos(nullptr, strip.left, area.top, strip.Width(), area.Height(), SWP_NOZORDER | SWP_NOACTIVATE);
    Invalidate();
}

int CToolsTabCtrl::GetRequiredWidth() const
{
    if (m_hWnd == nullptr || !HasWindow(m_owner))
        return 0;
    const CRect strip = RectInOwner();
    if (m_placement != kTabsLeft)
        return strip.right;
    // With the tabs on the left the pages end the panel: one past the furthest right edge of a
    // tabbed page; without one, the strip alone.
    int width = 0;
    bool anyPage = false;
    for (const ToolsTabPage& record : m_pages) {
        if (!record.hasTab || !HasWindow(record.window))
            continue;
        CRect page;
        record.window->GetWindowRect(&page);
        // Measured from the strip's client origin: a page over 29 to 229 gives a width of 230.
        ScreenToClient(&page);
        width = std::max(width, static_cast<int>(page.right) + 1);
        anyPage = true;
    }
    return anyPage ? width : strip.Width();
}

void CToolsTabCtrl::PlaceTabsLeft()
{
    if (m_placement == kTabsLeft || m_hWnd == nullptr)
        return;
    // Set before the pages are placed, because PlacePage picks its columns by it.
    m_placement = kTabsLeft;
    ModifyStyle(TCS_RIGHT, 0);
    const CRect strip = RectInOwner();
    CRect client;
    GetClientRect(&client);
    SetWindowPos(nullptr, 0, strip.top, m_thickness + 3, client.Height(), SWP_NOZORDER | SWP_NOACTIVATE);
    for (const ToolsTabPage& record : m_pages)
        PlacePage(record.window);
    Invalidate();
}

void CToolsTabCtrl::PlaceTabsRight()
{
    if (m_placement == kTabsRight || m_hWnd == nullptr)
        return;
    m_placement = kTabsRight;
    ModifyStyle(0, TCS_RIGHT);
    // PlacePage also moves the strip to the right of the widest page, so no separate move is made
    // here.
    for (const ToolsTabPage& record : m_pages)
        PlacePage(record.window);
    Invalidate();
}

void CToolsTabCtrl::ResizeTabs()
{
    if (m_hWnd == nullptr)
        return;
    const int count = GetItemCount();
    if (count > 0) {
        CRect client;
        GetClientRect(&client);
        // A strip too low for its tabs still gives each a length of one pixel.
        const int fitting = (static_cast<int>(client.Height()) - 2 * count - 10) / count;
        // In a strip 300 high with a thickness of 24, five tabs get (300 - 10 - 10) / 5 = 56 each,
        // while two could have 143 and are held to 96.
        const int length = std::max(1, std::min(kLongestTabInThicknesses * m_thickness, fitting));
        SetItemSize(SIZE{length, m_thickness});
    }
    UpdateTooltips();
}

// Goes from page number to tab index, the reverse of HitTestTab; a page without a tab gives an
// empty rectangle.
CRect CToolsTabCtrl::GetTabRect(int page) const
{
    CRect tab;
    const int index = TabIndexOf(page);
    if (m_hWnd == nullptr || index < 0 || GetItemRect(index, &tab) == FALSE)
        return CRect();
    return tab;
}

int CToolsTabCtrl::TabIndexAt(CPoint point) const
{
    if (m_hWnd == nullptr)
        return -1;
    TCHITTESTINFO test{};
    test.pt = point;
    return HitTest(&test);
}

// Answers with the page number, not the tab index, as the two differ once a page has no tab.
int CToolsTabCtrl::HitTestTab(CPoint point) const
{
    const ToolsTabPage* record = GetShownPage(TabIndexAt(point));
    return record != nullptr ? record->page : -1;
}
