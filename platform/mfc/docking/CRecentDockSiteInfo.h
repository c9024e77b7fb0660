#pragma once
// Where a pane lay before it floated, and where it floated: enough to put it back. A pane keeps
// one; callers may take a copy before a move and assign it back afterwards.
#include "platform/mfc/core/CRect.h"

class CDockSite;
class CDockingPanesRow;
class CPaneFrameWnd;

class CRecentDockSiteInfo {
public:
    CDockSite* m_pRecentDockBar = nullptr;
    CDockingPanesRow* m_pRecentDockBarRow = nullptr;
    CPaneFrameWnd* m_pRecentMiniFrame = nullptr;
    // The docked rectangle (frame client coordinates) and the floating one (screen).
    CRect m_rectRecentDockedRect;
    CRect m_rectRecentFloatingRect;
    DWORD m_dwRecentAlignmentToFrame = 0;
    BOOL m_bRecentVisibleState = TRUE;

    bool IsEmpty() const { return m_dwRecentAlignmentToFrame == 0; }
};
