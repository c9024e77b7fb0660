#pragma once
// The colour bar every colour-map control paints: one 1-pixel column per grey step, the map's
// entry for the column's grey, or with a fusion partner the sum of the map's entry and the
// partner's entry for the opposite grey; and the bar's label, white on a black shadow.
#include "imagedata/ColorMap.h"
#include "platform/base/Types.h"

#include <string>

namespace colorbar {

// The grey index of column `column` (0 ... columns - 1) of a bar `columns` wide: the integer part
// of a running sum that grows by 256 / columns after each column, 255 at most. The sum is kept
// in double precision as the painter keeps it, so the two agree column for column. 0 when
// `columns` is not positive.
int ColumnGrey(int column, int columns);
// The colour of grey `k` (0 ... 255) of `map`, as a COLORREF. Without a partner the entry's
// fourth byte becomes the colour's top byte. With one, each channel is the sum of the map's
// entry k and the partner's entry 255 - k, held at 255 (the fusion pairs never reach it).
// Black for an empty map.
COLORREF ColumnColour(const ColorMaps::ColorMap& map, const ColorMaps::ColorMap& partner, int k);
// Paints the bar over the columns left ... right - 1 from top to bottom, one vertical line of a
// 1-pixel pen per column; nothing for an empty map or when there is no column (an empty or
// inverted rectangle). The DC's pen and current position are left as they were.
void PaintColorBar(HDC dc, int left, int top, int right, int bottom, const ColorMaps::ColorMap& map,
                   const ColorMaps::ColorMap& partner);
// Draws `label` twice with a transparent background: black one pixel right and down, then
// white, with `format`'s DrawText flags and always without prefix processing, so that a name
// holding "&" shows it. The DC's text colour and background mode are left as they were.
void DrawColorBarLabel(HDC dc, const RECT& rect, const std::wstring& label, UINT format);

}

// The text a bar shows for `map`: empty for the two grey forms (the ramp speaks for itself), for
// an empty value and for maps without a name; else the display name.
std::wstring GetColorMapLabel(const ColorMaps::ColorMap& map);
