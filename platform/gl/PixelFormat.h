#pragma once
// Pixel formats of OpenGL drawables: the formats this process offers, the choice of one for a
// request and the one format a window keeps once it is set.
//
// Formats are numbered from 1:
//   1  RGBA 8888, depth 24, stencil 8, double-buffered; windows and pbuffers
//   2  RGB 565, depth 16, no stencil, double-buffered; windows and pbuffers
//   3  RGBA 8888, no depth or stencil, single-buffered; pbuffers only
// Without a usable OpenGL driver there are none and the functions answer 0.
#include "platform/base/Types.h"

struct PIXELFORMATDESCRIPTOR {
    WORD nSize;      // sizeof(PIXELFORMATDESCRIPTOR), 40
    WORD nVersion;   // 1
    DWORD dwFlags;   // PFD_...
    BYTE iPixelType;
    BYTE cColorBits;   // without alpha
    BYTE cRedBits;
    BYTE cRedShift;
    BYTE cGreenBits;
    BYTE cGreenShift;
    BYTE cBlueBits;
    BYTE cBlueShift;
    BYTE cAlphaBits;
    BYTE cAlphaShift;
    BYTE cAccumBits;
    BYTE cAccumRedBits;
    BYTE cAccumGreenBits;
    BYTE cAccumBlueBits;
    BYTE cAccumAlphaBits;
    BYTE cDepthBits;
    BYTE cStencilBits;
    BYTE cAuxBuffers;
    BYTE iLayerType;
    BYTE bReserved;
    DWORD dwLayerMask;
    DWORD dwVisibleMask;
    DWORD dwDamageMask;
};
static_assert(sizeof(PIXELFORMATDESCRIPTOR) == 40);

inline constexpr DWORD PFD_DOUBLEBUFFER = 0x00000001;
inline constexpr DWORD PFD_STEREO = 0x00000002;
inline constexpr DWORD PFD_DRAW_TO_WINDOW = 0x00000004;
inline constexpr DWORD PFD_DRAW_TO_BITMAP = 0x00000008;
inline constexpr DWORD PFD_SUPPORT_GDI = 0x00000010;
inline constexpr DWORD PFD_SUPPORT_OPENGL = 0x00000020;
inline constexpr DWORD PFD_GENERIC_FORMAT = 0x00000040;
inline constexpr DWORD PFD_NEED_PALETTE = 0x00000080;
inline constexpr DWORD PFD_SWAP_EXCHANGE = 0x00000200;
inline constexpr DWORD PFD_SWAP_COPY = 0x00000400;
inline constexpr DWORD PFD_GENERIC_ACCELERATED = 0x00001000;
inline constexpr DWORD PFD_SUPPORT_COMPOSITION = 0x00008000;
// Request-only flags: either answer is acceptable.
inline constexpr DWORD PFD_DEPTH_DONTCARE = 0x20000000;
inline constexpr DWORD PFD_DOUBLEBUFFER_DONTCARE = 0x40000000;
inline constexpr DWORD PFD_STEREO_DONTCARE = 0x80000000;

inline constexpr BYTE PFD_TYPE_RGBA = 0;
inline constexpr BYTE PFD_TYPE_COLORINDEX = 1;
inline constexpr BYTE PFD_MAIN_PLANE = 0;

// The format closest to the request for a window DC or a pbuffer DC: every flag asked for must
// be offered (and double buffering and stereo must match unless their DONTCARE flag is given);
// among those, the nearest colour, alpha, depth and stencil sizes, more preferred to fewer.
// 0 when none matches (ERROR_INVALID_PARAMETER for a bad descriptor or DC).
int ChoosePixelFormat(HDC dc, const PIXELFORMATDESCRIPTOR* request);
// The number of formats; with a descriptor, also fills it for format `format` (at most `size`
// bytes). 0 (ERROR_INVALID_PIXEL_FORMAT) for a format out of range.
int DescribePixelFormat(HDC dc, int format, UINT size, PIXELFORMATDESCRIPTOR* descriptor);
// Gives the window of a window DC its format: the first call sets it, a later one with the same
// format succeeds and with another fails (ERROR_INVALID_PIXEL_FORMAT). FALSE
// (ERROR_INVALID_PARAMETER) for a DC that belongs to no window. The descriptor is not used.
BOOL SetPixelFormat(HDC dc, int format, const PIXELFORMATDESCRIPTOR* descriptor);
