#pragma once
// The modal loop that drags a pane: by its caption while docked, or by its floating frame's
// caption. It runs on the frame's thread with the capture held, in the process-wide docking mode:
// standard draws a drag rectangle and places the pane on release; immediate (and smart) tears
// the pane off as soon as it leaves its place and moves the floating frame with the pointer
// under the four-way arrow cursor; smart also shows the docking guides. On release the pane
// docks where it is dropped: a highlighted docking guide, a frame edge or dock site within the
// sensitivity; else it floats there. In smart mode the highlight of that place is the
// smart-docking manager's (a program's manager may make its own); else the loop keeps one.
// Ctrl held keeps it from docking. Esc, WM_CANCELMODE or a lost capture put it back where the
// drag began.
#include "platform/mfc/core/CPoint.h"

class CPane;
class CPaneFrameWnd;

class PaneDragLoop {
public:
    // Runs the loop from a left press at `start` (screen). The pane's floating frame may be
    // gone, or new, when it returns.
    static void Run(CPane* pane, CPoint start);
    // While a floating frame is dragged, its moves and the release reach it as its own client
    // messages first; its base handling passes them on to the drag with these.
    static bool IsDragging(const CPaneFrameWnd* frame);
    static void OnFrameMouseMove(const CPaneFrameWnd* frame, CPoint screen);
    static void OnFrameButtonUp(const CPaneFrameWnd* frame, CPoint screen);
    // Where the pointer of the drag of `frame` is (screen); false when no drag of it runs.
    static bool GetDragPoint(const CPaneFrameWnd* frame, CPoint& screen);

    // How near (pixels, scaled with the display) to a frame edge or dock site a drop docks.
    static int Sensitivity();
};
