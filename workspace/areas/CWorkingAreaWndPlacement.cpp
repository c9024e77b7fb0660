// Placement of the panes and their colour palettes over the working area's client rectangle,
// the maximised pane, and the window's size and paint messages.
#include "platform/mfc/core/CGlobalData.h"
#include "platform/mfc/core/CPaintDC.h"
#include "platform/mfc/core/CRect.h"
#include "platform/window/PaintFunctions.h"
#include "platform/display/SystemInformation.h"
#include "platform/window/SystemMetrics.h"
#include "platform/window/WindowFunctions.h"
#include "platform/window/WindowGeometry.h"
#include "settings/CachedSetting.h"
#include "settings/DisplayServices.h"
#include "settings/ThumbnailPaneSettings.h"
#include "settings/ViewToolSettings.h"
#include "workspace/panes/CMultipleViewPane.h"
#include "workspace/areas/CWorkingAreaWnd.h"
#include "workspace/segments/IColorPaletteView.h"
#include "workspace/embedded/CEmbeddedWorkingAreaWnd.h"

#include <algorithm>
#include <cstddef>
#include <utility>
#include <vector>

namespace {

// Placing a window must neither change its stacking order nor activate it.
constexpr UINT kPlacementMoveFlags = SWP_NOZORDER | SWP_NOACTIVATE;
constexpr const wchar_t* kPaletteSettingsKey = L"Settings\\WorkingArea\\ColorPalette";

// The catalogue's getters of the palette's preferred and least widths scale them by the display;
// the width computation adds its own scaled margin to the sizes as stored, so it reads them
// through caches of its own, put back by Settings::ResetCache like the catalogue's.
constexpr Settings::IntSetting kPalettePreferredWidth = Settings::Integer(kPaletteSettingsKey, L"PreferredWidth", 20);
constexpr Settings::IntSetting kPaletteMinWidth = Settings::Integer(kPaletteSettingsKey, L"MinWidth", 3);
Settings::IntCache g_palettePreferredWidth = Settings::CacheOf(kPalettePreferredWidth);
Settings::IntCache g_paletteMinWidth = Settings::CacheOf(kPaletteMinWidth);

// The waveform working area keeps its palettes parked whatever the setting says: the inner
// working area of an embedded area of the waveform kind.
bool PlacementParentIsWaveformArea(const CWnd* parent)
{
    // A null parent, or one of another class, comes out of the cast as null and counts as no
    // waveform area.
    const auto* area = dynamic_cast<const CEmbeddedWorkingAreaWnd*>(parent);
    return area != nullptr && area->GetKind() == CEmbeddedWorkingAreaWnd::kKindWaveform;
}

// A window not yet created is passed over, so a layout pass can run before all panes and palettes
// have their windows.
void PlacementMoveWindow(CWnd& window, int x, int y, int cx, int cy)
{
    if (window.GetSafeHwnd() != nullptr)
        window.SetWindowPos(nullptr, x, y, cx, cy, kPlacementMoveFlags);
}

}

int CWorkingAreaWnd::ScaledSystemMetric(int index)
{
    // The scaled value is truncated: a metric of 17 at a scale of 1.25 gives 21.
    return static_cast<int>(GetSystemMetrics(index) * GetGlobalData().GetInterfaceScale());
}

// Takes the scroll bar strips off the right and bottom edges. RecalcLayout and PaintBackground
// both start from this rectangle, which keeps the painted frames in line with the placed panes.
// The bottom strip is taken only while the dimension row is present.
void CWorkingAreaWnd::GetLayoutRect(RECT& rect) const
{
    if (!m_scrollBarsVisible)
        return;
    rect.right -= ScaledSystemMetric(SM_CXVSCROLL);
    if (m_dimensionRowPresent)
        rect.bottom -= ScaledSystemMetric(SM_CYHSCROLL);
}

// With keepPanes the pane windows are neither moved nor redrawn and the background is left alone,
// but the palettes are still placed. The maximised branch ignores redrawPalettes and paneFlag and
// passes false and true in their place.
void CWorkingAreaWnd::RecalcLayout(bool keepPanes, bool redrawPalettes, bool paneFlag)
{
    ++m_layoutPassCount;
    // The edit tools' targets hold the rectangles of the layout being replaced.
    ClearEditTargets();
    RECT client{};
    if (GetSafeHwnd() != nullptr)
        GetClientRect(&client);
    CRect layout = client;
    GetLayoutRect(layout);
    const bool palettesOn =
        Settings::GetWorkingAreaColorPaletteShowColorPalette() && !PlacementParentIsWaveformArea(GetParent());

    if (m_maximizedPaneId != -1) {
        const int width = layout.Width();
        const int height = layout.Height();
        // Half the size is the limit, so a very small area gives the pane a width or height near
        // zero and not a negative one.
        const int marginX = std::min(kMaximizedMargin, width / 2);
        const int marginY = std::min(kMaximizedMargin, height / 2);
        for (const auto& [id, pane] : m_panes) {
            if (pane == nullptr)
                continue;
            if (id == m_maximizedPaneId) {
                PlacePane(*pane, layout.left + marginX, layout.top + marginY, width - 2 * marginX, height - 2 * marginY,
                          palettesOn, keepPanes, false, true);
            } else {
                // The other panes are moved out of view, not hidden. PlacePane recognises the
                // parked position and returns before redrawing their cells.
                constexpr CRect parked = kParkedPaneRect;
                PlacePane(*pane, parked.left, parked.top, parked.Width(), parked.Height(), palettesOn, keepPanes, false,
                          true);
            }
        }
    } else {
        // One walk of the tree without recursion: the stack holds the nodes still to place.
        std::vector<ChildRect> stack{{m_rootNodeId, layout}};
        while (!stack.empty()) {
            const ChildRect entry = stack.back();
            stack.pop_back();
            const auto node = m_nodes.find(entry.id);
            if (node == m_nodes.end())
                continue;
            for (const ChildRect& child : ComputeChildRects(node->second, entry.rect))
                stack.push_back(child);
            // Only a node without cells places a pane; a paneId on a node that still has cells is
            // ignored.
            if (!node->second.cells.empty() || node->second.paneId == -1)
                continue;
            const auto pane = m_panes.find(node->second.paneId);
            if (pane == m_panes.end() || pane->second == nullptr)
                continue;
            const CRect cell = entry.rect;
            PlacePane(*pane->second, cell.left, cell.top, cell.Width(), cell.Height(), palettesOn, keepPanes,
                      redrawPalettes, paneFlag);
        }
    }

    // The panes paint themselves; only the background between them is drawn again.
    if (!keepPanes && GetSafeHwnd() != nullptr)
        RedrawWindow(&client, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_NOERASE | RDW_NOCHILDREN);
}

// Cuts the palette's strip off the edge it is aligned to and gives the pane the rest. The
// arguments x, y, cx and cy are changed on the way, so the pane must be moved after the switch.
// With x = 0, cx = 400 and a strip of 22, right alignment puts the palette at 378 to 400 and the
// pane at 0 to 378; left alignment puts the palette at 0 to 22 and the pane at 22 to 400.
void CWorkingAreaWnd::PlacePane(CMultipleViewPane& pane, int x, int y, int cx, int cy, bool palettesOn, bool keepPane,
                                bool redrawPalette, bool paneFlag)
{
    IColorPaletteView* palette = GetColorPalette(&pane, false);
    if (palette != nullptr) {
        CRect place = kParkedPaletteRect;
        // A value that matches none of the four cases keeps the parked rectangle for the palette,
        // and the pane then fills its whole cell.
        switch (palettesOn ? palette->GetAlign() : 0) {
        case IColorPaletteView::kAlignRight: {
            const int width = GetPaletteWidth(cx);
            // The width is taken off first, because x + cx must already be the palette's left edge
            // when its rectangle is built.
            cx -= width;
            place = CRect(x + cx, y, x + cx + width, y + cy);
            break;
        }
        case IColorPaletteView::kAlignLeft: {
            const int width = GetPaletteWidth(cx);
            // Here the rectangle is built before x moves, since the palette starts where the cell
            // does.
            place = CRect(x, y, x + width, y + cy);
            x += width;
            cx -= width;
            break;
        }
        case IColorPaletteView::kAlignBottom: {
            const int height = GetPaletteWidth(cy);
            cy -= height;
            place = CRect(x, y + cy, x + cx, y + cy + height);
            break;
        }
        case IColorPaletteView::kAlignTop: {
            const int height = GetPaletteWidth(cy);
            place = CRect(x, y, x + cx, y + height);
            y += height;
            cy -= height;
            break;
        }
        default:
            break;
        }
        PlacementMoveWindow(palette->GetWnd(), place.left, place.top, place.Width(), place.Height());
    }
    if (!keepPane)
        PlacementMoveWindow(pane, x, y, cx, cy);

    // This path repaints the palette at once and returns even when there is no palette, so the
    // pane's views are not redrawn.
    if (redrawPalette) {
        if (palette != nullptr && palette->GetWnd().GetSafeHwnd() != nullptr)
            palette->GetWnd().RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
        return;
    }
    // A parked pane lies wholly at negative coordinates: its cells are left as they are.
    if (x + cx <= 0 && y + cy <= 0)
        return;
    if (!keepPane)
        pane.RedrawView(-1, paneFlag);
    // Only marks the palette for a later paint, unlike the immediate redraw above.
    if (palette != nullptr && palette->GetWnd().GetSafeHwnd() != nullptr)
        palette->GetWnd().Invalidate(TRUE);
}

// The size is the cell's width for a palette at the side and its height for one at the top or
// bottom. With a divider of 10, a preferred width of 20, a minimum of 3 and a display scale of 1,
// a size of 400 gives 22, 150 gives 17, and 20 gives 0, which leaves the whole cell to the pane.
// The preferred width is tested first, so it wins over a larger minimum.
std::int32_t CWorkingAreaWnd::GetPaletteWidth(std::int32_t size) const
{
    // A divider below 1 would divide by zero or flip the sign: it counts as 1.
    const std::int32_t divider = std::max<std::int32_t>(1, Settings::GetWorkingAreaColorPaletteWidthDivider());
    const std::int32_t preferred = Settings::LoadInt(g_palettePreferredWidth, kPalettePreferredWidth);
    const std::int32_t minimum = Settings::LoadInt(g_paletteMinWidth, kPaletteMinWidth);
    const double margin = 2.0 * Settings::GetDisplayScale();
    const std::int32_t n = size / divider;
    if (n >= preferred)
        return static_cast<std::int32_t>(margin + preferred);
    if (n < minimum)
        return 0;
    return static_cast<std::int32_t>(margin + n);
}

// Lists the panes as fractions of the whole area, from 0 to 1, without splitter gaps or scroll bar
// strips. A leaf whose pane id is not in the map still gets an entry, with a null pane, so callers
// must check the pointer.
void CWorkingAreaWnd::GetRelativePaneRects(std::vector<RelativePaneRect>& rects) const
{
    rects.clear();
    rects.reserve(m_panes.size());
    // The two stacks run in parallel: each push or pop on one needs its partner on the other, or
    // areas and node ids no longer match.
    std::vector<RelativePaneRect> stack{{0.0, 0.0, 1.0, 1.0, nullptr}};
    std::vector<std::int32_t> ids{m_rootNodeId};
    while (!ids.empty()) {
        const RelativePaneRect area = stack.back();
        const std::int32_t id = ids.back();
        stack.pop_back();
        ids.pop_back();
        const auto found = m_nodes.find(id);
        if (found == m_nodes.end())
            continue;
        const LayoutNode& node = found->second;
        if (node.cells.empty()) {
            if (node.paneId != -1) {
                const auto pane = m_panes.find(node.paneId);
                rects.push_back({area.left, area.top, area.right, area.bottom,
                                 pane != m_panes.end() ? pane->second.get() : nullptr});
            }
            continue;
        }
        // A cell's lower edge is the split before it and its upper edge the split at its own
        // index; the first and last cells, and cells with no such split, take the edge of the
        // area. Splits are relative to the node: a split of 0.5 in an area from 0.5 to 1.0 lies at
        // 0.75.
        const auto boundary = [](const std::vector<double>& splits, std::size_t index, std::size_t count, double low,
                                 double high, bool upper) {
            if (!upper)
                return index == 0 || index - 1 >= splits.size() ? low : low + (high - low) * splits[index - 1];
            return index + 1 >= count || index >= splits.size() ? high : low + (high - low) * splits[index];
        };
        // Pushed last cell first, so that the visit runs row by row from the first cell.
        for (std::size_t row = node.cells.size(); row-- > 0;) {
            const std::vector<std::int32_t>& columns = node.cells[row];
            for (std::size_t column = columns.size(); column-- > 0;) {
                if (columns[column] == -1)
                    continue;
                RelativePaneRect cell;
                cell.left = boundary(node.columnSplits, column, columns.size(), area.left, area.right, false);
                cell.right = boundary(node.columnSplits, column, columns.size(), area.left, area.right, true);
                cell.top = boundary(node.rowSplits, row, node.cells.size(), area.top, area.bottom, false);
                cell.bottom = boundary(node.rowSplits, row, node.cells.size(), area.top, area.bottom, true);
                stack.push_back(cell);
                ids.push_back(columns[column]);
            }
        }
    }
}

void CWorkingAreaWnd::MaximizeSelectedPane()
{
    // The splitter is set to idle and layout editing ended before a pane is looked for, so both
    // happen even if no pane has a selected view and nothing is maximised.
    if (m_splitterHandler.GetState() != CSplitterHandler::State::Idle)
        m_splitterHandler.SetState(CSplitterHandler::State::Idle);
    if (IsLayoutEditMode(GetFrameMouseMode()))
        EndLayoutEditMode();
    CMultipleViewPane* pane = nullptr;
    std::int32_t paneId = -1;
    // The first pane in map order with a selected view is taken.
    for (const auto& [id, candidate] : m_panes) {
        if (candidate != nullptr && candidate->GetSelectedView() != nullptr) {
            pane = candidate.get();
            paneId = id;
            break;
        }
    }
    if (pane == nullptr)
        return;
    if (pane->GetGridType() == CMultipleViewPane::REGULAR) {
        // Each expansion grows the cell by at least one neighbour, so the grid bounds the steps.
        const std::int32_t cell = pane->FindView(pane->GetSelectedView());
        for (std::size_t step = 0; cell != -1 && step < pane->GetCells().size() && pane->IsCellExpandable(cell); ++step)
            pane->ExpandCell(cell, true, true);
    }
    // Must be set before the layout pass, which reads it to choose between the maximised placement
    // and the tree.
    m_maximizedPaneId = paneId;
    RecalcLayout(false, false, true);
}

void CWorkingAreaWnd::RestoreMaximizedPane()
{
    if (m_maximizedPaneId == -1)
        return;
    // Cleared before the layout pass, so that the pass walks the tree again. The old id is kept to
    // find the pane whose cell spans are reset afterwards.
    const std::int32_t id = std::exchange(m_maximizedPaneId, -1);
    const auto pane = m_panes.find(id);
    if (pane == m_panes.end() || pane->second == nullptr)
        return;
    RecalcLayout(false, false, true);
    pane->second->ResetCellSpans();
}

// The message's size arguments are not used, since RecalcLayout reads the client rectangle itself.
// The scroll bars are updated after the layout.
void CWorkingAreaWnd::OnSize(UINT, int, int)
{
    Default();
    RecalcLayout(false, false, true);
    UpdateScrollBars();
}

void CWorkingAreaWnd::OnPaint()
{
    // The paint context must be made even when nothing gets drawn: its construction validates the
    // update region, and without that Windows would keep sending paint messages.
    CPaintDC dc(this);
    PaintBackground(dc);
}
