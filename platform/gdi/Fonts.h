#pragma once
// Fonts made from a LOGFONTW description. A font reads back (GetObjectW) as exactly the
// description it was made from; which face draws it is chosen when text is drawn.
#include "platform/gdi/GdiObjects.h"
#include "platform/gdi/LogFont.h"

// Null (ERROR_INVALID_PARAMETER) without a description. The caller deletes the font with
// DeleteObject.
HFONT CreateFontIndirectW(const LOGFONTW* description);

// The description's fields one by one (CreateFontIndirectW's rules); `faceName` may be null for
// the default face, and is cut at a whole character to fit the description.
HFONT CreateFontW(int height, int width, int escapement, int orientation, int weight, DWORD italic, DWORD underline,
                  DWORD strikeOut, DWORD charSet, DWORD outPrecision, DWORD clipPrecision, DWORD quality,
                  DWORD pitchAndFamily, const wchar_t* faceName);
