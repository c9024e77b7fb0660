#pragma once
// The bars services the docking layer answers itself: the frame's two side auto-hide bars.
// Everything else keeps the stand-in's answer until its own classes exist.
#include "frames/neighbours/BarsPanes.h"

class DockingBarsPaneServices : public BarsPaneStandIn {
public:
    // A side bar at the frame's left or right edge, its window made hidden; it goes with its
    // window. Null when the window cannot be made.
    CAutoHideToolsPaneButton* CreateAutoHideBar(CGenericFrameWnd& frame, DWORD alignment) override;
    CBasePane* GetPaneOf(CAutoHideToolsPaneButton& bar) override;
};
