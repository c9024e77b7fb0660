#pragma once
// Image lists: equal-sized images (with a mask or their own alpha) kept side by side, added from
// bitmap strips and icons, and drawn by index. Lists, headers and tree views draw their item
// images from them.
#include "platform/base/Types.h"

struct HIMAGELIST__ {
    int unused;
};
using HIMAGELIST = HIMAGELIST__*;

// Colours that say "no colour" (the mask shows through) and "the list's own background".
inline constexpr COLORREF CLR_NONE = 0xFFFFFFFF;
inline constexpr COLORREF CLR_DEFAULT = 0xFF000000;

// Creation flags: the colour depth of the images and whether they carry a mask.
inline constexpr UINT ILC_MASK = 0x0001;
inline constexpr UINT ILC_COLOR = 0x0000;
inline constexpr UINT ILC_COLOR4 = 0x0004;
inline constexpr UINT ILC_COLOR8 = 0x0008;
inline constexpr UINT ILC_COLOR16 = 0x0010;
inline constexpr UINT ILC_COLOR24 = 0x0018;
inline constexpr UINT ILC_COLOR32 = 0x0020;

// Drawing styles. ILD_NORMAL draws over the background colour given (CLR_NONE: transparently);
// ILD_TRANSPARENT always lets the mask show the destination. The overlay bits are accepted and
// draw nothing.
inline constexpr UINT ILD_NORMAL = 0x0000;
inline constexpr UINT ILD_TRANSPARENT = 0x0001;
inline constexpr UINT ILD_OVERLAYMASK = 0x0F00;

struct IMAGEINFO {
    HBITMAP hbmImage;   // the list's image bitmap: every image, one below the other
    HBITMAP hbmMask;    // its monochrome mask (1: transparent), null without ILC_MASK
    int Unused1;
    int Unused2;
    RECT rcImage;       // the image's place in both bitmaps
};

// Null when cx or cy is not positive. `initial` and `grow` are counts of images to make room for.
HIMAGELIST ImageList_Create(int cx, int cy, UINT flags, int initial, int grow);
BOOL ImageList_Destroy(HIMAGELIST list);
// Cuts the bitmap into width / cx images (a part narrower than cx at the right is left out) and
// adds them; the mask bitmap, when given, is monochrome with 1 where the image is transparent.
// Answers the index of the first image added, -1 for a null or bad bitmap or list.
int ImageList_Add(HIMAGELIST list, HBITMAP image, HBITMAP mask);
// Like ImageList_Add, with the pixels of `maskColor` transparent.
int ImageList_AddMasked(HIMAGELIST list, HBITMAP image, COLORREF maskColor);
// Replaces image `index` with the icon, or appends it when `index` is -1. The index, or -1.
int ImageList_ReplaceIcon(HIMAGELIST list, int index, HICON icon);
int ImageList_AddIcon(HIMAGELIST list, HICON icon);
// A new icon of image `index` at the list's image size, which the caller destroys: its pixels as
// the list keeps them, transparent where the image is. Null for a bad list or index. `flags` is
// accepted and unused (overlays draw nothing).
HICON ImageList_GetIcon(HIMAGELIST list, int index, UINT flags);
// Replaces image `index` with the first image of the bitmap.
BOOL ImageList_Replace(HIMAGELIST list, int index, HBITMAP image, HBITMAP mask);
// Removes image `index`, or every image for -1.
BOOL ImageList_Remove(HIMAGELIST list, int index);
int ImageList_GetImageCount(HIMAGELIST list);
// Grows the list with blank (transparent) images or drops the last ones.
BOOL ImageList_SetImageCount(HIMAGELIST list, UINT count);
BOOL ImageList_GetIconSize(HIMAGELIST list, int* cx, int* cy);
BOOL ImageList_GetImageInfo(HIMAGELIST list, int index, IMAGEINFO* info);
// Draws image `index` at (x, y). An index outside the list draws nothing and answers FALSE.
BOOL ImageList_Draw(HIMAGELIST list, int index, HDC dc, int x, int y, UINT style);
// Draws it stretched to dx x dy (0: the image's own side), over `background` (CLR_NONE:
// transparently; CLR_DEFAULT: the list's background, which is none) unless the style is
// ILD_TRANSPARENT. `foreground` is accepted and unused.
BOOL ImageList_DrawEx(HIMAGELIST list, int index, HDC dc, int x, int y, int dx, int dy, COLORREF background,
                      COLORREF foreground, UINT style);
