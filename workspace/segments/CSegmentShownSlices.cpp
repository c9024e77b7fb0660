// The slices a segment's views show, for the thumbnails that mark them. Every kind answers from
// the same state (position table, view grid and current image set), so the answer is built here
// once: the pinned kind's views and columns and the mammography kind's split set come in through
// the virtual column length and current image set.
#include "workspace/segments/CSegment.h"

#include "objectmodel/Image.h"
#include "objectmodel/VirtualSlice.h"
#include "workspace/segments/CImageSet.h"
#include "workspace/segments/ISegmentImageView.h"
#include "workspace/segments/ISegmentView.h"
#include "workspace/segments/PositionCell.h"

namespace {

using ShownSlices = std::map<odm::VirtualSlice, std::uint32_t>;

constexpr std::uint32_t kGivenView = 1;
constexpr std::uint32_t kOtherView = 2;
constexpr std::uint32_t kInSlab = 4;

// A slice keeps the first mark it gets; only the slab mark replaces another view's mark, so that
// the given view's own image stays marked as its own.
void Enter(ShownSlices& slices, const CSegment::ImagePtr& image, std::uint32_t mark)
{
    if (!image)
        return;
    const auto [entry, inserted] = slices.try_emplace(odm::VirtualSlice(image), mark);
    if (!inserted && entry->second == kOtherView && mark == kInSlab)
        entry->second = kInSlab;
}

// The image of the table cell with the mark and, with `withSlab`, the images of the cell's slab
// with the slab mark. A cell outside the table or without an image adds nothing.
void EnterCell(const CSegment& segment, PackedPosition cell, std::uint32_t mark, bool withSlab, ShownSlices& slices)
{
    if (cell.column < 0 || cell.column >= segment.GetTableColumns() || cell.row < 0 ||
        cell.row >= segment.GetTableRows())
        return;
    const std::int32_t index = segment.GetImageIndexAt(cell);
    if (index < 0)
        return;
    const CSegment::ImagePtr image = segment.GetCurrentImageSetConst().GetImage(static_cast<std::uint32_t>(index));
    if (!image)
        return;
    Enter(slices, image, mark);
    if (!withSlab)
        return;
    if (const PositionCell* found = segment.GetPositionTable().Find(cell.column, cell.row))
        for (const CSegment::ImagePtr& member : found->slabImages)
            Enter(slices, member, kInSlab);
}

}

std::map<odm::VirtualSlice, std::uint32_t> CSegment::GetShownSlices(const ISegmentView* view) const
{
    ShownSlices slices;
    // Without a view to care about, nothing is told apart.
    if (view == nullptr)
        return slices;

    // A playing view runs ahead of the segment's cells: only where its cine stands counts.
    if (const auto* imageView = dynamic_cast<const ISegmentImageView*>(view); imageView && imageView->IsCinePlaying()) {
        EnterCell(*this, imageView->GetCinePosition(), kGivenView, true, slices);
        return slices;
    }

    for (const auto& [gridView, gridPosition] : m_viewGrid) {
        if (dynamic_cast<const ISegmentImageView*>(gridView) == nullptr || !IsInsideGrid(gridPosition))
            continue;
        const PackedPosition cell{m_scrollPosition.column + gridPosition.column,
                                  m_scrollPosition.row + gridPosition.row};
        if (gridView == view)
            EnterCell(*this, cell, kGivenView, true, slices);
        else
            EnterCell(*this, cell, kOtherView, false, slices);
    }
    return slices;
}
