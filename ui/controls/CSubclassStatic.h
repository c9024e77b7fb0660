#pragma once
// The skin of text statics and group boxes, attached to any existing window of either kind:
// labels take the look's text colours and stand on the skinned surface; group boxes get a flat
// frame from the "GROUP_BOX" style with a gap for their caption. A group box is made owner-drawn
// when the subclass attaches, so that its own procedure never paints it again. Statics of the
// other types (icons, bitmaps, frames, rectangles, owner-drawn) keep their native drawing.
#include "platform/base/Types.h"
#include "platform/mfc/core/CRect.h"
#include "ui/controls/CSubclassWnd.h"

#include <string>

class CDC;

class CSubclassStatic : public CSubclassWnd {
public:
    static const CRuntimeClass kRuntimeClass;
    const CRuntimeClass* GetRuntimeClass() const override { return &kRuntimeClass; }

    // The static subclass of `window`, made (auto-deleting) when the window has none yet; null
    // when none can be made.
    static CSubclassStatic* Subclass(HWND window);

    // Decides, once, whether the window is a group box: a "Button" of type BS_GROUPBOX becomes
    // owner-drawn; any other window gets SS_NOPREFIX, so that ampersands show as written.
    bool Attach(HWND window) override;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

    bool IsGroupBox() const { return m_groupBox; }
    // Paints the group box into `dc` (client coordinates). Nothing when the window is no group
    // box.
    void PaintGroupBox(CDC& dc);

private:
    // Whether the subclass draws its window: a group box, or a static of a text type.
    bool IsActive() const;
    // Paints the window into `dc`, whose drawing is limited to the client area.
    void Paint(CDC& dc);
    void PaintStatic(CDC& dc);
    // Paints now through a DC of the window, without waiting for WM_PAINT, over `stale` filled
    // with the background first.
    void RepaintNow(const CRect& stale = CRect());
    // Paints into a DC of the window (BeginPaint's or GetDC's), limited to the client area.
    void PaintClipped(HDC window, const CRect& stale = CRect());
    // The gap the caption shown now cuts into the frame line of a visible group box; empty
    // without one.
    CRect CurrentCaptionGap() const;
    // The gap `caption` cuts into the frame line, measured in `dc` with the window's font: the
    // caption's box, one pixel wider on each side and below. Empty without a caption.
    CRect CaptionGap(CDC& dc, const std::wstring& caption) const;
    // Fills `gap` with the control's background.
    void FillGap(CDC& dc, const CRect& gap) const;
    LRESULT OnPaint(HDC given);

    bool m_groupBox = false;
};
