#pragma once
// The floating frame of the panes whose size their content fixes: a fixed-width pane keeps its
// width (no left or right border, corners size only vertically), a fixed-width pane dialog keeps
// its whole size (no sizing border at all). The borders it takes away answer HTBORDER, so the
// cursor shows no resize arrow there, and its drop shadows follow the same rule.
#include "frames/docking/CGenericPaneFrameWnd.h"

class CFixedSizePaneFrameWnd : public CGenericPaneFrameWnd {
public:
    static const CRuntimeClass kRuntimeClass;
    const CRuntimeClass* GetRuntimeClass() const override { return &kRuntimeClass; }

    CFixedSizePaneFrameWnd();
    ~CFixedSizePaneFrameWnd() override;

    // The base's answer with its sizing codes filtered; a removed code is HTBORDER.
    LRESULT HitTest(CPoint screenPoint, BOOL detectCaption) const override;
    UINT GetResizeHitCode(UINT hitCode) override;

    // `hitCode` as a frame holding `pane` lets it size: the code itself, the edge a corner keeps
    // or 0 when the code is removed. Codes outside HTLEFT to HTBOTTOMRIGHT always pass.
    static UINT FilterResizeCode(const CBasePane* pane, UINT hitCode);

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
};
