#pragma once
// The flat frame of the class library's frame windows: the implementation object every frame
// makes once the program has set it as the frame-implementation class. With flat windows on it
// measures a thin border of the flat border size and a caption of the flat height, lays out
// the caption buttons from the right, widens the top band that resizes, keeps a maximised frame
// on its monitor's work area and casts the drop shadow; its shadows resize the frame through
// the shadow owner's loop.
#include "platform/mfc/frames/CFrameImpl.h"
#include "ui/dialogs/CFlatWindowShadowOwner.h"

class CFlatFrameImpl : public CFrameImpl, public CFlatWindowShadowOwner {
public:
    static const CRuntimeClass kRuntimeClass;
    const CRuntimeClass* GetRuntimeClass() const override { return &kRuntimeClass; }

    CFlatFrameImpl();
    ~CFlatFrameImpl() override;

    void OnChangeVisualManager() override;
    LRESULT OnNcCalcSize(BOOL calcValidRects, NCCALCSIZE_PARAMS* params) override;
    void UpdateCaption() override;
    UINT OnNcHitTest(CPoint point) override;
    BOOL OnLButtonUp(CPoint point) override;
    BOOL OnMouseMove(CPoint point) override;
    void UpdateShadows(BOOL reposition = TRUE) override;
    void StopCaptionButtonsTracking() override;
    void OnWindowPosChanging(WINDOWPOS* position) override;
    CSize GetFrameSize() const override;
    int GetCaptionHeight() const override;
    CRect GetWindowRectFromSize(CSize size) const override;
    CSize GetCaptionButtonSize() const override;

    // The frame window.
    CWnd* GetWindow() override;

private:
    bool IsFrameZoomed() const;
};
