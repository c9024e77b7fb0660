#pragma once
// A brush the object owns.
#include "platform/gdi/ShapeFunctions.h"
#include "platform/mfc/core/CGdiObject.h"

class CBitmap;

class CBrush : public CGdiObject {
public:
    CBrush() = default;
    explicit CBrush(COLORREF color) { CreateSolidBrush(color); }
    CBrush(int hatchStyle, COLORREF color) { CreateHatchBrush(hatchStyle, color); }

    operator HBRUSH() const { return static_cast<HBRUSH>(m_hObject); }
    // Each is false when the object holds a brush already or the brush cannot be made.
    BOOL CreateSolidBrush(COLORREF color);
    BOOL CreateHatchBrush(int style, COLORREF color);
    BOOL CreateBrushIndirect(const LOGBRUSH* description);
    // The brush keeps a copy of the bitmap's pixels; the bitmap stays the caller's.
    BOOL CreatePatternBrush(const CBitmap* bitmap);
    int GetLogBrush(LOGBRUSH* description) const { return GetObject(sizeof(LOGBRUSH), description); }
};
