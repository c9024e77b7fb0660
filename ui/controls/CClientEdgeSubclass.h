#pragma once
// The flat border of a scrolling control with a client edge (list box, drag list box, tree) that
// is not inside a wrapper: a one-pixel frame and inner rings in the window colour in place of the
// sunken edge, painted into the non-client area; the default non-client painting then draws the
// control's own scroll bars inside the border. Every other message goes down the chain.
#include "platform/base/Types.h"
#include "platform/gdi/GdiHandle.h"
#include "ui/controls/CSubclassWnd.h"

class CClientEdgeSubclass : public CSubclassWnd {
public:
    static const CRuntimeClass kRuntimeClass;
    const CRuntimeClass* GetRuntimeClass() const override { return &kRuntimeClass; }

    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

private:
    // What the default non-client painting got last (screen coordinates); null before.
    platform::GdiHandle<HRGN> m_borderRegion;
};
