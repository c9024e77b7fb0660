#include "platform/mfc/core/CFont.h"

BOOL CFont::CreateFontIndirect(const LOGFONTW* description)
{
    if (m_hObject != nullptr)
        return FALSE;
    return Attach(CreateFontIndirectW(description));
}
