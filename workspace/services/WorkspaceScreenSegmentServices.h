#pragma once
// The screen segments' answers to the frames beside the segments and managers themselves: the
// frame's segment manager and scope manager, made and deleted here, and the program's slab
// setting. The segments' other services keep the stand-in's answer.
#include "frames/neighbours/ScreenSegments.h"

class WorkspaceScreenSegmentServices : public ScreenSegmentStandIn {
public:
    IFrameSegmentManager* CreateSegmentManager(CGenericFrameWnd& frame) override;
    void DeleteSegmentManager(IFrameSegmentManager* manager) override;
    // The DICOM print frame has none: operations of its views stay with their segments.
    IFrameScopeManager* CreateScopeManager(CGenericFrameWnd& frame) override;
    void DeleteScopeManager(IFrameScopeManager* manager) override;
    // Every segment hears the change and lays itself out again.
    void ToggleSlabOnEachSlice() override;
};

// Installs the screen segments' answers for the frames. The program calls it at start-up.
void RegisterScreenSegmentServices();
