#pragma once
// The colour bar every colour-map control paints: one 1-pixel column per grey step, the map's
// entry for the column's grey, or with a fusion partner the sum of the map's entry and the
// partner's entry for the opposite grey; and the bar's label, white on a black shadow.
#include "imagedata/ColorMap.h"
#include "platform/base/Types.h"

#include <string>

namespace colorbar {

// The grey index of column `column` of a bar `columns` wide; 255 at most.
int ColumnGrey(int column, int columns);
// The colour of grey `k` of `map`, with `partner` (may be empty) added at grey 255 - k.
COLORREF ColumnColour(const ColorMaps::ColorMap& map, const ColorMaps::ColorMap& partner, int k);
// Paints the bar over the columns left ... right - 1 from top to bottom; nothing for an empty
// map or when there is no column.
void PaintColorBar(HDC dc, int left, int top, int right, int bottom, const ColorMaps::ColorMap& map,
                   const ColorMaps::ColorMap& partner);
// Draws `label` twice with a transparent background: black one pixel right and down, then
// white, with `format`'s DrawText flags (no prefix processing is added).
void DrawColorBarLabel(HDC dc, const RECT& rect, const std::wstring& label, UINT format);

}

// The text a bar shows for `map`: empty for the two grey forms and for maps without a name.
std::wstring GetColorMapLabel(const ColorMaps::ColorMap& map);
