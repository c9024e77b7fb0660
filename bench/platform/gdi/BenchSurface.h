/*
 * Ties a DIB section to the memory DC it is selected into, so that a benchmark can draw through dc
 * and reach the same memory through pixels.
 */
#pragma once
// A memory DC over a 32-bit top-down DIB section, for the drawing benchmarks.
#include "platform/base/BitmapInfo.h"
#include "platform/gdi/BitmapFunctions.h"
#include "platform/gdi/DeviceContextFunctions.h"

#include <cstdint>

namespace gdibench {

struct BenchSurface {
    HDC dc;
    HBITMAP bitmap;
    HGDIOBJ previous;
    std::uint32_t* pixels;

    BenchSurface(int width, int height)
    {
        const BITMAPINFO info = platform::DibInfo(width, -height, 32);
        void* bits = nullptr;
        bitmap = CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
        pixels = static_cast<std::uint32_t*>(bits);
        dc = CreateCompatibleDC(nullptr);
        previous = SelectObject(dc, bitmap);
    }
    ~BenchSurface()
    {
        // A bitmap cannot be deleted while a DC holds it, so the earlier one goes back first.
        SelectObject(dc, previous);
        DeleteDC(dc);
        DeleteObject(bitmap);
    }
    BenchSurface(const BenchSurface&) = delete;
    BenchSurface& operator=(const BenchSurface&) = delete;
};

}
