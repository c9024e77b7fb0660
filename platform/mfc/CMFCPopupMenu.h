#pragma once
// The class library's popup menu: a mini frame that shows a menu at a point for an owner and
// runs the popup-menu loop over it. The frame it belongs to is told when it opens and closes
// (OnShowPopupMenu, OnClosePopupMenu); the owner gets WM_INITMENUPOPUP for every popup shown,
// so that the frame's update pass runs. The object deletes itself when it closes.
#include "platform/mfc/CMiniFrameWnd.h"

class CMFCPopupMenu : public CMiniFrameWnd {
public:
    static const CRuntimeClass kRuntimeClass;
    [[nodiscard]] const CRuntimeClass* GetRuntimeClass() const override { return &kRuntimeClass; }

    CMFCPopupMenu();

    // Shows `menu` with its top-left corner (its top-right corner when right-aligned) at the
    // screen point and runs the loop until a command is chosen or the menu is cancelled. The
    // chosen command is sent as WM_COMMAND to `owner` (`ownMessage`) or to the owner's frame,
    // unless SetTrackResult asked for it. The object is gone when this returns; FALSE when
    // nothing was shown (the object is gone then too). `locked` is accepted for the callers'
    // sake: these menus are never customised.
    virtual BOOL Create(CWnd* owner, int x, int y, HMENU menu, BOOL locked = FALSE, BOOL ownMessage = FALSE);

    void SetRightAlign(BOOL rightAlign = TRUE) { m_bRightAlign = rightAlign; }
    [[nodiscard]] BOOL IsRightAlign() const { return m_bRightAlign; }
    // The chosen command (0 when cancelled) goes to `result` instead of to the owner.
    void SetTrackResult(UINT* result) { m_pTrackResult = result; }

    [[nodiscard]] HMENU GetHMenu() const { return m_hMenu; }
    [[nodiscard]] CWnd* GetMessageWnd() const { return m_pMessageWnd; }
    // The frame told about this popup: the owner's top-level frame, else the main window when
    // it is a frame.
    [[nodiscard]] CFrameWnd* GetParentFrameOfOwner() const;

protected:
    void PostNcDestroy() override;

    HMENU m_hMenu = nullptr;   // the caller's
    CWnd* m_pMessageWnd = nullptr;
    BOOL m_bRightAlign = FALSE;
    UINT* m_pTrackResult = nullptr;

private:
    bool* m_pGone = nullptr;   // set when the object goes during Create's window creation
};
