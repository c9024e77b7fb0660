#pragma once
// The header and colour table that describe a device-independent bitmap, in the platform's
// layout: painters and clipboard formats take the 40-byte header followed by the palette as
// one block, so the layout is fixed here and checked.
#include "platform/base/Types.h"

#pragma pack(push, 2)
struct BITMAPINFOHEADER {
    DWORD biSize;
    LONG biWidth;
    LONG biHeight;   // negative: rows top-down
    WORD biPlanes;
    WORD biBitCount;
    DWORD biCompression;
    DWORD biSizeImage;
    LONG biXPelsPerMeter;
    LONG biYPelsPerMeter;
    DWORD biClrUsed;
    DWORD biClrImportant;
};
#pragma pack(pop)

struct RGBQUAD {
    BYTE rgbBlue;
    BYTE rgbGreen;
    BYTE rgbRed;
    BYTE rgbReserved;
};

inline constexpr DWORD BI_RGB = 0;
// The colour table holds colours (rather than palette indices).
inline constexpr UINT DIB_RGB_COLORS = 0;

// The header and its colour table as calls take them: the table runs on past the one entry
// declared, as long as the header says.
struct BITMAPINFO {
    BITMAPINFOHEADER bmiHeader;
    RGBQUAD bmiColors[1];
};

// A header with a full 256-entry palette: the block the window/level stages hand to views.
struct BITMAPINFO256 {
    BITMAPINFOHEADER bmiHeader;
    RGBQUAD bmiColors[256];
};

// The header of an uncompressed top-down DIB of width x height pixels; an 8-bit one names a
// full palette of 256 entries.
constexpr BITMAPINFOHEADER TopDownBitmapHeader(LONG width, LONG height, WORD bitCount)
{
    BITMAPINFOHEADER header{};
    header.biSize = sizeof(BITMAPINFOHEADER);
    header.biWidth = width;
    header.biHeight = -height;
    header.biPlanes = 1;
    header.biBitCount = bitCount;
    header.biCompression = BI_RGB;
    header.biClrUsed = bitCount == 8 ? 256 : 0;
    return header;
}

static_assert(sizeof(BITMAPINFOHEADER) == 40);
static_assert(sizeof(RGBQUAD) == 4);
static_assert(sizeof(BITMAPINFO256) == 40 + 256 * 4);
