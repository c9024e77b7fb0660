#pragma once
// One side of a flat window's drop shadow: a layered pop-up of the class "FlatWindowShadow"
// beside its owner, painted from the owner's mask. It never takes the activation: clicks on it
// activate the owner, and a press on it starts the owner's resizing loop.
#include "platform/base/Types.h"
#include "platform/mfc/core/CPoint.h"
#include "platform/mfc/core/CWnd.h"
#include "ui/dialogs/CFlatWindowShadowOwner.h"

class CFlatWindowShadowMask;

class CFlatWindowShadow : public CWnd {
public:
    static const CRuntimeClass kRuntimeClass;
    const CRuntimeClass* GetRuntimeClass() const override { return &kRuntimeClass; }
    QV_DECLARE_MESSAGE_MAP()

    // The constant opacity of the layered update; the mask carries the shadow's own.
    static constexpr BYTE kOpacity = 255;

    using Side = CFlatWindowShadowOwner::ShadowSide;

    CFlatWindowShadow(CFlatWindowShadowOwner& owner, Side side, const CFlatWindowShadowMask& mask);
    ~CFlatWindowShadow() override;

    // Makes the window, hidden and empty, owned as the owner's window asks.
    BOOL Create();

    Side GetSide() const { return m_side; }
    // The resize code of a client point (x, y) of this shadow: HTLEFT to HTBOTTOMRIGHT, or 0 when
    // the owner is not sizable.
    UINT GetResizeCode(CPoint point) const;
    // Composes the side from the mask at the window's present size and hands it to the window.
    void Paint();

    // The rectangle of `side` around the owner's screen rectangle `ownerRect` for shadow size s.
    static RECT GetPlacement(Side side, const RECT& ownerRect, int shadowSize);

protected:
    LRESULT OnNcHitTest(CPoint point);
    int OnMouseActivate(CWnd* topParent, UINT hitTest, UINT message);
    BOOL OnEraseBkgnd(HDC dc);
    BOOL OnNcActivate(BOOL active);
    BOOL OnSetCursor(CWnd* window, UINT hitTest, UINT message);
    void OnLButtonDown(UINT flags, CPoint point);
    // Double clicks and the other buttons' presses.
    LRESULT OnOtherPress(WPARAM wParam, LPARAM lParam);
    void OnSize(UINT type, int cx, int cy);
    void OnActivate(UINT state, CWnd* other, BOOL minimized);

private:
    // Activates the owner's window, which a click on its shadow stands for.
    void ActivateOwner() const;
    HWND OwnerWindow() const;

    CFlatWindowShadowOwner& m_owner;
    Side m_side;
    int m_shadowSize;
    const CFlatWindowShadowMask& m_mask;
};
