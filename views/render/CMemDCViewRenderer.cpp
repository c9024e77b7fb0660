#include "views/render/CMemDCViewRenderer.h"

#include "platform/gdi/BitmapFunctions.h"
#include "platform/mfc/core/CMemDC.h"
#include "platform/window/WindowGeometry.h"
#include "ui/controls/drawing/CMemoryDC.h"

namespace {

// A section no smaller than the client area and larger by at most a quarter on each side is kept,
// so that resizing a view does not make a new one at every step.
bool SectionFits(const BITMAPINFOHEADER& section, const CRect& client)
{
    const LONG width = client.Width();
    const LONG height = client.Height();
    return section.biWidth >= width && section.biHeight >= height && section.biWidth <= width * 5 / 4 &&
           section.biHeight <= height * 5 / 4;
}

BITMAPINFO SectionHeader(LONG width, LONG height)
{
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    info.bmiHeader.biWidth = width;
    info.bmiHeader.biHeight = height;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 24;
    info.bmiHeader.biCompression = BI_RGB;
    return info;
}

// The DC's clip box copied between two DCs at the same logical coordinates.
void CopyClipBox(CDC& target, CDC& source)
{
    CRect box;
    source.GetClipBox(&box);
    target.BitBlt(box.left, box.top, box.Width(), box.Height(), &source, box.left, box.top, SRCCOPY);
}

}

CMemDCViewRenderer::CMemDCViewRenderer() = default;

CMemDCViewRenderer::~CMemDCViewRenderer()
{
    std::lock_guard lock(m_lock);
    m_doubleBuffer.reset();
    m_backBuffer.reset();
    // A renderer released in the middle of a drawing gives the window its DC back.
    if (m_dc.GetSafeHdc() != nullptr)
        CWndDCViewRenderer::EndDraw();
}

HRESULT CMemDCViewRenderer::MakeBackBuffer()
{
    CRect client;
    if (m_window == nullptr || m_dc.GetSafeHdc() == nullptr || !::GetClientRect(m_window, &client))
        return E_FAIL;
    // The old buffer gives the section back before it is kept or replaced.
    m_backBuffer.reset();
    if (client.IsRectEmpty()) {
        // Nothing of an empty client area shows; no section is made for it.
        m_lastRect = CRect();
        return E_FAIL;
    }
    if (m_dibSection.GetSafeHandle() == nullptr || !SectionFits(m_bitmapInfo.bmiHeader, client)) {
        m_dibSection.DeleteObject();
        const BITMAPINFO info = SectionHeader(client.Width(), client.Height());
        void* bits = nullptr;
        HBITMAP section = ::CreateDIBSection(m_dc.GetSafeHdc(), &info, DIB_RGB_COLORS, &bits, nullptr, 0);
        if (section == nullptr) {
            m_lastRect = CRect();
            return E_FAIL;
        }
        m_dibSection.Attach(section);
        m_bitmapInfo = info;
    }
    m_lastRect = client;
    auto backBuffer = std::make_unique<CMemoryDC>(&m_dc, &m_dibSection);
    if (!backBuffer->IsMemoryDC()) {
        m_lastRect = CRect();
        return E_FAIL;
    }
    // EndDraw copies the picture to the window; the buffer itself never does, so that it can be
    // dropped at any time without drawing over the window.
    backBuffer->m_copyToTarget = false;
    m_backBuffer = std::move(backBuffer);
    return S_OK;
}

HRESULT CMemDCViewRenderer::GetDC(CDC** out)
{
    if (out == nullptr)
        return E_POINTER;
    std::lock_guard lock(m_lock);
    if (m_backBuffer == nullptr) {
        if (const HRESULT made = MakeBackBuffer(); FAILED(made))
            return made;
    }
    *out = m_backBuffer.get();
    return S_OK;
}

HRESULT CMemDCViewRenderer::LendBackBuffer(CDC** out)
{
    m_doubleBuffer.reset();
    m_backBuffer.reset();
    CDC* dc = nullptr;
    if (const HRESULT made = GetDC(&dc); FAILED(made)) {
        EndDraw();
        return made;
    }
    if (out != nullptr)
        *out = dc;
    return S_OK;
}

HRESULT CMemDCViewRenderer::BeginDraw(const RECT* clip, CDC** out)
{
    std::lock_guard lock(m_lock);
    if (const HRESULT begun = CWndDCViewRenderer::BeginDraw(clip, nullptr); FAILED(begun))
        return begun;
    return LendBackBuffer(out);
}

HRESULT CMemDCViewRenderer::BeginPaint(CDC** out, PAINTSTRUCT** outPaint)
{
    std::lock_guard lock(m_lock);
    PAINTSTRUCT* paint = nullptr;
    if (const HRESULT begun = CWndDCViewRenderer::BeginPaint(nullptr, &paint); FAILED(begun))
        return begun;
    const HRESULT lent = LendBackBuffer(out);
    if (SUCCEEDED(lent) && outPaint != nullptr)
        *outPaint = paint;
    return lent;
}

HRESULT CMemDCViewRenderer::BeginPaintPreserved(CDC** out, PAINTSTRUCT** outPaint)
{
    std::lock_guard lock(m_lock);
    CRect client;
    if (m_backBuffer == nullptr || m_lastRect.IsRectEmpty() || m_doubleBuffer != nullptr || m_window == nullptr ||
        !::GetClientRect(m_window, &client))
        return E_FAIL;
    const LONG widthChange = client.Width() - m_lastRect.Width();
    const LONG heightChange = client.Height() - m_lastRect.Height();
    if (widthChange < -1 || widthChange > 1 || heightChange < -1 || heightChange > 1)
        return E_FAIL;
    // The buffer holds what its paint's update region covered: after a paint of part of the
    // window the rest of it is not in the picture, and only a full paint can show it.
    CRect retained;
    m_backBuffer->GetClipBox(&retained);
    CRect covered;
    covered.IntersectRect(&retained, &m_lastRect);
    if (covered != m_lastRect)
        return E_FAIL;
    PAINTSTRUCT* paint = nullptr;
    if (const HRESULT begun = CWndDCViewRenderer::BeginPaint(nullptr, &paint); FAILED(begun))
        return begun;
    m_doubleBuffer = std::make_unique<CMemDC>(m_dc);
    CDC& target = m_doubleBuffer->GetDC();
    CopyClipBox(target, *m_backBuffer);
    if (out != nullptr)
        *out = &target;
    if (outPaint != nullptr)
        *outPaint = paint;
    return S_OK;
}

HRESULT CMemDCViewRenderer::EndDraw()
{
    std::lock_guard lock(m_lock);
    if (m_doubleBuffer != nullptr)
        m_doubleBuffer.reset(); // copies itself to the window
    else if (m_backBuffer != nullptr && m_dc.GetSafeHdc() != nullptr)
        CopyClipBox(m_dc, *m_backBuffer);
    return CWndDCViewRenderer::EndDraw();
}

HRESULT CMemDCViewRenderer::DiscardBuffers()
{
    std::lock_guard lock(m_lock);
    m_doubleBuffer.reset();
    m_backBuffer.reset();
    return S_OK;
}
