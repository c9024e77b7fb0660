#pragma once
// The manager's pane labels as the frames' pane markers, and the frames' panes as the manager's.
#include "frames/roles/PaneMarker.h"
#include "workspace/segments/SyncPaneLabel.h"

#include <vector>

class IFramePane;
class ISegmentPane;

// Null for a null pane, one the view folders' bridge does not know, or while no bridge is
// registered.
ISegmentPane* SegmentPaneOf(IFramePane* pane);
// The label colour becomes the marker kind the pane paints; labels of unknown panes are left out,
// and every label while no bridge is registered.
std::vector<PaneMarker> ToPaneMarkers(const std::vector<SyncPaneLabel>& labels);
