// Owner: paint. Neutral bodies of the memory-DC back-end until the paint path is built.
#include "views/CViewRenderer.h"

#include "platform/mfc/core/CMemDC.h"
#include "ui/controls/drawing/CMemoryDC.h"

CMemDCViewRenderer::CMemDCViewRenderer() = default;

CMemDCViewRenderer::~CMemDCViewRenderer()
{
    // Explicit resets fix the release order, m_doubleBuffer before m_backBuffer, whatever order
    // the members are declared in.
    m_doubleBuffer.reset();
    m_backBuffer.reset();
}

HRESULT CMemDCViewRenderer::BeginDraw(const RECT* clip, CDC** out)
{
    // Drawing starts in the window-DC base, and EndDraw ends it there, so the two stay paired.
    return CWndDCViewRenderer::BeginDraw(clip, out);
}

HRESULT CMemDCViewRenderer::BeginPaint(CDC** out, PAINTSTRUCT** outPaint)
{
    return CWndDCViewRenderer::BeginPaint(out, outPaint);
}

HRESULT CMemDCViewRenderer::BeginPaintPreserved(CDC**, PAINTSTRUCT**)
{
    // Fails without writing either out parameter; callers must check the result before using them.
    return E_FAIL;
}

HRESULT CMemDCViewRenderer::EndDraw()
{
    return CWndDCViewRenderer::EndDraw();
}

HRESULT CMemDCViewRenderer::GetDC(CDC** out)
{
    return CWndDCViewRenderer::GetDC(out);
}

HRESULT CMemDCViewRenderer::DiscardBuffers()
{
    return S_OK;
}
