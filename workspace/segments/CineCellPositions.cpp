#include "workspace/segments/CineCellPositions.h"

#include "objectmodel/Image.h"
#include "workspace/segments/CSegment.h"
#include "workspace/segments/ISegmentImageView.h"

CineCellPositions CineCellPositions::Of(const CSegment& segment, const ISegmentView& view,
                                        const ISegmentImageView& imageView,
                                        const utility::intrusive_ptr<odm::Image>& shown)
{
    CineCellPositions positions;
    positions.cine = imageView.GetCinePosition();
    if (positions.cine.IsNone())
        positions.cine = segment.GetPositionOfImage(shown);
    const PackedPosition grid = segment.GetViewGridPosition(&view);
    const PackedPosition scroll = segment.GetScrollPosition();
    positions.cell =
        grid.IsNone() ? PackedPosition::None() : PackedPosition(grid.column + scroll.column, grid.row + scroll.row);
    return positions;
}
