/*
 * Both creators make a system font and hand it to Attach, which turns a null handle from a failed
 * creation into FALSE.
 */
#include "platform/mfc/core/CFont.h"

BOOL CFont::CreateFontIndirect(const LOGFONTW* description)
{
    // Tested before creating: Attach would refuse a second handle, and the new font would be left
    // without an owner.
    if (m_hObject != nullptr)
        return FALSE;
    return Attach(CreateFontIndirectW(description));
}

BOOL CFont::CreateFont(int height, int width, int escapement, int orientation, int weight, BYTE italic,
                       BYTE underline, BYTE strikeOut, BYTE charSet, BYTE outPrecision, BYTE clipPrecision,
                       BYTE quality, BYTE pitchAndFamily, const wchar_t* faceName)
{
    if (m_hObject != nullptr)
        return FALSE;
    return Attach(::CreateFontW(height, width, escapement, orientation, weight, italic, underline, strikeOut, charSet,
                                outPrecision, clipPrecision, quality, pitchAndFamily, faceName));
}
