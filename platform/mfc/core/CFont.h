#pragma once
// A font the object owns.
#include "platform/gdi/Fonts.h"
#include "platform/mfc/core/CGdiObject.h"

class CFont : public CGdiObject {
public:
    operator HFONT() const { return static_cast<HFONT>(m_hObject); }
    // False when the object holds a font already or there is no description.
    BOOL CreateFontIndirect(const LOGFONTW* description);
    // The description's fields one by one; false as CreateFontIndirect.
    BOOL CreateFont(int height, int width, int escapement, int orientation, int weight, BYTE italic, BYTE underline,
                    BYTE strikeOut, BYTE charSet, BYTE outPrecision, BYTE clipPrecision, BYTE quality,
                    BYTE pitchAndFamily, const wchar_t* faceName);
    int GetLogFont(LOGFONTW* description) const { return GetObject(sizeof(LOGFONTW), description); }
};
