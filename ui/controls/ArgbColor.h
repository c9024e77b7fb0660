#pragma once
// A style's 0xAARRGGBB palette entry or strip pixel as the GDI colour of its fully covered
// pixel: GDI fills know no alpha, so it is dropped.
#include "platform/base/Types.h"

#include <cstdint>

constexpr COLORREF ColorOfArgb(std::uint32_t argb)
{
    return RGB((argb >> 16) & 0xFF, (argb >> 8) & 0xFF, argb & 0xFF);
}
