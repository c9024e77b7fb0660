#pragma once
// A font the object owns.
#include "platform/gdi/Fonts.h"
#include "platform/mfc/core/CGdiObject.h"

class CFont : public CGdiObject {
public:
    operator HFONT() const { return static_cast<HFONT>(m_hObject); }
    // False when the object holds a font already or there is no description.
    BOOL CreateFontIndirect(const LOGFONTW* description);
    int GetLogFont(LOGFONTW* description) const { return GetObject(sizeof(LOGFONTW), description); }
};
