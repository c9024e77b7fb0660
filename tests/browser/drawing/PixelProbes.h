#pragma once
// Pixel probes of the drawing tests: a 32-bit picture read pixel by pixel (a DC's surface, or the
// screen read back), the studies list's state icons looked for in it, and the pixels of a text
// drawn in one colour over a background.
#include "browser/list/CStudiesListCtrl.h"
#include "platform/base/BitmapInfo.h"
#include "platform/controls/ImageListFunctions.h"
#include "platform/gdi/BitmapFunctions.h"
#include "platform/gdi/BrushFunctions.h"
#include "platform/gdi/DeviceContextFunctions.h"
#include "platform/gdi/GdiObjects.h"
#include "platform/gdi/ShapeFunctions.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <initializer_list>
#include <vector>

namespace drawingtest {

inline constexpr int kIconSide = 16;

// A 32-bit picture the test reads pixel by pixel: a DC's surface, or the screen read back.
class Picture {
public:
    Picture() = default;
    Picture(int width, int height, COLORREF fill) : m_width(width), m_height(height)
    {
        m_pixels.assign(static_cast<std::size_t>(width) * static_cast<std::size_t>(height), fill);
    }
    // The pixels of a 32-bit bitmap.
    static Picture Of(HBITMAP bitmap)
    {
        Picture picture;
        BITMAP size{};
        if (bitmap == nullptr || GetObjectW(bitmap, sizeof(size), &size) != sizeof(size))
            return picture;
        picture.m_width = size.bmWidth;
        picture.m_height = std::abs(size.bmHeight);
        std::vector<std::uint32_t> words(static_cast<std::size_t>(picture.m_width) *
                                         static_cast<std::size_t>(picture.m_height));
        BITMAPINFO info = platform::DibInfo(picture.m_width, -picture.m_height, 32);
        const HDC dc = CreateCompatibleDC(nullptr);
        const int lines =
            GetDIBits(dc, bitmap, 0, static_cast<UINT>(picture.m_height), words.data(), &info, DIB_RGB_COLORS);
        DeleteDC(dc);
        if (lines != picture.m_height)
            return Picture();
        picture.m_pixels.reserve(words.size());
        for (const std::uint32_t word : words)
            picture.m_pixels.push_back(RGB((word >> 16) & 0xFF, (word >> 8) & 0xFF, word & 0xFF));
        return picture;
    }

    bool Empty() const { return m_pixels.empty(); }
    int Width() const { return m_width; }
    int Height() const { return m_height; }
    // CLR_INVALID outside.
    COLORREF At(int x, int y) const
    {
        if (x < 0 || y < 0 || x >= m_width || y >= m_height)
            return CLR_INVALID;
        return m_pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(m_width) + static_cast<std::size_t>(x)];
    }
    COLORREF At(POINT point) const { return At(point.x, point.y); }
    // Whether every pixel of the rectangle has `colour`.
    bool AllOf(const RECT& area, COLORREF colour) const
    {
        for (int y = area.top; y < area.bottom; ++y)
            for (int x = area.left; x < area.right; ++x)
                if (At(x, y) != colour)
                    return false;
        return true;
    }
    int Count(const RECT& area, COLORREF colour) const
    {
        int count = 0;
        for (int y = area.top; y < area.bottom; ++y)
            for (int x = area.left; x < area.right; ++x)
                count += At(x, y) == colour ? 1 : 0;
        return count;
    }

private:
    int m_width = 0;
    int m_height = 0;
    std::vector<COLORREF> m_pixels;
};

inline constexpr COLORREF kBlack = RGB(0, 0, 0);
inline constexpr COLORREF kWhite = RGB(255, 255, 255);
// The expanders' sign, whose middle pixel lies at the middle of the expander's box.
inline constexpr COLORREF kSignInk = RGB(31, 61, 115);

// Icons of the list's icons drawn over a square of `background`, one over the other in order.
inline Picture IconOver(const CStudiesListCtrl& list, std::initializer_list<int> indexes, COLORREF background)
{
    const int side = list.m_iconWidth;
    const BITMAPINFO info = platform::DibInfo(side, -side, 32);
    void* bits = nullptr;
    const HBITMAP bitmap = CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    const HDC dc = CreateCompatibleDC(nullptr);
    const HGDIOBJ previous = SelectObject(dc, bitmap);
    const HBRUSH brush = CreateSolidBrush(background);
    const RECT all{0, 0, side, side};
    FillRect(dc, &all, brush);
    DeleteObject(brush);
    for (const int index : indexes)
        ImageList_Draw(list.m_stateIcons.GetSafeHandle(), index, dc, 0, 0, ILD_TRANSPARENT);
    SelectObject(dc, previous);
    DeleteDC(dc);
    Picture picture = Picture::Of(bitmap);
    DeleteObject(bitmap);
    return picture;
}

// Whether the picture shows the icons, one over the other, with their top left at `at`, over the
// colour the picture has at that corner (every icon is clear there); only the icons' columns
// before `columns` are compared, for an icon that a text is drawn over.
inline bool ShowsIcons(const Picture& picture, const CStudiesListCtrl& list, POINT at,
                       std::initializer_list<int> indexes, int columns = kIconSide)
{
    const Picture icon = IconOver(list, indexes, picture.At(at));
    if (icon.Empty())
        return false;
    for (int y = 0; y < icon.Height(); ++y)
        for (int x = 0; x < std::min(columns, icon.Width()); ++x)
            if (picture.At(at.x + x, at.y + y) != icon.At(x, y))
                return false;
    return true;
}

inline bool ShowsIcon(const Picture& picture, const CStudiesListCtrl& list, POINT at, int index,
                      int columns = kIconSide)
{
    return ShowsIcons(picture, list, at, {index}, columns);
}

// The pixels of a text drawn in `colour` over `background`, smoothed at its edges: each inked
// pixel is `colour` laid over the background at some coverage, the same in all three channels.
// The number of inked pixels; -1 when one of them has another colour.
inline int InkedInColour(const Picture& picture, const RECT& area, COLORREF colour, COLORREF background)
{
    const auto channel = [](COLORREF c, int shift) { return static_cast<int>((c >> shift) & 0xFF); };
    // The coverage is read from the channel in which the colour lies furthest from the
    // background, and the others are checked against it.
    int widest = 0;
    for (const int shift : {8, 16})
        if (std::abs(channel(colour, shift) - channel(background, shift)) >
            std::abs(channel(colour, widest) - channel(background, widest)))
            widest = shift;
    const double range = channel(colour, widest) - channel(background, widest);
    if (range == 0)
        return -1;
    int inked = 0;
    for (int y = area.top; y < area.bottom; ++y) {
        for (int x = area.left; x < area.right; ++x) {
            const COLORREF pixel = picture.At(x, y);
            if (pixel == background)
                continue;
            ++inked;
            const double coverage = (channel(pixel, widest) - channel(background, widest)) / range;
            if (coverage > 1.05)
                return -1; // further from the background than the colour itself
            for (const int shift : {0, 8, 16}) {
                const double expected =
                    channel(background, shift) + coverage * (channel(colour, shift) - channel(background, shift));
                if (std::abs(expected - channel(pixel, shift)) > 3.0)
                    return -1;
            }
        }
    }
    return inked;
}

}
