#include "platform/mfc/core/CPen.h"

BOOL CPen::CreatePen(int style, int width, COLORREF color)
{
    if (m_hObject != nullptr)
        return FALSE;
    return Attach(::CreatePen(style, width, color));
}
