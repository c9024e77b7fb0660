#pragma once
// The "ScrollBar" control's object: its range, page, position and arrows through the scroll-bar
// functions of SB_CTL. The parent's WM_HSCROLL and WM_VSCROLL about the bar are reflected to it
// (map entries of WM_REFLECT_BASE + WM_HSCROLL or WM_VSCROLL).
#include "platform/mfc/core/CWnd.h"

class CScrollBar : public CWnd {
public:
    static const CRuntimeClass kRuntimeClass;
    const CRuntimeClass* GetRuntimeClass() const override { return &kRuntimeClass; }

    // A child bar of `parent`; SBS_VERT in `style` makes it vertical.
    BOOL Create(DWORD style, const RECT& rect, CWnd* parent, UINT id);

    BOOL SetScrollInfo(SCROLLINFO* info, BOOL redraw = TRUE) { return CWnd::SetScrollInfo(SB_CTL, info, redraw); }
    BOOL GetScrollInfo(SCROLLINFO* info, UINT mask = SIF_ALL) const { return CWnd::GetScrollInfo(SB_CTL, info, mask); }
    int SetScrollPos(int position, BOOL redraw = TRUE) { return CWnd::SetScrollPos(SB_CTL, position, redraw); }
    int GetScrollPos() const { return CWnd::GetScrollPos(SB_CTL); }
    void SetScrollRange(int minimum, int maximum, BOOL redraw = TRUE)
    {
        CWnd::SetScrollRange(SB_CTL, minimum, maximum, redraw);
    }
    void GetScrollRange(int* minimum, int* maximum) const { CWnd::GetScrollRange(SB_CTL, minimum, maximum); }
    int GetScrollLimit() const { return CWnd::GetScrollLimit(SB_CTL); }
    BOOL EnableScrollBar(UINT arrows = ESB_ENABLE_BOTH) { return CWnd::EnableScrollBar(SB_CTL, arrows); }
    // Shows or hides the bar itself.
    void ShowScrollBar(BOOL show = TRUE) { CWnd::ShowScrollBar(SB_CTL, show); }
};
