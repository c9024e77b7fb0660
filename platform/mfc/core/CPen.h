#pragma once
// A pen the object owns.
#include "platform/gdi/ShapeFunctions.h"
#include "platform/mfc/core/CGdiObject.h"

class CPen : public CGdiObject {
public:
    CPen() = default;
    // The object stays empty when the pen cannot be made (a style out of the pen's rules).
    CPen(int style, int width, COLORREF color) { CreatePen(style, width, color); }
    // An extended pen (ExtCreatePen's rules).
    CPen(int style, int width, const LOGBRUSH* brush, int styleCount = 0, const DWORD* styleEntries = nullptr)
    {
        CreatePen(style, width, brush, styleCount, styleEntries);
    }

    operator HPEN() const { return static_cast<HPEN>(m_hObject); }
    // Each is false when the object holds a pen already or the pen cannot be made.
    BOOL CreatePen(int style, int width, COLORREF color);
    BOOL CreatePen(int style, int width, const LOGBRUSH* brush, int styleCount = 0,
                   const DWORD* styleEntries = nullptr);
    BOOL CreatePenIndirect(const LOGPEN* description);
    int GetLogPen(LOGPEN* description) const { return GetObject(sizeof(LOGPEN), description); }
    // Copies at most sizeof(EXTLOGPEN) bytes: the style entries past the first stay behind.
    int GetExtLogPen(EXTLOGPEN* description) const { return GetObject(sizeof(EXTLOGPEN), description); }
};
