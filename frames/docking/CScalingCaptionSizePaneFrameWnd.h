#pragma once
// The fixed-size floating frame with a caption whose text is drawn in the bold interface font
// scaled to the caption's height. No pane chooses it; a stored layout that names it makes it
// again by name.
#include "frames/docking/CFixedSizePaneFrameWnd.h"

#include <string>

class CScalingCaptionSizePaneFrameWnd : public CFixedSizePaneFrameWnd {
public:
    static const CRuntimeClass kRuntimeClass;
    const CRuntimeClass* GetRuntimeClass() const override { return &kRuntimeClass; }

    CScalingCaptionSizePaneFrameWnd();
    ~CScalingCaptionSizePaneFrameWnd() override;

    // Registers a window class with double clicks and the arrow cursor and creates under it.
    BOOL PreCreateWindow(CREATESTRUCTW& create) override;
    const std::wstring& GetWindowClassName() const { return m_className; }

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

private:
    // The border, the caption with its scaled text and the buttons; nothing while the docking
    // manager's updates are locked.
    void PaintScaledCaption();
    void PaintScaledCaptionInto(CDC& dc);

    std::wstring m_className;
};
