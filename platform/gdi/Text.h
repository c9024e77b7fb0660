#pragma once
// Text drawn into device contexts in the font selected into them, and measured in it.
#include "platform/gdi/GdiObjects.h"
#include "platform/gdi/TextMetric.h"

inline constexpr UINT DT_TOP = 0x0000;
inline constexpr UINT DT_LEFT = 0x0000;
inline constexpr UINT DT_CENTER = 0x0001;
inline constexpr UINT DT_RIGHT = 0x0002;
inline constexpr UINT DT_VCENTER = 0x0004;
inline constexpr UINT DT_BOTTOM = 0x0008;
inline constexpr UINT DT_WORDBREAK = 0x0010;
inline constexpr UINT DT_SINGLELINE = 0x0020;
inline constexpr UINT DT_EXPANDTABS = 0x0040;
inline constexpr UINT DT_NOCLIP = 0x0100;
inline constexpr UINT DT_CALCRECT = 0x0400;
inline constexpr UINT DT_NOPREFIX = 0x0800;
inline constexpr UINT DT_EDITCONTROL = 0x2000;
inline constexpr UINT DT_END_ELLIPSIS = 0x8000;
inline constexpr UINT DT_MODIFYSTRING = 0x10000;
inline constexpr UINT DT_WORD_ELLIPSIS = 0x40000;
inline constexpr UINT DT_HIDEPREFIX = 0x100000;

// Draws text in `rect`: lines broken at "\r\n", "\n" or "\r" unless DT_SINGLELINE, and with
// DT_WORDBREAK also after the blanks between words where a line would be wider than the
// rectangle (the blanks at such a break are not drawn; a word wider than the rectangle overhangs,
// or with DT_EDITCONTROL is broken between characters); each line aligned left, centred
// (DT_CENTER) or right (DT_RIGHT); a single line centred vertically (DT_VCENTER) or at the bottom
// (DT_BOTTOM); tabs stopping every eight average character widths with DT_EXPANDTABS; lines too
// wide for the rectangle shortened with "..." (DT_END_ELLIPSIS, DT_WORD_ELLIPSIS); clipped to the
// rectangle unless DT_NOCLIP. With DT_EDITCONTROL a line that the rectangle's bottom would cut is
// not drawn. Without DT_NOPREFIX, "&x" draws x underlined (DT_HIDEPREFIX: not underlined) and
// "&&" draws "&". With DT_CALCRECT nothing is drawn: the rectangle's right and bottom edges are
// moved to fit the text. With DT_MODIFYSTRING a text of one line that an ellipsis shortened is
// written back into the caller's buffer as shown, with its terminating zero; the buffer must hold
// the text's length and four characters more, as the text's own type cannot say it is written.
// A font with an escapement turns each line about the point where its cell's top-left corner
// would lie; the lines are laid out, measured and clipped as they would be unturned.
// `count` -1 reads up to the terminating zero. Answers the text's height, or with DT_VCENTER or
// DT_BOTTOM the offset from the rectangle's top to the text's bottom; 0 on failure
// (ERROR_INVALID_HANDLE for a handle that names no device context).
int DrawTextW(HDC dc, LPCWSTR text, int count, RECT* rect, UINT format);
// Where TextOutW and ExtTextOutW place a line against their point, and whether they start at
// the current position and move it past the line (TA_UPDATECP).
inline constexpr UINT TA_NOUPDATECP = 0x0000;
inline constexpr UINT TA_UPDATECP = 0x0001;
inline constexpr UINT TA_LEFT = 0x0000;
inline constexpr UINT TA_RIGHT = 0x0002;
inline constexpr UINT TA_CENTER = 0x0006;
inline constexpr UINT TA_TOP = 0x0000;
inline constexpr UINT TA_BOTTOM = 0x0008;
inline constexpr UINT TA_BASELINE = 0x0018;
// Answers the alignment before; GDI_ERROR for a handle that names no device context.
UINT SetTextAlign(HDC dc, UINT align);
UINT GetTextAlign(HDC dc);

// Draws one line at (x, y) as the text alignment places it (its cell's top-left corner there by
// default); the background mode says whether the cell is filled with the background colour
// first. A font with an escapement turns the line about that point, counter-clockwise by tenths
// of a degree; the glyphs turn with it (the orientation follows the escapement, as in the
// platform's default graphics mode). Between BeginPath and EndPath the glyphs' outlines join the
// path instead and nothing is drawn.
BOOL TextOutW(HDC dc, int x, int y, LPCWSTR text, int count);

inline constexpr UINT ETO_OPAQUE = 0x0002;
inline constexpr UINT ETO_CLIPPED = 0x0004;
// TextOutW with a rectangle: ETO_OPAQUE fills it with the background colour first, whatever the
// background mode; ETO_CLIPPED keeps the text inside it. `advances` (may be null) gives the
// distance from each character to the next instead of the face's own. An empty text with
// ETO_OPAQUE only fills.
BOOL ExtTextOutW(HDC dc, int x, int y, UINT options, const RECT* rect, LPCWSTR text, UINT count, const INT* advances);
// The width and the cell height of one line of text.
BOOL GetTextExtentPoint32W(HDC dc, LPCWSTR text, int count, SIZE* size);
BOOL GetTextMetricsW(HDC dc, TEXTMETRICW* metrics);
