#pragma once
// The docking work every docking frame does the same way, whatever frame it derives from:
// the frame asks its docking manager, and the panes do what the frame's operations ask of them.
#include "platform/mfc/docking/CDockingManager.h"
#include "platform/window/WindowGeometry.h"

#include <memory>

class CBasePane;
class CFrameWnd;

class FrameDocking {
public:
    // The docking manager of a new frame, made from the replaceable class; throws
    // std::invalid_argument when that class cannot be made.
    static std::unique_ptr<CDockingManager> ManagerFor(CFrameWnd* frame);
    // Shows or hides a pane of the frame; a missing pane is ignored.
    static void ShowPane(CBasePane* pane, BOOL show, BOOL delay, BOOL activate);
    // Panes whose showing waited appear once the frame itself is shown.
    static void WindowPosChanged(CDockingManager& manager, const WINDOWPOS& position);
};
