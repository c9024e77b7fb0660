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

// The text's rectangle from (0, 0) with `font` selected into `dc` (null: a memory DC of the
// screen); "_" is measured for an empty text.
RECT Measure(HDC dc, HFONT font, const std::wstring& text);

// The text drawn: the box text, or "_" when it is empty.
const std::wstring& MeasuredText(const std::wstring& text);

}
