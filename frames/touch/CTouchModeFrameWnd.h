#pragma once
// The frame of touch mode: a full-screen frame on a GUI thread of its own, with the touch panel
// docked at its right edge. The panel and its pages call the operations below.
#include "frames/generic/CGenericFrameWnd.h"

class CBaseView;
class CMainFrame;
class CTouchModeGenericDlg;

class CTouchModeFrameWnd : public CGenericFrameWnd {
public:
    CTouchModeFrameWnd();
    ~CTouchModeFrameWnd() override;

    [[nodiscard]] int GetFrameKind() const override;

    // The main frame this frame was opened from (it outlives the touch frame).
    void SetOwnerFrame(CGenericFrameWnd* owner) { m_ownerFrame = owner; }
    [[nodiscard]] CGenericFrameWnd* GetOwnerFrame() const { return m_ownerFrame; }
    [[nodiscard]] CTouchModeGenericDlg* GetPanel() const { return m_panel; }

    // --- What the panel and its pages call ------------------------------------------------------
    // Sets the active view's view mode from the panel's selected tab (while studies are open).
    void ApplyTabViewMode();
    // Asks the panel's cine page to stop the cine of the active view.
    void StopCineForPanel();
    // Passes the view's zoom and pan to its segment, so that the segment's other views follow.
    void ApplyViewZoomPanToSegment(CBaseView* view);

protected:
    CGenericFrameWnd* m_ownerFrame = nullptr;
    CTouchModeGenericDlg* m_panel = nullptr; // owned: made in the create handler, deleted on destroy
};
