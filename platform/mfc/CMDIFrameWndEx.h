#pragma once
// The feature-pack MDI frame: its frame implementation comes from the replaceable class, and
// after each layout AdjustClientArea lets the program fit what the MDI client holds.
#include "platform/mfc/CMDIFrameWnd.h"

class CMFCPopupMenu;

class CMDIFrameWndEx : public CMDIFrameWnd {
public:
    static const CRuntimeClass kRuntimeClass;
    [[nodiscard]] const CRuntimeClass* GetRuntimeClass() const override { return &kRuntimeClass; }

    // Throws std::invalid_argument when the frame-implementation class cannot be made.
    CMDIFrameWndEx();

    [[nodiscard]] CFrameImpl* GetFrameImpl() const { return m_pFrameImpl.get(); }

    // A popup menu of the class library opens (FALSE keeps it closed) and closes; the
    // frame is told once each per popup.
    virtual BOOL OnShowPopupMenu(CMFCPopupMenu* popup);
    virtual void OnClosePopupMenu(CMFCPopupMenu* popup);

    // Lays out the frame, then AdjustClientArea.
    void RecalcLayout(BOOL notify = TRUE) override;
    // Runs after each layout, when the MDI client has its place.
    virtual void AdjustClientArea();
};
