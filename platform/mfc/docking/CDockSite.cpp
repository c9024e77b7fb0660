/*
 * Keeps the panes docked at one edge of a frame in a list of rows, the first row lying outermost.
 * Docking puts a pane into an existing or a new row and gives it pointers to the site and that
 * row; removal clears them again, and both sides must stay in step. The site owns its rows but not
 * the panes in them. The thickness of the site is the sum of its rows' thicknesses, and
 * RepositionPanes splits the rectangle it is given into bands, one per row.
 */
#include "platform/mfc/docking/CDockSite.h"

#include "platform/mfc/docking/CDockingManager.h"
#include "platform/mfc/docking/CDockingPanesRow.h"
#include "platform/mfc/docking/DockPaneWindowClass.h"
#include "platform/mfc/docking/CPane.h"

#include <algorithm>

const CRuntimeClass CDockSite::kRuntimeClass = CreatableRuntimeClassFor<CDockSite, CBasePane>("CDockSite");

CDockSite::CDockSite() = default;

CDockSite::~CDockSite()
{
    // Panes can outlive the site, so their pointers to it and to its rows are cleared before the
    // rows go.
    for (const auto& row : m_rows) {
        for (CPane* pane : row->GetPaneList())
            pane->SetDockSite(nullptr, nullptr);
    }
}

BOOL CDockSite::Create(DWORD style, const RECT& rect, CWnd* parent, DWORD barStyle, UINT id, CCreateContext* context)
{
    return CreateEx(0, style, rect, parent, barStyle, id, context);
}

BOOL CDockSite::CreateEx(DWORD exStyle, DWORD style, const RECT&, CWnd* parent, DWORD barStyle, UINT id,
                         CCreateContext*)
{
    if (parent == nullptr)
        return FALSE;
    const LPCWSTR className = DockPaneWindowClass();
    if (className == nullptr)
        return FALSE;
    // The enabled edges come from both style arguments, but the current edge comes from barStyle
    // alone.
    m_dwEnabledAlignment |= (style | barStyle) & CBRS_ALIGN_ANY;
    m_dwStyle = barStyle & CBRS_ALL;
    m_nDockBarID = id;
    RecordDockSiteFrame(parent);

    // The site starts collapsed onto its edge; the frame's layout gives it its thickness.
    CRect collapsed;
    // The rectangle passed in is ignored. For a client area of 800 by 600, a right-hand site
    // starts at left 800, right 800, with the full height of 600.
    parent->GetClientRect(&collapsed);
    switch (GetCurrentAlignment()) {
    case CBRS_ALIGN_LEFT: collapsed.right = collapsed.left; break;
    case CBRS_ALIGN_RIGHT: collapsed.left = collapsed.right; break;
    case CBRS_ALIGN_BOTTOM: collapsed.top = collapsed.bottom; break;
    default: collapsed.bottom = collapsed.top; break;
    }
    // The bar style bits are stripped so that they don't reach the window as window styles.
    // WS_VISIBLE is dropped too: the site stays hidden until a visible pane docks.
    const DWORD windowStyle = (style & ~CBRS_ALL) | WS_CHILD | WS_CLIPSIBLINGS | WS_CLIPCHILDREN;
    return CWnd::CreateEx(exStyle, className, L"", windowStyle & ~WS_VISIBLE, collapsed, parent, id) ? TRUE : FALSE;
}

CWnd* CDockSite::GetDockSiteFrameWnd() const
{
    return CBasePane::GetDockSiteFrameWnd();
}

void CDockSite::AdjustDockingLayout()
{
    if (CDockingManager* manager = GetDockingManager())
        manager->AdjustDockingLayout();
}

BOOL CDockSite::CanAcceptPane(const CBasePane* pane) const
{
    // The pane must allow the very edge this site lies at. A pane enabled for left and right
    // (0x5000) is refused by a top site (0x2000), since the two share no bit.
    return pane != nullptr && pane != this && (pane->GetEnabledAlignment() & GetCurrentAlignment()) != 0 ? TRUE
                                                                                                          : FALSE;
}

BOOL CDockSite::DockPane(CPane* pane, AFX_DOCK_METHOD, LPCRECT rect)
{
    if (pane == nullptr || !CanAcceptPane(pane))
        return FALSE;
    // Removal comes first, also when the pane already lies in this site, so that it is never
    // listed in two rows. It may erase an emptied row, which is why the row is looked up only
    // afterwards.
    if (pane->GetParentDockSite() != nullptr)
        pane->GetParentDockSite()->RemovePane(pane);

    CDockingPanesRow* row = nullptr;
    if (rect != nullptr && m_hWnd != nullptr) {
        // The row whose band holds the rectangle's top-left corner.
        POINT corner{rect->left, rect->top};
        ::ScreenToClient(::GetParent(m_hWnd), &corner);
        for (const auto& candidate : m_rows) {
            const CRect& band = candidate->GetRowRect();
            // Bands include their first coordinate and exclude their last: with rows at 0 to 30
            // and 30 to 60, a corner at 30 belongs to the second.
            const bool inside = IsHorizontal() ? corner.y >= band.top && corner.y < band.bottom
                                               : corner.x >= band.left && corner.x < band.right;
            if (inside && !candidate->IsExclusiveRow() && !pane->m_bExclusiveRow) {
                row = candidate.get();
                break;
            }
        }
    }
    // Without a rectangle, a matching band or a row that may be shared, the pane gets a new
    // innermost row.
    if (row == nullptr) {
        m_rows.push_back(std::make_unique<CDockingPanesRow>(this, IsHorizontal()));
        row = m_rows.back().get();
    }
    row->AddPane(pane);
    pane->SetDockSite(this, row);
    pane->SetPaneAlignment(GetCurrentAlignment());
    if (pane->IsVisible() && m_hWnd != nullptr && (GetStyle() & WS_VISIBLE) == 0)
        ShowWindow(SW_SHOWNOACTIVATE);
    return TRUE;
}

BOOL CDockSite::DockPaneInRow(CPane* pane, std::size_t row)
{
    if (pane == nullptr || !CanAcceptPane(pane))
        return FALSE;
    if (pane->GetParentDockSite() != nullptr)
        pane->GetParentDockSite()->RemovePane(pane);
    // The index counts the rows left after the removal above. If a pane alone in the first of
    // three rows asks for row 2, two rows remain and a new one is appended. Any index past the end
    // appends just one row, without gaps.
    if (row >= m_rows.size()) {
        m_rows.push_back(std::make_unique<CDockingPanesRow>(this, IsHorizontal()));
        row = m_rows.size() - 1;
    }
    m_rows[row]->AddPane(pane);
    pane->SetDockSite(this, m_rows[row].get());
    pane->SetPaneAlignment(GetCurrentAlignment());
    if (pane->IsVisible() && m_hWnd != nullptr && (GetStyle() & WS_VISIBLE) == 0)
        ShowWindow(SW_SHOWNOACTIVATE);
    return TRUE;
}

BOOL CDockSite::RemovePane(CPane* pane, AFX_DOCK_METHOD)
{
    for (auto row = m_rows.begin(); row != m_rows.end(); ++row) {
        if (!(*row)->RemovePane(pane))
            continue;
        pane->SetDockSite(nullptr, nullptr);
        // Erasing invalidates the iterator, which is harmless only because the loop is left at
        // once.
        if ((*row)->IsEmpty())
            m_rows.erase(row);
        return TRUE;
    }
    return FALSE;
}

BOOL CDockSite::ShowPane(CBasePane* pane, BOOL show, BOOL delay, BOOL activate)
{
    auto* docked = dynamic_cast<CPane*>(pane);
    if (docked == nullptr || !FindPane(docked))
        return FALSE;
    docked->ShowPane(show, delay, activate);
    return TRUE;
}

void CDockSite::RemoveRow(CDockingPanesRow* row)
{
    const auto found =
        std::find_if(m_rows.begin(), m_rows.end(), [row](const auto& candidate) { return candidate.get() == row; });
    if (found == m_rows.end())
        return;
    // Done before the erase, which destroys the row and its pane list.
    for (CPane* pane : (*found)->GetPaneList())
        pane->SetDockSite(nullptr, nullptr);
    m_rows.erase(found);
    AdjustDockingLayout();
}

void CDockSite::RemoveEmptyRows()
{
    // The frame is laid out again only when a row was really removed.
    if (std::erase_if(m_rows, [](const auto& row) { return row->IsEmpty() != FALSE; }) > 0)
        AdjustDockingLayout();
}

std::vector<CPane*> CDockSite::GetPaneList() const
{
    std::vector<CPane*> panes;
    for (const auto& row : m_rows)
        panes.insert(panes.end(), row->GetPaneList().begin(), row->GetPaneList().end());
    return panes;
}

BOOL CDockSite::FindPane(const CPane* pane) const
{
    return std::any_of(m_rows.begin(), m_rows.end(), [pane](const auto& row) { return row->HasPane(pane); }) ? TRUE
                                                                                                            : FALSE;
}

CSize CDockSite::CalcFixedLayout(BOOL, BOOL)
{
    int thickness = 0;
    for (const auto& row : m_rows)
        thickness += row->CalcThickness();
    // Only the thickness is answered; the length stays 0. Rows of 30 and 20 give a top site the
    // size 0 by 50.
    return IsHorizontal() ? CSize{0, thickness} : CSize{thickness, 0};
}

void CDockSite::RepositionPanes(const CRect& rect, HDWP* batch)
{
    platform::PlacePaneWindow(m_hWnd, rect, batch);
    const bool horizontal = IsHorizontal() != FALSE;
    // Rows stack from the frame's edge inwards.
    const bool fromFar = GetCurrentAlignment() == CBRS_ALIGN_BOTTOM || GetCurrentAlignment() == CBRS_ALIGN_RIGHT;
    // The running edge starts at the frame's side of the rectangle. In a bottom site with
    // rect.bottom at 600, rows of 30 and 20 get the bands 570 to 600 and 550 to 570.
    int edge = horizontal ? (fromFar ? rect.bottom : rect.top) : (fromFar ? rect.right : rect.left);
    for (const auto& row : m_rows) {
        const int thickness = row->CalcThickness();
        CRect band = rect;
        if (horizontal) {
            band.top = fromFar ? edge - thickness : edge;
            band.bottom = band.top + thickness;
        } else {
            band.left = fromFar ? edge - thickness : edge;
            band.right = band.left + thickness;
        }
        row->ArrangePanes(band, batch);
        edge += fromFar ? -thickness : thickness;
    }
}
