#pragma once
// The window-DC back-end: draws straight into the window's own device context.
#include "platform/mfc/core/CDC.h"
#include "platform/mfc/core/CRect.h"
#include "views/render/CViewRenderer.h"

#include <atomic>
#include <mutex>

class CWndDCViewRenderer : public CViewRenderer {
public:
    CWndDCViewRenderer();
    ~CWndDCViewRenderer() override;

    HRESULT QueryInterface(REFIID iid, void** out) override;
    ULONG AddRef() override;
    ULONG Release() override;
    HRESULT Attach(HWND window) override;
    bool IsReady() override;
    HRESULT BeginDraw(const RECT* clip, CDC** out) override;
    HRESULT BeginPaint(CDC** out, PAINTSTRUCT** outPaint) override;
    HRESULT BeginPaintPreserved(CDC** out, PAINTSTRUCT** outPaint) override;
    HRESULT EndDraw() override;
    HRESULT GetDC(CDC** out) override;
    HRESULT ReleaseDC() override;
    HRESULT Reset(bool force) override;
    HRESULT DiscardBuffers() override;

    HWND GetWindow() const { return m_window; }

protected:
    // Taken by every drawing operation.
    std::recursive_mutex m_lock;
    std::atomic<LONG> m_references{1};
    HWND m_window = nullptr;
    // Set while the drawing was begun with BeginPaint (EndDraw calls EndPaint, not ReleaseDC).
    bool m_painting = false;
    PAINTSTRUCT m_paint{};
    // The update rectangle of a paint, the clip of a BeginDraw, or empty.
    CRect m_currentRect;
    // The HDC of the current drawing is attached to it; none between drawings.
    CDC m_dc;
};
