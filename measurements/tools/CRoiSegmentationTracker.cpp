/*
 * Supplies the rectangle tracker's cursors by handing the handle index unchanged to the shared
 * loader.
 */
#include "measurements/tools/CRoiSegmentationTracker.h"

#include "platform/mfc/core/TrackerCursors.h"

CRoiSegmentationTracker::CRoiSegmentationTracker() = default;

HCURSOR CRoiSegmentationTracker::GetCursor(int handle) const
{
    return LoadTrackerCursor(handle);
}
