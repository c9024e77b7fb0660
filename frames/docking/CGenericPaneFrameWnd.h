#pragma once
// The flat floating frame the viewer's panes float in: the class library's floating frame that
// is also the owner of a flat window's drop shadow, so that its shadows resize it like its
// borders. Its resize filter lets every border code through; frames of fixed-size panes narrow
// it. Made by name when a stored layout names it.
#include "platform/mfc/docking/CPaneFrameWnd.h"
#include "ui/dialogs/CFlatWindowShadowOwner.h"

class CGenericPaneFrameWnd : public CPaneFrameWnd, public CFlatWindowShadowOwner {
public:
    static const CRuntimeClass kRuntimeClass;
    const CRuntimeClass* GetRuntimeClass() const override { return &kRuntimeClass; }

    CGenericPaneFrameWnd();
    ~CGenericPaneFrameWnd() override;

    using CPaneFrameWnd::GetWindow;
    CWnd* GetWindow() override { return this; }
    // The border and shadow code `hitCode` as resizing takes it; 0 when it does not resize.
    UINT GetResizeHitCode(UINT hitCode) override { return hitCode; }
};
