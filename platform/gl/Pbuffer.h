#pragma once
// The WGL extensions of this layer, fetched through wglGetProcAddress: formats chosen by
// attribute, off-screen pbuffers with DCs of their own, the swap interval and the extension
// string that lists exactly these.
#include "platform/base/Types.h"

using FLOAT = float;

struct HPBUFFERARB__ {
    int unused;
};
using HPBUFFERARB = HPBUFFERARB__*;

inline constexpr int WGL_DRAW_TO_WINDOW_ARB = 0x2001;
inline constexpr int WGL_DRAW_TO_BITMAP_ARB = 0x2002;
inline constexpr int WGL_ACCELERATION_ARB = 0x2003;
inline constexpr int WGL_SUPPORT_OPENGL_ARB = 0x2010;
inline constexpr int WGL_DOUBLE_BUFFER_ARB = 0x2011;
inline constexpr int WGL_PIXEL_TYPE_ARB = 0x2013;
inline constexpr int WGL_COLOR_BITS_ARB = 0x2014;
inline constexpr int WGL_RED_BITS_ARB = 0x2015;
inline constexpr int WGL_GREEN_BITS_ARB = 0x2017;
inline constexpr int WGL_BLUE_BITS_ARB = 0x2019;
inline constexpr int WGL_ALPHA_BITS_ARB = 0x201B;
inline constexpr int WGL_DEPTH_BITS_ARB = 0x2022;
inline constexpr int WGL_STENCIL_BITS_ARB = 0x2023;
inline constexpr int WGL_NO_ACCELERATION_ARB = 0x2025;
inline constexpr int WGL_GENERIC_ACCELERATION_ARB = 0x2026;
inline constexpr int WGL_FULL_ACCELERATION_ARB = 0x2027;
inline constexpr int WGL_TYPE_RGBA_ARB = 0x202B;
inline constexpr int WGL_DRAW_TO_PBUFFER_ARB = 0x202D;
inline constexpr int WGL_MAX_PBUFFER_WIDTH_ARB = 0x202F;
inline constexpr int WGL_MAX_PBUFFER_HEIGHT_ARB = 0x2030;
inline constexpr int WGL_PBUFFER_LARGEST_ARB = 0x2033;
inline constexpr int WGL_PBUFFER_WIDTH_ARB = 0x2034;
inline constexpr int WGL_PBUFFER_HEIGHT_ARB = 0x2035;

// wglChoosePixelFormatARB(dc, integer attributes, float attributes, most formats wanted,
// formats out, count out): the formats matching every integer attribute (pairs ended by 0;
// booleans and the acceleration exactly, sizes as minimums), the closest first. Float
// attributes must be null or empty. FALSE (ERROR_INVALID_PARAMETER) for an unknown attribute.
using PFNWGLCHOOSEPIXELFORMATARBPROC = BOOL (*)(HDC, const int*, const FLOAT*, UINT, int*, UINT*);
// wglCreatePbufferARB(dc, format, width, height, attributes ended by 0, at most 64 pairs;
// WGL_PBUFFER_LARGEST_ARB is the only one known): null with ERROR_INVALID_DATA for a size out of
// the format's range or an unended list, ERROR_INVALID_PARAMETER for an unknown attribute,
// ERROR_INVALID_PIXEL_FORMAT for a format that cannot draw to pbuffers.
using PFNWGLCREATEPBUFFERARBPROC = HPBUFFERARB (*)(HDC, int, int, int, const int*);
// A DC for contexts and make-current only: drawing on it with GDI fails. One per pbuffer.
using PFNWGLGETPBUFFERDCARBPROC = HDC (*)(HPBUFFERARB);
using PFNWGLRELEASEPBUFFERDCARBPROC = int (*)(HPBUFFERARB, HDC);
using PFNWGLDESTROYPBUFFERARBPROC = BOOL (*)(HPBUFFERARB);
// Kept and answered TRUE: nothing presents on a vertical blank here. FALSE (ERROR_INVALID_DATA)
// for a negative interval.
using PFNWGLSWAPINTERVALEXTPROC = BOOL (*)(int);
using PFNWGLGETEXTENSIONSSTRINGARBPROC = const char* (*)(HDC);
