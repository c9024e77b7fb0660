#pragma once
// The frame implementation: the part of a frame window that draws and measures its frame. Each
// docking frame creates one from the replaceable frame-implementation class, so that the
// program can give every frame its own caption and borders. The frame hands it WM_NCCALCSIZE,
// WM_NCHITTEST, WM_NCMOUSEMOVE, WM_LBUTTONUP and WM_WINDOWPOSCHANGING; the operations here
// answer as the window manager would, unless the thread's visual manager draws the caption
// (IsOwnerDrawCaption): then the frame's border and caption are measured here, painted by the
// manager, and the close, maximise and minimise buttons are this object's caption buttons,
// tracked hot and pressed and turned into WM_SYSCOMMAND when released over the pressed one.
#include "platform/mfc/docking/CMFCCaptionButton.h"
#include "platform/mfc/core/CObject.h"
#include "platform/mfc/core/CPoint.h"
#include "platform/mfc/core/CRect.h"
#include "platform/mfc/core/CSize.h"

#include <memory>
#include <vector>

class CFrameWnd;
struct NCCALCSIZE_PARAMS;
struct WINDOWPOS;

class CFrameImpl : public CObject {
public:
    static const CRuntimeClass kRuntimeClass;
    const CRuntimeClass* GetRuntimeClass() const override { return &kRuntimeClass; }

    CFrameImpl();
    ~CFrameImpl() override;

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
    // The frame's WM_NCLBUTTONUP at a screen point: a click whose release the window system
    // delivered before the press was handled, and so before the frame held the mouse, ends the
    // tracking of the pressed button as a release in the client area would. TRUE when consumed.
    BOOL OnNcLButtonUp(CPoint point);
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

    // Whether the frame's caption is drawn by the visual manager: the manager says so and the
    // frame has a caption.
    BOOL IsOwnerDrawCaption() const;
    // The caption buttons, in the order made: close, maximise, minimise; none before UpdateCaption
    // ran with an owner-drawn caption. Their origins are relative to the window rectangle.
    std::vector<CMFCCaptionButton*> GetCaptionButtons() const;
    // The button with hit code `hit`; null when there is none.
    CMFCCaptionButton* FindCaptionButton(UINT hit) const;
    // The frame's WM_NCLBUTTONDOWN over `hit`: a press on a caption button starts its tracking
    // (the frame captures the mouse). TRUE when consumed here.
    BOOL OnNcLButtonDown(UINT hit, CPoint point);
    // The frame's WM_NCPAINT and WM_NCACTIVATE with an owner-drawn caption: handed to the manager;
    // FALSE when the default handling must run.
    BOOL OnNcPaint();
    BOOL OnNcActivate(BOOL active);
    // Gives the frame the manager's window region for its present size.
    void OnSetWindowRegion();

    // The frame resource the frame was loaded from; 0 before LoadFrame.
    UINT m_nIDDefaultResource = 0;

protected:
    // The caption button under `point` (window-relative); null over none or a hidden one.
    CMFCCaptionButton* CaptionButtonAt(CPoint point) const;
    // A screen point relative to the frame's window rectangle.
    CPoint WindowPointFromScreen(CPoint point) const;
    void RedrawCaption() const;
    // The release of the tracked button at a screen point: its command when the release lies
    // over it; the tracking ends either way.
    BOOL EndCaptionButtonClick(CPoint screen);

    std::vector<std::unique_ptr<CMFCCaptionButton>> m_lstCaptionSysButtons;
    UINT m_nHotSysButton = 0;   // HTNOWHERE: none
    UINT m_nHitSysButton = 0;   // the pressed button's hit code while it is tracked

    CFrameWnd* m_pFrame = nullptr;   // The frame owns this object.
};
