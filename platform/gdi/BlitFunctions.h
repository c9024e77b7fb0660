#pragma once
// Copying pixels between DCs, from device-independent bits, and painting with the brush.
#include "platform/base/BitmapInfo.h"
#include "platform/base/Types.h"

// Raster operations (the result from destination D, source S and pattern P).
inline constexpr DWORD SRCCOPY = 0x00CC0020;   // S
inline constexpr DWORD SRCPAINT = 0x00EE0086;  // D | S
inline constexpr DWORD SRCAND = 0x008800C6;    // D & S
inline constexpr DWORD DSna = 0x00220326;      // D & ~S
inline constexpr DWORD PATCOPY = 0x00F00021;   // P
inline constexpr DWORD PATINVERT = 0x005A0049; // D ^ P
inline constexpr DWORD DSTINVERT = 0x00550009; // ~D
inline constexpr DWORD BLACKNESS = 0x00000042; // 0
inline constexpr DWORD WHITENESS = 0x00FF0062; // 1

struct BLENDFUNCTION {
    BYTE BlendOp;
    BYTE BlendFlags;
    BYTE SourceConstantAlpha;
    BYTE AlphaFormat;
};
inline constexpr BYTE AC_SRC_OVER = 0x00;
inline constexpr BYTE AC_SRC_ALPHA = 0x01;

// Copies a rectangle (SRCCOPY); an operation without a source is PatBlt's. From a monochrome bitmap into colour, 0 bits take the
// destination's text colour and 1 bits its background colour; from colour into a monochrome
// bitmap, pixels of the source's background colour become 1 and the others 0.
BOOL BitBlt(HDC dest, int x, int y, int width, int height, HDC source, int sourceX, int sourceY, DWORD rop);
// Paints the rectangle with the selected brush by any raster operation that uses no source
// (PATCOPY, PATINVERT, DSTINVERT, BLACKNESS, WHITENESS, 0x000F0001 and the others of pattern and
// destination alone), whatever the DC's mix mode. Pattern and hatch brushes are aligned to the
// DC's brush origin; a null brush paints nothing where the operation reads the pattern. An
// operation that reads a source fails with ERROR_INVALID_PARAMETER.
BOOL PatBlt(HDC dc, int x, int y, int width, int height, DWORD rop);
// Draws device-independent bits (8 bits with a colour table, 24 or 32 bits; BI_RGB; top-down or
// bottom-up; for a bottom-up image the source rectangle's y counts from the bottom row) into the
// destination rectangle. A negative destination extent mirrors: the rectangle then covers
// x + width + 1 to x (and likewise for y). The stretch mode says how a shrink merges source
// pixels: COLORONCOLOR keeps the nearest one, WHITEONBLACK ORs them, BLACKONWHITE ANDs them.
// `rop` is SRCCOPY, SRCPAINT, SRCAND or DSna. Answers the number of source rows drawn from, 0 on
// failure (a bad DC, a format the layer does not draw, a zero extent).
int StretchDIBits(HDC dc, int xDest, int yDest, int destWidth, int destHeight, int xSource, int ySource,
                  int sourceWidth, int sourceHeight, const void* bits, const BITMAPINFO* info, UINT usage, DWORD rop);
// Blends the source over the destination (AC_SRC_OVER), stretching it nearest-neighbour: with
// AC_SRC_ALPHA the source holds premultiplied alpha, and the constant alpha scales it.
// Copies the source rectangle of a memory DC's bitmap onto the destination rectangle, stretched
// as StretchDIBits stretches (its raster operations, mirroring by negative destination
// extents, the destination's stretch mode; a source that overlaps the destination is read
// whole first). FALSE for a source that is no memory DC (ERROR_INVALID_HANDLE), a zero or
// negative source extent, a zero destination extent or another raster operation
// (ERROR_INVALID_PARAMETER); nothing is drawn then.
BOOL StretchBlt(HDC dest, int xDest, int yDest, int destWidth, int destHeight, HDC source, int xSource, int ySource,
                int sourceWidth, int sourceHeight, DWORD rop);
// Draws the source rectangle of a DIB (8 bits with a colour table, 24 or 32 bits) unscaled with
// its top left at (xDest, yDest). `bits` holds only `scanLines` scan lines from `startScan` on
// (counted from the bottom of a bottom-up DIB, from the top of a top-down one); ySource counts
// the same way, and the part of the rectangle outside those lines is left as it is. Answers the
// scan lines given (cut to the DIB's height), 0 on failure: a bad DC or header, a format it does
// not draw, a start past the DIB's last line.
int SetDIBitsToDevice(HDC dc, int xDest, int yDest, DWORD width, DWORD height, int xSource, int ySource,
                      UINT startScan, UINT scanLines, const void* bits, const BITMAPINFO* info, UINT usage);
BOOL AlphaBlend(HDC dest, int x, int y, int width, int height, HDC source, int sourceX, int sourceY,
                int sourceWidth, int sourceHeight, BLENDFUNCTION blend);
