#pragma once
// The manager's pane labels as the frames' pane markers, and the frames' panes as the manager's.
#include "frames/neighbours/ScreenSegments.h"
#include "workspace/SyncPaneLabel.h"

#include <vector>

class ISegmentPane;
class WorkspaceServices;

// Null for a null pane or one the bridge does not know.
[[nodiscard]] ISegmentPane* SegmentPaneOf(WorkspaceServices& services, CMultipleViewPane* pane);
// The label colour becomes the marker kind the pane paints; labels of unknown panes are left out.
[[nodiscard]] std::vector<PaneMarker> ToPaneMarkers(WorkspaceServices& services,
                                                    const std::vector<SyncPaneLabel>& labels);
