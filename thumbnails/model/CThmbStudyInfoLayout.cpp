// The block's layout: where its header rows, tab strip and grids lie, and the placing and hiding
// of its child windows.
#include "thumbnails/model/CThmbStudyInfo.h"

#include "frames/main/CMainFrame.h"
#include "platform/mfc/core/CRect.h"
#include "platform/window/PaintFunctions.h"
#include "platform/window/WindowGeometry.h"
#include "settings/ThumbnailPaneSettings.h"
#include "thumbnails/model/BlockAxis.h"
#include "thumbnails/model/CThumbGridInfo.h"
#include "thumbnails/model/GridMatch.h"
#include "thumbnails/neighbours/Signatures.h"
#include "thumbnails/windows/CThumbGrid.h"
#include "thumbnails/windows/CThumbnailPaletteWnd.h"

#include <algorithm>

namespace {

using thumbnails::FarEdge;
using thumbnails::NearEdge;

// The rectangle `{across, along}` in block coordinates, mirrored for a horizontal palette.
RECT Oriented(LONG acrossNear, LONG alongNear, LONG acrossFar, LONG alongFar, bool vertical)
{
    // Across and along swap places for a horizontal palette: a row with across 0 to 300 and along
    // 36 to 56 is {0, 36, 300, 56} when vertical and {36, 0, 56, 300} when horizontal.
    return vertical ? RECT{acrossNear, alongNear, acrossFar, alongFar}
                    : RECT{alongNear, acrossNear, alongFar, acrossFar};
}

// Grows `into` to hold `part`. A part without extent either way (the empty caption a grid without
// strip keeps) adds nothing; a line does, so that the grids area keeps its start and its span
// across the block while the grids have no cells.
void Grow(RECT& into, const RECT& part)
{
    if (part.right == part.left && part.bottom == part.top)
        return;
    into.left = std::min(into.left, part.left);
    into.top = std::min(into.top, part.top);
    into.right = std::max(into.right, part.right);
    into.bottom = std::max(into.bottom, part.bottom);
}

// Layout gives an absent header row a rectangle without length along the axis, so this test is how
// the Has...Row methods tell a present row from an absent one.
bool HasArea(const RECT& rect)
{
    return rect.right - rect.left >= 1 && rect.bottom - rect.top >= 1;
}
}

// The header extent comes first, since the tab strip and grids start where it ends. Then the grids
// of the current mode are stacked, the block's rectangle is taken from what they covered, and the
// header rows are cut out of the band last.
void CThmbStudyInfo::Layout(POINT origin, std::int32_t lineHeight)
{
    // Read once per layout and used by GridShowsHeader, so a changed setting takes effect with the
    // next layout.
    m_showSeriesInfo = Settings::GetThumbnailsShowSeriesInfo();
    // The last measurement of the study is gone: a filter that shows nothing goes off.
    if (m_signatureFilter == nullptr && m_annotationsFilter && !HasAnnotations()) {
        SetAnnotationsFilter(false);
        m_annotationsFilter = false;
    }
    // RecordGrid adds with emplace, which keeps an existing entry, so rectangles left from the
    // previous layout would win over the new ones if the maps were not emptied here.
    m_gridCaptionRects.clear();
    m_gridRects.clear();
    m_lineHeight = lineHeight;

    // With a line height of 16 a row takes 20 and the two study lines take 36.
    const std::int32_t rowHeight = lineHeight + 4;
    const std::int32_t studyLines = 2 * lineHeight + 4;
    const std::int32_t reports = m_reportsCount > 0 ? rowHeight : 0;
    bool hasSignatures = false;
    if (m_palette != nullptr && dynamic_cast<CMainFrame*>(m_palette->m_frame) != nullptr && m_study != nullptr)
        hasSignatures = !sig::GetSignatureIndex().GetStudySignatures(m_study->GetStudyInstanceUID()).empty();
    const std::int32_t signatures = hasSignatures ? rowHeight : 0;
    // Progress is also shown while the first count is below the second, even when the loading
    // flags are off; equal counts end it.
    const bool counting = m_imageCounts.has_value() && m_imageCounts->first < m_imageCounts->second;
    const std::int32_t progress = (m_showLoadProgress && m_loading) || counting ? rowHeight : 0;
    // Reports and signatures lie side by side, so only the taller counts. At line height 16, with
    // both present and no progress, the extent is 36 + 20 + 0 + 1 = 57.
    const std::int32_t extent = studyLines + std::max(reports, signatures) + progress + 1;

    // Without a palette window there is no client area to measure. The origin and the block's
    // rectangles keep their former values, while the maps of grid rectangles are already empty.
    if (m_palette == nullptr || ::IsWindow(m_palette->GetSafeHwnd()) == FALSE)
        return;
    const bool vertical = m_palette->m_vertical;
    RECT client{};
    m_palette->GetClientRect(&client);
    // The palette's size across the stacking direction: its width when vertical, its height when
    // horizontal.
    const LONG cross = vertical ? client.right - client.left : client.bottom - client.top;
    m_origin = origin;

    m_rcHeaderBand = Oriented(0, 0, cross, extent, vertical);
    CRect tabs = GetTabStripRect();
    // The strip is moved along the axis only, to begin right after the header band.
    tabs.OffsetRect(vertical ? 0 : extent, vertical ? extent : 0);
    m_rcTabs = tabs;
    // The grids lie beside the tab strip, from its far side to the edge of the palette. The start
    // has no length along the axis; RecordGrid lengthens it grid by grid.
    const LONG gridsCrossStart = vertical ? m_rcTabs.right : m_rcTabs.bottom;
    const RECT start = Oriented(gridsCrossStart, extent, cross, extent, vertical);
    m_rcGrids = start;

    const auto [kind, subKind] = m_tabs.GetCurrentKind();
    const std::int32_t mode = GetSeriesDisplayMode();
    if (kind == 0 && subKind == CThumbGridInfo::kNoSubKind) {
        m_rcBlock = m_rcHeaderBand;
    } else {
        // Collects the grids to redraw at the end, which need not be the same as those placed:
        // separated mode places the base types but lists all of m_grids.
        GridList laidOut;
        if (IsAnnotationsFilterOn()) {
            if (const auto annotations = FindAnnotationsGrid(); annotations != m_grids.end()) {
                RECT caption{};
                RECT cells{};
                // Calling PlaceCells directly leaves the caption empty, so the annotations grid
                // gets no strip, yet it still has an entry in both maps.
                PlaceCells(*annotations, cells);
                RecordGrid(*annotations, caption, cells);
                laidOut.push_back(*annotations);
            }
        } else if (mode == kTabbedMode && kind == CThumbGridInfo::kKeyObjectGrid) {
            LayoutKeyObjectGrids(start, cross);
            laidOut = KeyObjectGrids();
        } else if (mode == kTabbedMode) {
            if (GridPtr grid = FindGrid(GridMatch(m_tabs.GetCurrentGrid()))) {
                StackGrid(grid, cross);
                laidOut.push_back(grid);
            }
        } else if (mode == kSeparatedMode) {
            LayoutSeparatedGrids(start, cross);
            laidOut = m_grids;
        } else if (mode == kAllMode) {
            const auto allImages = FindAllImagesGrid();
            const bool keyObjectsFirst = KeyObjectsFirst();
            if (!keyObjectsFirst && allImages != m_grids.end()) {
                // Placed at the start without a strip, whatever GridShowsHeader says.
                RECT caption{};
                RECT cells{};
                PlaceCells(*allImages, cells);
                RecordGrid(*allImages, caption, cells);
            }
            // Stacked one by one rather than through LayoutKeyObjectGrids, which would set
            // m_rcGrids back to the start and lay these grids over the all-images grid placed
            // above.
            for (const GridPtr& grid : KeyObjectGrids())
                StackGrid(grid, cross);
            if (keyObjectsFirst && allImages != m_grids.end())
                StackGrid(*allImages, cross);
            laidOut = KeyObjectGrids();
            if (allImages != m_grids.end())
                laidOut.push_back(*allImages);
        } else if (mode == kSignatureMode && subKind >= 1 && subKind <= 3) {
            if (subKind == 1)
                LayoutValidSignatureGrids(start, cross);
            else if (subKind == 2)
                LayoutFailedSignatureGrids(start, cross);
            else
                LayoutNotSignedGrids(start, cross);
            // Every sub-kind's grids redraw once laid out, not only the valid ones: a failed or
            // unsigned grid would otherwise show the cells of its previous layout.
            laidOut = GridsWhere(
                [wanted = subKind](const GridPtr& grid) { return grid != nullptr && grid->HasSubKind(wanted); });
        }

        // A collapsed block, or one without shown grids, is as large as its header band. The grid
        // rectangles worked out above stay recorded even then.
        if (m_expanded && CountShownGrids() != 0) {
            m_rcBlock = m_rcHeaderBand;
            Grow(m_rcBlock, m_rcGrids);
            // The tab strip can reach further along the axis than the grids beside it, so the
            // block must cover both.
            if (mode == kTabbedMode || mode == kSignatureMode)
                Grow(m_rcBlock, m_rcTabs);
            for (const GridPtr& grid : laidOut)
                grid->Invalidate(true);
        } else {
            m_rcBlock = m_rcHeaderBand;
        }
    }

    // The header rows follow each other along the axis; reports and signatures share one row,
    // split at the middle when both are there.
    const LONG rowStart = studyLines;
    const LONG rowEnd = rowStart + std::max(reports, signatures);
    m_rcStudyHeader = Oriented(0, 0, cross, studyLines, vertical);
    // With a span of 301 and both rows present, reports take 0 to 150 and signatures 150 to 301; a
    // row that is alone takes the whole span.
    const LONG middle = reports > 0 && signatures > 0 ? cross / 2 : cross;
    m_rcReportsHeader = Oriented(0, rowStart, reports > 0 ? middle : 0, rowStart + reports, vertical);
    if (reports == 0)
        m_rcReportsHeader = Oriented(0, rowStart, cross, rowStart, vertical);
    m_rcSignaturesHeader = Oriented(reports > 0 ? middle : 0, rowStart, cross, rowStart + signatures, vertical);
    if (signatures == 0)
        m_rcSignaturesHeader = Oriented(0, rowStart, cross, rowStart, vertical);
    // Without progress this is a line of no length at the end of the rows, and HasProgressRow
    // answers false.
    m_rcProgress = Oriented(0, rowEnd, cross, rowEnd + progress, vertical);
}

// Key object and signature grids have a strip in every mode, whatever the setting says. The
// setting decides for the others outside all mode; within it they get a strip only when key
// objects come first.
bool CThmbStudyInfo::GridShowsHeader(const GridPtr& grid) const
{
    if (grid == nullptr || grid->GetGridInfo() == nullptr)
        return false;
    const CThumbGridInfo& record = *grid->GetGridInfo();
    const std::int32_t subKind = record.GetSubKind();
    if (record.GetKind() == CThumbGridInfo::kKeyObjectGrid || (subKind >= 1 && subKind <= 3))
        return true;
    if (GetSeriesDisplayMode() != kAllMode)
        return m_showSeriesInfo;
    return KeyObjectsFirst();
}

// Takes the far edge of the area used so far as the start of the next grid: if m_rcGrids runs from
// 57 to 257 along the axis, the cells start as an empty strip at 257. m_rcGrids itself grows only
// in RecordGrid.
void CThmbStudyInfo::PlaceCells(const GridPtr& grid, RECT& cells) const
{
    const bool vertical = m_palette == nullptr || m_palette->m_vertical;
    cells = m_rcGrids;
    NearEdge(cells, vertical) = FarEdge(cells, vertical);
    grid->Layout(cells, vertical);
    grid->SetColumnMajor(!vertical);
}

// Leaves the caption untouched when the grid shows no strip, and both rectangles when there is no
// grid, so callers must pass them zeroed.
void CThmbStudyInfo::PlaceGrid(const GridPtr& grid, std::int32_t crossExtent, RECT& caption, RECT& cells)
{
    if (grid == nullptr)
        return;
    PlaceCells(grid, cells);
    if (!GridShowsHeader(grid))
        return;
    const bool vertical = m_palette == nullptr || m_palette->m_vertical;
    const std::int32_t height = GetGridHeaderHeight(grid);
    // The strip runs from where the grid's cells start across to the far side of the block.
    caption = cells;
    FarEdge(caption, vertical) = NearEdge(caption, vertical) + height;
    if (vertical)
        caption.right = crossExtent;
    else
        caption.bottom = crossExtent;
    // Both edges move by the same amount to make room for the strip without shrinking the cells:
    // with a height of 20, cells at 257 to 457 move to 277 to 477 and the caption takes 257 to
    // 277.
    NearEdge(cells, vertical) += height;
    FarEdge(cells, vertical) += height;
}

// Each call starts where the previous one ended, so the order of calls is the order of the grids
// on screen.
void CThmbStudyInfo::StackGrid(const GridPtr& grid, std::int32_t crossExtent)
{
    RECT caption{};
    RECT cells{};
    PlaceGrid(grid, crossExtent, caption, cells);
    RecordGrid(grid, caption, cells);
}

void CThmbStudyInfo::RecordGrid(const GridPtr& grid, const RECT& caption, const RECT& cells)
{
    Grow(m_rcGrids, caption);
    Grow(m_rcGrids, cells);
    m_gridCaptionRects.emplace(grid, caption);
    m_gridRects.emplace(grid, cells);
}

bool CThmbStudyInfo::HasReportsRow() const
{
    return HasArea(m_rcReportsHeader);
}

bool CThmbStudyInfo::HasSignaturesRow() const
{
    return HasArea(m_rcSignaturesHeader);
}

bool CThmbStudyInfo::HasProgressRow() const
{
    return HasArea(m_rcProgress);
}

// Takes a rectangle in block coordinates and moves it by the block's origin, then by the scroll
// offset. Layout must have set the origin before.
void CThmbStudyInfo::PlaceChildWindow(CWnd* window, const RECT& rect)
{
    if (window == nullptr || ::IsWindow(window->GetSafeHwnd()) == FALSE)
        return;
    CRect placed = rect;
    placed.OffsetRect(m_origin);
    // Child windows sit in the palette's client coordinates, which the scrolled content is
    // moved into; without the scroll offset a scrolled palette would show them off their place.
    if (m_palette != nullptr) {
        const CPoint scroll = m_palette->GetScrollOffset();
        placed.OffsetRect(scroll);
    }
    WINDOWPLACEMENT placement{};
    // GetWindowPlacement requires the structure's length to be set before the call.
    placement.length = sizeof placement;
    // A visible window already in its place is left alone, which spares it the immediate erase and
    // repaint below.
    if (::GetWindowPlacement(window->GetSafeHwnd(), &placement) != FALSE &&
        CRect(placement.rcNormalPosition) == placed && window->IsWindowVisible() != FALSE)
        return;
    ::SetWindowPos(window->GetSafeHwnd(), HWND_TOP, placed.left, placed.top, placed.right - placed.left,
                   placed.bottom - placed.top, SWP_SHOWWINDOW);
    window->RedrawWindow(nullptr, nullptr, RDW_UPDATENOW | RDW_ERASE | RDW_INVALIDATE);
}

void CThmbStudyInfo::HideGrid(const GridPtr& grid)
{
    if (grid == nullptr)
        return;
    if (::IsWindow(grid->GetSafeHwnd()) != FALSE && grid->IsWindowVisible() != FALSE)
        grid->ShowGrid(0);
    // The grid is taken out of the palette's plan even when its window is hidden or does not exist
    // yet.
    if (m_palette != nullptr)
        m_palette->UnplanGrid(grid);
}

void CThmbStudyInfo::HideAll()
{
    if (::IsWindow(m_tabs.GetSafeHwnd()) != FALSE && m_tabs.IsWindowVisible() != FALSE)
        m_tabs.ShowWindow(SW_HIDE);
    for (const GridPtr& grid : m_grids)
        HideGrid(grid);
}

// Only stores the flag; the block's rectangle follows at the next Layout, and child windows are
// neither shown nor hidden here.
void CThmbStudyInfo::SetExpanded(bool expanded)
{
    m_expanded = expanded;
}

// Starts the stack anew, so a second call within one layout would place its grids over those of
// the first.
void CThmbStudyInfo::LayoutGridsWhere(const GridPredicate& take, const RECT& start, std::int32_t crossExtent)
{
    m_rcGrids = start;
    for (const GridPtr& grid : GridsWhere(take))
        StackGrid(grid, crossExtent);
}

void CThmbStudyInfo::LayoutSeparatedGrids(const RECT& start, std::int32_t crossExtent)
{
    LayoutGridsWhere(isBaseType, start, crossExtent);
}

void CThmbStudyInfo::LayoutKeyObjectGrids(const RECT& start, std::int32_t crossExtent)
{
    LayoutGridsWhere([](const GridPtr& grid) { return IsGridOfKind(grid, CThumbGridInfo::kKeyObjectGrid); }, start,
                     crossExtent);
}

// The signature layouts differ only in the sub-kind they take: 1 here, 2 for failed and 3 for not
// signed, matching the branches in Layout.
void CThmbStudyInfo::LayoutValidSignatureGrids(const RECT& start, std::int32_t crossExtent)
{
    LayoutGridsWhere([](const GridPtr& grid) { return grid != nullptr && grid->HasSubKind(1); }, start, crossExtent);
}

void CThmbStudyInfo::LayoutFailedSignatureGrids(const RECT& start, std::int32_t crossExtent)
{
    LayoutGridsWhere([](const GridPtr& grid) { return grid != nullptr && grid->HasSubKind(2); }, start, crossExtent);
}

void CThmbStudyInfo::LayoutNotSignedGrids(const RECT& start, std::int32_t crossExtent)
{
    LayoutGridsWhere([](const GridPtr& grid) { return grid != nullptr && grid->HasSubKind(3); }, start, crossExtent);
}
