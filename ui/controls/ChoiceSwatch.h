#pragma once
// The colour square that coloured choices show before their text, on the button's face and in
// the popup's entries alike, so that both look the same.
#include "platform/base/Types.h"
#include "platform/mfc/core/CRect.h"

// The square inside `area` (the face or the entry) left of `text` (where the text goes): its side
// grows with the room left of the text and it is centred vertically; an odd text height takes a
// pixel off, so that the square stays centred on the text's middle row.
CRect ChoiceSwatchRect(const CRect& area, const CRect& text);

// A one-pixel black frame on `square` and `colour` inside it.
void DrawChoiceSwatch(HDC dc, const CRect& square, COLORREF colour);
