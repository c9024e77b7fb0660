#pragma once
// Fonts made from a LOGFONTW description. A font reads back (GetObjectW) as exactly the
// description it was made from; which face draws it is chosen when text is drawn.
#include "platform/gdi/GdiObjects.h"
#include "platform/gdi/LogFont.h"

// Null (ERROR_INVALID_PARAMETER) without a description. The caller deletes the font with
// DeleteObject.
HFONT CreateFontIndirectW(const LOGFONTW* description);
