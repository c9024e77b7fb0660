#pragma once
// A pen the object owns.
#include "platform/gdi/ShapeFunctions.h"
#include "platform/mfc/core/CGdiObject.h"

class CPen : public CGdiObject {
public:
    CPen() = default;
    // The object stays empty when the pen cannot be made (an unsupported style).
    CPen(int style, int width, COLORREF color) { CreatePen(style, width, color); }

    operator HPEN() const { return static_cast<HPEN>(m_hObject); }
    // False when the object holds a pen already or the pen cannot be made.
    BOOL CreatePen(int style, int width, COLORREF color);
    int GetLogPen(LOGPEN* description) const { return GetObject(sizeof(LOGPEN), description); }
};
