#pragma once
// The frame implementation: the part of a frame window that draws and measures its frame. Each
// feature-pack frame creates one from the replaceable frame-implementation class, so that the
// program can give every frame its own caption and borders. The frame hands it WM_NCCALCSIZE,
// WM_NCHITTEST, WM_NCMOUSEMOVE, WM_LBUTTONUP and WM_WINDOWPOSCHANGING; the operations here
// answer as the window manager would.
#include "platform/mfc/CObject.h"
#include "platform/mfc/CPoint.h"
#include "platform/mfc/CRect.h"
#include "platform/mfc/CSize.h"

class CFrameWnd;
struct NCCALCSIZE_PARAMS;
struct WINDOWPOS;

class CFrameImpl : public CObject {
public:
    static const CRuntimeClass kRuntimeClass;
    [[nodiscard]] const CRuntimeClass* GetRuntimeClass() const override { return &kRuntimeClass; }

    CFrameImpl() = default;

    // The frame this object serves; set by the frame before its window exists.
    void SetFrame(CFrameWnd* frame) { m_pFrame = frame; }
    CFrameWnd* GetFrame() const { return m_pFrame; }

    virtual void OnChangeVisualManager();
    // The WM_NCCALCSIZE answer: `params` carries the window rectangle and receives the client
    // rectangle.
    virtual LRESULT OnNcCalcSize(BOOL calcValidRects, NCCALCSIZE_PARAMS* params);
    virtual void UpdateCaption();
    // The hit code of a screen point.
    virtual UINT OnNcHitTest(CPoint point);
    // TRUE when the release was consumed here.
    virtual BOOL OnLButtonUp(CPoint point);
    // A non-client mouse move; TRUE when consumed here.
    virtual BOOL OnMouseMove(CPoint point);
    virtual void UpdateShadows(BOOL reposition = TRUE);
    virtual void StopCaptionButtonsTracking();
    // May change the proposed position before the window manager applies it.
    virtual void OnWindowPosChanging(WINDOWPOS* position);
    virtual CSize GetFrameSize() const;
    virtual int GetCaptionHeight() const;
    virtual CRect GetWindowRectFromSize(CSize size) const;
    virtual CSize GetCaptionButtonSize() const;

    // The frame resource the frame was loaded from; 0 before LoadFrame.
    UINT m_nIDDefaultResource = 0;

protected:
    CFrameWnd* m_pFrame = nullptr;   // The frame owns this object.
};
