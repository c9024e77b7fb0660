/*
 * Creates GDI pens and hands them to Attach, refusing beforehand if the object already holds one.
 */
#include "platform/mfc/core/CPen.h"

BOOL CPen::CreatePen(int style, int width, COLORREF color)
{
    if (m_hObject != nullptr)
        return FALSE;
    return Attach(::CreatePen(style, width, color));
}

BOOL CPen::CreatePen(int style, int width, const LOGBRUSH* brush, int styleCount, const DWORD* styleEntries)
{
    // Negative values are refused before the casts, which would turn -1 into 4294967295.
    if (m_hObject != nullptr || width < 0 || styleCount < 0)
        return FALSE;
    return Attach(::ExtCreatePen(static_cast<DWORD>(style), static_cast<DWORD>(width), brush,
                                 static_cast<DWORD>(styleCount), styleEntries));
}

BOOL CPen::CreatePenIndirect(const LOGPEN* description)
{
    if (m_hObject != nullptr)
        return FALSE;
    return Attach(::CreatePenIndirect(description));
}
