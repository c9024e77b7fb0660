#pragma once
// DrawState: a text or a bitmap drawn as it is, or in the look of something that cannot be
// used (embossed in highlight and shadow), or as a silhouette in one brush.
#include "platform/base/Types.h"
#include "platform/gdi/GdiObjects.h"

// What lData (and wData) carry.
inline constexpr UINT DST_COMPLEX = 0x0000;   // a callback draws it (not drawn here)
inline constexpr UINT DST_TEXT = 0x0001;         // lData: the text; wData: its length, 0 up to its zero
inline constexpr UINT DST_PREFIXTEXT = 0x0002;   // the same, "&" marking access keys
inline constexpr UINT DST_ICON = 0x0003;         // lData: the icon (not drawn here)
inline constexpr UINT DST_BITMAP = 0x0004;       // lData: the bitmap
// How it is drawn.
inline constexpr UINT DSS_NORMAL = 0x0000;
inline constexpr UINT DSS_DISABLED = 0x0020;   // embossed: the shape in highlight one pixel right
                                               // and down, then in shadow where it is
inline constexpr UINT DSS_MONO = 0x0080;       // the shape in the brush given
inline constexpr UINT DSS_HIDEPREFIX = 0x0200;

using DRAWSTATEPROC = BOOL (*)(HDC dc, LPARAM lData, WPARAM wData, int cx, int cy);

// Draws at (x, y) in a box of cx x cy (0 and 0: the text's extent in the DC's font, or the
// bitmap's size). A text drawn normally takes the DC's text colour over what lies beneath. The
// shape of a text is its glyphs, aliased; of a bitmap, its pixels that are not white. DSS_MONO
// without a brush paints in the text colour. FALSE for a handle that names no DC, an object that
// is not of the kind said, or a kind not drawn here (DST_COMPLEX, DST_ICON).
BOOL DrawStateW(HDC dc, HBRUSH brush, DRAWSTATEPROC callback, LPARAM lData, WPARAM wData, int x, int y, int cx,
                int cy, UINT flags);
