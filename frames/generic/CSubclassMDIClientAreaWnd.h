#pragma once
// The subclasser of a frame's MDI client, one per client window and deleted with it. The
// client never keeps the focus (it hands it to the frame's active view inside it), never
// scrolls, passes horizontal wheels to the working area and, when its client edge is set
// again, draws that edge in shades of the button face.
#include "platform/base/Types.h"
#include "platform/gdi/GdiHandle.h"
#include "ui/controls/CSubclassWnd.h"

class CGenericFrameWnd;

class CSubclassMDIClientAreaWnd : public CSubclassWnd {
public:
    static const CRuntimeClass kRuntimeClass;
    const CRuntimeClass* GetRuntimeClass() const override { return &kRuntimeClass; }

    CSubclassMDIClientAreaWnd() = default;

    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

    // The luma factors of the edge's two shades.
    static constexpr double kDarkShade = 0.8;
    static constexpr double kLightShade = 1.25;

private:
    // The frame whose client this is; null for a client of another kind of frame.
    CGenericFrameWnd* GetFrame() const;
    void OnSetFocus();
    LRESULT OnNcPaint(WPARAM wParam, LPARAM lParam);

    // The region the default painting got last, the window inside the edge (screen
    // coordinates); replaced on each WM_NCPAINT.
    platform::GdiHandle<HRGN> m_edgeRegion;
};
