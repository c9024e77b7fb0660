#include "platform/mfc/core/CBrush.h"

#include "platform/mfc/core/CBitmap.h"

BOOL CBrush::CreateSolidBrush(COLORREF color)
{
    if (m_hObject != nullptr)
        return FALSE;
    return Attach(::CreateSolidBrush(color));
}

BOOL CBrush::CreatePatternBrush(const CBitmap* bitmap)
{
    if (m_hObject != nullptr || bitmap == nullptr)
        return FALSE;
    return Attach(::CreatePatternBrush(*bitmap));
}

BOOL CBrush::CreateHatchBrush(int style, COLORREF color)
{
    if (m_hObject != nullptr)
        return FALSE;
    return Attach(::CreateHatchBrush(style, color));
}

BOOL CBrush::CreateBrushIndirect(const LOGBRUSH* description)
{
    if (m_hObject != nullptr)
        return FALSE;
    return Attach(::CreateBrushIndirect(description));
}
