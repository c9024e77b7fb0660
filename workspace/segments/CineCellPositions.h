#pragma once
// Where a playing image view's cine stands and which cell the view's grid place shows now. A view
// whose cine steps through a column only moves on to its cell's image when both lie in the same
// column.
#include "core/events/intrusive_ptr.h"
#include "workspace/segments/PackedPosition.h"

class CSegment;
class ISegmentImageView;
class ISegmentView;

namespace odm {
class Image;
}

struct CineCellPositions {
    // The segment position the view's cine shows; the cell of the shown object when it has none.
    PackedPosition cine;
    // The view's grid position plus the segment's scroll position; (-1, -1) without a grid position.
    PackedPosition cell;

    bool InSameColumn() const { return cine.column == cell.column; }

    static CineCellPositions Of(const CSegment& segment, const ISegmentView& view, const ISegmentImageView& imageView,
                                const utility::intrusive_ptr<odm::Image>& shown);
};
