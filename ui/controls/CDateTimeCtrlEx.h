#pragma once
// The class library's date-time picker in the flat frame of the skinned edit: the
// "EDIT_EDGE_METRO" style (or its dark-look variant) in the states normal, hot, focused and
// disabled. A picker with a border gets the frame in its non-client area; one without a border
// gets it painted inside its client area, where the picker's own painting then leaves it alone.
// Clearing the picker's check box disables its up-down child and checking it enables it again;
// the parent still receives the change notification.
#include "platform/base/Types.h"
#include "platform/gdi/GdiHandle.h"
#include "platform/mfc/controls/CDateTimeCtrl.h"
#include "platform/mfc/core/CPoint.h"
#include "platform/mfc/core/CRect.h"

class CDateTimeCtrlEx : public CDateTimeCtrl {
public:
    static const CRuntimeClass kRuntimeClass;
    const CRuntimeClass* GetRuntimeClass() const override { return &kRuntimeClass; }
    QV_DECLARE_MESSAGE_MAP()

    // Frame colours without the style, by state (COLORREF); the rings inside the outline take
    // the window colour.
    static constexpr COLORREF kPlainDisabledFrame = 0xAFAFAF;
    static constexpr COLORREF kPlainFocusedFrame = 0xE7CFB5;
    static constexpr COLORREF kPlainHotFrame = 0xEDDAC5;
    static constexpr COLORREF kPlainNormalFrame = 0xE6DFDB;

    CDateTimeCtrlEx();
    ~CDateTimeCtrlEx() override;

    // The background the parent chooses for the picker through WM_CTLCOLORSTATIC (forStatic)
    // or WM_CTLCOLOREDIT: the colour of a solid brush, else white.
    virtual COLORREF GetBackgroundColor(HDC dc, BOOL forStatic);

    // Paints the frame of width `width` into `rect` of `dc` in the picker's present state.
    void DrawFrame(HDC dc, const CRect& rect, int width);

    // The style's state index the frame shows now: 0 normal, 1 hot, 2 focused, 3 disabled.
    int FrameState() const;
    bool IsHot() const { return m_hot; }
    bool IsFocused() const { return m_focused; }

protected:
    void PreSubclassWindow() override;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

    int OnCreate(CREATESTRUCTW* create);
    void OnMouseMove(UINT flags, CPoint point);
    void OnMouseLeave();
    void OnSetFocus(CWnd* previous);
    void OnKillFocus(CWnd* next);
    BOOL OnDateTimeChange(NMHDR* header, LRESULT* result);

private:
    // The frame of a bordered picker within `region` (screen coordinates; the value 1: the
    // whole window), then the rest of the non-client area by the default painting.
    LRESULT PaintNonClient(HRGN region);
    // The frame inside the client area of a picker without border, before its own painting.
    void PaintInnerFrame();
    // The client area and the frame repainted after a change of state.
    void RefreshLook();

    bool m_hot = false;
    bool m_focused = false;
    // What the default non-client painting got last (screen coordinates); null before.
    platform::GdiHandle<HRGN> m_innerRegion;
};
