#pragma once
// Bitmaps that dispose of themselves, their pixels read back through a DIB section, and the
// 3 x 3 24-bit picture several suites hand over.
#include "platform/gdi/BitmapFunctions.h"
#include "platform/gdi/GdiObjects.h"
#include "platform/gdiplus/GdiplusFlat.h"
#include "tests/platform/gdiplus/GdiplusTestSupport.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <vector>

namespace gdiplustest {

inline GpStatus DisposeBitmap(GpBitmap* bitmap)
{
    return GdipDisposeImage(bitmap);
}
using BitmapHandle = Owned<GpBitmap, DisposeBitmap>;

// The pixels of a 32-bit top-down DIB section, as 0xAARRGGBB, top row first.
inline std::vector<std::uint32_t> SectionPixels(HBITMAP section)
{
    BITMAP description{};
    if (GetObjectW(section, sizeof description, &description) != sizeof description || description.bmBits == nullptr ||
        description.bmBitsPixel != 32) {
        ADD_FAILURE() << "not a 32-bit DIB section";
        return {};
    }
    const auto* bits = static_cast<const std::uint32_t*>(description.bmBits);
    return std::vector<std::uint32_t>(bits, bits + description.bmWidth * description.bmHeight);
}

// The bitmap handed back over `background`, its pixels top row first.
inline std::vector<std::uint32_t> PixelsOf(GpBitmap* bitmap, Gdiplus::ARGB background = 0)
{
    HBITMAP section = nullptr;
    EXPECT_EQ(GdipCreateHBITMAPFromBitmap(bitmap, &section, background), Gdiplus::Ok);
    if (section == nullptr)
        return {};
    std::vector<std::uint32_t> pixels = SectionPixels(section);
    DeleteObject(section);
    return pixels;
}

// Nine colours, one per pixel of a 3 x 3 picture, top row first, as 0xFFRRGGBB.
inline constexpr std::array<std::uint32_t, 9> kNinePixels = {
    0xFFFF0000u, 0xFF00FF00u, 0xFF0000FFu,   //
    0xFF102030u, 0xFF405060u, 0xFF708090u,   //
    0xFFFFFFFFu, 0xFF000000u, 0xFFA0B0C0u,
};

// A 24-bit DIB of the nine pixels: header and bits, each row padded to 12 bytes.
struct NinePixelDib {
    BITMAPINFO info{};
    std::array<BYTE, 36> bits{};

    explicit NinePixelDib(bool bottomUp)
    {
        info = platform::DibInfo(3, bottomUp ? 3 : -3, 24);
        for (int row = 0; row < 3; ++row) {
            const int stored = bottomUp ? 2 - row : row;
            for (int x = 0; x < 3; ++x) {
                const std::uint32_t pixel = kNinePixels[static_cast<std::size_t>(row * 3 + x)];
                BYTE* out = &bits[static_cast<std::size_t>(stored * 12 + x * 3)];
                out[0] = static_cast<BYTE>(pixel);
                out[1] = static_cast<BYTE>(pixel >> 8);
                out[2] = static_cast<BYTE>(pixel >> 16);
            }
            // The padding holds junk that must not show.
            for (int pad = 9; pad < 12; ++pad)
                bits[static_cast<std::size_t>(stored * 12 + pad)] = 0x5C;
        }
    }
};

}
