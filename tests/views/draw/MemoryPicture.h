#pragma once
// The drawing tests' memory picture: a 32-bit top-down DIB section of the given size, filled with
// one colour and selected into a memory DC, to draw into directly and read back.
#include "platform/base/Types.h"
#include "platform/gdi/BitmapFunctions.h"
#include "platform/gdi/Png.h"
#include "platform/mfc/core/CDC.h"
#include "tests/views/draw/ImageViewDrawScene.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>

namespace drawtest {

class MemoryPicture {
public:
    MemoryPicture(int width, int height, COLORREF fill) : m_width(width), m_height(height)
    {
        const BITMAPINFO info = platform::DibInfo(width, -height, 32);
        m_bitmap = ::CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &m_bits, nullptr, 0);
        dc.CreateCompatibleDC(nullptr);
        m_previous = ::SelectObject(dc.GetSafeHdc(), m_bitmap);
        const RECT all{0, 0, width, height};
        dc.FillSolidRect(&all, fill);
    }
    ~MemoryPicture()
    {
        ::SelectObject(dc.GetSafeHdc(), m_previous);
        ::DeleteObject(m_bitmap);
    }
    MemoryPicture(const MemoryPicture&) = delete;
    MemoryPicture& operator=(const MemoryPicture&) = delete;

    bool IsValid() const { return m_bits != nullptr; }
    // The colour at a pixel; CLR_INVALID outside the picture.
    COLORREF At(int x, int y) const
    {
        if (x < 0 || y < 0 || x >= m_width || y >= m_height)
            return CLR_INVALID;
        const auto* pixel = static_cast<const std::uint8_t*>(m_bits) + (std::size_t(y) * m_width + x) * 4;
        return RGB(pixel[2], pixel[1], pixel[0]);
    }
    // Whether every pixel inside `rect` has the colour.
    bool All(const RECT& rect, COLORREF colour) const
    {
        for (LONG y = rect.top; y < rect.bottom; ++y)
            for (LONG x = rect.left; x < rect.right; ++x)
                if (At(x, y) != colour)
                    return false;
        return true;
    }
    bool AllOutside(const RECT& hole, COLORREF colour) const
    {
        for (int y = 0; y < m_height; ++y)
            for (int x = 0; x < m_width; ++x)
                if ((x < hole.left || x >= hole.right || y < hole.top || y >= hole.bottom) && At(x, y) != colour)
                    return false;
        return true;
    }
    // The whole picture, as the picture a view must show is compared.
    Picture Whole() const
    {
        Picture picture;
        picture.width = m_width;
        picture.height = m_height;
        picture.pixels.resize(std::size_t(m_width) * std::size_t(m_height));
        const auto* bits = static_cast<const std::uint8_t*>(m_bits);
        for (std::size_t i = 0; i < picture.pixels.size(); ++i)
            picture.pixels[i] = RGB(bits[4 * i + 2], bits[4 * i + 1], bits[4 * i]);
        return picture;
    }
    // Written as `name`.png where QV_SCREENSHOT_DIR points; nothing without it.
    void SaveWhenAsked(const std::string& name) const
    {
        const char* folder = std::getenv("QV_SCREENSHOT_DIR");
        if (folder == nullptr)
            return;
        std::string error;
        EXPECT_TRUE(platform::WritePng(m_bitmap, std::filesystem::path(folder) / (name + ".png"),
                                       platform::PngAlpha::Opaque, error))
            << error;
    }

    CDC dc;

private:
    int m_width;
    int m_height;
    HBITMAP m_bitmap = nullptr;
    void* m_bits = nullptr;
    HGDIOBJ m_previous = nullptr;
};

}
