// Taking images or a study out of the segment's image set, and rebuilding or re-reading the set
// after its content changed, with the views kept on what they showed where possible.
#include "workspace/segments/CSegment.h"

#include "objectmodel/Image.h"
#include "objectmodel/SeriesBase_C.h"
#include "workspace/segments/CImageSet.h"
#include "workspace/segments/ISegmentImageView.h"
#include "workspace/segments/ISegmentView.h"

#include <algorithm>
#include <utility>
#include <vector>

namespace {

// The cell and grid position of the view the user works in; the origin for both when it shows
// no cell.
std::pair<PackedPosition, PackedPosition> ActiveViewPlace(const CSegment& segment)
{
    PackedPosition gridPosition;
    const ISegmentView* active = segment.GetActiveView(true, &gridPosition);
    const PackedPosition cell = active ? segment.GetViewPosition(active) : PackedPosition::None();
    if (cell.IsNone())
        return {{0, 0}, {0, 0}};
    return {cell, gridPosition};
}

}

void CSegment::FinishRemovalFromSet(CinePause&& paused)
{
    if (m_syncGroup || m_primarySegment)
        Resynchronise(PackedPosition::None(), PackedPosition::None());
    UpdateAllViews(false, false);
    {
        // Resumed before the views count their new cine range.
        const CinePause resumed(std::move(paused));
    }
    for (const auto& entry : m_viewGrid) {
        if (auto* imageView = dynamic_cast<ISegmentImageView*>(entry.first)) {
            imageView->UpdateCineTiming(false);
            entry.first->Invalidate(FALSE);
        }
    }
    SendImagesChanged();
}

std::int32_t CSegment::RemoveImageFromSet(const ImagePtr& image)
{
    CinePause paused = PauseCine();

    // The first view that shows something else keeps its image in place; failing that, the
    // neighbour of the removed image in its column takes its place.
    std::int32_t anchorIndex = -1;
    PackedPosition anchorGrid = PackedPosition::None();
    PackedPosition removedGrid = PackedPosition::None();
    PackedPosition removedCell = PackedPosition::None();
    bool found = false;
    for (const auto& [view, gridPosition] : m_viewGrid) {
        const PackedPosition cell = GetViewPosition(view);
        const ImagePtr shown = GetImageAtPosition(cell);
        if (!shown)
            continue;
        if (shown == image) {
            removedGrid = gridPosition;
            removedCell = cell;
            continue;
        }
        anchorIndex = GetImageIndexAt(cell);
        anchorGrid = gridPosition;
        found = true;
        break;
    }

    // The set the cells index: a kind that shows part of its images takes the image out of the
    // part it shows and out of the rest itself.
    const std::uint32_t removed = GetCurrentImageSet().RemoveImage(image);
    const std::int32_t result = removed == CImageSet::kNoIndex ? -1 : static_cast<std::int32_t>(removed);
    if (result != -1) {
        if (!found && !removedCell.IsNone()) {
            const std::int32_t length = GetColumnLength(removedCell.column);
            const std::int32_t row = removedCell.row == length - 1 ? removedCell.row - 1 : removedCell.row + 1;
            anchorGrid = removedGrid;
            if (row >= 0 && row < length) {
                const std::int32_t neighbour = GetImageIndexAt({removedCell.column, row});
                if (neighbour >= 0)
                    anchorIndex = neighbour;
            }
        }
        if (anchorIndex > result)
            --anchorIndex;
    }

    PackedPosition position = RebuildPositionTable(anchorIndex, false);
    if (position.IsNone()) {
        position = {0, 0};
        anchorGrid = {0, 0};
    }
    SetScrollOffset(position, anchorGrid);

    FinishRemovalFromSet(std::move(paused));
    return result;
}

std::int32_t CSegment::RemoveStudyFromSet(const std::string& studyInstanceUid)
{
    CinePause paused = PauseCine();
    auto [cell, gridPosition] = ActiveViewPlace(*this);

    const std::uint32_t left = GetImageSet().RemoveStudy(studyInstanceUid);
    if (left > 0) {
        RebuildPositionTable(-1, false);
        SetScrollOffset(cell, gridPosition);
    }

    FinishRemovalFromSet(std::move(paused));
    return static_cast<std::int32_t>(left);
}

void CSegment::RebuildImageSet()
{
    GetImageSet().Refresh();
    AdoptCommonSeries();
    RebuildPositionTable(-1, false);
}

void CSegment::RefreshImageSet()
{
    const CinePause paused = PauseCine();
    const bool hadSeries = static_cast<bool>(m_selection.series);
    auto [cell, gridPosition] = ActiveViewPlace(*this);
    const ImagePtr shown = GetImageAtPosition(cell);

    GetImageSet().Refresh();
    AdoptCommonSeries();

    // The series may have gained or lost the slices its slab limits came from.
    const SeriesPtr series = GetSeries();
    const odm::SeriesSlabValues values = series ? series->GetSlabValues() : odm::SeriesSlabValues();
    if (!series || values.thickness < 0.0 || values.minimumThickness < 0.0) {
        m_slabMode = 0;
        m_slabThickness = -1.0;
    } else if (m_slabMode == 0 || m_slabThickness <= values.minimumThickness) {
        m_slabMode = 0;
        m_slabThickness = values.minimumThickness;
    } else if (m_slabThickness > values.maximumThickness) {
        m_slabThickness = values.maximumThickness;
    }

    if (m_primarySegment && IsSynchronised()) {
        UpdateSliceOrder();
        m_scrollPosition.row = m_primarySegment->m_scrollPosition.row;
    } else {
        RebuildPositionTable(-1, false);
        if (shown && GetImageAtPosition(cell) != shown) {
            const PackedPosition moved = GetPositionOfImage(shown);
            if (!moved.IsNone())
                cell = moved;
        }
        SetScrollOffset(cell, gridPosition);
    }

    // Views that compute their image from the series' images (sections) take the new ones.
    const std::vector<ISegmentView*> views = [this] {
        std::vector<ISegmentView*> listed;
        for (const auto& entry : m_viewGrid)
            listed.push_back(entry.first);
        return listed;
    }();
    for (ISegmentView* view : views)
        if (m_viewGrid.contains(view))
            view->OnSeriesContentChanged(ISegmentView::SeriesContentChange::ImagesTakenAgain);
    if (hadSeries || m_selection.series)
        UpdateAllViews(true, false);
}
