#pragma once
// The font of the label boxes and the measuring of their text.
#include "platform/base/Types.h"
#include "platform/gdi/GdiHandle.h"
#include "platform/gdi/Text.h"

#include <string>

namespace LabelFont {

// The box text format: centred lines, '&' shown as itself.
inline constexpr UINT kTextFormat = DT_CENTER | DT_NOPREFIX;

// Normal weight, ANSI, swiss pitch and family, face "Microsoft Sans Serif"; the face of the
// measurement's font block is not used. Empty when the font cannot be made.
platform::GdiHandle<HFONT> Create(int height);

// The font of that height kept by the calling thread, made on first use; null when it cannot be
// made. It stays valid until the thread ends or has asked for several other heights since, so a
// caller uses it within one paint or one placement and never deletes it. Boxes are placed and
// drawn many times a paint: making their font each time costs more than the drawing.
HFONT GetThreadFont(int height);

// The text's rectangle from (0, 0) with `font` selected into `dc` (null: a memory DC of the
// calling thread); "_" is measured for an empty text.
RECT Measure(HDC dc, HFONT font, const std::wstring& text);

// Measure of the calling thread's font of that height in its own DC, remembered per height and
// text: a box is measured several times a paint, and measuring costs about as much as drawing.
// An empty rectangle when the font cannot be made.
RECT MeasureWithThreadFont(int height, const std::wstring& text);

// The text drawn: the box text, or "_" when it is empty.
const std::wstring& MeasuredText(const std::wstring& text);

}
