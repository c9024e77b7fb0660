#pragma once
// What the cell picture tests share: a 32-bit top-down memory picture that cells are drawn into,
// read back pixel by pixel and written as PNG beside the test program, and the picture a
// thumbnail graph's output gives a cell (the output's pixels through its display header at the
// graph's offset, black around it).
#include "imagedata/Graph.h"
#include "platform/gdi/BitmapFunctions.h"
#include "platform/gdi/Png.h"
#include "platform/gdi/ShapeFunctions.h"
#include "platform/mfc/core/CBitmap.h"
#include "platform/mfc/core/CDC.h"
#include "platform/mfc/core/CRect.h"
#include "tests/TestProgramPaths.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace cellimagetest {

class CellCanvas {
public:
    CellCanvas(int width, int height, COLORREF fill = RGB(1, 2, 3)) : m_width(width), m_height(height)
    {
        EXPECT_TRUE(dc.CreateCompatibleDC(nullptr));
        BITMAPINFO top{};
        top.bmiHeader.biSize = sizeof top.bmiHeader;
        top.bmiHeader.biWidth = width;
        top.bmiHeader.biHeight = -height;
        top.bmiHeader.biPlanes = 1;
        top.bmiHeader.biBitCount = 32;
        top.bmiHeader.biCompression = BI_RGB;
        EXPECT_TRUE(m_bitmap.Attach(CreateDIBSection(dc.GetSafeHdc(), &top, DIB_RGB_COLORS, &m_bits, nullptr, 0)));
        m_previous = dc.SelectObject(&m_bitmap);
        const CRect all(0, 0, width, height);
        dc.FillSolidRect(&all, fill);
    }
    ~CellCanvas() { dc.SelectObject(m_previous); }
    CellCanvas(const CellCanvas&) = delete;
    CellCanvas& operator=(const CellCanvas&) = delete;

    RECT Area() const { return RECT{0, 0, m_width, m_height}; }
    COLORREF At(LONG x, LONG y)
    {
        GdiFlush();
        const std::uint32_t pixel = static_cast<const std::uint32_t*>(m_bits)[y * m_width + x];
        return RGB((pixel >> 16) & 0xFF, (pixel >> 8) & 0xFF, pixel & 0xFF);
    }
    int Count(const RECT& area, const std::function<bool(COLORREF)>& isInk)
    {
        int count = 0;
        for (LONG y = area.top; y < area.bottom; ++y)
            for (LONG x = area.left; x < area.right; ++x)
                count += isInk(At(x, y)) ? 1 : 0;
        return count;
    }
    // The smallest box holding the ink; inverted (right < left) without ink.
    RECT InkBox(const std::function<bool(COLORREF)>& isInk)
    {
        RECT box{m_width, m_height, 0, 0};
        for (LONG y = 0; y < m_height; ++y)
            for (LONG x = 0; x < m_width; ++x)
                if (isInk(At(x, y))) {
                    box.left = std::min(box.left, x);
                    box.top = std::min(box.top, y);
                    box.right = std::max(box.right, x + 1);
                    box.bottom = std::max(box.bottom, y + 1);
                }
        return box;
    }
    // The pixels that differ from `other`'s within `area`, which both canvases hold.
    int Differences(CellCanvas& other, const RECT& area)
    {
        int count = 0;
        for (LONG y = area.top; y < area.bottom; ++y)
            for (LONG x = area.left; x < area.right; ++x)
                count += At(x, y) != other.At(x, y) ? 1 : 0;
        return count;
    }
    void Save(const std::string& name)
    {
        GdiFlush();
        std::string error;
        EXPECT_TRUE(platform::WritePng(static_cast<HBITMAP>(m_bitmap.m_hObject),
                                       qvtest::BesideThisProgram(name.c_str()), platform::PngAlpha::Opaque, error))
            << error;
    }

    CDC dc;

private:
    int m_width;
    int m_height;
    CBitmap m_bitmap;
    void* m_bits = nullptr;
    HBITMAP m_previous = nullptr;
};

// The colour of output pixel (x, y) of the graph's current frame: through the palette of an 8-bit
// output, the blue-green-red bytes of a wider one.
inline COLORREF OutputColour(ImageData::Graph& graph, const ImageData::FrameData& frame, std::uint32_t x,
                             std::uint32_t y)
{
    const BITMAPINFO256* header = graph.GetDisplayBitmapInfo(false);
    const auto* row = static_cast<const std::uint8_t*>(frame.pixels) + std::size_t{y} * graph.GetOutputRowStride();
    const std::uint32_t bits = header->bmiHeader.biBitCount;
    if (bits == 8) {
        const RGBQUAD entry = header->bmiColors[row[x]];
        return RGB(entry.rgbRed, entry.rgbGreen, entry.rgbBlue);
    }
    const std::uint8_t* pixel = row + std::size_t{x} * (bits / 8);
    return RGB(pixel[2], pixel[1], pixel[0]);
}

// Draws into `expected` (black, the size of the cell picture) what the graph's output gives the
// cell picture drawn at the canvas's origin.
inline void DrawExpectedCell(ImageData::Graph& graph, CellCanvas& expected, const RECT& area)
{
    const ImageData::FrameData frame = graph.GetOutputFrame();
    ASSERT_TRUE(frame.IsValid());
    expected.dc.FillSolidRect(&area, RGB(0, 0, 0));
    const auto left = static_cast<LONG>(graph.GetStageOffsetX(0));
    const auto top = static_cast<LONG>(graph.GetStageOffsetY(0));
    for (std::uint32_t y = 0; y < graph.GetOutputHeight(); ++y)
        for (std::uint32_t x = 0; x < graph.GetOutputWidth(); ++x)
            SetPixel(expected.dc.GetSafeHdc(), left + static_cast<LONG>(x), top + static_cast<LONG>(y),
                     OutputColour(graph, frame, x, y));
}

}
