#pragma once
// The memory-DC back-end: draws into a retained 24-bit DIB section and copies it to the window,
// which also lets a loading view repaint from the retained picture.
#include "platform/mfc/core/CBitmap.h"
#include "platform/mfc/core/CRect.h"
#include "views/render/CWndDCViewRenderer.h"

#include <memory>

class CMemDC;
class CMemoryDC;

class CMemDCViewRenderer : public CWndDCViewRenderer {
public:
    CMemDCViewRenderer();
    ~CMemDCViewRenderer() override;

    HRESULT BeginDraw(const RECT* clip, CDC** out) override;
    HRESULT BeginPaint(CDC** out, PAINTSTRUCT** outPaint) override;
    HRESULT BeginPaintPreserved(CDC** out, PAINTSTRUCT** outPaint) override;
    HRESULT EndDraw() override;
    HRESULT GetDC(CDC** out) override;
    HRESULT DiscardBuffers() override;

    // The retained DIB section (null when none) and the client rectangle it was made for.
    HBITMAP GetDibSection() const { return static_cast<HBITMAP>(m_dibSection); }
    const CRect& GetLastRect() const { return m_lastRect; }

private:
    CBitmap m_dibSection;
    // Header size 40, the client size when the section was made, 1 plane, 24 bits, BI_RGB.
    BITMAPINFO m_bitmapInfo{};
    // Over the DIB section, kept between drawings: the retained picture.
    std::unique_ptr<CMemoryDC> m_backBuffer;
    // Exists only during a preserved paint.
    std::unique_ptr<CMemDC> m_doubleBuffer;
    CRect m_lastRect;
    // Makes the back-buffer DC over the DIB section, keeping the section while it still fits the
    // client area; E_FAIL without a drawing's DC or for an empty client area.
    [[nodiscard]] HRESULT MakeBackBuffer();
    // Lends a new back buffer over the drawing the window-DC side has just begun; ends that
    // drawing when none can be made.
    [[nodiscard]] HRESULT LendBackBuffer(CDC** out);
};
