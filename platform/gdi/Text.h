#pragma once
// Text drawn into device contexts in the font selected into them, and measured in it.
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
// `count` -1 reads up to the terminating zero. Answers the text's height, or with DT_VCENTER or
// DT_BOTTOM the offset from the rectangle's top to the text's bottom; 0 on failure
// (ERROR_INVALID_HANDLE for a handle that names no device context).
int DrawTextW(HDC dc, LPCWSTR text, int count, RECT* rect, UINT format);
// Draws one line with its cell's top-left corner at (x, y); the background mode says whether
// the cell is filled with the background colour first. Between BeginPath and EndPath the
// glyphs' outlines join the path instead and nothing is drawn.
BOOL TextOutW(HDC dc, int x, int y, LPCWSTR text, int count);
// The width and the cell height of one line of text.
BOOL GetTextExtentPoint32W(HDC dc, LPCWSTR text, int count, SIZE* size);
BOOL GetTextMetricsW(HDC dc, TEXTMETRICW* metrics);
