#pragma once
// The part of a flat window that owns its drop shadow and runs its resizing loop: the shadow's
// four layered windows and their shared mask, and the loop that moves the window's edges while
// the mouse is held on a border or on a shadow. The flat windows and the flat frame
// implementation derive from it; the shadows call back into it to resize their owner.
#include "platform/base/Types.h"
#include "platform/mfc/core/CPoint.h"
#include "platform/mfc/core/CRect.h"

#include <array>
#include <memory>

class CWnd;
class CFlatWindowShadow;
class CFlatWindowShadowMask;

class CFlatWindowShadowOwner {
public:
    enum class ShadowSide { Left = 0, Top = 1, Right = 2, Bottom = 3 };

    CFlatWindowShadowOwner();
    CFlatWindowShadowOwner(const CFlatWindowShadowOwner&) = delete;
    CFlatWindowShadowOwner& operator=(const CFlatWindowShadowOwner&) = delete;
    // Destroys the shadow windows that still exist.
    virtual ~CFlatWindowShadowOwner();

    // The window the frame belongs to; null before it exists.
    virtual CWnd* GetWindow() = 0;
    // Whether the window may be resized by its borders and shadows: WS_THICKFRAME.
    virtual bool IsSizable();
    // Starts the resizing loop for `hitCode` (HTLEFT 10 to HTBOTTOMRIGHT 17) at the screen point
    // `point`: the window captures the mouse. Any other code is ignored.
    virtual void BeginResize(UINT hitCode, CPoint point);
    // Moves the edges of the tracked code to follow the screen point `point`, within the sizes
    // WM_GETMINMAXINFO answers. True whenever the loop runs: the mouse move is consumed.
    virtual bool TrackResize(CPoint point);
    // Moves and sizes the window (screen coordinates, or the parent's for a child) without
    // changing its z-order or activation.
    virtual void MoveWindowTo(const CRect& rect);
    // Ends the loop and releases the capture; false when no loop ran.
    virtual bool EndResize();
    virtual bool CancelResize();
    // `hitCode` when the window is sizable, else 0.
    virtual UINT GetResizeHitCode(UINT hitCode);

    // `ownerRect` is the window's visible rectangle on the screen. The first call makes the mask
    // and the four shadow windows; every call places them around `ownerRect` and shows (without
    // activation) or hides each whose visibility differs.
    void ShowShadows(bool show, const RECT& ownerRect);
    // Only places the shadows that exist (the window moved).
    void PlaceShadows(const RECT& ownerRect);
    // Destroys the four shadow windows; the objects and the mask stay for the next show.
    void DestroyShadows();

    bool IsResizing() const { return m_resizeTracking; }
    UINT GetResizeTrackedCode() const { return m_resizeHitCode; }
    // The shadow of `side`; null before the first show.
    CFlatWindowShadow* GetShadow(ShadowSide side) const;
    const CFlatWindowShadowMask* GetShadowMask() const { return m_shadowMask.get(); }

protected:
    UINT m_resizeHitCode = 0;  // HTLEFT to HTBOTTOMRIGHT while the loop runs
    CPoint m_resizeStartPoint; // screen point of the press
    CRect m_resizeStartRect;   // window rectangle at the press
    bool m_resizeTracking = false;

private:
    void CreateShadows();

    std::unique_ptr<CFlatWindowShadowMask> m_shadowMask;
    std::array<std::unique_ptr<CFlatWindowShadow>, 4> m_shadows;
};
