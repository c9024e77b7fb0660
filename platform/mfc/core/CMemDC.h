#pragma once
// A double buffer over a DC: drawing goes into a memory bitmap covering the DC's clip box (or
// a given rectangle), in the same logical coordinates, and the object copies that box back
// into the DC when it is destroyed. Without room for a buffer (an empty box, or no memory) the
// drawing goes straight to the DC.
#include "platform/mfc/core/CBitmap.h"
#include "platform/mfc/core/CDC.h"
#include "platform/mfc/core/CRect.h"

class CMemDC {
public:
    explicit CMemDC(CDC& dc);
    // The buffer covers `rect` (logical coordinates of `dc`) instead of the clip box.
    CMemDC(CDC& dc, const CRect& rect);
    ~CMemDC();
    CMemDC(const CMemDC&) = delete;
    CMemDC& operator=(const CMemDC&) = delete;

    // Where to draw: the buffer, or the DC itself without one.
    CDC& GetDC() { return m_isMemDC ? m_memory : m_target; }
    bool IsMemDC() const { return m_isMemDC; }
    // The box the buffer covers and copies back.
    const CRect& GetRect() const { return m_rect; }

private:
    void Create();

    CDC& m_target;   // The caller's DC outlives this object.
    CRect m_rect;
    CDC m_memory;
    CBitmap m_bitmap;
    HGDIOBJ m_previousBitmap = nullptr;
    bool m_isMemDC = false;
};
