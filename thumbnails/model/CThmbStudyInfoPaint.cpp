// The block's paint pass: the grids area's background, which grid windows show where, and the
// grid sets of each display mode.
#include "thumbnails/model/CThmbStudyInfo.h"

#include "platform/controls/TabMessages.h"
#include "platform/mfc/core/CDC.h"
#include "platform/mfc/core/CRect.h"
#include "thumbnails/model/CThumbGridInfo.h"
#include "thumbnails/model/GridMatch.h"
#include "thumbnails/windows/CThumbGrid.h"
#include "thumbnails/windows/CThumbnailPaletteWnd.h"
#include "ui/dialogs/animate/Bitmap.h"

#include <utility>

// Paints the block in one pass: first the free background, then the child windows, and last the
// header, which is painted even when the block is collapsed. The display mode, or the annotations
// filter ahead of it, picks which grid windows are placed and which are hidden, and whether the
// tab strip shows. Layout rectangles are in block coordinates; the offset computed here moves them
// to the palette's drawing coordinates and goes down to each helper that paints. Window placement
// uses the unshifted rectangles and a cut value that becomes the window's scroll offset.
void CThmbStudyInfo::Paint(CDC& dc, CFont* font, utility::intrusive_ptr<Animate::CWaiting> waiting)
{
    if (m_palette == nullptr || ::IsWindow(m_palette->GetSafeHwnd()) == FALSE)
        return;
    const CPoint scroll = m_palette->GetScrollOffset();
    // Block origin plus palette scroll: an origin at y 300 scrolled by -120 paints from y 180.
    // GetGridAtScreenPoint subtracts the same sum, so both must change together.
    const POINT offset{m_origin.x + scroll.x, m_origin.y + scroll.y};
    FillBodyBackground(dc, offset);

    if (m_expanded && CountShownGrids() != 0) {
        const auto [kind, subKind] = m_tabs.GetCurrentKind();
        const RecordPtr current = m_tabs.GetCurrentGrid();
        if (IsAnnotationsFilterOn()) {
            HideTabStrip();
            const auto annotations = FindAnnotationsGrid();
            const GridPtr shown = annotations != m_grids.end() ? *annotations : nullptr;
            if (shown != nullptr) {
                std::int32_t cut = 0;
                const RECT body = GetGridBodyRect(shown, cut);
                PlaceGridWindow(dc, shown, body, cut, offset);
            }
            for (const GridPtr& grid : GridsExcept(shown.get()))
                HideGrid(grid);
        } else {
            switch (GetSeriesDisplayMode()) {
            case kTabbedMode:
                PlaceTabStrip();
                if (kind == CThumbGridInfo::kKeyObjectGrid) {
                    DrawKeyObjectGrids(dc, font, offset);
                } else {
                    // With no selected record there is nothing to look up, and the hiding below
                    // then runs with a null exception.
                    const GridPtr shown = current != nullptr ? FindGrid(GridMatch(current)) : nullptr;
                    if (shown != nullptr)
                        DrawGridAndHeader(dc, shown, font, offset);
                    for (const GridPtr& grid : GridsExcept(shown.get()))
                        HideGrid(grid);
                }
                break;
            case kSeparatedMode:
                HideTabStrip();
                DrawSeparatedGrids(dc, font, offset);
                break;
            case kAllMode:
                HideTabStrip();
                DrawAllModeGrids(dc, font, offset);
                break;
            case kSignatureMode:
                PlaceTabStrip();
                // The selected tab's sub-kind picks the set of grids; a sub-kind outside 1 to 3
                // places and hides nothing.
                if (subKind == 1)
                    DrawValidSignatureGrids(dc, font, offset);
                else if (subKind == 2)
                    DrawFailedSignatureGrids(dc, font, offset);
                else if (subKind == 3)
                    DrawNotSignedGrids(dc, font, offset);
                break;
            default:
                break;
            }
        }
    } else {
        // Child windows stay on screen until they are hidden, so a collapsed or empty block has to
        // hide them itself.
        HideAll();
    }

    DrawHeader(dc, font, std::move(waiting));
}

void CThmbStudyInfo::TurnTabStrip()
{
    if (::IsWindow(m_tabs.GetSafeHwnd()) == FALSE)
        return;
    // Without a palette the layout counts as vertical, as it does in PlaceGridWindow.
    const bool vertical = m_palette == nullptr || m_palette->m_vertical;
    const bool turned = (m_tabs.GetStyle() & TCS_VERTICAL) != 0;
    if (vertical && !turned)
        m_tabs.ModifyStyle(0, TCS_VERTICAL);
    else if (!vertical && turned)
        m_tabs.ModifyStyle(TCS_VERTICAL, 0);
}

void CThmbStudyInfo::HideTabStrip()
{
    // The handle is tested first because the visibility query and the hiding both need a live
    // window.
    if (::IsWindow(m_tabs.GetSafeHwnd()) != FALSE && m_tabs.IsWindowVisible() != FALSE)
        m_tabs.ShowWindow(SW_HIDE);
}

// Places the part of the strip that is in view, or hides the strip when none of it is. The
// rectangle and the cut come from one call and belong together: the cut tells the strip how far to
// scroll its tabs inside the shortened window.
void CThmbStudyInfo::PlaceTabStrip()
{
    TurnTabStrip();
    std::int32_t cut = 0;
    const RECT strip = GetVisibleTabStrip(cut);
    if (CRect(strip).IsRectEmpty()) {
        HideTabStrip();
        return;
    }
    m_tabs.SetScrollOffset(cut);
    PlaceChildWindow(&m_tabs, strip);
}

// Shows the grids that pass and hides the rest, for the modes that can show several grids. Hiding
// is finished before the first grid is placed, so no leaving window lies over a spot about to be
// taken. The predicate runs twice for each grid and must give the same answer both times.
void CThmbStudyInfo::DrawGridsWhere(const GridPredicate& take, CDC& dc, CFont* font, POINT offset)
{
    CFont* normal = nullptr;
    CFont* bold = nullptr;
    GetHeaderFonts(normal, bold);
    // A copy: hiding and placing windows may let the palette call back into the block.
    const GridList grids = m_grids;
    for (const GridPtr& grid : grids)
        if (!take(grid))
            HideGrid(grid);
    for (const GridPtr& grid : grids) {
        if (!take(grid))
            continue;
        DrawGridAndHeader(dc, grid, font, offset);
        std::int32_t cut = 0;
        const RECT label = GetGridLabelRect(grid, cut);
        DrawGridLabel(dc, grid, label, normal, bold, offset);
    }
}

void CThmbStudyInfo::DrawGridAndHeader(CDC& dc, const GridPtr& grid, CFont* font, POINT offset)
{
    std::int32_t cut = 0;
    if (GridShowsHeader(grid)) {
        const RECT header = GetGridHeaderRect(grid, cut);
        if (!CRect(header).IsRectEmpty())
            DrawGridHeader(dc, grid, header, cut, font, offset);
    }
    // The cut variable is shared, so the header has to be drawn before this call takes it over for
    // the body.
    const RECT body = GetGridBodyRect(grid, cut);
    PlaceGridWindow(dc, grid, body, cut, offset);
}

void CThmbStudyInfo::DrawSeparatedGrids(CDC& dc, CFont* font, POINT offset)
{
    DrawGridsWhere(isBaseType, dc, font, offset);
}

// Selecting the key-object tab shows all key-object grids together, not just the one whose record
// is current.
void CThmbStudyInfo::DrawKeyObjectGrids(CDC& dc, CFont* font, POINT offset)
{
    DrawGridsWhere([](const GridPtr& grid) { return IsGridOfKind(grid, CThumbGridInfo::kKeyObjectGrid); }, dc, font,
                   offset);
}

// This and the two methods below differ only in the sub-kind, 1, 2 or 3, which matches the tab
// tested in Paint. Grids of other sub-kinds are hidden by the same call.
void CThmbStudyInfo::DrawValidSignatureGrids(CDC& dc, CFont* font, POINT offset)
{
    DrawGridsWhere([](const GridPtr& grid) { return grid != nullptr && grid->HasSubKind(1); }, dc, font, offset);
}

void CThmbStudyInfo::DrawFailedSignatureGrids(CDC& dc, CFont* font, POINT offset)
{
    DrawGridsWhere([](const GridPtr& grid) { return grid != nullptr && grid->HasSubKind(2); }, dc, font, offset);
}

void CThmbStudyInfo::DrawNotSignedGrids(CDC& dc, CFont* font, POINT offset)
{
    DrawGridsWhere([](const GridPtr& grid) { return grid != nullptr && grid->HasSubKind(3); }, dc, font, offset);
}

// Shows the all-images grid and the key-object grids and hides the others. The all-images grid is
// handled before or after the loop as KeyObjectsFirst says, and gets a header only when the key
// objects come first.
void CThmbStudyInfo::DrawAllModeGrids(CDC& dc, CFont* font, POINT offset)
{
    const auto found = FindAllImagesGrid();
    const GridPtr all = found != m_grids.end() ? *found : nullptr;
    CFont* normal = nullptr;
    CFont* bold = nullptr;
    GetHeaderFonts(normal, bold);
    const bool keyObjectsFirst = KeyObjectsFirst();

    // Where the grid lands is decided by the rectangle calls, not by when this runs.
    const auto placeAll = [&](bool withHeader) {
        if (all == nullptr)
            return;
        std::int32_t cut = 0;
        const RECT body = GetGridBodyRect(all, cut);
        PlaceGridWindow(dc, all, body, cut, offset);
        if (withHeader) {
            const RECT header = GetGridHeaderRect(all, cut);
            DrawGridHeader(dc, all, header, cut, font, offset);
        }
        const RECT label = GetGridLabelRect(all, cut);
        DrawGridLabel(dc, all, label, normal, bold, offset);
    };

    if (!keyObjectsFirst)
        placeAll(false);
    const GridList grids = m_grids;
    for (const GridPtr& grid : grids) {
        // Skipped, not hidden: when the all-images grid was placed before the loop, hiding it here
        // would undo that.
        if (IsGridOfKind(grid, CThumbGridInfo::kAllImagesGrid))
            continue;
        if (!IsGridOfKind(grid, CThumbGridInfo::kKeyObjectGrid)) {
            HideGrid(grid);
            continue;
        }
        std::int32_t cut = 0;
        const RECT header = GetGridHeaderRect(grid, cut);
        if (!CRect(header).IsRectEmpty())
            DrawGridHeader(dc, grid, header, cut, font, offset);
        const RECT body = GetGridBodyRect(grid, cut);
        PlaceGridWindow(dc, grid, body, cut, offset);
        const RECT label = GetGridLabelRect(grid, cut);
        DrawGridLabel(dc, grid, label, normal, bold, offset);
    }
    if (keyObjectsFirst)
        placeAll(true);
}

// Fills what the grids and the strip leave free in the block. The rest starts as the whole block
// and is narrowed by mode; the room beside each grid is left to PlaceGridWindow.
void CThmbStudyInfo::FillBodyBackground(CDC& dc, POINT offset)
{
    if (m_palette == nullptr || ::IsWindow(m_palette->GetSafeHwnd()) == FALSE || !m_expanded || CountShownGrids() == 0)
        return;
    const bool vertical = m_palette->m_vertical;
    const RECT block = m_rcBlock;
    std::int32_t cut = 0;
    const RECT grids = GetVisibleGridsArea(cut);
    const RECT strip = GetVisibleTabStrip(cut);
    RECT rest = block;
    // The part of the block along the axis between two edges: what the grids area's edges cut.
    const auto alongGrids = [&](RECT& rect) {
        if (vertical) {
            rect.top = grids.top;
            rect.bottom = grids.bottom;
        } else {
            rect.left = grids.left;
            rect.right = grids.right;
        }
    };
    // Leaves a rectangle of no thickness at the grids' end: with grids.bottom at 400, top and
    // bottom both become 400.
    const auto collapseToGridsEnd = [&](RECT& rect) {
        if (vertical)
            rect.top = rect.bottom = grids.bottom;
        else
            rect.left = rect.right = grids.right;
    };

    if (IsAnnotationsFilterOn()) {
        alongGrids(rest);
    } else {
        switch (GetSeriesDisplayMode()) {
        case kTabbedMode:
        case kSignatureMode:
            if (vertical) {
                // Strip and grids lie side by side, and the shorter one leaves a corner under it.
                // If the grids end at 300 and the strip at 420, the rest starts at 300 from the
                // grids' left edge; the other way round it starts under the strip and stops at its
                // right edge.
                if (grids.bottom < strip.bottom) {
                    rest.left = grids.left;
                    rest.top = grids.bottom;
                } else {
                    rest.right = strip.right;
                    rest.top = strip.bottom;
                }
            } else {
                // In a horizontal palette two areas stay free: the band under the grids, painted
                // at once, and the corner past the shorter of grids and strip, left in the rest
                // for the final fill.
                const CRect below = CRect(grids.left, grids.bottom, grids.right, block.bottom) + offset;
                if (!below.IsRectEmpty())
                    m_palette->PaintBackground(dc, below, this);
                if (grids.right < strip.right) {
                    rest.top = grids.top;
                    rest.left = grids.right;
                } else {
                    rest.bottom = strip.bottom;
                    rest.left = strip.right;
                }
            }
            break;
        case kSeparatedMode:
            collapseToGridsEnd(rest);
            break;
        case kAllMode:
            // Key-object grids add further grids to the area, so only a lone all-images grid gets
            // the fill along its whole length.
            if (HasKeyObjectGrid())
                collapseToGridsEnd(rest);
            else
                alongGrids(rest);
            break;
        default:
            break;
        }
    }
    // The offset is added only here and to the band above; the rest itself stays in block
    // coordinates.
    m_palette->PaintBackground(dc, CRect(rest) + offset, this);
}

// Fills the room between the grid and the block's far edge, then moves the window. In a vertical
// palette a body of {10, 100, 210, 300} in a block whose right edge is 260 gives {210, 100, 260,
// 300}, shifted by the offset before painting. An empty body hides the window instead.
void CThmbStudyInfo::PlaceGridWindow(CDC& dc, const GridPtr& grid, const RECT& body, std::int32_t cut, POINT offset)
{
    if (grid == nullptr)
        return;
    if (CRect(body).IsRectEmpty()) {
        HideGrid(grid);
        return;
    }
    const bool vertical = m_palette == nullptr || m_palette->m_vertical;
    const RECT beside = vertical ? RECT{body.right, body.top, m_rcBlock.right, body.bottom}
                                 : RECT{body.left, body.bottom, body.right, m_rcBlock.bottom};
    if (const CRect moved = CRect(beside) + offset; !moved.IsRectEmpty() && m_palette != nullptr)
        m_palette->PaintBackground(dc, moved, this);
    // Set before the move, so the window does not take its new place with the old scroll position.
    grid->SetScrollOffset(cut);
    PlaceChildWindow(grid.get(), body);
}
