// Owner: paint. Neutral bodies of the paint path until it is built: no renderer is made, and a
// paint only validates the window.
#include "views/CBaseView.h"

#include "platform/mfc/core/CPaintDC.h"
#include "views/CViewRenderer.h"

CViewRenderer* CBaseView::ChooseRenderer(bool)
{
    return m_renderer;
}

void CBaseView::ReleaseRenderer()
{
    if (m_renderer != nullptr)
        m_renderer->Release();
    m_renderer = nullptr;
    m_rendererKind = views::kRendererNone;
}

void CBaseView::DiscardRendererBuffers()
{
    if (m_renderer != nullptr)
        m_renderer->DiscardBuffers();
}

void CBaseView::OnPaint()
{
    const CPaintDC validate(this);
}

HRESULT CBaseView::DrawContent(CDC*, int)
{
    return S_OK;
}

void CBaseView::DrawStateImage(CDC*, int, const CRect&) {}

bool CBaseView::CanPreserveContent()
{
    return false;
}

void CBaseView::OnAfterPaint(bool, bool) {}

bool CBaseView::PaintMagnifier(CDC*, CMagnifierInfo*)
{
    return false;
}

void CBaseView::OnPaintReserved() {}

void CBaseView::SetBackgroundMode(int mode)
{
    m_backgroundMode = mode;
}

COLORREF CBaseView::GetBackgroundColor()
{
    return 0;
}
