#pragma once
// A picture file of one colour that tests hand to code which reads pictures (tool images).
#include "platform/gdi/BitmapFunctions.h"
#include "platform/gdi/GdiObjects.h"
#include "platform/gdi/Png.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace qvtest {

// Writes a PNG of `width` x `height` pixels of one opaque colour to `path`; answers the path.
inline std::wstring WriteSolidPicture(const std::filesystem::path& path, int width, int height)
{
    std::vector<std::uint32_t> pixels(static_cast<std::size_t>(width) * height, 0xFF336699u);
    HBITMAP bitmap = CreateBitmap(width, height, 1, 32, pixels.data());
    std::string error;
    EXPECT_TRUE(platform::WritePng(bitmap, path, platform::PngAlpha::Keep, error)) << error;
    DeleteObject(bitmap);
    return path.wstring();
}

}
