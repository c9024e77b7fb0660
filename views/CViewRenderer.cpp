// Owner: paint. Neutral bodies of the window-DC back-end until the paint path is built.
#include "views/CViewRenderer.h"

CWndDCViewRenderer::CWndDCViewRenderer() = default;
CWndDCViewRenderer::~CWndDCViewRenderer() = default;

HRESULT CWndDCViewRenderer::QueryInterface(REFIID, void**)
{
    return E_NOINTERFACE;
}

ULONG CWndDCViewRenderer::AddRef()
{
    return static_cast<ULONG>(++m_references);
}

ULONG CWndDCViewRenderer::Release()
{
    const LONG left = --m_references;
    if (left == 0)
        delete this;
    return static_cast<ULONG>(left);
}

HRESULT CWndDCViewRenderer::Attach(HWND window)
{
    if (m_window != nullptr)
        return E_FAIL;
    m_window = window;
    return S_OK;
}

bool CWndDCViewRenderer::IsReady()
{
    return m_window != nullptr;
}

HRESULT CWndDCViewRenderer::BeginDraw(const RECT*, CDC**)
{
    return E_NOTIMPL;
}

HRESULT CWndDCViewRenderer::BeginPaint(CDC**, PAINTSTRUCT**)
{
    return E_NOTIMPL;
}

HRESULT CWndDCViewRenderer::BeginPaintPreserved(CDC**, PAINTSTRUCT**)
{
    return E_NOTIMPL;
}

HRESULT CWndDCViewRenderer::EndDraw()
{
    return E_FAIL;
}

HRESULT CWndDCViewRenderer::GetDC(CDC** out)
{
    return out == nullptr ? E_POINTER : E_FAIL;
}

HRESULT CWndDCViewRenderer::ReleaseDC()
{
    return S_OK;
}

HRESULT CWndDCViewRenderer::Reset(bool)
{
    return S_OK;
}

HRESULT CWndDCViewRenderer::DiscardBuffers()
{
    return S_OK;
}
