// The view grid of a segment: where each view of its panes stands, and the scroll position
// found again from what the views show after the grid changed.
#include "workspace/segments/CSegment.h"

#include "objectmodel/SeriesBase_C.h"
#include "settings/BehaviourSettings.h"
#include "workspace/segments/CSegmentSyncGroup.h"
#include "workspace/segments/ISegmentImageView.h"
#include "workspace/segments/ISegmentPane.h"
#include "workspace/segments/ISegmentView.h"

#include <algorithm>
#include <utility>

void CSegment::RebuildViewMap(bool restorePosition)
{
    m_viewGrid.clear();
    m_gridSize = {0, 0};
    if (m_displayMode == SegmentDisplayMode::Matrix) {
        BuildMatrixViewGrid();
    } else {
        // A primary with a single pane and no views of its own gives its follower nothing to
        // face, so the follower stacks its views as any other segment.
        const bool primaryHasNothingToFace =
            m_primarySegment && m_primarySegment->m_panes.size() == 1 && m_primarySegment->m_viewGrid.empty();
        if (m_primarySegment && Settings::GetSyncAllViews() && IsSynchronised() && !primaryHasNothingToFace)
            BuildFollowerViewGrid();
        else
            BuildStackViewGrid();
    }
    if (!restorePosition || m_viewGrid.empty())
        return;
    if (m_primarySegment && IsSynchronised()) {
        // A follower stands where its group puts it, even before its first image or past its
        // last: its cells are filled from the primary's.
        m_scrollPosition = m_primarySegment->m_syncGroup->GetStartPosition(this);
        NotifyThumbnailPalettes();
        return;
    }
    RestoreScrollPositionFromViews();
}

void CSegment::BuildMatrixViewGrid()
{
    std::int32_t columns = 0;
    std::int32_t rows = 0;
    for (ISegmentPane* pane : m_panes) {
        if (!pane)
            continue;
        const std::int32_t paneColumns = pane->GetColumns();
        const std::int32_t paneRows = pane->GetRows();
        for (std::int32_t i = 0; i < paneRows; ++i) {
            for (std::int32_t j = 0; j < paneColumns; ++j) {
                ISegmentView* view = pane->GetView(j + i * paneColumns);
                if (!view || view->IsPinned())
                    continue;
                // A view met twice keeps its first place.
                m_viewGrid.emplace(view, PackedPosition{j + columns, i});
            }
        }
        columns += paneColumns;
        rows = std::max(rows, paneRows);
    }
    m_gridSize = {columns, rows};
}

void CSegment::RestoreScrollPositionFromViews()
{
    PackedPosition position = GetDefaultStartPosition();
    PackedPosition gridPosition{0, 0};
    // The view nearest the top tells where the column stands; in matrix mode any view does.
    // Its image is looked up in the table once, after the choice: the look-up walks the table.
    ImagePtr chosenImage;
    for (const auto& [view, viewPosition] : m_viewGrid) {
        const auto* imageView = dynamic_cast<const ISegmentImageView*>(view);
        ImagePtr image = imageView ? imageView->GetCurrentImage() : nullptr;
        if (!image)
            continue;
        if (!chosenImage || viewPosition.row < gridPosition.row) {
            chosenImage = std::move(image);
            gridPosition = viewPosition;
        }
        if (m_displayMode == SegmentDisplayMode::Matrix)
            break;
    }
    const bool chosen = chosenImage != nullptr;
    if (chosen)
        position = GetPositionOfImage(chosenImage);
    if (!chosen && m_displayMode != SegmentDisplayMode::Matrix) {
        if (m_scrollPosition.row < 0) {
            gridPosition = {m_gridSize.column - 1, m_gridSize.row - 1};
        } else if (m_scrollPosition.row > 0) {
            // The table shrank under a scrolled grid: the column's last image comes into view.
            position = {m_scrollPosition.column, GetColumnLength(m_scrollPosition.column) - 1};
            gridPosition = {0, 0};
        }
    }
    SetScrollOffset(position, gridPosition);
}
