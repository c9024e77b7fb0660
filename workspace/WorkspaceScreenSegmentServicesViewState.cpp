// The frames' cut-line commands share a view's cut-line state with its segment.
#include "workspace/WorkspaceScreenSegmentServices.h"

void WorkspaceScreenSegmentServices::ShareCutLineState(CSegment&, CBaseView&) {}
