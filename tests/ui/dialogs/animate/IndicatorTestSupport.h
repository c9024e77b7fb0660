#pragma once
// The indicator tests' started drawing layer and the pixels of a strip as the cache holds them.
#include "platform/gdi/BitmapFunctions.h"
#include "platform/gdi/GdiObjects.h"
#include "tests/platform/gdiplus/GdiplusTestSupport.h"

#include <gtest/gtest.h>

#include <cstdint>

namespace indicatortest {

using Indicators = gdiplustest::Started;

// The premultiplied BGRA pixel at (x, y) of a 32-bit top-down strip.
inline std::uint32_t StripPixel(HBITMAP strip, int x, int y)
{
    BITMAP description{};
    EXPECT_EQ(GetObjectW(strip, sizeof description, &description), static_cast<int>(sizeof description));
    if (description.bmBits == nullptr || x < 0 || y < 0 || x >= description.bmWidth || y >= description.bmHeight) {
        ADD_FAILURE() << "no pixel (" << x << ", " << y << ")";
        return 0;
    }
    const auto* row = static_cast<const std::uint8_t*>(description.bmBits) +
                      static_cast<std::size_t>(y) * static_cast<std::size_t>(description.bmWidthBytes);
    return reinterpret_cast<const std::uint32_t*>(row)[x];
}

}
