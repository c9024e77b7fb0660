#pragma once
// What the edge controls read of the working area's selected view: the pane, the view, its
// segment and the fusion that segment shows.
#include "platform/access/Accessible.h"
#include "platform/window/ScrollBarFunctions.h"

class CMultipleViewPane;
class CSegment;
class CWorkingAreaWnd;
class ISegmentView;

namespace edgecontrols {

struct SelectedViewState {
    CMultipleViewPane* pane = nullptr;
    ISegmentView* view = nullptr;
    CSegment* segment = nullptr;
    // The segment shows a fusion (it has a fused series), and that fusion has a third series.
    bool fusionInUse = false;
    bool thirdSeries = false;
    // Some series of the segment (base, fused or third) has more than one position along its
    // free dimension.
    bool multi = false;
};

// The first pane with a selected view, that view and its segment; the later members stay unset
// without all three.
SelectedViewState ReadSelectedView(const CWorkingAreaWnd& area);

// Whether an accessibility request is about the control itself.
inline bool AsksSelf(const VARIANT& child)
{
    return child.vt == VT_I4 && child.lVal == CHILDID_SELF;
}

// An empty range: every member of the scroll info asked for, all values 0.
SCROLLINFO ResetScrollInfo();
}
