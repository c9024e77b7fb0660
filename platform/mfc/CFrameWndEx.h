#pragma once
// The feature-pack frame: a frame whose frame is drawn and measured by its frame
// implementation, made from the replaceable frame-implementation class.
#include "platform/mfc/CFrameWnd.h"

class CMFCPopupMenu;

class CFrameWndEx : public CFrameWnd {
public:
    static const CRuntimeClass kRuntimeClass;
    [[nodiscard]] const CRuntimeClass* GetRuntimeClass() const override { return &kRuntimeClass; }

    // Throws std::invalid_argument when the frame-implementation class cannot be made.
    CFrameWndEx();

    [[nodiscard]] CFrameImpl* GetFrameImpl() const { return m_pFrameImpl.get(); }

    // A popup menu of the class library opens (FALSE keeps it closed) and closes; the
    // frame is told once each per popup.
    virtual BOOL OnShowPopupMenu(CMFCPopupMenu* popup);
    virtual void OnClosePopupMenu(CMFCPopupMenu* popup);
};
