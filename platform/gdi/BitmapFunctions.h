#pragma once
// Bitmaps: device bitmaps, monochrome masks and DIB sections whose bits the program writes.
#include "platform/base/BitmapInfo.h"
#include "platform/base/Types.h"

// What GetObjectW gives for a bitmap: 32 bytes.
struct BITMAP {
    LONG bmType;
    LONG bmWidth;
    LONG bmHeight;
    LONG bmWidthBytes;
    WORD bmPlanes;
    WORD bmBitsPixel;
    LPVOID bmBits;   // a DIB section's bits; null for other bitmaps
};
static_assert(sizeof(BITMAP) == 32);

// A bitmap of the format of what the DC draws into (a memory DC's selected bitmap, or the
// screen's 32 bits for other DCs), its pixels black. Null for a bad DC (ERROR_INVALID_HANDLE) or
// sides that are not positive or overflow (ERROR_INVALID_PARAMETER).
HBITMAP CreateCompatibleBitmap(HDC dc, int width, int height);
// A bitmap whose bits the program reads and writes at *bits: 4, 8 (colour table from `info`), 24
// or 32 bits a pixel, BI_RGB, bottom-up for a positive height, rows padded to 4 bytes, pixels
// zero. `usage` must be DIB_RGB_COLORS; sections of file mappings are not supported (`section`
// must be null). Null with *bits null (ERROR_INVALID_PARAMETER) for a format the layer does
// not draw, a zero side or a size that overflows 32 bits.
HBITMAP CreateDIBSection(HDC dc, const BITMAPINFO* info, UINT usage, void** bits, HANDLE section, DWORD offset);
// A device bitmap of 1 (a monochrome mask: 1 is white) or 32 bits a pixel, rows padded to two
// bytes, filled from `bits` when given.
HBITMAP CreateBitmap(int width, int height, UINT planes, UINT bitsPerPixel, const void* bits);
HBITMAP CreateBitmapIndirect(const BITMAP* description);
// Copies up to `count` bytes of the bitmap's rows (top row first, padded as bmWidthBytes says).
// Answers the count copied, 0 for a bad handle.
LONG GetBitmapBits(HBITMAP bitmap, LONG count, LPVOID bits);
// Copies rows of the bitmap into `bits` as a DIB of the header's depth (1, 4, 8, 16 as 5-5-5,
// 24 or 32 bits, BI_RGB, DIB_RGB_COLORS), the header's sides those of the bitmap: `lines` scan
// lines from `start`, counted from the bottom for a bottom-up header (positive height), from the
// top for a top-down one. A 1-, 4- or 8-bit DIB of a bitmap of the same depth gets its indices
// and colour table as they are; of another depth, the nearest entries of a fixed table (black and
// white; the 16 basic colours; a 6 x 6 x 6 cube and 40 greys) written into the header's table.
// With `bits` null: a header whose biBitCount is 0 is filled in as the bitmap is (no colour
// table), any other gets its colour table and image size. Answers the lines copied (the header
// calls: nonzero), 0 for a bad handle, a header it cannot fill or a start past the last line.
int GetDIBits(HDC dc, HBITMAP bitmap, UINT start, UINT lines, LPVOID bits, BITMAPINFO* info, UINT usage);
// Drawing here finishes within each call, so nothing is ever pending.
BOOL GdiFlush();

namespace platform {

// The header of an uncompressed DIB; a negative height means rows top-down.
BITMAPINFO DibInfo(LONG width, LONG height, WORD bitCount);

}
