/*
 * Sets up an off-screen bitmap sized from m_rect, which both constructors settle before Create
 * runs, and blits it to the target on destruction if Create finished.
 */
#include "platform/mfc/core/CMemDC.h"

CMemDC::CMemDC(CDC& dc) : m_target(dc)
{
    dc.GetClipBox(&m_rect);
    Create();
}

CMemDC::CMemDC(CDC& dc, const CRect& rect) : m_target(dc), m_rect(rect)
{
    // A rectangle with swapped edges would otherwise count as empty and get no buffer.
    m_rect.NormalizeRect();
    Create();
}

void CMemDC::Create()
{
    if (m_rect.IsRectEmpty() || !m_memory.CreateCompatibleDC(&m_target))
        return;
    if (!m_bitmap.CreateCompatibleBitmap(&m_target, m_rect.Width(), m_rect.Height())) {
        m_memory.DeleteDC();
        return;
    }
    m_previousBitmap = m_memory.SelectObject(static_cast<HGDIOBJ>(m_bitmap));
    // The buffer's pixel (0, 0) is the box's top-left corner, so callers draw in the DC's own
    // logical coordinates.
    m_memory.SetWindowOrg(m_rect.left, m_rect.top);
    m_isMemDC = true;
}

CMemDC::~CMemDC()
{
    if (!m_isMemDC)
        return;
    m_target.BitBlt(m_rect.left, m_rect.top, m_rect.Width(), m_rect.Height(), &m_memory, m_rect.left, m_rect.top,
                    SRCCOPY);
    // A bitmap must leave the DC before it can be deleted.
    m_memory.SelectObject(m_previousBitmap);
    m_memory.DeleteDC();
}
