/*
 * Lends a view its window's own DC for one drawing at a time and keeps the renderer's reference
 * count. Attach binds the window once; BeginDraw or BeginPaint then attaches an HDC to m_dc, and
 * EndDraw gives it back. A handle in m_dc marks a drawing as open, so a second begin fails until
 * EndDraw. The lock is recursive because derived back-ends hold it while calling these methods.
 */
#include "views/render/CWndDCViewRenderer.h"

#include "platform/gdi/DeviceContextFunctions.h"

#include <cstring>

CWndDCViewRenderer::CWndDCViewRenderer() = default;

// Derived parts are already destroyed here, so EndDraw resolves to this class's version.
CWndDCViewRenderer::~CWndDCViewRenderer()
{
    // A renderer released in the middle of a drawing gives the window its DC back, so that the
    // window's next drawing is not refused.
    if (m_dc.GetSafeHdc() != nullptr)
        EndDraw();
}

HRESULT CWndDCViewRenderer::QueryInterface(REFIID iid, void** out)
{
    if (out == nullptr)
        return E_POINTER;
    *out = nullptr;
    if (std::memcmp(&iid, &IID_IUnknown, sizeof(GUID)) != 0)
        return E_NOINTERFACE;
    *out = static_cast<CViewRenderer*>(this);
    AddRef();
    return S_OK;
}

ULONG CWndDCViewRenderer::AddRef()
{
    return static_cast<ULONG>(++m_references);
}

ULONG CWndDCViewRenderer::Release()
{
    // Kept in a local because the member is gone after the delete: a count of 1 drops to 0 and
    // deletes, 2 drops to 1 and returns 1.
    const LONG count = --m_references;
    if (count == 0)
        delete this;
    return static_cast<ULONG>(count);
}

HRESULT CWndDCViewRenderer::Attach(HWND window)
{
    std::lock_guard lock(m_lock);
    // No window, nothing to draw for: the view's choice moves on rather than keep a renderer
    // that is never ready.
    if (window == nullptr || m_window != nullptr)
        return E_FAIL;
    m_window = window;
    return S_OK;
}

bool CWndDCViewRenderer::IsReady()
{
    std::lock_guard lock(m_lock);
    return m_window != nullptr;
}

HRESULT CWndDCViewRenderer::BeginDraw(const RECT* clip, CDC** out)
{
    std::lock_guard lock(m_lock);
    if (m_window == nullptr || m_dc.GetSafeHdc() != nullptr)
        return E_FAIL;
    HDC dc = ::GetDC(m_window);
    if (dc == nullptr)
        return E_FAIL;
    m_dc.Attach(dc);
    if (clip != nullptr) {
        m_currentRect = *clip;
        m_dc.IntersectClipRect(clip);
    } else {
        // An empty rectangle here means that no clip was given, not that nothing can be drawn.
        m_currentRect = RECT{};
    }
    if (out != nullptr)
        *out = &m_dc;
    return S_OK;
}

HRESULT CWndDCViewRenderer::BeginPaint(CDC** out, PAINTSTRUCT** outPaint)
{
    std::lock_guard lock(m_lock);
    if (m_window == nullptr || m_dc.GetSafeHdc() != nullptr)
        return E_FAIL;
    m_paint = PAINTSTRUCT{};
    HDC dc = ::BeginPaint(m_window, &m_paint);
    if (dc == nullptr)
        return E_FAIL;
    // Set only after ::BeginPaint has succeeded, so a failed paint cannot make a later EndDraw
    // call EndPaint.
    m_painting = true;
    m_dc.Attach(dc);
    m_currentRect = m_paint.rcPaint;
    if (out != nullptr)
        *out = &m_dc;
    if (outPaint != nullptr)
        *outPaint = &m_paint;
    return S_OK;
}

HRESULT CWndDCViewRenderer::BeginPaintPreserved(CDC**, PAINTSTRUCT**)
{
    return E_NOTIMPL;
}

HRESULT CWndDCViewRenderer::EndDraw()
{
    std::lock_guard lock(m_lock);
    if (m_window == nullptr || m_dc.GetSafeHdc() == nullptr)
        return E_FAIL;
    // EndPaint itself releases the HDC from ::BeginPaint; one from ::GetDC needs ReleaseDC.
    if (m_painting) {
        ::EndPaint(m_window, &m_paint);
        m_painting = false;
    } else {
        ::ReleaseDC(m_window, m_dc.GetSafeHdc());
    }
    m_dc.Detach();
    m_currentRect = RECT{};
    return S_OK;
}

HRESULT CWndDCViewRenderer::GetDC(CDC** out)
{
    if (out == nullptr)
        return E_POINTER;
    std::lock_guard lock(m_lock);
    if (m_dc.GetSafeHdc() == nullptr)
        return E_FAIL;
    *out = &m_dc;
    return S_OK;
}

HRESULT CWndDCViewRenderer::ReleaseDC()
{
    // The HDC stays attached until EndDraw, so a caller may ask GetDC for it again.
    return S_OK;
}

HRESULT CWndDCViewRenderer::Reset(bool)
{
    return S_OK;
}

HRESULT CWndDCViewRenderer::DiscardBuffers()
{
    // No picture is retained between drawings, so there is nothing to drop.
    return S_OK;
}
