#pragma once
// The three-dimensional edges, frame controls and focus rectangle that the standard controls and
// the window scroll bars are drawn with, in the system colours. Edges and glyphs ignore the DC's
// pen, brush and colours; they follow its mapping and clip.
#include "platform/base/Types.h"

// Border lines: each edge is an outer and an inner one-pixel line, raised or sunken.
inline constexpr UINT BDR_RAISEDOUTER = 0x0001;
inline constexpr UINT BDR_SUNKENOUTER = 0x0002;
inline constexpr UINT BDR_RAISEDINNER = 0x0004;
inline constexpr UINT BDR_SUNKENINNER = 0x0008;
inline constexpr UINT EDGE_RAISED = BDR_RAISEDOUTER | BDR_RAISEDINNER;
inline constexpr UINT EDGE_SUNKEN = BDR_SUNKENOUTER | BDR_SUNKENINNER;
inline constexpr UINT EDGE_ETCHED = BDR_SUNKENOUTER | BDR_RAISEDINNER;
inline constexpr UINT EDGE_BUMP = BDR_RAISEDOUTER | BDR_SUNKENINNER;

// Which sides, and how.
inline constexpr UINT BF_LEFT = 0x0001;
inline constexpr UINT BF_TOP = 0x0002;
inline constexpr UINT BF_RIGHT = 0x0004;
inline constexpr UINT BF_BOTTOM = 0x0008;
inline constexpr UINT BF_TOPLEFT = BF_TOP | BF_LEFT;
inline constexpr UINT BF_BOTTOMRIGHT = BF_BOTTOM | BF_RIGHT;
inline constexpr UINT BF_RECT = BF_LEFT | BF_TOP | BF_RIGHT | BF_BOTTOM;
inline constexpr UINT BF_MIDDLE = 0x0800;   // fill the inside with the button face
inline constexpr UINT BF_SOFT = 0x1000;     // raised: the brighter light line outside
inline constexpr UINT BF_ADJUST = 0x2000;   // shrink the rectangle by the lines drawn
inline constexpr UINT BF_FLAT = 0x4000;     // outer line in the shadow colour, inner in the face

// Draws the edge's lines along the chosen sides of the rectangle, each line one pixel, the outer
// one on the rectangle's border. The top and left lines are drawn first: the bottom and right ones
// own the top-right and bottom-left corners. Raised: outer light/dark shadow (BF_SOFT: highlight/
// dark shadow), inner highlight/shadow (BF_SOFT: light/shadow); sunken: outer shadow/highlight
// (BF_SOFT: dark shadow/highlight), inner dark shadow/light (BF_SOFT: shadow/light); the colour
// before the slash is the top-left one. Answers FALSE for a handle that names no DC or a null
// rectangle.
BOOL DrawEdge(HDC dc, RECT* rect, UINT edge, UINT flags);

// A dotted one-pixel frame just inside the rectangle, XORed in white on every other pixel (those
// whose device x + y is even), so that drawing it again restores the pixels.
BOOL DrawFocusRect(HDC dc, const RECT* rect);

// Frame controls.
inline constexpr UINT DFC_CAPTION = 1;
inline constexpr UINT DFC_MENU = 2;
inline constexpr UINT DFC_SCROLL = 3;
inline constexpr UINT DFC_BUTTON = 4;

inline constexpr UINT DFCS_BUTTONCHECK = 0x0000;
inline constexpr UINT DFCS_BUTTONRADIO = 0x0004;
inline constexpr UINT DFCS_BUTTON3STATE = 0x0008;
inline constexpr UINT DFCS_BUTTONPUSH = 0x0010;

inline constexpr UINT DFCS_SCROLLUP = 0x0000;
inline constexpr UINT DFCS_SCROLLDOWN = 0x0001;
inline constexpr UINT DFCS_SCROLLLEFT = 0x0002;
inline constexpr UINT DFCS_SCROLLRIGHT = 0x0003;
inline constexpr UINT DFCS_SCROLLCOMBOBOX = 0x0005;

inline constexpr UINT DFCS_INACTIVE = 0x0100;
inline constexpr UINT DFCS_PUSHED = 0x0200;
inline constexpr UINT DFCS_CHECKED = 0x0400;
inline constexpr UINT DFCS_FLAT = 0x4000;

// DFC_BUTTON:
// - DFCS_BUTTONPUSH: a raised soft edge around the face (a sunken soft one when DFCS_PUSHED or
//   DFCS_CHECKED; DFCS_FLAT: a flat edge).
// - DFCS_BUTTONCHECK, DFCS_BUTTON3STATE: a square box as large as the rectangle's smaller side,
//   centred in it, with a sunken edge (flat with DFCS_FLAT) around a window-coloured inside
//   (button face when DFCS_PUSHED or DFCS_INACTIVE). DFCS_CHECKED draws a seven-pixel check mark
//   centred inside, in the button text colour, in the shadow colour when inactive or for a three-
//   state box (its indeterminate look).
// - DFCS_BUTTONRADIO: a round box in the same square: the outer ring shadow above the diagonal
//   and highlight below, the inner ring dark shadow and light, and with DFCS_CHECKED a dot a third
//   of the square across. Pixels outside the circle stay as they were.
// DFC_SCROLL: a push frame (raised; flat with DFCS_PUSHED or DFCS_FLAT) with a filled arrow
// centred in it, pointing up, down (also DFCS_SCROLLCOMBOBOX), left or right, in the button text
// colour; shifted a pixel right and down while pushed; embossed in highlight and shadow when
// DFCS_INACTIVE.
// Answers FALSE for a type or state it does not draw, a null rectangle or a handle that names no
// DC.
BOOL DrawFrameControl(HDC dc, RECT* rect, UINT type, UINT state);
