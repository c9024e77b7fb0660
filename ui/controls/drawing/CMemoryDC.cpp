#include "ui/controls/drawing/CMemoryDC.h"

#include "platform/gdi/BitmapFunctions.h"
#include "platform/gdi/ScreenFormat.h"
#include "platform/mfc/core/CBitmap.h"

#include <cstddef>
#include <cstring>

namespace {

// Larger boxes are rare (a whole window drawn at once) and not worth keeping between paints.
constexpr std::size_t kLargestSpareBytes = std::size_t{1} << 20;

std::size_t SectionBytes(int width, int height)
{
    // 24-bit rows are padded to whole 32-bit words.
    const std::size_t stride = (static_cast<std::size_t>(width) * 3 + 3) & ~std::size_t{3};
    return stride * static_cast<std::size_t>(height);
}

// The section of the last memory DC this thread closed. A list paints each row through its own
// memory DC, all of one size; clearing a kept section costs a small part of making one.
struct SpareSection {
    platform::GdiHandle<HBITMAP> bitmap;
    void* bits = nullptr;
    int width = 0;
    int height = 0;
};

thread_local SpareSection t_spare;

// A section for a box of this size, black as a new one is.
platform::GdiHandle<HBITMAP> MakeSection(HDC target, int width, int height, void*& bits)
{
    if (t_spare.bitmap && t_spare.width == width && t_spare.height == height) {
        bits = t_spare.bits;
        std::memset(bits, 0, SectionBytes(width, height));
        return std::move(t_spare.bitmap);
    }
    // Bottom-up, as a positive height makes it.
    const BITMAPINFO info = platform::DibInfo(width, height, 24);
    bits = nullptr;
    return platform::GdiHandle<HBITMAP>(CreateDIBSection(target, &info, DIB_RGB_COLORS, &bits, nullptr, 0));
}

void KeepSection(platform::GdiHandle<HBITMAP> bitmap, void* bits, int width, int height)
{
    if (!bitmap || bits == nullptr || SectionBytes(width, height) > kLargestSpareBytes)
        return;
    t_spare.bitmap = std::move(bitmap);
    t_spare.bits = bits;
    t_spare.width = width;
    t_spare.height = height;
}

}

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
        m_ownBitmap = MakeSection(target->GetSafeHdc(), m_area.Width(), m_area.Height(), m_ownBits);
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
    KeepSection(std::move(m_ownBitmap), m_ownBits, m_area.Width(), m_area.Height());
}
