#pragma once
// The tracker of the segmentation tool's constraint box: the class library's rectangle tracker,
// whose dotted pen and hatch pattern are the box's own, with the tracker cursors of its handles.
#include "platform/mfc/core/CRectTracker.h"

class CRoiSegmentationTracker : public CRectTracker {
public:
    CRoiSegmentationTracker();

    // The cursor of a handle index: 0 to 7 the handles, 8 the box, 9 its hatched border; null for
    // any other index (-1: nothing is hit).
    HCURSOR GetCursor(int handle) const;
};
