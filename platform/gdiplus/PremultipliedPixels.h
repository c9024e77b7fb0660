#pragma once
// Arithmetic on premultiplied 0xAARRGGBB pixels shared by the module's drawing and its images.
#include "platform/gdiplus/GdiplusEnums.h"

#include <algorithm>
#include <cstdint>

namespace platform::gdiplus {

// A straight colour premultiplied, rounded to the nearest level.
inline std::uint32_t Premultiplied(Gdiplus::ARGB color)
{
    const std::uint32_t a = color >> 24;
    const auto scale = [a](std::uint32_t c) { return (c * a + 127) / 255; };
    return (a << 24) | (scale((color >> 16) & 0xFF) << 16) | (scale((color >> 8) & 0xFF) << 8) | scale(color & 0xFF);
}

// Source-over as the drawing module's AlphaBlend rounds it, on premultiplied pixels.
inline std::uint32_t BlendedOver(std::uint32_t source, std::uint32_t destination)
{
    const std::uint32_t keep = 255 - (source >> 24);
    std::uint32_t result = 0;
    for (const int shift : {0, 8, 16, 24}) {
        const std::uint32_t value = ((source >> shift) & 0xFF) + ((destination >> shift) & 0xFF) * keep / 255;
        result |= std::min<std::uint32_t>(value, 255) << shift;
    }
    return result;
}

}
