#pragma once
// A frame whose client window is an MDI client (window class "MDICLIENT"). No MDI child
// windows exist in this program: the client holds one ordinary child, the working area, which
// the program places there itself.
#include "platform/mfc/frames/CFrameWnd.h"

class CMDIFrameWnd : public CFrameWnd {
public:
    static const CRuntimeClass kRuntimeClass;
    const CRuntimeClass* GetRuntimeClass() const override { return &kRuntimeClass; }

    // The MDI client; null before the frame's creation.
    HWND m_hWndMDIClient = nullptr;

protected:
    // Creates the MDI client as the frame's client window (AFX_IDW_PANE_FIRST).
    BOOL OnCreateClient(CREATESTRUCTW* create, CCreateContext* context) override;
};

// The class of MDI clients, registered once; answers its name, null when it cannot be.
LPCWSTR MdiClientClass();
