#include "ui/controls/drawing/CMemoryDC.h"

#include "platform/gdi/BitmapFunctions.h"
#include "platform/gdi/ScreenFormat.h"
#include "platform/mfc/core/CBitmap.h"

CMemoryDC::CMemoryDC(CDC* target, CBitmap* bitmap) : m_target(target), m_callerBitmap(bitmap)
{
    if (target->GetDeviceCaps(TECHNOLOGY) == DT_RASPRINTER) {
        // A printer page is drawn once and never flickers; it is far larger than any buffer
        // worth making.
        m_hDC = target->GetSafeHdc();
        return;
    }
    if (!CreateCompatibleDC(target))
        return;
    target->GetClipBox(&m_area);
    HBITMAP selected = nullptr;
    if (bitmap != nullptr) {
        selected = static_cast<HBITMAP>(*bitmap);
    } else {
        // Bottom-up, as a positive height makes it.
        const BITMAPINFO info = platform::DibInfo(m_area.Width(), m_area.Height(), 24);
        void* bits = nullptr;
        m_ownBitmap = platform::GdiHandle<HBITMAP>(
            CreateDIBSection(target->GetSafeHdc(), &info, DIB_RGB_COLORS, &bits, nullptr, 0));
        selected = m_ownBitmap.Get();
    }
    // Without a bitmap (an empty clip box, or no memory) nothing drawn could ever show.
    if (selected == nullptr) {
        DeleteDC();
        return;
    }
    m_previousBitmap = SelectObject(static_cast<HGDIOBJ>(selected));
    SetWindowOrg(m_area.left, m_area.top);
    m_isMemoryDC = true;
}

CMemoryDC::~CMemoryDC()
{
    if (!m_isMemoryDC) {
        // Shares the printer's handle, or holds none: the target keeps its context.
        if (m_target->GetSafeHdc() == m_hDC)
            m_hDC = nullptr;
        return;
    }
    if (m_copyToTarget)
        m_target->BitBlt(m_area.left, m_area.top, m_area.Width(), m_area.Height(), this, m_area.left, m_area.top,
                         SRCCOPY);
    SelectObject(m_previousBitmap);
    DeleteDC();
}
