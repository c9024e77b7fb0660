// The main toolbar's layout: it spans its dock edge, shows its text labels whatever its
// alignment, and docked at the left or right lays its buttons out in columns.
#include "frames/bars/CMainToolbar.h"

#include "frames/bars/CMainToolbarDockSite.h"
#include "frames/docking/CAutoHidePaneFrameWnd.h"
#include "platform/mfc/core/CClientDC.h"
#include "platform/mfc/core/MessageMap.h"
#include "platform/mfc/docking/CDockingManager.h"
#include "platform/mfc/docking/CDockingPanesRow.h"
#include "platform/window/InputFunctions.h"

#include <algorithm>

namespace {

// Stands for "no limit" where a length or height is asked for: nothing wraps until the buttons add
// up to more than this.
constexpr int kStretchedLength = 32767;
// The gap between two columns of a bar docked at the left or right.
constexpr int kColumnGap = 5;

// The bar's font selected into a client DC of the bar for the life of the object.
class ColumnFont {
public:
    ColumnFont(CMFCToolBar& bar, BOOL horizontal) : m_dc(&bar), m_old(bar.SelectDefaultFont(&m_dc, horizontal)) {}
    ~ColumnFont() { m_dc.SelectObject(m_old); }
    ColumnFont(const ColumnFont&) = delete;
    ColumnFont& operator=(const ColumnFont&) = delete;
    CDC& DC() { return m_dc; }

private:
    // Must stay declared before m_old: members are initialised in this order, and m_old comes from
    // selecting the font into m_dc.
    CClientDC m_dc;
    HGDIOBJ m_old;
};

bool IsShown(const CMFCToolBarButton& button)
{
    return button.IsVisible() && !button.IsHidden();
}

}

bool CMainToolbar::IsVerticalDocked() const
{
    // Alignment alone is not enough, so a bar in a floating mini frame is ruled out first. After
    // that, whatever is neither top nor bottom counts as vertical.
    return GetParentMiniFrame(TRUE) == nullptr && (GetCurrentAlignment() & (CBRS_ALIGN_TOP | CBRS_ALIGN_BOTTOM)) == 0;
}

CSize CMainToolbar::ColumnButtonSize(CMFCToolBarButton& button, CDC& dc) const
{
    // While text labels are drawn, buttons measure from the plain button height and every one
    // is as tall as the tallest.
    const CSize defaultSize(GetColumnWidth(), m_bTextLabels ? GetButtonSize().cy : GetRowHeight());
    CSize size = button.OnCalculateSize(&dc, defaultSize, FALSE);
    // Separators keep their measured height. CalcLayout calls CalcMaxButtonHeight before it
    // measures, so that this maximum fits the current buttons.
    if (m_bTextLabels && !button.IsSeparator() && m_nMaxBtnHeight > 0)
        size.cy = m_nMaxBtnHeight;
    return size;
}

BOOL CMainToolbar::CanBeDocked(CBasePane* dockBar) const
{
    if (dockBar == nullptr)
        return FALSE;
    if (dynamic_cast<CMainToolbarDockSite*>(dockBar) != nullptr)
        return TRUE;
    // Besides its own sites the bar accepts a dock bar whose parent window is an auto-hide frame.
    return dynamic_cast<CAutoHidePaneFrameWnd*>(dockBar->GetParent()) != nullptr ? TRUE : FALSE;
}

BOOL CMainToolbar::ShowsTextLabels() const
{
    return m_bTextLabels;
}

void CMainToolbar::AdjustLocations()
{
    // Only a side-docked bar with a window and buttons is placed here; the base class places the
    // others.
    if (!IsVerticalDocked() || m_Buttons.empty() || m_hWnd == nullptr) {
        CQuenryToolBar::AdjustLocations();
        return;
    }
    CRect client;
    GetClientRect(&client);
    ColumnFont font(*this, FALSE);
    const CSize defaultSize(GetColumnWidth(), GetRowHeight());
    // One pixel is left free above each column. CalcSize starts its columns at 1 for the same
    // reason, so the two must change together.
    const int top = client.top + 1;
    int x = client.left;
    int y = top;
    bool previousIsSeparator = false;
    for (const auto& button : m_Buttons) {
        // An empty rectangle marks a button that was not on screen, which lets OnShow be called
        // only when that changes.
        const bool wasShown = !button->Rect().IsRectEmpty();
        if (!IsShown(*button)) {
            button->SetRect(CRect{0, 0, 0, 0});
            if (wasShown)
                button->OnShow(FALSE);
            continue;
        }
        CSize size = button->OnCalculateSize(&font.DC(), defaultSize, FALSE);
        bool hidden = false;
        if (button->IsSeparator()) {
            // A separator goes when it would stand at the top of a column, follow another one, or
            // end a column. CalcSize applies the same test, so the measured size fits this
            // placement.
            hidden = y == top || previousIsSeparator || button->m_bWrap;
            if (hidden)
                size = CSize{0, 0};
            else
                previousIsSeparator = true;
        } else {
            previousIsSeparator = false;
        }
        const CRect rect{x, y, x + size.cx, y + size.cy};
        // True in just the two cases of change: shown before and hidden now, or the reverse.
        if (hidden == wasShown)
            button->OnShow(hidden ? FALSE : TRUE);
        y += size.cy;
        if (rect != button->Rect()) {
            button->SetRect(rect);
            button->OnMove();
        }
        // The flags come from WrapColumns. With a column width of 40 the second column starts 45
        // pixels to the right of the first: the width and the gap of 5.
        if (button->m_bWrap) {
            y = top;
            x += GetColumnWidth() + kColumnGap;
            previousIsSeparator = false;
        }
    }
    UpdateTooltips();
}

int CMainToolbar::WrapColumns(int height)
{
    // Old breaks are cleared on every button, also on those not shown, so none outlives a change
    // of height or visibility.
    for (const auto& button : m_Buttons)
        button->m_bWrap = FALSE;
    if (m_hWnd == nullptr)
        return 1;
    ColumnFont font(*this, FALSE);
    int columns = 1;
    int y = 0;
    CMFCToolBarButton* previous = nullptr;
    for (const auto& button : m_Buttons) {
        if (!IsShown(*button))
            continue;
        int h = ColumnButtonSize(*button, font.DC()).cy;
        // A separator at the top of a column will be hidden, so it uses none of the height.
        if (button->IsSeparator() && y == 0)
            h = 0;
        // The break goes on the button before the one that does not fit. With height 100 and
        // buttons of 30, the fourth would reach 120, so the third gets the flag and the fourth
        // opens column two. A separator never starts a column, and the first shown button stays
        // even when it is too tall.
        if (!button->IsSeparator() && y + h > height && previous != nullptr) {
            previous->m_bWrap = TRUE;
            y = 0;
            ++columns;
        }
        y += h;
        previous = button.get();
    }
    return columns;
}

CSize CMainToolbar::CalcSize(BOOL vertical)
{
    if (!vertical)
        return CQuenryToolBar::CalcSize(vertical);
    // With nothing to measure, or no window to take a device context from, the size of one button
    // stands in.
    if (m_Buttons.empty() || m_hWnd == nullptr)
        return GetButtonSize();
    ColumnFont font(*this, FALSE);
    const int columnWidth = GetColumnWidth();
    int x = 0;
    int y = 1;
    int right = 0;
    int bottom = 0;
    bool previousIsSeparator = false;
    for (const auto& button : m_Buttons) {
        if (!IsShown(*button))
            continue;
        CSize size = ColumnButtonSize(*button, font.DC());
        if (button->IsSeparator()) {
            // What the placement hides takes no room.
            if (y == 1 || previousIsSeparator || button->m_bWrap)
                size = CSize{0, 0};
            else
                previousIsSeparator = true;
        } else {
            previousIsSeparator = false;
        }
        // Three full columns of width 40 start at 0, 45 and 90 and give a right edge of 130.
        right = std::max(right, x + static_cast<int>(size.cx));
        y += size.cy;
        bottom = std::max(bottom, y);
        if (button->m_bWrap) {
            y = 1;
            x += columnWidth + kColumnGap;
            previousIsSeparator = false;
        }
    }
    // Never smaller than one column by one row, even when every button is hidden.
    return CSize{std::max(right, columnWidth), std::max(bottom, GetRowHeight())};
}

CSize CMainToolbar::CalcLayout(DWORD mode, int length)
{
    if (GetParentMiniFrame(TRUE) != nullptr)
        return CQuenryToolBar::CalcLayout(mode, length);
    // Has to come before the wrapping, since ColumnButtonSize reads the maximum height.
    CalcMaxButtonHeight();
    const BOOL horizontal = (mode & LM_HORZ) != 0 ? TRUE : FALSE;
    const CSize borders = InsideRectDifference(horizontal);
    // Before the bar has a size there is nothing to wrap to.
    const int inside = length > 0 ? length - (horizontal ? borders.cx : borders.cy) : kStretchedLength;
    CSize size;
    if (!horizontal) {
        // Wrap to the room available, measure, then wrap again to the measured height and measure
        // once more, so that the wrap flags left on the buttons belong to the size returned.
        WrapColumns(inside);
        size = CalcSize(TRUE);
        WrapColumns(size.cy);
        size = CalcSize(TRUE);
    } else {
        WrapToolBar(inside, kStretchedLength);
        size = CalcSize(FALSE);
        WrapToolBar(size.cx, kStretchedLength);
        size = CalcSize(FALSE);
    }
    return FinishLayoutSize(size + borders, mode, horizontal);
}

CSize CMainToolbar::CalcFixedLayout(BOOL stretch, BOOL horizontal)
{
    if (GetParentMiniFrame(TRUE) != nullptr || m_hWnd == nullptr)
        return CQuenryToolBar::CalcFixedLayout(stretch, horizontal);
    CRect client;
    GetClientRect(&client);
    const int length = horizontal ? client.Width() : client.Height();
    // The bar's present client length sets the wrapping, and LM_STRETCH is passed whatever
    // `stretch` says.
    return CalcLayout(LM_STRETCH | (horizontal ? LM_HORZ : 0), length);
}

void CMainToolbar::RecalcLayout()
{
    if (m_hWnd == nullptr)
        return;
    // The bar takes the size of its whole dock row. The row's rectangle is in the dock bar's
    // client coordinates and is turned into screen coordinates to compare with the window's; an
    // empty one is ignored.
    if (CDockingPanesRow* row = GetPaneRow(); row != nullptr && m_pParentDockBar != nullptr) {
        CRect rowRect = row->GetRowRect();
        m_pParentDockBar->ClientToScreen(&rowRect);
        CRect mine;
        GetWindowRect(&mine);
        if (rowRect != mine && !rowRect.IsRectEmpty())
            SetWindowPos(nullptr, 0, 0, rowRect.Width(), rowRect.Height(), SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    }
    CQuenryToolBar::RecalcLayout();
    AdjustLocations();
    SendMessage(WM_IDLEUPDATECMDUI, TRUE, 0);
}

void CMainToolbar::DrawSeparator(CDC* dc, const CRect& rect, BOOL horizontal)
{
    const bool dockedAcross =
        GetParentMiniFrame(TRUE) == nullptr && (GetCurrentAlignment() & (CBRS_ALIGN_TOP | CBRS_ALIGN_BOTTOM)) != 0;
    // Docked at the top or bottom, these separators are not painted.
    if (horizontal == FALSE && dockedAcross)
        return;
    CQuenryToolBar::DrawSeparator(dc, rect, horizontal);
}

BOOL CMainToolbar::IsChangeState(int offset, CBasePane** targetSite) const
{
    frames::MainToolbarDragState state;
    state.offset = offset;
    ::GetCursorPos(&state.cursor);
    GetWindowRect(&state.bar);
    GetVirtualRect(state.virtualRect);
    CBasePane* target = nullptr;
    // The class argument restricts the search to the main toolbar's own sites.
    if (CDockingManager* manager = GetDockingManager(); manager != nullptr)
        target = manager->PaneFromPoint(state.cursor, offset, false, &CMainToolbarDockSite::kRuntimeClass);
    // The caller gets the site found, or null, whether or not the state changes.
    if (targetSite != nullptr)
        *targetSite = target;
    if (m_pParentDockBar != nullptr) {
        state.docked = true;
        m_pParentDockBar->GetWindowRect(&state.site);
        state.siteHorizontal = (m_pParentDockBar->GetCurrentAlignment() & (CBRS_ALIGN_TOP | CBRS_ALIGN_BOTTOM)) != 0;
    } else if (target != nullptr && CanBeDocked(target) != FALSE) {
        state.hasTarget = true;
        target->GetWindowRect(&state.target);
    }
    return frames::IsMainToolbarStateChange(state) ? TRUE : FALSE;
}

namespace frames {

bool IsMainToolbarStateChange(const MainToolbarDragState& state)
{
    const int offset = state.offset;
    if (state.docked) {
        CRect site = state.site;
        // From here `site` is the enlarged rectangle, and the limits below are counted from it.
        site.InflateRect(offset, offset);
        if (site.PtInRect(state.cursor))
            return false;
        CRect common;
        if (common.IntersectRect(&state.virtualRect, &site) == FALSE)
            return true;
        // Still overlapping the site, the bar floats only when it sticks out along the site's
        // length. With offset 10 and a site from 0 to 1000, the enlarged one runs from -10 to
        // 1010, so the limits are -30 and 1030.
        if (state.siteHorizontal)
            return state.virtualRect.left < site.left - 2 * offset || state.virtualRect.right > site.right + 2 * offset;
        return state.virtualRect.top < site.top - 2 * offset || state.virtualRect.bottom > site.bottom + 2 * offset;
    }
    if (!state.hasTarget)
        return false;
    const CRect& target = state.target;
    const CPoint& cursor = state.cursor;
    if (target.PtInRect(cursor))
        return true;
    const CRect& bar = state.bar;
    // At least 1, so the divisions below cannot be by zero.
    const double width = std::max(1, static_cast<int>(bar.Width()));
    const double height = std::max(1, static_cast<int>(bar.Height()));
    double distance = 0;
    double ratio = 0;
    if (cursor.x < target.left && target.Width() > offset) {
        distance = target.left - cursor.x;
        // The share of the bar lying from the cursor towards the site. A bar held near its far end
        // counts as closer.
        ratio = (bar.right - cursor.x) / width;
    } else if (cursor.x > target.right && target.Width() > offset) {
        distance = cursor.x - target.right;
        ratio = (cursor.x - bar.left) / width;
    } else if (cursor.y < target.top && target.Height() > offset) {
        distance = target.top - cursor.y;
        ratio = (bar.bottom - cursor.y) / height;
    } else if (cursor.y > target.bottom && target.Height() > offset) {
        distance = cursor.y - target.bottom;
        ratio = (cursor.y - bar.top) / height;
    } else {
        // Reached with the cursor exactly on the right or bottom edge, which PtInRect excludes, or
        // beside a site no thicker than the offset, such as one without height.
        return offset >= 0;
    }
    // With offset 10, a bar 200 wide held 50 from its left and a site 6 to the right, the ratio is
    // 0.75 and 7.5 >= 6 docks it.
    return offset * ratio >= distance;
}

}
