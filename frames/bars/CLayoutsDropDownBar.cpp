/*
 * Collects groups of thumbnails and gives each group a header button, a grid and a scroll bar as
 * child windows. Groups may be added before the bar has a window: they wait in m_groups until
 * OnCreate makes their windows, while a later AddGroup makes them at once. AdjustLocations then
 * reads each header's expanded state, shares out the height and leaves the result in m_nWidth and
 * m_nHeight, which CalcSize reports. ToggleGroup repeats that pass after each change of state, and
 * OnDestroy takes the groups down before the base class does its own part.
 */
#include "frames/bars/CLayoutsDropDownBar.h"

#include "frames/bars/CLayoutsPopupMenu.h"
#include "frames/neighbours/LayoutPickerParts.h"
#include "frames/neighbours/WorkingAreas.h"
#include "platform/display/Monitors.h"
#include "platform/gdi/GdiObjects.h"
#include "platform/gdi/StockObjects.h"
#include "platform/mfc/bars/CMFCPopupMenu.h"
#include "platform/mfc/bars/CMFCToolBarMenuButton.h"
#include "platform/mfc/core/CDC.h"
#include "platform/mfc/core/CGlobalData.h"
#include "platform/window/InputFunctions.h"
#include "platform/window/MessageFunctions.h"
#include "platform/display/SystemInformation.h"
#include "platform/window/WindowTree.h"
#include "settings/GeneralSwitchSettings.h"
#include "ui/menus/CloseOwningPopupMenu.h"

#include <algorithm>
#include <cstdlib>
#include <utility>

const CRuntimeClass CLayoutsDropDownBar::kRuntimeClass =
    CreatableRuntimeClassFor<CLayoutsDropDownBar, CQuenryPopupMenuBar>("CLayoutsDropDownBar");

namespace {

// The initialiser runs for its side effect, registering the class at start-up. It stands below
// kRuntimeClass because objects of one source file are initialised in the order of their
// definitions.
const bool g_layoutsDropDownBarRegistered = AfxClassInit(&CLayoutsDropDownBar::kRuntimeClass);

// Scroll-bar steps of the picker groups, in rows.
constexpr int kPickerLineStep = 1;
constexpr int kPickerPageStep = 5;

// The height of a group header: one and a half times the default interface font's height.
int PickerHeaderHeight()
{
    LOGFONTW font{};
    if (GetObjectW(GetStockObject(DEFAULT_GUI_FONT), sizeof font, &font) != sizeof font)
        return 0;
    // lfHeight is negative when it gives a character height, so the sign is dropped first: -11
    // becomes 11 * 3 / 2 = 16.
    return std::abs(static_cast<int>(font.lfHeight)) * 3 / 2;
}

LPARAM PickerPointParameter(CPoint point)
{
    // The casts keep the low 16 bits, so a negative coordinate survives: -1 travels as 0xFFFF, and
    // a receiver that reads signed words gets -1 back.
    return static_cast<LPARAM>(MAKELONG(static_cast<WORD>(point.x), static_cast<WORD>(point.y)));
}

}

const MessageMap* CLayoutsDropDownBar::GetThisMessageMap()
{
    // A double click goes to the same handler as a press, so the second of two quick clicks
    // reaches the group windows as an ordinary WM_LBUTTONDOWN. Messages not listed here fall
    // through to the base bar's map.
    static constexpr MessageMapEntry entries[] = {
        WindowMessageEntry<WM_CREATE, &CLayoutsDropDownBar::OnCreate>(),
        WindowMessageEntry<WM_DESTROY, &CLayoutsDropDownBar::OnDestroy>(),
        WindowMessageEntry<WM_VSCROLL, &CLayoutsDropDownBar::OnVScroll>(),
        WindowMessageEntry<WM_MOUSEMOVE, &CLayoutsDropDownBar::OnMouseMove>(),
        WindowMessageEntry<WM_LBUTTONDOWN, &CLayoutsDropDownBar::OnLButtonDown>(),
        WindowMessageEntry<WM_LBUTTONDBLCLK, &CLayoutsDropDownBar::OnLButtonDown>(),
        WindowMessageEntry<WM_LBUTTONUP, &CLayoutsDropDownBar::OnLButtonUp>(),
    };
    static constexpr MessageMap map{&CQuenryPopupMenuBar::GetThisMessageMap, entries};
    return &map;
}

// --- Groups -----------------------------------------------------------------------------------------

CLayoutsDropDownBar::Group::Group(CLayoutsDropDownBar& owner, std::wstring title, bool expanded,
                                  ToggleCallback onToggle)
    : m_owner(owner), m_title(std::move(title)), m_initiallyExpanded(expanded), m_onToggle(std::move(onToggle))
{
}

// Defined here because the bar's header only declares the button and grid types, and the
// unique_ptr members need them complete to delete them.
CLayoutsDropDownBar::Group::~Group() = default;

CLayoutsDropDownBar::CLayoutsDropDownBar() = default;

CLayoutsDropDownBar::~CLayoutsDropDownBar() = default;

int CLayoutsDropDownBar::AddGroup(const std::wstring& title, bool expanded, ToggleCallback onToggle)
{
    auto group = std::make_unique<Group>(*this, title, expanded, std::move(onToggle));
    Group* const added = group.get();
    WorkingAreaServices& areas = GetWorkingAreaServices();
    // The callback may keep the raw pointer: the group lives on the heap, so it stays where it is
    // when m_groups grows and moves its unique_ptrs.
    added->m_header = areas.CreateGridExpandButton([this, added] { ToggleGroup(*added); });
    added->m_grid = areas.CreateLayoutsGrid();
    // The group is not in the vector yet, so returning simply frees it. AddItem ignores the -1,
    // and a caller may pass it on unchecked.
    if (!added->HasWindows())
        return -1;
    m_groups.push_back(std::move(group));
    if (GetSafeHwnd() != nullptr) {
        CreateGroupWindows(*added);
        AdjustLocations();
    }
    return static_cast<int>(m_groups.size()) - 1;
}

void CLayoutsDropDownBar::AddItem(int groupIndex, const std::wstring& label,
                                  std::shared_ptr<Layouts::LAYOUTINFO> preview, std::function<void()> action)
{
    if (groupIndex < 0 || groupIndex >= static_cast<int>(m_groups.size()))
        return;
    m_groups[static_cast<std::size_t>(groupIndex)]->GetGrid().AddItem(
        label, std::move(preview), [this, action = std::move(action)]() mutable {
            // Closing the chain destroys this bar, its groups and the grid that holds this very
            // callable: the action leaves it first and runs from here.
            std::function<void()> run = std::move(action);
            CloseOwningPopupMenu(this);
            if (run)
                run();
        });
}

void CLayoutsDropDownBar::ToggleGroup(Group& group)
{
    if (!group.HasWindows())
        return;
    frames::GridExpandButton& header = group.GetHeader();
    const bool expanded = !header.IsExpanded();
    // The header holds the only copy of the expanded state, so it must change before
    // AdjustLocations below reads it.
    header.SetExpanded(expanded);
    if (header.GetWindow().GetSafeHwnd() != nullptr)
        header.GetWindow().Invalidate();
    if (CWnd& grid = group.GetGrid().GetWindow(); grid.GetSafeHwnd() != nullptr)
        grid.ShowWindow(expanded ? SW_SHOW : SW_HIDE);
    if (group.GetToggleCallback())
        group.GetToggleCallback()(expanded);
    AdjustLocations();
    // FitToBar takes the popup's size from the bar, so it has to come after the layout pass. Under
    // any other parent a repaint is enough.
    if (auto* popup = dynamic_cast<CLayoutsPopupMenu*>(GetParent()))
        popup->FitToBar();
    else if (CWnd* parent = GetParent())
        parent->Invalidate();
}

// --- Windows ------------------------------------------------------------------------------------------

int CLayoutsDropDownBar::OnCreate(CREATESTRUCTW* create)
{
    // The thumbnails and headers have tips, whatever style the popup makes its bars with; the
    // tip control is made as the window is.
    SetPaneStyle(GetPaneStyle() | CBRS_TOOLTIPS);
    if (CQuenryPopupMenuBar::OnCreate(create) == -1)
        return -1;
    // The groups' windows lie over the bar: its painting leaves them out.
    ModifyStyle(0, WS_CLIPCHILDREN);
    // These are the groups that were added while the bar had no window; AddGroup left their
    // windows to this loop.
    for (const std::unique_ptr<Group>& group : m_groups)
        CreateGroupWindows(*group);
    AdjustLocations();
    return 0;
}

void CLayoutsDropDownBar::CreateGroupWindows(Group& group)
{
    const int headerHeight = PickerHeaderHeight();
    frames::GridExpandButton& header = group.GetHeader();
    header.SetExpanded(group.IsInitiallyExpanded());
    if (header.Create(*this, group.GetTitle(), WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS,
                      CRect(1, 1, 1, 1 + headerHeight), kGroupWindowId))
        header.GetWindow().EnableWindow(TRUE);
    // The grid and scroll bar start disabled and without WS_VISIBLE. AdjustLocations turns them on
    // for an expanded group, so a layout pass has to follow this method, as it does in OnCreate
    // and AddGroup.
    group.GetGrid().Create(*this, WS_CHILD | WS_CLIPSIBLINGS | WS_DISABLED, kGroupWindowId);
    group.GetScrollBar().Create(WS_CHILD | WS_DISABLED | SBS_VERT, CRect(0, 0, 20, 20), this, kGroupWindowId);
}

void CLayoutsDropDownBar::DestroyGroupWindows(Group& group)
{
    // Each window is checked on its own, since a group may go before its windows were created or
    // after only some of them were.
    if (group.m_header != nullptr && group.m_header->GetWindow().GetSafeHwnd() != nullptr)
        group.m_header->GetWindow().DestroyWindow();
    if (group.m_grid != nullptr && group.m_grid->GetWindow().GetSafeHwnd() != nullptr)
        group.m_grid->GetWindow().DestroyWindow();
    if (group.m_scrollBar.GetSafeHwnd() != nullptr)
        group.m_scrollBar.DestroyWindow();
}

void CLayoutsDropDownBar::OnDestroy()
{
    // Taken out of the vector first: a window going may still ask the bar about its groups.
    std::vector<std::unique_ptr<Group>> groups = std::move(m_groups);
    m_groups.clear();
    for (const std::unique_ptr<Group>& group : groups)
        DestroyGroupWindows(*group);
    groups.clear();
    CQuenryPopupMenuBar::OnDestroy();
}

// --- Layout ---------------------------------------------------------------------------------------------

CSize CLayoutsDropDownBar::CalcSize(BOOL)
{
    // Before the first layout pass m_nWidth is still -1; the clamp reports that as an empty width.
    // The orientation plays no part.
    return CSize{std::max(m_nWidth, 0), std::max(m_nHeight, 0)};
}

CRect CLayoutsDropDownBar::FindScreenArea() const
{
    const auto* popup = dynamic_cast<const CMFCPopupMenu*>(GetParent());
    CMFCToolBarMenuButton* button = popup != nullptr ? popup->GetParentButton() : nullptr;
    if (button == nullptr)
        return {};
    // The button's rectangle is in its own bar's coordinates.
    CRect rect = button->Rect();
    CWnd* buttonBar = button->GetParentWnd();
    if (buttonBar != nullptr && buttonBar->GetSafeHwnd() != nullptr)
        buttonBar->ClientToScreen(&rect);
    else
        popup->ClientToScreen(&rect);
    WorkingAreaServices& areas = GetWorkingAreaServices();
    areas.RefreshScreenAreas();
    RECT area{};
    if (areas.GetScreenAreaOfRect(rect, area))
        return area;
    // No screen area holds it (the layout manager knows no monitors yet): the button's monitor.
    MONITORINFO info{};
    info.cbSize = sizeof(info);
    if (GetMonitorInfoW(MonitorFromPoint(rect.CenterPoint(), MONITOR_DEFAULTTONEAREST), &info))
        return info.rcMonitor;
    return {};
}

void CLayoutsDropDownBar::AdjustLocations()
{
    if (GetSafeHwnd() == nullptr || m_groups.empty())
        return;
    const auto* popup = dynamic_cast<const CMFCPopupMenu*>(GetParent());
    // The layout depends on the screen area of the button that opened the popup. Without that
    // button the pass ends early and the last measured size stays.
    if (popup == nullptr || popup->GetParentButton() == nullptr)
        return;

    const CRect area = FindScreenArea();
    const int spacing =
        static_cast<int>(Settings::GetLayoutHorizontalSpaceBetweenButtons() * GetGlobalData().GetInterfaceScale());
    const int scrollWidth = GetSystemMetrics(SM_CXVSCROLL);
    int widest = 0;
    // Each grid is told the width it may use, and the largest answer becomes the common width, so
    // headers and scroll bars line up across the groups.
    for (const std::unique_ptr<Group>& group : m_groups)
        widest = std::max(widest, group->GetGrid().SetMaxWidth(area.Width() - spacing - scrollWidth - 8));
    const int headerHeight = PickerHeaderHeight();
    const int room = area.Height() - 3 * headerHeight - 7;

    // The grids share the room: the k-th of n groups may reach H - (H >> k) in total with the
    // groups above it, the last one all of H; an expanded group shows at least one row.
    const std::size_t count = m_groups.size();
    // total counts the row heights given out so far in all the groups, so room that an earlier
    // group leaves is open to later ones. With room 800, rows of 100 and three long expanded
    // groups, the limits are 400, 600 and 800 and the groups get 4, 2 and 2 rows. With the first
    // one collapsed, the second may take 6.
    int total = 0;
    for (std::size_t k = 1; k <= count; ++k) {
        Group& group = *m_groups[k - 1];
        frames::LayoutsGrid& grid = group.GetGrid();
        // A collapsed group keeps the count of one row but adds nothing to total.
        int visible = 1;
        if (group.GetHeader().IsExpanded()) {
            const int limit = k < count ? room - (room >> k) : room;
            const int rowHeight = grid.GetRowHeight();
            const int rows = grid.GetRowCount();
            // The first row is added without a look at the limit, so an expanded group keeps one
            // row even when the room is used up or negative, as it is when no screen area was
            // found.
            total += rowHeight;
            while (visible < rows && total + rowHeight <= limit) {
                total += rowHeight;
                ++visible;
            }
        }
        grid.SetVisibleRows(visible);
        if (visible != group.m_visibleRows && group.GetScrollBar().GetSafeHwnd() != nullptr)
            group.GetScrollBar().SetScrollPos(0, FALSE); // the grid went back to its first row
        group.m_visibleRows = visible;
    }

    // From here y runs down the bar: one pixel at the top, then for each group its header, its
    // visible rows if expanded, and a one-pixel gap.
    int y = 1;
    for (const std::unique_ptr<Group>& group : m_groups) {
        frames::LayoutsGrid& grid = group->GetGrid();
        CWnd& header = group->GetHeader().GetWindow();
        if (header.GetSafeHwnd() != nullptr)
            header.MoveWindow(1, y, widest + scrollWidth - spacing + 8, headerHeight);
        y += headerHeight;
        CWnd& gridWindow = grid.GetWindow();
        CScrollBarEx& scrollBar = group->GetScrollBar();
        const bool hasWindows = gridWindow.GetSafeHwnd() != nullptr && scrollBar.GetSafeHwnd() != nullptr;
        if (group->GetHeader().IsExpanded()) {
            const int visible = group->m_visibleRows;
            const int rows = grid.GetRowCount();
            grid.MoveTo(POINT{0, y});
            if (hasWindows) {
                gridWindow.ShowWindow(SW_SHOW);
                gridWindow.EnableWindow(TRUE);
                // The scroll bar ends flush with the header. With widest 300, spacing 10 and a
                // scroll bar 17 wide, it spans 299 to 316, the header 1 to 316, and the bar
                // becomes 317 wide, which leaves one pixel at the right.
                scrollBar.MoveWindow(widest - spacing + 9, y, scrollWidth, visible * grid.GetRowHeight());
                // A position is the index of the first visible row: 10 rows with 4 visible give
                // the range 0 to 6. When all the rows fit, the range is empty and the scroll bar
                // is disabled.
                scrollBar.SetScrollRange(0, std::max(0, rows - visible), FALSE);
                scrollBar.EnableWindow(rows - visible + 1 > 1 ? TRUE : FALSE);
                scrollBar.ShowWindow(SW_SHOW);
            }
            y += grid.GetVisibleHeight();
        } else if (hasWindows) {
            gridWindow.ShowWindow(SW_HIDE);
            gridWindow.EnableWindow(FALSE);
            scrollBar.ShowWindow(SW_HIDE);
            scrollBar.EnableWindow(FALSE);
        }
        y += 1;
    }
    m_nHeight = y;
    m_nWidth = widest + scrollWidth - spacing + 10;
    CQuenryPopupMenuBar::AdjustLocations();
}

void CLayoutsDropDownBar::DoPaint(CDC* dc)
{
    if (dc == nullptr)
        return;
    CRect client;
    GetClientRect(&client);
    // Only the background is painted here; the group windows draw themselves.
    dc->FillRect(&client, &GetGlobalData().brBarFace);
}

// --- Scrolling and the pointer ------------------------------------------------------------------------

void CLayoutsDropDownBar::OnVScroll(UINT code, UINT position, HWND scrollBar)
{
    for (const std::unique_ptr<Group>& group : m_groups) {
        CScrollBarEx& bar = group->GetScrollBar();
        // The null test matters: a group whose scroll bar has no window yet has a null handle too,
        // and would otherwise match.
        if (scrollBar == nullptr || bar.GetSafeHwnd() != scrollBar)
            continue;
        int minimum = 0;
        int maximum = 0;
        bar.GetScrollRange(&minimum, &maximum);
        int target = bar.GetScrollPos();
        switch (code) {
        case SB_LINEUP:
            target -= kPickerLineStep;
            break;
        case SB_LINEDOWN:
            target += kPickerLineStep;
            break;
        case SB_PAGEUP:
            target -= kPickerPageStep;
            break;
        case SB_PAGEDOWN:
            target += kPickerPageStep;
            break;
        case SB_THUMBPOSITION:
        case SB_THUMBTRACK:
            target = static_cast<int>(position);
            break;
        default:
            break;
        }
        // Steps past an end stop there: with the range 0 to 6, a page down from 4 aims at 9 and
        // lands on 6. Codes that name no movement keep the current position.
        target = std::clamp(target, minimum, std::max(minimum, maximum));
        // A scroll bar control does not move its own thumb, so the position is set here along with
        // the grid's.
        bar.SetScrollPos(target);
        group->GetGrid().ScrollTo(target);
        break;
    }
    Default();
}

bool CLayoutsDropDownBar::ForwardToChild(UINT message, WPARAM wParam, CPoint point)
{
    const HWND child = ChildWindowFromPointEx(m_hWnd, point, CWP_SKIPINVISIBLE | CWP_SKIPDISABLED);
    // The call answers the bar itself when the point lies on no eligible child, and null when it
    // lies outside the bar.
    if (child == nullptr || child == m_hWnd)
        return false;
    POINT inside = point;
    MapWindowPoints(m_hWnd, child, &inside, 1);
    ::SendMessageW(child, message, wParam, PickerPointParameter(CPoint{inside}));
    // The send is synchronous, and a click that chooses an item can destroy the bar before it
    // returns. Neither this method nor its callers may touch a member after it.
    return true;
}

void CLayoutsDropDownBar::OnMouseMove(UINT flags, CPoint point)
{
    if (!ForwardToChild(WM_MOUSEMOVE, flags, point))
        CQuenryPopupMenuBar::OnMouseMove(flags, point);
}

void CLayoutsDropDownBar::OnLButtonDown(UINT flags, CPoint point)
{
    if (!ForwardToChild(WM_LBUTTONDOWN, flags, point))
        CQuenryPopupMenuBar::OnLButtonDown(flags, point);
}

void CLayoutsDropDownBar::OnLButtonUp(UINT flags, CPoint point)
{
    if (!ForwardToChild(WM_LBUTTONUP, flags, point))
        CQuenryPopupMenuBar::OnLButtonUp(flags, point);
}
