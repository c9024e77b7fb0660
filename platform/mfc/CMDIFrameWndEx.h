#pragma once
// The feature-pack MDI frame: its frame implementation comes from the replaceable class, and
// after each layout AdjustClientArea lets the program fit what the MDI client holds.
#include "platform/mfc/CMDIFrameWnd.h"

class CMDIFrameWndEx : public CMDIFrameWnd {
public:
    static const CRuntimeClass kRuntimeClass;
    [[nodiscard]] const CRuntimeClass* GetRuntimeClass() const override { return &kRuntimeClass; }

    // Throws std::invalid_argument when the frame-implementation class cannot be made.
    CMDIFrameWndEx();

    [[nodiscard]] CFrameImpl* GetFrameImpl() const { return m_pFrameImpl.get(); }

    // Lays out the frame, then AdjustClientArea.
    void RecalcLayout(BOOL notify = TRUE) override;
    // Runs after each layout, when the MDI client has its place.
    virtual void AdjustClientArea();
};
