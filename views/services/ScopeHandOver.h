#pragma once
// How a view hands an operation asked for its whole scope on: to the frame's scope manager
// first, then to the view's segment; only when neither takes it does the view change itself.
#include "views/base/CBaseView.h"
#include "workspace/segments/CScopeManager.h"
#include "workspace/segments/CSegment.h"

namespace views {

// Whether the scope manager or the segment took the operation.
template <typename ScopeOperation, typename SegmentOperation>
bool HandOverToScope(CBaseView& view, ScopeOperation onScope, SegmentOperation onSegment)
{
    if (CScopeManager* scope = view.GetScopeManager(); scope != nullptr && onScope(*scope, &view))
        return true;
    if (CSegment* segment = view.GetSegment()) {
        onSegment(*segment);
        return true;
    }
    return false;
}

}
