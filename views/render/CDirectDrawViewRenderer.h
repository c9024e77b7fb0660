#pragma once
// The DirectDraw back-end of a view: the window-DC back-end whose drawing DC is a CDirectDrawDC,
// made at the first GetDC of a draw and destroyed (which shows the picture) when the draw ends,
// so that a view's many drawing steps never appear half done.
#include "views/render/CWndDCViewRenderer.h"

#include <memory>

class CDirectDrawDC;

class CDirectDrawViewRenderer : public CWndDCViewRenderer {
public:
    CDirectDrawViewRenderer();
    ~CDirectDrawViewRenderer() override;

    // E_FAIL while a drawing DC is active; the failure of GetDC ends the window-DC draw again.
    HRESULT BeginDraw(const RECT* clip, CDC** out) override;
    HRESULT BeginPaint(CDC** out, PAINTSTRUCT** outPaint) override;
    // Destroys the drawing DC, which puts its picture on the window, then ends the window-DC draw.
    HRESULT EndDraw() override;
    // The active drawing DC, made on the first request of a draw; the window DC itself when the
    // drawing DC got no handle.
    HRESULT GetDC(CDC** out) override;

private:
    // Lends the drawing DC over the drawing the window-DC side has just begun; ends that drawing
    // when none can be lent.
    [[nodiscard]] HRESULT LendDrawDC(CDC** out);
    // A drawing DC over the window DC of the current draw.
    std::unique_ptr<CDirectDrawDC> CreateDrawDC();

    // Guarded by the window-DC back-end's lock.
    std::unique_ptr<CDirectDrawDC> m_drawDC;
};
