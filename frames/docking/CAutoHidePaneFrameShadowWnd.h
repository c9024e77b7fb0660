#pragma once
// The soft drop shadow of an auto-hide strip: a layered tool window of the strip's size, offset
// by the shadow depth down and to the right (to the left when the strip lays out right to
// left), just below the strip in the stacking order. Its picture is a grey shadow whose opacity
// falls off towards its outer edges; it is made only on displays with more than 8 bits a pixel.
#include "platform/mfc/frames/CMiniFrameWnd.h"
#include "platform/mfc/looks/CMFCShadowRenderer.h"

class CAutoHidePaneFrameWnd;

class CAutoHidePaneFrameShadowWnd : public CMiniFrameWnd {
public:
    static const CRuntimeClass kRuntimeClass;
    const CRuntimeClass* GetRuntimeClass() const override { return &kRuntimeClass; }

    // The shadow's colour and its strength at the strip's edge and beyond its picture, in
    // percent of opacity.
    static constexpr COLORREF kBaseColor = RGB(90, 90, 90);
    static constexpr int kMinBrightness = 0;
    static constexpr int kMaxBrightness = 50;

    CAutoHidePaneFrameShadowWnd() = default;

    // The hidden shadow of `owner`, `depth` pixels deep; FALSE on displays of 8 bits a pixel or
    // less, for a depth the renderer does not take, or when the window cannot be made.
    BOOL Create(CAutoHidePaneFrameWnd* owner, int depth);
    // Follows the owner: its rectangle offset by the depth; shown (below the owner) when hidden.
    void Reposition();
    // The owner is going: the shadow no longer tells it when it goes itself.
    void ForgetOwner() { m_pOwner = nullptr; }

    int GetDepth() const { return m_nDepth; }
    bool IsRightToLeft() const { return m_bRightToLeft; }

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

private:
    // The picture of `size` with per-pixel alpha becomes the window's.
    void Publish(CSize size);

    CAutoHidePaneFrameWnd* m_pOwner = nullptr;
    int m_nDepth = 0;
    bool m_bRightToLeft = false;
    CMFCShadowRenderer m_renderer;
};
