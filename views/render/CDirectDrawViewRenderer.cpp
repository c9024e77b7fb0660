/*
 * Puts a second DC between the view and the window DC for the length of a drawing. A begin call
 * lets the base class attach the window's HDC to m_dc, then goes through LendDrawDC to GetDC,
 * which builds the drawing DC over m_dc. EndDraw unwinds in reverse order. The base's recursive
 * lock lets these methods call one another while holding it.
 */
#include "views/render/CDirectDrawViewRenderer.h"

#include "views/render/CDirectDrawDC.h"

CDirectDrawViewRenderer::CDirectDrawViewRenderer() = default;

CDirectDrawViewRenderer::~CDirectDrawViewRenderer()
{
    std::lock_guard lock(m_lock);
    m_drawDC.reset();
    // A renderer released in the middle of a drawing gives the window its DC back.
    if (m_dc.GetSafeHdc() != nullptr)
        CWndDCViewRenderer::EndDraw();
}

HRESULT CDirectDrawViewRenderer::LendDrawDC(CDC** out)
{
    CDC* dc = nullptr;
    if (const HRESULT lent = GetDC(&dc); FAILED(lent)) {
        CWndDCViewRenderer::EndDraw();
        return lent;
    }
    if (out != nullptr)
        *out = dc;
    return S_OK;
}

HRESULT CDirectDrawViewRenderer::BeginDraw(const RECT* clip, CDC** out)
{
    std::lock_guard lock(m_lock);
    if (m_drawDC != nullptr)
        return E_FAIL;
    // Null keeps the window DC from the caller, who gets the drawing DC from LendDrawDC.
    if (const HRESULT begun = CWndDCViewRenderer::BeginDraw(clip, nullptr); FAILED(begun))
        return begun;
    return LendDrawDC(out);
}

HRESULT CDirectDrawViewRenderer::BeginPaint(CDC** out, PAINTSTRUCT** outPaint)
{
    std::lock_guard lock(m_lock);
    if (m_drawDC != nullptr)
        return E_FAIL;
    PAINTSTRUCT* paint = nullptr;
    if (const HRESULT begun = CWndDCViewRenderer::BeginPaint(nullptr, &paint); FAILED(begun))
        return begun;
    const HRESULT lent = LendDrawDC(out);
    // After a failure LendDrawDC has already ended the paint, so no paint data is handed out.
    if (SUCCEEDED(lent) && outPaint != nullptr)
        *outPaint = paint;
    return lent;
}

HRESULT CDirectDrawViewRenderer::EndDraw()
{
    std::lock_guard lock(m_lock);
    // The picture is copied into m_dc here, so this must precede the base call that detaches the
    // HDC.
    m_drawDC.reset();
    return CWndDCViewRenderer::EndDraw();
}

std::unique_ptr<CDirectDrawDC> CDirectDrawViewRenderer::CreateDrawDC()
{
    return std::make_unique<CDirectDrawDC>(&m_dc, m_window);
}

HRESULT CDirectDrawViewRenderer::GetDC(CDC** out)
{
    if (out == nullptr)
        return E_POINTER;
    std::lock_guard lock(m_lock);
    if (m_drawDC != nullptr) {
        *out = m_drawDC.get();
        return S_OK;
    }
    if (m_dc.GetSafeHdc() == nullptr)
        return E_FAIL;
    std::unique_ptr<CDirectDrawDC> made = CreateDrawDC();
    // m_drawDC stays null on this path, so a later GetDC in the same drawing tries again.
    if (made->GetSafeHdc() == nullptr) {
        *out = &m_dc;
        return S_OK;
    }
    m_drawDC = std::move(made);
    *out = m_drawDC.get();
    return S_OK;
}
