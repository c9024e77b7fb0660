#pragma once
// An off-screen device context over the target's clip box: drawing goes into a 24-bit bitmap in
// the target's own logical coordinates, and the box is copied to the target when the object
// goes out of scope. Over a printer context it draws on the printer directly.
#include "platform/gdi/GdiHandle.h"
#include "platform/mfc/core/CDC.h"
#include "platform/mfc/core/CRect.h"

class CBitmap;

class CMemoryDC : public CDC {
public:
    // `target` outlives the object. `bitmap` (may be null: the object makes its own) stays the
    // caller's; it covers the clip box.
    explicit CMemoryDC(CDC* target, CBitmap* bitmap = nullptr);
    ~CMemoryDC() override;

    // Whether drawing goes into a memory context (false over a printer, or when none could be
    // made).
    bool IsMemoryDC() const { return m_isMemoryDC; }
    // The box of the target that is drawn and copied back, in its logical coordinates.
    const CRect& GetArea() const { return m_area; }

    // Cleared by callers that decide, after drawing, that the target is to stay as it is.
    bool m_copyToTarget = true;

private:
    HGDIOBJ m_previousBitmap = nullptr;
    CDC* m_target; // The caller's context; it outlives this object.
    bool m_isMemoryDC = false;
    CRect m_area;
    CBitmap* m_callerBitmap; // The caller's; never deleted here.
    platform::GdiHandle<HBITMAP> m_ownBitmap;
    void* m_ownBits = nullptr; // m_ownBitmap's pixels
};
