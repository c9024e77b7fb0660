#pragma once
// Icons and cursors as objects: made from a mask and a colour bitmap (or a monochrome
// double-height mask), read back, drawn and destroyed.
#include "platform/base/Types.h"

struct ICONINFO {
    BOOL fIcon;        // TRUE: an icon, whose hot spot is its centre; FALSE: a cursor, whose own counts
    DWORD xHotspot;
    DWORD yHotspot;
    HBITMAP hbmMask;   // AND mask; for a monochrome one, the AND mask above the XOR mask
    HBITMAP hbmColor;  // null for a monochrome one
};

inline constexpr UINT DI_MASK = 0x0001;
inline constexpr UINT DI_IMAGE = 0x0002;
inline constexpr UINT DI_NORMAL = 0x0003;

// Copies both bitmaps (the caller keeps and deletes its own). Null (ERROR_INVALID_PARAMETER) for
// a missing or bad mask, a monochrome mask of odd height, or a colour bitmap of other sides than
// the mask.
HICON CreateIconIndirect(const ICONINFO* info);
// Fills `info` with the hot spot and new copies of the bitmaps (the mask monochrome, the colour
// one 32 bits a pixel), which the caller deletes.
BOOL GetIconInfo(HICON icon, ICONINFO* info);
BOOL DestroyIcon(HICON icon);
BOOL DestroyCursor(HCURSOR cursor);
// Draws the icon at (x, y), at its own size when width and height are 0, else stretched to them
// (nearest neighbour). A colour image with alpha is blended by it; otherwise the destination is
// ANDed with the mask and XORed with the image (DI_MASK: the mask alone; DI_IMAGE: the image
// copied). `step` and `flickerFreeBrush` must be 0 and
// null; flags are DI_NORMAL, DI_MASK or DI_IMAGE.
BOOL DrawIconEx(HDC dc, int x, int y, HICON icon, int width, int height, UINT step, HBRUSH flickerFreeBrush,
                UINT flags);
